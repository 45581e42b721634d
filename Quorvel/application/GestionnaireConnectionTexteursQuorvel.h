#pragma once

// The one place where a request from another program (the connector agent, an
// add-in, a sibling program, a second copy of this one) becomes an action. A
// request is a JSON object: "_dib105" chooses the route ("correcteurSimple" the
// simple-corrector bridge, "requeteQuorvel" the desktop commands, anything else
// the connector commands), then "message", compared exactly, chooses the
// command. The answer is JSON text: "{}", or the request itself completed with
// a boolean "_dib29" for the queries.
//
// Outside input is checked, never trusted: a request that is not an object, or
// a member of another JSON type than its reading (a number where a text is
// read, a negative work number, a list holding something else than texts),
// raises ErreurRequete before anything is done, and the caller answers with an
// error. A missing member takes its default.
//
// One process-wide instance (DonneInstance, LibereInstance), created by Appli
// and used on the GUI thread only.

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "libcorekit/settings/DLocale.h"
#include "libcorekit/strings/UniChaine.h"

class AgentTexteur;
class ApplicationPourRequetes;
class InfosInterfaceTexteur;
class CommunicationProtegeeAgentVorlinkWin;
class CommunicationQuorvelBureauServeurWin;
namespace correcteur::simple {
class GestionnaireMessageCorrecteurSimple;
}

// A request the dispatcher cannot read: its text says which member and why.
class ErreurRequete : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class GestionnaireConnectionTexteursQuorvel {
public:
    // Builds the dispatcher on an application (not owned): the desktop-command
    // server works on the same one.
    explicit GestionnaireConnectionTexteursQuorvel(ApplicationPourRequetes &application);
    GestionnaireConnectionTexteursQuorvel(GestionnaireConnectionTexteursQuorvel const &) = delete;
    GestionnaireConnectionTexteursQuorvel &operator=(GestionnaireConnectionTexteursQuorvel const &) = delete;
    ~GestionnaireConnectionTexteursQuorvel();

    // The process-wide instance, made on first use on the current application
    // (ApplicationPourRequetes::Courante).
    static GestionnaireConnectionTexteursQuorvel *DonneInstance();
    // Deletes the instance, when there is one, and forgets it.
    static void LibereInstance();

    // Carries the request out and answers. The request is completed in place
    // where a command says so. Raises ErreurRequete for a request that cannot
    // be read (nothing has been done then), and lets through what a command's
    // own work raises.
    UniChaine RepondsARequete(nlohmann::json &requete);

    // The text form: the request's UTF-8 text read as JSON (one value, no
    // comments, 512 levels at most), then RepondsARequete. Raises ErreurRequete
    // for a text that is not JSON, too.
    UniChaine RepondsARequeteTexte(std::string const &texte);

    CommunicationQuorvelBureauServeurWin *DonneServeurBureau() const { return monServeurBureau.get(); }
    // The agent that the last tool launch kept (none until the connector's tool
    // launch is built).
    AgentTexteur *DonneAgentCourant() const { return monAgentCourant; }

    // ---- Tool launch on a text agent ----
    // What a "LanceOutil" does once its request is read and its versions
    // accepted: LanceOutilPourAgent, installed by the application object
    // (without one, the request is answered and nothing is launched).
    using LanceurAgents = bool (*)(GestionnaireConnectionTexteursQuorvel &repartiteur,
                                   InfosInterfaceTexteur const &infos, UniChaine const &idDocument,
                                   UniChaine const &texteCreation, int drapeauxCourriel, eLangue langue);
    static void MetsLanceurAgents(LanceurAgents lanceur);
    // Whether the request's tool-launch range ("borneInfVersion",
    // "borneSupVersion") meets the program's ("1.0" to "1.0"); the common range
    // comes back.
    static bool VersionOutilEstPriseEnCharge(nlohmann::json const &requete, UniChaine &minimum, UniChaine &maximum);
    // Finds or makes the document's agent, links it and starts the tool. An
    // agent whose link fails is deleted; the corrector is then not started,
    // while the dictionaries and the guides start without an agent. True when
    // an agent was kept or the tool is not the corrector.
    bool LanceOutilPourAgent(InfosInterfaceTexteur const &infos, UniChaine const &idDocument,
                             UniChaine const &texteCreation, int drapeauxCourriel, eLangue langue);
    // The agent that the application already holds for the document, or one an
    // internal editor window holds for the description, or a new one: the
    // reserved identifiers by the application's agent factory (none while the
    // identifier has no factory), any other a connector agent. The application
    // holds the agent from then on.
    AgentTexteur *TrouveOuCreeAgentTexteur(InfosInterfaceTexteur const &infos, UniChaine const &idDocument,
                                           UniChaine const &texteCreation, int drapeauxCourriel);

    // The host of the connector clients' simple correctors, made at the first
    // request that needs it and kept for the dispatcher's life.
    correcteur::simple::GestionnaireMessageCorrecteurSimple &DonneHoteCorrecteurSimple();

private:
    UniChaine LanceOutil(nlohmann::json const &requete);
    UniChaine CommandeBureau(nlohmann::json &requete, std::string const &message);
    UniChaine CommandeConnecteur(nlohmann::json &requete, std::string const &message);
    void PasseLigneDeCommande(nlohmann::json const &requete);
    void QuitteModeSilencieux();

    ApplicationPourRequetes &monApplication;
    // The protected link with the connector agent, kept for the dispatcher's
    // life; the dispatcher sends nothing through it.
    std::unique_ptr<CommunicationProtegeeAgentVorlinkWin> monLienAgent;
    AgentTexteur *monAgentCourant = nullptr;
    std::unique_ptr<CommunicationQuorvelBureauServeurWin> monServeurBureau;
    std::unique_ptr<correcteur::simple::GestionnaireMessageCorrecteurSimple> monHoteCorrecteurSimple;
};

// The launcher that the application object installs (LanceOutilPourAgent).
bool LanceOutilPourAgentRepartiteur(GestionnaireConnectionTexteursQuorvel &repartiteur, InfosInterfaceTexteur const &infos,
                                    UniChaine const &idDocument, UniChaine const &texteCreation, int drapeauxCourriel,
                                    eLangue langue);

// The member readers of the requests, shared with the automation object: each
// answers the default when the member is absent and raises ErreurRequete when
// it holds another JSON type or a number out of the reading's range.
namespace lecture_requete {
// The request must be an object.
void VerifieObjet(nlohmann::json const &requete);
std::string Texte(nlohmann::json const &requete, char const *membre);
bool Booleen(nlohmann::json const &requete, char const *membre, bool defaut);
int32_t Entier(nlohmann::json const &requete, char const *membre);
uint32_t NonSigne(nlohmann::json const &requete, char const *membre);
// A list of texts, in order.
std::vector<std::string> ListeTextes(nlohmann::json const &requete, char const *membre);
// A UTF-8 text as a UniChaine (ill-formed sequences dropped).
UniChaine DepuisUtf8(std::string const &texte);
} // namespace lecture_requete
