// The guides archive, made by the project's writer (tools/guides) and read through
// PhysicsFS. Mounts last for the whole process and the first archive that holds a
// path wins, so every test uses article names of its own.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <string>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/SommeControle.h"
#include "libcorekit/platform/InfosApplication.h"
#include "libcorekit/settings/DLocale.h"
#include "libparlance/personal/ArborescenceGuide.h"
#include "libparlance/personal/ArchiveGuides_p.h"

namespace {

constexpr eLangue FR = eLangue::Francais;
constexpr eLangue EN = eLangue::Anglais;

// Creates missing parent folders and replaces any earlier content. A failed ASSERT leaves only
// this helper, so the calling test goes on.
void Ecris(QString const &chemin, QByteArray const &octets)
{
    QDir().mkpath(QFileInfo(chemin).path());
    QFile f(chemin);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << chemin.toStdString();
    ASSERT_EQ(f.write(octets), octets.size());
}

QByteArray Lis(QString const &chemin)
{
    QFile f(chemin);
    // A file that cannot be opened looks the same as an empty one, so callers that depend on the
    // content check its size first.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Runs the writer; its exit status, or -1 when it did not run to the end.
int LanceEcrivain(QStringList const &arguments)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // The macro must expand to a string literal, as QStringLiteral accepts nothing else.
    p.start(QStringLiteral(QUORVEL_ECRIS_GUIDES), arguments);
    // A writer that fails to start, runs for over a minute or crashes gives -1, which cannot be
    // mistaken for the statuses 0, 1 and 2 that the tests expect.
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit)
        return -1;
    return p.exitCode();
}

// A source folder of articles (paths relative to it) packed into "Guides.psi" of
// an archive folder.
struct Archive {
    // Both folders are deleted with the object, so it must live until the test has finished
    // reading.
    QTemporaryDir source;
    QTemporaryDir dossier;
    QString Chemin() const { return dossier.filePath("Guides.psi"); }
    UniChemin Dossier() const { return UniChemin(dossier.path()); }
};

void Fabrique(Archive &a, std::map<QString, QByteArray> const &articles)
{
    ASSERT_TRUE(a.source.isValid() && a.dossier.isValid());
    for (auto const &[nom, contenu] : articles)
        Ecris(a.source.filePath(nom), contenu);
    // The writer takes the source folder first and the archive to make second; only status 0 is
    // accepted as success.
    ASSERT_EQ(LanceEcrivain({a.source.path(), a.Chemin()}), 0);
}

UniChaine Article(eLangue langue, Archive const &a, char16_t const *nom)
{
    return ArborescenceGuide::DonneContenuArticle(langue, a.Dossier(), UniChaine(nom));
}

// The permanent black box in a folder of its own for the life of the object.
class BoiteNoire {
public:
    BoiteNoire() { RoutinesGeneralesQt::InitBoiteNoirePermanenteAvecChemin(UniChemin(dossier.filePath("Boite.txt"))); }
    // Runs before the folder member is destroyed, so the journal is closed before its file is
    // removed. After Lignes() this is a second call.
    ~BoiteNoire() { RoutinesGeneralesQt::DetruitBoiteNoirePermanente(); }
    // Closes the journal and gives every line written.
    QByteArray Lignes()
    {
        // The journal is closed first so that the files read below hold everything. Later events
        // no longer reach it, hence one call to Lignes() at the end of a test.
        RoutinesGeneralesQt::DetruitBoiteNoirePermanente();
        QByteArray tout;
        // Reads whatever files are in the folder, in name order, without relying on how the
        // journal names them.
        for (QString const &f : QDir(dossier.path()).entryList(QDir::Files, QDir::Name))
            tout += Lis(dossier.filePath(f));
        return tout;
    }

private:
    QTemporaryDir dossier;
};

// ---- A zip file read by hand, to damage it where it matters ----

uint32_t Lis32(QByteArray const &o, qsizetype p)
{
    // Zip numbers are little-endian: the bytes 50 4B 05 06 read as 0x06054B50. The cast to uint8_t
    // keeps a byte above 0x7F from being sign-extended over the others. The caller must make sure
    // that four bytes exist at p.
    return uint32_t(uint8_t(o[p])) | uint32_t(uint8_t(o[p + 1])) << 8 | uint32_t(uint8_t(o[p + 2])) << 16 |
           uint32_t(uint8_t(o[p + 3])) << 24;
}
uint16_t Lis16(QByteArray const &o, qsizetype p)
{
    return uint16_t(uint8_t(o[p]) | uint8_t(o[p + 1]) << 8);
}
// The reverse of Lis32. It overwrites four existing bytes, so the size of the archive and every
// other offset stay as they were.
void Ecris32(QByteArray &o, qsizetype p, uint32_t v)
{
    for (int k = 0; k < 4; ++k)
        o[p + k] = char((v >> (8 * k)) & 0xFF);
}

// The first entry of a zip file without comment.
struct EntreeZip {
    qsizetype central = 0; // its central directory header
    qsizetype local = 0;   // its local header
    qsizetype donnees = 0; // its compressed data
    uint32_t comprimee = 0;
    uint32_t taille = 0;
};

// Finds the entry from the end of the file: end record, central header, local header, data. The
// archive must be whole and hold at least one entry. Signatures are checked with EXPECT because
// ASSERT cannot be used in a function that returns a value.
EntreeZip PremiereEntree(QByteArray const &o)
{
    // Without a comment the end record is exactly 22 bytes, so its position follows from the file
    // size.
    qsizetype const fin = o.size() - 22;
    EXPECT_EQ(Lis32(o, fin), 0x06054b50u);
    EntreeZip e;
    e.central = Lis32(o, fin + 16);
    EXPECT_EQ(Lis32(o, e.central), 0x02014b50u);
    e.comprimee = Lis32(o, e.central + 20);
    e.taille = Lis32(o, e.central + 24);
    e.local = Lis32(o, e.central + 42);
    EXPECT_EQ(Lis32(o, e.local), 0x04034b50u);
    // The data follow 30 fixed bytes, the name and the extra field. With a 26-byte name such as
    // Guides/FR/somme_000000.xml, a local header at 0 and no extra field, they start at 56. The
    // lengths come from the local header, since the central extra field may differ.
    e.donnees = e.local + 30 + Lis16(o, e.local + 26) + Lis16(o, e.local + 28);
    return e;
}

void Ajoute16(QByteArray &o, uint32_t v)
{
    o += char(v & 0xFF);
    o += char((v >> 8) & 0xFF);
}
void Ajoute32(QByteArray &o, uint32_t v)
{
    // The low half goes first, which keeps all four bytes in little-endian order.
    Ajoute16(o, v & 0xFFFF);
    Ajoute16(o, v >> 16);
}

// A zip file of one stored (uncompressed) entry, written byte by byte, whose two
// headers record crc: its data can be altered without any inflate error.
QByteArray ZipStocke(QByteArray const &nom, QByteArray const &contenu, uint32_t crc)
{
    QByteArray o;
    Ajoute32(o, 0x04034b50u);
    for (uint32_t v : {20u, 0x0800u, 0u, 0u, 0x21u})
        Ajoute16(o, v); // version, UTF-8 names, stored, time, date
    // The checksum is written as given and not computed here, so the caller decides what the
    // headers claim.
    Ajoute32(o, crc);
    // The compressed and real sizes are equal because the entry is stored.
    Ajoute32(o, uint32_t(contenu.size()));
    Ajoute32(o, uint32_t(contenu.size()));
    Ajoute16(o, uint32_t(nom.size()));
    Ajoute16(o, 0);
    o += nom;
    o += contenu;
    // The offset is noted before the central header is added, as the end record must point to its
    // first byte.
    qsizetype const central = o.size();
    Ajoute32(o, 0x02014b50u);
    // Same fields as in the local header, preceded by the version that made the file.
    for (uint32_t v : {20u, 20u, 0x0800u, 0u, 0u, 0x21u})
        Ajoute16(o, v);
    Ajoute32(o, crc);
    Ajoute32(o, uint32_t(contenu.size()));
    Ajoute32(o, uint32_t(contenu.size()));
    for (uint32_t v : {uint32_t(nom.size()), 0u, 0u, 0u, 0u})
        Ajoute16(o, v);
    Ajoute32(o, 0);
    Ajoute32(o, 0); // the local header's offset
    o += nom;
    qsizetype const fin = o.size();
    Ajoute32(o, 0x06054b50u);
    for (uint32_t v : {0u, 0u, 1u, 1u})
        Ajoute16(o, v);
    // The size of the central directory is 46 bytes plus the name, so 72 for a 26-byte name.
    Ajoute32(o, uint32_t(fin - central));
    Ajoute32(o, uint32_t(central));
    // The comment length of zero keeps the end record at the 22 bytes that PremiereEntree counts
    // on.
    Ajoute16(o, 0);
    return o;
}

uint32_t Crc(QByteArray const &o)
{
    return nbk::crc32(0, reinterpret_cast<unsigned char const *>(o.constData()), uint32_t(o.size()));
}

// ---- Reading ----

TEST(ArchiveGuides, ArticlesFromTheWritersArchive)
{
    QByteArray const accents =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><article>Les accents : é, è, ê, « ».</article>";
    QByteArray grand;
    // At 42 bytes or more a line, this makes over 800,000 bytes of very repetitive text, so the
    // article is far larger than its compressed data.
    for (int i = 0; i < 20000; ++i)
        grand += "<p>Ligne " + QByteArray::number(i) + " — du texte à répéter.</p>\n";
    Archive a;
    Fabrique(a, {
                    {"Guides/FR/lecture_accents.xml", accents},
                    {"Guides/FR/lecture_élision.xml", "<article>élision</article>"},
                    {"Guides/FR/lecture_grand.xml", grand},
                    {"Guides/FR/lecture_vide.xml", ""},
                    {"Guides/EN/lecture_spelling.xml", "<article>Spelling</article>"},
                });
    ArborescenceGuide::MonteRepertoireArticles(a.Dossier());
    ArborescenceGuide::MonteRepertoireArticles(a.Dossier()); // a second mount changes nothing

    // Callers give a bare article name: the language folder and the extension are added while
    // reading, so a name that already ends in .xml is not found. Names with parent folders or a
    // colon must not reach the French article. An article that is empty and one that is absent
    // give the same empty string.
    struct Cas {
        char const *nom;
        eLangue langue;
        char16_t const *article;
        QByteArray attendu;
    } const kCas[] = {
        {"francais", FR, u"lecture_accents", accents},
        {"nomAccentue", FR, u"lecture_élision", "<article>élision</article>"},
        {"grand", FR, u"lecture_grand", grand},
        {"vide", FR, u"lecture_vide", ""},
        {"anglais", EN, u"lecture_spelling", "<article>Spelling</article>"},
        {"autreLangue", FR, u"lecture_spelling", ""},
        {"langueInconnue", eLangue::Autre, u"lecture_accents", ""},
        {"absent", FR, u"lecture_absent", ""},
        {"avecExtension", FR, u"lecture_accents.xml", ""},
        {"nomVide", FR, u"", ""},
        {"dossierParent", EN, u"..\\FR\\lecture_accents", ""},
        {"dossierParentBarre", EN, u"../FR/lecture_accents", ""},
        {"deuxPoints", FR, u"c:lecture_accents", ""},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(Article(c.langue, a, c.article), UniChaine(QString::fromUtf8(c.attendu)));
    }
    // The folder only has to be given: any folder reads the mounted archives.
    UniChemin const ailleurs(UniChaine(u"/ailleurs"));
    EXPECT_EQ(ArborescenceGuide::DonneContenuArticle(EN, ailleurs, UniChaine(u"lecture_spelling")),
              UniChaine(u"<article>Spelling</article>"));
    // An empty folder gives no text even though the archive holding this article is mounted.
    EXPECT_EQ(ArborescenceGuide::DonneContenuArticle(EN, UniChemin(), UniChaine(u"lecture_spelling")), UniChaine());
}

TEST(ArchiveGuides, MissingArchiveIsLogged)
{
    QTemporaryDir sansArchive;
    // The journal must be open before the mount, or the error would not be recorded in it.
    BoiteNoire boite;
    ArborescenceGuide::MonteRepertoireArticles(UniChemin()); // nothing for an empty folder
    ArborescenceGuide::MonteRepertoireArticles(UniChemin(sansArchive.path()));
    EXPECT_EQ(ArborescenceGuide::DonneContenuArticle(FR, UniChemin(sansArchive.path()), UniChaine(u"manquante_a")),
              UniChaine());
    QByteArray const lignes = boite.Lignes();
    EXPECT_TRUE(lignes.contains(QDir(sansArchive.path()).filePath("Guides.psi").toUtf8())) << lignes.toStdString();
    // Exactly one error is expected for the three calls: the empty folder logs nothing, and
    // mounting then reading the missing archive does not report it twice.
    EXPECT_EQ(lignes.count("-Guides-Error]"), 1) << lignes.toStdString();
}

// Replaces the PhysicsFS starter with one that fails, then checks the three effects of a failed
// start: an exception, a message on the error output and a line in the journal.
TEST(ArchiveGuides, PhysicsFsStartFailureThrowsAndIsLogged)
{
    QTemporaryDir dossier;
    BoiteNoire boite;
    libparlance::guides::MetsDemarreurPhysFS([] { return false; });
    ArborescenceGuide::MonteRepertoireArticles(UniChemin()); // nothing to start for an empty folder
    testing::internal::CaptureStderr();
    EXPECT_THROW(ArborescenceGuide::MonteRepertoireArticles(UniChemin(dossier.path())),
                 nbk::exceptions::OuvertureEchouee);
    std::string const erreur = testing::internal::GetCapturedStderr();
    // The failing starter belongs to no object that would undo it, so it is removed here before
    // later tests mount their archives.
    libparlance::guides::MetsDemarreurPhysFS({});
    EXPECT_NE(erreur.find("Échec d'initialisation de la librairie physfs.\n"), std::string::npos) << erreur;
    QByteArray const lignes = boite.Lignes();
    // The literal is split after \x89 because the c that follows is a hexadecimal digit and would
    // be read as part of the escape.
    EXPECT_TRUE(lignes.contains("-Guides-Error]: \xC3\x89" "chec d'initialisation de la librairie physfs."))
        << lignes.toStdString();
}

// Cut archives: none is mounted, none gives a text, each failure is logged.
TEST(ArchiveGuides, TruncatedArchives)
{
    Archive modele;
    Fabrique(modele, {{"Guides/FR/modele_tronque.xml", "<article>entier</article>"}});
    QByteArray const entier = Lis(modele.Chemin());
    // Lis gives no bytes when the file is missing, and PremiereEntree would then read before the
    // start of the data.
    ASSERT_GT(entier.size(), 100);
    EntreeZip const e = PremiereEntree(entier);
    // The cuts go from nothing to all but the last byte, passing through the places where a zip
    // reader loses something: the central directory, half of it, and the end record.
    struct Cas {
        char const *nom;
        qsizetype taille;
    } const kCas[] = {
        {"vide", 0},
        {"quelquesOctets", 10},
        {"sansRepertoireCentral", e.central},
        {"moitieDuRepertoire", e.central + (entier.size() - e.central) / 2},
        {"sansFinDeRepertoire", entier.size() - 22},
        {"finDeRepertoireCoupee", entier.size() - 1},
    };
    int numero = 0;
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        // Each copy holds an article name of its own.
        QByteArray octets = entier.left(c.taille);
        QByteArray const ancien = "modele_tronque";
        // The new name has 14 characters, like the old one, so replacing it in both headers leaves
        // the lengths and offsets they record correct.
        QByteArray const nouveau = "tronque_" + QByteArray::number(numero++).rightJustified(6, '0');
        octets.replace(ancien, nouveau);
        QTemporaryDir dossier;
        Ecris(dossier.filePath("Guides.psi"), octets);
        BoiteNoire boite;
        ArborescenceGuide::MonteRepertoireArticles(UniChemin(dossier.path()));
        EXPECT_EQ(ArborescenceGuide::DonneContenuArticle(FR, UniChemin(dossier.path()),
                                                         UniChaine(QString::fromLatin1(nouveau))),
                  UniChaine());
        EXPECT_TRUE(boite.Lignes().contains("-Guides-Error]"));
    }
}

// Damaged archives: mounted or not, a damaged article gives the empty string, never
// part of its text, and the failure is logged.
TEST(ArchiveGuides, DamagedArchives)
{
    QByteArray const texte = "<article>Un article assez long pour être comprimé, comprimé, comprimé.</article>";
    struct Cas {
        char const *nom;
        // Lambdas without captures convert to this pointer type, so each case carries its own
        // damage, done in place with the offsets of the intact entry.
        void (*abime)(QByteArray &, EntreeZip const &);
    } const kCas[] = {
        {"donneesInvalides",
         [](QByteArray &o, EntreeZip const &e) {
             // In a deflate stream a first byte of 0xFF selects the reserved block type, which no
             // reader can decode.
             for (uint32_t k = 0; k < e.comprimee; ++k)
                 o[e.donnees + k] = char(0xFF);
         }},
        // Both headers agree on a size the data do not have.
        {"tailleAnnonceePlusGrande",
         [](QByteArray &o, EntreeZip const &e) {
             // The real size is at offset 24 in the central header and at 22 in the local one;
             // both are changed so that comparing the headers reveals nothing.
             Ecris32(o, e.central + 24, e.taille + 100);
             Ecris32(o, e.local + 22, e.taille + 100);
         }},
        {"tailleAnnonceeEnorme",
         [](QByteArray &o, EntreeZip const &e) {
             // Just under 2 GB is announced for a text of under a hundred characters, so reading
             // must fail cleanly on a size that the data cannot fill.
             Ecris32(o, e.central + 24, 0x7FFFFFF0u);
             Ecris32(o, e.local + 22, 0x7FFFFFF0u);
         }},
        // The headers disagree.
        {"tailleCentraleDiscordante",
         [](QByteArray &o, EntreeZip const &e) { Ecris32(o, e.central + 24, e.taille + 100); }},
        {"comprimeeAnnonceeAuDela",
         [](QByteArray &o, EntreeZip const &e) { Ecris32(o, e.central + 20, 0x7FFFFFF0u); }},
        {"enteteLocalAbime", [](QByteArray &o, EntreeZip const &e) { Ecris32(o, e.local, 0x12345678u); }},
        {"enteteLocalAuDela",
         [](QByteArray &o, EntreeZip const &e) { Ecris32(o, e.central + 42, static_cast<uint32_t>(o.size())); }},
        {"repertoireCentralAuDela",
         [](QByteArray &o, EntreeZip const &) { Ecris32(o, o.size() - 22 + 16, 0xFFFFFF00u); }},
        {"pasUneArchive", [](QByteArray &o, EntreeZip const &) { o = QByteArray(300, 'x'); }},
    };
    int numero = 0;
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        // Pads the number to six digits, for example abime_000003, so that no case can be answered
        // by the archive of an earlier one, still mounted.
        QString const nom = QStringLiteral("abime_%1").arg(numero++, 6, 10, QLatin1Char('0'));
        Archive a;
        Fabrique(a, {{"Guides/FR/" + nom + ".xml", texte}});
        QByteArray octets = Lis(a.Chemin());
        // The offsets are taken while the archive is still whole, since the damage may destroy the
        // very headers they are read from.
        c.abime(octets, PremiereEntree(octets));
        Ecris(a.Chemin(), octets);
        BoiteNoire boite;
        ArborescenceGuide::MonteRepertoireArticles(a.Dossier());
        EXPECT_EQ(ArborescenceGuide::DonneContenuArticle(FR, a.Dossier(), UniChaine(nom)), UniChaine());
        EXPECT_TRUE(boite.Lignes().contains("-Guides-Error]"));
    }
}

// Bytes altered where no header notices: only the recorded CRC-32 tells. The
// article is refused and the damage logged, never shown as if sound.
TEST(ArchiveGuides, ArticlesThatFailTheirChecksum)
{
    QByteArray const texte = "<article>Un texte qui doit revenir tel quel.</article>";
    // The intact cases show that both kinds of archive can be read, so a refusal comes from the
    // altered bytes. Byte 10 of the text is the n of "Un", which becomes X; the last byte is the
    // closing bracket.
    struct Cas {
        char const *nom;
        bool stocke;                      // a hand-made stored entry, else the writer's archive
        void (*abime)(QByteArray &, EntreeZip const &);
        bool lisible;
    } const kCas[] = {
        {"stockeIntact", true, [](QByteArray &, EntreeZip const &) {}, true},
        {"stockeOctetChange", true, [](QByteArray &o, EntreeZip const &e) { o[e.donnees + 10] = 'X'; }, false},
        {"stockeDernierOctetChange", true,
         [](QByteArray &o, EntreeZip const &e) { o[e.donnees + e.taille - 1] = '!'; }, false},
        {"stockeCrcChange", true,
         [](QByteArray &o, EntreeZip const &e) {
             // The checksum is at offset 16 in the central header and 14 in the local one.
             // Flipping the same bit in both keeps them in agreement, so only the data can
             // contradict them.
             Ecris32(o, e.central + 16, Lis32(o, e.central + 16) ^ 1u);
             Ecris32(o, e.local + 14, Lis32(o, e.local + 14) ^ 1u);
         },
         false},
        {"ecrivainIntact", false, [](QByteArray &, EntreeZip const &) {}, true},
        {"ecrivainCrcChange", false,
         [](QByteArray &o, EntreeZip const &e) {
             Ecris32(o, e.central + 16, ~Lis32(o, e.central + 16));
             Ecris32(o, e.local + 14, ~Lis32(o, e.local + 14));
         },
         false},
    };
    int numero = 0;
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        QString const nom = QStringLiteral("somme_%1").arg(numero++, 6, 10, QLatin1Char('0'));
        Archive a;
        if (c.stocke) {
            ASSERT_TRUE(a.dossier.isValid());
            // The right checksum is recorded at first; the case then alters either the data or the
            // checksum.
            Ecris(a.Chemin(), ZipStocke(("Guides/FR/" + nom + ".xml").toUtf8(), texte, Crc(texte)));
        } else {
            Fabrique(a, {{"Guides/FR/" + nom + ".xml", texte}});
        }
        QByteArray octets = Lis(a.Chemin());
        c.abime(octets, PremiereEntree(octets));
        Ecris(a.Chemin(), octets);
        BoiteNoire boite;
        ArborescenceGuide::MonteRepertoireArticles(a.Dossier());
        EXPECT_EQ(ArborescenceGuide::DonneContenuArticle(FR, a.Dossier(), UniChaine(nom)),
                  c.lisible ? UniChaine(QString::fromUtf8(texte)) : UniChaine());
        QByteArray const lignes = boite.Lignes();
        // Works both ways: a refused article must leave an error, and an intact one must leave
        // none.
        EXPECT_EQ(lignes.contains("-Guides-Error]"), !c.lisible) << lignes.toStdString();
        if (!c.lisible) {
            // The message must name the checksum, which shows that the article was refused for
            // that reason and not for another read failure.
            EXPECT_TRUE(lignes.contains("CRC-32")) << lignes.toStdString();
        }
    }
}

// ---- The writer ----

TEST(EcrivainGuides, SameArticlesSameArchive)
{
    std::map<QString, QByteArray> const articles = {
        {"Guides/FR/b.xml", "<b/>"}, {"Guides/FR/a.xml", "<a/>"}, {"Guides/EN/c.xml", "<c/>"}};
    // The two archives come from different source folders, written one after the other, so equal
    // bytes mean that neither the folder nor the time of writing shows in the result.
    Archive un;
    Fabrique(un, articles);
    Archive deux;
    Fabrique(deux, articles);
    QByteArray const octets = Lis(un.Chemin());
    // Without this check, two archives that could not be read would compare as equal.
    EXPECT_FALSE(octets.isEmpty());
    EXPECT_EQ(octets, Lis(deux.Chemin()));
    // Entries in byte order of their paths, names flagged as UTF-8.
    EntreeZip const e = PremiereEntree(octets);
    // The name follows the 46 fixed bytes of the central header, and its length is at offset 28.
    // The EN article was listed last above but must come first.
    EXPECT_EQ(octets.mid(e.central + 46, Lis16(octets, e.central + 28)), QByteArray("Guides/EN/c.xml"));
    EXPECT_EQ(Lis16(octets, e.central + 8) & 0x0800, 0x0800);
}

TEST(EcrivainGuides, RefusesAnythingElse)
{
    // Apart from the first two cases, each one also holds a valid French article, so the refusal
    // can only come from the extra entry.
    struct Cas {
        char const *nom;
        std::map<QString, QByteArray> fichiers;
    } const kCas[] = {
        {"sansDossierGuides", {{"Autre/FR/a.xml", "<a/>"}}},
        {"sansArticle", {{"Guides/FR/", ""}, {"Guides/EN/", ""}}},
        {"autreLangue", {{"Guides/FR/a.xml", "<a/>"}, {"Guides/DE/a.xml", "<a/>"}}},
        {"pasXml", {{"Guides/FR/a.xml", "<a/>"}, {"Guides/FR/notes.txt", "notes"}}},
        {"sousDossier", {{"Guides/FR/a.xml", "<a/>"}, {"Guides/FR/sous/b.xml", "<b/>"}}},
        {"fichierDansGuides", {{"Guides/FR/a.xml", "<a/>"}, {"Guides/lisezmoi.xml", "<l/>"}}},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        QTemporaryDir source;
        QTemporaryDir sortie;
        for (auto const &[nom, contenu] : c.fichiers) {
            // A name ending in a slash stands for an empty folder, since there is no file to
            // write.
            if (nom.endsWith('/'))
                QDir().mkpath(source.filePath(nom));
            else
                Ecris(source.filePath(nom), contenu);
        }
        // Status 1 means that the content was refused; a wrong command line gives 2.
        EXPECT_EQ(LanceEcrivain({source.path(), sortie.filePath("Guides.psi")}), 1);
        EXPECT_TRUE(QDir(sortie.path()).isEmpty()) << "no archive, no temporary file";
    }
    // A name that is not UTF-8.
    QTemporaryDir source;
    QTemporaryDir sortie;
    // This valid article also creates the folder that the next file needs, as std::ofstream does
    // not create folders.
    Ecris(source.filePath("Guides/FR/a.xml"), "<a/>");
    // In UTF-8 the byte E9 announces two continuation bytes, and the t after it is not one, so the
    // name is invalid. It is built as raw bytes because a QString would encode it correctly.
    std::string const latin1 = QFile::encodeName(source.filePath("Guides/FR/")).toStdString() + "\xE9t\xE9.xml";
    std::ofstream(latin1) << "<e/>";
    EXPECT_EQ(LanceEcrivain({source.path(), sortie.filePath("Guides.psi")}), 1);
    EXPECT_TRUE(QDir(sortie.path()).isEmpty());
    std::remove(latin1.c_str()); // a name Qt cannot give back
    // A wrong command line.
    EXPECT_EQ(LanceEcrivain({source.path()}), 2);
}

} // namespace
