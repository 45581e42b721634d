/*
 * Tests the corrector's state store on real files in temporary folders: how names are formed and
 * recognised, reading with fallback to older versions, writing through a temporary file, choosing
 * a slot, pruning, listing and clearing. The StockEtats fixture initialises one store on a fresh
 * subfolder and gives it two clocks that read the fixture's own fields, so the present and the
 * elapsed time are under the test's control. Several tests are tables whose rows lay out files,
 * run one operation and compare what remains. In OuvreFichierEtat, 1 opens for writing and 2 for
 * reading.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include <QByteArray>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include "Quorvel/corrector/StockEtatsCorrection.h"
#include "libcorekit/foundation/FichierAvecTampon.h"

namespace {

// The store's present in these tests. File dates are offsets from it, so results do not depend on
// the day of the run.
constexpr int64_t kMaintenant = 1'800'000'000;
constexpr int64_t kJour = 86400;

// Computes the expected names: 64 lowercase hexadecimal digits, the form the store accepts as an
// identifier.
QString Hex(QByteArray const &octets)
{
    return QString::fromLatin1(QCryptographicHash::hash(octets, QCryptographicHash::Sha256).toHex());
}

UniChaine U(QString const &q) { return UniChaine(q); }

// Hashes its text, so a non-empty text gives a valid store name even when it is a path with
// slashes.
IdentificateurDocument Id(QString const &texte) { return IdentificateurDocument(U(texte), true); }

// The slots in the set's order.
std::vector<QString> Emplacements(StockEtatsCorrection const &stock)
{
    std::vector<QString> noms;
    for (IdentificateurDocument const &e : stock.DonneEmplacements())
        noms.push_back(QString(e));
    return noms;
}

// A temporary folder holding a store on its subfolder "etats", with fixed clocks.
class StockEtats : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(racine.isValid());
        dossier = racine.filePath(QStringLiteral("etats"));
        // The lambdas read the fields at each call, so a change to maintenant or ms moves the
        // store's time at once.
        stock.MetsHorloges([this] { return maintenant; }, [this] { return ms; });
        // The subfolder does not exist yet. Tests write into it right after SetUp and so rely on
        // Initialise to make it.
        stock.Initialise(UniChemin(dossier), 1);
    }

    QString Chemin(QString const &nom) const { return dossier + u'/' + nom; }

    // A file of the folder, its content, its modification date.
    void Ecris(QString const &nom, QByteArray const &contenu, int64_t date = kMaintenant - 10) const
    {
        QString const chemin = Chemin(nom);
        QFile f(chemin);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << chemin.toStdString();
        f.write(contenu);
        // Closed before it is dated: bytes flushed afterwards would set the modification date back
        // to the real present.
        f.close();
        Date(chemin, date);
    }

    static void Date(QString const &chemin, int64_t date)
    {
        timespec const t[2] = {{static_cast<time_t>(date), 0}, {static_cast<time_t>(date), 0}};
        // AT_SYMLINK_NOFOLLOW dates the link itself. Without it, the link in the pruning table
        // would change the date of the file outside instead.
        ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(chemin).constData(), t, AT_SYMLINK_NOFOLLOW), 0);
    }

    QByteArray Lis(QString const &nom) const
    {
        QFile f(Chemin(nom));
        // The marker keeps a file that cannot be opened apart from an empty one, which gives an
        // empty array.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<absent>");
    }

    QStringList Noms() const
    {
        // System makes QDir list links whose target is missing, and Hidden the names that begin
        // with a dot; the clearing test counts both. Sorting gives a fixed order to compare.
        QStringList noms =
            QDir(dossier).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
        noms.sort();
        return noms;
    }

    static QByteArray Contenu(nbk::FichierAvecTampon &f)
    {
        QByteArray octets;
        unsigned char tampon[256];
        // Donne returns how many bytes it put in the buffer and 0 at the end, so a last, shorter
        // block is appended with its own length.
        while (uint64_t n = f.Donne(sizeof tampon, tampon))
            octets.append(reinterpret_cast<char const *>(tampon), static_cast<qsizetype>(n));
        return octets;
    }

    static void Ecris(nbk::FichierAvecTampon &f, QByteArray const &octets)
    {
        // Hands the bytes to the writer without closing it; the file takes its final name when the
        // writer is closed or destroyed.
        f.Mets(reinterpret_cast<unsigned char const *>(octets.constData()), static_cast<uint64_t>(octets.size()));
    }

    QTemporaryDir racine;
    QString dossier;
    StockEtatsCorrection stock;
    int64_t maintenant = kMaintenant;
    // Left at 0, it lets no time pass for the listing, so the time limit does not cut short the
    // tests that keep this clock.
    int64_t ms = 0;
    // The name the store gives to this path. Tests pass the path to OuvreFichierEtat and look for
    // the files under this name.
    QString const id = QString(Id(QStringLiteral("/home/x/lettre.odt")));
};

TEST(IdentificateurDocument, IsTheTextOrTheSha256OfItsUtf8)
{
    QString const grand(1 << 19, QChar(u'é')); // 1 MB of UTF-8
    // A character outside the BMP is two UTF-16 units but one sequence of four UTF-8 bytes.
    // Encoding each half by itself would give other bytes and another hash.
    QString const horsBmp = QString::fromUtf8("a\xF0\x9F\x98\x80z");
    // Ill-formed UTF-16 kept as it is (a QString would lose the lone halves).
    std::u16string const haut{u'a', char16_t(0xD800), u'b'};
    std::u16string const basEnFin{u'a', char16_t(0xDC00)};
    std::u16string const inverse{char16_t(0xDC00), char16_t(0xD800)};
    // A lone half is replaced by U+FFFD, bytes EF BF BD, before hashing, so the reversed pair
    // gives two of them. An empty text stays empty even when hashed, and so does not become a
    // valid name. In the table, "b" is a literal of its own because b is a hexadecimal digit and
    // would be read as part of the escape before it.
    struct Cas {
        char const *nom;
        std::u16string texte;
        bool hacher;
        QString attendu;
    } const cas[] = {
        {"empty hashed", u"", true, QString()},
        {"empty plain", u"", false, QString()},
        {"plain", u"abc", false, QStringLiteral("abc")},
        {"hashed", u"abc", true, QStringLiteral("ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad")},
        {"non-BMP", horsBmp.toStdU16String(), true, Hex(QByteArray("a\xF0\x9F\x98\x80z"))},
        {"lone high surrogate", haut, true, Hex(QByteArray("a\xEF\xBF\xBD" "b"))},
        {"lone low surrogate at the end", basEnFin, true, Hex(QByteArray("a\xEF\xBF\xBD"))},
        {"reversed pair", inverse, true, Hex(QByteArray("\xEF\xBF\xBD\xEF\xBF\xBD"))},
        {"1 MB", grand.toStdU16String(), true, Hex(grand.toUtf8())},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        UniChaine const texte{std::u16string_view(c.texte)};
        // Shows that the lone halves survive the conversion to UniChaine, so the replacement
        // checked below takes place in the identifier.
        ASSERT_EQ(std::u16string(texte), c.texte);
        IdentificateurDocument const i(texte, c.hacher);
        EXPECT_EQ(QString(i), c.attendu);
        // The unhashed "abc" is kept as it is and is not a store name, and neither is an empty
        // text.
        if (c.hacher && !c.texte.empty()) {
            EXPECT_TRUE(StockEtatsCorrection::EstIdentifiantValide(i));
        }
    }
}

TEST(StockEtatsNoms, TheStoreKnowsItsOwnNamesOnly)
{
    QString const h(64, u'a');
    // An identifier is 64 lowercase hexadecimal digits or QuorvelCache. A state name may add _v
    // and one to nine digits, and a temporary name then adds a dot and exactly six ASCII letters
    // or digits. So _v123456789 is a state, _v1234567890 is foreign, and _v5.aZ09x is foreign for
    // having five characters after the dot.
    struct Cas {
        QString nom;
        StockEtatsCorrection::eGenreNom genre;
        // True for names without version: h_v5 names a state file but is no identifier, since
        // OuvreFichierEtat adds the version itself.
        bool identifiant;
    } const cas[] = {
        {h, StockEtatsCorrection::kNomEtat, true},
        {h + "_v5", StockEtatsCorrection::kNomEtat, false},
        {h + "_v123456789", StockEtatsCorrection::kNomEtat, false},
        {h + "_v1234567890", StockEtatsCorrection::kNomEtranger, false},
        {h + "_v", StockEtatsCorrection::kNomEtranger, false},
        {h + "_w5", StockEtatsCorrection::kNomEtranger, false},
        {h + "_v5.aZ09xy", StockEtatsCorrection::kNomTemporaire, false},
        {h + ".Ab3dE9", StockEtatsCorrection::kNomTemporaire, false},
        {h + "_v5.aZ09x", StockEtatsCorrection::kNomEtranger, false},
        {h + "_v5.aZ-09x", StockEtatsCorrection::kNomEtranger, false},
        {h + "x", StockEtatsCorrection::kNomEtranger, false},
        {QString(64, u'A'), StockEtatsCorrection::kNomEtranger, false},
        {QString(63, u'a'), StockEtatsCorrection::kNomEtranger, false},
        {QString(63, u'a') + u'g', StockEtatsCorrection::kNomEtranger, false},
        {QStringLiteral("QuorvelCache"), StockEtatsCorrection::kNomEtat, true},
        {QStringLiteral("QuorvelCache_v5"), StockEtatsCorrection::kNomEtat, false},
        {QStringLiteral("QuorvelCache_v5.abcdef"), StockEtatsCorrection::kNomTemporaire, false},
        {QStringLiteral("quorvelcache"), StockEtatsCorrection::kNomEtranger, false},
        {QStringLiteral("notes.txt"), StockEtatsCorrection::kNomEtranger, false},
        {QStringLiteral("../") + h, StockEtatsCorrection::kNomEtranger, false},
        {QString(), StockEtatsCorrection::kNomEtranger, false},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom.toStdString());
        EXPECT_EQ(StockEtatsCorrection::GenreNom(c.nom), c.genre);
        EXPECT_EQ(StockEtatsCorrection::EstIdentifiantValide(U(c.nom)), c.identifiant);
    }
}

TEST_F(StockEtats, FiveSlotsInTextOrderAndAFolderOfTheUserOnly)
{
    std::vector<QString> attendus;
    for (char const *texte : StockEtatsCorrection::kTextesEmplacements)
        attendus.push_back(Hex(QByteArray(texte)));
    // The set is ordered by the hashed names and not by the texts they come from, so the sort has
    // to follow the hashing.
    std::sort(attendus.begin(), attendus.end());
    EXPECT_EQ(Emplacements(stock), attendus);
    // A second initialisation adds none.
    stock.Initialise(UniChemin(dossier), 1);
    EXPECT_EQ(Emplacements(stock).size(), 5u);
    EXPECT_TRUE(stock.EstInitialisay());
    EXPECT_EQ(stock.DonneActif(), 1);
    // Takes away the owner's rights and expects nothing to be left, hence no access for the group
    // or for others.
    EXPECT_EQ(QFileInfo(dossier).permissions() & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser |
                                                   QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner),
              QFile::Permissions());

    // Without Initialise, the calls must answer with null or an empty result.
    StockEtatsCorrection vide;
    EXPECT_FALSE(vide.EstInitialisay());
    EXPECT_EQ(vide.DonneActif(), 0);
    EXPECT_TRUE(Emplacements(vide).empty());
    EXPECT_EQ(vide.OuvreFichierEtat(Id("a"), 1, 5, false), nullptr);
    EXPECT_TRUE(vide.ChoisisEmplacement().EstVide());
    EXPECT_TRUE(vide.DonneEmplacementsExistants().empty());
    // An empty folder is the current folder: the store stays uninitialised.
    vide.Initialise(UniChemin(), 1);
    EXPECT_FALSE(vide.EstInitialisay());
    EXPECT_EQ(vide.OuvreFichierEtat(Id("a"), 1, 5, false), nullptr);
}

TEST_F(StockEtats, AFolderThatCannotBeMadeOpensNothing)
{
    QFile bouchon(racine.filePath(QStringLiteral("fichier")));
    ASSERT_TRUE(bouchon.open(QIODevice::WriteOnly));
    bouchon.close();
    // Three ways to fail: the path is itself a file, it lies below a file, or it is in /proc,
    // where even root cannot make a folder.
    for (QString const &chemin : {racine.filePath(QStringLiteral("fichier")),
                                  racine.filePath(QStringLiteral("fichier/sous")),
                                  QStringLiteral("/proc/quorvel-essai/etats")}) {
        SCOPED_TRACE(chemin.toStdString());
        StockEtatsCorrection s;
        s.Initialise(UniChemin(chemin), 1);
        // Being initialised means that a path was accepted, not that the folder exists. The
        // failure shows when a state is opened.
        EXPECT_TRUE(s.EstInitialisay());
        EXPECT_EQ(s.OuvreFichierEtat(Id("a"), 1, 5, false), nullptr);
        EXPECT_EQ(s.OuvreFichierEtat(Id("a"), 2, 5, false), nullptr);
        EXPECT_TRUE(s.DonneEmplacementsExistants().empty());
        // Both must cope with the missing folder and leave alone the plain file that stands in its
        // place, as the last expectation checks.
        s.Elague(0, 0, 1);
        s.VideDossier();
    }
    EXPECT_TRUE(QFileInfo(racine.filePath(QStringLiteral("fichier"))).isFile());
}

TEST_F(StockEtats, ReadingFallsBackThroughOlderVersionsThenTheNameWithoutVersion)
{
    QString const exterieur = racine.filePath(QStringLiteral("exterieur"));
    QFile e(exterieur);
    ASSERT_TRUE(e.open(QIODevice::WriteOnly));
    e.write("dehors");
    e.close();
    // The content read back tells which file was chosen; the name without version holds "."
    // because an empty expectation means that nothing opens. Asked for version 8 with _v5 present,
    // the store goes down through 7 and 6 to 5 and opens it. A _v4 is below the lowest version
    // tried, and a _v6 is not given to a caller asking for 5.
    struct Cas {
        char const *nom;
        QStringList fichiers; // suffixes after the identifier, the content is the suffix
        int version;
        QByteArray attendu; // empty: nothing opens
        // Null and empty differ here. The default {} is a null string and makes no entry, while ""
        // is not null and puts the entry at the name without version, as in the last row.
        QString dossierEn = {};  // a subfolder of that suffix
        QString lienEn = {};     // a link to a file outside, of that suffix
    } const cas[] = {
        {"only the name without version", {""}, 5, "."},
        {"the version asked", {"", "_v5"}, 5, "_v5"},
        {"newest older version", {"", "_v5", "_v6"}, 7, "_v6"},
        {"down to 5", {"", "_v5"}, 8, "_v5"},
        {"not below 5", {"_v4"}, 7, ""},
        {"not newer", {"_v6"}, 5, ""},
        {"nothing", {}, 5, ""},
        {"a folder is not a state", {""}, 5, ".", "_v5"},
        {"a link is not followed", {}, 5, "", {}, "_v5"},
        {"a link without version is not followed", {"_v4"}, 5, "", {}, ""},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        // The folder is remade without initialising the store again, so each opening has to look
        // at the disk afresh.
        QDir(dossier).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(dossier));
        for (QString const &suffixe : c.fichiers)
            Ecris(id + suffixe, suffixe.isEmpty() ? QByteArray(".") : suffixe.toUtf8());
        if (!c.dossierEn.isNull()) {
            ASSERT_TRUE(QDir().mkpath(Chemin(id + c.dossierEn)));
        }
        if (!c.lienEn.isNull()) {
            ASSERT_TRUE(QFile::link(exterieur, Chemin(id + c.lienEn)));
        }
        std::unique_ptr<nbk::FichierAvecTampon> f = stock.OuvreFichierEtat(Id("/home/x/lettre.odt"), 2, c.version, false);
        if (c.attendu.isEmpty()) {
            EXPECT_EQ(f, nullptr);
        } else {
            ASSERT_NE(f, nullptr);
            EXPECT_EQ(Contenu(*f), c.attendu);
            EXPECT_EQ(f->DonneCapacite(), StockEtatsCorrection::kTailleTampon);
        }
    }
}

TEST_F(StockEtats, WritingGoesToTheVersionedNameThroughATemporaryFile)
{
    // Two older files, to show that closing the writer replaces the one with the version asked and
    // leaves the one without version as it was.
    Ecris(id, "ancien sans version");
    Ecris(id + "_v5", "ancien");
    {
        std::unique_ptr<nbk::FichierAvecTampon> f = stock.OuvreFichierEtat(Id("/home/x/lettre.odt"), 1, 5, false);
        ASSERT_NE(f, nullptr);
        Ecris(*f, "nouvel état");
        // Until the writer closes, the old state is whole and the new one lies
        // under a temporary name of the store.
        EXPECT_EQ(Lis(id + "_v5"), "ancien");
        QStringList const noms = Noms();
        ASSERT_EQ(noms.size(), 3) << noms.join(u' ').toStdString();
        // Sorting puts a name before the longer ones that begin with it: id, id_v5, then id_v5
        // with its dot and six characters. The temporary file is therefore at index 2.
        EXPECT_EQ(StockEtatsCorrection::GenreNom(noms[2]), StockEtatsCorrection::kNomTemporaire);
        EXPECT_TRUE(noms[2].startsWith(id + "_v5."));
        // Closing is the step that moves the temporary file onto the versioned name; the count
        // falls from three to two.
        EXPECT_TRUE(f->Ferme());
    }
    EXPECT_EQ(Lis(id + "_v5"), "nouvel état");
    EXPECT_EQ(Lis(id), "ancien sans version");
    EXPECT_EQ(Noms().size(), 2);

    // A slot is written under its own name; a folder correction under its versioned name.
    IdentificateurDocument const emplacement = *stock.DonneEmplacements().begin();
    for (auto const &[identifiant, estEmplacement, nom] :
         {std::tuple{emplacement, true, QString(emplacement)},
          std::tuple{IdentificateurDocument(U(QStringLiteral("QuorvelCache")), false),
                     false, QStringLiteral("QuorvelCache_v6")}}) {
        std::unique_ptr<nbk::FichierAvecTampon> f = stock.OuvreFichierEtat(identifiant, 1, 6, estEmplacement);
        ASSERT_NE(f, nullptr);
        Ecris(*f, "x");
        // Destroying the writer without calling Ferme also puts the file in place. It has to come
        // before Lis, which looks under the final name.
        f.reset();
        EXPECT_EQ(Lis(nom), "x");
    }
    // A slot reads from its own name only.
    std::unique_ptr<nbk::FichierAvecTampon> lu = stock.OuvreFichierEtat(emplacement, 2, 6, true);
    ASSERT_NE(lu, nullptr);
    EXPECT_EQ(Contenu(*lu), "x");
    IdentificateurDocument const libre = *std::next(stock.DonneEmplacements().begin());
    // This slot has no file of its own. A versioned file beside it must not be read in its stead,
    // though the same suffix would do for a document.
    Ecris(QString(libre) + "_v6", "pas un emplacement");
    EXPECT_EQ(stock.OuvreFichierEtat(libre, 2, 6, true), nullptr);
}

TEST_F(StockEtats, AWriterLeavingByAnExceptionKeepsTheOldState)
{
    Ecris(id + "_v5", "ancien");
    try {
        std::unique_ptr<nbk::FichierAvecTampon> f = stock.OuvreFichierEtat(Id("/home/x/lettre.odt"), 1, 5, false);
        ASSERT_NE(f, nullptr);
        // 3 << 20 is 3,145,728 bytes. When the exception destroys the writer, the temporary file
        // must be dropped and not moved into place as in an ordinary destruction, or a truncated
        // state would replace the whole one.
        Ecris(*f, QByteArray(3 << 20, 'z')); // past the buffer: some of it is on disk
        throw std::runtime_error("sérialisation interrompue");
    } catch (std::runtime_error const &) {
    }
    EXPECT_EQ(Lis(id + "_v5"), "ancien");
    // The exact list shows that the temporary file is gone too, not just that the old state is
    // intact.
    EXPECT_EQ(Noms(), QStringList{id + "_v5"});
}

TEST_F(StockEtats, WritingReplacesALinkInsteadOfFollowingIt)
{
    QString const exterieur = racine.filePath(QStringLiteral("exterieur"));
    QFile e(exterieur);
    ASSERT_TRUE(e.open(QIODevice::WriteOnly));
    e.write("dehors");
    e.close();
    // The versioned name now leads to a file outside the folder. Opening it directly for writing
    // would overwrite "dehors"; putting the finished temporary file in its place replaces the link
    // itself.
    ASSERT_TRUE(QFile::link(exterieur, Chemin(id + "_v5")));
    std::unique_ptr<nbk::FichierAvecTampon> f = stock.OuvreFichierEtat(Id("/home/x/lettre.odt"), 1, 5, false);
    ASSERT_NE(f, nullptr);
    Ecris(*f, "état");
    f.reset();
    EXPECT_FALSE(QFileInfo(Chemin(id + "_v5")).isSymLink());
    EXPECT_EQ(Lis(id + "_v5"), "état");
    QFile dehors(exterieur);
    ASSERT_TRUE(dehors.open(QIODevice::ReadOnly));
    EXPECT_EQ(dehors.readAll(), "dehors");
}

TEST_F(StockEtats, AnIdentifierThatIsNotAStoreNameOpensNothing)
{
    ASSERT_TRUE(QDir().mkpath(racine.filePath(QStringLiteral("voisin"))));
    QString const h(64, u'a');
    // Appended to the folder as they stand, some of these lead out of it: ../voisin/x would land
    // in the neighbouring folder, made above so that such a write could succeed. h + "/.." begins
    // with a valid identifier, so the whole text has to be checked and not just its start.
    for (QString const &texte : {QStringLiteral("../voisin/x"), QStringLiteral("a/b"), QStringLiteral("/tmp/x"),
                                 QString(64, u'A'), QString(63, u'a'), h + "/..", QStringLiteral(".."), QString()}) {
        SCOPED_TRACE(texte.toStdString());
        IdentificateurDocument const brut(U(texte), false);
        // A slot's file name is built without a version, so both ways of forming the name are
        // tried, for writing and for reading.
        for (bool emplacement : {false, true}) {
            EXPECT_EQ(stock.OuvreFichierEtat(brut, 1, 5, emplacement), nullptr);
            EXPECT_EQ(stock.OuvreFichierEtat(brut, 2, 5, emplacement), nullptr);
        }
    }
    // A refused write must not leave a temporary file behind either.
    EXPECT_TRUE(Noms().isEmpty());
    EXPECT_TRUE(QDir(racine.filePath(QStringLiteral("voisin"))).isEmpty());
}

TEST_F(StockEtats, AnUnreadableStateGivesNothing)
{
    // Root can read a file whatever its mode, so the removed read permission would have no effect.
    if (::geteuid() == 0)
        GTEST_SKIP() << "permissions do not hold for root";
    Ecris(id + "_v5", "secret");
    ASSERT_TRUE(QFile::setPermissions(Chemin(id + "_v5"), QFile::WriteOwner));
    EXPECT_EQ(stock.OuvreFichierEtat(Id("/home/x/lettre.odt"), 2, 5, false), nullptr);
}

TEST_F(StockEtats, ChoosingASlot)
{
    std::vector<QString> const e = Emplacements(stock);
    // The first slot without a file wins, in the set's order; otherwise the oldest one dated
    // before the present. In "some present", slots 0, 1 and 3 have files, so 2 is chosen. In the
    // tie, -31 + 1 is -30, so slots 1, 2 and 4 share the oldest date and 1 is taken. A slot dated
    // exactly now is no candidate, which is why the last row gives the empty identifier.
    struct Cas {
        char const *nom;
        std::vector<int64_t> dates; // per slot in the set's order; 0: no file
        int attendu;                // index in the set; -1: the empty identifier
    } const cas[] = {
        {"none present", {0, 0, 0, 0, 0}, 0},
        {"some present", {kMaintenant - 5, kMaintenant - 9, 0, kMaintenant - 1, 0}, 2},
        {"only the last free", {5, 4, 3, 2, 0}, 4},
        {"all present: the oldest", {kMaintenant - 5, kMaintenant - 9, kMaintenant - 2, kMaintenant - 30, kMaintenant - 1}, 3},
        {"a tie: the first", {kMaintenant - 9, kMaintenant - 30, kMaintenant - 30, kMaintenant - 10, kMaintenant - 31 + 1}, 1},
        {"dates in the future are passed over", {kMaintenant + 900, kMaintenant - 1, kMaintenant + 5, kMaintenant + 1, kMaintenant}, 1},
        {"all dated now or later", {kMaintenant + 900, kMaintenant, kMaintenant + 5, kMaintenant + 1, kMaintenant}, -1},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        // Files left from the row before would count as occupied slots.
        for (QString const &nom : Noms())
            QFile::remove(Chemin(nom));
        std::vector<QString> existants;
        for (std::size_t i = 0; i < 5; ++i)
            if (c.dates[i] != 0) {
                Ecris(e[i], "s", c.dates[i]);
                existants.push_back(e[i]);
            }
        IdentificateurDocument const choisi = stock.ChoisisEmplacement();
        EXPECT_EQ(QString(choisi), c.attendu < 0 ? QString() : e[static_cast<std::size_t>(c.attendu)]);
        std::vector<QString> trouves;
        for (IdentificateurDocument const &i : stock.DonneEmplacementsExistants())
            trouves.push_back(QString(i));
        // Existing slots come in the set's order and not by date.
        EXPECT_EQ(trouves, existants);
    }
    // A folder in a slot's place is neither free nor replaced.
    for (QString const &nom : Noms())
        QFile::remove(Chemin(nom));
    ASSERT_TRUE(QDir().mkpath(Chemin(e[0])));
    EXPECT_EQ(QString(stock.ChoisisEmplacement()), e[1]);
}

// One file of a pruning case: a kind, an age in seconds and a size.
struct FichierCas {
    enum Genre { Emplacement, Document, SansVersion, MultiDocument, Temporaire, Etranger, Dossier, Lien } genre;
    // Counted back from kMaintenant, so a negative age gives a date in the future.
    int64_t age;
    // The default counts towards the size limit: two such files make 20, which equals the limit in
    // the row "within the limits", and nothing goes.
    int taille = 10;
};

TEST_F(StockEtats, PruningByAgeSizeAndCount)
{
    using F = FichierCas;
    std::vector<QString> const e = Emplacements(stock);
    // Two rules meet here. Slots older than the given days go, with fewer than 1 day taken as 1,
    // while a document's states do not go by age. Beyond that, the oldest files go while the total
    // size or the count is over its limit, but the newest stays. Four files of 100 with a limit of
    // 250 fall from 400 to 300 to 200, so two go. Three with a limit of 50 stop at 100.
    struct Cas {
        char const *nom;
        std::vector<F> fichiers;
        uint64_t tailleMax, nbMax;
        int jours;
        // In the order of fichiers, since the two are compared index by index.
        std::vector<bool> restent; // per file
        // Comes last with a default, so the row for the inactive store, where nothing may go, is
        // the one that has to give it.
        int actif = 1;
    } const cas[] = {
        {"old slots go, young stay", {{F::Emplacement, kJour + 5}, {F::Emplacement, kJour - 5}}, 1000, 100, 1, {false, true}},
        {"days 0 is 1", {{F::Emplacement, kJour + 5}, {F::Emplacement, kJour - 5}}, 1000, 100, 0, {false, true}},
        {"days -3 is 1", {{F::Emplacement, kJour + 5}, {F::Emplacement, 10}}, 1000, 100, -3, {false, true}},
        {"days 2 keeps", {{F::Emplacement, kJour + 5}, {F::Emplacement, 10}}, 1000, 100, 2, {true, true}},
        {"a document's own states never go by age",
         {{F::Document, 400 * kJour}, {F::SansVersion, 400 * kJour}, {F::MultiDocument, 400 * kJour}},
         1000, 100, 1, {true, true, true}},
        {"by size, oldest first", {{F::Document, 30, 100}, {F::Document, 20, 100}, {F::Document, 10, 100}, {F::Emplacement, 5, 100}},
         250, 100, 1, {false, false, true, true}},
        {"by size, the newest stays", {{F::Document, 30, 100}, {F::Document, 20, 100}, {F::Document, 10, 100}},
         50, 100, 1, {false, false, true}},
        {"by count", {{F::Document, 40}, {F::Document, 30}, {F::SansVersion, 20}, {F::MultiDocument, 10}},
         1000, 2, 1, {false, false, true, true}},
        {"count 0 keeps the newest", {{F::Document, 40}, {F::Document, 30}, {F::Emplacement, 10}}, 1000, 0, 1,
         {false, false, true}},
        {"a single file stays whatever the limits", {{F::Document, 40, 5000}}, 0, 0, 1, {true}},
        {"within the limits nothing goes", {{F::Document, 40}, {F::Document, 30}}, 20, 2, 1, {true, true}},
        {"inactive store", {{F::Emplacement, 90 * kJour}, {F::Document, 30}, {F::Document, 20}}, 0, 0, 1,
         {true, true, true}, 0},
        {"other files, folders and links are never touched nor counted",
         {{F::Etranger, 90 * kJour, 9000}, {F::Dossier, 90 * kJour}, {F::Lien, 90 * kJour}, {F::Document, 30},
          {F::Document, 20}},
         15, 1, 1, {true, true, true, false, true}},
        {"old temporaries go, young ones are left and not counted",
         {{F::Temporaire, 2 * kJour}, {F::Temporaire, 60, 9000}, {F::Document, 30}}, 100, 1, 1, {false, true, true}},
        // The file dated furthest ahead counts as the newest.
        {"dates in the future", {{F::Emplacement, -kJour}, {F::Document, -50}, {F::Document, 30}}, 1000, 1, 1,
         {true, false, false}},
    };
    QString const exterieur = racine.filePath(QStringLiteral("exterieur"));
    QFile ex(exterieur);
    ASSERT_TRUE(ex.open(QIODevice::WriteOnly));
    ex.write("dehors");
    ex.close();
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        QDir(dossier).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(dossier));
        // Initialising again sets the active value for this row; the next row sets its own, so the
        // inactive store does not affect those after it.
        stock.Initialise(UniChemin(dossier), c.actif);
        std::vector<QString> noms;
        int slot = 0;
        for (std::size_t i = 0; i < c.fichiers.size(); ++i) {
            F const &f = c.fichiers[i];
            // Hashing the index gives each file a document of its own. QuorvelCache_v5 and
            // lettre.odt are fixed names, so a row can hold one of each.
            QString const doc = QString(Id(QString::number(i)));
            QString nom;
            switch (f.genre) {
            case F::Emplacement: nom = e[static_cast<std::size_t>(slot++)]; break;
            case F::Document: nom = doc + "_v5"; break;
            case F::SansVersion: nom = doc; break;
            case F::MultiDocument: nom = QStringLiteral("QuorvelCache_v5"); break;
            case F::Temporaire: nom = doc + "_v5.Qx81zA"; break;
            case F::Etranger: nom = QStringLiteral("lettre.odt"); break;
            // This name and the next are valid state names with old dates. What keeps the entries
            // is that they are a folder and a link, not how they are called.
            case F::Dossier: nom = doc + "_v6"; break;
            case F::Lien: nom = doc + "_v7"; break;
            }
            if (f.genre == F::Dossier) {
                ASSERT_TRUE(QDir().mkpath(Chemin(nom)));
                Date(Chemin(nom), kMaintenant - f.age);
            } else if (f.genre == F::Lien) {
                ASSERT_TRUE(QFile::link(exterieur, Chemin(nom)));
                Date(Chemin(nom), kMaintenant - f.age);
            } else {
                Ecris(nom, QByteArray(f.taille, 'o'), kMaintenant - f.age);
            }
            noms.push_back(nom);
        }
        stock.Elague(c.tailleMax, c.nbMax, c.jours);
        for (std::size_t i = 0; i < noms.size(); ++i) {
            QFileInfo const info(Chemin(noms[i]));
            // exists() follows a link, so isSymLink() is asked as well: a link would still count
            // as present if its target had gone. The target is checked separately below.
            EXPECT_EQ(info.exists() || info.isSymLink(), bool(c.restent[i])) << i << " " << noms[i].toStdString();
        }
        QFile dehors(exterieur);
        ASSERT_TRUE(dehors.open(QIODevice::ReadOnly));
        EXPECT_EQ(dehors.readAll(), "dehors");
    }
}

TEST_F(StockEtats, TheListingStopsAfter500Milliseconds)
{
    // The dates rise by one second with i, so the newest state is known to be the one of index 39.
    for (int i = 0; i < 40; ++i)
        Ecris(QString(Id(QString::number(i))) + "_v5", "e", kMaintenant - 1000 + i);
    // Other files take time too.
    for (int i = 0; i < 40; ++i)
        Ecris(QStringLiteral("autre%1").arg(i), "a");
    // The clock still stands at 0, so the whole folder is walked: 40 states are found and the 40
    // other files left out.
    EXPECT_EQ(stock.ListeDossier(false, false).size(), 40u);
    int appels = 0;
    // Each reading is 100 more than the last. The start reads 0 and the entries read 100, 200,
    // 300, 400 and 500; the last one reaches the limit, which makes six readings.
    stock.MetsHorloges([this] { return maintenant; }, [&appels] { return int64_t(100) * appels++; });
    std::vector<InfoFichierEtat> const liste = stock.ListeDossier(true, false);
    // The start, then one reading per entry: the fifth ends the walk.
    EXPECT_EQ(appels, 6);
    // The order in which a folder gives its entries is not fixed, so those met in time may be
    // states or other files. Hence an upper bound and not an exact count.
    EXPECT_LE(liste.size(), 5u);
    for (std::size_t i = 1; i < liste.size(); ++i)
        EXPECT_LE(liste[i - 1].date, liste[i].date);

    // Pruning works on what was found in time: at most four of the files go.
    appels = 0;
    // Limits of 0 delete what was found except the newest. Of at most five states four can go, so
    // at least 80 - 4 = 76 files remain.
    stock.Elague(0, 0, 1);
    EXPECT_GE(Noms().size(), 76);
    stock.MetsHorloges([this] { return maintenant; }, nullptr);
    stock.Elague(0, 0, 1);
    // Without the stepping clock the walk reaches the end: the 40 other files and the newest state
    // remain.
    EXPECT_EQ(Noms().size(), 41);
}

TEST_F(StockEtats, TheListingGivesNamesPathsDatesAndSizes)
{
    Ecris(id + "_v5", "cinq", kMaintenant - 3);
    Ecris(id, "sans", kMaintenant - 9);
    Ecris(id + "_v5.abcDEF", "temp", kMaintenant - 1);
    // The second argument asks for temporary files too: three entries with it, two without. They
    // come oldest first, at -9, -3 and -1 seconds, and not in the order of writing.
    std::vector<InfoFichierEtat> const liste = stock.ListeDossier(false, true);
    ASSERT_EQ(liste.size(), 3u);
    EXPECT_EQ(QString(liste[0].nom), id);
    EXPECT_EQ(QString(liste[0].chemin), Chemin(id));
    EXPECT_EQ(liste[0].date, kMaintenant - 9);
    EXPECT_EQ(liste[0].taille, 4);
    EXPECT_EQ(QString(liste[1].nom), id + "_v5");
    EXPECT_EQ(QString(liste[2].nom), id + "_v5.abcDEF");
    EXPECT_EQ(stock.ListeDossier(false, false).size(), 2u);
}

TEST_F(StockEtats, ClearingDeletesTheStoresNamesOnly)
{
    QString const exterieur = racine.filePath(QStringLiteral("exterieur"));
    QFile ex(exterieur);
    ASSERT_TRUE(ex.open(QIODevice::WriteOnly));
    ex.write("dehors");
    ex.close();
    std::vector<QString> const e = Emplacements(stock);
    for (QString const &nom : {id, id + "_v5", id + "_v12", e[0], e[4], QStringLiteral("QuorvelCache"),
                               QStringLiteral("QuorvelCache_v5"), id + "_v5.a1B2c3"})
        Ecris(nom, "état");
    Ecris(id + "_v6", "lecture seule");
    // Deleting a file takes write access to its folder and not to the file, so a read-only state
    // must go like the others.
    ASSERT_TRUE(QFile::setPermissions(Chemin(id + "_v6"), QFile::ReadOwner));
    // The last names are not all plain files: _v7 is made below as a folder and zz as a link.
    // _v5.tmp has three characters after the dot and _vx has no digit, so neither is a store name.
    QStringList const restent = {QStringLiteral(".cache"), QString(64, u'A'), id + "_v5.tmp", id + "_vx",
                                 QStringLiteral("lettre.odt"), id + "_v7", QStringLiteral("zz")};
    for (QString const &nom : {QStringLiteral(".cache"), QString(64, u'A'), id + "_v5.tmp", id + "_vx",
                               QStringLiteral("lettre.odt")})
        Ecris(nom, "à garder");
    // A folder named like a state stays with its content; links named like
    // states go (to a file, to a folder, to nothing), what they point to stays.
    ASSERT_TRUE(QDir().mkpath(Chemin(id + "_v7")));
    // A valid state name inside the folder, to show that clearing does not go down into
    // subfolders.
    Ecris(id + "_v7/" + id, "dedans");
    ASSERT_TRUE(QDir().mkpath(racine.filePath(QStringLiteral("ailleurs"))));
    QFile dans(racine.filePath(QStringLiteral("ailleurs/") + id));
    ASSERT_TRUE(dans.open(QIODevice::WriteOnly));
    dans.close();
    ASSERT_TRUE(QFile::link(racine.filePath(QStringLiteral("ailleurs")), Chemin(id + "_v8")));
    ASSERT_TRUE(QFile::link(exterieur, Chemin(e[1])));
    // The target does not exist, so a check that follows the link would report nothing there; the
    // link itself has to be seen and removed.
    ASSERT_TRUE(QFile::link(racine.filePath(QStringLiteral("absent")), Chemin(e[2])));
    // Leads to the same folder as _v8, but its name is not one of the store's, so it stays.
    ASSERT_TRUE(QFile::link(racine.filePath(QStringLiteral("ailleurs")), Chemin(QStringLiteral("zz"))));

    // Uninitialised and inactive stores: an inactive one still clears.
    StockEtatsCorrection().VideDossier();
    // Eight names of the store, the read-only state, five files to keep, one folder and four links
    // make 19: the uninitialised store has deleted nothing.
    EXPECT_EQ(Noms().size(), 19);

    stock.VideDossier();
    QStringList attendus = restent;
    attendus.sort();
    QStringList noms = Noms();
    // Twelve of the 19 entries go and seven stay.
    EXPECT_EQ(noms, attendus);
    EXPECT_TRUE(QFileInfo::exists(Chemin(id + "_v7/" + id)));
    EXPECT_TRUE(QFileInfo::exists(racine.filePath(QStringLiteral("ailleurs/") + id)));
    EXPECT_TRUE(QFileInfo::exists(exterieur));
}

TEST_F(StockEtats, NothingIsDeletedOnTheHomeOrTheRootFolder)
{
    QTemporaryDir maison;
    ASSERT_TRUE(maison.isValid());
    QByteArray const ancienne = qgetenv("HOME");
    // Set before a store is built on this folder, so that the home folder in this test is the
    // temporary one and not the user's.
    qputenv("HOME", maison.path().toUtf8());
    QString const h = QString(Id(QStringLiteral("x")));
    // Names the store recognises, dated 900 days back. In an ordinary folder, pruning with limits
    // of 0 would leave one of them and clearing none.
    for (QString const &nom : {h, h + "_v5", QStringLiteral("QuorvelCache")}) {
        QFile f(maison.filePath(nom));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.close();
        Date(maison.filePath(nom), kMaintenant - 900 * kJour);
    }
    ASSERT_TRUE(QFile::link(maison.path(), racine.filePath(QStringLiteral("lien-maison"))));
    // Four spellings of one folder: plain, with a final slash, through a link and through "..".
    // Comparing the texts of the paths would recognise just the first, so the path has to be
    // resolved.
    for (QString const &chemin : {maison.path(), maison.path() + "/", racine.filePath(QStringLiteral("lien-maison")),
                                  maison.path() + "/../" + QFileInfo(maison.path()).fileName()}) {
        SCOPED_TRACE(chemin.toStdString());
        StockEtatsCorrection s;
        // This store is not the fixture's and needs its own fixed present to match the dates given
        // above.
        s.MetsHorloges([] { return kMaintenant; }, nullptr);
        s.Initialise(UniChemin(chemin), 1);
        s.Elague(0, 0, 1);
        s.VideDossier();
        EXPECT_EQ(QDir(maison.path()).entryList(QDir::Files).size(), 3);
    }
    StockEtatsCorrection racineSysteme;
    // This is the machine's real root folder, so the refusal must hold here too: files with store
    // names in it would otherwise be deleted.
    racineSysteme.Initialise(UniChemin(QStringLiteral("/")), 1);
    racineSysteme.Elague(0, 0, 1);
    racineSysteme.VideDossier();
    // Put back after the last store has run, since recognising the home folder depends on HOME.
    if (ancienne.isNull())
        qunsetenv("HOME");
    else
        qputenv("HOME", ancienne);
}

} // namespace
