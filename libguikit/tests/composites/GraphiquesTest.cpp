/*
 * Checks a stacked bar chart and a pie chart at two levels. The static geometry functions are run
 * on plain numbers without a widget, then real widgets are rendered with grab and probed by pixel,
 * click, wheel event and signal spy. In the bar chart a flat list of values is cut into bands of
 * as many values as there are colours, and the scale computed from the bands feeds both the
 * graduations and the rectangles. In the pie, slices are filled in first and then added, and a
 * selection index decides which slice slides out. Pixel positions in the widget tests rest on the
 * margins and radii that the geometry tests fix, so a changed measure shows up in both.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <vector>

#include <QApplication>
#include <QImage>
#include <QWheelEvent>
#include <QSignalSpy>
#include <QTest>

#include "libguikit/composites/Histogramme.h"
#include "libguikit/composites/Tarte.h"
#include "libguikit/core/ThemesQt.h"

namespace {

// Labels 10 pixels wide: room for a graduation every 20 pixels.
double LargeurFixe(int64_t)
{
    return 10;
}

std::vector<int64_t> Graduations(Histogramme::Echelle const &e)
{
    return Histogramme::ValeursGraduations(e);
}

// Adds up the differences of the three channels and ignores alpha, so the tolerance is a total and
// not a limit per channel. For example (200, 30, 30) against (190, 45, 30) gives 10 + 15 = 25,
// which passes at the default of 40.
bool Proche(QColor const &a, QColor const &b, int tolerance = 40)
{
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) <= tolerance;
}

// Starts at the step itself, not at zero, as the expected graduations do. The product is made in
// 64 bits because 12 × 357913942 = 4294967304 does not fit in an int.
std::vector<int64_t> MultiplesDe(int64_t pas, int nombre)
{
    std::vector<int64_t> v;
    for (int i = 1; i <= nombre; ++i)
        v.push_back(pas * i);
    return v;
}

} // namespace

// Follows one scale from values to graduations. With two colours {3, 1, 2, 2} makes two bands of
// sum 4, so the axis ends at 4. With 90 pixels there is room for 4 graduations of 20 pixels; 10
// over 4 rounds up to a step of 3, so the axis ends at 12 while the maximum stays 10. No values, a
// zero total, negative sums or no colour fall back to an axis of 1, and a NaN is passed over.
TEST(HistogrammeEchelle, Tableau)
{
    // `couleurs` is the number of values stacked in one band. `maximum` is the largest band sum,
    // while `fin` is the last graduation, which may lie beyond it.
    struct {
        char const *nom;
        QList<double> valeurs;
        int couleurs;
        double largeur;
        double maximum;
        int64_t fin;
        std::vector<int64_t> graduations;
    } const cas[] = {
        {"deux_bandes_de_4", {3, 1, 2, 2}, 2, 1000, 4, 4, {1, 2, 3, 4}},
        {"sept_divise_sept", {7}, 1, 1000, 7, 7, {1, 2, 3, 4, 5, 6, 7}},
        {"dix_sur_quatre", {10}, 1, 90, 10, 12, {3, 6, 9, 12}},
        {"aucune_valeur", {}, 2, 1000, 1, 1, {1}},
        {"total_nul", {0, 0, 0}, 1, 1000, 1, 1, {1}},
        {"negatives", {-5, 3}, 1, 1000, 3, 3, {1, 2, 3}},
        {"toutes_negatives", {-5, -3}, 1, 1000, 1, 1, {1}},
        {"sans_couleur", {3, 4}, 0, 1000, 1, 1, {1}},
        // 2 × INT_MAX has no divisor between 7 and 12: a step of ceil(M / 12).
        {"int_max", {INT_MAX, INT_MAX}, 2, 1000, 2.0 * INT_MAX, 12 * 357913942LL, MultiplesDe(357913942, 12)},
        {"non_fini", {std::nan(""), 2}, 1, 1000, 2, 2, {1, 2}},
    };
    Histogramme::Mesures const mesures;
    for (auto const &c : cas) {
        SCOPED_TRACE(c.nom);
        Histogramme::Echelle const e =
            Histogramme::CalculeEchelle(c.valeurs, c.couleurs, c.largeur, mesures, LargeurFixe);
        EXPECT_TRUE(e.dessinable);
        EXPECT_DOUBLE_EQ(e.maximum, c.maximum);
        EXPECT_EQ(e.fin, c.fin);
        EXPECT_EQ(Graduations(e), c.graduations);
        // The length must stay positive and finite even for the empty, zero and NaN rows, since
        // the band rectangles are derived from it.
        EXPECT_GT(e.longueur, 0);
        EXPECT_TRUE(std::isfinite(e.longueur));
    }
}

TEST(HistogrammeEchelle, HauteursEtLargeur)
{
    // The expected heights follow 6 + 16 × bands: 22 for one, 38 for two, 86 for five. A chart
    // without bands takes the height of five, so it does not collapse.
    Histogramme::Mesures const mesures;
    struct {
        int bandes;
        double hauteur;
    } const cas[] = {{0, 86}, {1, 22}, {2, 38}, {5, 86}};
    for (auto const &c : cas) {
        // One colour and a list of ones make as many bands as there are values.
        QList<double> const valeurs(c.bandes, 1.0);
        EXPECT_DOUBLE_EQ(Histogramme::CalculeEchelle(valeurs, 1, 100, mesures, LargeurFixe).hauteur, c.hauteur)
            << c.bandes;
    }
    // A negative width makes the scale undrawable; the function reports it in `dessinable`.
    EXPECT_FALSE(Histogramme::CalculeEchelle({1}, 1, -1, mesures, LargeurFixe).dessinable);
    // Rounds up to a multiple of the step: 10 becomes 12, 9 is one already and stays. A step of
    // zero yields 0, with no division by it.
    EXPECT_EQ(Histogramme::ProchainMultiple(10, 3), 12);
    EXPECT_EQ(Histogramme::ProchainMultiple(9, 3), 9);
    EXPECT_EQ(Histogramme::ProchainMultiple(1, 0), 0);

    Histogramme h(nullptr, true);
    h.MetsCouleurs({{Qt::red, Qt::darkRed}});
    h.MetsDonnees({1, 2, 3});
    EXPECT_EQ(h.DonneNombreDeBandes(), 3);
    // 54 is the height of three bands, 6 + 16 × 3; the two fives and the label height come on top.
    // The hint leaves the width free with 0.
    EXPECT_EQ(h.minimumSizeHint(), QSize(0, qRound(5 + 5 + h.DonneHauteurEtiquetteAxeX() + 54.0)));
    EXPECT_EQ(h.sizeHint(), h.minimumSizeHint());
    // Without graduations no room is kept for their labels.
    Histogramme sansGraduation(nullptr, false);
    EXPECT_EQ(sansGraduation.DonneHauteurEtiquetteAxeX(), 0);
}

// Two colours cut the eight values into the bands (1000, 0), (1, 0), (0, 0) and (-3, 5), one for
// each special case of the layout.
TEST(HistogrammeEchelle, BandesDessinees)
{
    Histogramme::Mesures const mesures;
    QList<double> const valeurs{1000, 0, 1, 0, 0, 0, -3, 5};
    Histogramme::Echelle const e = Histogramme::CalculeEchelle(valeurs, 2, 1000, mesures, LargeurFixe);
    auto const bandes = Histogramme::CalculeBandes(valeurs, 2, e, mesures, 100);
    // An ASSERT, because the lines below index the vector and would read past its end if a band
    // were absent.
    ASSERT_EQ(bandes.size(), 4u);
    // The tiny band is stretched to 2 pixels.
    ASSERT_EQ(bandes[1].segments.size(), 1u);
    EXPECT_DOUBLE_EQ(bandes[1].segments[0].first.width(), 2);
    // Band 0's click zone ends at 3 + 16 = 19, and the bar of band 1 begins 2 pixels below that.
    EXPECT_DOUBLE_EQ(bandes[1].segments[0].first.top(), 21);
    // A band of zero sum is neither drawn nor clickable; a negative segment takes no room.
    EXPECT_TRUE(bandes[2].segments.empty());
    EXPECT_TRUE(bandes[2].zoneClic.isEmpty());
    ASSERT_EQ(bandes[3].segments.size(), 1u);
    // The second member of the pair is the position of the value in its band, so the right colour
    // is kept when an earlier segment is skipped. Here -3 is skipped and 5 keeps index 1, starting
    // at the left edge.
    EXPECT_EQ(bandes[3].segments[0].second, 1);
    EXPECT_DOUBLE_EQ(bandes[3].segments[0].first.left(), 0);
    // The click zone is wider than a thin bar: it covers the full 16 pixels of the band's height,
    // against the gap left around the bar itself.
    EXPECT_EQ(bandes[0].zoneClic, QRectF(0, 3, e.longueur, 16));
    // Half the animation: half the bands, rounded down.
    EXPECT_EQ(Histogramme::CalculeBandes(valeurs, 2, e, mesures, 50).size(), 2u);
    // Three bands at 50 percent give 1.5, so one band. The scale comes from the other values,
    // which does not matter here as just the count is read.
    EXPECT_EQ(Histogramme::CalculeBandes({1, 1, 1}, 1, e, mesures, 50).size(), 1u);
}

// Takes one widget through painting, clicking, animation and shrinking. The steps share its state,
// so their order counts: the band rectangles must have been painted before a click can find a
// band.
TEST(HistogrammeWidget, DessinEtClic)
{
    Histogramme h(nullptr, true);
    QSignalSpy selection(&h, &Histogramme::SignalSelectionneBarre);
    h.resize(300, 120);
    // A pair holds the top and bottom colour of a segment's vertical gradient. Red to blue shows
    // the direction of the gradient, and green to green gives a flat segment that can be probed
    // anywhere.
    h.MetsCouleurs({{QColor(255, 0, 0), QColor(0, 0, 255)}, {QColor(0, 255, 0), QColor(0, 255, 0)}});
    // Two colours make the bands (3, 1) and (2, 2), both of sum 4, so both bars reach the full
    // length.
    h.MetsDonnees({3, 1, 2, 2});
    // Before any painting a click selects nothing.
    h.show();
    QTest::mouseClick(&h, Qt::LeftButton, {}, QPoint(10, 10));
    ASSERT_GE(selection.count(), 1);
    // Rendering with grab paints the widget at once, without waiting for a paint event from the
    // event loop.
    QImage const image = h.grab().toImage();
    ASSERT_EQ(h.DonneRectanglesBandes().size(), 2);
    // The first segment of band 0 (value 3 of 4) is red at its top, blue at its bottom.
    QColor const haut = image.pixelColor(20, 6);
    QColor const bas = image.pixelColor(20, 15);
    EXPECT_GT(haut.red(), haut.blue()) << haut.name().toStdString();
    EXPECT_GT(bas.blue(), bas.red()) << bas.name().toStdString();
    // The second segment is green throughout.
    // Its hit rectangle runs from 0 to the last segment's start (3/4 L) + L.
    double const longueur = h.DonneRectanglesBandes()[0].width() / 1.75;
    // 0.9 L lies inside the second segment, which runs from 0.75 L to L. Three pixels past L the
    // bar must have ended, although the click zone continues there.
    EXPECT_TRUE(Proche(image.pixelColor(static_cast<int>(longueur * 0.9), 10), QColor(0, 255, 0)));
    EXPECT_FALSE(Proche(image.pixelColor(static_cast<int>(longueur) + 3, 10), QColor(0, 255, 0)));
    // The vertical axis is the theme's colour.
    EXPECT_TRUE(Proche(image.pixelColor(0, 19), ThemesQt::Instance()->DonneCouleur(QStringLiteral("couleurHistogrammeAxe")),
                       12));
    // Row 25 is in band 1, whose 16 pixels begin at 19; row 100 is far below the last band and
    // reports -1.
    QTest::mouseClick(&h, Qt::LeftButton, {}, QPoint(10, 25));
    EXPECT_EQ(selection.last().at(0).toInt(), 1);
    EXPECT_EQ(h.DonneBarreSelectionnay(), 1);
    QTest::mouseClick(&h, Qt::LeftButton, {}, QPoint(10, 100));
    EXPECT_EQ(selection.last().at(0).toInt(), -1);
    // The count is taken first because the right button must emit nothing at all, not even a -1.
    int const avant = selection.count();
    QTest::mouseClick(&h, Qt::RightButton, {}, QPoint(10, 10));
    EXPECT_EQ(selection.count(), avant);
    // A portion of 0 hides the widget, and a later non-zero portion has to show it again.
    h.DessineUnePortion(0);
    EXPECT_FALSE(h.isVisible());
    h.DessineUnePortion(40);
    EXPECT_TRUE(h.isVisible());
    EXPECT_EQ(h.DonnePourcentageAnimation(), 40);
    // Narrower than 20 pixels: nothing drawn, nothing to click.
    h.resize(15, 120);
    (void)h.grab();
    EXPECT_TRUE(h.DonneRectanglesBandes().isEmpty());
}

// Pins the arithmetic that drawing and hit testing share. Screen angles grow clockwise from 3
// o'clock because y points down, whereas the start angle counts counter-clockwise, as Qt's do, and
// is therefore negative after a clockwise turn.
TEST(TarteGeometrie, RayonsAnglesEtSlices)
{
    // The smaller side counts: 150 / 2 - 16 = 59. The other two show a ceiling and a floor, since
    // the same sum would give 484 for 1000 and 24 for 80.
    EXPECT_DOUBLE_EQ(geometrie_tarte::Rayon(200, 150), 59);
    EXPECT_DOUBLE_EQ(geometrie_tarte::Rayon(1000, 1000), 284);
    EXPECT_DOUBLE_EQ(geometrie_tarte::Rayon(80, 80), 34);
    // `dx` and `dy` are offsets from the centre, and `depart` is the start angle of the pie. In
    // the last row the point is at 45 degrees and the pie is turned by -90, so 45 - 90 = -45,
    // brought back into range as 315.
    struct {
        int dx, dy;
        double depart, angle;
    } const angles[] = {{10, 0, 0, 0}, {0, 10, 0, 90}, {-10, 0, 0, 180}, {0, -10, 0, 270},
                        {10, 10, 0, 45}, {10, 10, -90, 315}};
    for (auto const &a : angles)
        EXPECT_NEAR(geometrie_tarte::AngleAuPoint(a.dx, a.dy, a.depart), a.angle, 1e-9) << a.dx << ',' << a.dy;
    std::vector<int> const valeurs{3, 4, 3};
    // Shares of 3, 4 and 3 out of 10 span 108, 144 and 108 degrees, with limits at 108, 252 and
    // 360. An angle exactly on a limit belongs to the slice that ends there.
    struct {
        double angle;
        int index;
    } const tranches[] = {{0, 0}, {50, 0}, {108, 0}, {109, 1}, {252, 1}, {253, 2}, {360, 2}};
    for (auto const &t : tranches)
        EXPECT_EQ(geometrie_tarte::IndexAAngle(valeurs, 10, t.angle), t.index) << t.angle;
    // A zero total gives no slice instead of a division by zero.
    EXPECT_EQ(geometrie_tarte::IndexAAngle(valeurs, 0, 10), -1);
    // Two equal slices meet at 180 degrees, so 200 is in the second. The running sum exceeds an
    // int on the way, hence the 64-bit total.
    EXPECT_EQ(geometrie_tarte::IndexAAngle({INT_MAX, INT_MAX}, 2LL * INT_MAX, 200), 1);
    // A wheel step of 120 adds 2.4 degrees and the result is kept above -360 and at most 0: 2.4
    // becomes -357.6, turning back reaches -360 and becomes 0, and -10 + 24 = 14 becomes -346.
    EXPECT_NEAR(geometrie_tarte::TourneAngle(0, 120), -357.6, 1e-9);
    EXPECT_NEAR(geometrie_tarte::TourneAngle(-357.6, -120), 0, 1e-9);
    EXPECT_NEAR(geometrie_tarte::TourneAngle(-10, 1200), -346, 1e-9);
    // The shift follows the middle of the two angles, here -54 degrees: 8 × cos is 4.70, rounded
    // to 5, and 8 × sin is -6.47, rounded to -6. Two equal angles enclose no slice, so nothing
    // moves.
    EXPECT_EQ(geometrie_tarte::Decalage(0, -108, 8), QSize(5, -6));
    EXPECT_EQ(geometrie_tarte::Decalage(10, 10, 8), QSize(0, 0));
    // A label too big for the near edge crosses towards the centre until it fits.
    QRect const zone(0, 0, 200, 200);
    // At radius 90 the edge of the pie is at x = 190, which leaves 10 pixels for a label 60 wide.
    // The `true` below asks for strict containment, not touching the border of the zone.
    QRect const place = geometrie_tarte::PlaceEtiquette(QSize(60, 20), QPoint(100, 100), 90, 0, -20, 0, zone);
    EXPECT_TRUE(zone.contains(place, true));
}

// Covers the slices a new pie starts with, then a pie rebuilt from two slices of 3 and 97 whose
// label kinds are tried in turn.
TEST(Tarte, ConstructionEtEtiquettes)
{
    Tarte tarte;
    EXPECT_EQ(tarte.DonneNombreDePointe(), 3);
    EXPECT_EQ(tarte.DonneTotal(), 10);
    EXPECT_EQ(tarte.minimumSize(), QSize(116, 116));
    EXPECT_EQ(tarte.heightForWidth(300), 300);
    tarte.InitTarte();
    EXPECT_EQ(tarte.DonneTotal(), 0);
    auto *petite = new PointeDeTarte(&tarte);
    // The value goes in before AjoutePointe, because the total takes it at that moment and does
    // not follow later changes.
    petite->MetsValeur(3);
    petite->MetsChaine(QStringLiteral("petite"));
    auto *grande = new PointeDeTarte(&tarte);
    grande->MetsValeur(97);
    tarte.AjoutePointe(petite);
    tarte.AjoutePointe(grande);
    // `nombres` tells whether the kind shows a figure for this slice, and `ajoutTooltip` whether
    // the tooltip gains a second line. For the two combined kinds the label is the name alone and
    // the tooltip has the extra line.
    struct {
        unsigned genre;
        bool nombres;
        QString etiquette;
        bool ajoutTooltip;
    } const cas[] = {
        {PointeDeTarte::kNomEtPourcentage, false, "petite", true},
        {PointeDeTarte::kPourcentage, true, "", false},
        {PointeDeTarte::kValeur, true, "3", false},
        {PointeDeTarte::kNomEtValeur, false, "petite", true},
        {PointeDeTarte::kNom, false, "petite", false},
        {PointeDeTarte::kAucune, false, "", false},
    };
    for (auto const &c : cas) {
        SCOPED_TRACE(c.genre);
        petite->MetsEtiquette(c.genre);
        EXPECT_EQ(petite->CardinalitayEstAffichay(), c.nombres);
        // 0.03 is the share of the slice, 3 out of 100. The percentage text is compared by its
        // first character, which leaves its decimals and sign free.
        QString const texte = petite->DonneTexteEtiquette(0.03);
        if (c.genre == PointeDeTarte::kPourcentage)
            EXPECT_TRUE(texte.startsWith(QStringLiteral("3"))) << texte.toStdString();
        else
            EXPECT_EQ(texte, c.etiquette);
        EXPECT_EQ(QString(petite->DonneChaineTooltip()).contains(u'\n'), c.ajoutTooltip);
    }
    // Changing a value leaves the total alone.
    grande->MetsValeur(1);
    EXPECT_EQ(tarte.DonneTotal(), 100);
}

// Selection changes two things on a slice, its extraction and its label kind, and deselection must
// undo both. Without animation the end state is there as soon as the call returns.
TEST(Tarte, SelectionSansAnimation)
{
    Tarte tarte;
    // The selected slice has its name added to its own kind: a percentage becomes name and
    // percentage, and a slice without label becomes name alone.
    tarte.Pointe(0)->MetsEtiquette(PointeDeTarte::kPourcentage);
    tarte.SetSelectedIndex(2, false);
    EXPECT_EQ(tarte.Pointe(2)->DonnePourcentageExtraction(), 1);
    EXPECT_EQ(tarte.Pointe(2)->DonneEtiquette(), PointeDeTarte::kNom);
    tarte.SetSelectedIndex(0, false);
    EXPECT_EQ(tarte.Pointe(2)->DonnePourcentageExtraction(), 0);
    // A slice of kind 0 gets its kind back too.
    EXPECT_EQ(tarte.Pointe(2)->DonneEtiquette(), PointeDeTarte::kAucune);
    EXPECT_EQ(tarte.Pointe(0)->DonnePourcentageExtraction(), 1);
    EXPECT_EQ(tarte.Pointe(0)->DonneEtiquette(), PointeDeTarte::kNomEtPourcentage);
    // Selecting the selected slice again deselects it, so a repeated call is a toggle.
    tarte.SetSelectedIndex(0, false);
    EXPECT_EQ(tarte.DonneIndexSelection(), -1);
    EXPECT_EQ(tarte.Pointe(0)->DonneEtiquette(), PointeDeTarte::kPourcentage);
    EXPECT_EQ(tarte.Pointe(0)->DonnePourcentageExtraction(), 0);
    tarte.SetSelectedIndex(1, false);
    // The pie has slices 0 to 2, so index 3 clears the selection of slice 1 and Pointe answers
    // null for it.
    tarte.SetSelectedIndex(3, false);
    EXPECT_EQ(tarte.DonneIndexSelection(), -1);
    EXPECT_EQ(tarte.Pointe(3), nullptr);
    // A selection kept across a rebuild comes back slid out.
    tarte.SetSelectedIndex(1, false);
    // InitTarte empties the pie without destroying its slices, which is why this pointer can be
    // added again afterwards. The selected index 1 survives as well and applies to whichever slice
    // arrives second.
    PointeDeTarte *a = tarte.Pointe(0);
    tarte.InitTarte();
    auto *nouvelle = new PointeDeTarte(&tarte);
    nouvelle->MetsValeur(2);
    tarte.AjoutePointe(a);
    tarte.AjoutePointe(nouvelle);
    EXPECT_EQ(nouvelle->DonnePourcentageExtraction(), 1);
}

// Shows that a click just announces an index and leaves the selection to the receiver:
// DonneIndexSelection is still -1 after the first click.
TEST(Tarte, ClicsMoletteEtAnimation)
{
    Tarte tarte;
    tarte.resize(200, 200);
    tarte.show();
    QSignalSpy selection(&tarte, &Tarte::SelectionChangay);
    (void)tarte.grab();
    EXPECT_DOUBLE_EQ(tarte.DonneRayon(), 84);
    // Slice 0 covers the lower right from 3 o'clock clockwise.
    QTest::mouseClick(&tarte, Qt::LeftButton, {}, QPoint(140, 110));
    EXPECT_EQ(selection.last().at(0).toInt(), 0);
    EXPECT_EQ(tarte.DonneIndexSelection(), -1);
    QTest::mouseClick(&tarte, Qt::LeftButton, {}, QPoint(60, 100));
    EXPECT_EQ(selection.last().at(0).toInt(), 1);
    QTest::mouseClick(&tarte, Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_EQ(selection.last().at(0).toInt(), -1);
    tarte.SetSelectedIndex(0, false);
    // Clicking the slice that is already selected announces -1, a request to deselect.
    QTest::mouseClick(&tarte, Qt::LeftButton, {}, QPoint(140, 110));
    EXPECT_EQ(selection.last().at(0).toInt(), -1);
    tarte.SetSelectedIndex(-1, false);

    // Ctrl+Shift and the wheel turn the pie; the wheel alone does not.
    QWheelEvent seule(QPointF(100, 100), tarte.mapToGlobal(QPointF(100, 100)), {}, QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&tarte, &seule);
    EXPECT_EQ(tarte.DonneAngleDepart(), 0);
    QWheelEvent tour(QPointF(100, 100), tarte.mapToGlobal(QPointF(100, 100)), {}, QPoint(0, 120), Qt::NoButton,
                     Qt::ControlModifier | Qt::ShiftModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&tarte, &tour);
    EXPECT_NEAR(tarte.DonneAngleDepart(), -357.6, 1e-9);

    // Animated selection and deselection reach their end states.
    tarte.SetSelectedIndex(1, true);
    // qWaitFor runs the event loop so that the animation can advance, and gives up after 3
    // seconds. The exact comparison with 1.0 requires the last step to land on the end value.
    EXPECT_TRUE(QTest::qWaitFor([&] { return tarte.Pointe(1)->DonnePourcentageExtraction() == 1.0; }, 3000));
    tarte.SetSelectedIndex(2, true);
    // Changing the selection moves two slices, one in and one out, and both ends must be reached.
    EXPECT_TRUE(QTest::qWaitFor([&] {
        return tarte.Pointe(1)->DonnePourcentageExtraction() == 0.0 &&
               tarte.Pointe(2)->DonnePourcentageExtraction() == 1.0;
    }, 3000));
    tarte.VideSelection();
    EXPECT_TRUE(QTest::qWaitFor([&] { return tarte.Pointe(2)->DonnePourcentageExtraction() == 0.0; }, 3000));
    EXPECT_EQ(tarte.DonneIndexSelection(), -1);
    // Deletions asked for with deleteLater wait for the event loop; delivering them here lets the
    // next line count the animations that really remain.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(tarte.findChildren<TranslationAnimation *>().isEmpty());
}

// The shadows are drawn once for a geometry: a pie whose slices, size or
// selection changed is drawn as a new pie with the same slices is, never
// with the shadows of before.
TEST(Tarte, LesOmbresSuiventLesPointes)
{
    struct Etat {
        char const *nom;
        std::vector<int> valeurs;
        QSize taille;
        int selection;
    };
    // The states are applied in this order to one long-lived pie, so each differs from the one
    // before in slices, size or selection. Two successive rows must not name the same selected
    // slice, since SetSelectedIndex would toggle it off.
    Etat const etats[] = {
        {"deux", {1, 1}, QSize(200, 200), -1},
        {"une grande, une petite", {9, 1}, QSize(200, 200), -1},
        {"plus grande", {9, 1}, QSize(260, 260), -1},
        {"la petite sortie", {9, 1}, QSize(260, 260), 1},
        {"trois", {2, 3, 5}, QSize(260, 260), -1},
    };
    // The old slices are collected before InitTarte, which resets the count, and deleted after it,
    // when the pie no longer holds them.
    auto const remplis = [](Tarte &t, Etat const &e) {
        QList<PointeDeTarte *> anciennes;
        for (int i = 0; i < t.DonneNombreDePointe(); ++i)
            anciennes.append(t.Pointe(i));
        t.InitTarte();
        qDeleteAll(anciennes);
        for (int v : e.valeurs) {
            auto *p = new PointeDeTarte(&t);
            p->MetsValeur(v);
            p->MetsCouleur(QColor(30, 30, 200));
            t.AjoutePointe(p);
        }
        t.resize(e.taille);
        t.SetSelectedIndex(e.selection, false);
    };
    Tarte suivie;
    for (Etat const &e : etats) {
        remplis(suivie, e);
        Tarte neuve;
        remplis(neuve, e);
        // Compares whole images, so a shadow left from the previous state differs from the freshly
        // built pie and fails the row by name.
        EXPECT_EQ(suivie.grab().toImage(), neuve.grab().toImage()) << e.nom;
    }
}

// A selected slice is drawn 8 pixels out along its bisector.
TEST(Tarte, PointeSelectionneeSortDeLaTarte)
{
    Tarte tarte;
    tarte.resize(200, 200);
    tarte.InitTarte();
    QColor const couleurs[] = {QColor(200, 30, 30), QColor(30, 160, 30), QColor(30, 30, 200), QColor(200, 200, 30)};
    for (QColor const &c : couleurs) {
        auto *p = new PointeDeTarte(&tarte);
        p->MetsValeur(1);
        p->MetsCouleur(c);
        tarte.AjoutePointe(p);
    }
    tarte.show();
    // Slice 2 spans 180 to 270 degrees clockwise: its bisector points up-left.
    double const rayon = 84;
    // Four equal slices cover 90 degrees apiece, so slice 2 has its bisector at 225. The probe
    // sits at 84 + 4 = 88 pixels from the centre, at (38, 38): outside the resting pie, but inside
    // a slice moved out to 92.
    double const m = (180 + 45) * 3.14159265358979323846 / 180;
    QPoint const sonde(100 + static_cast<int>(std::lround((rayon + 4) * std::cos(m))),
                       100 + static_cast<int>(std::lround((rayon + 4) * std::sin(m))));
    QImage const avant = tarte.grab().toImage();
    EXPECT_FALSE(Proche(avant.pixelColor(sonde), couleurs[2], 30));
    // The control point (60, 60) is well inside slice 2 and proves that the colour was drawn there
    // before the selection.
    EXPECT_TRUE(Proche(avant.pixelColor(100 - 40, 100 - 40), couleurs[2], 30));
    tarte.SetSelectedIndex(2, false);
    QImage const apres = tarte.grab().toImage();
    EXPECT_TRUE(Proche(apres.pixelColor(sonde), couleurs[2], 30)) << apres.pixelColor(sonde).name().toStdString();
    // An empty pie is a grey disc.
    tarte.InitTarte();
    QImage const vide = tarte.grab().toImage();
    EXPECT_TRUE(Proche(vide.pixelColor(100, 100), QColor(Qt::lightGray), 12));
    // The disc is painted but has no slices, so even its centre hits nothing.
    EXPECT_EQ(tarte.IndexAuPoint(QPoint(100, 100)), -1);
}
