/*
 * Checks wildcard searching from the text level up to a word automaton. Tables of cases first pin
 * down which strings count as wildcard searches, how a string unfolds into an ordered list of
 * patterns, and which sorted key anagrams share. The last test runs whole searches on a small
 * automaton of eight words, where the patterns of one string feed a single list of forms.
 */
#include "libparlance/text/RechercheJokers.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "libcorekit/foundation/TamponMemoire.h"
#include "libcorekit/lexicon/CompilateurAutomateAcycliqueMin.h"
#include "libparlance/tests/prisms/AutomateDeTest.h"

namespace {

using nbk::ChaineN;

TEST(RechercheJokersChaines, Recognition)
{
    // The two flags differ for strings made only of stars: "*" contains a wildcard but does not
    // permit a search. Braces count only when closed and non-empty, so "{}" and "{ab" fail both.
    struct Cas {
        char16_t const *chaine;
        bool contient;
        bool permet;
    } const kCas[] = {
        {u"*", true, false},    {u"***", true, false}, {u"", false, false},  {u"a*", true, true},
        {u"{ab}", true, true},  {u"{}", false, false}, {u"ab", false, false}, {u"{ab", false, false},
        {u"{a}", true, true},   {u"a#", true, true},   {u"a&b", true, true}, {u"a_", true, true},
        {u"a?", true, true},    {u"{*}", true, true},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(UniChaine(c.chaine));
        EXPECT_EQ(rdico::ChaineContientJokers(ChaineN(c.chaine)), c.contient);
        EXPECT_EQ(rdico::ChainePermetRechercheJokers(ChaineN(c.chaine)), c.permet);
    }
    EXPECT_EQ(rdico::ReduisEtoilesMultiples(ChaineN(u"a***b**")), ChaineN(u"a*b*"));
    // An empty string gives false here, just like a lone star.
    EXPECT_FALSE(rdico::ChaineNEstPasEtoileSeule(ChaineN()));
    EXPECT_TRUE(rdico::ChaineNEstPasEtoileSeule(ChaineN(u"*a")));
    // Braces survive the removal; only the # inside them goes.
    EXPECT_EQ(rdico::EnleveCaracteresJoker(ChaineN(u"{a#b}")), ChaineN(u"{ab}"));
    EXPECT_EQ(rdico::EnleveCaracteresJoker(ChaineN(u"*?_&#")), ChaineN());
}

TEST(RechercheJokersMotifs, PatternsOfAString)
{
    struct Cas {
        char const *nom;
        char16_t const *chaine;
        std::vector<rdico::MotifJoker> motifs;
    };
    // Each brace level puts one ? in place of a letter, starting from the last: "{abc}" gives
    // "ab?", "a?c", "?bc", and two levels give the three pairs. A star inside braces becomes a ?
    // first, so "{a*c}" is handled as a?c. Four levels yield no pattern.
    Cas const kCas[] = {
        {"etoiles", u"a**b", {{ChaineN(u"a*b"), false}}},
        {"simple", u"abc", {{ChaineN(u"abc"), true}}},
        {"accolades", u"{abc}", {{ChaineN(u"ab?"), false}, {ChaineN(u"a?c"), false}, {ChaineN(u"?bc"), false}}},
        {"deuxNiveaux", u"{{abc}}", {{ChaineN(u"a??"), false}, {ChaineN(u"?b?"), false}, {ChaineN(u"??c"), false}}},
        {"etoileDansAccolades",
         u"{a*c}",
         {{ChaineN(u"a??"), false}, {ChaineN(u"a?c"), false}, {ChaineN(u"??c"), false}}},
        {"tropDeNiveaux", u"{{{{a}}}}", {}},
        {"etoileSeule", u"**", {{ChaineN(u"*"), true}}},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        std::vector<rdico::MotifJoker> motifs;
        rdico::DonneMotifsRechercheJokers(ChaineN(c.chaine), motifs);
        // Vector equality also fixes the order of the patterns, which decides what a limited
        // search finds first.
        EXPECT_EQ(motifs, c.motifs);
    }
}

TEST(RechercheJokersAnagrammes, SortKey)
{
    struct Cas {
        char16_t const *chaine;
        char16_t const *cle;
    } const kCas[] = {
        {u"Éta", u"aÉt"}, {u"cœur", u"ceoru"}, {u"chien", u"cehin"}, {u"niche", u"cehin"}, {u"", u""},
        {u"eÉé", u"Éeé"},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(UniChaine(c.chaine));
        EXPECT_EQ(rdico::TrierLaChainePourAnagrammes(ChaineN(c.chaine)), ChaineN(c.cle));
    }
}

} // namespace

namespace {

using essaisprismes::AutomateDeTest;

std::set<std::u16string> Formes(nbk::AutomateAcycliqueMin::ListeFormes const &formes)
{
    // The set drops order and duplicates, so only a check on the list's own size can reveal a form
    // held twice.
    std::set<std::u16string> r;
    for (auto const &f : formes)
        r.insert(std::u16string(f.forme.Prete()));
    return r;
}

TEST(RechercheJokersAutomate, FormsOfPatternsHeldOnceUpToTheMaximum)
{
    AutomateDeTest const a({u"bas", u"bat", u"bal", u"bus", u"chat", u"chas", u"rat", u"ras"});
    nbk::AutomateAcycliqueMin::ListeFormes formes;
    rdico::TrouveFormeDansAutomate(a.automate.get(), ChaineN(u"bat"), 0, 0, formes);
    EXPECT_EQ(Formes(formes), (std::set<std::u16string>{u"bat"}));

    // "{bas}": "ba?", "b?s", "?as"; "bas" matches all three and is held once.
    formes.clear();
    // With a maximum of 0, all five matches come back.
    rdico::TrouveFormeDansAutomate(a.automate.get(), ChaineN(u"{bas}"), 0, 0, formes);
    EXPECT_EQ(Formes(formes), (std::set<std::u16string>{u"bas", u"bat", u"bal", u"bus", u"ras"}));
    EXPECT_EQ(formes.size(), 5u);

    formes.clear();
    rdico::TrouveFormeDansAutomate(a.automate.get(), ChaineN(u"ch*"), 0, 0, formes);
    EXPECT_EQ(Formes(formes), (std::set<std::u16string>{u"chat", u"chas"}));

    // The first pattern already brings three forms: the search stops there.
    formes.clear();
    rdico::TrouveFormeDansAutomate(a.automate.get(), ChaineN(u"{bas}"), 0, 2, formes);
    EXPECT_GE(formes.size(), 2u);
    EXPECT_LE(formes.size(), 3u);
    // "bus" and "ras" come only from the later patterns, so the prefix shows these were not
    // reached.
    for (auto const &f : formes)
        EXPECT_EQ(f.forme.Prete().substr(0, 2), u"ba");

    formes.clear();
    // A null automaton is accepted and adds no form.
    rdico::TrouveFormeDansAutomate(nullptr, ChaineN(u"bas"), 0, 0, formes);
    EXPECT_TRUE(formes.empty());
}

} // namespace
