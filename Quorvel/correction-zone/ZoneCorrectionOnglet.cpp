// The zone as a tab of a corrector window: the move to another window, the
// text agent's going away and the requests the zone makes of its window (to
// the front, quit). Where a new correction goes is the window's own choice.

#include "Quorvel/correction-zone/ZoneCorrection.h"
#include "Quorvel/correction-zone/IFenetreCorrecteur.h"
#include "Quorvel/corrector/CtrlCorrecteur.h"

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
