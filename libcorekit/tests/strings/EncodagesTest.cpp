/*
 * Checks Base64 and Quoted-Printable conversion, and the detection of a byte run's character
 * encoding, against exact expected values. Tables drive the larger groups: a row holds a name, an
 * input and an expected answer, a TEST_P body runs once per row, and the row's name ends the
 * test's name. Plain TEST cases cover what a row cannot express, such as appending to a filled
 * buffer or reading a file from disk. Many detection rows are built at run time from one French
 * sample put into several encodings, so the text stays the same while the expected answer changes.
 */
#include "libcorekit/strings/Base64.h"
#include "libcorekit/strings/RoutinesEncodage.h"

#include <map>
#include <string>

#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// One round trip: octets must encode to texte, and texte must decode back to octets. nom becomes
// part of a GoogleTest name, so it must be unique in its table and hold only ASCII letters, digits
// or underscores.
struct CasBase64 {
    char const *nom;
    std::string octets;
    std::string texte;
};

// The rows cover the padding for each remainder modulo 3: "M" gives "TQ==", "Ma" gives "TWE=",
// "Man" gives "TWFu". Bytes FB EF BE split into four groups of six bits worth 62, hence "++++",
// and FF FF FF into four worth 63, hence "////". The row with a zero byte needs its explicit
// length, since a std::string built from the bare literal would stop after two bytes.
CasBase64 const kCasBase64[] = {
    {"vide", "", ""},
    {"unOctet", "M", "TQ=="},
    {"deuxOctets", "Ma", "TWE="},
    {"troisOctets", "Man", "TWFu"},
    {"quatreOctets", "Many", "TWFueQ=="},
    {"octetsHauts", std::string("\xFF\xFE\x00\x80", 4), "//4AgA=="},
    {"tousLesCaracteres", std::string("\xFB\xEF\xBE", 3), "++++"},
    {"barres", std::string("\xFF\xFF\xFF", 3), "////"},
};

class Base64Aller : public ::testing::TestWithParam<CasBase64> {};

TEST_P(Base64Aller, EncodesAndDecodesBack)
{
    CasBase64 const &c = GetParam();
    EXPECT_EQ(nbk::Base64::Encode(c.octets), c.texte);
    // The same code in units, after what the text already held.
    std::u16string unites(u"x");
    nbk::Base64::AjouteCodeOctets(reinterpret_cast<unsigned char const *>(c.octets.data()), c.octets.size(), unites);
    EXPECT_EQ(unites, u"x" + std::u16string(c.texte.begin(), c.texte.end()));
    // Starts at the opposite of the expected value, so the check passes only if Decode writes to
    // it.
    bool valide = false;
    EXPECT_EQ(nbk::Base64::Decode(c.texte, &valide), c.octets);
    EXPECT_TRUE(valide);
}

INSTANTIATE_TEST_SUITE_P(Cas, Base64Aller, ::testing::ValuesIn(kCasBase64),
                         [](auto const &i) { return std::string(i.param.nom); });

// Text that Decode must refuse as a whole. There is no expected output, because the string form
// gives an empty result for every row.
struct CasInvalide {
    char const *nom;
    std::string texte;
};

// Outside characters used to turn into wrong bytes; a lone last character used to
// be read past the text.
CasInvalide const kCasInvalides[] = {
    {"sautDeLigne", "TWFu\nTWFu"},
    {"espace", "TW Fu"},
    {"caractereHorsAlphabet", "TW*u"},
    {"unSeulCaractereFinal", "TWFuT"},
    {"unSeulCaractere", "T"},
    {"egalEnPremier", "=WFu"},
    {"egalEnSecond", "T=Fu"},
    {"octetNonAscii", "TW\xC3\xA9u"},
};

class Base64Invalide : public ::testing::TestWithParam<CasInvalide> {};

TEST_P(Base64Invalide, IsReportedAsAFailure)
{
    // For "TWFuT" the empty result means that the valid first group, "Man", is dropped too.
    // DecodeOctets differs: it reports failure but leaves "Man" in its output.
    bool valide = true;
    EXPECT_EQ(nbk::Base64::Decode(GetParam().texte, &valide), "");
    EXPECT_FALSE(valide);
    nbk::TamponMemoire entree(256);
    entree.Mets(GetParam().texte.data(), GetParam().texte.size());
    nbk::TamponMemoire sortie(256);
    EXPECT_FALSE(nbk::Base64::Decode(entree, sortie));
}

INSTANTIATE_TEST_SUITE_P(Cas, Base64Invalide, ::testing::ValuesIn(kCasInvalides),
                         [](auto const &i) { return std::string(i.param.nom); });

TEST(Base64, LastCharacterOfTheInputIsNeverReadPast)
{
    // The text is exactly the bytes given: no terminator after the lone character.
    std::string octets;
    // The allocation is exactly five bytes and is filled with memcpy, so a read of a sixth byte
    // would leave the block, where a memory checker can catch it. A std::string would hide this
    // behind its terminator.
    auto texte = std::make_unique<char[]>(5);
    std::memcpy(texte.get(), "TWFuT", 5);
    EXPECT_FALSE(nbk::Base64::DecodeOctets(texte.get(), 5, octets));
    EXPECT_EQ(octets, "Man");
}

TEST(Base64, DecodingStopsAtThePadding)
{
    // "TQ==" ends the decoding: the "TWFu" after it is ignored, and the text still counts as
    // valid. The validity pointer may be left out, as the unpadded case does.
    bool valide = false;
    EXPECT_EQ(nbk::Base64::Decode(std::string("TQ==TWFu"), &valide), "M");
    EXPECT_TRUE(valide);
    // Unpadded text as some writers leave it.
    EXPECT_EQ(nbk::Base64::Decode(std::string("TWE")), "Ma");
}

TEST(Base64, BufferFormsAppend)
{
    nbk::TamponMemoire entree(256);
    entree.Mets("Man", 3);
    nbk::TamponMemoire sortie(256);
    // Existing content shows that Encode adds after it: "x:" followed by the code of "Man" must
    // give "x:TWFu".
    sortie.Mets("x:", 2);
    nbk::Base64::Encode(entree, sortie);
    EXPECT_EQ(sortie.ConvertisEnString(), "x:TWFu");
}

TEST(Base64, UnicodeStringsGoThroughTheirUTF8Bytes)
{
    // The code is taken over UTF-8, not over the 16-bit units: "été" is C3 A9 74 C3 A9, whose
    // first three bytes give "w6l0" and last two "w6k=".
    UniChaine const texte(u"été");
    UniChaine const code = nbk::Base64::Encode(texte);
    EXPECT_EQ(code, UniChaine(u"w6l0w6k="));
    EXPECT_EQ(nbk::Base64::Decode(code), texte);
    // A character beyond the BMP (a surrogate pair) as its four bytes; nothing gives nothing.
    EXPECT_EQ(nbk::Base64::Encode(UniChaine(u"a\U0001F600")), UniChaine(u"YfCfmIA="));
    EXPECT_TRUE(nbk::Base64::Encode(UniChaine()).EstVide());
    nbk::ChaineN const n(std::string("été"), nbk::ChaineN::kCodageUTF8);
    EXPECT_EQ(nbk::Base64::Decode(nbk::Base64::Encode(n)), n);
}

// An encoded text and the bytes it must decode to.
struct CasQP {
    char const *nom;
    std::string entree;
    std::string sortie;
};

// Malformed escapes are kept as they stand instead of failing: "x=4" lacks a second digit and
// "=zz" has no hexadecimal one. Hexadecimal digits are accepted in either case. Line ends vanish
// whether or not "=" precedes them, so "ab\r\ncd\n" gives "abcd" just as "ab=\r\ncd" does.
CasQP const kCasQP[] = {
    {"deuxOctets", "=41=42", "AB"},
    {"minuscules", "caf=c3=a9", "caf\xC3\xA9"},
    {"egalEtUnSeulCaractere", "x=4", "x=4"},
    {"egalFinal", "x=", "x="},
    {"pasHexadecimal", "=zz", "=zz"},
    {"sautDeLigneDoux", "ab=\r\ncd", "abcd"},
    {"sautDeLigneDouxLF", "ab=\ncd", "abcd"},
    {"sautsDeLigneDurs", "ab\r\ncd\n", "abcd"},
    {"texteSimple", "Bonjour", "Bonjour"},
};

class QuotedPrintableDecode : public ::testing::TestWithParam<CasQP> {};

TEST_P(QuotedPrintableDecode, GivesTheBytes)
{
    EXPECT_EQ(QuotedPrintable::Decode(GetParam().entree), GetParam().sortie);
}

INSTANTIATE_TEST_SUITE_P(Cas, QuotedPrintableDecode, ::testing::ValuesIn(kCasQP),
                         [](auto const &i) { return std::string(i.param.nom); });

// ---- Encoding detection ----

using namespace RoutinesEncodage;

// Encodes texte in the given UTF-16 byte order, starting with the byte order mark only when marque
// is true. The result holds zero bytes for ASCII letters, so callers must use its size and never
// treat it as a terminated string.
std::string Utf16(QString const &texte, QStringConverter::Encoding encodage, bool marque)
{
    QStringEncoder encodeur(encodage, marque ? QStringConverter::Flag::WriteBom : QStringConverter::Flag::Default);
    QByteArray const octets = encodeur.encode(texte);
    return octets.toStdString();
}

// Every character here exists in Latin-1, which keeps toLatin1 lossless, and every accented letter
// or guillemet has an entry in MacRoman's table. A new non-ASCII character must meet both
// conditions, or the rows built from the sample will hold wrong bytes.
QString const kFrancais = QStringLiteral(
    "L'été où le café était très français, à côté de la forêt, les élèves ont noté les leçons "
    "« à la française » avec beaucoup de goût et de précision.");

// The French sample in Mac Roman, byte by byte.
std::string MacRoman(QString const &texte)
{
    static std::map<char16_t, char> const table{{u'é', '\x8E'}, {u'è', '\x8F'}, {u'ê', '\x90'}, {u'à', '\x88'},
                                                {u'ç', '\x8D'}, {u'ù', '\x9D'}, {u'ô', '\x99'}, {u'û', '\x9E'},
                                                {u'«', '\xC7'}, {u'»', '\xC8'}};
    std::string r;
    for (QChar c : texte) {
        auto const it = table.find(c.unicode());
        // The fallback suits ASCII only, where Latin-1 and Mac Roman share the same byte values.
        r += it != table.end() ? it->second : static_cast<char>(c.toLatin1());
    }
    return r;
}

struct CasDetection {
    char const *nom;
    std::string octets;
    eTypeEncodage attendu;
};

std::vector<CasDetection> CasDetections()
{
    std::string const latin1 = kFrancais.toLatin1().toStdString();
    // Begins with the same bytes as latin1, so only the added tail, with bytes from 0x80 to 0x9F,
    // separates the two expected answers. The literal is split after \x93 because the "c" of
    // "citation" would otherwise be read as another hexadecimal digit.
    std::string w1252 = latin1;
    // Curly quotes and the euro sign exist in Windows-1252 only.
    w1252 += " \x93" "citation\x94 \x80 10 \x85 fin \x96 suite \x92.";
    // Pure ASCII is expected as kUTF8, and a mark changes the answer to the matching BOM value.
    // The text cut after a lone C3 must not fall back to a single-byte encoding.
    return {
        {"ascii", "Plain text in seven bits.", kUTF8},
        {"utf8", kFrancais.toUtf8().toStdString(), kUTF8},
        // A short letter with one accented letter: statistics alone took its
        // "é" for two Macintosh letters.
        {"utf8CourtUnAccent",
         "Bonjour,\n\nJe vous \xC3\xA9" "cris pour vous dire que les arbers de le le jardin sont beaux.\n\n"
         "Cordialement.\n",
         kUTF8},
        // A sequence cut by the end of the bytes read is still UTF-8.
        {"utf8CoupeALaFin", "Un caf\xC3\xA9 et un th\xC3", kUTF8},
        {"utf8AvecMarque", "\xEF\xBB\xBF" + kFrancais.toUtf8().toStdString(), kUTF8BOM},
        {"asciiAvecMarqueUTF8", "\xEF\xBB\xBFHello", kUTF8BOM},
        {"latin1", latin1, kISO88591},
        {"windows1252", w1252, kWindows1252},
        {"macRoman", MacRoman(kFrancais), kMacintosh},
        {"utf16le", Utf16(kFrancais, QStringConverter::Utf16LE, false), kUTF16LE},
        {"utf16leAvecMarque", Utf16(kFrancais, QStringConverter::Utf16LE, true), kUTF16LEBOM},
        {"utf16be", Utf16(kFrancais, QStringConverter::Utf16BE, false), kUTF16BE},
        {"utf16beAvecMarque", Utf16(kFrancais, QStringConverter::Utf16BE, true), kUTF16BEBOM},
        {"utf16leAnglaisSansMarque", Utf16(QStringLiteral("Hello world"), QStringConverter::Utf16LE, false), kUTF16LE},
        // The mark alone: two bytes are too few for the "with mark" answers.
        {"marqueUTF16Seule", "\xFF\xFE", kUTF16LE},
    };
}

class Detection : public ::testing::TestWithParam<CasDetection> {};

TEST_P(Detection, NamesTheEncoding)
{
    CasDetection const &c = GetParam();
    sInfosEncodage infos;
    // infos only points into the row's string, which outlives the call. The length is passed apart
    // because the UTF-16 rows contain zero bytes.
    infos.octets = reinterpret_cast<unsigned char const *>(c.octets.data());
    infos.nbOctets = c.octets.size();
    EXPECT_EQ(DonneEncodage(infos), c.attendu);
    EXPECT_TRUE(infos.fiable);
    // The whole input must be counted as consumed, even the unfinished last sequence of the cut
    // UTF-8 row.
    EXPECT_EQ(infos.nbOctetsConsommes, static_cast<int>(c.octets.size()));
}

INSTANTIATE_TEST_SUITE_P(Cas, Detection, ::testing::ValuesIn(CasDetections()),
                         [](auto const &i) { return std::string(i.param.nom); });

// Can share the name Detection with the parameterized tests because those are registered under
// "Cas/Detection", a separate suite.
TEST(Detection, NoBytesIsUnknown)
{
    int consommes = 5;
    // Starts true so that the last check shows the calls cleared it. A null pointer with a length
    // and a valid pointer with length 0 are both treated as no input.
    bool fiable = true;
    EXPECT_EQ(DonneEncodage(nullptr, 10, consommes, fiable, kCorpusXML), kInconnu);
    unsigned char const octet = 'a';
    EXPECT_EQ(DonneEncodage(&octet, 0, consommes, fiable, kCorpusXML), kInconnu);
    EXPECT_FALSE(fiable);
}

TEST(Detection, CharacterSetNamesMapToTheirAnswers)
{
    // Several names may share one answer: ASCII is reported as UTF-8, of which it is a subset, and
    // both Macintosh sets as kMacintosh. Unlisted, empty and null names give kInconnu.
    EXPECT_EQ(EncodagePourNomJeu("ASCII"), kUTF8);
    EXPECT_EQ(EncodagePourNomJeu("UTF-8"), kUTF8);
    EXPECT_EQ(EncodagePourNomJeu("ISO-8859-1"), kISO88591);
    EXPECT_EQ(EncodagePourNomJeu("WINDOWS-1252"), kWindows1252);
    EXPECT_EQ(EncodagePourNomJeu("MACINTOSH"), kMacintosh);
    EXPECT_EQ(EncodagePourNomJeu("MAC-CENTRALEUROPE"), kMacintosh);
    EXPECT_EQ(EncodagePourNomJeu("UTF-16LE"), kUTF16LE);
    EXPECT_EQ(EncodagePourNomJeu("UTF-16BE"), kUTF16BE);
    EXPECT_EQ(EncodagePourNomJeu("KOI8-R"), kInconnu);
    EXPECT_EQ(EncodagePourNomJeu(""), kInconnu);
    EXPECT_EQ(EncodagePourNomJeu(nullptr), kInconnu);
}

TEST(Detection, FilesAreReadWhole)
{
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    // A file that does not exist gives the same answer as the empty one below, so callers cannot
    // tell them apart by the result.
    EXPECT_EQ(DonneEncodageFichier(UniChaine(dossier.filePath("absent.txt"))), kInconnu);

    QString const vide = dossier.filePath("vide.txt");
    QFile(vide).open(QIODevice::WriteOnly);
    EXPECT_EQ(DonneEncodageFichier(UniChaine(vide)), kInconnu);

    QString const marque = dossier.filePath("marque.txt");
    {
        // The inner block matters: f's destructor flushes and closes the file before the detection
        // opens it by name.
        QFile f(marque);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("\xEF\xBB\xBF" "abc");
    }
    EXPECT_EQ(DonneEncodageFichier(UniChaine(marque)), kUTF8BOM);

    QString const utf16 = dossier.filePath("utf16.txt");
    {
        QFile f(utf16);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        std::string const o = Utf16(kFrancais, QStringConverter::Utf16BE, true);
        // The size must be given: the text starts FE FF 00 4C, and the overload taking only a char
        // pointer would stop at the zero, writing just the two bytes of the mark.
        f.write(o.data(), static_cast<qint64>(o.size()));
    }
    EXPECT_EQ(DonneEncodageFichier(UniChaine(utf16)), kUTF16BEBOM);
}

} // namespace
