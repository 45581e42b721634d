// The settable records of the test fixture: a copy into an arena keeps every
// answer and takes what MemRequise says.

#include <gtest/gtest.h>

#include "libparlance/engine/Tas.h"
#include "libparlance/tests/fixture/ErrInfoReglable.h"
#include "libparlance/tests/fixture/InfoMotReglable.h"

namespace {

// Clones one word record and one detection into the same arena, then reads the answers back
// through the base class pointers that Clone returns.
TEST(EnregistrementsReglables, ACopyInAnArenaKeepsTheAnswers)
{
    Tas tas(4096, 4096);
    // Declared before mot, which keeps only its address. Two different keys are needed for
    // APlusieursCles to answer true.
    std::set<CleRepetition> const cles{CleRepetition(nbk::ChaineN(u"chat"), 2, nbk::ChaineN(), 0),
                                       CleRepetition(nbk::ChaineN(u"chien"), 2, nbk::ChaineN(), 0)};
    fixture::InfoMotReglable mot;
    mot.enDialogue = true;
    mot.classe = 4;
    mot.cles = &cles;
    // Measured right before Clone, so that the difference on the next check is what the copy alone
    // took from the arena.
    std::size_t const avant = tas.DonneEspaceLibre();
    InfoMotImpl *copie = mot.Clone(&tas);
    EXPECT_EQ(avant - tas.DonneEspaceLibre(), mot.MemRequise());
    EXPECT_TRUE(copie->EstEnDialogue());
    EXPECT_EQ(copie->DonneClasse(), 4);
    EXPECT_TRUE(copie->APlusieursCles());
    EXPECT_TRUE(copie->EstEgal(mot));
    // One changed field, class 2 against 4, is enough to break equality.
    fixture::InfoMotReglable autre = mot;
    autre.classe = 2;
    EXPECT_FALSE(autre.EstEgal(mot));

    nbk::ChaineN const code(u"ACC01");
    fixture::ErrInfoReglable erreur(1, kCertitudeErreur, "Accord.", IdArticle(), IdReglage());
    erreur.masqueCategories = 0x04;
    erreur.peutEtreTue = true;
    erreur.codeDetection = &code;
    ErrInfoImpl *e = erreur.Clone(&tas);
    EXPECT_EQ(e->DonneMasqueCategories(), 0x04u);
    EXPECT_TRUE(e->PeutEtreTue());
    EXPECT_EQ(e->DonneCodeDetection(), code);
    EXPECT_FALSE(e->EstMotInconnu());
}

} // namespace
