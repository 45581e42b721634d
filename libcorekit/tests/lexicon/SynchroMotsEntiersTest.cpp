#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "libcorekit/foundation/Synchro.h"
#include "libcorekit/strings/UniChaine.h"

namespace {

struct Cas {
    char const *nom;
    std::u16string premier;
    std::u16string second;
    std::vector<int> alignement;
    std::vector<int> attendu;
};

} // namespace

TEST(SynchroMotsEntiers, MovesOneDifferenceOntoWords)
{
    Cas const cas[] = {
        // Insertion "y c" slides left to "cy ", ending after the space; the
        // space before it is right there, so nothing more is taken.
        {"insertion, left", u"ab cd", u"ab cy cd", {0, 1, 2, 3, -1, -1, -1, 4}, {0, 1, 2, -1, -1, -1, 3, 4}},
        // The same, then the start of the word "wc" back to the previous space.
        {"insertion, left, widened", u"ab wcd", u"ab wcy cd", {0, 1, 2, 3, 4, -1, -1, -1, 5},
         {0, 1, 2, -1, -1, -1, -1, 4, 5}},
        // Insertion "x y" slides right to " yx"; the next space follows at once.
        {"insertion, right", u"ab x cd", u"ab x yx cd", {0, 1, 2, -1, -1, -1, 3, 4, 5, 6},
         {0, 1, 2, 3, -1, -1, -1, 4, 5, 6}},
        // Slides right to " yx", then takes in "z" up to the next space.
        {"insertion, right, widened", u"ab xz cd", u"ab x yxz cd", {0, 1, 2, -1, -1, -1, 3, 4, 5, 6, 7},
         {0, 1, 2, 3, -1, -1, -1, -1, 5, 6, 7}},
        // The mirror images: deletions from the first text.
        {"deletion, left", u"ab cy cd", u"ab cd", {0, 1, 2, 3, 7}, {0, 1, 2, 6, 7}},
        {"deletion, left, at the end", u"ab cy c", u"ab c", {0, 1, 2, 3}, {0, 1, 2, 6}},
        {"deletion, right, widened", u"ab x yxz cd", u"ab xz cd", {0, 1, 2, 6, 7, 8, 9, 10},
         {0, 1, 2, 3, -1, 8, 9, 10}},
        // Neither way: the characters that would move differ.
        {"stuck", u"ab qd", u"ab qy cd", {0, 1, 2, 3, -1, -1, -1, 4}, {0, 1, 2, 3, -1, -1, -1, 4}},
    };
    for (auto const &c : cas) {
        SCOPED_TRACE(c.nom);
        std::vector<int> v = c.alignement;
        Synchro::FavoriserMotsEntiers(UniChaine(c.premier), UniChaine(c.second), v);
        EXPECT_EQ(v, c.attendu);
    }
}

TEST(SynchroMotsEntiers, TheAlignmentFromTheSearchItself)
{
    UniChaine const premier(std::u16string_view(u"ab cd"));
    UniChaine const second(std::u16string_view(u"ab cy cd"));
    std::vector<int> v = Synchro::SynchroDeCaracteres(premier, second).Synchronise();
    Synchro::FavoriserMotsEntiers(premier, second, v);
    EXPECT_EQ(v, (std::vector<int>{0, 1, 2, -1, -1, -1, 3, 4}));
}

TEST(SynchroMotsEntiers, LeavesOtherAlignmentsAlone)
{
    Cas const cas[] = {
        {"two insertions", u"abcd", u"aXb cY d", {0, -1, 1, -1, 2, -1, -1, 3}, {}},
        {"insertion next to a deletion", u"abzcd", u"ab y cd", {0, 1, -1, -1, -1, 3, 4}, {}},
        {"no space", u"abcd", u"abxyzcd", {0, 1, -1, -1, -1, 2, 3}, {}},
        {"two spaces", u"abcd", u"abx y zcd", {0, 1, -1, -1, -1, -1, -1, 2, 3}, {}},
        {"space first", u"abcd", u"ab xcd", {0, 1, -1, -1, 2, 3}, {}},
        {"space last", u"abcd", u"abx cd", {0, 1, -1, -1, 2, 3}, {}},
        {"no difference", u"a b", u"a b", {0, 1, 2}, {}},
        // Damaged alignments: wrong length, positions out of range or out of order.
        {"too short", u"ab cd", u"ab cy cd", {0, 1, 2, 3, -1, -1, -1}, {}},
        {"too long", u"ab cd", u"ab cy cd", {0, 1, 2, 3, -1, -1, -1, 4, 5}, {}},
        {"past the first text", u"ab cd", u"ab cy cd", {0, 1, 2, 3, -1, -1, -1, 9}, {}},
        {"below -1", u"ab cd", u"ab cy cd", {0, 1, 2, 3, -1, -2, -1, 4}, {}},
        {"backwards", u"ab cd", u"ab cy cd", {0, 2, 1, 3, -1, -1, -1, 4}, {}},
        {"empty texts", u"", u"", {}, {}},
    };
    for (auto const &c : cas) {
        SCOPED_TRACE(c.nom);
        std::vector<int> v = c.alignement;
        Synchro::FavoriserMotsEntiers(UniChaine(c.premier), UniChaine(c.second), v);
        EXPECT_EQ(v, c.alignement);
    }
}
