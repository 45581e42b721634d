#include "Quorvel/application-core/AgentTexteur.h"

#include "Quorvel/application-core/EtatApplication.h"
#include "libcorekit/platform/Journalisation.h"

AgentTexteur::AgentTexteur(std::unique_ptr<InterfaceQuorvelAgentTexteur> agentDonne) : agent(std::move(agentDonne))
{
    if (agent)
        capaciteTexteur2 = agent->CapaciteTexteur2();
}

AgentTexteur::~AgentTexteur() = default;

bool AgentTexteur::EtablisLien(UniChaine const &versionPont, UniChaine const &nomExpediteur, int typeLien)
{
    return agent && agent->EtablisLien(versionPont, nomExpediteur, typeLien);
}

UniChemin AgentTexteur::DonneCheminDocument() const { return agent ? agent->DonneCheminDocument() : UniChemin(); }

int AgentTexteur::DonneFormatTexteDocument(int document) const
{
    auto const trouve = formats.find(multiDocument ? document : 0);
    return trouve == formats.end() ? kFormatAucun : trouve->second;
}

void AgentTexteur::MetsFormatTexteDocument(int document, int format) { formats[multiDocument ? document : 0] = format; }

void AgentTexteur::AjouteModule(int module)
{
    if (module >= 0 && module < 32)
        modules |= 1u << module;
}

void AgentTexteur::RetireModule(int module)
{
    if (module >= 0 && module < 32)
        modules &= ~(1u << module);
}

bool AgentTexteur::EtablisLienTexteur(int module)
{
    // A deactivated application suspended its agents: the host is asked
    // nothing until it comes back.
    if (EtatApplication::ApplicationDesactivee())
        return true;
    if (!agent || agent->LienEstRompu() || !agent->LienTexteurEtabli())
        return false;
    agent->ActiveFenetreTexteur();
    agent->DemandeLienTexteur(module != 1);
    suspendu = false;
    lienADemander = false;
    return true;
}

void AgentTexteur::SuspendsActivites()
{
    Journalisation::AjouteEntree(DJournalisation(u"Lancement"), NiveauInfo, "L'agent texteur suspend ses activités.");
    if (agent && agent->EstLienPret()) {
        suspendu = true;
        agent->SuspendsActivites();
    }
}
