// The setting controls of the prisms: the description's small accessors and the
// list's look-ups and copies.

#include "libparlance/prisms/ReglagesPrismes.h"

#include <gtest/gtest.h>

namespace {

constexpr ChaineLocalisable kTitre("Seuil", "", "Ling");
constexpr ChaineLocalisable kAutreTitre("Nombre de mots", "", "Ling");

InterfaceReglage Description(IdPrisme filtre, uint32_t options, ChaineLocalisable titre = kTitre)
{
    return InterfaceReglage(eTypeControle{2}, titre, filtre, typFiltresCommunsExpl{5}, 7, options, -3, 12, 4);
}

TEST(InterfaceReglageChamps, ConstructionAndSmallAccessors)
{
    InterfaceReglage d = Description(IdPrisme::DepuisMot(8), 0);
    EXPECT_EQ(d.DonneType(), eTypeControle{2});
    EXPECT_EQ(d.DonneTitre().Chaine(), "Seuil");
    EXPECT_EQ(d.DonneFiltre(), IdPrisme::DepuisMot(8));
    EXPECT_EQ(d.DonneFiltreExplication(), typFiltresCommunsExpl{5});
    EXPECT_EQ(d.ValeurMin(), -3);
    EXPECT_EQ(d.ValeurMax(), 12);
    EXPECT_EQ(d.NbDeCoches(), 4);
    EXPECT_EQ(d.DonneValeur(), 7);
    EXPECT_FALSE(d.NouveauGroupe());

    d.MetsNouveauGroupe();
    EXPECT_TRUE(d.NouveauGroupe());
    InterfaceReglage e = Description(IdPrisme::DepuisMot(8), 0x30);
    e.MetsNouveauGroupe();
    EXPECT_EQ(e.DonneOptionsCommeEntier(), 0x31u);

    // Only the current value changes.
    e.MetsValeur(-9);
    EXPECT_EQ(e.DonneValeur(), -9);
    EXPECT_EQ(e.ValeurMin(), -3);
    EXPECT_EQ(e.ValeurMax(), 12);
    EXPECT_EQ(e.NbDeCoches(), 4);
}

TEST(ReglagesPrismesListe, LookUpsAndIndependentCopies)
{
    IdPrisme const a = IdPrisme::DepuisMot(8);
    IdPrisme const b = IdPrisme::DepuisMot(12);
    ReglagesPrismes liste({Description(a, 0), Description(b, 0, kAutreTitre), Description(a, 1, kAutreTitre)});
    ASSERT_NE(liste.Donne(1), nullptr);
    EXPECT_EQ(liste.Donne(1)->DonneTitre().Chaine(), "Nombre de mots");
    EXPECT_EQ(liste.Donne(3), nullptr);

    std::vector<InterfaceReglage const *> const deA = liste.DonneReglagesPourFiltre(a);
    ASSERT_EQ(deA.size(), 2u);
    EXPECT_EQ(deA[0], liste.Donne(0));
    EXPECT_EQ(deA[1], liste.Donne(2));

    ReglagesPrismes copie = liste;
    copie.Donne(0)->MetsValeur(100);
    EXPECT_EQ(liste.Donne(0)->DonneValeur(), 7);
    ASSERT_EQ(copie.Taille(), liste.Taille());
    for (std::size_t i = 0; i < liste.Taille(); ++i)
        EXPECT_EQ(copie.Donne(i)->DonneTitre().Chaine(), liste.Donne(i)->DonneTitre().Chaine());
}

} // namespace
