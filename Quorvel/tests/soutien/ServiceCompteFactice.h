#pragma once

// A stateful stand-in for the account web service, on the local HTTPS test
// server (127.0.0.1, the test authority's certificate). Its rules are ours:
//
// - Accounts have a user name, a password, a sign-in type ("standard" or
//   "saml"), names, an e-mail, a company and an optional organisation.
// - A sign-in with user name and password, or with a one-time sign-in code
//   (each code works once), gives a new account token.
// - An account token can be marked expired: the account and consumable-token
//   requests then answer 401 with service code 121; the renewal gives a new
//   token for it. An unknown token answers 401 with code 120; wrong
//   credentials 401 with code 128.
// - A consumable token is a one-use code per application ("nimbal",
//   "reformulation"), kept in the shared state, which the fake cloud and
//   rephrasing services consume.
// - Form bodies are decoded strictly: a body that is not well formed, a name
//   twice, or a value holding a character the program must percent-encode
//   (anything but letters, digits and "-._~:/") is refused with 400.
// - Two external identity services are listed, each with a small PNG icon in
//   the URL-safe Base64 alphabet and an "url" on the service itself.
// - The web sign-in pages (the single sign-on page and each external
//   service's "url") sign in at once and answer 302 to
//   http://127.0.0.1:<port>/?jeton=<fresh one-time code>&etat=<etat given>;
//   the success page answers 200 with a small HTML page.
// - Every request is recorded by the server.

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <vector>

#include <QString>

#include "libnetkit/tests/serveurs/ServeurHttpTest.h"

namespace soutien_quorvel {

struct CompteFactice {
    QString nomUtilisateur;
    QString motPasse;
    QString typeConnexion = QStringLiteral("standard");
    QString nom;
    QString prenom;
    QString courriel;
    QString societe;
    std::optional<QString> organisation;
};

// What the fake services share: accounts, tokens and codes.
class EtatServicesFactices {
public:
    void AjouteCompte(CompteFactice compte);
    // A one-time sign-in code for the account, as the web sign-in hands over.
    QString NouveauCodeConnexion(QString const &nomUtilisateur);
    void ExpireJeton(QString const &jeton);
    // The account revoked that token: it is unknown from now on (code 120).
    void RevoqueJeton(QString const &jeton);
    // Consumes a one-use code of the application: the user name, once.
    std::optional<QString> ConsommeCode(QString const &code, QString const &application);

    // For the account service.
    std::optional<CompteFactice> Compte(QString const &nomUtilisateur) const;
    QString NouveauJetonCompte(QString const &nomUtilisateur);
    // The user of a token; expire is set when it is expired.
    std::optional<QString> UtilisateurDuJeton(QString const &jeton, bool &expire) const;
    std::optional<QString> UtiliseCodeConnexion(QString const &code);
    QString NouveauCodeConsommable(QString const &nomUtilisateur, QString const &application);

private:
    QString Nouveau(char const *prefixe);

    mutable std::mutex verrou;
    std::vector<CompteFactice> comptes;
    std::map<QString, QString> codesConnexion;
    std::map<QString, QString> jetonsCompte;
    std::set<QString> jetonsExpires;
    std::map<QString, std::pair<QString, QString>> codesConsommables;
    int compteur = 0;
};

class ServiceCompteFactice {
public:
    explicit ServiceCompteFactice(std::shared_ptr<EtatServicesFactices> etat);

    // "https://127.0.0.1:<port>"
    QString Url() const;
    serveurs_test::ServeurHttpTest &Serveur() { return serveur; }
    EtatServicesFactices &Etat() { return *etat; }
    // The account an external identity service's page signs in.
    void MetsCompteExterne(QString const &nomUtilisateur);

    // The fields of a strict form body; none when it breaks a rule above.
    static std::optional<std::map<QString, QString>> DecodeFormulaire(QByteArray const &corps);

private:
    serveurs_test::Reponse Repond(serveurs_test::RequeteRecue const &requete);

    QString CompteExterne() const;

    std::shared_ptr<EtatServicesFactices> etat;
    mutable std::mutex verrouExterne;
    QString compteExterne;
    serveurs_test::ServeurHttpTest serveur{serveurs_test::ServeurHttpTest::Mode::Https};
};

} // namespace soutien_quorvel
