// The speech-bubble pop-over: placement and flips as a table over screens of
// chosen sizes, the drawing's rectangles, and the real window offscreen: showing,
// painting probed on grabbed images, following the parent, and each closing rule.

#include <gtest/gtest.h>

#include <memory>

#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include "Quorvel/shell-windows/DPopOver.h"
#include "libguikit/core/ThemesQt.h"

namespace {

// --- Geometry table ------------------------------------------------------------

struct CasPlacementPopOver {
    char const *nom;
    // Directions are plain integers: 0 is below the anchor, 1 to its right and 3 above it. Only a
    // row that starts at 0 may end with a different value in directionAttendue.
    int direction;
    // The point the arrow aims at, in the same coordinates as ecran. For directions 0 and 3 the
    // anchor rectangle lies above this point: with y 550 and height 20, a flipped pop-over has to
    // end at 530.
    QPoint ancre;
    QSize tailleAncre;
    QSize taille;
    QRect ecran;
    int directionAttendue;
    QPoint positionAttendue;
    // Distance from the pop-over's own edge to the arrow's tip, along x for directions 0 and 3 and
    // along y for direction 1. It is 25 by default and becomes the side's length minus 25 when the
    // pop-over is shifted, so 175 for a width of 200.
    int decalageAttendu;
};

// The default left edge is the anchor's x minus 25. The arrow moves to the far end only if the
// anchor is in the screen's right half and the pop-over would overflow: x 700 gives 875 > 800,
// hence left 525 and offset 175. At x 450 it still fits, and at x 390 the anchor is in the left
// half, so both keep 25 although the latter reaches 865. For the flip, y 550 + 100 = 650 > 600
// gives 550 - 20 - 100 = 430. The last rows show that the result is not clamped to the screen.
CasPlacementPopOver const kCasPlacement[] = {
    {"dessous_avec_de_la_place", 0, {100, 100}, {40, 20}, {200, 100}, {0, 0, 800, 600}, 0, {75, 100}, 25},
    {"dessous_bascule_au_bas_de_l_ecran", 0, {100, 550}, {40, 20}, {200, 100}, {0, 0, 800, 600}, 3, {75, 430}, 25},
    {"dessous_au_bord_droit", 0, {700, 100}, {40, 20}, {200, 100}, {0, 0, 800, 600}, 0, {525, 100}, 175},
    {"moitie_droite_sans_deborder", 0, {450, 100}, {40, 20}, {200, 100}, {0, 0, 800, 600}, 0, {425, 100}, 25},
    {"moitie_gauche_qui_deborderait", 0, {390, 100}, {40, 20}, {500, 100}, {0, 0, 800, 600}, 0, {365, 100}, 25},
    {"bascule_et_bord_droit", 0, {760, 580}, {30, 16}, {120, 60}, {0, 0, 800, 600}, 3, {665, 504}, 95},
    {"a_droite", 1, {100, 200}, {40, 20}, {200, 100}, {0, 0, 800, 600}, 1, {110, 165}, 25},
    {"a_droite_au_bas_de_l_ecran", 1, {100, 550}, {40, 20}, {200, 100}, {0, 0, 800, 600}, 1, {110, 465}, 75},
    {"second_ecran_decale", 0, {1700, 100}, {40, 20}, {200, 100}, {800, 0, 1024, 768}, 0, {1525, 100}, 175},
    {"second_ecran_bas", 0, {900, 740}, {40, 20}, {200, 100}, {800, 0, 1024, 768}, 3, {875, 620}, 25},
    {"ancre_hors_de_tout_ecran", 0, {-500, -500}, {40, 20}, {200, 100}, {0, 0, 800, 600}, 0, {-525, -500}, 25},
    {"petit_ecran", 0, {10, 10}, {10, 10}, {200, 100}, {0, 0, 320, 80}, 3, {-15, -100}, 25},
};

class PlacementPopOver : public ::testing::TestWithParam<CasPlacementPopOver> {};

TEST_P(PlacementPopOver, PositionDirectionEtFleche)
{
    CasPlacementPopOver const &c = GetParam();
    GeometriePopOver g;
    g.direction = c.direction;
    g.ancre = c.ancre;
    g.tailleAncre = c.tailleAncre;
    // The adjustment works on the position computed here, so this call comes first. It also needs
    // the direction, the anchor and the anchor size to be filled in beforehand.
    PlacePourAffichagePopOver(g);
    bool const basculee = AjusteGeometriePopOver(g, c.ecran, c.taille);
    EXPECT_EQ(g.direction, c.directionAttendue);
    // The return value reports a flip from below to above and nothing else: the shift at the right
    // edge changes the position and the offset but still returns false.
    EXPECT_EQ(basculee, c.direction == 0 && c.directionAttendue == 3);
    EXPECT_EQ(g.position, c.positionAttendue);
    EXPECT_EQ(g.decalageFleche, c.decalageAttendu);
    if (g.direction == kPopOverDessus) {
        // The arrow's tip, on the bottom edge, touches the anchor rectangle's top.
        EXPECT_EQ(g.position.y() + c.taille.height(), c.ancre.y() - c.tailleAncre.height());
    }
    // To the right of the anchor the offset runs down the left edge, so this sum would mix an x
    // with a y. In the two other directions the tip must stay on the anchor's x whether or not the
    // pop-over was shifted: 525 + 175 = 700.
    if (g.direction != kPopOverADroite) {
        EXPECT_EQ(g.position.x() + g.decalageFleche, c.ancre.x());
    }
}

// The row's name becomes part of the test's name. GoogleTest accepts only letters, digits and
// underscores there, and each name must be unique within the table.
INSTANTIATE_TEST_SUITE_P(Tableau, PlacementPopOver, ::testing::ValuesIn(kCasPlacement),
                         [](auto const &i) { return std::string(i.param.nom); });

TEST(GeometriePopOver, UnPopOverBasculeNeRevientJamaisDessous)
{
    GeometriePopOver g;
    g.ancre = {100, 550};
    g.tailleAncre = {40, 20};
    PlacePourAffichagePopOver(g);
    // The direction is left at its default, below. 550 + 100 = 650 passes the bottom at 600, so
    // this first call has to flip, and the rest of the test depends on it.
    ASSERT_TRUE(AjusteGeometriePopOver(g, {0, 0, 800, 600}, {200, 100}));
    // A later adjustment (after a resize) keeps it above.
    EXPECT_FALSE(AjusteGeometriePopOver(g, {0, 0, 800, 600}, {200, 60}));
    // False above means that this call flipped nothing, not that the pop-over is below. A caller
    // that needs the current side must read the direction.
    EXPECT_EQ(g.direction, kPopOverDessus);
}

TEST(GeometriePopOver, CorpsEtFlecheSelonLaDirection)
{
    QSize const t(200, 100);
    // The body gives up 4 pixels of width and 5 of height beside its border, plus 10 on the
    // arrow's side: 200 - 4 = 196 and 100 - 10 - 5 = 85. The half-pixel origin centres a one-pixel
    // line on whole pixels. To the right, the 10 come off the width instead, leaving 186.
    EXPECT_EQ(RectangleCorpsPopOver(0, t), QRectF(0.5, 10.5, 196, 85));
    EXPECT_EQ(RectangleCorpsPopOver(3, t), QRectF(0.5, 0.5, 196, 85));
    EXPECT_EQ(RectangleCorpsPopOver(1, t), QRectF(10.5, 0.5, 186, 96));
    // The arrow's base extends 10 on each side of the tip, so an offset of 25 gives 15 to 35. The
    // tip lies on the widget's outer edge (y 0, y 100 or x 0) and the base on the body's border
    // line.
    EXPECT_EQ(FlechePopOver(0, 25, t), QPolygonF({QPointF(15, 10.5), QPointF(25, 0), QPointF(35, 10.5)}));
    EXPECT_EQ(FlechePopOver(3, 25, t), QPolygonF({QPointF(15, 85.5), QPointF(25, 100), QPointF(35, 85.5)}));
    EXPECT_EQ(FlechePopOver(1, 40, t), QPolygonF({QPointF(10.5, 30), QPointF(0, 40), QPointF(10.5, 50)}));
    // The joint covers the border under the arrow and stops one pixel inside each end of the base,
    // 16 to 34 instead of 15 to 35, so the corners where the two outlines meet stay drawn.
    EXPECT_EQ(JointFlechePopOver(0, 25, t), QLineF(16, 10.5, 34, 10.5));
    EXPECT_EQ(JointFlechePopOver(3, 25, t), QLineF(16, 85.5, 34, 85.5));
    // The last argument picks the side of the arrow: 0 runs from the base's first corner to the
    // tip, 1 from the tip to the second corner.
    EXPECT_EQ(RefletFlechePopOver(3, 25, t, 0), QLineF(15, 85, 25, 100));
    EXPECT_EQ(RefletFlechePopOver(1, 40, t, 1), QLineF(1.5, 40, 10.5, 50));
}

// --- The window ----------------------------------------------------------------

QColor const kFondEssaiPopOver(250, 236, 180);

// A view of known size and colour that counts what the pop-over asks of it. The pop-over takes
// ownership, so a test keeps only a raw pointer and must not use it once the pop-over is gone.
class VueEssaiPopOver : public DVuePopOver {
public:
    // detruites may be null when the destruction doesn't matter. Otherwise it must outlive the
    // view, since the destructor writes through it.
    explicit VueEssaiPopOver(int *detruites) : DVuePopOver(kFondEssaiPopOver), compteurDetruites(detruites)
    {
        contenu = new QWidget;
        // The fixed size makes the window's size predictable: 200 by 80 of content gives a
        // pop-over of 205 by 96, and the pixel probes below rely on it.
        contenu->setFixedSize(200, 80);
        addWidget(contenu);
    }
    ~VueEssaiPopOver() override
    {
        if (compteurDetruites)
            ++*compteurDetruites;
    }
    void PrepareContenu() override {}
    void ViderContenu() override {}
    bool EstPretePourAffichage() const override { return prete; }
    void NotifieFermeture() override { ++fermetures; }
    UniChaine DonneTexteSelectionne() const override { return UniChaine(u"bulle"); }
    void CopieSelection() override { ++copies; }

    // Tests set this to false before showing the pop-over, to get a visible window with nothing
    // painted in it.
    bool prete = true;
    int fermetures = 0;
    int copies = 0;
    QWidget *contenu;
    int *compteurDetruites;
};

// Records the key presses that reach the parent. Releases are not recorded, so one forwarded
// keystroke counts as one entry, and the base handler is not called, so the event stops here.
class FenetreParentePopOver : public QWidget {
public:
    QList<QPair<int, Qt::KeyboardModifiers>> touches;

protected:
    void keyPressEvent(QKeyEvent *evenement) override
    {
        touches.append({evenement->key(), evenement->modifiers()});
    }
};

class FenetrePopOver : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The parent has to be on screen before the pop-over is used, because the tests turn its
        // local points into global ones with mapToGlobal.
        parent = std::make_unique<FenetreParentePopOver>();
        parent->setGeometry(40, 40, 600, 420);
        parent->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(parent.get()));
        // The view is handed over to the pop-over on the next line. vue stays valid until popOver
        // is reset.
        vue = new VueEssaiPopOver(&detruites);
        popOver = std::make_unique<DPopOver>(QStringLiteral("Bulle"), QStringLiteral("BulleDef"), vue, parent.get(), 0);
        fermay = std::make_unique<QSignalSpy>(popOver.get(), &DPopOver::SignalFermay);
    }
    void TearDown() override
    {
        // The spy goes before the object it watches, and the pop-over before the window it was
        // built with, so each one is deleted once, by its own pointer.
        fermay.reset();
        popOver.reset();
        parent.reset();
    }
    void Affiche(QPoint local = QPoint(100, 100))
    {
        // The arrow aims at the local point turned into screen coordinates. The default (100, 100)
        // puts the pop-over over x 75 to 280 and y 100 to 196 of the parent, clear of the points
        // that the click tests use.
        popOver->AffichePopOver(parent->mapToGlobal(local), QSize(40, 20));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(popOver.get()));
        QCoreApplication::processEvents();
    }

    int detruites = 0;
    std::unique_ptr<FenetreParentePopOver> parent;
    VueEssaiPopOver *vue = nullptr;
    std::unique_ptr<DPopOver> popOver;
    std::unique_ptr<QSignalSpy> fermay;
};

TEST_F(FenetrePopOver, AfficheSousLAncreAvecLaTailleDeSaVue)
{
    Affiche();
    EXPECT_TRUE(popOver->isVisible());
    // 200 + 1 + 4 wide; 80 + 1 + 5 tall plus the arrow's 10.
    EXPECT_EQ(popOver->size(), QSize(205, 96));
    QPoint const ancre = parent->mapToGlobal(QPoint(100, 100));
    // The arrow's offset of 25 moves the window left of the anchor while its top stays on the
    // anchor's y, so the tip at (25, 0) touches the anchor point.
    EXPECT_EQ(popOver->pos(), ancre - QPoint(25, 0));
    EXPECT_EQ(popOver->DonneDirection(), kPopOverDessous);
    EXPECT_TRUE(popOver->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(popOver->testAttribute(Qt::WA_TranslucentBackground));
}

TEST_F(FenetrePopOver, PresDuBasDeLEcranLaFlecheVaEnBasEtTouchLeHautDuMot)
{
    QRect const ecran = QGuiApplication::primaryScreen()->availableGeometry();
    // The anchor is 30 pixels above the screen's last row and the pop-over is 96 tall, so it
    // cannot fit below on a screen of any height.
    QPoint const ancre(ecran.left() + 100, ecran.bottom() - 30);
    popOver->AffichePopOver(ancre, QSize(40, 20));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(popOver.get()));
    EXPECT_EQ(popOver->DonneDirection(), kPopOverDessus);
    // QRect::bottom() is top + height - 1, hence the + 1 to get the real lower edge, which must
    // meet the top of the 20-pixel anchor.
    EXPECT_EQ(popOver->geometry().bottom() + 1, ancre.y() - 20);
    // The arrow's room moved below the view.
    EXPECT_EQ(vue->contenu->geometry().top(), 1);
    QImage const image = popOver->grab().toImage();
    // The body's lower border is 14.5 pixels above the window's bottom, so a point 8 pixels up, on
    // the tip's x, falls inside the arrow and not in the body.
    QPoint const pointe(popOver->DonneGeometrie().decalageFleche, popOver->height() - 8);
    EXPECT_EQ(image.pixelColor(pointe).rgb(), kFondEssaiPopOver.rgb());
}

TEST_F(FenetrePopOver, PeintCorpsBordureOmbreEtFlecheAuxCouleursDuTheme)
{
    Affiche();
    QImage const image = popOver->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    int const w = image.width();
    int const h = image.height();
    // The body in the view's colour, the arrow above it.
    EXPECT_EQ(image.pixelColor(w / 2, h / 2).rgb(), kFondEssaiPopOver.rgb());
    // The tip is at (25, 0) and the body starts at y 10.5, so (25, 6) can only be inside the
    // arrow.
    EXPECT_EQ(image.pixelColor(25, 6).rgb(), kFondEssaiPopOver.rgb());
    // Beside the arrow, above the body: nothing.
    EXPECT_EQ(image.pixelColor(80, 3).alpha(), 0);
    // The border on the body's left edge, in the theme's colour.
    QColor const bordure = image.pixelColor(0, h / 2);
    EXPECT_NEAR(bordure.red(), 118, 12);
    EXPECT_NEAR(bordure.blue(), 123, 12);
    EXPECT_GT(bordure.alpha(), 100);
    // The soft shadow beyond the right edge: dark and translucent.
    QColor const ombre = image.pixelColor(w - 2, h / 2);
    EXPECT_GT(ombre.alpha(), 20);
    EXPECT_LT(ombre.alpha(), 90);
    EXPECT_LT(ombre.red(), 40);
}

TEST_F(FenetrePopOver, LaBordureSuitLeTheme)
{
    // The theme is a singleton shared by the whole process, so this value outlives the pop-over
    // and has to be put back at the end of the test.
    ThemesQt::Instance()->AjouterVariable(QString::fromLatin1(DPopOver::kVariableCouleurBordure), QColor(200, 0, 0));
    Affiche();
    QImage const image = popOver->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    EXPECT_GT(image.pixelColor(0, image.height() / 2).red(), 150);
    EXPECT_LT(image.pixelColor(0, image.height() / 2).green(), 40);
    // A later pop-over keeps the theme's choice.
    DPopOver autre(QString(), QString(), new VueEssaiPopOver(nullptr), parent.get(), 0);
    EXPECT_EQ(ThemesQt::Instance()->DonneCouleur(QString::fromLatin1(DPopOver::kVariableCouleurBordure)),
              QColor(200, 0, 0));
    // The painting test expects the default colour. The checks above are EXPECT and not ASSERT, so
    // a failure in one of them still reaches this line.
    ThemesQt::Instance()->AjouterVariable(QString::fromLatin1(DPopOver::kVariableCouleurBordure),
                                          QColor(118, 119, 123));
}

TEST_F(FenetrePopOver, TantQueLaVueNEstPasPreteRienNeSePeint)
{
    // Set before showing, so that the first paint already finds the view not ready. The window
    // itself is shown, with body and border left transparent.
    vue->prete = false;
    Affiche();
    QImage const image = popOver->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(image.pixelColor(image.width() / 2, image.height() / 2).alpha(), 0);
    EXPECT_EQ(image.pixelColor(0, image.height() / 2).alpha(), 0);
}

struct CasClicPopOver {
    char const *nom;
    enum Cible { DansPopOver, DansParent, HorsParent, DansMenu } cible;
    // Whether the view asks to hold back closing just before the click.
    bool bloque;
    bool attendFermeture;
};

// The fixture already derives from ::testing::Test, so the parameter comes through
// WithParamInterface. TestWithParam would bring in a second Test base.
class ClicsPopOver : public FenetrePopOver, public ::testing::WithParamInterface<CasClicPopOver> {};

TEST_P(ClicsPopOver, FermeSeulementSurUnClicDuParentHorsDeLui)
{
    CasClicPopOver const &c = GetParam();
    // A top-level window without a parent, placed beyond the parent's 40 to 640 by 40 to 460, so
    // that a click in it belongs to neither the pop-over nor its parent.
    QWidget ailleurs;
    ailleurs.setGeometry(700, 500, 80, 60);
    ailleurs.show();
    // The menu is a child of the parent, so a click in it lands within the parent's area. Only its
    // registration through MetsMenuContextuel keeps that click from closing the pop-over. The
    // parent owns and deletes it.
    QWidget *menu = new QWidget(parent.get());
    menu->setGeometry(400, 300, 100, 80);
    menu->show();
    popOver->MetsMenuContextuel(menu);
    Affiche();
    if (c.bloque)
        emit vue->SignalBloqueFermetureClic();
    switch (c.cible) {
    case CasClicPopOver::DansPopOver:
        QTest::mouseClick(vue->contenu, Qt::LeftButton, {}, QPoint(20, 20));
        break;
    case CasClicPopOver::DansParent:
        // (500, 50) is in the parent but above the pop-over and away from the menu.
        QTest::mouseClick(parent.get(), Qt::LeftButton, {}, QPoint(500, 50));
        break;
    case CasClicPopOver::HorsParent:
        QTest::mouseClick(&ailleurs, Qt::LeftButton, {}, QPoint(10, 10));
        break;
    case CasClicPopOver::DansMenu:
        QTest::mouseClick(menu, Qt::LeftButton, {}, QPoint(10, 10));
        break;
    }
    EXPECT_EQ(popOver->isVisible(), !c.attendFermeture);
    // A click is a press and a release, yet the signal and the view's notification must each come
    // exactly once.
    EXPECT_EQ(fermay->count(), c.attendFermeture ? 1 : 0);
    EXPECT_EQ(vue->fermetures, c.attendFermeture ? 1 : 0);
}

CasClicPopOver const kCasClics[] = {
    {"dans_le_pop_over", CasClicPopOver::DansPopOver, false, false},
    {"dans_le_parent", CasClicPopOver::DansParent, false, true},
    {"hors_du_parent", CasClicPopOver::HorsParent, false, false},
    {"dans_le_menu_contextuel", CasClicPopOver::DansMenu, false, false},
    {"dans_le_parent_bloque", CasClicPopOver::DansParent, true, false},
};

INSTANTIATE_TEST_SUITE_P(Tableau, ClicsPopOver, ::testing::ValuesIn(kCasClics),
                         [](auto const &i) { return std::string(i.param.nom); });

TEST_F(FenetrePopOver, LeBlocageDesClicsDure500Ms)
{
    Affiche();
    emit vue->SignalBloqueFermetureClic();
    EXPECT_TRUE(popOver->EstFermetureClicBloquee());
    // The 150 ms beyond the delay leave the timer room to fire on a busy machine.
    QTest::qWait(DPopOver::kDelaiBlocageClicMs + 150);
    EXPECT_FALSE(popOver->EstFermetureClicBloquee());
    QTest::mouseClick(parent.get(), Qt::LeftButton, {}, QPoint(500, 50));
    EXPECT_FALSE(popOver->isVisible());
    // The view may also lift it at once.
    popOver->AffichePopOver(parent->mapToGlobal(QPoint(100, 100)), QSize(40, 20));
    // The click has closed the pop-over, so it is shown again to check that the view's second
    // signal ends the blocking without waiting for the delay.
    emit vue->SignalBloqueFermetureClic();
    emit vue->SignalDebloqueFermetureClic();
    EXPECT_FALSE(popOver->EstFermetureClicBloquee());
}

struct CasTouchePopOver {
    char const *nom;
    Qt::Key touche;
    Qt::KeyboardModifiers modificateurs;
    bool ferme;
    // Whether the keystroke must also reach the parent. Escape is used up by the closing, while a
    // letter or digit both closes and is passed on, so the user's typing isn't lost.
    bool transmise;
};

// Reuses the window fixture with a parameter, in the same way as the click tests.
class TouchesPopOver : public FenetrePopOver, public ::testing::WithParamInterface<CasTouchePopOver> {};

TEST_P(TouchesPopOver, EchapEtFrappeFermentLesAutresNon)
{
    CasTouchePopOver const &c = GetParam();
    Affiche();
    QTest::keyClick(popOver.get(), c.touche, c.modificateurs);
    EXPECT_EQ(popOver->isVisible(), !c.ferme);
    EXPECT_EQ(fermay->count(), c.ferme ? 1 : 0);
    if (c.transmise) {
        // The size is asserted before first() is called, which needs a non-empty list.
        ASSERT_EQ(parent->touches.size(), 1);
        EXPECT_EQ(parent->touches.first().first, c.touche);
    } else {
        EXPECT_TRUE(parent->touches.isEmpty());
    }
}

CasTouchePopOver const kCasTouches[] = {
    {"echap", Qt::Key_Escape, Qt::NoModifier, true, false},
    {"lettre", Qt::Key_A, Qt::NoModifier, true, true},
    {"chiffre", Qt::Key_5, Qt::NoModifier, true, true},
    {"ctrl_lettre", Qt::Key_A, Qt::ControlModifier, false, false},
    {"alt_lettre", Qt::Key_B, Qt::AltModifier, false, false},
    {"fleche_gauche", Qt::Key_Left, Qt::NoModifier, false, false},
    {"fleche_bas", Qt::Key_Down, Qt::NoModifier, false, false},
};

INSTANTIATE_TEST_SUITE_P(Tableau, TouchesPopOver, ::testing::ValuesIn(kCasTouches),
                         [](auto const &i) { return std::string(i.param.nom); });

TEST_F(FenetrePopOver, ApresUneFermetureAuClavierToutClicFerme)
{
    Affiche();
    QTest::keyClick(popOver.get(), Qt::Key_Escape);
    // Showing the pop-over again does not clear what the keyboard closing left behind: a click
    // inside the view, which otherwise leaves the pop-over open, now closes it.
    popOver->AffichePopOver(parent->mapToGlobal(QPoint(100, 100)), QSize(40, 20));
    QCoreApplication::processEvents();
    QTest::mouseClick(vue->contenu, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(popOver->isVisible());
}

TEST_F(FenetrePopOver, CtrlCDeLaVueVaAuParentEtLaCopieALaVue)
{
    Affiche();
    // The view only signals Ctrl+C. The pop-over sends the key to its parent, which is expected to
    // call CopieSelection back, and that call goes on to the view. The pop-over stays open
    // throughout.
    emit vue->SignalCtrlC();
    ASSERT_EQ(parent->touches.size(), 1);
    EXPECT_EQ(parent->touches.first().first, Qt::Key_C);
    EXPECT_EQ(parent->touches.first().second, Qt::ControlModifier);
    EXPECT_TRUE(popOver->isVisible());
    popOver->CopieSelection();
    EXPECT_EQ(vue->copies, 1);
    EXPECT_EQ(popOver->DonneTexteSelectionne(), UniChaine(u"bulle"));
    emit vue->SignalFermePopOver();
    EXPECT_FALSE(popOver->isVisible());
}

TEST_F(FenetrePopOver, SuitLeParentQuandOnLeDeplace)
{
    Affiche();
    QPoint const avant = popOver->pos();
    // Kept as a copy, so the comparison after the move is made with the old anchor and not with
    // the live geometry.
    GeometriePopOver const geometrieAvant = popOver->DonneGeometrie();
    parent->move(parent->pos() + QPoint(30, 20));
    QCoreApplication::processEvents();
    EXPECT_EQ(popOver->pos(), avant + QPoint(30, 20));
    EXPECT_EQ(popOver->DonneGeometrie().ancre, geometrieAvant.ancre + QPoint(30, 20));
    // A release without its press, as at the end of dragging a window, must not count as a click
    // in the parent.
    QTest::mouseRelease(parent.get(), Qt::LeftButton, {}, QPoint(500, 50));
    EXPECT_TRUE(popOver->isVisible());
}

TEST_F(FenetrePopOver, LeRedimensionnementDuParentFermeSeulementSiDemande)
{
    Affiche();
    // Each resize uses a new size, because Qt sends no resize event when the size is unchanged.
    // This first one checks the default, which is to stay open.
    parent->resize(620, 430);
    QCoreApplication::processEvents();
    EXPECT_TRUE(popOver->isVisible());
    // The setting takes effect on a pop-over that is already shown.
    popOver->MetsFermetureSurRedimensionnement(true);
    parent->resize(640, 440);
    QCoreApplication::processEvents();
    EXPECT_FALSE(popOver->isVisible());
    EXPECT_EQ(fermay->count(), 1);
}

TEST_F(FenetrePopOver, UnChangementDEcranOuDEchelleFerme)
{
    Affiche();
    // The native window exists only once the widget has been shown, hence the check that follows.
    QWindow *fenetre = popOver->windowHandle();
    ASSERT_NE(fenetre, nullptr);
    // The signals are emitted by hand, so the test needs neither a second screen nor a real scale
    // change. The screen given is the current one: the signal alone is enough to close.
    emit fenetre->screenChanged(QGuiApplication::primaryScreen());
    EXPECT_FALSE(popOver->isVisible());
    Affiche();
    ASSERT_NE(popOver->screen(), nullptr);
    emit popOver->screen()->logicalDotsPerInchChanged(144);
    EXPECT_FALSE(popOver->isVisible());
    EXPECT_EQ(fermay->count(), 2);
}

TEST_F(FenetrePopOver, DetruireLePopOverDetruitSaVue)
{
    Affiche();
    // The counter belongs to the fixture and outlives the view, so it can still be read here.
    popOver.reset();
    EXPECT_EQ(detruites, 1);
}

TEST(PopOverLimites, ParentDeTailleNulleEtAncreHorsEcran)
{
    QWidget parent;
    parent.resize(0, 0);
    parent.show();
    int detruites = 0;
    auto *vue = new VueEssaiPopOver(&detruites);
    {
        // The inner scope destroys the pop-over before its parent and lets the view's destruction
        // be counted while the counter is still alive.
        DPopOver popOver(QString(), QString(), vue, &parent, 1);
        popOver.AffichePopOver(QPoint(-4000, 9000), QSize(0, 0));
        QCoreApplication::processEvents();
        EXPECT_TRUE(popOver.isVisible());
        EXPECT_EQ(popOver.DonneDirection(), kPopOverADroite);
        // The arrow's room sits on the left.
        EXPECT_EQ(vue->contenu->geometry().left(), 11);
        // The parent has no area at all, so this click checks that the hit test copes with an
        // empty rectangle.
        QTest::mouseClick(&parent, Qt::LeftButton, {}, QPoint(0, 0));
    }
    EXPECT_EQ(detruites, 1);
}

} // namespace
