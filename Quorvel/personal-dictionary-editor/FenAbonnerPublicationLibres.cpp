#include "Quorvel/personal-dictionary-editor/FenAbonnerPublicationLibres.h"

#include <algorithm>

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLinearGradient>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "Quorvel/cloud-sync/ClientNuvaris.h"
#include "Quorvel/cloud-sync/LocalisationApplication.h"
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

int Ligne(QStyleOptionViewItem const &o)
{
    QFontMetrics const m(o.font);
    return m.ascent() + m.descent();
}

InfosDocumentsEnAbonnementLibre Infos(QModelIndex const &index)
{
    return index.data(FenAbonnerPublicationLibres::RoleInfos).value<InfosDocumentsEnAbonnementLibre>();
}

constexpr int kLargeurMaxEditeur = 225;

} // namespace

// ---------------------------------------------------------------------------
// The list and its rows

void DListePublicationsLibres::resizeEvent(QResizeEvent *evenement)
{
    QListView::resizeEvent(evenement);
    scheduleDelayedItemsLayout();
}

FenAbonnerDelegate::FenAbonnerDelegate(QWidget *dialogue_)
    : QStyledItemDelegate(dialogue_), dialogue(dialogue_),
      iconeDico(QStringLiteral(":/Images/DicoPerso/book.closed.svg")),
      iconeRegles(QStringLiteral(":/Images/DicoPerso/exclamationmark.bubble.svg")), plus(Tr("Afficher plus")),
      moins(Tr("Afficher moins"))
{
}

QSize FenAbonnerDelegate::TailleCase(QStyleOptionViewItem const &o) const
{
    QStyleOptionButton bouton;
    bouton.QStyleOption::operator=(o);
    QStyle const *style = dialogue != nullptr ? dialogue->style() : QApplication::style();
    return style->subElementRect(QStyle::SE_CheckBoxIndicator, &bouton, dialogue).size();
}

int FenAbonnerDelegate::DonneHauteurEntete(QStyleOptionViewItem const &o) const
{
    return std::max({TailleCase(o).height(), Ligne(o), 16});
}

int FenAbonnerDelegate::DonneHauteurDescription(QStyleOptionViewItem const &o, QString const &texte) const
{
    int const largeur = std::max(1, o.rect.width() - TailleCase(o).width() - 29);
    return QFontMetrics(o.font).boundingRect(QRect(0, 0, largeur, 1 << 20), Qt::AlignLeft | Qt::TextWordWrap, texte).height();
}

QSize FenAbonnerDelegate::sizeHint(QStyleOptionViewItem const &option, QModelIndex const &index) const
{
    QStyleOptionViewItem o(option);
    if (o.rect.width() <= 0 && dialogue != nullptr)
        o.rect.setWidth(dialogue->width());
    int const tete = DonneHauteurEntete(o);
    if (!index.data(FenAbonnerPublicationLibres::RoleDeploye).toBool())
        return {o.rect.width(), 2 * Ligne(o) + tete + 34};
    return {o.rect.width(),
            tete + DonneHauteurDescription(o, QString(Infos(index).informationsDescription)) + Ligne(o) + 41};
}

QRect FenAbonnerDelegate::DonneRectCase(QStyleOptionViewItem const &o) const
{
    QRect const r = o.rect.adjusted(2, 2, -2, -2);
    return QRect(r.topLeft() + QPoint(9, 11), TailleCase(o));
}

QRect FenAbonnerDelegate::DonneRectLienAfficher(QStyleOptionViewItem const &o, bool versMoins) const
{
    QString const texte = versMoins ? moins : plus;
    int const largeur = QFontMetrics(o.font).horizontalAdvance(texte) + 21;
    int const hauteur = Ligne(o);
    QRect r(o.rect.bottomRight() + QPoint(-largeur - 9, -hauteur - 11), QSize(largeur, hauteur));
    r.adjust(11, -5, 0, 5);
    return r;
}

void FenAbonnerDelegate::DessineLienAfficher(bool versMoins, QPainter *painter, QStyleOptionViewItem const &o) const
{
    QString const texte = versMoins ? moins : plus;
    QFontMetrics const m(o.font);
    int const tw = m.horizontalAdvance(texte);
    int const h = Ligne(o);
    bool const actif = (o.state & (QStyle::State_Selected | QStyle::State_MouseOver)) != 0;
    QColor const fond = actif ? QColor(234, 234, 234) : QColor(Qt::white);
    painter->translate(-(tw + 6), 0);
    painter->fillRect(QRect(0, -h, tw + 6, h), fond);
    painter->setPen(o.palette.color(QPalette::Highlight));
    painter->drawText(QPoint(2, -m.descent()), texte);
    painter->translate(-15, -h);
    QLinearGradient fondu(0, 0, 15, 0);
    fondu.setColorAt(0, QColor(0, 0, 0, 0));
    fondu.setColorAt(1, fond);
    painter->fillRect(QRect(0, 0, 15, h), fondu);
}

void FenAbonnerDelegate::paint(QPainter *painter, QStyleOptionViewItem const &option, QModelIndex const &index) const
{
    QStyleOptionViewItem o(option);
    initStyleOption(&o, index);
    o.text.clear();
    InfosDocumentsEnAbonnementLibre const infos = Infos(index);
    QStyle const *style = o.widget != nullptr ? o.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &o, painter, o.widget);
    QFontMetrics const m(o.font);
    QRect const r = o.rect.adjusted(2, 2, -2, -2);
    QSize const caseTaille = TailleCase(o);

    painter->save();
    if (index.model() != nullptr && index.row() < index.model()->rowCount() - 1) {
        painter->setPen(QColor(230, 230, 230));
        painter->drawLine(QPoint(o.rect.left() + 9, o.rect.bottom()), QPoint(o.rect.right() - 9, o.rect.bottom()));
    }
    painter->restore();

    painter->save();
    QStyleOptionButton bouton;
    bouton.rect = DonneRectCase(o);
    bouton.state = infos.estAbonnay ? QStyle::State_On : QStyle::State_Off;
    bouton.state |= QStyle::State_Enabled;
    style->drawControl(QStyle::CE_CheckBox, &bouton, painter, dialogue);
    int x = bouton.rect.right() + 1 + 7;
    int const haut = bouton.rect.top();
    qreal const ratio = dialogue != nullptr ? dialogue->devicePixelRatioF() : 1.0;
    painter->drawPixmap(QRect(x, haut, 16, 16), (infos.type == 2 ? iconeDico : iconeRegles).pixmap(QSize(16, 16), ratio));
    x += 16 + 7;
    QString const editeur = QString(infos.nomUtilisateur);
    int const w = std::min(m.horizontalAdvance(editeur), kLargeurMaxEditeur);
    painter->setPen(o.palette.color(QPalette::Text));
    painter->drawText(QPoint(r.right() - w - 9, haut + m.ascent()), m.elidedText(editeur, Qt::ElideRight, w));
    int const largeurNom = std::max(0, r.right() - x - w - 24);
    painter->drawText(QPoint(x, haut + m.ascent()), m.elidedText(QString(infos.nom), Qt::ElideRight, largeurNom));
    painter->restore();

    bool const deploye = index.data(FenAbonnerPublicationLibres::RoleDeploye).toBool();
    QRect d(QPoint(r.left() + caseTaille.width() + 16, r.top() + DonneHauteurEntete(o) + 18),
            QPoint(r.right() - 9, r.bottom() - 12));
    if (deploye)
        d.setBottom(d.bottom() - Ligne(o) - 7);
    QString const description = QString(infos.informationsDescription);
    painter->save();
    painter->setPen(QColor(125, 125, 125));
    painter->setClipRect(d);
    // Plain text, wrapped; what does not fit is cut at the last whole line.
    int const lignesVisibles = std::max(1, d.height() / std::max(1, m.lineSpacing()));
    QRect const cadreTexte(d.topLeft(), QSize(d.width(), lignesVisibles * m.lineSpacing()));
    painter->drawText(cadreTexte, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, description);
    painter->restore();

    QStyleOptionViewItem retreci(o);
    retreci.rect = r;
    painter->save();
    if (deploye) {
        painter->translate(d.bottomRight() + QPoint(0, Ligne(o) + 7));
        DessineLienAfficher(true, painter, o);
    } else if (DonneHauteurDescription(retreci, description) > 2 * Ligne(o)) {
        painter->translate(d.bottomRight());
        DessineLienAfficher(false, painter, o);
    }
    painter->restore();
}

bool FenAbonnerDelegate::editorEvent(QEvent *evenement, QAbstractItemModel *modele, QStyleOptionViewItem const &option,
                                     QModelIndex const &index)
{
    QStyleOptionViewItem o(option);
    initStyleOption(&o, index);
    QStyleOptionViewItem retreci(o);
    retreci.rect = o.rect.adjusted(2, 2, -2, -2);
    InfosDocumentsEnAbonnementLibre infos = Infos(index);
    bool const tient = 2 * Ligne(o) >= DonneHauteurDescription(retreci, QString(infos.informationsDescription));
    bool const deploye = index.data(FenAbonnerPublicationLibres::RoleDeploye).toBool();
    switch (evenement->type()) {
    case QEvent::MouseMove: {
        QPoint const p = static_cast<QMouseEvent *>(evenement)->position().toPoint();
        if (dialogue != nullptr && !tient)
            dialogue->setCursor(DonneRectLienAfficher(retreci, deploye).contains(p) ? Qt::PointingHandCursor
                                                                                     : Qt::ArrowCursor);
        return false;
    }
    // A double click is the second press of a press already taken: toggling
    // on it too would give the box back its first state.
    case QEvent::MouseButtonPress: {
        auto *souris = static_cast<QMouseEvent *>(evenement);
        if (souris->button() != Qt::LeftButton)
            return false;
        QPoint const p = souris->position().toPoint();
        if (!tient && DonneRectLienAfficher(retreci, deploye).contains(p)) {
            modele->setData(index, !deploye, FenAbonnerPublicationLibres::RoleDeploye);
            if (dialogue != nullptr)
                dialogue->setCursor(Qt::ArrowCursor);
            return true;
        }
        if (DonneRectCase(o).contains(p)) {
            infos.estAbonnay = !infos.estAbonnay;
            modele->setData(index, QVariant::fromValue(infos), FenAbonnerPublicationLibres::RoleInfos);
            return true;
        }
        return false;
    }
    default:
        return false;
    }
}

// ---------------------------------------------------------------------------
// The dialog

FenAbonnerPublicationLibres::FenAbonnerPublicationLibres(CtrlFenetreDicoPerso *ctrl_, QWidget *parent)
    : QDialog(parent), ctrl(ctrl_)
{
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setWindowModality(Qt::WindowModal);
    setMinimumSize(400, 200);
    resize(700, 400);
    setWindowTitle(QString(CtrlFenetreDicoPerso::DonneTitrePublicationsLibres()));
    auto *disposition = new QVBoxLayout(this);
    RoutinesGeneralesQt::EnleveMargesDuLayout(disposition);

    vue = new DListePublicationsLibres(this);
    modele = new QStandardItemModel(0, 4, this);
    modele->setHorizontalHeaderLabels({QString(), QString(), Tr("Publication"), Tr("Éditeur")});
    tri = new QSortFilterProxyModel(this);
    tri->setSourceModel(modele);
    tri->setSortCaseSensitivity(Qt::CaseInsensitive);
    tri->setSortLocaleAware(true);
    vue->setModel(tri);
    vue->setSpacing(0);
    vue->setProperty(DStyleProxy::DonneNomStyleListSeparateur(), true);
    vue->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    vue->setItemDelegateForColumn(0, new FenAbonnerDelegate(this));
    vue->setEditTriggers(QAbstractItemView::NoEditTriggers);
    vue->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    vue->setSelectionBehavior(QAbstractItemView::SelectRows);
    vue->setSelectionMode(QAbstractItemView::ExtendedSelection);
    vue->setProperty(DStyleProxy::DonneNomStyleFocusSansRect(), true);
    vue->setMouseTracking(true);
    vue->viewport()->setMouseTracking(true);
    vue->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(vue, &QWidget::customContextMenuRequested, this, &FenAbonnerPublicationLibres::PriseAfficheMenuContextuelle);
    disposition->addWidget(vue);

    auto *cadre = new QFrame(this);
    auto *dispositionBas = new QHBoxLayout(cadre);
    auto *boutonTri = new QToolButton(cadre);
    boutonTri->setAutoRaise(true);
    boutonTri->setFixedSize(28, 28);
    boutonTri->setIcon(QIcon(QStringLiteral(":/Images/DicoPerso/line.3.horizontal.decrease.circle.svg")));
    boutonTri->setIconSize(QSize(18, 18));
    boutonTri->setToolTip(Tr("Trier les éléments de la liste"));
    boutonTri->setPopupMode(QToolButton::InstantPopup);
    auto *menuTri = new QMenu(boutonTri);
    menuTri->addAction(Tr("Trier par\u00a0:"))->setEnabled(false);
    auto *types = new QActionGroup(menuTri);
    auto *ordres = new QActionGroup(menuTri);
    QAction *parDocument = menuTri->addAction(Tr("Document"));
    QAction *parEditeur = menuTri->addAction(Tr("Éditeur"));
    menuTri->addSeparator();
    QAction *croissant = menuTri->addAction(Tr("Croissant"));
    QAction *decroissant = menuTri->addAction(Tr("Décroissant"));
    for (QAction *a : {parDocument, parEditeur}) {
        a->setCheckable(true);
        types->addAction(a);
        connect(a, &QAction::triggered, this, [this, a, parDocument] {
            tri->setSortRole(a == parDocument ? RoleTriDocument : RoleTriEditeur);
        });
    }
    for (QAction *a : {croissant, decroissant}) {
        a->setCheckable(true);
        ordres->addAction(a);
        connect(a, &QAction::triggered, this, [this, a, croissant] {
            tri->sort(0, a == croissant ? Qt::AscendingOrder : Qt::DescendingOrder);
        });
    }
    boutonTri->setMenu(menuTri);
    parDocument->trigger();
    croissant->trigger();
    dispositionBas->addWidget(boutonTri);
    dispositionBas->addStretch();
    boutons = new QDialogButtonBox(cadre);
    boutonOk = boutons->addButton(Tr("OK"), QDialogButtonBox::AcceptRole);
    disconnect(boutons, &QDialogButtonBox::accepted, this, nullptr);
    connect(boutonOk, &QPushButton::clicked, this, &FenAbonnerPublicationLibres::PriseAbonnerDicoSelectionner);
    QPushButton *annuler = boutons->addButton(Tr("Annuler"), QDialogButtonBox::RejectRole);
    connect(annuler, &QPushButton::clicked, this, &QDialog::reject);
    dispositionBas->addWidget(boutons);
    disposition->addWidget(cadre);

    QPointer<FenAbonnerPublicationLibres> garde(this);
    ServiceNuvaris::RecupereListeDocumentsAbonnementPublic(
        6, [garde](std::optional<std::vector<InfosDocumentsEnAbonnementLibre>> const &liste,
                   std::optional<DErreur> const &erreur) {
            SurFilPrincipal([garde, liste, erreur] {
                if (!garde.isNull())
                    garde->PriseChargementTerminee(liste, erreur);
            });
        });
}

FenAbonnerPublicationLibres::~FenAbonnerPublicationLibres() = default;

void FenAbonnerPublicationLibres::PriseChargementTerminee(
    std::optional<std::vector<InfosDocumentsEnAbonnementLibre>> const &liste, std::optional<DErreur> const &erreur)
{
    if (erreur) {
        CtrlFenetreDicoPerso::AfficheErreurService(parentWidget() != nullptr ? parentWidget() : this, erreur->DonneCode());
        return;
    }
    if (liste)
        AfficheListe(*liste);
}

void FenAbonnerPublicationLibres::AfficheListe(std::vector<InfosDocumentsEnAbonnementLibre> const &liste)
{
    for (InfosDocumentsEnAbonnementLibre const &infos : liste) {
        auto *item = new QStandardItem();
        item->setData(QVariant::fromValue(infos), RoleInfos);
        item->setData(infos.estAbonnay, RoleEtatInitial);
        item->setData(QString(infos.nom), RoleTriDocument);
        item->setData(QString(infos.nomUtilisateur), RoleTriEditeur);
        modele->appendRow(item);
    }
}

InfosDocumentsEnAbonnementLibre FenAbonnerPublicationLibres::DonneInfos(int ligne) const
{
    return Infos(vue->model()->index(ligne, 0));
}

std::vector<std::pair<UniChaine, bool>> FenAbonnerPublicationLibres::DonneChangements() const
{
    std::vector<std::pair<UniChaine, bool>> paires;
    for (int ligne = 0; ligne < modele->rowCount(); ++ligne) {
        QModelIndex const i = modele->index(ligne, 0);
        InfosDocumentsEnAbonnementLibre const infos = Infos(i);
        if (infos.estAbonnay != i.data(RoleEtatInitial).toBool())
            paires.emplace_back(infos.idDocument, !infos.estAbonnay);
    }
    return paires;
}

void FenAbonnerPublicationLibres::MetsCocheSelection(bool coche)
{
    for (QModelIndex const &i : vue->selectionModel()->selectedRows(0)) {
        InfosDocumentsEnAbonnementLibre infos = Infos(i);
        infos.estAbonnay = coche;
        vue->model()->setData(i, QVariant::fromValue(infos), RoleInfos);
    }
}

QStringList FenAbonnerPublicationLibres::DonneEntreesMenu() const
{
    return menu_coches_selection::DonneEntrees(*vue, [](QModelIndex const &i) { return Infos(i).estAbonnay; });
}

void FenAbonnerPublicationLibres::PriseAfficheMenuContextuelle(QPoint const &position)
{
    menu_coches_selection::Affiche(
        *vue, position, [](QModelIndex const &i) { return Infos(i).estAbonnay; },
        [garde = QPointer<FenAbonnerPublicationLibres>(this)](bool coche) {
            if (garde)
                garde->MetsCocheSelection(coche);
        });
}

void FenAbonnerPublicationLibres::PriseAbonnerDicoSelectionner()
{
    if (occupe)
        return;
    synchro::ClientNuvaris *client = synchro::DonneClientNuvaris();
    if (client == nullptr) {
        CtrlFenetreDicoPerso::AfficheErreurService(this, 990);
        return;
    }
    occupe = true;
    vue->setEnabled(false);
    boutons->setEnabled(false);
    setCursor(Qt::WaitCursor);
    QPointer<FenAbonnerPublicationLibres> garde(this);
    client->AbonnerDocumentsAbonnementPublic(6, DonneChangements(), [garde](std::optional<DErreur> const &erreur) {
        if (garde.isNull())
            return;
        if (garde->occupe) {
            garde->occupe = false;
            garde->vue->setEnabled(true);
            garde->boutons->setEnabled(true);
            garde->unsetCursor();
        }
        if (erreur)
            garde->PriseErreur(*erreur);
        else
            garde->PriseAbonnerReussi();
    });
}

void FenAbonnerPublicationLibres::PriseErreur(DErreur const &erreur)
{
    CtrlFenetreDicoPerso::AfficheErreurService(this, erreur.DonneCode());
    boutonOk->setEnabled(true);
}

void FenAbonnerPublicationLibres::PriseAbonnerReussi()
{
    if (ctrl != nullptr)
        ctrl->AppliqueEtatsItems();
    accept();
}

void FenDicoPersoQt::OuvrePublicationsLibres()
{
    FenAbonnerPublicationLibres dialogue(DonneCtrl(), this);
    dialogue.exec();
}
