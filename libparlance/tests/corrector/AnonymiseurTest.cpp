/*
 * Checks the substitutes an anonymiser gives for numbers, unknown words and entities of each
 * category. Substitutes are drawn at random, so most tests seed the thread's generator, repeat the
 * draw and check properties of the result such as length, case, vowels or membership of a list. A
 * test subclass answers the language's own categories with fixed markers, which makes the dispatch
 * visible. The last test does the same with the scripted anonymiser of the fixtures, which records
 * the categories it was asked for.
 */
#include "libparlance/corrector/Anonymiseur.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "libcorekit/foundation/FluxChaineC.h"
#include "libcorekit/strings/UniCaractere.h"
#include "libparlance/tests/fixture/AnonymiseurScripte.h"
#include "libparlance/types/Anonymisation.h"

namespace {

using nbk::ChaineN;

// The using declarations make the helpers callable from the tests. The overrides return a marker
// each, in small letters, so a result tells both which one was called and whether capitals were
// applied afterwards.
class AnonymiseurEssai : public Anonymiseur {
public:
    using Anonymiseur::DonneSousChaineChiffresAPartirDebut;
    using Anonymiseur::DonneVoyelleOuConsonneAleatoire;
    using Anonymiseur::SubstitueMotInconnu;

protected:
    ChaineN SubstitueAutresCategories(ChaineN const &, eCategEntite) override { return ChaineN(u"autre"); }
    ChaineN SubstitueCategorie10(ChaineN const &) override { return ChaineN(u"c10"); }
    ChaineN SubstitueCategorie9(ChaineN const &) override { return ChaineN(u"c9"); }
    ChaineN SubstitueCategorie11(ChaineN const &) override { return ChaineN(u"c11"); }
    ChaineN SubstitueCategorie2(ChaineN const &) override { return ChaineN(u"c2"); }
    ChaineN SubstitueCategories4a6(ChaineN const &, eCategEntite) override { return ChaineN(u"c4a6"); }
    ChaineN SubstitueCategorie7(ChaineN const &) override { return ChaineN(u"c7"); }
    ChaineN SubstitueCategorie12(ChaineN const &) override { return ChaineN(u"c12"); }
};

// Seeds this thread's generator, which every draw of the anonymiser uses.
struct Generateur {
    // The object holds no state: building one seeds the generator, and destroying it restores
    // nothing. Draws made later in the same thread continue from there.
    explicit Generateur(uint32_t graine = 20240917) { Amorce(graine); }
    static void Amorce(uint32_t graine) { GenerateurNombresAleatoires::DonneInstance()->Amorce(graine); }
};

bool Dans(std::vector<ChaineN> const &liste, ChaineN const &s)
{
    return std::find(liste.begin(), liste.end(), s) != liste.end();
}

// Accepts integers that name no category, such as 1000 or -33, which the masking test needs.
eCategEntite C(int c)
{
    return static_cast<eCategEntite>(c);
}

// One draw could satisfy a property by luck, so the checks are repeated. With a fixed seed each
// run sees the same draws.
constexpr int kTirages = 200;

TEST(AnonymiseurSubstitutions, SingleDigitsAndYears)
{
    AnonymiseurEssai a;
    Generateur g;
    for (int i = 0; i < kTirages; ++i) {
        // 0 and 1 are kept as they are; 7 becomes a digit from 2 to 9, possibly 7 again.
        EXPECT_EQ(a.SubstitueFormeSpec(ChaineN(u"0")), ChaineN(u"0"));
        EXPECT_EQ(a.SubstitueFormeSpec(ChaineN(u"1")), ChaineN(u"1"));
        ChaineN sept = a.SubstitueFormeSpec(ChaineN(u"7"));
        ASSERT_EQ(sept.Longueur(), 1u);
        EXPECT_TRUE(sept[0] >= u'2' && sept[0] <= u'9');

        int const a1987 = a.SubstitueFormeSpec(ChaineN(u"1987")).DonneEntier();
        EXPECT_TRUE(a1987 >= 1900 && a1987 <= 1999) << a1987;
        // A year stays in its century, but those of the 2000s are drawn from 2000 to 2019 only:
        // 2050 is still read as a year and may give 2007. 2051, one further, is treated below as
        // an ordinary number.
        for (char16_t const *annee : {u"2034", u"2050", u"2000"}) {
            int const v = a.SubstitueFormeSpec(ChaineN(annee)).DonneEntier();
            EXPECT_TRUE(v >= 2000 && v <= 2019) << v;
        }
        // Not years: every digit drawn again, the first never 0.
        for (char16_t const *nombre : {u"1000", u"2051"}) {
            ChaineN s = a.SubstitueFormeSpec(ChaineN(nombre));
            ASSERT_EQ(s.Longueur(), 4u);
            EXPECT_NE(s[0], u'0');
            EXPECT_TRUE(std::all_of(s.begin(), s.end(), [](char16_t c) { return c >= u'0' && c <= u'9'; }));
        }
        // A postal code keeps its pattern of letters, digits and blanks.
        ChaineN code = a.SubstitueFormeSpec(ChaineN(u"H3Z 2Y7"));
        ASSERT_EQ(code.Longueur(), 7u);
        // In "H3Z 2Y7" the letters stand at 0, 2 and 5, the digits at 1, 4 and 6, and the blank at
        // 3.
        for (std::size_t k : {0u, 2u, 5u})
            EXPECT_TRUE(UniCaractere::EstMajuscule(code[k])) << k;
        for (std::size_t k : {1u, 4u, 6u})
            EXPECT_TRUE(code[k] >= u'0' && code[k] <= u'9') << k;
        EXPECT_EQ(code[3], u' ');
    }
}

TEST(AnonymiseurSubstitutions, RandomLettersKeepVowelsConsonantsAndCase)
{
    Generateur g;
    for (int i = 0; i < kTirages; ++i) {
        char16_t const a = AnonymiseurEssai::DonneVoyelleOuConsonneAleatoire(u'a');
        EXPECT_NE(anonymisation::kVoyelles.Prete().find(a), std::u16string_view::npos);
        char16_t const b = AnonymiseurEssai::DonneVoyelleOuConsonneAleatoire(u'B');
        // The consonant list is searched with the letter made small, because a capital "B" gives a
        // capital back. The vowel above needs no such step, its model being small already.
        EXPECT_NE(anonymisation::kConsonnes.Prete().find(UniCaractere::Minuscule(b)), std::u16string_view::npos);
        EXPECT_TRUE(UniCaractere::EstMajuscule(b));
        // What is neither vowel nor consonant comes back unchanged, digits included.
        EXPECT_EQ(AnonymiseurEssai::DonneVoyelleOuConsonneAleatoire(u'-'), u'-');
        EXPECT_EQ(AnonymiseurEssai::DonneVoyelleOuConsonneAleatoire(u'4'), u'4');
    }
}

TEST(AnonymiseurSubstitutions, UnknownWordsKeepTheirPrefixAndPlural)
{
    Generateur g;
    // prefixe is the number of leading characters left alone; garderS says that the final letter
    // must survive as well.
    struct Cas {
        char16_t const *mot;
        std::size_t prefixe;
        bool garderS;
    };
    // The prefix runs up to and including the apostrophe: 2 characters for one at position 1, 4
    // for "abc'de" with one at position 3. In "McDonalds" it stops before the inner capital, which
    // keeps "Mc".
    Cas const cas[] = {
        {u"d\u2019Orsay", 2, false}, // apostrophe at position 1, six letters
        {u"l'abris", 2, true},
        {u"McDonalds", 2, true},     // small letter then capital at 1
        {u"chats", 0, true},
        {u"Zorg", 0, false},         // four letters keep no prefix
        {u"abc'de", 4, false},
    };
    for (Cas const &c : cas) {
        ChaineN const mot(c.mot);
        for (int i = 0; i < kTirages; ++i) {
            ChaineN s = AnonymiseurEssai::SubstitueMotInconnu(mot);
            ASSERT_EQ(s.Longueur(), mot.Longueur());
            // With a prefix of 0 both sides are empty, so this check only bears on the words that
            // keep one.
            EXPECT_EQ(s.SousChaine(0, c.prefixe), mot.SousChaine(0, c.prefixe));
            if (c.garderS) {
                EXPECT_EQ(s.DernierCar(), mot.DernierCar());
            }
            // After the prefix each position keeps its nature: a vowel gives a vowel, a capital
            // gives a capital. The letter itself may change.
            for (std::size_t k = c.prefixe; k < mot.Longueur(); ++k) {
                EXPECT_EQ(UniCaractere::EstVoyelle(s[k]), UniCaractere::EstVoyelle(mot[k])) << k;
                EXPECT_EQ(UniCaractere::EstMajuscule(s[k]), UniCaractere::EstMajuscule(mot[k])) << k;
            }
        }
    }
}

TEST(AnonymiseurSubstitutions, DispatchByCategoryAndCapitals)
{
    AnonymiseurEssai a;
    Generateur g;
    // An empty text stays empty whatever the category, even for those past 32, which are otherwise
    // masked.
    for (int c = 0; c <= 40; ++c)
        EXPECT_EQ(a.SubstitueEntite(ChaineN(), C(c)), ChaineN()) << c;
    EXPECT_EQ(a.SubstitueEntite(ChaineN(u"a@b.fr"), C(0)), anonymisation::kCourriel);
    EXPECT_EQ(anonymisation::kCourriel.Longueur(), 16u);
    EXPECT_EQ(a.SubstitueEntite(ChaineN(u"www.b.fr"), C(1)), anonymisation::kURL);
    EXPECT_EQ(anonymisation::kURL.Longueur(), 22u);
    // A date is replaced by one constant, whatever its value or the way it was written.
    EXPECT_EQ(a.SubstitueEntite(ChaineN(u"12/05/2020"), C(32)), ChaineN(u"1970-01-01"));
    struct Renvoi {
        int categ;
        char16_t const *resultat;
    };
    // Categories 4 and 6 reach the same override, as do 18 and 31. The different markers show that
    // no other category of the table is sent to a neighbour's method.
    Renvoi const renvois[] = {{2, u"c2"},  {4, u"c4a6"},  {6, u"c4a6"}, {7, u"c7"},     {9, u"c9"},
                              {10, u"c10"}, {11, u"c11"}, {12, u"c12"}, {18, u"autre"}, {31, u"autre"}};
    for (Renvoi const &r : renvois) {
        EXPECT_EQ(a.SubstitueEntite(ChaineN(u"mot"), C(r.categ)), ChaineN(r.resultat)) << r.categ;
        // A text in capitals gives a substitute in capitals.
        EXPECT_EQ(a.SubstitueEntite(ChaineN(u"MOT"), C(r.categ)), ChaineN(r.resultat).Majusculise())
            << r.categ;
    }
    for (int i = 0; i < kTirages; ++i) {
        // Companies, brands and places keep the list's own case.
        EXPECT_TRUE(Dans(anonymisation::kCompagnies, a.SubstitueEntite(ChaineN(u"ACME"), C(15))));
        // Only a small final s counts as a plural. "COCAS" gives a name straight from the list,
        // while "Nikes" gives a listed name plus an s, which has to be removed before the search.
        EXPECT_TRUE(Dans(anonymisation::kMarques, a.SubstitueEntite(ChaineN(u"COCAS"), C(16))));
        ChaineN marques = a.SubstitueEntite(ChaineN(u"Nikes"), C(16));
        EXPECT_EQ(marques.DernierCar(), u's');
        EXPECT_TRUE(Dans(anonymisation::kMarques, marques.EnleveFin(1)));
        EXPECT_TRUE(Dans(anonymisation::kLieux13Consonne, a.SubstitueEntite(ChaineN(u"PARIS"), C(13))));
        EXPECT_TRUE(Dans(anonymisation::kLieux13Voyelle, a.SubstitueEntite(ChaineN(u"Ottawa"), C(13))));
        // The first letter chooses the list, whatever its case. For category 14, H and Y go with
        // the vowels.
        for (char16_t const *lieu : {u"Hull", u"hull", u"Angers", u"Ypres"})
            EXPECT_TRUE(Dans(anonymisation::kLieux14VoyelleOuH, a.SubstitueEntite(ChaineN(lieu), C(14))));
        EXPECT_TRUE(Dans(anonymisation::kLieux14Consonne, a.SubstitueEntite(ChaineN(u"Lille"), C(14))));
        // Initials in capitals: four random capitals, vowels where the vowels were.
        ChaineN initiales = a.SubstitueEntite(ChaineN(u"ABCE"), C(8));
        ASSERT_EQ(initiales.Longueur(), 4u);
        EXPECT_TRUE(initiales.EstToutEnMajuscules());
        for (std::size_t k = 0; k < 4; ++k)
            EXPECT_EQ(UniCaractere::EstVoyelle(initiales[k]), k == 0 || k == 3) << k;
    }
    // Only the digits at the very start are taken: the 4 after "abc" is dropped, and a text that
    // starts with a letter gives nothing.
    EXPECT_EQ(AnonymiseurEssai::DonneSousChaineChiffresAPartirDebut(ChaineN(u"123abc4")), ChaineN(u"123"));
    EXPECT_EQ(AnonymiseurEssai::DonneSousChaineChiffresAPartirDebut(ChaineN(u"a12")), ChaineN());
}

TEST(AnonymiseurSubstitutions, TheSameSeedGivesTheSameSubstitutes)
{
    AnonymiseurEssai a;
    for (char16_t const *t : {u"1987", u"Zorglub", u"JFK"}) {
        for (int categ : {3, 8, 13, 15, 16, 17}) {
            // Seeded before each of the two calls, since the first one moves the generator on. The
            // same anonymiser serves both, so nothing it retains may influence the second result.
            Generateur::Amorce(77);
            ChaineN const premier = a.SubstitueEntite(ChaineN(t), C(categ));
            Generateur::Amorce(77);
            EXPECT_EQ(a.SubstitueEntite(ChaineN(t), C(categ)), premier) << categ;
        }
    }
}

// An entity of a category the engine does not know must not stay readable: it
// is masked letter by letter, keeping its shape.
TEST(AnonymiseurSubstitutions, UnknownCategoriesAreMaskedNotLeftInClear)
{
    AnonymiseurEssai a;
    Generateur g(5);
    // Mixes capitals, hyphens, blanks, a comma and digits, to show what masking leaves in place.
    ChaineN const texte(u"Jean-Pierre Delacroix-Montmorency, 12 rue Haute");
    for (int categ : {33, 34, 64, 1000, -1, -33}) {
        SCOPED_TRACE(categ);
        ChaineN const s = a.SubstitueEntite(texte, C(categ));
        ASSERT_EQ(s.Longueur(), texte.Longueur());
        // A drawn letter may equal the one it replaces, so only the text as a whole is required to
        // differ.
        EXPECT_NE(s, texte);
        for (std::size_t k = 0; k < texte.Longueur(); ++k) {
            // Whatever is not a letter is copied: the hyphens, the comma and also the "12" of the
            // address stay readable.
            if (!UniCaractere::EstLettre(texte[k])) {
                EXPECT_EQ(s[k], texte[k]) << k;
                continue;
            }
            EXPECT_EQ(UniCaractere::EstVoyelle(s[k]), UniCaractere::EstVoyelle(texte[k])) << k;
            EXPECT_EQ(UniCaractere::EstMajuscule(s[k]), UniCaractere::EstMajuscule(texte[k])) << k;
        }
        EXPECT_TRUE(a.SubstitueEntite(ChaineN(u"ACME"), C(categ)).EstToutEnMajuscules());
        EXPECT_EQ(a.SubstitueEntite(ChaineN(), C(categ)), ChaineN());
    }
}

// The fixture modules' anonymiser: the language's categories reach it, in
// order, and give the scripted substitute or the text masked.
TEST(AnonymiseurSubstitutions, ScriptedAnonymiserOfTheFixtureModules)
{
    fixture::AnonymiseurScripte a;
    Generateur g(9);
    // Scripts category 2 alone. Capitals are still applied to the scripted text, so "DUPONT" gives
    // "MARTIN".
    a.substituts[2] = ChaineN(u"Martin");
    EXPECT_EQ(a.SubstitueEntite(ChaineN(u"Dupont"), C(2)), ChaineN(u"Martin"));
    EXPECT_EQ(a.SubstitueEntite(ChaineN(u"DUPONT"), C(2)), ChaineN(u"MARTIN"));
    // Category 9 has no script, so the word is masked: "Rivoli" keeps a capital at 0 and a vowel
    // at 1.
    ChaineN const masque = a.SubstitueEntite(ChaineN(u"Rivoli"), C(9));
    ASSERT_EQ(masque.Longueur(), 6u);
    EXPECT_TRUE(UniCaractere::EstMajuscule(masque[0]));
    EXPECT_TRUE(UniCaractere::EstVoyelle(masque[1]));
    // The engine's own categories never reach the language.
    for (int categ : {0, 1, 3, 8, 13, 14, 15, 16, 17, 32, 33})
        a.SubstitueEntite(ChaineN(u"x1"), C(categ));
    a.SubstitueEntite(ChaineN(u"mot"), C(5));
    a.SubstitueEntite(ChaineN(u"mot"), C(31));
    // The two requests for category 2, then 9, 5 and 31. The request is recorded whether or not a
    // substitute was scripted.
    EXPECT_EQ(a.demandes, (std::vector<int>{2, 2, 9, 5, 31}));
}

} // namespace
