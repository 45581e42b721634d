/*
 * Checks zip extraction and single-entry reads, whole-file reads and digests, version and date
 * helpers, text codecs, and strings passed through shared memory. Archives are built on the spot
 * with minizip's writer, then extracted, cut or corrupted, so no sample file is needed. The
 * extraction limit outlives a single test, and the archive fixture puts it back after each one.
 * The shared-memory tests use a fresh key each time, and one of them starts this same executable
 * again as a second process to read what the first wrote.
 */
#include "libcorekit/settings/RoutinesFichiersQt.h"

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSharedMemory>
#include <QTemporaryDir>
#include <QTextCodec>
#include <QUuid>

#include <gtest/gtest.h>

#include <zip.h>

#include "libcorekit/foundation/TamponMemoire.h"

namespace {

using namespace RoutinesGeneralesQt;

// One entry of a test archive: its name's bytes, whether the UTF-8 flag is set,
// its content.
struct Entree {
    // Kept as raw bytes so that a test can store names that are not valid UTF-8. The name is
    // handed to minizip as a C string and so ends at its first zero byte.
    QByteArray nom;
    QByteArray contenu;
    bool utf8 = true;
};

// Writes the archive with minizip's own writer.
void EcrisZip(QString const &chemin, std::vector<Entree> const &entrees)
{
    zipFile zf = zipOpen64(chemin.toUtf8().constData(), APPEND_STATUS_CREATE);
    ASSERT_NE(zf, nullptr);
    for (Entree const &e : entrees) {
        zip_fileinfo info{};
        // The value 0x800 is the zip flag bit that declares the name as UTF-8; without it the
        // reader is expected to take the name as code page 437. The negative window size asks for
        // raw deflate data with no zlib header, as zip entries require.
        ASSERT_EQ(zipOpenNewFileInZip4_64(zf, e.nom.constData(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                          Z_DEFAULT_COMPRESSION, 0, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY, nullptr, 0, 0,
                                          e.utf8 ? 0x800 : 0, 0),
                  ZIP_OK);
        // An entry without content, such as the folder "sous/", is opened and closed with nothing
        // written between.
        if (!e.contenu.isEmpty()) {
            ASSERT_EQ(zipWriteInFileInZip(zf, e.contenu.constData(), static_cast<unsigned>(e.contenu.size())), ZIP_OK);
        }
        ASSERT_EQ(zipCloseFileInZip(zf), ZIP_OK);
    }
    ASSERT_EQ(zipClose(zf, nullptr), ZIP_OK);
}

// A file that cannot be opened and an empty file both give an empty array, so only a comparison
// with non-empty content proves that the file was read.
QByteArray Lis(QString const &chemin)
{
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Opening with WriteOnly alone truncates an existing file, so nothing of the old content remains
// after the new bytes.
void Ecris(QString const &chemin, QByteArray const &octets)
{
    QFile f(chemin);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(octets);
}

// Archives are written beside the destination folder, not in it. An entry that climbs one level
// with ".." would therefore land in dossier, where a test can look for it.
class ArchivesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dossier.isValid());
        destination = dossier.filePath("dest");
        ASSERT_TRUE(QDir().mkpath(destination));
    }
    // The limit is set through a free function and would carry over into the next test. Restoring
    // 1 GiB here also covers a test that stops early on a failed assertion after lowering it.
    void TearDown() override { MetsLimiteExtraction(uint64_t(1) << 30); }
    // Two archives made under the same name in one test overwrite each other, so tests that need
    // several pass their own nom.
    QString Archive(std::vector<Entree> const &entrees, QString const &nom = "a.zip")
    {
        QString const chemin = dossier.filePath(nom);
        EcrisZip(chemin, entrees);
        return chemin;
    }
    bool Decompresse(QString const &archive)
    {
        return DecompresseFichierZippay(UniChaine(archive), UniChaine(destination));
    }
    QTemporaryDir dossier;
    QString destination;
};

TEST_F(ArchivesTest, ExtractsFoldersAndFilesWithTheirAccents)
{
    // No folder entry comes before "profond/a/b.txt", so the extraction has to create both parents
    // itself. The third name leaves the UTF-8 flag unset.
    QString const zip = Archive({
        {"sous/", ""},
        {"sous/élève.txt", "accentué"},
        {"caf\x82.txt", "cp437", false}, // 0x82 is é in code page 437
        {"profond/a/b.txt", "b"},
    });
    ASSERT_TRUE(Decompresse(zip));
    EXPECT_TRUE(QFileInfo(destination + "/sous").isDir());
    EXPECT_EQ(Lis(destination + "/sous/élève.txt"), QByteArray("accentué"));
    EXPECT_EQ(Lis(destination + "/café.txt"), QByteArray("cp437"));
    EXPECT_EQ(Lis(destination + "/profond/a/b.txt"), QByteArray("b")) << "missing parents are made";

    // Extracting again over existing files replaces their content.
    Ecris(destination + "/profond/a/b.txt", "ancien contenu plus long");
    // The content just put in place is longer than the one-byte entry, so any old bytes left
    // behind would show in the comparison.
    ASSERT_TRUE(Decompresse(zip));
    EXPECT_EQ(Lis(destination + "/profond/a/b.txt"), QByteArray("b"));
}

TEST_F(ArchivesTest, HostileNamesAreRefused)
{
    // The name a/../../x.txt enters a, comes back to the destination, then climbs to its parent,
    // so looking only at the start of a name would miss it. Backslashes count as separators and a
    // drive letter as absolute, whatever the platform. For length, 260 bytes is already refused
    // while the 200 used at the end passes.
    struct Cas {
        char const *nom;
        QByteArray entree;
    } const cas[] = {
        {"remonte", "../x.txt"},
        {"remonte_au_milieu", "a/../../x.txt"},
        {"remonte_antislash", "a\\..\\..\\x.txt"},
        {"absolu", "/tmp/x.txt"},
        {"absolu_antislash", "\\x.txt"},
        {"lecteur", "C:/x.txt"},
        {"trop_long", QByteArray(300, 'n')},
        {"juste_260", QByteArray(260, 'n')},
    };
    for (auto const &c : cas) {
        SCOPED_TRACE(c.nom);
        // The refused entry sits between two plain ones, which shows that entries are handled in
        // archive order and that the first refusal ends the run without undoing earlier files.
        QString const zip = Archive({{"avant.txt", "1"}, {c.entree, "hostile"}, {"apres.txt", "3"}},
                                    QString::fromLatin1(c.nom) + ".zip");
        EXPECT_FALSE(Decompresse(zip));
        EXPECT_TRUE(QFile::exists(destination + "/avant.txt")) << "entries before the refused one stay";
        EXPECT_FALSE(QFile::exists(destination + "/apres.txt")) << "the extraction stops there";
        EXPECT_FALSE(QFile::exists(dossier.filePath("x.txt")));
        // Emptied after each case, so that the avant.txt seen in the next case can only come from
        // its own archive.
        QDir(destination).removeRecursively();
        QDir().mkpath(destination);
    }
    // A long name below the limit is fine.
    QString const zip = Archive({{QByteArray(200, 'n'), "ok"}}, "long.zip");
    EXPECT_TRUE(Decompresse(zip));
}

TEST_F(ArchivesTest, DamagedTruncatedAndOversizedArchivesFailCleanly)
{
    QByteArray contenu;
    // The numbers run 0, 7919, 5831 and so on (2 * 7919 = 15838, less 10007). This varied text
    // does not shrink to almost nothing, so the compressed data is long enough to be damaged in
    // the middle.
    for (int i = 0; i < 5000; ++i)
        contenu += QByteArray::number(i * 7919 % 10007) + ' ';
    QString const zip = Archive({{"gros.txt", contenu}});
    QByteArray const octets = Lis(zip);

    // Truncated.
    for (qsizetype taille : {qsizetype(0), qsizetype(10), octets.size() / 2, octets.size() - 10}) {
        SCOPED_TRACE(taille);
        QString const coupe = dossier.filePath("coupe.zip");
        Ecris(coupe, octets.left(taille));
        EXPECT_FALSE(Decompresse(coupe));
        UniChaine sortie;
        EXPECT_FALSE(DonneContenuFichier(UniChaine(coupe), u"gros.txt", UniChaine::kCodageUTF8, eFormatFichierTexte,
                                         &sortie));
    }
    // Damaged data: the entry's bytes no longer inflate to what its header says.
    QByteArray abime = octets;
    // The local header takes 30 bytes and the name "gros.txt" 8 more, so offset 60 lies in the
    // compressed data. The directory at the end of the file stays intact: the archive opens and
    // the failure comes only while the entry is inflated.
    for (qsizetype i = 60; i < 200; ++i)
        abime[i] = static_cast<char>(abime[i] ^ 0x5A);
    QString const chemin = dossier.filePath("abime.zip");
    Ecris(chemin, abime);
    Ecris(destination + "/gros.txt", "garde");
    EXPECT_FALSE(Decompresse(chemin));
    EXPECT_EQ(Lis(destination + "/gros.txt"), QByteArray("garde")) << "a failed entry replaces nothing";

    // More bytes than the limit.
    MetsLimiteExtraction(1000);
    EXPECT_FALSE(Decompresse(zip));
    UniChaine sortie;
    EXPECT_FALSE(DonneContenuFichier(UniChaine(zip), u"gros.txt", UniChaine::kCodageUTF8, eFormatFichierTexte, &sortie));
    MetsLimiteExtraction(uint64_t(1) << 30);
    EXPECT_TRUE(Decompresse(zip));
    EXPECT_EQ(Lis(destination + "/gros.txt"), contenu);

    // Missing archive, archive without entries, not an archive.
    EXPECT_FALSE(Decompresse(dossier.filePath("absent.zip")));
    // An archive that is well formed but holds no entry counts as a failure, not as an extraction
    // with nothing to do.
    EXPECT_FALSE(Decompresse(Archive({}, "vide.zip")));
    Ecris(dossier.filePath("texte.zip"), "ceci n'est pas une archive");
    EXPECT_FALSE(Decompresse(dossier.filePath("texte.zip")));
}

TEST_F(ArchivesTest, ReadsOneEntryTrimmedByItsFormat)
{
    // The words around the JSON and XML payloads are there to be trimmed off. In desequilibre.json
    // two braces open and one closes, so no complete object is ever found.
    QString const zip = Archive({
        {"Dossier/Version.json", "garbage {\"a\": {\"b\": 1}, \"c\": \"}\"} trailing"},
        {"desequilibre.json", "x {\"a\": {\"b\": 1}"},
        {"sans.json", "rien"},
        {"page.xml", "<a><b>t</b></a> apres"},
        {"latin.txt", "caf\xe9"},
        {"sans_balise.xml", "texte"},
        {QByteArray(256, 'n'), "long"},
    });
    UniChaine const archive(zip);
    // Entry names are matched without regard to case: dossier/VERSION.json finds
    // Dossier/Version.json. In that entry the brace depth goes 1, 2, back to 1 after "b", then to
    // 0 at the brace inside the quoted text, where the result ends. Failing cases carry a null
    // attendu, and the content of sortie is then not checked.
    struct Cas {
        char const *nom;
        char16_t const *entree;
        eFormatFichierVersion format;
        UniChaine::Codage codage;
        bool reussit;
        char16_t const *attendu;
    } const cas[] = {
        // Quotes are not considered: the "}" inside a string closes the object.
        {"json", u"dossier/VERSION.json", eFormatFichierJson, UniChaine::kCodageUTF8, true, u"{\"a\": {\"b\": 1}, \"c\": \"}"},
        {"json_desequilibre", u"desequilibre.json", eFormatFichierJson, UniChaine::kCodageUTF8, false, nullptr},
        {"json_sans_accolade", u"sans.json", eFormatFichierJson, UniChaine::kCodageUTF8, false, nullptr},
        {"balises", u"page.xml", eFormatFichierBalises, UniChaine::kCodageUTF8, true, u"<a><b>t</b></a>"},
        {"sans_balise", u"sans_balise.xml", eFormatFichierBalises, UniChaine::kCodageUTF8, false, nullptr},
        {"texte_latin", u"latin.txt", eFormatFichierTexte, UniChaine::kCodageWinLatin1, true, u"café"},
        {"absente", u"absente.txt", eFormatFichierTexte, UniChaine::kCodageUTF8, false, nullptr},
    };
    for (auto const &c : cas) {
        SCOPED_TRACE(c.nom);
        UniChaine sortie;
        EXPECT_EQ(DonneContenuFichier(archive, c.entree, c.codage, c.format, &sortie), c.reussit);
        if (c.attendu) {
            EXPECT_EQ(sortie, UniChaine(c.attendu));
        }
    }
    UniChaine sortie;
    // The archive does hold an entry with exactly this name, so the refusal comes from the length
    // and not from a missing entry.
    EXPECT_FALSE(DonneContenuFichier(archive, UniChaine(QString(256, u'n')), UniChaine::kCodageUTF8,
                                     eFormatFichierTexte, &sortie))
        << "names of 256 bytes or more are never found";
    // The variable starts with text in it to show that the result replaces the old value and is
    // not appended.
    UniChaine json(u"prefixe ");
    EXPECT_TRUE(DonneContenuFichierJson(archive, u"Dossier/Version.json", UniChaine::kCodageUTF8, &json));
    EXPECT_EQ(json, UniChaine(u"{\"a\": {\"b\": 1}, \"c\": \"}"));
}

TEST(RoutinesFichiersQt, WholeFileReadsAndDigests)
{
    QTemporaryDir dossier;
    QString const chemin = dossier.filePath("f.bin");
    // The explicit length keeps the zero byte and the z after it; without it the text would stop
    // after five bytes. The seven bytes give seven characters as Latin-1 and six as UTF-8, where
    // C3 A9 is one character.
    Ecris(chemin, QByteArray("caf\xc3\xa9\x00z", 7));
    EXPECT_EQ(ContenuFichier(chemin), QString::fromLatin1("caf\xc3\xa9\x00z", 7));
    EXPECT_EQ(ContenuFichierUtf8(chemin), QString::fromUtf8("caf\xc3\xa9\x00z", 7));
    EXPECT_EQ(ContenuFichierBase64(chemin), QStringLiteral("Y2Fmw6kAeg=="));
    for (QString const &c : {ContenuFichier("/absent"), ContenuFichierUtf8("/absent"), ContenuFichierBase64("/absent")})
        EXPECT_TRUE(c.isEmpty());

    QByteArray const attendu = QCryptographicHash::hash(QByteArray("caf\xc3\xa9\x00z", 7), QCryptographicHash::Sha256);
    // The block size must not change the digest. Sizes 1 and 3 split the seven bytes into several
    // reads, 1000 takes them in one, and zero or a negative size must still hash the whole file.
    for (int64_t bloc : {int64_t(0), int64_t(-1), int64_t(1), int64_t(3), int64_t(1000)})
        EXPECT_EQ(CalculeHashFichier(UniChemin(UniChaine(chemin)), QCryptographicHash::Sha256, bloc), attendu) << bloc;
    EXPECT_TRUE(CalculeHashFichier(UniChemin(UniChaine(u"/absent")), QCryptographicHash::Sha256, 0).isEmpty());

    // The buffer can hold 16 bytes but only 3 are put in. The expected values are the well-known
    // digests of "abc", so the hash must cover the length in use and not the capacity.
    nbk::TamponMemoire tampon(16);
    tampon.Mets("abc", 3);
    EXPECT_EQ(RoutinesGenerales::HacherContenu(tampon, RoutinesGenerales::eAlgoMD5),
              UniChaine(u"900150983cd24fb0d6963f7d28e17f72"));
    EXPECT_EQ(RoutinesGenerales::HacherContenu(tampon, RoutinesGenerales::eAlgoSHA1),
              UniChaine(u"a9993e364706816aba3e25717850c26c9cd0d89d"));
    EXPECT_EQ(RoutinesGenerales::HacherContenu(tampon, RoutinesGenerales::eAlgoSHA256).Longueur(), 64);
    try {
        // An unknown algorithm throws instead of returning an empty text, and the exact message is
        // checked too.
        RoutinesGenerales::HacherContenu(tampon, static_cast<RoutinesGenerales::eAlgoHachage>(3));
        ADD_FAILURE() << "no exception";
    } catch (std::runtime_error const &e) {
        EXPECT_STREQ(e.what(), "Algorithme inconnu");
    }
}

TEST(RoutinesFichiersQt, QtVersionRandomTextsAndDates)
{
    // No version number is negative, so the starting value -5 shows whether the call filled the
    // variable. Each pointer may also be null, as the call below with three of them shows.
    int majeur = -5, mineur = -5, patch = -5;
    QString const version = DonneVersionQt(&majeur, &mineur, &patch);
    EXPECT_EQ(version, QString::fromLatin1(qVersion()));
    EXPECT_EQ(majeur, QT_VERSION_MAJOR);
    EXPECT_EQ(DonneVersionQt(nullptr, nullptr, nullptr), version);
    // A patch of -1 is left out of the comparison. The result has the sign of the running version
    // against the one given, decided by the first part that differs: majeur - 1 with 99 and 99
    // still gives 1.
    EXPECT_EQ(CompareVersionQt(majeur, mineur, -1), 0);
    EXPECT_EQ(CompareVersionQt(majeur, mineur, patch), 0);
    EXPECT_EQ(CompareVersionQt(majeur, mineur, patch + 1), -1);
    EXPECT_EQ(CompareVersionQt(majeur, mineur + 1, 0), -1);
    EXPECT_EQ(CompareVersionQt(majeur - 1, 99, 99), 1);
    EXPECT_EQ(CompareVersionQt(majeur, mineur - 1, 99), 1);

    // Exactly n characters, letters and digits, not twice the same.
    for (int n : {0, 1, 5, 64}) {
        QString const s = DonneChaineAleatoire(n);
        EXPECT_EQ(s.size(), n);
        for (QChar c : s)
            EXPECT_TRUE(c.isDigit() || (c.unicode() < 128 && c.isLetter())) << int(c.unicode());
    }
    EXPECT_TRUE(DonneChaineAleatoire(-1).isEmpty());
    EXPECT_NE(DonneChaineAleatoire(32), DonneChaineAleatoire(32));

    QDate const aujourdhui = QDate::currentDate();
    QDate const hier = aujourdhui.addDays(-1);
    QDate const demain = aujourdhui.addDays(1);
    // The current day is not yet past; the answer turns true from the day before.
    EXPECT_FALSE(PassayDate(aujourdhui.year(), aujourdhui.month(), aujourdhui.day()));
    EXPECT_TRUE(PassayDate(hier.year(), hier.month(), hier.day()));
    EXPECT_FALSE(PassayDate(demain.year(), demain.month(), demain.day()));
    EXPECT_TRUE(PassayDate(2023, 2, 30)) << "an invalid date is past";
}

TEST(RoutinesFichiersQt, EveryEncodingTypeHasItsCodec)
{
    using namespace RoutinesEncodage;
    // Each codec decodes a byte or two that tell it from the others.
    struct Cas {
        // The bytes are chosen so that a neighbouring codec would give another text: 0x80 is the
        // euro sign in Windows-1252 but the control character U+0080 in ISO 8859-1. UTF-16 samples
        // need an explicit length because one of their two bytes is zero, which would otherwise
        // end the array.
        char const *nom;
        eTypeEncodage type;
        QByteArray octets;
        QString texte;
    } const cas[] = {
        {"utf8", kUTF8, "\xC3\xA9", QStringLiteral("é")},
        {"utf8_bom", kUTF8BOM, "\xC3\xA9", QStringLiteral("é")},
        {"windows_1252", kWindows1252, "\x80", QStringLiteral("€")},
        {"macintosh", kMacintosh, "\x8E", QStringLiteral("é")},
        {"iso_8859_1", kISO88591, "\x80\xE9", QStringLiteral("\u0080é")},
        {"utf16le", kUTF16LE, QByteArray("\xE9\x00", 2), QStringLiteral("é")},
        {"utf16le_bom", kUTF16LEBOM, QByteArray("\xE9\x00", 2), QStringLiteral("é")},
        {"utf16be", kUTF16BE, QByteArray("\x00\xE9", 2), QStringLiteral("é")},
        {"utf16be_bom", kUTF16BEBOM, QByteArray("\x00\xE9", 2), QStringLiteral("é")},
        {"inconnu_en_utf8", kInconnu, "\xC3\xA9", QStringLiteral("é")},
    };
    for (auto const &c : cas) {
        SCOPED_TRACE(c.nom);
        QTextCodec *codec = DonneCodecViaTypeCodage(c.type);
        ASSERT_NE(codec, nullptr);
        EXPECT_EQ(codec->toUnicode(c.octets), c.texte);
    }
    // The named value kInconnu falls back to UTF-8 in the table above, while a number outside the
    // enumeration gives null, so a caller passing an unchecked value must test the pointer.
    EXPECT_EQ(DonneCodecViaTypeCodage(static_cast<eTypeEncodage>(42)), nullptr) << "\"Inconnu\" names no codec";
}

// Shared-memory keys are visible to the whole machine. A fixed key could meet a segment left by an
// earlier run or used by another run at the same time.
QString CleUnique()
{
    return QStringLiteral("quorvel-test-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
}

TEST(MemoirePartagee, BetweenTwoObjects)
{
    QString const cle = CleUnique();
    // The segment lives only while some object is attached to it, so this one must stay in scope
    // for as long as others read.
    QSharedMemory memoire;
    ASSERT_TRUE(MettreChaineDansMemoirePartagee(memoire, cle, QStringLiteral("élève ✓")));
    EXPECT_EQ(RecupererChaineDepuisMemoirePartagee(cle), QStringLiteral("élève ✓"));
    // Again with another text: the object detaches and makes a new segment.
    ASSERT_TRUE(MettreChaineDansMemoirePartagee(memoire, cle, QString()));
    EXPECT_EQ(RecupererChaineDepuisMemoirePartagee(cle), QString());
    // This was the last attachment, so detaching removes the segment. A reader gets the same empty
    // string for a missing segment as for a stored empty text and cannot tell them apart.
    memoire.detach();
    EXPECT_EQ(RecupererChaineDepuisMemoirePartagee(cle), QString()) << "the segment is gone";
    EXPECT_EQ(RecupererChaineDepuisMemoirePartagee(CleUnique()), QString());
}

TEST(MemoirePartagee, AReadStopsAtTheSegmentsEnd)
{
    // A segment written without its terminating zero.
    QString const cle = CleUnique();
    QSharedMemory memoire(cle);
    // Eight bytes hold exactly four 16-bit units, which the loop below fills, so the reader has to
    // stop on the size of the segment.
    ASSERT_TRUE(memoire.create(8));
    ASSERT_TRUE(memoire.lock());
    auto *unites = static_cast<char16_t *>(memoire.data());
    for (int i = 0; i < 4; ++i)
        unites[i] = u'A';
    ASSERT_TRUE(memoire.unlock());
    EXPECT_EQ(RecupererChaineDepuisMemoirePartagee(cle), QStringLiteral("AAAA"));
}

// The child process of the next test: reads the key it is given and prints what
// it found. Skipped when run on its own.
TEST(MemoirePartagee, ProcessusLecteur)
{
    QByteArray const cle = qgetenv("QUORVEL_TEST_CLE_MEMOIRE");
    // In a normal run of the whole suite the variable is not set, and the test is skipped instead
    // of failing for want of a key.
    if (cle.isEmpty())
        GTEST_SKIP() << "run by BetweenTwoProcesses";
    QString const texte = RecupererChaineDepuisMemoirePartagee(QString::fromUtf8(cle));
    // The text goes to a file because GoogleTest writes its own report to standard output, where
    // the two would mix.
    QFile sortie(QString::fromUtf8(qgetenv("QUORVEL_TEST_SORTIE_MEMOIRE")));
    ASSERT_TRUE(sortie.open(QIODevice::WriteOnly));
    sortie.write(texte.toUtf8());
}

TEST(MemoirePartagee, BetweenTwoProcesses)
{
    QTemporaryDir dossier;
    QString const cle = CleUnique();
    QString const fichier = dossier.filePath("lu.txt");
    QSharedMemory memoire;
    QString const texte = QStringLiteral("d'un processus à l'autre");
    ASSERT_TRUE(MettreChaineDansMemoirePartagee(memoire, cle, texte));
    QProcess enfant;
    // setProcessEnvironment replaces the child's whole environment, so the current one is copied
    // first and the two variables are added to it.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QUORVEL_TEST_CLE_MEMOIRE", cle);
    env.insert("QUORVEL_TEST_SORTIE_MEMOIRE", fichier);
    enfant.setProcessEnvironment(env);
    // The link /proc/self/exe resolves to the running test program, which ties this test to Linux.
    // The filter names the reader test alone; without it the child would run this test too and
    // start a child of its own.
    enfant.start(QFileInfo("/proc/self/exe").canonicalFilePath(),
                 {"--gtest_filter=MemoirePartagee.ProcessusLecteur", "--gtest_brief=1"});
    ASSERT_TRUE(enfant.waitForFinished(60000));
    // A skipped test also exits with 0, so this check alone does not prove that the child read
    // anything. The file comparison does: with no file, Lis gives an empty array, which differs
    // from texte.
    EXPECT_EQ(enfant.exitCode(), 0) << enfant.readAllStandardOutput().constData();
    EXPECT_EQ(QString::fromUtf8(Lis(fichier)), texte);
}

} // namespace
