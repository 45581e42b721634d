/*
 * Checks where windows are placed, which window counts as the user's application, and how windows
 * are brought up or minimised. The placement rules are first run as calculations on fixed
 * rectangles, then on real widgets and the screens of the run. The window searches use a scripted
 * desktop, a list of invented windows in front-to-back order that each case fills for itself. The
 * last test asks the window system that the library installs for Qt widgets, so no scripted
 * desktop may be in place there.
 */
#include "libguikit/desktop/RoutinesFenetre.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QScreen>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include "libcorekit/platform/Fenetres.h"
#include "libguikit/core/RoutinesGeneralesQt.h"
#include "libguikit/desktop/HoteFenetreNative.h"
#include "libguikit/desktop/SystemeFenetresQt.h"
#include "libguikit/tests/desktop/BureauFictif.h"

using namespace RoutinesFenetre;
using soutien_bureau::BureauInstalle;
using soutien_bureau::FenetreFictive;

namespace {

// --- Pop-up placement ------------------------------------------------------

QRect const kEcran(0, 0, 1000, 700);

// Runs the placement as a pure calculation on a screen of 1000 x 700, so the results do not depend
// on the machine.
TEST(PlacementPopUp, KeptOnScreenAndOffItsRectangles)
{
    QRect const mot(400, 300, 80, 20);   // the word the bubble must not hide
    QRect const voisin(600, 200, 100, 300); // a panel to clear leftwards
    struct Cas {
        char const *nom;
        QRect voulue;
        // Distance to keep from the screen's edges. For a bubble 200 wide and a right margin of 8,
        // the left side lands at 1000 - 8 - 200 = 792.
        QMargins marges;
        // Three rectangles to keep clear. The first is cleared upwards or not, depending on the
        // direction; the second is cleared leftwards; the third is cleared upwards even when the
        // direction is below. An empty one has no effect, even when the direction is above.
        QRect dessusOuNon, gauche, dessus;
        // Undecided goes above only on overlap and settles for below otherwise. Above moves up
        // even without overlap, and below stays where it is even over the word. Free clears an
        // overlap but comes back as free, so no side is remembered.
        eDirectionAffichage direction;
        // Going up, the word's top at 300 less the gap of 6 and the height of 100 gives 194. Going
        // left of the panel at 600 with a width of 100 gives 500. If the left has no room, the
        // bubble goes to the right, 20 + 150 = 170; if that has none either, it rests on the left
        // margin, 4.
        QPoint coin;
        eDirectionAffichage resultat;
    } const cas[] = {
        {"fits, below the word, undecided", {400, 330, 200, 100}, {}, mot, {}, {}, DirectionIndeterminee, {400, 330},
         DirectionDessous},
        {"overlaps the word, undecided: above", {400, 310, 200, 100}, {}, mot, {}, {}, DirectionIndeterminee,
         {400, 300 - 6 - 100}, DirectionDessus},
        {"above stays above without overlap", {400, 330, 200, 100}, {}, mot, {}, {}, DirectionDessus,
         {400, 300 - 6 - 100}, DirectionDessus},
        {"below never goes above", {400, 310, 200, 100}, {}, mot, {}, {}, DirectionDessous, {400, 310},
         DirectionDessous},
        {"free: overlap cleared, nothing remembered", {400, 310, 200, 100}, {}, mot, {}, {}, DirectionLibre,
         {400, 194}, DirectionLibre},
        {"free: no overlap, left alone", {400, 330, 200, 100}, {}, mot, {}, {}, DirectionLibre, {400, 330},
         DirectionLibre},
        {"off the right edge, margin kept", {900, 100, 200, 100}, {0, 0, 8, 0}, {}, {}, {}, DirectionDessous,
         {1000 - 8 - 200, 100}, DirectionDessous},
        {"off the left edge, margin kept", {-50, 100, 200, 100}, {12, 0, 0, 0}, {}, {}, {}, DirectionDessous,
         {12, 100}, DirectionDessous},
        {"off the bottom", {100, 650, 200, 100}, {}, {}, {}, {}, DirectionDessous, {100, 600}, DirectionDessous},
        {"off the top", {100, -40, 200, 100}, {}, {}, {}, {}, DirectionDessous, {100, 0}, DirectionDessous},
        {"larger than the screen: top-left wins", {-10, -10, 1200, 900}, {}, {}, {}, {}, DirectionDessous, {0, 0},
         DirectionDessous},
        {"always-above rectangle", {400, 310, 200, 100}, {}, {}, {}, mot, DirectionDessous, {400, 194},
         DirectionDessous},
        {"leftwards rectangle", {550, 250, 100, 50}, {}, {}, voisin, {}, DirectionDessous, {500, 250},
         DirectionDessous},
        {"above, then still over the panel: leftwards too", {560, 310, 100, 50}, {}, {550, 300, 80, 20}, voisin, {},
         DirectionIndeterminee, {500, 244}, DirectionDessus},
        {"leftwards rectangle at the screen's left edge: to its right", {60, 250, 200, 50}, {4, 0, 0, 0}, {},
         {20, 200, 150, 300}, {}, DirectionDessous, {170, 250}, DirectionDessous},
        {"leftwards rectangle as wide as the screen: against its left edge", {60, 250, 200, 50}, {4, 0, 0, 0}, {},
         {20, 200, 900, 300}, {}, DirectionDessous, {4, 250}, DirectionDessous},
        {"empty rectangles change nothing", {100, 100, 50, 50}, {}, QRect(), QRect(), QRect(), DirectionDessus,
         {100, 100}, DirectionDessus},
    };
    for (auto const &c : cas) {
        SCOPED_TRACE(c.nom);
        // The gap counts when moving above a rectangle. Sideways moves use none: the bubble
        // touches the panel, 600 - 100 = 500.
        int const ecart = 6;
        Calcul::Placement const p =
            Calcul::PlacePopUp(c.voulue, kEcran, c.marges, c.dessusOuNon, c.gauche, c.dessus, ecart, c.direction);
        EXPECT_EQ(p.geometrie.topLeft(), c.coin);
        // Placement moves the bubble but never resizes it, even when it is larger than the screen.
        EXPECT_EQ(p.geometrie.size(), c.voulue.size());
        EXPECT_EQ(p.direction, c.resultat);
    }
}

// The side is not stored by the calculation. It lasts because the caller passes each returned
// direction into the next call.
TEST(PlacementPopUp, ABubbleKeepsItsSideAcrossCalls)
{
    QRect const mot(400, 300, 80, 20);
    eDirectionAffichage d = DirectionIndeterminee;
    // First call overlaps: it goes above and says so.
    d = Calcul::PlacePopUp({400, 305, 100, 40}, kEcran, {}, mot, {}, {}, 10, d).direction;
    // The bubble's top at 305 lies within the word, which runs from 300 to 319, so the undecided
    // direction settles on above.
    EXPECT_EQ(d, DirectionDessus);
    // The word moves down: the bubble would fit below, but stays above.
    QRect const motPlusBas(400, 500, 80, 20);
    Calcul::Placement const p = Calcul::PlacePopUp({400, 530, 100, 40}, kEcran, {}, motPlusBas, {}, {}, 10, d);
    EXPECT_EQ(p.direction, DirectionDessus);
    // The wanted top of 530 would clear the word, which ends at 519, but the remembered side wins:
    // 500 - 10 - 40 = 450.
    EXPECT_EQ(p.geometrie.top(), 500 - 10 - 40);
}

// The largest size is the screen less 80 in width and 100 in height, so 1366 x 768 allows 1286 x
// 668. Each dimension is cut on its own: 1900 x 500 on a 1920 x 1080 screen becomes 1840 x 500.
TEST(PlacementTaille, OptimalSizeAndLowResolution)
{
    struct Cas {
        char const *nom;
        QSize ecran, voulue, attendue;
        // One small dimension is enough: 1280 x 768 is low because of its height alone. The limits
        // themselves, 1024 and 768, still count as low.
        bool basse;
    } const cas[] = {
        {"1366 x 768, too wide and too high", {1366, 768}, {1400, 700}, {1286, 668}, true},
        {"fits: unchanged", {1920, 1080}, {800, 600}, {800, 600}, false},
        {"exactly the allowed size", {1920, 1080}, {1840, 980}, {1840, 980}, false},
        {"only too wide", {1920, 1080}, {1900, 500}, {1840, 500}, false},
        {"only too high", {1920, 1080}, {500, 1000}, {500, 980}, false},
        {"1024 x 768 is low", {1024, 768}, {10, 10}, {10, 10}, true},
        {"1280 x 768 is low", {1280, 768}, {10, 10}, {10, 10}, true},
        {"1025 x 769 is not", {1025, 769}, {10, 10}, {10, 10}, false},
    };
    for (auto const &c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(Calcul::TailleOptimale(c.ecran, c.voulue), c.attendue);
        EXPECT_EQ(Calcul::BasseResolution(c.ecran), c.basse);
    }
}

// The real screens of this run's layout (see the test environments).
TEST(Ecrans, SizeAndResolutionOfTheNearestScreen)
{
    // Names the screen layout of the run. The loop holds for whatever screens there are; the exact
    // numbers after it apply to one layout each.
    QByteArray const disposition = qgetenv("QUORVEL_TEST_ECRANS");
    for (QScreen *ecran : QGuiApplication::screens()) {
        SCOPED_TRACE(ecran->name().toStdString());
        // A point on the screen itself, so the nearest screen is this one.
        QPoint const centre = ecran->geometry().center();
        QSize const s = ecran->size();
        // The wish is larger than the screen in both dimensions, so the result is the limit
        // itself.
        EXPECT_EQ(DonneTailleOptimaleFenetrePourEcran(centre, QSize(5000, 5000)),
                  QSize(s.width() - 80, s.height() - 100));
        EXPECT_EQ(DonneTailleOptimaleFenetrePourEcran(centre, QSize(300, 200)), QSize(300, 200));
        // Written as a negation: the resolution is low unless the width exceeds 1024 and the
        // height exceeds 768.
        EXPECT_EQ(EcranEstEnBasseResolution(centre), !(s.width() > 1024 && s.height() > 768));
    }
    if (disposition == "petits") {
        // The point lies on the first screen of this layout, 1366 x 768; the next check uses one
        // on its 1024 x 768 neighbour.
        EXPECT_EQ(DonneTailleOptimaleFenetrePourEcran({100, 100}, {1400, 700}), QSize(1286, 668));
        EXPECT_TRUE(EcranEstEnBasseResolution({1500, 100})) << "1024 x 768";
        // A point off every screen: the nearest one (the square one).
        EXPECT_EQ(DonneTailleOptimaleFenetrePourEcran({5000, 5000}, {2000, 2000}), QSize(944, 668));
    } else if (disposition == "1280") {
        EXPECT_TRUE(EcranEstEnBasseResolution({100, 100}));
    }
}

TEST(PopUpEcran, TheWidgetLandsInsideTheScreenAndOffTheWord)
{
    QWidget bulle;
    bulle.resize(240, 90);
    QRect const dispo = QGuiApplication::primaryScreen()->availableGeometry();
    // Puts the word in the bottom-right corner. A bubble 90 high does not fit below it, and
    // sliding it up onto the screen would cover the word, so the only way out is above. Being 240
    // wide, it must also move left.
    QRect const mot(dispo.right() - 100, dispo.bottom() - 15, 90, 15);
    eDirectionAffichage const d = DeplaceFenetreSiSorsDeLecranOuSurRect(
        &bulle, QRect(mot.bottomLeft() + QPoint(0, 4), bulle.size()), mot, QRect(), QRect(), 4, DirectionIndeterminee);
    EXPECT_EQ(d, DirectionDessus);
    // The widget was never shown, so it has no window frame and its position and size describe all
    // of it.
    QRect const place(bulle.pos(), bulle.size());
    EXPECT_TRUE(dispo.contains(place)) << place.x() << "," << place.y();
    EXPECT_FALSE(place.intersects(mot));
    // A null widget and a geometry far off every screen do not crash.
    EXPECT_EQ(DeplaceFenetreSiSorsDeLecranOuSurRect(nullptr, {}, {}, {}, {}, 0, DirectionLibre), DirectionLibre);
    // No position is checked here; the call just has to cope with such coordinates and return.
    DeplaceFenetreSiSorsDeLecranOuSurRect(&bulle, QRect(-90000, 90000, 100000, 100000), {}, {}, {}, 0, DirectionLibre);
}

// --- Centring --------------------------------------------------------------

TEST(Centrage, OnTheParentThenInsideTheScreen)
{
    // The parent is shown first, because its position on the screen is what the dialog is centred
    // on.
    QWidget parent;
    parent.setGeometry(100, 120, 400, 300);
    parent.show();
    QDialog dialogue(&parent);
    dialogue.resize(200, 100);
    CentrageWidgetDansParentOuEcran(&dialogue, false);
    QPoint const p = parent.mapToGlobal(QPoint(0, 0));
    // Half the parent's size less half the dialog's, from the parent's corner: for 400 x 300 and
    // 200 x 100 without frames, that is 100 to the right and 100 down.
    QPoint const centre(p.x() + parent.frameGeometry().width() / 2 - dialogue.frameGeometry().width() / 2,
                        p.y() + parent.frameGeometry().height() / 2 - dialogue.frameGeometry().height() / 2);
    // Within the frame's pixel of the window system.
    EXPECT_LE((dialogue.pos() - centre).manhattanLength(), 2)
        << dialogue.x() << "," << dialogue.y() << " for " << centre.x() << "," << centre.y();
    // Lifted, but never above the parent's top.
    CentrageWidgetDansParentOuEcran(&dialogue, true);
    // Plain centring would put the dialog about 100 below the parent's top, (300 - 100) / 2, so a
    // lifted one must be strictly higher.
    EXPECT_LT(dialogue.y(), p.y() + 100);
    EXPECT_GE(dialogue.y(), p.y());
    // A parent partly off the screen: the dialog is brought back inside.
    parent.move(-380, 10);
    // The parent now starts at -380, so just its last 20 pixels reach past zero. Centring on it
    // alone would put the dialog near -280.
    CentrageWidgetDansParentOuEcran(&dialogue, false);
    QRect const place(dialogue.pos(), dialogue.frameGeometry().size());
    bool surUnEcran = false;
    // Landing on one of the screens is enough, as a layout may have several.
    for (QScreen *ecran : QGuiApplication::screens())
        surUnEcran = surUnEcran || ecran->availableGeometry().contains(place);
    EXPECT_TRUE(surUnEcran) << place.x() << "," << place.y();
}

TEST(Centrage, WithoutParentOrHostWindowOnTheScreen)
{
    // Without a usable parent, the expected screen is the one nearest the mouse pointer.
    QRect const dispo = RoutinesGeneralesQt::EcranLePlusProche(QCursor::pos())->availableGeometry();
    QWidget seul;
    seul.resize(300, 200);
    CentrageWidgetDansParentOuEcran(&seul, false);
    // The offsets 150 and 100 are half of the widget's 300 x 200.
    QPoint const attendu(dispo.left() + dispo.width() / 2 - 150, dispo.top() + dispo.height() / 2 - 100);
    EXPECT_LE((seul.pos() - attendu).manhattanLength(), 1);
    // Offscreen the host holds no native window: the screen's rule applies.
    DHoteFenetreNative hote(0x1234);
    EXPECT_EQ(hote.FenetreNative(), nullptr);
    EXPECT_FALSE(hote.FenetreNativeExiste());
    QDialog dialogue(&hote);
    dialogue.resize(300, 200);
    CentrageWidgetDansParentOuEcran(&dialogue, false);
    // The dialog has the host as its parent and the same size as the widget above, so an equal
    // position shows that the host was passed over.
    EXPECT_LE((dialogue.pos() - attendu).manhattanLength(), 1);
    // Hidden and zero-size parents, a null widget.
    QWidget cache;
    // A hidden parent without size and a null widget: no position is checked, the calls only have
    // to return.
    cache.resize(0, 0);
    QDialog surCache(&cache);
    surCache.resize(100, 50);
    CentrageWidgetDansParentOuEcran(&surCache, false);
    CentrageWidgetDansParentOuEcran(nullptr, true);
}

// --- The front window and the user's application -----------------------------

// Far from the native ids the offscreen platform gives the real widgets.
constexpr IdFenetre kPalette = 0x70000100, kTexteur = 0x70000101, kOutil = 0x70000102, kAuDessus = 0x70000103,
                    kCachee = 0x70000104, kMinimisee = 0x70000105, kConsole = 0x70000106, kPopUp = 0x70000107,
                    kPrincipale = 0x70000108, kBureau = 0x70000109, kVue = 0x7000010A, kListe = 0x7000010B,
                    kHaute = 0x7000010D, kProprietaire = 0x7000010E, kPopUpMenu = 0x7000010F, kConfig = 0x70000110;

// The desktops of the searches, front to back.
struct Bureau {
    char const *nom;
    std::vector<FenetreFictive> fenetres;
    // May be 0 or an id that is not in the list, for a front window that is missing or has gone.
    IdFenetre avantPlan;
    IdFenetre donnee; // the window passed in (0: find it)
    // The value 0 means that no window fits.
    IdFenetre attendue;
};

// Builds one invented window. The default flag makes it an ordinary window with a system menu.
// Flags passed in replace that default, so a window made with kFenetrePopUp alone has no system
// menu. For a top-level window parent is its owner; for one marked by Enfant it is the window that
// contains it.
FenetreFictive F(IdFenetre id, char const *classe, uint32_t drapeaux = kFenetreMenuSysteme, IdFenetre parent = 0)
{
    FenetreFictive f;
    f.id = id;
    f.classe = QString::fromLatin1(classe);
    f.drapeaux = drapeaux;
    f.parent = parent;
    return f;
}

// Takes and returns the window by value, like the two helpers below, so that the calls can be
// nested inside the lists.
FenetreFictive Cachee(FenetreFictive f)
{
    f.visible = false;
    return f;
}
FenetreFictive Minimisee(FenetreFictive f)
{
    f.minimisee = true;
    return f;
}
FenetreFictive Enfant(FenetreFictive f)
{
    f.enfant = true;
    return f;
}

// Scripted desktops for the search of the user's application. In the first, the palette is in
// front and is passed over; then the tool, always-on-top, hidden, minimised and kFenetreStyleHaut
// windows are passed over too, which leaves kTexteur. A pop-up leads to its topmost owner,
// kPopUpMenu to kPopUp to kPrincipale, unless it has a system menu or is forced into the task bar.
// If nothing lies behind the front window, the top one is taken.
std::vector<Bureau> BureauxTexteur()
{
    auto const texteur = F(kTexteur, "OpusApp");
    return {
        {"the palette in front: the next suitable window behind it",
         {F(kPalette, "QorvQPalette"), F(kOutil, "Outil", kFenetreOutil), F(kAuDessus, "Dessus", kFenetreAuDessus),
          Cachee(F(kCachee, "Cachee")), Minimisee(F(kMinimisee, "Mini")), F(kHaute, "Haute", kFenetreStyleHaut),
          texteur},
         kPalette, 0, kTexteur},
        {"a console in front is skipped the same way",
         {F(kConsole, "ConsoleWindowClass"), texteur}, kConsole, 0, kTexteur},
        {"the configuration program and the palette in turn",
         {F(kConfig, "QuorvelConfigQ"), F(kPalette, "QorvQPaletteNonGraphique"), texteur}, kConfig, 0, kTexteur},
        {"a class that only contains a system name is not skipped",
         {F(kPalette, "QorvQPalette2"), texteur}, kPalette, 0, kPalette},
        {"only system windows: none",
         {F(kPalette, "QorvQPalette"), F(kConsole, "ConsoleWindowClass")}, kPalette, 0, 0},
        {"an owned pop-up of another program: its main window",
         {F(kPopUp, "Bulle", kFenetrePopUp, kPrincipale), F(kPrincipale, "Principale")}, kPopUp, 0, kPrincipale},
        {"a pop-up of a pop-up: the topmost owner",
         {F(kPopUpMenu, "Menu", kFenetrePopUp, kPopUp), F(kPopUp, "Bulle", kFenetrePopUp, kPrincipale),
          F(kPrincipale, "Principale")},
         kPopUpMenu, 0, kPrincipale},
        {"an ownerless pop-up: the next window, then its owners",
         {F(kPopUp, "Bulle", kFenetrePopUp), F(kProprietaire, "Dialogue", kFenetreMenuSysteme, kPrincipale),
          F(kPrincipale, "Principale")},
         kPopUp, 0, kPrincipale},
        {"a pop-up with a system menu is a window of its own",
         {F(kPopUp, "Bulle", kFenetrePopUp | kFenetreMenuSysteme, kPrincipale), F(kPrincipale, "Principale")}, kPopUp,
         0, kPopUp},
        {"a pop-up forced into the task bar is a window of its own",
         {F(kPopUp, "Bulle", kFenetrePopUp | kFenetreApplication, kPrincipale), F(kPrincipale, "Principale")},
         kPopUp, 0, kPopUp},
        {"a minimised front window: none", {Minimisee(F(kTexteur, "OpusApp")), F(kPrincipale, "Principale")},
         kTexteur, 0, 0},
        {"the last window in front: the top one instead", {F(kPrincipale, "Principale"), texteur}, kTexteur, 0,
         kPrincipale},
        {"the desktop's icon layer in front: the top one instead",
         {F(kPrincipale, "Principale"), F(kBureau, "WorkerW"),
          Enfant(F(kVue, "SHELLDLL_DefView", 0, kBureau)), Enfant(F(kListe, "SysListView32", 0, kVue)), texteur},
         kBureau, 0, kPrincipale},
        {"a given window is taken as it is", {F(kPalette, "QorvQPalette"), texteur}, kPalette, kTexteur, kTexteur},
        {"a given console is not skipped", {F(kConsole, "ConsoleWindowClass"), texteur}, kPalette, kConsole,
         kConsole},
        {"no front window, empty desktop", {}, 0, 0, 0},
        {"a front window that does not exist", {texteur}, 0x7000DEAD, 0, kTexteur},
    };
}

TEST(FenetreAvantPlan, TheUsersApplicationOnScriptedDesktops)
{
    for (Bureau const &b : BureauxTexteur()) {
        SCOPED_TRACE(b.nom);
        // A new desktop for each case, so no window of an earlier one is left in the order.
        BureauInstalle bureau;
        for (FenetreFictive const &f : b.fenetres)
            bureau->Ajoute(f);
        bureau->avantPlan = b.avantPlan;
        // Used both ways: it goes in as the given window, or 0 to search, and comes out as the
        // answer. A given window is taken as it is, even a console that a search would skip.
        IdFenetre f = b.donnee;
        DonneTexteurCourant(f, {});
        EXPECT_EQ(f, b.attendue);
    }
}

// A WorkerW window without a SHELLDLL_DefView child counts as the desktop, and so does one whose
// view holds a SysListView32. The list is a child of the view, not of the worker, so the check
// goes down two levels. Progman is refused.
TEST(FenetreAvantPlan, TheDesktopIconLayerRule)
{
    struct Cas {
        char const *nom;
        std::vector<FenetreFictive> fenetres;
        IdFenetre fenetre;
        bool bureau;
    } const cas[] = {
        {"a worker with the icon list", {F(kBureau, "WorkerW"), Enfant(F(kVue, "SHELLDLL_DefView", 0, kBureau)),
                                         Enfant(F(kListe, "SysListView32", 0, kVue))}, kBureau, true},
        {"a worker whose view has no list", {F(kBureau, "workerw"), Enfant(F(kVue, "SHELLDLL_DefView", 0, kBureau))},
         kBureau, false},
        {"a worker without view", {F(kBureau, "WorkerW")}, kBureau, true},
        {"another class", {F(kBureau, "Progman")}, kBureau, false},
        {"no window", {}, 0, false},
    };
    for (auto const &c : cas) {
        SCOPED_TRACE(c.nom);
        BureauInstalle bureau;
        for (FenetreFictive const &f : c.fenetres)
            bureau->Ajoute(f);
        EXPECT_EQ(TypIdFenetreEstBureauWindows7(c.fenetre), c.bureau);
    }
}

// One desktop serves all the cases. From front to back it holds 1, the tool window 2, 3, the
// hidden 4, 5 and 6; window 7 is a child of 3.
TEST(FenetreAvantPlan, NextSuitableWindowInEachDirection)
{
    BureauInstalle bureau;
    for (FenetreFictive const &f :
         {F(1, "A"), F(2, "Outil", kFenetreOutil), F(3, "B"), Cachee(F(4, "C")), F(5, "D"), F(6, "E")})
        bureau->Ajoute(f);
    bureau->Ajoute(Enfant(F(7, "Enfant", 0, 3)));
    struct Cas {
        char const *nom;
        IdFenetre depart;
        // Windows to pass over besides the unsuitable ones. From 1 with 3 and 5 in the set, the
        // search passes 2 to 5 and ends on 6.
        QSet<IdFenetre> aSauter;
        // Both 0 and 2 go towards the back, 1 goes towards the front and 5 takes the first child.
        // An unknown value such as 9 finds nothing.
        int direction;
        bool trouvee;
        IdFenetre attendue;
    } const cas[] = {
        {"towards the back", 1, {}, 0, true, 3},
        {"skipping a set", 1, {3, 5}, 0, true, 6},
        {"towards the front", 6, {}, 1, true, 5},
        {"towards the front, past tool and hidden windows", 5, {3}, 1, true, 1},
        {"the last one has none behind", 6, {}, 0, false, 6},
        {"GW_HWNDNEXT passed as such", 1, {}, 2, true, 3},
        {"the first child", 3, {}, 5, true, 7},
        {"an unknown step", 1, {}, 9, false, 1},
        {"an unknown window", 0xBAD, {}, 0, false, 0xBAD},
    };
    for (auto const &c : cas) {
        SCOPED_TRACE(c.nom);
        IdFenetre f = c.depart;
        EXPECT_EQ(TrouveSecondeFenActive(&f, c.aSauter, c.direction), c.trouvee);
        // When nothing is found, the variable must still hold the window it started with.
        EXPECT_EQ(f, c.attendue);
    }
    EXPECT_FALSE(TrouveSecondeFenActive(nullptr, {}, 0));
    // A window order that loops back: the search ends.
    bureau->boucle = true;
    // The order now comes round to its start. The set removes 3, 5 and 6, while 2 and 4 are
    // unsuitable, so 1 is all that is left. The search must stop there without offering the start
    // as its own successor.
    IdFenetre f = 1;
    EXPECT_FALSE(TrouveSecondeFenActive(&f, {3, 5, 6}, 0));
    EXPECT_EQ(f, 1u);
}

// This search begins at the front window and walks back. Always-on-top windows are accepted here,
// unlike in the search for the user's application.
TEST(FenetreAvantPlan, ActiveWindowFromTheFront)
{
    struct Cas {
        char const *nom;
        std::vector<FenetreFictive> fenetres;
        // The search ends at arret and returns it even if it is unsuitable: with 2 as the stop,
        // the tool window 2 is the answer. Without a front window the result is 0, although
        // another window exists.
        IdFenetre avantPlan, arret, attendue;
    } const cas[] = {
        {"the front window itself", {F(1, "A"), F(2, "B")}, 1, 0, 1},
        {"layered and tool windows are skipped",
         {F(1, "Calque", kFenetreCalque), F(2, "Outil", kFenetreOutil), Minimisee(F(3, "Mini")), F(4, "B")}, 1, 0,
         4},
        {"the stop window ends the search", {F(1, "Calque", kFenetreCalque), F(2, "Outil", kFenetreOutil), F(3, "B")},
         1, 2, 2},
        {"always-on-top windows count", {F(1, "Dessus", kFenetreAuDessus)}, 1, 0, 1},
        {"none suitable", {F(1, "Calque", kFenetreCalque), Cachee(F(2, "B"))}, 1, 0, 0},
        {"no front window", {F(1, "A")}, 0, 0, 0},
    };
    for (auto const &c : cas) {
        SCOPED_TRACE(c.nom);
        BureauInstalle bureau;
        for (FenetreFictive const &f : c.fenetres)
            bureau->Ajoute(f);
        bureau->avantPlan = c.avantPlan;
        EXPECT_EQ(RechercheFenetreActive(c.arret), c.attendue);
    }
}

// The program's own windows: real widgets, named in the scripted desktop by
// their native ids.
TEST(FenetreAvantPlan, TheProgramsOwnWindowsAreSkipped)
{
    // The widgets must stay alive through the loop, since the searched function tells the
    // program's own windows by the ids of real widgets.
    QWidget palette;
    palette.resize(50, 50);
    palette.show();
    QWidget principale;
    principale.resize(50, 50);
    principale.show();
    IdFenetre const idPalette = DonneHandleFenetre(&palette);
    IdFenetre const idPrincipale = DonneHandleFenetre(&principale);
    ASSERT_NE(idPalette, 0u);
    struct Cas {
        char const *nom;
        bool avecTexteur;
        // Classes that do not count as the program's own. With the palette's class in the set, the
        // palette is returned like a window of another program.
        QSet<QString> ignorees;
        IdFenetre donnee, attendue;
    } const cas[] = {
        {"our window in front: the other program's behind", true, {}, idPalette, kTexteur},
        {"only ours: none", false, {}, idPalette, 0},
        {"an ignored class is not ours", false, {QStringLiteral("QorvQPalette")}, idPalette, idPalette},
        {"another program's window stays", true, {}, kTexteur, kTexteur},
    };
    for (auto const &c : cas) {
        SCOPED_TRACE(c.nom);
        BureauInstalle bureau;
        // The real ids get a place in the invented order, with both of our windows in front. From
        // the palette the search must therefore pass the second one too before it reaches
        // kTexteur.
        bureau->Ajoute(F(idPalette, "QorvQPalette"));
        bureau->Ajoute(F(idPrincipale, "QorvQ"));
        if (c.avecTexteur)
            bureau->Ajoute(F(kTexteur, "OpusApp"));
        IdFenetre f = c.donnee;
        DonneFenetreAvantPlan(f, c.ignorees);
        EXPECT_EQ(f, c.attendue);
    }
}

// --- Frozen windows, focus, front and minimising -----------------------------

TEST(EtatFenetres, FrozenWindowsFocusAndActions)
{
    // The scripted desktop records each request, so the checks read its lists instead of a real
    // window's state.
    BureauInstalle bureau;
    FenetreFictive gelee = F(1, "Gelee");
    gelee.gelee = true;
    bureau->Ajoute(gelee);
    bureau->Ajoute(F(2, "Vive"));
    EXPECT_TRUE(FenetreEstGelee(1));
    EXPECT_FALSE(FenetreEstGelee(2));
    EXPECT_FALSE(FenetreEstGelee(0));
    EXPECT_EQ(DonneControleEnFocusClavier(0), 0u);

    MetsFenetreEnAvantPlanEtActive(IdFenetre{2}, false);
    EXPECT_EQ(bureau->activees, std::vector<IdFenetre>{2});
    EXPECT_EQ(bureau->remontees, std::vector<IdFenetre>{2});
    EXPECT_TRUE(bureau->auDessus.empty());
    MetsFenetreEnAvantPlanEtActive(IdFenetre{2}, true);
    // The window is put on top and released at once: it comes to the front but does not stay above
    // the others.
    EXPECT_EQ(bureau->auDessus, (std::vector<std::pair<IdFenetre, bool>>{{2, true}, {2, false}}));
    // Already always on top: left so.
    bureau->Ajoute(F(3, "Dessus", kFenetreAuDessus));
    // Emptied so that the next check sees requests for window 3 alone. That window was on top
    // before, and releasing it would take that away.
    bureau->auDessus.clear();
    MetsFenetreEnAvantPlanEtActive(IdFenetre{3}, true);
    EXPECT_TRUE(bureau->auDessus.empty());
    MetsFenetreEnAvantPlanEtActive(IdFenetre{0}, true);
    // Three activations so far: window 2 twice and window 3 once. The call with 0 added none.
    EXPECT_EQ(bureau->activees.size(), 3u);
    // Another program's window is asked to come up.
    MetsFenetreEnAvantPlan(IdFenetre{2});
    // The last activation before this was of window 3, so a 2 at the end can come only from this
    // call.
    EXPECT_EQ(bureau->activees.back(), 2u);
}

// Takes one real window through queries, minimising and raising, then tries ids that match no
// window.
TEST(EtatFenetres, OwnWindowsThroughTheQtWindowSystem)
{
    // Fails if another window system is still installed, in which case the queries below would not
    // reach the widgets.
    ASSERT_NE(dynamic_cast<SystemeFenetresQt *>(&SystemeFenetres::Courant()), nullptr)
        << "libguikit installs its window system when it is loaded";
    QWidget fenetre;
    fenetre.setWindowTitle(QStringLiteral("Fenêtre"));
    // The class name that other code sees is read from this property, so it is set before the name
    // is asked for.
    fenetre.setProperty(SystemeFenetresQt::kProprieteNomClasse, QStringLiteral("QorvQ"));
    auto *champ = new QLineEdit(&fenetre);
    (new QVBoxLayout(&fenetre))->addWidget(champ);
    fenetre.resize(200, 80);
    fenetre.show();
    fenetre.activateWindow();
    // Focus and front window are asked for below, and they mean nothing until the window is
    // active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&fenetre));
    champ->setFocus();
    IdFenetre const id = DonneHandleFenetre(&fenetre);
    SystemeFenetres &s = SystemeFenetres::Courant();
    EXPECT_TRUE(s.EstFenetre(id));
    EXPECT_EQ(QString(DonneNomClasse(id)), QStringLiteral("QorvQ"));
    EXPECT_EQ(QString(DonneTitreFenetre(id)), QStringLiteral("Fenêtre"));
    EXPECT_EQ(s.Processus(id), QCoreApplication::applicationPid());
    EXPECT_TRUE(s.EstVisible(id));
    // The text field has the focus, but a Qt child widget normally has no native window of its
    // own, so the answer is the window's id.
    EXPECT_EQ(DonneControleEnFocusClavier(id), id);
    EXPECT_FALSE(FenetreEstGelee(id));
    EXPECT_EQ(s.AvantPlan(), id);
    // For 0 the children are the top-level windows, front to back.
    EXPECT_EQ(s.PremierEnfant(0), id) << "the active window comes first";
    EXPECT_NE(s.Drapeaux(id) & kFenetreMenuSysteme, 0u);
    EXPECT_EQ(RechercheFenetreActive(), id);

    // Minimised before each way of raising it, by widget, by id, and with activation, so that each
    // one has to restore the window itself.
    MinimiserFenetre(&fenetre);
    EXPECT_TRUE(fenetre.isMinimized());
    MetsFenetreEnAvantPlan(&fenetre);
    EXPECT_FALSE(fenetre.isMinimized());
    MinimiserFenetre(&fenetre);
    MetsFenetreEnAvantPlan(id);
    EXPECT_FALSE(fenetre.isMinimized()) << "found among the program's widgets by its id";
    MinimiserFenetre(&fenetre);
    MetsFenetreEnAvantPlanEtActive(&fenetre, true);
    EXPECT_FALSE(fenetre.isMinimized());
    EXPECT_TRUE(fenetre.isVisible());

    // Ids that do not exist, or no longer do.
    IdFenetre perimee = 0;
    {
        // Destroyed at the end of this block, which leaves an id that was valid a moment ago.
        QWidget passagere;
        passagere.show();
        perimee = DonneHandleFenetre(&passagere);
    }
    // A stale id, one never given out, and zero: the queries answer false or 0, and the two
    // actions have to return without effect.
    for (IdFenetre inconnue : {perimee, IdFenetre{0xDEADBEEF}, IdFenetre{0}}) {
        EXPECT_FALSE(s.EstFenetre(inconnue));
        EXPECT_FALSE(s.EstVisible(inconnue));
        EXPECT_FALSE(FenetreEstGelee(inconnue));
        EXPECT_EQ(DonneControleEnFocusClavier(inconnue), 0u);
        MetsFenetreEnAvantPlan(inconnue);
        MetsFenetreEnAvantPlanEtActive(inconnue, true);
    }
    MinimiserFenetre(nullptr);
    // The cast picks the overload for widgets, as a plain nullptr would not name the type.
    MetsFenetreEnAvantPlan(static_cast<QWidget *>(nullptr));
    EXPECT_EQ(DonneHandleFenetre(nullptr), 0u);
}

} // namespace
