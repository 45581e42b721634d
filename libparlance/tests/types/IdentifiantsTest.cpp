#include "libparlance/types/IdMot.h"

#include <gtest/gtest.h>

#include "libcorekit/settings/DLocale.h"

namespace {

TEST(IdArticle, EncodedFormKeepsLanguageInTopBits)
{
    IdArticle const id = IdArticle::Decode(3221225477u);
    EXPECT_EQ(id.langue, eLangue::Autre);
    EXPECT_EQ(id.noArticle, 5);
    EXPECT_EQ(id.Encode(), 3221225477u);
    EXPECT_EQ(IdArticle(eLangue::Anglais, 0x3FFFFFFF).Encode(), 0xBFFFFFFFu);
    EXPECT_TRUE(IdArticle(eLangue::Francais, 1).EstValide());
    EXPECT_FALSE(IdArticle(eLangue::Francais, 0).EstValide());
    EXPECT_NE(IdArticle(eLangue::Francais, 1), IdArticle(eLangue::Anglais, 1));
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
    IdMot const a7(u"a", 7), b7(u"b", 7), z6(u"z", 6);
    EXPECT_LT(a7, b7);
    EXPECT_LT(z6, a7);
    EXPECT_FALSE(a7 < a7);
    EXPECT_EQ(a7, IdMot(u"a", 7));
    EXPECT_NE(a7, b7);
    EXPECT_NE(a7, IdMot(u"a", 6));
}

} // namespace
