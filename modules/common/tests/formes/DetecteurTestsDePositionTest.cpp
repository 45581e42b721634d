// The position tests Detecte makes before the URL, postal code, repeated symbol,
// initials and numeric scanners: they must change no answer. Each text is read
// twice, with the tests and with every scanner tried at every boundary, and the
// forms must be the same, in the same order, with the same extents and kinds.

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "modules/common/formes/DetecteurDeFormesStandard.h"
#include "modules/common/tests/formes/SondeScanneurs.h"

namespace {

using nbk::ChaineN;
using D = DetecteurFormesSpecialesStandard;
using sondescanneurs::Scanneur;
using sondescanneurs::Sonde;

using Forme = std::tuple<std::size_t, std::size_t, int, int, bool, bool>;

std::vector<Forme> Formes(DetecteurFormesSpeciales::ListeFormes const &l)
{
    std::vector<Forme> r;
    for (DetecteurFormesSpeciales::_typForme const &f : l)
        r.emplace_back(f.debut, f.longueur, static_cast<int>(f.categ), f.sousType, f.option, f.marque);
    return r;
}

// The forms of both walks over the text, checked equal; the categories found
// are added to `categories`.
void CompareLesDeuxChemins(std::u16string const &texte, std::set<int> &categories)
{
    Sonde rapide{ChaineN(texte)};
    Sonde general{ChaineN(texte)};
    std::vector<Forme> const a = Formes(rapide.Detecte());
    std::vector<Forme> const b = Formes(general.DetecteSansTestsDePosition());
    EXPECT_EQ(a, b) << ChaineN(texte).PreteUTF8().get();
    for (Forme const &f : b)
        categories.insert(std::get<2>(f));
}

// Texts at the edge of each test: the shortest form the scanner takes, the same
// with the unit the test looks for removed or moved, and that unit only outside
// the word.
std::u16string const kBords[] = {
    // URL: a "." or ":" before the text's last unit other than a space.
    u"ab.cd", u"ab.cd.", u"ab.cd. ", u"ab.cd ", u"abcd", u"ab. cd", u"ab .cd", u"abcd.", u"abcd. ", u"abcd :",
    u"ab:cd", u"a:b", u"ab:", u"ab: ", u"ab:/x", u"http://x", u"http :x", u"http : /x", u"http  :  / x",
    u"mailto:a", u"www.x", u"www. /a", u"www.", u"www1.ab", u".ab.cd", u"a=b/ab.cd", u"/x/ab.cd", u"ab.cd:",
    u"see ab.cd.", u"Mr. Smith went home", u"e.g. this one", u"it ends with a colon:", u"ab.cd\u00A0",
    u"ab.cd\t", u".", u":", u" .", u". ", u"a.b.c.d", u"xn--ab.cd", u"ab_cd.ef",
    // Postal codes: a digit first, a digit or O second, or a digit third.
    u"12345-6789", u"1234-6789", u"12345 6789", u"K1A 0B1", u"KA 0B1", u"K 1A0B1", u"q0a0a0", u"qOaOaO",
    u"XOXOXO", u"XOX", u"xox", u"SW1A 1AA", u"SWA 1AA", u"M1 1AE", u"EC1A 1BB", u"AB1 2CD", u"AO1 2BC",
    u"A1 2BC", u"AB 12CD", u"Ab1", u"a", u"aO", u"aa1", u"A", u"AB", u"le code K1A 0B1.", u"W1A 0AX",
    // Repeated symbols: the same unit three times.
    u"!!!!", u"!!!", u"---", u"--", u"\u2014\u2014\u2014", u"\u2014\u2014", u"xx!!!!", u"!!!! ", u"a !!!",
    u"!! !!", u"....", u"***", u"****", u"==== fin",
    // Initials: the whole text, five to eleven units.
    u"AB/CD", u"ABC/DEF/GHI", u"AB/CD/EF", u"ABCD/EF", u"ABC/DEF/GHIJ", u"AB/CD ", u"A/BC", u"AB/C",
    u"AB/CDE/FG", u"ab/cd",
    // Numeric forms: a digit, "+", "(" or O first.
    u"O1 23 45 67 89", u"(01) 23 45 67 89", u"+33 1 23 45 67 89", u"12:30", u"5 000", u"1/2", u"O'Neil",
    u"05/12", u"10-12 h", u"1-800-GO-2-SAVE", u"555-HELP", u"Of course", u"(a)", u"+",
    u"",
};

TEST(DetecteurTestsDePosition, EdgeTextsGiveTheSameFormsOnBothWalks)
{
    std::set<int> categories;
    for (std::u16string const &texte : kBords)
        CompareLesDeuxChemins(texte, categories);
    // The table holds forms of every family the tests touch, so that they are put
    // to the proof where a form starts.
    for (CategFS c : {kCategFSURL, kCategFSCodePostal, kCategFSSymbole, kCategFSInitiales, kCategFSTelephone,
                      kCategFSHeure, kCategFSFraction})
        EXPECT_EQ(categories.count(c), 1u) << static_cast<int>(c);
}

// Every place where a scanner proposes a form, taken or not, passes its test.
TEST(DetecteurTestsDePosition, EveryProposalPassesItsTest)
{
    std::size_t proposees[6] = {0, 0, 0, 0, 0, 0};
    for (std::u16string const &texte : kBords) {
        for (Scanneur s : {Scanneur::kURL, Scanneur::kCodePostal, Scanneur::kSymbole, Scanneur::kInitiales}) {
            Sonde sonde{ChaineN(texte)};
            // The detector's own text, its blanks made spaces.
            std::size_t const separateur = D::DernierSeparateurURL(sonde.Texte().Prete());
            for (std::size_t const p : sonde.Propositions(s)) {
                ++proposees[static_cast<int>(s)];
                char16_t const *t = sonde.Texte().PreteUniCString() + p;
                std::size_t const l = texte.size();
                bool const test = s == Scanneur::kURL          ? D::URLPossibleA(p, separateur)
                                  : s == Scanneur::kCodePostal ? D::CodePostalPossibleA(t, p, l)
                                  : s == Scanneur::kSymbole    ? D::SymbolePossibleA(t, p, l)
                                                               : D::InitialesPossibles(l);
                EXPECT_TRUE(test) << ChaineN(texte).PreteUTF8().get() << " at " << p << ", scanner "
                                  << static_cast<int>(s);
            }
        }
    }
    for (Scanneur s : {Scanneur::kURL, Scanneur::kCodePostal, Scanneur::kSymbole, Scanneur::kInitiales})
        EXPECT_GE(proposees[static_cast<int>(s)], 3u) << static_cast<int>(s);
}

// The text's last separator a URL may hold: before its last unit other than a space.
TEST(DetecteurTestsDePosition, LastUrlSeparator)
{
    constexpr std::size_t kAucun = std::u16string_view::npos;
    struct Cas {
        std::u16string_view texte;
        std::size_t attendu;
    };
    Cas const cas[] = {
        {u"", kAucun},        {u".", kAucun},       {u". ", kAucun},   {u"a.", kAucun},   {u"a. ", kAucun},
        {u".a", 0},           {u"a.b", 1},          {u"a.b. ", 1},     {u"a:b:", 1},      {u"a. b.", 1},
        {u"   ", kAucun},     {u"a : b", 2},        {u"ab", kAucun},
    };
    for (Cas const &c : cas)
        EXPECT_EQ(D::DernierSeparateurURL(c.texte), c.attendu) << ChaineN(std::u16string(c.texte)).PreteUTF8().get();
}

// Texts made of bits chosen at random (a fixed seed) from the units the tests
// look at: both walks agree on each.
TEST(DetecteurTestsDePosition, AssembledTextsGiveTheSameFormsOnBothWalks)
{
    std::u16string_view const morceaux[] = {
        u"ab", u"cd", u"www", u"http", u"mailto", u".", u":", u" ", u"  ", u"1", u"0", u"12", u"345", u"O",
        u"K1A", u"SW", u"2", u"-", u"/", u"\\", u"C", u"@", u"_", u"!", u"(", u")", u"+", u"AB", u"x", u"h",
        u"\u2014", u"'", u",", u"#", u"$", u"\u00E9", u";", u"=", u"~",
    };
    uint64_t graine = 0x9E3779B97F4A7C15ull;
    auto hasard = [&](uint64_t n) {
        graine = graine * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<std::size_t>((graine >> 33) % n);
    };
    std::set<int> categories;
    for (int k = 0; k < 20000; ++k) {
        std::u16string texte;
        for (std::size_t n = 1 + hasard(7); n > 0; --n)
            texte += morceaux[hasard(std::size(morceaux))];
        CompareLesDeuxChemins(texte, categories);
    }
    EXPECT_GE(categories.size(), 8u);
}

} // namespace
