/*
 * Runs the resource, disk space, folder walk and crash dump routines against real temporary
 * folders and checks what they leave on disk and in memory. Resource 7 of type TEST supplies the
 * bytes for both extraction tests, while a DAlerteInfo passed by the caller carries the error text
 * back. The disk space test swaps the process-wide mount table and puts it back before it can
 * leave. The last test needs a Qt application, because the delayed clean-up is observed while
 * events are being processed.
 */
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <memory>

#include <unistd.h>

#include <gtest/gtest.h>

#include "libcorekit/platform/InfosApplication.h"
#include "libcorekit/platform/Ressources.h"
#include "libcorekit/platform/Stockage.h"
#include "libcorekit/settings/DAlerteInfo.h"
#include "libcorekit/settings/Localisation.h"

namespace {

UniChaine U(QString const &q)
{
    return UniChaine(q);
}

QString Q(UniChaine const &u)
{
    return static_cast<QString>(u);
}

QByteArray const kContenu("contenu de la ressource sept");

TEST(Ressources, CopyToMemoryStopsAtTheResource)
{
    ContexteLocalisation contexte;
    DAlerteInfo alerte;
    EXPECT_EQ(DonneTailleRessource(nullptr, UniChaine(u"TEST"), 7), kContenu.size());
    // Requests below, at and beyond the 28 bytes of the resource: 7 gives "contenu", while 4096
    // still gives 28 bytes and nothing read past them.
    struct Cas {
        char const *nom;
        unsigned long demandes;
        QByteArray attendu;
    } const cas[] = {
        {"part", 7, kContenu.left(7)},
        {"whole", static_cast<unsigned long>(kContenu.size()), kContenu},
        {"moreThanTheResource", 4096, kContenu},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        unsigned long n = c.demandes;
        std::unique_ptr<char[]> copie(
            EcritRessourceDansTampon(contexte, DLocale(), nullptr, UniChaine(u"TEST"), n, 7, alerte));
        ASSERT_TRUE(copie);
        // The count passed in keeps the requested value, so after the 4096 case it cannot be used
        // as the number of bytes copied.
        EXPECT_EQ(n, c.demandes);
        // This constructor reads up to the first zero byte, so the comparison also proves that the
        // buffer is terminated right after the copied bytes.
        EXPECT_EQ(QByteArray(copie.get()), c.attendu);
    }
    // An identifier without a resource gives a null pointer and leaves the alert empty, so callers
    // must test the pointer rather than the alert.
    unsigned long n = 4;
    EXPECT_EQ(EcritRessourceDansTampon(contexte, DLocale(), nullptr, UniChaine(u"TEST"), n, 8, alerte), nullptr);
    EXPECT_TRUE(alerte.EstNULL());
}

TEST(Ressources, WriteToFileAndItsAlerts)
{
    ContexteLocalisation contexte;
    DAlerteInfo alerte;
    QTemporaryDir base;
    EXPECT_TRUE(EcritRessourceEnFichier(contexte, DLocale(), nullptr, U(base.path()), UniChaine(u"r.txt"),
                                        UniChaine(u"TEST"), 7, alerte));
    QFile f(base.filePath("r.txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), kContenu);
    // Root ignores permission bits, so the refused write can be provoked only under another
    // account.
    if (::geteuid() != 0) {
        QDir(base.path()).mkdir("ferme");
        QFile::setPermissions(base.filePath("ferme"), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        // The braces in the file name look like a placeholder; they must reach the message
        // unchanged instead of being expanded a second time.
        EXPECT_FALSE(EcritRessourceEnFichier(contexte, DLocale(), nullptr, U(base.filePath("ferme")),
                                             UniChaine(u"r{2}.txt"), UniChaine(u"TEST"), 7, alerte));
        EXPECT_EQ(alerte.DonneTypeDialogue(), DAlerteInfo::kErreur);
        EXPECT_EQ(Q(alerte.DonneMessage()), QStringLiteral("Impossible de cr\u00e9er le fichier %1/r{2}.txt dans le dossier %1.")
                                                .arg(base.filePath("ferme")));
        EXPECT_EQ(Q(alerte.DonneExplication()),
                  QStringLiteral("Veuillez v\u00e9rifier les permissions dans ce dossier (erreur 2)."));
    }
}

TEST(Ressources, DiskSpaceAlertNamesTheMountPoint)
{
    ContexteLocalisation contexte;
    DAlerteInfo alerte;
    QTemporaryDir base;
    EXPECT_FALSE(EspaceDisponibleInsuffisant(contexte, DLocale(), U(base.path()), 1u, alerte));
    EXPECT_TRUE(alerte.EstNULL());
    QTemporaryDir table;
    QFile montages(table.filePath("mounts"));
    ASSERT_TRUE(montages.open(QIODevice::WriteOnly));
    // Declares the temporary folder itself as a mount point, so the alert for a path inside it has
    // a predictable disk name.
    montages.write(QStringLiteral("/dev/sdz1 %1 ext4 rw 0 0\n").arg(base.path()).toUtf8());
    // Closing flushes the buffered line to disk before the table is read.
    montages.close();
    RoutinesStockage::MetsRacines(QString(), table.filePath("mounts"));
    bool const manque = EspaceDisponibleInsuffisant(contexte, DLocale(), U(base.filePath("x")), 0xFFFFFFFFu, alerte);
    // Restored before the skip and the checks below; otherwise an early exit would leave later
    // tests with a table whose folder is deleted.
    RoutinesStockage::MetsRacines(QString(), QString());
    if (!manque)
        GTEST_SKIP() << "more than 4 GiB free";
    EXPECT_EQ(Q(alerte.DonneMessage()),
              QStringLiteral("Impossible d\u2019extraire les fichiers parce qu\u2019il n\u2019y a pas assez "
                             "d\u2019espace sur le disque %1.").arg(base.path()));
    EXPECT_EQ(alerte.DonneExplication(), UniChaine(u"(erreur2)"));
}

TEST(Ressources, WalkDepthBudgetAndHiddenNames)
{
    QTemporaryDir base;
    for (char const *n : {"a", "b", "c", "d", "e", ".cache", "sous/f", "sous/sous2/g"}) {
        QDir().mkpath(QFileInfo(base.filePath(n)).path());
        QFile f(base.filePath(n));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // Without captures the lambda can serve as a plain function pointer, so the list travels
    // through the void pointer. It returns true every time, which means the false expected in
    // budget2 comes from the budget alone.
    auto collecte = [](UniChaine const &chemin, void *u) {
        static_cast<QStringList *>(u)->append(QFileInfo(Q(chemin)).fileName());
        return true;
    };
    // The order of names counts: a folder's own files come before those of its subfolders. Depth 0
    // stays in the starting folder, 1 adds sous/f, and 2 or more adds sous/sous2/g. The hidden
    // .cache appears in no case. A spent budget clears the continue flag, whereas a negative depth
    // visits nothing and leaves it true.
    struct Cas {
        char const *nom;
        int profondeur, budget;
        QStringList vus;
        bool continuer;
    } const cas[] = {
        {"depth0", 0, 100, {"a", "b", "c", "d", "e"}, true},
        {"depth1", 1, 100, {"a", "b", "c", "d", "e", "f"}, true},
        {"deep", 5, 100, {"a", "b", "c", "d", "e", "f", "g"}, true},
        {"budget2", 0, 2, {"a", "b"}, false},
        {"negativeDepth", -1, 100, {}, true},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        QStringList vus;
        int budget = c.budget;
        bool continuer = true;
        FuncSurTousLesFichiers(U(base.path()), c.profondeur, &budget, false, collecte, &vus, &continuer);
        EXPECT_EQ(vus, c.vus);
        EXPECT_EQ(continuer, c.continuer);
    }
    QStringList vus;
    int budget = 5;
    bool continuer = true;
    FuncSurTousLesFichiers(UniChaine(u"/"), 0, &budget, false, collecte, &vus, &continuer);
    EXPECT_TRUE(vus.isEmpty());
    EXPECT_EQ(FichierEnUtilisationDansRep(U(base.path()), 0, UniChaine(), 0), 0);
}

TEST(Ressources, CrashDumpCleanUpNowAndLater)
{
    int argc = 1;
    char nom[] = "tests";
    char *argv[] = {nom, nullptr};
    // Declared after argc and argv, which Qt requires to outlive the application object.
    std::unique_ptr<QCoreApplication> application;
    if (QCoreApplication::instance() == nullptr)
        application = std::make_unique<QCoreApplication>(argc, argv);
    QTemporaryDir base;
    QDateTime const maintenant = QDateTime::currentDateTime();
    // Backdates a file by the given number of days. A failed assertion in here leaves the lambda,
    // not the test.
    auto cree = [&](char const *n, int jours) {
        QFile f(base.filePath(n));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.setFileTime(maintenant.addDays(-jours), QFileDevice::FileModificationTime));
    };
    // Ages of 61 and 59 days straddle the 60-day limit, and the old .txt shows that age alone does
    // not condemn a file.
    cree("vieux.dmp", 61);
    cree("recent.dmp", 59);
    cree("vieux.hdmp", 61);
    cree("vieux.crash", 61);
    cree("recent.crash", 59);
    cree("vieux.txt", 61);
    RoutinesGeneralesWin::FaireNettoyageFichiersPlantageSynchrone(U(base.path()));
    EXPECT_FALSE(QFileInfo::exists(base.filePath("vieux.dmp")));
    EXPECT_FALSE(QFileInfo::exists(base.filePath("vieux.hdmp")));
    EXPECT_FALSE(QFileInfo::exists(base.filePath("vieux.crash")));
    EXPECT_TRUE(QFileInfo::exists(base.filePath("recent.dmp")));
    EXPECT_TRUE(QFileInfo::exists(base.filePath("recent.crash")));
    EXPECT_TRUE(QFileInfo::exists(base.filePath("vieux.txt")));

    // One day old, so far younger than the 59-day files kept above, yet the delayed pass must
    // remove it.
    cree("encore.mdmp", 1);
    RoutinesGeneralesWin::FaireNettoyageFichiersPlantageAsynchrone(U(base.path()), std::chrono::milliseconds(20),
                                                                    std::chrono::hours(1));
    EXPECT_TRUE(QFileInfo::exists(base.filePath("encore.mdmp")));
    // Waits about three seconds at most and stops as soon as the file is gone.
    for (int i = 0; i < 200 && QFileInfo::exists(base.filePath("encore.mdmp")); ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(5);
    }
    EXPECT_FALSE(QFileInfo::exists(base.filePath("encore.mdmp")));
    EXPECT_TRUE(QFileInfo::exists(base.filePath("vieux.txt")));
    // Let the worker thread end and delete itself.
    for (int i = 0; i < 20; ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        // Deferred deletions are not handled by processEvents called outside an event loop, so
        // they are delivered explicitly.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QThread::msleep(5);
    }
}

} // namespace
