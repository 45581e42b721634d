// The requests to the connector agent: their members, their sending and the
// reading of their answers.

#include "libappcore/connector/CommunicationAgentVorlink.h"

#include <utility>

#include <nlohmann/json.hpp>

#include "libappcore/connector/CommandesJson.h"
#include "libappcore/connector/CommandesJson_p.h"
#include "libappcore/connector/ReponsesConnecteur_p.h"

using nlohmann::json;
using namespace appcore;

namespace {

// A request of the agent itself, or for the desktop program through the agent.
json Requete(char const *routage, char const *message)
{
    json r = json::object();
    r[kMembreRoutage] = routage;
    r[kMembreMessage] = message;
    return r;
}

// The usual members of a launch request: queued by the agent, focus allowed.
json RequeteLancement(char const *message)
{
    json r = Requete(kRoutageAgent, message);
    r[kMembreSynchrone] = false;
    r[kMembrePrendFocus] = true;
    return r;
}

json RequeteCourriel(char const *message, UniChaine const &idCourriel)
{
    json r = Requete(kRoutageVigimel, message);
    r[kMembreIdentifiant] = MembreEncode(idCourriel);
    return r;
}

} // namespace

CommunicationAgentVorlink::~CommunicationAgentVorlink() = default;

UniChaine CommunicationAgentVorlink::Envoie(json const &requete) const
{
    return ExecuteRequete(SerialiseJson(requete));
}

void CommunicationAgentVorlink::AjouteAttributsPourMessageAgentQuorvel(json &requete) const
{
    requete[kMembreRoutage] = kRoutageVigimel;
}

// ---- Virtual operations ----

void CommunicationAgentVorlink::AjusteAffichageFiole(bool afficher)
{
    json r = json::object();
    r[kMembreMessage] = "AjusteAffichageFiole";
    r[kMembreValeur] = afficher;
    r[kMembreVerifieConnexion] = false;
    Envoie(r);
}

void CommunicationAgentVorlink::QuorvelEnFermeture() const {}

void CommunicationAgentVorlink::QuorvelEnOuverture() const {}

// The three switches of the check answer their default, true, when the agent
// cannot be reached: a failed link used to turn them all off.
bool CommunicationAgentVorlink::CorrectionAutomatiqueEstActivee()
{
    return LisBooleen(Envoie(Requete(kRoutageVigimel, "CorrectionAutomatiqueEstActivee")), true, true);
}

json CommunicationAgentVorlink::DonneReglagesVigimel()
{
    json r = Requete(kRoutageVigimel, "reglageAgentVorlink");
    r[kMembreVerifieConnexion] = false;
    r[kMembreSynchrone] = true;
    return LisReponse(Envoie(r));
}

bool CommunicationAgentVorlink::DetectionPiecesManquantesEstActivee()
{
    return LisBooleen(Envoie(Requete(kRoutageVigimel, "DetectionPiecesManquantesEstActivee")), true, true);
}

bool CommunicationAgentVorlink::EstAiguillay()
{
    return true;
}

bool CommunicationAgentVorlink::EstInstallay() const
{
    return true;
}

void CommunicationAgentVorlink::ExecuteRequeteServeurCS(json &message) const
{
    message[kMembreRoutage] = kRoutageCorrecteurSimple;
    message[kMembreSynchrone] = false;
    Envoie(message);
}

CstConnexionQuorvel::eEtatInstallationQuorvel CommunicationAgentVorlink::DonneEtatInstallationQuorvel(bool forcer)
{
    if (!forcer && !EstEnExecution())
        return CstConnexionQuorvel::kInstallayLancementReussi;
    UniChaine const reponse = Envoie(Requete(kRoutageQuorvel, "DonneEtatInstallationQuorvel"));
    return static_cast<CstConnexionQuorvel::eEtatInstallationQuorvel>(
        LisEntier(reponse, CstConnexionQuorvel::kAucunEtat, CstConnexionQuorvel::kAucunEtat, false));
}

int CommunicationAgentVorlink::DonnePortServeurWebSocket()
{
    json r = json::object();
    r[kMembreMessage] = "DonnePortServeurWebSocket";
    return LisEntier(Envoie(r), 0, 0, true);
}

bool CommunicationAgentVorlink::DonneSiEnleveTexteRepris()
{
    return LisBooleen(Envoie(Requete(kRoutageVigimel, "DonneSiEnleveTexteRepris")), true, true);
}

void CommunicationAgentVorlink::LanceOuvrageQuorvel(UniChaine const &, int, UniChaine const &, UniChaine const &) {}

void CommunicationAgentVorlink::SignaleEchecCommunication(int, std::string) {}

void CommunicationAgentVorlink::DesenregistreCorrectionDuTexteur(UniChaine const &idCourriel)
{
    json r = RequeteCourriel("DesenregistreCorrectionDuTexteur", idCourriel);
    AjouteAttributsPourMessageAgentQuorvel(r);
    Envoie(r);
}

void CommunicationAgentVorlink::EnregistreCorrectionDuTexteur(UniChaine const &idCourriel,
                                                              UniChaine const &texteCorrigay)
{
    json r = RequeteCourriel("EnregistreCorrectionDuTexteur", idCourriel);
    r[kMembreCorrection] = MembreEncode(texteCorrigay);
    AjouteAttributsPourMessageAgentQuorvel(r);
    Envoie(r);
}

// ---- Requests for the agent itself ----

void CommunicationAgentVorlink::LanceCorrection(UniChaine const &texte)
{
    json r = RequeteLancement("LanceCorrection");
    r[kMembreTexte] = Utf8JusquAuZero(texte);
    Envoie(r);
}

void CommunicationAgentVorlink::LanceCorrectionFichier(UniChemin const &fichier)
{
    json r = RequeteLancement("LanceCorrectionFichier");
    r[kMembreTexte] = Utf8JusquAuZero(fichier);
    Envoie(r);
}

void CommunicationAgentVorlink::LanceCorrectionPressePapier()
{
    json r = Requete(kRoutageAgent, "CorrigePressePapier");
    r[kMembreSynchrone] = false;
    Envoie(r);
}

void CommunicationAgentVorlink::LanceEditeurInterne(UniChaine const &texte)
{
    json r = RequeteLancement("LanceEditeurInterne");
    r[kMembreTexte] = Utf8JusquAuZero(texte);
    Envoie(r);
}

void CommunicationAgentVorlink::LanceEditeurInterneFichier(UniChemin const &fichier)
{
    // The peers match this message name as it is spelled.
    json r = RequeteLancement("LanceEditeurInterneFichie");
    r[kMembreTexte] = Utf8JusquAuZero(fichier);
    Envoie(r);
}

void CommunicationAgentVorlink::LanceEditeurInterneAvecDemandeFichier()
{
    Envoie(RequeteLancement("LanceEditeurInterneAvecDemandeFichier"));
}

void CommunicationAgentVorlink::OuvrePreferencesAgentVorlink()
{
    json r = Requete(kRoutageAgent, "OuvrePreferences");
    r[kMembrePrendFocus] = true;
    Envoie(r);
}

void CommunicationAgentVorlink::RechargePreferences()
{
    Envoie(RequeteLancement("RechargePreferences"));
}

void CommunicationAgentVorlink::Redemarre()
{
    Envoie(RequeteLancement("RedemarreAgentVorlink"));
}

void CommunicationAgentVorlink::InhibeRaccourciClavier()
{
    Envoie(Requete(kRoutageAgent, "InhibeRaccourciClavier"));
}

void CommunicationAgentVorlink::ReactiveRaccourciClavier()
{
    Envoie(Requete(kRoutageAgent, "ReactiveRaccourciClavier"));
}

void CommunicationAgentVorlink::ModifeEtatRaccClavier(std::string const &cleReglage, bool etat) const
{
    json r = Requete(kRoutageAgent, "ModifeEtatRaccClavier");
    r["CleReglage"] = cleReglage;
    r[kMembreValeur] = etat;
    r[kMembreSynchrone] = false;
    Envoie(r);
}

void CommunicationAgentVorlink::FermeEditeursInternes() const
{
    if (!EstEnExecution())
        return;
    json r = Requete(kRoutageAgent, "kRequeteFermeEditeursInternes");
    r[kMembreSynchrone] = false;
    Envoie(r);
}

// ---- Requests for the desktop program through the agent ----

void CommunicationAgentVorlink::ClientOleEnFermeture(UniChaine texte)
{
    json r = Requete(kRoutageQuorvel, "ClientOleEnFermeture");
    r[kMembreTexte] = Utf8JusquAuZero(texte);
    Envoie(r);
}

void CommunicationAgentVorlink::OuvreAProposQuorvel(UniChaine texte)
{
    json r = Requete(kRoutageQuorvel, "OuvreAProposQuorvel");
    r[kMembrePrendFocus] = true;
    r[kMembreTexte] = Utf8JusquAuZero(texte);
    Envoie(r);
}

void CommunicationAgentVorlink::OuvreDictionnairePersonnel(UniChaine texte)
{
    json r = Requete(kRoutageQuorvel, "OuvreDictionnairePersonnel");
    r[kMembrePrendFocus] = true;
    r[kMembreTexte] = Utf8JusquAuZero(texte);
    Envoie(r);
}

void CommunicationAgentVorlink::OuvrePreferences(UniChaine texte)
{
    json r = Requete(kRoutageQuorvel, "OuvrePreferences");
    r[kMembrePrendFocus] = true;
    r[kMembreTexte] = Utf8JusquAuZero(texte);
    Envoie(r);
}

// ---- Requests without a routing mark ----

UniChaine CommunicationAgentVorlink::DonneConfigurationMenuQuorvel()
{
    json r = json::object();
    r[kMembreMessage] = "DonneConfigurationMenuQuorvel";
    return LisTexte(Envoie(r));
}

void CommunicationAgentVorlink::InstallerDansVosLogiciels() const
{
    json r = json::object();
    r[kMembreMessage] = "CommandeInstLogiciels";
    Envoie(r);
}

// ---- E-mail check requests ----

VigimelVorlink::ResultatsVigimel CommunicationAgentVorlink::AnalyseTexte(TexteCourriel const &texte,
                                                                         bool analyseRapide)
{
    VigimelVorlink::ResultatsVigimel resultats;
    json texteCourriel;
    texte.EncodeEnJSON(texteCourriel, true);
    json r = Requete(kRoutageVigimel, "VigimelAnalyseTexte");
    r["texteCourriel"] = std::move(texteCourriel);
    r["AnalyseRapide"] = analyseRapide;
    UniChaine const reponse = Envoie(r);
    if (reponse.EstVide())
        return resultats;
    json const j = LisReponse(reponse);
    VigimelVorlink::from_json(j.at(kMembreValeur), resultats);
    return resultats;
}

void CommunicationAgentVorlink::RechargeFichiersLibparlance()
{
    json r = Requete(kRoutageVigimel, "RechargeFichierLibparlance");
    r[kMembreVerifieConnexion] = false;
    r[kMembreSynchrone] = false;
    Envoie(r);
}

bool CommunicationAgentVorlink::DonneSiCorrectionAEteDemandee(UniChaine const &idCourriel)
{
    json r = RequeteCourriel("DonneSiCorrectionAEteDemandee", idCourriel);
    AjouteAttributsPourMessageAgentQuorvel(r);
    return LisBooleen(Envoie(r), false, false);
}

bool CommunicationAgentVorlink::DonneSiCourrielEstTraitee(UniChaine const &idCourriel)
{
    json r = RequeteCourriel("DonneSiCourrielEstTraitee", idCourriel);
    AjouteAttributsPourMessageAgentQuorvel(r);
    return LisBooleen(Envoie(r), false, false);
}

void CommunicationAgentVorlink::EnregistreCourrielTraitee(UniChaine const &idCourriel)
{
    json r = RequeteCourriel("EnregistreCourrielTraitee", idCourriel);
    AjouteAttributsPourMessageAgentQuorvel(r);
    Envoie(r);
}

UniChaine CommunicationAgentVorlink::DonneTexteDerniereCorrection(UniChaine const &idCourriel)
{
    json r = RequeteCourriel("DonneTexteDerniereCorrection", idCourriel);
    AjouteAttributsPourMessageAgentQuorvel(r);
    return LisTexte(Envoie(r));
}

void CommunicationAgentVorlink::FermeModuleDuCourriel(UniChaine const &idCourriel) const
{
    json r = RequeteCourriel("FermeModuleDuCourriel", idCourriel);
    r[kMembreSynchrone] = true;
    Envoie(r);
}

UniChaine CommunicationAgentVorlink::DonneSorteInterventionVigimel(UniChaine const &idCourriel,
                                                                   TexteCourriel const &texte,
                                                                   std::list<UniChaine> destinataires,
                                                                   bool piecesJointes, bool analysePiecesJointes)
{
    json texteCourriel;
    texte.EncodeEnJSON(texteCourriel, false);
    json r = Requete(kRoutageVigimel, "DonneSorteInterventionVigimel");
    r["texteCourriel"] = std::move(texteCourriel);
    r[kMembreIdentifiant] = Utf8JusquAuZero(idCourriel);
    r["nbPJ"] = piecesJointes ? 1 : 0;
    r["analysePJ"] = analysePiecesJointes;
    // Null with no recipient, an array from the first one on: the peers read both.
    json &liste = r["destinataires"];
    for (UniChaine const &destinataire : destinataires)
        liste.push_back(MembreEncode(destinataire));
    AjouteAttributsPourMessageAgentQuorvel(r);
    return Envoie(r);
}
