// The block and difference steps of the rephrasing difference: one table of
// aligned segments, run through both text types, must give the same blocks.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/corrector/DiffReformulation.h"

namespace {

using Bloc = DiffReformulation::Bloc;
using Difference = DiffReformulation::Difference;
using Segment = DiffReformulation::Segment;

// Cuts a text into tokens: words are separated by spaces, and an apostrophe ends
// a token inside its word ("qu'il" is two tokens of one word), so that token
// indexes and word numbers differ where a case needs it.
template <typename Chaine>
std::vector<DiffReformulation::Mot<Chaine>> JetoniseEssai(std::u16string_view texte)
{
    std::vector<DiffReformulation::Mot<Chaine>> jetons;
    int32_t const longueur = static_cast<int32_t>(texte.size());
    // Starts before the first word, since each new word raises the number before it is used.
    int32_t noMot = -1;
    int32_t i = 0;
    while (i < longueur) {
        if (texte[i] == u' ') {
            ++i;
            continue;
        }
        // After an apostrophe the character before is not a space, so the number stays: in "qu'il"
        // both tokens get 0.
        bool const nouveauMot = i == 0 || texte[i - 1] == u' ';
        if (nouveauMot)
            ++noMot;
        int32_t fin = i;
        // Stops at a space or just after an apostrophe: "qu'il" gives [0, 3) and [3, 5). The test
        // fin == i accepts the first character whatever precedes it; without it the token after an
        // apostrophe would stay empty and the outer loop would not advance, and at position 0 the
        // index would fall before the text.
        while (fin < longueur && texte[fin] != u' ' && (fin == i || texte[fin - 1] != u'\''))
            ++fin;
        DiffReformulation::Mot<Chaine> jeton;
        jeton.texte = Chaine(texte.substr(i, fin - i));
        jeton.debut = i;
        jeton.fin = fin;
        // The word number goes where Jetonise puts a sentence number, so the blocks in the table
        // below are counted in words.
        jeton.noSegment = noMot;
        jetons.push_back(jeton);
        i = fin;
    }
    // A second pass, because a token's next start is known only once the following token exists.
    // At the ends, 0 and the text length stand in, so leading and trailing spaces count as gaps.
    for (std::size_t k = 0; k < jetons.size(); ++k) {
        jetons[k].finPrecedent = k == 0 ? 0 : jetons[k - 1].fin;
        jetons[k].debutSuivant = k + 1 < jetons.size() ? jetons[k + 1].debut : longueur;
    }
    return jetons;
}

struct Cas {
    char const *nom;
    std::u16string_view texte1;
    std::u16string_view texte2;
    std::vector<Segment> segments;
    // Blocks are counted in words, the differences inside them in characters: {1, 2, 1, 2, {{3, 7,
    // 3, 8}}} is word 1 on both sides, with "chat" against "chien".
    std::vector<Bloc> attendu;
};

Segment Id(std::size_t g0, std::size_t g1, std::size_t d0, std::size_t d1)
{
    return Segment{g0, g1, d0, d1, true};
}

// One side may be an empty range: Diff(1, 1, 1, 2) is a token inserted before index 1 of the first
// text.
Segment Diff(std::size_t g0, std::size_t g1, std::size_t d0, std::size_t d1)
{
    return Segment{g0, g1, d0, d1, false};
}

std::vector<Cas> const &Table()
{
    // An identical segment gives one block per pair of words when both sides have as many, else a
    // single block. A space only the second text has joins the difference: in "que il" the range
    // [3, 6) starts at the space, while "il" in "qu'il" is [3, 5). An added or deleted last word
    // joins the block before it and takes the space in front: "a b" to "a" gives [1, 3) against
    // the empty [1, 1). Two empty texts still give a block with an empty difference.
    static std::vector<Cas> const cas = {
        {"IdenticalWordsGiveOneBlockPerPair",
         u"un deux trois",
         u"un deux trois",
         {Id(0, 3, 0, 3)},
         {{0, 1, 0, 1, {}}, {1, 2, 1, 2, {}}, {2, 3, 2, 3, {}}}},
        {"ChangedWordBetweenSpacesOnBothSides",
         u"le chat dort",
         u"le chien dort",
         {Id(0, 1, 0, 1), Diff(1, 2, 1, 2), Id(2, 3, 2, 3)},
         {{0, 1, 0, 1, {}}, {1, 2, 1, 2, {{3, 7, 3, 8}}}, {2, 3, 2, 3, {}}}},
        {"IdenticalWithUnequalWordCountsIsOneBlock",
         u"a b c",
         u"a b c d",
         {Id(0, 1, 0, 1), Id(1, 3, 1, 4)},
         {{0, 1, 0, 1, {}}, {1, 3, 1, 4, {}}}},
        {"DifferingSegmentStartingElsewhereWidens",
         u"a b c",
         u"a b d",
         {Id(0, 2, 0, 2), Diff(1, 3, 1, 3)},
         {{0, 1, 0, 1, {}}, {1, 3, 1, 3, {{2, 5, 2, 5}}}}},
        {"IdenticalPairOverlappingTheLastBlockWidensIt",
         u"a b c",
         u"x b c",
         {Diff(0, 2, 0, 1), Id(1, 3, 0, 2)},
         {{0, 2, 0, 1, {{0, 3, 0, 1}}}, {2, 3, 1, 2, {}}}},
        {"SpaceBeforeOnlyInTheSecondText",
         u"qu'il",
         u"que il",
         {Id(0, 1, 0, 1), Diff(1, 2, 1, 2)},
         {{0, 1, 0, 2, {{3, 5, 3, 6}}}}},
        {"SpaceAfterOnlyInTheSecondText",
         u"l'homme",
         u"le homme",
         {Diff(0, 1, 0, 1), Id(1, 2, 1, 2)},
         {{0, 1, 0, 2, {{0, 2, 0, 3}}}}},
        {"InsertedWordBetweenSingleSpaces",
         u"a c",
         u"a b c",
         {Id(0, 1, 0, 1), Diff(1, 1, 1, 2), Id(1, 2, 2, 3)},
         {{0, 1, 0, 1, {}}, {1, 2, 1, 3, {{2, 2, 2, 4}}}}},
        {"DeletedLastWordIsPastTheLastTokenOfTheSecondText",
         u"a b",
         u"a",
         {Id(0, 1, 0, 1), Diff(1, 2, 1, 1)},
         {{0, 2, 0, 1, {{1, 3, 1, 1}}}}},
        {"AddedLastWordIsPastTheLastTokenOfTheFirstText",
         u"a",
         u"a b",
         {Id(0, 1, 0, 1), Diff(1, 1, 1, 2)},
         {{0, 1, 0, 2, {{1, 1, 1, 3}}}}},
        {"EmptyFirstText",
         u"",
         u"bonjour",
         {Diff(0, 0, 0, 1)},
         {{0, 0, 0, 1, {{0, 0, 0, 7}}}}},
        {"BothTextsEmpty", u"", u"", {Id(0, 0, 0, 0), Diff(0, 0, 0, 0)}, {{0, 0, 0, 0, {{0, 0, 0, 0}}}}},
        {"DifferingSegmentAtTheStartOpensTheFirstBlock",
         u"bonjour monde",
         u"salut le monde",
         {Diff(0, 1, 0, 2), Id(1, 2, 2, 3)},
         {{0, 1, 0, 2, {{0, 7, 0, 8}}}, {1, 2, 2, 3, {}}}},
    };
    return cas;
}

template <typename Chaine>
std::vector<Bloc> Applique(Cas const &c)
{
    auto const jetons1 = JetoniseEssai<Chaine>(c.texte1);
    auto const jetons2 = JetoniseEssai<Chaine>(c.texte2);
    std::vector<Bloc> blocs;
    // For each segment the block step comes first: the difference step records into a block that
    // is already there and adds nothing when the list is empty.
    for (Segment const &segment : c.segments) {
        DiffReformulation::EtapeBloc(jetons1, jetons2, segment, blocs);
        DiffReformulation::EtapeDifference(jetons1, jetons2, segment, blocs);
    }
    return blocs;
}

std::string Texte(std::vector<Bloc> const &blocs)
{
    std::string texte;
    for (Bloc const &b : blocs) {
        texte += "[" + std::to_string(b.orig.debut) + "," + std::to_string(b.orig.fin) + ")/[" + std::to_string(b.reformulation.debut) +
                 "," + std::to_string(b.reformulation.fin) + ")";
        for (Difference const &d : b.differences)
            texte += " {" + std::to_string(d.orig.debut) + "," + std::to_string(d.orig.fin) + "," +
                     std::to_string(d.reformulation.debut) + "," + std::to_string(d.reformulation.fin) + "}";
        texte += "; ";
    }
    return texte;
}

template <typename Chaine>
class DiffReformulationEtapes : public testing::Test {};

using TypesTexte = testing::Types<nbk::ChaineN, UniChaine>;
TYPED_TEST_SUITE(DiffReformulationEtapes, TypesTexte);

TYPED_TEST(DiffReformulationEtapes, SegmentCases)
{
    for (Cas const &c : Table()) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(Texte(Applique<TypeParam>(c)), Texte(c.attendu));
    }
}

TEST(DiffReformulationEtapes, TheTwoTextTypesAgree)
{
    for (Cas const &c : Table()) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(Applique<nbk::ChaineN>(c), Applique<UniChaine>(c));
    }
}

TEST(DiffReformulationEtapes, TokenPositionsOfTheTestCutter)
{
    // The cases rely on these positions: gaps run from the previous end to the next start.
    auto const jetons = JetoniseEssai<UniChaine>(u"qu'il  vient");
    ASSERT_EQ(jetons.size(), 3u);
    EXPECT_EQ(jetons[0].noSegment, 0);
    EXPECT_EQ(jetons[1].noSegment, 0);
    EXPECT_EQ(jetons[2].noSegment, 1);
    // The previous end equals the start because there is no gap inside a word. The two spaces at 5
    // and 6 put the next start at 7.
    EXPECT_EQ(jetons[1].finPrecedent, 3);
    EXPECT_EQ(jetons[1].debut, 3);
    EXPECT_EQ(jetons[1].debutSuivant, 7);
    EXPECT_EQ(jetons[2].debutSuivant, 12);
}

TEST(DiffReformulationEtapes, DifferenceStepNeedsADifferingSegmentAndABlock)
{
    auto const jetons = JetoniseEssai<UniChaine>(u"a b");
    std::vector<Bloc> blocs;
    // With no block yet, the step must leave the list empty rather than open a block itself.
    DiffReformulation::EtapeDifference(jetons, jetons, Diff(0, 1, 0, 1), blocs);
    EXPECT_TRUE(blocs.empty());
    // With a block present, an identical segment must still add nothing.
    blocs.push_back(Bloc{0, 2, 0, 2, {}});
    DiffReformulation::EtapeDifference(jetons, jetons, Id(0, 1, 0, 1), blocs);
    EXPECT_TRUE(blocs.back().differences.empty());
}

} // namespace
