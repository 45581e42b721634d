/*
 * Exercises the desktop widgets with scripted time and simulated input, then checks their
 * geometry, pixels, signals and ownership. For the animated frame, a scripted clock replaces both
 * the time source and the pause, and an observer records every painted step. PrendsWidget returns
 * once its transition is over, so a test hooks the clock up first, makes the call, and reads the
 * recordings afterwards. The frameless window, the image, the pop-up and the pinch filter receive
 * mouse, key or gesture events directly, and the tests look at what moved, closed or was
 * signalled.
 */
#include <gtest/gtest.h>

#include <QGestureEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPinchGesture>
#include <QPointer>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include "libguikit/desktop/DFenSansDeco.h"
#include "libguikit/desktop/DFrameAnimay.h"
#include "libguikit/desktop/DImageCliquable.h"
#include "libguikit/desktop/DPopUpMenu.h"
#include "libguikit/desktop/DZoomTactile.h"

namespace {

// --- Animated frame ----------------------------------------------------------

QWidget *Coloree(QColor couleur)
{
    auto *w = new QWidget;
    // Without this the palette colour would not be painted as a background, and the pixel checks
    // would have no plain red or blue to find. The widget has no parent: whoever receives it must
    // take it over or delete it.
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, couleur);
    w->setPalette(p);
    return w;
}

// A clock that moves only when the frame waits, so that frames fall at known
// instants; each frame is grabbed as it is painted.
struct HorlogeScriptee {
    // Any start will do, since the tests compare instants with the first one.
    int64_t maintenant = 1000;
    // Milliseconds added at each reading of the clock. At 0, time moves only through the pauses.
    int64_t pasParLecture = 0;
    std::vector<int64_t> instants;
    std::vector<QImage> images;
    std::vector<int> alphas;
    std::vector<QPointF> anciennes, nouvelles;

    // The functions installed here keep the address of this object and of the frame. Once this
    // object is gone, the frame must be given another clock and observer before its next
    // transition.
    void Branche(DFrameAnimay &cadre)
    {
        // The comma adds the step before the value is returned: with a step of 45 the first
        // reading gives 1045.
        cadre.MetsHorloge([this] { return maintenant += pasParLecture, maintenant; },
                          [this](int ms) { maintenant += ms; });
        // All the lists grow together, so one index gives the time, picture, veil and positions of
        // the same step.
        cadre.MetsObservateurImage([this, &cadre] {
            instants.push_back(maintenant);
            images.push_back(cadre.grab().toImage());
            alphas.push_back(cadre.AlphaVoile());
            anciennes.push_back(cadre.PositionAncienne());
            nouvelles.push_back(cadre.PositionNouvelle());
        });
    }
};

// Starts every test with the red widget in a 200 × 100 frame and the blue one aside, without a
// parent.
class CadreAnime : public ::testing::Test {
protected:
    void SetUp() override
    {
        cadre.resize(200, 100);
        rouge = Coloree(Qt::red);
        bleu = Coloree(Qt::blue);
        cadre.PrendsWidget(rouge, DFrameAnimay::AnimationVersGauche);
        cadre.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&cadre));
    }
    // Runs before the frame is destroyed. The frame deletes the widget it still holds, so deleting
    // that one here is not needed; the other has no owner and would leak.
    void TearDown() override
    {
        // The widget put aside belongs to the test.
        if (cadre.PreteWidget() != rouge)
            delete rouge;
        if (cadre.PreteWidget() != bleu)
            delete bleu;
    }
    DFrameAnimay cadre;
    QWidget *rouge = nullptr;
    QWidget *bleu = nullptr;
};

TEST_F(CadreAnime, TheFirstWidgetShowsAtOnceAndTheSameWidgetChangesNothing)
{
    EXPECT_EQ(cadre.PreteWidget(), rouge);
    EXPECT_EQ(rouge->parentWidget(), &cadre);
    EXPECT_TRUE(rouge->isVisible());
    HorlogeScriptee h;
    h.Branche(cadre);
    // Neither the widget already held nor a null one starts a transition: no image is recorded and
    // the red widget stays.
    cadre.PrendsWidget(rouge, DFrameAnimay::AnimationFondu);
    cadre.PrendsWidget(nullptr, DFrameAnimay::AnimationFondu);
    EXPECT_TRUE(h.images.empty());
    EXPECT_EQ(cadre.PreteWidget(), rouge);
    // Kind 0 swaps at once.
    cadre.PrendsWidget(bleu, DFrameAnimay::AnimationAucune);
    EXPECT_TRUE(h.images.empty());
    EXPECT_EQ(cadre.PreteWidget(), bleu);
    // The widget swapped out is hidden and loses its parent, which hands it back to the test.
    EXPECT_EQ(rouge->parentWidget(), nullptr);
    EXPECT_FALSE(rouge->isVisible());
}

TEST_F(CadreAnime, SlidesFramePaceAndEase)
{
    // Distances follow the frame's size: sideways the new image starts 200 away and the old one
    // ends 200 away on the other side; up and down the distance is 100.
    struct Cas {
        char const *nom;
        DFrameAnimay::eSorteAnimation sorte;
        QPointF departNouvelle;  // where the new image starts
        QPointF finAncienne;     // where the old one ends
        QPoint sonde;            // a point the new image covers at mid-time
    } const cas[] = {
        {"from the right", DFrameAnimay::AnimationVersGauche, {200, 0}, {-200, 0}, {190, 50}},
        {"from the left", DFrameAnimay::AnimationVersDroite, {-200, 0}, {200, 0}, {10, 50}},
        {"from the bottom", DFrameAnimay::AnimationVersHaut, {0, 100}, {0, -100}, {100, 95}},
        {"from the top", DFrameAnimay::AnimationVersBas, {0, -100}, {0, 100}, {100, 5}},
    };
    for (auto const &c : cas) {
        SCOPED_TRACE(c.nom);
        // The incoming widget is whichever one the frame does not hold, so the colours alternate:
        // blue enters in the first case, red in the second.
        QWidget *entrant = cadre.PreteWidget() == rouge ? bleu : rouge;
        QWidget *sortant = cadre.PreteWidget();
        QColor const couleurEntrante = entrant == rouge ? QColor(Qt::red) : QColor(Qt::blue);
        QColor const couleurSortante = entrant == rouge ? QColor(Qt::blue) : QColor(Qt::red);
        HorlogeScriptee h;
        h.Branche(cadre);
        cadre.PrendsWidget(entrant, c.sorte);
        // 250 ms at 20 frames a second: frames 50 ms apart, from 0 to 250.
        ASSERT_EQ(h.instants.size(), 6u);
        for (size_t i = 0; i < h.instants.size(); ++i)
            EXPECT_EQ(h.instants[i] - h.instants[0], static_cast<int64_t>(50 * i));
        EXPECT_EQ(h.nouvelles.front(), c.departNouvelle) << "zero speed at the start";
        EXPECT_EQ(h.anciennes.front(), QPointF(0, 0));
        // The end positions are computed in floating point, so a tiny remainder is allowed; the
        // start is compared exactly.
        EXPECT_NEAR(h.anciennes.back().x(), c.finAncienne.x(), 1e-9);
        EXPECT_NEAR(h.anciennes.back().y(), c.finAncienne.y(), 1e-9);
        EXPECT_NEAR(h.nouvelles.back().manhattanLength(), 0.0, 1e-9);
        // Ease in and out: the first step is shorter than the middle ones.
        double const premier = (h.nouvelles[1] - h.nouvelles[0]).manhattanLength();
        double const milieu = (h.nouvelles[3] - h.nouvelles[2]).manhattanLength();
        // The first step runs from 0 to 50 ms, the other from 100 to 150 ms, around the middle at
        // 125. At constant speed both would be equal and this would fail.
        EXPECT_LT(premier, milieu / 3);
        // The frames show the images where they are: at the start the old one
        // everywhere, half-way both, at the end the new one.
        EXPECT_EQ(h.images.front().pixelColor(100, 50), couleurSortante);
        // Image 3 falls at 150 ms, just past the middle, when the new image already covers the
        // probe point near the edge it came in by.
        EXPECT_EQ(h.images[3].pixelColor(c.sonde), couleurEntrante);
        EXPECT_EQ(h.images.back().pixelColor(100, 50), couleurEntrante);
        EXPECT_EQ(cadre.PreteWidget(), entrant);
        EXPECT_EQ(entrant->parentWidget(), &cadre);
        EXPECT_TRUE(entrant->isVisible());
        EXPECT_EQ(sortant->parentWidget(), nullptr);
        EXPECT_FALSE(sortant->isVisible());
        // The blue widget was never given a size, so this one comes from the frame.
        EXPECT_EQ(entrant->size(), QSize(200, 100));
        EXPECT_EQ(cadre.SorteEnCours(), DFrameAnimay::AnimationAucune);
    }
}

TEST_F(CadreAnime, FadeThroughWhite)
{
    HorlogeScriptee h;
    h.Branche(cadre);
    cadre.PrendsWidget(bleu, DFrameAnimay::AnimationFondu);
    ASSERT_EQ(h.alphas.size(), 6u);
    // 0, 50, 100, 150, 200, 250 ms: the veil rises to white at mid-time, then falls.
    // (1 - 0.8) × 510 rounds down to 101.
    std::vector<int> const attendus{0, 102, 204, 204, 101, 0};
    // The slope is 510, twice 255, so full white falls at 125 ms, between two frames. At 50 ms the
    // veil is 0.2 × 510 = 102, at 100 ms 204, and at 150 ms (1 - 0.6) × 510 = 204 on the way down.
    EXPECT_EQ(h.alphas, attendus);
    EXPECT_EQ(h.images[0].pixelColor(100, 50), QColor(Qt::red)) << "transparent at the start";
    QColor const milieu = h.images[2].pixelColor(100, 50);
    // A white veil of 204 out of 255 over pure red gives a green of about 204. Over blue, in the
    // next image, red is about 204 and blue stays at 255.
    EXPECT_GT(milieu.green(), 190) << "nearly white before mid-time";
    EXPECT_GT(h.images[3].pixelColor(100, 50).blue(), 240) << "the new image after mid-time";
    EXPECT_GT(h.images[3].pixelColor(100, 50).red(), 140);
    EXPECT_EQ(h.images[5].pixelColor(100, 50), QColor(Qt::blue)) << "transparent at the end";
    EXPECT_EQ(cadre.AlphaVoile(), 0);
}

TEST_F(CadreAnime, AnyClockEndsWithinTheDurationAndOneFrame)
{
    // The limits come from the 250 ms duration. At 1000 images a second they are 1 ms apart, 251
    // from 0 to 250, and 252 leaves one spare. At one a second the pause outlasts the whole
    // transition, which leaves the first and the last.
    struct Cas {
        char const *nom;
        int64_t pasParLecture;
        unsigned int imagesParSeconde;
        size_t imagesMax;
    } const cas[] = {
        {"slow frames: no pause needed", 45, 20, 7},
        {"a clock that jumps ahead", 100000, 20, 2},
        {"a stalled clock that only the pauses move", 0, 20, 7},
        {"one frame a second", 0, 1, 2},
        {"a thousand a second on a stalled clock", 0, 1000, 252},
        {"zero is taken as one", 0, 0, 2},
    };
    for (auto const &c : cas) {
        SCOPED_TRACE(c.nom);
        HorlogeScriptee h;
        h.pasParLecture = c.pasParLecture;
        h.Branche(cadre);
        cadre.MetsMonNombreMaxImagesParSecondes(c.imagesParSeconde);
        QWidget *entrant = cadre.PreteWidget() == rouge ? bleu : rouge;
        cadre.PrendsWidget(entrant, DFrameAnimay::AnimationVersGauche);
        // An upper limit and not an exact count: when every reading moves the clock, the number of
        // images depends on how often the frame reads it.
        EXPECT_LE(h.images.size(), c.imagesMax);
        EXPECT_EQ(cadre.PreteWidget(), entrant);
    }
    // The real monotonic clock: the call returns once the transition is over.
    cadre.MetsHorloge(nullptr, nullptr);
    // The observer still points to the last scripted clock, which ended with the loop, so it must
    // be taken off before the next transition.
    cadre.MetsObservateurImage(nullptr);
    cadre.MetsMonNombreMaxImagesParSecondes(20);
    cadre.MetsMaDuree(60);
    QWidget *entrant = cadre.PreteWidget() == rouge ? bleu : rouge;
    cadre.PrendsWidget(entrant, DFrameAnimay::AnimationFondu);
    EXPECT_EQ(cadre.PreteWidget(), entrant);
}

TEST(CadreAnimeDestruction, TheCurrentWidgetGoesWithTheFrame)
{
    // A QPointer turns null when its object is destroyed, so it can be read after the frame has
    // gone.
    QPointer<QWidget> courant;
    {
        DFrameAnimay cadre;
        courant = new QWidget;
        cadre.PrendsWidget(courant, DFrameAnimay::AnimationAucune);
    }
    EXPECT_TRUE(courant.isNull());
}

// --- Frameless window -----------------------------------------------------------

TEST(FenetreSansDeco, DragMovesItEscapeAndTheButtonCloseIt)
{
    QWidget parent;
    QFont police = parent.font();
    // A font sized in points reports a pixel size of -1. The check on the title below therefore
    // passes only if the window set a size in pixels itself.
    police.setPointSizeF(10);
    parent.setFont(police);
    parent.show();
    // The parent owns the window and deletes it at the end of the test.
    auto *fenetre = new DFenSansDeco(&parent, QStringLiteral("Titre"));
    auto *premier = new QLabel(QStringLiteral("premier"));
    auto *second = new QLabel(QStringLiteral("second"));
    fenetre->AjouteContenu(premier);
    fenetre->AjouteContenu(second);
    fenetre->move(100, 100);
    fenetre->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(fenetre));
    EXPECT_TRUE(fenetre->windowFlags() & Qt::FramelessWindowHint);
    auto *titre = fenetre->findChild<QLabel *>(QStringLiteral("FenSansDecoTitre"));
    auto *bouton = fenetre->findChild<QToolButton *>(QStringLiteral("BoutonFermerFenSansDeco"));
    ASSERT_NE(titre, nullptr);
    ASSERT_NE(bouton, nullptr);
    EXPECT_FALSE(bouton->icon().isNull());
    EXPECT_GT(titre->font().pixelSize(), 0) << "the title's size in pixels";
    EXPECT_LT(titre->geometry().bottom(), premier->geometry().top());
    EXPECT_LT(premier->geometry().bottom(), second->geometry().top());

    // Dragging the title: the point under the pointer stays under it.
    QPoint const depart = fenetre->pos();
    // The pointer goes from (5, 5) to (25, 15) within the title, so the window must follow by (20,
    // 10). The release must add nothing to that.
    QTest::mousePress(titre, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseMove(titre, QPoint(25, 15));
    QTest::mouseRelease(titre, Qt::LeftButton, {}, QPoint(25, 15));
    EXPECT_EQ(fenetre->pos(), depart + QPoint(20, 10));
    // The close button keeps its presses: the window does not move.
    QPoint const apres = fenetre->pos();
    QTest::mousePress(bouton, Qt::LeftButton, {}, QPoint(2, 2));
    QTest::mouseMove(bouton, QPoint(8, 8));
    EXPECT_EQ(fenetre->pos(), apres);
    QTest::mouseRelease(bouton, Qt::LeftButton, {}, QPoint(-50, -50)); // released off it: no click
    EXPECT_TRUE(fenetre->isVisible());

    // Enter stops at the window; Escape closes it.
    struct Espion : QObject {
        // Counts the key presses that reach the parent and returns false, so that the events go on
        // as usual.
        int touches = 0;
        bool eventFilter(QObject *, QEvent *e) override
        {
            touches += e->type() == QEvent::KeyPress;
            return false;
        }
    } espion;
    parent.installEventFilter(&espion);
    QTest::keyClick(fenetre, Qt::Key_Return);
    EXPECT_TRUE(fenetre->isVisible());
    EXPECT_EQ(espion.touches, 0);
    QTest::keyClick(fenetre, Qt::Key_Escape);
    EXPECT_FALSE(fenetre->isVisible());

    // The same window is shown again after Escape: closing hides it and must not delete it, or
    // this pointer would be dangling.
    fenetre->show();
    QTest::mouseClick(bouton, Qt::LeftButton);
    EXPECT_FALSE(fenetre->isVisible());
}

// --- Clickable image, pop-up, pinch ---------------------------------------------

TEST(ImageCliquable, ClicksAndDoubleClicks)
{
    QPixmap image(20, 20);
    image.fill(Qt::green);
    DImageCliquable etiquette(image, nullptr);
    QSignalSpy clics(&etiquette, &DImageCliquable::SignalImageCliquee);
    QSignalSpy doubles(&etiquette, &DImageCliquable::SignalImageDoubleCliquee);
    etiquette.show();
    QTest::mouseClick(&etiquette, Qt::RightButton);
    // The right button counts as a click as well.
    EXPECT_EQ(clics.count(), 1);
    // A double click as the window system sends it: a press and release, then
    // the double click.
    QTest::mouseClick(&etiquette, Qt::LeftButton);
    QTest::mouseDClick(&etiquette, Qt::LeftButton);
    // One click from the right button and one from the left; the double click itself adds none and
    // is counted apart.
    EXPECT_EQ(clics.count(), 2) << "the double click's first press";
    EXPECT_EQ(doubles.count(), 1);
    QPixmap autre(30, 10);
    autre.fill(Qt::red);
    etiquette.ChangeImage(autre);
    EXPECT_EQ(etiquette.pixmap().size(), QSize(30, 10));
}

TEST(PopUpMenu, KeptOnScreenOffItsAnchorAndClosedOnce)
{
    QRect const dispo = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget fond;
    fond.resize(300, 200);
    fond.show();
    // A QRect ends at top + height - 1, so a height of 20 starting at bottom - 19 ends exactly on
    // the last row of the available screen.
    struct Cas {
        char const *nom;
        QRect ancre;
        bool parEchap;
    } const cas[] = {
        {"anchor at the bottom edge", QRect(dispo.left() + 50, dispo.bottom() - 19, 80, 20), true},
        {"anchor at the bottom-right corner", QRect(dispo.right() - 30, dispo.bottom() - 19, 30, 20), false},
        {"anchor in the middle", QRect(dispo.center(), QSize(40, 20)), true},
    };
    for (auto const &c : cas) {
        SCOPED_TRACE(c.nom);
        DPopUpMenu menu(&fond);
        menu.resize(160, 120);
        QSignalSpy fermetures(&menu, &DPopUpMenu::SignalPopupEnFermeture);
        // Asks for the place right under the anchor. For the anchors at the bottom edge that is
        // below the screen, so the 120 rows of the pop-up must go elsewhere; in the middle they
        // normally fit.
        menu.move(c.ancre.bottomLeft() + QPoint(0, 1));
        menu.AfficheToi(c.ancre.topLeft(), c.ancre.size());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));
        QRect const place(menu.pos(), menu.size());
        EXPECT_TRUE(dispo.contains(place)) << place.x() << "," << place.y();
        EXPECT_FALSE(place.intersects(c.ancre));
        // Moving it onto the anchor again puts it back off it.
        menu.move(c.ancre.topLeft());
        // The rule holds for later moves too, and not just while the pop-up is being shown.
        EXPECT_FALSE(QRect(menu.pos(), menu.size()).intersects(c.ancre));
        if (c.parEchap)
            QTest::keyClick(&menu, Qt::Key_Escape);
        else
            // Through the window system, as a real click outside the pop-up.
            QTest::mouseClick(fond.windowHandle(), Qt::LeftButton, {}, QPoint(5, 5));
        EXPECT_FALSE(menu.isVisible());
        EXPECT_EQ(fermetures.count(), 1);
    }
}

TEST(ZoomTactile, PinchFactors)
{
    // On the heap, because the test deletes it itself at the end to see the filter go with it.
    auto *vue = new QWidget;
    QPointer<DZoomTactile> filtre = new DZoomTactile(vue);
    EXPECT_TRUE(vue->testAttribute(Qt::WA_AcceptTouchEvents));
    QSignalSpy facteurs(filtre.data(), &DZoomTactile::SignalZoomTactile);
    struct Cas {
        char const *nom;
        qreal facteur;
        bool signale;
    } const cas[] = {
        {"wider", 1.25, true},
        {"narrower", 0.8, true},
        {"exactly 1: nothing said", 1.0, false},
    };
    for (auto const &c : cas) {
        SCOPED_TRACE(c.nom);
        // The spy serves all the cases, so it is emptied to count the signals of this one alone.
        facteurs.clear();
        QPinchGesture pincement;
        pincement.setScaleFactor(c.facteur);
        QGestureEvent evenement({&pincement});
        EXPECT_TRUE(QCoreApplication::sendEvent(vue, &evenement)) << "a pinch is always taken";
        // A factor of 1 changes nothing and gives no signal, yet the event is still taken, as the
        // line above checks.
        ASSERT_EQ(facteurs.count(), c.signale ? 1 : 0);
        if (c.signale) {
            EXPECT_DOUBLE_EQ(facteurs.first().first().toDouble(), c.facteur);
        }
    }
    // Other gestures and events pass.
    QSwipeGesture balayage;
    QGestureEvent autre({&balayage});
    // The filter is called directly because its own answer is what counts: false lets the event
    // through to the widget. Through sendEvent the result would also depend on the widget.
    EXPECT_FALSE(filtre->eventFilter(vue, &autre));
    QEvent quelconque(QEvent::User);
    EXPECT_FALSE(filtre->eventFilter(vue, &quelconque));
    delete vue;
    EXPECT_TRUE(filtre.isNull()) << "the filter stops with the widget";
}

} // namespace
