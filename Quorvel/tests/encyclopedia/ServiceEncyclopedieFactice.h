#pragma once

// A stand-in for the online encyclopedia on the local HTTPS test server, and
// the temporary installation whose server-selection file names it as both
// editions' host (the French edition as "localhost:<port>", the English one
// as "127.0.0.1:<port>": two hosts, one certificate of the test authority).
//
// Its answers are ours:
// - open search ("/w/api.php?action=opensearch…&search=<t>"): "maison" and
//   "toit" answer their article; "vide" an empty last array; anything else
//   no result;
// - language links ("…prop=langlinks…&titles=<t>"): "cat" links to the French
//   "Chat domestique"; anything else has no link;
// - "/wiki/<title>": the article pages of kArticles; "Absent" 404;
//   "Boucle" a redirection to itself; "Ailleurs" to another site;
//   "VersArticle" to "/wiki/Toit"; "Lent" answers after 3 s; "Jamais" never;
//   "Coupe" stops in the middle; "Bloque" names a blocked portal;
//   "Fichier:…"/"File:…" an image page;
//   the search pages answer 404 ("Introuvable") or the search page.

#include <memory>

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include "libnetkit/tests/serveurs/ServeurHttpTest.h"

namespace soutien_quorvel {

class ServiceEncyclopedieFactice {
public:
    ServiceEncyclopedieFactice();

    serveurs_test::ServeurHttpTest &Serveur() { return serveur; }
    // "localhost:<port>" and "127.0.0.1:<port>".
    QString HoteFrancais() const;
    QString HoteAnglais() const;
    // "https://<host>/wiki/<title>".
    QString Article(QString const &titre, bool anglais = false) const;
    // The number of requests of a path received so far.
    int NbRequetes(QByteArray const &chemin) const;

    // The server-selection file that names the service (or none).
    QByteArray ServeurJson() const;

private:
    serveurs_test::Reponse Repond(serveurs_test::RequeteRecue const &requete) const;
    serveurs_test::ServeurHttpTest serveur{serveurs_test::ServeurHttpTest::Mode::Https};
};

// The page of an article of the fake service: a head, a first heading with
// the title, a paragraph, a link to another article, an anchor of its own and
// an outside link.
QByteArray PageArticleFactice(QString const &titre, QString const &lien);

// A temporary installation over the staged tree: its App/bin holds links to
// the staged programs and libraries, its other folders link to the staged
// ones, and App/Config is its own (the server-selection file goes there).
class InstallationEssai {
public:
    explicit InstallationEssai(QString const &racine);
    QString DossierApplication() const;
    QString DossierConfiguration() const;
    // Writes (or, empty, removes) the server-selection file.
    void EcrisServeurJson(QByteArray const &texte) const;

private:
    QString racine;
};

// The process's one fake service and installation, made by the main.
ServiceEncyclopedieFactice &Encyclopedie();
InstallationEssai &Installation();
void PrepareEncyclopedie(QString const &racine);
void LibereEncyclopedie();

} // namespace soutien_quorvel
