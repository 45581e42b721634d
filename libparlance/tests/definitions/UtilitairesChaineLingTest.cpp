// The values of geographic positions read from a text: a table of texts, and every
// text cut at every position (the reading never passes the end).

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <memory>
#include <string>

#include "libcorekit/strings/TagStatique.h"
#include "libparlance/definitions/UtilitairesChaineLing.h"

namespace {

using nbk::ChaineN;

std::array<int64_t, 3> Valeurs(ChaineN const &texte)
{
    nbk::ListeT<int64_t> const l = chaineling::DonneValeursPosGeo(texte);
    EXPECT_EQ(l.Taille(), 3u);
    if (l.Taille() != 3)
        return {-2, -2, -2};
    return {l[0], l[1], l[2]};
}

TEST(DonneValeursPosGeo, TableOfTexts)
{
    struct Cas {
        char const *nom;
        std::u16string texte;
        std::array<int64_t, 3> valeurs;
    };
    Cas const cas[] = {
        {"primes", u"45\u00B030\u203215\u2033", {45, 30, 15}},
        {"spaced", u"45 \u00B0 30 ' 15 \u2033", {45, 30, 15}},
        {"curly", u"45\u00B030\u201915\u201D", {45, 30, 15}},
        {"curly_pair_seconds", u"45\u00B030\u2019\u2019", {45, -1, 30}},
        {"two_apostrophes", u"12''", {-1, 12, -1}},
        {"two_blanks", u"12  \u2032", {-1, -1, -1}},
        {"decimal", u"45.5\u00B0", {5, -1, -1}},
        {"four_digits", u"1234\u00B0", {234, -1, -1}},
        {"no_break_space", u"12\u00A0\u00B0", {12, -1, -1}},
        {"narrow_space", u"12\u202F\u2032", {-1, 12, -1}},
        {"tab_is_not_a_blank", u"12\t\u00B0", {-1, -1, -1}},
        {"later_replaces", u"10\u00B0 20\u00B0", {20, -1, -1}},
        {"seconds_as_minutes", u"45\u00B030'15'", {45, 15, -1}},
        {"hemisphere", u"N 45\u00B030'15\u2033 W", {45, 30, 15}},
        {"grave_and_acute", u"1`2\u00B4", {-1, 2, -1}},
        {"quotes", u"1\"2\u201C3\u201D", {-1, -1, 3}},
        {"single_curly_at_end", u"45\u00B030\u2019", {45, 30, -1}},
        {"emoji_before", u"\xD83D\xDE00 45\u00B0", {45, -1, -1}},
        {"no_digits", u"\u00B0'\"", {-1, -1, -1}},
    };
    for (Cas const &c : cas)
        EXPECT_EQ(Valeurs(ChaineN(c.texte)), c.valeurs) << c.nom;
    EXPECT_EQ(chaineling::DonneValeursPosGeo(ChaineN()).Taille(), 0u);
}

// Each text cut at every length, in storage that ends with its last unit.
TEST(DonneValeursPosGeo, CutTexts)
{
    std::u16string const textes[] = {u"45\u00B030'15\u2019\u2019", u"1234 \u2032", u"N 12 \u00B0 3\u2019"};
    for (std::u16string const &t : textes)
        for (std::size_t k = 0; k <= t.size(); ++k) {
            std::unique_ptr<char16_t[]> tampon(new char16_t[k + 1]);
            std::memcpy(tampon.get(), t.data(), k * sizeof(char16_t));
            tampon[k] = u'\0';
            nbk::ListeT<int64_t> const l = chaineling::DonneValeursPosGeo(ChaineN(tampon.get(), k, TagStatique()));
            EXPECT_EQ(l.Taille(), k == 0 ? 0u : 3u);
        }
    // The pair at the very end, cut after its first unit: minutes.
    EXPECT_EQ(Valeurs(ChaineN(u"45\u00B030'15\u2019")), (std::array<int64_t, 3>{45, 15, -1}));
}

} // namespace
