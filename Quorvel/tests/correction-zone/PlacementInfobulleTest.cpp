// The bubble's size and place as arithmetic: alignment on physical pixels,
// the anchor under the detection, the page's size answer and the avoidance of
// the screen edges, the detection, the list's row and the control bar.

#include <cmath>
#include <limits>

#include <QVariantList>
#include <QVariantMap>

#include <gtest/gtest.h>

#include "Quorvel/correction-zone/PlacementInfobulle.h"
#include "libguikit/desktop/RoutinesFenetre.h"

namespace {

using namespace PlacementInfobulle;

// Ratios of 1, 0, NaN, or 1.001 leave the size as it is. For the other ratios the result is
// strictly larger than the input, even when the input already gives a whole product: 100 x 1.25 is
// 125, yet 104 (130 physical pixels) is expected, and 0 at ratio 2 becomes 1.
TEST(PlacementInfobulle, LAlignementDonneUnProduitEntierParLeRatio)
{
    struct {
        int taille;
        double ratio;
        int attendu;
    } const cas[] = {
        {100, 1.0, 100}, {37, 1.0, 37},  {100, 1.25, 104}, {101, 1.25, 104}, {100, 1.5, 102},
        {99, 1.5, 100},  {100, 2.0, 101}, {0, 2.0, 1},     {100, 1.001, 100}, {100, 0.0, 100},
        {100, std::numeric_limits<double>::quiet_NaN(), 100},
    };
    for (auto const &c : cas) {
        SCOPED_TRACE(testing::Message() << c.taille << " x " << c.ratio);
        int const r = AligneSurPixelsPhysiques(c.taille, c.ratio);
        EXPECT_EQ(r, c.attendu);
        // An unchanged size is exempt from the whole-product check, because the fallback rows
        // cannot meet it: 100 x 1.001 is 100.1, and a NaN product would fail any comparison.
        if (r != c.taille) {
            double const produit = r * c.ratio;
            EXPECT_NEAR(produit, std::round(produit), 0.00001);
        }
    }
}

// Builds a segment whose line rectangle starts at x = 0 and shares the segment's y and height. The
// default width of 640 matches the viewport used below, so the line spans the whole view.
SegmentTexte Segment(int x, int y, int l, int h, int largeurLigne = 640)
{
    return SegmentTexte{x, y, l, h, QRect(0, y, largeurLigne, h)};
}

TEST(PlacementInfobulle, LAncrageSuitLaLigneDuPointeurOuLaDerniereLigneVisible)
{
    QRect const vue(0, 0, 640, 420);
    SegmentsTexte const deuxLignes{Segment(100, 40, 60, 20), Segment(0, 60, 50, 20)};
    // The expected y is the top of the box plus its height plus the gap: 60 + 20 + 4 = 84 for the
    // second line, and 10 + 35 + 6 = 51 for the tall one, whose gap grows to 6. A pointer outside
    // both segments gives the same result as no pointer. A line at y = 430 lies below the 420 high
    // view, so the previous one is taken. In reformulation the box is the full line and x is
    // shifted by 18.
    struct {
        char const *nom;
        SegmentsTexte segments;
        std::optional<QPoint> curseur;
        bool reformulation;
        bool mode;
        QRect boite;
        QPoint point;
        int ecart;
        int decalage;
    } const cas[] = {
        {"souris_seconde_ligne", deuxLignes, QPoint(20, 70), false, false, QRect(0, 60, 50, 20), QPoint(30, 84), 4, 0},
        {"souris_premiere_ligne", deuxLignes, QPoint(120, 50), false, false, QRect(100, 40, 60, 20), QPoint(100, 64), 4,
         0},
        {"souris_ailleurs", deuxLignes, QPoint(500, 300), false, false, QRect(0, 60, 50, 20), QPoint(0, 84), 4, 0},
        {"liste_au_focus", deuxLignes, std::nullopt, false, false, QRect(0, 60, 50, 20), QPoint(0, 84), 4, 0},
        {"derniere_ligne_hors_vue", SegmentsTexte{Segment(100, 400, 60, 20), Segment(0, 430, 50, 20)}, std::nullopt,
         false, false, QRect(100, 400, 60, 20), QPoint(100, 424), 4, 0},
        {"ligne_haute", SegmentsTexte{Segment(10, 10, 40, 35)}, std::nullopt, false, false, QRect(10, 10, 40, 35),
         QPoint(10, 51), 6, 0},
        {"defilee_hors_vue", SegmentsTexte{Segment(0, -100, 50, 20)}, std::nullopt, false, false, QRect(), QPoint(), 4,
         0},
        {"reformulation", deuxLignes, QPoint(20, 70), true, false, QRect(0, 60, 640, 20), QPoint(18, 102), 22, 18},
        {"reformulation_mode", deuxLignes, std::nullopt, true, true, QRect(0, 60, 640, 20), QPoint(18, 94), 14, 18},
        {"vide", SegmentsTexte{}, std::nullopt, false, false, QRect(), QPoint(), 0, 0},
    };
    for (auto const &c : cas) {
        SCOPED_TRACE(c.nom);
        EntreeAncrage e;
        e.segments = c.segments;
        e.vue = vue;
        e.curseur = c.curseur;
        e.reformulation = c.reformulation;
        e.modeReformulation = c.mode;
        Ancrage const a = CalculeAncrage(e);
        EXPECT_EQ(a.boite, c.boite);
        // With an empty box the point has no agreed value and is not compared. The gap and the
        // shift still are: segments scrolled out of view keep a gap of 4, while an empty list
        // gives 0.
        if (!c.boite.isEmpty()) {
            EXPECT_EQ(a.point, c.point);
        }
        EXPECT_EQ(a.ecartVertical, c.ecart);
        EXPECT_EQ(a.decalageHorizontal, c.decalage);
    }
}

// The anchor is filled by hand with only its box, the second line. With the flag set, the two
// lines at y = 40 and y = 60 are united into one 40 high rectangle; without it the box comes back
// unchanged.
TEST(PlacementInfobulle, LaDetectionDUneReformulationCouvreToutesSesLignes)
{
    SegmentsTexte const s{Segment(100, 40, 60, 20), Segment(0, 60, 50, 20)};
    Ancrage a;
    a.boite = s[1].ligne;
    EXPECT_EQ(RectangleDetection(a, s, true), QRect(0, 40, 640, 40));
    EXPECT_EQ(RectangleDetection(a, s, false), s[1].ligne);
}

TEST(PlacementInfobulle, LaReponseDeLaPageNEstLueQueSiElleEstUneTailleSensee)
{
    QVariantMap avecExtra{{"hauteur", 120}, {"largeur", 300.5}, {"autre", "x"}};
    // QVariant can convert booleans and numeric strings to numbers, so these rows require the
    // stored type to be checked before conversion. Zero and 1e300 are accepted here; limiting huge
    // sizes is left to CalculeTailleVue. QSizeF takes the width first, whereas the maps list the
    // height first.
    struct {
        char const *nom;
        QVariant reponse;
        std::optional<QSizeF> attendu;
    } const cas[] = {
        {"entiers", QVariantMap{{"hauteur", 120}, {"largeur", 300}}, QSizeF(300, 120)},
        {"cles_en_plus", avecExtra, QSizeF(300.5, 120)},
        {"zero", QVariantMap{{"hauteur", 0}, {"largeur", 0}}, QSizeF(0, 0)},
        {"tres_grand", QVariantMap{{"hauteur", 1e300}, {"largeur", 1e300}}, QSizeF(1e300, 1e300)},
        {"hauteur_absente", QVariantMap{{"largeur", 300}}, std::nullopt},
        {"texte", QVariantMap{{"hauteur", "120"}, {"largeur", 300}}, std::nullopt},
        {"nan", QVariantMap{{"hauteur", std::nan("")}, {"largeur", 300}}, std::nullopt},
        {"infini", QVariantMap{{"hauteur", 120}, {"largeur", std::numeric_limits<double>::infinity()}}, std::nullopt},
        {"negatif", QVariantMap{{"hauteur", -1}, {"largeur", 300}}, std::nullopt},
        {"booleen", QVariantMap{{"hauteur", true}, {"largeur", 300}}, std::nullopt},
        {"carte_vide", QVariantMap{}, std::nullopt},
        {"nombre", QVariant(12), std::nullopt},
        {"chaine", QVariant(QStringLiteral("{\"hauteur\":1}")), std::nullopt},
        {"liste", QVariant(QVariantList{120, 300}), std::nullopt},
        {"nul", QVariant(), std::nullopt},
    };
    for (auto const &c : cas) {
        SCOPED_TRACE(c.nom);
        std::optional<QSizeF> const r = LisTailleContenu(c.reponse);
        // This must be an ASSERT: if only the result held a value, the comparison below would
        // dereference an empty optional.
        ASSERT_EQ(r.has_value(), c.attendu.has_value());
        if (r) {
            EXPECT_EQ(*r, *c.attendu);
        }
    }
}

TEST(PlacementInfobulle, LaVueSuitLeZoomEtDefileAuDelaDeLaMoitieDeLaZone)
{
    // The width is the zoomed content less 2: 300 x 1.5 - 2 = 448. Height is capped at half the
    // zone, so 210 of 420 still fits without scrolling, while 500 is cut to 210 and the width
    // gains the 15 passed below. A zone of 0 lifts that cap and leaves only the available size,
    // without scrolling. Empty content stays at 0 rather than going to -2.
    struct {
        char const *nom;
        QSizeF contenu;
        double zoom;
        int zone;
        QSize disponible;
        QSize attendu;
        bool defilable;
    } const cas[] = {
        {"simple", QSizeF(300, 120), 1.0, 420, QSize(800, 600), QSize(298, 120), false},
        {"zoom", QSizeF(300, 120), 1.5, 420, QSize(800, 600), QSize(448, 180), false},
        {"moitie_exacte", QSizeF(300, 210), 1.0, 420, QSize(800, 600), QSize(298, 210), false},
        {"haute", QSizeF(300, 500), 1.0, 420, QSize(800, 600), QSize(298 + 15, 210), true},
        {"sans_zone", QSizeF(300, 900), 1.0, 0, QSize(800, 600), QSize(298, 600), false},
        {"enorme", QSizeF(1e300, 1e300), 1.0, 0, QSize(800, 600), QSize(800, 600), false},
        {"vide", QSizeF(0, 0), 1.0, 420, QSize(800, 600), QSize(0, 0), false},
    };
    for (auto const &c : cas) {
        SCOPED_TRACE(c.nom);
        TailleVue const t = CalculeTailleVue(c.contenu, c.zoom, c.zone, 15, c.disponible);
        EXPECT_EQ(t.taille, c.attendu);
        EXPECT_EQ(t.defilable, c.defilable);
    }
}

// The whole placement on several screens: the anchor, then the toolkit's
// avoidance of the screen edges, the control bar, the detection and the list.
TEST(PlacementInfobulle, LaBulleResteALEcranEtLaisseVoirLaDetectionLaBarreEtLaListe)
{
    // The anchor is (100, 64) in the view, so "libre" puts the bubble at (200, 164). In
    // "bas_d_ecran" it would end below 1040 and has to flip. In "liste_a_droite" it overlaps the
    // list but must keep its top, so it can only move sideways. In "second_ecran" it would start
    // at x = 3000 and pass the right edge at 3200.
    struct {
        char const *nom;
        QRect ecran;      // available geometry
        QPoint origineVue; // the view's viewport in global coordinates
        QRect barre;
        QRect liste;
        QSize bulle;
        bool auDessus;     // the bubble had to go above the detection
    } const cas[] = {
        {"libre", QRect(0, 0, 1920, 1040), QPoint(100, 100), QRect(), QRect(), QSize(300, 150), false},
        {"bas_d_ecran", QRect(0, 0, 1920, 1040), QPoint(100, 900), QRect(), QRect(), QSize(300, 150), true},
        {"barre_dessous", QRect(0, 0, 1920, 1040), QPoint(100, 100), QRect(0, 200, 1920, 40), QRect(), QSize(300, 150),
         true},
        {"liste_a_droite", QRect(0, 0, 1920, 1040), QPoint(100, 100), QRect(), QRect(300, 150, 400, 30),
         QSize(300, 150), false},
        {"second_ecran", QRect(1920, 0, 1280, 1024), QPoint(2900, 100), QRect(), QRect(), QSize(300, 150), false},
        {"petit_ecran", QRect(0, 0, 800, 600), QPoint(600, 450), QRect(), QRect(), QSize(300, 150), true},
    };
    SegmentsTexte const segments{Segment(100, 40, 60, 20)};
    for (auto const &c : cas) {
        SCOPED_TRACE(c.nom);
        EntreeAncrage e;
        e.segments = segments;
        e.vue = QRect(0, 0, 640, 420);
        Ancrage const a = CalculeAncrage(e);
        // Anchor and detection are computed in viewport coordinates, while the screen, bar and
        // list are global, so both need the same shift before placement.
        QRect b(a.point + c.origineVue, c.bulle);
        QRect d = RectangleDetection(a, segments, false).translated(c.origineVue);
        // The list comes before the bar, and both are plain QRect, so swapping them would still
        // compile.
        RoutinesFenetre::Calcul::Placement const p = RoutinesFenetre::Calcul::PlacePopUp(
            b, c.ecran, QMargins(1, 1, 1, 1), d, c.liste, c.barre, 5, RoutinesFenetre::DirectionLibre);
        QRect const r = p.geometrie;
        // Overflow is tolerated at the top only: in "barre_dessous" the bubble must end at 135 or
        // higher on screen, which puts the top of a 150 high bubble at -14.
        EXPECT_TRUE(c.ecran.contains(r) || r.top() < c.ecran.top()) << r.x() << "," << r.y();
        EXPECT_FALSE(r.intersects(d));
        EXPECT_FALSE(r.intersects(c.barre));
        // A null rectangle intersects nothing, so rows without a list or bar pass these checks
        // trivially.
        EXPECT_FALSE(r.intersects(c.liste));
        // QRect::bottom() is top + height - 1, hence the + 1 when the bubble is below: 159 + 1 + 4
        // = 164 in "libre".
        if (c.auDessus)
            EXPECT_LE(r.bottom(), d.top() - 5);
        else
            EXPECT_EQ(r.top(), d.bottom() + 1 + a.ecartVertical);
    }
}

} // namespace
