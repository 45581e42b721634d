/*
 * Lists orphaned cloud documents in a three-column table (check box, name, content kind) and
 * recovers the checked ones. The constructor builds the widgets and then asks for the list; the
 * answer fills modele, which the view shows through the sorting proxy tri. Row numbers taken from
 * the view are therefore proxy rows, while Remplis numbers source rows. Check changes, by click or
 * by context menu, lead to one slot that decides whether "Ajouter" is enabled. During a recovery,
 * occupe blocks a second request and records that a wait cursor is still to be taken off.
 */
#include "Quorvel/personal-dictionary-editor/FenRecuperationDicoPerso.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFrame>
#include <QHeaderView>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

#include "Quorvel/cloud-sync/ClientNuvaris.h"
#include "Quorvel/cloud-sync/LocalisationApplication.h"
#include "Quorvel/cloud-sync/Metadonnees.h"
#include "Quorvel/cloud-sync/ServiceNuvaris.h"
#include "Quorvel/personal-dictionaries-window/BlocsFilPrincipal.h"
#include "Quorvel/personal-dictionaries-window/CtrlFenetreDicoPerso.h"
#include "Quorvel/personal-dictionary-editor/FenDicoPersoQt.h"
#include "Quorvel/personal-dictionary-editor/MenuCochesSelection.h"
#include "libcorekit/foundation/FileOperations.h"
#include "libguikit/core/RoutinesGeneralesQt.h"
#include "libguikit/style/DStyleProxy.h"

namespace {

QString Tr(char const *texte) { return TraduisPourApplication(texte); }

using dico_perso::SurFilPrincipal;

constexpr int kMarge = 4;

} // namespace

bool DModeleProxyTriFenRecup::lessThan(QModelIndex const &gauche, QModelIndex const &droite) const
{
    // Remplis makes only column 0 checkable, so a valid check state identifies that column.
    // Qt::Unchecked is 0 and Qt::Checked is 2, which puts unchecked rows first in ascending order.
    // Names and contents have no check state and fall through to the base comparison, with the
    // case and locale settings of the constructor.
    QVariant const a = gauche.data(Qt::CheckStateRole);
    if (a.isValid())
        return a.toInt() < droite.data(Qt::CheckStateRole).toInt();
    return QSortFilterProxyModel::lessThan(gauche, droite);
}

void DFenRecupDelegay::initStyleOption(QStyleOptionViewItem *option, QModelIndex const &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    // The base paint() calls this method, so with the text emptied it draws only the background
    // and the check box. paint() then draws the text itself; without this line it would appear
    // twice.
    option->text.clear();
}

void DFenRecupDelegay::paint(QPainter *painter, QStyleOptionViewItem const &option, QModelIndex const &index) const
{
    QStyleOptionViewItem copie(option);
    // The hover flag is overwritten in both directions, so that every cell of the hovered row gets
    // it and no other cell keeps one set by the view. Both numbers are view rows, since MetsSurvol
    // takes its row from indexAt.
    if (index.row() == ligneSurvolee)
        copie.state |= QStyle::State_MouseOver;
    else
        copie.state &= ~QStyle::State_MouseOver;
    int const dernier = index.model() != nullptr ? index.model()->columnCount() - 1 : 0;
    // Tells the style which cells are the row's ends, so that the three can be drawn as one strip.
    // With three columns dernier is 2: column 0 is Beginning, 1 is Middle, 2 is End.
    copie.viewItemPosition = index.column() == 0          ? QStyleOptionViewItem::Beginning
                             : index.column() == dernier ? QStyleOptionViewItem::End
                                                         : QStyleOptionViewItem::Middle;
    QStyledItemDelegate::paint(painter, copie, index);
    if (index.column() == 0 && (option.state & QStyle::State_Selected))
        DStyleProxy::DessineSelecteurAccentListe(painter, option, option.widget,
                                                 QApplication::palette().color(QPalette::Highlight));
    QString const texte = index.data(Qt::DisplayRole).toString();
    if (texte.isEmpty())
        return;
    QFontMetrics const mesures(option.font);
    // One margin is kept on each side: a cell 100 pixels wide leaves 92 for the text, and a longer
    // one ends in an ellipsis. The floor of 0 covers cells narrower than both margins.
    int const largeur = std::max(0, option.rect.width() - 2 * kMarge);
    QString const elide = mesures.elidedText(texte, Qt::ElideRight, largeur);
    QRect const cadre = QStyle::alignedRect(Qt::LeftToRight, Qt::AlignLeft | Qt::AlignVCenter,
                                            QSize(largeur, mesures.ascent() + mesures.descent()), option.rect);
    painter->save();
    // drawText at a point takes the baseline, not the top. The origin goes to the bottom left of
    // the vertically centred frame, then right by the margin and up by the descent. The save and
    // restore around it keep the shift from reaching the next cells, which are drawn with the same
    // painter.
    painter->translate(cadre.bottomLeft());
    painter->translate(kMarge, -mesures.descent());
    painter->drawText(QPoint(0, 0), elide);
    painter->restore();
}

FenRecuperationDicoPerso::FenRecuperationDicoPerso(QWidget *parent, ContextePerso &contexte_)
    : QDialog(parent), contexte(contexte_)
{
    setWindowModality(Qt::WindowModal);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setMinimumSize(300, 200);
    resize(400, 300);
    setWindowTitle(QString(CtrlFenetreDicoPerso::DonneTitrePublicationsNonAttribuees()));
    auto *disposition = new QVBoxLayout(this);
    RoutinesGeneralesQt::EnleveMargesDuLayout(disposition);

    vue = new QTableView(this);
    modele = new QStandardItemModel(0, 3, this);
    tri = new DModeleProxyTriFenRecup(this);
    tri->setSortCaseSensitivity(Qt::CaseInsensitive);
    tri->setSortLocaleAware(true);
    tri->setSourceModel(modele);
    vue->setModel(tri);
    delegue = new DFenRecupDelegay(this);
    vue->setItemDelegate(delegue);
    vue->setShowGrid(false);
    modele->setHorizontalHeaderItem(0, new QStandardItem());
    modele->horizontalHeaderItem(0)->setTextAlignment(Qt::AlignCenter);
    modele->setHorizontalHeaderItem(1, new QStandardItem(Tr("Nom")));
    modele->setHorizontalHeaderItem(2, new QStandardItem(Tr("Contenu")));
    QHeaderView *entete = vue->horizontalHeader();
    entete->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    entete->setSectionResizeMode(1, QHeaderView::Stretch);
    entete->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    entete->setHighlightSections(false);
    entete->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    vue->setSelectionBehavior(QAbstractItemView::SelectRows);
    vue->setSelectionMode(QAbstractItemView::ExtendedSelection);
    vue->verticalHeader()->hide();
    vue->setEditTriggers(QAbstractItemView::NoEditTriggers);
    vue->setMouseTracking(true);
    vue->viewport()->setMouseTracking(true);
    // delegue must exist before the filter is installed, because the hover events handled in
    // eventFilter use it.
    vue->viewport()->installEventFilter(this);
    vue->setSortingEnabled(true);
    vue->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(vue, &QWidget::customContextMenuRequested, this, &FenRecuperationDicoPerso::PriseAfficheMenuContextuelle);
    // Covers a click on a single check box; changes made through the context menu arrive here too,
    // but are held back by actionMenuEnCours.
    connect(modele, &QStandardItemModel::itemChanged, this, &FenRecuperationDicoPerso::PriseMetsAJourBoutonAjout);
    disposition->addWidget(vue);

    auto *cadre = new QFrame(this);
    auto *dispositionBoutons = new QVBoxLayout(cadre);
    boutons = new QDialogButtonBox(cadre);
    boutonAjouter = boutons->addButton(Tr("Ajouter"), QDialogButtonBox::AcceptRole);
    boutonAjouter->setEnabled(false);
    // The recovery ends the dialog itself, once its answer came.
    disconnect(boutons, &QDialogButtonBox::accepted, this, nullptr);
    connect(boutonAjouter, &QPushButton::clicked, this, &FenRecuperationDicoPerso::PriseAjoutDicoSelectionnay);
    QPushButton *annuler = boutons->addButton(Tr("Annuler"), QDialogButtonBox::RejectRole);
    annuler->setAutoDefault(false);
    connect(annuler, &QPushButton::clicked, this, &QDialog::reject);
    dispositionBoutons->addWidget(boutons);
    disposition->addWidget(cadre);
    connect(vue->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &FenRecuperationDicoPerso::PriseChangementBarreDefilement);

    // Last, because the answer fills the model and updates boutonAjouter, which must both exist by
    // then.
    DemandeListe();
}

FenRecuperationDicoPerso::~FenRecuperationDicoPerso()
{
    // Override cursors stack, so each one set needs exactly one restore. If the dialog goes away
    // during a recovery, the callback finds a null guard and does nothing, which leaves the
    // restore to this destructor.
    if (occupe)
        QApplication::restoreOverrideCursor();
}

void FenRecuperationDicoPerso::DemandeListe()
{
    QPointer<FenRecuperationDicoPerso> garde(this);
    ServiceNuvaris::RecupereListeDocumentsOrphelins(
        [garde](std::optional<std::vector<DocumentOrphelin>> const &liste, std::optional<DErreur> const &erreur) {
            // The list and the error are captured by value: the references received may no longer
            // be valid when the main thread runs this block. The guard is tested there, at the
            // moment of use, since the dialog can close in between. On an error the table is left
            // as it was.
            SurFilPrincipal([garde, liste, erreur] {
                if (garde.isNull())
                    return;
                if (erreur) {
                    CtrlFenetreDicoPerso::AfficheErreurService(garde, erreur->DonneCode());
                    return;
                }
                if (liste)
                    garde->Remplis(*liste);
            });
        });
}

void FenRecuperationDicoPerso::Remplis(std::vector<DocumentOrphelin> const &orphelins)
{
    modele->removeRows(0, modele->rowCount());
    for (DocumentOrphelin const &orphelin : orphelins) {
        int const type = orphelin.first.DonneType();
        auto *coche = new QStandardItem();
        coche->setCheckable(true);
        coche->setCheckState(Qt::Unchecked);
        coche->setTextAlignment(Qt::AlignCenter);
        // A document without its second part is still listed, with an empty name, and can be
        // recovered because only its identifier is sent.
        UniChaine const nom = orphelin.second ? CtrlFenetreDicoPerso::DonneNomDocumentRecupere(contexte, *orphelin.second, type)
                                              : UniChaine();
        auto *colonneNom = new QStandardItem(QString(nom));
        auto *contenu = new QStandardItem(type == 2 ? Tr("Mots") : type == 4 ? Tr("Règles") : Tr("Inconnu"));
        // Read before the append, the row count is the index of the new row: with two rows
        // present, the third gets 2. The identifier can be stored only after appendRow, because
        // the model refuses header data for a row it does not have yet.
        int const ligne = modele->rowCount();
        modele->appendRow({coche, colonneNom, contenu});
        modele->setHeaderData(ligne, Qt::Vertical, QString(orphelin.first.DonneGuid()), kRoleMetadonnees);
    }
    // Stable: equal names keep the order received.
    vue->sortByColumn(1, Qt::AscendingOrder);
    // Needed even when nothing was added: itemChanged does not report removed rows, so an empty
    // list would otherwise leave the button in its former state.
    PriseMetsAJourBoutonAjout();
}

void FenRecuperationDicoPerso::PriseMetsAJourBoutonAjout()
{
    if (actionMenuEnCours)
        return;
    QAbstractItemModel *m = vue->model();
    bool coche = false;
    // Stops at the first checked row, since one is enough to enable the button.
    for (int ligne = 0; ligne < m->rowCount() && !coche; ++ligne)
        coche = m->index(ligne, 0).data(Qt::CheckStateRole).toInt() == Qt::Checked;
    boutonAjouter->setEnabled(coche && !occupe);
}

std::vector<int> FenRecuperationDicoPerso::LignesSelectionnees() const
{
    std::vector<int> lignes;
    for (QModelIndex const &i : vue->selectionModel()->selectedRows(0))
        lignes.push_back(i.row());
    return lignes;
}

namespace {

bool EstCochee(QModelIndex const &i)
{
    return i.data(Qt::CheckStateRole).toInt() == Qt::Checked;
}

} // namespace

QStringList FenRecuperationDicoPerso::DonneEntreesMenu() const
{
    return menu_coches_selection::DonneEntrees(*vue, EstCochee);
}

void FenRecuperationDicoPerso::PriseAfficheMenuContextuelle(QPoint const &position)
{
    // The menu is still open when this method returns, so its callback holds a guarded pointer
    // instead of a bare this.
    menu_coches_selection::Affiche(*vue, position, EstCochee,
                                   [garde = QPointer<FenRecuperationDicoPerso>(this)](bool coche) {
                                       if (garde)
                                           garde->MetsCocheSelection(coche);
                                   });
}

void FenRecuperationDicoPerso::MetsCocheSelection(bool coche)
{
    // Each setData below raises itemChanged. The flag makes the slot return at once during the
    // loop, and it must be cleared before the final call, which would otherwise be ignored too.
    actionMenuEnCours = true;
    for (int ligne : LignesSelectionnees())
        vue->model()->setData(vue->model()->index(ligne, 0), coche ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
    actionMenuEnCours = false;
    PriseMetsAJourBoutonAjout();
}

void FenRecuperationDicoPerso::PriseAjoutDicoSelectionnay()
{
    if (occupe)
        return;
    std::vector<UniChaine> identifiants;
    QAbstractItemModel *m = vue->model();
    for (int ligne = 0; ligne < m->rowCount(); ++ligne)
        if (m->index(ligne, 0).data(Qt::CheckStateRole).toInt() == Qt::Checked)
            identifiants.emplace_back(m->headerData(ligne, Qt::Vertical, kRoleMetadonnees).toString());
    synchro::ClientNuvaris *client = synchro::DonneClientNuvaris();
    // Tested before occupe is set, so that this exit leaves the dialog usable and no cursor to
    // restore.
    if (client == nullptr || identifiants.empty()) {
        // No client: nothing can be recovered, and saying so beats a wait.
        CtrlFenetreDicoPerso::AfficheErreurService(this, 990);
        return;
    }
    // Set before the request, because the callback restores the widgets and the cursor only if it
    // finds occupe true. It clears the flag as it does so, which keeps the destructor from
    // restoring the cursor a second time.
    occupe = true;
    vue->setEnabled(false);
    boutons->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QPointer<FenRecuperationDicoPerso> garde(this);
    client->RecupereDocumentsOrphelins(identifiants, [garde](std::optional<DErreur> const &erreur) {
        if (garde.isNull())
            return;
        if (garde->occupe) {
            garde->occupe = false;
            garde->vue->setEnabled(true);
            garde->boutons->setEnabled(true);
            QApplication::restoreOverrideCursor();
        }
        // The parent is read first because the error is shown over it once accept() has closed
        // this dialog. The dialog closes on failure as well as on success.
        QWidget *parent = garde->parentWidget();
        garde->accept();
        if (erreur)
            CtrlFenetreDicoPerso::AfficheErreurService(parent, erreur->DonneCode());
    });
}

void FenRecuperationDicoPerso::MetsSurvol(QPoint const &positionVue)
{
    QModelIndex const index = vue->indexAt(positionVue);
    // -1 stands for no row, as when the pointer is below the last one. An unchanged row returns
    // early, which avoids a repaint at each mouse move; otherwise the whole viewport is redrawn,
    // as both the old and the new row change.
    int const ligne = index.isValid() ? index.row() : -1;
    if (ligne == delegue->DonneLigneSurvolee())
        return;
    delegue->MetsLigneSurvolee(ligne);
    vue->viewport()->update();
}

void FenRecuperationDicoPerso::PriseChangementBarreDefilement()
{
    // Scrolling moves the rows under a still pointer without a mouse move, so the hovered row is
    // computed again from the cursor's position.
    MetsSurvol(vue->viewport()->mapFromGlobal(QCursor::pos()));
}

bool FenRecuperationDicoPerso::eventFilter(QObject *objet, QEvent *evenement)
{
    if (objet == vue->viewport()) {
        switch (evenement->type()) {
        case QEvent::MouseMove:
            MetsSurvol(static_cast<QMouseEvent *>(evenement)->position().toPoint());
            break;
        case QEvent::Enter:
            MetsSurvol(vue->viewport()->mapFromGlobal(QCursor::pos()));
            break;
        case QEvent::Leave:
            delegue->MetsLigneSurvolee(-1);
            vue->viewport()->update();
            break;
        default:
            break;
        }
    }
    // Hover is only observed: the event goes on to the base class and is not consumed here.
    return QDialog::eventFilter(objet, evenement);
}

void FenDicoPersoQt::OuvreRecuperation()
{
    if (DonneContextePerso() == nullptr)
        return;
    // The dialog lives on the stack and exec() returns when it closes. Its destruction then clears
    // the guards held by pending answers.
    FenRecuperationDicoPerso dialogue(this, *DonneContextePerso());
    dialogue.exec();
}
