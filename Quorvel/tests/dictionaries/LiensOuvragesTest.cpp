// The work a link names: the page links' names and the guide links' names,
// which differ, and everything else naming no work.

#include <gtest/gtest.h>

#include "Quorvel/dictionaries/DistribueLienInterne.h"

TEST(LiensOuvrages, NomsDesPagesEtDesGuides)
{
    struct Cas {
        char const *ouvrage; // null: no parameter
        int page;
        int guide;
    };
    for (Cas const c : {Cas{"definitions", 17, 17}, Cas{"etymologie", 17, 0}, Cas{"locutions", 0, 17},
                        Cas{"synonymes", 2, 2}, Cas{"antonymes", 3, 0}, Cas{"cooccurrences", 5, 0},
                        Cas{"conjugaison", 13, 13}, Cas{"historique", 9, 0}, Cas{"citations", 8, 0},
                        Cas{"champLexical", 14, 0}, Cas{"rechercheAvancee", 16, 0}, Cas{"wikipedia", 10, 0},
                        Cas{"illustrations", 12, 0}, Cas{"Definitions", 0, 0}, Cas{"definitions ", 0, 0},
                        Cas{"", 0, 0}, Cas{"rimes", 0, 0}, Cas{nullptr, 0, 0}}) {
        ParametresLien parametres{{"action", "changementContenu"}, {"mot", "maison"}};
        if (c.ouvrage)
            parametres["ouvrage"] = c.ouvrage;
        EXPECT_EQ(DonneTypeOuvragePourLien(parametres), c.page) << (c.ouvrage ? c.ouvrage : "none");
        EXPECT_EQ(DonneTypeOuvragePourLienGuide(parametres), c.guide) << (c.ouvrage ? c.ouvrage : "none");
    }
}
