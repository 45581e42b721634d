#include "Quorvel/application-core/AgentTexteur.h"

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
