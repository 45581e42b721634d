// The result sorters: for each, pairs of words and which comes first, every key
// and tie-break exercised by a pair that only it tells apart.

#include "libparlance/search/TrieursResultatsRA.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "libparlance/tests/search/OutilsResultatsRA.h"

namespace {

using namespace essais_ra;

// What a pair must show when compared both ways. kAucun means that neither word comes before the
// other, so the sorter treats them as equivalent.
enum class Ordre { kAAvant, kBAvant, kAucun };

// One pair of words for one sorter. The sorter is held as a function that makes it, so each test
// gets a new one, while the words are built once, when the table is.
struct CasTri {
    char const *nom;
    std::function<std::unique_ptr<TrierBase>()> trieur;
    MotPtr a;
    MotPtr b;
    Ordre attendu;
};

// Returns a function that makes a T. The arguments are captured by copy, so they outlive this call
// and the function can be called again with the same values.
template <typename T, typename... A>
std::function<std::unique_ptr<TrierBase>()> Fais(A... args)
{
    return [=] { return std::make_unique<T>(args...); };
}

// Wraps another maker and turns on the language level flag, as if the query asked for a level. The
// flag is set before the sorter is handed over, so it applies from the first comparison.
std::function<std::unique_ptr<TrierBase>()> Niveau(std::function<std::unique_ptr<TrierBase>()> f)
{
    return [f] {
        auto t = f();
        t->niveauDeLangueDansRequete = true;
        return t;
    };
}

// Makes the relevance sorter with the given dynamic sorts, the first having priority: {9989, 9988}
// compares populations, and areas only when those are equal. syllabes tells the sorter that the
// query has a number of syllables, which makes it skip the number of letters.
std::function<std::unique_ptr<TrierBase>()> Dynamique(std::vector<unsigned int> tris, bool syllabes = false)
{
    return [tris, syllabes] {
        // The list is built anew at each call because it is then moved into the sorter; the
        // captured vector stays intact for the next call.
        nbk::ListeT<unsigned int> liste;
        for (unsigned int t : tris)
            liste.Ajoute(t);
        auto t = std::make_unique<TrierCroissantPertinenceDynamique>(std::move(liste));
        t->nbSyllabesDansRequete = syllabes;
        return t;
    };
}

// Makes a word with one rhyme stored under the variant cle. The length of rime is the richness, so
// "xo" counts 2 and "o" counts 1. autre can set further fields.
MotPtr Richesse(char16_t const *forme, unsigned int no, char16_t const *cle, char16_t const *rime,
                std::function<void(Mot &)> autre = {})
{
    return FaisMot(forme, no, [&](Mot &m) {
        MotRechercheAvancee::ListeChaines l;
        l.Ajoute(C(rime));
        m.richesses.Insere(C(cle), l);
        // Calling an empty std::function throws, so the default argument has to be tested first.
        if (autre)
            autre(m);
    });
}

// Builds the table of pairs. Each pair differs in the key under test and agrees on the keys before
// it, or has later keys pointing the other way, so the expected order shows which key decided. A
// new key in a sorter needs its own pair here.
std::vector<CasTri> Cas()
{
    // Returns a modifier that sets the category code and label. It keeps only the label's pointer,
    // which is enough for string literals.
    auto categ = [](int code, char16_t const *label) {
        return [=](Mot &m) { m.categGrammaticale = {code, C(label)}; };
    };
    // Some pairs rule out a nearby mistake. Anagram kinds "2" and "10" put 10 first, so they
    // compare as numbers: as text, descending, "2" would win. The level pair has identifiers lit
    // and fam with labels a and z, so only the identifier can put fam first. The word with
    // population 500 has relevance 1 and still comes second, so the dynamic sort outranks
    // relevance. In a descending rhyme sort by category, only the category is reversed: with equal
    // categories, a still comes before b.
    return {
        // Alphabetical: collation ignores case; same form by entry number, smaller first.
        {"alpha forme", Fais<TrierCroissantAlphabetique>(), FaisMot(u"Banc", 9), FaisMot(u"abri", 1), Ordre::kBAvant},
        {"alpha noMot", Fais<TrierCroissantAlphabetique>(), FaisMot(u"lit", 3), FaisMot(u"lit", 7), Ordre::kAAvant},
        {"alpha plus de lettres d'abord", Fais<TrierCroissantAlphabetique>(),
         FaisMot(u"lit", 3, [](Mot &m) { m.nombreDeLettres = 2; }), FaisMot(u"lit", 3), Ordre::kBAvant},
        {"alpha departage sens", Fais<TrierCroissantAlphabetique>(), FaisMot(u"lit", 3, [](Mot &m) { m.noSens = 2; }),
         FaisMot(u"lit", 3, [](Mot &m) { m.noSens = 1; }), Ordre::kBAvant},
        {"departage syllabes", Fais<TrierCroissantAlphabetique>(),
         FaisMot(u"lit", 3, [](Mot &m) { m.nbSyllabes = 1; }), FaisMot(u"lit", 3, [](Mot &m) { m.nbSyllabes = 2; }),
         Ordre::kAAvant},
        {"departage rime", Fais<TrierCroissantAlphabetique>(),
         FaisMot(u"lit", 3, [](Mot &m) { m.nbSyllabes = 1; m.rimes.Insere(Rime(u"li")); }),
         FaisMot(u"lit", 3, [](Mot &m) { m.nbSyllabes = 1; m.rimes.Insere(Rime(u"i")); }), Ordre::kBAvant},
        {"departage variante non principale d'abord", Fais<TrierCroissantAlphabetique>(),
         FaisMot(u"lit", 3, [](Mot &m) { m.estVariantePrincipale = true; }), FaisMot(u"lit", 3), Ordre::kBAvant},
        {"departage identiques", Fais<TrierCroissantAlphabetique>(), FaisMot(u"lit", 3), FaisMot(u"lit", 3),
         Ordre::kAucun},
        {"departage niveau: moins d'entrees d'abord", Niveau(Fais<TrierCroissantAlphabetique>()),
         FaisMot(u"lit", 3, [](Mot &m) { m.niveauxDeLangue.Ajoute({C(u"fam"), C(u"familier")}); }),
         FaisMot(u"lit", 3), Ordre::kBAvant},
        {"departage niveau: identifiant", Niveau(Fais<TrierCroissantAlphabetique>()),
         FaisMot(u"lit", 3, [](Mot &m) { m.niveauxDeLangue.Ajoute({C(u"lit"), C(u"a")}); }),
         FaisMot(u"lit", 3, [](Mot &m) { m.niveauxDeLangue.Ajoute({C(u"fam"), C(u"z")}); }), Ordre::kBAvant},
        {"departage niveau: deux sans niveau ne sont pas ordonnes", Niveau(Fais<TrierCroissantAlphabetique>()),
         FaisMot(u"lit", 3, [](Mot &m) { m.noSens = 2; }), FaisMot(u"lit", 3, [](Mot &m) { m.noSens = 1; }),
         Ordre::kAucun},

        // Anagrams: the anagram kind, then the distance, descending; then reverse alphabetical.
        {"anagramme type", Fais<TrierAnagramme>(), FaisMot(u"a", 1, [](Mot &m) { m.infoAnagramme.first = C(u"2"); }),
         FaisMot(u"b", 2, [](Mot &m) { m.infoAnagramme.first = C(u"10"); }), Ordre::kBAvant},
        {"anagramme distance", Fais<TrierAnagramme>(), FaisMot(u"a", 1, [](Mot &m) { m.distanceAnagramme = 3; }),
         FaisMot(u"b", 2, [](Mot &m) { m.distanceAnagramme = 1; }), Ordre::kAAvant},
        {"anagramme alphabetique inverse", Fais<TrierAnagramme>(), FaisMot(u"abc", 1), FaisMot(u"bca", 2),
         Ordre::kBAvant},

        // Category by label, then alphabetical.
        {"categ label", Fais<TrierCroissantCateg>(), FaisMot(u"a", 1, categ(1, u"nom")),
         FaisMot(u"b", 2, categ(2, u"adjectif")), Ordre::kBAvant},
        {"categ puis alpha", Fais<TrierCroissantCateg>(), FaisMot(u"b", 1, categ(1, u"nom")),
         FaisMot(u"a", 2, categ(1, u"nom")), Ordre::kBAvant},

        // Fixed category ranks.
        {"rang nom avant adjectif", Fais<TrierCroissantCategOrdreDeterminay>(), FaisMot(u"z", 1, categ(1, u"n")),
         FaisMot(u"a", 2, categ(2, u"a")), Ordre::kAAvant},
        {"rang adjectif avant verbe", Fais<TrierCroissantCategOrdreDeterminay>(), FaisMot(u"z", 1, categ(2, u"a")),
         FaisMot(u"a", 2, categ(4, u"v")), Ordre::kAAvant},
        {"rang verbe avant adverbe", Fais<TrierCroissantCategOrdreDeterminay>(), FaisMot(u"z", 1, categ(4, u"v")),
         FaisMot(u"a", 2, categ(3, u"adv")), Ordre::kAAvant},
        {"rang autre apres proverbe", Fais<TrierCroissantCategOrdreDeterminay>(), FaisMot(u"a", 1, categ(0, u"")),
         FaisMot(u"z", 2, categ(9, u"p")), Ordre::kBAvant},
        {"rang inconnu comme nom", Fais<TrierCroissantCategOrdreDeterminay>(), FaisMot(u"b", 1, categ(77, u"?")),
         FaisMot(u"a", 2, categ(1, u"n")), Ordre::kBAvant},

        // Number of letters, then the form; nothing more.
        {"lettres", Fais<TrierCroissantNbLettres>(), FaisMot(u"zz", 1), FaisMot(u"aaa", 2), Ordre::kAAvant},
        {"lettres puis forme", Fais<TrierCroissantNbLettres>(), FaisMot(u"bb", 1), FaisMot(u"aa", 2), Ordre::kBAvant},
        {"lettres egales meme forme", Fais<TrierCroissantNbLettres>(), FaisMot(u"aa", 1), FaisMot(u"aa", 2),
         Ordre::kAucun},

        // Frequency ascending, then the greater entry number first.
        {"frequence", Fais<TrierCroissantFrequence>(), FaisMot(u"a", 1, [](Mot &m) { m.freq = 40; }),
         FaisMot(u"b", 2, [](Mot &m) { m.freq = 10; }), Ordre::kBAvant},
        {"frequence noMot plus grand d'abord", Fais<TrierCroissantFrequence>(), FaisMot(u"a", 1), FaisMot(u"a", 2),
         Ordre::kBAvant},
        {"frequence categ plus grande d'abord", Fais<TrierCroissantFrequence>(),
         FaisMot(u"a", 1, [](Mot &m) { m.categ = {1, C(u"n")}; }),
         FaisMot(u"a", 1, [](Mot &m) { m.categ = {4, C(u"v")}; }), Ordre::kBAvant},

        // Relevance, with dynamic sorts first.
        {"pertinence", Dynamique({}), FaisMot(u"a", 1, [](Mot &m) { m.pertinence = 90; }), FaisMot(u"b", 2),
         Ordre::kBAvant},
        {"pertinence noMot plus grand d'abord", Dynamique({}), FaisMot(u"a", 1), FaisMot(u"a", 2), Ordre::kBAvant},
        {"pertinence plus de lettres d'abord", Dynamique({}), FaisMot(u"ab", 1), FaisMot(u"abc", 1), Ordre::kBAvant},
        {"pertinence lettres ignorees avec syllabes", Dynamique({}, true),
         FaisMot(u"ab", 1, [](Mot &m) { m.noSens = 1; }), FaisMot(u"abc", 1, [](Mot &m) { m.noSens = 2; }),
         Ordre::kAAvant},
        {"population puis superficie", Dynamique({9989, 9988}),
         FaisMot(u"a", 1, [](Mot &m) { m.population = {C(u"1"), C(u"x"), 10}; m.superficie = {C(u"1"), C(u"x"), 5}; }),
         FaisMot(u"b", 2, [](Mot &m) { m.population = {C(u"1"), C(u"x"), 10}; m.superficie = {C(u"1"), C(u"x"), 9}; }),
         Ordre::kAAvant},
        {"population plus grande apres", Dynamique({9989}),
         FaisMot(u"a", 1, [](Mot &m) { m.population = {C(u""), C(u""), 500}; m.pertinence = 1; }),
         FaisMot(u"b", 2, [](Mot &m) { m.population = {C(u""), C(u""), 20}; }), Ordre::kBAvant},
        {"tri dynamique inconnu ignore", Dynamique({1234}), FaisMot(u"a", 1, [](Mot &m) { m.pertinence = 10; }),
         FaisMot(u"b", 2), Ordre::kAAvant},

        // Translation: position bytes descending, second byte first; nothing more.
        {"traduction second octet", Fais<TrierCroissantSensTraduction>(),
         FaisMot(u"a", 1, [](Mot &m) { m.positionTrad = {9, 1}; }),
         FaisMot(u"b", 2, [](Mot &m) { m.positionTrad = {0, 2}; }), Ordre::kBAvant},
        {"traduction premier octet", Fais<TrierCroissantSensTraduction>(),
         FaisMot(u"a", 1, [](Mot &m) { m.positionTrad = {3, 1}; }),
         FaisMot(u"b", 2, [](Mot &m) { m.positionTrad = {1, 1}; }), Ordre::kAAvant},
        {"traduction egales", Fais<TrierCroissantSensTraduction>(), FaisMot(u"a", 1), FaisMot(u"b", 2), Ordre::kAucun},

        // Rhymes.
        {"rime entrees differentes: forme", Fais<TrierPertinenceRime>(), FaisMot(u"b", 1), FaisMot(u"a", 2),
         Ordre::kBAvant},
        {"rime meme entree: listes de rimes", Fais<TrierPertinenceRime>(),
         FaisMot(u"a", 1, [](Mot &m) { m.rimes.Insere(Rime(u"o")); }),
         FaisMot(u"a", 1, [](Mot &m) { m.rimes.Insere(Rime(u"e")); }), Ordre::kBAvant},
        {"rime prefixe d'abord", Fais<TrierPertinenceRime>(),
         FaisMot(u"a", 1, [](Mot &m) { m.rimes.Insere(Rime(u"e")); m.rimes.Insere(Rime(u"o")); }),
         FaisMot(u"a", 1, [](Mot &m) { m.rimes.Insere(Rime(u"e")); }), Ordre::kBAvant},
        {"rime identiques", Fais<TrierPertinenceRime>(), FaisMot(u"a", 1), FaisMot(u"a", 1), Ordre::kAucun},
        {"richesse d'abord", Fais<TrierPertinenceRimeAlphabetique>(C(u"o"), false), FaisMot(u"a", 1),
         Richesse(u"z", 2, u"o", u"xo"), Ordre::kBAvant},
        {"richesse alpha croissant", Fais<TrierPertinenceRimeAlphabetique>(C(u"o"), false),
         Richesse(u"a", 1, u"o", u"o"), Richesse(u"b", 2, u"o", u"o"), Ordre::kAAvant},
        {"richesse alpha decroissant inverse", Fais<TrierPertinenceRimeAlphabetique>(C(u"o"), true),
         Richesse(u"a", 1, u"o", u"o"), Richesse(u"b", 2, u"o", u"o"), Ordre::kBAvant},
        {"richesse categ decroissant inverse la categorie", Fais<TrierPertinenceRimeCateg>(C(u"o"), true),
         Richesse(u"a", 1, u"o", u"o", categ(1, u"nom")), Richesse(u"b", 2, u"o", u"o", categ(4, u"verbe")),
         Ordre::kBAvant},
        {"richesse categ decroissant garde l'ordre des rimes", Fais<TrierPertinenceRimeCateg>(C(u"o"), true),
         Richesse(u"a", 1, u"o", u"o", categ(1, u"nom")), Richesse(u"b", 2, u"o", u"o", categ(1, u"nom")),
         Ordre::kAAvant},
    };
}

// The fixture holds no state; everything a test needs comes from its CasTri.
class TrieursResultatsRA : public ::testing::TestWithParam<CasTri> {};

// Compares the pair in both directions. One direction would not be enough: a sorter that answers
// true both ways breaks the strict ordering a sort depends on, and one that answers false both
// ways could pass for a correct order.
TEST_P(TrieursResultatsRA, OrdreDeLaPaire)
{
    // The category ranks are static and must be filled before the fixed-rank sorter compares
    // anything. Doing it in each test lets any one of them run alone.
    TrierCroissantCategOrdreDeterminay::RemplisRangsCategories();
    auto const &cas = GetParam();
    auto trieur = cas.trieur();
    // The sorters take MotRAPtr, so the words are converted once and both comparisons use the same
    // two objects.
    MotRAPtr const a = cas.a;
    MotRAPtr const b = cas.b;
    bool const ab = (*trieur)(a, b);
    bool const ba = (*trieur)(b, a);
    // For kAucun both expected values are false, so neither direction may claim to come first.
    EXPECT_EQ(ab, cas.attendu == Ordre::kAAvant) << cas.nom;
    EXPECT_EQ(ba, cas.attendu == Ordre::kBAvant) << cas.nom;
}

// Cas() is called when the tests are registered, before any of them runs, so building the table
// must not depend on anything a test sets up.
INSTANTIATE_TEST_SUITE_P(Paires, TrieursResultatsRA, ::testing::ValuesIn(Cas()),
                         [](auto const &info) {
                             // gtest accepts only letters, digits and underscores in a test name,
                             // while the labels have spaces, colons and apostrophes.
                             std::string nom;
                             // The cast to unsigned char matters because isalnum is undefined for
                             // negative values, which a plain char can hold.
                             for (char c : std::string(info.param.nom))
                                 nom += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             // The index keeps names unique even if two labels become the same
                             // once cleaned. The first case becomes alpha_forme_0.
                             return nom + "_" + std::to_string(info.index);
                         });

// Richness is the length of the rhyme stored under the requested variant, and 0 when there is
// none.
TEST(TrieursResultatsRA, RichesseSansCleVautZero)
{
    auto mot = Richesse(u"a", 1, u"o", u"");
    // The key exists but its rhyme is empty, so the length is 0.
    EXPECT_EQ(DonneRichesseRime(*mot, C(u"o")), 0u);
    // The key is absent: the answer is the same 0, so callers cannot tell the two situations
    // apart.
    EXPECT_EQ(DonneRichesseRime(*mot, C(u"e")), 0u);
    // Three characters under the right key give 3.
    EXPECT_EQ(DonneRichesseRime(*Richesse(u"a", 1, u"o", u"abc"), C(u"o")), 3u);
}

// A whole sort gives a consistent order: sorted pairs never compare backwards.
TEST(TrieursResultatsRA, TriCompletCoherent)
{
    // The pairs above check single keys; this checks that the keys together still form one order
    // over many words with frequent ties.
    nbk::ListeT<MotRAPtr> mots;
    for (unsigned int i = 0; i < 200; ++i)
        mots.Ajoute(FaisMot(i % 3 ? u"mot" : u"Mot", i % 17, [i](Mot &m) {
            // 7919 leaves 2 when divided by 13, so the relevance is 2i modulo 13, from 0 to 12:
            // word 1 gets 2 and word 7 gets 1. The starting list is therefore not already sorted.
            m.pertinence = static_cast<int32_t>(i * 7919 % 13);
            // Relevance, entry number and sense repeat together only every 13 × 17 × 5 = 1105
            // words, so no two of the 200 agree on all three.
            m.noSens = i % 5;
        }));
    // An empty list means no dynamic sort, so relevance is the first key.
    TrierCroissantPertinenceDynamique trieur{nbk::ListeT<unsigned int>()};
    mots.TriQ(trieur);
    // Starts at 1 because each word is compared with the one before it. The later word must not
    // come first; two equivalent neighbours also pass, since the comparison is then false.
    for (uint64_t i = 1; i < mots.Taille(); ++i)
        EXPECT_FALSE(trieur(mots[i], mots[i - 1])) << i;
}

} // namespace
