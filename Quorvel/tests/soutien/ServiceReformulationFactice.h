#pragma once

// A stand-in for the online rephrasing service, on the local HTTPS test server
// (127.0.0.1, the test authority's certificate), beside the fake account
// service whose one-use codes it consumes. Its rules are ours:
//
// - GET /reformulation/utilisateur/connexion?code=<code>: the query is decoded
//   strictly (as the account fake's forms); a "reformulation" code of the
//   shared state signs the user in once: the answer sets the cookie
//   "__Secure-jeton" to a new rephrasing token and its body holds
//   "idUtilisateur" and "idOrganisation". Another code: 401.
// - POST /bureau/reformuler: only with a valid token in the cookie (else 401,
//   empty body); a JSON body with a string "texte" and an integer "type"
//   (else 400 with a body). The proposals of a sentence of the table below;
//   for any other text a rewrite by rule: a few word substitutions of our own,
//   the clause after the first comma moved ahead, and for the shorten kind (2)
//   the filler words dropped. "nbRequetesParalleles" is 3.
// - The next answers of either path can be forced (any scripted answer of the
//   test server: statuses, bodies, "Connection: close", never); the tokens
//   handed out so far can be revoked, so that the next request is refused.

#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include <QByteArray>
#include <QString>

#include "Quorvel/tests/soutien/ServiceCompteFactice.h"
#include "libnetkit/tests/serveurs/ServeurHttpTest.h"

namespace soutien_quorvel {

class ServiceReformulationFactice {
public:
    static constexpr char const *kCheminReformuler = "/bureau/reformuler";
    static constexpr char const *kCheminConnexion = "/reformulation/utilisateur/connexion";

    explicit ServiceReformulationFactice(std::shared_ptr<EtatServicesFactices> etat);

    // "https://127.0.0.1:<port>"
    QString Url() const;
    serveurs_test::ServeurHttpTest &Serveur() { return serveur; }

    // The next answer of the path, fois times, instead of the rules.
    void Force(QByteArray const &chemin, serveurs_test::Reponse reponse, int fois = 1);
    // Every token handed out so far is refused from now on.
    void RevoqueJetons();
    // The tokens handed out, in order.
    std::vector<QString> Jetons() const;
    int NbConnexions() const;
    int NbReformulations() const;

    // The proposals the rules give: (text, score).
    static std::vector<std::pair<QString, double>> Propositions(QString const &texte, int type);
    // The token of the request's cookie "__Secure-jeton"; empty when none.
    static QString JetonCookie(serveurs_test::RequeteRecue const &requete);

private:
    serveurs_test::Reponse Repond(serveurs_test::RequeteRecue const &requete);
    serveurs_test::Reponse Connexion(serveurs_test::RequeteRecue const &requete);
    serveurs_test::Reponse Reformule(serveurs_test::RequeteRecue const &requete);

    std::shared_ptr<EtatServicesFactices> etat;
    mutable std::mutex verrou;
    std::deque<std::pair<QByteArray, serveurs_test::Reponse>> forcees;
    std::vector<QString> jetons;
    std::set<QString> valides;
    int nbConnexions = 0;
    int nbReformulations = 0;
    serveurs_test::ServeurHttpTest serveur{serveurs_test::ServeurHttpTest::Mode::Https};
};

} // namespace soutien_quorvel
