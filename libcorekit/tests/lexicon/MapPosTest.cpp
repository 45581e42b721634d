/*
 * Checks a position map that relates an external text to an internal one through a list of blocks,
 * each pairing two half-open intervals. Most tests start from an identity map or a small edited
 * one, apply replacements given in external or internal positions, and compare the resulting block
 * list literally, since it is the state on which later conversions depend. Others build maps from
 * a ready block list or from an alignment vector. The last test applies random edits to a map and
 * to two real strings side by side, so that the strings act as an independent witness of what the
 * blocks claim.
 */
#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/lexicon/MapPos.h"

using nbk::MapPos;
using Bloc = MapPos::Bloc;
using I = MapPos::Intervalle;

namespace nbk {
// Declared in nbk, the namespace enclosing MapPos, so that argument-dependent lookup lets
// GoogleTest print blocks in failure messages. A replaceable one-to-one block reads "[0,1)->[0,1)
// 1:1 R".
std::ostream &operator<<(std::ostream &o, MapPos::Bloc const &b)
{
    return o << "[" << b.debutExterne << "," << b.finExterne << ")->[" << b.debutInterne << "," << b.finInterne
             << ")" << (b.attributs.unPourUn ? " 1:1" : "") << (b.attributs.remplacable ? " R" : "");
}
std::ostream &operator<<(std::ostream &o, MapPos::Intervalle const &i)
{
    return o << "[" << i.debut << "," << i.fin << ")";
}
} // namespace nbk

namespace {

// Joins the blocks into one line for failure messages and for the journal of the random test. The
// operator is called by its qualified name, and each block is followed by a space.
std::string Texte(std::vector<Bloc> const &blocs)
{
    std::ostringstream o;
    for (Bloc const &b : blocs)
        nbk::operator<<(o, b) << " ";
    return o.str();
}

// The first flag marks a block as one-to-one, the second as replaceable. The three constants cover
// ordinary matching text, a replacement that may itself be replaced, and a replacement that may
// not.
constexpr MapPos::Attributs kUnPourUn{true, true};
constexpr MapPos::Attributs kRemplacement{false, true};
constexpr MapPos::Attributs kFige{false, false};

// Seven external characters whose characters 1 to 5 became one internal character.
MapPos SeptEnTrois(MapPos::Attributs attributs = kRemplacement)
{
    // The external length stays 7, while the internal one becomes 7 - 5 + 1 = 3. The attributes
    // are those of the middle block only; its neighbours remain one-to-one.
    MapPos m(7);
    EXPECT_TRUE(m.RemplaceInterneSelonPosExternes({1, 6}, 1, attributs));
    return m;
}

// Five characters, one internal character inserted at 2.
MapPos InsertionA2()
{
    // An empty external interval with a new length of 1 produces a block whose external side is
    // empty, {2,2} against {2,3}. The lengths become 5 and 6.
    MapPos m(5);
    EXPECT_TRUE(m.RemplaceInterneSelonPosExternes({2, 2}, 1, kRemplacement));
    return m;
}

TEST(MapPos, IdentityMapsEverythingToItself)
{
    MapPos m(10);
    // The identity is stored as no block at all, so the lengths below cannot come from the block
    // list. Other tests rely on this too when they expect an empty list after a refused or void
    // edit.
    EXPECT_TRUE(m.PreteBlocs().empty());
    EXPECT_EQ(m.LongueurExterne(), 10);
    EXPECT_EQ(m.LongueurInterne(), 10);
    for (I i : {I{0, 10}, I{3, 3}, I{2, 7}, I{10, 10}}) {
        // Starts at true so that the check fails if the call leaves the flag untouched on an exact
        // conversion.
        bool inexact = true;
        EXPECT_EQ(m.IntervalleExterneAInterne(i, MapPos::InsertionApres, &inexact), i);
        EXPECT_FALSE(inexact);
        EXPECT_EQ(m.IntervalleInterneAExterne(i), i);
    }
    EXPECT_TRUE(m.IntervalleExterneValide({0, 10}));
    EXPECT_TRUE(m.IntervalleExterneRemplacable({0, 10}));
    EXPECT_EQ(m.PosExterneAInterne(4, MapPos::PosFin), 4);
    // A map built without length and the defaults of construction.
    MapPos vide;
    EXPECT_EQ(vide.LongueurExterne(), 0);
    EXPECT_EQ(vide.InsertionParDefautDeLaMap(), MapPos::InsertionAvant);
}

TEST(MapPos, IntervalsOutsideTheTextThrowBeforeAnythingChanges)
{
    // Each case holds the faulty interval and the values the exception must carry. For {5, 4} the
    // end is the bad index and its minimum is the start, 5. A negative start is reported as an
    // unsigned 64-bit number, hence the cast of -1.
    struct Cas {
        I intervalle;
        uint64_t index, minimum, maximum;
    } const cas[] = {
        {{0, 11}, 11, 0, 10},
        {{-1, 2}, uint64_t(-1), 0, 10},
        {{5, 4}, 4, 5, 10},
    };
    for (auto const &k : cas) {
        MapPos m(10);
        // Passes only if the call throws the index exception with the expected bounds, compared
        // through the complete message. An exception of another type leaves the lambda and fails
        // the test.
        auto verifie = [&](auto &&f) {
            try {
                f();
                ADD_FAILURE() << "no exception for " << k.intervalle.debut << "," << k.intervalle.fin;
            } catch (nbk::exceptions::IndexHorsBorne const &e) {
                nbk::exceptions::IndexHorsBorne const attendue(k.index, k.minimum, k.maximum);
                EXPECT_EQ(e.MessageComplet(), attendue.MessageComplet());
            }
        };
        verifie([&] { m.IntervalleExterneValide(k.intervalle); });
        verifie([&] { m.IntervalleInterneAExterne(k.intervalle); });
        verifie([&] { m.IntervalleExterneRemplacable(k.intervalle); });
        // The new length, 3, is an ordinary one, so the interval alone can cause the exception.
        // The same map serves all five calls, and the checks after them would show a change left
        // by any of them.
        verifie([&] { m.Remplace2CotesSelonPosExternes(k.intervalle, 3, MapPos::InsertionParDefaut); });
        verifie([&] { m.RemplaceInterneSelonPosExternes(k.intervalle, 3, kRemplacement); });
        EXPECT_TRUE(m.PreteBlocs().empty());
        EXPECT_EQ(m.LongueurInterne(), 10);
    }
}

TEST(MapPos, ManyCharactersIntoOne)
{
    MapPos m = SeptEnTrois();
    std::vector<Bloc> const attendus = {
        {0, 1, 0, 1, kUnPourUn}, {1, 6, 1, 2, kRemplacement}, {6, 7, 2, 3, kUnPourUn}};
    EXPECT_EQ(m.PreteBlocs(), attendus);
    EXPECT_TRUE(m.VerifieIntegrite());

    // Position 3 lies strictly inside the block {1,6}, which is not one-to-one, so it has no exact
    // internal counterpart. Conversions still answer with an edge of the block and report the
    // result as inexact.
    EXPECT_FALSE(m.PosExterneValide(3));
    bool inexact = false;
    // For an empty interval, InsertionApres gives the same position as PosDebut and InsertionAvant
    // the same as PosFin. Here these are the two edges of the internal character, 1 and 2.
    EXPECT_EQ(m.IntervalleExterneAInterne({3, 3}, MapPos::InsertionApres, &inexact), (I{1, 1}));
    EXPECT_TRUE(inexact);
    inexact = false;
    EXPECT_EQ(m.IntervalleExterneAInterne({3, 3}, MapPos::InsertionAvant, &inexact), (I{2, 2}));
    EXPECT_TRUE(inexact);
    EXPECT_EQ(m.PosExterneAInterne(3, MapPos::PosDebut), 1);
    EXPECT_EQ(m.PosExterneAInterne(3, MapPos::PosFin), 2);

    // The interval covers the replaced block exactly, so both ends fall on block borders. The flag
    // is still true from the check above, which means the call has to clear it.
    EXPECT_EQ(m.IntervalleExterneAInterne({1, 6}, MapPos::InsertionParDefaut, &inexact), (I{1, 2}));
    EXPECT_FALSE(inexact);
    EXPECT_EQ(m.IntervalleInterneAExterne({1, 2}), (I{1, 6}));
    // The start, 2, is inside the block and moves back to its internal start, 1; the end, 7, maps
    // exactly to 3. One inexact end is enough to set the flag.
    EXPECT_EQ(m.IntervalleExterneAInterne({2, 7}, MapPos::InsertionParDefaut, &inexact), (I{1, 3}));
    EXPECT_TRUE(inexact);
    EXPECT_EQ(m.PosInterneAExterne(2, MapPos::PosDebut), 6);
    EXPECT_TRUE(m.PosInterneValide(1));

    EXPECT_TRUE(m.IntervalleExterneRemplacable({1, 6}));
    // An interval that includes a fixed block cannot be replaced, even when the rest of it is
    // ordinary text, as with {0, 7}. The interval {6, 7} only touches the border of the fixed
    // block and stays replaceable.
    EXPECT_FALSE(SeptEnTrois(kFige).IntervalleExterneRemplacable({1, 6}));
    EXPECT_FALSE(SeptEnTrois(kFige).IntervalleExterneRemplacable({0, 7}));
    EXPECT_TRUE(SeptEnTrois(kFige).IntervalleExterneRemplacable({6, 7}));
}

TEST(MapPos, TextOnTheInternalSideOnly)
{
    MapPos m = InsertionA2();
    std::vector<Bloc> const attendus = {
        {0, 2, 0, 2, kUnPourUn}, {2, 2, 2, 3, kRemplacement}, {2, 5, 3, 6, kUnPourUn}};
    ASSERT_EQ(m.PreteBlocs(), attendus);
    // External position 2 has two internal counterparts, one on either side of the inserted
    // character. As a start it maps past the insertion, to 3; as an end it stops before it, at 2.
    EXPECT_EQ(m.PosExterneAInterne(2, MapPos::PosDebut), 3);
    EXPECT_EQ(m.PosExterneAInterne(2, MapPos::PosFin), 2);
    EXPECT_EQ(m.IntervalleExterneAInterne({2, 2}, MapPos::InsertionApres), (I{3, 3}));
    EXPECT_EQ(m.IntervalleExterneAInterne({2, 2}, MapPos::InsertionAvant), (I{2, 2}));
    // The ends map to 1 and 4, so three internal characters answer two external ones: an insertion
    // strictly inside the interval is taken along.
    EXPECT_EQ(m.IntervalleExterneAInterne({1, 3}), (I{1, 4}));
    // Both ends of the inserted text map to the external position 2.
    EXPECT_EQ(m.IntervalleInterneAExterne({2, 3}), (I{2, 2}));
    // The inserted character has no external side, so it is listed among the internal intervals
    // left out, while the external side leaves nothing out.
    EXPECT_EQ(m.IntervallesExclusInterne(), (std::vector<I>{{2, 3}}));
    EXPECT_TRUE(m.IntervallesExclusExterne().empty());

    // The mirror case: two external characters have nothing on the internal side, whose length
    // drops from 6 to 4. Position 2 is in the middle of the removed text and is therefore not
    // valid.
    MapPos d(6);
    d.RemplaceInterneSelonPosExternes({1, 3}, 0, kFige);
    EXPECT_EQ(d.IntervallesExclusExterne(), (std::vector<I>{{1, 3}}));
    EXPECT_EQ(d.LongueurInterne(), 4);
    EXPECT_FALSE(d.PosExterneValide(2));
}

TEST(MapPos, SameTextOnBothSidesGrowsTheBlockInPlace)
{
    MapPos m(10);
    // Both sides lose 2 characters and gain 5, so each length goes from 10 to 13. The new text is
    // the same on both sides, which is why the single one-to-one block grows instead of being
    // split.
    EXPECT_TRUE(m.Remplace2CotesSelonPosExternes({2, 4}, 5, MapPos::InsertionParDefaut));
    EXPECT_EQ(m.PreteBlocs(), (std::vector<Bloc>{{0, 13, 0, 13, kUnPourUn}}));

    // Around a replacement block the blocks after the edit move along.
    MapPos r = SeptEnTrois();
    // The last block goes from one character to three on both sides: 7 - 1 + 3 = 9 external and 3
    // - 1 + 3 = 5 internal. The blocks before the edit keep their positions.
    EXPECT_TRUE(r.Remplace2CotesSelonPosExternes({6, 7}, 3, MapPos::InsertionParDefaut));
    EXPECT_EQ(r.PreteBlocs(), (std::vector<Bloc>{
                                  {0, 1, 0, 1, kUnPourUn}, {1, 6, 1, 2, kRemplacement}, {6, 9, 2, 5, kUnPourUn}}));
    // Removing the only character of the first block makes that block disappear; no empty
    // {0,0,0,0} remains. The following blocks all move back by one on both sides.
    EXPECT_TRUE(r.Remplace2CotesSelonPosInternes({0, 1}, 0, MapPos::InsertionParDefaut));
    EXPECT_EQ(r.PreteBlocs(), (std::vector<Bloc>{{0, 5, 0, 1, kRemplacement}, {5, 8, 1, 4, kUnPourUn}}));
    EXPECT_TRUE(r.VerifieIntegrite());

    // Nothing to replace: an empty interval and an empty text.
    MapPos n(4);
    // The result is false because there is nothing to do, and the map must keep its blockless
    // identity form.
    EXPECT_FALSE(n.Remplace2CotesSelonPosExternes({2, 2}, 0, MapPos::InsertionParDefaut));
    EXPECT_TRUE(n.PreteBlocs().empty());
}

TEST(MapPos, EditInsideAReplacementIsRefusedAndChangesNothing)
{
    MapPos m(10);
    EXPECT_TRUE(m.RemplaceInterneSelonPosExternes({2, 4}, 3, kRemplacement));
    std::vector<Bloc> const attendus = {
        {0, 2, 0, 2, kUnPourUn}, {2, 4, 2, 5, kRemplacement}, {4, 10, 5, 11, kUnPourUn}};
    ASSERT_EQ(m.PreteBlocs(), attendus);
    // The three intervals start inside the replacement, end inside it, or are empty and lie inside
    // it. In each case an external end has no exact internal position, so the edit on both sides
    // is refused.
    for (I i : {I{3, 6}, I{0, 3}, I{3, 3}}) {
        try {
            m.Remplace2CotesSelonPosExternes(i, 1, MapPos::InsertionParDefaut);
            ADD_FAILURE();
        } catch (MapPos::ExceptionPosIncorrecte const &e) {
            EXPECT_EQ(e.Message(), UniChaine(std::u16string_view(u"MapPos : Remplace sur positions pas un pour un")));
        }
        // The list is checked after each refusal, which also guarantees that the next interval
        // starts from the same map.
        EXPECT_EQ(m.PreteBlocs(), attendus);
    }
    // The same rule holds from the internal side: 3 and 4 both lie strictly within the internal
    // interval 2 to 5 of the replacement.
    EXPECT_THROW(m.RemplaceExterneSelonPosInternes({3, 4}, 1, kRemplacement), MapPos::ExceptionPosIncorrecte);
    // The same length, one-to-one and replaceable: nothing to record.
    EXPECT_TRUE(m.RemplaceInterneSelonPosExternes({5, 7}, 2, kUnPourUn));
    EXPECT_EQ(m.PreteBlocs(), attendus);
    // Replacing the replacement as a whole is exact.
    EXPECT_TRUE(m.RemplaceInterneSelonPosExternes({2, 4}, 1, kFige));
    EXPECT_EQ(m.PreteBlocs(), (std::vector<Bloc>{
                                  {0, 2, 0, 2, kUnPourUn}, {2, 4, 2, 3, kFige}, {4, 10, 3, 9, kUnPourUn}}));
}

TEST(MapPos, InsertionsFallAfterOrBeforeTextWithoutCounterpart)
{
    // The same external insertion point, after and before the internal insertion.
    MapPos apres = InsertionA2();
    // The two new characters join the one-to-one block that follows the internal insertion, so the
    // insertion stays at 2. With InsertionAvant they join the block before it and push the
    // insertion to 4. Both results have external length 7 and internal length 8.
    EXPECT_TRUE(apres.Remplace2CotesSelonPosExternes({2, 2}, 2, MapPos::InsertionApres));
    EXPECT_EQ(apres.PreteBlocs(), (std::vector<Bloc>{
                                      {0, 2, 0, 2, kUnPourUn}, {2, 2, 2, 3, kRemplacement}, {2, 7, 3, 8, kUnPourUn}}));
    MapPos avant = InsertionA2();
    EXPECT_TRUE(avant.Remplace2CotesSelonPosExternes({2, 2}, 2, MapPos::InsertionAvant));
    EXPECT_EQ(avant.PreteBlocs(), (std::vector<Bloc>{
                                      {0, 4, 0, 4, kUnPourUn}, {4, 4, 4, 5, kRemplacement}, {4, 7, 5, 8, kUnPourUn}}));
    // Into an empty text.
    MapPos vide(0);
    // With no neighbouring text, the only block has an empty external side and carries the whole
    // internal length.
    EXPECT_TRUE(vide.RemplaceInterneSelonPosExternes({0, 0}, 2, kRemplacement));
    EXPECT_EQ(vide.PreteBlocs(), (std::vector<Bloc>{{0, 0, 0, 2, kRemplacement}}));
    EXPECT_EQ(vide.LongueurInterne(), 2);
}

TEST(MapPos, GeneralReplacementByAnotherMap)
{
    MapPos m(6);
    // The new texts: 2 external characters for 3 internal, the last one one-to-one.
    MapPos n = MapPos::DepuisBlocs({{0, 1, 0, 2, kFige}, {1, 2, 2, 3, kUnPourUn}});
    // The three characters of {1, 4} give way to 2 external and 3 internal ones, so the lengths
    // become 5 and 6. The blocks of n are shifted by 1; its last one, now {2,3} against {3,4},
    // touches the remaining one-to-one text {3,5} against {4,6} and merges with it into {2,5}
    // against {3,6}.
    EXPECT_TRUE(m.RemplaceGeneralSelonPosExternes({1, 4}, n, MapPos::InsertionParDefaut));
    // The new one-to-one block merges with the rest of the text.
    EXPECT_EQ(m.PreteBlocs(), (std::vector<Bloc>{
                                  {0, 1, 0, 1, kUnPourUn}, {1, 2, 1, 3, kFige}, {2, 5, 3, 6, kUnPourUn}}));
    EXPECT_TRUE(m.VerifieIntegrite());
}

TEST(MapPos, CompositionWithAnotherMap)
{
    // E (6) -> I1 (5): characters 1 and 2 became one.
    MapPos m(6);
    m.RemplaceInterneSelonPosExternes({1, 3}, 1, kRemplacement);
    // I1 (5) -> I2 (7): character 3 became three.
    MapPos a(5);
    a.RemplaceInterneSelonPosExternes({3, 4}, 3, kRemplacement);
    // The internal length of m equals the external length of a, 5, since both describe the same
    // middle text. The block {3,6} against {2,5} of m is cut where a changes, at middle position
    // 3, which gives the last three blocks expected below.
    m.RemplaceInterneSelonAutreMap(a);
    EXPECT_EQ(m.PreteBlocs(), (std::vector<Bloc>{{0, 1, 0, 1, kUnPourUn},
                                                 {1, 3, 1, 2, kRemplacement},
                                                 {3, 4, 2, 3, kUnPourUn},
                                                 {4, 5, 3, 6, kRemplacement},
                                                 {5, 6, 6, 7, kUnPourUn}}));

    // E0 (5) -> E (6): character 0 of E0 became 0 and 1 of E; this map's E -> I.
    MapPos b(6);
    b.RemplaceInterneSelonPosExternes({4, 6}, 1, kRemplacement);
    MapPos e0(5);
    e0.RemplaceInterneSelonPosExternes({0, 1}, 2, kFige);
    // Here the shared text is the external side of b, 6 characters long, like the internal side of
    // e0. The replaced characters 4 and 5 of that text are characters 3 and 4 of E0, hence the
    // external interval {3,5} in the last block.
    b.RemplaceExterneSelonAutreMap(e0);
    EXPECT_EQ(b.PreteBlocs(), (std::vector<Bloc>{
                                  {0, 1, 0, 2, kFige}, {1, 3, 2, 4, kUnPourUn}, {3, 5, 4, 5, kRemplacement}}));
    EXPECT_TRUE(b.VerifieIntegrite());
}

TEST(MapPos, MapFromAnAlignment)
{
    // The vector has one entry per internal character, holding its external partner or -1, and the
    // first argument is the external length. External and internal character 2 are both left
    // without a partner and are put together in one fixed block.
    MapPos m = MapPos::DonneMapPourDiff(5, {0, 1, -1, 3, 4});
    EXPECT_EQ(m.PreteBlocs(), (std::vector<Bloc>{
                                  {0, 2, 0, 2, kUnPourUn}, {2, 3, 2, 3, kFige}, {3, 5, 3, 5, kUnPourUn}}));
    // Unmatched text at both ends, and nothing matched at all.
    EXPECT_EQ(MapPos::DonneMapPourDiff(4, {-1, 2, 3}).PreteBlocs(),
              (std::vector<Bloc>{{0, 2, 0, 1, kFige}, {2, 4, 1, 3, kUnPourUn}}));
    EXPECT_EQ(MapPos::DonneMapPourDiff(3, {-1, -1}).PreteBlocs(), (std::vector<Bloc>{{0, 3, 0, 2, kFige}}));
    // With both texts empty there is nothing to pair, so no block is created, not even an empty
    // one.
    EXPECT_TRUE(MapPos::DonneMapPourDiff(0, {}).PreteBlocs().empty());
}

TEST(MapPos, IntegrityCheck)
{
    // A block with one empty side is allowed between others, but two such blocks at the same point
    // are not. The broken lists each violate one rule, named beside them.
    struct Cas {
        std::vector<Bloc> blocs;
        bool valide;
    } const cas[] = {
        {{}, true},
        {{{0, 2, 0, 2, kUnPourUn}, {2, 2, 2, 3, kFige}, {2, 4, 3, 5, kUnPourUn}}, true},
        {{{1, 2, 1, 2, kUnPourUn}}, false},                                  // does not start at 0
        {{{0, 2, 0, 2, kUnPourUn}, {2, 2, 2, 3, kFige}, {2, 2, 3, 4, kFige}}, false}, // two empty at one point
        {{{0, 2, 0, 2, kUnPourUn}, {3, 4, 2, 3, kUnPourUn}}, false},            // a gap
        {{{0, 2, 0, 1, kUnPourUn}}, false},                                  // one-to-one of unequal sides
        {{{0, 2, 0, 2, kUnPourUn}, {2, 1, 2, 3, kFige}}, false},               // reversed
    };
    // The test depends on DepuisBlocs taking an inconsistent list without throwing; the verdict
    // comes from VerifieIntegrite alone.
    for (auto const &k : cas)
        EXPECT_EQ(MapPos::DepuisBlocs(k.blocs).VerifieIntegrite(), k.valide) << Texte(k.blocs);
}

TEST(MapPos, CopyAndMove)
{
    MapPos m = SeptEnTrois();
    MapPos copie(m);
    EXPECT_EQ(copie.PreteBlocs(), m.PreteBlocs());
    MapPos deplace(std::move(copie));
    EXPECT_EQ(deplace.PreteBlocs(), m.PreteBlocs());
    EXPECT_TRUE(copie.PreteBlocs().empty()); // NOLINT: the source keeps no block
    // The target starts with another length and no blocks, so the assignment has to replace its
    // state. The self-assignment that follows must keep the blocks.
    MapPos cible(3);
    cible = m;
    cible = cible;
    EXPECT_EQ(cible.PreteBlocs(), m.PreteBlocs());
    cible = std::move(deplace);
    EXPECT_EQ(cible.PreteBlocs(), m.PreteBlocs());
}

TEST(MapPos, TraceOnlyWhenSwitchedOn)
{
    MapPos m = SeptEnTrois();
    testing::internal::CaptureStdout();
    m.Trace("rien");
    // The trace flag is expected to be off here, so the call must print nothing at all.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    nbk::gTraceMapPos = true;
    testing::internal::CaptureStdout();
    m.Trace("Carte");
    // The flag is global and shared by the tests of the process, so it is switched off before the
    // comparison. The expected text shows the same half-open bounds as the blocks and marks the
    // one-to-one ones, but not the replaceable ones.
    nbk::gTraceMapPos = false;
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "\nCarte\n[0-1] → [0-1] un pour un\n[1-6] → [1-2]\n[6-7] → [2-3] un pour un\n");
}

// Random edits on two real texts and their map: every one-to-one block must relate
// equal characters, the lengths must follow the texts, and a refused edit must
// leave everything as it was.
TEST(MapPos, RandomEditsKeepTheTwoTextsInStep)
{
    // The seed is fixed and the numbers are reduced with a modulo, not a library distribution, so
    // the sequence of edits is repeatable.
    std::mt19937 alea(20240611);
    for (int essai = 0; essai < 200; ++essai) {
        std::u16string externe = u"0123456789abcdefghij";
        std::u16string interne = externe;
        MapPos m(static_cast<int32_t>(externe.size()));
        char16_t suivant = u'A';
        // New text is made of capitals, which the initial digits and small letters never contain.
        // A block wrongly kept as one-to-one across an edit of one side therefore tends to show up
        // as unequal characters.
        auto nouveauTexte = [&](int n) {
            std::u16string t;
            for (int k = 0; k < n; ++k)
                t.push_back(suivant == u'Z' ? (suivant = u'A') : suivant++);
            return t;
        };
        std::string journal;
        for (int pas = 0; pas < 30; ++pas) {
            // 0 replaces on both sides by external positions, 1 replaces the internal text by
            // external positions, and 2 replaces the external text by internal positions.
            int const sorte = static_cast<int>(alea() % 3);
            bool const cote = sorte == 2; // interval given on the internal side
            int32_t const l = cote ? m.LongueurInterne() : m.LongueurExterne();
            // The start is drawn from 0 to l and the end from the start to l, both included, so
            // empty intervals and the end of the text occur. Adding 1 keeps the modulo valid when
            // the text is empty.
            int32_t const d = static_cast<int32_t>(alea() % static_cast<uint32_t>(l + 1));
            int32_t const f = d + static_cast<int32_t>(alea() % static_cast<uint32_t>(l - d + 1));
            int const n = static_cast<int>(alea() % 4);
            auto const insertion = static_cast<MapPos::Insertion>(alea() % 3);
            bool inexact = false;
            // The counterpart interval has to be computed before the edit, because the edit
            // changes the map. It tells which part of the other string to replace, and its inexact
            // flag predicts whether the edit will be refused.
            I const autre = cote ? m.IntervalleInterneAExterne({d, f}, sorte == 0 ? insertion : MapPos::InsertionParDefaut, &inexact)
                                 : m.IntervalleExterneAInterne({d, f}, sorte == 0 ? insertion : MapPos::InsertionParDefaut, &inexact);
            // A copy, since auto drops any reference; after a refused edit the map is compared
            // with it.
            auto const avant = m.PreteBlocs();
            std::u16string const t = nouveauTexte(n);
            journal += "op" + std::to_string(sorte) + " [" + std::to_string(d) + "," + std::to_string(f) + ") n=" +
                       std::to_string(n) + " ins=" + std::to_string(insertion) + " -> " +
                       Texte(avant) + "\n";
            try {
                if (sorte == 0) {
                    // The map is edited first. If it throws, the string replacements are skipped
                    // and both strings still match the unchanged map.
                    m.Remplace2CotesSelonPosExternes({d, f}, n, insertion);
                    externe.replace(d, f - d, t);
                    interne.replace(autre.debut, autre.Longueur(), t);
                } else if (sorte == 1) {
                    m.RemplaceInterneSelonPosExternes({d, f}, n, kRemplacement);
                    interne.replace(autre.debut, autre.Longueur(), t);
                } else {
                    m.RemplaceExterneSelonPosInternes({d, f}, n, kRemplacement);
                    externe.replace(autre.debut, autre.Longueur(), t);
                }
                // Together with the check in the handler, this requires an edit to be refused
                // exactly when the conversion before it was inexact.
                EXPECT_FALSE(inexact);
            } catch (MapPos::ExceptionPosIncorrecte const &) {
                EXPECT_TRUE(inexact);
                EXPECT_EQ(m.PreteBlocs(), avant);
            }
            // An assertion that stops the test is needed because later steps build on this state.
            // The journal lists the edits of this trial so far, each with the blocks that preceded
            // it.
            ASSERT_TRUE(m.VerifieIntegrite()) << journal << Texte(m.PreteBlocs());
            ASSERT_EQ(m.LongueurExterne(), static_cast<int32_t>(externe.size())) << journal;
            ASSERT_EQ(m.LongueurInterne(), static_cast<int32_t>(interne.size()));
            for (Bloc const &b : m.PreteBlocs()) {
                // Blocks that are not one-to-one promise nothing about the characters on their two
                // sides, so only their lengths are covered, by the checks above.
                if (!b.attributs.unPourUn)
                    continue;
                ASSERT_EQ(externe.substr(b.debutExterne, b.finExterne - b.debutExterne),
                              interne.substr(b.debutInterne, b.finInterne - b.debutInterne))
                        << journal << Texte(m.PreteBlocs());
            }
        }
    }
}

} // namespace
