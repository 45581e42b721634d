// The frameless window's hit test as a table: edges and corners, equal minimum
// and maximum widths, the strip's menu bar, title zones with labels, client
// labels and buttons, device pixel ratios 1 and 1.5, a maximised window.

#include <gtest/gtest.h>

#include "Quorvel/works/ZonesCadreFenetre.h"

namespace {

using namespace ZonesCadreFenetre;

// A 400 × 300 window at (100, 50) whose title zone is its top 30 pixels, with a
// label (drags), a client label (does not), a button and the maximise button.
Geometrie Fenetre(double ratio)
{
    Geometrie g;
    g.ratio = ratio;
    g.fenetre = QRect(100, 50, static_cast<int>(400 * ratio), static_cast<int>(300 * ratio));
    g.minimum = QSize(200, 100);
    g.maximum = QSize(16777215, 16777215);
    ZoneTitre titre;
    titre.rect = QRect(0, 0, 400, 30);
    titre.enfants = {
        {QRect(20, 5, 60, 20), true, false},   // a label
        {QRect(90, 5, 60, 20), false, false},  // a client label
        {QRect(160, 5, 40, 20), false, false}, // a button
        {QRect(340, 0, 30, 30), false, true},  // the maximise button
    };
    g.zones = {titre};
    return g;
}

TEST(ZonesCadreFenetre, TableDesZones)
{
    struct Cas {
        char const *nom;
        double ratio;
        QPoint point; // in window pixels at ratio 1, scaled below
        int attendue;
        bool maximisee = false;
        bool largeurFixe = false;
        bool barreOccupee = false;
    } const cas[] = {
        {"gauche", 1, {2, 150}, kGauche},
        {"droite", 1, {397, 150}, kDroite},
        {"haut", 1, {250, 1}, kHaut},
        {"bas", 1, {250, 298}, kBas},
        {"coin_haut_gauche", 1, {3, 3}, kHautGauche},
        {"coin_haut_droite", 1, {396, 10}, kHautDroite},
        {"coin_bas_gauche", 1, {10, 296}, kBasGauche},
        {"coin_bas_droite", 1, {396, 296}, kBasDroite},
        {"largeur_fixe_pas_de_bord_lateral", 1, {2, 150}, kClient, false, true},
        {"largeur_fixe_pas_de_coin", 1, {3, 296}, kBas, false, true},
        {"barre_occupee_pas_de_bord", 1, {250, 1}, kTitre, false, false, true},
        {"etiquette_deplace", 1, {30, 10}, kTitre},
        {"etiquette_cliente", 1, {100, 10}, kClient},
        {"bouton", 1, {170, 10}, kClient},
        {"bouton_max", 1, {350, 15}, kBoutonMax},
        {"titre_vide", 1, {250, 20}, kTitre},
        {"client", 1, {250, 150}, kClient},
        {"maximisee_pas_de_bord", 1, {2, 150}, kClient, true},
        {"maximisee_titre_au_bord", 1, {250, 1}, kTitre, true},
        {"ratio_bord_plus_large", 1.5, {6, 150}, kGauche},
        {"ratio_etiquette", 1.5, {30, 10}, kTitre},
        {"ratio_bouton_max", 1.5, {350, 15}, kBoutonMax},
        {"hors_fenetre", 1, {-5, 150}, kClient},
    };
    for (auto const &c : cas) {
        SCOPED_TRACE(c.nom);
        Geometrie g = Fenetre(c.ratio);
        g.maximisee = c.maximisee;
        g.barreOccupee = c.barreOccupee;
        if (c.largeurFixe)
            g.maximum.setWidth(g.minimum.width());
        // Edge cases are given in device pixels already; inside points scale.
        bool const pixels = c.point.x() < 8 || c.point.y() < 8 || c.point.x() > 390 || c.point.y() > 290;
        QPoint const p = pixels ? QPoint(c.point.x() < 8 ? c.point.x() : g.fenetre.width() - (400 - c.point.x()),
                                         c.point.y() < 8 ? c.point.y() : g.fenetre.height() - (300 - c.point.y()))
                                : QPoint(static_cast<int>(c.point.x() * c.ratio), static_cast<int>(c.point.y() * c.ratio));
        EXPECT_EQ(DonneZone(g, g.fenetre.topLeft() + p), c.attendue);
    }
}

TEST(ZonesCadreFenetre, SansZoneDeTitreToutEstClient)
{
    Geometrie g = Fenetre(1);
    g.zones.clear();
    EXPECT_EQ(DonneZone(g, QPoint(350, 65)), kClient);
}

} // namespace
