/*
 * Tests finger scrolling of scroll areas through DDefileurTactile. Each handler is built on an
 * area and enters that area's viewport in a static registry, which the tests read along with
 * QScroller's own state. When areas are nested, focus decides: the inner handler suspends the
 * enclosing viewport while its list has focus and gives it back afterwards. The remaining tests
 * follow the "tactile" property of item views and the filtering of mouse presses.
 */
#include <gtest/gtest.h>

#include <memory>

#include <QApplication>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScroller>
#include <QScrollerProperties>
#include <QTest>
#include <QVBoxLayout>

#include "libguikit/views/DDefileurTactile.h"

namespace {

// Takes the viewport, not the area, since both Qt's scroller and the registry are keyed by it.
// Both must agree: an existing QScroller object does not by itself show that the class still
// counts the viewport as scrolling.
bool DefilementActif(QWidget *viewport)
{
    return QScroller::hasScroller(viewport) && DDefileurTactile::DonneWidgetsAvecDefileursTactile().contains(viewport);
}

// A panel that scrolls by touch, holding a list that scrolls by touch.
struct Imbrication {
    // Owns everything else: the layouts and the scroll area parent the raw pointers below to this
    // window, so they go when it does.
    QWidget fenetre;
    QScrollArea *panneau = new QScrollArea();
    QListWidget *liste = new QListWidget();
    QListWidget *voisine = new QListWidget();
    DDefileurTactile *defileurPanneau = nullptr;
    DDefileurTactile *defileurListe = nullptr;
    Imbrication()
    {
        auto *colonne = new QVBoxLayout(&fenetre);
        colonne->addWidget(panneau);
        colonne->addWidget(voisine);
        auto *contenu = new QWidget();
        auto *interieur = new QVBoxLayout(contenu);
        interieur->addWidget(liste);
        // The list now lies inside the panel, which makes the panel's viewport one of its
        // ancestors. The other list is only a neighbour of the panel and serves to take the focus
        // away.
        panneau->setWidget(contenu);
        panneau->setWidgetResizable(true);
        defileurPanneau = new DDefileurTactile(panneau);
        defileurListe = new DDefileurTactile(liste);
        fenetre.resize(300, 400);
        fenetre.show();
        fenetre.activateWindow();
        // Focus is only real in an active window, so the tests wait for it. A constructor cannot
        // use ASSERT, which returns from the function, so a failure is recorded and the test goes
        // on.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&fenetre));
        // Focus starts outside the inner list, so that the first setFocus on that list is a real
        // change of focus.
        voisine->setFocus();
    }
};

// Focusing the inner list suspends the panel's finger scrolling; moving the focus
// out gives it back, with its overshoot and axis-lock settings.
TEST(DDefileurTactile, InnerFocusSuspendsTheEnclosingArea)
{
    Imbrication im;
    QWidget *viewport = im.panneau->viewport();
    ASSERT_TRUE(DDefileurTactile::DonneWidgetsAvecDefileursTactile().contains(viewport));
    ASSERT_TRUE(DefilementActif(viewport));
    im.liste->setFocus();
    ASSERT_TRUE(im.liste->hasFocus());
    EXPECT_EQ(im.defileurListe->DonneParentsSuspendus(), QList<QWidget *>{viewport});
    im.voisine->setFocus();
    EXPECT_TRUE(im.defileurListe->DonneParentsSuspendus().isEmpty());
    EXPECT_TRUE(DefilementActif(viewport));
    // Again, to see that the area given back can be suspended again.
    im.liste->setFocus();
    EXPECT_EQ(im.defileurListe->DonneParentsSuspendus(), QList<QWidget *>{viewport});
    im.voisine->setFocus();
    // Read after two rounds of suspending and giving back, so that settings lost in either round
    // would show here.
    QScrollerProperties const p = QScroller::scroller(viewport)->scrollerProperties();
    EXPECT_EQ(p.scrollMetric(QScrollerProperties::VerticalOvershootPolicy).value<QScrollerProperties::OvershootPolicy>(),
              QScrollerProperties::OvershootAlwaysOff);
    EXPECT_DOUBLE_EQ(p.scrollMetric(QScrollerProperties::AxisLockThreshold).toDouble(), 1.0);
}

TEST(DDefileurTactile, DestroyedHandlerIsNoLongerRegistered)
{
    Imbrication im;
    QWidget *viewport = im.panneau->viewport();
    // Only the handler is deleted; the panel and its viewport live on, so the registry must be
    // updated by the handler's own end.
    delete im.defileurPanneau;
    EXPECT_FALSE(DDefileurTactile::DonneWidgetsAvecDefileursTactile().contains(viewport));
    im.liste->setFocus();
    EXPECT_TRUE(im.defileurListe->DonneParentsSuspendus().isEmpty()) << "not suspended: its handler is gone";
}

TEST(DDefileurTactile, AreaGoneTakesItsViewportOutOfTheRegistry)
{
    // Allocated on the heap because the test deletes it halfway.
    auto *zone = new QPlainTextEdit();
    new DDefileurTactile(zone);
    QWidget *viewport = zone->viewport();
    ASSERT_TRUE(DDefileurTactile::DonneWidgetsAvecDefileursTactile().contains(viewport));
    delete zone;
    // The viewport is gone by now. The pointer serves only as a value to search for and is not
    // dereferenced.
    EXPECT_FALSE(DDefileurTactile::DonneWidgetsAvecDefileursTactile().contains(viewport));
}

TEST(DDefileurTactile, PlainAreaGetsScrollingButNoTouchMode)
{
    QPlainTextEdit texte;
    new DDefileurTactile(&texte);
    EXPECT_TRUE(texte.testAttribute(Qt::WA_AcceptTouchEvents));
    EXPECT_TRUE(DefilementActif(texte.viewport()));
    EXPECT_TRUE(texte.viewport()->findChild<DGestionnaireTapGesture *>() != nullptr);
    // An area that is not an item view has no "tactile" property at all, whereas the list in the
    // next test starts with one set to false.
    EXPECT_FALSE(texte.property("tactile").isValid());
}

// A touch puts an item view in touch mode until its scrolling stops; then the
// viewport gets a hover leave, so that no item stays highlighted.
TEST(DDefileurTactile, TouchModeUntilScrollingStops)
{
    QListWidget liste;
    liste.addItems({QStringLiteral("a"), QStringLiteral("b")});
    auto *defileur = new DDefileurTactile(&liste);
    EXPECT_EQ(liste.property("tactile"), QVariant(false));
    EXPECT_EQ(liste.verticalScrollMode(), QAbstractItemView::ScrollPerPixel);
    // The caller owns the device that createTouchDevice returns, hence the unique_ptr. It must
    // outlive the touch event that points to it.
    std::unique_ptr<QPointingDevice> const ecran(QTest::createTouchDevice());
    QEventPoint point(0, QEventPoint::State::Pressed, QPointF(10, 10), QPointF(10, 10));
    QTouchEvent debut(QEvent::TouchBegin, ecran.get(), Qt::NoModifier, {point});
    QApplication::sendEvent(&liste, &debut);
    EXPECT_EQ(liste.property("tactile"), QVariant(true));

    // Counts hover leaves and returns false, so that the events still reach the viewport.
    struct Sortie : QObject {
        int n = 0;
        bool eventFilter(QObject *, QEvent *e) override
        {
            n += e->type() == QEvent::HoverLeave;
            return false;
        }
    } sortie;
    liste.viewport()->installEventFilter(&sortie);
    // The slot is called by name, as if the scroller had changed state, so no real gesture is
    // needed. Receiver and caller share a thread, so it runs before invokeMethod returns.
    ASSERT_TRUE(QMetaObject::invokeMethod(defileur, "PriseChangementEtatQScroller",
                                          Q_ARG(QScroller::State, QScroller::Dragging)));
    // Dragging must not end the touch mode; only the Inactive state below does.
    EXPECT_EQ(liste.property("tactile"), QVariant(true));
    ASSERT_TRUE(QMetaObject::invokeMethod(defileur, "PriseChangementEtatQScroller",
                                          Q_ARG(QScroller::State, QScroller::Inactive)));
    EXPECT_EQ(liste.property("tactile"), QVariant(false));
    // Pending events are delivered before the count is read, so a hover leave that was posted
    // instead of sent is counted too.
    QCoreApplication::processEvents();
    EXPECT_EQ(sortie.n, 1);
}

// A mouse press that Qt synthesised from touch is consumed; a real one is not.
TEST(DDefileurTactile, SynthesisedPressOnTheAreaIsConsumed)
{
    QListWidget liste;
    struct Compteur : QObject {
        int appuis = 0;
        bool eventFilter(QObject *, QEvent *e) override
        {
            appuis += e->type() == QEvent::MouseButtonPress;
            return false;
        }
    } compteur;
    // Installed first, so that it sees what the handler lets through.
    liste.installEventFilter(&compteur);
    // Qt calls the filter installed last first, so a filter that the handler installs here runs
    // ahead of the counter and can keep an event from it.
    new DDefileurTactile(&liste);
    for (auto source : {Qt::MouseEventSynthesizedByQt, Qt::MouseEventNotSynthesized}) {
        QMouseEvent appui(QEvent::MouseButtonPress, QPointF(3, 3), QPointF(3, 3), QPointF(3, 3), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier, source);
        QApplication::sendEvent(&liste, &appui);
    }
    // Two presses are sent, one of each source, and a single one gets past the handler.
    EXPECT_EQ(compteur.appuis, 1);
}

} // namespace
