/*
 * Checks how a caret or a selection in a UTF-16 text is adjusted: grown to the word around it, cut
 * down to a usable length, widened across an elision or trimmed at its ends. Tables of cases drive
 * the parameterised tests, which copy a case's bounds into locals, let the function change them in
 * place and compare. Bounds are offsets in UTF-16 units, and the end is one past the last unit
 * selected. Separate tests cover character classes, trimming and cuts that need their own checks.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Quorvel/application-core/AjustementSelection.h"

namespace {

// A false result does not mean the bounds stayed put: three cell marks give false with both bounds
// moved to 3. Each case therefore states the flag and both bounds.
struct CasCurseur {
    // Becomes part of the test's name, so it must be unique within its table and hold only ASCII
    // letters, digits and underscores.
    char const *nom;
    std::u16string texte;
    int curseur;
    bool resultat;
    int debut;
    int fin;
};

// A caret in French texts with elisions, symbols and the marks of word processors.
std::vector<CasCurseur> const kCasCurseur = {
    {"FinApresMotVirguleBlanc", u"un mot, ", 8, true, 3, 6},
    {"DansAujourdhuiPremierePartie", u"C’est aujourd’hui lundi", 9, true, 6, 17},
    {"DansAujourdhuiSecondePartie", u"C’est aujourd’hui lundi", 15, true, 6, 17},
    {"DansHommeDeLHomme", u"Voici l’homme qui passe", 10, true, 8, 13},
    {"DansIlDeLorsquIl", u"lorsqu’il pleut", 8, true, 7, 9},
    {"DansLeLDeLHommeGardeLaLettre", u"l’homme", 0, true, 0, 1},
    {"AuDebutDuTexte", u"Bonjour le monde", 0, true, 0, 7},
    {"ApresUnMot", u"Bonjour le monde", 7, true, 0, 7},
    {"MarquesDeCelluleSautees", u"\u0007\u0007texte", 0, true, 2, 7},
    {"SeulementDesMarquesDeCellule", u"\u0007\u0007\u0007", 0, false, 3, 3},
    {"MarqueDeCelluleApresUnMotPasSelectionnee", u"mot\u0007", 4, false, 4, 4},
    {"SymboleSeul", u"coûte 5 € net", 8, true, 8, 9},
    {"MotComposeAvecTiret", u"un arc-en-ciel vu", 5, true, 3, 14},
    {"CurseurNegatif", u"mot", -1, false, -1, -1},
    {"CurseurApresLaFin", u"mot", 9, false, 9, 9},
    {"TexteVide", u"", 0, false, 0, 0},
    {"QueDesBlancs", u"   ", 3, false, 0, 0},
};

class CurseurAuMot : public testing::TestWithParam<CasCurseur> {};

TEST_P(CurseurAuMot, SelectionneLeMot)
{
    CasCurseur const &c = GetParam();
    // A caret is an empty selection, so both bounds start on it. In "Voici l’homme qui passe" a
    // caret at 10 gives 8 to 13, without the elided article, while "aujourd’hui" is taken whole on
    // either side of its apostrophe.
    int debut = c.curseur;
    int fin = c.curseur;
    bool const resultat = AjusteCurseurAuMot(c.texte.data(), static_cast<int>(c.texte.size()), debut, fin);
    EXPECT_EQ(resultat, c.resultat);
    EXPECT_EQ(debut, c.debut);
    EXPECT_EQ(fin, c.fin);
}

INSTANTIATE_TEST_SUITE_P(Cas, CurseurAuMot, testing::ValuesIn(kCasCurseur),
                         [](auto const &i) { return std::string(i.param.nom); });

// A caret at 40 inside one word of 150 letters gives 0 to 100: the selection is capped, even
// though the word goes on.
TEST(CurseurAuMot, MotDePlusDeCentLettresCoupe)
{
    std::u16string const texte(150, u'a');
    int debut = 40;
    int fin = 40;
    EXPECT_TRUE(AjusteCurseurAuMot(texte.data(), static_cast<int>(texte.size()), debut, fin));
    EXPECT_EQ(debut, 0);
    EXPECT_EQ(fin, 100);
}

// In these cases false goes with bounds left as given, whether already fine, reversed or outside
// the text, and true with bounds that changed.
struct CasSelection {
    char const *nom;
    std::u16string texte;
    int debut;
    int fin;
    bool resultat;
    int debutAttendu;
    int finAttendue;
};

// These strings must stay above kCasSelection, which copies two of them: objects in one file are
// initialised in order of definition.
std::u16string const kCentCinquanteLettres(150, u'e');
// 98 letters, a blank, then a long word: the cut falls on the blank.
std::u16string const kCoupeSurBlanc = std::u16string(98, u'a') + u" " + std::u16string(20, u'b');
// A surrogate pair (U+1F600) whose halves sit at 99 and 100.
std::u16string const kPaireCoupee = std::u16string(99, u'a') + u"\U0001F600" + u"bbb";

std::vector<CasSelection> const kCasSelection = {
    {"TroisLignesGardeLaPremiere", u"première ligne\nseconde\ntroisième", 0, 31, true, 0, 14},
    {"CentCinquanteLettresCoupeesACent", kCentCinquanteLettres, 0, 150, true, 0, 100},
    {"CoupeApresLeDernierBlanc", kCoupeSurBlanc, 0, 119, true, 0, 98},
    {"QueDesTransparentsVideALaFin", u"a\u200B\u200B\u200Bb", 1, 4, true, 4, 4},
    {"TransparentsAuxBords", u"\u200Bmot\u200B", 0, 5, true, 1, 4},
    {"DejaUnMot", u"le mot juste", 3, 6, false, 3, 6},
    {"SelectionInversee", u"texte", 4, 2, false, 4, 2},
    {"FinApresLeTexte", u"texte", 0, 9, false, 0, 9},
    {"DebutNegatif", u"texte", -1, 3, false, -1, 3},
};

class SelectionPourOutils : public testing::TestWithParam<CasSelection> {};

// With 98 letters, a blank and 20 letters, a plain cut at 100 would keep a single letter of the
// last word, so the end goes back to 98 and the blank is dropped too.
TEST_P(SelectionPourOutils, Restreint)
{
    CasSelection const &c = GetParam();
    int debut = c.debut;
    int fin = c.fin;
    bool const resultat = RestreintSelectionPourOutils(c.texte.data(), static_cast<int>(c.texte.size()), debut, fin);
    EXPECT_EQ(resultat, c.resultat);
    EXPECT_EQ(debut, c.debutAttendu);
    EXPECT_EQ(fin, c.finAttendue);
}

INSTANTIATE_TEST_SUITE_P(Cas, SelectionPourOutils, testing::ValuesIn(kCasSelection),
                         [](auto const &i) { return std::string(i.param.nom); });

// The exact end is left open: 1 to 99 would pass, but 100 would not, since unit 99 is the first
// half of the pair.
TEST(SelectionPourOutils, PaireDeSubstitutionJamaisCoupee)
{
    int debut = 0;
    int fin = static_cast<int>(kPaireCoupee.size());
    EXPECT_TRUE(RestreintSelectionPourOutils(kPaireCoupee.data(), fin, debut, fin));
    EXPECT_EQ(debut, 0);
    EXPECT_LE(fin, 100);
    // Must stop the test: with an end of 0, the index below would wrap round to a huge size_t.
    ASSERT_GT(fin, 0);
    char16_t const dernier = kPaireCoupee[static_cast<size_t>(fin - 1)];
    EXPECT_FALSE(dernier >= 0xD800 && dernier <= 0xDBFF) << "fin " << fin;
}

struct CasElision {
    char const *nom;
    std::u16string texte;
    int debut;
    int fin;
    int debutAttendu;
    int finAttendue;
};

std::vector<CasElision> const kCasElision = {
    {"LettreElideeGardeSonApostrophe", u"l’homme", 0, 1, 0, 2},
    {"LorsquGardeSonApostrophe", u"lorsqu’il", 0, 6, 0, 7},
    {"AujourdSEtendSurHui", u"aujourd’hui", 0, 7, 0, 11},
    {"HuiRemonteSurAujourd", u"aujourd’hui", 8, 11, 0, 11},
    {"HommeResteHomme", u"l’homme", 2, 7, 2, 7},
    {"LettreNonElideeJointeAuMotSuivant", u"a’bc", 0, 1, 0, 4},
    {"Inversee", u"l’homme", 5, 2, 5, 2},
    {"HorsDuTexte", u"l’homme", 0, 12, 0, 12},
};

class Elision : public testing::TestWithParam<CasElision> {};

// In "l’homme", selecting 0 to 1 grows to 2 to take in the apostrophe, yet 2 to 7 stays as it is.
// Either half of "aujourd’hui" grows to the whole, 0 to 11.
TEST_P(Elision, Etend)
{
    CasElision const &c = GetParam();
    int debut = c.debut;
    int fin = c.fin;
    EtendSurElision(c.texte.data(), static_cast<int>(c.texte.size()), debut, fin);
    EXPECT_EQ(debut, c.debutAttendu);
    EXPECT_EQ(fin, c.finAttendue);
}

INSTANTIATE_TEST_SUITE_P(Cas, Elision, testing::ValuesIn(kCasElision),
                         [](auto const &i) { return std::string(i.param.nom); });

TEST(CaractereSpecial, SymbolesSeulement)
{
    std::u16string const texte = u"a1 ,-'’€©\n";
    int const n = static_cast<int>(texte.size());
    std::vector<bool> attendus = {false, false, false, false, false, false, false, true, true, false};
    for (int i = 0; i < n; ++i)
        EXPECT_EQ(EstCaractereSpecial(texte.data(), n, i), attendus[static_cast<size_t>(i)]) << "index " << i;
    EXPECT_FALSE(EstCaractereSpecial(texte.data(), n, -1));
    EXPECT_FALSE(EstCaractereSpecial(texte.data(), n, n));
}

TEST(RognageExtremites, PonctuationOuTransparents)
{
    std::u16string const texte = u", -mot-, ";
    int const n = static_cast<int>(texte.size());
    int debut = 0;
    int fin = n;
    RogneExtremites(texte.data(), n, debut, fin, true);
    EXPECT_EQ(debut, 3);
    EXPECT_EQ(fin, 6);
    // Nothing but punctuation: an empty selection where the punctuation ended.
    std::u16string const virgules = u", ,";
    debut = 0;
    fin = 3;
    RogneExtremites(virgules.data(), 3, debut, fin, true);
    EXPECT_EQ(debut, 3);
    EXPECT_EQ(fin, 3);
    std::u16string const invisibles = u"\u200B\u200B";
    debut = 0;
    fin = 2;
    // With false, a text made up of invisible characters keeps its bounds, whereas the punctuation
    // above collapsed to an empty selection.
    RogneExtremites(invisibles.data(), 2, debut, fin, false);
    EXPECT_EQ(debut, 0);
    EXPECT_EQ(fin, 2);
}

} // namespace
