// Routing and carrying out of the requests from other programs.

#include "Quorvel/application-core/GestionnaireConnectionTexteursQuorvel.h"

#include <limits>
#include <string_view>
#include <utility>
#include <vector>

#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

#include "Quorvel/application-core/ApplicationPourRequetes.h"
#include "Quorvel/application-core/CommunicationQuorvelBureauServeurWin.h"
#include "libappcore/connector/CommandesJson.h"
#include "libappgui/gui/CommunicationProtegeeAgentVorlinkWin.h"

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
    monLienAgent.reset();
    monServeurBureau.reset();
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
