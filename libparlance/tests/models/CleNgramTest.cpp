// The key of an n-gram: its words in order; moves take the storage.

#include <gtest/gtest.h>

#include <utility>

#include "libparlance/models/CleNgram.h"

namespace {

TEST(CleNgram, MovesTakeTheWordsAndLeaveTheSourceEmpty)
{
    CleNgram::Mots mots{nbk::ChaineN(u"il"), nbk::ChaineN(u"fait"), nbk::ChaineN(u"beau")};
    nbk::ChaineN const *stockage = &mots[0];

    CleNgram cle(std::move(mots));
    EXPECT_TRUE(mots.EstVide()); // NOLINT(bugprone-use-after-move): the moved-from state is the point
    ASSERT_EQ(cle.PreteMots().Taille(), 3u);
    EXPECT_EQ(&cle.PreteMots()[0], stockage);
    EXPECT_EQ(cle.PreteMots()[2], nbk::ChaineN(u"beau"));

    CleNgram deplacee(std::move(cle));
    EXPECT_TRUE(cle.PreteMots().EstVide()); // NOLINT(bugprone-use-after-move)
    EXPECT_EQ(&deplacee.PreteMots()[0], stockage);

    CleNgram copie(deplacee);
    EXPECT_EQ(copie.PreteMots().Taille(), 3u);
    EXPECT_NE(&copie.PreteMots()[0], stockage);

    CleNgram cible;
    cible = std::move(deplacee);
    EXPECT_EQ(&cible.PreteMots()[0], stockage);
    EXPECT_TRUE(deplacee.PreteMots().EstVide()); // NOLINT(bugprone-use-after-move)
    EXPECT_TRUE(CleNgram().PreteMots().EstVide());
}

} // namespace
