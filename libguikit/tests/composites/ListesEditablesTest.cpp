/*
 * Exercises editable list widgets and the floating list of suggestions that can accompany a text
 * field. Small helpers build rows and read back the first column, so most tests come down to a
 * starting list, a user action and the expected texts. Edits partly finish through queued events,
 * which is why tests that type or correct text let the event loop run before they look. The
 * variants add tick boxes, move buttons, drag and drop and suggestions on top of the basic list.
 * The suggestion list leaves the focus in the field and gets its keys from there, and the last
 * test joins it to a cell editor.
 */
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QSignalSpy>
#include <QStyleOption>
#include <QTest>
#include <QToolButton>
#include <QTreeView>

#include "libguikit/composites/ListeChoixFlottante.h"
#include "libguikit/composites/WidgetListeEditable.h"

namespace {

// Lets the queued end of an edit run.
void Attends()
{
    // Several passes, because handling one queued event can post another that a single pass might
    // leave behind.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

// The items are allocated here without an owner; the list that is given the row takes them over.
QList<QStandardItem *> Rangee(QStringList const &textes)
{
    QList<QStandardItem *> items;
    for (QString const &t : textes)
        items.append(new QStandardItem(t));
    return items;
}

// Reads the model's text, not what an open editor shows, so an uncommitted edit is not seen.
QStringList Colonne0(WidgetListeEditable const &liste)
{
    QStringList textes;
    for (int r = 0; r < liste.DonneNbRangee(); ++r)
        textes << liste.DonneElement(r, 0)->text();
    return textes;
}

// Gives rows of a single item even to lists with two columns, whose second cell then has no item.
void Remplis(WidgetListeEditable &liste, QStringList const &textes)
{
    for (QString const &t : textes)
        liste.AjouteElement(Rangee({t}));
}

// Turns lower case into upper case; anything else is invalid and left alone.
class ValidateurMajuscules : public QValidator {
public:
    // Intermediate, not Invalid: the text is not acceptable yet but fixup can make it so.
    State validate(QString &texte, int &) const override
    {
        return texte == texte.toUpper() ? Acceptable : Intermediate;
    }
    void fixup(QString &texte) const override { texte = texte.toUpper(); }
};

// A validator that rejects everything and corrects nothing.
class ValidateurRefusant : public QValidator {
public:
    State validate(QString &, int &) const override { return Invalid; }
};

// An empty list of resize modes leaves the header to its default, which the tests expect to be
// Stretch.
nbk::ListeT<QHeaderView::ResizeMode> AucunMode()
{
    return nbk::ListeT<QHeaderView::ResizeMode>();
}

} // namespace

// Follows a row from the add button through typing to Return, then a second row abandoned with
// Escape. The view, the model and the editor must agree at the end.
TEST(ListeEditable, AjoutEditionEtEchap)
{
    WidgetListeEditable liste(nullptr, 1, true, true, {}, false);
    // Watches the model during the whole test and logs a warning when a change breaks the item
    // model rules.
    QAbstractItemModelTester testeur(liste.DonneVue()->model(), QAbstractItemModelTester::FailureReportingMode::Warning);
    liste.show();
    QSignalSpy modifies(&liste, &WidgetListeEditable::SignalElementsModifiay);
    QSignalSpy ajouts(&liste, &WidgetListeEditable::SignalAjout);
    QSignalSpy edition(&liste, &WidgetListeEditable::SignalEdition);
    QTest::mouseClick(liste.DonneBoutonAjouter(), Qt::LeftButton);
    EXPECT_EQ(ajouts.count(), 1);
    ASSERT_EQ(liste.DonneNbRangee(), 1);
    QLineEdit *editeur = liste.DonneEditeurCourant();
    // The add button opens an editor on the new row by itself, so there is no need to start the
    // edit.
    ASSERT_NE(editeur, nullptr);
    QTest::keyClicks(editeur, QStringLiteral("mot"));
    // Three letters typed, three signals: the edit is announced while typing, before it is
    // committed.
    EXPECT_EQ(edition.count(), 3);
    QTest::keyClick(editeur, Qt::Key_Return);
    Attends();
    EXPECT_EQ(Colonne0(liste), QStringList{"mot"});
    EXPECT_GE(modifies.count(), 1);
    // A new row left empty goes with Escape.
    QTest::mouseClick(liste.DonneBoutonAjouter(), Qt::LeftButton);
    ASSERT_EQ(liste.DonneNbRangee(), 2);
    QTest::keyClick(liste.DonneVue(), Qt::Key_Escape);
    Attends();
    EXPECT_EQ(Colonne0(liste), QStringList{"mot"});
}

TEST(ListeEditable, TexteVideRefuseEtValidateurs)
{
    auto *refusant = new ValidateurRefusant;
    // One validator for each column, in order; the null leaves column 1 without any.
    WidgetListeEditable liste(nullptr, 3, true, true, {new ValidateurMajuscules, nullptr, refusant}, false);
    liste.AjouteElement(Rangee({"A", "b", "c"}));
    // The model keeps a filled cell's text against an empty one.
    liste.MetsElement(liste.DonneElement(0, 1)->index(), QString());
    EXPECT_EQ(liste.DonneElement(0, 1)->text(), "b");
    // The text goes in as typed, and after the event loop has run the validator's correction has
    // replaced it.
    liste.MetsElement(liste.DonneElement(0, 0)->index(), QStringLiteral("abc"));
    Attends();
    EXPECT_EQ(liste.DonneElement(0, 0)->text(), "ABC");
    // A validator that cannot correct leaves the text, without looping.
    liste.MetsElement(liste.DonneElement(0, 2)->index(), QStringLiteral("zz"));
    Attends();
    EXPECT_EQ(liste.DonneElement(0, 2)->text(), "zz");
}

// A new row goes after the selection when exactly one row is selected. With two rows or none there
// is no single place to follow, so it goes to the end.
TEST(ListeEditable, InsertionApresLaSelection)
{
    struct {
        char const *nom;
        std::vector<int> selection;
        QStringList attendu;
    } const cas[] = {
        {"une_rangee", {0}, {"a", "n", "b", "c"}},
        {"deux_rangees", {0, 2}, {"a", "b", "c", "n"}},
        {"aucune", {}, {"a", "b", "c", "n"}},
    };
    for (auto const &c : cas) {
        SCOPED_TRACE(c.nom);
        // The final `true` turns on insertion after the selection; the tests that pass `false` do
        // not rely on it.
        WidgetListeEditable liste(nullptr, 1, true, true, {}, true);
        Remplis(liste, {"a", "b", "c"});
        // Select without Clear adds to the selection, so {0, 2} ends with both rows selected.
        for (int r : c.selection)
            liste.Selectionne(r, 0, QItemSelectionModel::Select | QItemSelectionModel::Rows);
        liste.AjouteElement(Rangee({"n"}));
        EXPECT_EQ(Colonne0(liste), c.attendu);
    }
}

// Removes two separate rows at once, then empties the list, and checks the selection and the
// button state after both.
TEST(ListeEditable, RetraitDeLaSelection)
{
    WidgetListeEditable liste(nullptr, 2, true, true, {}, false);
    Remplis(liste, {"0", "1", "2", "3", "4"});
    QSignalSpy retraits(&liste, &WidgetListeEditable::SignalRangeeSupprimay);
    liste.Selectionne(1, 0, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    liste.Selectionne(3, 0, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    EXPECT_TRUE(liste.DonneBoutonRetirer()->isEnabled());
    EXPECT_EQ(liste.DonneRangeesSelectionnay(), (std::list<int>{1, 3}));
    liste.DonneBoutonRetirer()->click();
    EXPECT_EQ(Colonne0(liste), (QStringList{"0", "2", "4"}));
    EXPECT_EQ(retraits.count(), 2);
    // The second argument of the signal is the row, and 3 is reported before 1. Going from the
    // bottom up keeps the remaining indexes valid: removing 1 first would shift row 3 to 2.
    EXPECT_EQ(retraits.at(0).at(1).toInt(), 3);
    // The selection moves to the row before the first one removed, so a second click can go on
    // from there.
    EXPECT_EQ(liste.DonneRangeesSelectionnay(), (std::list<int>{0}));
    liste.Vide(false);
    liste.AjouteElement(Rangee({"seule"}));
    liste.Selectionne(0, 0, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    liste.DonneBoutonRetirer()->click();
    EXPECT_EQ(liste.DonneNbRangee(), 0);
    // With no row left there is nothing to select, and the remove button is disabled with it.
    EXPECT_FALSE(liste.DonneBoutonRetirer()->isEnabled());
    // Indexes outside the list are refused with false; on an empty list 0 is already outside.
    EXPECT_FALSE(liste.RetireRangee(0, true));
    EXPECT_FALSE(liste.RetireRangee(-1, true));
}

// With no editor open, Backspace on the view removes the selected row instead of a letter.
TEST(ListeEditable, RetourArriereSansEditeurVisible)
{
    WidgetListeEditable liste(nullptr, 1, true, true, {}, false);
    liste.show();
    Remplis(liste, {"a", "b"});
    liste.Selectionne(1, 0, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    QTest::keyClick(liste.DonneVue(), Qt::Key_Backspace);
    EXPECT_EQ(Colonne0(liste), QStringList{"a"});
    // Several cells of one row are listed once.
    WidgetListeEditable deux(nullptr, 2, true, true, {}, false);
    deux.AjouteElement(Rangee({"x", "y"}));
    // Selects single cells, without the Rows flag, so that one row enters the selection twice.
    deux.Selectionne(0, 0, QItemSelectionModel::Select);
    deux.Selectionne(0, 1, QItemSelectionModel::Select);
    EXPECT_EQ(deux.DonneRangeesSelectionnay(), (std::list<int>{0}));
}

TEST(ListeEditable, DeplacementsEtEntete)
{
    WidgetListeEditable liste(nullptr, 2, true, true, {}, false);
    Remplis(liste, {"a", "b", "c"});
    // The cases run on the same list one after the other. The first two are blocked at the ends,
    // the third turns a, b, c into b, a, c, and the fourth starts from that and gives b, c, a.
    struct {
        int selection;
        bool haut;
        QStringList attendu;
    } const cas[] = {
        {0, true, {"a", "b", "c"}}, {2, false, {"a", "b", "c"}}, {0, false, {"b", "a", "c"}},
        {2, true, {"b", "c", "a"}},
    };
    for (auto const &c : cas) {
        liste.Selectionne(c.selection, 0, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        liste.PriseBougeElementSelectionner(c.haut);
        EXPECT_EQ(Colonne0(liste), c.attendu) << c.selection << c.haut;
    }
    // Giving titles shows the header, and an empty list of titles hides it again.
    liste.ActualiseEntete(nbk::ListeT<UniChaine>{UniChaine(u"Un"), UniChaine(u"Deux")}, AucunMode(), false);
    EXPECT_FALSE(liste.DonneEntete()->isHidden());
    EXPECT_EQ(liste.DonneEntete()->sectionResizeMode(0), QHeaderView::Stretch);
    EXPECT_EQ(liste.DonneEntete()->sectionResizeMode(1), QHeaderView::Stretch);
    liste.ActualiseEntete(nbk::ListeT<UniChaine>(), AucunMode(), false);
    EXPECT_TRUE(liste.DonneEntete()->isHidden());
    // Out of range: ignored.
    liste.MetsLargeurColonneFixe(5, 40);
    liste.Trier(-1, Qt::AscendingOrder);
    // A list without add button measures its visible rows all the same.
    WidgetListeEditable sansAjout(nullptr, 1, true, false, {}, false);
    // The height asked for must come out positive although there is no add button to measure with.
    sansAjout.MetsNombreDeRangeesVisibles(3);
    EXPECT_GT(sansAjout.DonneVue()->height(), 0);
}

// Works on a large list, with the removal at its far end: row 9999 goes and 9998 takes the
// selection.
TEST(ListeEditable, DixMilleRangees)
{
    WidgetListeEditable liste(nullptr, 1, true, true, {}, false);
    for (int i = 0; i < 10000; ++i)
        liste.AjouteElement(Rangee({QString::number(i)}));
    EXPECT_EQ(liste.DonneListeStandardItems().size(), 10000);
    liste.Selectionne(9999, 0, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    liste.DonneBoutonRetirer()->click();
    EXPECT_EQ(liste.DonneNbRangee(), 9999);
    EXPECT_EQ(liste.DonneRangeesSelectionnay(), (std::list<int>{9998}));
}

// The editor is the font height plus 2, centred in the cell: 15 + 2 = 17, and 10 + (30 - 17) / 2
// gives a top of 16. In a cell 12 high that would not fit, so the height is held to 12 - 2 = 10
// and the top is 1.
TEST(ListeEditable, DelegueCentreLEditeur)
{
    struct {
        QRect cellule;
        int police;
        QRect attendu;
    } const cas[] = {
        {{0, 10, 100, 30}, 15, {0, 16, 100, 17}},
        {{0, 0, 100, 12}, 15, {0, 1, 100, 10}},
    };
    for (auto const &c : cas)
        EXPECT_EQ(DelegayWidgetListeEditable::GeometrieEditeur(QRect(0, c.cellule.top(), 100, c.cellule.height()),
                                                              c.cellule, c.police),
                  c.attendu);
}

// Rows made by the add button of the tickable list start unticked in column 0. In the second list
// the two move buttons must follow the selection.
TEST(ListeEditableVariantes, CochableEtBoutonsDeplacement)
{
    WidgetListeEditableCochable cochable(nullptr, 2);
    cochable.DonneBoutonAjouter()->click();
    ASSERT_EQ(cochable.DonneNbRangee(), 1);
    EXPECT_TRUE(cochable.DonneElement(0, 0)->isCheckable());
    EXPECT_EQ(cochable.DonneElement(0, 0)->checkState(), Qt::Unchecked);

    WidgetListeEditableDragAndDrop dnd(nullptr, 1, true, true, {}, false, true);
    for (char const *t : {"a", "b", "c"})
        dnd.AjouteElement({new QStandardItem(QString::fromUtf8(t))});
    // -1 stands for no selection. Up is disabled on the first row and down on the last, and
    // without a selection both are.
    struct {
        int selection;
        bool monter;
        bool descendre;
    } const cas[] = {{-1, false, false}, {0, false, true}, {1, true, true}, {2, true, false}};
    for (auto const &c : cas) {
        SCOPED_TRACE(c.selection);
        dnd.VideSelection();
        if (c.selection >= 0)
            dnd.Selectionne(c.selection, 0, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        EXPECT_EQ(dnd.DonneBoutonMonter()->isEnabled(), c.monter);
        EXPECT_EQ(dnd.DonneBoutonDescendre()->isEnabled(), c.descendre);
    }
    dnd.Selectionne(0, 0, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    dnd.DonneBoutonDescendre()->click();
    EXPECT_EQ(Colonne0(dnd), (QStringList{"b", "a", "c"}));
    // The header never sorts.
    dnd.ActualiseEntete(nbk::ListeT<UniChaine>{UniChaine(u"Titre")}, AucunMode(), true);
    EXPECT_FALSE(dnd.DonneVue()->isSortingEnabled());
    EXPECT_FALSE(dnd.DonneEntete()->sectionsClickable());
}

// Rows dragged inside the list go between rows, never into one.
TEST(ListeEditableVariantes, DepotEntreLesRangees)
{
    WidgetListeEditableDragAndDrop dnd(nullptr, 1, true, true, {}, false, false);
    dnd.resize(200, 300);
    dnd.show();
    for (char const *t : {"a", "b", "c"})
        dnd.AjouteElement({dnd.DonneVue()->model() ? new QStandardItem(QString::fromUtf8(t)) : nullptr});
    // Items made by the list accept no drop onto them.
    dnd.DonneBoutonAjouter()->click();
    QStandardItem *nouveau = dnd.DonneElement(3, 0);
    ASSERT_NE(nouveau, nullptr);
    EXPECT_FALSE(nouveau->flags() & Qt::ItemIsDropEnabled);
    dnd.RetireRangee(3, false);
    // Items the test creates itself accept drops by default, unlike those from the add button, so
    // the flag is removed by hand. Otherwise a row could be dropped into another as its child.
    for (int r = 0; r < 3; ++r)
        dnd.DonneElement(r, 0)->setFlags(dnd.DonneElement(r, 0)->flags() & ~Qt::ItemIsDropEnabled);
    BrenmarTreeViewPrive *vue = dnd.DonneVue();
    QRect const troisieme = vue->visualRect(vue->model()->index(2, 0));
    // One pixel above the bottom edge is in the lower half of the row, so the drop goes after it,
    // at 3; near the top edge it goes before, at 2. The empty area under the rows answers -1.
    QPoint const basDuTroisieme(troisieme.center().x(), troisieme.bottom() - 1);
    EXPECT_EQ(vue->RangeeDeDepot(basDuTroisieme), 3);
    EXPECT_EQ(vue->RangeeDeDepot(QPoint(troisieme.center().x(), troisieme.top() + 1)), 2);
    EXPECT_EQ(vue->RangeeDeDepot(QPoint(5, 290)), -1);
    QSignalSpy modifies(&dnd, &WidgetListeEditable::SignalElementsModifiay);
    // mimeData hands over a new object that the caller must delete, hence the unique_ptr.
    std::unique_ptr<QMimeData> donnees(vue->model()->mimeData({vue->model()->index(0, 0)}));
    // The drop inserts a copy at 3, giving a, b, c, a for a moment; removing row 0 then leaves b,
    // c, a.
    ASSERT_TRUE(vue->DeposeRangeesInternes(donnees.get(), Qt::MoveAction, basDuTroisieme));
    // What the view does after a move: the dragged row leaves its old place.
    vue->model()->removeRow(0);
    EXPECT_EQ(Colonne0(dnd), (QStringList{"b", "c", "a"}));
    EXPECT_GE(modifies.count(), 1);
    // A row with children would mean that the drop landed in an item and not between two.
    for (int r = 0; r < 3; ++r)
        EXPECT_FALSE(dnd.DonneElement(r, 0)->hasChildren());
}

// Asks for the drop line of one cell and checks that the style passes a line across the whole view
// to its base.
TEST(ListeEditableVariantes, LigneDeDepotSurToutLaRangee)
{
    // A base style that records where it was asked to draw the drop line.
    class Enregistreur : public QProxyStyle {
    public:
        // Mutable because drawPrimitive is const and still has to note the rectangle.
        mutable QRect rect;
        void drawPrimitive(PrimitiveElement e, QStyleOption const *o, QPainter *p, QWidget const *w) const override
        {
            if (e == PE_IndicatorItemViewItemDrop)
                rect = o->rect;
            QProxyStyle::drawPrimitive(e, o, p, w);
        }
    };
    auto *base = new Enregistreur;
    BrenmarStyleDropLigneComplete style(base);
    QWidget vue;
    vue.resize(180, 50);
    QImage image(200, 60, QImage::Format_ARGB32);
    QPainter peintre(&image);
    QStyleOption option;
    // The cell covers x = 20 to 69. The base style must receive a line from 0 to 180, the width of
    // the widget, whatever the cell was.
    option.rect = QRect(20, 10, 50, 2);
    style.drawPrimitive(QStyle::PE_IndicatorItemViewItemDrop, &option, &peintre, &vue);
    EXPECT_EQ(base->rect.left(), 0);
    EXPECT_EQ(base->rect.right(), 180);
}

// Covers when the list shows itself, its size, and its place under the field, also after the
// window has moved.
TEST(ListeChoixFlottante, RemplissageEtPlace)
{
    QWidget fenetre;
    fenetre.resize(300, 200);
    QLineEdit champ(&fenetre);
    champ.setGeometry(10, 20, 120, 24);
    fenetre.show();
    InterfaceUtilisantListeChoixFlottante interface;
    ListeChoixFlottante liste(&interface, true, &champ);
    liste.MetsLargeurMinimum(250);
    // An update without rows leaves the list hidden, so no empty frame appears.
    liste.ActualiseListeChoix({});
    EXPECT_FALSE(liste.isVisible());
    liste.ActualiseListeChoix({Rangee({"un"}), Rangee({"deux"}), Rangee({"trois"})});
    ASSERT_TRUE(liste.isVisible());
    EXPECT_GE(liste.width(), 250);
    // The height fits the rows exactly: their size hints added up, plus 6 pixels around them.
    int hauteur = 6;
    for (int r = 0; r < 3; ++r)
        hauteur += liste.PreteListeChoix()->sizeHintForIndex(liste.PreteListeChoix()->model()->index(r, 0)).height();
    EXPECT_EQ(liste.height(), hauteur);
    // frameGeometry is relative to the field's parent, so the window, not the field, maps it to
    // the screen.
    EXPECT_EQ(liste.pos(), fenetre.mapToGlobal(champ.frameGeometry().bottomLeft()));
    EXPECT_EQ(liste.DonneItemsSelectionnay().size(), 1);
    EXPECT_EQ(liste.DonneItemsSelectionnay().value(0)->text(), "un");
    // The window moves: the shown list follows.
    fenetre.move(fenetre.pos() + QPoint(40, 30));
    champ.move(30, 50);
    // The list does not notice the move by itself here; the signal tells it to take its place
    // again. Once hidden it must stay hidden on the same signal.
    Q_EMIT interface.SignalParentDeplacay();
    EXPECT_EQ(liste.pos(), fenetre.mapToGlobal(champ.frameGeometry().bottomLeft()));
    liste.CacheToi();
    Q_EMIT interface.SignalParentDeplacay();
    EXPECT_FALSE(liste.isVisible());
    // Without the select-first flag nothing is selected.
    ListeChoixFlottante sans(&interface, false, &champ);
    sans.ActualiseListeChoix({Rangee({"un"})});
    EXPECT_TRUE(sans.DonneItemsSelectionnay().isEmpty());
}

// The keys are sent to the field, never to the list, which must react to them without taking the
// focus from the typing.
TEST(ListeChoixFlottante, TouchesDuChampLie)
{
    QWidget fenetre;
    QLineEdit champ(&fenetre);
    fenetre.show();
    champ.setFocus();
    // The interface may be null; the linked field is enough for the keys to work.
    ListeChoixFlottante liste(nullptr, true, &champ);
    QSignalSpy choix(&liste, &ListeChoixFlottante::SignalSelectionListeChoix);
    QSignalSpy fermeture(&liste, &ListeChoixFlottante::SignalFermetureListeChoix);
    liste.ActualiseListeChoix({Rangee({"un", "1"}), Rangee({"deux", "2"}), Rangee({"trois", "3"})});
    // The first row is selected at the start, so down, down, up goes from 0 to 1, 2 and back to 1.
    QTest::keyClick(&champ, Qt::Key_Down);
    QTest::keyClick(&champ, Qt::Key_Down);
    QTest::keyClick(&champ, Qt::Key_Up);
    EXPECT_EQ(liste.PreteListeChoix()->currentIndex().row(), 1);
    EXPECT_FALSE(liste.PreteListeChoix()->hasFocus());
    QTest::keyClick(&champ, Qt::Key_Return);
    ASSERT_EQ(choix.count(), 1);
    auto const items = choix.at(0).at(0).value<QList<std::shared_ptr<QStandardItem>>>();
    // The choice carries the whole row, one item for each column, and not just the current cell.
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0]->text(), "deux");
    EXPECT_EQ(items[1]->text(), "2");
    QTest::keyClick(&champ, Qt::Key_Escape);
    EXPECT_EQ(fermeture.count(), 1);
    EXPECT_FALSE(liste.isVisible());
    // A text that matches no row returns false and announces nothing.
    EXPECT_FALSE(liste.SelectionneItem(QStringLiteral("aucun"), Qt::DisplayRole));
    EXPECT_EQ(choix.count(), 1);
    // "3" stands in the second column, so the search is not limited to the first. It also works
    // after Escape has hidden the list.
    EXPECT_TRUE(liste.SelectionneItem(QStringLiteral("3"), Qt::DisplayRole));
    EXPECT_EQ(choix.count(), 2);
    // The inner view belongs to the list, whereas the linked field does not, even though the list
    // listens to it.
    EXPECT_TRUE(liste.CeQObjectMAppartient(liste.PreteListeChoix()));
    EXPECT_FALSE(liste.CeQObjectMAppartient(&champ));
}

TEST(ListeChoixFlottante, ChoixParDefaut)
{
    struct {
        char const *nom;
        // False excludes the row of the same index from the default choice.
        std::vector<bool> marques;
        QString attendu;
    } const cas[] = {
        {"premiere_libre", {true, true, true}, "r0"},
        {"saute_les_marquees", {false, false, true}, "r2"},
        {"toutes_marquees", {false, false, false}, ""},
    };
    for (auto const &c : cas) {
        SCOPED_TRACE(c.nom);
        QWidget fenetre;
        QLineEdit champ(&fenetre);
        // Created without select-first, so nothing is selected and the activation has to find a
        // default by itself.
        ListeChoixFlottante liste(nullptr, false, &champ);
        QList<QList<QStandardItem *>> rangees;
        for (std::size_t i = 0; i < c.marques.size(); ++i) {
            rangees.append(Rangee({QStringLiteral("r%1").arg(i)}));
            if (!c.marques[i])
                liste.MetsItemSelectionnableParDefaut(rangees.last().first(), false);
        }
        liste.ActualiseListeChoix(rangees);
        QSignalSpy choix(&liste, &ListeChoixFlottante::SignalSelectionListeChoix);
        // Takes the first row that is not excluded: r2 when r0 and r1 are. With every row excluded
        // there is no choice and no signal.
        liste.SelectionneItemActivay();
        if (c.attendu.isEmpty()) {
            EXPECT_EQ(choix.count(), 0);
        } else {
            ASSERT_EQ(choix.count(), 1);
            EXPECT_EQ(choix.at(0).at(0).value<QList<std::shared_ptr<QStandardItem>>>().value(0)->text(), c.attendu);
        }
    }
}

// Joins both halves: typing in a cell is reported, the suggestions given in answer appear, and one
// is picked with the keys while the editor stays open.
TEST(ListeEditableVariantes, ListeDeChoix)
{
    QWidget fenetre;
    InterfaceUtilisantListeChoixFlottante interface;
    auto *liste = new WidgetListeEditableAvecListeChoix(&fenetre, &interface, 1, 0);
    fenetre.resize(300, 300);
    liste->resize(300, 300);
    fenetre.show();
    liste->MetsPlaceHolder(UniChaine(u"Mot"), 0);
    QStringList tapes;
    QObject::connect(liste, &WidgetListeEditableAvecListeChoix::SignalEditionElementCourantModifiay,
                     [&](QString const &t) { tapes << t; });
    QSignalSpy choix(liste, &WidgetListeEditableAvecListeChoix::SignalSelectionListeChoix);
    for (char const *t : {"a", "b"})
        liste->AjouteElement({new QStandardItem(QString::fromUtf8(t))});
    // No selection: the new row goes first.
    liste->DonneBoutonAjouter()->click();
    EXPECT_EQ(liste->DonneElement(0, 0)->text(), "");
    QLineEdit *editeur = liste->DonneEditeurCourant();
    ASSERT_NE(editeur, nullptr);
    EXPECT_EQ(editeur->placeholderText(), "Mot");
    QTest::keyClicks(editeur, QStringLiteral("ab"));
    EXPECT_EQ(tapes, (QStringList{"a", "ab"}));
    // Return without suggestions does nothing.
    QTest::keyClick(editeur, Qt::Key_Return);
    EXPECT_TRUE(editeur->isVisible());
    // The refresh is made between the two calls, as an owner of the list would do it, and the
    // suggestions must be visible after the second.
    liste->DebuteActualisation();
    liste->ActualiseListeChoix({Rangee({"abc"}), Rangee({"abd"})});
    liste->TermineActualisation();
    ASSERT_TRUE(liste->PreteListeChoix()->isVisible());
    // Down moves from the first suggestion, selected on filling, to "abd"; Return then announces
    // it instead of closing the edit.
    QTest::keyClick(editeur, Qt::Key_Down);
    QTest::keyClick(editeur, Qt::Key_Return);
    ASSERT_EQ(choix.count(), 1);
    EXPECT_EQ(choix.at(0).at(0).value<QList<std::shared_ptr<QStandardItem>>>().value(0)->text(), "abd");
    // The editor closes: the suggestions go too.
    editeur->hide();
    EXPECT_FALSE(liste->PreteListeChoix()->isVisible());
    EXPECT_EQ(liste->DonneEditeurCourant(), nullptr);
    // Suggestions without a cell being typed are dropped.
    liste->ActualiseListeChoix({Rangee({"x"})});
    EXPECT_FALSE(liste->PreteListeChoix()->isVisible());
    // The belonging test reaches down to the view inside the floating list, two levels below this
    // widget.
    EXPECT_TRUE(liste->CeQObjectMAppartient(liste->PreteListeChoix()->PreteListeChoix()));
    // With exactly one row selected, a new row goes after it.
    liste->Selectionne(1, 0, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    liste->DonneBoutonAjouter()->click();
    EXPECT_EQ(liste->DonneElement(2, 0)->text(), "");
}
