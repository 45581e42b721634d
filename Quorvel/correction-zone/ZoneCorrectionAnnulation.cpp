// The zone's side of undo and redo: the text view asks the controller
// whether the window's text is whole before it edits it back.

#include <utility>

#include <QTextDocument>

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
    vue->PriseAccumulTimer();
    texteAvantRemplacerTout = vue->document()->toRawText();
    texteAvantRemplacerTout.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    vue->SuspendsHistoriqueEditions();
}

void ZoneCorrection::TermineAnnulationRemplacerTout()
{
    if (vue == nullptr || !macroRemplacerToutOuverte)
        return;
    macroRemplacerToutOuverte = false;
    // The last replacement's write-back shows its sentence again: the step
    // is taken over the whole text.
    ApresResynchronisation([this] {
        if (vue != nullptr)
            vue->ReprendsHistoriqueEditions(std::exchange(texteAvantRemplacerTout, QString()));
    });
}
