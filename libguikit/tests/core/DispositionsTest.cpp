// The layouts and containers: the flow layout's placement and grid counts (as
// tables, then on real widgets), the switch, the mini splitter and the group box.

#include <memory>
#include <vector>

#include <QGroupBox>
#include <QHelpEvent>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTest>
#include <QPropertyAnimation>

#include <gtest/gtest.h>

#include "libguikit/core/DCheckBox.h"
#include "libguikit/core/DFlowLayout.h"
#include "libguikit/core/DGroupBox.h"
#include "libguikit/core/DMiniSplitter.h"
#include "libguikit/core/DToggleButton.h"
#include "libguikit/tests/core/SoutienGui.h"
#include "libguikit/tests/core/StyleToolkit.h"
#include "libcorekit/tests/soutien/AttenteQt.h"

namespace {

using flux_detail::ElementFlux;

// Gives the items of a table row one spacing, used both across and down.
QList<ElementFlux> Elements(std::initializer_list<QSize> tailles, int espace = 10)
{
    QList<ElementFlux> elements;
    for (QSize const &t : tailles)
        elements.append({t, espace, espace});
    return elements;
}

// One row of the flow table: the rectangle and margins given, the items, then the rectangle
// expected for each item in the same order and the total height, margins included.
struct CasFlux {
    char const *nom;
    QRect rect;
    QMargins marges;
    QList<ElementFlux> elements;
    QList<QRect> places;
    int hauteur;
};

TEST(FluxDisposition, ItemsFlowLeftToRightAndWrap)
{
    // In "troisElements" the third item would span 220 to 320, past 250, so it wraps to y = 30 +
    // 10 = 40 and the height is 70. In "marges" the items start at (15, 27), the second row at 27
    // + 30 + 10 = 67, and the height counted from y = 20 is 67 + 30 + 9 - 20 = 86.
    // "hauteursInegales" shows that the tallest item, 50, sets where the next row begins. An item
    // too wide for the area keeps a row to itself, and the first item never wraps, so no blank row
    // opens the layout.
    CasFlux const cas[] = {
        {"troisElements", QRect(0, 0, 250, 0), {}, Elements({{100, 30}, {100, 30}, {100, 30}}),
         {QRect(0, 0, 100, 30), QRect(110, 0, 100, 30), QRect(0, 40, 100, 30)}, 70},
        {"tropLarge", QRect(0, 0, 250, 0), {}, Elements({{300, 20}, {50, 20}}),
         {QRect(0, 0, 300, 20), QRect(0, 30, 50, 20)}, 50},
        {"premierTropLargeSeul", QRect(0, 0, 250, 0), {}, Elements({{50, 20}, {300, 25}}),
         {QRect(0, 0, 50, 20), QRect(0, 30, 300, 25)}, 55},
        {"marges", QRect(10, 20, 260, 0), QMargins(5, 7, 5, 9), Elements({{100, 30}, {100, 30}, {100, 30}}),
         {QRect(15, 27, 100, 30), QRect(125, 27, 100, 30), QRect(15, 67, 100, 30)}, 86},
        {"vide", QRect(0, 0, 200, 0), QMargins(5, 7, 5, 9), {}, {}, 16},
        {"hauteursInegales", QRect(0, 0, 250, 0), {}, Elements({{100, 10}, {100, 50}, {100, 30}}, 0),
         {QRect(0, 0, 100, 10), QRect(100, 0, 100, 50), QRect(0, 50, 100, 30)}, 80},
        {"elementCache", QRect(0, 0, 250, 0), {}, Elements({{100, 30}, {0, 0}, {100, 30}}),
         {QRect(0, 0, 100, 30), QRect(110, 0, 0, 0), QRect(120, 0, 100, 30)}, 30},
        {"largeurNulle", QRect(0, 0, 0, 0), {}, Elements({{10, 10}, {10, 10}}),
         {QRect(0, 0, 10, 10), QRect(0, 20, 10, 10)}, 30},
    };
    for (auto const &c : cas) {
        SCOPED_TRACE(c.nom);
        QList<QRect> places;
        // The same function places and measures; the two calls must agree on the height, or a
        // parent would reserve a different height from the one the items take.
        EXPECT_EQ(flux_detail::Dispose(c.rect, c.marges, c.elements, &places), c.hauteur);
        EXPECT_EQ(places, c.places);
        EXPECT_EQ(flux_detail::Dispose(c.rect, c.marges, c.elements, nullptr), c.hauteur) << "measuring only";
    }
}

// One row of the grid table. The columns are worked out from the size of the first item alone, so
// every cell is taken to be as large as that one.
struct CasGrille {
    char const *nom;
    int largeur;
    QSize premier;
    int espace;
    int nbItems;
    int colonnes;
    int rangees;
    QSize taille;
};

TEST(FluxGrille, ColumnsAndRowsOfAGrid)
{
    // A cell of 100 with its spacing takes 110, so 500 holds 4 columns and ten items need 3 rows.
    // The width drops the last spacing, 4 × 110 - 10 = 430, while the height keeps it, 3 × 90 =
    // 270. A width of 440 is the exact limit for four columns, and 50, less than one cell, still
    // gives one column with a row for each item. The size (-1, -1) is Qt's invalid size.
    CasGrille const cas[] = {
        {"dixVignettes", 500, {100, 80}, 10, 10, 4, 3, {430, 270}},
        {"justeUneRangee", 440, {100, 80}, 10, 4, 4, 1, {430, 90}},
        {"etroite", 50, {100, 80}, 10, 3, 1, 3, {100, 270}},
        // No column fits: one column, no rows, no size, never a division by zero.
        {"largeurNulle", 0, {100, 80}, 10, 3, 1, 0, {-1, -1}},
        {"sansElements", 500, {100, 80}, 10, 0, 1, 0, {-1, -1}},
        {"premierSansLargeur", 500, {0, 80}, 0, 3, 1, 0, {-1, -1}},
        {"premierSansLargeurAvecEspace", 500, {0, 80}, 10, 3, 1, 0, {-1, -1}},
        {"largeurNegative", -20, {100, 80}, 10, 3, 1, 0, {-1, -1}},
    };
    for (auto const &c : cas) {
        SCOPED_TRACE(c.nom);
        flux_detail::Grille const g = flux_detail::CalculeGrille(c.largeur, c.premier, c.espace, c.espace, c.nbItems);
        EXPECT_EQ(g.colonnes, c.colonnes);
        EXPECT_EQ(g.rangees, c.rangees);
        EXPECT_EQ(g.taille, c.taille);
    }
    // These two results sit on either side of a limit: a row counts for its height plus twice the
    // spacing, 80 + 2 × 10 = 100, so 300 holds three rows and 299 only two. A height of zero
    // without spacing must give 0 and not divide by zero.
    EXPECT_EQ(flux_detail::RangeesVisibles(300, 80, 10), 3);
    EXPECT_EQ(flux_detail::RangeesVisibles(299, 80, 10), 2);
    EXPECT_EQ(flux_detail::RangeesVisibles(300, 0, 0), 0);
    EXPECT_EQ(flux_detail::RangeesVisibles(-5, 80, 10), 0);
}

// A widget of a fixed size.
QWidget *Vignette(QWidget *parent, QSize taille = QSize(100, 30))
{
    auto *w = new QWidget(parent);
    w->setFixedSize(taille);
    return w;
}

TEST(FlowLayout, PlacesRealWidgetsAndMeasuresItsHeight)
{
    QWidget hote;
    // The arguments are the parent, the grid mode (off here), the margin, then the horizontal and
    // vertical spacings.
    auto *flux = new DFlowLayout(&hote, false, 0, 10, 10);
    QWidget *a = Vignette(&hote), *b = Vignette(&hote), *c = Vignette(&hote);
    for (QWidget *w : {a, b, c})
        flux->addWidget(w);
    EXPECT_TRUE(flux->hasHeightForWidth());
    EXPECT_EQ(flux->expandingDirections(), Qt::Orientations());
    EXPECT_EQ(flux->heightForWidth(250), 70);
    flux->setGeometry(QRect(0, 0, 250, 100));
    EXPECT_EQ(a->geometry(), QRect(0, 0, 100, 30));
    EXPECT_EQ(b->geometry(), QRect(110, 0, 100, 30));
    EXPECT_EQ(c->geometry(), QRect(0, 40, 100, 30));

    // With b at 0 × 0, c starts at 100 + 10 + 0 + 10 = 120 and ends at 220, within 250, so it
    // comes back up to the first row.
    b->hide();
    flux->setGeometry(QRect(0, 0, 250, 100));
    EXPECT_EQ(c->geometry().topLeft(), QPoint(120, 0)) << "a hidden item measures 0 × 0 and keeps its spacing";
}

TEST(FlowLayout, IndexesOutsideTheItemsGiveNullAndChangeNothing)
{
    QWidget hote;
    auto *flux = new DFlowLayout(&hote, false, 0, 10, 10);
    flux->addWidget(Vignette(&hote));
    flux->addWidget(nullptr);
    flux->addItem(nullptr);
    EXPECT_EQ(flux->count(), 1) << "null widgets and items are ignored";
    // Qt walks a layout by raising the index until itemAt returns null, so an index past the end
    // has to give null for those loops to stop.
    EXPECT_EQ(flux->itemAt(-1), nullptr);
    EXPECT_EQ(flux->itemAt(1), nullptr);
    EXPECT_EQ(flux->takeAt(1), nullptr);
    EXPECT_EQ(flux->takeAt(-1), nullptr);
    EXPECT_EQ(flux->count(), 1);
    EXPECT_NE(flux->itemAt(0), nullptr);

    DFlowLayout seul(3, 4, 5);
    // The first argument is the margin on each side, hence 3 + 3 = 6; the spacings 4 and 5 add
    // nothing when there is no item.
    EXPECT_EQ(seul.heightForWidth(100), 6) << "an empty layout: its top and bottom margins";
    EXPECT_EQ(seul.horizontalSpacing(), 4);
    EXPECT_EQ(seul.DonneNbRangeesVisibles(), 0) << "no reference rectangle";
    EXPECT_FALSE(seul.minimumSize().isValid());
}

// Deletes another widget of the layout when it is moved, as a thumbnail whose
// placement drops a neighbour might.
class VignetteDestructrice : public QWidget {
public:
    // A QPointer becomes null once its widget is destroyed, so a move followed by a resize deletes
    // the victim once, and events that come before a victim is chosen delete nothing.
    QPointer<QWidget> victime;

protected:
    void moveEvent(QMoveEvent *) override { delete victime.data(); }
    void resizeEvent(QResizeEvent *) override { delete victime.data(); }
};

TEST(FlowLayout, AnItemRemovedDuringAPlacingPassEndsThePass)
{
    QWidget hote;
    hote.resize(400, 100);
    auto *flux = new DFlowLayout(&hote, false, 0, 10, 10);
    // The guarded pointers let the test see that a widget is gone without touching its memory.
    std::vector<QPointer<QWidget>> autres;
    autres.emplace_back(Vignette(&hote));
    flux->addWidget(autres.back());
    auto *destructrice = new VignetteDestructrice();
    destructrice->setParent(&hote);
    destructrice->setFixedSize(100, 30);
    flux->addWidget(destructrice);
    for (int i = 0; i < 2; ++i) {
        autres.emplace_back(Vignette(&hote));
        flux->addWidget(autres.back());
    }
    hote.show();
    QCoreApplication::processEvents();
    // Chosen only after the window has been shown and laid out; set earlier, the victim would
    // already disappear in those first passes.
    destructrice->victime = autres[1];
    destructrice->move(300, 50); // so that the next pass moves it back
    // The pass places the first item, then moves the second from (300, 50) back to its place,
    // which deletes the third while the layout is still going through its items. Continuing over
    // the old list would reach a destroyed widget.
    flux->setGeometry(QRect(0, 0, 400, 100));
    EXPECT_TRUE(autres[1].isNull());
    // Four widgets were added; the layout has dropped the item of the deleted one as well.
    EXPECT_EQ(flux->count(), 3);
    flux->setGeometry(QRect(0, 0, 400, 100));
    EXPECT_EQ(destructrice->geometry().topLeft(), QPoint(110, 0));
    EXPECT_EQ(autres[2]->geometry().topLeft(), QPoint(220, 0)) << "the next pass places the new list";
}

TEST(FlowLayout, AGridCountsColumnsAndVisibleRowsOnItsScrollArea)
{
    QScrollArea defilement;
    // Without a frame or scroll bars the viewport is exactly the 500 × 300 of the area, which the
    // expected counts rely on and the assertion below confirms.
    defilement.setFrameShape(QFrame::NoFrame);
    defilement.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    defilement.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    defilement.resize(500, 300);
    auto *contenu = new QWidget();
    auto *grille = new DFlowLayout(contenu, true, 0, 10, 10);
    // The scroll area becomes the reference for the width and the visible height; the content
    // widget is given no size of its own here.
    grille->MetsScrollParent(&defilement);
    for (int i = 0; i < 10; ++i)
        grille->addWidget(Vignette(contenu, QSize(100, 80)));
    defilement.setWidget(contenu);
    defilement.show();
    ASSERT_EQ(defilement.viewport()->size(), QSize(500, 300));
    EXPECT_EQ(grille->minimumSize(), QSize(430, 270));
    EXPECT_EQ(grille->DonneNbColonnes(), 4);
    // Visible rows come from the viewport's height: 300 / (80 + 2 × 10) = 3.
    EXPECT_EQ(grille->DonneNbRangeesVisibles(), 3);
    EXPECT_EQ(grille->sizeHint(), QSize(430, 270));

    // Every item taken out: no column fits, one column is reported.
    while (QLayoutItem *item = grille->takeAt(0)) {
        // takeAt hands the item over to the caller, and deleting an item does not delete its
        // widget. The widget goes first because it is reached through the item.
        delete item->widget();
        delete item;
    }
    EXPECT_FALSE(grille->minimumSize().isValid());
    EXPECT_EQ(grille->DonneNbColonnes(), 1);
    EXPECT_EQ(grille->DonneNbRangeesVisibles(), 0);
}

TEST(FlowLayout, AFlowHoldsItsWidestItemAtTheReferenceWidth)
{
    QWidget hote;
    hote.resize(250, 200);
    auto *flux = new DFlowLayout(&hote, false, 0, 10, 10);
    flux->addWidget(Vignette(&hote, QSize(100, 30)));
    flux->addWidget(Vignette(&hote, QSize(180, 20)));
    flux->addWidget(Vignette(&hote, QSize(100, 30)));
    // At the host's width of 250, 100 + 10 + 180 = 290 does not fit, nor does 180 + 10 + 100, so
    // each item has its own row. The width is that of the widest item, not of the host.
    EXPECT_EQ(flux->minimumSize(), QSize(180, 30 + 10 + 20 + 10 + 30));
    // Counted from the first item's height, even though the rows differ: 200 / (30 + 2 × 10) = 4.
    EXPECT_EQ(flux->DonneNbRangeesVisibles(), 4);
}

TEST(FlowLayout, StyleSpacingsAreUsedWhenNoneIsGiven)
{
    QWidget hote;
    auto *flux = new DFlowLayout(&hote, false, 0);
    EXPECT_EQ(flux->horizontalSpacing(), hote.style()->pixelMetric(QStyle::PM_LayoutHorizontalSpacing, nullptr, &hote));
    EXPECT_EQ(flux->verticalSpacing(), hote.style()->pixelMetric(QStyle::PM_LayoutVerticalSpacing, nullptr, &hote));
    DFlowLayout orphelin;
    // Without a parent there is no style to ask, and -1 is what the layout reports.
    EXPECT_EQ(orphelin.horizontalSpacing(), -1);
}

// ---------------------------------------------------------------------------
// The switch

struct CasInterrupteur {
    // One row of the switch table: the radii of the track and of the thumb, then the track's
    // inset, the thumb's centre when unchecked and when checked, the widget's size and the track's
    // opacity.
    char const *nom;
    int piste, pouce;
    int marge, base, finCoche;
    QSize taille;
    double opacite;
};

TEST(ToggleButtonGeometrie, TheRadiiGiveTheSwitchItsMeasures)
{
    // The inset is how far the thumb's radius exceeds the track's, 10 - 8 = 2 in "pouceDebordant".
    // The width is four track radii plus two insets, 4 × 8 + 2 × 2 = 36, and the height twice the
    // larger radius, 20. The unchecked centre lies at the larger radius, 10, and the checked one
    // at the same distance from the right, 36 - 10 = 26. Only a thumb larger than its track makes
    // the track half transparent.
    CasInterrupteur const cas[] = {
        {"pouceDansLaPiste", 10, 8, 0, 10, 30, {40, 20}, 1.0},
        {"pouceDebordant", 8, 10, 2, 10, 26, {36, 20}, 0.5},
        {"egaux", 6, 6, 0, 6, 18, {24, 12}, 1.0},
        {"nuls", 0, 0, 0, 0, 0, {0, 0}, 1.0},
    };
    for (auto const &c : cas) {
        SCOPED_TRACE(c.nom);
        auto const g = interrupteur_detail::Geometrie::Calcule(c.piste, c.pouce);
        EXPECT_EQ(g.marge, c.marge);
        EXPECT_EQ(g.decalageBase, c.base);
        EXPECT_EQ(g.finDecoche, c.base);
        EXPECT_EQ(g.finCoche, c.finCoche);
        EXPECT_EQ(g.taille, c.taille);
        EXPECT_EQ(g.opacite, c.opacite);
        // The widget must report the same measures as the calculation, and starts unchecked with
        // its thumb at the base.
        DToggleButton bouton(c.piste, c.pouce);
        EXPECT_EQ(bouton.sizeHint(), c.taille);
        EXPECT_EQ(bouton.offset(), c.base);
    }
}

class ToggleButton : public soutien_gui::AvecStyleToolkit {};

TEST_F(ToggleButton, SetCheckedAndResizeJumpToTheEnds)
{
    DToggleButton bouton(10, 8);
    EXPECT_TRUE(bouton.isCheckable());
    EXPECT_EQ(bouton.sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
    bouton.setChecked(true);
    EXPECT_EQ(bouton.offset(), 30);
    // Checking from code moves the thumb at once; only a click by the user slides it.
    EXPECT_NE(bouton.PreteAnimation()->state(), QAbstractAnimation::Running);
    // Leaves the thumb between its two ends, a place that neither state gives, so that the resize
    // has something to correct.
    bouton.setOffset(17);
    bouton.resize(40, 20);
    bouton.show();
    // Qt holds back the resize event of a hidden widget, so a real change of size is made once the
    // button is visible.
    bouton.resize(41, 20);
    EXPECT_EQ(bouton.offset(), 30) << "a resize puts the thumb at its state's end";
}

TEST_F(ToggleButton, ALeftClickSlidesTheThumbARightReleaseDoesNot)
{
    DToggleButton bouton(10, 8);
    bouton.resize(bouton.sizeHint());
    bouton.show();
    // A right click must leave the state, the animation and the thumb alone.
    QTest::mouseClick(&bouton, Qt::RightButton, {}, QPoint(10, 10));
    EXPECT_FALSE(bouton.isChecked());
    EXPECT_NE(bouton.PreteAnimation()->state(), QAbstractAnimation::Running);
    EXPECT_EQ(bouton.offset(), 10);

    QTest::mouseClick(&bouton, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_TRUE(bouton.isChecked());
    QPropertyAnimation *animation = bouton.PreteAnimation();
    EXPECT_EQ(animation->state(), QAbstractAnimation::Running);
    EXPECT_EQ(animation->duration(), 100);
    EXPECT_EQ(animation->startValue().toInt(), 10);
    EXPECT_EQ(animation->endValue().toInt(), 30);
    // The animation finds the property by this name at run time, so it has to match the name the
    // button declares or the thumb would not move.
    EXPECT_EQ(animation->propertyName(), QByteArray("mOffset"));
    // A second click while it runs heads the same animation back.
    QTest::mouseClick(&bouton, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_FALSE(bouton.isChecked());
    EXPECT_EQ(animation->endValue().toInt(), 10);
    // Runs the event loop until the slide ends; without it the animation's timer would not advance
    // and the thumb would stay on its way.
    QV_ATTENDS_EGAL(animation->state(), QAbstractAnimation::Stopped);
    EXPECT_EQ(bouton.offset(), 10);
}

TEST_F(ToggleButton, TheThumbGrowsWhileThePointerIsOver)
{
    DToggleButton bouton(10, 8);
    // The events are sent straight to the button, so the test does not depend on where the real
    // pointer is.
    QEnterEvent entree(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(&bouton, &entree);
    EXPECT_EQ(bouton.DonneRayonPouce(), 9);
    QEvent sortie(QEvent::Leave);
    QApplication::sendEvent(&bouton, &sortie);
    EXPECT_EQ(bouton.DonneRayonPouce(), 8);
}

// Sums the differences of red, green and blue, from 0 to 765, and ignores alpha. (110, 110, 110)
// against (115, 110, 105) gives 10, so a limit of 20 forgives slight blending at the edges.
int DistanceCouleur(QColor a, QColor b)
{
    return qAbs(a.red() - b.red()) + qAbs(a.green() - b.green()) + qAbs(a.blue() - b.blue());
}

TEST_F(ToggleButton, TheThumbAndTrackAreDrawnAtTheirStatesEnds)
{
    DToggleButton bouton(10, 8);
    bouton.resize(bouton.sizeHint());
    QPalette const p = bouton.palette();
    QImage decoche = bouton.grab().toImage();
    // For radii 10 and 8 the thumb's centre is at x = 10 when unchecked and 30 when checked, with
    // y = 10 halfway down. Whichever point the thumb leaves shows the track.
    EXPECT_LT(DistanceCouleur(decoche.pixelColor(10, 10), p.light().color()), 20) << "thumb at the left";
    EXPECT_LT(DistanceCouleur(decoche.pixelColor(30, 10), p.dark().color()), 20) << "dark track";
    bouton.setChecked(true);
    QImage coche = bouton.grab().toImage();
    EXPECT_LT(DistanceCouleur(coche.pixelColor(30, 10), p.highlightedText().color()), 20) << "thumb at the right";
    EXPECT_LT(DistanceCouleur(coche.pixelColor(10, 10), p.highlight().color()), 20) << "highlighted track";
}

TEST_F(ToggleButton, ALargerThumbOverhangsAnInsetHalfTransparentTrack)
{
    DToggleButton bouton(8, 10);
    bouton.resize(bouton.sizeHint());
    QPalette const p = bouton.palette();
    QImage const image = bouton.grab().toImage();
    // The widget is 36 × 20 and the track inset by 2, so the top right pixel lies outside the
    // track and gives the background to compare with.
    QColor const fond = image.pixelColor(35, 0);
    EXPECT_GT(DistanceCouleur(fond, p.dark().color()), 20) << "the track is inset: the corner is background";
    // The thumb, centred at 10 with a radius of 10, ends at 20, so x = 28 shows the track alone.
    // At half opacity its colour must differ from both the plain dark colour and the background.
    QColor const piste = image.pixelColor(28, 10);
    EXPECT_GT(DistanceCouleur(piste, p.dark().color()), 20) << "not drawn opaque";
    EXPECT_GT(DistanceCouleur(piste, fond), 20) << "but drawn";
    EXPECT_LT(DistanceCouleur(image.pixelColor(10, 10), p.light().color()), 20) << "the thumb itself is opaque";

    bouton.setEnabled(false);
    QImage const desactive = bouton.grab().toImage();
    EXPECT_LT(DistanceCouleur(desactive.pixelColor(10, 10), p.color(QPalette::Disabled, QPalette::Mid)), 20);
}

// ---------------------------------------------------------------------------
// The mini splitter

struct CasRestauration {
    // One row of the restore table: the current sizes, the pane to reopen, the width it should get
    // and the sizes expected afterwards.
    char const *nom;
    QList<int> tailles;
    int index;
    int largeur;
    QList<int> attendu;
};

TEST(MiniSplitterRestauration, TheWidthIsTakenInSharesFromTheOtherPanes)
{
    // The width is shared equally among the other panes, whatever their sizes: in "milieuDeTrois"
    // 200 takes 100 from each, leaving 0 and 200. When it does not divide evenly the last pane
    // gives the remainder: 100 over three is 33, 33 and 34, hence 267, 267 and 266. The total
    // stays the same.
    CasRestauration const cas[] = {
        {"milieuDeTrois", {100, 0, 300}, 1, 200, {0, 200, 200}},
        {"dernierDeTrois", {100, 200, 0}, 2, 150, {25, 125, 150}},
        {"premierDeDeux", {0, 300}, 0, 120, {120, 180}},
        {"partsInegales", {300, 300, 0, 300}, 2, 100, {267, 267, 100, 266}},
        // Fewer than two panes or an index outside them: nothing changes.
        {"unSeulVolet", {0}, 0, 50, {0}},
        {"aucunVolet", {}, 0, 50, {}},
        {"indexNegatif", {100, 0}, -1, 50, {100, 0}},
        {"indexTropGrand", {100, 0}, 2, 50, {100, 0}},
    };
    for (auto const &c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(separateur_detail::TaillesRestaurees(c.tailles, c.index, c.largeur), c.attendu);
    }
}

// A horizontal splitter of plain panes (no minimum size), shown at the width.
struct Separateur {
    DMiniSplitter separateur;
    explicit Separateur(int volets, int largeur = 600, int hauteur = 200)
    {
        for (int i = 0; i < volets; ++i)
            separateur.addWidget(new QWidget());
        // Each handle is one pixel wide and there is one fewer than the panes, so the panes share
        // exactly the given width: three panes in 602 pixels have 600 between them.
        separateur.resize(largeur + (volets - 1), hauteur);
        separateur.show();
    }
};

TEST(MiniSplitter, CollapsesAndRestoresAPaneWithItsRememberedSize)
{
    Separateur s(3);
    s.separateur.setSizes({100, 200, 300});
    ASSERT_EQ(s.separateur.sizes(), (QList<int>{100, 200, 300}));
    EXPECT_EQ(s.separateur.handleWidth(), 1);
    EXPECT_FALSE(s.separateur.childrenCollapsible());
    QSignalSpy bascule(&s.separateur, &DMiniSplitter::SignalBasculeCollapse);
    s.separateur.BasculeCollapseWidget(1);
    // Qt spreads the freed width over the others in proportion: 100, 0, 300 fill
    // the splitter as 150, 0, 450.
    QList<int> const reduites = s.separateur.sizes();
    EXPECT_EQ(reduites[1], 0);
    EXPECT_EQ(reduites[0] * 3, reduites[2]);
    // The size before the collapse is kept under the pane's index, for the restore to use.
    EXPECT_EQ(s.separateur.DonneTaillesSauvees().value(1), 200);
    ASSERT_EQ(bascule.count(), 1);
    EXPECT_TRUE(bascule.at(0).at(0).toBool());
    EXPECT_TRUE(s.separateur.EstReduit());
    EXPECT_EQ(s.separateur.handleWidth(), 1) << "the handle stays thin unless asked to show";

    bascule.clear();
    s.separateur.BasculeCollapseWidget(1);
    // The restore starts from the sizes as they are now, not from those before the collapse:
    // taking 100 from each side of 150, 0, 450 gives 50, 200, 350 rather than the original 100,
    // 200, 300.
    EXPECT_EQ(s.separateur.sizes(), separateur_detail::TaillesRestaurees(reduites, 1, 200));
    EXPECT_EQ(s.separateur.sizes()[1], 200);
    EXPECT_TRUE(s.separateur.DonneTaillesSauvees().isEmpty());
    ASSERT_EQ(bascule.count(), 2) << "the restore is signalled twice";
    EXPECT_FALSE(bascule.at(0).at(0).toBool());
    EXPECT_FALSE(bascule.at(1).at(0).toBool());
    EXPECT_FALSE(s.separateur.EstReduit());
}

// A pane that prefers 120 pixels and can shrink to nothing.
class VoletSouple : public QWidget {
public:
    QSize sizeHint() const override { return QSize(120, 50); }
    // A splitter whose children are not collapsible still holds each pane to its minimum, so a
    // minimum of zero is what lets setSizes bring this one down to 0.
    QSize minimumSizeHint() const override { return QSize(0, 0); }
};

TEST(MiniSplitter, RestoringAPaneCollapsedByDraggingGivesItItsOwnWidth)
{
    DMiniSplitter separateur;
    separateur.addWidget(new VoletSouple());
    separateur.addWidget(new QWidget());
    separateur.resize(601, 200);
    separateur.show();
    // The pane reaches zero without going through BasculeCollapseWidget, so no size has been
    // remembered for it. Its size hint of 120 is used instead, and the other pane keeps 600 - 120
    // = 480.
    separateur.setSizes({0, 600});
    ASSERT_EQ(separateur.sizes()[0], 0);
    separateur.BasculeCollapseWidget(0);
    EXPECT_EQ(separateur.sizes(), (QList<int>{120, 480}));
}

// Collapsing with one pane, or an index outside the panes, once indexed past the
// sizes or divided by zero when restoring: it does nothing.
TEST(MiniSplitter, FewerThanTwoPanesOrAnIndexOutsideThemDoNothing)
{
    Separateur un(1);
    QSignalSpy bascule(&un.separateur, &DMiniSplitter::SignalBasculeCollapse);
    QList<int> const avant = un.separateur.sizes();
    un.separateur.BasculeCollapseWidget(0);
    // Called twice because a toggle has two directions: the second call would be the one to
    // restore.
    un.separateur.BasculeCollapseWidget(0);
    EXPECT_EQ(un.separateur.sizes(), avant);
    EXPECT_TRUE(un.separateur.DonneTaillesSauvees().isEmpty());

    Separateur deux(2);
    QSignalSpy bascule2(&deux.separateur, &DMiniSplitter::SignalBasculeCollapse);
    QList<int> const avant2 = deux.separateur.sizes();
    // With two panes, 2 is the first index past the end.
    for (int index : {-1, 2, 1000})
        deux.separateur.BasculeCollapseWidget(index);
    EXPECT_EQ(deux.separateur.sizes(), avant2);
    EXPECT_EQ(bascule.count() + bascule2.count(), 0);
}

TEST(MiniSplitter, AShownHandleWidensWhileASideIsCollapsed)
{
    Separateur s(2);
    s.separateur.MetsAffichePoignee(true);
    QSignalSpy bascule(&s.separateur, &DMiniSplitter::SignalBasculeCollapse);
    // QSplitter does not signal a change made through setSizes, so the handle is refreshed by hand
    // on the next line to notice the collapsed side.
    s.separateur.setSizes({0, 600});
    s.separateur.RafraichisAffichagePoignee();
    EXPECT_EQ(s.separateur.handleWidth(), 7);
    ASSERT_EQ(bascule.count(), 1);
    EXPECT_TRUE(bascule.at(0).at(0).toBool());
    s.separateur.RafraichisAffichagePoignee();
    EXPECT_EQ(bascule.count(), 1) << "no change, no signal";

    s.separateur.MetsAffichePoignee(false);
    s.separateur.RafraichisAffichagePoignee();
    // The side is still collapsed, but without the option the handle goes back to one pixel.
    EXPECT_EQ(s.separateur.handleWidth(), 1);
}

TEST(MiniSplitter, AReleaseOnAHandleEndsADrag)
{
    Separateur s(2);
    QSignalSpy fin(&s.separateur, &DMiniSplitter::SignalSplitterMoveTerminay);
    // Qt numbers a handle after the pane on its right and keeps handle 0 hidden, so 1 is the one
    // between the two panes.
    QSplitterHandle *poignee = s.separateur.handle(1);
    ASSERT_NE(qobject_cast<DMiniSplitterHandle *>(poignee), nullptr);
    EXPECT_EQ(poignee->sizeHint(), QSize(1, 1));
    // A press and release without any movement is enough to signal the end of a drag.
    QTest::mouseClick(poignee, Qt::LeftButton, {}, QPoint(0, 50));
    EXPECT_EQ(fin.count(), 1);
    QTest::mouseClick(poignee, Qt::LeftButton, {}, QPoint(0, 60));
    EXPECT_EQ(fin.count(), 2);
}

// Whether the grip's ten points are drawn at the middle column.
int PointsDePoignee(QImage const &image)
{
    int const x = image.width() / 2;
    // Ten points spaced 5 pixels apart take up 50, centred in the height: for 200 pixels they
    // start at 75 and the last is read at 120.
    int const haut = (image.height() - 50) / 2;
    int n = 0;
    for (int k = 0; k < 10; ++k)
        if (DistanceCouleur(image.pixelColor(x, haut + 5 * k), QColor(110, 110, 110)) < 30)
            ++n;
    return n;
}

class MiniSplitterRendu : public soutien_gui::AvecStyleToolkit {};

TEST_F(MiniSplitterRendu, ACollapsedSideShowsGripDotsOnAShownHandle)
{
    Separateur s(2);
    s.separateur.MetsAffichePoignee(true);
    s.separateur.setSizes({300, 300});
    s.separateur.BasculeCollapseWidget(0);
    QCoreApplication::processEvents();
    QSplitterHandle *poignee = s.separateur.handle(1);
    ASSERT_EQ(s.separateur.handleWidth(), 7);
    QImage const image = poignee->grab().toImage();
    ASSERT_EQ(image.width(), 7);
    EXPECT_EQ(PointsDePoignee(image), 10);

    // The same collapse without MetsAffichePoignee, to show that the wide handle depends on the
    // option and not on the collapse alone.
    Separateur fin(2);
    fin.separateur.setSizes({300, 300});
    fin.separateur.BasculeCollapseWidget(0);
    QCoreApplication::processEvents();
    EXPECT_EQ(fin.separateur.handleWidth(), 1) << "show handle off: no dots, one pixel";
}

// ---------------------------------------------------------------------------
// The group box

TEST(GroupBox, WithoutACheckBoxItIsAlwaysChecked)
{
    DGroupBox groupe(QStringLiteral("Titre <b>gras</b>"), false);
    EXPECT_EQ(groupe.objectName(), QStringLiteral("DGroupBoxNonCochable"));
    ASSERT_NE(groupe.PreteTitre(), nullptr);
    EXPECT_EQ(groupe.PreteCaseACocher(), nullptr);
    EXPECT_EQ(groupe.PreteTitre()->objectName(), QStringLiteral("DGroupBoxTitre"));
    EXPECT_EQ(groupe.PreteTitre()->textFormat(), Qt::PlainText) << "markup from outside shows as written";
    EXPECT_TRUE(groupe.DonneEstCochay());
    // With no check box there is nothing to uncheck, so neither call may change the state or
    // disable the container.
    groupe.MetsCochay(false);
    groupe.MetsUtilisateurPeutChangerValeur(false);
    EXPECT_TRUE(groupe.DonneEstCochay());
    EXPECT_TRUE(groupe.DonneConteneur()->isEnabled());
    // The title is a label of its own; the inner group box stays untitled so that the text does
    // not appear twice.
    EXPECT_TRUE(groupe.DonneConteneur()->title().isEmpty());

    DGroupBox riche(QStringLiteral("Titre <b>gras</b>"), false, nullptr, true);
    EXPECT_EQ(riche.PreteTitre()->textFormat(), Qt::RichText);
}

TEST(GroupBox, TheCheckBoxEnablesTheContainer)
{
    DGroupBox groupe(QStringLiteral("Options"), true);
    groupe.show();
    EXPECT_EQ(groupe.objectName(), QStringLiteral("DGroupBoxCochable"));
    ASSERT_NE(groupe.PreteCaseACocher(), nullptr);
    EXPECT_EQ(groupe.PreteCaseACocher()->objectName(), QStringLiteral("DGroupBoxTitre"));
    auto *layout = new QVBoxLayout();
    // The layout goes to the container, not to the group itself, which is what lets the check box
    // enable or disable its whole content at once.
    groupe.MetsLayout(layout);
    EXPECT_EQ(groupe.DonneConteneur()->layout(), layout);
    QSignalSpy cochage(&groupe, &DGroupBox::SignalCochageChangay);
    groupe.MetsCochay(true);
    EXPECT_TRUE(groupe.DonneEstCochay());
    EXPECT_TRUE(groupe.DonneConteneur()->isEnabled());
    // The click goes to the inner box and so follows the user's path rather than the setter's.
    QTest::mouseClick(groupe.PreteCaseACocher()->PreteCase(), Qt::LeftButton);
    EXPECT_FALSE(groupe.DonneEstCochay());
    EXPECT_FALSE(groupe.DonneConteneur()->isEnabled());
    // At least one signal for the setter and one for the click; stopping here also keeps last()
    // from reading an empty list.
    ASSERT_GE(cochage.count(), 2);
    EXPECT_FALSE(cochage.last().at(0).toBool());
    groupe.MetsCochay(true);
    EXPECT_TRUE(groupe.DonneConteneur()->isEnabled());
    EXPECT_TRUE(cochage.last().at(0).toBool());

    groupe.MetsCochay(false);
    groupe.MetsUtilisateurPeutChangerValeur(false);
    // Locking the value disables the box only. The container follows the checked state, so
    // unlocking an unchecked group further down must not enable it.
    EXPECT_FALSE(groupe.PreteCaseACocher()->PreteCase()->isEnabled());
    EXPECT_FALSE(groupe.DonneConteneur()->isEnabled()) << "the container keeps its state";
    groupe.MetsUtilisateurPeutChangerValeur(true);
    EXPECT_FALSE(groupe.DonneConteneur()->isEnabled());
}

// Whether the group keeps a tool-tip event at the watched widget's point from
// going on (and hides any tool tip).
bool InfobulleRetenue(DGroupBox &groupe, QWidget *surveille, QPoint point)
{
    // The help event carries the point in the watched widget's coordinates and in screen
    // coordinates, and is handed directly to the filter, whose true result stops it.
    QHelpEvent evenement(QEvent::ToolTip, point, surveille->mapToGlobal(point));
    return groupe.eventFilter(surveille, &evenement);
}

TEST(GroupBox, ToolTipsShowOnlyWhereTheGroupAllowsThem)
{
    QWidget fenetre;
    auto *colonne = new QVBoxLayout(&fenetre);
    auto *cochable = new DGroupBox(QStringLiteral("Cochable"), true);
    auto *simple = new DGroupBox(QStringLiteral("Simple"), false);
    colonne->addWidget(cochable);
    colonne->addWidget(simple);
    for (DGroupBox *g : {cochable, simple}) {
        g->setToolTip(QStringLiteral("Aide du groupe"));
        // Gives both containers enough room for the point (50, 30) used below to fall inside them.
        g->DonneConteneur()->setMinimumSize(200, 60);
    }
    fenetre.show();
    QCoreApplication::processEvents();

    QGroupBox *conteneur = cochable->DonneConteneur();
    conteneur->setToolTip(QStringLiteral("Aide du conteneur"));
    EXPECT_TRUE(InfobulleRetenue(*cochable, conteneur, QPoint(50, 30))) << "a checkable group's container shows none";
    // The box's geometry is expressed in the group's coordinates, which fits here since the group
    // itself is the watched widget.
    QPoint const surCase = cochable->PreteCaseACocher()->geometry().center();
    EXPECT_FALSE(InfobulleRetenue(*cochable, cochable, surCase));
    // The same area is refused when the event reaches the group instead of the container: a
    // checkable group shows its help over its check box but not over its content.
    EXPECT_TRUE(InfobulleRetenue(*cochable, cochable, conteneur->geometry().center()));

    QGroupBox *conteneurSimple = simple->DonneConteneur();
    EXPECT_TRUE(InfobulleRetenue(*simple, conteneurSimple, QPoint(50, 30))) << "no tool tip of its own";
    conteneurSimple->setToolTip(QStringLiteral("Aide du conteneur"));
    EXPECT_FALSE(InfobulleRetenue(*simple, conteneurSimple, QPoint(50, 30)));
    EXPECT_FALSE(InfobulleRetenue(*simple, simple, simple->PreteTitre()->geometry().center()));
    // A group without a check box has no such limit, and its help shows over the title and the
    // container alike.
    EXPECT_FALSE(InfobulleRetenue(*simple, simple, conteneurSimple->geometry().center()));

    QEvent autre(QEvent::Enter);
    EXPECT_FALSE(cochable->eventFilter(conteneur, &autre)) << "other events go on";
}

} // namespace
