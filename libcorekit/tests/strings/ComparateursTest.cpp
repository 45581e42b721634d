/*
 * Checks two orderings of UniChaine: one sorts by length and then by code units, the other must
 * agree with CompareLocale once the locale is set.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "libcorekit/strings/CollationLocale.h"
#include "libcorekit/strings/ComparaisonMalgray.h"
#include "libcorekit/strings/UniChaine.h"

namespace {

std::vector<UniChaine> Textes(std::initializer_list<char16_t const *> l)
{
    std::vector<UniChaine> v;
    for (char16_t const *t : l)
        v.emplace_back(std::u16string_view(t));
    return v;
}

} // namespace

TEST(Comparateurs, LongestFirstThenCodeUnitOrder)
{
    std::vector<UniChaine> v = Textes({u"b", u"aa", u"a", u"ccc"});
    std::sort(v.begin(), v.end(), ComparateurUniChainePlusGrande());
    EXPECT_EQ(v, Textes({u"ccc", u"aa", u"a", u"b"}));
    // std::sort needs a strict order, so equal strings must not come before each other.
    EXPECT_FALSE(ComparateurUniChainePlusGrande()(UniChaine(u"a"), UniChaine(u"a")));
}

TEST(Comparateurs, LocaleOrderFollowsCompareLocale)
{
    UniChaineInitialiseOuUtiliseLocale(UniChaine(std::u16string_view(u"fr_FR")));
    std::vector<UniChaine> const v = Textes({u"été", u"Zèbre", u"ete", u"zoo", u"Été"});
    for (UniChaine const &a : v)
        for (UniChaine const &b : v)
            EXPECT_EQ(ComparateurUniChainePlusPetitLocale()(a, b), a.CompareLocale(b) < 0);
    // By code units Z (0x5A) would come before é (0xE9), so only a locale order answers true here.
    EXPECT_TRUE(ComparateurUniChainePlusPetitLocale()(UniChaine(u"été"), UniChaine(u"Zèbre")));
}
