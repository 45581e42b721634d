#include "Quorvel/cloud-sync/RequetesNuvaris.h"

#include <string>

#include <QString>

#include <nlohmann/json.hpp>

#include "Quorvel/constants/IdentificationProduit.h"
#include "Quorvel/online-account/LiensCompte.h"
#include "libnetkit/http/ConnexionInternet.h"

namespace {

constexpr char16_t kCheminConnexion[] = u"/nimbal/utilisateur/connexion";
constexpr char16_t kCheminTestConnexion[] = u"/nimbal/utilisateur/testConnexion";
constexpr char16_t kCheminPull[] = u"/nimbal/documents/pull";
constexpr char16_t kCheminPush[] = u"/nimbal/documents/push";
constexpr char16_t kCheminErreur[] = u"/nimbal/documents/erreur";
constexpr char16_t kCheminPartage[] = u"/nimbal/documents/partage";
constexpr char16_t kCheminGroupesPartage[] = u"/nimbal/groupes/groupesPartage";
constexpr char16_t kCheminListeRedacteurs[] = u"/nimbal/groupes/listeRedacteurs";
constexpr char16_t kCheminTransfert[] = u"/nimbal/documents/transfert";
constexpr char16_t kCheminOrphelins[] = u"/nimbal/documents/orphelins";
constexpr char16_t kCheminAbonnementPublic[] = u"/nimbal/documents/abonnementPublic";

thread_local bool tLivraison = false;

DErreur Erreur(int64_t code, std::optional<DErreur::Details> details = std::nullopt)
{
    return DErreur(kDomaineServicesBrenmar, code, std::move(details));
}

QString Encode(UniChaine const &valeur) { return valeur.DonneChaineEchappayPourcent(UniChaine(), UniChaine()); }

bool EstSucces(ReponseRequete const &reponse)
{
    return reponse.DonneErreur() == ReponseRequete::eAucuneErreur && reponse.DonneStatusCode() == 200;
}

// The request on the cloud's base, with its session when it has one; false
// without a cloud address.
bool Prepare(RequeteInternet &requete, QString const &cheminEtRequete, std::optional<UniChaine> const &jeton)
{
    QString const base = DonneUrlServiceNuvaris();
    if (base.isEmpty())
        return false;
    requete.MetsUrl(UniChaine(base + cheminEtRequete));
    if (jeton.has_value()) {
        requete.MetsTypeContenu(UniChaine(u"application/json"));
        requete.MetsEntetePersonalisee(UniChaine(u"Cookie"),
                                       UniChaine(QStringLiteral("__Secure-jeton=") + QString(*jeton)));
    }
    // A session or a one-use code never follows a redirection elsewhere.
    requete.MetsRedirectionMemeOrigine(true);
    return true;
}

ReponseNuvaris Envoie(RequeteInternet const &requete, std::optional<UniChaine> const &corps, bool avecAgent,
                      ConnexionInternet::Rappel etape)
{
    auto marquee = [etape = std::move(etape)](std::shared_ptr<ReponseRequete> reponse) {
        requetes_nuvaris::MarqueLivraison const marque;
        etape(std::move(reponse));
    };
    std::unique_ptr<ConnexionInternet> const connexion =
        UsineConnexionInternet::CreeConnexionInternet(avecAgent ? DonneAgentUtilisateurProcessus() : UniChaine());
    if (corps.has_value())
        return connexion->ExecutePost(requete, *corps, std::move(marquee));
    return connexion->ExecuteGet(requete, std::move(marquee));
}

// The common answer step: the body on success, else the error.
ConnexionInternet::Rappel EtapeTexte(RappelTexteNuvaris rappel)
{
    return [rappel = std::move(rappel)](std::shared_ptr<ReponseRequete> reponse) {
        if (!reponse)
            return rappel(std::nullopt, Erreur(100));
        if (EstSucces(*reponse))
            return rappel(reponse->DonneContenuReponse(), std::nullopt);
        rappel(std::nullopt, ErreurNuvarisDepuisReponse(*reponse));
    };
}

ReponseNuvaris SansServiceTexte(RappelTexteNuvaris const &rappel)
{
    rappel(std::nullopt, Erreur(kErreurServiceNuvarisAbsent));
    return nullptr;
}

ReponseNuvaris RequeteTexte(QString const &cheminEtRequete, UniChaine const &jeton,
                            std::optional<UniChaine> const &corps, bool avecAgent, RappelTexteNuvaris rappel)
{
    RequeteInternet requete;
    if (!Prepare(requete, cheminEtRequete, jeton))
        return SansServiceTexte(rappel);
    return Envoie(requete, corps, avecAgent, EtapeTexte(std::move(rappel)));
}

QString Chemin(char16_t const *chemin) { return QString::fromUtf16(chemin); }

} // namespace

namespace requetes_nuvaris {
bool EstSurFilDeLivraison() { return tLivraison; }
MarqueLivraison::MarqueLivraison() : avant(tLivraison) { tLivraison = true; }
MarqueLivraison::~MarqueLivraison() { tLivraison = avant; }
} // namespace requetes_nuvaris

UniChaine DonneUrlServiceNuvaris()
{
    QString base = DonneAdresseServiceEnLigne(adresses_services::eServiceEnLigne::Nuvaris);
    if (base.endsWith(u'/'))
        base.chop(1);
    return UniChaine(base);
}

bool EstServiceNuvarisConfigure() { return !DonneUrlServiceNuvaris().EstVide(); }

ReponseNuvaris AuthentificationNuvaris(UniChaine const &code, RappelAuthentificationNuvaris rappel)
{
    RequeteInternet requete;
    if (!Prepare(requete, Chemin(kCheminConnexion) + QStringLiteral("?code=") + Encode(code), std::nullopt)) {
        rappel(std::nullopt, std::nullopt, Erreur(kErreurServiceNuvarisAbsent));
        return nullptr;
    }
    return Envoie(requete, std::nullopt, true, [rappel = std::move(rappel)](std::shared_ptr<ReponseRequete> reponse) {
        if (!reponse)
            return rappel(std::nullopt, std::nullopt, Erreur(100));
        if (!EstSucces(*reponse))
            return rappel(std::nullopt, std::nullopt, ErreurNuvarisDepuisReponse(*reponse));
        UniChaine const jeton = reponse->DonneCookie(UniChaine(u"__Secure-jeton"));
        rappel(jeton.EstVide() ? std::nullopt : std::optional<UniChaine>(jeton), reponse->DonneContenuReponse(),
               std::nullopt);
    });
}

ReponseNuvaris ValidationSessionNuvaris(UniChaine const &jeton, RappelTexteNuvaris rappel)
{
    return RequeteTexte(Chemin(kCheminTestConnexion), jeton, std::nullopt, true, std::move(rappel));
}

ReponseNuvaris TireDonneesNuvaris(UniChaine const &jeton, UniChaine const &corps, int types, int options,
                                  RappelTexteNuvaris rappel)
{
    QString chemin = Chemin(kCheminPull) + QStringLiteral("?types=") + QString::number(types);
    if (options & eOptionsPullInclusSupprimay)
        chemin += QStringLiteral("&inclusSupprimay=1");
    if (options & eOptionsPullInclusPartageay)
        chemin += QStringLiteral("&inclusPartageay=1");
    return RequeteTexte(chemin, jeton, corps, true, std::move(rappel));
}

ReponseNuvaris PousseDonneesNuvaris(UniChaine const &jeton, UniChaine const &corps, RappelTexteNuvaris rappel)
{
    return RequeteTexte(Chemin(kCheminPush), jeton, corps, true, std::move(rappel));
}

ReponseNuvaris DonneGroupesPartage(UniChaine const &jeton, RappelTexteNuvaris rappel)
{
    return RequeteTexte(Chemin(kCheminGroupesPartage), jeton, std::nullopt, true, std::move(rappel));
}

ReponseNuvaris DonneOptionsPublicationPourDocument(UniChaine const &jeton, UniChaine const &idDocument,
                                                   RappelTexteNuvaris rappel)
{
    return RequeteTexte(Chemin(kCheminPartage) + QStringLiteral("?idDocument=") + Encode(idDocument), jeton,
                        std::nullopt, true, std::move(rappel));
}

ReponseNuvaris PousseOptionsPublication(UniChaine const &jeton, UniChaine const &corps, RappelErreurNuvaris rappel)
{
    RequeteInternet requete;
    if (!Prepare(requete, Chemin(kCheminPartage), jeton)) {
        rappel(Erreur(kErreurServiceNuvarisAbsent));
        return nullptr;
    }
    return Envoie(requete, corps, true, [rappel = std::move(rappel)](std::shared_ptr<ReponseRequete> reponse) {
        if (!reponse)
            return rappel(Erreur(100));
        if (EstSucces(*reponse))
            return rappel(std::nullopt);
        rappel(ErreurNuvarisDepuisReponse(*reponse));
    });
}

ReponseNuvaris NotifieErreur(UniChaine const &jeton, UniChaine const &message, std::function<void()> rappel)
{
    RequeteInternet requete;
    if (!Prepare(requete, Chemin(kCheminErreur), jeton)) {
        if (rappel)
            rappel();
        return nullptr;
    }
    nlohmann::json corps = nlohmann::json::object();
    corps["erreur"] = (QStringLiteral("Message: ") + QString(message)).toStdString();
    UniChaine const texte(QString::fromStdString(corps.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)));
    return Envoie(requete, texte, true, [rappel = std::move(rappel)](std::shared_ptr<ReponseRequete> const &) {
        if (rappel)
            rappel();
    });
}

ReponseNuvaris ExecuteRequeteGet(UniChaine const &jeton, UniChaine const &cheminEtRequete, RappelTexteNuvaris rappel)
{
    return RequeteTexte(cheminEtRequete, jeton, std::nullopt, false, std::move(rappel));
}

ReponseNuvaris ExecuteRequetePost(UniChaine const &jeton, UniChaine const &chemin, UniChaine const &corps,
                                  RappelTexteNuvaris rappel)
{
    return RequeteTexte(chemin, jeton, corps, false, std::move(rappel));
}

ReponseNuvaris DonneListeDocumentsAbonnementPublic(UniChaine const &jeton, int types, RappelTexteNuvaris rappel)
{
    return ExecuteRequeteGet(jeton,
                             UniChaine(Chemin(kCheminAbonnementPublic) + QStringLiteral("?types=") +
                                       QString::number(types)),
                             std::move(rappel));
}

ReponseNuvaris AbonneDocumentsAbonnementPublic(UniChaine const &jeton, int types, UniChaine const &corps,
                                               RappelTexteNuvaris rappel)
{
    return ExecuteRequetePost(jeton,
                              UniChaine(Chemin(kCheminAbonnementPublic) + QStringLiteral("?types=") +
                                        QString::number(types)),
                              corps, std::move(rappel));
}

ReponseNuvaris DonneListeDocumentsOrphelins(UniChaine const &jeton, RappelTexteNuvaris rappel)
{
    return ExecuteRequeteGet(jeton, UniChaine(kCheminOrphelins), std::move(rappel));
}

ReponseNuvaris DonneDocumentsOrphelins(UniChaine const &jeton, UniChaine const &corps, RappelTexteNuvaris rappel)
{
    return ExecuteRequetePost(jeton, UniChaine(kCheminOrphelins), corps, std::move(rappel));
}

ReponseNuvaris DonneListeRedacteurs(UniChaine const &jeton, RappelTexteNuvaris rappel)
{
    return ExecuteRequeteGet(jeton, UniChaine(kCheminListeRedacteurs), std::move(rappel));
}

ReponseNuvaris TransfereDocument(UniChaine const &jeton, UniChaine const &corps, RappelTexteNuvaris rappel)
{
    return ExecuteRequetePost(jeton, UniChaine(kCheminTransfert), corps, std::move(rappel));
}

DErreur ErreurNuvarisDepuisReponse(ReponseRequete const &reponse)
{
    int const type = static_cast<int>(reponse.DonneErreur());
    if (type == 0)
        return Erreur(101);
    int64_t const s = reponse.DonneStatusCode();
    UniChaine const statut(QString::number(s));
    std::optional<DErreur::Details> details = LisDetailsErreurNuvaris(reponse.DonneContenuReponse());
    // A proxy's page would say nothing of the size: the status alone tells a
    // push too large, whatever the body.
    if (s == 413) {
        DErreur::Details d = details.value_or(DErreur::Details{});
        d[eCleHttpStatusCode] = statut;
        return Erreur(300, std::move(d));
    }
    if (details.has_value()) {
        (*details)[eCleHttpStatusCode] = statut;
        auto const sousJacente = details->find(eCleErreurSousJacente);
        if (sousJacente == details->end())
            return Erreur(300, details);
        int const code = std::get<UniChaine>(sousJacente->second).DonneEntier();
        if (code >= 4001 && code <= 4003)
            return Erreur(302, details);
        if (code >= 4004 && code <= 4007)
            return Erreur(300, details);
        if (code == 126)
            return Erreur(301, details);
        if (s == 417 && details->count(eCleDoublons) != 0)
            return Erreur(304, details);
        return Erreur(300, DErreur::Details{{eCleHttpStatusCode, statut}});
    }
    if (s == 401 || s == 403)
        return Erreur(301);
    if (type == ReponseRequete::eAucuneErreur)
        return Erreur(300, DErreur::Details{{eCleHttpStatusCode, statut}});
    return Erreur(100);
}
