#include "Quorvel/tests/soutien/ServiceCompteFactice.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>
#include <QUrlQuery>

namespace soutien_quorvel {

using serveurs_test::Reponse;
using serveurs_test::RequeteRecue;

void EtatServicesFactices::AjouteCompte(CompteFactice compte)
{
    std::lock_guard<std::mutex> garde(verrou);
    comptes.push_back(std::move(compte));
}

QString EtatServicesFactices::Nouveau(char const *prefixe)
{
    // Tokens hold characters a form must encode, so that an unencoded one is seen.
    return QStringLiteral("%1+%2/=").arg(QLatin1StringView(prefixe)).arg(++compteur);
}

QString EtatServicesFactices::NouveauCodeConnexion(QString const &nomUtilisateur)
{
    std::lock_guard<std::mutex> garde(verrou);
    QString const code = Nouveau("code");
    codesConnexion[code] = nomUtilisateur;
    return code;
}

void EtatServicesFactices::ExpireJeton(QString const &jeton)
{
    std::lock_guard<std::mutex> garde(verrou);
    jetonsExpires.insert(jeton);
}

void EtatServicesFactices::RevoqueJeton(QString const &jeton)
{
    std::lock_guard<std::mutex> garde(verrou);
    jetonsCompte.erase(jeton);
    jetonsExpires.erase(jeton);
}

std::optional<QString> EtatServicesFactices::ConsommeCode(QString const &code, QString const &application)
{
    std::lock_guard<std::mutex> garde(verrou);
    auto const i = codesConsommables.find(code);
    if (i == codesConsommables.end() || i->second.first != application)
        return std::nullopt;
    QString const utilisateur = i->second.second;
    codesConsommables.erase(i);
    return utilisateur;
}

std::optional<CompteFactice> EtatServicesFactices::Compte(QString const &nomUtilisateur) const
{
    std::lock_guard<std::mutex> garde(verrou);
    for (CompteFactice const &c : comptes)
        if (c.nomUtilisateur == nomUtilisateur)
            return c;
    return std::nullopt;
}

QString EtatServicesFactices::NouveauJetonCompte(QString const &nomUtilisateur)
{
    std::lock_guard<std::mutex> garde(verrou);
    QString const jeton = Nouveau("jeton");
    jetonsCompte[jeton] = nomUtilisateur;
    return jeton;
}

std::optional<QString> EtatServicesFactices::UtilisateurDuJeton(QString const &jeton, bool &expire) const
{
    std::lock_guard<std::mutex> garde(verrou);
    auto const i = jetonsCompte.find(jeton);
    if (i == jetonsCompte.end())
        return std::nullopt;
    expire = jetonsExpires.count(jeton) != 0;
    return i->second;
}

std::optional<QString> EtatServicesFactices::UtiliseCodeConnexion(QString const &code)
{
    std::lock_guard<std::mutex> garde(verrou);
    auto const i = codesConnexion.find(code);
    if (i == codesConnexion.end())
        return std::nullopt;
    QString const utilisateur = i->second;
    codesConnexion.erase(i);
    return utilisateur;
}

QString EtatServicesFactices::NouveauCodeConsommable(QString const &nomUtilisateur, QString const &application)
{
    std::lock_guard<std::mutex> garde(verrou);
    QString const code = Nouveau("usage");
    codesConsommables[code] = {application, nomUtilisateur};
    return code;
}

namespace {

Reponse Json(QJsonObject const &objet, int statut = 200)
{
    Reponse r;
    r.statut = statut;
    r.raison = statut == 200 ? "OK" : (statut == 400 ? "Bad Request" : "Unauthorized");
    r.entetes = {{"Content-Type", "application/json"}};
    r.corps = QJsonDocument(objet).toJson(QJsonDocument::Compact);
    return r;
}

Reponse Resultat(QJsonObject const &resultat) { return Json({{QStringLiteral("resultat"), resultat}}); }

Reponse Erreur(int statut, int code, char const *message)
{
    return Json({{QStringLiteral("code"), code}, {QStringLiteral("message"), QString::fromUtf8(message)}}, statut);
}

Reponse Refus() { return Erreur(400, 400, "Requête mal formée"); }

bool CaractereLibre(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~' || c == ':' || c == '/';
}

bool EstHexa(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }

// "Bearer <token>"; empty when absent.
QString Porteur(RequeteRecue const &requete)
{
    QByteArray const valeur = requete.Entete("Authorization");
    return valeur.startsWith("Bearer ") ? QString::fromUtf8(valeur.mid(7)) : QString();
}

QJsonObject Infos(CompteFactice const &c, bool avecNomUtilisateur)
{
    QJsonObject infos{{QStringLiteral("nom"), c.nom},
                      {QStringLiteral("prenom"), c.prenom},
                      {QStringLiteral("courriel"), c.courriel},
                      {QStringLiteral("societe"), c.societe}};
    if (avecNomUtilisateur) {
        infos.insert(QStringLiteral("nomUtilisateur"), c.nomUtilisateur);
        if (c.organisation)
            infos.insert(QStringLiteral("organisation"), QJsonObject{{QStringLiteral("nom"), *c.organisation}});
    }
    return infos;
}

} // namespace

std::optional<std::map<QString, QString>> ServiceCompteFactice::DecodeFormulaire(QByteArray const &corps)
{
    std::map<QString, QString> champs;
    if (corps.isEmpty())
        return champs;
    for (QByteArray const &paire : corps.split('&')) {
        qsizetype const egal = paire.indexOf('=');
        if (egal <= 0)
            return std::nullopt;
        QByteArray const nom = paire.left(egal);
        QByteArray const valeur = paire.mid(egal + 1);
        for (char c : nom)
            if (!CaractereLibre(c) && c != '[' && c != ']')
                return std::nullopt;
        for (qsizetype i = 0; i < valeur.size(); ++i) {
            char const c = valeur[i];
            if (c == '%') {
                if (i + 2 >= valeur.size())
                    return std::nullopt;
                if (!EstHexa(valeur[i + 1]) || !EstHexa(valeur[i + 2]))
                    return std::nullopt;
                i += 2;
            } else if (!CaractereLibre(c)) {
                return std::nullopt;
            }
        }
        QString const cle = QString::fromUtf8(nom);
        if (champs.count(cle) != 0)
            return std::nullopt;
        champs[cle] = QUrl::fromPercentEncoding(valeur);
    }
    return champs;
}

ServiceCompteFactice::ServiceCompteFactice(std::shared_ptr<EtatServicesFactices> e) : etat(std::move(e))
{
    serveur.RepondsPartout([this](RequeteRecue const &requete) { return Repond(requete); });
}

QString ServiceCompteFactice::Url() const { return serveur.Url(QString()); }

void ServiceCompteFactice::MetsCompteExterne(QString const &nomUtilisateur)
{
    std::lock_guard<std::mutex> garde(verrouExterne);
    compteExterne = nomUtilisateur;
}

QString ServiceCompteFactice::CompteExterne() const
{
    std::lock_guard<std::mutex> garde(verrouExterne);
    return compteExterne;
}

Reponse ServiceCompteFactice::Repond(RequeteRecue const &requete)
{
    QByteArray const &chemin = requete.chemin;
    QByteArray const corps = requete.methode == "POST" ? requete.corps : QByteArray();
    std::optional<std::map<QString, QString>> const champs = DecodeFormulaire(corps);
    if (!champs)
        return Refus();
    auto champ = [&champs](char const *nom) {
        auto const i = champs->find(QString::fromLatin1(nom));
        return i == champs->end() ? std::optional<QString>() : std::optional<QString>(i->second);
    };

    if (chemin == "/api/v1/public/authentification/standard" && requete.methode == "POST") {
        std::optional<CompteFactice> const compte = etat->Compte(champ("nomUtilisateur").value_or(QString()));
        if (!compte || compte->typeConnexion != QLatin1String("standard") ||
            champ("motPasse").value_or(QString()) != compte->motPasse)
            return Erreur(401, 128, "Identifiant ou mot de passe incorrect");
        QJsonObject infos = Infos(*compte, false);
        infos.insert(QStringLiteral("jeton"), etat->NouveauJetonCompte(compte->nomUtilisateur));
        return Resultat(infos);
    }
    if (chemin == "/api/v1/public/authentification/codeConnexion/valide" && requete.methode == "POST") {
        std::optional<QString> const utilisateur = etat->UtiliseCodeConnexion(champ("code").value_or(QString()));
        std::optional<CompteFactice> const compte = utilisateur ? etat->Compte(*utilisateur) : std::nullopt;
        if (!compte)
            return Erreur(401, 128, "Code de connexion invalide");
        QJsonObject infos = Infos(*compte, false);
        infos.insert(QStringLiteral("jeton"), etat->NouveauJetonCompte(compte->nomUtilisateur));
        return Resultat(infos);
    }
    if (chemin == "/api/v1/public/utilisateurs/moi" || chemin == "/api/v1/public/jetons/consommable") {
        bool expire = false;
        std::optional<QString> const utilisateur = etat->UtilisateurDuJeton(Porteur(requete), expire);
        if (!utilisateur)
            return Erreur(401, 120, "Jeton inconnu");
        if (expire)
            return Erreur(401, 121, "Jeton expiré");
        if (chemin == "/api/v1/public/utilisateurs/moi")
            return Resultat(Infos(*etat->Compte(*utilisateur), true));
        std::optional<QString> const application = champ("listeApplications[]");
        if (!application)
            return Refus();
        return Resultat({{QStringLiteral("codesConsommables"),
                          QJsonObject{{*application, etat->NouveauCodeConsommable(*utilisateur, *application)}}}});
    }
    if (chemin == "/api/v1/public/jetons/renouvele" && requete.methode == "POST") {
        bool expire = false;
        std::optional<QString> const utilisateur = etat->UtilisateurDuJeton(champ("jeton").value_or(QString()), expire);
        if (!utilisateur)
            return Erreur(401, 120, "Jeton inconnu");
        return Resultat({{QStringLiteral("jeton"), etat->NouveauJetonCompte(*utilisateur)}});
    }
    if (chemin == "/api/v1/public/authentification/type" && requete.methode == "POST") {
        std::optional<CompteFactice> const compte = etat->Compte(champ("nomUtilisateur").value_or(QString()));
        if (!compte)
            return Resultat({});
        return Resultat({{QStringLiteral("typeConnexion"), compte->typeConnexion}});
    }
    if (chemin == "/api/v1/public/authentification/servicesExternes") {
        // A one-pixel PNG, in the URL-safe alphabet.
        QByteArray const png = QByteArray::fromBase64(
            "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg==");
        QString const icone = QString::fromLatin1(png.toBase64(QByteArray::Base64UrlEncoding));
        QJsonArray liste;
        for (char const *cle : {"apple", "microsoft"})
            liste.append(QJsonObject{{QStringLiteral("cle"), QLatin1StringView(cle)},
                                     {QStringLiteral("nom"), QLatin1StringView(cle)},
                                     {QStringLiteral("url"), Url() + QStringLiteral("/externe/") + QLatin1StringView(cle)},
                                     {QStringLiteral("icone"), icone}});
        return Resultat({{QStringLiteral("liste"), liste}});
    }
    // The account site's web sign-in pages: the organisation's single sign-on
    // and each external service's page sign the user in at once and send the
    // browser back to the loopback address with a fresh one-time code and the
    // etat it was given.
    if (requete.methode == "GET" && (chemin == "/connexion/quorvel/" || chemin.startsWith("/externe/"))) {
        QUrl const adresse(QString::fromUtf8(requete.cible), QUrl::TolerantMode);
        QUrlQuery const requeteBrute(adresse);
        QString const port = requeteBrute.queryItemValue(QStringLiteral("port"), QUrl::FullyDecoded);
        QString const etatRetour = requeteBrute.queryItemValue(QStringLiteral("etat"), QUrl::FullyDecoded);
        QString const utilisateur = chemin == "/connexion/quorvel/"
                                  ? requeteBrute.queryItemValue(QStringLiteral("nomUtilisateur"), QUrl::FullyDecoded)
                                  : CompteExterne();
        if (port.isEmpty() || !etat->Compte(utilisateur))
            return Refus();
        QString const code = etat->NouveauCodeConnexion(utilisateur);
        Reponse renvoi;
        renvoi.statut = 302;
        renvoi.raison = "Found";
        QByteArray const location = "http://127.0.0.1:" + port.toLatin1() + "/?jeton=" +
                                    QUrl::toPercentEncoding(code) + "&etat=" + QUrl::toPercentEncoding(etatRetour);
        renvoi.entetes.append(qMakePair(QByteArray("Location"), location));
        return renvoi;
    }
    if (requete.methode == "GET" && chemin == "/connexion/quorvel/succes") {
        Reponse page;
        page.entetes.append(qMakePair(QByteArray("Content-Type"), QByteArray("text/html; charset=utf-8")));
        page.corps = "<!DOCTYPE html><html><body><p>Connexion réussie</p></body></html>";
        return page;
    }
    Reponse absent;
    absent.statut = 404;
    absent.raison = "Not Found";
    return absent;
}

} // namespace soutien_quorvel
