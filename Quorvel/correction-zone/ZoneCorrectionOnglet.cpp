// The zone as a tab of a corrector window: where a new correction goes, the
// move to another window, the text agent's going away and the requests the
// zone makes of its window (to the front, quit).

#include "Quorvel/correction-zone/ZoneCorrection.h"
#include "Quorvel/corrector-window/FenCorrecteur.h"
#include "Quorvel/correction-zone/IFenetreCorrecteur.h"
#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/preferences/ReglagesQuorvel.h"

namespace {

// The settings ask for a window per correction rather than a tab.
bool FenetreParCorrection()
{
    ReglagesQuorvel const *reglages = ReglagesQuorvel::Instance();
    return reglages != nullptr && reglages->DonneOngletCorrecteur() == 1;
}

} // namespace

IFenCorrecteur *ZoneCorrection::DonneFenCorrecteurPour(ContextePerso *contexte, bool nouvelleFenetre)
{
    if (!nouvelleFenetre && !FenetreParCorrection()) {
        // A folder's window keeps its one tab: only ordinary windows take more.
        for (FenCorrecteur *fenetre : FenCorrecteur::DonneFenetresOuvertes()) {
            if (fenetre->EstMultiDocument())
                continue;
            return fenetre->AjouteZone();
        }
    }
    auto *fenetre = FenCorrecteur::Ouvre(contexte, nouvelleFenetre);
    ZoneCorrection *zone = fenetre->DonneZoneCourante();
    if (zone == nullptr) {
        // A window without a zone corrects nothing: it goes at once.
        fenetre->Ferme(true);
        return nullptr;
    }
    return zone;
}

bool ZoneCorrection::AgentActif() const
{
    return ctrl != nullptr && ctrl->texteur != nullptr && !agentParti;
}

void ZoneCorrection::MetsAuPremierPlan()
{
    emit SignalMetsZoneAvantPlan(this);
}

void ZoneCorrection::MetsAvantPlan() { MetsAuPremierPlan(); }

void ZoneCorrection::SignaleInfosTexteur()
{
    emit SignalActualisationInfosTexteur(this);
}

void ZoneCorrection::TexteurDesactive()
{
    agentParti = true;
    emit SignalTexteurDesactivay(this);
}

void ZoneCorrection::DemandeQuitterApplication(bool)
{
    // The closing checks are done either way: the window asks the
    // application to quit.
    emit SignalQuitterQuorvel();
}
