/*
 * Fills a one-column tree with the dictionaries that ctrlOuvrages reports as listed, and turns row
 * changes and text drops into signals or controller calls. Remplis rebuilds the rows from the
 * controller and reselects the current work's row, so the controller decides what is current and
 * the tree follows. A row change made by keys or mouse goes through PriseNouveauItemSelectionne,
 * which tells ctrlBibliotheque and then asks the window to refresh. Two flags keep these paths
 * from feeding each other: reactionsSelection mutes selections made by the list itself, and
 * remplissageSuspendu blocks a refill during that refresh.
 */
#include "Quorvel/dictionaries/CtrlBibliotheque.h"
#include "Quorvel/works/FenListeOuvrages.h"

#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QVBoxLayout>

#include "Quorvel/cloud-sync/LocalisationApplication.h"
#include "Quorvel/works/FenBibliotheque.h"
#include "Quorvel/preferences/PrefsQt.h"
#include "Quorvel/shell-windows/GestionnaireSelectionFocus.h"
#include "Quorvel/works/ListeOuvrageItemDelegate.h"
#include "libguikit/style/DStyleProxy.h"
#include "libguikit/views/DTreeView.h"

namespace {

constexpr int kRoleCtrl = Qt::UserRole;
// Holds the whole ElementListeOuvrage (nom, result count, description and source), not just a
// name.
constexpr int kRoleNom = Qt::UserRole + 1;
// The work's index in the controller's list. It can be larger than the row number, because null
// and unlisted works get no row.
constexpr int kRolePosition = Qt::UserRole + 3;
constexpr int kRoleType = Qt::UserRole + 4;

// Falls back to Qt's default font when no PrefsQt instance exists yet.
QFont Police(int role)
{
    PrefsQt *prefs = PrefsQt::InstanceSiExiste();
    return prefs != nullptr ? prefs->DonnePolice(role) : QFont();
}

bool EstFleche(int touche)
{
    return touche == Qt::Key_Left || touche == Qt::Key_Up || touche == Qt::Key_Right || touche == Qt::Key_Down;
}

// Reactions to the selection held off while the list selects by itself.
class SansReaction {
public:
    // The initializer binds the member to the caller's flag, and the body then lowers that same
    // flag through the parameter.
    explicit SansReaction(bool &drapeau) : drapeau(drapeau) { drapeau = false; }
    // The flag ends up true whatever it was before, so one guard must not be opened within the
    // scope of another on the same flag.
    ~SansReaction() { drapeau = true; }
    SansReaction(SansReaction const &) = delete;
    SansReaction &operator=(SansReaction const &) = delete;

private:
    bool &drapeau;
};

} // namespace

// Either controller and the window may be null: without ctrlOuvrages the list stays empty, and
// without a window its two connections are skipped.
FenListeOuvrages::FenListeOuvrages(QWidget *parent, FenBibliotheque *fenetre, CtrlOuvragesDictionnaires *ouvrages,
                                   CtrlBibliotheque *bibliotheque)
    : QWidget(parent), ctrlOuvrages(ouvrages), ctrlBibliotheque(bibliotheque), liste(new DTreeView(this)),
      modele(new QStandardItemModel(0, 1, this))
{
    auto *label = new QLabel;
    label->setAutoFillBackground(false);
    label->setFont(Police(5));
    delegue = new ListeOuvrageItemDelegate(liste, label, Police(6), Police(7));

    liste->setObjectName(QStringLiteral("ListeOuvrages"));
    liste->setModel(modele);
    liste->setHeaderHidden(true);
    liste->setRootIsDecorated(false);
    liste->setItemDelegate(delegue);
    liste->setSelectionMode(QAbstractItemView::SingleSelection);
    liste->setSelectionBehavior(QAbstractItemView::SelectRows);
    liste->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    liste->setDragDropMode(QAbstractItemView::DropOnly);
    liste->setProperty(DStyleProxy::DonneNomStyleSelecteurDictionnaires(), true);
    liste->setUniformRowHeights(true);
    liste->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    liste->setMinimumWidth(200);
    if (GestionnaireSelectionFocus *focus = GestionnaireSelectionFocus::Instance())
        focus->AjouteWidget(liste);
    liste->setAcceptDrops(true);
    liste->viewport()->setAcceptDrops(true);

    // The filter sits on both widgets: key presses are taken from either one, while drag events
    // are handled for the viewport alone.
    liste->installEventFilter(this);
    liste->viewport()->installEventFilter(this);
    auto *disposition = new QVBoxLayout(this);
    disposition->setContentsMargins(0, 0, 0, 0);
    disposition->addWidget(liste);

    if (fenetre != nullptr) {
        connect(this, &FenListeOuvrages::SignalArchiveEtatCourant, fenetre, &FenBibliotheque::PriseArchiveTonEtat,
                Qt::UniqueConnection);
        connect(this, &FenListeOuvrages::SignalClavier, fenetre, &FenBibliotheque::PriseClavier,
                Qt::UniqueConnection);
    }
    // Must come after setModel, which gives the view a new selection model; a connection made
    // earlier would listen to the old one.
    connect(liste->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &FenListeOuvrages::PriseNouveauItemSelectionne, Qt::UniqueConnection);
    liste->setAccessibleName(UniChaine(TraduisPourApplication("Liste des dictionnaires")));

    Remplis();
}

FenListeOuvrages::~FenListeOuvrages() = default;

// Gives null for a row out of range, since an invalid index yields an empty QVariant.
CtrlDictionnaires *FenListeOuvrages::CtrlDeLigne(int ligne) const
{
    return modele->index(ligne, 0).data(kRoleCtrl).value<CtrlDictionnaires *>();
}

QorvDefs::eTypeDictionnaire FenListeOuvrages::TypeDeLigne(int ligne) const
{
    CtrlDictionnaires const *ctrl = CtrlDeLigne(ligne);
    return static_cast<QorvDefs::eTypeDictionnaire>(ctrl != nullptr ? ctrl->DonneTypeOuvrage() : 0);
}

// Rebuilds every row, so row numbers and model indexes taken before the call no longer hold. Does
// nothing while a refill is suspended or without a controller.
void FenListeOuvrages::Remplis()
{
    if (remplissageSuspendu || ctrlOuvrages == nullptr)
        return;
    ctrlOuvrages->MetsAJourResumes(nullptr);
    int const typeCourant = ctrlOuvrages->DonneTypeOuvrageCourant();
    modele->clear();
    // clear() drops the column along with the rows, so it is set again here, even for a list that
    // ends up empty.
    modele->setColumnCount(1);
    std::vector<CtrlDictionnaires *> const &ouvrages = ctrlOuvrages->DonneListe();
    for (std::size_t i = 0; i < ouvrages.size(); ++i) {
        CtrlDictionnaires *ctrl = ouvrages[i];
        if (ctrl == nullptr)
            continue;
        int const type = ctrl->DonneTypeOuvrage();
        bool const disponible = ctrlOuvrages->EstOuvrageListe(ctrlOuvrages->DonneCtrlOuvrage(type));
        bool ajoute = false;
        if (disponible) {
            ElementListeOuvrage element;
            element.nom = ctrl->DonneNom(-1);
            element.nbResultats = ctrl->DonneNoSelection();
            element.description = ctrl->DonneResumeAffiche(&element.source);
            auto *item = new QStandardItem;
            item->setEditable(false);
            item->setData(QVariant::fromValue(ctrl), kRoleCtrl);
            item->setData(QVariant::fromValue(element), kRoleNom);
            item->setData(static_cast<unsigned int>(i), kRolePosition);
            item->setData(QVariant::fromValue(static_cast<QorvDefs::eTypeDictionnaire>(type)), kRoleType);
            modele->appendRow(item);
            ajoute = true;
        }
        if (type != typeCourant)
            continue;
        if (ajoute) {
            // The controller already has this work as current; without the guard, each refill
            // would choose it again and ask the window for another refresh.
            SansReaction garde(reactionsSelection);
            liste->selectionModel()->setCurrentIndex(modele->index(modele->rowCount() - 1, 0),
                                                     QItemSelectionModel::ClearAndSelect |
                                                         QItemSelectionModel::Rows);
            liste->setFocus();
        } else {
            // The current work has no row, so no row is left selected and SelectionneOuvrageVoisin
            // will then do nothing.
            liste->selectionModel()->clearSelection();
        }
    }
}

// Painting is held off so that the emptied list is not drawn between the clearing and the refill.
void FenListeOuvrages::Rafraichis()
{
    liste->setUpdatesEnabled(false);
    Remplis();
    liste->setUpdatesEnabled(true);
}

// The choice has to precede the refill, which selects the row of the controller's current type. A
// null ctrl only refreshes the list.
void FenListeOuvrages::MetsOuvrageCourant(CtrlDictionnaires *ctrl)
{
    if (ctrlOuvrages != nullptr)
        if (ctrl != nullptr)
            ctrlOuvrages->ChoisisOuvrage(ctrl->DonneTypeOuvrage());
    Rafraichis();
}

void FenListeOuvrages::PriseNouveauItemSelectionne(QModelIndex indexCourant, QModelIndex)
{
    if (!reactionsSelection || !indexCourant.isValid())
        return;
    CtrlDictionnaires const *ctrl = CtrlDeLigne(indexCourant.row());
    if (ctrl != nullptr && ctrlBibliotheque != nullptr)
        ctrlBibliotheque->ChoisisOuvrageDansListe(ctrl->DonneTypeOuvrage());
    // The window's refresh may ask for the list again: it is rebuilt after.
    remplissageSuspendu = true;
    // A Remplis called from a slot during this signal returns at once, so the rows are not
    // destroyed while the selection change is still being handled.
    emit SignalRafraichirFenetre();
    remplissageSuspendu = false;
    emit SignalDesactiveImpressionSiNecessaire();
    emit SignalDesactiveZoomSiNecessaire();
    liste->setFocus();
}

// Moves down for a direction of zero or more, up otherwise, wrapping at both ends. No guard is
// taken, so the new row is handled like a user's choice.
void FenListeOuvrages::SelectionneOuvrageVoisin(int direction)
{
    QModelIndexList const choisis = liste->selectionModel()->selectedIndexes();
    int const n = modele->rowCount();
    if (choisis.isEmpty() || n == 0)
        return;
    int const depart = choisis.first().row();
    int ligne = depart;
    // One turn at most: when no other row is available, nothing changes.
    for (int pas = 0; pas < n; ++pas) {
        // Adding n keeps the upward step from going negative: with 4 rows, up from row 0 gives (0
        // - 1 + 4) % 4 = 3, and down from row 3 gives 0.
        ligne = direction >= 0 ? (ligne + 1) % n : (ligne - 1 + n) % n;
        if (ligne == depart)
            return;
        CtrlDictionnaires *ctrl = CtrlDeLigne(ligne);
        if (ctrlOuvrages != nullptr && ctrlOuvrages->EstOuvrageListe(ctrl)) {
            liste->selectionModel()->setCurrentIndex(modele->index(ligne, 0), QItemSelectionModel::ClearAndSelect |
                                                                                  QItemSelectionModel::Rows);
            return;
        }
    }
}

// Shows a row as selected without choosing its work in the controller; dragging relies on this to
// move the highlight.
void FenListeOuvrages::SelectionneLigne(int ligne)
{
    SansReaction garde(reactionsSelection);
    liste->selectionModel()->setCurrentIndex(modele->index(ligne, 0),
                                             QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    liste->setFocus();
}

bool FenListeOuvrages::eventFilter(QObject *objet, QEvent *evenement)
{
    if (evenement->type() == QEvent::KeyPress) {
        auto *touche = static_cast<QKeyEvent *>(evenement);
        // Arrows are left to the tree's own navigation. Other keys are signalled too, but the
        // event is not consumed here and still reaches the widget.
        if (!EstFleche(touche->key()))
            emit SignalClavier(touche);
    }
    if (objet != liste->viewport())
        return false;
    switch (evenement->type()) {
    case QEvent::DragEnter: {
        auto *entree = static_cast<QDragEnterEvent *>(evenement);
        if (entree->mimeData() != nullptr && entree->mimeData()->hasFormat(QStringLiteral("text/plain"))) {
            // Remembers the row to go back to if the drag leaves; it is -1 when there is no
            // current row.
            ligneMemorisee = liste->currentIndex().row();
            entree->acceptProposedAction();
        }
        liste->viewport()->update();
        return true;
    }
    case QEvent::DragMove: {
        auto *deplace = static_cast<QDragMoveEvent *>(evenement);
        // Returning true without accepting keeps the tree's own drag handling out of it.
        if (deplace->mimeData() == nullptr || !deplace->mimeData()->hasFormat(QStringLiteral("text/plain")))
            return true;
        QModelIndex const sous = liste->indexAt(deplace->position().toPoint());
        if (sous.isValid())
            SelectionneLigne(sous.row());
        // Accepted even below the last row, because a drop there falls back on the remembered row.
        deplace->acceptProposedAction();
        return true;
    }
    case QEvent::DragLeave:
        if (ligneMemorisee != -1)
            SelectionneLigne(ligneMemorisee);
        liste->viewport()->update();
        return true;
    case QEvent::Drop: {
        auto *depot = static_cast<QDropEvent *>(evenement);
        if (depot->mimeData() != nullptr && depot->mimeData()->hasFormat(QStringLiteral("text/plain"))) {
            QModelIndex const sous = liste->indexAt(depot->position().toPoint());
            // With row 2 current at the drag's entry, a drop on empty space goes to row 2. The
            // range check below rejects -1 and a remembered row that the list no longer has.
            int const ligne = sous.isValid() ? sous.row() : ligneMemorisee;
            if (ligne >= 0 && ligne < modele->rowCount()) {
                SelectionneLigne(ligne);
                // The receiver gets the dropped text with the type of the target row's work; the
                // selection itself, being guarded, has told the controller nothing.
                emit SignalDrop(depot->mimeData()->text(), TypeDeLigne(ligne));
                depot->acceptProposedAction();
            }
        }
        liste->viewport()->update();
        return true;
    }
    default:
        return false;
    }
}
