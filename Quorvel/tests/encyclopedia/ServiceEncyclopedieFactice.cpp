/*
 * Runs a fake encyclopedia over a local HTTPS server and lays out a temporary installation that
 * points to it. PrepareEncyclopedie must come first: it builds the installation, starts the
 * service, then writes the server-selection file with the port the service got. Each request
 * reaches Repond, which chooses an answer from the path, query and title and builds it with the
 * small response helpers. Both objects live in function-local statics until LibereEncyclopedie
 * empties them.
 */
#include "Quorvel/tests/encyclopedia/ServiceEncyclopedieFactice.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <QUrlQuery>

namespace soutien_quorvel {

namespace {

std::unique_ptr<ServiceEncyclopedieFactice> &Service()
{
    // Returned by reference so that the prepare and release functions can fill and empty it. It is
    // null outside that span.
    static std::unique_ptr<ServiceEncyclopedieFactice> service;
    return service;
}

std::unique_ptr<InstallationEssai> &Inst()
{
    static std::unique_ptr<InstallationEssai> installation;
    return installation;
}

serveurs_test::Reponse Html(QByteArray corps, int statut = 200)
{
    serveurs_test::Reponse r;
    r.statut = statut;
    // Only 200 and 404 have a phrase of their own; any other status is sent as Found.
    r.raison = statut == 200 ? "OK" : statut == 404 ? "Not Found" : "Found";
    r.entetes = {{"Content-Type", "text/html; charset=utf-8"}};
    r.corps = std::move(corps);
    return r;
}

serveurs_test::Reponse Json(QByteArray corps)
{
    serveurs_test::Reponse r;
    r.entetes = {{"Content-Type", "application/json; charset=utf-8"}};
    r.corps = std::move(corps);
    return r;
}

serveurs_test::Reponse Redirection(QByteArray cible)
{
    serveurs_test::Reponse r;
    r.statut = 302;
    r.raison = "Found";
    // The target goes out unchanged, so callers may pass a path on the same host or a full
    // address.
    r.entetes = {{"Location", std::move(cible)}};
    return r;
}

} // namespace

QByteArray PageArticleFactice(QString const &titre, QString const &lien)
{
    // Both values are substituted in one pass, so a title that itself contains %2 is not expanded
    // again. The title is escaped but lien goes in as it is, and it must suit both a URL and HTML
    // text. The tall empty block pushes the suite heading far down, so following the anchor has a
    // distance to scroll.
    QString const page =
        QStringLiteral("<!DOCTYPE html><html lang=\"fr\"><head><meta charset=\"utf-8\"><title>%1</title></head>"
                       "<body><h1 id=\"firstHeading\">%1</h1>"
                       "<p id=\"texte\">Article de test sur %1.</p>"
                       "<p><a id=\"lienArticle\" href=\"/wiki/%2\">%2</a> "
                       "<a id=\"lienAncre\" href=\"#suite\">suite</a> "
                       "<a id=\"lienExterne\" href=\"https://ailleurs.test/page\">ailleurs</a></p>"
                       "<ul><li class=\"interlanguage-link interwiki-en\"><a href=\"https://en.test/wiki/x\">English</a></li></ul>"
                       "<div style=\"height:3000px\"></div><h2 id=\"suite\">Suite</h2></body></html>")
            .arg(titre.toHtmlEscaped(), lien);
    return page.toUtf8();
}

ServiceEncyclopedieFactice::ServiceEncyclopedieFactice()
{
    // The handler keeps this, so the object must stay at one address while the server runs; the
    // unique_ptr that owns it sees to that.
    serveur.RepondsPartout([this](serveurs_test::RequeteRecue const &r) { return Repond(r); });
}

QString ServiceEncyclopedieFactice::HoteFrancais() const
{
    return QStringLiteral("localhost:%1").arg(serveur.Port());
}

QString ServiceEncyclopedieFactice::HoteAnglais() const
{
    return QStringLiteral("127.0.0.1:%1").arg(serveur.Port());
}

QString ServiceEncyclopedieFactice::Article(QString const &titre, bool anglais) const
{
    // The title is not encoded, which lets a caller pass Toit#suite and get an address with a
    // fragment.
    return QStringLiteral("https://%1/wiki/%2").arg(anglais ? HoteAnglais() : HoteFrancais(), titre);
}

int ServiceEncyclopedieFactice::NbRequetes(QByteArray const &chemin) const
{
    int n = 0;
    // Compares the path as received, before the decoding Repond does, so an accented title must be
    // given in its percent-encoded form.
    for (serveurs_test::RequeteRecue const &r : serveur.Requetes())
        if (r.chemin == chemin)
            ++n;
    return n;
}

QByteArray ServiceEncyclopedieFactice::ServeurJson() const
{
    return QStringLiteral("{\"Encyclopedie\": {\"fr\": \"https://%1\", \"en\": \"https://%2\"}}")
        .arg(HoteFrancais(), HoteAnglais())
        .toUtf8();
}

serveurs_test::Reponse ServiceEncyclopedieFactice::Repond(serveurs_test::RequeteRecue const &requete) const
{
    // The query comes from the full target, while the path is decoded separately so that accented
    // titles compare as text. The host is not looked at: both editions give the same answers.
    QUrl const url(QString::fromUtf8(requete.cible));
    QUrlQuery const query(url);
    QString const chemin = QUrl::fromPercentEncoding(requete.chemin);
    if (chemin == QLatin1String("/w/api.php")) {
        QString const action = query.queryItemValue(QStringLiteral("action"));
        if (action == QLatin1String("opensearch")) {
            QString const cherche = query.queryItemValue(QStringLiteral("search"), QUrl::FullyDecoded);
            if (cherche == QLatin1String("maison") || cherche == QLatin1String("toit")) {
                // Capitalises the first letter, so maison yields Maison and its address. The match
                // above is exact, so a search for Maison finds nothing.
                QString const titre = cherche.at(0).toUpper() + cherche.mid(1);
                return Json(QStringLiteral("[\"%1\",[\"%2\"],[\"\"],[\"%3\"]]")
                                .arg(cherche, titre, Article(titre))
                                .toUtf8());
            }
            if (cherche == QLatin1String("vide"))
                return Json("[\"vide\",[],[],[]]");
            return Json(QStringLiteral("[\"%1\",[],[],[]]").arg(cherche).toUtf8());
        }
        if (query.queryItemValue(QStringLiteral("prop")) == QLatin1String("langlinks")) {
            QString const titres = query.queryItemValue(QStringLiteral("titles"), QUrl::FullyDecoded);
            if (titres == QLatin1String("cat"))
                return Json("{\"query\":{\"pages\":{\"6678\":{\"title\":\"Cat\",\"langlinks\":"
                            "[{\"lang\":\"fr\",\"*\":\"Chat domestique\"}]}}}}");
            // The page has no langlinks key at all, so a reader must cope with a missing key and
            // not just an empty list.
            return Json("{\"query\":{\"pages\":{\"-1\":{\"title\":\"x\"}}}}");
        }
        return Html("", 404);
    }
    if (!chemin.startsWith(QLatin1String("/wiki/")))
        return Html("", 404);
    // Six is the length of /wiki/, so /wiki/Toit gives Toit.
    QString const titre = chemin.mid(6);
    // Must precede the general search test below, whose prefix also matches Introuvable and would
    // answer with a results page.
    if (titre == QLatin1String("Absent") || titre.startsWith(QStringLiteral("Sp\u00E9cial:Recherche/Introuvable")) ||
        titre == QLatin1String("Introuvable"))
        return Html("<html><head></head><body><p id=\"texte\">Pas d'article.</p></body></html>", 404);
    // Taking everything after the first slash keeps later ones: Special:Search/a/b gives a/b.
    if (titre.startsWith(QStringLiteral("Sp\u00E9cial:Recherche/")) || titre.startsWith(QStringLiteral("Special:Search/")))
        return Html(PageArticleFactice(QStringLiteral("Recherche ") + titre.section(u'/', 1), QStringLiteral("Toit")));
    if (titre == QLatin1String("Boucle"))
        return Redirection("/wiki/Boucle");
    if (titre == QLatin1String("Ailleurs"))
        return Redirection("https://ailleurs.test/page");
    // Same host and port but plain http. The address has to be absolute, as a bare path would keep
    // https.
    if (titre == QLatin1String("VersHttp"))
        return Redirection(QStringLiteral("http://%1/wiki/Toit").arg(HoteFrancais()).toUtf8());
    if (titre == QLatin1String("VersArticle"))
        return Redirection("/wiki/Toit");
    if (titre == QLatin1String("Jamais")) {
        serveurs_test::Reponse r;
        r.jamais = true;
        return r;
    }
    if (titre == QLatin1String("Coupe")) {
        serveurs_test::Reponse r = Html(PageArticleFactice(titre, QStringLiteral("Toit")));
        r.tronquee = true;
        return r;
    }
    if (titre == QLatin1String("Bloque"))
        return Html(PageArticleFactice(titre, QStringLiteral("Portail:Pornographie")));
    // This page has no head element, for readers that expect one.
    if (titre == QLatin1String("SansEntete"))
        return Html("<html><body><p>sans en-t\xC3\xAAte</p></body></html>");
    // The file name is what follows the first colon: Fichier:Toit.jpg gives Toit.jpg in the image
    // addresses.
    if (titre.startsWith(QLatin1String("Fichier:")) || titre.startsWith(QLatin1String("File:")))
        return Html(QStringLiteral("<html><head><title>%1</title></head><body><div class=\"fullImageLink\">"
                                   "<a href=\"https://upload.wikimedia.org/x/%2\"><img src=\"https://upload.wikimedia."
                                   "org/x/%2\" width=\"10\" height=\"10\"></a></div></body></html>")
                        .arg(titre, titre.section(u':', 1))
                        .toUtf8());
    // Any title not handled above is an article. Toit links to Maison and the others to Toit, so
    // no page here links to itself.
    serveurs_test::Reponse r = Html(PageArticleFactice(titre, titre == QLatin1String("Toit")
                                                                  ? QStringLiteral("Maison")
                                                                  : QStringLiteral("Toit")));
    if (titre == QLatin1String("Lent"))
        r.delaiMs = 3000;
    return r;
}

// ---- installation ----

InstallationEssai::InstallationEssai(QString const &r) : racine(r)
{
    QString const stage = QString::fromLocal8Bit(qgetenv("QUORVEL_STAGE_DIR"));
    QDir const source(stage);
    for (QFileInfo const &entree : source.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
        // App must be a real folder: through a link, the configuration written later would land in
        // the staged tree.
        if (entree.fileName() == QLatin1String("App"))
            continue;
        QFile::link(entree.absoluteFilePath(), racine + QLatin1Char('/') + entree.fileName());
    }
    // Also creates App, which has to exist before the links below are placed in it.
    QDir().mkpath(DossierApplication());
    QDir().mkpath(DossierConfiguration());
    QFile::setPermissions(DossierConfiguration(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QDir const app(stage + QStringLiteral("/App"));
    for (QFileInfo const &entree : app.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
        if (entree.fileName() == QLatin1String("bin") || entree.fileName() == QLatin1String("Config"))
            continue;
        QFile::link(entree.absoluteFilePath(), racine + QStringLiteral("/App/") + entree.fileName());
    }
    QDir const bin(stage + QStringLiteral("/App/bin"));
    for (QFileInfo const &entree : bin.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot))
        QFile::link(entree.absoluteFilePath(), DossierApplication() + QLatin1Char('/') + entree.fileName());
    // The configuration program's mark: the folder is an installation.
    QFile marque(DossierApplication() + QStringLiteral("/QuorvelConfig"));
    // When the stage supplies this program, the name is already a link to it, and opening it for
    // writing would empty the staged file. The mark is therefore created only when nothing exists
    // there.
    if (!marque.exists() && marque.open(QIODevice::WriteOnly))
        marque.close();
}

QString InstallationEssai::DossierApplication() const
{
    return racine + QStringLiteral("/App/bin");
}

QString InstallationEssai::DossierConfiguration() const
{
    return racine + QStringLiteral("/App/Config");
}

void InstallationEssai::EcrisServeurJson(QByteArray const &texte) const
{
    QString const chemin = DossierConfiguration() + QStringLiteral("/serveur.json");
    // Removing first means a new file is written each time, and an empty text leaves none behind.
    QFile::remove(chemin);
    if (texte.isEmpty())
        return;
    QFile fichier(chemin);
    if (fichier.open(QIODevice::WriteOnly))
        fichier.write(texte);
    fichier.close();
    QFile::setPermissions(chemin, QFile::ReadOwner | QFile::WriteOwner);
}

ServiceEncyclopedieFactice &Encyclopedie()
{
    // Valid only between PrepareEncyclopedie and LibereEncyclopedie; outside them the pointer is
    // null.
    return *Service();
}

InstallationEssai &Installation()
{
    return *Inst();
}

void PrepareEncyclopedie(QString const &racine)
{
    // The folder must exist before the constructor places links in it. A second call replaces both
    // objects, so references obtained earlier no longer hold.
    QDir().mkpath(racine);
    Inst() = std::make_unique<InstallationEssai>(racine);
    Service() = std::make_unique<ServiceEncyclopedieFactice>();
    Inst()->EcrisServeurJson(Service()->ServeurJson());
}

void LibereEncyclopedie()
{
    // Stops the service but leaves the installation's files on disk; removing them falls to the
    // owner of the folder. Calling this again does nothing.
    Service().reset();
    Inst().reset();
}

} // namespace soutien_quorvel
