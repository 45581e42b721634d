#include <set>
#include <string>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "libcorekit/markup/Contournement.h"
#include "libcorekit/platform/Registre.h"
#include "libcorekit/platform/RoutinesDossiers.h"
#include "libcorekit/platform/RoutinesFichiersBase.h"

namespace {

UniChaine U(std::u16string_view v)
{
    return UniChaine(v);
}

UniChaine U(QString const &q)
{
    return UniChaine(q);
}

QString Q(UniChaine const &u)
{
    return static_cast<QString>(u);
}

void Ecris(QString const &chemin, QByteArray const &octets)
{
    QFile f(chemin);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(octets);
}

TEST(RoutinesRepertoire, FolderTexts)
{
    UniChaine d;
    RoutinesRepertoire::AjouteBackslashFinRepertoire(d);
    EXPECT_EQ(d, U(u"/"));
    d = U(u"/a");
    RoutinesRepertoire::AjouteBackslashFinRepertoire(d);
    RoutinesRepertoire::AjouteBackslashFinRepertoire(d);
    EXPECT_EQ(d, U(u"/a/"));
    RoutinesRepertoire::EnleveBackslashFinRepertoire(d);
    EXPECT_EQ(d, U(u"/a"));
    RoutinesRepertoire::EnleveBackslashFinRepertoire(d);
    EXPECT_EQ(d, U(u"/a"));

    struct Cas {
        char16_t const *entree;
        char16_t const *dernierDossierEnleve;
        char16_t const *nomEnleve;
    } const cas[] = {
        {u"/a/b/", u"/a", u"/a/b"},       {u"/a/b/f.txt", u"/a/b", u"/a/b"}, {u"nom", u"", u""},
        {u"/f.txt", u"", u"/"},           {u"a\\b\\c", u"a/b", u"a/b"},      {u"", u"", u""},
    };
    for (auto const &c : cas) {
        UniChaine a = U(c.entree);
        RoutinesRepertoire::EnleveDernierDossierRepertoire(a);
        EXPECT_EQ(a, U(c.dernierDossierEnleve)) << Q(U(c.entree)).toStdString();
        UniChaine b = U(c.entree);
        RoutinesRepertoire::EnleveNomFichierDuRepertoire(b);
        EXPECT_EQ(b, U(c.nomEnleve)) << Q(U(c.entree)).toStdString();
    }
    UniChaine n = U(u"a\\b/c");
    RoutinesRepertoire::NormaliseRepertoirePlateforme(n);
    EXPECT_EQ(n, U(u"a/b/c"));
    UniChaine sale = U(u"/a//b/./c/../d");
    RoutinesRepertoire::NettoieRepertoire(sale);
    EXPECT_EQ(sale, U(u"/a/b/d/"));
    UniChaine nom;
    RoutinesRepertoire::DonneNomDuFichier(U(u"/x/y.txt"), nom);
    EXPECT_EQ(nom, U(u"y.txt"));
    RoutinesRepertoire::DonneNomDuFichier(U(u"/x/"), nom);
    EXPECT_TRUE(nom.EstVide());
    UniChaine tmp;
    RoutinesRepertoire::DonneDossierTemporaire(tmp);
    EXPECT_EQ(tmp.DernierCar(), u'/');
    EXPECT_TRUE(Q(RoutinesRepertoire::DonneDossierDonneesApplicationUtilisateurItinerantQuorvel())
                    .endsWith("/Brenmar/Quorvel"));
    EXPECT_TRUE(Q(RoutinesRepertoire::DonneDossierDonneesApplicationUtilisateurItinerantVorlink())
                    .endsWith("/Brenmar/Vorlink"));
    EXPECT_TRUE(Q(RoutinesRepertoire::DonneDossierDonneesApplicationUtilisateurLocalCueillor())
                    .endsWith("/Brenmar/Cueillor"));
}

TEST(RoutinesFichier, ExistenceRenameAndDelete)
{
    QTemporaryDir dossier;
    QString const a = dossier.filePath("a.txt");
    QString const b = dossier.filePath("b.txt");
    Ecris(a, "A");
    Ecris(b, "B");
    EXPECT_TRUE(FichierExiste(U(QStringLiteral("a.txt")), U(dossier.path())));
    EXPECT_TRUE(FichierExiste(U(QStringLiteral("a.txt")), U(dossier.path() + "/")));
    EXPECT_FALSE(FichierExiste(U(QStringLiteral("a.txt")), UniChaine()));
    EXPECT_TRUE(RoutinesRepertoire::RepertoireExiste(U(dossier.path())));
    EXPECT_FALSE(RoutinesRepertoire::RepertoireExiste(U(a)));
    EXPECT_FALSE(RoutinesRepertoire::RepertoireExiste(UniChaine()));

    EXPECT_FALSE(RoutinesFichier::RenommeFichier(U(a), U(b)));
    QFile fb(b);
    ASSERT_TRUE(fb.open(QIODevice::ReadOnly));
    EXPECT_EQ(fb.readAll(), "B");
    EXPECT_TRUE(QFile::exists(a));
    QString const c = dossier.filePath("c.txt");
    EXPECT_TRUE(RoutinesFichier::RenommeFichier(U(a), U(c)));
    EXPECT_FALSE(QFile::exists(a));
    EXPECT_TRUE(QFile::exists(c));

    ::chmod(c.toLocal8Bit().constData(), 0444);
    EXPECT_TRUE(DetruisFichier(U(c), 1));
    EXPECT_FALSE(QFile::exists(c));
    EXPECT_TRUE(RoutinesFichier::DetruisFichier(U(dossier.filePath("absent")), 3));
    // A folder is not a file: it stays.
    QDir(dossier.path()).mkdir("sous");
    EXPECT_FALSE(DetruisFichier(U(dossier.filePath("sous")), 1));
    EXPECT_TRUE(QFileInfo(dossier.filePath("sous")).isDir());
}

TEST(RoutinesFichier, DeleteGivesUpAfterItsTries)
{
    // A folder cannot be removed as a file, by root or anyone: every try fails.
    QTemporaryDir dossier;
    QString const fige = dossier.filePath("fige");
    QDir(dossier.path()).mkdir("fige");
    EXPECT_FALSE(DetruisFichier(U(fige), 3));
    EXPECT_TRUE(QFileInfo(fige).isDir());
}

TEST(RoutinesGenerales, ProgramPathClockAndOverrides)
{
    UniChaine const exe = RoutinesGeneralesQt::DonneCheminApplicationCourant();
    EXPECT_TRUE(Q(exe).endsWith("corekit_platform_tests"));
    UniChaine const module = DonneCheminApplication(reinterpret_cast<void const *>(&RoutinesRepertoire::CreeRepertoire));
    EXPECT_TRUE(Q(module).contains("libcorekit"));
    // 2020-01-01 is 13222310400000 ms after 1601-01-01.
    EXPECT_GT(DonneTempsAbsoluEnMilliSecondes(), 13222310400000ull);

    EXPECT_TRUE(RoutinesGeneralesQt::EstOS64Bits());
    QTemporaryDir dossier;
    Ecris(dossier.filePath("Config.xml"), "<Config><Choix><Desactiver64Bits>1</Desactiver64Bits></Choix></Config>");
    Contournement::CreeContournement(U(dossier.filePath("Config.xml")));
    EXPECT_FALSE(RoutinesGeneralesQt::EstOS64Bits());
    EXPECT_FALSE(RoutinesGeneralesQt::EstProcessusNatifSelonNombreBits());
    Contournement::DetruitContournement();
    EXPECT_TRUE(RoutinesGeneralesQt::EstOS64Bits());
}

TEST(RoutinesVista, ElevationFromTheMachineHive)
{
    QTemporaryDir machine;
    qputenv(nbk::registre::kVariableDossierMachine, machine.path().toLocal8Bit());
    EXPECT_FALSE(RoutinesVista::DonneUACActivay());
    nbk::registre::CleRegistre cle;
    ASSERT_EQ(cle.Cree(nbk::registre::kRucheMachine, "Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\System"),
              0);
    ASSERT_EQ(cle.EcrisChaine("EnableLUA", "1"), 0);
    EXPECT_FALSE(RoutinesVista::DonneUACActivay());
    ASSERT_EQ(cle.EcrisEntier32("EnableLUA", 1), 0);
    EXPECT_TRUE(RoutinesVista::DonneUACActivay());
    EXPECT_EQ(RoutinesVista::DonneEstEleve(), ::geteuid() == 0);
    qunsetenv(nbk::registre::kVariableDossierMachine);
}

// The Windows switch says nothing here: a user can elevate when pkexec is on
// PATH, root always.
TEST(RoutinesVista, ElevationPossibleThroughPkexecOnThePath)
{
    QByteArray const chemin = qgetenv("PATH");
    QTemporaryDir sans;
    QTemporaryDir avec;
    Ecris(avec.filePath("pkexec"), "#!/bin/sh\n");
    QFile(avec.filePath("pkexec")).setPermissions(QFile::ReadOwner | QFile::ExeOwner);
    QTemporaryDir nonExecutable;
    Ecris(nonExecutable.filePath("pkexec"), "#!/bin/sh\n");
    QFile(nonExecutable.filePath("pkexec")).setPermissions(QFile::ReadOwner);
    bool const root = ::geteuid() == 0;
    struct Cas {
        QString dossier;
        bool pkexec;
    } const cas[] = {{sans.path(), false}, {avec.path(), true}, {nonExecutable.path(), false}};
    for (Cas const &c : cas) {
        qputenv("PATH", QFile::encodeName(c.dossier));
        EXPECT_EQ(RoutinesVista::DonnePkexecDisponible(), c.pkexec) << qPrintable(c.dossier);
        EXPECT_EQ(RoutinesVista::DonneUtilisateurPeutExecuterElevay(), root || c.pkexec) << qPrintable(c.dossier);
    }
    // The machine hive's "EnableLUA" no longer counts.
    QTemporaryDir machine;
    qputenv(nbk::registre::kVariableDossierMachine, machine.path().toLocal8Bit());
    nbk::registre::CleRegistre cle;
    ASSERT_EQ(cle.Cree(nbk::registre::kRucheMachine, "Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\System"),
              0);
    ASSERT_EQ(cle.EcrisEntier32("EnableLUA", 1), 0);
    qputenv("PATH", QFile::encodeName(sans.path()));
    EXPECT_EQ(RoutinesVista::DonneUtilisateurPeutExecuterElevay(), root);
    qunsetenv(nbk::registre::kVariableDossierMachine);
    qputenv("PATH", chemin);
}

TEST(Dossiers, CreateRecursivelyOnlyThroughFolders)
{
    QTemporaryDir dossier;
    QString const base = dossier.path();
    Ecris(base + "/a", "fichier");
    EXPECT_FALSE(nbk::CreeDossier(U(base + "/a/b/c"), true));
    EXPECT_FALSE(QFileInfo::exists(base + "/a/b"));
    QDir(base).mkpath("x/y");
    EXPECT_TRUE(nbk::CreeDossier(U(base + "/x/y/z"), true));
    EXPECT_TRUE(QFileInfo(base + "/x/y/z").isDir());
    EXPECT_TRUE(nbk::CreeDossier(U(base + "/p/q"), false));
    EXPECT_TRUE(QFileInfo(base + "/p/q").isDir());
    EXPECT_TRUE(nbk::CreeDossier(UniChaine(), true));
}

TEST(Dossiers, RemoveOnlyTheNamedFolder)
{
    QTemporaryDir dossier;
    QString const base = dossier.path();
    QDir(base).mkpath("temp/work/sous");
    Ecris(base + "/temp/work/sous/f", "x");
    QString const work = base + "/temp/work";
    EXPECT_FALSE(nbk::DetruisDossier(U(work), U(u"temp")));
    EXPECT_FALSE(nbk::DetruisDossier(U(work), UniChaine()));
    EXPECT_TRUE(QFileInfo(work).isDir());
    EXPECT_TRUE(nbk::DetruisDossier(U(work + "/"), U(u"work")));
    EXPECT_FALSE(QFileInfo::exists(work));
    EXPECT_TRUE(QFileInfo(base + "/temp").isDir());
    EXPECT_TRUE(nbk::DetruisDossier(U(work), U(u"work")));

    QString const ancien = QDir::currentPath();
    QDir(base).mkdir("seul");
    QDir::setCurrent(base);
    EXPECT_FALSE(nbk::DetruisDossier(U(u"seul"), U(u"seul")));
    EXPECT_TRUE(QFileInfo(base + "/seul").isDir());
    QDir::setCurrent(ancien);
    EXPECT_FALSE(nbk::DetruisDossier(U(u"/"), U(u"")));
}

TEST(Dossiers, WalkWithinABudget)
{
    QTemporaryDir dossier;
    QString const base = dossier.path();
    for (int i = 0; i < 5; ++i)
        Ecris(base + QStringLiteral("/f%1").arg(i), "x");
    struct Cas {
        unsigned int budget;
        unsigned int appels;
        unsigned int reste;
    } const cas[] = {{3, 3, 0}, {10, 5, 5}, {0, 0, 0}};
    for (auto const &c : cas) {
        unsigned int budget = c.budget;
        std::set<std::string> noms;
        nbk::PourChaqueFichier(U(base), budget, [&](UniChaine const &nom) { noms.insert(Q(nom).toStdString()); });
        EXPECT_EQ(noms.size(), c.appels);
        EXPECT_EQ(budget, c.reste);
        for (std::string const &n : noms)
            EXPECT_EQ(n.substr(0, 1), "f");
    }
    unsigned int budget = 10;
    int appels = 0;
    nbk::PourChaqueFichier(U(base), budget, [&](UniChaine const &) {
        ++appels;
        throw 1;
    });
    EXPECT_EQ(appels, 1);
    EXPECT_EQ(budget, 9u);
    budget = 10;
    nbk::PourChaqueFichier(U(base + "/absent"), budget, [&](UniChaine const &) { ++appels; });
    EXPECT_EQ(budget, 10u);
    // A broken link is skipped.
    ASSERT_EQ(::symlink("/nulle/part", (base + "/lien").toLocal8Bit().constData()), 0);
    budget = 10;
    nbk::PourChaqueFichier(U(base), budget, [](UniChaine const &) {});
    EXPECT_EQ(budget, 5u);
}

TEST(Dossiers, Filters)
{
    QTemporaryDir dossier;
    QDir(dossier.path()).mkdir("sous");
    Ecris(dossier.filePath("f"), "x");
    UniChaine const d = U(dossier.path());
    EXPECT_TRUE(nbk::FctAccepteTous()(d, U(u"rien")));
    EXPECT_TRUE(nbk::FctAccepteFichierSlmt()(d, U(u"f")));
    EXPECT_FALSE(nbk::FctAccepteFichierSlmt()(d, U(u"sous")));
    EXPECT_FALSE(nbk::FctAccepteFichierSlmt()(d, U(u"absent")));
    EXPECT_FALSE(nbk::FctAccepteFichiersNonCaches()(d, U(u".git")));
    EXPECT_TRUE(nbk::FctAccepteFichiersNonCaches()(d, U(u"git")));
    EXPECT_TRUE(nbk::FctAccepteFichiersNonCaches()(d, UniChaine()));
    EXPECT_FALSE(nbk::FctAccepteFichiersNonCaches()(d, U(u"x/.cache")));
}

} // namespace
