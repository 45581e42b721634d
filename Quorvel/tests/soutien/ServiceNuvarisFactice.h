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
//   the test scripts (a scripted answer wins over the sharing state below).
// - Sharing state: the organisation's groups (every account's), each
//   document's options per group and its public flag; editors, to whom a
//   publication is handed (the document moves to the editor's account);
//   public documents of other accounts and each account's subscriptions;
//   orphan documents, which a recovery moves into the asking account. Options
//   naming a group the organisation lacks are refused (400, "4008") once the
//   test gave groups; a hand-over to an unknown editor too (400, "4009"). A
//   body without the members a path reads gets an empty object, as before
//   the state existed (the request-shape tests send any body).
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
    // The sessions opened from now on say the account edits shared documents.
    void MetsRedacteur(bool redacteur);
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

    // ---- Sharing state ----
    void AjouteGroupe(QString const &idGroupe, QString const &nom);
    void AjouteEditeur(int idUtilisateur, QString const &nomUtilisateur, QString const &nom, QString const &courriel);
    // A document of another account, published to everyone; its guid.
    QString AjouteDocumentPublic(QString const &proprietaire, QString const &nom, int type, QString const &donnees,
                                 QString const &description = QString());
    // A document nobody owns; its guid.
    QString AjouteOrphelin(QString const &nom, int type, QString const &donnees);
    struct OptionsFactices {
        std::vector<std::pair<QString, bool>> groupes; // group, imposed
        bool abonnementPublic = false;
    };
    // The options the document was published with (none when never).
    std::optional<OptionsFactices> Options(QString const &guid) const;
    // The public documents the account subscribes to.
    std::set<QString> Abonnements(QString const &nomUtilisateur) const;
    // Who holds the document now (empty for an orphan or none).
    QString Proprietaire(QString const &guid) const;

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
    // The sharing paths from the state; none when the path is not one
    // (the lock held).
    std::optional<serveurs_test::Reponse> Partage(QString const &utilisateur, serveurs_test::RequeteRecue const &requete);
    DocumentNuvarisFactice *TrouveDocument(QString const &guid, QString *proprietaire = nullptr);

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
    std::vector<std::pair<QString, QString>> groupes; // id, name
    struct EditeurFactice {
        int id = 0;
        QString nomUtilisateur, nom, courriel;
    };
    std::vector<EditeurFactice> editeurs;
    std::map<QString, OptionsFactices> options; // guid -> options
    std::map<QString, QString> descriptions;    // guid -> description
    std::map<QString, std::set<QString>> abonnements; // user -> guids
    std::vector<DocumentNuvarisFactice> orphelins;
    QList<QByteArray> rapports;
    int refus = 0;
    bool refus126 = false;
    bool sansCookie = false;
    bool redacteur = false;
    qsizetype plafond = 0;
    bool plafondHtml = false;
    int compteur = 0;
    serveurs_test::ServeurHttpTest serveur{serveurs_test::ServeurHttpTest::Mode::Https};
};

} // namespace soutien_quorvel
