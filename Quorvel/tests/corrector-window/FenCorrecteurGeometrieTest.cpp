// The size a corrector window opens at when none was saved, on screens of
// every kind: the low-resolution default below 1025 × 769, the ordinary and
// folder defaults above, each fitted to the screen.

#include <gtest/gtest.h>

#include "Quorvel/corrector-window/FenCorrecteur.h"
#include "Quorvel/tests/soutien/MoteurCorrecteur.h"
#include "libguikit/desktop/RoutinesFenetre.h"

using soutien_quorvel::MoteurCorrecteur;

namespace {

TEST(GeometrieFenCorrecteur, TailleParDefautSelonLEcran)
{
    ASSERT_NE(MoteurCorrecteur::Contexte(), nullptr);
    auto *ordinaire = new FenCorrecteur(MoteurCorrecteur::Contexte(), false);
    auto *dossier = new FenCorrecteur(MoteurCorrecteur::Contexte(), true);
    struct Cas {
        char const *nom;
        QSize ecran;
        QSize ordinaire;
        QSize dossier;
    };
    Cas const cas[] = {
        {"1024 x 768 is low resolution", {1024, 768}, {944, 668}, {944, 668}},
        {"wide but 768 high is low resolution", {1366, 768}, {1000, 668}, {1000, 668}},
        {"1280 x 720", {1280, 720}, {1000, 620}, {1000, 620}},
        {"just above on both sides", {1025, 769}, {945, 669}, {945, 669}},
        {"1440 x 900", {1440, 900}, {1050, 800}, {1220, 800}},
        {"1920 x 1080", {1920, 1080}, {1050, 800}, {1220, 800}},
        {"800 x 600, the offscreen screen", {800, 600}, {720, 500}, {720, 500}},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        bool const basse = RoutinesFenetre::Calcul::BasseResolution(c.ecran);
        for (auto [fenetre, attendue] : {std::pair{ordinaire, c.ordinaire}, std::pair{dossier, c.dossier}}) {
            GeometrieFenetre const g = fenetre->DonneClesGeometrie(true, basse);
            EXPECT_EQ(RoutinesFenetre::Calcul::TailleOptimale(c.ecran, QSize(g.largeur, g.hauteur)), attendue)
                << (fenetre->EstMultiDocument() ? "folder" : "ordinary");
        }
    }
    ordinaire->Ferme(true);
    dossier->Ferme(true);
}

} // namespace
