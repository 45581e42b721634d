#include "Quorvel/corrector-window/FenCorrecteur.h"

// What the corrector window does for the documents of its tabs: open a new
// text or a file, and ask before a changed document's tab closes.

#include "Quorvel/application-core/AgentTexteurQuorvelEtendu.h"
#include "Quorvel/corrector/TexteurMultiDocument.h"
#include "Quorvel/correction-zone/ZoneCorrection.h"
#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "libguikit/views/DTabWidget.h"

// "Nouveau" and "Ouvrir…" of the corrector window do what the same entries of
// the application's menus do, so that both roads open the same kind of
// document.
void FenCorrecteur::LanceEditeurInterne(bool avecDemandeFichier)
{
    TraiteActionApplication(avecDemandeFichier ? 401 : 400);
}

bool FenCorrecteur::DemandeEnregistrementAvantFermeture(ZoneCorrection *zone)
{
    if (zone == nullptr || zone == fermetureAccordee)
        return false;
    CtrlCorrecteur *ctrl = zone->DonneCtrlCorrecteur();
    auto *agent = ctrl != nullptr ? dynamic_cast<AgentTexteurQuorvelEtendu *>(ctrl->texteur) : nullptr;
    // A folder's documents have their own questions when the folder closes.
    if (agent == nullptr || dynamic_cast<TexteurMultiDocument *>(agent) != nullptr)
        return false;
    int const modifies = agent->DonneNbDocuments();
    if (modifies < 1)
        return false;
    QPointer<ZoneCorrection> garde(zone);
    QPointer<FenCorrecteur> fenetre(this);
    ctrl->PeutFermerEnsembleDocuments(modifies, false, agent->DonneResumeDocuments(), false,
                                      [garde, fenetre](bool continuer) {
                                          if (!continuer || garde.isNull() || fenetre.isNull())
                                              return;
                                          int const index = fenetre->IndexDeZone(garde);
                                          if (index < 0)
                                              return;
                                          // Saved, or left unsaved as the user chose.
                                          fenetre->fermetureAccordee = garde;
                                          fenetre->PriseDemandeFermetureOnglet(index);
                                      });
    return true;
}
