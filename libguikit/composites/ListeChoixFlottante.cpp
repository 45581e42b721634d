#include "libguikit/composites/ListeChoixFlottante.h"

#include <algorithm>

#include <QApplication>
#include <QKeyEvent>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTreeView>
#include <QVBoxLayout>

#include "libguikit/core/RoutinesGeneralesQt.h"

namespace {

// Reaches the view's item options, which Qt keeps protected.
struct OptionsVue : QTreeView {
    using QAbstractItemView::initViewItemOption;
};

} // namespace

InterfaceUtilisantListeChoixFlottante::InterfaceUtilisantListeChoixFlottante() : QObject(nullptr) {}

InterfaceUtilisantListeChoixFlottante::~InterfaceUtilisantListeChoixFlottante() = default;

ListeChoixFlottante::ListeChoixFlottante(InterfaceUtilisantListeChoixFlottante const *interface,
                                         bool selectionnePremier, QWidget *lie, QWidget *reference)
    : QFrame(nullptr), widgetLie(lie), widgetReference(reference), interface(interface),
      selectionnePremier(selectionnePremier)
{
    Initialise();
}

ListeChoixFlottante::ListeChoixFlottante(InterfaceUtilisantListeChoixFlottante const *interface,
                                         bool selectionnePremier, QWidget *lie)
    : ListeChoixFlottante(interface, selectionnePremier, lie, lie)
{
}

ListeChoixFlottante::~ListeChoixFlottante()
{
    if (QAbstractItemDelegate *delegue = vue->itemDelegate()) {
        vue->setItemDelegate(nullptr);
        delete delegue;
    }
    DetruitElementsDuModele(modele);
    for (QMetaObject::Connection const &c : std::as_const(connexions))
        disconnect(c);
}

void ListeChoixFlottante::Initialise()
{
    modele = new QStandardItemModel(0, 1, this);
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setObjectName(QStringLiteral("ListeChoix"));
    setMinimumWidth(0);
    auto *disposition = new QVBoxLayout(this);
    RoutinesGeneralesQt::EnleveMargesDuLayout(disposition);
    vue = new QTreeView(this);
    disposition->addWidget(vue);
    setStyleSheet(QStringLiteral("QFrame{background-color: white;}"));
    vue->setStyleSheet(QStringLiteral("QTreeView{padding: %1px;}").arg(2));
    vue->setMouseTracking(true);
    vue->setFocusPolicy(Qt::NoFocus);
    if (widgetLie != nullptr)
        widgetLie->installEventFilter(this);
    vue->installEventFilter(this);
    connect(vue, &QTreeView::entered, this, [this](QModelIndex const &index) { vue->setCurrentIndex(index); });
    connect(this, &ListeChoixFlottante::SignalFermetureListeChoix, this, &ListeChoixFlottante::CacheToi);
    if (interface != nullptr)
        connect(interface, &InterfaceUtilisantListeChoixFlottante::SignalParentDeplacay, this,
                &ListeChoixFlottante::ActualisePosListeChoix);
    vue->setEditTriggers(QAbstractItemView::NoEditTriggers);
    vue->setSelectionMode(QAbstractItemView::SingleSelection);
    vue->setRootIsDecorated(false);
    vue->setHeaderHidden(true);
    vue->setModel(modele);
    vue->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    vue->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    CacheToi();
}

void ListeChoixFlottante::MetsWidgetLiay(QWidget *lie)
{
    if (widgetLie == lie)
        return;
    if (widgetLie != nullptr)
        widgetLie->removeEventFilter(this);
    widgetLie = lie;
    if (widgetLie != nullptr)
        widgetLie->installEventFilter(this);
}

QPoint ListeChoixFlottante::DonnePosListeChoix() const
{
    if (widgetLie == nullptr || modele->rowCount() == 0)
        return {0, 0};
    QRect const cadre = widgetLie->frameGeometry();
    QWidget const *parent = widgetLie->parentWidget();
    // A top-level linked widget is placed from its own frame.
    return parent != nullptr ? parent->mapToGlobal(cadre.bottomLeft()) : cadre.bottomLeft();
}

void ListeChoixFlottante::DetruitElementsDuModele(QStandardItemModel *m)
{
    while (m->rowCount() > 0)
        qDeleteAll(m->takeRow(0));
    m->clear();
}

void ListeChoixFlottante::DebuteActualisation()
{
    vue->setUpdatesEnabled(false);
    DetruitElementsDuModele(modele);
    modele->setColumnCount(1);
}

void ListeChoixFlottante::TermineActualisation()
{
    vue->setUpdatesEnabled(true);
}

void ListeChoixFlottante::ActualiseListeChoix(QList<QList<QStandardItem *>> rangees)
{
    if (widgetReference == nullptr) {
        for (QList<QStandardItem *> const &r : rangees)
            qDeleteAll(r);
        return;
    }
    // The list is refilled at every keystroke: its rows go without resetting
    // the model, whose single column (and the view's header) stays, and rows
    // of one cell come in at once, so that the view lays itself out once.
    if (modele->columnCount() == 1) {
        modele->removeRows(0, modele->rowCount());
    } else {
        DetruitElementsDuModele(modele);
        modele->setColumnCount(1);
    }
    bool const uneColonne = std::all_of(rangees.cbegin(), rangees.cend(),
                                        [](QList<QStandardItem *> const &r) { return r.size() == 1; });
    if (uneColonne) {
        QList<QStandardItem *> cellules;
        cellules.reserve(rangees.size());
        for (QList<QStandardItem *> const &r : rangees)
            cellules.append(r.front());
        modele->invisibleRootItem()->appendRows(cellules);
    } else {
        for (QList<QStandardItem *> const &r : rangees)
            modele->appendRow(r);
    }
    QPoint const cible = DonnePosListeChoix();
    if (modele->rowCount() == 0) {
        CacheToi();
        return;
    }
    // Each cell measured once: a row's height is its first cell's. The view's
    // item options are the same for every cell, and building them (fonts,
    // palette, style) cost as much as measuring a row: they are built once,
    // where the view's sizeHintForIndex builds them for each cell.
    QStyleOptionViewItem options;
    (vue->*(&OptionsVue::initViewItemOption))(&options);
    int largeur = 0;
    int hauteur = 6;
    for (int r = 0; r < modele->rowCount(); ++r) {
        int somme = 0;
        for (int c = 0; c < modele->columnCount(); ++c) {
            QModelIndex const index = modele->index(r, c);
            QAbstractItemDelegate *delegue = vue->itemDelegateForIndex(index);
            QSize const taille = delegue != nullptr ? delegue->sizeHint(options, index) : QSize();
            somme += taille.width();
            if (c == 0)
                hauteur += taille.height();
        }
        largeur = qMax(largeur, somme);
    }
    vue->selectionModel()->clearSelection();
    if (selectionnePremier)
        vue->selectionModel()->setCurrentIndex(modele->index(0, 0), QItemSelectionModel::ClearAndSelect);
    largeur = qMax(largeur, largeurMinimum);
    vue->setFixedSize(largeur, hauteur);
    setFixedSize(largeur, hauteur);
    vue->resize(largeur, hauteur);
    resize(largeur, hauteur);
    AfficheToi();
    move(cible);
}

void ListeChoixFlottante::AfficheToi()
{
    for (auto signal : {&QTreeView::activated, &QTreeView::clicked}) {
        QMetaObject::Connection c =
            connect(vue, signal, this, &ListeChoixFlottante::PrisePropositionSelectionnay, Qt::UniqueConnection);
        if (c)
            connexions.append(c);
    }
    show();
}

void ListeChoixFlottante::CacheToi()
{
    for (QMetaObject::Connection const &c : std::as_const(connexions))
        disconnect(c);
    connexions.clear();
    hide();
}

void ListeChoixFlottante::ActualisePosListeChoix()
{
    if (isVisible())
        move(DonnePosListeChoix());
}

void ListeChoixFlottante::Selectionne(int rangee)
{
    if (rangee < 0) {
        rangee = -1;
        for (int r = 0; r < modele->rowCount(); ++r) {
            QVariant const marque = modele->index(r, 0).data(kRoleSelectionnableParDefaut);
            if (!marque.isValid() || marque.toBool()) {
                rangee = r;
                break;
            }
        }
    }
    if (rangee < 0 || rangee >= modele->rowCount())
        return;
    QList<std::shared_ptr<QStandardItem>> copies;
    for (int c = 0; c < modele->columnCount(); ++c)
        if (QStandardItem const *item = modele->item(rangee, c))
            copies.append(std::shared_ptr<QStandardItem>(item->clone()));
    Q_EMIT SignalSelectionListeChoix(copies);
}

void ListeChoixFlottante::PrisePropositionSelectionnay(QModelIndex const &index)
{
    Selectionne(index.isValid() ? index.row() : -1);
}

void ListeChoixFlottante::SelectionneItemActivay()
{
    QModelIndex const courant = vue->currentIndex();
    Selectionne(courant.isValid() ? courant.row() : -1);
}

void ListeChoixFlottante::PriseEnFermeture()
{
    Q_EMIT vue->activated(vue->currentIndex());
}

bool ListeChoixFlottante::SelectionneItem(QVariant const &valeur, int role)
{
    for (int r = 0; r < modele->rowCount(); ++r)
        for (int c = 0; c < modele->columnCount(); ++c)
            if (modele->index(r, c).data(role) == valeur) {
                Selectionne(r);
                return true;
            }
    return false;
}

QList<QStandardItem *> ListeChoixFlottante::DonneItemsSelectionnay() const
{
    QList<QStandardItem *> items;
    if (vue == nullptr || vue->selectionModel() == nullptr)
        return items;
    for (QModelIndex const &i : vue->selectionModel()->selectedRows(0))
        if (QStandardItem *item = modele->itemFromIndex(i))
            items.append(item);
    return items;
}

void ListeChoixFlottante::EnleveSelection()
{
    if (vue->selectionModel() != nullptr)
        vue->selectionModel()->clear();
}

void ListeChoixFlottante::MetsItemSelectionnableParDefaut(QStandardItem *item, bool selectionnable) const
{
    if (item != nullptr)
        item->setData(selectionnable, kRoleSelectionnableParDefaut);
}

void ListeChoixFlottante::MetsDelegue(QStyledItemDelegate *delegue)
{
    QAbstractItemDelegate *ancien = vue->itemDelegate();
    vue->setItemDelegate(delegue);
    if (ancien != delegue)
        delete ancien;
}

void ListeChoixFlottante::MetsHauteurListeFixe(int hauteur)
{
    setFixedHeight(hauteur);
}

bool ListeChoixFlottante::CeQObjectMAppartient(QObject const *objet) const
{
    return objet == this || objet == vue;
}

bool ListeChoixFlottante::eventFilter(QObject *objet, QEvent *evenement)
{
    if (evenement->type() != QEvent::KeyPress)
        return QFrame::eventFilter(objet, evenement);
    auto *touche = static_cast<QKeyEvent *>(evenement);
    if (objet != vue) {
        if (!vue->isVisible())
            return QFrame::eventFilter(objet, evenement);
        switch (touche->key()) {
        case Qt::Key_Down:
        case Qt::Key_Up:
        case Qt::Key_Return:
        case Qt::Key_Enter: {
            QKeyEvent copie(touche->type(), touche->key(), touche->modifiers(), touche->text());
            QApplication::sendEvent(vue, &copie);
            return true;
        }
        case Qt::Key_Escape:
            Q_EMIT SignalFermetureListeChoix();
            return false;
        default:
            return QFrame::eventFilter(objet, evenement);
        }
    }
    if (touche->key() == Qt::Key_Return || touche->key() == Qt::Key_Enter) {
        Q_EMIT vue->activated(vue->currentIndex());
        return true;
    }
    return QFrame::eventFilter(objet, evenement);
}
