/*
 * Checks Fichier on real files: byte-order marks and encodings, reading by bytes, lines or whole
 * text, writing, failures and the static queries. The fixture prepares and rereads files with
 * QFile, so what Fichier reads or writes is compared with bytes it did not handle itself. A plain
 * rewrite puts its content in place when the file is closed, by Ferme or by the destructor; this
 * is why writers sit in their own blocks and the result is read after the closing brace.
 */
#include <ctime>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <utime.h>

#include <gtest/gtest.h>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/Fichier.h"

using nbk::Fichier;

namespace {

class FichierTest : public ::testing::Test {
protected:
    // Gives a path without creating anything, so it serves for absent files and for files still to
    // be written.
    UniChaine Chemin(char const *nom) { return UniChaine(dossier.filePath(QString::fromUtf8(nom))); }
    // Opening with WriteOnly truncates, so a name can be reused within a test, as "bom" is for
    // each case below.
    UniChaine Ecris(char const *nom, QByteArray const &octets)
    {
        QFile f(dossier.filePath(QString::fromUtf8(nom)));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(octets);
        return Chemin(nom);
    }
    QByteArray Lis(UniChaine const &c)
    {
        QFile f(static_cast<QString>(c));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }
    QTemporaryDir dossier;
};

TEST_F(FichierTest, EmptyFileAndByteOrderMarks)
{
    Fichier vide;
    vide.OuvreEnLectureSeule(Ecris("vide", QByteArray()));
    EXPECT_EQ(vide.Taille(), 0u);
    EXPECT_EQ(vide.DonneLongueurBOM(), 0u);
    EXPECT_EQ(vide.DonneCodageFichier(), Fichier::kCodageWinLatin1);
    // Starts at 99 so that a 0 afterwards shows the call has set it.
    uint64_t n = 99;
    EXPECT_EQ(vide.DonneToutLeFichier(n), nullptr);
    EXPECT_EQ(n, 0u);
    // Unlike the byte version, which gives null for an empty file, the text version gives an
    // allocated buffer holding just the terminator. The caller frees it with delete[].
    std::unique_ptr<char[]> texte(vide.DonneToutLeTexte(&n));
    EXPECT_EQ(n, 0u);
    EXPECT_EQ(texte[0], 0);

    // bom is the length of the mark to skip. FF FE 00 00 begins like the UTF-16 LE mark but must
    // not be taken for it; the explicit length 4 keeps its zero bytes. Literals are split after a
    // mark because a hexadecimal escape would swallow a following letter such as 'a'.
    struct Cas {
        QByteArray octets;
        uint64_t bom;
        Fichier::CodageFichier codage;
    } const cas[] = {
        {QByteArray("\xFF\xFE\x00\x00", 4), 0, Fichier::kCodageWinLatin1},
        {QByteArray("\x00\x00\xFE\xFF", 4), 0, Fichier::kCodageWinLatin1},
        {QByteArray("\xFE\xFF"), 2, Fichier::kCodageUTF16BE},
        {QByteArray("\xFF\xFE" "a\x00"), 2, Fichier::kCodageUTF16LE},
        {QByteArray("\xEF\xBB\xBF" "abc"), 3, Fichier::kCodageUTF8},
        {QByteArray("\xEF\xBB"), 0, Fichier::kCodageWinLatin1},
        {QByteArray("x"), 0, Fichier::kCodageWinLatin1},
    };
    for (auto const &c : cas) {
        Fichier f;
        f.OuvreEnLectureSeule(Ecris("bom", c.octets));
        EXPECT_EQ(f.DonneLongueurBOM(), c.bom) << c.octets.toHex().toStdString();
        EXPECT_EQ(f.DonneCodageFichier(), c.codage) << c.octets.toHex().toStdString();
        // Opening leaves the position just after the mark, so the first read gives text.
        EXPECT_EQ(f.DonnePosition(), c.bom);
        uint64_t lus = 0;
        std::unique_ptr<char[]> t(f.DonneToutLeTexte(&lus));
        // The count leaves out the mark: EF BB BF followed by "abc" is 6 bytes and gives 3.
        EXPECT_EQ(lus, static_cast<uint64_t>(c.octets.size()) - c.bom);
    }
    Fichier fe;
    fe.OuvreEnLectureSeule(Ecris("fe", QByteArray("\xFE\xFF")));
    EXPECT_TRUE(fe.DonneToutLeTexte().EstVide());

    // A given encoding stays; the BOM is only skipped.
    Fichier latin(Ecris("utf8", QByteArray("\xEF\xBB\xBF" "caf\xC3\xA9")), Fichier::kLecture, Fichier::kCodageWinLatin1);
    EXPECT_EQ(latin.DonneCodageFichier(), Fichier::kCodageWinLatin1);
    // C3 A9 is read as two Windows-1252 characters because the encoding given wins over the mark.
    EXPECT_EQ(latin.DonneToutLeTexte(), UniChaine(std::u16string_view(u"cafÃ©")));
    latin.Ouvre(Ecris("sans", "xyz"), Fichier::kLecture);
    EXPECT_EQ(latin.DonneToutLeTexte(), UniChaine(std::u16string_view(u"xyz")));
    // With the no-BOM flag the mark is data.
    Fichier brut(Chemin("utf8"), Fichier::kLecture, Fichier::kCodageUTF8, true);
    // Position 0 instead of 3: the mark has not been skipped.
    EXPECT_EQ(brut.DonnePosition(), 0u);
}

TEST_F(FichierTest, ReadingBytesAndTheEnd)
{
    Fichier f(Ecris("dix", "0123456789"), Fichier::kLecture);
    EXPECT_EQ(f.Taille(), 10u);
    unsigned char tampon[16] = {};
    EXPECT_EQ(f.Donne(4, tampon), 4u);
    EXPECT_EQ(f.DonnePosition(), 4u);
    EXPECT_EQ(f.Donne(), '4');
    f.RetireDonne();
    // The byte just read is put back, from position 5 to 4, which leaves six bytes for the next
    // read.
    EXPECT_EQ(f.DonnePosition(), 4u);
    EXPECT_EQ(f.DonneLePlus(100, tampon), 6u);
    EXPECT_TRUE(f.EstALaFin());
    try {
        // A single-byte read at the end throws, because it has no count to return; the block read
        // further down returns 2 for the 16 bytes asked.
        f.Donne();
        FAIL();
    } catch (nbk::exceptions::ErreurDeserialisation const &e) {
        EXPECT_EQ(e.Explication(), UniChaine(std::u16string_view(u"La fin du fichier est survenue trop tôt")));
    }
    // Moving back after the failed read has to make the file readable again.
    f.Positionne(8);
    EXPECT_EQ(f.Donne(16, tampon), 2u);
    f.PositionneAuDebut();
    f.Avance(3);
    EXPECT_EQ(f.Donne(), '3');
    std::unique_ptr<char[]> reste(f.DonneToutLeResteDuTexte(nullptr));
    EXPECT_STREQ(reste.get(), "456789");
    EXPECT_THROW(Fichier(Chemin("absent"), Fichier::kLecture), nbk::exceptions::OuvertureEchouee);
    // A mode that asks for neither reading nor writing is refused like a missing file.
    EXPECT_THROW(Fichier(Chemin("x"), 0), nbk::exceptions::OuvertureEchouee);
}

TEST_F(FichierTest, LinesIntoArraysContinueAfterALongLine)
{
    Fichier f(Ecris("lignes", "abc\n\n0123456789ABC\nfin"), Fichier::kLecture);
    // Ten places hold nine characters and the terminator. The 13-character line therefore comes as
    // "012345678" and then "9ABC", with nothing lost between the two calls.
    char ligne[10];
    std::vector<std::string> lues;
    // An empty line still returns true; false means that there is nothing more to read.
    while (f.DonneLigne(ligne, 10))
        lues.push_back(ligne);
    EXPECT_EQ(lues, (std::vector<std::string>{"abc", "", "012345678", "9ABC", "fin"}));
    EXPECT_FALSE(f.DonneLigne(ligne, 10));

    Fichier g(Ecris("crlf", "ab\r\ncd\ref\n"), Fichier::kLecture, Fichier::kCodageUTF8);
    UniChaine l;
    std::vector<UniChaine> lignes;
    while (g.DonneLigne(l, nbk::ChaineN::kCodageUTF8))
        lignes.push_back(l);
    // CR LF, CR and LF each end one line, and the final LF does not open a fourth, empty one.
    EXPECT_EQ(lignes, (std::vector<UniChaine>{UniChaine(std::u16string_view(u"ab")), UniChaine(std::u16string_view(u"cd")),
                                             UniChaine(std::u16string_view(u"ef"))}));
}

// Lines read into strings decode the file's own encoding: the one given, or
// the one its byte-order mark names.
TEST_F(FichierTest, LinesIntoStringsUseTheFilesEncoding)
{
    // codage is used when bomDecide is false; otherwise its 0 is ignored. The UTF-16 cases give
    // their length, 2 + 15 * 2 = 32, because they contain zero bytes.
    struct Cas {
        char const *nom;
        QByteArray octets;
        bool bomDecide;
        int32_t codage;
    } const cas[] = {
        {"latin", QByteArray("caf\xe9\r\n\xe0 bient\xf4t"), false, Fichier::kCodageWinLatin1},
        {"utf8", QByteArray("\xef\xbb\xbf" "caf\xc3\xa9\r\n\xc3\xa0 bient\xc3\xb4t"), true, 0},
        {"utf16le", QByteArray("\xff\xfe" "c\0a\0f\0\xe9\0\r\0\n\0\xe0\0 \0b\0i\0e\0n\0t\0\xf4\0t\0", 32), true, 0},
        {"utf16be", QByteArray("\xfe\xff" "\0c\0a\0f\0\xe9\0\r\0\n\0\xe0\0 \0b\0i\0e\0n\0t\0\xf4\0t", 32), true, 0},
    };
    std::vector<UniChaine> const attendu{UniChaine(std::u16string_view(u"café")),
                                         UniChaine(std::u16string_view(u"à bientôt"))};
    for (auto const &k : cas) {
        UniChaine const c = Ecris(k.nom, k.octets);
        Fichier f;
        if (k.bomDecide)
            f.OuvreEnLectureSeule(c);
        else
            f.Ouvre(c, Fichier::kLecture, static_cast<Fichier::CodageFichier>(k.codage));
        std::vector<UniChaine> lues;
        UniChaine l;
        // No encoding is passed here, so the one held by the file must be applied.
        while (f.DonneLigne(l))
            lues.push_back(l);
        EXPECT_EQ(lues, attendu) << k.nom;

        // A second object is needed since the first has read to the end; it checks the ChaineN
        // version of the same call.
        Fichier g;
        if (k.bomDecide)
            g.OuvreEnLectureSeule(c);
        else
            g.Ouvre(c, Fichier::kLecture, static_cast<Fichier::CodageFichier>(k.codage));
        nbk::ChaineN n;
        ASSERT_TRUE(g.DonneLigne(n)) << k.nom;
        EXPECT_TRUE(n.Prete() == std::u16string_view(u"café")) << k.nom;
    }
    // A UTF-16 file cut in the middle of a unit ends its last line without
    // reading past the data.
    Fichier coupe;
    coupe.OuvreEnLectureSeule(Ecris("coupe16", QByteArray("\xff\xfe" "a\0b\0c", 7)));
    UniChaine l;
    ASSERT_TRUE(coupe.DonneLigne(l));
    // What the lone last byte becomes is left open; "ab" must be there, and the next call must
    // find no line.
    EXPECT_EQ(l.Longueur() >= 2, true);
    EXPECT_FALSE(coupe.DonneLigne(l));
}

// A file rewritten through a symbolic link replaces the file the link names;
// the link itself stays.
TEST_F(FichierTest, RewritingThroughALinkKeepsTheLink)
{
    UniChaine const cible = Ecris("cible", "ancien");
    QString const lien = dossier.filePath(QStringLiteral("lien"));
    ASSERT_TRUE(QFile::link(static_cast<QString>(cible), lien));
    {
        // Written through the link's path. Replacing that path itself would turn the link into an
        // ordinary file and leave cible unchanged.
        Fichier f(UniChaine(lien), Fichier::kEcriture);
        f << "nouveau";
        EXPECT_TRUE(f.Ferme());
    }
    EXPECT_TRUE(QFileInfo(lien).isSymLink());
    EXPECT_EQ(Lis(cible), "nouveau");
    EXPECT_EQ(Lis(UniChaine(lien)), "nouveau");
    // No temporary file is left in the folder.
    EXPECT_EQ(QDir(dossier.path()).entryList(QDir::Files | QDir::System).size(), 2);
}

TEST_F(FichierTest, WritingModesRewriteOrExtend)
{
    UniChaine const c = Ecris("ecrit", "ancien contenu");
    {
        Fichier f(c, Fichier::kEcriture);
        f << "neuf";
        // Until closed, the old content stays in place.
        EXPECT_EQ(Lis(c), "ancien contenu");
        EXPECT_FALSE(f.EstALaFin());
        EXPECT_TRUE(f.Ferme());
    }
    EXPECT_EQ(Lis(c), "neuf");
    {
        // Appending starts at the end of the existing content, the 4 bytes of "neuf". No call to
        // Ferme follows: the destructor has to finish the write.
        Fichier f(c, Fichier::kEcriture | Fichier::kAjout);
        EXPECT_EQ(f.DonnePosition(), 4u);
        f << '!' << 42 << ' ' << 0.5 << ' ' << uint64_t(18446744073709551615ull) << ' ' << short(-3);
    }
    EXPECT_EQ(Lis(c), "neuf!42 0.5 18446744073709551615 -3");
    {
        Fichier f(c, Fichier::kEcriture);
        // Manipulators of nbk and of std are mixed on purpose; both must act on the same stream,
        // and both line ends must write a single LF.
        f << nbk::fixed << 1.5 << nbk::endl << std::scientific << 2.0 << std::endl;
    }
    EXPECT_EQ(Lis(c), "1.500000\n2.000000e+00\n");
    // No temporary file is left beside the target.
    EXPECT_EQ(QDir(dossier.path()).entryList(QDir::Files).filter("ecrit").size(), 1);
    {
        Fichier nouveau(Chemin("nouveau"), Fichier::kEcriture);
        nouveau << "x";
    }
    EXPECT_EQ(Lis(Chemin("nouveau")), "x");
}

TEST_F(FichierTest, FailedWritesAreReportedAndKeepTheOldContent)
{
    if (!QFile::exists("/dev/full"))
        GTEST_SKIP();
    // On Linux this device refuses writes as if the disk were full.
    Fichier plein(UniChaine(QStringLiteral("/dev/full")), Fichier::kEcriture | Fichier::kAjout);
    std::string const gros(1 << 20, 'x');
    uint64_t ecrits = 0;
    // Buffering may accept some bytes before the device refuses them, so 4 MiB are sent and the
    // total is only required to be smaller.
    for (int i = 0; i < 4; ++i)
        ecrits += plein.Mets(reinterpret_cast<unsigned char const *>(gros.data()), gros.size());
    EXPECT_LT(ecrits, 4u * gros.size());
    EXPECT_FALSE(plein.EstEnBonEtat());
    // Once the file has failed, even one byte is refused, and Ferme still reports the failure.
    EXPECT_EQ(plein.Mets(reinterpret_cast<unsigned char const *>("y"), 1), 0u);
    EXPECT_FALSE(plein.Ferme());

    // A file reopened for writing by an object that fails keeps its old bytes.
    UniChaine const c = Ecris("garde", "original");
    {
        Fichier f(c, Fichier::kEcriture);
        f << "moitie";
        // Stands for a write error in the middle of the text. Ferme must then return false and
        // leave the old file in place.
        static_cast<std::fstream &>(f).setstate(std::ios::badbit);
        EXPECT_FALSE(f.Ferme());
    }
    EXPECT_EQ(Lis(c), "original");
}

TEST_F(FichierTest, Utf16TextInItsOwnByteOrder)
{
    UniChaine const texte(std::u16string_view(u"é€"));
    UniChaine const be = Chemin("be");
    {
        Fichier f(be, Fichier::kEcriture, Fichier::kCodageUTF16BE);
        f << texte << nbk::ChaineN(std::u16string_view(u"a"));
    }
    // é is 00E9, € is 20AC and a is 0061, high byte first. Six bytes in all: no mark is written.
    EXPECT_EQ(Lis(be), QByteArray("\x00\xE9\x20\xAC\x00\x61", 6));
    UniChaine const le = Chemin("le");
    {
        Fichier f(le, Fichier::kEcriture, Fichier::kCodageUTF16LE);
        f << texte;
    }
    EXPECT_EQ(Lis(le), QByteArray("\xE9\x00\xAC\x20", 4));
    Fichier relu(be, Fichier::kLecture, Fichier::kCodageUTF16BE);
    EXPECT_EQ(relu.DonneToutLeTexte(), UniChaine(std::u16string_view(u"é€a")));
    // The second whole read on the same object gives the full text again, so it does not depend on
    // where the first one stopped.
    EXPECT_TRUE(relu.DonneToutLeTexteN().Prete() == std::u16string_view(u"é€a"));
    // Five bytes: the mark, one full unit and a lone 'b', which is dropped.
    Fichier impair(Ecris("impair", QByteArray("\xFF\xFE" "a\x00" "b", 5)), Fichier::kLecture, Fichier::kCodageUTF16LE);
    EXPECT_EQ(impair.DonneToutLeTexte(), UniChaine(std::u16string_view(u"a")));

    UniChaine const latin = Chemin("latin");
    {
        Fichier f(latin, Fichier::kEcriture, Fichier::kCodageWinLatin1);
        f << texte;
    }
    // € becomes 80, its Windows-1252 code; ISO 8859-1 has no euro sign.
    EXPECT_EQ(Lis(latin), QByteArray("\xE9\x80"));
}

TEST_F(FichierTest, StaticQueries)
{
    UniChaine const c = Ecris("date", "12345");
    // Starts true so that the false expected for an ordinary file shows the flag was written.
    bool dossierFlag = true;
    EXPECT_TRUE(Fichier::FichierExiste(c, &dossierFlag));
    EXPECT_FALSE(dossierFlag);
    EXPECT_TRUE(Fichier::FichierExiste(UniChaine(dossier.path()), &dossierFlag));
    EXPECT_TRUE(dossierFlag);
    EXPECT_FALSE(Fichier::FichierExiste(Chemin("absent")));
    EXPECT_EQ(Fichier::TailleFichier(c), 5u);
    // An absent file gives the same size as an empty one, so the size does not tell whether a file
    // exists.
    EXPECT_EQ(Fichier::TailleFichier(Chemin("absent")), 0u);

    std::tm t {};
    // tm_year counts from 1900, so 124 is 2024, and tm_mon counts from 0. With tm_isdst at -1,
    // mktime works out daylight saving time itself.
    t.tm_year = 124;
    t.tm_mon = 0;
    t.tm_mday = 15;
    t.tm_hour = 12;
    t.tm_isdst = -1;
    std::time_t const quand = std::mktime(&t);
    utimbuf temps {quand, quand};
    ASSERT_EQ(::utime(static_cast<QString>(c).toLocal8Bit().constData(), &temps), 0);
    int a = -1, m = -1, j = -1;
    Fichier::DonneDate(c, a, m, j);
    EXPECT_EQ(a, 2024);
    // The year comes back in full but the month still counts from 0, so January is 0.
    EXPECT_EQ(m, 0);
    EXPECT_EQ(j, 15);
    EXPECT_EQ(Fichier::DonneDate(c), static_cast<int64_t>(quand));
    Fichier::DonneDate(Chemin("absent"), a, m, j);
    // a and j held 2024 and 15, so the zero sum shows that a missing file resets them.
    EXPECT_EQ(a + m + j, 0);
    EXPECT_EQ(Fichier::DonneDate(Chemin("absent")), 0);

    QDir(dossier.path()).mkdir("sous");
    // A folder is refused and left in place, though the same call deletes a file.
    EXPECT_FALSE(Fichier::SupprimeFichier(Chemin("sous"), 1));
    EXPECT_TRUE(QFileInfo(dossier.filePath("sous")).isDir());
    EXPECT_TRUE(Fichier::SupprimeFichier(c, 1));
    EXPECT_FALSE(Fichier::FichierExiste(c));

    unsigned int n = 0;
    std::unique_ptr<unsigned char[]> bom = Fichier::DonneBOMUTF8(n);
    EXPECT_EQ(n, 3u);
    EXPECT_EQ(bom[0], 0xEF);
    // The array has a zero after the mark, which n does not count.
    EXPECT_EQ(bom[3], 0);
    EXPECT_EQ(Fichier::ObtiensCodageFichier(nbk::ChaineN::kCodageDOS), Fichier::kCodageDOS);
    EXPECT_EQ(Fichier::ObtiensCodageFichier(nbk::ChaineN::kCodageUTF8), Fichier::kCodageUTF8);
    EXPECT_EQ(Fichier::ObtiensCodageFichier(UniChaine::kCodageDOS), Fichier::kCodageDOS);
    EXPECT_EQ(Fichier::CodeChainePourCodageFichier(Fichier::kCodageDOS), nbk::ChaineN::kCodageDOS);
}

} // namespace
