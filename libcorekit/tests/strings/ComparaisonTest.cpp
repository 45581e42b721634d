// Comparison under options, exact order and the ligature matchers, each case
// run through UniChaine and nbk::ChaineN.

#include <gtest/gtest.h>

#include <QString>
#include <algorithm>
#include <compare>
#include <string>
#include <vector>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/ComparaisonMalgray.h"
#include "libcorekit/strings/MemesUnites.h"
#include "libcorekit/strings/UniChaine.h"

using nbk::ChaineN;
using nbk::exceptions::IndexHorsBorne;

namespace {

// The same raw bits are cast to the option type of each class by OU and ON, so one table row can
// drive both. That only works while the two enumerations give these bits the same meaning. Rows
// combine them with |, as in kAcc | kCas, which is 6.
constexpr uint32_t kLig = 1, kAcc = 2, kCas = 4, kBEP = 8, kBla = 16, kMul = 32, kTDU = 64;

UniChaine::Malgray OU(uint32_t o)
{
    return static_cast<UniChaine::Malgray>(o);
}

ChaineN::Malgray ON(uint32_t o)
{
    return static_cast<ChaineN::Malgray>(o);
}

UniChaine U(std::u16string_view v)
{
    return UniChaine(v);
}

constexpr char16_t kSurrogat[] = {0xD800, 0};

std::string Nom(std::u16string_view v)
{
    return UniChaine(v).PreteUTF8();
}

// One character pair under options, with the answer of each class (they differ
// only on the options that UniChaine ignores).
struct CasCar {
    char16_t a;
    char16_t b;
    uint32_t options;
    bool uni;
    bool moteur;
};

// Accent removal keeps the case, so É equals E under kAcc but é does not: é becomes e, which still
// differs from E. Likewise kCas alone keeps the accent, so É equals é but not e.
CasCar const kCasCars[] = {
    {u'É', u'e', kAcc | kCas, true, true},
    {u'É', u'e', kCas, false, false},
    {u'É', u'é', kCas, true, true},
    {u'É', u'E', kAcc, true, true},
    {u'é', u'E', kAcc, false, false},
    {u'a', u'A', 0, false, false},
    {u'A', u'a', kCas, true, true},
    {u'x', u'x', 0, true, true},
    {u'ç', u'c', kAcc, true, true},
    {u'\u2019', u'\'', kBEP, true, true},
    {u'\u2019', u'\'', kBla, false, false},
    {u'\u2013', u'-', kBEP, true, true},
    {u'\u00A0', u' ', kBEP, true, true},
    {u'\u00A0', u' ', kBla, true, true},
    {u'\u00A0', u' ', 0, false, false},
    // The hyphen of the text searched in equals a space of the other, not the reverse.
    {u'-', u' ', kTDU, false, true},
    {u' ', u'-', kTDU, false, false},
    {u'-', u' ', kMul | 128 | 256, false, false},
};

TEST(ComparaisonCaractere, RuleAppliesTheMappingsInOrderOnBothSides)
{
    for (auto const &c : kCasCars) {
        // std::hex stays in force on the stream, so the options print in hexadecimal as well: kMul
        // | 128 | 256 shows as 1a0. The casts to int make the characters print as numbers.
        SCOPED_TRACE(testing::Message() << std::hex << int(c.a) << " / " << int(c.b) << " options " << c.options);
        EXPECT_EQ(UniChaine::UniCarEgalOption(c.a, c.b, OU(c.options)), c.uni);
        EXPECT_EQ(nbk::UniCarEgalOption(c.a, c.b, ON(c.options)), c.moteur);
    }
}

// Equality of whole strings under options.
struct CasEgal {
    std::u16string_view a;
    std::u16string_view b;
    uint32_t options;
    bool uni;
    bool moteur;
};

// Under kLig one ligature stands against two letters, so texts of 4 and 5 units can be equal: in
// cœur against coeur, œ uses up o and e and the rest goes on in step. Against coe, the u and r are
// left over and the answer is false. Many pairs appear in both directions, since either side may
// hold the ligature or the longer run.
CasEgal const kCasEgal[] = {
    {u"", u"", 0, true, true},
    {u"", u"", kLig, true, true},
    {u"", u"a", kLig, false, false},
    {u"abc", u"abc", 0, true, true},
    {u"abc", u"abd", 0, false, false},
    {u"Élan", u"elan", kAcc | kCas, true, true},
    {u"Élan", u"elan", kCas, false, false},
    {u"l\u2019été", u"l'ete", kBEP | kAcc, true, true},
    // Ligatures in either string, the letters compared under the other options.
    {u"cœur", u"coeur", kLig, true, true},
    {u"coeur", u"cœur", kLig, true, true},
    {u"CŒUR", u"coeur", kLig | kCas, true, true},
    {u"CŒUR", u"coeur", kLig, false, false},
    {u"bœuf", u"boeuf", 0, false, false},
    {u"cœur", u"coeur", kCas | kAcc, false, false},
    {u"œ", u"oe", kLig, true, true},
    {u"oe", u"œ", kLig, true, true},
    {u"ae", u"Æ", kLig | kCas, true, true},
    {u"cœur", u"coe", kLig, false, false},
    {u"coe", u"cœur", kLig, false, false},
    {u"o", u"œ", kLig, false, false},
    // Lengths differ: never equal without the options that let them.
    {u"ab", u"abc", kAcc, false, false},
    {u"abc", u"ab", kCas | kBla, false, false},
    // Runs of blanks: the engine only.
    {u"a  b", u"a b", kMul, false, true},
    {u"a b", u"a  b", kMul, false, true},
    {u"a \u00A0 b", u"a b", kMul, false, true},
    {u"a b ", u"a b", kMul, false, false},
    {u"a b", u"a b ", kMul, false, false},
    {u"  a", u" a", kMul, false, true},
    {u"a-b", u"a b", kTDU, false, true},
    {u"a b", u"a-b", kTDU, false, false},
    {u"a\u00A0\u00A0b", u"a b", kMul | kBla, false, true},
};

TEST(ComparaisonEgalite, TableOnBothClasses)
{
    for (auto const &c : kCasEgal) {
        SCOPED_TRACE(Nom(c.a) + " / " + Nom(c.b) + " options " + std::to_string(c.options));
        UniChaine const ua(c.a), ub(c.b);
        EXPECT_EQ(ua.Egal(ub, OU(c.options)), c.uni);
        ChaineN const na(c.a), nb(c.b);
        EXPECT_EQ(na.Egal(nb, ON(c.options)), c.moteur);
        EXPECT_EQ(na.Egal(c.b.data(), c.b.size(), ON(c.options)), c.moteur);
        // Without options, Egal has to agree with the operators. The bœuf row is among those
        // checked here: with no kLig, œ stays different from oe.
        if (c.options == 0) {
            EXPECT_EQ(ua == ub, c.uni);
            EXPECT_EQ(ua != ub, !c.uni);
            EXPECT_EQ(ua.Egal(ub), c.uni);
            EXPECT_EQ(na == nb, c.moteur);
            EXPECT_EQ(na != nb, !c.moteur);
        }
    }
}

TEST(ComparaisonEgalite, QtStringsCompareExactly)
{
    UniChaine const u = U(u"été");
    EXPECT_TRUE(u == QString::fromUtf8("été"));
    EXPECT_FALSE(u == QString::fromUtf8("ete"));
    EXPECT_TRUE(u != QString::fromUtf8("Été"));
    // QString() is a null string, not merely an empty one, and must still equal an empty
    // UniChaine.
    EXPECT_TRUE(UniChaine() == QString());
}

TEST(ComparaisonEgalite, SharedBlocksAndBorrowedTexts)
{
    ChaineN const longue(u"une chaîne assez longue pour un bloc");
    ChaineN const copie(longue);
    EXPECT_TRUE(copie.Egal(longue, ChaineN::kMalgrayCasse));
    EXPECT_EQ(copie.Compare(longue), 0);
    // A borrowed text that the caller cut short is compared on its own length.
    static char16_t const kTexte[] = u"abcdef";
    // The unit after the three borrowed ones is d, not zero. A comparison that ran on to the
    // terminator would see abcdef, which sorts after abcd, and the -1 expected below would become
    // 1. The array is static, so it outlives the string that borrows it.
    ChaineN const emprunt(kTexte, 3, TagStatique{});
    EXPECT_TRUE(emprunt == ChaineN(u"abc"));
    EXPECT_EQ(emprunt.Compare(ChaineN(u"abc")), 0);
    EXPECT_EQ(emprunt.Compare(ChaineN(u"abcd")), -1);
    EXPECT_TRUE(ChaineN().Egal(u"", 0, ChaineN::kMalgrayLigature));
    EXPECT_TRUE(ChaineN().Egal(nullptr, 0, ChaineN::kMalgrayRien));
}

// Exact order: UniChaine sees every unit, the engine stops at a zero unit.
struct CasOrdre {
    std::u16string_view a;
    std::u16string_view b;
    // The results are tested for equality, so Compare must return exactly -1, 0 or 1, not just a
    // value of the right sign.
    int uni;
    int moteur;
};

using namespace std::string_view_literals;

// The sv suffix keeps the zero units: u"ab\0c"sv has 4 units, while a view built from the plain
// literal would stop after 2. UniChaine therefore finds ab\0c longer than ab and answers 1, where
// the engine meets the zero, takes both texts as finished and answers 0.
CasOrdre const kCasOrdre[] = {
    {u"abc", u"abd", -1, -1},
    {u"abd", u"abc", 1, 1},
    {u"abc", u"ab", 1, 1},
    {u"ab", u"abc", -1, -1},
    {u"", u"", 0, 0},
    {u"", u"a", -1, -1},
    {u"a", u"", 1, 1},
    {u"Z", u"a", -1, -1},
    {u"a", u"é", -1, -1},
    // Units are unsigned: a high unit sorts after every ASCII one.
    {u"\uFFFF", u"a", 1, 1},
    {kSurrogat, u"\uE000", -1, -1},
    {u"ab\0c"sv, u"ab", 1, 0},
    {u"ab", u"ab\0c"sv, -1, 0},
    {u"ab\0c"sv, u"ab\0d"sv, -1, 0},
    // An empty string is below any other, even one that starts with a zero unit.
    {u"", u"\0"sv, -1, -1},
    {u"\0"sv, u"", 1, 1},
};

TEST(ComparaisonOrdre, TableOnBothClasses)
{
    for (auto const &c : kCasOrdre) {
        SCOPED_TRACE(Nom(c.a) + " / " + Nom(c.b) + " lengths " + std::to_string(c.a.size()) + ", " +
                     std::to_string(c.b.size()));
        UniChaine const ua(c.a), ub(c.b);
        EXPECT_EQ(ua.Compare(ub), c.uni);
        EXPECT_EQ(ua < ub, c.uni < 0);
        EXPECT_EQ((ua <=> ub) == std::strong_ordering::less, c.uni < 0);
        EXPECT_EQ((ua <=> ub) == std::strong_ordering::equal, c.uni == 0);
        EXPECT_EQ((ua <=> ub) == std::strong_ordering::greater, c.uni > 0);
        EXPECT_EQ(ua > ub, c.uni > 0);
        ChaineN const na(c.a), nb(c.b);
        EXPECT_EQ(na.Compare(nb), c.moteur);
        EXPECT_EQ(na < nb, c.moteur < 0);
        // Where the engine answers 0 for texts of different lengths, as for ab\0c and ab, <= and
        // >= must both hold and < and > must both fail.
        EXPECT_EQ(na <= nb, c.moteur <= 0);
        EXPECT_EQ(na > nb, c.moteur > 0);
        EXPECT_EQ(na >= nb, c.moteur >= 0);
    }
}

TEST(ComparaisonOrdre, LongestFirstThenCodeUnits)
{
    std::vector<UniChaine> v{U(u"b"), U(u"aa"), U(u"a"), U(u"ccc"), U(u"B")};
    // No two strings here tie, so std::sort, which is not stable, has only one possible result.
    // Among the single letters B comes first because its unit 0x42 is below 0x61 for a.
    std::sort(v.begin(), v.end(), ComparateurUniChainePlusGrande());
    std::vector<UniChaine> const attendu{U(u"ccc"), U(u"aa"), U(u"B"), U(u"a"),
                                         U(u"b")};
    EXPECT_EQ(v, attendu);
}

TEST(ComparaisonPlages, UniChaineReadsWithBoundChecks)
{
    UniChaine const ab = U(u"ab"), bz = U(u"bz");
    // Each side is given as string, start and count. Unit 1 of ab and unit 0 of bz are both b, so
    // the one pair compared is equal.
    EXPECT_TRUE(UniChaine::UniCarPtrEgalOption(ab, 1, 1, bz, 0, 1, UniChaine::kMalgrayRien));
    // The second pair lies past the end of ab.
    EXPECT_THROW(UniChaine::UniCarPtrEgalOption(ab, 1, 2, bz, 0, 2, UniChaine::kMalgrayRien), IndexHorsBorne);
    EXPECT_FALSE(UniChaine::UniCarPtrEgalOption(ab, 0, 2, bz, 0, 1, UniChaine::kMalgrayRien));
    // A count of zero reads nothing, so starts of 5 and 9, past the end of both strings, neither
    // throw nor prevent equality.
    EXPECT_TRUE(UniChaine::UniCarPtrEgalOption(ab, 5, 0, bz, 9, 0, UniChaine::kMalgrayRien));
    EXPECT_TRUE(UniChaine::UniCarPtrEgalOption(U(u"AB"), 0, 2, ab, 0, 2, UniChaine::kMalgrayCasse));
}

TEST(ComparaisonPlages, EngineArrays)
{
    char16_t const texte[] = u"abcABC";
    // Both ranges lie in one array, abc at 0 and ABC at 3, and match only when case is ignored.
    EXPECT_TRUE(nbk::UniCarPtrEgalOption(texte, 0, 3, texte, 3, 3, ChaineN::kMalgrayCasse));
    EXPECT_FALSE(nbk::UniCarPtrEgalOption(texte, 0, 3, texte, 3, 3, ChaineN::kMalgrayRien));
    EXPECT_TRUE(nbk::UniCarPtrEgalOption(texte, 1, 2, texte, 1, 2, ChaineN::kMalgrayRien));
    EXPECT_FALSE(nbk::UniCarPtrEgalOption(texte, 0, 2, texte, 0, 3, ChaineN::kMalgrayRien));
    EXPECT_TRUE(nbk::UniCarPtrEgalOption(nullptr, 0, 0, texte, 0, 0, ChaineN::kMalgrayRien));
}

// The ligature matchers on ranges: the count is in units of the text.
struct CasCorrespondance {
    std::u16string_view texte;
    int debut;
    std::u16string_view motif;
    uint32_t options;
    // When set, the motif may end before the text does; otherwise both must be used up together.
    bool prefixe;
    bool attendu;
    unsigned int nb;
};

// The count differs from the motif's length when a ligature is crossed. In le cœur from 3, coe is
// met by c and œ, so 2 units; in le coeur, cœ is met by c, o and e, so 3. Without prefixe that
// last match fails because ur remains. A text that ends first, like cœ against coeur, fails even
// as a prefix.
CasCorrespondance const kCasCorrespondance[] = {
    {u"le cœur", 3, u"coe", kLig, true, true, 2},
    {u"le coeur", 3, u"cœ", kLig, true, true, 3},
    {u"le coeur", 3, u"cœ", kLig, false, false, 0},
    {u"le coeur", 3, u"cœur", kLig, false, true, 5},
    {u"co", 0, u"cœ", kLig, true, false, 0},
    {u"cœ", 0, u"coeur", kLig, true, false, 0},
    {u"abc", 0, u"", kLig, true, true, 0},
    {u"abc", 1, u"", kLig, false, false, 0},
    {u"ÉTÉ", 0, u"ete", kLig | kAcc | kCas, false, true, 3},
};

TEST(ComparaisonCorrespondance, ForwardMatcherOnBothClasses)
{
    for (auto const &c : kCasCorrespondance) {
        SCOPED_TRACE(Nom(c.texte) + " from " + std::to_string(c.debut) + " / " + Nom(c.motif));
        UniChaine const t(c.texte), m(c.motif);
        // 77 is a marker that no row expects: when the match fails, the matcher must leave the
        // count as it was.
        unsigned int nb = 77;
        EXPECT_EQ(UniChaine::ContientMalgrayLigature(t, c.debut, t.Longueur(), m, 0, m.Longueur(), OU(c.options),
                                                     c.prefixe, &nb),
                  c.attendu);
        EXPECT_EQ(nb, c.attendu ? c.nb : 77u);
        std::size_t nbN = 77;
        EXPECT_EQ(nbk::CorrespondanceMalgray(c.texte.data(), c.debut, c.texte.size(), c.motif.data(), 0,
                                             c.motif.size(), ON(c.options), c.prefixe, &nbN),
                  c.attendu);
        EXPECT_EQ(nbN, c.attendu ? c.nb : 77u);
    }
}

TEST(ComparaisonCorrespondance, UniChaineRangesAreClippedToTheStrings)
{
    UniChaine const t = U(u"abc"), m = U(u"bcd");
    unsigned int nb = 0;
    // The third and sixth arguments are end positions. 99 is cut to 3 and -4 is raised to 0, so bc
    // from t meets bc from m, giving 2 units. In the last call m reaches its full bcd and the text
    // runs out first.
    EXPECT_TRUE(UniChaine::ContientMalgrayLigature(t, 1, 99, m, -4, 2, UniChaine::kMalgrayLigature, true, &nb));
    EXPECT_EQ(nb, 2u);
    EXPECT_FALSE(UniChaine::ContientMalgrayLigature(t, 1, 99, m, 0, 99, UniChaine::kMalgrayLigature, true, &nb));
}

struct CasFin {
    std::u16string_view texte;
    std::u16string_view motif;
    uint32_t options;
    bool attendu;
    std::size_t nb;
};

// Matching runs from the end, and the count is again in units of the text: coeur covers the 4
// units of cœur, and œur covers o, e, u and r. The text e fails against œ because it has no o left
// to offer.
CasFin const kCasFin[] = {
    {u"le cœur", u"coeur", kLig, true, 4},
    {u"le coeur", u"œur", kLig, true, 4},
    {u"le coeur", u"Œur", kLig | kCas, true, 4},
    {u"cœur", u"ur", kLig, true, 2},
    {u"abc", u"bd", kLig, false, 0},
    {u"abc", u"", kLig, true, 0},
    {u"bc", u"abc", kLig, false, 0},
    {u"œ", u"oe", kLig, true, 1},
    {u"oe", u"œ", kLig, true, 2},
    {u"e", u"œ", kLig, false, 0},
};

TEST(ComparaisonCorrespondance, BackwardMatcherOnBothClasses)
{
    for (auto const &c : kCasFin) {
        SCOPED_TRACE(Nom(c.texte) + " ends with " + Nom(c.motif));
        EXPECT_EQ(UniChaine::TermineMalgrayLigature(c.texte.data(), c.texte.size(), c.motif.data(), c.motif.size(),
                                                    OU(c.options)),
                  c.attendu);
        std::size_t nb = 99;
        // The engine takes the position where the match must end, then the full length of the
        // text. They are equal here and differ in the test on runs of blanks.
        EXPECT_EQ(nbk::CorrespondanceMalgrayArriere(c.texte.data(), c.texte.size(), c.texte.size(), c.motif.data(), 0,
                                                    c.motif.size(), ON(c.options), &nb),
                  c.attendu);
        EXPECT_EQ(nb, c.attendu ? c.nb : 99u);
    }
}

TEST(ComparaisonCorrespondance, BackwardRunsOfBlanksReadPastTheEndPosition)
{
    std::u16string_view const t = u"a  b";
    std::size_t nb = 0;
    EXPECT_TRUE(nbk::CorrespondanceMalgrayArriere(t.data(), 4, 4, u"a b", 0, 3, ChaineN::kMalgrayBlancsMultiples, &nb));
    EXPECT_EQ(nb, 4u);
    EXPECT_TRUE(nbk::CorrespondanceMalgrayArriere(t.data(), 2, 4, u"a ", 0, 2, ChaineN::kMalgrayBlancsMultiples, &nb));
    EXPECT_EQ(nb, 2u);
    // Ending inside the run: the blank after the end position shows that the
    // blank before it is an extra one of the run.
    EXPECT_TRUE(nbk::CorrespondanceMalgrayArriere(t.data(), 3, 4, u"a ", 0, 2, ChaineN::kMalgrayBlancsMultiples, &nb));
    EXPECT_EQ(nb, 3u);
    EXPECT_FALSE(nbk::CorrespondanceMalgrayArriere(t.data(), 3, 4, u"a ", 0, 2, ChaineN::kMalgrayRien, &nb));
    // The longer run may also be in the motif; the count stays in units of the text, so 3 and not
    // 4.
    EXPECT_TRUE(nbk::CorrespondanceMalgrayArriere(u"a b", 3, 3, u"a  b", 0, 4, ChaineN::kMalgrayBlancsMultiples, &nb));
    EXPECT_EQ(nb, 3u);
}

struct CasDeligature {
    char16_t ligature;
    std::u16string_view texte;
    uint32_t options;
    bool attendu;
    // Units of texte that matched before the comparison ended, written even on failure, unlike the
    // count of the range matchers. For œ against of it is 1, since o matches and f does not.
    uint64_t nb;
};

// The options apply to the letters taken from the ligature: æ matches äe once kAcc drops the
// accent. A unit that is not a ligature, such as a, fails with 0 even against itself.
CasDeligature const kCasDeligature[] = {
    {u'œ', u"oeuf", 0, true, 2},
    {u'œ', u"o", 0, false, 1},
    {u'œ', u"of", 0, false, 1},
    {u'œ', u"OE", 0, false, 0},
    {u'œ', u"OE", kCas, true, 2},
    {u'Œ', u"oe", kCas, true, 2},
    {u'Æ', u"AEx", 0, true, 2},
    {u'æ', u"äe", kAcc, true, 2},
    {u'a', u"a", 0, false, 0},
    {u'œ', u"", 0, false, 0},
};

TEST(ComparaisonLigatures, DeligatureAgainstAText)
{
    for (auto const &c : kCasDeligature) {
        SCOPED_TRACE(Nom(std::u16string_view(&c.ligature, 1)) + " / " + Nom(c.texte));
        uint64_t nb = 99;
        EXPECT_EQ(nbk::DeligatureEgalOption(c.ligature, c.texte.data(), c.texte.size(), ON(c.options), &nb),
                  c.attendu);
        EXPECT_EQ(nb, c.nb);
        EXPECT_EQ(nbk::DeligatureEgalOption(c.ligature, c.texte.data(), c.texte.size(), ON(c.options)), c.attendu);
    }
}

struct CasJoker {
    char16_t ligature;
    std::u16string_view motif;
    uint32_t options;
    bool saute;
    bool attendu;
    uint64_t nb;
};

// With the skip flag and ?e, the joker takes o, then the letter e meets a plain character and is
// passed over, so 1 unit of the motif is used. With oe, the letter o is passed over and e is then
// held against o, so the match fails with 0. Without the flag, _?x spends one joker on each letter
// and never reaches x.
CasJoker const kCasJoker[] = {
    {u'œ', u"?*", 0, false, true, 1},
    {u'œ', u"**", 0, false, true, 1},
    {u'œ', u"#e", 0, false, false, 0},
    {u'œ', u"&e", 0, false, true, 2},
    {u'œ', u"&#", 0, false, false, 1},
    {u'œ', u"_?x", 0, false, true, 2},
    {u'œ', u"oe", 0, false, true, 2},
    {u'œ', u"OE", 0, false, false, 0},
    {u'œ', u"OE", kCas, false, true, 2},
    {u'œ', u"o", 0, false, false, 1},
    // The skip flag passes over the first letter that meets a plain character.
    {u'œ', u"e", 0, true, true, 1},
    {u'œ', u"oe", 0, true, false, 0},
    {u'œ', u"?e", 0, true, true, 1},
    {u'x', u"??", 0, false, false, 0},
};

TEST(ComparaisonLigatures, DeligatureAgainstAJokerMotif)
{
    for (auto const &c : kCasJoker) {
        SCOPED_TRACE(Nom(std::u16string_view(&c.ligature, 1)) + " / " + Nom(c.motif) + (c.saute ? " skip" : ""));
        uint64_t nb = 99;
        EXPECT_EQ(nbk::DeligatureEgalOptionPourJoker(c.ligature, c.motif.data(), c.motif.size(), ON(c.options), &nb,
                                                     c.saute),
                  c.attendu);
        EXPECT_EQ(nb, c.nb);
        EXPECT_EQ(nbk::DeligatureEgalOptionPourJoker(c.ligature, c.motif.data(), c.motif.size(), ON(c.options),
                                                     nullptr, c.saute),
                  c.attendu);
    }
}

} // namespace

// Equality of units, on each side of the lengths where the way of comparing
// changes (under 4 units unit by unit, 4 to 16 by words from both ends, above
// by memcmp): a single unit changed at each place, the first and last
// included, must tell the texts apart, and equal texts in two buffers must be
// equal.
TEST(ComparaisonEgalite, SameUnitsAtEveryLengthAndPlace)
{
    for (std::size_t n : {0u, 1u, 3u, 4u, 5u, 7u, 8u, 9u, 12u, 15u, 16u, 17u, 24u, 40u}) {
        SCOPED_TRACE(n);
        std::u16string a(n, u'a');
        // Neighbouring units differ and one in three has a non-zero high byte, so a read at the
        // wrong offset or of half a unit would show.
        for (std::size_t i = 0; i < n; ++i)
            a[i] = static_cast<char16_t>(u'a' + i % 26 + (i % 3 == 0 ? 0x100 : 0));
        std::u16string const b = a;
        EXPECT_TRUE(nbk::MemesUnites(a, b));
        EXPECT_TRUE(nbk::MemesUnites(a, a));
        for (std::size_t i = 0; i < n; ++i) {
            SCOPED_TRACE(i);
            // The lowest and highest bits of the unit, one in each byte, so a comparison that
            // ignored either byte would be caught.
            for (char16_t const bit : {char16_t(0x0001), char16_t(0x8000)}) {
                std::u16string c = b;
                c[i] ^= bit;
                EXPECT_FALSE(nbk::MemesUnites(a, c));
                EXPECT_FALSE(nbk::MemesUnites(c, a));
            }
        }
        // For n = 0, n - 1 would wrap around and substr(1) would throw std::out_of_range.
        if (n > 0) {
            // One unit shorter: the same units up to there, another length.
            EXPECT_FALSE(nbk::MemesUnites(std::u16string_view(a).substr(0, n - 1), b));
            // Starting at unit 1 moves both texts on by two bytes, so n = 5 compares four units
            // from a shifted start.
            EXPECT_TRUE(nbk::MemesUnites(std::u16string_view(a).substr(1), std::u16string_view(b).substr(1)));
        }
    }
}
