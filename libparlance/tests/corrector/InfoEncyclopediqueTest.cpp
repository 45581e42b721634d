/*
 * Checks the two predicates that class an encyclopedic information code as numeric or as list,
 * first on a table of chosen values, then with a sweep that counts the hits.
 */
#include "libparlance/corrector/InfoEncyclopedique.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

TEST(InfoEncyclopedique, CodeTable)
{
    // The codes above 255 and below zero catch a narrowing to a byte: 257 would become 1, 268
    // would become 12 and -1 would become 255, and each would then land in a class.
    struct Cas {
        int code;
        bool numerique;
        bool liste;
    } const kCas[] = {
        {1, true, false},    {4, true, false},     {254, true, false},     {12, false, true},
        {13, false, true},   {255, false, true},   {0, false, false},      {5, false, false},
        {6, false, false},   {10, false, false},   {14, false, false},     {2, false, false},
        {3, false, false},   {11, false, false},   {253, false, false},    {256, false, false},
        {257, false, false}, {260, false, false},  {268, false, false},    {269, false, false},
        {510, false, false}, {511, false, false},  {-1, false, false},     {-255, false, false},
        {-2, false, false},  {INT_MIN, false, false}, {INT_MAX, false, false},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(EstInfoEncyclopediqueNumerique(c.code), c.numerique);
        EXPECT_EQ(EstInfoEncyclopediqueListe(c.code), c.liste);
    }
}

// Every code a byte can hold falls in at most one class, and exactly six in one.
TEST(InfoEncyclopedique, NoCodeInBothClasses)
{
    int classes = 0;
    for (int code = -300; code < 600; ++code) {
        SCOPED_TRACE(code);
        EXPECT_FALSE(EstInfoEncyclopediqueNumerique(code) && EstInfoEncyclopediqueListe(code));
        // Each bool adds 0 or 1, so codes 1, 4, 254, 12, 13 and 255 bring the sum to 6.
        classes += EstInfoEncyclopediqueNumerique(code) + EstInfoEncyclopediqueListe(code);
    }
    EXPECT_EQ(classes, 6);
}

} // namespace
