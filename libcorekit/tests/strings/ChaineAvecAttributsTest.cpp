// Attributed strings: the segment map and the edits that keep it aligned with
// the characters, in both instances.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "libcorekit/tests/strings/AttributsFixtures.h"

using attributs::ExplicationHorsBorne;
using attributs::Fabrique;
using attributs::Segment;
using attributs::Segments;
using attributs::SegmentsDe;
using attributs::Texte;
using attributs::UnitesDe;
using nbk::ChaineNAvecAttributs;
using nbk::UniChaineAvecAttributs;

namespace {

// Stateless fixture: its type parameter repeats each TYPED_TEST for both classes, so expectations
// written there must hold for either. Behaviour peculiar to one class is tested with plain TEST.
template <typename C>
class AttributsDeuxInstances : public ::testing::Test {};

using Instances = ::testing::Types<ChaineNAvecAttributs, UniChaineAvecAttributs>;
TYPED_TEST_SUITE(AttributsDeuxInstances, Instances);

// ---- The map primitives ----

TYPED_TEST(AttributsDeuxInstances, AddAndSubtractJoinEqualTouchingSegments)
{
    using C = TypeParam;
    C s = Fabrique<C>(u"abcdefgh");
    s.MetsAttribut(2, 3, 1);
    EXPECT_EQ(SegmentsDe(s), (Segments{{2, 5, 1}}));
    // Covers [4,6) and meets the first run at position 4 only, where the sets combine to 1|2 = 3.
    // The map is split at 4 and 5 to hold the three different sets.
    s.MetsAttribut(4, 2, 2);
    EXPECT_EQ(SegmentsDe(s), (Segments{{2, 4, 1}, {4, 5, 3}, {5, 6, 2}}));
    // Without bit 1, [2,4) is left with nothing and disappears, while [4,5) goes from 3 to 2. It
    // then equals its neighbour [5,6), and the two must be stored as one segment.
    s.OteAttribut(0, 8, 1);
    EXPECT_EQ(SegmentsDe(s), (Segments{{4, 6, 2}}));

    C t = Fabrique<C>(u"abcdefgh", {{0, 3, 1}, {3, 5, 1}});
    EXPECT_EQ(SegmentsDe(t), (Segments{{0, 5, 1}}));
    // The set 0 and empty ranges add nothing.
    t.MetsAttribut(5, 2, 0);
    t.MetsAttribut(6, 0, 4);
    EXPECT_EQ(SegmentsDe(t), (Segments{{0, 5, 1}}));
    // Whole-text forms.
    t.MetsAttribut(8);
    // Without a range the call covers the whole text: 1|8 = 9 on [0,5), and 8 alone on the part
    // that had no set. Removing 9 clears both bits at once and empties the map.
    EXPECT_EQ(SegmentsDe(t), (Segments{{0, 5, 9}, {5, 8, 8}}));
    t.OteAttribut(9);
    EXPECT_TRUE(t.Attributs().empty());
}

TYPED_TEST(AttributsDeuxInstances, RangesPastTheTextThrowAndChangeNothing)
{
    using C = TypeParam;
    C s = Fabrique<C>(u"abcdefgh", {{0, 2, 4}});
    struct Cas {
        char const *nom;
        std::function<void(C &)> operation;
    };
    std::vector<Cas> const cas = {
        {"MetsAttribut", [](C &c) { c.MetsAttribut(6, 3, 1); }},
        {"OteAttribut", [](C &c) { c.OteAttribut(6, 3, 4); }},
        {"EcraseAttributs", [](C &c) { c.EcraseAttributs(6, 3, 1); }},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        // The index reported is the end of the range, 6 + 3 = 9, and not its start. The maximum is
        // the length itself, because an exclusive end may equal it.
        EXPECT_EQ(ExplicationHorsBorne([&] { c.operation(s); }), "index=9 min=0 max=8");
        // The bound must be tested before the map is touched. All three operations share the
        // string s, so a change left behind by one would also show in the next.
        EXPECT_EQ(SegmentsDe(s), (Segments{{0, 2, 4}}));
    }
    // 5 + 3 = 8 ends exactly at the end of the text and is allowed.
    s.MetsAttribut(5, 3, 1);
    EXPECT_EQ(SegmentsDe(s), (Segments{{0, 2, 4}, {5, 8, 1}}));
}

TYPED_TEST(AttributsDeuxInstances, EcraseLeavesExactlyTheGivenSet)
{
    using C = TypeParam;
    C s = Fabrique<C>(u"abcdef", {{0, 4, 1}});
    // Replaces where MetsAttribut would combine. Writing the set 0 therefore cuts a hole: [0,4)
    // becomes [0,1) and [3,4).
    s.EcraseAttributs(1, 2, 0);
    EXPECT_EQ(SegmentsDe(s), (Segments{{0, 1, 1}, {3, 4, 1}}));
    // The old bit 1 does not survive under the new set: the result is 6 everywhere, not 7 at
    // positions 0 and 3.
    s.EcraseAttributs(0, 6, 6);
    EXPECT_EQ(SegmentsDe(s), (Segments{{0, 6, 6}}));
}

TYPED_TEST(AttributsDeuxInstances, QueriesAtAPosition)
{
    using C = TypeParam;
    using P = typename C::P;
    C s = Fabrique<C>(u"abcdefghij", {{0, 3, 1}, {3, 6, 3}, {6, 9, 2}});
    // 77 marks the bounds as untouched. At a position no segment covers, the query returns 0 and
    // leaves both arguments as they were.
    P debut = 77;
    P fin = 77;
    EXPECT_EQ(s.AttributsAPosition(9, &debut, &fin), 0u);
    EXPECT_EQ(debut, P(77));
    EXPECT_EQ(fin, P(77));
    // The segment's own bounds, not those of a larger run of the same bit.
    EXPECT_EQ(s.AttributsAPosition(4, &debut, &fin), 3u);
    EXPECT_EQ(debut, P(3));
    EXPECT_EQ(fin, P(6));
    // Either bound may be null when the caller needs only the set.
    EXPECT_EQ(s.AttributsAPosition(1, nullptr, nullptr), 1u);

    struct Cas {
        Segments segments;
        unsigned int ensemble;
        bool trouve;
        P debut;
        P fin;
    };
    // Every case asks at position 4. One common bit is enough to match: for the set 3 the walk
    // passes over segments 1, 3 and 2 and covers [0,10). For the set 1 it stops at 6, where only
    // bit 2 is left. When nothing matches, the bounds keep their 77.
    std::vector<Cas> const cas = {
        {{{0, 3, 1}, {3, 6, 3}, {6, 9, 2}}, 1, true, 0, 6},
        {{{0, 3, 1}, {4, 6, 1}}, 1, true, 4, 6}, // the uncovered position 3 stops the walk
        {{{0, 3, 1}, {3, 6, 3}, {6, 9, 2}}, 4, false, 77, 77},
        {{{0, 3, 1}, {4, 6, 1}}, 4, false, 77, 77},
        {{{0, 3, 1}, {3, 6, 3}, {6, 10, 2}}, 3, true, 0, 10}, // walks to the text's end
    };
    for (Cas const &c : cas) {
        C t = Fabrique<C>(u"abcdefghij", c.segments);
        P d = 77;
        P f = 77;
        EXPECT_EQ(t.AAttributAPosition(c.ensemble, 4, &d, &f), c.trouve);
        EXPECT_EQ(d, c.debut);
        EXPECT_EQ(f, c.fin);
        // The end is found without asking for the start.
        P seulementFin = 77;
        // Asking for the end alone must give the same value as asking for both, including the
        // untouched 77 when nothing is found.
        t.AAttributAPosition(c.ensemble, 4, nullptr, &seulementFin);
        EXPECT_EQ(seulementFin, c.fin);
    }
}

// Every range of a string with many segments (gaps included) reads the same
// segments as a character-by-character walk.
TYPED_TEST(AttributsDeuxInstances, SubStringMapsMatchTheCharacterWalk)
{
    using C = TypeParam;
    using P = typename C::P;
    Segments segments;
    // A segment starts at every third position, one character long at even starts and two at odd
    // ones, so at least one uncovered character follows it. Sets cycle through 1 to 5.
    for (int64_t d = 0; d < 40; d += 3)
        segments.push_back({d, d + 1 + d % 2, static_cast<unsigned>(1 + d % 5)});
    C const s = Fabrique<C>(std::u16string(44, u'x'), segments);
    // The start goes up to 44 inclusive, so the empty range at the very end of the text is tried
    // too.
    for (P debut = 0; debut <= 44; ++debut) {
        for (P nombre = 0; debut + nombre <= 44; ++nombre) {
            Segments lus;
            // Each segment is broken into single characters before comparing. The result then
            // depends only on which set each position has, not on how the map divides its
            // segments.
            for (auto const &seg : s.AttributsDeSousChaine(debut, nombre))
                for (auto k = boost::icl::first(seg.first); k < boost::icl::last_next(seg.first); ++k)
                    lus.push_back({static_cast<int64_t>(k), static_cast<int64_t>(k + 1), seg.second});
            Segments attendus;
            // The reference side asks for one position at a time, so it shares no range cutting
            // with the call under test. Positions whose set is 0 are left out, as gaps are in a
            // map.
            for (P k = debut; k < debut + nombre; ++k)
                if (unsigned const e = s.AttributsAPosition(k, nullptr, nullptr))
                    attendus.push_back({static_cast<int64_t>(k), static_cast<int64_t>(k + 1), e});
            ASSERT_EQ(lus, attendus) << debut << " " << nombre;
        }
    }
}

TYPED_TEST(AttributsDeuxInstances, DerivedMapsAndRunSets)
{
    using C = TypeParam;
    C s = Fabrique<C>(u"abcdefghij", {{0, 2, 1}, {2, 4, 3}, {4, 6, 2}, {7, 9, 5}});
    // Cut to the range, positions not shifted.
    auto const map = s.AttributsDeSousChaine(1, 6);
    Segments lus;
    for (auto const &seg : map)
        lus.push_back({static_cast<int64_t>(boost::icl::first(seg.first)),
                       static_cast<int64_t>(boost::icl::last_next(seg.first)), seg.second});
    // The call asks for six characters from 1, that is [1,7). The first segment loses position 0
    // and [7,9) falls outside. Positions still refer to the full text, whereas SousChaine
    // renumbers them from 0.
    EXPECT_EQ(lus, (Segments{{1, 2, 1}, {2, 4, 3}, {4, 6, 2}}));

    // Masked: results equal and touching join; zero results are left out.
    lus.clear();
    // Masked with 1, the sets 1, 3, 2 and 5 become 1, 1, 0 and 1. The first two now equal each
    // other and join into [0,4), and the third vanishes.
    for (auto const &seg : s.DonneMapPourAttribut(1))
        lus.push_back({static_cast<int64_t>(boost::icl::first(seg.first)),
                       static_cast<int64_t>(boost::icl::last_next(seg.first)), seg.second});
    EXPECT_EQ(lus, (Segments{{0, 4, 1}, {7, 9, 1}}));

    // Runs over which every position has one of the mask's bits.
    std::vector<std::pair<int64_t, int64_t>> runs;
    // Here only whether a bit of the mask is present counts, not which one. Against 6 the sets 3
    // and 2 both match and join into [2,6); 5 matches through its bit 4, and 1 does not match.
    for (auto const &i : s.DonneSetIntervallesPourAttribut(6))
        runs.push_back({static_cast<int64_t>(boost::icl::first(i)), static_cast<int64_t>(boost::icl::last_next(i))});
    EXPECT_EQ(runs, (std::vector<std::pair<int64_t, int64_t>>{{2, 6}, {7, 9}}));
}

TYPED_TEST(AttributsDeuxInstances, ConstructionCopyAndMove)
{
    using C = TypeParam;
    // A set given at construction covers the whole text. An empty text or the set 0 must yield an
    // empty map and not an empty or zero segment.
    EXPECT_EQ(SegmentsDe(C(Texte<C>(u"abc"), 4)), (Segments{{0, 3, 4}}));
    EXPECT_TRUE(C(Texte<C>(u""), 4).Attributs().empty());
    EXPECT_TRUE(C(Texte<C>(u"abc"), 0).Attributs().empty());

    C source = Fabrique<C>(u"abcdef", {{1, 3, 2}});
    C copie(source);
    EXPECT_EQ(SegmentsDe(copie), SegmentsDe(source));
    C deplace(std::move(source));
    EXPECT_EQ(SegmentsDe(deplace), (Segments{{1, 3, 2}}));
    EXPECT_EQ(UnitesDe(deplace), u"abcdef");
    // The move must empty the source's map as well. Segments left behind would refer to characters
    // the source no longer holds.
    EXPECT_TRUE(source.Attributs().empty());
    C cible;
    cible = std::move(deplace);
    EXPECT_EQ(SegmentsDe(cible), (Segments{{1, 3, 2}}));
    EXPECT_TRUE(deplace.Attributs().empty());

    // Emptying the text has to empty the map with it, for the same reason.
    cible.Vide();
    EXPECT_TRUE(cible.EstVide());
    EXPECT_TRUE(cible.Attributs().empty());
}

// The map is shared by no two strings: a copy, an assignment or an edit that
// takes the string itself as its argument works on its own segments.
TYPED_TEST(AttributsDeuxInstances, CopiesOwnTheirSegmentsAndEditsMayTakeTheStringItself)
{
    using C = TypeParam;
    C const source = Fabrique<C>(u"abcdef", {{1, 3, 2}});
    C copie(source);
    // Combining 8 with the existing 2 gives 10 on [1,3). The const source read just below must not
    // see this edit.
    copie.MetsAttribut(0, 6, 8);
    EXPECT_EQ(SegmentsDe(source), (Segments{{1, 3, 2}}));
    EXPECT_EQ(SegmentsDe(copie), (Segments{{0, 1, 8}, {1, 3, 10}, {3, 6, 8}}));

    // Assignments replace the segments, also by none, and from itself.
    C cible = Fabrique<C>(u"xyz", {{0, 2, 1}});
    // The right-hand side has no segments, and that absence has to be copied too: keeping the old
    // [0,2) would mark characters of the new text.
    cible = Fabrique<C>(u"uvw");
    EXPECT_TRUE(cible.Attributs().empty());
    cible = source;
    EXPECT_EQ(SegmentsDe(cible), (Segments{{1, 3, 2}}));
    cible = copie;
    EXPECT_EQ(SegmentsDe(cible), SegmentsDe(copie));
    // The reference makes the next line a self-assignment. Clearing the destination before reading
    // the source would lose both text and segments here.
    C const &meme = cible;
    cible = meme;
    EXPECT_EQ(SegmentsDe(cible), SegmentsDe(copie));
    EXPECT_EQ(UnitesDe(cible), u"abcdef");

    // A moved-from string emptied takes new segments.
    C deplace(std::move(cible));
    // The moved-from string is emptied first, which gives it a known state before the append. The
    // later check on deplace shows that the two strings no longer have segments in common.
    cible.Vide();
    cible.AjouteFin(Fabrique<C>(u"ab", {{1, 2, 4}}));
    EXPECT_EQ(SegmentsDe(cible), (Segments{{1, 2, 4}}));
    EXPECT_EQ(SegmentsDe(deplace), SegmentsDe(copie));

    // Segments removed to nothing, then set again.
    C vide = Fabrique<C>(u"abc", {{0, 3, 1}});
    // Removing the last bit leaves an empty map. That state must be copyable, and the original
    // must accept new segments afterwards.
    vide.OteAttribut(1);
    EXPECT_TRUE(vide.Attributs().empty());
    C const copieVide(vide);
    EXPECT_TRUE(copieVide.Attributs().empty());
    vide.MetsAttribut(1, 1, 16);
    EXPECT_EQ(SegmentsDe(vide), (Segments{{1, 2, 16}}));

    struct Cas {
        char const *nom;
        std::function<void(C &)> edition;
        std::u16string texte;
        Segments attendus;
    };
    // The argument is the string being changed, so its segments must be read as they were before
    // the edit. In Remplace(1, 1, s) the old "b" is removed with its segment, and the inserted
    // copy's [1,2) moves by the insertion point 1 to [2,3).
    std::vector<Cas> const cas = {
        {"AjouteFin", [](C &s) { s.AjouteFin(s); }, u"abcabc", {{1, 2, 4}, {4, 5, 4}}},
        {"AjouteDebut", [](C &s) { s.AjouteDebut(s); }, u"abcabc", {{1, 2, 4}, {4, 5, 4}}},
        {"Remplace", [](C &s) { s.Remplace(1, 1, s); }, u"aabcc", {{2, 3, 4}}},
        {"AjouteSousChaine", [](C &s) { s.AjouteSousChaine(s, 1); }, u"abcbc", {{1, 2, 4}, {3, 4, 4}}},
    };
    for (Cas const &c : cas) {
        C s = Fabrique<C>(u"abc", {{1, 2, 4}});
        c.edition(s);
        EXPECT_EQ(UnitesDe(s), c.texte) << c.nom;
        EXPECT_EQ(SegmentsDe(s), c.attendus) << c.nom;
    }
}

TEST(AttributsConstantes, EmptyValues)
{
    // The shared empty constants must have no text and no segments in either instance.
    EXPECT_TRUE(nbk::kChaineNAvecAttributsNulle.EstVide());
    EXPECT_TRUE(nbk::kChaineNAvecAttributsNulle.Attributs().empty());
    EXPECT_TRUE(nbk::kUniChaineAvecAttributsNulle.EstVide());
    EXPECT_TRUE(nbk::kUniChaineAvecAttributsNulle.Attributs().empty());
}

TYPED_TEST(AttributsDeuxInstances, TextOperationsLeaveTheMapAlone)
{
    using C = TypeParam;
    using PR = typename C::PositionRecherche;
    C s = Fabrique<C>(u"abcabc", {{0, 3, 1}});
    // Both edits swap characters one for one, so no position moves and the segment map has nothing
    // to adjust.
    s.MetsCarAIndex(u'x', 1);
    s.Remplace(u'c', u'z');
    EXPECT_EQ(UnitesDe(s), u"axzabz");
    EXPECT_EQ(SegmentsDe(s), (Segments{{0, 3, 1}}));
    // Receives the position of each match. The searches run on the edited text "axzabz": "ab" is
    // found at 3, and "z" searched from 3 is found at 5, passing over the one at 2.
    PR p = 0;
    EXPECT_TRUE(s.Contient(Texte<C>(u"ab"), &p, 0, C::Malgray::kMalgrayRien));
    EXPECT_EQ(p, PR(3));
    EXPECT_TRUE(s.Contient(u'z', &p, 3));
    EXPECT_EQ(p, PR(5));
    EXPECT_TRUE(s.ContientALaPos(Texte<C>(u"AB"), 3, C::Malgray::kMalgrayCasse));
    EXPECT_TRUE(s.ContientUnCarDe(Texte<C>(u"qz"), &p, 0));
    EXPECT_EQ(p, PR(2));
    EXPECT_EQ(std::u16string(s.PreteUniCString()), u"axzabz");
    EXPECT_EQ(s.PremierCar(), u'a');
    EXPECT_EQ(s.DernierCar(), u'z');
}

// ---- Editing ----

TYPED_TEST(AttributsDeuxInstances, AppendedPlainTextTakesTheNeighbouringSet)
{
    using C = TypeParam;
    struct Cas {
        char const *nom;
        std::u16string_view texte;
        Segments segments;
        std::function<void(C &)> operation;
        std::u16string_view attendu;
        Segments segmentsAttendus;
    };
    // Plain text has no set of its own and takes that of the character it touches: the last one
    // when appended, the first when put in front, none if that character is uncovered. An
    // attributed string brings its own segments, even when it has none, so "de" without segments
    // after a run ending at 3 leaves the run at [0,3).
    std::vector<Cas> const cas = {
        {"end extends the run", u"abc", {{0, 3, 4}}, [](C &c) { c.AjouteFin(Texte<C>(u"de")); }, u"abcde", {{0, 5, 4}}},
        {"end after an uncovered character", u"abc", {{0, 2, 4}},
         [](C &c) { c.AjouteFin(Texte<C>(u"de")); }, u"abcde", {{0, 2, 4}}},
        {"end of an attributed text without segments", u"abc", {{0, 3, 4}},
         [](C &c) { c.AjouteFin(C(Texte<C>(u"de"))); }, u"abcde", {{0, 3, 4}}},
        {"end of an attributed text", u"abc", {{0, 3, 4}},
         [](C &c) { c.AjouteFin(Fabrique<C>(u"de", {{1, 2, 1}})); }, u"abcde", {{0, 3, 4}, {4, 5, 1}}},
        {"operator+= of plain text", u"abc", {{2, 3, 2}}, [](C &c) { c += Texte<C>(u"d"); }, u"abcd", {{2, 4, 2}}},
        {"character at the end", u"abc", {{2, 3, 2}}, [](C &c) { c.AjouteFin(u'd'); }, u"abcd", {{2, 4, 2}}},
        {"end of an empty string", u"", {}, [](C &c) { c.AjouteFin(Texte<C>(u"de")); }, u"de", {}},
        {"start joins the old run", u"abc", {{0, 1, 2}}, [](C &c) { c.AjouteDebut(Texte<C>(u"x")); }, u"xabc",
         {{0, 2, 2}}},
        {"character at the start", u"abc", {{0, 1, 2}}, [](C &c) { c.AjouteDebut(u'x'); }, u"xabc", {{0, 2, 2}}},
        {"start of an attributed text", u"abc", {{0, 3, 1}},
         [](C &c) { c.AjouteDebut(Fabrique<C>(u"xy", {{0, 1, 8}})); }, u"xyabc", {{0, 1, 8}, {2, 5, 1}}},
        {"itself at the end", u"ab", {{1, 2, 1}}, [](C &c) { c.AjouteFin(C(c)); }, u"abab", {{1, 2, 1}, {3, 4, 1}}},
        {"part of another at the end", u"ab", {{0, 1, 1}},
         [](C &c) { c.AjouteSousChaine(Fabrique<C>(u"wxyz", {{0, 3, 2}}), 1, 2); }, u"abxy", {{0, 1, 1}, {2, 4, 2}}},
        {"rest of another at the end", u"ab", {},
         [](C &c) { c.AjouteSousChaine(Fabrique<C>(u"wxyz", {{2, 4, 2}}), 1); }, u"abxyz", {{3, 5, 2}}},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        C s = Fabrique<C>(c.texte, c.segments);
        c.operation(s);
        EXPECT_EQ(UnitesDe(s), c.attendu);
        EXPECT_EQ(SegmentsDe(s), c.segmentsAttendus);
    }
}

TYPED_TEST(AttributsDeuxInstances, ReplacementsMoveTheSegmentsWithTheirCharacters)
{
    using C = TypeParam;
    struct Cas {
        char const *nom;
        std::u16string_view texte;
        Segments segments;
        std::function<void(C &)> operation;
        std::u16string_view attendu;
        Segments segmentsAttendus;
    };
    // Plain text inserted with a count of 0 takes the set of the character before it, or of the
    // first character at position 0; with a count above 0 it takes the set of the first character
    // replaced. Attributed replacements keep their own. What follows moves with its characters:
    // removing [1,3) from a run [2,5) leaves two characters, now at [1,3). Entities are decoded in
    // a single pass, so "&amp;lt;" stops at "&lt;". The no-break space counts as a blank.
    std::vector<Cas> const cas = {
        {"insertion takes the set before it", u"abcdef", {{0, 3, 1}, {3, 6, 2}},
         [](C &c) { c.Remplace(3, 0, nbk::ChaineN(u"XY")); }, u"abcXYdef", {{0, 5, 1}, {5, 8, 2}}},
        {"replacement takes the set of the first replaced", u"abcdef", {{0, 3, 1}, {3, 6, 2}},
         [](C &c) { c.Remplace(3, 1, nbk::ChaineN(u"XY")); }, u"abcXYef", {{0, 3, 1}, {3, 7, 2}}},
        {"insertion at the start takes the first set", u"abcdef", {{0, 3, 1}},
         [](C &c) { c.Remplace(0, 0, nbk::ChaineN(u"XY")); }, u"XYabcdef", {{0, 5, 1}}},
        {"attributed replacement brings its segments", u"abcdef", {{0, 6, 1}},
         [](C &c) { c.Remplace(2, 2, Fabrique<C>(u"XYZ", {{1, 2, 4}})); }, u"abXYZef",
         {{0, 2, 1}, {3, 4, 4}, {5, 7, 1}}},
        {"replacement of equal length", u"abcdef", {{0, 6, 1}},
         [](C &c) { c.Remplace(2, 2, C(Texte<C>(u"XY"))); }, u"abXYef", {{0, 2, 1}, {4, 6, 1}}},
        {"removal cuts and moves back", u"abcdef", {{2, 5, 1}}, [](C &c) { c.EnleveIntervalle(1, 2); }, u"adef",
         {{1, 3, 1}}},
        {"removal at the start", u"abcdef", {{0, 2, 1}, {3, 5, 2}}, [](C &c) { c.EnleveDebut(3); }, u"def",
         {{0, 2, 2}}},
        {"removal at the end", u"abcdef", {{0, 2, 1}, {3, 5, 2}}, [](C &c) { c.EnleveFin(2); }, u"abcd",
         {{0, 2, 1}, {3, 4, 2}}},
        {"entities decode once", u"&amp;lt;", {}, [](C &c) { c.DecodeCaracteresReservesHTML(); }, u"&lt;", {}},
        {"every entity", u"&lt;&gt;&quot;&#x27;&#x2F;&amp;", {},
         [](C &c) { c.DecodeCaracteresReservesHTML(); }, u"<>\"'/&", {}},
        {"trailing and leading blanks", u"  ab ", {{0, 5, 1}}, [](C &c) { c.NettoieBlancs(); }, u"ab", {{0, 2, 1}}},
        {"only blanks", u"   ", {{0, 3, 1}}, [](C &c) { c.NettoieBlancs(); }, u"", {}},
        {"interior blanks stay", u"\ta b\u00A0", {{1, 4, 2}}, [](C &c) { c.NettoieBlancs(); }, u"a b",
         {{0, 3, 2}}},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        C s = Fabrique<C>(c.texte, c.segments);
        c.operation(s);
        EXPECT_EQ(UnitesDe(s), c.attendu);
        EXPECT_EQ(SegmentsDe(s), c.segmentsAttendus);
    }
}

TYPED_TEST(AttributsDeuxInstances, Substrings)
{
    using C = TypeParam;
    C s = Fabrique<C>(u"abcdefgh", {{0, 4, 1}, {4, 8, 2}});
    C sous = s.SousChaine(2, 3);
    EXPECT_EQ(UnitesDe(sous), u"cde");
    // The range [2,5) is cut from both segments and renumbered from 0: [2,4) becomes [0,2) and
    // [4,5) becomes [2,3).
    EXPECT_EQ(SegmentsDe(sous), (Segments{{0, 2, 1}, {2, 3, 2}}));
    C tout = s.SousChaine(0, s.Longueur());
    EXPECT_EQ(UnitesDe(tout), u"abcdefgh");
    EXPECT_EQ(SegmentsDe(tout), SegmentsDe(s));
    // A start equal to the length is valid with a count of 0 and gives an empty string without
    // segments.
    EXPECT_TRUE(s.SousChaine(s.Longueur(), 0).EstVide());
    EXPECT_TRUE(s.SousChaine(s.Longueur(), 0).Attributs().empty());
    // With the start alone, the substring runs to the end of the text.
    C fin = s.SousChaine(5);
    EXPECT_EQ(UnitesDe(fin), u"fgh");
    EXPECT_EQ(SegmentsDe(fin), (Segments{{0, 3, 2}}));
}

// ---- Where the two instances differ ----

TEST(AttributsChaineN, ReplacedCharacterKeepsTheSetAndEntitiesTakeTheirFirstSet)
{
    auto s = Fabrique<ChaineNAvecAttributs>(u"abcdef", {{3, 4, 2}});
    // Replacing by a single character, in this instance, keeps the set of the character it
    // replaces.
    s.Remplace(3, 1, u'Z');
    EXPECT_EQ(UnitesDe(s), u"abcZef");
    EXPECT_EQ(SegmentsDe(s), (Segments{{3, 4, 2}}));

    auto h = Fabrique<ChaineNAvecAttributs>(u"a&lt;b", {{1, 5, 1}});
    // The four characters of "&lt;" shrink to one, which takes the set of the first of them. The
    // run [1,5) therefore becomes [1,2).
    h.DecodeCaracteresReservesHTML();
    EXPECT_EQ(UnitesDe(h), u"a<b");
    EXPECT_EQ(SegmentsDe(h), (Segments{{1, 2, 1}}));
}

TEST(AttributsUniChaine, ReplacedCharacterAndDecodedEntitiesCarryNoSet)
{
    auto s = Fabrique<UniChaineAvecAttributs>(u"abcdef", {{3, 4, 2}});
    // The same call in this instance gives the new character no set. The only segment covered just
    // that character, so the map ends up empty.
    s.Remplace(3, 1, u'Z');
    EXPECT_EQ(UnitesDe(s), u"abcZef");
    EXPECT_EQ(SegmentsDe(s), Segments{});

    auto h = Fabrique<UniChaineAvecAttributs>(u"a&lt;bc", {{1, 6, 1}});
    // The run [1,6) covered the entity and the "b". The decoded "<" carries no set, so only the
    // "b" keeps its own, now at position 2.
    h.DecodeCaracteresReservesHTML();
    EXPECT_EQ(UnitesDe(h), u"a<bc");
    EXPECT_EQ(SegmentsDe(h), (Segments{{2, 3, 1}}));
}

TEST(AttributsChaineN, FailedEditsLeaveTheStringAsItWas)
{
    // Each call fails on a different bound: a start of 7 in six characters, an end of 4 + 5 = 9,
    // nine characters removed from six, and an end of 1 + 5 = 6 in an argument of two. Text and
    // map are compared after all four, so none may have changed either before throwing.
    auto s = Fabrique<ChaineNAvecAttributs>(u"abcdef", {{1, 3, 1}});
    EXPECT_THROW(s.Remplace(7, 1, nbk::ChaineN(u"x")), nbk::exceptions::IndexHorsBorne);
    EXPECT_THROW(s.EnleveIntervalle(4, 5), nbk::exceptions::IndexHorsBorne);
    EXPECT_THROW(s.EnleveFin(9), nbk::exceptions::IndexHorsBorne);
    EXPECT_THROW(s.AjouteSousChaine(Fabrique<ChaineNAvecAttributs>(u"xy", {{0, 2, 4}}), 1, 5),
                 nbk::exceptions::IndexHorsBorne);
    EXPECT_EQ(UnitesDe(s), u"abcdef");
    EXPECT_EQ(SegmentsDe(s), (Segments{{1, 3, 1}}));
}

TYPED_TEST(AttributsDeuxInstances, PositionTables)
{
    using C = TypeParam;
    using P = typename C::P;
    C source = Fabrique<C>(u"abcd", {{1, 3, 1}});
    C cible = Fabrique<C>(u"ABCDEF", {{0, 6, 8}});
    // Entry i of the table is the place in this text of position i of the source, with one more
    // entry for the source's end. The segment [1,3) goes to [table[1], table[3]), that is [1,4).
    // The target's former set 8 is discarded, not combined.
    cible.PrendsAttributs(source, typename C::ListePositions{P(0), P(1), P(2), P(4), P(5)});
    EXPECT_EQ(SegmentsDe(cible), (Segments{{1, 4, 1}}));

    cible.MetsAttribut(0, 1, 8);
    // The segment's end, 3, needs a fourth entry, and this table stops at index 2.
    EXPECT_EQ(ExplicationHorsBorne([&] {
                  cible.PrendsAttributs(source, typename C::ListePositions{P(0), P(1), P(2)});
              }),
              "index=3 min=0 max=2");
    // Unlike the range edits, this one does not restore the target on failure: the set 8 put on
    // just before is already gone.
    EXPECT_TRUE(cible.Attributs().empty());

    // A mapped end past this text; the earlier segments stay.
    C deux = Fabrique<C>(u"abcd", {{0, 1, 2}, {2, 3, 1}});
    // The first segment maps to [0,1) and is stored. The second maps to [2,9), past the six
    // characters, and throws.
    EXPECT_EQ(ExplicationHorsBorne([&] {
                  cible.PrendsAttributs(deux, typename C::ListePositions{P(0), P(1), P(2), P(9)});
              }),
              "index=9 min=0 max=6");
    EXPECT_EQ(SegmentsDe(cible), (Segments{{0, 1, 2}}));
}

TEST(AttributsConversions, BetweenTheTwoInstances)
{
    // Both classes number positions by UTF-16 unit, and the accented letter is one unit, so
    // segments cross in either direction with their positions unchanged.
    auto u = Fabrique<UniChaineAvecAttributs>(u"h\u00E9llo", {{0, 2, 1}, {3, 5, 6}});
    nbk::ChaineNAvecAttributs n = T(u);
    EXPECT_EQ(UnitesDe(n), u"h\u00E9llo");
    EXPECT_EQ(SegmentsDe(n), (Segments{{0, 2, 1}, {3, 5, 6}}));
    UniChaineAvecAttributs retour = T(n);
    EXPECT_EQ(UnitesDe(retour), u"h\u00E9llo");
    EXPECT_EQ(SegmentsDe(retour), SegmentsDe(u));

    // The int instance checks only the end: a segment before position 0 can be
    // made there, and does not survive the conversion.
    auto negatif = Fabrique<UniChaineAvecAttributs>(u"abcd");
    // The end is -2 + 3 = 1, which passes the only check made. Callers with signed positions must
    // keep the start from going below 0 themselves.
    negatif.MetsAttribut(-2, 3, 1);
    EXPECT_EQ(SegmentsDe(negatif), (Segments{{-2, 1, 1}}));
    // The segment is dropped whole and not clipped to its valid part [0,1).
    EXPECT_EQ(SegmentsDe(T(negatif)), Segments{});
}

// Gives the test a public way to call Afficher from inside a derived class. The call goes through
// this because the base depends on the template parameter, so a bare name would not be looked up
// there.
template <typename C>
struct SondeAffichage : C {
    using C::C;
    void AfficheDe() const { this->Afficher(); }
};

TYPED_TEST(AttributsDeuxInstances, DebugListing)
{
    using C = TypeParam;
    SondeAffichage<C> s(Texte<C>(u"abc"));
    s.MetsAttribut(0, 3, 1);
    s.MetsAttribut(2, 1, 2);
    ::testing::internal::CaptureStdout();
    s.AfficheDe();
    // The listing has the text first, then one line per segment as a half-open range and its set
    // in decimal. Position 2 has both bits, hence 3.
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "la chaine est : abc\n[0,2) : 1\n[2,3) : 3\n");
}

TEST(AttributsCorrespondance, CopyMoveAndMissingKeys)
{
    using Table = nbk::ChaineNAvecAttributs::Correspondance;
    Table table;
    table.Insere(1, nbk::ChaineN(u"i"));
    table.Insere(2, nbk::ChaineN(u"b"));
    Table copie(table);
    EXPECT_EQ(copie.BalisePourAttribut(2), nbk::ChaineN(u"b"));
    // The lookup is by whole key. 3 is not taken apart into 1 and 2, and a key that was not
    // inserted gives an empty name.
    EXPECT_TRUE(copie.BalisePourAttribut(3).EstVide());
    Table deplacee(std::move(copie));
    EXPECT_EQ(deplacee.BalisePourAttribut(1), nbk::ChaineN(u"i"));
    // A table that was moved from answers as if it had no entries.
    EXPECT_TRUE(copie.BalisePourAttribut(1).EstVide());
    Table autre;
    autre = deplacee;
    // Changes the table that autre was copied from. The copy must still answer "i", and takes "em"
    // only with the move below.
    deplacee.InsereOuRemplace(1, nbk::ChaineN(u"em"));
    EXPECT_EQ(autre.BalisePourAttribut(1), nbk::ChaineN(u"i"));
    autre = std::move(deplacee);
    EXPECT_EQ(autre.BalisePourAttribut(1), nbk::ChaineN(u"em"));
    Table &meme = autre;
    // Self-assignment through a reference must not clear the entries before they are copied.
    autre = meme;
    EXPECT_EQ(autre.BalisePourAttribut(2), nbk::ChaineN(u"b"));
}

} // namespace
