#include <gtest/gtest.h>

#include <random>

#include "libcorekit/strings/UniCaractere.h"
#include "libparlance/tests/text/IdentificationLangueFactices.h"

namespace {

using identessais::ChaineN;
using IL = IdentificateurLangue;

TEST(EnregistrementsIdentificationLangue, UnitNormalisesItsTextAndReadsTheActiveLanguages)
{
    struct Cas {
        char const *nom;
        bool francais, anglais;
        uint32_t attendu;
    };
    Cas const cas[] = {{"both", true, true, 3}, {"French", true, false, 1}, {"English", false, true, 2},
                       {"none", false, false, 0}};
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        identessais::ContexteIdentification ctx(c.francais, c.anglais);
        UnSegmentAIdentifier u(ctx.contexte, ChaineN(u"  le\tchat \u00A0 dort  "), true, 8);
        EXPECT_EQ(u.texte, ChaineN(u"le chat dort"));
        EXPECT_EQ(u.options, 8u | c.attendu);
        EXPECT_EQ(u.nbMots, -1);
        EXPECT_EQ(u.motsFrequentsAnglais, -1);
        EXPECT_EQ(u.motsFrequentsFrancais, -1);
        EXPECT_EQ(u.poidsNgrammes, 0);
        EXPECT_TRUE(u.A(UnSegmentAIdentifier::kMarqueCasseNeutre));
        EXPECT_EQ(u.phrase, nullptr);
    }
}

// Every blank becomes a space and a run of them one space; a text with single
// spaces alone is left as it is.
TEST(EnregistrementsIdentificationLangue, BlanksBecomeSingleSpaces)
{
    struct Cas {
        char const *nom;
        char16_t const *texte;
        char16_t const *attendu;
    } const cas[] = {
        {"single spaces", u"le chat dort", u"le chat dort"},
        {"a tab", u"le\tchat", u"le chat"},
        {"a no-break space", u"le\u00A0chat", u"le chat"},
        {"two spaces", u"le  chat", u"le chat"},
        {"a space then a tab", u"le \tchat", u"le chat"},
        {"two tabs", u"le\t\tchat", u"le chat"},
        {"a blank at the end", u"le chat\u00A0", u"le chat"},
        {"one letter", u"a", u"a"},
        {"blanks only", u" \t ", u""},
    };
    identessais::ContexteIdentification ctx;
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(UnSegmentAIdentifier(ctx.contexte, ChaineN(c.texte), false, 0).texte, ChaineN(c.attendu));
    }
}

// The test of whether a text has blanks to normalise reads eight units at a
// time and looks closer only at a run holding a unit outside 0x21 to 0x7E or
// two spaces: the same answer as the plain unit-by-unit test, for every unit at
// a place in the first run, in the tail, and astride two runs, and for two
// spaces at every place.
TEST(EnregistrementsIdentificationLangue, BlanksToNormaliseAsTheUnitByUnitTest)
{
    auto const simple = [](std::u16string_view v) {
        for (std::size_t i = 0; i < v.size(); ++i)
            if (UniCaractere::EstBlanc(v[i]) && (v[i] != u' ' || (i + 1 < v.size() && v[i + 1] == u' ')))
                return true;
        return false;
    };
    // Single spaces between words of two letters: none to normalise.
    std::u16string const fond = u"ab cd ef gh ij kl mn op qr";
    ASSERT_FALSE(ABlancsANormaliser(fond));
    for (std::size_t place : {std::size_t(0), std::size_t(3), std::size_t(7), std::size_t(8), std::size_t(16),
                              fond.size() - 2, fond.size() - 1}) {
        for (uint32_t c = 0; c <= 0xFFFF; ++c) {
            std::u16string t = fond;
            t[place] = static_cast<char16_t>(c);
            if (ABlancsANormaliser(t) != simple(t)) {
                ADD_FAILURE() << "unit " << std::hex << c << " at " << std::dec << place;
                break;
            }
        }
    }
    for (std::size_t longueur = 0; longueur <= 20; ++longueur) {
        std::u16string const base(longueur, u'x');
        for (std::size_t place = 0; place + 1 < longueur; ++place) {
            std::u16string t = base;
            t[place] = u' ';
            t[place + 1] = u' ';
            EXPECT_TRUE(ABlancsANormaliser(t)) << longueur << " " << place;
            t[place + 1] = u'y';
            EXPECT_FALSE(ABlancsANormaliser(t)) << longueur << " " << place;
        }
        EXPECT_FALSE(ABlancsANormaliser(base)) << longueur;
    }
}

TEST(EnregistrementsIdentificationLangue, ModelLanguagesMapToEngineLanguages)
{
    EXPECT_EQ(identlangue::LangueSelonModele(8), eLangue::Francais);
    EXPECT_EQ(identlangue::LangueSelonModele(2), eLangue::Anglais);
    EXPECT_EQ(identlangue::LangueSelonModele(0), eLangue::Autre);
    EXPECT_EQ(identlangue::LangueSelonModele(19), eLangue::Autre);
    EXPECT_EQ(identlangue::LangueSelonModele(20), eLangue::Autre);
    ScoresLangues const s = NouveauxScoresLangues();
    ASSERT_EQ(s.Taille(), 20u);
    for (int k = 0; k < 20; ++k) {
        EXPECT_EQ(s[k].langue, k);
        EXPECT_EQ(s[k].score, 0.0f);
    }
}

struct CasTexte {
    char const *nom;
    char16_t const *entree;
    char16_t const *attendu;
};

TEST(PreparationIdentificationLangue, CleaningForTheModel)
{
    CasTexte const cas[] = {
        {"leading marks and digits", u"--12 Bonjour", u"Bonjour"},
        {"ordinal kept", u"le 2e tour", u"le 2e tour"},
        {"word with digits dropped", u"la covid-19 passe", u"la passe"},
        {"abbreviation dropped", u"p.ex. voir", u"voir"},
        {"number after no", u"no 12 rue", u"rue"},
        {"number after no in capitals", u"NO 12 rue", u"rue"},
        {"no without a number", u"no rue", u"no rue"},
        {"no at the end", u"dis no", u"dis no"},
        {"spaces between words", u"un  deux   trois", u"un deux trois"},
        {"final mark after a letter", u"Bonjour!", u"Bonjour"},
        {"address dropped", u"voir www.site.com vite", u"voir vite"},
        {"identifier dropped", u"le a@b.fr ici", u"le ici"},
        {"single character kept", u"-", u"-"},
        {"empty", u"", u""},
        // Blanks other than spaces stay inside the words; those at the ends go.
        {"no-break space at the end", u"un mot\u00A0", u"un mot"},
        {"tab inside a word", u"un\tmot deux", u"un\tmot deux"},
        {"one no-break space", u"\u00A0", u""},
        {"only a dropped address", u"www.site.com", u""},
        {"final digit after a dropped abbreviation", u"p.ex. 1", u""},
        // Each run is looked at in one pass: its tests at the run's edges.
        {"number after no and spaces", u"voir no   12 rue", u"voir rue"},
        {"full stop ending a run", u"fin. puis", u"fin. puis"},
        {"full stop before a run's last letter", u"voir a.b ici", u"voir ici"},
        {"full stop before a digit", u"voir 12.5 ici", u"voir ici"},
        {"symbol two units before a run's end", u"le ab+cd ici", u"le ici"},
        {"symbol one unit before a run's end", u"le ab+c ici", u"le ab+c ici"},
        {"symbol opening a run", u"le +abc ici", u"le +abc ici"},
        {"symbol after an accented letter", u"le é+cd ici", u"le é+cd ici"},
        {"backslash and percent after letters", u"le ab%cd ab\\cd ici", u"le ab%cd ab\\cd ici"},
        {"digits after a symbol", u"le ab+12 ici", u"le ici"},
        // Kept runs one space apart are copied as one span: spans broken by a
        // dropped run, by two spaces, by a removed number, at either end, and
        // a span of one run.
        {"span broken by a dropped run", u"un deux p.ex. trois quatre", u"un deux trois quatre"},
        {"span broken by two spaces", u"un deux  trois quatre", u"un deux trois quatre"},
        {"span broken by a removed number", u"un no 5 deux trois", u"un deux trois"},
        {"dropped run first", u"p.ex. un deux", u"un deux"},
        {"dropped run last", u"un deux www.site.com", u"un deux"},
        {"spans of one run", u"un a.b deux c.d trois", u"un deux trois"},
        {"leading spaces", u"   un deux", u"un deux"},
        {"units neither letters nor marks", u"l'été d'un co-auteur", u"l'été d'un co-auteur"},
    };
    for (CasTexte const &c : cas) {
        SCOPED_TRACE(c.nom);
        ChaineN t(c.entree);
        EXPECT_EQ(IL::NettoiePourModele(t), ChaineN(c.attendu));
    }
}

TEST(PreparationIdentificationLangue, CleaningForTheDictionaries)
{
    CasTexte const cas[] = {
        {"repeated marks", u"Bonjour !!!", u"Bonjour"},
        {"etc keeps its period", u"etc.", u"etc."},
        {"initials unchanged", u"U.S.", u"U.S."},
        {"final number", u"Voir le 12", u"Voir le"},
        {"number after a letter", u"Vol4", u"Vol4"},
        {"no before a number kept", u"voir no 5", u"voir no 5"},
        {"e-mail address", u"Écrivez à jean@exemple.com demain", u"Écrivez à demain"},
        {"web address", u"voir http://a.b/c ici", u"voir ici"},
        {"et al removed", u"Dupont et al.", u"Dupont"},
        {"et alors kept", u"Dupont et alors", u"Dupont et alors"},
        // Found whatever their case, and beside a ligature (which the search
        // reads as its two letters).
        {"web address in capitals", u"voir WWW.SITE.COM vite", u"voir vite"},
        {"web address after a ligature", u"l'œuvre sur Http://a.b/c ici", u"l'œuvre sur ici"},
        {"et al in capitals", u"Dupont ET AL.", u"Dupont"},
        {"et al after a ligature", u"Cœur et al.", u"Cœur"},
        // The quick look that spares most texts the full search, at its edges:
        // the motif at the text's start and end, cut short by the end, in mixed
        // case, broken by a non-letter, beside an accented letter that case
        // alone does not equal, and a ligature after every candidate.
        {"web address at the start", u"www.site.com vite", u"vite"},
        {"web address at the end", u"voir http://a.b/c", u"voir"},
        {"web address in mixed case", u"voir wWw.site.com vite", u"voir vite"},
        {"et al at the end without its period", u"Dupont et al", u"Dupont"},
        {"et al in mixed case", u"Dupont Et aL.", u"Dupont"},
        {"et al cut short by the end", u"Dupont et a", u"Dupont et a"},
        {"et al broken by a mark", u"Dupont et-al ici", u"Dupont et-al ici"},
        {"et al with an accent", u"Dupont ét al ici", u"Dupont ét al ici"},
        {"et al twice", u"Dupont et al, Durand et al, 2020", u"Dupont, Durand"},
        {"ligature after the last candidate", u"Dupont et al œuf", u"Dupont œuf"},
        {"ligature and no candidate", u"un œuf", u"un œuf"},
        {"one letter", u"e", u"e"},
        {"leading ordinal", u"... 1er jour", u"1er jour"},
        {"leading quotes", u"« Bonjour »", u"Bonjour"},
        {"e-mail check name", u"Vigimel!", u"Vigimel!"},
        // The names end the text, case forgiven; a text ending otherwise
        // loses its final marks.
        {"e-mail check name in capitals", u"VIGIMEL!", u"VIGIMEL!"},
        {"second e-mail check name", u"vu par Mailvigil!", u"vu par Mailvigil!"},
        {"third e-mail check name", u"Sent by vigimail!", u"Sent by vigimail!"},
        {"e-mail check name with another mark", u"Vigimail?", u"Vigimail"},
        {"an exclamation alone", u"Bonjour!", u"Bonjour"},
        {"blanks only", u"   ", u""},
        {"digits only", u"1234", u""},
        // ASCII units beside the motif's first letter: its other case, and
        // units that differ from it by the case bit alone but are no letters.
        {"web address after its letter's twins", u"voir Ww w7 W. www.site.com vite", u"voir Ww w7 W. vite"},
        {"et al after marks", u"Dupont % E; et al", u"Dupont % E;"},
        // Read eight units at a time up to the first that needs a look: the
        // motif after eight units, across two runs of eight, in a long text,
        // after a ligature far from it, and after an accented letter.
        {"web address after eight units", u"abcdefg www.site.com vite", u"abcdefg vite"},
        {"web address across two runs", u"voir c www.site.com vite", u"voir c vite"},
        {"et al far in", u"Les auteurs du rapport sont Dupont et al", u"Les auteurs du rapport sont Dupont"},
        {"et al after a far ligature", u"Œuvre des auteurs du rapport de Dupont et al", u"Œuvre des auteurs du rapport de Dupont"},
        {"web address after an accent", u"Voyez-là, déjà, sur www.site.com vite", u"Voyez-là, déjà, sur vite"},
        // The author list's motif opens with a space, whose unit is passed on
        // one comparison too: its space last in a run of eight and "e" first
        // in the next, its space opening a run, in the units after the last
        // run, after a candidate that fails on its third unit, and in capitals
        // after a tab, which is no space.
        {"et al across two runs", u"Duponts et al", u"Duponts"},
        {"et al opening a run", u"Dupontss et al", u"Dupontss"},
        {"et al after the last run", u"abcdefgh et al", u"abcdefgh"},
        {"et al after a failed candidate", u"Dupont et Durand et al", u"Dupont et Durand"},
        {"et al in capitals across two runs", u"Duponts ET AL.", u"Duponts"},
        {"et al after a tab", u"Dupont\tet al ici", u"Dupont\tet al ici"},
        // The three motifs are looked for in one pass: two of them in one
        // text, in one run of eight, the second only after the first run,
        // and an author list that only a removed address leaves closing.
        {"address and author list", u"Dupont et al, www.site.com vite", u"Dupont, vite"},
        {"two motifs in one run", u"w http://a.b", u"w"},
        {"author list late after an address", u"Voir http://site.org puis Dupont et al", u"Voir puis Dupont"},
        {"author list joined by a removed address", u"Dupont www.x.org et al", u"Dupont"},
        {"author list after an e-mail address", u"ecrire a jean@site.fr et al", u"ecrire a"},
        // Only the places a run of eight flags are looked at: a motif on a
        // run's last place, next to an accented letter, and after a ligature
        // in the same run.
        {"web address on a run's last place", u"abcdef www.site.com vite", u"abcdef vite"},
        {"author list on a run's last place", u"Dupont et al", u"Dupont"},
        {"web address beside an accent", u"déjà:www.site.com vite", u"déjà: vite"},
        {"web address after a ligature in its run", u"un œuf www.site.com vite", u"un œuf vite"},
    };
    for (CasTexte const &c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(IL::NettoiePourDicos(ChaineN(c.entree)), ChaineN(c.attendu));
    }
}

// The search for addresses and author lists skips an ASCII unit on one
// comparison: no ASCII unit is a ligature, and only A to Z have another small
// letter, the one 32 units above.
TEST(PreparationIdentificationLangue, AsciiUnitsAreNoLigaturesAndLowerOnlyAToZ)
{
    for (char16_t c = 0; c < 0x80; ++c) {
        SCOPED_TRACE(static_cast<int>(c));
        EXPECT_FALSE(UniCaractere::EstLigature(c));
        EXPECT_EQ(UniCaractere::Minuscule(c), c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c);
    }
}

struct CasTest {
    char const *nom;
    char16_t const *texte;
    bool attendu;
};

// The Latin share counts runs of eight printable ASCII units at once and
// reads on past the point where the unit-by-unit form stops: both must give
// the same answer. Texts near the threshold (letters against digits, marks,
// controls, Greek, surrogate pairs), of every length around one or two runs
// and at every offset, and every unit 0-0xFFFF inside, at the edges of and
// after a run.
TEST(PreparationIdentificationLangue, LatinShareAgreesWithTheUnitByUnitCount)
{
    int echecs = 0;
    auto const compare = [&echecs](std::u16string const &texte) {
        ChaineN const t{std::u16string_view(texte)};
        for (bool etendu : {false, true}) {
            bool const rapide = IL::EstMajoritairementLatin(t, etendu);
            bool const simple = identlangue::EstMajoritairementLatinSimple(t, etendu);
            if (rapide != simple && ++echecs <= 5)
                ADD_FAILURE() << to_string(t) << " (etendu " << etendu << "): " << rapide << " against " << simple;
        }
    };
    char16_t const alphabet[] = {u'a', u'Z', u'q', u'1', u' ', u'.', u'@', u'[', u'`', u'{', u'~', u'\u0001',
                                 u'\u007F', u'é', u'ß', u'α', u'Ж', u'中', char16_t(0xD835), char16_t(0xDC00), char16_t(0xD800),
                                 char16_t(0xDFFF), u'\u00A0', u'\u2019', u'\uFFFF', u'\u8000'};
    std::mt19937 hasard(20260102);
    for (int n = 0; n < 20000; ++n) {
        std::size_t const longueur = hasard() % 40;
        std::u16string texte;
        // A few units drawn from a small part of the alphabet, so that some
        // texts sit at the threshold and some are all ASCII.
        std::size_t const part = 1 + hasard() % std::size(alphabet);
        for (std::size_t k = 0; k < longueur; ++k)
            texte += alphabet[hasard() % part];
        compare(texte);
    }
    for (uint32_t u = 0; u <= 0xFFFF && echecs == 0; ++u) {
        std::u16string const c(1, static_cast<char16_t>(u));
        compare(c);
        compare(u"abc1234" + c + u"xy");
        compare(u"1234567" + c + c + u"12345678a");
        compare(u"ab12cd34" + c + u"12ab34cd" + c);
        compare(c + u"1.2.3.4." + c + c + c + u"a");
    }
}

// The model's cleaning finds each run's end and whether a unit of the run
// needs its tests in one walk, keeping a run of units none of the tests
// looks at without them; the plain form finds the end and then tests the run.
// Both must clean every text alike: runs with each kind of unit first, inside
// and last, and every unit 0-0xFFFF in those places.
TEST(PreparationIdentificationLangue, ModelCleaningInOneWalkAgreesWithThePlainForm)
{
    int echecs = 0;
    auto const compare = [&echecs](std::u16string const &texte) {
        ChaineN rapide{std::u16string_view(texte)};
        ChaineN simple{std::u16string_view(texte)};
        IL::NettoiePourModele(rapide);
        identlangue::NettoiePourModeleSimple(simple);
        if (rapide.Prete() != simple.Prete() && ++echecs <= 5)
            ADD_FAILURE() << to_string(ChaineN(std::u16string_view(texte))) << ": " << to_string(rapide)
                          << " against " << to_string(simple);
    };
    char16_t const *const textes[] = {
        u"", u"a", u" ", u"ab cd", u"p.ex. www.site.fr", u"a.b", u"x@y z", u"ab%c", u"ab\\cd", u"12 ab",
        u"no 12 rue", u"No 3", u"1er 2e 3rd", u"a1 b2c", u"abc. def", u"a-b c'd", u"l’été", u"  ab  cd  ",
        u"ab\u00A0cd ef", u"é.t é1 é@x", u"dernier.", u"fin!", u"(x) [y] {z}", u"a $5 b", u"a+b=c",
    };
    for (char16_t const *texte : textes)
        compare(texte);
    for (uint32_t u = 0; u <= 0xFFFF && echecs == 0; ++u) {
        std::u16string const c(1, static_cast<char16_t>(u));
        compare(u"ab " + c + u"cd ef" + c + u" gh" + c + u"ij kl " + c + u" mn");
        compare(u"x" + c + u"1 no " + c + u"2 " + c + c + u" op");
        compare(c + u"a b" + c);
    }
}

// A text of ASCII letters and single spaces, once its leading and final marks
// are off, is given back as it stands without the walk over its runs; the
// eight-unit test must send every other text to the walk. Texts of letters of
// 1 to 26 units with one other unit (two spaces, a blank at an end, a full
// stop, a digit, a symbol, the ASCII edges of the letters, a unit beyond
// ASCII) at every place, so at every lane of a block of eight and in the tail.
TEST(PreparationIdentificationLangue, ModelCleaningGivesLettersAndSingleSpacesBackAsTheWalkWould)
{
    int echecs = 0;
    auto const compare = [&echecs](std::u16string const &texte) {
        ChaineN rapide{std::u16string_view(texte)};
        ChaineN simple{std::u16string_view(texte)};
        IL::NettoiePourModele(rapide);
        identlangue::NettoiePourModeleSimple(simple);
        if (rapide.Prete() != simple.Prete() && ++echecs <= 5)
            ADD_FAILURE() << to_string(ChaineN(std::u16string_view(texte))) << ": " << to_string(rapide)
                          << " against " << to_string(simple);
    };
    struct Cas {
        char16_t const *texte;
        char16_t const *attendu;
    };
    Cas const cas[] = {
        {u"The cat sat on the mat.", u"The cat sat on the mat"},
        {u"abcdefgh ijklmnop qrstuvwx", u"abcdefgh ijklmnop qrstuvwx"},
        {u"abcdefgh  ijklmnop", u"abcdefgh ijklmnop"},
        {u"abcdefg\tijklmnop", u"abcdefg\tijklmnop"},
        {u"abcdefghijklmno\t", u"abcdefghijklmno"},
        {u"abcdefgh ijk.lmnop", u"abcdefgh"},
        {u"abcdefgh ijklmn 42", u"abcdefgh ijklmn"},
        {u"12 abcdefgh ijklmn", u"abcdefgh ijklmn"},
        {u"abcdefgh no 12 rue", u"abcdefgh rue"},
        {u"L’été est déjà là, cœur\u00A0ouvert.", u"L’été est déjà là, cœur\u00A0ouvert"},
        {u"prix 5\u20AC ou x\u00A9yz", u"prix ou"},
    };
    for (Cas const &c : cas) {
        ChaineN t{std::u16string_view(c.texte)};
        EXPECT_EQ(to_string(IL::NettoiePourModele(t)), to_string(ChaineN(std::u16string_view(c.attendu)))) << to_string(ChaineN(std::u16string_view(c.texte)));
        compare(c.texte);
    }
    char16_t const autres[] = {u' ', u'\t', u'.', u'0', u'9', u'@', u'$', u'%', u'\\', u'-', u'\'', u',', u'`',
                               u'{', u'[', u'/', u'A', u'Z', 0x7F, 0x80, 0xE9, 0xA0, 0x2019, 0xFF21, 0xFFFF,
                               0x20AC, 0xA9, 0xB2, 0x663, 0xFF10, 0x2028};
    for (std::size_t n = 1; n <= 26; ++n) {
        std::u16string base(n, u'a');
        for (std::size_t k = 0; k < n; k += 3)
            base[k] = u'Q';
        compare(base);
        for (std::size_t p = 0; p < n; ++p)
            for (char16_t const a : autres) {
                std::u16string t = base;
                t[p] = a;
                compare(t);
                // Beside a space, so that two spaces meet across a block's edge.
                if (p + 1 < n) {
                    t[p + 1] = u' ';
                    compare(t);
                }
            }
    }
}

// The cheap pass over the text that spares the dictionaries' cleaning the
// full searches for a web address and an author list must never miss a
// motif the full search (case forgiven, ligatures read as their letters)
// finds: each motif in either case at every place of a block of eight, and
// every unit 0-0xFFFF in place of each of its first three units.
TEST(PreparationIdentificationLangue, MotifPassNeverMissesWhatTheFullSearchFinds)
{
    ChaineN const motifs[] = {identlangue::kDebutsAdresseWeb[0], identlangue::kDebutsAdresseWeb[1],
                              identlangue::kAuteursEtAl};
    int echecs = 0;
    int trouves = 0;
    auto const verifie = [&](std::u16string const &texte) {
        ChaineN const t{std::u16string_view(texte)};
        uint32_t const bits = identlangue::MotifsPossiblesPourDicos(t);
        for (uint32_t k = 0; k < 3; ++k) {
            std::size_t position = 0;
            if (!t.Contient(motifs[k], &position, 0, ChaineN::kMalgrayCasse))
                continue;
            ++trouves;
            if (!(bits & (1u << k)) && ++echecs <= 5)
                ADD_FAILURE() << to_string(t) << ": motif " << k << " found but passed";
        }
    };
    std::u16string const avant = u"abcdefghij";
    std::u16string const apres = u" klmnopqrstuv";
    for (ChaineN const &m : motifs) {
        std::u16string const bas(m.Prete());
        std::u16string haut = bas;
        for (char16_t &c : haut)
            c = UniCaractere::Majuscule(c);
        std::u16string mele = bas;
        for (std::size_t k = 0; k < mele.size(); k += 2)
            mele[k] = UniCaractere::Majuscule(mele[k]);
        for (std::size_t p = 0; p <= avant.size(); ++p)
            for (std::u16string const &forme : {bas, haut, mele}) {
                verifie(avant.substr(0, p) + forme + apres);
                verifie(avant.substr(0, p) + forme);
            }
        // Closing texts of every length up to three runs of eight, so that the
        // motif falls at every place of the last places, which are read apart.
        std::u16string const long_ = u"abcdefghijklmnopqrstuvwxyzabcd";
        for (std::size_t p = 0; p <= long_.size(); ++p)
            for (std::u16string const &forme : {bas, haut}) {
                verifie(long_.substr(0, p) + forme);
                verifie(long_.substr(0, p) + forme + u"x");
                verifie(long_.substr(0, p) + forme + u"xy");
            }
    }
    for (uint32_t u = 0; u <= 0xFFFF && echecs == 0; ++u) {
        char16_t const c = static_cast<char16_t>(u);
        for (ChaineN const &m : motifs)
            for (std::size_t k = 0; k < 3; ++k) {
                std::u16string forme(m.Prete());
                forme[k] = c;
                verifie(forme + apres);
                verifie(avant.substr(0, 5) + forme + apres);
            }
    }
    EXPECT_GT(trouves, 200);
}

// The dictionaries' cleaning looks for the e-mail check's first full stop in
// the pass that reads the web and author-list motifs eight units at a time,
// and on from where it stopped; the plain form searches the text again. Both
// must clean alike: full stops in the first, a middle and the last run of
// eight, in the tail, after a removed web address, and every unit 0-0xFFFF
// beside an address and a domain.
TEST(PreparationIdentificationLangue, DictionaryCleaningFindsTheFullStopInTheMotifPass)
{
    int echecs = 0;
    auto const compare = [&echecs](std::u16string const &texte) {
        ChaineN const t{std::u16string_view(texte)};
        ChaineN const rapide = IL::NettoiePourDicos(t);
        ChaineN const simple = identlangue::NettoiePourDicosSimple(t);
        if (rapide.Prete() != simple.Prete() && ++echecs <= 5)
            ADD_FAILURE() << to_string(t) << ": " << to_string(rapide) << " against " << to_string(simple);
    };
    char16_t const *const textes[] = {
        u"a.fr", u"ab.fr b", u"écrire à jean.dupont@exemple.fr demain", u"voir x.com", u"un deux trois quatre.fr",
        u"un deux trois quatre cinq six sept huit.de neuf", u"123456789012345 ab.cd", u"Bonjour Jean. Merci",
        u"voir www.exemple.fr ou ab.cd", u"http://x.org puis jean.dupont@a.fr", u"a b c d e f g h i j k l m n o.p",
        u"Dupont J, Martin P et al. 2020", u"x.y.z", u"....", u"abcdefgh.ij", u"abcdefghijklmnop.qr",
        u"abcdefgh\u00E9ijklmno.pq", u"ABCDEFGH.IJ", u"fin.", u"x@y.z", u"a.b.c.d.e.f.g.h.i.j",
    };
    for (char16_t const *texte : textes)
        compare(texte);
    for (uint32_t u = 0; u <= 0xFFFF && echecs == 0; ++u) {
        std::u16string const c(1, static_cast<char16_t>(u));
        compare(u"un deux " + c + u"trois.fr quatre");
        compare(u"jean" + c + u"dupont.com et le reste" + c);
        compare(u"abcdefghijklmn" + c + u".de");
    }
}

TEST(PreparationIdentificationLangue, CueTests)
{
    CasTest const latin[] = {{"empty", u"", true},
                             {"Cyrillic", u"Москва", false},
                             {"Latin with digits", u"abc 123", true},
                             {"Greek with one Latin word", u"Καλημέρα κόσμε ok", false},
                             {"one Greek letter", u"π", true},
                             // ASCII units are counted from a table, the others
                             // one by one: both kinds side by side, and the units
                             // around the boundary.
                             {"ASCII controls", u"\u0001\u0002\u0003", false},
                             {"DEL before letters", u"\u007Fab", true},
                             {"C1 control before letters", u"\u0080ab", true},
                             {"accented Latin beside ASCII", u"été à Paris", true},
                             {"ASCII beside as much Greek", u"abc αβγ", true},
                             {"ASCII beside more Cyrillic", u"ok Москва", false}};
    for (CasTest const &c : latin) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(IL::EstMajoritairementLatin(ChaineN(c.texte), true), c.attendu);
    }
    CasTest const titre[] = {{"title case", u"Le Grand Livre des Contes", true},
                             {"sentence case", u"Le grand livre", false},
                             {"capitals", u"LE GRAND LIVRE", false},
                             {"one word", u"Livre", false},
                             {"final mark", u"Le Grand Livre.", true},
                             {"lowercase start", u"le Grand Livre", false}};
    for (CasTest const &c : titre) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(IL::EstEnCasseDeTitre(ChaineN(c.texte)), c.attendu);
    }
    CasTest const typo[] = {{"accents in capitals", u"ÉTÉ", true}, {"plain", u"naive", false},
                            {"guillemet", u"« x", true}, {"cedilla", u"garçon", true},
                            // ASCII units looked at from a table, the others one by one.
                            {"ASCII capitals only", u"ECOLE A PARIS", false},
                            {"one accented capital among ASCII", u"ECOLE À PARIS", true},
                            {"DEL and a C1 control", u"\u007F\u0080", false},
                            {"closing guillemet last", u"fin »", true},
                            // Read eight ASCII units at a time: the cue last in
                            // a run of eight, first in the next, after the last
                            // run, and a unit that is no cue in a run.
                            {"cue ending a run", u"abcdefgé", true},
                            {"cue opening a run", u"abcdefghéijklmno", true},
                            {"cue after the last run", u"abcdefgh ijklmnop é", true},
                            {"other non-ASCII units only", u"abcdefgh ñ ijklmnop ß qr", false}};
    for (CasTest const &c : typo) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(IL::ContientIndicesTypographiquesFrancais(ChaineN(c.texte)), c.attendu);
    }
    CasTest const nom[] = {{"first last", u"Jean Dupont", true},     {"last, first", u"Dupont, Jean", true},
                           {"capitals", u"JEAN Dupont", false},      {"final period", u"Jean Dupont.", false},
                           {"three words", u"Jean de Dupont", false}, {"short first", u"Al Dupont", false},
                           {"colon", u"Note: Dupont", false}};
    for (CasTest const &c : nom) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(IL::EstNomDeDeuxMots(ChaineN(c.texte)), c.attendu);
    }
    CasTest const affixe[] = {{"prefix", u"anti-", true},  {"suffix", u"-ment", true}, {"capitals", u"-ISME", true},
                              {"mixed", u"-Isme", false}, {"no hyphen", u"isme", false}, {"hyphen only", u"-", false},
                              {"digit", u"-12", false}};
    for (CasTest const &c : affixe) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(IL::EstAffixe(ChaineN(c.texte)), c.attendu);
    }
    CasTest const reference[] = {{"et al", u"Dupont et al., p. 12", true},
                                 {"prose", u"Dupont dit que 12", false},
                                 {"and", u"Martin and Lewis, 1999", true},
                                 {"no digit", u"Dupont et al.", false},
                                 {"lowercase start", u"dupont et al. 1999", false},
                                 {"short", u"Du 19", false}};
    for (CasTest const &c : reference) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(IL::EstReferenceBibliographique(ChaineN(c.texte)), c.attendu);
    }
    EXPECT_FALSE(IL::ContientAutreQueLettres(ChaineN()));
    EXPECT_FALSE(IL::ContientAutreQueLettres(ChaineN(u"aujourd'hui-là")));
    EXPECT_TRUE(IL::ContientAutreQueLettres(ChaineN(u"a b")));
}

TEST(PreparationIdentificationLangue, OrdinalNumbers)
{
    struct Cas {
        char const *nom;
        char16_t const *texte;
        bool francais, anglais, attendu;
    };
    Cas const cas[] = {{"1er French", u"1er", true, false, true},   {"21st English", u"21st", false, true, true},
                       {"1er English only", u"1er", false, true, false}, {"too long", u"12345678e", true, true, false},
                       {"2ème", u"2ème", true, false, true},        {"digits only", u"12", true, true, false},
                       {"suffix too long", u"1erxx", true, true, false}, {"empty", u"", true, true, false},
                       {"no digit", u"er", true, true, false}};
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(IL::EstNombreOrdinal(ChaineN(c.texte), c.francais, c.anglais), c.attendu);
    }
}

TEST(PreparationIdentificationLangue, EmailSalutationNeedsAnEmailParagraphOfItsOwn)
{
    identessais::ContexteIdentification ctx;
    identessais::PhraseIdentification phrase;
    phrase.MetsVientDUnCourriel(true);
    phrase.MetsParagraphe(true, 2, false);
    struct Cas {
        char const *nom;
        char16_t const *texte;
        bool courriel;
        int32_t poids;
        bool attendu;
    };
    Cas const cas[] = {{"hello", u"Hello John,", true, 10, true},   {"hi", u"Hi Mary", true, 10, true},
                       {"bonjour", u"Bonjour Marie", true, 10, false}, {"not an e-mail", u"Hello John,", false, 10, false},
                       {"long text", u"Hello John,", true, 50, false}, {"no name", u"Hello there", true, 10, false},
                       {"glued", u"HelloJohn", true, 10, false}};
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        phrase.MetsVientDUnCourriel(c.courriel);
        UnSegmentAIdentifier u(ctx.contexte, ChaineN(c.texte), false, 0);
        u.phrase = &phrase;
        u.poidsNgrammes = c.poids;
        EXPECT_EQ(IdentificateurLangueSegment::EstSalutationDeCourriel(u), c.attendu);
    }
}

} // namespace
