/*
 * Checks how a program's icon is found, how the double-resolution twin of an image is chosen, and
 * how a PNG is rewritten without its colour profile. The icon tests run on a temporary data home:
 * the fixture writes themes there, points the XDG variables and Qt's icon theme at it, and puts
 * the old settings back afterwards. The desktop entries name the running test binary, which gives
 * the lookups a real program to match. The images are plain squares, so a width or one pixel tells
 * which file was used.
 */
#include "libguikit/desktop/IconesApplication.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QColorSpace>
#include <QFile>
#include <QFileIconProvider>
#include <QGuiApplication>
#include <QImage>
#include <QSet>
#include <QTemporaryDir>

#include "libcorekit/platform/EntreeDesktop.h"
#include "libguikit/tests/desktop/BureauFictif.h"

using namespace RoutinesGeneralesQt;

namespace {

// Returns void because ASSERT_TRUE can only be used in such a function. A failed open marks the
// test as failed but ends just this helper, so the caller goes on. The bytes are on disk when it
// returns, as the QFile closes at the end of the scope.
void Ecris(QString const &chemin, QByteArray const &octets)
{
    // Opening a file for writing does not create its folders, and several callers name folders
    // that do not exist yet.
    QDir().mkpath(QFileInfo(chemin).absolutePath());
    QFile f(chemin);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(octets);
}

// One colour everywhere means that a scaled copy still has this colour at its centre, which the
// pixel checks count on.
QImage Carre(int taille, QColor couleur)
{
    QImage image(taille, taille, QImage::Format_ARGB32);
    image.fill(couleur);
    return image;
}

// A temporary XDG_DATA_HOME with desktop entries and a small hicolor theme.
class IconesProgramme : public ::testing::Test {
protected:
    // Order matters here: the files come first, then the old settings are read, and only then are
    // they replaced.
    void SetUp() override
    {
        ASSERT_TRUE(dossier.isValid());
        racine = dossier.path();
        QString const theme = racine + QStringLiteral("/icons/hicolor");
        // The theme index declares two folders of fixed size, 16 and 48. No other size exists, so
        // a request for 32 or 256 has to be met from these two files.
        Ecris(theme + QStringLiteral("/index.theme"),
              "[Icon Theme]\nName=Hicolor\nDirectories=16x16/apps,48x48/apps\n\n"
              "[16x16/apps]\nSize=16\nType=Fixed\n\n[48x48/apps]\nSize=48\nType=Fixed\n");
        // QImage::save does not create folders, so both must exist before the images are written.
        QDir().mkpath(theme + QStringLiteral("/16x16/apps"));
        QDir().mkpath(theme + QStringLiteral("/48x48/apps"));
        ASSERT_TRUE(Carre(16, Qt::red).save(theme + QStringLiteral("/16x16/apps/quorvel-essai.png")));
        // The same red as the small image: the colour check holds whichever of the two files an
        // icon was drawn from.
        ASSERT_TRUE(Carre(48, Qt::red).save(theme + QStringLiteral("/48x48/apps/quorvel-essai.png")));
        // A theme that inherits itself.
        Ecris(racine + QStringLiteral("/icons/boucle/index.theme"),
              "[Icon Theme]\nName=Boucle\nInherits=boucle\nDirectories=\n");
        Ecris(racine + QStringLiteral("/applications/nonimage.png"), "not an image at all");
        // Saved before the variables are overwritten, because TearDown has nothing else to restore
        // them from.
        ancienneMaison = qgetenv("XDG_DATA_HOME");
        anciensDossiers = qgetenv("XDG_DATA_DIRS");
        qputenv("XDG_DATA_HOME", racine.toLocal8Bit());
        // Replaces the machine's own data folders, so that desktop entries installed there cannot
        // answer a lookup. The systeme folder is not created here; the test that needs it writes
        // into it.
        qputenv("XDG_DATA_DIRS", (racine + QStringLiteral("/systeme")).toLocal8Bit());
        anciensChemins = QIcon::themeSearchPaths();
        ancienTheme = QIcon::themeName();
        // The search path is set before the theme name, so that hicolor is looked up in the folder
        // just written.
        QIcon::setThemeSearchPaths({racine + QStringLiteral("/icons")});
        QIcon::setThemeName(QStringLiteral("hicolor"));
        // The path of the test binary itself: it exists, can be run, and is also the program of
        // this process, which the window lookup needs.
        programme = QCoreApplication::applicationFilePath();
    }
    void TearDown() override
    {
        qputenv("XDG_DATA_HOME", ancienneMaison);
        qputenv("XDG_DATA_DIRS", anciensDossiers);
        QIcon::setThemeSearchPaths(anciensChemins);
        QIcon::setThemeName(ancienTheme);
    }
    void Entree(QString const &nom, QByteArray const &octets)
    {
        Ecris(racine + QStringLiteral("/applications/") + nom, octets);
    }

    // Removes the folder and its files when the fixture is destroyed. GoogleTest builds a new
    // fixture for each test, so entries written by one test are not seen by the next.
    QTemporaryDir dossier;
    QString racine, programme, ancienTheme;
    QByteArray ancienneMaison, anciensDossiers;
    QStringList anciensChemins;
};

// Runs each entry as the only one in the user's folder, then checks the folders that are searched.
TEST_F(IconesProgramme, TheDesktopEntryThatNamesTheProgramGivesItsIcon)
{
    QString const nom = QFileInfo(programme).fileName();
    // An empty attendu means no icon. In the first case Exec names another program, so the match
    // can come only from TryExec. In the second the path is quoted and followed by --x %U, which
    // must not prevent the match. The damaged entry does name the program and an icon, yet its
    // line without an equals sign discards the whole entry.
    struct Cas {
        char const *nom;
        QByteArray entree;
        QString attendu;
    } const cas[] = {
        {"TryExec by name", "[Desktop Entry]\nType=Application\nName=Essai\nTryExec=" + nom.toUtf8() +
                                "\nExec=autre\nIcon=quorvel-essai\n",
         QStringLiteral("quorvel-essai")},
        {"Exec by absolute path, quoted, with arguments",
         "[Desktop Entry]\nType=Application\nName=Essai\nExec=\"" + programme.toUtf8() + "\" --x %U\nIcon=par-exec\n",
         QStringLiteral("par-exec")},
        {"another program", "[Desktop Entry]\nType=Application\nName=Autre\nExec=/usr/bin/autre\nIcon=autre\n",
         QString()},
        {"a damaged entry", "[Desktop Entry]\nType=Application\nligne sans egal\nExec=" + nom.toUtf8() +
                                "\nIcon=abimee\n",
         QString()},
        {"not UTF-8", "[Desktop Entry]\nExec=" + nom.toUtf8() + "\nIcon=\xff\xfe\n", QString()},
        {"no group", "Exec=" + nom.toUtf8() + "\nIcon=sans-groupe\n", QString()},
        {"truncated", "[Desktop Entry]\nExec=" + nom.toUtf8().left(3), QString()},
        {"empty", "", QString()},
    };
    for (auto const &c : cas) {
        SCOPED_TRACE(c.nom);
        // Without this, a previous case's entry could answer for this one. Ecris creates the
        // folder again.
        QDir(racine + QStringLiteral("/applications")).removeRecursively();
        Entree(QStringLiteral("essai.desktop"), c.entree);
        EXPECT_EQ(Icones::NomIconeDesktop(programme, Icones::DossiersApplications()), c.attendu);
    }
    // Entries in sub-folders and in the system folders count too.
    QDir(racine + QStringLiteral("/applications")).removeRecursively();
    // Here nom is the program's file name, not a case label. The user's folder has just been
    // removed, so the answer can come only from the system folder, one level down in kde.
    Ecris(racine + QStringLiteral("/systeme/applications/kde/essai.desktop"),
          "[Desktop Entry]\nExec=" + nom.toUtf8() + "\nIcon=systeme\n");
    EXPECT_EQ(Icones::NomIconeDesktop(programme, Icones::DossiersApplications()), QStringLiteral("systeme"));
    // The list is compared in order: the user's folder comes before the system one.
    EXPECT_EQ(Icones::DossiersApplications(),
              (QStringList{racine + QStringLiteral("/applications"), racine + QStringLiteral("/systeme/applications")}));
}

TEST_F(IconesProgramme, IconsOfAProgramInTheFiveSystemSizes)
{
    Entree(QStringLiteral("essai.desktop"),
           "[Desktop Entry]\nExec=" + QFileInfo(programme).fileName().toUtf8() + "\nIcon=quorvel-essai\n");
    // Goes from the path to the entry that names it, then from its Icon value to the theme's
    // files.
    QIcon const icone = DonneIconDeApplication(programme);
    ASSERT_FALSE(icone.isNull());
    QList<QPixmap> const pixmaps = DonneIconesDeApplication(UniChemin(programme));
    // Fatal on purpose: the loop and the checks below index the list up to 4.
    ASSERT_EQ(pixmaps.size(), 5);
    // Upper bounds, in the order of the returned list, with 16 in it twice. The widths may be
    // smaller: the last entry allows 256, but the largest theme file is 48 wide.
    int const tailles[] = {32, 16, 48, 16, 256};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        ASSERT_FALSE(pixmaps[i].isNull());
        EXPECT_LE(pixmaps[i].width(), tailles[i]);
        EXPECT_EQ(pixmaps[i].toImage().pixelColor(pixmaps[i].width() / 2, pixmaps[i].height() / 2), QColor(Qt::red));
    }
    // These two are exact, since the theme has a file of each size.
    EXPECT_EQ(pixmaps[1].width(), 16);
    EXPECT_EQ(pixmaps[2].width(), 48);

    // The window of this process: its program's icons.
    soutien_bureau::BureauInstalle bureau;
    soutien_bureau::FenetreFictive f;
    f.id = 0x7000AAAA;
    // The process id links the window to its program: this process runs the binary that the entry
    // names.
    f.pid = QCoreApplication::applicationPid();
    bureau->Ajoute(f);
    EXPECT_EQ(DonneIconesDeApplication(IdFenetre{0x7000AAAA}).size(), 5);
    // A process that has gone, a window that does not exist.
    soutien_bureau::FenetreFictive partie;
    partie.id = 0x7000BBBB;
    partie.pid = 0x3FFFFFFF;
    // This window does exist, so its empty result comes from the process id. Of the two ids
    // checked after it, one was never added and the other is zero.
    bureau->Ajoute(partie);
    EXPECT_TRUE(DonneIconesDeApplication(IdFenetre{0x7000BBBB}).isEmpty());
    EXPECT_TRUE(DonneIconesDeApplication(IdFenetre{0x7000CCCC}).isEmpty());
    EXPECT_TRUE(DonneIconesDeApplication(IdFenetre{0}).isEmpty());
}

TEST_F(IconesProgramme, WithoutAnIconTheFileIconOrNothing)
{
    // Missing files and empty paths give nothing.
    EXPECT_TRUE(DonneIconDeApplication(UniChemin(racine + QStringLiteral("/absent"))).isNull());
    EXPECT_TRUE(DonneIconesDeApplication(UniChemin()).isEmpty());
    EXPECT_TRUE(DonneIconesDeApplication(UniChemin(racine + QStringLiteral("/absent"))).isEmpty());
    EXPECT_TRUE(DonneIconDeApplication(UniChemin(racine)).isNull()) << "a folder is not a program";
    // An entry naming an icon file that is not an image, or an icon the theme
    // lacks, in a theme that inherits itself: no crash, the file's own icon.
    QString const nom = QFileInfo(programme).fileName();
    // The first value is the absolute path of a file that exists but holds text; the second is a
    // theme name that no file matches.
    for (QByteArray icone : {racine.toUtf8() + "/applications/nonimage.png", QByteArray("absente-du-theme")}) {
        SCOPED_TRACE(icone.toStdString());
        QDir(racine + QStringLiteral("/applications")).removeRecursively();
        // The removal above also deleted the copy written by SetUp, so it is written again before
        // the entry refers to it.
        Ecris(racine + QStringLiteral("/applications/nonimage.png"), "not an image at all");
        Entree(QStringLiteral("essai.desktop"), "[Desktop Entry]\nExec=" + nom.toUtf8() + "\nIcon=" + icone + "\n");
        // Set just around the call. The theme lists itself as its parent, so a search that
        // followed parents without remembering them would not end.
        QIcon::setThemeName(QStringLiteral("boucle"));
        QIcon const i = DonneIconDeApplication(programme);
        QIcon::setThemeName(QStringLiteral("hicolor"));
        // Compares only whether there is an icon, because the platform decides if this file has
        // one at all.
        EXPECT_EQ(i.isNull(), QFileIconProvider().icon(QFileInfo(programme)).isNull());
    }
}

TEST(Bouclier, TheElevationShieldIsOurImage)
{
    QIcon const bouclier = DonneIconElevationSysteme();
    ASSERT_FALSE(bouclier.isNull());
    QImage const image = bouclier.pixmap(32).toImage();
    ASSERT_FALSE(image.isNull());
    // The centre must be nearly opaque, above 200 out of 255, while the bottom-left corner must be
    // fully transparent. A filled square would fail the second check.
    EXPECT_GT(image.pixelColor(16, 16).alpha(), 200);
    EXPECT_EQ(image.pixelColor(0, 31).alpha(), 0);
}

// --- Double-resolution images ------------------------------------------------

TEST(PixmapDPIChoix, TheDoubleFileAndItsRatio)
{
    // Stands in for the disk: the choice takes its existence test as a parameter, so no image file
    // is needed. The lambda holds a reference to this set, which must outlive the calls.
    QSet<QString> const fichiers{QStringLiteral("/i/icone@2x.png"), QStringLiteral("/i/sans@2x"),
                                 QStringLiteral("/d.v2/nom@2x")};
    auto existe = [&](QString const &c) { return fichiers.contains(c); };
    struct Cas {
        char const *nom;
        QString chemin;
        double ratio;
        bool desactive;
        QString fichier;
        // The ratio of the chosen file, not of the screen: 1.25 and 3.0 both give 2 when the twin
        // exists, and 1.25 gives 1 when it does not. For /d.v2/nom the only dot lies in a folder
        // name, so @2x goes at the end of the path.
        int ratioChoisi;
    } const cas[] = {
        {"ratio 1.25 with a twin", QStringLiteral("/i/icone.png"), 1.25, false, QStringLiteral("/i/icone@2x.png"), 2},
        {"ratio 3 tries @2x only", QStringLiteral("/i/icone.png"), 3.0, false, QStringLiteral("/i/icone@2x.png"), 2},
        {"ratio 1.25 without twin", QStringLiteral("/i/autre.png"), 1.25, false, QStringLiteral("/i/autre.png"), 1},
        {"ratio 1", QStringLiteral("/i/icone.png"), 1.0, false, QStringLiteral("/i/icone.png"), 1},
        {"turned off", QStringLiteral("/i/icone.png"), 2.0, true, QStringLiteral("/i/icone.png"), 1},
        {"no dot: appended", QStringLiteral("/i/sans"), 2.0, false, QStringLiteral("/i/sans@2x"), 2},
        {"a dot in a folder only", QStringLiteral("/d.v2/nom"), 2.0, false, QStringLiteral("/d.v2/nom@2x"), 2},
    };
    for (auto const &c : cas) {
        SCOPED_TRACE(c.nom);
        Icones::ChoixPixmap const choix = Icones::ChoisisPixmap(c.chemin, c.ratio, c.desactive, existe);
        EXPECT_EQ(choix.chemin, c.fichier);
        EXPECT_EQ(choix.ratio, c.ratioChoisi);
    }
    EXPECT_EQ(Icones::CheminDouble(QStringLiteral(":/Images/a.b.png"), 2), QStringLiteral(":/Images/a.b@2x.png"));
}

// The application's real ratio: 1 in the plain run, 1.25 in the scaled runs
// (QUORVEL_TEST_2X says whether the twins are turned off there).
TEST(PixmapDPI, LoadedForTheApplicationsRatio)
{
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    QString const simple = dossier.filePath(QStringLiteral("icone.png"));
    ASSERT_TRUE(Carre(10, Qt::red).save(simple));
    // The twin differs in size and colour, and its name is the one the loader derives from
    // icone.png.
    ASSERT_TRUE(Carre(20, Qt::blue).save(dossier.filePath(QStringLiteral("icone@2x.png"))));
    QString const seul = dossier.filePath(QStringLiteral("seul.png"));
    ASSERT_TRUE(Carre(10, Qt::green).save(seul));

    // An unset variable skips the ratio check and expects the plain file. The value actif expects
    // the twin, and another value expects the plain file although the ratio is 1.25.
    QByteArray const mode = qgetenv("QUORVEL_TEST_2X");
    bool const double_ = mode == "actif";
    if (!mode.isEmpty()) {
        EXPECT_DOUBLE_EQ(qApp->devicePixelRatio(), 1.25);
    }
    QPixmap const p = DonnePixmapAvecDPI(simple);
    EXPECT_EQ(p.width(), double_ ? 20 : 10);
    // The twin's 20 pixels at ratio 2 cover the same 10 logical pixels as the plain file.
    EXPECT_DOUBLE_EQ(p.devicePixelRatio(), double_ ? 2.0 : 1.0);
    QPixmap const s = DonnePixmapAvecDPI(seul);
    EXPECT_EQ(s.width(), 10);
    // Without a twin the ratio stays 1, also in the run where twins are on.
    EXPECT_DOUBLE_EQ(s.devicePixelRatio(), 1.0);
    EXPECT_TRUE(DonnePixmapAvecDPI(dossier.filePath(QStringLiteral("absente.png"))).isNull());
}

// --- PNG without colour profile ------------------------------------------------

TEST(ProfilPNG, TheRewrittenFileHasNoProfileChunk)
{
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    QString const source = dossier.filePath(QStringLiteral("source.png"));
    QImage image = Carre(8, QColor(10, 200, 30));
    // Only labels the image with a colour space; the pixel values are not converted. Saving then
    // writes the profile into the file.
    image.setColorSpace(QColorSpace(QColorSpace::AdobeRgb));
    ASSERT_TRUE(image.save(source));
    QFile lue(source);
    ASSERT_TRUE(lue.open(QIODevice::ReadOnly));
    // Without this check, the search for the chunk further down would also pass on a source that
    // never had one.
    ASSERT_TRUE(lue.readAll().contains("iCCP")) << "the fixture carries a profile";

    QString const destination = dossier.filePath(QStringLiteral("sans.png"));
    EliminerICCP_PNG(UniChemin(source), UniChemin(destination));
    QFile ecrite(destination);
    ASSERT_TRUE(ecrite.open(QIODevice::ReadOnly));
    QByteArray const octets = ecrite.readAll();
    EXPECT_FALSE(octets.contains("iCCP"));
    QImage const relue = QImage::fromData(octets, "PNG");
    ASSERT_FALSE(relue.isNull());
    EXPECT_EQ(relue.size(), QSize(8, 8));
    // PNG loses nothing, so the colour can be compared exactly. It also shows that dropping the
    // profile did not recalculate the pixels.
    EXPECT_EQ(relue.pixelColor(3, 3), QColor(10, 200, 30));

    // Sources that cannot be read, truncated or damaged, leave the destination alone.
    QByteArray const entier = [&] {
        // Opens the source again, as the earlier readAll left lue at its end.
        QFile f(source);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    // A valid file cut after 20 bytes, the PNG signature followed by rubbish, and an empty file.
    for (QByteArray const &abime : {entier.left(20), QByteArray("\x89PNG\r\n\x1a\n garbage"), QByteArray()}) {
        QString const mauvaise = dossier.filePath(QStringLiteral("abime.png"));
        Ecris(mauvaise, abime);
        EliminerICCP_PNG(UniChemin(mauvaise), UniChemin(destination));
        QFile f(destination);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // Compared with the bytes of the first, successful rewrite, so a truncated or emptied
        // destination would show.
        EXPECT_EQ(f.readAll(), octets);
    }
    // A destination that cannot be written: nothing happens.
    EliminerICCP_PNG(UniChemin(source), UniChemin(dossier.filePath(QStringLiteral("absent/sous/dossier.png"))));
}

} // namespace
