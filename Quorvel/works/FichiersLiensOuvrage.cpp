/*
 * Sorts local files into open, ask or refuse, and turns a page's resource text into a URL.
 * DecideOuverture resolves the path first, then applies EstExecutableOuScript and the folder test
 * to the resolved target, so a link is judged by what it points to. DonneDossiersRessources
 * supplies a folder list suited to that test. Nothing is kept between calls except the constant
 * list of types.
 */
#include "Quorvel/works/FichiersLiensOuvrage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QMimeType>

#include "libappcore/connector/RoutinesQuorvel.h"
#include "libparlance/engine/LibparlanceAbs.h"
#include "libparlance/engine/RegistreModulesDeLangue.h"

namespace FichiersLiensOuvrage {

namespace {

// The types the system opener would run, or hand to a program that runs them.
bool EstTypeExecutable(QMimeType const &type)
{
    static QStringList const kTypes = {
        QStringLiteral("application/x-executable"),   QStringLiteral("application/x-desktop"),
        QStringLiteral("application/x-shellscript"),  QStringLiteral("application/x-sharedlib"),
        QStringLiteral("application/x-ms-dos-executable"), QStringLiteral("application/x-msdownload"),
        QStringLiteral("application/x-java-archive"), QStringLiteral("application/vnd.appimage"),
    };
    for (QString const &nom : kTypes) {
        // inherits also matches a type derived from a listed one, so subtypes need no entry of
        // their own.
        if (type.inherits(nom))
            return true;
    }
    return false;
}

bool EstDansDossier(QString const &cheminCanonique, QString const &dossier)
{
    QString const racine = QFileInfo(dossier).canonicalFilePath();
    // Without this exit a missing folder would give the prefix "/", which each absolute path
    // starts with.
    if (racine.isEmpty())
        return false;
    // The closing slash keeps siblings apart: "/a/res" must not match "/a/res2/x".
    QString const prefixe = racine.endsWith(QLatin1Char('/')) ? racine : racine + QLatin1Char('/');
    return cheminCanonique.startsWith(prefixe);
}

} // namespace

bool EstExecutableOuScript(QString const &chemin)
{
    QFileInfo const info(chemin);
    if (info.permissions() & (QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther | QFile::ExeUser))
        return true;
    if (info.suffix().compare(QLatin1String("desktop"), Qt::CaseInsensitive) == 0)
        return true;
    QFile fichier(chemin);
    if (fichier.open(QIODevice::ReadOnly)) {
        // A file that cannot be opened, or holds under two bytes, falls through to the type tests.
        if (fichier.read(2) == QByteArrayLiteral("#!"))
            return true;
    }
    QMimeDatabase const base;
    // The second lookup goes by name alone, so an executable extension counts even when the
    // contents suggest another type.
    return EstTypeExecutable(base.mimeTypeForFile(info, QMimeDatabase::MatchDefault)) ||
           EstTypeExecutable(base.mimeTypeForFile(info, QMimeDatabase::MatchExtension));
}

eOuverture DecideOuverture(QString const &chemin, QStringList const &dossiersRessources)
{
    if (chemin.isEmpty())
        return eOuverture::Refuser;
    QFileInfo const info(chemin);
    QString const canonique = info.canonicalFilePath();
    if (canonique.isEmpty())
        return eOuverture::Refuser; // missing, or a link to nothing
    QFileInfo const cible(canonique);
    if (!cible.isFile() || !cible.isReadable())
        return eOuverture::Refuser; // folders, devices, sockets, pipes
    // Tested before the folders, so a script inside a resource folder is refused too.
    if (EstExecutableOuScript(canonique))
        return eOuverture::Refuser;
    for (QString const &dossier : dossiersRessources) {
        if (!dossier.isEmpty() && EstDansDossier(canonique, dossier))
            return eOuverture::Ouvrir;
    }
    return eOuverture::Demander;
}

QUrl UrlRessource(QString const &chemin)
{
    // Parsing the engine's "file://" text as an address would decode a
    // percent sign in a component ("%2e%2e" becoming "..") and cut at "?" or
    // "#": the path it names is taken as it is instead.
    QLatin1String const schemaFichier("file://");
    if (chemin.startsWith(schemaFichier)) {
        QString const local = chemin.mid(schemaFichier.size());
        return local.startsWith(QLatin1Char('/')) ? QUrl::fromLocalFile(local) : QUrl();
    }
    if (chemin.startsWith(QLatin1String("http://")) || chemin.startsWith(QLatin1String("https://"))) {
        QUrl const web(chemin, QUrl::StrictMode);
        return web.isValid() && !web.host().isEmpty() ? web : QUrl();
    }
    return chemin.isEmpty() || chemin.contains(QLatin1String("://")) ? QUrl() : QUrl::fromLocalFile(chemin);
}

QStringList DonneDossiersRessources()
{
    // Entries are not checked here: DecideOuverture skips empty ones, and a folder that does not
    // exist matches no file.
    QStringList dossiers{QString(RoutinesQuorvel::DonneCheminAffichageDictionnaires()),
                         QString(RoutinesQuorvelQt::DonneDossierDictionnaires()),
                         QString(RoutinesQuorvel::DonneCheminDocumentation())};
    // The language modules' own pages (the quotations' list of sources).
    for (eLangue const langue : {eLangue::Francais, eLangue::Anglais})
        if (LibparlanceAbs *const module = DonneModuleDeLangue(langue))
            if (UniChemin const ressources = module->DonneCheminRessources(); !ressources.EstVide())
                dossiers << QString(ressources);
    return dossiers;
}

} // namespace FichiersLiensOuvrage
