/*
 * Runs storage queries on a made-up machine: a small sysfs tree, a mount table and a user
 * registry, all in temporary folders. The fixture points RoutinesStockage at them, a test asks
 * about a path, then reads back through PrefsGeneralesQt what the query left in the registry. The
 * roots and the environment variable would outlast a test, so TearDown withdraws them. The last
 * two tests do without the fixture and use real temporary files, for dates, free space and the
 * deletion of old files.
 */
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <unistd.h>

#include <gtest/gtest.h>

#include "libcorekit/platform/Registre.h"
#include "libcorekit/platform/Stockage.h"
#include "libcorekit/settings/PrefsGeneralesQt.h"

namespace {

UniChaine U(QString const &q)
{
    return UniChaine(q);
}

void Ecris(QString const &chemin, QByteArray const &octets)
{
    // Opening a file does not create its folders, and the temporary trees start empty.
    QDir().mkpath(QFileInfo(chemin).path());
    QFile f(chemin);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(octets);
}

// A fixture sysfs and mount table, and a registry of the test's own.
class Stockage : public testing::Test {
protected:
    void SetUp() override
    {
        qputenv(nbk::registre::kVariableDossierUtilisateur, ruche.path().toLocal8Bit());
        QString const s = sysfs.path();
        // sda: spinning, no discard; its partition sda1 holds its queue in the disk.
        Ecris(s + "/block/sda/queue/rotational", "1\n");
        Ecris(s + "/block/sda/queue/discard_max_bytes", "0\n");
        // Only the folder is made: having no queue of its own, the partition must be answered from
        // its parent, sda.
        QDir().mkpath(s + "/block/sda/sda1");
        // nvme0n1: a whole disk with its own queue, no penalty, trim.
        Ecris(s + "/block/nvme0n1/queue/rotational", "0\n");
        Ecris(s + "/block/nvme0n1/queue/discard_max_bytes", "2199023255040\n");
        // sdb: answers only the seek-penalty question.
        Ecris(s + "/block/sdb/queue/rotational", "0\n");
        QDir().mkpath(s + "/class/block");
        // The targets are relative to class/block, so ../../block/sda/sda1 leads to the
        // partition's folder inside that of its disk.
        for (auto const &[nom, cible] : {std::pair<char const *, char const *> {"sda1", "../../block/sda/sda1"},
                                         {"nvme0n1", "../../block/nvme0n1"},
                                         {"sdb", "../../block/sdb"}})
            ASSERT_EQ(::symlink(cible, (s + "/class/block/" + nom).toLocal8Bit().constData()), 0);
        // The mount points other than the root lie in a folder of the test's
        // own, where the paths that must exist are made.
        QByteArray const r = racine.path().toUtf8();
        // The root matches every absolute path, so a deeper mount must win over it. A mount table
        // writes a space as \040, and the last line has too few fields and must be passed over.
        Ecris(table.filePath("mounts"), "/dev/sda1 / ext4 rw 0 0\n"
                                        "/dev/nvme0n1 " + r + "/home ext4 rw 0 0\n"
                                        "/dev/sdb " + r + "/mnt/seek\\040only xfs rw 0 0\n"
                                        "server:/export " + r + "/mnt/nfs nfs4 rw 0 0\n"
                                        "//srv/share " + r + "/mnt/smb cifs rw 0 0\n"
                                        "sshfs#u@h: " + r + "/mnt/ssh fuse.sshfs rw 0 0\n"
                                        "tmpfs " + r + "/mnt/mem tmpfs rw 0 0\n"
                                        "truncated-line\n");
        for (char const *dossier : {"/home/moi", "/mnt/seek only/x", "/mnt/mem", "/mnt/nfs", "/mnt/smb", "/mnt/ssh"})
            QDir().mkpath(racine.path() + QString::fromUtf8(dossier));
        RoutinesStockage::MetsRacines(s, table.filePath("mounts"));
    }
    void TearDown() override
    {
        RoutinesStockage::MetsRacines(QString(), QString());
        qunsetenv(nbk::registre::kVariableDossierUtilisateur);
    }
    QVariant Enregistre(char16_t const *nom)
    {
        PrefsGeneralesQt prefs(RoutinesStockage::CleInstallation(), eModeDirect, eAccesLecture);
        return prefs.Donne(UniChaine(nom));
    }

    // A path of the test's own folder ("@" stands for it), or an absolute one.
    QString Chemin(char const *texte) const
    {
        // "@/home/moi" gives the temporary folder followed by /home/moi and "/var/lib" stays as it
        // is. An empty text stays empty, texte[0] being then the terminating zero.
        return texte[0] == '@' ? racine.path() + QString::fromUtf8(texte + 1) : QString::fromUtf8(texte);
    }

    QTemporaryDir ruche;
    QTemporaryDir sysfs;
    QTemporaryDir table;
    QTemporaryDir racine;
};

TEST_F(Stockage, SolidStateFromSysfs)
{
    struct Cas {
        char const *nom;
        char const *chemin;
        // The Lu fields tell whether an answer was read, the others what it was: trim false with
        // trimLu true is a real no. A seek penalty that could not be read is recorded as true.
        bool ssd, connu, trim, trimLu, penalite, penaliteLue;
    } const cas[] = {
        {"partitionOfSpinningDisk", "/var/lib", false, true, false, true, true, true},
        {"nvme", "@/home/moi", true, true, true, true, false, true},
        {"seekPenaltyOnly", "@/mnt/seek only/x", true, true, false, false, false, true},
        {"notADevice", "@/mnt/mem", false, false, false, false, true, false},
        {"empty", "", false, false, false, false, true, false},
        // Not on the root's disk, nor on any: it does not exist.
        {"missingPath", "/nonexistent/quorvel", false, false, false, false, true, false},
        {"missingPathUnderAMount", "@/home/absent", false, false, false, false, true, false},
    };
    // The cases share one registry, so each query must replace the whole record: after nvme,
    // seekPenaltyOnly has to bring Cache_Trim_Lu back to false.
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        // Starts as true so that the cases expecting false show that the query wrote it.
        bool connu = true;
        EXPECT_EQ(PartitionEstSurDisqueSSDLocal(U(Chemin(c.chemin)), connu), c.ssd);
        EXPECT_EQ(connu, c.connu);
        EXPECT_EQ(Enregistre(u"Cache_Disque").toString(), Chemin(c.chemin));
        EXPECT_EQ(Enregistre(u"Cache_Trim_Resultat").toBool(), c.trim);
        EXPECT_EQ(Enregistre(u"Cache_Trim_Lu").toBool(), c.trimLu);
        EXPECT_EQ(Enregistre(u"Cache_SeekPenalty_Resultat").toBool(), c.penalite);
        EXPECT_EQ(Enregistre(u"Cache_SeekPenalty_Lu").toBool(), c.penaliteLue);
    }
}

TEST_F(Stockage, NetworkSharesFromTheMountTable)
{
    struct Cas {
        char const *nom;
        char const *chemin;
        bool reseau, ssd;
    } const cas[] = {
        {"nfs", "@/mnt/nfs/a.txt", true, false},   {"smb", "@/mnt/smb", true, false},
        {"sshfs", "@/mnt/ssh/x", true, false},     {"local", "@/home/moi/a.txt", false, true},
        {"prefixIsNotAMount", "@/mnt/nfsx/a", false, false},
    };
    // No a.txt is made, only the folders, yet /home/moi/a.txt must still be found on the
    // solid-state disk. /mnt/nfsx begins with the letters of /mnt/nfs but does not lie below it,
    // so it must not count as a share.
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(RoutinesFichier::SeSitueSurDisqueReseau(U(Chemin(c.chemin))), c.reseau);
        EXPECT_EQ(Enregistre(u"Cache_EstReseau").toBool(), c.reseau);
        EXPECT_EQ(Enregistre(u"Cache_Chemin").toString(), Chemin(c.chemin));
        EXPECT_EQ(RoutinesFichier::SeSitueSurDisqueSSD(U(Chemin(c.chemin))), c.ssd);
    }
    // Without a table to read, a folder that was on a share is no longer taken for one.
    RoutinesStockage::MetsRacines(sysfs.path(), table.filePath("absente"));
    EXPECT_FALSE(RoutinesFichier::SeSitueSurDisqueReseau(U(Chemin("@/mnt/nfs"))));
}

TEST(StockageTemps, FileTimesAndSpace)
{
    QTemporaryDir base;
    Ecris(base.filePath("f"), "x");
    // Dates count units of 100 ns since 1601: the first number is the distance to 1970, the second
    // is 1000000000 seconds in such units. The 5 added for the file is 500 ns, which a date cut to
    // microseconds would lose.
    uint64_t const t2001 = 116444736000000000ull + 1000000000ull * 10000000ull;
    ASSERT_TRUE(MetsDateCreationFichier(U(base.filePath("f")), t2001 + 5));
    ASSERT_TRUE(MetsDateCreationFichier(U(base.path()), t2001));
    uint64_t t = 7;
    ASSERT_TRUE(DonneDateCreationFichier(U(base.filePath("f")), t));
    EXPECT_EQ(t, t2001 + 5);
    ASSERT_TRUE(DonneDateCreationFichier(U(base.path()), t));
    EXPECT_EQ(t, t2001);
    // The 7 must survive the failed read that follows, which may not touch the caller's variable.
    t = 7;
    EXPECT_FALSE(DonneDateCreationFichier(U(base.filePath("absent")), t));
    EXPECT_FALSE(MetsDateCreationFichier(U(base.filePath("absent")), t2001));
    EXPECT_EQ(t, 7u);
    EXPECT_TRUE(VerifieEspaceDisque(U(base.path()), 1));
    EXPECT_FALSE(VerifieEspaceDisque(U(base.path()), INT64_MAX));
    EXPECT_FALSE(VerifieEspaceDisque(U(base.filePath("absent")), 1));
}

TEST(StockageTemps, CleanUpDeletesOldFilesOfTheExtensions)
{
    int argc = 1;
    char nom[] = "tests";
    char *argv[] = {nom, nullptr};
    // Event processing needs an application object and only one may exist, so one already present
    // is used. The application refers to argc and argv, which therefore have to outlive it.
    std::unique_ptr<QCoreApplication> application;
    if (QCoreApplication::instance() == nullptr)
        application = std::make_unique<QCoreApplication>(argc, argv);
    QTemporaryDir base;
    uint64_t const vieux = 116444736000000000ull + 1000000000ull * 10000000ull;
    uint64_t const recent = 116444736000000000ull + 1700000000ull * 10000000ull;
    for (auto const &[nom, temps] : {std::pair<char const *, uint64_t> {"a.dmp", vieux},
                                     {"b.dmp", recent},
                                     {"c.txt", vieux},
                                     {"d.mdmp", vieux},
                                     {"sous/e.dmp", vieux}}) {
        Ecris(base.filePath(nom), "x");
        ASSERT_TRUE(MetsDateCreationFichier(U(base.filePath(nom)), temps));
    }
    // The cases run in order on one folder, with nothing restored in between. The first deletes
    // nothing, topLevel removes a.dmp and d.mdmp, and recursive then has only sous/e.dmp to
    // delete. b.dmp is too recent and c.txt matches no extension.
    struct Cas {
        char const *nom;
        QList<UniChaine> extensions;
        bool recursif;
        QStringList restants;
    } const cas[] = {
        {"noExtension", {}, true, {"a.dmp", "b.dmp", "c.txt", "d.mdmp", "sous/e.dmp"}},
        {"topLevel", {UniChaine(u"dmp"), UniChaine(u"mdmp")}, false, {"b.dmp", "c.txt", "sous/e.dmp"}},
        {"recursive", {UniChaine(u"dmp")}, true, {"b.dmp", "c.txt"}},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        DMenageFichier menage;
        menage.seuil = QDateTime::fromSecsSinceEpoch(1500000000, Qt::UTC);
        menage.extensions = c.extensions;
        menage.dossier = U(base.path());
        menage.recursif = c.recursif;
        int fini = 0;
        QObject::connect(&menage, &DMenageFichier::finished, [&] { ++fini; });
        // The call is queued, so it runs inside processEvents. The signal finished must come
        // exactly once, even when no file was deleted.
        QMetaObject::invokeMethod(&menage, "PriseExecute", Qt::QueuedConnection);
        QCoreApplication::processEvents();
        EXPECT_EQ(fini, 1);
        for (QString const n : {"a.dmp", "b.dmp", "c.txt", "d.mdmp", "sous/e.dmp"})
            EXPECT_EQ(QFileInfo::exists(base.filePath(n)), c.restants.contains(n)) << n.toStdString();
    }
}

} // namespace
