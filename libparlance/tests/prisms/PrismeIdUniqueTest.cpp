// The identifiers the clients know the prisms by, and the named prisms.

#include <gtest/gtest.h>

#include "libparlance/prisms/Filtre.h"
#include "libparlance/prisms/Prisme.h"

namespace {

TEST(PrismeIdUnique, CheminDesTitresDepuisLaRacine)
{
    // Titles are joined by underscores from the root down, and punctuation and blanks stay as they
    // are. The root adds nothing, not even a separator: prism 2 gives "Correction".
    struct Cas {
        int no;
        char16_t const *attendu;
    } const cas[] = {
        {1, u""},
        {2, u"Correction"},
        {7, u"Correction_Vigimel!"},
        {18, u"Statistiques_Champs lexicaux"},
        {28, u"Correction_Langue_Erreurs"},
        {238, u"Correction_Style_Vocabulaire_Niveau de langue"},
    };
    for (auto const &c : cas) {
        SCOPED_TRACE(c.no);
        EXPECT_EQ(donneesFiltres[c.no].DonneIdUnique(), nbk::ChaineN(c.attendu));
    }
}

TEST(PrismeIdUnique, UnFiltreSansTitreALIdentifiantDeSonParent)
{
    int trouves = 0;
    // Starts at 2 because prism 1 is the root, which has no title to inherit.
    for (int n = 2; n < kNbFiltresCommuns; ++n) {
        Filtre const &f = donneesFiltres[n];
        if (!f.DonneChaine().Chaine().empty() || f.DonneParent() == nullptr)
            continue;
        ++trouves;
        EXPECT_EQ(f.DonneIdUnique(), f.DonneParent()->DonneIdUnique()) << n;
    }
    // Proves the loop met at least one untitled prism; without it, a table holding none would pass
    // unchecked.
    EXPECT_GT(trouves, 0);
}

TEST(PrismeIdUnique, LesPrismesNommes)
{
    // Compared by address: the named root is the table's own entry, not an equal copy.
    EXPECT_EQ(Prisme::DonneRacinePrismes(), &donneesFiltres[1]);
    EXPECT_EQ(Prisme::FiltreChampsLexicaux()->DonneId(), IdPrisme(ePrismeChampsLexicaux));
    EXPECT_EQ(Prisme::FiltreCategories()->DonneIdUnique(), nbk::ChaineN(u"Inspection_Catégories"));
}

} // namespace
