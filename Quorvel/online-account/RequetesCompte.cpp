/*
 * Sends the account requests over HTTP and gives each outcome to a callback. A public function
 * builds its query or form body, and PrepareRequete sets the address, the headers and the
 * redirection rule. Without a site, SansService answers on the spot; otherwise Envoie sends the
 * request and later passes the reply's text to the reader it was given. Failed replies go through
 * ErreurDepuisReponse, whose codes and details decide what DonneMessageErreurCompte will show.
 */
#include "Quorvel/online-account/RequetesCompte.h"

#include <memory>
#include <string>

#include <QString>

#include "Quorvel/constants/IdentificationProduit.h"
#include "Quorvel/online-account/LiensCompte.h"
#include "libcorekit/platform/Journalisation.h"
#include "libcorekit/strings/LanguesEtLocales.h"
#include "libnetkit/http/ConnexionInternet.h"

namespace {

DJournalisation const kCategorieCompte(u"Compte brenmar");

constexpr char16_t kCheminStandard[] = u"/api/v1/public/authentification/standard";
constexpr char16_t kCheminCodeConnexion[] = u"/api/v1/public/authentification/codeConnexion/valide";
constexpr char16_t kCheminMoi[] = u"/api/v1/public/utilisateurs/moi";
constexpr char16_t kCheminConsommable[] = u"/api/v1/public/jetons/consommable";
constexpr char16_t kCheminServicesExternes[] = u"/api/v1/public/authentification/servicesExternes";
constexpr char16_t kCheminType[] = u"/api/v1/public/authentification/type";
constexpr char16_t kCheminRenouvele[] = u"/api/v1/public/jetons/renouvele";

// "a+b&c d" becomes "a%2Bb%26c%20d". Only values go through it: the "&" and "=" between fields
// must stay as they are.
QString Encode(UniChaine const &valeur) { return valeur.DonneChaineEchappayPourcent(UniChaine(), UniChaine()); }

QString Langue(eLangue langue) { return DonneLangueEnFormatISO(langue); }

DErreur Erreur(int64_t code, std::optional<DErreur::Details> details = std::nullopt)
{
    return DErreur(kDomaineServicesBrenmar, code, std::move(details));
}

void JournaliseErreur(DErreur const &erreur)
{
    std::string const ligne = "Erreur " + std::to_string(erreur.DonneCode());
    Journalisation::AjouteEntree(kCategorieCompte, NiveauErreur, ligne.c_str());
}

// The request on the account site's base; false (and nothing built) without
// a site.
bool PrepareRequete(RequeteInternet &requete, char16_t const *chemin, QString const &requeteGet, bool formulaire,
                    std::optional<UniChaine> const &jeton, bool avecSecret)
{
    QString const base = DonneUrlSiteWebCompte();
    if (base.isEmpty())
        return false;
    QString url = base + QString::fromUtf16(chemin);
    // requeteGet comes without its "?" and with its values already encoded; a POST passes it
    // empty, and the address then gets no "?".
    if (!requeteGet.isEmpty())
        url += u'?' + requeteGet;
    requete.MetsUrl(UniChaine(url));
    if (formulaire)
        requete.MetsTypeContenu(UniChaine(u"application/x-www-form-urlencoded"));
    if (jeton.has_value())
        requete.MetsEntetePersonalisee(UniChaine(u"Authorization"), UniChaine(QStringLiteral("Bearer ") + QString(*jeton)));
    // A credential never follows a redirection to another server.
    requete.MetsRedirectionMemeOrigine(avecSecret);
    return true;
}

// Sends the request and reads the answer with the reader; the value given to
// the callback comes from lecture, which may also decide there is none.
template <typename Valeur>
void Envoie(RequeteInternet const &requete, std::optional<QString> const &corps,
            std::function<std::optional<Valeur>(UniChaine const &)> lecture,
            std::function<void(std::optional<Valeur> const &, std::optional<DErreur> const &)> rappel)
{
    // The step owns lecture and rappel because the reply may come after Envoie has returned, when
    // its parameters and connexion are gone. Each path through it sets exactly one of valeur and
    // erreur.
    auto etape = [lecture = std::move(lecture), rappel = std::move(rappel)](std::shared_ptr<ReponseRequete> reponse) {
        std::optional<Valeur> valeur;
        std::optional<DErreur> erreur;
        if (!reponse) {
            erreur = Erreur(999);
        } else if (reponse->DonneErreur() == ReponseRequete::eAucuneErreur && reponse->DonneStatusCode() == 200) {
            // Status 200 alone counts as success. A 204 without error details, for instance, goes
            // to ErreurDepuisReponse and becomes error 200 with "204" in its details.
            valeur = lecture(reponse->DonneContenuReponse());
            if (!valeur.has_value())
                erreur = Erreur(206);
        } else {
            erreur = ErreurDepuisReponse(*reponse);
        }
        if (erreur.has_value())
            JournaliseErreur(*erreur);
        rappel(valeur, erreur);
    };
    std::unique_ptr<ConnexionInternet> const connexion =
        UsineConnexionInternet::CreeConnexionInternet(DonneAgentUtilisateurProcessus());
    // The presence of corps chooses the method, so a text that is present but empty would still be
    // a POST.
    if (corps.has_value())
        connexion->ExecutePost(requete, UniChaine(*corps), std::move(etape));
    else
        connexion->ExecuteGet(requete, std::move(etape));
}

// The callback runs before the request function returns, so a caller has to be ready for the
// answer before it asks. It is a template because DonneTypeAuthentification passes a lambda, the
// others a std::function.
template <typename Rappel>
void SansService(Rappel const &rappel)
{
    DErreur const erreur = Erreur(kErreurAucunServiceConfigure);
    JournaliseErreur(erreur);
    rappel(std::nullopt, erreur);
}

} // namespace

// Looks first for type value 0, then for details in the body, and only then at the other transport
// errors, so a body that explains the failure wins over the general error 100. Example: status 401
// with service code "128" gives error 201, with "128" and "401" in its details.
DErreur ErreurDepuisReponse(ReponseRequete const &reponse)
{
    ReponseRequete::eErreurRequete const type = reponse.DonneErreur();
    // Value 0 gives 101 whatever the body holds; DonneMessageErreurCompte words it as an expired
    // connection delay.
    if (static_cast<int>(type) == 0)
        return Erreur(101);
    QString const statut = QString::number(reponse.DonneStatusCode());
    std::optional<DErreur::Details> details = LisDetailsErreur(reponse.DonneContenuReponse());
    if (details.has_value()) {
        bool lu = false;
        // LisDetailsErreur has to put a text under this key, since std::get throws on another
        // alternative. A text such as "abc" leaves lu false, and the switch then receives -1 and
        // takes its default.
        int const code = QString(std::get<UniChaine>((*details)[eCleErreurSousJacente])).toInt(&lu);
        (*details)[eCleHttpStatusCode] = UniChaine(statut);
        // The table chooses the outer code; the listed codes also keep their details.
        // DonneMessageErreurCompte goes by the service code when there are details, so moving a
        // code to another row leaves the text shown unchanged, while removing it drops the service
        // code and brings the general text.
        switch (lu ? code : -1) {
        case 10: case 11: case 122: case 430: case 500:
            return Erreur(200, details);
        case 120: case 121: case 123: case 124: case 126: case 128: case 129: case 131: case 527: case 2006:
            return Erreur(201, details);
        case 301: case 400: case 1004: case 1010:
            return Erreur(202, details);
        case 1034:
            return Erreur(204, details);
        case 501: case 530: case 531: case 532: case 533: case 534:
            return Erreur(205, details);
        default:
            // Another code of the service: its code and message are dropped.
            return Erreur(200, DErreur::Details{{eCleHttpStatusCode, UniChaine(statut)}});
        }
    }
    if (type == ReponseRequete::eAucuneErreur)
        return Erreur(200, DErreur::Details{{eCleHttpStatusCode, UniChaine(statut)}});
    return Erreur(100);
}

// cleApplication enters the body as given, so it must not hold a character that has a meaning in a
// form, such as "&" or "%".
void AuthentificationCompteBrenmar(UniChaine const &nomUtilisateur, UniChaine const &motPasse,
                                   UniChaine const &cleApplication, UniChaine const &nomAppareil, eLangue langue,
                                   RappelAuthentification rappel)
{
    RequeteInternet requete;
    if (!PrepareRequete(requete, kCheminStandard, {}, true, std::nullopt, true))
        return SansService(rappel);
    QString const corps = QStringLiteral("nomUtilisateur=") + Encode(nomUtilisateur) + QStringLiteral("&motPasse=") +
                          Encode(motPasse) + QStringLiteral("&cleApplication=") + QString(cleApplication) +
                          QStringLiteral("&nomAppareil=") + Encode(nomAppareil) + QStringLiteral("&langue=") +
                          Langue(langue);
    Envoie<ResultatAuthentification>(requete, corps, LisResultatAuthentification, std::move(rappel));
}

void AuthentificationCompteBrenmarSelonJeton(UniChaine const &code, UniChaine const &cleApplication,
                                             UniChaine const &nomAppareil, eLangue langue,
                                             RappelAuthentification rappel)
{
    RequeteInternet requete;
    if (!PrepareRequete(requete, kCheminCodeConnexion, {}, true, std::nullopt, true))
        return SansService(rappel);
    QString const corps = QStringLiteral("code=") + Encode(code) + QStringLiteral("&cleApplication=") +
                          QString(cleApplication) + QStringLiteral("&nomAppareil=") + Encode(nomAppareil) +
                          QStringLiteral("&langue=") + Langue(langue);
    Envoie<ResultatAuthentification>(requete, corps, LisResultatAuthentification, std::move(rappel));
}

void DonneInfosCompteBrenmar(UniChaine const &jeton, eLangue langue, bool avecOrganisation,
                             RappelInfosCompteBrenmar rappel)
{
    RequeteInternet requete;
    // The flag is sent in both cases: false gives "avecOrganisation=0", not a missing field.
    QString const requeteGet = QStringLiteral("langue=") + Langue(langue) + QStringLiteral("&avecOrganisation=") +
                               (avecOrganisation ? QStringLiteral("1") : QStringLiteral("0"));
    if (!PrepareRequete(requete, kCheminMoi, requeteGet, false, jeton, true))
        return SansService(rappel);
    Envoie<InfosCompteBrenmar>(requete, std::nullopt, LisInfosCompteBrenmar, std::move(rappel));
}

void DonneJetonConsommableAccesService(UniChaine const &jeton, UniChaine const &application, eLangue langue,
                                       RappelJetonCompte rappel)
{
    RequeteInternet requete;
    if (!PrepareRequete(requete, kCheminConsommable, {}, true, jeton, true))
        return SansService(rappel);
    QString const corps =
        QStringLiteral("listeApplications[]=") + Encode(application) + QStringLiteral("&langue=") + Langue(langue);
    // A 200 answer that lists only other applications: neither a code nor an
    // error; a body that cannot be read is still a 206.
    auto lecture = [application](UniChaine const &texte) -> std::optional<std::optional<UniChaine>> {
        // application is captured by value because this runs when the reply comes. The nested
        // optional keeps two cases apart: an empty outer one makes Envoie report 206, while a full
        // outer one around an empty inner one is a success without a code.
        std::optional<std::map<UniChaine, UniChaine>> const jetons = LisJetonsConsommables(texte);
        if (!jetons.has_value())
            return std::nullopt;
        auto const i = jetons->find(application);
        return i == jetons->end() ? std::optional<UniChaine>() : std::optional<UniChaine>(i->second);
    };
    Envoie<std::optional<UniChaine>>(
        requete, corps, lecture,
        [rappel = std::move(rappel)](std::optional<std::optional<UniChaine>> const &valeur,
                                     std::optional<DErreur> const &erreur) {
            // Brings the two levels down to one: an unreadable body gives no value and error 206,
            // a list without the application gives no value and no error.
            rappel(valeur.has_value() ? *valeur : std::nullopt, erreur);
        });
}

void DonneListeAuthentificationServicesExternes(eLangue langue, int largeurIcone, RappelServicesExternes rappel)
{
    RequeteInternet requete;
    QString const requeteGet = QStringLiteral("langue=") + Langue(langue) + QStringLiteral("&largeurIcone=") +
                               QString::number(largeurIcone) + QStringLiteral("&versionIcone=v2");
    if (!PrepareRequete(requete, kCheminServicesExternes, requeteGet, true, std::nullopt, false))
        return SansService(rappel);
    Envoie<std::vector<AuthentificationServiceExterne>>(requete, std::nullopt, LisServicesExternes,
                                                        std::move(rappel));
}

void DonneTypeAuthentification(UniChaine const &nomUtilisateur, eLangue langue, RappelTypeAuthentification rappel)
{
    RequeteInternet requete;
    // RappelTypeAuthentification takes its value by non-const reference while Envoie gives a const
    // one, so the callback receives a local copy that it may change. As rappel is moved into
    // appelle, SansService below has to be given appelle too.
    auto appelle = [rappel = std::move(rappel)](std::optional<TypeAuthentification> const &type,
                                                std::optional<DErreur> const &erreur) {
        std::optional<TypeAuthentification> copie = type;
        rappel(copie, erreur);
    };
    if (!PrepareRequete(requete, kCheminType, {}, true, std::nullopt, false))
        return SansService(appelle);
    QString corps = QStringLiteral("nomUtilisateur=") + Encode(nomUtilisateur);
    // For a language other than these two the field is left out altogether.
    if (langue == eLangue::Francais || langue == eLangue::Anglais)
        corps += QStringLiteral("&langue=") + Langue(langue);
    Envoie<TypeAuthentification>(requete, corps, LisTypeAuthentification, appelle);
}

void RenouveleJetonCompteBrenmar(UniChaine const &jeton, eLangue langue, RappelJetonCompte rappel)
{
    RequeteInternet requete;
    // The token travels in the body, so no Bearer header is asked for, but the last argument still
    // marks the request as carrying a credential.
    if (!PrepareRequete(requete, kCheminRenouvele, {}, true, std::nullopt, true))
        return SansService(rappel);
    QString const corps = QStringLiteral("jeton=") + Encode(jeton) + QStringLiteral("&langue=") + Langue(langue);
    Envoie<UniChaine>(requete, corps, LisJetonRenouvele, std::move(rappel));
}
