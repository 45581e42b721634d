/*
 * Lets the user pick one editor from a sorted two-column table and hand a publication over to that
 * person through the controller. The constructor builds the table and asks the service for the
 * editors; the answer is moved to the main queue, then emitted as a signal whose slot fills the
 * model. A chosen row is turned into an editor by the id stored in its items, since the sort proxy
 * moves rows about. During a transfer the busy flag and the disabled widgets hold off a second
 * one, until QuitteOccupe undoes both.
 */
#include "Quorvel/personal-dictionary-editor/FenAttribuer.h"

#include <QApplication>
#include <QCursor>
#include <QDialogButtonBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

#include "Quorvel/cloud-sync/LocalisationApplication.h"
#include "Quorvel/cloud-sync/ServiceNuvaris.h"
#include "Quorvel/personal-dictionaries-window/BlocsFilPrincipal.h"
#include "Quorvel/personal-dictionaries-window/CtrlFenetreDicoPerso.h"
#include "Quorvel/personal-dictionaries-window/TextesFenetreDicoPerso.h"
#include "Quorvel/personal-dictionary-editor/FenDicoPersoQt.h"
#include "libappgui/gui/RoutinesQuorvelQtGui.h"
#include "libcorekit/foundation/FileOperations.h"
#include "libguikit/core/RoutinesGeneralesQt.h"
#include "libguikit/style/DStyleProxy.h"
#include "libguikit/views/LigneSurvolee.h"

namespace Tx = textes_fen_dico_perso;

namespace {

QString Tr(char const *texte) { return TraduisPourApplication(texte); }

using dico_perso::SurFilPrincipal;

} // namespace

// The dialog is also the QObject parent, which is what frees the delegate: a view does not own the
// delegate set on it.
FenAttribuerTexteDelegate::FenAttribuerTexteDelegate(FenAttribuer *dialogue_)
    : QStyledItemDelegate(dialogue_), dialogue(dialogue_)
{
}

// Works on a copy of the option whose hover flag follows the dialog's hovered row instead of the
// cell under the mouse, so the two cells of a row light up together.
void FenAttribuerTexteDelegate::paint(QPainter *painter, QStyleOptionViewItem const &option,
                                      QModelIndex const &index) const
{
    QStyleOptionViewItem o(option);
    if (dialogue != nullptr && index.row() == dialogue->DonneLigneSurvolee())
        o.state |= QStyle::State_MouseOver;
    else
        o.state &= ~QStyle::State_MouseOver;
    // With two columns, column 0 is Beginning and column 1 is End, so the style draws them as one
    // continuous row.
    int const dernier = index.model() != nullptr ? index.model()->columnCount() - 1 : 0;
    o.viewItemPosition = index.column() == 0          ? QStyleOptionViewItem::Beginning
                         : index.column() == dernier ? QStyleOptionViewItem::End
                                                     : QStyleOptionViewItem::Middle;
    QStyledItemDelegate::paint(painter, o, index);
    // Drawn after the base class so that the mark lies over the cell's background, and in column 0
    // so that a row gets a single mark.
    if (index.column() == 0 && (option.state & QStyle::State_Selected))
        DStyleProxy::DessineSelecteurAccentListe(painter, option, dialogue, QPalette().color(QPalette::Highlight));
}

FenAttribuer::FenAttribuer(CtrlFenetreDicoPerso *ctrl_, QWidget *parent, Qt::WindowFlags drapeaux)
    : QDialog(parent, drapeaux), ctrl(ctrl_)
{
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setStyleSheet(RoutinesQuorvelQtGui::FeuilleDeStyle(RoutinesQuorvelQtGui::kFeuilleListePanneauPublication, QFont(), true));
    auto *disposition = new QVBoxLayout(this);
    RoutinesGeneralesQt::EnleveMargesDuLayout(disposition);
    setWindowTitle(ctrl != nullptr ? QString(ctrl->DonneTitreAttribution()) : QString());
    setMinimumSize(500, 250);
    resize(minimumSize());

    vue = new QTableView(this);
    modele = new QStandardItemModel(0, 2, vue);
    tri = new QSortFilterProxyModel(vue);
    // Sign-in names that differ in case or accents sort next to each other, by the user's locale.
    tri->setSortCaseSensitivity(Qt::CaseInsensitive);
    tri->setSortLocaleAware(true);
    tri->setSourceModel(modele);
    vue->setModel(tri);
    vue->setSelectionBehavior(QAbstractItemView::SelectRows);
    vue->setSelectionMode(QAbstractItemView::SingleSelection);
    vue->verticalHeader()->hide();
    vue->setEditTriggers(QAbstractItemView::NoEditTriggers);
    vue->setWordWrap(false);
    vue->setSortingEnabled(true);
    vue->setShowGrid(false);
    vue->setItemDelegate(new FenAttribuerTexteDelegate(this));
    modele->setHorizontalHeaderLabels({Tr(Tx::kColonneIdentifiant), Tr(Tx::kColonneNom)});
    QHeaderView *entete = vue->horizontalHeader();
    entete->setSectionResizeMode(0, QHeaderView::Interactive);
    entete->setSectionResizeMode(1, QHeaderView::Stretch);
    entete->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    entete->setHighlightSections(false);
    // Without tracking, the viewport gets mouse moves only while a button is held, and the hovered
    // row would not follow the pointer.
    vue->viewport()->setMouseTracking(true);
    // Mouse events reach the viewport, not the table itself, so the filter sits there.
    vue->viewport()->installEventFilter(this);
    disposition->addWidget(vue);
    // Both signals are connected before the request goes out, so that the answer finds its slot.
    connect(this, &FenAttribuer::SignalChargementUtilisateurFini, this, &FenAttribuer::PriseChargementUtilisateurFini,
            Qt::UniqueConnection);
    connect(this, &FenAttribuer::SignalPublicationReussi, this, &FenAttribuer::PrisePublicationReussi,
            Qt::UniqueConnection);
    PeuplerListeUtilisateur();

    auto *cadre = new QFrame(this);
    cadre->setObjectName(QStringLiteral("FrameBoutons"));
    auto *dispositionBas = new QHBoxLayout(cadre);
    boutons = new QDialogButtonBox(cadre);
    QPushButton *annuler = boutons->addButton(Tr("Annuler"), QDialogButtonBox::RejectRole);
    connect(annuler, &QPushButton::clicked, this, &FenAttribuer::PriseAnnuler);
    boutonAttribuer = boutons->addButton(Tr(Tx::kBoutonAttribuerPoints), QDialogButtonBox::AcceptRole);
    boutonAttribuer->setEnabled(false);
    disconnect(boutons, &QDialogButtonBox::accepted, this, nullptr);
    // The click leads to PriseAttribuer and not to accept(): the dialog must stay open until the
    // transfer has succeeded.
    connect(boutonAttribuer, &QPushButton::clicked, this, &FenAttribuer::PriseAttribuer);
    dispositionBas->addWidget(boutons);
    disposition->addWidget(cadre);
    // The selection model is the one setModel installed, so this connection has to come after it.
    // With no current row the button is disabled.
    connect(vue->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](QModelIndex const &courant) { boutonAttribuer->setEnabled(courant.isValid()); });
    // Half of the minimum width of 500, that is 250 pixels; the name column stretches over the
    // rest.
    vue->setColumnWidth(0, minimumWidth() / 2);
}

void FenAttribuer::PeuplerListeUtilisateur()
{
    QPointer<FenAttribuer> garde(this);
    ServiceNuvaris::RecupereListeEditeurs(
        [garde](std::optional<ListeEditeursPourTransfert> const &liste, std::optional<DErreur> const &erreur) {
            // The shared pointer lets the queued block and the signal's argument pass the list on
            // without copying it again.
            auto partage = std::make_shared<std::optional<ListeEditeursPourTransfert>>(liste);
            SurFilPrincipal([garde, partage, erreur] {
                // Tested inside the block, because the dialog may be destroyed while the block
                // waits in the queue.
                if (!garde.isNull())
                    emit garde->SignalChargementUtilisateurFini(partage, erreur);
            });
        });
}

// An error shows its message and leaves the table empty, so no row can become current and the
// transfer button stays disabled.
void FenAttribuer::PriseChargementUtilisateurFini(std::shared_ptr<std::optional<ListeEditeursPourTransfert>> liste,
                                                  std::optional<DErreur> erreur)
{
    if (erreur) {
        CtrlFenetreDicoPerso::AfficheErreurService(this, erreur->DonneCode());
        return;
    }
    if (liste && *liste) {
        // Kept beside the model because PriseAttribuer looks up the editor's name here by id.
        editeurs = **liste;
        for (InfosEditeur const &e : editeurs) {
            // Texts from the service: shown as text, never as markup.
            auto *identifiant = new QStandardItem(QString(e.nomUtilisateur));
            auto *nom = new QStandardItem(QString(e.nom));
            // Both items carry the id, so either cell of a row identifies the editor.
            identifiant->setData(e.idUtilisateur, RoleIdUtilisateur);
            nom->setData(e.idUtilisateur, RoleIdUtilisateur);
            modele->appendRow({identifiant, nom});
        }
    }
    vue->sortByColumn(0, Qt::AscendingOrder);
}

// Reverses what PriseAttribuer locked; does nothing when no transfer is under way.
void FenAttribuer::QuitteOccupe()
{
    if (!occupe)
        return;
    occupe = false;
    boutons->setEnabled(true);
    vue->setEnabled(true);
    unsetCursor();
}

void FenAttribuer::PriseAnnuler()
{
    reject();
}

void FenAttribuer::PriseAttribuer()
{
    if (occupe)
        return;
    QModelIndex const courant = vue->currentIndex();
    // Checked before the dialog is locked: returning later would leave it disabled with nothing to
    // unlock it.
    if (!courant.isValid() || ctrl == nullptr)
        return;
    occupe = true;
    boutons->setEnabled(false);
    vue->setEnabled(false);
    setCursor(Qt::WaitCursor);
    // The id of the row, wherever the sort put it; the first editor of the
    // list with that id names it.
    int const id = tri->mapToSource(courant).siblingAtColumn(0).data(RoleIdUtilisateur).toInt();
    // Stays empty if no editor of the list has this id.
    UniChaine nom;
    for (InfosEditeur const &e : editeurs)
        if (e.idUtilisateur == id) {
            nom = e.nom;
            break;
        }
    QPointer<FenAttribuer> garde(this);
    ctrl->AfficheDialogueConfirmationAttribuerPublication(nom, id, this, [garde](bool reussi) {
        if (garde.isNull())
            return;
        // Unlocked before the result is looked at, so that a refusal or a failure leaves the table
        // usable for another choice.
        garde->QuitteOccupe();
        if (reussi) {
            if (garde->ctrl != nullptr)
                garde->ctrl->ReinitialiseListeDicos();
            garde->accept();
        }
    });
}

// Same ending as the success branch of PriseAttribuer, reached through SignalPublicationReussi.
void FenAttribuer::PrisePublicationReussi()
{
    if (ctrl != nullptr)
        ctrl->ReinitialiseListeDicos();
    accept();
}

// Keeps ligneSurvolee current for the delegate, then lets the event go on so that the table still
// handles it.
bool FenAttribuer::eventFilter(QObject *objet, QEvent *evenement)
{
    if (vue != nullptr && objet == vue->viewport())
        SuisLigneSurvolee(vue, evenement, ligneSurvolee);
    return QDialog::eventFilter(objet, evenement);
}

void FenDicoPersoQt::OuvreAttribution()
{
    FenAttribuer dialogue(DonneCtrl(), this);
    // Set before exec(), which would otherwise make the dialog block the whole application and not
    // just its parent window.
    dialogue.setWindowModality(Qt::WindowModal);
    dialogue.exec();
}
