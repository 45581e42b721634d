#include "Quorvel/corrector-window/FenCorrecteur.h"

// Closing the whole corrector window (its title bar's button, "Fermer le
// correcteur") or quitting the program while a tab holds a document with
// unsaved changes: the user is asked, tab by tab, whether to save it, drop the
// changes or give up the closing.

#include <QTimer>

#include <algorithm>

#include "Quorvel/application-core/AgentTexteurQuorvelEtendu.h"
#include "Quorvel/application-core/EtatApplication.h"
#include "Quorvel/corrector/TexteurMultiDocument.h"
#include "Quorvel/correction-zone/ZoneCorrection.h"
#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "libguikit/views/DTabWidget.h"

namespace {

// The program's own document of a tab, when it has changes to lose. A
// folder's documents are asked about when the folder closes; a document of
// another application is that application's to save.
AgentTexteurQuorvelEtendu *AgentAEnregistrer(ZoneCorrection *zone)
{
    CtrlCorrecteur *ctrl = zone != nullptr ? zone->DonneCtrlCorrecteur() : nullptr;
    auto *agent = ctrl != nullptr ? dynamic_cast<AgentTexteurQuorvelEtendu *>(ctrl->texteur) : nullptr;
    if (agent == nullptr || dynamic_cast<TexteurMultiDocument *>(agent) != nullptr)
        return nullptr;
    return agent->DonneNbDocuments() > 0 ? agent : nullptr;
}

} // namespace

bool FenCorrecteur::FermetureAccordeePour(ZoneCorrection const *zone) const
{
    if (zone == nullptr)
        return false;
    if (zone == fermetureAccordee)
        return true;
    return std::any_of(fermeturesAccordees.begin(), fermeturesAccordees.end(),
                       [zone](QPointer<ZoneCorrection> const &z) { return z == zone; });
}

bool FenCorrecteur::DemandeEnregistrementsAvantFermetureFenetre()
{
    if (onglets == nullptr)
        return false;
    for (int i = 0; i < onglets->DonneTotalOnglet(); ++i) {
        auto *zone = qobject_cast<ZoneCorrection *>(onglets->DonneWidget(i));
        if (zone == nullptr || !zone->EstPrete() || FermetureAccordeePour(zone))
            continue;
        AgentTexteurQuorvelEtendu *agent = AgentAEnregistrer(zone);
        if (agent == nullptr)
            continue;
        // The user sees the document the question is about.
        onglets->MetsIndexCourant(i);
        bool const quitter = EtatApplication::EnTrainDeQuitter();
        QPointer<ZoneCorrection> garde(zone);
        QPointer<FenCorrecteur> fenetre(this);
        // The controller only saves here: going on with the closing is ours,
        // and always from the event loop, since the answer may come while
        // this window is still inside its close event.
        zone->DonneCtrlCorrecteur()->PeutFermerEnsembleDocuments(
            agent->DonneNbDocuments(), false, agent->DonneResumeDocuments(), false,
            [garde, fenetre, quitter](bool continuer) {
                if (fenetre.isNull())
                    return;
                if (!continuer) {
                    // Given up: a later closing asks again about every
                    // document still changed, and a later close request
                    // sent to the program is handled again.
                    fenetre->fermeturesAccordees.clear();
                    EtatApplication::MetsDemandeFermetureEnCours(false);
                    return;
                }
                if (!garde.isNull())
                    fenetre->fermeturesAccordees.push_back(garde);
                QTimer::singleShot(0, fenetre, [fenetre, quitter] {
                    if (fenetre.isNull() || fenetre->detruite)
                        return;
                    if (quitter)
                        fenetre->DemandeFermetureApplication();
                    else
                        fenetre->close();
                });
            });
        return true;
    }
    return false;
}
