// The size a corrector window opens at when none was saved, on screens of
// every kind: the low-resolution default below 1025 × 769, the ordinary and
// folder defaults above, each fitted to the screen.

#include <QGuiApplication>
#include <QScreen>

#include <gtest/gtest.h>

#include "Quorvel/corrector-window/FenCorrecteur.h"
#include "Quorvel/preferences/PrefsQt.h"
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


// A real window opened over saved sizes: one no window can have, or of
// another type, counts as none and gives the default fitted to the screen
// (offscreen's screen is a low-resolution one); a sound one is taken.
// The values in force before are put back.
TEST(GeometrieFenCorrecteur, UneTailleEnregistreeAbimeeDonneLaTailleParDefaut)
{
    ASSERT_NE(MoteurCorrecteur::Contexte(), nullptr);
    PrefsQt *prefs = PrefsQt::Instance();
    ASSERT_NE(prefs, nullptr);
    UniChaine const cles[] = {UniChaine(QString::fromLatin1(FenCorrecteur::kCleLargeur)),
                              UniChaine(QString::fromLatin1(FenCorrecteur::kCleHauteur)),
                              UniChaine(QString::fromLatin1(FenCorrecteur::kCleX)),
                              UniChaine(QString::fromLatin1(FenCorrecteur::kCleMaximisee))};
    // The default of the screen the window opens on, fitted to it.
    QScreen *ecran = QGuiApplication::primaryScreen();
    ASSERT_NE(ecran, nullptr);
    bool const basse = RoutinesFenetre::Calcul::BasseResolution(ecran->size());
    QSize const defaut = RoutinesFenetre::Calcul::TailleOptimale(ecran->size(), basse ? QSize(1000, 710) : QSize(1050, 800));
    QVariant avant[4];
    for (int i = 0; i < 4; ++i)
        avant[i] = prefs->DonneValeur(0, cles[i], QVariant());
    struct Cas {
        char const *nom;
        QVariant largeur;
        QVariant hauteur;
        QSize attendue;
    };
    Cas const cas[] = {
        {"zero", 0, 0, defaut},
        {"negative", -5, -5, defaut},
        {"text", QStringLiteral("large"), QStringLiteral("haute"), defaut},
        {"booleans", true, true, defaut},
        {"larger than any window", 100000, 100000, defaut},
        {"one side only", 700, 0, defaut},
        {"too small to see", 1, 1, defaut},
        {"a sound size", 700, 450, {700, 450}},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        prefs->MetsValeur(0, cles[0], c.largeur);
        prefs->MetsValeur(0, cles[1], c.hauteur);
        // Centred, not maximised.
        prefs->MetsValeur(0, cles[2], -1);
        prefs->MetsValeur(0, cles[3], false);
        auto *fenetre = new FenCorrecteur(MoteurCorrecteur::Contexte(), false);
        EXPECT_EQ(fenetre->size(), c.attendue);
        EXPECT_FALSE(fenetre->isMaximized());
        fenetre->Ferme(true);
    }
    for (int i = 0; i < 4; ++i)
        prefs->MetsValeur(0, cles[i], avant[i].isValid() ? avant[i] : QVariant(i == 2 ? -1 : 0));
}

} // namespace
