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

// AucuneFormePossible says "none" only where both walks find no form. The edge
// texts of the tests above, and texts at the edge of what it reads next to a
// unit: initials before a name (a capital, then a dash or a full stop), a list
// marker at the head, a repeated unit, a blank other than a space, a unit past
// its table.
std::u16string const kBordsSansDetecteur[] = {
    u"J-P Sartre", u"J.-P. Sartre", u"J. P. Sartre", u"J.P. Sartre", u"JP Sartre", u"J P Sartre",
    u"J\u2013P Sartre", u"J\u2014P Sartre", u"met J-P", u"met J.-P.", u"met J. P.", u"met JP", u"met J P",
    u"a) one", u"A) one", u"a one", u"IV. two", u"IV two", u"iv. two", u"MCM is", u"Mardi", u"I am here",
    u"C'est", u"- item", u"-item", u"* item", u"## titre", u"\u2022 item", u"x-ray", u"mi-temps",
    u"Zzz now", u"Ahhh no", u"Ahh no", u"wait...", u"wait..", u"no!!!", u"no!!", u"so  far", u"so   far",
    u"see\u00A0this", u"see\tthis", u"tab\tend", u"see this\u00A0", u"\u00A0lead", u"d\u00E9j\u00E0 vu",
    u"l\u2019\u00E9t\u00E9 pass\u00E9", u"the \u2018quote\u2019 here", u"em \u2014 dash", u"en \u2013 dash",
    u"J.\u00A0P. Sartre", u"met J.\u00A0P.", u"met J.\u2009P.", u"so it is\u00A0:) fine", u"a\u00A0=) b c d e f",
    u"ab.cd\u00A0", u"ab.cd\u00A0\u00A0", u"\u00A0", u"a\u00A0", u"\u00A0a", u"x\u00A0\u00A0\u00A0y",
    u"\u2014\u00A0\u2014\u00A0\u2014", u"a)\u00A0one", u"IV.\u00A0two", u"-\u00A0item", u"\u00A0- item",
    u"past \u2122 table", u"emoji \U0001F600 here", u"Mr. Smith went home", u"it ends with a colon:",
    u"ab:cd is", u"C:\\dir here", u"a:b", u"the end.", u"the end. ", u"Really?", u"Stop!", u"one, two; three",
    u"mail a@b.cd now", u"at @name", u"#tag", u"50% off", u"price $5", u"under_score", u"two__under",
    u"so it is :) fine", u"ok then ;-) yes", u"see them B-) now", u"a and =) b", u"so it is:) glued",
    u"ok then;-) glued", u"ok ;)", u"ab;)", u"AB/CD", u"ABC/DEF/GHI", u"(aside)", u"x+y", u"Oh no", u"Our home", u"a / b", u"~home", u"q = r", u"8-)", u"N'a pas", u"1st",
    u"abcde", u"abcdefghijk", u"abcdefghijkl", u"ab/cd", u"",
};

TEST(DetecteurTestsDePosition, NoFormPossibleOnlyWhereNeitherWalkFindsOne)
{
    std::size_t sansDetecteur = 0, avecFormes = 0;
    auto verifie = [&](std::u16string const &texte) {
        if (!D::AucuneFormePossible(texte)) {
            Sonde rapide{ChaineN(texte)};
            avecFormes += rapide.Detecte().EstVide() ? 0 : 1;
            return;
        }
        ++sansDetecteur;
        Sonde rapide{ChaineN(texte)};
        Sonde general{ChaineN(texte)};
        EXPECT_TRUE(rapide.Detecte().EstVide()) << ChaineN(texte).PreteUTF8().get();
        EXPECT_TRUE(general.DetecteSansTestsDePosition().EstVide()) << ChaineN(texte).PreteUTF8().get();
    };
    for (std::u16string const &texte : kBords)
        verifie(texte);
    for (std::u16string const &texte : kBordsSansDetecteur)
        verifie(texte);
    // Bits of plain words and of the units read beside them, at random (a fixed seed).
    std::u16string_view const morceaux[] = {
        u"ab", u"The", u"cat", u"J", u"P", u"A", u"I", u"IV", u"M", u"a", u"x", u"s", u"O", u" ", u"  ", u".",
        u"-", u"\u2013", u"\u2014", u",", u";", u"!", u"?", u"'", u"\u2019", u"\"", u")", u":", u"/", u"@",
        u"1", u"(", u"#", u"*", u"_", u"\u00A0", u"\u00E9", u"zz", u"www", u"http", u"com", u"\u2122",
    };
    uint64_t graine = 0xD1B54A32D192ED03ull;
    auto hasard = [&](uint64_t n) {
        graine = graine * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<std::size_t>((graine >> 33) % n);
    };
    for (int k = 0; k < 20000; ++k) {
        std::u16string texte;
        for (std::size_t n = 1 + hasard(9); n > 0; --n)
            texte += morceaux[hasard(std::size(morceaux))];
        verifie(texte);
    }
    // Both answers are put to the proof, many times each.
    EXPECT_GE(sansDetecteur, 1000u);
    EXPECT_GE(avecFormes, 1000u);
}

// The sentences of running text it is made for need no detector; one unit more
// that may start or let start a form, and the detector is built.
TEST(DetecteurTestsDePosition, PlainSentencesNeedNoDetector)
{
    struct Cas {
        std::u16string_view texte;
        bool aucune;
    };
    Cas const cas[] = {
        {u"The cat sat on the mat.", true},
        {u"Well, it rained; we stayed home!", true},
        {u"Is it \u201Ctrue\u201D, she asked?", true},
        {u"She said \"yes\" and left - quickly.", true},
        {u"L\u2019\u00E9t\u00E9, c\u2019est la saison o\u00F9 l\u2019on part.", true},
        {u"Ce n'est pas \u00AB\u00A0rien\u00A0\u00BB\u202F!", true}, // blanks read as spaces
        {u"Voir\u00A0:) rien.", false},
        {u"The cat sat on the mat. ", true},
        {u"I am here, she said.", true},
        {u"A cat sat on the mat.", true},
        {u"X marks the spot.", true},
        {u"MCM is a year.", false}, // a list marker at the head
        {u"Well, it rained ;) again.", false},
        {u"The cat sat on 2 mats.", false},
        {u"The cat sat on the mat (again).", false},
        {u"Mr. Smith sat on the mat.", false},
        {u"J. P. Smith sat on the mat.", false},
        {u"Our cat sat on the mat.", false},
        {u"The cat sat on the mat...", false},
        {u"The cat sat on the mat: twice.", false},
        {u"The cat sat at home/work.", false},
        {u"a) The cat sat on the mat.", false},
        {u"The cat sat on the mat\u2122.", false},
    };
    for (Cas const &c : cas)
        EXPECT_EQ(D::AucuneFormePossible(c.texte), c.aucune) << ChaineN(std::u16string(c.texte)).PreteUTF8().get();
}

} // namespace

namespace {

// The sift of the runs of small letters and spaces answers as the scan unit
// by unit: a unit that counts, or three units alike, at every place of texts of
// every length around the sift's block (on both sides of each block's edge and
// in the tail), with and without a URL separator, and at random.
TEST(DetecteurTestsDePosition, TheSiftAnswersAsTheScanUnitByUnit)
{
    std::size_t aucune = 0, une = 0;
    auto const compare = [&](std::u16string const &texte) {
        bool const attendu = D::AucuneFormePossibleUniteParUnite(texte);
        EXPECT_EQ(D::AucuneFormePossible(texte), attendu) << ChaineN(texte).PreteUTF8().get();
        (attendu ? aucune : une) += 1;
    };
    // Every printable ASCII unit, alone and before an emoticon (a unit the sift
    // took for calm would hide the sign an emoticon may follow), then a few units
    // and runs beyond.
    std::vector<std::u16string> inseres;
    for (char16_t c = 0x20; c < 0x7F; ++c) {
        inseres.emplace_back(1, c);
        inseres.push_back(std::u16string(1, c) + u":)");
    }
    for (std::u16string_view const autre : {u":)", u"\u00A0", u"\u2122", u"zzz", u"aaa", u"   ", u"..", u"\u00E9",
                                            u"\u2019", u"\t", u"\u20FF", u"\u2100", u"\uFFFF"})
        inseres.emplace_back(autre);
    std::u16string_view const fonds[] = {u"the cat sat on a mat ", u"abcdefghijklmnopqrstuvwxyz", u"a b c d "};
    for (std::u16string_view const fond : fonds)
        for (std::size_t longueur = 0; longueur <= 34; ++longueur) {
            std::u16string base;
            while (base.size() < longueur)
                base += fond;
            base.resize(longueur);
            compare(base);
            compare(base + u".");
            compare(base + u" www.site.org");
            for (std::u16string const &insere : inseres)
                for (std::size_t p = 0; p <= longueur; ++p) {
                    std::u16string texte = base;
                    texte.insert(p, insere);
                    compare(texte);
                    // With a URL separator after it: the sift is not asked.
                    compare(texte + u" a.b");
                }
        }
    // Long texts of plain words with a rare unit here and there.
    std::u16string_view const morceaux[] = {u"the ", u"cat ", u"sat ", u"on ", u"a ", u"mat ", u"and ", u"zz",
                                            u"z", u" ", u"in", u"x", u"ii", u"i", u",", u"'", u"1", u"J",
                                            u"\u2019", u"\u00E9", u".", u"\u00A0"};
    uint64_t graine = 0x9E3779B97F4A7C15ull;
    auto hasard = [&](uint64_t n) {
        graine = graine * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<std::size_t>((graine >> 33) % n);
    };
    for (int k = 0; k < 20000; ++k) {
        std::u16string texte;
        for (std::size_t n = 1 + hasard(40); n > 0; --n)
            texte += morceaux[hasard(hasard(4) == 0 ? std::size(morceaux) : 7)];
        compare(texte);
    }
    EXPECT_GE(aucune, 1000u);
    EXPECT_GE(une, 1000u);
}

} // namespace

namespace {

// The last URL separator, read eight units at a time from the end, is the one
// the walk unit by unit finds: a "." or a ":" at every place of texts of every
// length around the block's, with trailing spaces, two of them, or none.
TEST(DetecteurTestsDePosition, TheLastSeparatorIsThePlainWalksOne)
{
    std::size_t trouves = 0;
    auto const compare = [&](std::u16string const &texte) {
        std::size_t const attendu = D::DernierSeparateurURLUniteParUnite(texte);
        EXPECT_EQ(D::DernierSeparateurURL(texte), attendu) << ChaineN(texte).PreteUTF8().get();
        trouves += attendu != std::u16string_view::npos ? 1 : 0;
    };
    for (std::size_t longueur = 0; longueur <= 40; ++longueur) {
        std::u16string const base(longueur, u'a');
        for (std::u16string_view const fin : {u"", u" ", u"   ", u".", u". ", u":"}) {
            compare(base + std::u16string(fin));
            for (char16_t const signe : {u'.', u':', u'/', u'\u2024'})
                for (std::size_t p = 0; p < longueur; ++p) {
                    std::u16string texte = base;
                    texte[p] = signe;
                    compare(texte + std::u16string(fin));
                    for (std::size_t q = p + 1; q < longueur; q += 3) {
                        std::u16string deux = texte;
                        deux[q] = u'.';
                        compare(deux + std::u16string(fin));
                    }
                }
        }
    }
    EXPECT_GE(trouves, 1000u);
}

} // namespace
