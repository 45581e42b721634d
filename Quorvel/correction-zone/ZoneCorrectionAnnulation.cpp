// The zone's side of undo and redo: the text view asks the controller
// whether the window's text is whole before it edits it back.

#include <memory>
#include <utility>

#include "Quorvel/correction-zone/TexteCorrigeQt.h"
#include "Quorvel/correction-zone/ZoneCorrection.h"
#include "Quorvel/corrector/CtrlCorrecteur.h"

bool ControleurVuesZone::TexteEnReconstruction() const
{
    CtrlCorrecteur const *c = Ctrl();
    return c != nullptr && c->TexteFenetreEnReconstruction();
}

void ZoneCorrection::DebuteAnnulationRemplacerTout()
{
    if (vue == nullptr || macroRemplacerToutOuverte)
        return;
    macroRemplacerToutOuverte = true;
    // The step is taken from the document itself: the window shows some of
    // its line breaks as spaces, which a step made of the window's text
    // would write over them when undone or redone.
    vue->PriseAccumulTimer();
    textesAvantRemplacerTout = ctrl != nullptr ? ctrl->DonneTextesZones() : CtrlCorrecteur::TextesZones{};
    fenetreAvantRemplacerTout = vue->DonneToutLeTexte().Texte();
    vue->SuspendsHistoriqueEditions();
}

void ZoneCorrection::TermineAnnulationRemplacerTout()
{
    if (vue == nullptr || !macroRemplacerToutOuverte)
        return;
    macroRemplacerToutOuverte = false;
    // The run's edits are in the document once the corrector has shown it
    // again: the step goes from the texts before the run to those now.
    ApresResynchronisation([this] {
        CtrlCorrecteur::TextesZones const avant = std::exchange(textesAvantRemplacerTout, {});
        std::u16string const fenetreAvant = std::exchange(fenetreAvantRemplacerTout, {});
        if (vue == nullptr || !vue->ReprendsHistoriqueEditions() || ctrl == nullptr)
            return;
        std::unique_ptr<OperationUndo> operation = ctrl->CreeOperationTextesZones(avant, fenetreAvant);
        if (operation != nullptr)
            vue->AjouteOperationTexteDocument(operation.release());
    });
}
