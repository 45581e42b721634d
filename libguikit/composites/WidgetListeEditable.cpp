/*
 * Shows an editable table above a footer of buttons, and keeps row changes, selection and signals
 * consistent. The add button inserts a row and opens its editor; a committed cell comes back from
 * the model through a queued signal to PriseElementModifiay, which validates it, removes the row
 * if the text is empty, or moves on to the next column. The remove button and the delete keys both
 * emit SignalSuppression, handled by RetireSelection. The other classes build on this base to add
 * check boxes, rows reordered by drag or arrow buttons, and a floating list of choices tied to the
 * open editor.
 */
#include "libguikit/composites/WidgetListeEditable.h"

#include <algorithm>

#include <QApplication>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QScrollBar>
#include <QStyleOption>
#include <QToolButton>
#include <QVBoxLayout>

#include "libguikit/composites/ListeChoixFlottante.h"
#include "libguikit/core/LocalisationGui.h"
#include "libguikit/core/RoutinesGeneralesQt.h"

namespace {

constexpr ChaineLocalisable kAjouterRangee("Ajouter", "", "GUI");
constexpr ChaineLocalisable kRetirerRangee("Retirer", "", "GUI");

QToolButton *BoutonPiedListeEditable(QWidget *parent, QString const &icone)
{
    auto *bouton = new QToolButton(parent);
    bouton->setAutoRaise(true);
    // MetsNombreDeRangeesVisibles uses this height as its measure, so changing it changes list
    // heights too.
    bouton->setFixedSize(24, 24);
    bouton->setIcon(RoutinesGeneralesQt::IconeDeFichier(icone));
    return bouton;
}

} // namespace

// Keeps the horizontal placement and centres the editor vertically at the font height plus 2,
// leaving at least a pixel on both sides. A cell at 100, 30 high, with a 16 pixel font gives a
// height of 18 and a top of 106; a cell 16 high limits it to 14.
QRect DelegayWidgetListeEditable::GeometrieEditeur(QRect const &placee, QRect const &cellule, int hauteurPolice)
{
    int const hauteur = qMin(hauteurPolice + 2, cellule.height() - 2);
    QRect r = placee;
    // Moving the top keeps the bottom edge and so alters the height, which is why the height is
    // set afterwards.
    r.setTop(cellule.top() + (cellule.height() - hauteur) / 2);
    r.setHeight(hauteur);
    return r;
}

void DelegayWidgetListeEditable::updateEditorGeometry(QWidget *editeur, QStyleOptionViewItem const &option,
                                                       QModelIndex const &index) const
{
    // The base class first finds the horizontal room left beside a check box or icon; only the
    // vertical part is then replaced.
    QStyledItemDelegate::updateEditorGeometry(editeur, option, index);
    QFontMetrics const mesures(option.font);
    editeur->setGeometry(GeometrieEditeur(editeur->geometry(), option.rect, mesures.ascent() + mesures.descent()));
}

// The upper half of a row means before it and the lower half after it: on row 2, 20 pixels high,
// an offset of 9 gives 2 and an offset of 10 gives 3. Empty space gives −1, which the standard
// model's drop takes as the end.
int BrenmarTreeViewPrive::RangeeDeDepot(QPoint const &position) const
{
    QModelIndex const index = indexAt(position);
    if (!index.isValid())
        return -1;
    QRect const rect = visualRect(index);
    return index.row() + (position.y() - rect.top() >= rect.height() / 2 ? 1 : 0);
}

bool BrenmarTreeViewPrive::DeposeRangeesInternes(QMimeData const *donnees, Qt::DropAction action,
                                                 QPoint const &position)
{
    if (model() == nullptr || donnees == nullptr)
        return false;
    // Column 0 and the root parent are imposed whatever cell is under the pointer, so the row is
    // inserted whole at the top level instead of shifted sideways or nested in another.
    return model()->dropMimeData(donnees, action, RangeeDeDepot(position), 0, QModelIndex());
}

void BrenmarTreeViewPrive::dropEvent(QDropEvent *evenement)
{
    // A drag from elsewhere keeps the ordinary handling; only a move within this view needs the
    // computed row.
    if (evenement->source() != this) {
        DTreeView::dropEvent(evenement);
        return;
    }
    if (DeposeRangeesInternes(evenement->mimeData(), evenement->dropAction(), evenement->position().toPoint())) {
        // The view takes the dragged rows out of their old place.
        evenement->setDropAction(evenement->proposedAction());
        evenement->accept();
    } else {
        evenement->ignore();
    }
    // The base dropEvent, which normally ends the drag state, is not called for an internal move,
    // so that is done here for accepted and refused drops alike.
    stopAutoScroll();
    setState(NoState);
    viewport()->update();
}

bool BrenmarStandardItemModelPrive::setData(QModelIndex const &index, QVariant const &valeur, int role)
{
    // An edit cannot blank a cell that already shows text: the old text stays and no change is
    // signalled. A cell that is still empty lets the empty value through, and other roles are not
    // restricted.
    if (role == Qt::EditRole && valeur.toString().isEmpty() && !index.data(Qt::DisplayRole).toString().isEmpty())
        return false;
    return QStandardItemModel::setData(index, valeur, role);
}

// Builds the view, the model and the footer, then connects them. The list takes ownership of the
// validators, one per column in column order, and deletes them in its destructor.
WidgetListeEditable::WidgetListeEditable(QWidget *parent, int nbColonnes, bool editable, bool avecBoutonAjouter,
                                         QList<QValidator *> validateurs, bool insereApresSelection)
    : QFrame(parent), validateurs(std::move(validateurs)), insereApresSelection(insereApresSelection),
      editable(editable)
{
    setFocusPolicy(Qt::NoFocus);
    auto *disposition = new QVBoxLayout(this);
    RoutinesGeneralesQt::EnleveMargesDuLayout(disposition);
    vue = new BrenmarTreeViewPrive(this);
    vue->setItemDelegate(new DelegayWidgetListeEditable(vue));
    // Giving the focus to this widget gives it to the view, since the frame itself accepts none.
    setFocusProxy(vue);
    // At least one column is kept, whatever the caller asks for.
    modele = new BrenmarStandardItemModelPrive(0, qMax(nbColonnes, 1), vue);
    vue->setModel(modele);
    vue->setSelectionBehavior(QAbstractItemView::SelectRows);
    vue->setSelectionMode(QAbstractItemView::ExtendedSelection);
    vue->setRootIsDecorated(false);
    vue->setIndentation(0);
    vue->setAllColumnsShowFocus(false);
    vue->setSortingEnabled(false);
    vue->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // The view's own header, made a plain one (fixed sections, the last one
    // not stretched): a new header would be a second one made and thrown away.
    QHeaderView *entete = vue->header();
    entete->setSectionsMovable(false);
    entete->setStretchLastSection(false);
    entete->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    entete->setSortIndicatorShown(true);
    entete->setSectionsClickable(true);
    entete->setSortIndicator(0, Qt::AscendingOrder);
    // The filter gives this class the view's deletion and Escape keys; the buttons are watched as
    // well, for focus and enabled changes.
    vue->installEventFilter(this);
    vue->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(modele, &QAbstractItemModel::dataChanged, this,
            qOverload<QModelIndex const &, QModelIndex const &>(&WidgetListeEditable::PriseElementModifiay));
    connect(modele, &QAbstractItemModel::rowsRemoved, this,
            qOverload<>(&WidgetListeEditable::PriseElementModifiay));
    connect(vue->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &WidgetListeEditable::SignalSelectionChangay);
    connect(vue->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &WidgetListeEditable::PriseActualiseEtatBoutonSupprimer);
    // Queued because the handler may remove the row or open another editor, which must not happen
    // while the model is still storing the value being committed.
    connect(this, &WidgetListeEditable::SignalEditionTerminay, this,
            qOverload<QModelIndex const &, QString const &>(&WidgetListeEditable::PriseElementModifiay),
            Qt::QueuedConnection);
    connect(vue, &QWidget::customContextMenuRequested, this, [this](QPoint const &position) {
        QModelIndex const index = vue->indexAt(position);
        // A right click below the last row produces no menu signal. The items passed on still
        // belong to the model, and a cell that was never filled gives a null entry.
        if (!index.isValid())
            return;
        QList<QStandardItem *> items;
        for (int c = 0; c < modele->columnCount(); ++c)
            items.append(modele->item(index.row(), c));
        Q_EMIT SignalMenuContextuel(items, vue->viewport()->mapToGlobal(position));
    });
    disposition->addWidget(vue);
    auto *pied = new QFrame(this);
    layoutPied = new QHBoxLayout(pied);
    layoutPied->setContentsMargins(0, 0, 0, 0);
    // Without this button boutonAjouter stays null, and the remove button alone makes up the
    // footer.
    if (avecBoutonAjouter) {
        boutonAjouter = BoutonPiedListeEditable(pied, QStringLiteral(":/Images/plus.png"));
        boutonAjouter->setAccessibleName(LocaliserPourGui(kAjouterRangee));
        connect(boutonAjouter, &QToolButton::clicked, this, &WidgetListeEditable::PriseBoutonAjouter);
        boutonAjouter->installEventFilter(this);
        layoutPied->addWidget(boutonAjouter);
    }
    layoutPied->addSpacing(2);
    boutonRetirer = BoutonPiedListeEditable(pied, QStringLiteral(":/Images/moins.png"));
    boutonRetirer->setAccessibleName(LocaliserPourGui(kRetirerRangee));
    // Nothing is selected at first; selectionChanged then keeps the button in step.
    boutonRetirer->setEnabled(false);
    connect(boutonRetirer, &QToolButton::clicked, this, &WidgetListeEditable::SignalSuppression);
    boutonRetirer->installEventFilter(this);
    layoutPied->addWidget(boutonRetirer);
    layoutPied->addStretch();
    disposition->addWidget(pied);
    // Removal goes through the signal, so the button and the keyboard follow the same path.
    connect(this, &WidgetListeEditable::SignalSuppression, this, &WidgetListeEditable::RetireSelection);
    // With insertion after the selection, AjouteElement does the scrolling itself.
    if (!insereApresSelection)
        connect(this, &WidgetListeEditable::SignalAjout, vue, &QTreeView::scrollToBottom);
}

WidgetListeEditable::~WidgetListeEditable()
{
    qDeleteAll(validateurs);
    // The default row is never put in the model, so the list has to free its items itself.
    qDeleteAll(rangeeParDefaut);
}

QStandardItem *WidgetListeEditable::CreeItem() const
{
    auto *item = new QStandardItem;
    item->setEditable(editable);
    return item;
}

UniChaine WidgetListeEditable::DonnePlaceHolder(int)
{
    return {};
}

void WidgetListeEditable::MetsEditeur(QLineEdit *editeur)
{
    editeurCourant = editeur;
}

QModelIndex WidgetListeEditable::AjouteElement(QList<QStandardItem *> items)
{
    // The end is only a request: with insertion after the selection, a single selected row still
    // decides the place.
    return AjouteElement(std::move(items), modele->rowCount());
}

// The model takes ownership of the items, and the index returned is that of the first column,
// invalid when the row is empty or begins with a null item.
QModelIndex WidgetListeEditable::AjouteElement(QList<QStandardItem *> items, int rangee)
{
    if (insereApresSelection) {
        std::list<int> const selection = DonneRangeesSelectionnay();
        // Exactly one selected row overrides the requested place: with row 2 selected the new one
        // becomes row 3. With none or several, the request stands.
        if (selection.size() == 1)
            rangee = selection.front() + 1;
    }
    // Bounds the request to the existing rows, the row count itself meaning the end.
    rangee = qBound(0, rangee, modele->rowCount());
    for (QStandardItem *item : items)
        if (item != nullptr)
            item->setEditable(editable);
    modele->invisibleRootItem()->insertRow(rangee, items);
    if (insereApresSelection)
        vue->scrollToBottom();
    return items.isEmpty() || items.first() == nullptr ? QModelIndex() : items.first()->index();
}

// Turns each cell's pairs of role and value into one item. The items belong to nobody until they
// are inserted or kept as the default row.
QList<QStandardItem *> WidgetListeEditable::ConstruisRangee(ValeursRangee const &valeurs) const
{
    QList<QStandardItem *> items;
    for (ValeursCellule const &cellule : valeurs) {
        QStandardItem *item = CreeItem();
        for (auto const &paire : cellule)
            item->setData(paire.first, paire.second);
        items.append(item);
    }
    return items;
}

void WidgetListeEditable::AjouteElement(ValeursRangee const &valeurs)
{
    AjouteElement(ConstruisRangee(valeurs));
}

// The old template is freed before being replaced. PriseBoutonAjouter copies from it, so the
// template itself never enters the model.
void WidgetListeEditable::MetsValeursParDefaut(ValeursRangee const &valeurs)
{
    qDeleteAll(rangeeParDefaut);
    rangeeParDefaut = ConstruisRangee(valeurs);
}

void WidgetListeEditable::MetsElement(QModelIndex const &index, QVariant const &valeur)
{
    // Written under the edit role, so it follows the rules of a typed value: blanking a filled
    // cell is refused, and a change goes through validation.
    modele->setData(index, valeur, Qt::EditRole);
}

QStandardItem *WidgetListeEditable::DonneElement(int rangee, int colonne) const
{
    return modele->item(rangee, colonne);
}

int WidgetListeEditable::DonneNbRangee() const
{
    return modele->rowCount();
}

// The lists are copies but the items still belong to the model: the caller must not delete them,
// and a cell never filled appears as null.
QList<QList<QStandardItem *>> WidgetListeEditable::DonneListeStandardItems() const
{
    QList<QList<QStandardItem *>> rangees;
    for (int r = 0; r < modele->rowCount(); ++r) {
        QList<QStandardItem *> items;
        for (int c = 0; c < modele->columnCount(); ++c)
            items.append(modele->item(r, c));
        rangees.append(items);
    }
    return rangees;
}

bool WidgetListeEditable::RetireRangee(int rangee, bool avecSignal)
{
    if (rangee < 0 || rangee >= modele->rowCount())
        return false;
    // The row is detached first, which already emits SignalElementsModifiay through rowsRemoved.
    // Listeners of SignalRangeeSupprimay then see a model without the row while its items are
    // still alive.
    QList<QStandardItem *> const items = modele->takeRow(rangee);
    if (avecSignal)
        Q_EMIT SignalRangeeSupprimay(items, rangee);
    // The items die right after the signal, so a listener has to copy what it wants to keep.
    qDeleteAll(items);
    return true;
}

void WidgetListeEditable::Vide(bool avecSignal)
{
    // Going from the end keeps the remaining row numbers valid, so each signal carries the number
    // the row really had.
    for (int r = modele->rowCount() - 1; r >= 0; --r)
        RetireRangee(r, avecSignal);
}

QModelIndexList WidgetListeEditable::DonneElementsSelectionnays() const
{
    // Counts a row only when all its columns are selected, unlike DonneRangeesSelectionnay, for
    // which one selected cell is enough.
    return vue->selectionModel()->selectedRows(0);
}

// Returns each row once, in the order the selection lists it and not sorted: cells in rows 4, 4,
// 1, 1 give 4 then 1. Callers that need an order must sort.
std::list<int> WidgetListeEditable::DonneRangeesSelectionnay() const
{
    std::list<int> rangees;
    for (QModelIndex const &i : vue->selectionModel()->selectedIndexes())
        if (std::find(rangees.begin(), rangees.end(), i.row()) == rangees.end())
            rangees.push_back(i.row());
    return rangees;
}

void WidgetListeEditable::Selectionne(int rangee, int colonne, QItemSelectionModel::SelectionFlags drapeaux)
{
    vue->selectionModel()->select(modele->index(rangee, colonne), drapeaux);
}

void WidgetListeEditable::VideSelection()
{
    vue->selectionModel()->clearSelection();
}

// A given header is installed before the titles so that the resize modes apply to it.
void WidgetListeEditable::MetsEntete(QHeaderView *entete, nbk::ListeT<UniChaine> titres,
                                     nbk::ListeT<QHeaderView::ResizeMode> const &modes, bool triActif)
{
    if (entete != nullptr)
        vue->setHeader(entete);
    ActualiseEntete(titres, modes, triActif);
    // Hidden last, because ActualiseEntete shows the header again as soon as there are titles.
    if (entete == nullptr)
        vue->header()->hide();
}

void WidgetListeEditable::ActualiseEntete(nbk::ListeT<UniChaine> const &titres,
                                          nbk::ListeT<QHeaderView::ResizeMode> const &modes, bool triActif)
{
    QStringList libelles;
    for (UniChaine const &t : titres)
        libelles << QString(t);
    modele->setHorizontalHeaderLabels(libelles);
    QHeaderView *entete = vue->header();
    for (int i = 0; i < libelles.size(); ++i) {
        // Columns without a mode stretch: three titles with one mode use it for the first and
        // stretch the other two.
        QHeaderView::ResizeMode const mode =
            modes.Taille() == 0 ? QHeaderView::Stretch
                                : (static_cast<std::size_t>(i) < modes.Taille() ? modes[static_cast<std::size_t>(i)]
                                                                                : QHeaderView::Stretch);
        // Setting a mode on a section the header does not have is not allowed, hence the check.
        if (i < entete->count())
            entete->setSectionResizeMode(i, mode);
    }
    entete->setHidden(libelles.isEmpty());
    vue->setSortingEnabled(triActif);
}

QHeaderView *WidgetListeEditable::DonneEntete() const
{
    return vue->header();
}

int WidgetListeEditable::DonneLargeurColonne(int const &colonne) const
{
    return vue->columnWidth(colonne);
}

void WidgetListeEditable::MetsLargeurColonneFixe(int colonne, int largeur)
{
    if (colonne < 0 || colonne >= modele->columnCount())
        return;
    // The mode comes first: a stretched section is sized by the header, which would not keep the
    // width set below.
    vue->header()->setSectionResizeMode(colonne, QHeaderView::Fixed);
    vue->setColumnWidth(colonne, largeur);
}

void WidgetListeEditable::ToggleAffichageDeColonne(int const &colonne, bool const &cachee)
{
    vue->setColumnHidden(colonne, cachee);
}

void WidgetListeEditable::Trier(int colonne, Qt::SortOrder ordre)
{
    if (colonne < 0 || colonne >= modele->columnCount())
        return;
    // Moving the indicator sorts the rows only while sorting is enabled on the view; otherwise
    // only the mark changes.
    vue->header()->setSortIndicator(colonne, ordre);
}

void WidgetListeEditable::MetsDeleguaySurColonne(int const &colonne, QAbstractItemDelegate *delegue)
{
    // The view does not own the delegate, so the caller has to keep it alive as long as the view
    // uses it.
    vue->setItemDelegateForColumn(colonne, delegue);
}

void WidgetListeEditable::MetsHauteurListeFixe(int hauteur)
{
    vue->setFixedHeight(hauteur);
}

void WidgetListeEditable::MetsNombreDeRangeesVisibles(int const &nombre)
{
    // A list without add button measures its rows by the remove button.
    QToolButton const *mesure = boutonAjouter != nullptr ? boutonAjouter : boutonRetirer;
    // A hidden header takes no room, so it adds nothing to the height.
    int const entete = vue->header()->isHidden() ? 0 : vue->header()->sizeHint().height() - 6;
    vue->setFixedHeight(mesure->height() + (nombre - 1) * vue->contentsRect().height() + entete);
}

void WidgetListeEditable::MetsUtilisateurPeutChangerValeur(bool peut)
{
    // Disables the buttons along with the view; eventFilter then clears the selection.
    setEnabled(peut);
}

// Builds a row, inserts it, selects it and opens its first cell. The order matters: the editor
// opens on a selected row, InitialiseEditeur looks for the editor that has just taken the focus,
// and listeners of SignalAjout find everything in place.
void WidgetListeEditable::PriseBoutonAjouter()
{
    QList<QStandardItem *> items;
    if (rangeeParDefaut.isEmpty()) {
        // Without a default row only the first column gets an item; the others stay empty until
        // they are edited.
        items.append(CreeItem());
    } else {
        for (QStandardItem const *defaut : std::as_const(rangeeParDefaut)) {
            QStandardItem *item = CreeItem();
            // Only the displayed text is taken from the template; check state and flags come from
            // CreeItem.
            item->setData(defaut->data(Qt::DisplayRole), Qt::DisplayRole);
            items.append(item);
        }
    }
    // This is the top or the end, unless insertion after the selection applies.
    QModelIndex const index = AjouteElement(items, ajouteALaFin ? modele->rowCount() : 0);
    vue->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    if (editable)
        vue->edit(index);
    InitialiseEditeur();
    Q_EMIT SignalAjout();
}

void WidgetListeEditable::InitialiseEditeur()
{
    // Looks for the editor through the focus, because the view creates it and does not hand it
    // over.
    auto *editeur = qobject_cast<QLineEdit *>(focusWidget());
    // An editor already known is left alone, otherwise its text changes would be connected, and
    // then signalled, twice.
    if (editeur == nullptr || editeur == editeurCourant)
        return;
    MetsEditeur(editeur);
    editeur->installEventFilter(this);
    QModelIndex const courant = vue->currentIndex();
    editeur->setPlaceholderText(DonnePlaceHolder(courant.isValid() ? courant.column() : 0));
    // Keeps the whole placeholder readable even in a narrow column.
    editeur->setMinimumWidth(QFontMetrics(font()).horizontalAdvance(editeur->placeholderText()) + 10);
    connect(editeur, &QLineEdit::textChanged, this, &WidgetListeEditable::SignalEdition);
}

void WidgetListeEditable::PriseElementModifiay(QModelIndex const &haut, QModelIndex const &bas)
{
    // A change spanning several cells is not one finished edit and is ignored. The empty old text
    // makes a non-empty value count as modified.
    if (haut == bas)
        Q_EMIT SignalEditionTerminay(haut, QString());
}

// Handles a finished cell in order: correction by the validator, removal of the row if empty,
// signal of the change, then move to the right. An old text equal to the current one, as sent on
// Escape, skips the signal but not the other steps.
void WidgetListeEditable::PriseElementModifiay(QModelIndex const &index, QString const &ancienTexte)
{
    QStandardItem *item = modele->itemFromIndex(index);
    if (item == nullptr)
        return;
    // Columns beyond the list of validators accept any text.
    QValidator *validateur = index.column() < validateurs.size() ? validateurs[index.column()] : nullptr;
    if (validateur != nullptr) {
        QString texte = item->text();
        int position = 0;
        if (validateur->validate(texte, position) != QValidator::Acceptable) {
            QString corrige = item->text();
            validateur->fixup(corrige);
            // A validator that cannot correct the text leaves it as typed.
            if (corrige != item->text()) {
                // Storing the corrected text changes the model, which brings the cell back here
                // through the queued signal; stopping now avoids handling the same edit twice.
                item->setText(corrige);
                return;
            }
        }
    }
    int const rangee = index.row();
    int const colonne = index.column();
    // An empty cell takes its whole row with it, whatever its column. The item is deleted by this
    // call, so nothing may use it afterwards.
    if (item->text().isEmpty()) {
        RetireRangee(rangee, true);
        return;
    }
    if (item->text() != ancienTexte)
        Q_EMIT SignalElementsModifiay();
    QModelIndex const droite = modele->index(rangee, colonne + 1);
    // The last column has no neighbour, and the edit ends there.
    if (droite.isValid()) {
        vue->selectionModel()->setCurrentIndex(droite,
                                               QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        // The next editor opens only on an empty cell, so filling a new row of two columns flows
        // from the first to the second, while correcting a filled row does not reopen its
        // neighbour.
        if (droite.data(Qt::DisplayRole).toString().isEmpty()) {
            vue->closePersistentEditor(index);
            if (editable)
                vue->edit(droite);
        }
    }
}

void WidgetListeEditable::PriseElementModifiay()
{
    Q_EMIT SignalElementsModifiay();
}

void WidgetListeEditable::PriseActualiseEtatBoutonSupprimer()
{
    boutonRetirer->setEnabled(vue->selectionModel()->hasSelection());
}

// Removes the selected rows and leaves a neighbour selected, so that pressing the key repeatedly
// goes on deleting.
void WidgetListeEditable::RetireSelection()
{
    std::list<int> const rangees = DonneRangeesSelectionnay();
    if (rangees.empty())
        return;
    int const premiere = rangees.front();
    // The selection is emptied first, so that it does not move and notify while the rows
    // disappear.
    vue->selectionModel()->clearSelection();
    std::vector<int> triees(rangees.begin(), rangees.end());
    // Highest first: removing row 1 before row 4 would turn row 4 into row 3.
    std::sort(triees.begin(), triees.end(), std::greater<>());
    for (int r : triees)
        RetireRangee(r, true);
    if (modele->rowCount() > 0) {
        // Takes the row above the first one listed, within what remains: removing row 3 selects
        // row 2, and removing row 0 selects the new row 0.
        int const aSelectionner = qBound(0, premiere - 1, modele->rowCount() - 1);
        vue->selectionModel()->select(modele->index(aSelectionner, 0),
                                      QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    boutonRetirer->setEnabled(vue->selectionModel()->hasSelection());
}

// Moves only the first row listed, one place up or down, and does nothing at either end. The items
// themselves are moved, so their data and pointers stay valid.
void WidgetListeEditable::PriseBougeElementSelectionner(bool estVersLeHaut)
{
    std::list<int> const rangees = DonneRangeesSelectionnay();
    if (rangees.empty())
        return;
    int const depart = rangees.front();
    int const arrivee = depart + (estVersLeHaut ? -1 : 1);
    if (arrivee < 0 || arrivee >= modele->rowCount())
        return;
    QList<QStandardItem *> const items = modele->takeRow(depart);
    // The destination counts rows after the removal: taking row 2 out brings row 3 to place 2, and
    // inserting at 3 puts the moved row below it.
    modele->insertRow(arrivee, items);
    vue->selectionModel()->clearCurrentIndex();
    // Selecting the row again at its new place lets selectionChanged update the buttons for that
    // position.
    vue->selectionModel()->clearSelection();
    QModelIndex const index = modele->index(arrivee, 0);
    vue->selectionModel()->select(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    vue->selectionModel()->setCurrentIndex(index, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    // Taking the row out has already sent this signal while the row was absent; this one comes
    // with the final order.
    Q_EMIT SignalElementsModifiay();
}

// Receives the events of the view, the footer buttons and each editor adopted by
// InitialiseEditeur.
bool WidgetListeEditable::eventFilter(QObject *objet, QEvent *evenement)
{
    if (objet == vue && evenement->type() == QEvent::KeyRelease && vue->selectionModel()->hasSelection()) {
        auto *touche = static_cast<QKeyEvent *>(evenement);
        if (touche->key() == Qt::Key_Escape) {
            QModelIndexList const selection = DonneElementsSelectionnays();
            // With a single cell selected in a table of several columns no complete row is found,
            // so the first selected cell is used.
            QModelIndex const premier = selection.isEmpty() ? vue->selectionModel()->selectedIndexes().value(0)
                                                            : selection.first();
            QStandardItem const *item = modele->itemFromIndex(premier);
            // The current text is passed as the old one, so Escape does not report a modification;
            // a row left empty is still removed by the handler.
            Q_EMIT SignalEditionTerminay(premier, item != nullptr ? item->text() : QString());
        } else if ((touche->key() == Qt::Key_Backspace || touche->key() == Qt::Key_Delete) &&
                   boutonRetirer->isEnabled() && (editeurCourant == nullptr || !editeurCourant->isVisible())) {
            Q_EMIT SignalSuppression();
            return true;
        }
    }
    // Focus leaving a watched widget may have gone to an editor the view opened by itself, for
    // instance on a double click; it is adopted here.
    if (evenement->type() == QEvent::FocusOut)
        InitialiseEditeur();
    // A disabled list keeps no selection, which also disables its remove button.
    if (evenement->type() == QEvent::EnabledChange && !isEnabled())
        vue->selectionModel()->clearSelection();
    return QFrame::eventFilter(objet, evenement);
}

WidgetListeEditableCochable::WidgetListeEditableCochable(QWidget *parent, int nbColonnes)
    : WidgetListeEditable(parent, nbColonnes, true, true, {}, true)
{
}

WidgetListeEditableCochable::~WidgetListeEditableCochable() = default;

QStandardItem *WidgetListeEditableCochable::CreeItem() const
{
    QStandardItem *item = WidgetListeEditable::CreeItem();
    // Gives the item a box that starts unchecked.
    item->setCheckable(true);
    item->setCheckState(Qt::Unchecked);
    return item;
}

void BrenmarStyleDropLigneComplete::drawPrimitive(PrimitiveElement element, QStyleOption const *option,
                                                  QPainter *peintre, QWidget const *widget) const
{
    // Widens the drop mark to the full widget, so it announces a whole row rather than the cell
    // under the pointer. The option is constant, hence the copy; an empty rectangle means there is
    // no mark to draw and is passed on unchanged.
    if (element == QStyle::PE_IndicatorItemViewItemDrop && option != nullptr && !option->rect.isNull()) {
        QStyleOption copie(*option);
        copie.rect.setLeft(0);
        if (widget != nullptr)
            copie.rect.setRight(widget->width());
        QProxyStyle::drawPrimitive(element, &copie, peintre, widget);
        return;
    }
    QProxyStyle::drawPrimitive(element, option, peintre, widget);
}

// Turns the list into one ordered by hand: sorting is off, one row is selected at a time, and rows
// move by dragging or with the optional arrow buttons.
WidgetListeEditableDragAndDrop::WidgetListeEditableDragAndDrop(QWidget *parent, int nbColonnes, bool editable,
                                                               bool avecBoutonAjouter, QList<QValidator *> validateurs,
                                                               bool insereApresSelection,
                                                               bool avecBoutonsMonterDescendre)
    : WidgetListeEditable(parent, nbColonnes, editable, avecBoutonAjouter, std::move(validateurs),
                          insereApresSelection),
      styleDepot(std::make_unique<BrenmarStyleDropLigneComplete>(style()->name()))
{
    // A widget does not own its style, so styleDepot keeps it alive. It wraps the current style by
    // name, which leaves the rest of the look unchanged.
    vue->setStyle(styleDepot.get());
    // Column −1 removes the sort, which would otherwise undo the order chosen by the user.
    vue->sortByColumn(-1, Qt::AscendingOrder);
    vue->header()->setSortIndicatorShown(false);
    vue->header()->setSectionsClickable(false);
    vue->setDragEnabled(true);
    vue->setDefaultDropAction(Qt::MoveAction);
    vue->setDropIndicatorShown(true);
    vue->setDragDropMode(QAbstractItemView::InternalMove);
    vue->setSelectionMode(QAbstractItemView::SingleSelection);
    if (avecBoutonsMonterDescendre) {
        // The arrows go right after the remove button and before the stretch. With an add button,
        // a space and the remove button at 0, 1 and 2, the up button, a space, the down button and
        // a space take places 3 to 6.
        int const apresRetirer = layoutPied->indexOf(boutonRetirer) + 1;
        boutonMonter = BoutonPiedListeEditable(this, QStringLiteral(":/Images/PrismeFlecheHaut.png"));
        boutonDescendre = BoutonPiedListeEditable(this, QStringLiteral(":/Images/PrismeFlecheBas.png"));
        layoutPied->insertWidget(apresRetirer, boutonMonter);
        layoutPied->insertSpacing(apresRetirer + 1, 2);
        layoutPied->insertWidget(apresRetirer + 2, boutonDescendre);
        layoutPied->insertSpacing(apresRetirer + 3, 2);
        for (QToolButton *b : {boutonMonter, boutonDescendre}) {
            b->installEventFilter(this);
            // No row is selected yet; the two slots connected below enable the buttons.
            b->setEnabled(false);
        }
        connect(boutonMonter, &QToolButton::clicked, this, [this] { PriseBougeElementSelectionner(true); });
        connect(boutonDescendre, &QToolButton::clicked, this, [this] { PriseBougeElementSelectionner(false); });
        connect(vue->selectionModel(), &QItemSelectionModel::selectionChanged, this,
                &WidgetListeEditableDragAndDrop::PriseActualiseEtatBoutonMonterDeUneLigne, Qt::UniqueConnection);
        connect(vue->selectionModel(), &QItemSelectionModel::selectionChanged, this,
                &WidgetListeEditableDragAndDrop::PriseActualiseEtatBoutonDescendreDeUneLigne, Qt::UniqueConnection);
    }
}

WidgetListeEditableDragAndDrop::~WidgetListeEditableDragAndDrop()
{
    // The view must not draw with the style once it is gone.
    vue->setStyle(nullptr);
}

QStandardItem *WidgetListeEditableDragAndDrop::CreeItem() const
{
    QStandardItem *item = WidgetListeEditable::CreeItem();
    // Items refuse drops onto themselves, so a dragged row lands between rows and cannot become
    // the child of another.
    item->setFlags(item->flags() & ~Qt::ItemIsDropEnabled);
    return item;
}

void WidgetListeEditableDragAndDrop::ActualiseEntete(nbk::ListeT<UniChaine> const &titres,
                                                     nbk::ListeT<QHeaderView::ResizeMode> const &modes, bool)
{
    // The requested sorting is ignored, because it would rearrange the rows the user has placed.
    WidgetListeEditable::ActualiseEntete(titres, modes, false);
}

void WidgetListeEditableDragAndDrop::PriseActualiseEtatBoutonMonterDeUneLigne()
{
    if (boutonMonter == nullptr)
        return;
    std::list<int> const rangees = DonneRangeesSelectionnay();
    // The first row cannot go higher.
    boutonMonter->setEnabled(!rangees.empty() && rangees.front() != 0);
}

void WidgetListeEditableDragAndDrop::PriseActualiseEtatBoutonDescendreDeUneLigne()
{
    if (boutonDescendre == nullptr)
        return;
    std::list<int> const rangees = DonneRangeesSelectionnay();
    // The last row cannot go lower; with single selection the last row listed is the selected one.
    boutonDescendre->setEnabled(!rangees.empty() && rangees.back() != modele->rowCount() - 1);
}

// Connects the list to a floating list of choices that follows the open editor. Closing either
// side goes through SignalFermetureEditeur, so both end together.
WidgetListeEditableAvecListeChoix::WidgetListeEditableAvecListeChoix(
    QWidget *parent, InterfaceUtilisantListeChoixFlottante const *interface, int nbColonnes, int quatrieme)
    : WidgetListeEditable(parent, nbColonnes, true, true, {}, true), quatrieme(quatrieme),
      listeChoix(std::make_unique<ListeChoixFlottante>(interface, true, this, this))
{
    // New rows go to the top, unless one row is selected, in which case they go below it.
    ajouteALaFin = false;
    connect(this, &WidgetListeEditable::SignalEdition, this,
            &WidgetListeEditableAvecListeChoix::SignalEditionElementCourantModifiay);
    // The view opens no editor by itself on a click or a key; explicit calls to edit still work.
    vue->setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(listeChoix.get(), &ListeChoixFlottante::SignalFermetureListeChoix, this,
            &WidgetListeEditable::SignalFermetureEditeur);
    connect(listeChoix.get(), &ListeChoixFlottante::SignalSelectionListeChoix, this,
            &WidgetListeEditableAvecListeChoix::SignalSelectionListeChoix);
    connect(this, &WidgetListeEditable::SignalFermetureEditeur, this, [this] {
        vue->closePersistentEditor(vue->currentIndex());
        listeChoix->CacheToi();
        // Forgetting the editor ties the floating list back to this widget and lets the next
        // editor be adopted.
        MetsEditeur(nullptr);
    });
    connect(this, &WidgetListeEditable::SignalAjout, listeChoix.get(), &ListeChoixFlottante::EnleveSelection);
}

WidgetListeEditableAvecListeChoix::~WidgetListeEditableAvecListeChoix()
{
    // The floating list watches the editors of this list: it goes first.
    listeChoix.reset();
}

void WidgetListeEditableAvecListeChoix::MetsPlaceHolder(UniChaine const &texte, int colonne)
{
    if (colonne < 0)
        return;
    // Fills the gap with empty texts: setting column 2 first creates entries 0 to 2, and columns 0
    // and 1 stay without a placeholder.
    while (placeHolders.size() <= colonne)
        placeHolders.append(UniChaine());
    placeHolders[colonne] = texte;
}

UniChaine WidgetListeEditableAvecListeChoix::DonnePlaceHolder(int colonne)
{
    return colonne >= 0 && colonne < placeHolders.size() ? placeHolders[colonne] : UniChaine();
}

void WidgetListeEditableAvecListeChoix::MetsEditeur(QLineEdit *editeur)
{
    WidgetListeEditable::MetsEditeur(editeur);
    // The floating list is tied to the editor while one is open, and otherwise to this widget, so
    // it is not left tied to an editor that has been given up.
    listeChoix->MetsWidgetLiay(editeur != nullptr ? static_cast<QWidget *>(editeur) : this);
}

void WidgetListeEditableAvecListeChoix::MetsDelegue(QStyledItemDelegate *delegue)
{
    listeChoix->MetsDelegue(delegue);
}

void WidgetListeEditableAvecListeChoix::DebuteActualisation()
{
    listeChoix->DebuteActualisation();
}

void WidgetListeEditableAvecListeChoix::TermineActualisation()
{
    listeChoix->TermineActualisation();
}

// Takes ownership of the items. Choices that arrive once no editor is open have nowhere to go and
// are deleted here, so the caller must not use them afterwards.
void WidgetListeEditableAvecListeChoix::ActualiseListeChoix(QList<QList<QStandardItem *>> rangees)
{
    if (editeurCourant == nullptr) {
        for (QList<QStandardItem *> const &r : rangees)
            qDeleteAll(r);
        return;
    }
    listeChoix->ActualiseListeChoix(std::move(rangees));
}

bool WidgetListeEditableAvecListeChoix::CeQObjectMAppartient(QObject const *objet) const
{
    return objet == this || listeChoix->CeQObjectMAppartient(objet);
}

void WidgetListeEditableAvecListeChoix::moveEvent(QMoveEvent *evenement)
{
    // The floating list does not move along with this widget, so its position is recomputed.
    listeChoix->ActualisePosListeChoix();
    WidgetListeEditable::moveEvent(evenement);
}

bool WidgetListeEditableAvecListeChoix::eventFilter(QObject *objet, QEvent *evenement)
{
    // Read once at the start, because the calls below can change it.
    bool const listeVisible = listeChoix->isVisible();
    if (objet != nullptr && objet == editeurCourant.data()) {
        if (evenement->type() == QEvent::KeyPress) {
            int const touche = static_cast<QKeyEvent *>(evenement)->key();
            // With no choices on screen, Enter is swallowed before it reaches the editor. With the
            // list visible the press goes on to the base filter.
            if ((touche == Qt::Key_Return || touche == Qt::Key_Enter) && !listeVisible)
                return true;
        } else if (evenement->type() == QEvent::Hide) {
            // An editor hidden for whatever reason also closes the floating list.
            Q_EMIT SignalFermetureEditeur();
        }
    } else if (evenement->type() == QEvent::KeyPress && listeVisible) {
        auto *touche = static_cast<QKeyEvent *>(evenement);
        switch (touche->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Up:
        case Qt::Key_Down: {
            touche->ignore();
            // A separate event is sent to the list, so its handling does not alter the one being
            // filtered.
            QKeyEvent copie(touche->type(), touche->key(), touche->modifiers(), touche->text());
            QApplication::sendEvent(listeChoix->PreteListeChoix(), &copie);
            return true;
        }
        default:
            break;
        }
    } else if (evenement->type() == QEvent::KeyRelease &&
               static_cast<QKeyEvent *>(evenement)->key() == Qt::Key_Escape) {
        // Escape drops the highlighted choice, then the base filter still handles the key for the
        // row.
        listeChoix->EnleveSelection();
    }
    return WidgetListeEditable::eventFilter(objet, evenement);
}
