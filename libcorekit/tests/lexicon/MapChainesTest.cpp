/*
 * Converts text between an external and an internal form and checks that positions, edits and
 * attributes stay aligned. Small converters report replacements through callbacks; a map sorts
 * them out, builds the other form and keeps blocks that tie intervals of both sides together. A
 * conversion has to run before positions are asked for or edits are made, since it is what fills
 * the blocks. Later tests carry edits through one map and then through a chain, where the internal
 * side of each map is the external side of the next, and finally through a string edited by its
 * initial positions.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "../strings/AttributsFixtures.h"
#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/lexicon/ConvertisseurUnicode.h"
#include "libcorekit/lexicon/MapChaines.h"

using nbk::ChaineN;
using nbk::MapPos;
using I = MapPos::Intervalle;
using A = nbk::ChaineTemplateAvecAttributs<ChaineN>;
using attributs::Segments;

namespace {

ChaineN N(std::u16string_view v) { return ChaineN(v); }

struct Rapport {
    I intervalle;
    std::u16string texte;
    // Attributes used when a test gives none: the stretch is not one for one, but it may be
    // replaced.
    MapPos::Attributs attributs{false, true};
};

struct Style {
    I intervalle;
    uint32_t style;
};

// Reports a fixed list of replacements and styles, whatever the text: the order
// and overlaps the string map must sort out are written in the test.
template <typename T>
class ConvertisseurListe : public nbk::MapChaines<T>::Convertisseur {
public:
    using Base = typename nbk::MapChaines<T>::Convertisseur;
    ConvertisseurListe(std::vector<Rapport> rapports, bool plusLong = false, std::vector<Style> styles = {})
        : rapports(std::move(rapports)), styles(std::move(styles))
    {
        // The base class depends on T, so the member is found only through this->.
        this->preferePlusLong = plusLong;
    }
    void ConvertisExterneAInterne(T const &, typename nbk::MapChaines<T>::CallbackRemplacement const &rappel,
                                  typename nbk::MapChaines<T>::CallbackStyle const &style) override
    {
        // Intervals are passed on as written, even reversed or outside the text, so refusing them
        // is left to the map under test.
        for (Style const &s : styles)
            style(s.intervalle, s.style);
        for (Rapport const &r : rapports)
            rappel(r.intervalle, N(r.texte), r.attributs);
    }
    // The sequential route has no style callback, so the styles of the list are not reported here.
    void ConvertisSequentiellement(T const &, typename nbk::MapChaines<T>::CallbackRemplacement const &rappel) override
    {
        for (Rapport const &r : rapports)
            rappel(r.intervalle, N(r.texte), r.attributs);
    }

private:
    std::vector<Rapport> rapports;
    std::vector<Style> styles;
};

// Replaces every occurrence of one text by another (external to internal) and
// back, as an escape filter does; the replaced stretches are not replaceable.
template <typename T>
class ConvertisseurTable : public nbk::MapChaines<T>::Convertisseur {
public:
    using Base = typename nbk::MapChaines<T>::Convertisseur;
    ConvertisseurTable(std::u16string externe, std::u16string interne)
        : externe(std::move(externe)), interne(std::move(interne))
    {
    }
    void ConvertisExterneAInterne(T const &t, typename nbk::MapChaines<T>::CallbackRemplacement const &rappel,
                                  typename nbk::MapChaines<T>::CallbackStyle const &) override
    {
        // The traits give the plain characters of T, so one search serves both plain and
        // attributed strings.
        Parcours(nbk::TraitsMapChaines<T>::Texte(t), externe, interne, rappel);
    }
    void ConvertisInterneAExterne(T const &t, typename nbk::MapChaines<T>::CallbackRemplacement const &rappel,
                                  typename nbk::MapChaines<T>::CallbackStyle const &) override
    {
        // The same search with the two texts exchanged makes the way back.
        Parcours(nbk::TraitsMapChaines<T>::Texte(t), interne, externe, rappel);
    }

private:
    static void Parcours(std::u16string_view t, std::u16string const &de, std::u16string const &vers,
                         typename nbk::MapChaines<T>::CallbackRemplacement const &rappel)
    {
        // The search resumes after the match, so intervals come out in ascending order without
        // overlap: "&amp;&amp;" reports [0, 5) and [5, 10). The text searched for must not be
        // empty, because it would be found at the same place forever.
        for (std::size_t p = t.find(de); p != std::u16string_view::npos; p = t.find(de, p + de.size()))
            rappel({int32_t(p), int32_t(p + de.size())}, N(vers), {false, false});
    }
    std::u16string externe, interne;
};

using Map = nbk::MapChaines<ChaineN>;
using Suite = nbk::SuiteDeMapChaines<ChaineN>;
// Attributes expected on stretches copied unchanged: one for one and replaceable.
constexpr MapPos::Attributs kUn{true, true};
constexpr MapPos::Attributs kBloque{false, false};

std::u16string U(ChaineN const &c) { return std::u16string(c.Prete()); }

} // namespace

// ---- Mode positions kept ----

TEST(MapChaines, PositionsKeptFillWithBellsAndHideUnderLongerTexts)
{
    struct Cas {
        char const *nom;
        std::vector<Rapport> rapports;
        std::u16string attendu;
    };
    // A shorter text is set against the end of its interval and bells fill what is before it: "xy"
    // over [3, 8) gives three bells, then "xy". A text that does not fit is replaced by bells
    // alone. In the last row "a" lands at 3, then the second replacement covers [3, 5) and
    // overwrites it with a bell.
    std::vector<Cas> const cas = {
        {"shorter text ends the interval", {{{3, 8}, u"xy"}}, u"012\a\a\axy89"},
        {"longer text hides its interval", {{{3, 4}, u"xyz"}}, u"012\a456789"},
        {"insertion changes nothing", {{{3, 3}, u"xyz"}}, u"0123456789"},
        {"deletion", {{{3, 5}, u""}}, u"012\a\a56789"},
        {"same length", {{{0, 2}, u"ab"}}, u"ab23456789"},
        {"applied in the order received", {{{2, 4}, u"a"}, {{3, 5}, u"b"}}, u"01\a\ab56789"},
    };
    for (Cas const &c : cas) {
        ConvertisseurListe<ChaineN> convertisseur(c.rapports);
        Map map(&convertisseur, Map::ModePositionsConservees);
        ChaineN const sortie = map.ConvertisExterneAInterne(N(u"0123456789"));
        EXPECT_EQ(U(sortie), c.attendu) << c.nom;
        // Both sides have the same positions in this mode, so no block is needed and position 7
        // answers 7 even next to a replacement.
        EXPECT_TRUE(map.DonneMapPos().PreteBlocs().empty()) << c.nom;
        EXPECT_EQ(map.LongueurInterne(), 10) << c.nom;
        EXPECT_EQ(map.PosExterneAInterne(7, MapPos::PosDebut), 7) << c.nom;
    }
}

// ---- Mode normal: choice among replacements ----

TEST(MapChaines, NormalModeChoosesAmongOverlappingReplacements)
{
    struct Cas {
        char const *nom;
        std::vector<Rapport> rapports;
        bool plusLong;
        std::u16string attendu;
        // A block holds the external interval, then the internal one, then the attributes: {2, 5,
        // 2, 3} ties external [2, 5) to the single internal character at 2.
        std::vector<MapPos::Bloc> blocs;
    };
    // Candidates are taken by start, not in the order reported. At the same start the one that
    // ends first wins, as "A" over [2, 5) does though "B" was reported before it, unless the
    // longest is preferred. A candidate starting inside a chosen interval is dropped, but one
    // starting exactly at its end is kept, which is why "I" at 7 follows "B" over [2, 7). Only two
    // overlapping deletions merge: [2, 4) and [3, 6) become [2, 6).
    std::vector<Cas> const cas = {
        {"first at a start wins",
         {{{2, 7}, u"B"}, {{2, 5}, u"A"}},
         false,
         u"01A56789",
         {{0, 2, 0, 2, kUn}, {2, 5, 2, 3, {false, true}}, {5, 10, 3, 8, kUn}}},
        {"longest at a start wins",
         {{{2, 5}, u"A"}, {{2, 7}, u"B"}},
         true,
         u"01B789",
         {{0, 2, 0, 2, kUn}, {2, 7, 2, 3, {false, true}}, {7, 10, 3, 6, kUn}}},
        {"inside the longest skipped, an insertion at its end kept",
         {{{2, 7}, u"B"}, {{3, 4}, u"C"}, {{7, 7}, u"I"}, {{2, 5}, u"A"}},
         true,
         u"01BI789",
         {{0, 2, 0, 2, kUn}, {2, 7, 2, 3, {false, true}}, {7, 7, 3, 4, {false, true}}, {7, 10, 4, 7, kUn}}},
        {"an insertion before the longest at the same start",
         {{{2, 2}, u"I"}, {{2, 5}, u"A"}, {{2, 7}, u"B"}},
         true,
         u"01IB789",
         {{0, 2, 0, 2, kUn}, {2, 2, 2, 3, {false, true}}, {2, 7, 3, 4, {false, true}}, {7, 10, 4, 7, kUn}}},
        {"overlapping later start dropped",
         {{{4, 6}, u"X"}, {{2, 5}, u"A"}},
         false,
         u"01A56789",
         {{0, 2, 0, 2, kUn}, {2, 5, 2, 3, {false, true}}, {5, 10, 3, 8, kUn}}},
        {"two deletions joined",
         {{{3, 6}, u""}, {{2, 4}, u""}},
         false,
         u"016789",
         {{0, 2, 0, 2, kUn}, {2, 6, 2, 2, {false, true}}, {6, 10, 2, 6, kUn}}},
        {"a deletion does not absorb a later replacement",
         {{{2, 4}, u""}, {{3, 6}, u"Z"}},
         false,
         u"01456789",
         {{0, 2, 0, 2, kUn}, {2, 4, 2, 2, {false, true}}, {4, 10, 2, 8, kUn}}},
        {"outside the text left out",
         {{{8, 12}, u"X"}, {{-1, 1}, u"Y"}, {{5, 4}, u"W"}, {{9, 10}, u"Z"}},
         false,
         u"012345678Z",
         {{0, 9, 0, 9, kUn}, {9, 10, 9, 10, {false, true}}}},
    };
    for (Cas const &c : cas) {
        ConvertisseurListe<ChaineN> convertisseur(c.rapports, c.plusLong);
        Map map(&convertisseur, Map::ModeNormal);
        // The conversion fills the map, so it has to come before the blocks are read.
        EXPECT_EQ(U(map.ConvertisExterneAInterne(N(u"0123456789"))), c.attendu) << c.nom;
        EXPECT_EQ(map.DonneMapPos().PreteBlocs(), c.blocs) << c.nom;
        EXPECT_TRUE(map.DonneMapPos().VerifieIntegrite()) << c.nom;
    }
}

TEST(MapChaines, QuickSequentialConversionTakesReplacementsAsTheyCome)
{
    // The one behind the cursor is ignored; nothing is sorted.
    ConvertisseurListe<ChaineN> convertisseur({{{1, 3}, u"X"}, {{2, 4}, u"Y"}, {{5, 5}, u"I"}, {{6, 8}, u""}});
    Map map(&convertisseur, Map::ModeNormal);
    // After "X" the cursor is at 3, so "Y", which starts at 2, is passed over. "I" goes in before
    // the 5, and the deletion removes 6 and 7.
    EXPECT_EQ(U(map.ConversionRapideSequentielleSansStyle(N(u"0123456789"))), u"0X34I589");
    EXPECT_EQ(map.LongueurExterne(), 10);
    EXPECT_EQ(map.LongueurInterne(), 8);
    // Internal 6 and 7 hold the final "89", which external positions 8 and 9 hold.
    EXPECT_EQ(map.IntervalleInterneAExterne({6, 8}), (I{8, 10}));
}

// ---- Attributed text ----

TEST(MapChaines, AttributedReplacementsTakeTheSetOfTheirPlace)
{
    // a b c d e f g h: 1 over [0, 2), 2 over [4, 5).
    A const source = attributs::Fabrique<A>(u"abcdefgh", {{0, 2, 1}, {4, 5, 2}});
    // "X" at 5 is reported before "W" at 4, so this also covers sorting in the attributed form.
    // The style 8 applies to [2, 4), which has no set in the source.
    ConvertisseurListe<A> convertisseur({{{0, 0}, u"Y"}, {{5, 5}, u"X"}, {{4, 4}, u"W"}, {{6, 8}, u"Z"}}, false,
                                        {{{2, 4}, 8}});
    nbk::MapChaines<A> map(&convertisseur, nbk::MapChaines<A>::ModeNormal);
    A const sortie = map.ConvertisExterneAInterne(source);
    // Y at 0 takes the set of position 0; W at 4 that of position 3 (styled 8);
    // X at 5 that of position 4; Z replacing [6, 8) that of position 6 (none).
    EXPECT_EQ(sortie.Chaine(), N(u"YabcdWeXfZ"));
    // An inserted character that takes the set of its neighbour extends that segment: "Y", "a" and
    // "b" form the single segment [0, 3).
    EXPECT_EQ(attributs::SegmentsDe(sortie), (Segments{{0, 3, 1}, {3, 6, 8}, {6, 8, 2}}));
    EXPECT_EQ(attributs::SegmentsDe(source), (Segments{{0, 2, 1}, {4, 5, 2}})) << "the input is not styled";

    // A style that crosses an end of the text is dropped whole, not cut to fit: [6, 9) leaves
    // positions 6 and 7 unstyled although they exist.
    ConvertisseurListe<A> horsTexte({}, false, {{{6, 9}, 8}, {{-1, 2}, 8}, {{3, 2}, 8}});
    nbk::MapChaines<A> map2(&horsTexte, nbk::MapChaines<A>::ModeNormal);
    EXPECT_EQ(attributs::SegmentsDe(map2.ConvertisExterneAInterne(source)), attributs::SegmentsDe(source))
        << "styles outside the text are left out";
}

TEST(MapChaines, AttributedPositionsKeptFillTakesTheSetOfThePlace)
{
    A const source = attributs::Fabrique<A>(u"0123456789", {{3, 8, 4}});
    ConvertisseurListe<A> convertisseur({{{3, 8}, u"xy"}});
    nbk::MapChaines<A> map(&convertisseur, nbk::MapChaines<A>::ModePositionsConservees);
    A const sortie = map.ConvertisExterneAInterne(source);
    EXPECT_EQ(sortie.Chaine(), N(u"012\a\a\axy89"));
    // The three bells and "xy" all carry the set 4 of the interval they fill, so the segment keeps
    // its bounds.
    EXPECT_EQ(attributs::SegmentsDe(sortie), (Segments{{3, 8, 4}}));
}

TEST(MapChaines, AttributedNormalisationKeepsSegmentsInStep)
{
    struct Cas {
        char const *nom;
        std::u16string texte;
        Segments segments;
        std::u16string attendu;
        Segments attendus;
    };
    // Composition can shorten the text, and the segments must follow. In the third row three units
    // become one, so the segment [4, 8) moves back by two to [2, 6). In the second row the marks
    // are reordered and two characters remain; both take set 1 from the "e", and the segment with
    // set 2 disappears.
    std::vector<Cas> const cas = {
        {"run inside one segment", u"ae\u0301b", {{0, 1, 1}, {1, 3, 2}, {3, 4, 4}}, u"a\u00E9b",
         {{0, 1, 1}, {1, 2, 2}, {2, 3, 4}}},
        {"run across segments takes its first character's set", u"xe\u0301\u0323y", {{1, 2, 1}, {2, 4, 2}},
         u"x\u1EB9\u0301y", {{1, 3, 1}}},
        {"segments after a shrinking run move back", u"A\u030A\u0301 caf\u00E9", {{4, 8, 2}},
         u"\u01FA caf\u00E9", {{2, 6, 2}}},
        {"composed text unchanged", u"\u00E9t\u00E9", {{0, 3, 1}}, u"\u00E9t\u00E9", {{0, 3, 1}}},
        {"no segment", u"e\u0301t\u00E9", {}, u"\u00E9t\u00E9", {}},
        {"empty", u"", {}, u"", {}},
    };
    for (Cas const &c : cas) {
        A chaine = attributs::Fabrique<A>(c.texte, c.segments);
        chaine.NormaliseNFC();
        EXPECT_EQ(U(chaine.Chaine()), c.attendu) << c.nom;
        EXPECT_EQ(attributs::SegmentsDe(chaine), c.attendus) << c.nom;
        EXPECT_EQ(chaine.Chaine(), N(c.texte).NormaliseNFC()) << c.nom << ": the plain text as ChaineN's";
    }

    // The UniChaine instance is left as it is.
    auto u = attributs::Fabrique<nbk::UniChaineAvecAttributs>(u"e\u0301", {{0, 2, 1}});
    u.NormaliseNFC();
    EXPECT_EQ(u.Chaine(), UniChaine(std::u16string_view(u"e\u0301")));
    EXPECT_EQ(attributs::SegmentsDe(u), (Segments{{0, 2, 1}}));
}

// ---- Edits carried through one map ----

TEST(MapChaines, ExternalEditCarriedToBothForms)
{
    ConvertisseurTable<ChaineN> echappe(u"&amp;", u"&");
    Map map(&echappe, Map::ModeNormal);
    // The edits below need the blocks built by this conversion, so the test stops here if it goes
    // wrong.
    ASSERT_EQ(U(map.ConvertisExterneAInterne(N(u"a &amp; b"))), u"a & b");

    // "a" becomes "x&amp;y": the internal side receives "x&y".
    Map::Remplacement const interne = map.Remplace2CotesSelonPosExternes({{0, 1}, N(u"x&amp;y"), MapPos::InsertionParDefaut});
    // The interval returned is in internal positions from before the edit, ready to be applied to
    // a copy of the internal text that has not changed yet.
    EXPECT_EQ(interne.intervalle, (I{0, 1}));
    EXPECT_EQ(U(interne.texte), u"x&y");
    EXPECT_EQ(map.LongueurExterne(), 15); // "x&amp;y &amp; b"
    EXPECT_EQ(map.LongueurInterne(), 7);  // "x&y & b"
    EXPECT_TRUE(map.DonneMapPos().VerifieIntegrite());
    // Both escapes map exactly onto their ampersands, the old one shifted.
    bool inexact = true;
    EXPECT_EQ(map.IntervalleExterneAInterne({1, 6}, MapPos::InsertionParDefaut, &inexact), (I{1, 2}));
    EXPECT_FALSE(inexact);
    EXPECT_EQ(map.IntervalleExterneAInterne({8, 13}, MapPos::InsertionParDefaut, &inexact), (I{4, 5}));
    EXPECT_FALSE(inexact);
    // The converter marks its escapes as not replaceable, and the mark moves with the block when
    // the text before it grows. The plain "b" at 14 stays replaceable.
    EXPECT_FALSE(map.IntervalleExterneRemplacable({8, 13}));
    EXPECT_TRUE(map.IntervalleExterneRemplacable({14, 15}));

    // An insertion after the last character.
    Map::Remplacement const fin = map.Remplace2CotesSelonPosExternes({{15, 15}, N(u"!"), MapPos::InsertionParDefaut});
    // Position 15 is the end of the external text, which corresponds to 7, the end of the internal
    // one.
    EXPECT_EQ(fin.intervalle, (I{7, 7}));
    EXPECT_EQ(map.LongueurExterne(), 16);
    EXPECT_EQ(map.LongueurInterne(), 8);
}

TEST(MapChaines, InternalEditCarriedToBothForms)
{
    ConvertisseurTable<ChaineN> echappe(u"&amp;", u"&");
    Map map(&echappe, Map::ModeNormal);
    map.ConvertisExterneAInterne(N(u"a &amp; b"));
    // Internal "b" becomes "c&": the external side receives "c&amp;".
    Map::Remplacement const externe = map.Remplace2CotesSelonPosInternes({{4, 5}, N(u"c&"), MapPos::InsertionParDefaut});
    // External "b" is at 8, four further than inside, because "&amp;" takes five characters for
    // one.
    EXPECT_EQ(externe.intervalle, (I{8, 9}));
    EXPECT_EQ(U(externe.texte), u"c&amp;");
    EXPECT_EQ(map.LongueurExterne(), 14);
    EXPECT_EQ(map.LongueurInterne(), 6);
    // The new text is converted with blocks of its own, so the "&" just typed maps to its whole
    // escape [9, 14), and the older one keeps [2, 7).
    EXPECT_EQ(map.IntervalleInterneAExterne({5, 6}), (I{9, 14}));
    EXPECT_EQ(map.IntervalleInterneAExterne({2, 3}), (I{2, 7}));
    EXPECT_TRUE(map.DonneMapPos().VerifieIntegrite());
}

TEST(MapChaines, EditsInsideAReplacementAreRefusedUnchanged)
{
    ConvertisseurTable<ChaineN> echappe(u"&amp;", u"&");
    Map map(&echappe, Map::ModeNormal);
    map.ConvertisExterneAInterne(N(u"a &amp; b"));
    // Taken before the attempts, to show that a refused edit leaves not even a partial change.
    std::vector<MapPos::Bloc> const avant = map.DonneMapPos().PreteBlocs();

    struct Cas {
        char const *nom;
        I intervalle;
    };
    // The escape covers external [2, 7). A bound strictly inside it has no internal position of
    // its own, so the edit cannot be expressed on the other side.
    for (Cas const &c : std::vector<Cas>{{"start inside", {3, 8}}, {"end inside", {0, 4}}, {"both inside", {3, 5}}}) {
        try {
            map.Remplace2CotesSelonPosExternes({c.intervalle, N(u"z"), MapPos::InsertionParDefaut});
            // This records the failure without leaving the test, so the remaining intervals are
            // still tried.
            ADD_FAILURE() << c.nom << ": accepted";
        } catch (MapPos::ExceptionPosIncorrecte const &e) {
            EXPECT_EQ(e.Message(), UniChaine(std::u16string_view(u"MapChaines : Remplace sur positions pas un pour un")))
                << c.nom;
        }
        EXPECT_EQ(map.DonneMapPos().PreteBlocs(), avant) << c.nom;
        try {
            map.RemplacementExterneAInterne({c.intervalle, N(u"z"), MapPos::InsertionParDefaut});
            ADD_FAILURE() << c.nom << ": translated";
        } catch (MapPos::ExceptionPosIncorrecte const &e) {
            EXPECT_EQ(e.Message(),
                      UniChaine(std::u16string_view(u"MapChaines : ConvertisRemplacement sur positions pas un pour un")))
                << c.nom;
        }
    }
    // The text has nine characters, so an interval ending at 10 is out of range, which is a
    // different exception from a bound inside a replacement.
    EXPECT_THROW(map.Remplace2CotesSelonPosExternes({{8, 10}, N(u"z"), MapPos::InsertionParDefaut}),
                 nbk::exceptions::IndexHorsBorne);
    EXPECT_EQ(map.DonneMapPos().PreteBlocs(), avant);
}

TEST(MapChaines, TranslatingAnEditLeavesTheMapAlone)
{
    ConvertisseurTable<ChaineN> echappe(u"&amp;", u"&");
    Map map(&echappe, Map::ModeNormal);
    map.ConvertisExterneAInterne(N(u"a &amp; b"));
    std::vector<MapPos::Bloc> const avant = map.DonneMapPos().PreteBlocs();

    // The interval covers the escape exactly, so it can be translated although the converter marks
    // it as not replaceable. The text is converted too, and the insertion mode is handed on
    // unchanged.
    Map::Remplacement const r = map.RemplacementExterneAInterne({{2, 7}, N(u"&amp;&amp;"), MapPos::InsertionApres});
    EXPECT_EQ(r.intervalle, (I{2, 3}));
    EXPECT_EQ(U(r.texte), u"&&");
    EXPECT_EQ(r.insertion, MapPos::InsertionApres);
    // Translation works both ways and only answers what the edit would be on the other side; the
    // unchanged blocks below show that neither call applied it.
    Map::Remplacement const e = map.RemplacementInterneAExterne({{4, 5}, N(u"&"), MapPos::InsertionParDefaut});
    EXPECT_EQ(e.intervalle, (I{8, 9}));
    EXPECT_EQ(U(e.texte), u"&amp;");
    EXPECT_EQ(map.DonneMapPos().PreteBlocs(), avant);
}

TEST(MapChaines, PositionsKeptEditsLandOnBothSides)
{
    ConvertisseurTable<ChaineN> echappe(u"&amp;", u"&");
    Map map(&echappe, Map::ModePositionsConservees);
    map.ConvertisExterneAInterne(N(u"a &amp; b"));
    // The interval cuts through the escape, which the normal mode would refuse. Here both sides
    // have the same positions, so any bound is exact.
    Map::Remplacement const r{{3, 5}, N(u"&amp;"), MapPos::InsertionParDefaut};
    Map::Remplacement const interne = map.Remplace2CotesSelonPosExternes(r);
    EXPECT_EQ(interne.intervalle, r.intervalle);
    EXPECT_EQ(interne.texte, r.texte) << "the same text lands on both sides";
    // Nine characters, less the two replaced, plus the five of "&amp;" put in without conversion,
    // make 12 on both sides.
    EXPECT_EQ(map.LongueurExterne(), 12);
    EXPECT_EQ(map.LongueurInterne(), 12);
    EXPECT_EQ(map.RemplacementExterneAInterne(r).texte, r.texte);
    EXPECT_EQ(map.PosExterneAInterne(11, MapPos::PosDebut), 11);
}

TEST(MapChaines, CopiesShareTheConverterAndKeepTheirOwnMap)
{
    // The maps keep a pointer to the converter, so it is declared first and outlives them and
    // their copies.
    ConvertisseurTable<ChaineN> echappe(u"&amp;", u"&");
    Map map(&echappe, Map::ModeNormal);
    map.ConvertisExterneAInterne(N(u"a &amp; b"));
    Map copie = map;
    copie.Remplace2CotesSelonPosExternes({{0, 1}, N(u"xyz"), MapPos::InsertionParDefaut});
    EXPECT_EQ(copie.DonneConvertisseur(), &echappe);
    // The copy grows from 9 to 11 when "xyz" replaces one character, while the original map stays
    // at 9.
    EXPECT_EQ(copie.LongueurExterne(), 11);
    EXPECT_EQ(map.LongueurExterne(), 9);
    Map deplacee = std::move(copie);
    EXPECT_EQ(deplacee.LongueurExterne(), 11);
    EXPECT_EQ(deplacee.DonneMode(), Map::ModeNormal);
}

// ---- Chains ----

TEST(SuiteDeMapChaines, EmptyChainIsTheIdentity)
{
    // With no map in the chain nothing is recorded: conversions, positions and edits come back as
    // given, but lengths stay 0 and no position is valid, not even 0. Replaceability is still
    // answered with true, since no map objects.
    Suite suite(Map::ModeNormal);
    EXPECT_EQ(U(suite.ConvertisExterneAInterne(N(u"texte"))), u"texte");
    EXPECT_EQ(U(suite.ConvertisInterneAExterne(N(u"texte"))), u"texte");
    EXPECT_EQ(suite.PosExterneAInterne(3, MapPos::PosDebut), 3);
    EXPECT_EQ(suite.PosInterneAExterne(3, MapPos::PosFin), 3);
    bool inexact = true;
    EXPECT_EQ(suite.IntervalleExterneAInterne({1, 4}, MapPos::InsertionParDefaut, &inexact), (I{1, 4}));
    EXPECT_FALSE(inexact);
    EXPECT_FALSE(suite.PosExterneValide(0));
    EXPECT_FALSE(suite.PosInterneValide(0));
    EXPECT_FALSE(suite.IntervalleExterneValide({0, 0}));
    EXPECT_FALSE(suite.IntervalleInterneValide({0, 0}));
    EXPECT_TRUE(suite.IntervalleExterneRemplacable({0, 3}));
    EXPECT_TRUE(suite.IntervalleInterneRemplacable({0, 3}));
    EXPECT_EQ(suite.LongueurExterne(), 0);
    EXPECT_EQ(suite.LongueurInterne(), 0);
    EXPECT_EQ(suite.DonneMapPos().LongueurExterne(), 0);
    EXPECT_TRUE(suite.DonneMapPos().PreteBlocs().empty());
    // The edit is returned as received, with no bounds to check it against.
    Suite::Remplacement const r = suite.Remplace2CotesSelonPosExternes({{1, 2}, N(u"x"), MapPos::InsertionParDefaut});
    EXPECT_EQ(r.intervalle, (I{1, 2}));
}

namespace {

// "coeur &amp; oeil" → "coeur & oeil" → "cœur & œil".
struct DeuxFiltres {
    ConvertisseurTable<ChaineN> echappe{u"&amp;", u"&"};
    ConvertisseurTable<ChaineN> ligature{u"oe", u"\u0153"};
    Suite suite{Map::ModeNormal};
    DeuxFiltres()
    {
        // The order of these calls is the order of conversion from external to internal: the
        // ligature filter sees text whose escapes are already replaced. The way back runs through
        // them in reverse.
        suite.AjouteConvertisseur(&echappe);
        suite.AjouteConvertisseur(&ligature);
    }
};

} // namespace

TEST(SuiteDeMapChaines, ConversionsAndQueriesRunThroughEveryMap)
{
    DeuxFiltres f;
    EXPECT_EQ(U(f.suite.ConvertisExterneAInterne(N(u"coeur &amp; oeil"))), u"c\u0153ur & \u0153il");
    EXPECT_EQ(f.suite.LongueurExterne(), 16);
    EXPECT_EQ(f.suite.LongueurInterne(), 10);

    // The composed map answers as the chain does.
    MapPos const composee = f.suite.DonneMapPos();
    EXPECT_TRUE(composee.VerifieIntegrite());
    EXPECT_EQ(composee.LongueurExterne(), 16);
    EXPECT_EQ(composee.LongueurInterne(), 10);
    struct Cas {
        I externe;
        I interne;
        bool inexact;
    };
    // External [12, 14) becomes [8, 10) after the escape filter, which removed four characters,
    // then [7, 8) after the ligature in "coeur" removed one more. An interval starting inside the
    // escape, as [7, 11) does, is widened to the whole "&" and reported as inexact.
    for (Cas const &c : std::vector<Cas>{{{6, 11}, {5, 6}, false},
                                         {{12, 14}, {7, 8}, false},
                                         {{1, 3}, {1, 2}, false},
                                         {{0, 16}, {0, 10}, false},
                                         {{7, 11}, {5, 6}, true},
                                         {{14, 16}, {8, 10}, false}}) {
        // Set to the opposite of the expected value, so a call that left the flag alone would
        // fail.
        bool inexact = !c.inexact;
        EXPECT_EQ(f.suite.IntervalleExterneAInterne(c.externe, MapPos::InsertionParDefaut, &inexact), c.interne)
            << c.externe.debut << "-" << c.externe.fin;
        EXPECT_EQ(inexact, c.inexact) << c.externe.debut << "-" << c.externe.fin;
        // The composed map goes from one end to the other without the middle text and has to give
        // the same interval.
        EXPECT_EQ(composee.IntervalleExterneAInterne(c.externe), c.interne);
    }
    EXPECT_EQ(f.suite.IntervalleInterneAExterne({7, 8}), (I{12, 14}));
    EXPECT_EQ(f.suite.PosInterneAExterne(8, MapPos::PosDebut), 14);
    EXPECT_EQ(f.suite.PosExterneAInterne(14, MapPos::PosDebut), 8);
    // Position 8 is inside "&amp;" and has no exact counterpart; 11 is just after it.
    EXPECT_FALSE(f.suite.PosExterneValide(8));
    EXPECT_TRUE(f.suite.PosExterneValide(11));
    EXPECT_TRUE(f.suite.IntervalleInterneValide({1, 2}));
    // The ampersand is in a block the escape filter marks as not replaceable; the
    // ligature too, in the second map only.
    EXPECT_FALSE(f.suite.IntervalleExterneRemplacable({6, 11}));
    // An interval is replaceable only if every map of the chain agrees. Here the first map sees
    // the plain characters "oe", and the refusal comes from the second.
    EXPECT_FALSE(f.suite.IntervalleExterneRemplacable({1, 3}));
    EXPECT_TRUE(f.suite.IntervalleExterneRemplacable({3, 5}));
    EXPECT_FALSE(f.suite.IntervalleInterneRemplacable({1, 2}));
    EXPECT_TRUE(f.suite.IntervalleInterneRemplacable({2, 4}));

    // And back.
    EXPECT_EQ(U(f.suite.ConvertisInterneAExterne(N(u"\u0153 & \u0153"))), u"oe &amp; oe");
}

TEST(SuiteDeMapChaines, EditsPassFromMapToMap)
{
    DeuxFiltres f;
    f.suite.ConvertisExterneAInterne(N(u"coeur &amp; oeil"));
    // External "il" becomes "oe&amp;": the first map passes "oe&", the second "œ&".
    Suite::Remplacement const r = f.suite.Remplace2CotesSelonPosExternes({{14, 16}, N(u"oe&amp;"), MapPos::InsertionParDefaut});
    // The edit returned is the one for the last map, in internal positions from before the change.
    EXPECT_EQ(r.intervalle, (I{8, 10}));
    EXPECT_EQ(U(r.texte), u"\u0153&");
    EXPECT_EQ(f.suite.LongueurExterne(), 21);
    EXPECT_EQ(f.suite.LongueurInterne(), 10);
    // The middle text had 12 characters, loses "il" and gains "oe&", which makes 13. It is the
    // internal side of the first map and the external side of the second.
    EXPECT_EQ(f.suite.DonneMaps().front().LongueurInterne(), 13);
    EXPECT_EQ(f.suite.IntervalleExterneAInterne({16, 21}), (I{9, 10}));

    // An internal edit passes through the maps from the last to the first. "c" becomes the
    // ligature, which is two characters outside, so only the external length grows.
    Suite::Remplacement const e = f.suite.Remplace2CotesSelonPosInternes({{0, 1}, N(u"\u0153"), MapPos::InsertionParDefaut});
    EXPECT_EQ(e.intervalle, (I{0, 1}));
    EXPECT_EQ(U(e.texte), u"oe");
    EXPECT_EQ(f.suite.LongueurExterne(), 22);
    EXPECT_EQ(f.suite.LongueurInterne(), 10);

    // These two calls only translate, so the external length checked at the end is still 22.
    Suite::Remplacement const t = f.suite.RemplacementExterneAInterne({{0, 2}, N(u"oe&amp;"), MapPos::InsertionParDefaut});
    EXPECT_EQ(t.intervalle, (I{0, 1}));
    EXPECT_EQ(U(t.texte), u"\u0153&");
    Suite::Remplacement const t2 = f.suite.RemplacementInterneAExterne({{0, 1}, N(u"\u0153&"), MapPos::InsertionParDefaut});
    EXPECT_EQ(t2.intervalle, (I{0, 2}));
    EXPECT_EQ(U(t2.texte), u"oe&amp;");
    EXPECT_EQ(f.suite.LongueurExterne(), 22);
}

TEST(SuiteDeMapChaines, EditRefusedByALaterMapChangesNoMap)
{
    DeuxFiltres f;
    f.suite.ConvertisExterneAInterne(N(u"coeur &amp; oeil"));
    // Whole copies of each map are kept, so that the first, which could have accepted the edit,
    // can be compared too.
    std::vector<MapPos> avant;
    for (Map const &m : f.suite.DonneMaps())
        avant.push_back(m.DonneMapPos());
    // "o" alone: exact for the escape filter, inside the ligature for the second map.
    EXPECT_THROW(f.suite.Remplace2CotesSelonPosExternes({{1, 2}, N(u"a"), MapPos::InsertionParDefaut}),
                 MapPos::ExceptionPosIncorrecte);
    auto k = avant.begin();
    for (Map const &m : f.suite.DonneMaps()) {
        // The first map must be as before even though the refusal comes from the second; otherwise
        // their common middle text would no longer agree.
        EXPECT_EQ(m.DonneMapPos().PreteBlocs(), k->PreteBlocs());
        EXPECT_EQ(m.LongueurExterne(), k->LongueurExterne());
        ++k;
    }
}

TEST(SuiteDeMapChaines, CopiesAreDeepAndMovesTakeTheMaps)
{
    DeuxFiltres f;
    f.suite.ConvertisExterneAInterne(N(u"coeur &amp; oeil"));
    Suite copie = f.suite;
    // An insertion of three characters at the very start takes the copy from 16 to 19.
    copie.Remplace2CotesSelonPosExternes({{0, 0}, N(u"oe "), MapPos::InsertionParDefaut});
    EXPECT_EQ(copie.LongueurExterne(), 19);
    EXPECT_EQ(f.suite.LongueurExterne(), 16);
    Suite deplacee = std::move(copie);
    EXPECT_EQ(deplacee.LongueurExterne(), 19);
    EXPECT_EQ(deplacee.DonneMaps().size(), 2u);
    // A chain that was moved into can still be extended, and the new map takes the mode of the
    // chain.
    deplacee.AjouteConvertisseur(&f.echappe);
    EXPECT_EQ(deplacee.DonneMaps().back().DonneMode(), Map::ModeNormal);
}

// ---- Edited strings ----

template <typename T>
class ChaineMappeeTest : public testing::Test {};
using TypesChaineMappee = testing::Types<ChaineN, UniChaine>;
TYPED_TEST_SUITE(ChaineMappeeTest, TypesChaineMappee);

TYPED_TEST(ChaineMappeeTest, EditsAddressedInTheInitialVersion)
{
    using T = TypeParam;
    auto t = [](std::u16string_view v) { return T(v); };
    T chaine = t(u"0123456789");
    nbk::ChaineMappee<T> mappee(chaine);
    // The edits are made directly in chaine and the returned reference is that same string, so
    // chaine has to outlive mappee.
    EXPECT_EQ(&mappee.RemplaceSelonPosOrig(2, 3, t(u"ab")), &chaine);
    // The arguments are a start and a length in the initial text: 2 and 3 replace "234".
    EXPECT_EQ(chaine, t(u"01ab56789"));
    // Inside what was already replaced: nothing changes.
    mappee.RemplaceSelonPosOrig(3, 1, t(u"x"));
    EXPECT_EQ(chaine, t(u"01ab56789"));
    // Initial position 6 moved back by one, since three characters became two. The answer is an
    // empty interval at the new place.
    EXPECT_EQ(mappee.DonnePosSelonOrig(6), (I{5, 5}));
    // Later edits land where the initial positions now are.
    mappee.RemplaceSelonPosOrig(8, 2, t(u"XYZ"));
    EXPECT_EQ(chaine, t(u"01ab567XYZ"));
    mappee.RemplaceSelonPosOrig(0, 0, t(u">"));
    // An insertion at the start moves everything after it by one, and the next call still names
    // its character by its initial position 5.
    EXPECT_EQ(chaine, t(u">01ab567XYZ"));
    mappee.RemplaceSelonPosOrig(5, 1, t(u""));
    EXPECT_EQ(chaine, t(u">01ab67XYZ"));
    // Initial position 7 lost one to the first edit, gained one from the insertion and lost one to
    // the deletion, so it is now at 6.
    EXPECT_EQ(mappee.DonnePosSelonOrig(7), (I{6, 6}));
    // Outside the initial version: refused, nothing changes.
    EXPECT_THROW(mappee.RemplaceSelonPosOrig(9, 2, t(u"!")), nbk::exceptions::IndexHorsBorne);
    EXPECT_THROW(mappee.RemplaceSelonPosOrig(4, -2, t(u"!")), nbk::exceptions::IndexHorsBorne);
    EXPECT_THROW(mappee.RemplaceSelonPosOrig(-1, 1, t(u"!")), nbk::exceptions::IndexHorsBorne);
    // Start plus length exceeds the range of int32_t here, so the bounds check must not depend on
    // a sum that could wrap to a small value.
    EXPECT_THROW(mappee.RemplaceSelonPosOrig(1, INT32_MAX, t(u"!")), nbk::exceptions::IndexHorsBorne);
    EXPECT_EQ(chaine, t(u">01ab67XYZ"));
    // After accepted, ignored and refused edits together, the blocks still have to be consistent.
    EXPECT_TRUE(mappee.DonneMapPos().VerifieIntegrite());
}
