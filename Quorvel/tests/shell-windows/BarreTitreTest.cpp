// The compact title strip: its layout, its window buttons and their hover
// colours and icons, the override that hides them, what lies under the mouse,
// the system move asked from its empty part, and the application icon's click
// and double click.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QMenu>
#include <QSignalSpy>
#include <QStyleHints>
#include <QTest>
#include <QVBoxLayout>

#include "Quorvel/application-core/IdentificationFichiers.h"
#include "Quorvel/shell-windows/DIconeApplication.h"
#include "Quorvel/shell-windows/DMenuAvecOuvrages.h"
#include "Quorvel/shell-windows/DMenuOuvrageMinimale.h"
#include "Quorvel/shell-windows/PoigneeFenetre.h"
#include "Quorvel/tests/shell-windows/FenetreEssaiMenus.h"
#include "Quorvel/tests/shell-windows/SoutienMenus.h"
#include "libappcore/connector/RoutinesQuorvel.h"
#include "libcorekit/platform/InfosApplication.h"
#include "libcorekit/tests/soutien/AttenteQt.h"

using namespace soutien_menus;

namespace {

// A frameless module window whose top is the strip with all six standard menus.
struct FenetreAvecBarre {
    // Declared before the window, hence destroyed after it: the strip in that window holds a bare
    // pointer to this context.
    ContexteMenus contexte{kDeuxLangues, false};
    FenetreEssaiMenus fenetre{2};
    // Not owned here; the strip is deleted with the window that contains it.
    DMenuOuvrageMinimale *barre = nullptr;

    // Builds the strip, hands it to the window, then places it at the top of the central widget
    // and adds the menus. Pass false when a test only needs the actions and not a window on
    // screen.
    explicit FenetreAvecBarre(bool montrer = true)
    {
        fenetre.setWindowFlag(Qt::FramelessWindowHint);
        auto *centre = new QWidget(&fenetre);
        auto *colonne = new QVBoxLayout(centre);
        // With zero margins the strip touches the window's edges, which the right-edge check of
        // the grabbed image relies on.
        colonne->setContentsMargins(0, 0, 0, 0);
        barre = new DMenuOuvrageMinimale(contexte.contexte.get(), &fenetre, false);
        fenetre.MetsBarreTitre(barre);
        colonne->addWidget(barre);
        // The stretch takes the remaining height and keeps the strip against the top.
        colonne->addStretch(1);
        fenetre.setCentralWidget(centre);
        for (int type : {1, 4, 5, 100, 101, 0})
            barre->DonneMenuBar()->CreeMenuFenetre(type, &fenetre, 1);
        fenetre.resize(900, 300);
        if (montrer) {
            fenetre.show();
            // A non-fatal check, since the fatal ones return from the function and cannot be used
            // in a constructor.
            EXPECT_TRUE(QTest::qWaitForWindowExposed(&fenetre));
        }
    }
};

// Overrides the system's animation setting for the life of the object. The destructor lifts the
// override even when a fatal check leaves the test early, so the next test gets the system setting
// back.
struct AnimationsForcees {
    explicit AnimationsForcees(bool actives) { BoutonControleBarreTitre::ForceAnimationsSysteme(actives); }
    ~AnimationsForcees() { BoutonControleBarreTitre::ForceAnimationsSysteme(std::nullopt); }
};

TEST(BarreTitre, Construction)
{
    FenetreAvecBarre f;
    DMenuOuvrageMinimale *barre = f.barre;
    EXPECT_EQ(f.fenetre.DonneBarreTitre(), barre);
    EXPECT_EQ(barre->height(), 30);
    EXPECT_EQ(barre->sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
    EXPECT_EQ(barre->sizePolicy().verticalPolicy(), QSizePolicy::Maximum);
    EXPECT_EQ(barre->DonneMenuBar()->parentWidget(), barre);
    EXPECT_EQ(barre->DonneMenuBar()->DonneContextePerso(), f.contexte.contexte.get());
    // The menus sit 6 pixels below the top edge.
    EXPECT_EQ(barre->DonneMenuBar()->geometry().top(), 6);

    // Minimise and maximise share an object name and a faint black hover, alpha 20 out of 255. The
    // close button has its own name and an opaque red.
    struct CasBouton {
        BoutonControleBarreTitre *bouton;
        char const *nom;
        QColor survol;
        char const *icone;
        char const *inactive;
    } const kCas[] = {
        {barre->DonneBoutonMinimiser(), "BoutonGestionFen", QColor(0, 0, 0, 20), ":/Images/minimize.svg",
         ":/Images/minimizeInactif.svg"},
        {barre->DonneBoutonMaximiser(), "BoutonGestionFen", QColor(0, 0, 0, 20), ":/Images/maximize.svg",
         ":/Images/maximizeInactif.svg"},
        {barre->DonneBoutonFermer(), "BoutonFermetureFen", QColor(196, 43, 28), ":/Images/close.svg",
         ":/Images/closeInactif.svg"},
    };
    // Starts below any valid position, so the first button passes even at x 0.
    int gauche = -1;
    for (auto const &cas : kCas) {
        SCOPED_TRACE(cas.nom);
        EXPECT_EQ(cas.bouton->objectName(), QString::fromUtf8(cas.nom));
        EXPECT_EQ(cas.bouton->width(), 40);
        EXPECT_EQ(cas.bouton->sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
        EXPECT_EQ(cas.bouton->sizePolicy().verticalPolicy(), QSizePolicy::MinimumExpanding);
        EXPECT_TRUE(cas.bouton->autoRaise());
        EXPECT_EQ(cas.bouton->DonneCouleurSurvol(), cas.survol);
        EXPECT_EQ(cas.bouton->DonneCouleurCourante(), QColor(Qt::transparent));
        EXPECT_TRUE(IconeDe(cas.bouton->icon(), QString::fromUtf8(cas.icone)));
        EXPECT_TRUE(IconeDe(cas.bouton->DonneIconeInactive(), QString::fromUtf8(cas.inactive)));
        EXPECT_GT(cas.bouton->x(), gauche); // minimise, maximise, close from left to right
        gauche = cas.bouton->x();
    }
    // QRect::right() is x + width - 1, so equality with width - 1 means the close button touches
    // the strip's right edge with no gap.
    EXPECT_EQ(barre->DonneBoutonFermer()->geometry().right(), barre->width() - 1);
    EXPECT_EQ(barre->DonneBoutonFermer()->iconSize(), QSize(14, 14));
    EXPECT_TRUE(IconeDe(barre->DonneBoutonFermer()->DonneIconeSurvol(), QStringLiteral(":/Images/closeActif.svg")));
}

TEST(BarreTitre, SurvolAvecEtSansAnimation)
{
    // The window is rebuilt for each setting, so no hover state carries over from one round to the
    // other.
    for (bool animations : {false, true}) {
        SCOPED_TRACE(animations);
        AnimationsForcees forcees(animations);
        FenetreAvecBarre f;
        BoutonControleBarreTitre *fermer = f.barre->DonneBoutonFermer();
        // The event is built by hand and sent straight to the button, so the result does not
        // depend on where the real pointer is.
        QEnterEvent entree(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QApplication::sendEvent(fermer, &entree);
        EXPECT_TRUE(fermer->EstSurvolay());
        if (animations) {
            EXPECT_EQ(fermer->DonneAnimation().state(), QAbstractAnimation::Running);
            EXPECT_EQ(fermer->DonneAnimation().duration(), 125);
            // The running animation needs time, so the final colour is awaited for up to 2000 ms,
            // far more than its 125 ms. In the other branch the colour must already be there when
            // the event returns.
            QV_ATTENDS_EGAL_DELAI(fermer->DonneCouleurCourante(), QColor(196, 43, 28), 2000);
        } else {
            EXPECT_EQ(fermer->DonneAnimation().state(), QAbstractAnimation::Stopped);
            EXPECT_EQ(fermer->DonneCouleurCourante(), QColor(196, 43, 28));
        }
        // While hovered the close button shows its active icon.
        EXPECT_TRUE(IconeDe(fermer->DonneIconeAffichee(), QStringLiteral(":/Images/closeActif.svg")));
        QEvent sortie(QEvent::Leave);
        QApplication::sendEvent(fermer, &sortie);
        EXPECT_FALSE(fermer->EstSurvolay());
        if (animations)
            QV_ATTENDS_EGAL_DELAI(fermer->DonneCouleurCourante().alpha(), 0, 2000);
        else
            EXPECT_EQ(fermer->DonneCouleurCourante(), QColor(Qt::transparent));

        // From outside, without animation: at once, and the same state twice does nothing.
        BoutonControleBarreTitre *maximiser = f.barre->DonneBoutonMaximiser();
        // The second argument asks for no animation, and this holds even in the round where
        // animations are forced on.
        maximiser->MetsSurvol(true, false);
        EXPECT_EQ(maximiser->DonneCouleurCourante(), QColor(0, 0, 0, 20));
        // Asks for an animation, but the button is already hovered. The animation staying stopped
        // proves that an unchanged state is ignored.
        maximiser->MetsSurvol(true, true);
        EXPECT_EQ(maximiser->DonneAnimation().state(), QAbstractAnimation::Stopped);
        maximiser->MetsSurvol(false, false);
        EXPECT_EQ(maximiser->DonneCouleurCourante(), QColor(Qt::transparent));
    }
}

TEST(BarreTitre, IconesMaximiserEtInactives)
{
    FenetreAvecBarre f;
    BoutonControleBarreTitre *maximiser = f.barre->DonneBoutonMaximiser();
    maximiser->click();
    // Window state changes may arrive after the click returns, so the state is awaited before the
    // icons are read.
    QV_ATTENDS_VRAI(f.fenetre.isMaximized());
    EXPECT_TRUE(IconeDe(maximiser->icon(), QStringLiteral(":/Images/restore.svg")));
    EXPECT_TRUE(IconeDe(maximiser->DonneIconeInactive(), QStringLiteral(":/Images/restoreInactif.svg")));
    maximiser->click();
    QV_ATTENDS_VRAI(!f.fenetre.isMaximized());
    EXPECT_TRUE(IconeDe(maximiser->icon(), QStringLiteral(":/Images/maximize.svg")));

    // An inactive window shows the inactive icons, except on the hovered button.
    QWidget autre;
    // A second window takes the activation away, which is what switches the first one to its
    // inactive icons.
    autre.show();
    autre.activateWindow();
    QV_ATTENDS_VRAI(!f.fenetre.isActiveWindow());
    EXPECT_TRUE(IconeDe(f.barre->DonneBoutonMinimiser()->DonneIconeAffichee(),
                        QStringLiteral(":/Images/minimizeInactif.svg")));
    EXPECT_TRUE(IconeDe(f.barre->DonneBoutonFermer()->DonneIconeAffichee(), QStringLiteral(":/Images/closeInactif.svg")));
    // Hover wins over inactivity: the window is still inactive, yet the button goes back to its
    // normal icon.
    f.barre->DonneBoutonMinimiser()->MetsSurvol(true, false);
    EXPECT_TRUE(IconeDe(f.barre->DonneBoutonMinimiser()->DonneIconeAffichee(), QStringLiteral(":/Images/minimize.svg")));
}

TEST(BarreTitre, BoutonsFermerEtMinimiser)
{
    FenetreAvecBarre f;
    // Connected before any click, so the final count of 1 also shows that minimising and restoring
    // emit no closing signal.
    QSignalSpy fermeture(&f.fenetre, &FenModuleQt::SignalEnFermeture);
    f.barre->DonneBoutonMinimiser()->click();
    QV_ATTENDS_VRAI(f.fenetre.isMinimized());
    // Restored first, so that the close button is tested on a normal window.
    f.fenetre.showNormal();
    f.barre->DonneBoutonFermer()->click();
    EXPECT_FALSE(f.fenetre.isVisible());
    EXPECT_EQ(fermeture.count(), 1);
}

TEST(BarreTitre, ContournementCacheLesBoutons)
{
    // This setting is global to the process. It is set before the window is built and cleared
    // before the second window, which must have its buttons again.
    IdentificationFichiers::MetsFenetresMinimales(true);
    {
        // The inner scope destroys this window while the setting is still on.
        FenetreAvecBarre f;
        EXPECT_TRUE(f.barre->DonneMenuBar()->isVisible());
        EXPECT_FALSE(f.barre->DonneBoutonMinimiser()->isVisible());
        EXPECT_FALSE(f.barre->DonneBoutonMaximiser()->isVisible());
        EXPECT_FALSE(f.barre->DonneBoutonFermer()->isVisible());
    }
    IdentificationFichiers::MetsFenetresMinimales(false);
    FenetreAvecBarre f;
    EXPECT_TRUE(f.barre->DonneBoutonFermer()->isVisible());
}

TEST(BarreTitre, SousLaSouris)
{
    FenetreAvecBarre f;
    DMenuOuvrageMinimale *barre = f.barre;
    DMenuAvecOuvrages *menus = barre->DonneMenuBar();
    // Each point is in the coordinates of its own target widget. For the buttons, (20, 15) is the
    // middle of their 40 by 30 area.
    struct Cas {
        char const *nom;
        QWidget *cible;
        QPoint point;
        bool attendu;
    } const kCas[] = {
        {"titreDeMenu", menus, menus->actionGeometry(menus->DonneMenu(1)->menuAction()).center(), true},
        {"entreLesMenusEtLesBoutons", barre, QPoint(barre->DonneBoutonMinimiser()->x() - 60, 15), false},
        {"boutonFermer", barre->DonneBoutonFermer(), QPoint(20, 15), true},
        {"boutonMinimiser", barre->DonneBoutonMinimiser(), QPoint(20, 15), true},
    };
    for (auto const &cas : kCas) {
        SCOPED_TRACE(cas.nom);
        QTest::mouseMove(cas.cible, cas.point);
        // Awaited because the move may be delivered later than the call.
        QV_ATTENDS_EGAL_DELAI(barre->EstSousLaSouris(), cas.attendu, 1000);
    }
    // The window base sets the maximise button's hover from its own hit test.
    QTest::mouseMove(barre, QPoint(barre->DonneBoutonMinimiser()->x() - 60, 15));
    QV_ATTENDS_VRAI(!barre->EstSousLaSouris());
    barre->DonneBoutonMaximiser()->MetsSurvol(true, false);
    EXPECT_TRUE(barre->EstSousLaSouris());
    barre->DonneBoutonMaximiser()->MetsSurvol(false, false);
    EXPECT_FALSE(barre->EstSousLaSouris());
}

TEST(BarreTitre, DeplacementEtDoubleClicSurLaPartieVide)
{
    FenetreAvecBarre f;
    int deplacements = 0;
    bool accepte = true;
    // Replaces the platform's system move with a counter whose answer the test controls. The
    // lambda refers to local variables, so it must be removed before the test returns.
    PoigneeFenetre::MetsFonctions(
        [&](QWindow *fenetre) {
            EXPECT_EQ(fenetre, f.fenetre.windowHandle());
            ++deplacements;
            return accepte;
        },
        {});
    // Sixty pixels left of the first button is past the menus, and y 15 is half the strip's height
    // of 30.
    QPoint const vide(f.barre->DonneBoutonMinimiser()->x() - 60, 15);
    QTest::mousePress(f.barre, Qt::LeftButton, {}, vide);
    EXPECT_EQ(deplacements, 0); // a press alone moves nothing
    QTest::mouseMove(f.barre, vide + QPoint(30, 0));
    // Written out by hand to state that the left button is held during the move. As usual for a
    // move event, no button is given as the one that changed. The 30 pixels exceed Qt's default
    // drag distance of 10.
    QMouseEvent glisse(QEvent::MouseMove, QPointF(vide + QPoint(30, 0)), f.barre->mapToGlobal(QPointF(vide + QPoint(30, 0))),
                       Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(f.barre, &glisse);
    // Two moves were sent during this press and the system move was asked for once: a gesture
    // starts one move at most.
    EXPECT_EQ(deplacements, 1);
    QTest::mouseRelease(f.barre, Qt::LeftButton, {}, vide + QPoint(30, 0));
    // A platform that refuses: the window stays, nothing breaks.
    accepte = false;
    QPoint const avant = f.fenetre.pos();
    QTest::mousePress(f.barre, Qt::LeftButton, {}, vide);
    QApplication::sendEvent(f.barre, &glisse);
    QTest::mouseRelease(f.barre, Qt::LeftButton, {}, vide + QPoint(30, 0));
    // The strip asked again for the new press, got a refusal, and the window's position is the
    // same as before.
    EXPECT_EQ(deplacements, 2);
    EXPECT_EQ(f.fenetre.pos(), avant);
    // Emptied before the double clicks, whose presses would otherwise still reach the test's
    // lambda.
    PoigneeFenetre::MetsFonctions({}, {});

    // Sent to the same empty spot: the first double click maximises, the second one below
    // restores.
    QTest::mouseDClick(f.barre, Qt::LeftButton, {}, vide);
    QV_ATTENDS_VRAI(f.fenetre.isMaximized());
    EXPECT_TRUE(IconeDe(f.barre->DonneBoutonMaximiser()->icon(), QStringLiteral(":/Images/restore.svg")));
    QTest::mouseDClick(f.barre, Qt::LeftButton, {}, vide);
    QV_ATTENDS_VRAI(!f.fenetre.isMaximized());
}

// The window with the strip and all six standard menus, grabbed offscreen.
TEST(BarreTitre, CaptureHorsEcran)
{
    // Without animation the hover colour is complete at once, so the grab cannot catch a colour in
    // between.
    AnimationsForcees forcees(false);
    FenetreAvecBarre f;
    f.barre->DonneBoutonFermer()->MetsSurvol(true, false);
    QImage const image = f.fenetre.grab().toImage();
    ASSERT_FALSE(image.isNull());
    // A grabbed image is measured in device pixels and widget geometry in logical ones, so
    // positions are multiplied by this ratio. With a ratio of 2, x 862 is read at 1724.
    qreal const ratio = image.devicePixelRatio();
    QRect const fermer = f.barre->DonneBoutonFermer()->geometry();
    // Two pixels inside the corner is background only: the 14 pixel icon is centred in a button 40
    // pixels wide.
    QPoint const coin = f.barre->mapTo(&f.fenetre, fermer.topLeft() + QPoint(2, 2));
    EXPECT_EQ(image.pixelColor(QPoint(int(coin.x() * ratio), int(coin.y() * ratio))), QColor(196, 43, 28));
    EXPECT_EQ(fermer.width(), 40);
    // Checks in window coordinates that the strip itself reaches the right edge, which the strip's
    // own geometry could not show.
    EXPECT_EQ(f.barre->mapTo(&f.fenetre, fermer.topRight()).x(), f.fenetre.width() - 1);
    // Six menus built; five titled in the bar, the hidden holders not shown.
    DMenuAvecOuvrages *menus = f.barre->DonneMenuBar();
    for (int type : {0, 1, 4, 5, 100, 101})
        EXPECT_NE(menus->DonneMenu(type), nullptr) << type;
    int visibles = 0;
    // Counts visible actions rather than all of them, since a menu that is built but not titled
    // may still have its action in the bar.
    for (QAction *action : menus->actions())
        visibles += action->isVisible() ? 1 : 0;
    EXPECT_EQ(visibles, 5);
    EXPECT_EQ(menus->geometry().top(), 6);
}

// ---- Application icon ----

TEST(IconeApplication, ClicEtDoubleClic)
{
    // The state stays 0 without a click on the icon, is 2 after one release and 4 after two. A
    // third release leaves it at 4, so a burst of clicks still counts as one double click. When
    // the delay ends, 2 opens the menu and 4 closes the window.
    struct Cas {
        char const *nom;
        int relachements;
        bool dedans;
        int etatAvantDelai;
        bool menu;
        bool fermee;
    } const kCas[] = {
        {"unClic", 1, true, 2, true, false},
        {"doubleClic", 2, true, 4, false, true},
        {"troisRelachementsCommeUnDouble", 3, true, 4, false, true},
        {"horsDeLIcone", 1, false, 0, false, false},
    };
    for (auto const &cas : kCas) {
        SCOPED_TRACE(cas.nom);
        QWidget fenetre;
        fenetre.setWindowFlag(Qt::FramelessWindowHint);
        fenetre.resize(200, 100);
        auto *icone = new DIconeApplication(&fenetre);
        icone->move(10, 7);
        fenetre.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenetre));
        EXPECT_EQ(icone->size(), QSize(16, 16));
        EXPECT_TRUE(icone->DonneMinuterie().isSingleShot());
        EXPECT_EQ(icone->DonneMinuterie().interval(), QGuiApplication::styleHints()->mouseDoubleClickInterval());
        // The 16 by 16 icon moved to (10, 7) covers x 10 to 25 and y 7 to 22, so (18, 15) is
        // inside and (150, 60) outside.
        QPoint const point = cas.dedans ? QPoint(18, 15) : QPoint(150, 60);
        for (int i = 0; i < cas.relachements; ++i) {
            QMouseEvent relache(QEvent::MouseButtonRelease, QPointF(point), fenetre.mapToGlobal(QPointF(point)),
                                Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
            // The release goes to the window and not to the icon, which has to notice it there and
            // compare the position with its own area.
            QApplication::sendEvent(&fenetre, &relache);
        }
        // The right button never counts.
        QMouseEvent droit(QEvent::MouseButtonRelease, QPointF(point), fenetre.mapToGlobal(QPointF(point)),
                          Qt::RightButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&fenetre, &droit);
        EXPECT_EQ(icone->DonneEtatClic(), cas.etatAvantDelai);
        // The timer runs only while a click is waiting to be decided, so a release outside the
        // icon must not start it.
        EXPECT_EQ(icone->DonneMinuterie().isActive(), cas.etatAvantDelai != 0);
        // Stopping the timer and calling its slot directly avoids the wait for the double-click
        // interval and keeps the slot from running a second time.
        icone->DonneMinuterie().stop();
        icone->PriseClicSurIconeApplication(); // the delay's end
        EXPECT_EQ(icone->DonneEtatClic(), 0);
        EXPECT_EQ(icone->DonneMenuSysteme() != nullptr, cas.menu);
        EXPECT_EQ(!fenetre.isVisible(), cas.fermee);
        if (QMenu *menu = icone->DonneMenuSysteme()) {
            // The icon's bottom left is (0, 15) in its own coordinates, so the menu opens at (10,
            // 27) in the window: 7 + 15, then 5 pixels lower.
            QPoint const attendu = icone->mapToGlobal(icone->rect().bottomLeft()) + QPoint(0, 5);
            EXPECT_EQ(menu->pos(), attendu);
            QStringList etats;
            for (QAction *action : menu->actions()) {
                // Separators have no state worth comparing. Each other entry gives its text and 0
                // or 1, and Restore is the only one disabled in a normal window.
                if (!action->isSeparator())
                    etats << QStringLiteral("%1:%2").arg(action->text()).arg(action->isEnabled());
            }
            EXPECT_EQ(etats.join(QLatin1Char(' ')),
                      QStringLiteral("&Restaurer:0 &Déplacer:1 &Taille:1 Réd&uire:1 Ag&randir:1 &Fermer:1"));
            menu->hide();
        }
    }
}

TEST(IconeApplication, MenuSystemeFenetreMaximisee)
{
    QWidget fenetre;
    fenetre.setWindowFlag(Qt::FramelessWindowHint);
    auto *icone = new DIconeApplication(&fenetre);
    fenetre.showMaximized();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenetre));
    QV_ATTENDS_VRAI(fenetre.isMaximized());
    // The icon was not moved, so it sits at the window's origin and (8, 8) is its middle.
    QPoint const point(8, 8);
    QMouseEvent relache(QEvent::MouseButtonRelease, QPointF(point), fenetre.mapToGlobal(QPointF(point)),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&fenetre, &relache);
    icone->DonneMinuterie().stop();
    icone->PriseClicSurIconeApplication();
    ASSERT_NE(icone->DonneMenuSysteme(), nullptr);
    QStringList etats;
    for (QAction *action : icone->DonneMenuSysteme()->actions()) {
        if (!action->isSeparator())
            etats << QString::number(action->isEnabled());
    }
    // Same entry order as in the previous test: Restore, Move, Size, Minimise, Maximise, Close.
    // When maximised, the window can be restored, minimised or closed, but not moved, sized or
    // maximised again.
    EXPECT_EQ(etats.join(QString()), QStringLiteral("100101"));
    icone->DonneMenuSysteme()->hide();
    // Move and Size go through the window-handle seam.
    QList<Qt::Edges> redimensionnements;
    // Only the resize function is replaced. It notes the edges in a local list, so it has to be
    // removed before the test ends.
    PoigneeFenetre::MetsFonctions({}, [&](QWindow *, Qt::Edges bords) {
        redimensionnements << bords;
        return true;
    });
    // Back to a normal window, because Size is disabled in a maximised one and triggering a
    // disabled action does nothing.
    fenetre.showNormal();
    QV_ATTENDS_VRAI(!fenetre.isMaximized());
    QApplication::sendEvent(&fenetre, &relache);
    icone->DonneMinuterie().stop();
    icone->PriseClicSurIconeApplication();
    // The index counts separators too, so an entry or separator added before Size would make this
    // trigger something else.
    icone->DonneMenuSysteme()->actions().at(2)->trigger();
    // The list must hold one request, for the bottom right corner.
    EXPECT_EQ(redimensionnements, (QList<Qt::Edges>{Qt::BottomEdge | Qt::RightEdge}));
    icone->DonneMenuSysteme()->hide();
    PoigneeFenetre::MetsFonctions({}, {});
}

} // namespace

namespace {

// The help menu's "Espace client..." needs an account site: disabled without
// one, enabled once the server-selection file of the installation names one.
TEST(BarreTitre, EspaceClientSelonLeSiteDuCompte)
{
    QTemporaryDir racine;
    QDir().mkpath(racine.path() + QStringLiteral("/App"));
    // An empty file with the program's name is enough to give the temporary folder the look of an
    // installation.
    QFile programme(racine.path() + QStringLiteral("/App/QuorvelConfig"));
    ASSERT_TRUE(programme.open(QIODevice::WriteOnly));
    programme.close();
    RoutinesGeneralesQt::MetsDossierApplicationCourant(UniChaine(racine.path() + QStringLiteral("/App")));
    QString const configuration = RoutinesQuorvelQt::DonneDossierConfiguration();
    // Fatal on purpose: the test writes in this folder next, so it stops if the path is not inside
    // the temporary one.
    ASSERT_TRUE(configuration.startsWith(racine.path())) << configuration.toStdString();
    QDir().mkpath(configuration);
    QFile::setPermissions(configuration, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    // The test window records the slot; the base's own work is what is checked.
    FenetreAvecBarre f(false);
    QAction *espaceClient = f.barre->DonneMenuBar()->DonneAction(317);
    ASSERT_NE(espaceClient, nullptr);
    // The qualified name calls the base version directly and bypasses the test window's override.
    // No server file exists yet, so the action must come out disabled.
    f.fenetre.FenModuleQt::PriseDesactiveActionsAuBesoin();
    EXPECT_FALSE(espaceClient->isEnabled());

    QFile fichier(configuration + QStringLiteral("/serveur.json"));
    ASSERT_TRUE(fichier.open(QIODevice::WriteOnly));
    fichier.write(R"({"SiteWebCompteBrenmar":"https://compte.essai"})");
    // Closing flushes the text to disk; the next call reads the file through its own handle.
    fichier.close();
    QFile::setPermissions(fichier.fileName(), QFile::ReadOwner | QFile::WriteOwner);
    // The same window is asked again without being rebuilt, so the account site must be looked up
    // at each call and not just once at construction.
    f.fenetre.FenModuleQt::PriseDesactiveActionsAuBesoin();
    EXPECT_TRUE(espaceClient->isEnabled());
    // Removes the folder override, which is global and would otherwise point later tests at a
    // deleted folder.
    RoutinesGeneralesQt::MetsDossierApplicationCourant(UniChaine());
}

} // namespace
