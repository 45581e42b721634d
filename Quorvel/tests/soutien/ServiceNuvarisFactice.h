#pragma once

// A stateful stand-in for the cloud service, on the local HTTPS test server
// (127.0.0.1, the test authority's certificate). It shares the fake account
// service's state, so it accepts each one-use code for "nimbal" that service
// handed out, once. Its rules are ours:
//
// - The sign-in (GET /nimbal/utilisateur/connexion?code=...) answers 200 with
//   "Set-Cookie: __Secure-jeton=<session>; Secure; HttpOnly; Path=/" and a
//   body describing the account, with members the program must drop. A code
//   that is unknown, used, or not percent-encoded is refused (401, 400).
// - Every other path under /nimbal/ wants a live session in the header
//   "Cookie"; otherwise 401 without a body.
// - Each account holds documents: guid (a random UUID given here), name,
//   type, version (1 at creation, +1 at each accepted change), the content as
//   the Base64 text sent, the information, the deleted mark.
// - A pull returns, of the requested types, every document whose version is
//   above the one the client listed for its guid and every document it did
//   not list; deleted ones (with their mark) only when asked. A listed guid
//   the test marked damaged makes it answer 400 with "erreursGuid".
// - A push item without guid creates a document (417 with "nomDoublon" when
//   the test named its name a clash); with the stored version it replaces the
//   content, version + 1; with an older version the whole push is refused
//   (409 with an error body). A deletion marks the document deleted, version
//   + 1. Past the content cap the test sets, 413 with a JSON body or with an
//   HTML page as a proxy sends.
// - Scriptable: sessions refused (401, or 403 with "statusCode" "126") for
//   the next n requests; a one-shot answer per path (codes 4001-4007, delays,
//   answers that never come, bodies cut short); the sharing paths answer what
//   the test scripts.
// - "/" answers 200. Every request is recorded by the server, every error
//   report (/nimbal/documents/erreur) here.

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <vector>

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include "Quorvel/tests/soutien/ServiceCompteFactice.h"
#include "libnetkit/tests/serveurs/ServeurHttpTest.h"

namespace soutien_quorvel {

struct DocumentNuvarisFactice {
    QString guid;
    QString nom;
    int type = 0;
    int version = 0;
    QString donnees;
    std::optional<QJsonValue> informations;
    bool supprime = false;
};

class ServiceNuvarisFactice {
public:
    explicit ServiceNuvarisFactice(std::shared_ptr<EtatServicesFactices> etat);

    // "https://127.0.0.1:<port>"
    QString Url() const;
    serveurs_test::ServeurHttpTest &Serveur() { return serveur; }

    // The sign-in answers without its cookie.
    void MetsSansCookie(bool sansCookie);
    // The next n requests that carry a session are refused: 401, or 403 with
    // the service code 126.
    void RefuseSessions(int n, bool avec126 = false);
    // Every live session ends.
    void ExpireSessions();
    // The next request of that path gets this answer instead.
    void ScripteUneFois(QByteArray const &chemin, serveurs_test::Reponse const &reponse);
    // A sharing path's answer, for good.
    void ScriptePartage(QByteArray const &chemin, serveurs_test::Reponse const &reponse);
    // Pushes whose contents add up to more than this many bytes get 413 (0:
    // no cap), with an HTML body when html.
    void MetsPlafond(qsizetype octets, bool html = false);
    // Pulls leave out the documents of that type until shown again: two
    // computers then push their first copy of a single-document kind each,
    // as when both pulled before either's push landed.
    void CacheAuxPulls(int type, bool cache);
    void MarqueEndommage(QString const &guid, int code);
    void MarqueDoublon(QString const &nom);

    // The account's documents; a change from elsewhere (another computer).
    std::vector<DocumentNuvarisFactice> Documents(QString const &nomUtilisateur) const;
    bool ModifieDocument(QString const &guid, QString const &donnees);
    // A document created elsewhere under any name (the test's, unchecked);
    // its new guid.
    QString AjouteDocument(QString const &nomUtilisateur, QString const &nom, int type, QString const &donnees);
    // The error reports received, as their bodies.
    QList<QByteArray> Rapports() const;
    // The sessions handed out so far.
    QStringList Sessions() const;

private:
    serveurs_test::Reponse Repond(serveurs_test::RequeteRecue const &requete);
    std::optional<QString> UtilisateurDeSession(serveurs_test::RequeteRecue const &requete, bool &refus126);
    serveurs_test::Reponse Connexion(serveurs_test::RequeteRecue const &requete);
    serveurs_test::Reponse Pull(QString const &utilisateur, serveurs_test::RequeteRecue const &requete);
    serveurs_test::Reponse Push(QString const &utilisateur, serveurs_test::RequeteRecue const &requete);

    std::shared_ptr<EtatServicesFactices> etat;
    mutable std::mutex verrou;
    std::map<QString, QString> sessions; // session -> user
    QStringList toutesSessions;
    std::map<QString, std::vector<DocumentNuvarisFactice>> documents; // user -> documents
    std::map<QByteArray, serveurs_test::Reponse> uneFois;
    std::map<QByteArray, serveurs_test::Reponse> partage;
    std::map<QString, int> endommages;
    std::set<QString> doublons;
    std::set<int> typesCaches;
    QList<QByteArray> rapports;
    int refus = 0;
    bool refus126 = false;
    bool sansCookie = false;
    qsizetype plafond = 0;
    bool plafondHtml = false;
    int compteur = 0;
    serveurs_test::ServeurHttpTest serveur{serveurs_test::ServeurHttpTest::Mode::Https};
};

} // namespace soutien_quorvel
