#include "Quorvel/application-core/AgentTexteurVorlink.h"

#include <string>

#include <QIcon>
#include <QLoggingCategory>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <nlohmann/json.hpp>

#include "Quorvel/application-core/ZoneDeTexteVorlink.h"
#include "libappcore/connector/CommandesJson.h"
#include "libappcore/connector/CommunicationAgentVorlinkWin.h"
#include "libappcore/connector/RoutinesVersions.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "libcorekit/platform/Fenetres.h"
#include "libcorekit/platform/SystemeFenetres.h"
#include "libcorekit/strings/Base64.h"
#include "libguikit/composites/ImageCommune.h"
#include "libguikit/desktop/IconesApplication.h"

Q_LOGGING_CATEGORY(lcAgentTexteurVorlink, "quorvel.connecteur")

namespace {

// The link with the host's connector, whose transport is protected in the
// client class.
class AgentVorlinkCommunication : public CommunicationAgentVorlinkWin {
public:
    UniChaine Execute(UniChaine const &requete) const { return ExecuteRequete(requete); }
};

std::string AgentVorlinkUtf8(UniChaine const &texte) { return to_string(texte); }

std::string AgentVorlinkEncode(UniChaine const &texte) { return to_string(EncodeChainePourCommandeJson(texte)); }

UniChaine AgentVorlinkDecode(nlohmann::json const &objet, char const *nom)
{
    auto const membre = objet.find(nom);
    if (membre == objet.end())
        return UniChaine();
    return DecodeChaineDeLaCommandeJson(membre->get<std::string>());
}

void AgentVorlinkJournaliseReponse(char const *message, UniChaine const &reponse)
{
    qCWarning(lcAgentTexteurVorlink).noquote()
        << "unreadable answer to" << message << ":" << QString::fromStdString(to_string(reponse).substr(0, 200));
}

AgentTexteurVorlink::Transport &TransportParDefautAgentVorlink()
{
    static AgentTexteurVorlink::Transport transport;
    return transport;
}

AgentTexteurVorlink::TestAppelEntrant &TestAppelEntrantParDefautAgentVorlink()
{
    static AgentTexteurVorlink::TestAppelEntrant test;
    return test;
}

} // namespace

void AgentTexteurVorlink::MetsTestAppelEntrantParDefaut(TestAppelEntrant test)
{
    TestAppelEntrantParDefautAgentVorlink() = std::move(test);
}

void AgentTexteurVorlink::MetsTransportParDefaut(Transport nouveau) { TransportParDefautAgentVorlink() = std::move(nouveau); }

AgentTexteurVorlink::AgentTexteurVorlink(UniChaine const &identification, UniChaine const &texteCreationDonne,
                                         int drapeauxCourriel, InfosInterfaceTexteur const *infos)
    : InterfaceTexteur(identification), InterfaceAgentTexteur(identification),
      InterfaceQuorvelAgentTexteur(identification), InterfaceAgentCourrielleur(identification),
      idDocument(EncodeChainePourCommandeJson(identification)), texteCreation(texteCreationDonne),
      clientCourriel((drapeauxCourriel & kCourrielClient) != 0),
      communication(std::make_unique<AgentVorlinkCommunication>()),
      verificationCourriel((drapeauxCourriel & kCourrielVerification) != 0),
      peutEnvoyerCourriel((drapeauxCourriel & kCourrielEnvoi) != 0), transport(TransportParDefautAgentVorlink()),
      garde(std::make_unique<QObject>())
{
    if (infos != nullptr)
        MetsInfos(*infos);
}

AgentTexteurVorlink::~AgentTexteurVorlink() = default;

void AgentTexteurVorlink::MetsTransport(Transport nouveau) { transport = std::move(nouveau); }

void AgentTexteurVorlink::MetsTestAppelEntrant(TestAppelEntrant test) { testAppelEntrant = std::move(test); }

bool AgentTexteurVorlink::EnvoieRequete(UniChaine const &requete, UniChaine &reponse)
{
    if (!lienUtilisable)
        return false;
    try {
        if (transport)
            reponse = transport(requete);
        else
            reponse = static_cast<AgentVorlinkCommunication *>(communication.get())->Execute(requete);
        return true;
    } catch (...) {
        lienUtilisable = false;
        qCWarning(lcAgentTexteurVorlink) << "the host's connector cannot be reached; the link is now unusable";
        return false;
    }
}

void AgentTexteurVorlink::EnvoieRequeteDifferee(UniChaine const &requete)
{
    TestAppelEntrant const &test = testAppelEntrant ? testAppelEntrant : TestAppelEntrantParDefautAgentVorlink();
    bool const appelEntrant = test && test();
    if (appelEntrant) {
        // The timer belongs to the guard: an agent deleted before it fires
        // takes the send with it.
        QTimer::singleShot(0, garde.get(), [this, requete]() { EnvoieRequeteDifferee(requete); });
        return;
    }
    UniChaine reponse;
    EnvoieRequete(requete, reponse);
}

void AgentTexteurVorlink::AjouteEnteteRequete(nlohmann::json &requete) const
{
    requete["_dib104"] = 1;
    requete["idDocument"] = AgentVorlinkUtf8(idDocument);
    requete["_dib79"] = AgentVorlinkUtf8(texteCreation);
    requete["_dib105"] = "requeteTexteur";
}

UniChaine AgentTexteurVorlink::DonneEnteteRequete() const
{
    nlohmann::ordered_json entete;
    entete["_dib104"] = 1;
    entete["idDocument"] = AgentVorlinkUtf8(idDocument);
    entete["_dib79"] = AgentVorlinkUtf8(texteCreation);
    entete["_dib105"] = "requeteTexteur";
    entete["versionPont"] = 100;
    std::string const texte = entete.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    // The members without the braces: the templates put them first.
    return UniChaine(texte.substr(1, texte.size() - 2), UniChaine::kCodageUTF8);
}

nlohmann::json AgentTexteurVorlink::NouvelleRequete(char const *message) const
{
    nlohmann::json requete = nlohmann::json::object();
    AjouteEnteteRequete(requete);
    requete["message"] = message;
    return requete;
}

void AgentTexteurVorlink::EnvoieSansReponse(char const *message, bool asynchrone)
{
    nlohmann::json requete = NouvelleRequete(message);
    if (asynchrone)
        requete["Synchrone"] = false;
    UniChaine reponse;
    EnvoieRequete(SerialiseJson(requete), reponse);
}

bool AgentTexteurVorlink::Interroge(UniChaine const &requete, nlohmann::json &reponse)
{
    UniChaine texte;
    if (!EnvoieRequete(requete, texte) || texte.EstVide())
        return false;
    reponse = ConvertisChaineEnJSON(to_string(texte));
    return true;
}

bool AgentTexteurVorlink::InterrogeTexte(char const *message, nlohmann::json &reponse)
{
    UniChaine const requete = UniChaine(u"{") + DonneEnteteRequete() +
                              UniChaine(std::string(",\"message\":\"") + message + "\"}", UniChaine::kCodageUTF8);
    return Interroge(requete, reponse);
}

bool AgentTexteurVorlink::InterrogeObjet(nlohmann::json const &requete, nlohmann::json &reponse)
{
    return Interroge(SerialiseJson(requete), reponse);
}

bool AgentTexteurVorlink::ConnecteurAuMoins12() const
{
    return RoutinesAgentTexteur::VersionPrendEnChargePrimitiveDebuteCorrectionAutomatique(versionIATMax);
}

InterfaceAgentCourrielleur *AgentTexteurVorlink::DonneAgentCourrielleur()
{
    return verificationCourriel ? static_cast<InterfaceAgentCourrielleur *>(this) : nullptr;
}

void AgentTexteurVorlink::DebuteCorrection()
{
    if (ConnecteurAuMoins12())
        EnvoieSansReponse("_pb41d", false);
}

bool AgentTexteurVorlink::LienEstRompu()
{
    try {
        nlohmann::json reponse;
        if (!InterrogeTexte("_pb2d", reponse))
            return true;
        return reponse.at("_dib29").get<bool>();
    } catch (nlohmann::json::exception const &) {
        return true;
    }
}

nbk::TamponMemoire *AgentTexteurVorlink::DonneDonneesEtatCorrection()
{
    UniChaine texte;
    if (!EnvoieRequete(SerialiseJson(NouvelleRequete("DonneDonneesEtatCorr")), texte) || texte.EstVide())
        return nullptr;
    try {
        nlohmann::json const reponse = ConvertisChaineEnJSON(to_string(texte));
        std::string const octets = nbk::Base64::Decode(reponse.at("_dib29").get<std::string>());
        auto tampon = std::make_unique<nbk::TamponMemoire>(256);
        tampon->Mets(reinterpret_cast<unsigned char const *>(octets.data()), octets.size());
        return tampon.release();
    } catch (nlohmann::json::exception const &) {
        AgentVorlinkJournaliseReponse("DonneDonneesEtatCorr", texte);
        return nullptr;
    }
}

void AgentTexteurVorlink::DonneIconeTexteur(ImageCommune &image)
{
    UniChaine executable;
    if (DonneFenetreHote() == 0 ||
        !DonneNomEXEAPartirHWND(static_cast<IdFenetre>(DonneFenetreHote()), executable, true) ||
        executable.EstVide())
        return;
    QIcon const icone = RoutinesGeneralesQt::DonneIconDeApplication(UniChemin(executable));
    QList<QSize> const tailles = icone.availableSizes();
    if (!tailles.isEmpty()) {
        QPixmap pixmap = icone.pixmap(tailles.first());
        image.Prends(pixmap);
    }
}

UniChaine AgentTexteurVorlink::DonneReglagesCorrection()
{
    UniChaine texte;
    if (!EnvoieRequete(SerialiseJson(NouvelleRequete("DonneReglagesCorrection")), texte) || texte.EstVide())
        return UniChaine();
    try {
        nlohmann::json const reponse = ConvertisChaineEnJSON(to_string(texte));
        std::string const reglages = reponse.at("_dib29").get<std::string>();
        if (reglages == "null")
            return UniChaine();
        return UniChaine(reglages, UniChaine::kCodageUTF8);
    } catch (nlohmann::json::exception const &) {
        AgentVorlinkJournaliseReponse("DonneReglagesCorrection", texte);
        return UniChaine();
    }
}

void AgentTexteurVorlink::EnvoieEtatCorrection(nbk::TamponMemoire const &etat)
{
    nlohmann::json requete = NouvelleRequete("EnvoieEtatCorr");
    requete["_dib29"] = nbk::Base64::EncodeOctets(etat.PreteDonneesBrutes(), static_cast<std::size_t>(etat.Taille()));
    requete["Synchrone"] = false;
    UniChaine reponse;
    EnvoieRequete(SerialiseJson(requete), reponse);
}

bool AgentTexteurVorlink::EtatCorrectionEstGereParTexteur()
{
    try {
        nlohmann::json reponse;
        if (!InterrogeObjet(NouvelleRequete("EtatCorrEstGereParTexteur"), reponse))
            return false;
        return reponse.at("_dib29").get<bool>();
    } catch (nlohmann::json::exception const &) {
        return false;
    }
}

void AgentTexteurVorlink::SignaleEtatLien(bool actif)
{
    lienUtilisable = true;
    EnvoieSansReponse(actif ? "_pb11d" : "_pb10d", false);
}

bool AgentTexteurVorlink::EtablisLien(UniChaine const &, UniChaine const &, int)
{
    nlohmann::json requete = NouvelleRequete("_pb12d");
    requete["versionIATMin"] = AgentVorlinkUtf8(versionIATMin);
    requete["versionIATMax"] = AgentVorlinkUtf8(versionIATMax);
    requete["testAutomatisation"] = true;
    UniChaine texte;
    if (!EnvoieRequete(SerialiseJson(requete), texte) || texte.EstVide())
        return false;
    try {
        nlohmann::json const r = ConvertisChaineEnJSON(to_string(texte));
        accepteRetoursDeLigne = r.value("_dib78", true);
        capacite1 = r.value("_dib68", false);
        capacite4 = r.value("_dib72", false);
        gardeAgentsActifs = r.value("_dib69", false);
        editeurInterne = r.value("estEditeurInterne", false);
        capacite6 = r.value("_dib93", true);
        peutRemplacer = r.value("peuxRemplacerAvecDictionnaires", true);
        formatTexte = r.value("formatTexte", 0);
        typeTexteur = r.value("typeTexteur", 0);
        lgMinPropositionComparaison = r.value("lgMinPropositionComparaison", 5);
        separateurParagraphes = r.contains("_dib77") ? AgentVorlinkDecode(r, "_dib77") : UniChaine(u"\n");
        nomDocument = AgentVorlinkDecode(r, "_dib75");
        uidDocument = AgentVorlinkDecode(r, "uidDocument");
        nomExpediteur = AgentVorlinkDecode(r, "_dib82");
        nomApplication = AgentVorlinkDecode(r, "nomApplication");
        cheminDocument = UniChemin(AgentVorlinkDecode(r, "cheminDocument"));
        peutUtiliserIdSysteme = r.value("peutUtiliserIdSysteme", true);
        return true;
    } catch (nlohmann::json::exception const &) {
        AgentVorlinkJournaliseReponse("_pb12d", texte);
        return false;
    }
}

bool AgentTexteurVorlink::LienTexteurEtabli()
{
    try {
        nlohmann::json reponse;
        if (!InterrogeTexte("lienTexteurEtabli", reponse))
            return false;
        return reponse.value("_dib29", false);
    } catch (nlohmann::json::exception const &) {
        return false;
    }
}

void AgentTexteurVorlink::DemandeLienTexteur(bool actif) { EnvoieSansReponse(actif ? "_pb30d" : "_pb29d", false); }

void AgentTexteurVorlink::ActiveFenetreTexteur()
{
    // The endpoint's come-to-front request, whatever the state of the link.
    IdFenetre const fenetre = static_cast<IdFenetre>(DonneFenetreHote());
    if (fenetre != 0) {
        SystemeFenetres &systeme = SystemeFenetres::Courant();
        if (systeme.EstMinimisee(fenetre))
            systeme.Restaure(fenetre);
        systeme.Active(fenetre);
    }
    EnvoieSansReponse("_pb17d", true);
}

void AgentTexteurVorlink::TermineCorrection() { EnvoieSansReponse("_pb19d", true); }

void AgentTexteurVorlink::DetacheTexteur() { EnvoieSansReponse("_pb18d", true); }

void AgentTexteurVorlink::SuspendsActivites()
{
    nlohmann::json requete = NouvelleRequete("_pb31d");
    requete["Synchrone"] = false;
    EnvoieRequeteDifferee(SerialiseJson(requete));
}

void AgentTexteurVorlink::NotifieCorrectionsAppliquees() { EnvoieSansReponse("_pb34d", true); }

bool AgentTexteurVorlink::TexteEstSynchronise()
{
    UniChaine texte;
    if (!EnvoieRequete(SerialiseJson(NouvelleRequete("_pb28d")), texte))
        return false;
    if (!ConnecteurAuMoins12())
        return true;
    try {
        if (texte.EstVide())
            return false;
        return ConvertisChaineEnJSON(to_string(texte)).at("_dib29").get<bool>();
    } catch (nlohmann::json::exception const &) {
        AgentVorlinkJournaliseReponse("_pb28d", texte);
        return false;
    }
}

bool AgentTexteurVorlink::DocumentAChange()
{
    try {
        nlohmann::json reponse;
        if (!InterrogeTexte("_pb35d", reponse))
            return true;
        return reponse.value("_dib29", true);
    } catch (nlohmann::json::exception const &) {
        return true;
    }
}

UniChaine AgentTexteurVorlink::DonneTextePourOutils(int &debut, int &fin)
{
    try {
        nlohmann::json reponse;
        if (!InterrogeTexte("donneTextePourOutils", reponse))
            return UniChaine();
        UniChaine const texte = AgentVorlinkDecode(reponse, "_dib37");
        int const d = reponse.value("_dib49", 0);
        int const f = reponse.value("_dib50", texte.Longueur());
        debut = d;
        fin = f;
        return texte;
    } catch (nlohmann::json::exception const &) {
        return UniChaine();
    }
}

void AgentTexteurVorlink::RemplaceEtReselectionne(UniChaine const &texte)
{
    nlohmann::json requete = NouvelleRequete("remplaceEtReselectionne");
    requete["_dib37"] = AgentVorlinkEncode(texte);
    requete["verifieConnexion"] = false;
    requete["Synchrone"] = false;
    UniChaine reponse;
    EnvoieRequete(SerialiseJson(requete), reponse);
}

UniChaine AgentTexteurVorlink::DonneTexteCourrielPourVerification()
{
    try {
        nlohmann::json reponse;
        if (!InterrogeTexte("_pb38d", reponse))
            return UniChaine();
        return AgentVorlinkDecode(reponse, "_dib37");
    } catch (nlohmann::json::exception const &) {
        return UniChaine();
    }
}

bool AgentTexteurVorlink::EnvoieCourriel()
{
    nlohmann::json requete = NouvelleRequete("_pb27d");
    requete["Synchrone"] = false;
    UniChaine reponse;
    return EnvoieRequete(SerialiseJson(requete), reponse);
}

std::string AgentTexteurVorlink::DonneZonesJson(ListeZonesDeTexte const &zones)
{
    if (zones.empty())
        return "null";
    nlohmann::ordered_json liste = nlohmann::ordered_json::array();
    for (auto const &zone : zones) {
        nlohmann::ordered_json element;
        element["_dib99"] = AgentVorlinkEncode(zone->DonneIdentifiant());
        element["_dib49"] = zone->DonneDebutSelection();
        element["_dib50"] = zone->DonneFinSelection();
        element["_dib30"] = AgentVorlinkEncode(UniChaine(zone->DonneTexte()));
        liste.push_back(std::move(element));
    }
    return liste.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void AgentTexteurVorlink::DonneZonesDeTexte(ListeZonesDeTexte &zones, ListeZonesDeTexte const &connues)
{
    UniChaine const requete = UniChaine(u"{") + DonneEnteteRequete() +
                              UniChaine(",\"message\":\"_pb36d\",\"_dib100\":" + DonneZonesJson(connues) + "}",
                                        UniChaine::kCodageUTF8);
    UniChaine texte;
    if (!EnvoieRequete(requete, texte) || texte.EstVide())
        return;
    std::vector<std::shared_ptr<InfosZoneDeTexte>> lues;
    try {
        LisZonesDeTexte(ConvertisChaineEnJSON(to_string(texte)), lues);
    } catch (nlohmann::json::exception const &) {
        AgentVorlinkJournaliseReponse("_pb36d", texte);
        return;
    }
    for (auto const &info : lues)
        zones.push_back(std::make_shared<ZoneDeTexteVorlink>(this, info->DonneTexteAvecAttributs(),
                                                             info->DonneDebutSelection(), info->DonneFinSelection(),
                                                             info->DonneIdentifiant()));
}
