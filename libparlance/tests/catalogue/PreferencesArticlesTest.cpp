// The article generators' flag sets.

#include <gtest/gtest.h>

#include "libparlance/catalogue/PreferencesArticles.h"

namespace {

TEST(PreferencesArticlesEnsembles, AjouteEnleveContientVide)
{
    using H = PreferencesHistorique;
    // The initial 5 is 1 + 4. Testing 6, which is 2 + 4, succeeds although bit 2 is absent, so
    // Contient answers true as soon as one bit is shared. Removing 4 then leaves 1.
    H historique(5);
    EXPECT_TRUE(historique.Contient(H::eTypeInfoPrefHistorique{4}));
    EXPECT_TRUE(historique.Contient(H::eTypeInfoPrefHistorique{6}));
    EXPECT_FALSE(historique.Contient(H::eTypeInfoPrefHistorique{2}));
    historique.Enleve(H::eTypeInfoPrefHistorique{4});
    EXPECT_FALSE(historique.Contient(H::eTypeInfoPrefHistorique{4}));
    EXPECT_EQ(historique.DonneValeur(), 1u);
    historique.Vide();
    EXPECT_EQ(historique.DonneValeur(), 0u);

    PreferencesDefinition definition;
    definition.Ajoute(PreferencesDefinition::kPatrimoinesMondiaux);
    EXPECT_TRUE(definition.Contient(PreferencesDefinition::kPatrimoinesMondiaux));
    EXPECT_FALSE(definition.Contient(PreferencesDefinition::kRechercheRapideMobile));
    // The copy is taken while the flag is still set, so removing the flag from the original
    // afterwards shows that the two sets keep separate values.
    PreferencesDefinition copie = definition;
    definition.Enleve(PreferencesDefinition::kPatrimoinesMondiaux);
    EXPECT_FALSE(definition.Contient(PreferencesDefinition::kPatrimoinesMondiaux));
    EXPECT_TRUE(copie.Contient(PreferencesDefinition::kPatrimoinesMondiaux));
}

TEST(PreferencesArticlesEnsembles, OuvrageNeGardeQueHuitBits)
{
    PreferencesOuvrage ouvrage;
    // 0x1FF has nine bits set. The ninth, 0x100, does not fit in the stored byte, which leaves
    // 0xFF, and asking for 0x100 afterwards finds nothing.
    ouvrage.Ajoute(PreferencesOuvrage::eTypeInfoPrefOuvrage{0x1FF});
    EXPECT_EQ(ouvrage.DonneValeur(), 0xFF);
    EXPECT_FALSE(ouvrage.Contient(PreferencesOuvrage::eTypeInfoPrefOuvrage{0x100}));
    EXPECT_TRUE(ouvrage.Contient(PreferencesOuvrage::kHomographesAutreLangue));
    ouvrage.Vide();
    EXPECT_FALSE(ouvrage.Contient(PreferencesOuvrage::kContenuFiltre));
}

} // namespace
