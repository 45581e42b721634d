/*
 * Checks window placement first as plain arithmetic on rectangles, then through the routines that
 * look up real screens and move real widgets. The Placement functions need no screen, so tables
 * cover their edge cases, and the later screen tests use them to compute the expected positions.
 * Further tests cover tree walks, widget helpers, thread and window queries, posted keys and the
 * trace window. Much of this rests on state shared by the whole process, such as the mouse
 * pointer, the list of top-level windows and the trace switch. Work that is posted or deferred
 * shows up after the event loop has run, so those tests process events or wait before they look.
 */
#include "libguikit/core/RoutinesGeneralesQt.h"

#include <algorithm>
#include <chrono>

#include <QAbstractButton>
#include <QApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QStyle>
#include <QTest>
#include <QTextEdit>
#include <QThread>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include "libcorekit/foundation/FileOperations.h"

namespace {

namespace Placement = RoutinesGeneralesQt::Placement;

// One call of the fitting step: the starting rectangle, the area, the three flags in the order
// Ajuste takes them, and the rectangle expected afterwards.
struct CasAjuste {
    char const *nom;
    QRect r;
    QRect disponible;
    bool avecMarge, forcer, reduire;
    QRect attendu;
};

// The fitting step on a 1000×700 area at (0, 0) with a 20-pixel title bar, and
// on a second screen to the right.
TEST(Placement, FittingStep)
{
    QRect const A(0, 0, 1000, 700);
    QRect const B(1000, 100, 800, 600);
    // The margin is 5 pixels from the last pixel inside: a 300-wide rectangle forced into the area
    // ends at 694 = 699 - 5, so it starts at 395, and 695 horizontally. When shrinking with the
    // margin the size becomes 1000 - 15 = 985 by 700 - 15 - 20 = 665, the 20 being the title bar;
    // without the margin it is 1000 by 680.
    static CasAjuste const kCas[] = {
        {"deja dedans", QRect(10, 10, 100, 100), A, true, false, false, QRect(10, 10, 100, 100)},
        {"ancre dedans, coin dehors: ne bouge pas", QRect(800, 650, 300, 300), A, true, false, false,
         QRect(800, 650, 300, 300)},
        {"ancre dedans mais force", QRect(800, 650, 300, 300), A, true, true, false, QRect(695, 395, 300, 300)},
        {"ancre dehors a droite", QRect(1100, 10, 100, 100), A, false, false, false, QRect(900, 10, 100, 100)},
        {"ancre au-dessus", QRect(10, -50, 100, 100), A, true, false, false, QRect(10, 5, 100, 100)},
        {"trop grand, deplace: gauche et haut gagnent", QRect(-50, -50, 1200, 900), A, true, true, false,
         QRect(5, 5, 1200, 900)},
        {"trop grand, reduit", QRect(-50, -50, 1200, 900), A, true, true, true, QRect(5, 5, 985, 665)},
        {"reduit sans deplacement", QRect(0, 0, 1200, 900), A, false, false, true, QRect(0, 0, 1000, 680)},
        {"sans marge, bord droit", QRect(950, 0, 100, 100), A, false, true, false, QRect(900, 0, 100, 100)},
        {"second ecran", QRect(1700, 650, 200, 100), B, true, true, false, QRect(1595, 595, 200, 100)},
    };
    for (CasAjuste const &c : kCas) {
        SCOPED_TRACE(c.nom);
        // Ajuste rewrites the rectangle it is given, so it works on a copy of the constant row.
        QRect r = c.r;
        Placement::Ajuste(r, c.disponible, 20, c.avecMarge, c.forcer, c.reduire);
        EXPECT_EQ(r, c.attendu);
    }
}

// The position is the middle of the screen less half the rectangle: (1000 - 200) / 2 = 400 and
// (700 - 100) / 2 = 300. The lift halves the gap above, 300 to 150. A rectangle wider than the
// screen is not held at the edge: 500 - 600 gives -100.
TEST(Placement, CentringOnTheActiveScreen)
{
    struct Cas {
        char const *nom;
        QRect r;
        QRectF S;
        bool remonter;
        QPoint attendu;
    };
    static Cas const kCas[] = {
        {"centre", QRect(0, 0, 200, 100), QRectF(0, 0, 1000, 700), false, QPoint(400, 300)},
        {"largeur impaire", QRect(0, 0, 201, 101), QRectF(0, 0, 1000, 700), false, QPoint(400, 300)},
        {"remonte", QRect(0, 0, 200, 100), QRectF(0, 0, 1000, 700), true, QPoint(400, 150)},
        {"second ecran", QRect(0, 0, 200, 100), QRectF(1000, 100, 800, 600), false, QPoint(1300, 350)},
        {"ecran a gauche, arrondi loin de zero", QRect(0, 0, 201, 100), QRectF(-1001, 0, 1001, 700), false,
         QPoint(-601, 300)},
        {"rectangle plus grand", QRect(0, 0, 1200, 100), QRectF(0, 0, 1000, 700), true, QPoint(-100, 150)},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(Placement::Centre(c.r, c.S, c.remonter), c.attendu);
    }
}

// A screen that contains the point is chosen before distance counts, and the first in the list
// wins when two contain it: x = 999 lies in both 0..999 and 999..1798, and the answer is 0
// although the primary is 1. An empty list gives -1.
TEST(Placement, NearestScreenOnSeveralLayouts)
{
    struct Cas {
        char const *nom;
        QList<QRect> ecrans;
        int principal;
        QPoint point;
        int attendu;
    };
    QRect const gauche(0, 0, 1000, 700);
    QRect const droite(1000, 0, 800, 600);
    QRect const dessus(0, -600, 1000, 600);
    Cas const kCas[] = {
        {"aucun ecran", {}, -1, QPoint(5, 5), -1},
        {"un ecran, point dedans", {gauche}, 0, QPoint(5, 5), 0},
        {"un ecran, point dehors", {gauche}, 0, QPoint(5000, 5000), 0},
        {"frontiere: le premier qui la contient", {gauche, QRect(999, 0, 800, 600)}, 1, QPoint(999, 10), 0},
        {"dans le second", {gauche, droite}, 0, QPoint(1500, 10), 1},
        {"hors des deux, plus pres du second", {gauche, droite}, 0, QPoint(1900, 300), 1},
        {"hors des deux, plus pres du principal", {gauche, droite}, 1, QPoint(-100, 300), 0},
        {"au-dessus", {gauche, droite, dessus}, 0, QPoint(10, -10), 2},
        {"egalite: le principal reste", {QRect(0, 0, 100, 100), QRect(200, 0, 100, 100)}, 1, QPoint(150, 50), 1},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(Placement::IndiceLePlusProche(c.ecrans, c.principal, c.point), c.attendu);
    }
}

TEST(Placement, MaximumHeightBelowAPoint)
{
    // The room from the rectangle's top to the area's bottom edge, less the
    // margin, once the rectangle's top and bottom together pass the area's.
    QRect const A(0, 0, 1000, 700);
    // The top, 100, plus the bottom, 299, makes 399, which does not pass the area's bottom of 699,
    // so the rectangle's own height comes back.
    EXPECT_EQ(Placement::HauteurMax(QRect(0, 100, 100, 200), A, false), 200);
    EXPECT_EQ(Placement::HauteurMax(QRect(0, 600, 100, 200), A, false), 99);
    // The margin takes 10 pixels off the room: 699 - 600 - 10 = 89.
    EXPECT_EQ(Placement::HauteurMax(QRect(0, 600, 100, 200), A, true), 89);
    // The result can exceed the rectangle's own height. 600 + 609 passes 699, so the whole room of
    // 99 is returned for a rectangle 10 high.
    EXPECT_EQ(Placement::HauteurMax(QRect(0, 600, 100, 10), A, false), 99);
    // 399 and 401 sit on either side of the room below y = 300, which is 699 - 300 = 399. The
    // first keeps its height and the second is cut to it.
    EXPECT_EQ(Placement::HauteurMax(QRect(0, 300, 100, 399), A, false), 399);
    EXPECT_EQ(Placement::HauteurMax(QRect(0, 300, 100, 401), A, false), 399);
}

// Each routine once on the real offscreen screen (800×600) and a real widget.
TEST(EcransReels, RoutinesOnTheOffscreenScreen)
{
    QScreen *ecran = QGuiApplication::primaryScreen();
    ASSERT_NE(ecran, nullptr);
    QRect const A = ecran->availableGeometry();
    EXPECT_EQ(RoutinesGeneralesQt::EcranLePlusProche(QPoint(10, 10)), ecran);
    // A point far from every screen still gets a screen, so callers with a stray position have
    // something to fit into.
    EXPECT_EQ(RoutinesGeneralesQt::EcranLePlusProche(QPoint(-5000, 99999)), ecran);
    EXPECT_EQ(RoutinesGeneralesQt::DonneResolutionEcran(ecran), ecran->size());
    EXPECT_EQ(RoutinesGeneralesQt::DonneResolutionEcran(nullptr), QSize());

    // The rectangle starts 100 pixels past the right edge, so its anchor is outside and it is
    // moved even though the force flag is off.
    QRect r(A.right() + 100, 10, 100, 50);
    RoutinesGeneralesQt::AjusteDansEcran(r, true, false, false);
    EXPECT_EQ(r.right(), A.right() - 5);

    QWidget w;
    w.resize(200, 100);
    w.move(A.right() + 300, 20);
    RoutinesGeneralesQt::AjusteDansEcran(w, true, false, false);
    // The frame width is used, not the client width, since the window decoration has to stay
    // within the margin as well.
    EXPECT_LE(w.x() + w.frameGeometry().width() - 1, A.right() - 5);
    EXPECT_EQ(w.size(), QSize(200, 100)) << "never resized";

    // The active screen is the one under the mouse pointer, so the pointer has to be placed before
    // the centring calls.
    QCursor::setPos(A.center());
    QRect c(0, 0, 200, 100);
    RoutinesGeneralesQt::CentreDansEcranActif(c, false);
    EXPECT_EQ(c.topLeft(), Placement::Centre(QRect(0, 0, 200, 100), QRectF(A), false));
    RoutinesGeneralesQt::CentreDansEcranActif(w, true);
    // A widget is centred by its frame size. The expected value is built from the same size, so it
    // holds whatever decoration the platform adds.
    EXPECT_EQ(w.pos(), Placement::Centre(QRect(QPoint(), w.frameGeometry().size()), QRectF(A), true));

    // With 10 pixels above and a height of 50 there is plenty of room, so the height is returned
    // whole and the margin is not taken off.
    EXPECT_EQ(RoutinesGeneralesQt::TrouveHauteurMaxSelonPositionDansEcran(QRect(0, 10, 50, 50), true), 50);
    EXPECT_EQ(RoutinesGeneralesQt::TrouveHauteurMaxSelonPositionDansEcran(QRect(0, A.bottom() - 20, 50, 100), false),
              Placement::HauteurMax(QRect(0, A.bottom() - 20, 50, 100), A, false));
}

// The deferred re-fit: a window shown within the second is fitted once; one
// still hidden after it keeps its marker and is left where it is.
TEST(EcransReels, DeferredRefitOfTopLevelWindows)
{
    QRect const A = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget montree;
    montree.setGeometry(A.right() + 50, 30, 120, 80);
    QWidget cachee;
    cachee.setGeometry(A.right() + 60, 30, 120, 80);
    // Asking for winId makes Qt create the native window while the widget is still hidden; without
    // it windowHandle() would be null below.
    montree.winId();
    cachee.winId();
    QWindow *fm = montree.windowHandle();
    QWindow *fc = cachee.windowHandle();
    ASSERT_NE(fm, nullptr);
    ASSERT_NE(fc, nullptr);

    QRect r(0, 0, 10, 10);
    RoutinesGeneralesQt::AjusteDansEcran(r, false, false, false); // schedules a pass
    QTest::qWait(10);
    // The marker goes on as soon as the pass has run once: true means the window still waits to be
    // fitted, false that it has been.
    EXPECT_EQ(fm->property(RoutinesGeneralesQt::kProprieteRefaireAjuste), QVariant(true));
    // 250 ms leaves the window hidden for the first attempts, yet shows it well within the second
    // the pass keeps trying.
    QTimer::singleShot(250, &montree, [&montree] { montree.show(); });
    EXPECT_TRUE(QTest::qWaitFor(
        [fm] { return fm->property(RoutinesGeneralesQt::kProprieteRefaireAjuste) == QVariant(false); }, 3000));
    EXPECT_LE(fm->position().x() + fm->width() - 1, A.right() - 5);
    // This waits past the end of the retry period, so the marker still set on the hidden window is
    // its final state and not an attempt in progress.
    QTest::qWait(1200);
    EXPECT_EQ(fc->property(RoutinesGeneralesQt::kProprieteRefaireAjuste), QVariant(true));
    EXPECT_EQ(fc->position().x(), A.right() + 60);

    // A fitted window is left alone by later passes.
    fm->setPosition(A.right() + 200, 30);
    // The window was just moved off the screen again, but its marker is already false, so the new
    // pass must skip it. The wait gives that pass time to run.
    RoutinesGeneralesQt::RefaisAjustementsDiffere();
    QTest::qWait(300);
    EXPECT_EQ(fm->position().x(), A.right() + 200);
}

QStandardItem *Item(QString const &nom)
{
    return new QStandardItem(nom);
}

// Turns a walk into a list of item texts, so that a failed comparison prints readable names.
QStringList Noms(QList<QStandardItem *> const &items)
{
    QStringList n;
    for (auto *i : items)
        n << i->text();
    return n;
}

// a( b( d e ) c ), f, with a second column beside a and b.
struct Arbre {
    // The model owns every item appended to it, so the two raw pointers stay valid for the
    // lifetime of this struct and are not deleted here.
    QStandardItemModel modele;
    QStandardItem *a, *b;
    Arbre()
    {
        a = Item(QStringLiteral("a"));
        b = Item(QStringLiteral("b"));
        b->appendRow(Item(QStringLiteral("d")));
        b->appendRow(Item(QStringLiteral("e")));
        // Appending a list makes one row of several columns: b2 is beside b and is not one of its
        // children, which is what the row overload is tested on.
        a->appendRow({b, Item(QStringLiteral("b2"))});
        a->appendRow(Item(QStringLiteral("c")));
        modele.appendRow({a, Item(QStringLiteral("a2"))});
        modele.appendRow(Item(QStringLiteral("f")));
    }
};

// With more than two children, the infix order visits the first child's subtree, then the node,
// then the other children: from a this gives d b e, then a, then c. The invisible root is a
// starting point only and is not listed, and an order outside the enumeration yields an empty
// list.
TEST(Parcours, ThreeOrdersOnItemsAndRows)
{
    Arbre arbre;
    struct Cas {
        char const *nom;
        RoutinesGeneralesQt::eTypeParcours type;
        bool racine; // from the invisible root, else from a
        QStringList attendu;
    };
    using R = RoutinesGeneralesQt::eTypeParcours;
    Cas const kCas[] = {
        {"prefixe", R::ParcoursPrefixe, false, {"a", "b", "d", "e", "c"}},
        {"infixe", R::ParcoursInfixe, false, {"d", "b", "e", "a", "c"}},
        {"postfixe", R::ParcoursPostfixe, false, {"d", "e", "b", "c", "a"}},
        {"prefixe depuis la racine invisible", R::ParcoursPrefixe, true, {"a", "b", "d", "e", "c", "f"}},
        {"infixe depuis la racine invisible", R::ParcoursInfixe, true, {"d", "b", "e", "a", "c", "f"}},
        {"postfixe depuis la racine invisible", R::ParcoursPostfixe, true, {"d", "e", "b", "c", "a", "f"}},
        {"ordre inconnu", static_cast<R>(7), true, {}},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        QStandardItem *depart = c.racine ? arbre.modele.invisibleRootItem() : arbre.a;
        QList<QStandardItem *> items;
        RoutinesGeneralesQt::DonneParcours(depart, c.type, items);
        EXPECT_EQ(Noms(items), c.attendu);
        QList<QList<QStandardItem *>> rangees;
        RoutinesGeneralesQt::DonneParcours(depart, c.type, rangees);
        // The row overload must visit the same nodes in the same order as the item overload, with
        // the first column of each row being the visited item. The size is asserted first because
        // the loop indexes both lists.
        ASSERT_EQ(rangees.size(), items.size());
        for (qsizetype i = 0; i < items.size(); ++i)
            EXPECT_EQ(rangees[i].front(), items[i]);
    }
    QList<QList<QStandardItem *>> rangees;
    RoutinesGeneralesQt::DonneParcours(arbre.a, RoutinesGeneralesQt::ParcoursPrefixe, rangees);
    EXPECT_EQ(Noms(rangees[0]), QStringList({"a", "a2"}));
    EXPECT_EQ(Noms(rangees[1]), QStringList({"b", "b2"}));
    EXPECT_EQ(Noms(rangees[2]), QStringList({"d"}));
    QList<QStandardItem *> rien;
    // A null start is accepted and leaves the list empty.
    RoutinesGeneralesQt::DonneParcours(nullptr, RoutinesGeneralesQt::ParcoursPrefixe, rien);
    EXPECT_TRUE(rien.isEmpty());
}

// Both labels carry the same name. The nested one must be found first because the walk goes down
// into p1 before it reaches the next sibling; a search level by level would return frere. Names
// are compared with their case.
TEST(Widgets, ComponentSearchIsDepthFirstPreOrder)
{
    QWidget racine;
    auto *p1 = new QWidget(&racine);
    auto *petit = new QLabel(p1);
    petit->setObjectName(QStringLiteral("cible"));
    auto *frere = new QLabel(&racine);
    frere->setObjectName(QStringLiteral("cible"));
    EXPECT_EQ(RoutinesGeneralesQt::TrouveComposant(&racine, QStringLiteral("cible")), petit);
    EXPECT_EQ(RoutinesGeneralesQt::TrouveComposant(&racine, QStringLiteral("Cible")), nullptr);
    EXPECT_EQ(RoutinesGeneralesQt::TrouveComposant(nullptr, QStringLiteral("cible")), nullptr);
}

TEST(Widgets, MarginsFontsSizesAndPresses)
{
    QWidget w;
    auto *layout = new QHBoxLayout(&w);
    // All values differ from zero and from each other, so the zeros read back below can come only
    // from the routine.
    layout->setContentsMargins(3, 4, 5, 6);
    layout->setSpacing(7);
    RoutinesGeneralesQt::EnleveMargesDuLayout(layout);
    EXPECT_EQ(layout->contentsMargins(), QMargins(0, 0, 0, 0));
    EXPECT_EQ(layout->spacing(), 0);
    RoutinesGeneralesQt::EnleveMargesDuLayout(nullptr);

    auto *enfant = new QLabel(&w);
    // A grandchild shows that the font goes down the whole tree and not just to direct children.
    auto *petit = new QLabel(enfant);
    QFont police(QStringLiteral("DejaVu Sans"));
    police.setPixelSize(21);
    RoutinesGeneralesQt::AjusterFontRecursivement(police, &w);
    EXPECT_EQ(petit->font().pixelSize(), 21);
    EXPECT_EQ(enfant->font().pixelSize(), 21);
    EXPECT_EQ(w.font().pixelSize(), 21);

    QSize const t = RoutinesGeneralesQt::DonneTailleTexteBrut(QStringLiteral("abc"), police, Qt::AlignLeft);
    EXPECT_GT(t.width(), 0);
    // A single line is exactly as high as the font's line height; the text with a newline further
    // down must be higher.
    EXPECT_EQ(t.height(), QFontMetrics(police).height());
    EXPECT_GT(RoutinesGeneralesQt::DonneTailleTexteBrut(QStringLiteral("abcabc"), police, Qt::AlignLeft).width(),
              t.width());
    QSize const deux = RoutinesGeneralesQt::DonneTailleTexteBrut(QStringLiteral("abc\nabc"), police, Qt::AlignLeft);
    EXPECT_GT(deux.height(), t.height());

    QPushButton bouton;
    QSignalSpy clics(&bouton, &QAbstractButton::clicked);
    QElapsedTimer chrono;
    chrono.start();
    RoutinesGeneralesQt::SimuleClicSurBouton(&bouton, false);
    // The call keeps the button down for about 100 ms before it returns. The bound of 95 leaves a
    // little room for timer rounding.
    EXPECT_GE(chrono.elapsed(), 95);
    EXPECT_FALSE(bouton.isDown());
    EXPECT_EQ(clics.count(), 0) << "the plain press only shows";
    bouton.setEnabled(false);
    chrono.restart();
    RoutinesGeneralesQt::SimuleClicSurBouton(&bouton, false);
    EXPECT_LT(chrono.elapsed(), 90) << "a disabled button is left alone";
    bouton.setEnabled(true);
    RoutinesGeneralesQt::SimuleClicSurBouton(&bouton, true);
    // The click may arrive after the call returns, so the event loop has to run. The count starts
    // from 0 here, since neither earlier press emitted clicked.
    EXPECT_TRUE(QTest::qWaitFor([&clics] { return clics.count() == 1; }, 2000));
}

TEST(Processus, GuiThreadAndNativeWindows)
{
    EXPECT_TRUE(RoutinesGeneralesQt::EstThreadGraphique());
    // Starting from true means the false read after join can come only from the thread.
    bool ailleurs = true;
    std::thread t([&ailleurs] { ailleurs = RoutinesGeneralesQt::EstThreadGraphique(); });
    t.join();
    EXPECT_FALSE(ailleurs);

    QWidget visible;
    visible.show();
    QWidget cache;
    // This widget has a native window but is not shown, so its absence from the set is due to
    // visibility and not to a missing window id.
    cache.winId();
    QSet<IdFenetre> fenetres;
    RoutinesGeneralesQt::EnumereFenMonApplication(&fenetres);
    EXPECT_TRUE(fenetres.contains(static_cast<IdFenetre>(visible.winId())));
    EXPECT_FALSE(fenetres.contains(static_cast<IdFenetre>(cache.winId())));
    RoutinesGeneralesQt::EnumereFenMonApplication(nullptr);
}

// The codes map to a Qt key and the text it types, lower case for letters. A code with no mapping
// gives Key_unknown and empty text; 1 << 40 checks that a value beyond 32 bits is not narrowed
// into a valid key.
TEST(Processus, KeysArePostedToTheProgramsOwnWindowOnly)
{
    struct Cas {
        char const *nom;
        uint64_t code;
        int cle;
        char const *texte;
    };
    static Cas const kCas[] = {
        {"lettre", 0x41, Qt::Key_A, "a"},     {"Z", 0x5A, Qt::Key_Z, "z"},       {"chiffre", 0x37, Qt::Key_7, "7"},
        {"entree", 0x0D, Qt::Key_Return, "\r"}, {"gauche", 0x25, Qt::Key_Left, ""}, {"F5", 0x74, Qt::Key_F5, ""},
        {"inconnue", 0xFF, Qt::Key_unknown, ""}, {"enorme", 1ull << 40, Qt::Key_unknown, ""},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        QString texte;
        EXPECT_EQ(RoutinesGeneralesQt::DonneToucheQt(c.code, &texte), c.cle);
        EXPECT_EQ(texte, QString::fromLatin1(c.texte));
    }

    QLineEdit ligne;
    ligne.show();
    ligne.setFocus();
    IdFenetre const id = static_cast<IdFenetre>(ligne.winId());
    RoutinesGeneralesQt::InsereCaractereDansTexteur(id, 0x42);
    RoutinesGeneralesQt::InsereCaractereDansTexteur(id, 0x31);
    RoutinesGeneralesQt::InsereCaractereDansTexteur(id, 0xFF);
    // The keys are posted, not sent, so the field changes once events are processed. 0x42 types b,
    // 0x31 types 1, and 0xFF adds nothing.
    QCoreApplication::processEvents();
    EXPECT_EQ(ligne.text(), QStringLiteral("b1"));
    // Another window id, or none: nothing happens.
    RoutinesGeneralesQt::InsereCaractereDansTexteur(id + 12345, 0x43);
    RoutinesGeneralesQt::InsereCaractereDansTexteur(0, 0x43);
    // Events are processed once more, so that a key wrongly posted to this field would show in the
    // text.
    QCoreApplication::processEvents();
    EXPECT_EQ(ligne.text(), QStringLiteral("b1"));
}

// The trace window is filled on the GUI thread only, whichever thread traces.
TEST(Trace, LinesReachTheWindowThroughTheMainQueue)
{
    // While the switch is off a line is dropped rather than kept for later, and no window is made.
    // This test counts on no trace window existing when it starts.
    RoutinesGeneralesQt::MetsTraceSynchroActive(false);
    RoutinesGeneralesQt::TraceDansUneFenetre(UniChaine(u"jamais"));
    QCoreApplication::processEvents();
    EXPECT_EQ(RoutinesGeneralesQt::DonneFenetreTrace(), nullptr);

    RoutinesGeneralesQt::MetsTraceSynchroActive(true);
    EXPECT_TRUE(RoutinesGeneralesQt::DonneTraceSynchroActive());
    RoutinesGeneralesQt::TraceDansUneFenetre(UniChaine(u"premiere"));
    std::thread t([] {
        for (int i = 0; i < 50; ++i)
            RoutinesGeneralesQt::TraceDansUneFenetre(UniChaine(u"du fil"));
    });
    // After join all 51 lines have been handed over, but the event loop has not run since, so the
    // window must still be missing.
    t.join();
    EXPECT_EQ(RoutinesGeneralesQt::DonneFenetreTrace(), nullptr) << "nothing is built off the GUI thread";
    EXPECT_TRUE(QTest::qWaitFor(
        [] {
            auto *f = qobject_cast<QTextEdit *>(RoutinesGeneralesQt::DonneFenetreTrace());
            // Waiting for the count of 50 and not just for the window makes sure that none of the
            // thread's lines is lost.
            return f != nullptr && f->toPlainText().count(QStringLiteral("du fil")) == 50;
        },
        3000));
    auto *fenetre = qobject_cast<QTextEdit *>(RoutinesGeneralesQt::DonneFenetreTrace());
    ASSERT_NE(fenetre, nullptr);
    EXPECT_EQ(fenetre->thread(), QThread::currentThread());
    // The line traced before the thread started comes first, so lines appear in the order they
    // were queued.
    EXPECT_TRUE(fenetre->toPlainText().startsWith(QStringLiteral("premiere")));
    EXPECT_TRUE(fenetre->isVisible());
    EXPECT_EQ(fenetre->wordWrapMode(), QTextOption::WordWrap);
    EXPECT_EQ(fenetre->contextMenuPolicy(), Qt::CustomContextMenu);
    // The switch is global, so it is turned off again before the window is deleted, and later
    // tests do not inherit an active trace.
    RoutinesGeneralesQt::MetsTraceSynchroActive(false);
    delete fenetre;
}

} // namespace

namespace {

// On two offscreen screens side by side (the run with deux_ecrans.json): each
// routine picks the screen of the point, the rectangle or the mouse pointer.
TEST(DeuxEcrans, RoutinesFollowTheScreenOfThePoint)
{
    // The skip depends on the actual number of screens, so in an ordinary run this test reports
    // itself as skipped rather than passed.
    QList<QScreen *> ecrans = QGuiApplication::screens();
    if (ecrans.size() != 2)
        GTEST_SKIP() << "run with the two-screen configuration only";
    // Left, then right, whatever order the platform lists them in.
    std::sort(ecrans.begin(), ecrans.end(), [](QScreen *a, QScreen *b) { return a->geometry().x() < b->geometry().x(); });
    QRect const gauche = ecrans[0]->geometry();
    QRect const droite = ecrans[1]->geometry();
    // QRect::right() is the last column inside the rectangle, so touching screens differ by one
    // here. The edge checks below rely on there being no gap.
    ASSERT_EQ(droite.left(), gauche.right() + 1);
    EXPECT_EQ(RoutinesGeneralesQt::EcranLePlusProche(QPoint(10, 10)), ecrans[0]);
    EXPECT_EQ(RoutinesGeneralesQt::EcranLePlusProche(droite.center()), ecrans[1]);
    EXPECT_EQ(RoutinesGeneralesQt::EcranLePlusProche(QPoint(droite.right() + 500, droite.top() + 10)), ecrans[1]);
    EXPECT_EQ(RoutinesGeneralesQt::EcranLePlusProche(QPoint(gauche.right(), 10)), ecrans[0]) << "its own edge";

    // A rectangle mostly on the right screen but below it is fitted into it.
    QRect r(droite.left() + 100, droite.bottom() + 50, 200, 100);
    RoutinesGeneralesQt::AjusteDansEcran(r, true, false, false);
    QRect const A = ecrans[1]->availableGeometry();
    // The rectangle starts 50 pixels below the right screen and is pulled up until its bottom is 5
    // pixels inside, without sliding onto the left screen.
    EXPECT_EQ(r.bottom(), A.bottom() - 5);
    EXPECT_GE(r.left(), A.left());

    QCursor::setPos(droite.center());
    QRect c(0, 0, 200, 100);
    RoutinesGeneralesQt::CentreDansEcranActif(c, false);
    EXPECT_EQ(c.topLeft(), Placement::Centre(QRect(0, 0, 200, 100), QRectF(A), false));
    EXPECT_TRUE(A.contains(c));
    // The pointer is shared by the whole process; it is put back on the left screen for the tests
    // that follow.
    QCursor::setPos(gauche.center());
}

} // namespace
