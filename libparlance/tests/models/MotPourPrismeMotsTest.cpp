/*
 * Checks how a key that wraps a word is copied, moved, compared and destroyed, first with null
 * keys and then with a key built from a fake word. The fake takes the address of an instance
 * counter, so an extra clone or a word that outlives its keys shows up as a wrong count. The
 * counter is read while keys are handed around and once more after their scope has closed.
 */
#include "libparlance/models/MotPourPrismeMots.h"

#include <gtest/gtest.h>

#include <utility>

#include "libparlance/tests/types/FauxTextePrismeMots.h"

namespace {

using faux_prisme_mots::FauxInfoMot;
using faux_prisme_mots::FauxMot;

TEST(CleMotPourPrismeMots, UneCleNulleSeCopieSeDeplaceEtSeDetruitSansEffet)
{
    sMotPourPrismeMots nulle;
    sMotPourPrismeMots copie(nulle);
    sMotPourPrismeMots deplacee(std::move(copie));
    copie = deplacee;
    deplacee = std::move(copie);
    EXPECT_TRUE(nulle.EstNul() && deplacee.EstNul());
    EXPECT_EQ(nulle, deplacee);
    EXPECT_FALSE(nulle < deplacee);
    EXPECT_EQ(nulle.hash(), 0u);
    EXPECT_EQ(nulle.CategGrossiere(), kCategGrossiereAucune);
    EXPECT_TRUE(sMotPourPrismeMots(false, nullptr).EstNul());
    EXPECT_TRUE(sMotPourPrismeMots(static_cast<MotPourPrismeMots const *>(nullptr)).EstNul());
    FauxInfoMot const sansMot(nullptr, nullptr);
    EXPECT_TRUE(sMotPourPrismeMots(true, &sansMot).EstNul()) << "an information that makes no word";
}

TEST(CleMotPourPrismeMots, LesCopiesPartagentLeMotEtLeDernierLeDetruit)
{
    int vivants = 0;
    {
        // The model itself counts as one, so 2 means the model and one shared clone, however many
        // keys point to it.
        FauxMot const modele(IdMot(nbk::ChaineN(u"FR"), 7), kCategGrossiereNomCommun, true, &vivants);
        sMotPourPrismeMots cle(&modele);
        EXPECT_EQ(vivants, 2) << "built from a word: a clone";
        EXPECT_NE(cle.PreteMot(), &modele);
        sMotPourPrismeMots copie = cle;
        EXPECT_EQ(copie.PreteMot(), cle.PreteMot());
        EXPECT_EQ(vivants, 2);
        sMotPourPrismeMots deplacee(std::move(copie));
        EXPECT_TRUE(copie.EstNul());
        cle = sMotPourPrismeMots();
        EXPECT_EQ(vivants, 2) << "one key still holds the word";
        EXPECT_EQ(deplacee.hash(), 7u);
        EXPECT_EQ(deplacee.CategGrossiere(), kCategGrossiereNomCommun);
        EXPECT_TRUE(cle < deplacee) << "a null key comes first";
        EXPECT_FALSE(deplacee < cle);
        EXPECT_NE(cle, deplacee);
        // The temporary key makes its own clone, so equality here cannot come from a shared
        // pointer.
        EXPECT_EQ(deplacee, sMotPourPrismeMots(&modele)) << "keys compare their words";
    }
    EXPECT_EQ(vivants, 0);
}

} // namespace
