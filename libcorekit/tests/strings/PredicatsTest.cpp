// Character-class questions about whole strings and positions, on both classes.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "libcorekit/tests/strings/DeuxClasses.h"

using namespace deux_classes;
using nbk::ChaineN;

namespace {

TEST(Predicats, TestsAtAPosition)
{
    struct Cas {
        std::u16string texte;
        unsigned position;
        bool retour;
        bool separateurMot;
        bool separateurPhrase;
    };
    std::vector<Cas> const cas = {
        {u"a\nb", 1, true, false, true},   {u"a\nb", 0, false, false, false}, {u"a\nb", 3, false, false, false},
        {u"a b", 1, false, true, false},   {u"a.", 1, false, true, true},     {u"a!", 1, false, true, true},
        {u"a?", 1, false, true, true},     {u"a\u2026", 1, false, true, true}, {u"a;", 1, false, true, false},
        {u"a:", 1, false, true, false},    {u"a\u2029", 1, true, false, true}, {u"a'", 1, false, true, false},
        {u"", 0, false, false, false},     {u"ab", 99, false, false, false},
    };
    for (auto const &c : cas) {
        UniChaine const s(c.texte);
        std::string const nom = Montre(c.texte) + " at " + std::to_string(c.position);
        EXPECT_EQ(s.AUnRetourDeChariot(c.position), c.retour) << nom;
        EXPECT_EQ(s.AUnSeparateurDeMot(c.position), c.separateurMot) << nom;
        EXPECT_EQ(s.AUnSeparateurDePhrase(c.position), c.separateurPhrase) << nom;
    }
}

TEST(Predicats, PositionsOfWordSeparatorsFromTheLast)
{
    UniChaine const s(U(u"a b-c"));
    int positions[5] = {-7, -7, -7, -7, -7};
    EXPECT_TRUE(s.ContientUnSeparateurDeMot(positions, 5));
    EXPECT_EQ(positions[0], 3);
    EXPECT_EQ(positions[1], 1);
    EXPECT_EQ(positions[2], -7);

    int un[2] = {-7, -7};
    EXPECT_TRUE(s.ContientUnSeparateurDeMot(un, 1));
    EXPECT_EQ(un[0], 3);
    EXPECT_EQ(un[1], -7);

    EXPECT_TRUE(s.ContientUnSeparateurDeMot(nullptr, 0));
    EXPECT_FALSE(U(u"abc").ContientUnSeparateurDeMot(positions, 5));
    EXPECT_FALSE(UniChaine().ContientUnSeparateurDeMot(positions, 5));
    // Line ends are not word separators here.
    EXPECT_FALSE(U(u"a\nb").ContientUnSeparateurDeMot(positions, 5));
}

TEST(Predicats, CaseOfAWholeString)
{
    struct Cas {
        std::u16string texte;
        bool contientMajuscule;
        bool toutMajuscules;
        bool toutMinuscules;
        bool commenceParMajuscule;
    };
    std::vector<Cas> const cas = {
        {u"", false, true, true, false},
        {u"123", false, true, true, false},
        {u"Paris", true, false, false, true},
        {u"PARIS", true, true, false, true},
        {u"paris", false, false, true, false},
        {u"\u00C9T\u00C9 2", true, true, false, true},
        {u"\u00E9t\u00E9", false, false, true, false},
        {u"1A", true, true, false, false},
        {u"\u0152IL", true, true, false, true},
    };
    PourLesDeux([&](auto *type) {
        using S = std::remove_pointer_t<decltype(type)>;
        for (auto const &c : cas) {
            S const s(c.texte);
            std::string const nom = Nom(type) + " " + Montre(c.texte);
            EXPECT_EQ(s.ContientMajuscule(), c.contientMajuscule) << nom;
            EXPECT_EQ(s.EstToutEnMajuscules(), c.toutMajuscules) << nom;
            EXPECT_EQ(s.EstToutEnMinuscules(), c.toutMinuscules) << nom;
            EXPECT_EQ(s.CommenceParMajuscule(), c.commenceParMajuscule) << nom;
        }
    });
}

TEST(Predicats, CapitalsExceptTheLastOrFirstLetter)
{
    struct Cas {
        std::u16string texte;
        bool saufDerniere;
        bool saufPremiere;
    };
    std::vector<Cas> const cas = {
        {u"ABc", true, false},   {u"Ab", false, true},   {u"AB", true, false},     {u"", false, false},
        {u"A", true, true},      {u"a", false, false},   {u"Paris", false, true},  {u"PAris", false, false},
        {u"paris", false, false}, {u"P", true, true},     {u"aBC", false, false},   {u"\u00C9t\u00E9", false, true},
        {u"1bc", false, false},   {u"ABCDe", true, false},
    };
    for (auto const &c : cas) {
        ChaineN const s(c.texte);
        EXPECT_EQ(s.EstToutEnMajusculesSaufDerniereLettre(), c.saufDerniere) << Montre(c.texte);
        EXPECT_EQ(s.EstToutEnMinusculesSaufPremiereLettre(), c.saufPremiere) << Montre(c.texte);
    }
}

TEST(Predicats, CombiningAccentAndItsCache)
{
    UniChaine s(U(u"e"));
    EXPECT_FALSE(s.ContientUnCaractereAccentuayNonBaseUniCode());
    // The answer follows the text through edits.
    s.AjouteFin(u'\u0301');
    EXPECT_TRUE(s.ContientUnCaractereAccentuayNonBaseUniCode());
    EXPECT_TRUE(s.ContientUnCaractereAccentuayNonBaseUniCode());
    s.Remplace(u'\u0301', u'x');
    EXPECT_FALSE(s.ContientUnCaractereAccentuayNonBaseUniCode());
    // A precomposed letter is not a combining accent.
    EXPECT_FALSE(U(u"\u00E9").ContientUnCaractereAccentuayNonBaseUniCode());
    EXPECT_TRUE(U(u"a\u0327b").ContientUnCaractereAccentuayNonBaseUniCode());
    // Copies carry a correct answer.
    UniChaine const accent(U(u"o\u0308"));
    EXPECT_TRUE(accent.ContientUnCaractereAccentuayNonBaseUniCode());
    UniChaine copie(accent);
    EXPECT_TRUE(copie.ContientUnCaractereAccentuayNonBaseUniCode());
    copie = U(u"o");
    EXPECT_FALSE(copie.ContientUnCaractereAccentuayNonBaseUniCode());
}

TEST(Predicats, FirstMissingDigitOrLetter)
{
    struct Cas {
        std::u16string texte;
        bool absent;
        char attendu;
    };
    std::vector<Cas> const cas = {
        {u"", true, '0'},
        {u"0123456789abc", true, 'D'},
        {u"0123456789abcdefghijklmnopqrstuvwxyZ", false, 'Z'},
        {u"0123456789ABCDEFGHIJKLMNOPQRSTUVWXY", true, 'Z'},
        {u"9876543210", true, 'A'},
        {u"01234", true, '5'},
        // Accented letters are not their base letters.
        {u"0123456789\u00E0", true, 'A'},
    };
    for (auto const &c : cas) {
        char absent = '?';
        EXPECT_EQ(UniChaine(c.texte).PossedeCaractereAlphaNumeriqueAbsent(absent), c.absent) << Montre(c.texte);
        EXPECT_EQ(absent, c.attendu) << Montre(c.texte);
    }
}

TEST(Predicats, LigaturesPresentOrPossible)
{
    struct Cas {
        std::u16string texte;
        bool ligaturay;
        bool ligaturable;
        bool ligaturableSansCasse;
    };
    std::vector<Cas> const cas = {
        {u"coeur", false, true, true},   {u"COEUR", false, true, true},   {u"cOeur", false, false, true},
        {u"c\u0153ur", true, false, false}, {u"\u00C6on", true, false, false}, {u"caecum", false, true, true},
        {u"o", false, false, false},     {u"", false, false, false},      {u"eo", false, false, false},
        {u"aE", false, false, true},
    };
    for (auto const &c : cas) {
        ChaineN const s(c.texte);
        EXPECT_EQ(s.EstLigaturay(), c.ligaturay) << Montre(c.texte);
        EXPECT_EQ(s.EstLigaturable(ON(0)), c.ligaturable) << Montre(c.texte);
        EXPECT_EQ(s.EstLigaturable(ON(kCas)), c.ligaturableSansCasse) << Montre(c.texte);
    }
}

TEST(Predicats, CommonPrefixAndSuffix)
{
    struct Cas {
        std::u16string a;
        std::u16string b;
        unsigned prefixe;
        unsigned suffixe;
        unsigned suffixeMoteur;
    };
    std::vector<Cas> const cas = {
        {u"abc", u"abd", 2, 0, 0},
        {u"abc", u"xbc", 0, 2, 2},
        {u"abc", u"abc", 3, 3, 3},
        {u"", u"abc", 0, 0, 0},
        {u"abc", u"", 0, 0, 0},
        {u"bc", u"abc", 0, 2, 2},
        {u"ab", u"abc", 2, 0, 0},
        // The leading count stops at a zero unit in both classes; the trailing one
        // only in UniChaine.
        {std::u16string(u"a\0b", 3), std::u16string(u"a\0b", 3), 1, 1, 3},
        {std::u16string(u"x\0", 2), std::u16string(u"y\0", 2), 0, 0, 1},
    };
    for (auto const &c : cas) {
        std::string const nom = Montre(c.a) + " / " + Montre(c.b);
        EXPECT_EQ(UniChaine(c.a).LongueurPrefixeCommun(UniChaine(c.b)), static_cast<int>(c.prefixe)) << nom;
        EXPECT_EQ(UniChaine(c.a).LongueurSuffixeCommun(UniChaine(c.b)), static_cast<int>(c.suffixe)) << nom;
        EXPECT_EQ(ChaineN(c.a).LongueurPrefixeCommun(ChaineN(c.b)), c.prefixe) << nom;
        EXPECT_EQ(ChaineN(c.a).LongueurSuffixeCommun(ChaineN(c.b)), c.suffixeMoteur) << nom;
    }
}

} // namespace
