// The tool launch on a text agent: the agent found again or made for the
// document, its link with the host, and the tool started on it. Apart from the
// dispatcher's file, which reaches it through the launcher that the
// application object installs, so that the dispatcher stands without the
// application's agents.

#include "Quorvel/application/GestionnaireConnectionTexteursQuorvel.h"

#include <memory>

#include "Quorvel/application-core/AgentTexteur.h"
#include "Quorvel/application-core/AgentTexteurVorlink.h"
#include "Quorvel/application-core/Appli.h"
#include "Quorvel/application-core/FenModule.h"
#include "Quorvel/application-core/InfosInterfaceTexteur.h"
#include "Quorvel/shell-windows/FenModuleQt.h"
#include "libappcore/connector/QorvDefs.h"
#include "libcorekit/platform/Journalisation.h"

bool GestionnaireConnectionTexteursQuorvel::LanceOutilPourAgent(InfosInterfaceTexteur const &infos,
                                                                UniChaine const &idDocument,
                                                                UniChaine const &texteCreation, int drapeauxCourriel,
                                                                eLangue langue)
{
    Appli *appli = Appli::Instance();
    // The handshake serves incoming calls while it waits: a launch made from
    // inside it sets the current agent too, so this launch keeps its own.
    AgentTexteur *agentLance = TrouveOuCreeAgentTexteur(infos, idDocument, texteCreation, drapeauxCourriel);
    monAgentCourant = agentLance;
    if (agentLance != nullptr) {
        InterfaceQuorvelAgentTexteur *agent = agentLance->DonneAgent();
        agent->MetsInfos(infos);
        // The versions the connector speaks, for the handshake.
        agent->versionIATMin = infos.versionCommuneMin;
        agent->versionIATMax = infos.versionCommuneMax;
        int const typeLien = infos.module == QorvDefs::kModuleCorrecteur     ? 0
                             : infos.module == QorvDefs::kModuleDictionnaires ? 1
                             : infos.module == QorvDefs::kModuleGuides        ? 2
                                                                              : 3;
        if (!agentLance->EtablisLien(infos.versionPont, infos.nomExpediteur, typeLien)) {
            if (appli != nullptr && appli->TientAgent(agentLance))
                appli->LibereAgent(agentLance);
            else
                delete agentLance;
            agentLance = nullptr;
            monAgentCourant = nullptr;
            if (infos.module == QorvDefs::kModuleCorrecteur)
                return true;
        }
    }
    monAgentCourant = agentLance;
    if (appli != nullptr)
        appli->LanceOutil(agentLance, static_cast<QorvDefs::eTypeModule>(infos.module), infos.ouvrage, 0, 0,
                          UniChaine(), langue);
    return agentLance != nullptr || infos.module != QorvDefs::kModuleCorrecteur;
}

AgentTexteur *GestionnaireConnectionTexteursQuorvel::TrouveOuCreeAgentTexteur(InfosInterfaceTexteur const &infos,
                                                                               UniChaine const &idDocument,
                                                                               UniChaine const &texteCreation,
                                                                               int drapeauxCourriel)
{
    Appli *appli = Appli::Instance();
    if (appli != nullptr) {
        if (AgentTexteur *tenu = appli->DonneAgentParIdDocument(idDocument))
            return tenu;
        for (FenModule *fenetre : appli->DonneFenetresModules()) {
            if (fenetre->DonneTypeModule() != QorvDefs::kModuleEditeurInterne)
                continue;
            if (auto *editeur = dynamic_cast<FenModuleQt *>(fenetre))
                if (AgentTexteur *agent = editeur->DonneAgentPourInfos(infos))
                    return agent;
        }
    }
    std::unique_ptr<InterfaceQuorvelAgentTexteur> agent;
    if (Appli::EstIdDocumentReserve(idDocument))
        agent = Appli::CreeAgentReserve(infos);
    else
        agent = std::make_unique<AgentTexteurVorlink>(idDocument, texteCreation, drapeauxCourriel, &infos);
    if (!agent)
        return nullptr;
    auto *enveloppe = new AgentTexteur(std::move(agent));
    Journalisation::AjouteEntree(DJournalisation(u"Lancement"), NiveauInfo,
                                 "Agent texteur créé pour un document du connecteur");
    // The document's identifier names the agent, so that the next launch for
    // the same document finds it.
    enveloppe->MetsIdentifiant(idDocument);
    if (appli != nullptr)
        appli->GardeAgent(enveloppe);
    return enveloppe;
}

bool LanceOutilPourAgentRepartiteur(GestionnaireConnectionTexteursQuorvel &repartiteur, InfosInterfaceTexteur const &infos,
                                    UniChaine const &idDocument, UniChaine const &texteCreation, int drapeauxCourriel,
                                    eLangue langue)
{
    return repartiteur.LanceOutilPourAgent(infos, idDocument, texteCreation, drapeauxCourriel, langue);
}
