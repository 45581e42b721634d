// u"..."_ChN gives the literal's units with the length the compiler gives, embedded
// zeros included, and copies of it stay valid on their own.

#include <gtest/gtest.h>

#include <string_view>

#include "libcorekit/strings/LitteralChaineN.h"

namespace {

TEST(LitteralChaineN, BorrowsTheLiteral)
{
    static constexpr char16_t const kMot[] = u"cheval";
    nbk::ChaineN const mot = u"cheval"_ChN;
    EXPECT_EQ(mot.Prete(), std::u16string_view(kMot));

    nbk::ChaineN const avecZero = u"a\0b"_ChN;
    EXPECT_EQ(avecZero.Prete().size(), 3u);
    EXPECT_EQ(avecZero.Prete()[2], u'b');

    EXPECT_TRUE(u""_ChN.Prete().empty());
}

TEST(LitteralChaineN, CopiesOutliveNothingTheyNeed)
{
    nbk::ChaineN copie;
    {
        nbk::ChaineN const mot = u"œil"_ChN;
        copie = mot;
    }
    EXPECT_EQ(copie.Prete(), std::u16string_view(u"œil"));
}

} // namespace
