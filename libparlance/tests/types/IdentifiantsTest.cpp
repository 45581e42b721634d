/*
 * Checks the two forms of an article id, a packed 32-bit number and a "language|number" text, then
 * when a word id counts as empty and how word ids sort. Ids are built, encoded or decoded, and
 * compared with literal values, so a change to either form shows up here. The tests share no
 * state.
 */
#include "libparlance/types/IdMot.h"

#include <gtest/gtest.h>

#include "libcorekit/settings/DLocale.h"

namespace {

TEST(IdArticle, EncodedFormKeepsLanguageInTopBits)
{
    // 3221225477 is 0xC0000005: the top two bits give 3 for the language and the low 30 bits give
    // 5.
    IdArticle const id = IdArticle::Decode(3221225477u);
    EXPECT_EQ(id.langue, eLangue::Autre);
    EXPECT_EQ(id.noArticle, 5);
    EXPECT_EQ(id.Encode(), 3221225477u);
    EXPECT_EQ(IdArticle(eLangue::Anglais, 0x3FFFFFFF).Encode(), 0xBFFFFFFFu);
    EXPECT_TRUE(IdArticle(eLangue::Francais, 1).EstValide());
    EXPECT_FALSE(IdArticle(eLangue::Francais, 0).EstValide());
    EXPECT_NE(IdArticle(eLangue::Francais, 1), IdArticle(eLangue::Anglais, 1));
}

TEST(IdArticle, TextForm)
{
    // Without a bar the whole text is the number and the language is 1; with one, a missing field
    // reads as 0. Numbers are read as atoi would, but stop at the int32 limits.
    struct Cas {
        char const *nom;
        char16_t const *texte;
        int32_t langue;
        int32_t no;
    } const kCas[] = {
        {"vide", u"", 1, 0},
        {"nombreSeul", u"57", 1, 57},
        {"nombreSeulNegatif", u"-3", 1, -3},
        {"deuxChamps", u"2|57", 2, 57},
        {"champsEnTrop", u"2|57|x", 2, 57},
        {"lienDico", u"2|-4", 2, -4},
        {"premierVide", u"|57", 0, 57},
        {"secondVide", u"2|", 2, 0},
        {"barreSeule", u"|", 0, 0},
        {"commeAtoi", u" \t+12abc| -7x", 12, -7},
        {"sansChiffres", u"x|y", 0, 0},
        {"horsBornes", u"1|99999999999", 1, 2147483647},
        {"horsBornesNegatif", u"1|-99999999999", 1, -2147483647 - 1},
        {"chiffresNonAscii", u"1|\uFF15", 1, 0},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        IdArticle const id = IdArticle::Deserialise(UniChaine(c.texte));
        EXPECT_EQ(static_cast<int32_t>(id.langue), c.langue);
        EXPECT_EQ(id.noArticle, c.no);
    }
    EXPECT_EQ(IdArticle(eLangue::Anglais, -4).Serialise(), UniChaine(u"2|-4"));
    EXPECT_EQ(IdArticle(eLangue::Francais, 523).Serialise(), UniChaine(u"1|523"));
    IdArticle const extremes[] = {{eLangue::Francais, 2147483647}, {eLangue::Anglais, -2147483647 - 1},
                                  {eLangue::Invalide, 0}, {static_cast<eLangue>(-1), 7}};
    for (IdArticle const &id : extremes)
        EXPECT_EQ(IdArticle::Deserialise(id.Serialise()), id) << id.Serialise().Texte().size();
}

TEST(IdMot, EmptyOnlyWithoutTextAndNumber)
{
    EXPECT_TRUE(IdMot().EstVide());
    EXPECT_TRUE(IdMot(nbk::ChaineN(), 0).EstVide());
    EXPECT_FALSE(IdMot(nbk::ChaineN(), 1).EstVide());
    EXPECT_FALSE(IdMot(nbk::ChaineN(u"a"), 0).EstVide());
}

TEST(IdMot, OrderedByNumberThenText)
{
    // The number decides first, so z6 sorts before a7 despite its text.
    IdMot const a7(u"a", 7), b7(u"b", 7), z6(u"z", 6);
    EXPECT_LT(a7, b7);
    EXPECT_LT(z6, a7);
    EXPECT_FALSE(a7 < a7);
    EXPECT_EQ(a7, IdMot(u"a", 7));
    EXPECT_NE(a7, b7);
    EXPECT_NE(a7, IdMot(u"a", 6));
}

} // namespace
