// The bubble's small parts: the context button, the proposition switcher and
// its dots, and the frame that owns a layout.

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include "Quorvel/correction-zone/BoutonContextuelInfobulle.h"
#include "libguikit/core/FramePourLayout.h"

namespace {

TEST(ControlesInfobulle, LeBoutonRapporteSaCommandeEtSaLigne)
{
    // The click must give one emission carrying both constructor arguments unchanged, command
    // first and line second.
    BoutonContextuelInfobulle bouton(static_cast<eCommandesCorrecteur>(0x1000), 2);
    QSignalSpy spy(&bouton, &BoutonContextuelInfobulle::SignalActionCorrecteur);
    bouton.show();
    QTest::mouseClick(&bouton, Qt::LeftButton);
    ASSERT_EQ(spy.size(), 1);
    EXPECT_EQ(spy[0][0].value<eCommandesCorrecteur>(), static_cast<eCommandesCorrecteur>(0x1000));
    EXPECT_EQ(spy[0][1].toInt(), 2);
}

TEST(ControlesInfobulle, LaBasculeReconstruitEtSelectionneSesPoints)
{
    BasculeInfobulle bascule;
    QSignalSpy spy(&bascule, &BasculeInfobulle::SignalDemandeSelectionIndex);
    // The maximum is an index, not a count: a new switcher already stands at maximum 1 with two
    // dots, so maximum 3 gives four.
    EXPECT_EQ(bascule.DonneIndicateurs().size(), 2u);
    EXPECT_EQ(bascule.DonneIndexCourant(), 0);

    // The same maximum changes nothing: the selected dot stays.
    bascule.MetsIndexMaximal(1);
    EXPECT_TRUE(bascule.DonneIndicateurs()[0]->EstSelectionne());
    // Another one: new dots, none selected until asked.
    bascule.MetsIndexMaximal(3);
    ASSERT_EQ(bascule.DonneIndicateurs().size(), 4u);
    // The dots are fetched again here because pointers taken before the rebuild would refer to the
    // old ones.
    for (IndicateurOngletBascule *i : bascule.DonneIndicateurs())
        EXPECT_FALSE(i->EstSelectionne());

    // The rows run in order on the same switcher, each starting from the index the previous one
    // left: the second 2 is silent only because the first selected it.
    struct {
        int index;
        int courant;
        int emissions;
    } const cas[] = {
        {2, 2, 1},  // a new index is emitted
        {2, 2, 0},  // the current one only repaints
        {-1, 2, 0}, // out of range: ignored
        {4, 2, 0},
        {3, 3, 1},
    };
    for (auto const &c : cas) {
        SCOPED_TRACE(c.index);
        spy.clear();
        bascule.SelectionneIndex(c.index);
        EXPECT_EQ(bascule.DonneIndexCourant(), c.courant);
        EXPECT_EQ(spy.size(), c.emissions);
        int selectionnes = 0;
        for (IndicateurOngletBascule *i : bascule.DonneIndicateurs())
            selectionnes += i->EstSelectionne() ? 1 : 0;
        // An ignored index keeps the selection too: after -1 or 4, dot 2 is still the one
        // selected.
        EXPECT_EQ(selectionnes, 1);
    }
    // A negative maximum is ignored, so the four dots stay.
    bascule.MetsIndexMaximal(-3);
    EXPECT_EQ(bascule.DonneIndicateurs().size(), 4u);
}

TEST(ControlesInfobulle, UnClicDansLeCercleDUnPointDemandeSonIndex)
{
    BasculeInfobulle bascule;
    bascule.MetsIndexMaximal(2);
    bascule.SelectionneIndex(1);
    bascule.show();
    QApplication::processEvents();
    QSignalSpy spy(&bascule, &BasculeInfobulle::SignalDemandeSelectionIndex);
    // Dot 1 of three is already the current one.
    IndicateurOngletBascule *point = bascule.DonneIndicateurs()[1];
    ASSERT_EQ(point->size(), QSize(6, 6));
    // A corner of the square is outside the circle.
    QTest::mouseClick(point, Qt::LeftButton, {}, QPoint(5, 0));
    // For a width of 6 the centre is (3, 3) and the radius 3; (5, 0) lies about 3.6 away, so the
    // click asks for nothing.
    EXPECT_EQ(spy.size(), 0);
    QTest::mouseClick(point, Qt::LeftButton, {}, QPoint(3, 3));
    ASSERT_EQ(spy.size(), 1);  // even the current one asks
    EXPECT_EQ(spy[0][0].toInt(), 1);
    // The pointing hand only over the circle.
    QTest::mouseMove(point, QPoint(3, 3));
    EXPECT_EQ(point->cursor().shape(), Qt::PointingHandCursor);
    QTest::mouseMove(point, QPoint(0, 5));
    EXPECT_NE(point->cursor().shape(), Qt::PointingHandCursor);
}

TEST(ControlesInfobulle, LeCercleNeDependQueDeLaLargeur)
{
    IndicateurOngletBascule point;
    point.setFixedSize(10, 4);
    // With width 10 the centre is (5, 5) and the radius 5, whatever the height of 4. So (5, 9) is
    // inside although below the widget, (10, 5) is exactly on the edge and counts as inside, and
    // (9, 1), about 5.7 away, is outside.
    struct {
        QPoint p;
        bool dedans;
    } const cas[] = {{{5, 5}, true}, {{5, 9}, true}, {{0, 0}, false}, {{9, 1}, false}, {{10, 5}, true}, {{11, 5}, false}};
    for (auto const &c : cas)
        EXPECT_EQ(point.EstDansCercle(c.p), c.dedans) << c.p.x() << "," << c.p.y();
}

TEST(ControlesInfobulle, LaLigneRetireSesCadresEnPartant)
{
    QWidget parent;
    auto *l = new QHBoxLayout(&parent);
    QPointer<QFrame> cadre = new QFrame(&parent);
    l->addWidget(cadre);
    {
        sDonneesTT ligne;
        // From here the row disposes of the frame: its destruction at the end of the scope takes
        // the frame out of the layout and hides it.
        ligne.cadreGraphie = cadre;
    }
    EXPECT_EQ(l->count(), 0);
    EXPECT_TRUE(cadre->isHidden());
    // The frame is deleted later, not at once, which is why it can still be read above. No event
    // loop runs here, so the pending deletion is sent by hand, and the QPointer then turns null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(cadre.isNull());
}

} // namespace

namespace {

TEST(ControlesInfobulle, LeCadreTientEtMontreSonLayout)
{
    RoutinesGeneralesQt::FramePourLayout<QGridLayout> grille;
    EXPECT_EQ(grille.layout(), grille.DonneLayout());
    auto *etiquette = new QFrame;
    // The frame is created without a parent: adding it to the layout makes the layout's widget its
    // parent, which then deletes it.
    grille.DonneLayout()->addWidget(etiquette, 2, 1);
    EXPECT_EQ(etiquette->parentWidget(), &grille);
    RoutinesGeneralesQt::FramePourLayout<QHBoxLayout> rangee;
    EXPECT_EQ(rangee.layout(), rangee.DonneLayout());
}

} // namespace
