// The menu of labelled rows, the multi-line elided label, the click-handling
// labels and views, the breadcrumb trail and the printer interface.

#include <QCheckBox>
#include <QFile>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMetaProperty>
#include <QPageLayout>
#include <QPointer>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QSvgRenderer>
#include <QSvgWidget>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidgetAction>

#include <gtest/gtest.h>

#include "libguikit/core/DFilAriane.h"
#include "libguikit/core/DImprimanteAbs.h"
#include "libguikit/core/DLabelClickable.h"
#include "libguikit/core/DMenuAction.h"
#include "libguikit/core/ElidedLabel.h"
#include "libguikit/core/ThemesQt.h"
#include "libguikit/tests/core/SoutienGui.h"
#include "libguikit/tests/core/StyleToolkit.h"

namespace {

// Sums the differences of the three channels, from 0 for equal colours to 765 for black against
// white, and ignores alpha. For instance (200, 0, 0) against (190, 5, 0) gives 15. The tests
// compare it with a tolerance so that blended edges do not matter.
int EcartCouleur(QColor a, QColor b)
{
    return qAbs(a.red() - b.red()) + qAbs(a.green() - b.green()) + qAbs(a.blue() - b.blue());
}

// ---------------------------------------------------------------------------
// The menu of rows

struct MenuDeRangees {
    // Must stay the first member: the panel built on the next line receives its address, and
    // members are initialised in the order of declaration.
    QWidget fenetre;
    DMenuAction *menu = new DMenuAction(&fenetre);
    // The labels and controls are created without a parent; they enter the panel through the
    // AjouteWidget calls in the constructor.
    QLabel *etiquetteLangue = new QLabel(QStringLiteral("Langue"));
    QComboBox *langue = new QComboBox();
    QLabel *etiquetteCase = new QLabel(QStringLiteral("Options"));
    QCheckBox *option = new QCheckBox(QStringLiteral("Mots rares"));

    MenuDeRangees()
    {
        langue->addItems({QStringLiteral("Français"), QStringLiteral("Anglais")});
        menu->AjouteWidget(etiquetteLangue, langue);
        menu->AjouteSeparateur();
        menu->AjouteWidget(etiquetteCase, option);
    }
};

TEST(MenuAction, RowsAppearInTheOrderOfTheCalls)
{
    MenuDeRangees m;
    QGridLayout *grille = m.menu->PreteGrille();
    EXPECT_EQ(grille->contentsMargins(), QMargins(15, 15, 15, 15));
    EXPECT_EQ(grille->spacing(), 7);
    // An empty grid reports one row: the rows are added from row 1.
    ASSERT_EQ(grille->rowCount(), 4);
    EXPECT_EQ(grille->itemAtPosition(1, 0)->widget(), m.etiquetteLangue);
    EXPECT_EQ(grille->itemAtPosition(1, 0)->alignment(), Qt::AlignRight);
    EXPECT_EQ(grille->itemAtPosition(1, 1)->widget(), m.langue);
    EXPECT_EQ(grille->itemAtPosition(3, 1)->widget(), m.option);
    // A widget that spans several columns is returned by itemAtPosition for every cell it covers,
    // so finding the same line at columns 0 and 1 proves the span.
    auto *ligne = qobject_cast<QFrame *>(grille->itemAtPosition(2, 0)->widget());
    ASSERT_NE(ligne, nullptr);
    EXPECT_EQ(grille->itemAtPosition(2, 1)->widget(), ligne) << "across both columns";
    EXPECT_EQ(ligne->objectName(), QStringLiteral("Separateur"));
    EXPECT_EQ(ligne->frameShape(), QFrame::HLine);
    EXPECT_EQ(ligne->frameShadow(), QFrame::Sunken);
    EXPECT_EQ(ligne->maximumHeight(), 1);

    // The panel is not the menu itself: it is the default widget of a single QWidgetAction inside
    // a QMenu, and that QMenu is a child of the window given to the panel.
    QMenu *menu = m.menu->PreteMenu();
    EXPECT_EQ(menu->parent(), &m.fenetre);
    ASSERT_EQ(menu->actions().size(), 1);
    auto *action = qobject_cast<QWidgetAction *>(menu->actions().first());
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->defaultWidget(), m.menu);
}

TEST(MenuAction, HidingAControlsRowHidesItsLabel)
{
    MenuDeRangees m;
    m.menu->AfficherRangeeDuWidget(m.langue, false);
    // The window is never shown, so isVisible would be false for every widget; isHidden reports
    // only what was asked for explicitly.
    EXPECT_TRUE(m.langue->isHidden());
    EXPECT_TRUE(m.etiquetteLangue->isHidden());
    EXPECT_FALSE(m.option->isHidden());
    m.menu->AfficherRangeeDuWidget(m.langue, true);
    EXPECT_FALSE(m.langue->isHidden());
    EXPECT_FALSE(m.etiquetteLangue->isHidden());

    QLabel etranger;
    m.menu->AfficherRangeeDuWidget(&etranger, false);
    m.menu->AfficherRangeeDuWidget(nullptr, false);
    EXPECT_FALSE(m.langue->isHidden()) << "a control not in the panel changes nothing";
}

TEST(MenuAction, LabelsAreGreyAndBoldOtherTextIsNot)
{
    MenuDeRangees m;
    m.menu->show();
    // Style rules reach a widget's font and palette when it is polished, so polishing is forced
    // before either is read.
    m.etiquetteLangue->ensurePolished();
    m.option->ensurePolished();
    EXPECT_TRUE(m.etiquetteLangue->font().bold());
    EXPECT_LT(EcartCouleur(m.etiquetteLangue->palette().color(QPalette::WindowText), QColor(128, 128, 128)), 10);
    EXPECT_FALSE(m.option->font().bold());
}

TEST(MenuAction, OpeningReturnsOnlyOnceTheMenuHasClosed)
{
    MenuDeRangees m;
    m.fenetre.show();
    QSignalSpy ouverture(m.menu, &DMenuAction::SignalOuvreMenu);
    bool vuOuvert = false;
    // A guarded pointer, because the control is deleted inside the callback and the test then has
    // to see that it is gone.
    QPointer<QComboBox> langue = m.langue;
    // The opening call below blocks until the menu closes, so everything to be done while it is
    // open has to be scheduled first. The lambda captures by reference, which works because those
    // locals outlive the blocking call.
    QTimer::singleShot(50, m.menu, [&] {
        vuOuvert = m.menu->PreteMenu()->isVisible() && m.menu->isVisible();
        // A control deleted while the menu is shown takes its cell with it.
        delete langue.data();
        // The control of this row no longer exists, so the row is named by its label, which must
        // still be hidden without touching the deleted widget.
        m.menu->AfficherRangeeDuWidget(m.etiquetteLangue, false);
        m.menu->PreteMenu()->close();
    });
    m.menu->OuvrirMenuALaPosition(QPoint(100, 100));
    EXPECT_TRUE(vuOuvert);
    EXPECT_FALSE(m.menu->PreteMenu()->isVisible());
    ASSERT_EQ(ouverture.count(), 1);
    EXPECT_EQ(ouverture.at(0).at(0).toPoint(), QPoint(100, 100));
    EXPECT_TRUE(langue.isNull());
    // The layout drops its item when the widget is destroyed, so the cell is empty and no longer
    // holds a dangling pointer.
    EXPECT_EQ(m.menu->PreteGrille()->itemAtPosition(1, 1), nullptr);
    EXPECT_TRUE(m.etiquetteLangue->isHidden());

    // Opened again, the remaining controls kept their values.
    m.option->setChecked(true);
    // Each opening blocks again, so each needs its own timer to close it; without one the test
    // would hang here.
    QTimer::singleShot(20, m.menu, [&] { m.menu->PreteMenu()->close(); });
    m.menu->OuvrirMenuALaPosition(QPoint(10, 10));
    EXPECT_TRUE(m.option->isChecked());
}

TEST(MenuAction, APanelWithoutParentBelongsToItsMenu)
{
    // With no parent window the QMenu has no parent either, so the test owns the menu and has to
    // delete it.
    auto *panneau = new DMenuAction();
    QPointer<DMenuAction> garde = panneau;
    panneau->AjouteWidget(new QLabel(QStringLiteral("Seul")), new QCheckBox());
    QMenu *menu = panneau->PreteMenu();
    EXPECT_EQ(menu->parent(), nullptr);
    QTimer::singleShot(20, menu, [menu] { menu->close(); });
    panneau->OuvrirMenuALaPosition(QPoint(5, 5));
    // Deleting the menu destroys its widget action, and with it the panel that is the action's
    // default widget. The panel must therefore not be deleted separately; the guard shows it went
    // with the menu.
    delete menu;
    EXPECT_TRUE(garde.isNull());
}

// ---------------------------------------------------------------------------
// The multi-line elided label

struct Etiquette {
    // Declared before the spy, which needs a constructed label to connect to.
    ElidedLabel etiquette;
    QSignalSpy changements{&etiquette, &ElidedLabel::elisionChanged};
    // Heights in the tests are multiples of this line spacing, so they follow the font of the
    // machine. It is taken from the application font, which the label is expected to use.
    int interligne = QFontMetrics(QApplication::font()).lineSpacing();

    explicit Etiquette(QString const &texte) : etiquette(texte) {}
    // Gives the label a size and renders it at once with grab, so the elision state can be read
    // without showing a window or running the event loop.
    void Peins(int largeur, int hauteur)
    {
        etiquette.resize(largeur, hauteur);
        (void)etiquette.grab();
    }
};

// Long enough to overflow three lines at 120 pixels, yet short enough to fit in ten lines at 800.
QString const kTexteLong = QStringLiteral("Un texte assez long pour tenir sur plusieurs lignes quand la place manque "
                                          "et pour être coupé par une ellipse au bout de la dernière ligne visible.");

TEST(ElidedLabel, ShrinkingElidesOnceEnlargingRestoresOnce)
{
    Etiquette e(kTexteLong);
    e.Peins(800, 10 * e.interligne);
    EXPECT_FALSE(e.etiquette.isElided());
    EXPECT_EQ(e.changements.count(), 0) << "already not elided";
    e.Peins(120, 3 * e.interligne);
    EXPECT_TRUE(e.etiquette.isElided());
    // One more pixel of width gives a fresh size and a new paint while the text stays elided; the
    // count must remain at one, because the signal reports changes of state and not paints.
    e.Peins(121, 3 * e.interligne);
    ASSERT_EQ(e.changements.count(), 1);
    EXPECT_TRUE(e.changements.at(0).at(0).toBool());
    e.Peins(800, 10 * e.interligne);
    EXPECT_FALSE(e.etiquette.isElided());
    ASSERT_EQ(e.changements.count(), 2);
    EXPECT_FALSE(e.changements.at(1).at(0).toBool());
}

struct CasElision {
    char const *nom;
    QString texte;
    int largeur;
    // Fractions leave an incomplete line that must not count: 1.5 spacings hold one line and 2.5
    // hold two. With a spacing of 16 pixels, 1.5 gives a height of 24.
    double lignes; // the height, in line spacings
    bool elide;
};

TEST(ElidedLabel, TheLastLineThatFitsIsElidedOnlyWhenTextRemains)
{
    // At a width of 1 pixel, text breaks only between words, one per line. "un deux" then needs
    // two lines, and 2.5 spacings hold both, so nothing is left over and nothing is elided even
    // though each word is wider than the label. The long text has far more words than the 4 lines
    // available, so it is.
    CasElision const cas[] = {
        {"toutTient", QStringLiteral("court"), 300, 3, false},
        {"uneLigneTropLongue", kTexteLong, 200, 1.5, true},
        {"uneLigneQuiTient", QStringLiteral("mot"), 200, 1.5, false},
        {"finExacteDeLaDerniereLigne", QStringLiteral("un deux"), 1, 2.5, false},
        {"vide", QString(), 200, 3, false},
        {"unPixelDeLarge", kTexteLong, 1, 4, true},
        {"balisesCommeTexte", QStringLiteral("<b>gras</b> &amp; <a href='x'>lien</a>"), 400, 2, false},
    };
    for (auto const &c : cas) {
        SCOPED_TRACE(c.nom);
        Etiquette e(c.texte);
        e.Peins(c.largeur, static_cast<int>(c.lignes * e.interligne));
        EXPECT_EQ(e.etiquette.isElided(), c.elide);
    }
}

TEST(ElidedLabel, TextAndStateAreProperties)
{
    ElidedLabel etiquette(QStringLiteral("avant"));
    QSignalSpy changements(&etiquette, &ElidedLabel::elisionChanged);
    EXPECT_TRUE(etiquette.setProperty("text", QStringLiteral("après")));
    EXPECT_EQ(etiquette.text(), QStringLiteral("après"));
    EXPECT_EQ(etiquette.property("isElided").toBool(), false);
    // Read through the meta-object because a failed setProperty would not tell a read-only
    // property from a rejected value.
    QMetaProperty const elide = etiquette.metaObject()->property(etiquette.metaObject()->indexOfProperty("isElided"));
    EXPECT_FALSE(elide.isWritable());
    // The label was never painted here, so changing the text alone must not announce a new state.
    EXPECT_EQ(changements.count(), 0) << "setText emits nothing";
    // The label keeps the size policy of a plain QFrame and does not set its own.
    EXPECT_EQ(etiquette.sizePolicy(), QFrame().sizePolicy());
}

TEST(ElidedLabel, MarkupIsDrawnAsWritten)
{
    Etiquette brut(QStringLiteral("<b>x</b>"));
    brut.Peins(300, 3 * brut.interligne);
    Etiquette simple(QStringLiteral("x"));
    simple.Peins(300, 3 * simple.interligne);
    QRect const encreBrut = soutien_gui::BoiteEncre(brut.etiquette.grab().toImage(), brut.etiquette.palette().window().color());
    QRect const encreSimple =
        soutien_gui::BoiteEncre(simple.etiquette.grab().toImage(), simple.etiquette.palette().window().color());
    // Drawn literally, "<b>x</b>" is eight characters and its ink is much wider than a lone x;
    // interpreted as markup it would be a single bold x, well under three times as wide.
    EXPECT_GT(encreBrut.width(), 3 * encreSimple.width());
}

// ---------------------------------------------------------------------------
// Click-handling labels and views

template <typename Etiquette>
void VerifieClicsEtiquette(Etiquette &etiquette)
{
    // The template parameter hides the struct of the same name declared above; the signal is
    // looked up in the class under test, so each label type has to declare or inherit it.
    QSignalSpy clics(&etiquette, &Etiquette::SignalCliquer);
    etiquette.resize(200, 30);
    etiquette.show();
    for (Qt::MouseButton bouton : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
        QTest::mousePress(&etiquette, bouton, {}, QPoint(5, 10));
        QTest::mouseRelease(&etiquette, bouton, {}, QPoint(5, 10));
    }
    EXPECT_EQ(clics.count(), 3) << "one per press, none on release";
}

TEST(LabelsCliquables, APressOfAnyButtonEmitsOnce)
{
    DLabelClickable etiquette(QStringLiteral("<a href='x'>lien</a> texte"));
    // With these flags a plain QLabel would let the mouse select text and follow links, which
    // makes the drag below a meaningful check: the press must be kept from the usual text
    // handling.
    etiquette.setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::LinksAccessibleByMouse);
    VerifieClicsEtiquette(etiquette);
    // Drags across the text from x = 2 to x = 150, which would select a stretch of it in an
    // ordinary selectable label.
    QTest::mousePress(&etiquette, Qt::LeftButton, {}, QPoint(2, 10));
    QTest::mouseMove(&etiquette, QPoint(150, 10));
    QTest::mouseRelease(&etiquette, Qt::LeftButton, {}, QPoint(150, 10));
    EXPECT_FALSE(etiquette.hasSelectedText()) << "a press starts no selection";

    QWidget hote;
    // Qt::Tool would turn the label into a separate window if it were passed on to the base class;
    // it must stay an ordinary child of its host.
    DLabelElisionClickable elision(QStringLiteral("texte coupé"), &hote, Qt::Tool);
    EXPECT_FALSE(elision.isWindow()) << "the window flags are not used";
    hote.show();
    VerifieClicsEtiquette(elision);
    DLabelClickable vide(nullptr, Qt::WindowFlags());
    VerifieClicsEtiquette(vide);
}

// Puts a list of three rows together with spies on pressed and clicked, so that a test can tell
// which of the two the list still emits.
struct ListeClics {
    DListViewClique liste;
    QSignalSpy appuis{&liste, &QAbstractItemView::pressed};
    QSignalSpy clics{&liste, &QAbstractItemView::clicked};

    ListeClics()
    {
        liste.addItems({QStringLiteral("un"), QStringLiteral("deux"), QStringLiteral("trois")});
        liste.resize(200, 200);
        liste.show();
    }
    // visualItemRect gives viewport coordinates, which is why the events are sent to the viewport
    // and not to the list.
    QPoint Centre(int rangee) { return liste.visualItemRect(liste.item(rangee)).center(); }
    // At y = 190 in a list 200 pixels high, the point falls below the third and last row.
    QPoint Vide() { return QPoint(100, 190); }
    void AppuieRelache(QPoint appui, QPoint relache)
    {
        QTest::mousePress(liste.viewport(), Qt::LeftButton, {}, appui);
        QTest::mouseRelease(liste.viewport(), Qt::LeftButton, {}, relache);
    }
};

TEST(ListViewClique, AnItemBecomesCurrentOnlyWhenPressAndReleaseMeetOnIt)
{
    {
        ListeClics l;
        // Pressing one row and releasing on another must leave no current row and no selection,
        // but the press is still reported, with the row where it began.
        l.AppuieRelache(l.Centre(0), l.Centre(1));
        EXPECT_EQ(l.liste.currentRow(), -1);
        EXPECT_TRUE(l.liste.selectedItems().isEmpty());
        ASSERT_EQ(l.appuis.count(), 1);
        EXPECT_EQ(l.appuis.at(0).at(0).toModelIndex().row(), 0);
    }
    {
        ListeClics l;
        // A press and a release on the same row select it, although clicked stays silent; code
        // that uses this list has to follow the current row or pressed instead.
        l.AppuieRelache(l.Centre(1), l.Centre(1));
        EXPECT_EQ(l.liste.currentRow(), 1);
        EXPECT_EQ(l.clics.count(), 0) << "clicked is not emitted";
    }
    {
        ListeClics l;
        // A press in the empty area reports nothing, and releasing it over a row must not select
        // that row.
        l.AppuieRelache(l.Vide(), l.Centre(2));
        EXPECT_EQ(l.liste.currentRow(), -1);
        EXPECT_EQ(l.appuis.count(), 0);
    }
}

// Counts the presses that reach the watched object.
class CompteurAppuis : public QObject {
public:
    int appuis = 0;
    bool eventFilter(QObject *, QEvent *evenement) override
    {
        // A double click arrives as an event of another type and is not counted, unless the view
        // sends it on to the viewport as a press.
        if (evenement->type() == QEvent::MouseButtonPress)
            ++appuis;
        // Returning false lets the event continue to the viewport, so counting changes nothing in
        // how the table behaves.
        return false;
    }
};

struct TableClics {
    DTableView table;
    // QStandardItem cells are editable by default, so every cell starts editing on a double click
    // unless the table decides otherwise.
    QStandardItemModel modele{2, 2};
    CompteurAppuis compteur;
    QSignalSpy doubles{&table, &QAbstractItemView::doubleClicked};

    TableClics()
    {
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 2; ++c)
                modele.setItem(r, c, new QStandardItem(QStringLiteral("%1,%2").arg(r).arg(c)));
        // Only this cell has a check box; (1, 1) remains the ordinary cell to compare with.
        modele.item(0, 0)->setCheckable(true);
        table.setModel(&modele);
        table.resize(300, 200);
        table.show();
        // The filter goes on the viewport, since that is where mouse events of an item view are
        // delivered.
        table.viewport()->installEventFilter(&compteur);
    }
    QPoint Cellule(int r, int c) { return table.visualRect(modele.index(r, c)).center(); }
    // Returns how many presses reached the viewport during one full double click. The tests
    // compare two such results and never the absolute figure, so only the extra press matters.
    int AppuisDuDoubleClic(QPoint point)
    {
        // As the window system delivers a double click to widgets: press,
        // release, then press and double click, release.
        compteur.appuis = 0;
        QWidget *vue = table.viewport();
        QTest::mousePress(vue, Qt::LeftButton, {}, point);
        QTest::mouseRelease(vue, Qt::LeftButton, {}, point);
        QTest::mousePress(vue, Qt::LeftButton, {}, point);
        QTest::mouseDClick(vue, Qt::LeftButton, {}, point);
        QTest::mouseRelease(vue, Qt::LeftButton, {}, point);
        return compteur.appuis;
    }
};

TEST(TableView, DoubleClicksOnCheckCellsBecomeASecondPress)
{
    TableClics t;
    // Taken first as the baseline: on an ordinary cell the double click stays a double click and
    // adds no press.
    int const ordinaire = t.AppuisDuDoubleClic(t.Cellule(1, 1));
    EXPECT_EQ(t.doubles.count(), 1);
    // The view creates its editor as a child of the viewport, so finding a line edit there shows
    // that editing has begun.
    QLineEdit *editeur = t.table.viewport()->findChild<QLineEdit *>();
    ASSERT_NE(editeur, nullptr) << "an editable cell starts editing";
    EXPECT_TRUE(editeur->isVisible());
    // Escape closes the editor, so it is not still open when the check cell is double-clicked.
    QTest::keyClick(editeur, Qt::Key_Escape);

    t.doubles.clear();
    int const coche = t.AppuisDuDoubleClic(t.Cellule(0, 0));
    EXPECT_EQ(coche, ordinaire + 1) << "the double click arrives as one more press";
    EXPECT_EQ(t.doubles.count(), 0);
}

TEST(TableView, WithoutEditingEveryDoubleClickIsASecondPress)
{
    TableClics t;
    // Without edit triggers a double click has nothing to start, so it is turned into a press on
    // any cell, with or without a check box.
    t.table.setEditTriggers(QAbstractItemView::NoEditTriggers);
    int const surCellule = t.AppuisDuDoubleClic(t.Cellule(1, 1));
    // This point lies near the bottom right corner, beyond the two rows and columns; empty space
    // must be treated like a cell.
    int const dansLeVide = t.AppuisDuDoubleClic(QPoint(290, 190));
    EXPECT_EQ(t.doubles.count(), 0);
    EXPECT_EQ(surCellule, dansLeVide);
    // A second table with its default triggers gives the baseline again; one press fewer there
    // shows that the difference comes from the edit triggers alone.
    TableClics editable;
    EXPECT_EQ(surCellule, editable.AppuisDuDoubleClic(editable.Cellule(1, 1)) + 1);
}

// ---------------------------------------------------------------------------
// The breadcrumb trail

class FilAriane : public soutien_gui::AvecStyleToolkit {};

TEST_F(FilAriane, StepsShowInTheOrderOfCreation)
{
    DFilAriane fil;
    // The numbers are deliberately out of order: sorted by number the steps would read 0, 1, 2,
    // whereas creation order gives 2, 0, 1.
    for (int n : {2, 0, 1}) {
        fil.CreeUnElement(n);
        fil.PreteUnElement(n)->PrendChaine(QStringLiteral("Étape %1").arg(n));
    }
    // An unknown number yields a null pointer, so a caller has to create a step before using it.
    EXPECT_EQ(fil.PreteUnElement(5), nullptr);
    fil.resize(600, 40);
    fil.show();
    // The layout places its children while events are processed; positions read before this would
    // not be final.
    QCoreApplication::processEvents();
    EXPECT_LT(fil.PreteUnElement(2)->x(), fil.PreteUnElement(0)->x());
    EXPECT_LT(fil.PreteUnElement(0)->x(), fil.PreteUnElement(1)->x());
    EXPECT_EQ(fil.layout()->count(), 5) << "stretch, three steps, stretch";
    EXPECT_EQ(fil.PreteUnElement(0)->sizePolicy().horizontalPolicy(), QSizePolicy::Minimum);
    // The space before the first step shown is compared with the space after the last. One pixel
    // is allowed because an odd remainder cannot be halved: 199 spare pixels split into 99 and
    // 100.
    int const gauche = fil.PreteUnElement(2)->x();
    int const droite = fil.width() - (fil.PreteUnElement(1)->x() + fil.PreteUnElement(1)->width());
    EXPECT_LE(qAbs(gauche - droite), 1) << "centred";

    ElementFilAriane *premier = fil.PreteUnElement(1);
    // Creating a number that already exists adds a new step and makes the number refer to it. The
    // former one stays in the layout, which therefore grows from 5 items to 6, and can now be
    // reached only through a pointer kept beforehand.
    fil.CreeUnElement(1);
    EXPECT_NE(fil.PreteUnElement(1), premier);
    QCoreApplication::processEvents();
    EXPECT_TRUE(premier->isVisible()) << "the former step stays shown";
    EXPECT_EQ(fil.layout()->count(), 6);
}

struct CasEtat {
    char const *nom;
    int etat;
    char const *icone;
    char const *nomLabel;
};

TEST_F(FilAriane, EachStateHasItsIconAndLabelName)
{
    CasEtat const cas[] = {
        {"actif", ElementFilAriane::eActif, ":/Images/iconeArianeActif.svg", "ArianeTexteBienvenue"},
        {"aFaire", ElementFilAriane::eAFaire, ":/Images/iconeArianeAffaire.svg", "ArianeTexteInactif"},
        {"enCours", ElementFilAriane::eEnCours, ":/Images/iconeArianeEnCours.svg", "ArianeTexteActif"},
        {"fait", ElementFilAriane::eFait, ":/Images/iconeArianeFait.svg", "ArianeTexteInactif"},
    };
    // A new step begins in the to-do state, before any call to MetsEtat.
    ElementFilAriane neuf;
    EXPECT_EQ(neuf.DonneCheminIcone(), QStringLiteral(":/Images/iconeArianeAffaire.svg"));
    EXPECT_EQ(neuf.PreteLabel()->objectName(), QStringLiteral("ArianeTexteInactif"));
    EXPECT_EQ(neuf.PreteIcone()->size(), QSize(16, 16));
    EXPECT_EQ(neuf.PreteLabel()->focusPolicy(), Qt::TabFocus);
    EXPECT_EQ(neuf.PreteIcone()->renderer()->aspectRatioMode(), Qt::KeepAspectRatio);
    for (auto const &c : cas) {
        SCOPED_TRACE(c.nom);
        ElementFilAriane element;
        element.MetsEtat(static_cast<ElementFilAriane::eEtat>(c.etat));
        EXPECT_EQ(element.DonneCheminIcone(), QString::fromLatin1(c.icone));
        EXPECT_EQ(element.PreteLabel()->objectName(), QString::fromLatin1(c.nomLabel));
        // The renderer is valid only if the SVG was found and parsed, so this checks the resource
        // itself and not just its path.
        EXPECT_TRUE(element.PreteIcone()->renderer()->isValid()) << "the toolkit ships the image";
        // No state has the value 9; the step must keep the icon of the state set just before, not
        // fall back to a default.
        element.MetsEtat(static_cast<ElementFilAriane::eEtat>(9));
        EXPECT_EQ(element.DonneCheminIcone(), QString::fromLatin1(c.icone)) << "a value outside changes nothing";
    }
}

TEST_F(FilAriane, AStyleRuleOnTheStateNameAppliesAtOnce)
{
    DFilAriane fil;
    // The rule selects the label by object name, and that name is what MetsEtat changes from one
    // state to another.
    fil.setStyleSheet(QStringLiteral("QLabel#ArianeTexteActif { color: rgb(200, 0, 0); }"));
    fil.CreeUnElement(0);
    fil.show();
    QLabel *label = fil.PreteUnElement(0)->PreteLabel();
    // In its initial state the label bears another name, so the red rule must not apply yet; this
    // makes the check after the change conclusive.
    EXPECT_GT(EcartCouleur(label->palette().color(QPalette::WindowText), QColor(200, 0, 0)), 30);
    fil.PreteUnElement(0)->MetsEtat(ElementFilAriane::eEnCours);
    // No events are processed between the change and this reading, so the style has to be
    // reapplied inside MetsEtat itself.
    EXPECT_LT(EcartCouleur(label->palette().color(QPalette::WindowText), QColor(200, 0, 0)), 10);
}

TEST_F(FilAriane, HidingTheIconMovesTheTextLeftAndSizesApply)
{
    ElementFilAriane element;
    element.PrendChaine(QStringLiteral("Personnaliser"));
    element.MetsTailleIcone(QSize(20, 20));
    EXPECT_EQ(element.PreteIcone()->size(), QSize(20, 20));
    element.show();
    QCoreApplication::processEvents();
    int const avec = element.PreteLabel()->x();
    // Exactly the width of the icon: without the toolkit's style sheet there is neither a margin
    // nor a gap between the icon and the text.
    EXPECT_EQ(avec, 20);
    element.CacheIcone(true);
    QCoreApplication::processEvents();
    EXPECT_TRUE(element.PreteIcone()->isHidden());
    // Hiding the icon frees its space, so the text starts at the left edge of the step.
    EXPECT_EQ(element.PreteLabel()->x(), 0);
    element.CacheIcone(false);
    QCoreApplication::processEvents();
    EXPECT_EQ(element.PreteLabel()->x(), avec);
}

// Under the toolkit's style sheet, a step's text keeps clear of the next step's
// icon whatever their states (the welcome trail shows two steps side by side).
TEST_F(FilAriane, UnderTheStyleSheetATextKeepsClearOfTheNextIcon)
{
    QFile fichier(QStringLiteral(":/Style/StyleGeneralGui.qss"));
    ASSERT_TRUE(fichier.open(QIODevice::ReadOnly));
    // The sheet is passed through AppliquerVariable first, so the widgets receive the processed
    // text and not the raw resource.
    QString const feuille = ThemesQt::Instance()->AppliquerVariable(QString::fromUtf8(fichier.readAll()));
    for (int etat : {ElementFilAriane::eActif, ElementFilAriane::eAFaire, ElementFilAriane::eEnCours,
                     ElementFilAriane::eFait}) {
        SCOPED_TRACE(etat);
        QWidget fenetre;
        // Set on the window before the trail is created, so that the steps inherit the sheet as
        // its descendants.
        fenetre.setStyleSheet(feuille);
        auto *fil = new DFilAriane(&fenetre);
        for (int n : {0, 1}) {
            fil->CreeUnElement(n);
            fil->PreteUnElement(n)->PrendChaine(n == 0 ? QStringLiteral("Personnalisation")
                                                       : QStringLiteral("Intégration"));
            fil->PreteUnElement(n)->MetsEtat(static_cast<ElementFilAriane::eEtat>(etat));
            fil->PreteUnElement(n)->MetsTailleIcone(QSize(25, 25));
        }
        fil->resize(600, 40);
        fenetre.resize(600, 40);
        fenetre.show();
        QCoreApplication::processEvents();
        QLabel *texte = fil->PreteUnElement(0)->PreteLabel();
        // contentsRect leaves out the margins around the text, so its left edge is where the first
        // letter can start.
        QRect const contenu = texte->contentsRect();
        // Text and icon belong to different steps, so both are mapped into the trail before being
        // compared. The end is the start plus the advance width: text starting at 120 and 100 wide
        // ends at 220, and the next icon may not begin before 232.
        int const finTexte = texte->mapTo(fil, contenu.topLeft()).x() +
                             texte->fontMetrics().horizontalAdvance(texte->text());
        int const iconeSuivante = fil->PreteUnElement(1)->PreteIcone()->mapTo(fil, QPoint(0, 0)).x();
        EXPECT_GE(iconeSuivante - finTexte, 12);
        // The right edge of the step's own icon, 25 being the width given to MetsTailleIcone
        // above.
        int const icone = fil->PreteUnElement(0)->PreteIcone()->mapTo(fil, QPoint(0, 0)).x() + 25;
        EXPECT_GE(texte->mapTo(fil, contenu.topLeft()).x() - icone, 3) << "the text stands off its own icon";
    }
}

struct CasRenduEtat {
    char const *nom;
    int etat;
    // The pixel to sample in the 16 by 16 icon: (8, 8) is at the centre and (8, 3) five pixels
    // above it.
    QPoint sonde;
    QColor couleur;
};

TEST_F(FilAriane, TheStateIconsDrawTheirStates)
{
    // The active state needs two samples, since its white centre and the blue disc around it have
    // to be told apart; the state in progress is blue at the centre.
    CasRenduEtat const cas[] = {
        {"actifPointBlanc", ElementFilAriane::eActif, {8, 8}, QColor(255, 255, 255)},
        {"actifDisqueBleu", ElementFilAriane::eActif, {8, 3}, QColor(0x2a, 0x7a, 0xd5)},
        {"enCours", ElementFilAriane::eEnCours, {8, 8}, QColor(0x2a, 0x7a, 0xd5)},
        {"fait", ElementFilAriane::eFait, {8, 3}, QColor(0x2e, 0x9e, 0x4f)},
    };
    for (auto const &c : cas) {
        SCOPED_TRACE(c.nom);
        ElementFilAriane element;
        element.MetsEtat(static_cast<ElementFilAriane::eEtat>(c.etat));
        QImage const image = element.PreteIcone()->grab().toImage();
        // Guards the sampling below: with another size the same coordinates would fall on a
        // different part of the drawing.
        ASSERT_EQ(image.size(), QSize(16, 16));
        EXPECT_LT(EcartCouleur(image.pixelColor(c.sonde), c.couleur), 40);
    }
    ElementFilAriane aFaire;
    QImage const anneau = aFaire.PreteIcone()->grab().toImage();
    // The tolerance is wider than for the filled icons because a thin ring is blended with its
    // background at the edges.
    EXPECT_LT(EcartCouleur(anneau.pixelColor(8, 1), QColor(0x9a, 0x9a, 0x9a)), 60) << "a grey ring";
    // The centre has to differ clearly from the grey of the ring, otherwise the icon would be a
    // filled disc.
    EXPECT_GT(EcartCouleur(anneau.pixelColor(8, 8), QColor(0x9a, 0x9a, 0x9a)), 60) << "hollow";
}

// ---------------------------------------------------------------------------
// The printer interface

struct CasUnite {
    char const *nom;
    QPageLayout::Unit unite;
    double facteur;
};

TEST(ImprimanteAbs, PageUnitsConvertToPoints)
{
    // A point is 1/72 inch, so a millimetre is 72 / 25.4 = 2.8346 points. The didot value is that
    // of 0.375 mm, 0.375 x 2.8346 = 1.0630, and a cicero is 12 didots.
    CasUnite const cas[] = {
        {"millimetre", QPageLayout::Millimeter, 2.834645669291339},
        {"point", QPageLayout::Point, 1},
        {"pouce", QPageLayout::Inch, 72},
        {"pica", QPageLayout::Pica, 12},
        {"didot", QPageLayout::Didot, 1.062992125984252},
        {"cicero", QPageLayout::Cicero, 12.755905511811024},
        // Values the enumeration can hold but does not name.
        {"horsTable6", static_cast<QPageLayout::Unit>(6), 1},
        {"horsTable7", static_cast<QPageLayout::Unit>(7), 1},
    };
    for (auto const &c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_DOUBLE_EQ(DImprimanteAbs::DonneFacteurVersPoint(c.unite), c.facteur);
    }
    // Converting one inch, 25.4 mm, has to come back to 72 points; this ties the millimetre factor
    // to the inch independently of the table.
    EXPECT_DOUBLE_EQ(DImprimanteAbs::DonneFacteurVersPoint(QPageLayout::Millimeter) * 25.4, 72);
}

// A printer of the program, as the viewer sees it.
class ImprimanteEssai : public DImprimanteAbs {
public:
    // Each recorded operation appends its name here, and its page number if it has one, so that
    // one comparison checks both the calls and their order.
    QStringList appels;
    // The printer and the painter are not used, which is why the test can pass null for both.
    void DessineEntete(QPrinter *, QPainter *, int page) override { appels << QStringLiteral("entete%1").arg(page); }
    void DessinePiedDePage(QPrinter *, QPainter *, int page) override { appels << QStringLiteral("pied%1").arg(page); }
    ZonesPage DonneZonesPage(QPrinter *) override
    {
        appels << QStringLiteral("zones");
        // The zones are identified by position alone. The sixth rectangle, index 5, is left empty,
        // which stands for a page without a note.
        return {QRect(0, 0, 100, 200), QRect(0, 0, 110, 210), QRect(5, 20, 90, 160), QRect(5, 5, 90, 15),
                QRect(5, 180, 90, 15), QRect()};
    }
    QWidget *DonneWidgetAImprimer() override { return nullptr; }
    void TermineImpression() override { appels << QStringLiteral("fin"); }
};

TEST(ImprimanteAbs, IsAnInterfaceOfFiveOperations)
{
    ImprimanteEssai imprimante;
    // The calls go through the base class reference, so they reach the overrides only if the
    // operations are virtual in the interface.
    DImprimanteAbs &abs = imprimante;
    EXPECT_EQ(abs.parent(), nullptr);
    // The meta-object has to carry the interface's own name; without its own Q_OBJECT declaration
    // the class would report that of its base.
    EXPECT_STREQ(DImprimanteAbs::staticMetaObject.className(), "DImprimanteAbs");
    DImprimanteAbs::ZonesPage const zones = abs.DonneZonesPage(nullptr);
    EXPECT_TRUE(zones[5].isEmpty()) << "no note";
    abs.DessineEntete(nullptr, nullptr, 1);
    abs.DessinePiedDePage(nullptr, nullptr, 1);
    abs.TermineImpression();
    // The log lists four calls; DonneWidgetAImprimer records nothing and is checked separately
    // through its null result.
    EXPECT_EQ(imprimante.appels, (QStringList{QStringLiteral("zones"), QStringLiteral("entete1"),
                                              QStringLiteral("pied1"), QStringLiteral("fin")}));
    EXPECT_EQ(abs.DonneWidgetAImprimer(), nullptr);
}

} // namespace
