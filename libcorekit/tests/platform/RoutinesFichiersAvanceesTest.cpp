/*
 * Checks the file routines against real files, links, permissions and processes in temporary
 * folders. The tests build their inputs with Ecris, call a routine, then read the disk back with
 * Lis or QFileInfo, so side effects are verified as well as return values. Trash tests redirect
 * XDG_DATA_HOME, and the editor test installs a recording opener and alert delegate. These, like
 * the working folder, are process-wide and have to be put back before a test ends.
 */
#include <QDir>
#include <QFile>
#include <QDateTime>
#include <QProcess>
#include <QThread>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrl>

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "libcorekit/foundation/SommeControle.h"
#include "libcorekit/platform/Ouvreur.h"
#include "libcorekit/platform/RoutinesFichiers.h"
#include "libcorekit/settings/DAlerteInfo.h"
#include "libcorekit/settings/Localisation.h"

namespace {

UniChaine U(QString const &q)
{
    return UniChaine(q);
}

void Ecris(QString const &chemin, QByteArray const &octets)
{
    // WriteOnly truncates an existing file, and the QFile destructor flushes and closes, so the
    // content is complete on return. If opening fails, the assertion leaves this helper but the
    // calling test goes on.
    QFile f(chemin);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(octets);
}

QByteArray Lis(QString const &chemin)
{
    QFile f(chemin);
    // The marker keeps a file that cannot be opened distinct from an empty one.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<absent>");
}

TEST(RoutinesFichiers, KindsAndLinks)
{
    QTemporaryDir base;
    QDir(base.path()).mkdir("dossier");
    Ecris(base.filePath("f.txt"), "x");
    ASSERT_EQ(::symlink(base.filePath("dossier").toLocal8Bit().constData(), base.filePath("lienD").toLocal8Bit().constData()), 0);
    ASSERT_EQ(::symlink(base.filePath("f.txt").toLocal8Bit().constData(), base.filePath("lienF").toLocal8Bit().constData()), 0);
    // The target does not exist, which gives a link that is neither a folder nor a file when
    // followed.
    ASSERT_EQ(::symlink("/nulle/part", base.filePath("pendant").toLocal8Bit().constData()), 0);
    // Each routine is asked twice: with false it follows links, with true a link no longer counts
    // as its target. So lienD is a folder in the first column and not in the second, and lienF
    // behaves likewise for files.
    struct Cas {
        char const *nom;
        char const *chemin;
        bool dossier, dossierSansLien, fichier, fichierSansLien;
    } const cas[] = {
        {"folder", "dossier", true, true, false, false},   {"file", "f.txt", false, false, true, true},
        {"linkToFolder", "lienD", true, false, false, false}, {"linkToFile", "lienF", false, false, true, false},
        {"dangling", "pendant", false, false, false, false}, {"missing", "absent", false, false, false, false},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        UniChaine const p = U(base.filePath(c.chemin));
        EXPECT_EQ(RoutinesFichier::EstDossier(p, false), c.dossier);
        EXPECT_EQ(RoutinesFichier::EstDossier(p, true), c.dossierSansLien);
        EXPECT_EQ(RoutinesFichier::EstFichier(p, false), c.fichier);
        EXPECT_EQ(RoutinesFichier::EstFichier(p, true), c.fichierSansLien);
    }
    // Neither path exists, so the comparison has to work on the names: both reduce to a/b once the
    // dot, the doubled slash and the trailing slash are dropped.
    EXPECT_TRUE(CompareNomsRepertoires(U(base.filePath("a/./b")), U(base.filePath("a//b/"))));
}

TEST(RoutinesFichiers, WriteReadAndLock)
{
    QTemporaryDir base;
    EXPECT_TRUE(RoutinesFichier::PeutEcrire(U(base.path())));
    EXPECT_FALSE(QFileInfo::exists(base.filePath("aEffacer.txt")));
    // A path that does not exist yet is writable if it could be created, and the probe must leave
    // no file behind.
    EXPECT_TRUE(RoutinesFichier::PeutEcrire(U(base.filePath("nouveau.txt"))));
    EXPECT_FALSE(QFileInfo::exists(base.filePath("nouveau.txt")));
    Ecris(base.filePath("f.txt"), "x");
    EXPECT_FALSE(EstVerrouillayFichier(U(base.filePath("f.txt"))));
    VerrouilleFichier(U(base.filePath("f.txt")));
    EXPECT_TRUE(EstVerrouillayFichier(U(base.filePath("f.txt"))));
    // Root can write to a locked file, so the refusal is checked for other accounts only.
    if (::geteuid() != 0) {
        EXPECT_FALSE(RoutinesFichier::PeutEcrire(U(base.filePath("f.txt"))));
    }
    // Setting the hidden attribute also lifts the lock taken above, an effect callers may not
    // expect.
    RoutinesFichier::MetsAttrCacher(true, U(base.filePath("f.txt")));
    EXPECT_FALSE(EstVerrouillayFichier(U(base.filePath("f.txt"))));
    EXPECT_TRUE(PeutLire(U(base.filePath("f.txt"))));
    // A folder does not count as readable here, even though it can be listed.
    EXPECT_FALSE(PeutLire(U(base.path())));
    EXPECT_FALSE(PeutLire(U(base.filePath("absent"))));
}

TEST(RoutinesFichiers, BinaryAndRtf)
{
    QTemporaryDir base;
    // The name of a case is also its file name. In zeroAtTheEnd the one zero byte follows 200000
    // letters, so a verdict based on the start of the file alone would be wrong. For RTF, the bare
    // prefix is not enough, while the same prefix followed by a version digit and more text is
    // accepted.
    struct Cas {
        char const *nom;
        QByteArray octets;
        bool binaire, rtf;
    } const cas[] = {
        {"empty", QByteArray(), false, false},
        {"text", QByteArray(200000, 'a'), false, false},
        {"zeroAtTheEnd", QByteArray(200000, 'a') + QByteArray(1, '\0'), true, false},
        {"rtfPrefixOnly", QByteArray("{\\rtf"), false, false},
        {"rtf", QByteArray("{\\rtf1\\ansi}"), false, true},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        QString const p = base.filePath(c.nom);
        Ecris(p, c.octets);
        EXPECT_EQ(EstBinaire(U(p)), c.binaire);
        EXPECT_EQ(EstRTF(U(p)), c.rtf);
    }
    // A folder or a missing file gives false, so false does not prove that the path holds text.
    EXPECT_FALSE(EstBinaire(U(base.path())));
    EXPECT_FALSE(EstBinaire(U(base.filePath("absent"))));
}

TEST(RoutinesFichiers, CopyKeepsTheDestinationOnFailure)
{
    QTemporaryDir base;
    Ecris(base.filePath("src.txt"), "nouveau");
    Ecris(base.filePath("dst.txt"), "ancien");
    // Both sources are unusable, one missing and one a folder; the existing destination must
    // survive each attempt.
    EXPECT_FALSE(RoutinesFichier::CopieFichier(U(base.filePath("absent")), U(base.filePath("dst.txt"))));
    EXPECT_FALSE(RoutinesFichier::CopieFichier(U(base.path()), U(base.filePath("dst.txt"))));
    EXPECT_EQ(Lis(base.filePath("dst.txt")), QByteArray("ancien"));
    // An unreadable source fails during the copy itself: the destination stays.
    Ecris(base.filePath("fermee.txt"), "secret");
    // An empty permission set removes all access, so the source exists but cannot be opened by an
    // ordinary account.
    QFile(base.filePath("fermee.txt")).setPermissions(QFileDevice::Permissions());
    if (::geteuid() != 0) {
        EXPECT_FALSE(RoutinesFichier::CopieFichier(U(base.filePath("fermee.txt")), U(base.filePath("dst.txt"))));
        EXPECT_EQ(Lis(base.filePath("dst.txt")), QByteArray("ancien"));
    }
    EXPECT_TRUE(RoutinesFichier::CopieFichier(U(base.filePath("src.txt")), U(base.filePath("dst.txt"))));
    EXPECT_EQ(Lis(base.filePath("dst.txt")), QByteArray("nouveau"));
    // The three are src.txt, dst.txt and fermee.txt. Hidden entries are listed too, so a leftover
    // temporary copy would raise the count.
    EXPECT_EQ(QDir(base.path()).entryList(QDir::Files | QDir::Hidden).size(), 3);
}

// The trash of a test's own: XDG_DATA_HOME moved for the test's length.
struct CorbeilleDeTest {
    // Member order matters: the old value and whether it was set are captured by the initialisers
    // before the constructor body overwrites the variable.
    QTemporaryDir donnees;
    QByteArray ancienne = qgetenv("XDG_DATA_HOME");
    bool avait = qEnvironmentVariableIsSet("XDG_DATA_HOME");
    CorbeilleDeTest() { qputenv("XDG_DATA_HOME", donnees.path().toLocal8Bit()); }
    ~CorbeilleDeTest()
    {
        // An unset variable and an empty one are different states, so an unset one is removed
        // rather than set to empty.
        if (avait)
            qputenv("XDG_DATA_HOME", ancienne);
        else
            qunsetenv("XDG_DATA_HOME");
    }
    QString Fichier(QString const &nom) const { return donnees.path() + QStringLiteral("/Trash/files/") + nom; }
    QString Info(QString const &nom) const
    {
        return donnees.path() + QStringLiteral("/Trash/info/") + nom + QStringLiteral(".trashinfo");
    }
};

// A symbolic link whose target is gone is recycled like any file: it leaves its
// folder for the trash, with its record, and a second one of the same name
// gets a name of its own there.
TEST(RoutinesFichiers, RecyclesADanglingLink)
{
    CorbeilleDeTest corbeille;
    QTemporaryDir dossier;
    QString const lien = dossier.filePath(QStringLiteral("lien orphelin"));
    // Both passes recycle a link of the same name; the loop variable is the name expected in the
    // trash, where the second one receives the suffix .2 because the first is still there.
    for (QString const &nom : {QStringLiteral("lien orphelin"), QStringLiteral("lien orphelin.2")}) {
        SCOPED_TRACE(nom.toStdString());
        ASSERT_EQ(::symlink("/nonexistent/cible", QFile::encodeName(lien).constData()), 0);
        EXPECT_TRUE(RoutinesFichier::EnvoyerFichierALaCorbeille(U(lien), 2));
        // Tests the link itself, since an existence test would follow it and report a dangling
        // link as absent even if it had not moved.
        EXPECT_FALSE(QFileInfo(lien).isSymLink()) << "the link left its folder";
        QFileInfo const recycle(corbeille.Fichier(nom));
        EXPECT_TRUE(recycle.isSymLink());
        EXPECT_EQ(recycle.symLinkTarget(), QStringLiteral("/nonexistent/cible"));
        QByteArray const info = Lis(corbeille.Info(nom));
        EXPECT_TRUE(info.startsWith("[Trash Info]\nPath=")) << info.toStdString();
        // The path is recorded percent-encoded with its slashes kept, so the space in the name
        // becomes %20.
        EXPECT_TRUE(info.contains("Path=" + QUrl::toPercentEncoding(lien, "/") + "\n")) << info.toStdString();
        // The date has the form 2001-02-03T04:05:06, and its line must be the last of the record.
        EXPECT_TRUE(QRegularExpression(QStringLiteral("\\nDeletionDate=\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\\n$"))
                        .match(QString::fromUtf8(info))
                        .hasMatch())
            << info.toStdString();
    }
    // A link whose target exists goes too, and a missing path is refused.
    Ecris(dossier.filePath(QStringLiteral("cible")), "x");
    QString const vivant = dossier.filePath(QStringLiteral("vivant"));
    ASSERT_EQ(::symlink(QFile::encodeName(dossier.filePath(QStringLiteral("cible"))).constData(),
                        QFile::encodeName(vivant).constData()),
              0);
    EXPECT_TRUE(RoutinesFichier::EnvoyerFichierALaCorbeille(U(vivant), 2));
    EXPECT_FALSE(QFileInfo(vivant).isSymLink());
    EXPECT_EQ(Lis(dossier.filePath(QStringLiteral("cible"))), "x") << "the target stays";
    EXPECT_FALSE(RoutinesFichier::EnvoyerFichierALaCorbeille(U(dossier.filePath(QStringLiteral("absent"))), 2));
}

// A new account has no data folder yet: the file still goes to the trash
// under it, never into the working folder.
TEST(RoutinesFichiers, RecyclesIntoATrashWhoseFoldersDoNotExistYet)
{
    QTemporaryDir racine;
    QTemporaryDir travail;
    // Neither neuf nor share exists, so the whole chain of parents has to be created along with
    // the trash.
    QString const donnees = racine.filePath(QStringLiteral("neuf/share"));
    QByteArray const ancienne = qgetenv("XDG_DATA_HOME");
    bool const avait = qEnvironmentVariableIsSet("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", donnees.toLocal8Bit());
    QString const ancienDossier = QDir::currentPath();
    // An empty working folder makes a trash wrongly created under a relative path visible in the
    // listing below.
    QDir::setCurrent(travail.path());
    QTemporaryDir dossier;
    QString const fichier = dossier.filePath(QStringLiteral("a.atq"));
    Ecris(fichier, "mots");
    EXPECT_TRUE(RoutinesFichier::EnvoyerFichierALaCorbeille(U(fichier), 2));
    EXPECT_FALSE(QFileInfo::exists(fichier));
    EXPECT_EQ(Lis(donnees + QStringLiteral("/Trash/files/a.atq")), "mots");
    EXPECT_TRUE(QFileInfo::exists(donnees + QStringLiteral("/Trash/info/a.atq.trashinfo")));
    EXPECT_TRUE(QDir(travail.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
    // The checks above are EXPECT ones, which do not leave the test, so this restoration is
    // reached even when they fail. Going back first also means the process is not left in a folder
    // about to be deleted.
    QDir::setCurrent(ancienDossier);
    if (avait)
        qputenv("XDG_DATA_HOME", ancienne);
    else
        qunsetenv("XDG_DATA_HOME");
}

// Where no trash can be made (the data folder is a file), the file stays
// where it was and the caller hears of it: it never goes to a trash made in
// the working folder.
TEST(RoutinesFichiers, NoTrashWhereItsFoldersCannotBeMade)
{
    QTemporaryDir racine;
    QTemporaryDir travail;
    Ecris(racine.filePath(QStringLiteral("fichier")), "pas un dossier");
    QByteArray const ancienne = qgetenv("XDG_DATA_HOME");
    bool const avait = qEnvironmentVariableIsSet("XDG_DATA_HOME");
    // A path that goes through a regular file cannot be created by any account, root included, so
    // this case needs no permission check.
    qputenv("XDG_DATA_HOME", racine.filePath(QStringLiteral("fichier/share")).toLocal8Bit());
    QString const ancienDossier = QDir::currentPath();
    QDir::setCurrent(travail.path());
    QTemporaryDir dossier;
    QString const fichier = dossier.filePath(QStringLiteral("a.atq"));
    Ecris(fichier, "mots");
    EXPECT_FALSE(RoutinesFichier::EnvoyerFichierALaCorbeille(U(fichier), 2));
    // The content is compared, not just the existence: a failed recycling must leave the file
    // intact.
    EXPECT_EQ(Lis(fichier), "mots");
    EXPECT_TRUE(QDir(travail.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
    QDir::setCurrent(ancienDossier);
    if (avait)
        qputenv("XDG_DATA_HOME", ancienne);
    else
        qunsetenv("XDG_DATA_HOME");
}

TEST(RoutinesFichiers, SegmentChecksums)
{
    QTemporaryDir base;
    QByteArray octets(2500, 0);
    // The pattern repeats after 256 bytes, and 1000 is not a multiple of 256, so the segments
    // start at different points and a swapped or repeated segment would show.
    for (int i = 0; i < octets.size(); ++i)
        octets[i] = static_cast<char>(i * 7);
    Ecris(base.filePath("f"), octets);
    Ecris(base.filePath("g"), octets.left(2000));
    auto const crc = [](QByteArray const &b) {
        return static_cast<unsigned long>(
            nbk::crc32(0, reinterpret_cast<unsigned char const *>(b.constData()), static_cast<uint32_t>(b.size())));
    };
    // With segments of 1000, the 2500 bytes give checksums for 1000, 1000 and the remaining 500
    // bytes, in file order.
    EXPECT_EQ(DonneCRCSegmentsFichier(1000, U(base.filePath("f"))),
              (std::list<unsigned long> {crc(octets.left(1000)), crc(octets.mid(1000, 1000)), crc(octets.mid(2000))}));
    // A length that is an exact multiple of the segment size adds no empty segment at the end.
    EXPECT_EQ(DonneCRCSegmentsFichier(1000, U(base.filePath("g"))).size(), 2u);
    // A missing file gives a list holding a single 0, not an empty list.
    EXPECT_EQ(DonneCRCSegmentsFichier(1000, U(base.filePath("absent"))), (std::list<unsigned long> {0}));
}

TEST(RoutinesFichiers, IdentityTimeAndUse)
{
    QTemporaryDir base;
    Ecris(base.filePath("f"), "x");
    auto const id = RoutinesGeneralesWin::DonneIDFichierSelonSystemeFichiers(U(base.filePath("f")));
    EXPECT_TRUE(QRegularExpression("^0x[0-9a-f]{8}$").match(static_cast<QString>(id.idVolume)).hasMatch());
    EXPECT_TRUE(QRegularExpression("^0x[0-9a-f]{16}$").match(static_cast<QString>(id.idFichier)).hasMatch());
    struct stat s {};
    ::stat(base.filePath("f").toLocal8Bit().constData(), &s);
    // The file identifier is the inode number in hexadecimal, padded with zeros to 16 digits:
    // inode 255 reads 0x00000000000000ff.
    EXPECT_EQ(static_cast<QString>(id.idFichier), QStringLiteral("0x%1").arg(uint64_t(s.st_ino), 16, 16, QLatin1Char('0')));
    EXPECT_TRUE(RoutinesGeneralesWin::DonneIDFichierSelonSystemeFichiers(U(base.filePath("absent"))).idVolume.EstVide());

    QFile f(base.filePath("f"));
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(QDateTime::fromSecsSinceEpoch(1000000000, Qt::UTC), QFileDevice::FileModificationTime));
    f.close();
    // A modification date set afterwards is no creation date: the birth time,
    // where the file system keeps one, is the file's making, a moment ago.
    std::optional<double> const naissance = RoutinesFichier::DonneDateCreation(U(base.filePath("f")));
    // An absent value also passes this check, which covers file systems that keep no birth time.
    EXPECT_NE(naissance, std::optional<double>(1000000000.0));
    if (naissance)
        EXPECT_NEAR(*naissance, double(QDateTime::currentSecsSinceEpoch()), 120.0);
    EXPECT_FALSE(RoutinesFichier::DonneDateCreation(U(base.filePath("absent"))).has_value());

    // Held open by this process only: not in use by another.
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_FALSE(EstEnUtilisation(U(base.filePath("f"))));
    f.close();
    QProcess autre;
    // The shell receives the path as $0 and opens it on descriptor 3, then sleeps so that the file
    // stays open while it is being looked for.
    autre.start("sh", {"-c", "exec 3<\"$0\"; sleep 5", base.filePath("f")});
    ASSERT_TRUE(autre.waitForStarted());
    bool vu = false;
    // A started process may not have run its redirection yet, so the check is repeated, with
    // pauses adding up to about one second.
    for (int i = 0; i < 50 && !vu; ++i) {
        vu = EstEnUtilisation(U(base.filePath("f")));
        if (!vu)
            QThread::msleep(20);
    }
    EXPECT_TRUE(vu);
    autre.kill();
    autre.waitForFinished();
    EXPECT_FALSE(EstEnUtilisation(U(base.filePath("absent"))));
}

// Stands in for the real opener: it notes the command line and reports success without launching
// anything.
class Enregistreur : public Ouvreur {
public:
    bool Lance(QString const &programme, QStringList const &arguments) override
    {
        appels << programme + u' ' + arguments.join(u' ');
        return true;
    }
    QStringList appels;
};

class Alertes : public DAlerteDeleguay {
public:
    int TraiteDAlerte(DAlerteInfo const &a) override
    {
        messages << static_cast<QString>(a.DonneMessage());
        return 0;
    }
    // Both alert entry points feed the same list, so the test need not know which one a routine
    // uses.
    int TraiteDAlerteRappel(DAlerteInfo const &a, UniChaine const &) override { return TraiteDAlerte(a); }
    QStringList messages;
};

TEST(RoutinesFichiers, DefaultEditorThroughTheOpener)
{
    QTemporaryDir base;
    Ecris(base.filePath("doc.odt"), "x");
    auto enregistreur = std::make_unique<Enregistreur>();
    // The plain pointer is taken before ownership moves to the opener registry. It is read only
    // while the recorder is installed, before the former opener returns.
    Enregistreur *e = enregistreur.get();
    auto ancien = Ouvreur::Remplace(std::move(enregistreur));
    Alertes alertes;
    DAlerteDeleguay::MetsDAlerteDeleguay(&alertes);
    ContexteLocalisation contexte;
    EXPECT_TRUE(LancerFichierEditeurParDefautDuSysteme(U(base.filePath("doc.odt")), true, contexte, DLocale()));
    EXPECT_EQ(e->appels, QStringList({"xdg-open " + base.filePath("doc.odt")}));
    EXPECT_FALSE(LancerFichierEditeurParDefautDuSysteme(U(base.filePath("absent.xyz")), true, contexte, DLocale()));
    // The delegate is a local object known by its address, so it is withdrawn before it goes out
    // of scope.
    DAlerteDeleguay::MetsDAlerteDeleguay(nullptr);
    Ouvreur::Remplace(std::move(ancien));
    // Placed after both restorations because a failed ASSERT leaves the test at once. One message
    // in total also shows that opening the existing document raised no alert.
    ASSERT_EQ(alertes.messages.size(), 1);
    // The type named in the message is the extension in capitals: absent.xyz gives XYZ.
    EXPECT_TRUE(alertes.messages[0].endsWith(QStringLiteral("de type XYZ."))) << alertes.messages[0].toStdString();
}

} // namespace
