/*
 * Shows the documents of the window as a two-level tree, with titled section rows above four-cell
 * document rows, and paints the cells itself. Cell 0 holds the icon and the identifier, cell 1 the
 * name and a copy of the record, cell 2 a state icon or a count badge, cell 3 the number of words.
 * The controller supplies the records, and the view hands back selections, renames and dropped
 * files. Changes to the rows go through ActualiseItem, which stops listening to its own model,
 * edits it, listens again, sorts, then restores the selection. The delegate reads what it draws
 * from the roles that RemplisLigne and TrouveOuCreeSection store.
 */
#include "Quorvel/personal-dictionaries-window/VueListeDicosQt.h"

#include <algorithm>

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QTimer>
#include <QUrl>

#include "Quorvel/personal-dictionaries-window/CtrlFenetreDicoPerso.h"
#include "Quorvel/personal-dictionaries-window/FenDicoPersoAbs.h"
#include "Quorvel/personal-dictionaries-window/OrdreNaturel.h"
#include "Quorvel/personal-dictionaries-window/VueListeMotsQt.h"
#include "Quorvel/preferences/PrefsQt.h"
#include "libappgui/gui/DMenu.h"
#include "libguikit/composites/DHeaderView.h"
#include "libguikit/core/TexteRiche.h"

using namespace CstFenetreDicoPerso;

namespace {

// More files than this in one drop is no user's gesture.
constexpr int kMaxFichiersDeposes = 256;

using PtrItem = std::shared_ptr<ItemDicoPerso>;

// Gives null for a missing cell and for one that carries no record, such as a section title or an
// icon cell, so callers only have to test the result.
PtrItem ItemDe(QStandardItem const *cellule)
{
    if (cellule == nullptr)
        return nullptr;
    QVariant const v = cellule->data(kRoleItemDicoPerso);
    return v.canConvert<PtrItem>() ? v.value<PtrItem>() : nullptr;
}

// The record of the row of an item: cell 1 under the same parent.
PtrItem ItemDeLigne(QStandardItem const *cellule)
{
    if (cellule == nullptr)
        return nullptr;
    // An item that has not been put in a model yet has no index, so its row cannot be looked up
    // and the result is null.
    QStandardItemModel const *m = cellule->model();
    if (m == nullptr)
        return nullptr;
    QModelIndex const i = cellule->index();
    return ItemDe(m->itemFromIndex(i.siblingAtColumn(1)));
}

// Orders by section rank, then by natural comparison of the sort keys, then by identifier. A
// record of rank 1 with key "b" thus comes before one of rank 2 with key "a". The identifier gives
// two documents with equal keys a fixed order, whatever order they were added in.
bool EstAvant(ItemDicoPerso const &a, ItemDicoPerso const &b)
{
    if (a.rangSection != b.rangSection)
        return a.rangSection < b.rangSection;
    if (int const r = CompareNaturel(a.cleTri, b.cleTri); r != 0)
        return r < 0;
    return a.identifiant < b.identifiant;
}

// The given font is the fallback for when the preferences object does not exist; asking for it
// here does not create it.
QFont PoliceVue(int role, QFont const &defaut)
{
    if (PrefsQt *prefs = PrefsQt::InstanceSiExiste())
        return prefs->DonnePolice(role);
    return defaut;
}

QString Q(UniChaine const &t) { return QString(t); }
QString Id(nbk::ChaineN const &id) { return QString(UniChaine(id)); }

// True for a character below 0x20 or equal to 0x7f: a tab (0x09) or a line feed counts, a space
// (0x20) does not. An empty string gives false.
bool ContientControle(QString const &s)
{
    return std::any_of(s.begin(), s.end(), [](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7f; });
}

} // namespace

// The model's sort calls this on the cells of column 0, which hold no record. A document row is
// compared through the record in its cell 1. A section has none, so its first child stands for it,
// which orders sections by rank as long as the rows of one section share that rank. If either
// record is missing, the comparison falls back on the sort role's data.
bool DItemVueListeDicos::operator<(QStandardItem const &autre) const
{
    PtrItem a, b;
    if (data(kRoleSection).toBool() && autre.data(kRoleSection).toBool() && hasChildren() && autre.hasChildren()) {
        a = ItemDe(child(0, 1));
        b = ItemDe(autre.child(0, 1));
    } else {
        a = ItemDeLigne(this);
        b = ItemDeLigne(&autre);
    }
    if (a && b)
        return EstAvant(*a, *b);
    return QStandardItem::operator<(autre);
}

// ---- The view ----

VueListeDicosQt::VueListeDicosQt(FenDicoPersoAbs *fenetre) : DTreeView(fenetre), fenetre(fenetre)
{
    qRegisterMetaType<PtrItem>("std::shared_ptr<ItemDicoPerso>");
    setObjectName(QStringLiteral("ListeDicos"));
    setFont(PoliceVue(21, font()));
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    setDropIndicatorShown(false);
    setUniformRowHeights(true);
    menu = new DMenu(this);
    modele = new QStandardItemModel(this);
    // The model takes ownership of the prototype and clones it for cells it creates itself. Rows
    // made by CreeLigne do not go through it.
    modele->setItemPrototype(new DItemVueListeDicos);
    setModel(modele);
    modele->setSortRole(kRoleItemDicoPerso);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setRootIsDecorated(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setAllColumnsShowFocus(false);
    auto *entete = new DHeaderView(Qt::Horizontal, false);
    setHeader(entete);
    entete->hide();
    setExpandsOnDoubleClick(false);
    setFrameStyle(0);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Names are edited on F2 (the rename command) only, never by a click.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // The user can neither open nor close a section, so the code has to do it: ActualiseItem calls
    // expandAll after each change.
    setItemsExpandable(false);
    // Root rows are undecorated, so a section starts at 0 and a document row's first cell 8 pixels
    // in. The delegate's shifts of 8 pixels to the left go with this value; change them together.
    setIndentation(8);
    // The delegate copies the view's font when it is built, so this has to come after setFont.
    setItemDelegate(new ListeDicoDelegate(this, fenetre));
    // Has to come after setModel, which gives the view the selection model that Connecte listens
    // to.
    Connecte();
}

VueListeDicosQt::~VueListeDicosQt()
{
    // The item model is a child of the view and is destroyed after this body has run. Cutting the
    // connections first keeps late signals from reaching slots of a half-destroyed view.
    Deconnecte();
    delete menu;
}

// Null when there is no window or the window has no controller. Callers test for it, and the list
// then stays usable but does nothing.
CtrlFenetreDicoPerso *VueListeDicosQt::Ctrl() const
{
    return fenetre != nullptr ? fenetre->DonneCtrl() : nullptr;
}

// May be called when nothing is connected: disconnecting an empty or already used handle only
// returns false.
void VueListeDicosQt::Deconnecte()
{
    disconnect(connexionSelection);
    disconnect(connexionModele);
}

// Drops the former connections first, so that repeated calls leave one connection for each signal
// and the stored handles match the live ones.
void VueListeDicosQt::Connecte()
{
    Deconnecte();
    connexionSelection = connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
                                 &VueListeDicosQt::PriseSelectionVue, Qt::UniqueConnection);
    connexionModele = connect(modele, &QStandardItemModel::itemChanged, this, &VueListeDicosQt::PriseItemDicoModifiay,
                              Qt::UniqueConnection);
}

// Fills the four cells of a row from a record. Both callers pass cells that are outside the model,
// either new or just taken out, so the many setData calls raise no itemChanged. A list of another
// size is left untouched.
void VueListeDicosQt::RemplisLigne(QList<QStandardItem *> const &c, ItemDicoPerso const &item) const
{
    if (c.size() != 4)
        return;
    QString const nom = Q(item.nom);
    c[0]->setIcon(item.iconeType.EstVide() ? QIcon() : QIcon(Q(item.iconeType)));
    // Cell 0 is the one that identifies the row: selection, search, rename and drop targets read
    // the identifier there. Cells 1 and 3 get an empty string under the same role.
    c[0]->setData(Id(item.identifiant), kRoleIdentifiantDocument);
    c[0]->setData(item.actif, kRoleActif);
    c[0]->setData(nom, Qt::AccessibleTextRole);
    c[0]->setToolTip(item.infobulle.EstVide() ? QString() : Q(RoutinesGeneralesQt::DonneTexteRichePourInfobulle(item.infobulle, true)));
    c[0]->setEditable(false);
    c[1]->setText(nom);
    c[1]->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    c[1]->setData(item.actif, kRoleActif);
    c[1]->setData(QString(), kRoleIdentifiantDocument);
    c[1]->setData(nom, Qt::AccessibleTextRole);
    // The cell keeps its own copy of the record, so later changes to the caller's do not reach it.
    // Sorting reads it, and PriseItemDicoModifiay compares its name with the edited text to tell a
    // rename from other changes.
    c[1]->setData(QVariant::fromValue(std::make_shared<ItemDicoPerso>(item)), kRoleItemDicoPerso);
    c[1]->setFont(font());
    c[1]->setEditable(item.modifiable && !item.glossaire);
    c[2]->setIcon(item.iconeEtat.EstVide() ? QIcon() : QIcon(Q(item.iconeEtat)));
    c[2]->setEditable(false);
    CtrlFenetreDicoPerso *ctrl = Ctrl();
    // The accessible text of this cell is also the number the delegate reads for its badge: 3
    // gives a badge with "3", 0 shows the state icon instead. The controller is not asked about a
    // record without identifier.
    c[2]->setData(static_cast<qulonglong>(ctrl != nullptr && !item.sansIdentifiant
                                              ? ctrl->DonneNombreMotsAPublier(item.identifiant)
                                              : 0),
                  Qt::AccessibleTextRole);
    // The count stays blank, rather than 0, for a document that is no glossary and whose file does
    // not exist.
    c[3]->setText((item.glossaire || item.fichierExiste) ? QString::number(item.nbMots) : QString());
    c[3]->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    c[3]->setData(QString(), kRoleIdentifiantDocument);
    c[3]->setEditable(false);
    for (QStandardItem *cellule : c) {
        // A row without identifier is shown but greyed and cannot be selected, since actions need
        // an identifier to work on.
        cellule->setEnabled(!item.sansIdentifiant);
        cellule->setSelectable(!item.sansIdentifiant);
        cellule->setDropEnabled(false);
        cellule->setDragEnabled(false);
    }
    // Comes last because it overrides what was set above: the name may have been made editable and
    // the count filled in.
    if (item.sansIdentifiant) {
        c[1]->setEditable(false);
        c[3]->setText(QString());
    }
}

// The cells belong to the caller until they are put in a section, which then owns them.
QList<QStandardItem *> VueListeDicosQt::CreeLigne(ItemDicoPerso const &item) const
{
    QList<QStandardItem *> c;
    for (int i = 0; i < 4; ++i)
        c << new DItemVueListeDicos;
    RemplisLigne(c, item);
    return c;
}

// Sections are told apart by their title alone, so records for which the controller gives the same
// title share one section. Without a controller the title is empty and all rows land in a single
// section.
QStandardItem *VueListeDicosQt::TrouveOuCreeSection(ItemDicoPerso const &item)
{
    CtrlFenetreDicoPerso *ctrl = Ctrl();
    QString const titre = ctrl != nullptr ? Q(ctrl->DonneSectionItemDicoPerso(item)) : QString();
    for (int r = 0; r < modele->rowCount(); ++r)
        if (QStandardItem *s = modele->item(r, 0); s != nullptr && s->text() == titre)
            return s;
    QList<QStandardItem *> ligne;
    auto *section = new DItemVueListeDicos(titre);
    section->setData(true, kRoleSection);
    section->setData(QString(), kRoleIdentifiantDocument);
    section->setFont(PoliceVue(28, font()));
    // With no flags at all a title can be neither selected nor edited, which is why
    // NavigueAuClavier steps from section to section itself.
    section->setFlags(Qt::NoItemFlags);
    ligne << section;
    // The three empty cells bring the title row to the same four columns as the document rows.
    for (int i = 0; i < 3; ++i) {
        auto *vide = new DItemVueListeDicos;
        vide->setFlags(Qt::NoItemFlags);
        ligne << vide;
    }
    modele->appendRow(ligne);
    setFirstColumnSpanned(modele->rowCount() - 1, QModelIndex(), true);
    return section;
}

void VueListeDicosQt::AjouteLigne(ItemDicoPerso const &item)
{
    TrouveOuCreeSection(item)->appendRow(CreeLigne(item));
}

// Searches by identifier. Rows without one all store an empty string, so the name then decides:
// asked for an empty identifier and "B", it passes over the row "A" and stops at "B". When nothing
// matches, section and ligne keep their former values. The position found holds only until rows
// are next added, removed or sorted.
bool VueListeDicosQt::TrouveLigne(nbk::ChaineN const &identifiant, UniChaine const &nom, QStandardItem *&section,
                                  int &ligne) const
{
    QString const id = Id(identifiant);
    for (int s = 0; s < modele->rowCount(); ++s) {
        QStandardItem *sec = modele->item(s, 0);
        if (sec == nullptr)
            continue;
        for (int r = 0; r < sec->rowCount(); ++r) {
            QStandardItem const *c0 = sec->child(r, 0);
            QStandardItem const *c1 = sec->child(r, 1);
            if (c0 == nullptr || !c0->data(kRoleIdentifiantDocument).isValid())
                continue;
            if (c0->data(kRoleIdentifiantDocument).toString() != id)
                continue;
            if (!identifiant.EstVide() || (c1 != nullptr && c1->text() == Q(nom))) {
                section = sec;
                ligne = r;
                return true;
            }
        }
    }
    return false;
}

// Rows with an empty identifier are left out, so the result can be shorter than the number of
// selected rows.
std::vector<nbk::ChaineN> VueListeDicosQt::DonneIdentifiantsSelectionnes() const
{
    std::vector<nbk::ChaineN> ids;
    for (QModelIndex const &i : selectionModel()->selectedRows(0)) {
        QVariant const v = i.data(kRoleIdentifiantDocument);
        if (v.isValid() && !v.toString().isEmpty())
            ids.emplace_back(v.toString());
    }
    return ids;
}

void VueListeDicosQt::Actualise(eActionActualisationListe action)
{
    ActualiseItem(action, ItemDicoPerso());
}

void VueListeDicosQt::ActualiseItem(eActionActualisationListe action, ItemDicoPerso const &item)
{
    CtrlFenetreDicoPerso *ctrl = Ctrl();
    // Noted before any row is touched, since removing or taking out rows also removes them from
    // the selection.
    std::vector<nbk::ChaineN> const selectionnes = DonneIdentifiantsSelectionnes();
    // Without this, the changes below would come back through the slots as choices made by the
    // user.
    Deconnecte();
    switch (action) {
    case eModification: {
        // A record flagged vide stands for the whole list, and the controller is asked for all its
        // documents; otherwise only the given record is refreshed. Documents that have no row are
        // skipped, as this action adds none.
        std::vector<ItemDicoPerso> const tous =
            item.vide && ctrl != nullptr ? ctrl->DonneItemsDicoPerso(false) : std::vector<ItemDicoPerso>{item};
        for (ItemDicoPerso const &i : tous) {
            QStandardItem *section = nullptr;
            int ligne = 0;
            if (!TrouveLigne(i.identifiant, i.nom, section, ligne))
                continue;
            // Read before takeRow, which drops the row from the selection.
            bool const choisi = selectionModel()->isRowSelected(ligne, section->index());
            // The cells are taken out, filled and put back at the same place. takeRow hands over
            // their ownership and insertRow gives it back, so nothing between the two may return
            // early.
            QList<QStandardItem *> cellules = section->takeRow(ligne);
            RemplisLigne(cellules, i);
            section->insertRow(ligne, cellules);
            if (choisi)
                selectionModel()->select(section->child(ligne, 0)->index(),
                                         QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        }
        break;
    }
    // No search is made for an existing row, so the caller has to know that the document is not
    // listed yet.
    case eAjout:
        AjouteLigne(item);
        break;
    case eSuppression: {
        QStandardItem *section = nullptr;
        int ligne = 0;
        if (TrouveLigne(item.identifiant, item.nom, section, ligne))
            section->removeRow(ligne);
        break;
    }
    default:
        // The rows that are about to be removed may hold an open name editor, which is closed
        // while its index still exists.
        if (state() == QAbstractItemView::EditingState)
            for (QModelIndex const &i : selectionModel()->selectedIndexes())
                closePersistentEditor(i);
        modele->removeRows(0, modele->rowCount());
        if (ctrl != nullptr)
            for (ItemDicoPerso const &i : ctrl->DonneItemsDicoPerso(false))
                AjouteLigne(i);
        break;
    }
    // Listening resumes here, before the selection is restored, which is why that step needs its
    // own signal blocker.
    Connecte();
    // Rows are appended at the end of their section and sections at the end of the list; opening
    // and sorting then bring them into view and into place.
    expandAll();
    modele->sort(0, Qt::AscendingOrder);
    // Sorting moves the section rows: the span follows the row, not the item.
    for (int r = 0; r < modele->rowCount(); ++r)
        setFirstColumnSpanned(r, QModelIndex(), true);
    header()->setMinimumSectionSize(0);
    // The model gets its columns with its first row, so a list that has been empty from the start
    // has no header sections to set. The name column takes the width that the others leave.
    if (header()->count() > 2) {
        header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
        header()->setSectionResizeMode(1, QHeaderView::Stretch);
        header()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
        header()->setSectionResizeMode(3, QHeaderView::ResizeToContents);
    }
    {
        // Putting the selection back is no choice of the user's.
        QSignalBlocker silence(selectionModel());
        SelectionneDocuments(selectionnes);
    }
    // The blocked selection model does not tell the view about the change either, so the repaint
    // has to be asked for.
    viewport()->update();
}

// Replaces the selection in a single call, so that listeners hear of one change and not of one for
// each row. The Rows flag widens each cell to its whole row, and an empty list clears the
// selection.
void VueListeDicosQt::SelectionneItems(QList<QStandardItem *> const &items)
{
    if (items.isEmpty()) {
        selectionModel()->select(QModelIndex(), QItemSelectionModel::Clear | QItemSelectionModel::Rows);
        return;
    }
    QItemSelection choix;
    for (QStandardItem *i : items)
        choix.select(i->index(), i->index());
    selectionModel()->select(choix, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void VueListeDicosQt::SelectionneDocuments(std::vector<nbk::ChaineN> const &identifiants)
{
    // Stops when the selection is already the wanted one, so that a controller answering
    // PriseSelectionVue with the same documents does not start another round. The comparison also
    // depends on the order.
    if (identifiants == DonneIdentifiantsSelectionnes())
        return;
    for (QModelIndex const &i : selectionModel()->selectedRows(1))
        if (isPersistentEditorOpen(i))
            closePersistentEditor(i);
    QList<QStandardItem *> items;
    CtrlFenetreDicoPerso *ctrl = Ctrl();
    for (nbk::ChaineN const &id : identifiants) {
        // One empty identifier cancels the whole request: {A, empty, B} clears the selection
        // instead of selecting A and B. An unknown document, by contrast, is only passed over.
        if (id.EstVide()) {
            items.clear();
            break;
        }
        ItemDicoPerso const item = ctrl != nullptr ? ctrl->DonneItemDicoPersoPourIdentifiant(id) : ItemDicoPerso();
        QStandardItem *section = nullptr;
        int ligne = 0;
        if (!item.vide && TrouveLigne(item.identifiant, item.nom, section, ligne))
            items << section->child(ligne, 0);
    }
    SelectionneItems(items);
}

// Does nothing when the controller does not know the document or it has no row. The editor opens
// only if RemplisLigne made the name cell editable.
void VueListeDicosQt::EditeNomDocument(nbk::ChaineN const &identifiant)
{
    CtrlFenetreDicoPerso *ctrl = Ctrl();
    if (ctrl == nullptr)
        return;
    ItemDicoPerso const item = ctrl->DonneItemDicoPersoPourIdentifiant(identifiant);
    QStandardItem *section = nullptr;
    int ligne = 0;
    if (item.vide || !TrouveLigne(item.identifiant, item.nom, section, ligne))
        return;
    QModelIndex const index = modele->index(ligne, 1, section->index());
    // NoUpdate makes the name cell current without touching the selection, so the controller is
    // not told of a new choice.
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
    edit(index);
}

void VueListeDicosQt::PriseItemDicoModifiay(QStandardItem *item)
{
    // Only the name cell of a document row matters here; section titles have no parent item.
    if (item == nullptr || item->column() != 1 || item->parent() == nullptr)
        return;
    QStandardItem const *c0 = item->parent()->child(item->row(), 0);
    QString const id = c0 != nullptr ? c0->data(kRoleIdentifiantDocument).toString() : QString();
    CtrlFenetreDicoPerso *ctrl = Ctrl();
    if (id.isEmpty() || ctrl == nullptr)
        return;
    nbk::ChaineN const identifiant(id);
    QString const nom = item->data(Qt::EditRole).toString();
    // A change of the cell's other data, or an edit that kept the name, is
    // no rename.
    if (PtrItem const avant = ItemDe(item); avant && Q(avant->nom) == nom)
        return;
    // The controller refuses a name that cannot be one; the row then shows
    // the document's own name again. It may rebuild the list, which the
    // editor being committed cannot outlive: the rename waits for the editor
    // to close.
    QPointer<VueListeDicosQt> const vue(this);
    // The identifier and the name are captured by value, not the item, because the list may be
    // rebuilt and its items deleted before the timer fires.
    QTimer::singleShot(0, this, [vue, identifiant, nom] {
        if (!vue)
            return;
        CtrlFenetreDicoPerso *c = vue->Ctrl();
        if (c != nullptr && !c->RenommeDocument(identifiant, UniChaine(nom)))
            vue->Actualise(eModification);
    });
}

// The arguments give only the difference from the former selection, so the full list of
// identifiers is read again and sent.
void VueListeDicosQt::PriseSelectionVue(QItemSelection const &, QItemSelection const &)
{
    if (CtrlFenetreDicoPerso *ctrl = Ctrl())
        ctrl->MetsDocumentsSelectionnes(DonneIdentifiantsSelectionnes(), false);
    viewport()->update();
}

// ---- Keys and menu ----

bool VueListeDicosQt::NavigueAuClavier(int touche)
{
    // Moves the selection one row, crossing into the neighbouring section at either end. With 3
    // rows in section 0, Up from row 0 of section 1 finds no row -1 and goes to row 2 of section
    // 0; Down from there finds no row 3 and goes back to row 0 of section 1. Returns false only
    // when nothing is selected, which leaves the key to the base class.
    QModelIndexList const choisis = selectionModel()->selectedRows(0);
    if (choisis.isEmpty())
        return false;
    QModelIndex const dernier = choisis.last();
    QModelIndex const parent = dernier.parent();
    int const r = dernier.row();
    QModelIndex cible;
    if (touche == Qt::Key_Up) {
        cible = modele->index(r - 1, 0, parent);
        if (!cible.isValid() && parent.isValid() && parent.row() > 0) {
            QModelIndex const avant = modele->index(parent.row() - 1, 0);
            cible = modele->index(modele->rowCount(avant) - 1, 0, avant);
        }
    } else {
        cible = modele->index(r + 1, 0, parent);
        if (!cible.isValid() && parent.isValid() && parent.row() + 1 < modele->rowCount()) {
            QModelIndex const apres = modele->index(parent.row() + 1, 0);
            cible = modele->index(0, 0, apres);
        }
    }
    // At either end of the list, or before a row that cannot be selected, the selection stays put
    // but the key counts as handled, so the base class does not move anything.
    if (!cible.isValid() || !(cible.flags() & Qt::ItemIsSelectable))
        return true;
    selectionModel()->select(cible, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    return true;
}

void VueListeDicosQt::keyPressEvent(QKeyEvent *evenement)
{
    if ((evenement->key() == Qt::Key_Up || evenement->key() == Qt::Key_Down) &&
        evenement->modifiers() == Qt::NoModifier && NavigueAuClavier(evenement->key())) {
        evenement->accept();
        return;
    }
    // The rename goes through the controller's action instead of opening the editor directly.
    // While a name is being edited, the key is left to the base class.
    if (evenement->key() == Qt::Key_F2 && state() != QAbstractItemView::EditingState) {
        if (CtrlFenetreDicoPerso *ctrl = Ctrl()) {
            ctrl->FaireAction(kActionRenommer);
            evenement->accept();
            return;
        }
    }
    DTreeView::keyPressEvent(evenement);
}

// Keeps the active actions and tidies the separators: none at the start and no two in a row. With
// A, separator, inactive B, separator, C, the second separator finds one already last in the list
// and is dropped, which gives A, separator, C. Without bit 1 in drapeaux the result is empty.
std::vector<int> VueListeDicosQt::DonneActionsMenuContextuel(int drapeaux) const
{
    std::vector<int> gardees;
    if (fenetre == nullptr)
        return gardees;
    std::vector<int> const toutes = drapeaux & 1 ? FenDicoPersoAbs::DonneActionsMenuFichier() : std::vector<int>{};
    for (size_t i = 0; i < toutes.size(); ++i) {
        int const a = toutes[i];
        if (a == kActionSeparateur) {
            if (!gardees.empty() && gardees.back() != kActionSeparateur && (i == 0 || toutes[i - 1] != kActionSeparateur))
                gardees.push_back(a);
        } else if (fenetre->ActionEstActive(static_cast<eActionDicoPerso>(a))) {
            gardees.push_back(a);
        }
    }
    // A menu does not end on a separator.
    while (!gardees.empty() && gardees.back() == kActionSeparateur)
        gardees.pop_back();
    return gardees;
}

// One menu, owned by the view, is emptied and refilled on each call; the caller must not delete
// it.
QMenu *VueListeDicosQt::DonneMenuContextuel()
{
    CtrlFenetreDicoPerso *ctrl = Ctrl();
    menu->clear();
    if (ctrl == nullptr)
        return menu;
    // Both updates come before the list of actions is built, since that list leaves out the ones
    // that are not active.
    ctrl->MetsAJourActionSupprimerDocuments();
    ctrl->MetsAJourActionExporter();
    int drapeaux = 1;
    Qt::KeyboardModifiers const m = QApplication::keyboardModifiers();
    if (m & Qt::AltModifier)
        drapeaux += 2;
    if (m & Qt::ShiftModifier)
        drapeaux += 4;
    for (int a : DonneActionsMenuContextuel(drapeaux)) {
        if (a == kActionSeparateur) {
            menu->addSeparator();
            continue;
        }
        if (QAction *action = fenetre->DonneAction(a)) {
            action->setText(QString(ctrl->DonneLibelleAction(a, true)));
            menu->addAction(action);
        }
    }
    return menu;
}

// popup returns at once, while the menu is still open, so the menu has to be a member and not a
// local object. An empty one is not shown.
void VueListeDicosQt::contextMenuEvent(QContextMenuEvent *evenement)
{
    QMenu *m = DonneMenuContextuel();
    if (m != nullptr && !m->actions().isEmpty())
        m->popup(evenement->globalPos());
    evenement->accept();
}

// ---- Drops ----

QStringList VueListeDicosQt::FichiersAcceptables(QMimeData const *donnees) const
{
    // All or nothing: one remote, missing or unsuitable file makes the whole drop unacceptable, so
    // an empty result means refusal and a drop is never taken in part.
    CtrlFenetreDicoPerso *ctrl = Ctrl();
    if (ctrl == nullptr || donnees == nullptr || !donnees->hasUrls() || !ctrl->PermetAjoutDocuments())
        return {};
    QList<QUrl> const urls = donnees->urls();
    // 256 files are still accepted, 257 are refused before any of them is looked up on disk.
    if (urls.isEmpty() || urls.size() > kMaxFichiersDeposes)
        return {};
    QStringList extensions;
    for (UniChaine const &e : ctrl->DonneExtensionsDepot())
        extensions << QString(e);
    QStringList fichiers;
    for (QUrl const &url : urls) {
        if (!url.isLocalFile())
            return {};
        QString const chemin = url.toLocalFile();
        // Folders fail isFile. Only the last part of the suffix counts, so "a.tar.gz" is tested as
        // "gz". It is put in lower case while the controller's extensions are compared as they
        // come, so those have to be in lower case.
        QFileInfo const info(chemin);
        if (chemin.isEmpty() || ContientControle(chemin) || !info.isFile() ||
            !extensions.contains(info.suffix().toLower()))
            return {};
        fichiers << chemin;
    }
    return fichiers;
}

// Takes an index in any column and asks the controller for the current record rather than using
// the copy in the cell. Empty space below the rows and section titles give a default record, which
// dragMoveEvent sorts out by its vide flag.
ItemDicoPerso VueListeDicosQt::DonneItemDicoPersoPourIndex(QModelIndex const &index) const
{
    CtrlFenetreDicoPerso *ctrl = Ctrl();
    if (!index.isValid() || ctrl == nullptr)
        return {};
    QString const id = index.siblingAtColumn(0).data(kRoleIdentifiantDocument).toString();
    if (id.isEmpty())
        return {};
    return ctrl->DonneItemDicoPersoPourIdentifiant(nbk::ChaineN(id));
}

void VueListeDicosQt::dragEnterEvent(QDragEnterEvent *evenement)
{
    QMimeData const *donnees = evenement->mimeData();
    // URLs are tested first, so a drag that carries them is judged as files only, even if it also
    // holds words.
    if (donnees != nullptr && donnees->hasUrls()) {
        if (evenement->proposedAction() == Qt::CopyAction && !FichiersAcceptables(donnees).isEmpty())
            evenement->acceptProposedAction();
        else
            evenement->ignore();
        return;
    }
    // Words are accepted on entry, whatever lies under the pointer; dragMoveEvent then judges each
    // target. The empty identifier in the signal means that there is no target yet.
    if (VueListeMotsQt::EstGlisserDeMots(donnees)) {
        evenement->acceptProposedAction();
        emit SignalDropEffectuay(QString());
        return;
    }
    evenement->ignore();
}

void VueListeDicosQt::dragMoveEvent(QDragMoveEvent *evenement)
{
    QMimeData const *donnees = evenement->mimeData();
    if (donnees != nullptr && donnees->hasUrls()) {
        if (evenement->proposedAction() == Qt::CopyAction && !FichiersAcceptables(donnees).isEmpty()) {
            evenement->setDropAction(Qt::CopyAction);
            evenement->accept();
        } else {
            evenement->ignore();
        }
        return;
    }
    CtrlFenetreDicoPerso *ctrl = Ctrl();
    if (ctrl == nullptr || !VueListeMotsQt::EstGlisserDeMots(donnees)) {
        evenement->ignore();
        return;
    }
    ItemDicoPerso const cible = DonneItemDicoPersoPourIndex(indexAt(evenement->position().toPoint()));
    // The words' own document, as the controller knows it, not as the drag says.
    nbk::ChaineN const source = VueListeMotsQt::DonneDocumentGlisser(donnees);
    bool accepte = false;
    // Words of a protected selection may be copied but not moved. Otherwise the target has to be a
    // known, writable document with an identifier, no glossary, other than the source and of the
    // same type.
    if (ctrl->SelectionEstProtegee() && evenement->dropAction() != Qt::CopyAction)
        accepte = false;
    else
        accepte = !source.EstVide() && !cible.vide && !cible.lectureSeule && !cible.sansIdentifiant &&
                  !cible.glossaire && cible.identifiant != source &&
                  DonneTypeDocument(source) == DonneTypeDocument(cible.identifiant);
    if (accepte) {
        // The action the user chose (Ctrl for a copy) stays the drop's.
        evenement->accept();
        // The signal names the accepted target at each move, and carries an empty identifier as
        // soon as the pointer is over a place that refuses the words.
        emit SignalDropEffectuay(Id(cible.identifiant));
    } else {
        evenement->ignore();
        emit SignalDropEffectuay(QString());
    }
}

void VueListeDicosQt::dropEvent(QDropEvent *evenement)
{
    QMimeData const *donnees = evenement->mimeData();
    CtrlFenetreDicoPerso *ctrl = Ctrl();
    if (donnees != nullptr && donnees->hasUrls()) {
        // The files are checked again at the drop, because the controller's permission and the
        // files on disk may have changed since the drag came in.
        QStringList const fichiers = FichiersAcceptables(donnees);
        if (ctrl == nullptr || fichiers.isEmpty() || evenement->proposedAction() != Qt::CopyAction) {
            evenement->ignore();
            return;
        }
        evenement->acceptProposedAction();
        std::vector<UniChemin> chemins;
        for (QString const &f : fichiers)
            chemins.emplace_back(UniChaine(f));
        ctrl->AjouteFichiersDocuments(chemins);
        return;
    }
    if (VueListeMotsQt::EstGlisserDeMots(donnees)) {
        // The word list carries the copy or move out when its drag ends.
        evenement->accept();
        return;
    }
    evenement->ignore();
}

// ---- The delegate ----

ListeDicoDelegate::ListeDicoDelegate(VueListeDicosQt *vue, FenDicoPersoAbs *fenetre)
    : DDeleguayGenerique(vue), police(vue->font()), vue(vue), fenetre(fenetre)
{
}

// The left edge moves 8 pixels out, as the painted name does, so the text does not jump when
// editing starts. From a base geometry with left 40, top 100 and height 24, the editor ends up
// with left 32, top 102 and height 20.
void ListeDicoDelegate::updateEditorGeometry(QWidget *editeur, QStyleOptionViewItem const &option,
                                             QModelIndex const &index) const
{
    DDeleguayGenerique::updateEditorGeometry(editeur, option, index);
    QRect r = editeur->geometry();
    r.setTop(r.top() + 2);
    r.setBottom(r.bottom() - 2);
    r.setLeft(r.left() - 8);
    editeur->setGeometry(r);
}

void ListeDicoDelegate::paint(QPainter *peintre, QStyleOptionViewItem const &optionDonnee, QModelIndex const &index) const
{
    peintre->save();
    QStyleOptionViewItem option(optionDonnee);
    initStyleOption(&option, index);
    // Text and icon are kept aside and removed from the option, so that the style draws only the
    // background and the selection. The code below then places them itself; leaving them in would
    // draw them twice.
    QString const texte = option.text;
    QIcon const icone = option.icon;
    option.text.clear();
    option.icon = QIcon();
    bool const section = index.data(kRoleSection).toBool();
    QVariant const vActif = index.data(kRoleActif);
    // A cell without the role, such as a section title, counts as active and is not greyed.
    bool const actif = !vActif.isValid() || vActif.toBool();
    // The row is always drawn as in an active window. Focus is added according to the view the
    // window calls active, in addition to what Qt reports.
    option.state |= QStyle::State_Active;
    if (fenetre != nullptr && fenetre->DonneVueActive() == vue)
        option.state |= QStyle::State_HasFocus;
    QStyle *style = option.widget != nullptr ? option.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &option, peintre, option.widget);

    auto dessineTexte = [&](QRect const &r, QFont const &f) {
        peintre->setFont(f);
        peintre->setPen(actif ? option.palette.color(QPalette::Text) : QColor(Qt::gray));
        // A name that is too wide for its cell is cut at the right with an ellipsis.
        QString const coupe = QFontMetrics(f).elidedText(texte, Qt::ElideRight, r.width());
        peintre->drawText(r, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, coupe);
    };
    QRect rect = option.rect;
    // A section title uses the font stored in its cell and skips the column cases. This early
    // return needs its own restore to match the save at the top.
    if (section) {
        dessineTexte(rect, index.data(Qt::FontRole).value<QFont>());
        peintre->restore();
        return;
    }
    switch (index.column()) {
    case 0: {
        // Takes back the tree's indentation, so that the icon is centred in the full width of the
        // column.
        rect.translate(-8, 0);
        QRect const r = QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, option.decorationSize, rect);
        icone.paint(peintre, r, Qt::AlignCenter, actif ? QIcon::Active : QIcon::Disabled, QIcon::Off);
        break;
    }
    case 1:
        rect.setLeft(rect.left() - 8);
        dessineTexte(rect, police);
        break;
    case 2: {
        qulonglong const n = index.data(Qt::AccessibleTextRole).toULongLong();
        QRect r = style->subElementRect(QStyle::SE_ItemViewItemDecoration, &option, option.widget);
        // When the style reserves no room for an icon, a 16-pixel square centred in height is
        // used: in a row with top 100 and height 24 it starts at 104.
        if (r.isEmpty())
            r = QRect(rect.left(), rect.top() + (rect.height() - 16) / 2, 16, 16);
        r.setRight(r.right() + 3);
        // A count other than zero replaces the state icon with a badge; the two are never drawn
        // together.
        if (n != 0) {
            peintre->save();
            peintre->setRenderHint(QPainter::Antialiasing);
            QPainterPath chemin;
            chemin.addRoundedRect(QRectF(r), 6, 6);
            peintre->setPen(Qt::transparent);
            peintre->fillPath(chemin, CouleurFondBadge());
            QFont gras = QApplication::font();
            gras.setBold(true);
            peintre->setFont(gras);
            peintre->setPen(CouleurTexteBadge());
            peintre->drawText(r, Qt::AlignCenter, QString::number(n));
            peintre->restore();
        } else {
            // The icon's square takes its side from the decoration height, so a wider decoration
            // size does not stretch its frame.
            QRect const ri(r.left() + 3, r.top(), option.decorationSize.height(), option.decorationSize.height());
            icone.paint(peintre, ri, Qt::AlignCenter, QIcon::Normal, QIcon::Off);
        }
        break;
    }
    default: {
        peintre->save();
        peintre->setPen(actif ? QColor(Qt::darkGray) : QColor(Qt::gray));
        // The number is right-aligned and moved 3 pixels in from the edge. The string comes from
        // the copy made before the option was emptied.
        QRect const r = style->subElementRect(QStyle::SE_ItemViewItemText, &option, option.widget).translated(-3, 0);
        peintre->drawText(r, Qt::AlignRight | Qt::AlignVCenter, texte);
        peintre->restore();
        break;
    }
    }
    peintre->restore();
}
