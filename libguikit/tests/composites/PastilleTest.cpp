/*
 * Exercises a small removable chip and the row that folds such chips behind a chevron. Mouse
 * events are built by hand and sent straight to the chip, so press, release and hover happen at
 * exact points without a real pointer. Removal is observed through PastilleASupprimer, which
 * carries the value given to the constructor; deleting the chip is left to its owner. A removal
 * chosen in the menu arrives through the event queue, one made with the mouse during the release
 * itself, so the menu test must process events before it looks.
 */
#include <gtest/gtest.h>

#include <memory>

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include "libguikit/composites/DBoutonSansFleche.h"
#include "libguikit/composites/Pastille.h"

namespace {

// Opens the protected cross rectangle to the tests.
class PastilleEssai : public Pastille {
public:
    using Pastille::DonneRectBoutonSupprimer;
    using Pastille::Pastille;
};

void SourisPastille(QWidget *widget, QEvent::Type type, QPoint position, Qt::MouseButton bouton = Qt::LeftButton)
{
    // The held buttons are those still down after the event: the pressed one for a press, none for
    // a release or a plain hover.
    Qt::MouseButtons const enfonces = type == QEvent::MouseButtonPress ? Qt::MouseButtons(bouton) : Qt::NoButton;
    QMouseEvent evenement(type, position, widget->mapToGlobal(position),
                          type == QEvent::MouseMove ? Qt::NoButton : bouton, enfonces, Qt::NoModifier);
    // sendEvent() delivers synchronously, so the handlers have run when it returns and the event
    // can live on the stack.
    QApplication::sendEvent(widget, &evenement);
}

} // namespace

TEST(Pastille, TailleIndicativeEtCroix)
{
    // With no text the width is the fixed 28 pixels that surround a word; the height still leaves
    // room for the 8-pixel cross.
    PastilleEssai vide(QString(), QVariant(1));
    EXPECT_EQ(vide.sizeHint().width(), 28);
    EXPECT_GE(vide.sizeHint().height(), 8);
    PastilleEssai court(QStringLiteral("à"), QVariant(2));
    PastilleEssai longue(QStringLiteral("anticonstitutionnellement"), QVariant(3));
    EXPECT_GT(longue.sizeHint().width(), court.sizeHint().width());
    // boundingRect() measures the drawn extent of the word, not its advance, so an expectation
    // built on horizontalAdvance() could be off by some pixels.
    EXPECT_EQ(longue.sizeHint().width(),
              QFontMetrics(longue.font()).boundingRect(QStringLiteral("anticonstitutionnellement")).width() + 28);
    EXPECT_EQ(longue.DonneTailleMin(), longue.sizeHint());
    EXPECT_TRUE(longue.EstUneAction());

    // The cross: 8 × 8, 5 pixels from the right edge, vertically centred.
    struct Cas {
        QSize taille;
        QRect croix;
    };
    // The left edge is the width less 14: 100 gives 86, 40 gives 26, 28 gives 14. The top is half
    // the spare height, rounded down: (21 - 8) / 2 gives 6, as a height of 20 does, and a height
    // of 8 leaves 0.
    Cas const cas[] = {
        {QSize(100, 20), QRect(86, 6, 8, 8)},
        {QSize(40, 21), QRect(26, 6, 8, 8)},
        {QSize(28, 8), QRect(14, 0, 8, 8)},
    };
    for (Cas const &c : cas) {
        longue.resize(c.taille);
        EXPECT_EQ(longue.DonneRectBoutonSupprimer(), c.croix) << c.taille.width() << "x" << c.taille.height();
    }
}

TEST(Pastille, TitreEtActionDuMenuEnDiffere)
{
    auto *pastille = new Pastille(QStringLiteral("accord"), QVariant(QStringLiteral("cle-accord")));
    EXPECT_EQ(pastille->DonneTitre(), QStringLiteral("Enlever «accord»"));
    // The word is an argument, never part of the format.
    Pastille accolades(QStringLiteral("{1}{2}%"), QVariant(0));
    EXPECT_EQ(accolades.DonneTitre(), QStringLiteral("Enlever «{1}{2}%»"));

    QSignalSpy supprimer(pastille, &Pastille::PastilleASupprimer);
    // The action comes without a parent, so the caller owns it; here that lets it outlive the chip
    // for the last trigger.
    std::unique_ptr<QAction> action(pastille->DonneQAction());
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->parent(), nullptr);
    EXPECT_EQ(action->text(), QStringLiteral("Enlever «accord»"));
    action->trigger();
    // The choice is queued: the signal is not out when trigger() returns and comes when events are
    // processed.
    EXPECT_EQ(supprimer.count(), 0);
    QCoreApplication::processEvents();
    ASSERT_EQ(supprimer.count(), 1);
    EXPECT_EQ(supprimer.at(0).at(0), QVariant(QStringLiteral("cle-accord")));

    // Deleted between the choice and the queued call: nothing runs.
    action->trigger();
    delete pastille;
    QCoreApplication::processEvents();
    // The action has outlived its chip; with the receiver gone, this trigger must find nothing to
    // call.
    action->trigger();
    QCoreApplication::processEvents();
}

// Clicks on the cross: pressed and released on it within the delay removes.
TEST(Pastille, SuppressionALaSourisParTable)
{
    struct Cas {
        char const *nom;
        bool presseSurCroix;
        bool relacheSurCroix;
        Qt::MouseButton bouton;
        bool attendu;
    };
    Cas const cas[] = {
        {"sur_la_croix", true, true, Qt::LeftButton, true},
        {"relache_dehors", true, false, Qt::LeftButton, false},
        {"presse_dehors", false, true, Qt::LeftButton, false},
        {"dehors", false, false, Qt::LeftButton, false},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        PastilleEssai pastille(QStringLiteral("mot"), QVariant(7));
        pastille.resize(pastille.sizeHint() + QSize(0, 10));
        QPoint const croix = pastille.DonneRectBoutonSupprimer().center();
        // Three pixels from the left is off the cross, which starts at the width less 14 in a chip
        // at least 28 wide.
        QPoint const mot(3, pastille.height() / 2);
        QSignalSpy supprimer(&pastille, &Pastille::PastilleASupprimer);
        SourisPastille(&pastille, QEvent::MouseButtonPress, c.presseSurCroix ? croix : mot, c.bouton);
        SourisPastille(&pastille, QEvent::MouseButtonRelease, c.relacheSurCroix ? croix : mot, c.bouton);
        ASSERT_EQ(supprimer.count(), c.attendu ? 1 : 0);
        if (c.attendu) {
            EXPECT_EQ(supprimer.at(0).at(0), QVariant(7));
        }
        // The press is spent: a second release removes nothing.
        SourisPastille(&pastille, QEvent::MouseButtonRelease, croix, c.bouton);
        EXPECT_EQ(supprimer.count(), c.attendu ? 1 : 0);
    }
}

// A press held longer than the delay removes nothing.
TEST(Pastille, PressionTropLongue)
{
    PastilleEssai pastille(QStringLiteral("mot"), QVariant(7));
    pastille.resize(pastille.sizeHint());
    EXPECT_EQ(pastille.PreteMinuteriePression()->interval(), 5000);
    EXPECT_TRUE(pastille.PreteMinuteriePression()->isSingleShot());
    // The same timer, shortened so that the test does not wait 6 seconds.
    pastille.PreteMinuteriePression()->setInterval(30);
    QSignalSpy supprimer(&pastille, &Pastille::PastilleASupprimer);
    QPoint const croix = pastille.DonneRectBoutonSupprimer().center();
    SourisPastille(&pastille, QEvent::MouseButtonPress, croix);
    // Started by the press. At 30 ms it runs out before the 120 ms wait ends, so the release finds
    // the press expired.
    EXPECT_TRUE(pastille.PreteMinuteriePression()->isActive());
    QTest::qWait(120);
    SourisPastille(&pastille, QEvent::MouseButtonRelease, croix);
    EXPECT_EQ(supprimer.count(), 0);
}

// The owner may delete the chip from its answer to the signal.
TEST(Pastille, ProprietaireDetruitDansSaReponse)
{
    QPointer<PastilleEssai> pastille = new PastilleEssai(QStringLiteral("mot"), QVariant(1));
    pastille->resize(pastille->sizeHint());
    // The slot destroys the sender while its release handler is still on the stack, so the handler
    // must not touch the chip's members after emitting.
    QObject::connect(pastille, &Pastille::PastilleASupprimer, [&] { delete pastille.data(); });
    QPoint const croix = pastille->DonneRectBoutonSupprimer().center();
    SourisPastille(pastille, QEvent::MouseButtonPress, croix);
    SourisPastille(pastille, QEvent::MouseButtonRelease, croix);
    EXPECT_TRUE(pastille.isNull());
}

// Hovering the cross: pointing hand and the hover image; elsewhere the arrow.
TEST(Pastille, SurvolDeLaCroixEtPeinture)
{
    QWidget fond;
    fond.resize(120, 30);
    auto *pastille = new PastilleEssai(QStringLiteral("mot"), QVariant(1), &fond);
    pastille->setGeometry(0, 0, 80, 20);
    QRect const croix = pastille->DonneRectBoutonSupprimer();
    // Taken before any move, as the reference. The parent is grabbed rather than the chip, so that
    // pixels outside the 80 × 20 chip are in the image too.
    QImage const normale = fond.grab().toImage();
    SourisPastille(pastille, QEvent::MouseMove, croix.center());
    EXPECT_TRUE(pastille->SourisSurBoutonSupprimer());
    EXPECT_EQ(pastille->cursor().shape(), Qt::PointingHandCursor);
    QImage const survolee = fond.grab().toImage();
    SourisPastille(pastille, QEvent::MouseMove, QPoint(3, 10));
    EXPECT_FALSE(pastille->SourisSurBoutonSupprimer());
    EXPECT_EQ(pastille->cursor().shape(), Qt::ArrowCursor);

    // The grey box, and a cross that changes under the mouse.
    EXPECT_EQ(normale.pixelColor(2, 10), QColor(QStringLiteral("#BEBEBE")));
    // At a width of 80 the cross covers x 66 to 73, so 78 is plain box again, to its right.
    EXPECT_EQ(normale.pixelColor(78, 10), QColor(QStringLiteral("#BEBEBE")));
    EXPECT_NE(normale.copy(croix), survolee.copy(croix));
    EXPECT_NE(normale.copy(croix), QImage(normale.copy(QRect(2, 2, 8, 8))));
    // Outside the chip the parent shows through.
    EXPECT_NE(normale.pixelColor(100, 25), QColor(QStringLiteral("#BEBEBE")));
}

// The row keeps its chevron a square as tall as itself, and reports no shape.
TEST(ListePastille, ChevronCarreEtAucunSignalDeForme)
{
    ListePastille sansParent;
    EXPECT_EQ(sansParent.parent(), nullptr);
    QWidget parent;
    auto *liste = new ListePastille(&parent);
    QSignalSpy forme(liste, &DFrameChevronnable::SignalChangeForme);
    for (int i = 0; i < 6; ++i)
        liste->addWidget(new Pastille(QStringLiteral("mot%1").arg(i), QVariant(i)));
    // Filling the row may have signalled; from here on the spy counts what showing and resizing
    // cause.
    forme.clear();
    liste->resize(90, 24);
    parent.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(liste->PreteBoutonChevron()->maximumHeight(), 24);
    EXPECT_EQ(liste->PreteBoutonChevron()->maximumWidth(), 24);
    liste->resize(90, 30);
    QCoreApplication::processEvents();
    EXPECT_EQ(liste->PreteBoutonChevron()->maximumWidth(), 30);
    EXPECT_EQ(forme.count(), 0);

    // The folded chips stand in the chevron menu as actions "Enlever «…»".
    liste->MetAJourMenu();
    QMenu *menu = liste->PreteBoutonChevron()->menu();
    ASSERT_NE(menu, nullptr);
    // Six chips do not fit in 90 pixels, so some must have been folded into the menu.
    ASSERT_FALSE(menu->actions().isEmpty());
    for (QAction *action : menu->actions()) {
        EXPECT_EQ(action->menu(), nullptr);
        EXPECT_TRUE(action->text().startsWith(QStringLiteral("Enlever «mot"))) << action->text().toStdString();
    }
    // The last chip added is among the folded ones and ends the menu.
    EXPECT_EQ(menu->actions().last()->text(), QStringLiteral("Enlever «mot5»"));
}
