// The difference of one rephrasing against its source, through the whole
// computation: sentences, tokens, alignment, widening and blocks in characters.
// Each case runs on both text types, which must agree.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/corrector/DiffReformulation.h"
#include "libparlance/tests/fixture/ContextePersoFixture.h"

namespace {

using DiffReformulation::Bloc;
using DiffReformulation::Difference;
using DiffReformulation::Intervalle;

Bloc B(int32_t o0, int32_t o1, int32_t r0, int32_t r1, std::vector<Difference> differences = {})
{
    return Bloc{{o0, o1}, {r0, r1}, std::move(differences)};
}

// Positions count from the start of each text, not of the block, so D and B share one scale.
Difference D(int32_t o0, int32_t o1, int32_t r0, int32_t r1)
{
    return Difference{{o0, o1}, {r0, r1}};
}

// Writes expected and computed blocks in one format for readable failures, for example [0,9)/[0,9)
// {3,8->3,8}; for one changed word. An unchanged block prints no braces.
std::string Texte(std::vector<Bloc> const &blocs)
{
    std::string texte;
    for (Bloc const &b : blocs) {
        texte += "[" + std::to_string(b.orig.debut) + "," + std::to_string(b.orig.fin) + ")/[" +
                 std::to_string(b.reformulation.debut) + "," + std::to_string(b.reformulation.fin) + ")";
        for (Difference const &d : b.differences)
            texte += " {" + std::to_string(d.orig.debut) + "," + std::to_string(d.orig.fin) + "->" +
                     std::to_string(d.reformulation.debut) + "," + std::to_string(d.reformulation.fin) + "}";
        texte += "; ";
    }
    return texte;
}

struct Cas {
    char const *nom;
    // Both texts are views onto string literals, which live for the whole run; a view onto a
    // temporary string would dangle in the static table.
    std::u16string_view orig;
    std::u16string_view reformulation;
    // True skips the cutting into sentences, so the whole text is one block.
    bool sansDecoupage;
    std::vector<Bloc> attendu;
};

// Built once on the first call and returned by reference, since the two typed runs and the
// agreement test all read it.
std::vector<Cas> const &Table()
{
    // A lone insertion or deletion is widened to a neighbouring word: "A B" to "A X B" only
    // inserts X, yet gives [2, 3) "B" against [2, 5) "X B". A comma goes with the word before, so
    // "A, B" gives "A" against "A,". Deleting "beaucoup" takes "pleut" on its left rather than the
    // full stop on its right: [3, 17) against [3, 8). With an empty source there is no neighbour,
    // and the source side stays [0, 0). Two empty or blank texts give no block.
    static std::vector<Cas> const cas = {
        // Sentences and blocks.
        {"EqualTextsGiveOneBlockPerSentence",
         u"Il pleut. Je reste. Tu pars.",
         u"Il pleut. Je reste. Tu pars.",
         false,
         {B(0, 9, 0, 9), B(10, 19, 10, 19), B(20, 28, 20, 28)}},
        {"TwoEmptyTexts", u"", u"", false, {}},
        {"TwoBlankTexts", u"   ", u" \u00A0 ", false, {}},
        {"EmptySourceAgainstASentence", u"", u"A.", false, {B(0, 0, 0, 2, {D(0, 0, 0, 2)})}},
        {"EmptyRephrasing", u"A.", u"", false, {B(0, 2, 0, 0, {D(0, 2, 0, 0)})}},
        {"ChangedSentenceAndUnchangedOne",
         u"Il pleut. Je reste.",
         u"Il neige. Je reste.",
         false,
         {B(0, 9, 0, 9, {D(3, 8, 3, 8)}), B(10, 19, 10, 19)}},
        {"WithoutTheCutterOneBlockHoldsEverything",
         u"Il pleut. Je reste.",
         u"Il neige. Je reste.",
         true,
         {B(0, 19, 0, 19, {D(3, 8, 3, 8)})}},
        {"WithoutTheCutterTrailingBlanksStayInTheBlock",
         u"Il pleut.  ",
         u"Il neige.",
         true,
         {B(0, 11, 0, 9, {D(3, 8, 3, 8)})}},
        {"SentenceAddedAtTheEndJoinsTheBlock",
         u"Il pleut.",
         u"Il pleut. Je reste.",
         false,
         {B(0, 9, 0, 19, {D(8, 9, 8, 19)})}},
        {"TwoSentencesMergedIntoOne",
         u"Il pleut. Je reste.",
         u"Il pleut et je reste.",
         false,
         {B(0, 19, 0, 21, {D(8, 12, 8, 14)})}},
        // Widening of lone insertions and deletions.
        {"InsertionBetweenWordsTakesTheNextWord", u"A B", u"A X B", false, {B(0, 3, 0, 5, {D(2, 3, 2, 5)})}},
        {"InsertionAtTheStartIsWidenedRight", u"B", u"A B", false, {B(0, 1, 0, 3, {D(0, 1, 0, 3)})}},
        {"LoneCommaIsGluedToTheWordBefore", u"A B", u"A, B", false, {B(0, 3, 0, 4, {D(0, 1, 0, 2)})}},
        {"DeletionTakesTheLongerNeighbourOnTheLeft",
         u"Il pleut beaucoup.",
         u"Il pleut.",
         false,
         {B(0, 18, 0, 9, {D(3, 17, 3, 8)})}},
        // Typography that makes no difference, and case that does.
        {"GuillemetsAgainstStraightQuotes", u"Il dit \u00ABoui\u00BB.", u"Il dit \"oui\".", false,
         {B(0, 13, 0, 13)}},
        {"CurlyApostropheInsideAWord", u"Il vient aujourd\u2019hui.", u"Il vient aujourd'hui.", false,
         {B(0, 21, 0, 21)}},
        {"EmDashAgainstHyphen", u"Oui \u2014 non.", u"Oui - non.", false, {B(0, 10, 0, 10)}},
        {"NoBreakSpaceAgainstSpace", u"Il pleut\u00A0!", u"Il pleut !", false, {B(0, 10, 0, 10)}},
        {"CaseMatters", u"Il pleut.", u"il pleut.", false, {B(0, 9, 0, 9, {D(0, 2, 0, 2)})}},
        // A space only one side has belongs to the difference.
        {"ElisionAgainstFullWord", u"Qu'il vienne.", u"Que il vienne.", false,
         {B(0, 13, 0, 14, {D(0, 5, 0, 6)})}},
    };
    return cas;
}

template <typename Chaine>
class DiffReformulationCalcul : public testing::Test {
protected:
    std::vector<Bloc> Calcule(Cas const &c)
    {
        return DiffReformulation::CalculeDiff(contexte, Chaine(c.orig), Chaine(c.reformulation), c.sansDecoupage);
    }

    testing::NiceMock<fixture::ContextePersoFake> contexte;
};

using TypesTexte = testing::Types<nbk::ChaineN, UniChaine>;
TYPED_TEST_SUITE(DiffReformulationCalcul, TypesTexte);

TYPED_TEST(DiffReformulationCalcul, Cases)
{
    for (Cas const &c : Table()) {
        SCOPED_TRACE(c.nom);
        // this-> is needed because the fixture is a template: without it the compiler does not
        // look in the dependent base class for Calcule.
        EXPECT_EQ(Texte(this->Calcule(c)), Texte(c.attendu));
    }
}

// Every block lies inside both texts, blocks follow each other without
// overlapping, and every difference lies inside its block.
template <typename Chaine>
void VerifieBlocs(std::u16string_view orig, std::u16string_view reformulation, std::vector<Bloc> const &blocs)
{
    // The middle comparison also rejects an interval that runs backwards. Empty intervals pass,
    // even at the very end of the text, as a pure insertion or deletion may need.
    auto const dans = [](Intervalle i, Intervalle contenant) {
        return contenant.debut <= i.debut && i.debut <= i.fin && i.fin <= contenant.fin;
    };
    // Sizes are in UTF-16 code units, the unit of the block positions: a surrogate pair counts as
    // two.
    Intervalle const texte1{0, static_cast<int32_t>(orig.size())};
    Intervalle const texte2{0, static_cast<int32_t>(reformulation.size())};
    for (std::size_t k = 0; k < blocs.size(); ++k) {
        Bloc const &b = blocs[k];
        EXPECT_TRUE(dans(b.orig, texte1)) << k;
        EXPECT_TRUE(dans(b.reformulation, texte2)) << k;
        if (k > 0) {
            // Less or equal lets blocks touch and also lets a gap lie between them, like the space
            // at 9 between [0, 9) and [10, 19).
            EXPECT_LE(blocs[k - 1].orig.fin, b.orig.debut) << k;
            EXPECT_LE(blocs[k - 1].reformulation.fin, b.reformulation.debut) << k;
        }
        for (Difference const &d : b.differences) {
            EXPECT_TRUE(dans(d.orig, b.orig)) << k;
            EXPECT_TRUE(dans(d.reformulation, b.reformulation)) << k;
        }
    }
}

// The rephrasings come from an online service: damaged text must give sound
// blocks, never a read outside the texts.
TYPED_TEST(DiffReformulationCalcul, DamagedTextsGiveBlocksInsideTheTexts)
{
    // The string with zeros is built with its length, 10, because the constructor from a pointer
    // alone would stop at the first zero. The last entry has 40003 units.
    std::u16string const damaged[] = {
        u"Il pleut\xD83D",                          // cut in the middle of a surrogate pair
        u"\xDE00Il pleut. \xD83D\xDE00 Je reste.",  // a lone low surrogate, then a whole emoji
        u"Oui \xD83D\xDC4D\xD83C\xDFFD\xFE0F non.", // emoji with skin tone and selector
        std::u16string(u"Il\0pleut.\0", 10),        // embedded zero units
        u"\x0001\x0002 \u200B\u200B. . .",          // control, zero-width and lone punctuation
        u"'a' 'b '' ''",                            // apostrophes at every edge
        std::u16string(40000, u'a') + u" b.",       // one sentence longer than the cutter copies
    };
    std::u16string const source = u"Il pleut. Je reste.";
    for (std::u16string const &t : damaged) {
        for (bool sansDecoupage : {false, true}) {
            auto const blocs1 = DiffReformulation::CalculeDiff(this->contexte, TypeParam(source), TypeParam(t), sansDecoupage);
            VerifieBlocs<TypeParam>(source, t, blocs1);
            auto const blocs2 = DiffReformulation::CalculeDiff(this->contexte, TypeParam(t), TypeParam(source), sansDecoupage);
            VerifieBlocs<TypeParam>(t, source, blocs2);
            // A text against itself must show no differences, so damaged units have to be cut and
            // compared the same way on both sides.
            auto const blocs3 = DiffReformulation::CalculeDiff(this->contexte, TypeParam(t), TypeParam(t), sansDecoupage);
            VerifieBlocs<TypeParam>(t, t, blocs3);
            for (Bloc const &b : blocs3)
                EXPECT_TRUE(b.differences.empty());
        }
    }
}

// The tail of a sentence longer than the cutter's copy still lies in a block, so
// a change there is seen.
TYPED_TEST(DiffReformulationCalcul, ChangeBeyondTheCuttersCopyIsSeen)
{
    // The run of letters fills [0, 40000), the space is at 40000, the letter that changes at 40001
    // and the full stop at 40002, which gives the length 40003 and the difference [40001, 40002).
    std::u16string const debut(40000, u'a');
    std::u16string const orig = debut + u" b.";
    std::u16string const reformulation = debut + u" c.";
    auto const blocs = DiffReformulation::CalculeDiff(this->contexte, TypeParam(orig), TypeParam(reformulation), false);
    ASSERT_EQ(blocs.size(), 1u);
    EXPECT_EQ(blocs[0].orig, (Intervalle{0, 40003}));
    ASSERT_EQ(blocs[0].differences.size(), 1u);
    EXPECT_EQ(blocs[0].differences[0], D(40001, 40002, 40001, 40002));
}

TEST(DiffReformulationCalculTypes, TheTwoTextTypesAgree)
{
    testing::NiceMock<fixture::ContextePersoFake> contexte;
    for (Cas const &c : Table()) {
        SCOPED_TRACE(c.nom);
        // Ignores the mode stored in the case and runs both, so pairings without an expected value
        // in the table are compared too. The blocks are compared directly, not as text.
        for (bool sansDecoupage : {false, true})
            EXPECT_EQ(DiffReformulation::CalculeDiff(contexte, nbk::ChaineN(c.orig), nbk::ChaineN(c.reformulation),
                                                     sansDecoupage),
                      DiffReformulation::CalculeDiff(contexte, UniChaine(c.orig), UniChaine(c.reformulation),
                                                     sansDecoupage));
    }
}

TEST(DiffReformulationTokens, WordsApostrophesAndMarks)
{
    using Mot = DiffReformulation::Mot<UniChaine>;
    UniChaine const texte(u"L'homme \u00ABvient\u00BB aujourd\u2019hui, 'a' \xD83D\xDC4D\xD83C\xDFFD.");
    auto const mots = DiffReformulation::Jetonise(texte, {Intervalle{0, static_cast<int32_t>(texte.Longueur())}});
    std::vector<std::u16string> textes;
    for (Mot const &m : mots)
        textes.push_back(m.texte.Texte());
    // Token text is normalised: guillemets become straight quotes and the curly apostrophe a
    // straight one, which is why such pairs make no difference in the table above. An apostrophe
    // between letters stays in its word, as in "L'homme"; around a lone "a" it is a token of its
    // own.
    EXPECT_THAT(textes, testing::ElementsAre(u"L'homme", u"\"", u"vient", u"\"", u"aujourd'hui", u",", u"'", u"a",
                                             u"'", u"\xD83D\xDC4D\xD83C\xDFFD", u"."));
    ASSERT_EQ(mots.size(), 11u);
    EXPECT_EQ(mots.front().finPrecedent, 0);
    // The gap between neighbours can be read from the token: "L'homme" ends at 7, the space is at
    // 7 and the guillemet starts at 8.
    EXPECT_EQ(mots[1].finPrecedent, 7);
    EXPECT_EQ(mots[1].debut, 8);
    EXPECT_EQ(mots.back().debutSuivant, static_cast<int32_t>(texte.Longueur()));
    // Token 9 is the emoji with its skin tone: two surrogate pairs, four units, kept in one token.
    EXPECT_EQ(mots[9].fin - mots[9].debut, 4);
}

TEST(DiffReformulationTokens, SentenceNumbers)
{
    nbk::ChaineN const texte(u"Il pleut. Je reste.");
    auto const mots = DiffReformulation::Jetonise(texte, {Intervalle{0, 9}, Intervalle{10, 19}});
    ASSERT_EQ(mots.size(), 6u);
    // The tokens are Il, pleut, full stop, Je, reste, full stop: the mark at index 2 still belongs
    // to sentence 0, and index 3 opens sentence 1.
    EXPECT_EQ(mots[2].noSegment, 0);
    EXPECT_EQ(mots[3].noSegment, 1);
    EXPECT_TRUE(DiffReformulation::Jetonise(nbk::ChaineN(), {Intervalle{0, 0}}).empty());
}

TEST(DiffReformulationTrace, PrintsBlocksAndDifferences)
{
    testing::NiceMock<fixture::ContextePersoFake> contexte;
    nbk::ChaineN const orig(u"A B");
    nbk::ChaineN const reformulation(u"A X B");
    testing::internal::CaptureStdout();
    DiffReformulation::Trace(orig, reformulation, DiffReformulation::CalculeDiff(contexte, orig, reformulation, false));
    // One block line, then the positions of the difference and its two texts, source first. The
    // numbers are half-open despite the hyphen: [2-3] covers only "B".
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "\n[0-3] \u2192 [0-5]\n\t[2-3] \u2192 [2-5]\n\t\"B\"\n\t\"X B\"\n");
}

} // namespace
