/*
 * Finds program icons through desktop entries and the icon theme, loads pixmaps by screen density
 * and rewrites images as PNG without a colour profile. A window leads to its process, the process
 * to its executable's path, and that path to an icon rendered in each system size. Entry folders
 * are scanned in order until a matching entry names an icon, with the file-type icon as the
 * fallback. Nothing found is kept between calls, so each icon request walks the folders again.
 */
#include "libguikit/desktop/IconesApplication.h"

#include <cmath>

#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QColorSpace>

#include "libcorekit/platform/EntreeDesktop.h"
#include "libcorekit/platform/Fenetres.h"
#include "libcorekit/platform/EcritureFichierUtilisateur.h"

namespace RoutinesGeneralesQt {

namespace Icones {

namespace {

// Desktop entries are small; a bigger file is not one.
constexpr qint64 kTailleMaxEntree = 1 << 20;

// The first word of an "Exec" line (double quotes group, "\" escapes inside).
QString PremierMot(QString const &exec)
{
    // The value "/opt/my app/run" %f, with those quotes, gives /opt/my app/run: the blank inside
    // the quotes is kept and the one after them ends the word.
    QString mot;
    bool guillemets = false;
    for (qsizetype i = 0; i < exec.size(); ++i) {
        QChar const c = exec.at(i);
        // A backslash that ends the string has nothing to escape and is kept as a character.
        if (guillemets && c == QLatin1Char('\\') && i + 1 < exec.size()) {
            mot += exec.at(++i);
        } else if (c == QLatin1Char('"')) {
            guillemets = !guillemets;
        } else if (!guillemets && c.isSpace()) {
            // Leading blanks are skipped; a blank ends the scan only once the word has begun.
            if (!mot.isEmpty())
                break;
        } else {
            mot += c;
        }
    }
    return mot;
}

// The entry's program names this one: the same file by absolute path, or the
// same file name when it is named without a folder (found on the path).
bool NommeProgramme(QString const &nom, QFileInfo const &programme)
{
    if (nom.isEmpty())
        return false;
    if (nom.startsWith(QLatin1Char('/'))) {
        // Symbolic links are resolved on both sides. The canonical path of a missing file is
        // empty, so two missing files must not count as equal.
        QString const canonique = QFileInfo(nom).canonicalFilePath();
        return !canonique.isEmpty() && canonique == programme.canonicalFilePath();
    }
    return !nom.contains(QLatin1Char('/')) && nom == programme.fileName();
}

QIcon IconeDeNom(QString const &nom)
{
    if (nom.isEmpty())
        return {};
    if (nom.startsWith(QLatin1Char('/'))) {
        // A file of its own: only when it reads as an image.
        QImageReader lecteur(nom);
        if (!lecteur.canRead())
            return {};
        QIcon icone(nom);
        // Some icons list no sizes but can still be drawn, so the icon is dropped only when it
        // also fails to render at 16 pixels.
        return icone.availableSizes().isEmpty() && icone.pixmap(16).isNull() ? QIcon() : icone;
    }
    return QIcon::fromTheme(nom);
}

} // namespace

QString CheminDouble(QString const &chemin, int facteur)
{
    QString const suffixe = QStringLiteral("@%1x").arg(facteur);
    qsizetype const debutNom = chemin.lastIndexOf(QLatin1Char('/')) + 1;
    qsizetype const point = chemin.lastIndexOf(QLatin1Char('.'));
    if (point < debutNom)
        return chemin + suffixe;
    return chemin.left(point) + suffixe + chemin.mid(point);
}

ChoixPixmap ChoisisPixmap(QString const &chemin, double ratioEcran, bool doubleDesactive,
                          std::function<bool(QString const &)> const &existe)
{
    ChoixPixmap choix{chemin, 1};
    if (ratioEcran <= 1.0 || doubleDesactive)
        return choix;
    // The ratio is above 1 here, so its ceiling is at least 2, and the cap makes 2 the only factor
    // tried: 1.25 and 3.0 both look for the @2x file.
    for (int n = std::min(static_cast<int>(std::ceil(ratioEcran)), 2); n >= 2; --n) {
        QString const candidat = CheminDouble(chemin, n);
        if (existe(candidat))
            return {candidat, n};
    }
    return choix;
}

QString NomIconeDesktop(QString const &programme, QStringList const &dossiers)
{
    QFileInfo const info(programme);
    for (QString const &dossier : dossiers) {
        if (dossier.isEmpty())
            continue;
        QDirIterator it(dossier, {QStringLiteral("*.desktop")}, QDir::Files | QDir::Readable,
                        QDirIterator::Subdirectories);
        // Inside a folder the entries come in the iterator's own order, which is not sorted; only
        // the order of the folders decides priority.
        while (it.hasNext()) {
            QString const fichier = it.next();
            if (it.fileInfo().size() > kTailleMaxEntree)
                continue;
            EntreeDesktop entree;
            if (!entree.LisFichier(fichier))
                continue;
            QString const essai = entree.Valeur(QStringLiteral("TryExec"));
            if (!NommeProgramme(essai, info) && !NommeProgramme(PremierMot(entree.Valeur(QStringLiteral("Exec"))), info))
                continue;
            QString const icone = entree.Valeur(QStringLiteral("Icon"));
            // A matching entry without an icon name does not end the search, since a later one may
            // supply it.
            if (!icone.isEmpty())
                return icone;
        }
    }
    return {};
}

QStringList DossiersApplications()
{
    QStringList dossiers;
    QString maison = qEnvironmentVariable("XDG_DATA_HOME");
    // An unset, empty or relative value falls back to the folder in the user's home.
    if (!maison.startsWith(QLatin1Char('/')))
        maison = QDir::homePath() + QStringLiteral("/.local/share");
    dossiers << maison + QStringLiteral("/applications");
    QString systeme = qEnvironmentVariable("XDG_DATA_DIRS");
    if (systeme.isEmpty())
        systeme = QStringLiteral("/usr/local/share:/usr/share");
    // Relative items are dropped: /a:b:/c adds /a/applications and /c/applications. The default
    // list replaces an empty variable only, not one whose items are all dropped.
    for (QString const &d : systeme.split(QLatin1Char(':'), Qt::SkipEmptyParts))
        if (d.startsWith(QLatin1Char('/')))
            dossiers << d + QStringLiteral("/applications");
    return dossiers;
}

} // namespace Icones

QIcon DonneIconDeApplication(UniChemin const &cheminExecutable)
{
    QString const chemin = cheminExecutable;
    QFileInfo const info(chemin);
    if (chemin.isEmpty() || !info.isFile())
        return {};
    // When no entry matches, the empty name gives a null icon, which leads to the fallback below.
    QIcon icone = Icones::IconeDeNom(Icones::NomIconeDesktop(chemin, Icones::DossiersApplications()));
    if (icone.isNull())
        icone = QFileIconProvider().icon(info);
    return icone;
}

QList<QPixmap> DonneIconesDeApplication(UniChemin const &cheminExecutable)
{
    QList<QPixmap> pixmaps;
    if (cheminExecutable.EstVide())
        return pixmaps;
    QIcon const icone = DonneIconDeApplication(cheminExecutable);
    if (icone.isNull())
        return pixmaps;
    // A null pixmap is appended too, so the positions in the list keep matching the sizes.
    for (int taille : Icones::kTaillesSysteme)
        pixmaps.append(icone.pixmap(taille));
    return pixmaps;
}

QList<QPixmap> DonneIconesDeApplication(IdFenetre const &fenetre)
{
    // Window 0 is not looked up and counts as having no process.
    int64_t const pid = fenetre != 0 ? SystemeFenetres::Courant().Processus(fenetre) : 0;
    if (pid <= 0)
        return {};
    return DonneIconesDeApplication(DonneCheminProcessus(pid));
}

QIcon DonneIconElevationSysteme() { return QIcon(QStringLiteral(":/Images/bouclierElevation.svg")); }

QPixmap DonnePixmapAvecDPI(QString const &chemin)
{
    // The variable is read once, at the first call; later changes to it have no effect.
    static bool const doubleDesactive = !qEnvironmentVariableIsEmpty("QT_HIGHDPI_DISABLE_2X_IMAGE_LOADING");
    // A process without a GUI application has no screens to ask and uses ratio 1. Otherwise this
    // is the highest ratio among the screens.
    double const ratio = qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr
                             ? qApp->devicePixelRatio()
                             : 1.0;
    Icones::ChoixPixmap const choix =
        Icones::ChoisisPixmap(chemin, ratio, doubleDesactive, [](QString const &c) { return QFile::exists(c); });
    QPixmap pixmap(choix.chemin);
    // With ratio 2, a twin 64 pixels wide is laid out as 32.
    pixmap.setDevicePixelRatio(choix.ratio);
    return pixmap;
}

void EliminerICCP_PNG(UniChemin const &source, UniChemin const &destination)
{
    QImage image{QString(source)};
    if (image.isNull())
        return;
    // Without a colour space the PNG writer writes no profile chunk.
    image.setColorSpace(QColorSpace());
    // The image is encoded in memory first, so a failed encoding leaves the destination as it was.
    QByteArray octets;
    QBuffer tampon(&octets);
    if (tampon.open(QIODevice::WriteOnly) && image.save(&tampon, "PNG"))
        EcritureFichierUtilisateur::Ecris(QString(destination), octets);
}

} // namespace RoutinesGeneralesQt
