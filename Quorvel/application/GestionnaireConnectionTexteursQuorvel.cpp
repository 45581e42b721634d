// Routing and carrying out of the requests from other programs.

#include "Quorvel/application/GestionnaireConnectionTexteursQuorvel.h"
#include "Quorvel/application/GestionLigneCommandes.h"

#include <limits>
#include <string_view>
#include <utility>
#include <vector>

#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

#include "Quorvel/application/ApplicationPourRequetes.h"
#include "Quorvel/application/CommunicationQuorvelBureauServeurWin.h"
#include "libappcore/connector/CommandesJson.h"
#include "libappgui/gui/CommunicationProtegeeAgentVorlinkWin.h"
#include "Quorvel/application-core/InfosInterfaceTexteur.h"
#include "Quorvel/application-core/LocalisationQuorvel.h"
#include "Quorvel/simple-corrector/GestionnaireMessageCorrecteurSimple.h"
#include "libappcore/connector/RoutinesVersions.h"
#include "libcorekit/settings/DAlerteInfo.h"
#include "libguikit/composites/DAlerte.h"

using nlohmann::json;

namespace {

GestionnaireConnectionTexteursQuorvel *gInstanceRepartiteur = nullptr;

constexpr char kMembreMessageRepartiteur[] = "message";
constexpr char kMembreRouteRepartiteur[] = "_dib105";
constexpr char kMembreTexteRepartiteur[] = "_dib37";
constexpr char kMembreResultatRepartiteur[] = "_dib29";

char const *NomTypeJsonRepartiteur(json const &valeur)
{
    return valeur.type_name();
}

[[noreturn]] void LeveMauvaisTypeRepartiteur(char const *membre, json const &valeur, char const *attendu)
{
    throw ErreurRequete(std::string("Requête invalide : le membre « ") + membre + " » est de type " +
                        NomTypeJsonRepartiteur(valeur) + ", " + attendu + " attendu");
}

// The member when present, null otherwise.
json const *MembreRepartiteur(json const &requete, char const *membre)
{
    auto const it = requete.find(membre);
    return it == requete.end() ? nullptr : &*it;
}

// The request with "_dib29" set, serialised.
UniChaine RequeteAvecResultatRepartiteur(json &requete, bool resultat)
{
    requete[kMembreResultatRepartiteur] = resultat;
    return SerialiseJson(requete);
}

UniChaine const &ReponseVideRepartiteur()
{
    static UniChaine const vide(u"{}");
    return vide;
}

} // namespace

namespace lecture_requete {

void VerifieObjet(json const &requete)
{
    if (!requete.is_object())
        throw ErreurRequete(std::string("Requête invalide : un objet JSON est attendu, pas une valeur de type ") +
                            NomTypeJsonRepartiteur(requete));
}

std::string Texte(json const &requete, char const *membre)
{
    json const *const v = MembreRepartiteur(requete, membre);
    if (v == nullptr)
        return std::string();
    if (!v->is_string())
        LeveMauvaisTypeRepartiteur(membre, *v, "un texte");
    return v->get_ref<std::string const &>();
}

bool Booleen(json const &requete, char const *membre, bool defaut)
{
    json const *const v = MembreRepartiteur(requete, membre);
    if (v == nullptr)
        return defaut;
    if (!v->is_boolean())
        LeveMauvaisTypeRepartiteur(membre, *v, "un booléen");
    return v->get<bool>();
}

int32_t Entier(json const &requete, char const *membre)
{
    json const *const v = MembreRepartiteur(requete, membre);
    if (v == nullptr)
        return 0;
    if (v->is_number_unsigned()) {
        uint64_t const n = v->get<uint64_t>();
        if (n <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max()))
            return static_cast<int32_t>(n);
    } else if (v->is_number_integer()) {
        int64_t const n = v->get<int64_t>();
        if (n >= std::numeric_limits<int32_t>::min() && n <= std::numeric_limits<int32_t>::max())
            return static_cast<int32_t>(n);
    } else {
        LeveMauvaisTypeRepartiteur(membre, *v, "un entier");
    }
    throw ErreurRequete(std::string("Requête invalide : le membre « ") + membre + " » sort des entiers de 32 bits");
}

uint32_t NonSigne(json const &requete, char const *membre)
{
    json const *const v = MembreRepartiteur(requete, membre);
    if (v == nullptr)
        return 0;
    if (v->is_number_unsigned()) {
        uint64_t const n = v->get<uint64_t>();
        if (n <= std::numeric_limits<uint32_t>::max())
            return static_cast<uint32_t>(n);
    } else if (v->is_number_integer()) {
        // Read text keeps non-negative numbers unsigned; a request built in
        // memory may hold them signed.
        int64_t const n = v->get<int64_t>();
        if (n >= 0 && n <= static_cast<int64_t>(std::numeric_limits<uint32_t>::max()))
            return static_cast<uint32_t>(n);
    } else {
        LeveMauvaisTypeRepartiteur(membre, *v, "un entier positif");
    }
    throw ErreurRequete(std::string("Requête invalide : le membre « ") + membre +
                        " » sort des entiers positifs de 32 bits");
}

std::vector<std::string> ListeTextes(json const &requete, char const *membre)
{
    std::vector<std::string> liste;
    json const *const v = MembreRepartiteur(requete, membre);
    if (v == nullptr)
        return liste;
    if (!v->is_array())
        LeveMauvaisTypeRepartiteur(membre, *v, "une liste de textes");
    liste.reserve(v->size());
    for (json const &element : *v) {
        if (!element.is_string())
            throw ErreurRequete(std::string("Requête invalide : le membre « ") + membre +
                                " » contient une valeur de type " + NomTypeJsonRepartiteur(element) +
                                ", seuls des textes sont attendus");
        liste.push_back(element.get_ref<std::string const &>());
    }
    return liste;
}

UniChaine DepuisUtf8(std::string const &texte)
{
    std::u16string unites;
    UniChaine::ConvertisseurUTF8DuFil().AjouteUnites(std::string_view(texte), unites);
    return UniChaine(std::move(unites));
}

} // namespace lecture_requete

GestionnaireConnectionTexteursQuorvel::GestionnaireConnectionTexteursQuorvel(ApplicationPourRequetes &application)
    : monApplication(application),
      monLienAgent(std::make_unique<CommunicationProtegeeAgentVorlinkWin>(UniChaine(u"Quorvel"))),
      monServeurBureau(std::make_unique<CommunicationQuorvelBureauServeurWin>(application))
{
}

GestionnaireConnectionTexteursQuorvel::~GestionnaireConnectionTexteursQuorvel()
{
    // The correctors stop (each waits for its work) before the links go.
    monHoteCorrecteurSimple.reset();
    monLienAgent.reset();
    monServeurBureau.reset();
}

correcteur::simple::GestionnaireMessageCorrecteurSimple &GestionnaireConnectionTexteursQuorvel::DonneHoteCorrecteurSimple()
{
    if (!monHoteCorrecteurSimple)
        monHoteCorrecteurSimple = std::make_unique<correcteur::simple::GestionnaireMessageCorrecteurSimple>();
    return *monHoteCorrecteurSimple;
}

GestionnaireConnectionTexteursQuorvel *GestionnaireConnectionTexteursQuorvel::DonneInstance()
{
    if (gInstanceRepartiteur == nullptr)
        gInstanceRepartiteur = new GestionnaireConnectionTexteursQuorvel(ApplicationPourRequetes::Courante());
    return gInstanceRepartiteur;
}

void GestionnaireConnectionTexteursQuorvel::LibereInstance()
{
    delete gInstanceRepartiteur;
    gInstanceRepartiteur = nullptr;
}

UniChaine GestionnaireConnectionTexteursQuorvel::RepondsARequeteTexte(std::string const &texte)
{
    json requete;
    try {
        requete = ConvertisChaineEnJSON(texte);
    } catch (json::exception const &e) {
        throw ErreurRequete(std::string("Requête invalide : ") + e.what());
    }
    return RepondsARequete(requete);
}

UniChaine GestionnaireConnectionTexteursQuorvel::RepondsARequete(json &requete)
{
    // Every member the route needs is read before anything happens, so that a
    // request that cannot be read changes nothing.
    lecture_requete::VerifieObjet(requete);
    std::string const message = lecture_requete::Texte(requete, kMembreMessageRepartiteur);
    std::string const route = lecture_requete::Texte(requete, kMembreRouteRepartiteur);
    lecture_requete::Texte(requete, kMembreTexteRepartiteur);

    monApplication.RedemarreMinuterieFermetureTerminal();
    if (route == "correcteurSimple") {
        UniChaine reponse = monApplication.ExecuteRequeteCorrecteurSimple(requete);
        QuitteModeSilencieux();
        return reponse;
    }
    if (route == "requeteQuorvel") {
        if (!monServeurBureau) {
            QuitteModeSilencieux();
            return ReponseVideRepartiteur();
        }
        return CommandeBureau(requete, message);
    }
    return CommandeConnecteur(requete, message);
}

void GestionnaireConnectionTexteursQuorvel::QuitteModeSilencieux()
{
    monApplication.MetsModeSilencieux(false);
}

UniChaine GestionnaireConnectionTexteursQuorvel::CommandeBureau(json &requete, std::string const &message)
{
    using namespace lecture_requete;
    CommunicationQuorvelBureauServeurWin &serveur = *monServeurBureau;
    auto texte = [&] { return DepuisUtf8(Texte(requete, kMembreTexteRepartiteur)); };

    // The rows that leave silent mode as it is.
    if (message == "ClientOleEnFermeture") {
        serveur.ClientOleEnFermeture(texte());
        return ReponseVideRepartiteur();
    }
    if (message == "DonneDialogModalOuvert")
        return RequeteAvecResultatRepartiteur(requete, serveur.DonneDialogModalOuvert(texte()));
    if (message == "FermeModuleDuCourriel") {
        serveur.FermeModuleDuCourriel(DecodeChaineDeLaCommandeJson(Texte(requete, "_dib82")));
        return ReponseVideRepartiteur();
    }
    if (message == "QuitterQuorvel")
        return RequeteAvecResultatRepartiteur(requete, serveur.QuitterApplication(false));
    if (message == "RafraichiePreferenceMenuContextuel") {
        serveur.RafraichirPreferenceMenuContextuel();
        return ReponseVideRepartiteur();
    }
    if (message == "OuvreOutilSurMot" || message == "OuvreDocumentIntermediaire")
        return ReponseVideRepartiteur();
    if (message == "CacheFenetresQuorvel") {
        serveur.CacheFenetresQuorvel();
        return ReponseVideRepartiteur();
    }
    if (message == "PasseLigneDeCommande") {
        PasseLigneDeCommande(requete);
        return ReponseVideRepartiteur();
    }

    // The rows that leave silent mode, after their effect.
    UniChaine reponse = ReponseVideRepartiteur();
    if (message == "NouveauDocumentInterne") {
        serveur.NouveauDocumentInterne(SerialiseJson(requete));
    } else if (message == "OuvreAProposQuorvel") {
        serveur.OuvreAProposQuorvel(texte());
    } else if (message == "OuvrePreferences") {
        serveur.OuvrePreferences(texte());
    } else if (message == "OuvreDictionnairePersonnel") {
        serveur.OuvreDictionnairePersonnel(texte());
    } else if (message == "OuvreDictionnaires" || message == "OuvreGuides") {
        uint32_t const ouvrage = NonSigne(requete, "ouvrageQuorvel");
        auto const langue = static_cast<eLangue>(Entier(requete, "langue"));
        if (message == "OuvreDictionnaires")
            serveur.OuvreDictionnaires(texte(), ouvrage, langue);
        else
            serveur.OuvreGuides(texte(), ouvrage, langue);
    } else if (message == "OuvreCorrecteur") {
        serveur.OuvreCorrecteur(texte());
    } else if (message == "LanceOutilSurFenQuorvel") {
        auto const module = static_cast<QorvDefs::eTypeModule>(Entier(requete, "moduleQuorvel"));
        uint32_t const ouvrage = NonSigne(requete, "ouvrageQuorvel");
        serveur.LanceOutilSurFenetreQuorvel(module, ouvrage);
    } else if (message == "AfficheFenetresQuorvel") {
        serveur.AfficheFenetresQuorvel();
    } else if (message == "LanceDicoAvecVedette") {
        UniChaine const dictionnaire = DepuisUtf8(Texte(requete, "dictionnaire"));
        UniChaine const idTexteur = DepuisUtf8(Texte(requete, "idTexteur"));
        serveur.LanceDicoAvecVedette(dictionnaire, texte(), idTexteur);
    } else if (message == "DonneApplicationEstCachay") {
        reponse = RequeteAvecResultatRepartiteur(requete, serveur.ApplicationEstCachay());
    }
    QuitteModeSilencieux();
    return reponse;
}

void GestionnaireConnectionTexteursQuorvel::PasseLigneDeCommande(json const &requete)
{
    // The second copy waits inside this call: a box about its command line
    // opens once the call has answered.
    GestionLigneCommandes::AlertesDifferees const differees;
    // Like a process's command line: the program's path first, then the options.
    QStringList arguments;
    for (std::string const &argument : lecture_requete::ListeTextes(requete, "argumentsPourMessage"))
        arguments.push_back(QString::fromUtf8(argument.data(), static_cast<qsizetype>(argument.size())));
    if (monApplication.TraiteOptionsAvantDemarrage(arguments))
        return;
    QuitteModeSilencieux();
    monApplication.ExecuteLigneCommande(arguments);
    QuitteModeSilencieux();
}

UniChaine GestionnaireConnectionTexteursQuorvel::CommandeConnecteur(json &requete, std::string const &message)
{
    if (message == "DemandeAfficherMessage") {
        UniChaine const texte = DecodeChaineDeLaCommandeJson(lecture_requete::Texte(requete, "alerteMessage"));
        UniChaine const explication =
            DecodeChaineDeLaCommandeJson(lecture_requete::Texte(requete, "alerteExplication"));
        monApplication.AfficheAlerteSansParent(texte, explication);
        return ReponseVideRepartiteur();
    }
    if (message == "LanceOutil")
        return LanceOutil(requete);
    if (message == "testAutomatisation") {
        QuitteModeSilencieux();
        return ReponseVideRepartiteur();
    }
    UniChaine reponse = ReponseVideRepartiteur();
    if (monApplication.TraiteRequeteVigimel(requete))
        reponse = SerialiseJson(requete);
    QuitteModeSilencieux();
    return reponse;
}

// ---- Tool launch on a text agent ----

namespace {

GestionnaireConnectionTexteursQuorvel::LanceurAgents gLanceurAgentsRepartiteur = nullptr;

// The mail flags of a tool launch: 1 a mail client's document, 3 with the
// pre-send check, 7 when it can also send the mail.
int DrapeauxCourrielLanceOutil(bool estCourriel, bool supporteVerification, bool peutEnvoyer)
{
    if (!estCourriel)
        return 0;
    if (!supporteVerification)
        return 1;
    return peutEnvoyer ? 7 : 3;
}

void AlerteConnecteurIncompatible()
{
    DAlerteInfo const alerte(
        DAlerteInfo::kErreur,
        TraduisTexteQuorvel("Le connecteur Quorvel dans ce logiciel est incompatible avec l’application Quorvel "
                            "installée sur le disque dur."),
        TraduisTexteQuorvel("Veuillez vous assurer d’utiliser la version la plus récente d’Quorvel (menu Aide > "
                            "Recherche de mise à jour), et que l’intégration dans votre logiciel est correctement "
                            "effectuée (menu Aide > Utilisation dans vos logiciels)."),
        UniChaine());
    DAlerte(nullptr, alerte);
}

} // namespace

void GestionnaireConnectionTexteursQuorvel::MetsLanceurAgents(LanceurAgents lanceur)
{
    gLanceurAgentsRepartiteur = lanceur;
}

bool GestionnaireConnectionTexteursQuorvel::VersionOutilEstPriseEnCharge(json const &requete, UniChaine &minimum,
                                                                         UniChaine &maximum)
{
    UniChaine const inf = lecture_requete::DepuisUtf8(lecture_requete::Texte(requete, "borneInfVersion"));
    UniChaine const sup = lecture_requete::DepuisUtf8(lecture_requete::Texte(requete, "borneSupVersion"));
    return RoutinesGestionVersions::DonneVersionPrisEnCharge(inf, sup, UniChaine(u"1.0"), UniChaine(u"1.0"), minimum,
                                                             maximum);
}

UniChaine GestionnaireConnectionTexteursQuorvel::LanceOutil(json const &requete)
{
    using namespace lecture_requete;
    // Every member is read first: a request that cannot be read makes nothing.
    UniChaine const versionMin = DepuisUtf8(Texte(requete, "versionIATMin"));
    UniChaine const versionMax = DepuisUtf8(Texte(requete, "versionIATMax"));
    int32_t const module = Entier(requete, "moduleQuorvel");
    UniChaine const idDocument = DecodeChaineDeLaCommandeJson(Texte(requete, "idDocument"));
    UniChaine const texteCreation = DepuisUtf8(Texte(requete, "_dib79"));
    uint32_t const ouvrage = NonSigne(requete, "ouvrageQuorvel");
    bool const estCourriel = Booleen(requete, "estCourriel", false);
    bool const supporteVerification = Booleen(requete, "supporteVigimel", false);
    bool const peutEnvoyer = Booleen(requete, "peutEnvoyerCourriel", false);
    UniChaine const nomExpediteur = DepuisUtf8(Texte(requete, "nomExpediteur"));
    UniChaine const versionPont = DepuisUtf8(Texte(requete, "versionPont"));
    auto const langue = static_cast<eLangue>(Entier(requete, "langue"));
    UniChaine const mot = DecodeChaineDeLaCommandeJson(Texte(requete, "mot"));
    int32_t const fenetre = Entier(requete, "fenetre");
    int32_t const dispatch = Entier(requete, "dispatch");
    int32_t const dispatchSupp = Entier(requete, "dispatchSupp");
    Texte(requete, "borneInfVersion");
    Texte(requete, "borneSupVersion");

    UniChaine communeMin;
    UniChaine communeMax;
    UniChaine outilMin;
    UniChaine outilMax;
    // A range must be two readable versions in order; the version routines
    // alone take a reversed or malformed range for a usable one.
    // A version of the protocol is a major and a minor number joined by a point.
    auto const versionLisible = [](UniChaine const &version) {
        std::u16string const texte(version.Donnees(), static_cast<std::size_t>(version.Longueur()));
        std::size_t const point = texte.find(u'.');
        if (point == std::u16string::npos || point == 0 || point + 1 == texte.size())
            return false;
        for (std::size_t i = 0; i < texte.size(); ++i)
            if (i != point && (texte[i] < u'0' || texte[i] > u'9'))
                return false;
        return true;
    };
    auto const plageLisible = [&versionLisible](UniChaine const &bas, UniChaine const &haut) {
        return versionLisible(bas) && versionLisible(haut) &&
               RoutinesGestionVersions::EstVersionPlusRecentOuEgale(bas, haut);
    };
    if (!plageLisible(versionMin, versionMax) ||
        !RoutinesAgentTexteur::EstCompatibleAvecQuorvelBureau(versionMin, versionMax, communeMin, communeMax) ||
        !VersionOutilEstPriseEnCharge(requete, outilMin, outilMax)) {
        AlerteConnecteurIncompatible();
        return UniChaine();
    }
    int const drapeaux = DrapeauxCourrielLanceOutil(estCourriel, supporteVerification, peutEnvoyer);

    if (!mot.EstVide() && (module == QorvDefs::kModuleDictionnaires || module == QorvDefs::kModuleGuides)) {
        if (monServeurBureau) {
            if (module == QorvDefs::kModuleDictionnaires)
                monServeurBureau->OuvreDictionnaires(mot, ouvrage, langue);
            else
                monServeurBureau->OuvreGuides(mot, ouvrage, langue);
        }
        return ReponseVideRepartiteur();
    }

    InfosInterfaceTexteur infos;
    infos.idDocument = idDocument;
    infos.versionPont = versionPont;
    infos.nomExpediteur = nomExpediteur;
    infos.module = module;
    infos.ouvrage = ouvrage;
    infos.versionCommuneMin = communeMin;
    infos.versionCommuneMax = communeMax;
    infos.mot = mot;
    infos.fenetre = fenetre;
    infos.dispatch = dispatch;
    infos.dispatchSupp = dispatchSupp;
    if (gLanceurAgentsRepartiteur != nullptr)
        gLanceurAgentsRepartiteur(*this, infos, idDocument, texteCreation, drapeaux, langue);
    QuitteModeSilencieux();
    return ReponseVideRepartiteur();
}

