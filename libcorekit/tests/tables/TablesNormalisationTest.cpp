/*
 * Pins the normalisation tables by their sizes, extreme code units and hand-picked entries, then
 * walks them to check the rules that tie them together. Decompositions are fed back through
 * DecompositionCanonique and ClasseCombinaison to prove that they are complete and ordered, and
 * the exclusions are looked up among the composites. The tests only read the shared tables, so
 * they can run in any order.
 */
#include "libcorekit/tables/TablesNormalisation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

namespace {

using nbk::ClasseCombinaison;
using nbk::CompositionCanonique;
using nbk::DecompositionCanonique;

TEST(TablesNormalisation, Sizes)
{
    EXPECT_EQ(gClassesCombinaison.size(), 707u);
    EXPECT_EQ(gCompositionsCanoniques.size(), 1000u);
    EXPECT_EQ(gDecompositionsCanoniques.size(), 1486u);
    EXPECT_EQ(gExclusionsComposition.size(), 72u);
    // Compares addresses, not contents: both names must denote one set, not two equal copies.
    EXPECT_EQ(&kExclusionsComposition, &gExclusionsComposition);
    EXPECT_LE(gClassesCombinaison.load_factor(), 1.0f);
    EXPECT_FLOAT_EQ(gDecompositionsCanoniques.max_load_factor(), 1.0f);
}

TEST(TablesNormalisation, CombiningClasses)
{
    struct Cas {
        char16_t c;
        int classe;
    } const cas[] = {
        {0x0300, 230}, {0x0315, 232}, {0x031B, 216}, {0x0327, 202}, {0x0334, 1},   {0x0345, 240}, {0x05B0, 10},
        {0x05BF, 23},  {0x05C1, 24},  {0x05C2, 25},  {0x093C, 7},   {0x094D, 9},   {0x0C55, 84},  {0x0C56, 91},
        {0x0E38, 103}, {0x0E48, 107}, {0x0EB8, 118}, {0x0F71, 129}, {0x0F72, 130}, {0x1DCE, 214}, {0x1DFA, 218},
        {0x302E, 224}, {0x3099, 8},   {0xFE2F, 230}, {0x0301, 230},
        // Absent code units read class 0: a base letter, Arabic pepet, a surrogate, a non-character.
        {0x0041, 0},   {0x0897, 0},   {0xD800, 0},   {0xFFFF, 0},
    };
    for (auto const &k : cas)
        EXPECT_EQ(ClasseCombinaison(k.c), k.classe) << std::hex << int(k.c);

    std::set<int> classes;
    int n230 = 0, n220 = 0;
    char16_t premier = 0xFFFF, dernier = 0;
    for (auto const &[c, k] : gClassesCombinaison) {
        // A lookup answers 0 for an absent code unit, so a stored 0 would be a useless entry that
        // only inflates the count.
        EXPECT_NE(k, 0) << std::hex << int(c);
        classes.insert(k);
        n230 += k == 230;
        n220 += k == 220;
        premier = std::min(premier, c);
        dernier = std::max(dernier, c);
    }
    EXPECT_EQ(classes.size(), 53u);
    EXPECT_EQ(n230, 397);
    EXPECT_EQ(n220, 146);
    EXPECT_EQ(premier, 0x0300);
    EXPECT_EQ(dernier, 0xFE2F);
}

TEST(TablesNormalisation, Compositions)
{
    struct Cas {
        char16_t a, b, composite;
    } const cas[] = {
        {0x0041, 0x0300, 0x00C0}, {0x0041, 0x030A, 0x00C5}, {0x00C5, 0x0301, 0x01FA}, {0x0308, 0x0301, 0x0344},
        {0x0915, 0x093C, 0x0958}, {0x05E4, 0x05BF, 0xFB4E}, {0x0065, 0x0301, 0x00E9},
        // No composite: reversed order, a singleton's target, a Hangul pair, a compatibility pair.
        {0x030A, 0x0041, 0},      {0x03A9, 0x0000, 0},      {0x1100, 0x1161, 0},      {0x0066, 0x0066, 0},
        {0x0000, 0x0000, 0},
    };
    // A result of 0 means that the pair has no composite. The order of the pair matters: (0x0041,
    // 0x030A) gives 0x00C5, the reverse gives 0.
    for (auto const &k : cas)
        EXPECT_EQ(CompositionCanonique(k.a, k.b), k.composite) << std::hex << int(k.a) << " " << int(k.b);

    char16_t premier = 0xFFFF, dernier = 0;
    for (auto const &[paire, composite] : gCompositionsCanoniques) {
        premier = std::min(premier, composite);
        dernier = std::max(dernier, composite);
        EXPECT_FALSE(composite >= 0xAC00 && composite <= 0xD7A3);
        // A composite's full decomposition starts from its pair.
        std::u16string_view d = DecompositionCanonique(composite);
        // Two units at least, so no singleton may be a composite here. The result can be longer
        // than the pair: 0x01FA is composed from 0x00C5 and 0x0301, but decomposes to A, 0x030A,
        // 0x0301.
        ASSERT_GE(d.size(), 2u) << std::hex << int(composite);
    }
    EXPECT_EQ(premier, 0x00C0);
    EXPECT_EQ(dernier, 0xFB4E);
    // Every excluded composite is still a key of the table: composition turns it away itself.
    std::set<char16_t> composites;
    for (auto const &e : gCompositionsCanoniques)
        composites.insert(e.second);
    // As many distinct composites as entries: no two pairs lead to the same one.
    EXPECT_EQ(composites.size(), 1000u);
    // The lookup alone does not filter these: CompositionCanonique(0x0915, 0x093C) returns 0x0958,
    // although EstExclusionComposition(0x0958) is true. A caller that composes text has to ask
    // both.
    for (char16_t c : gExclusionsComposition)
        EXPECT_TRUE(composites.count(c)) << std::hex << int(c);
}

TEST(TablesNormalisation, PairingHash)
{
    // The expected values follow a*a + a + b when a >= b, and b*b + a otherwise: (2, 1) gives 4 +
    // 2 + 1 = 7, (1, 2) gives 4 + 1 = 5.
    HachePaireCodes h;
    EXPECT_EQ(h({0, 0}), 0u);
    EXPECT_EQ(h({0, 1}), 1u);
    EXPECT_EQ(h({1, 0}), 2u);
    EXPECT_EQ(h({1, 1}), 3u);
    EXPECT_EQ(h({1, 2}), 5u);
    EXPECT_EQ(h({2, 1}), 7u);
    // The largest pair gives 0xFFFFFFFF, so hashes fit in 32 bits. The ull suffix keeps the
    // expected product out of int, which it would overflow.
    EXPECT_EQ(h({0xFFFF, 0xFFFF}), 0xFFFFull * 0xFFFF + 0xFFFF + 0xFFFF);
    // Distinct pairs never collide: check every pair of the table.
    std::set<std::size_t> vus;
    for (auto const &e : gCompositionsCanoniques)
        EXPECT_TRUE(vus.insert(h(e.first)).second);
}

TEST(TablesNormalisation, Decompositions)
{
    struct Cas {
        char16_t c;
        std::u16string attendu;
    } const cas[] = {
        {0x00C0, u"A\u0300"},
        {0x00C5, u"A\u030A"},
        {0x212B, u"A\u030A"},
        {0x2126, u"\u03A9"},
        {0x01FA, u"A\u030A\u0301"},
        {0x01D5, u"U\u0308\u0304"},
        {0x1E08, u"C\u0327\u0301"},
        {0x1E9B, u"\u017F\u0307"},
        {0x0344, u"\u0308\u0301"},
        {0x0CCB, u"\u0CC6\u0CC2\u0CD5"},
        {0x1F82, u"\u03B1\u0313\u0300\u0345"},
        {0xFB4E, u"\u05E4\u05BF"},
        // No canonical decomposition: a base letter, a ligature, a Hangul syllable, an ideograph
        // whose decomposition lies beyond the BMP, a compatibility-only character.
        {0x0041, u""},
        {0x00C6, u""},
        {0xAC00, u""},
        {0xD7A3, u""},
        {0xFA6C, u""},
        {0xFAD7, u""},
        {0xFB00, u""},
    };
    // An empty view means that there is no decomposition, and the caller keeps the character as it
    // is.
    for (auto const &k : cas)
        EXPECT_EQ(std::u16string(DecompositionCanonique(k.c)), k.attendu) << std::hex << int(k.c);

    // Indexed by length, so slot 0 stays unused. The two ASSERT checks in the loop leave the test
    // before a length outside 1 to 4 could index past the array.
    int parLongueur[5] = {0, 0, 0, 0, 0};
    std::set<char16_t> commenceParNonZero;
    int zeroApresPremier = 0;
    char16_t premier = 0xFFFF, dernier = 0;
    for (auto const &[c, d] : gDecompositionsCanoniques) {
        ASSERT_GE(d.size(), 1u);
        ASSERT_LE(d.size(), 4u);
        ++parLongueur[d.size()];
        if (d.size() == 4) {
            EXPECT_TRUE(c >= 0x1F82 && c <= 0x1FAF) << std::hex << int(c);
        }
        premier = std::min(premier, c);
        dernier = std::max(dernier, c);
        EXPECT_FALSE(c >= 0xAC00 && c <= 0xD7A3);
        // Fully decomposed and in canonical order; no class 0 after a mark.
        bool marqueVue = false;
        int classePrecedente = 0;
        bool zeroApres = false;
        for (std::size_t i = 0; i < d.size(); ++i) {
            // No unit of a decomposition decomposes further, so one lookup is enough and callers
            // need no recursion.
            EXPECT_EQ(DecompositionCanonique(d[i]), std::u16string_view()) << std::hex << int(c);
            int const k = ClasseCombinaison(d[i]);
            if (k != 0) {
                // Classes of marks may repeat but not fall: 0x1E08 gives C, 0x0327 (202), 0x0301
                // (230), and the two marks swapped would fail here.
                EXPECT_GE(k, classePrecedente) << std::hex << int(c);
                classePrecedente = k;
                marqueVue = true;
            } else {
                EXPECT_FALSE(marqueVue) << std::hex << int(c);
                // Class 0 units may follow one another as long as no mark came before. Such a
                // decomposition counts once, however many of its later units have class 0.
                zeroApres |= i > 0;
            }
        }
        if (ClasseCombinaison(d[0]) != 0)
            commenceParNonZero.insert(c);
        zeroApresPremier += zeroApres;
    }
    // The four counts add up to the table's size: 468 + 762 + 220 + 36 = 1486.
    EXPECT_EQ(parLongueur[1], 468);
    EXPECT_EQ(parLongueur[2], 762);
    EXPECT_EQ(parLongueur[3], 220);
    EXPECT_EQ(parLongueur[4], 36);
    EXPECT_EQ(premier, 0x00C0);
    EXPECT_EQ(dernier, 0xFB4E);
    // These decompositions start with a mark, as 0x0344 does with 0x0308, so code that decomposes
    // text can't assume that the first unit has class 0.
    EXPECT_EQ(commenceParNonZero, (std::set<char16_t>{0x0340, 0x0341, 0x0343, 0x0344, 0x0F73, 0x0F75, 0x0F81}));
    EXPECT_EQ(zeroApresPremier, 44);
    for (char16_t c = 0x1F82; c <= 0x1FAF; ++c) {
        if (DecompositionCanonique(c).size() == 4) {
            // 0x0345 has class 240, above the 230 of a mark such as 0x0300, so canonical order
            // puts it last: 0x1F82 ends in 0x0300, 0x0345.
            EXPECT_EQ(DecompositionCanonique(c).back(), 0x0345);
        }
    }
}

TEST(TablesNormalisation, CompositionExclusions)
{
    std::set<char16_t> attendues;
    // Both bounds are included. b must stay below 0xFFFF, or c would wrap to 0 and the loop would
    // not end.
    auto plage = [&](char16_t a, char16_t b) {
        for (char16_t c = a; c <= b; ++c)
            attendues.insert(c);
    };
    plage(0x0958, 0x095F);
    // The last four, from 0x0344 to 0x0F81, are also among the characters whose decomposition
    // starts with a mark.
    for (char16_t c : {0x09DC, 0x09DD, 0x09DF, 0x0A33, 0x0A36, 0x0A5E, 0x0B5C, 0x0B5D, 0x0F43, 0x0F4D, 0x0F52,
                       0x0F57, 0x0F5C, 0x0F69, 0x0F76, 0x0F78, 0x0F93, 0x0F9D, 0x0FA2, 0x0FA7, 0x0FAC, 0x0FB9,
                       0xFB1D, 0xFB1F, 0xFB3E, 0xFB40, 0xFB41, 0xFB43, 0xFB44, 0x2ADC, 0x0344, 0x0F73, 0x0F75,
                       0x0F81})
        attendues.insert(c);
    plage(0x0A59, 0x0A5B);
    plage(0xFB2A, 0xFB36);
    plage(0xFB38, 0xFB3C);
    plage(0xFB46, 0xFB4E);
    // Checks the list above before it is used: a value entered twice would vanish in the set and
    // leave fewer than 72.
    ASSERT_EQ(attendues.size(), 72u);
    EXPECT_EQ(std::set<char16_t>(gExclusionsComposition.begin(), gExclusionsComposition.end()), attendues);
    EXPECT_TRUE(nbk::EstExclusionComposition(0x0958));
    EXPECT_FALSE(nbk::EstExclusionComposition(0x00C5));
    // Singletons are not exclusions of this set, though composition never forms them either.
    EXPECT_FALSE(nbk::EstExclusionComposition(0x212B));
    EXPECT_FALSE(nbk::EstExclusionComposition(0x2126));
}

} // namespace
