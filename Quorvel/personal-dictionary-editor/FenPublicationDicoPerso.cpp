#include "Quorvel/personal-dictionary-editor/FenPublicationDicoPerso.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QStandardItemModel>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

#include "Quorvel/cloud-sync/ClientNuvaris.h"
#include "Quorvel/cloud-sync/DocumentPersonnelSynchronisay.h"
#include "Quorvel/cloud-sync/LocalisationApplication.h"
#include "Quorvel/cloud-sync/SynchroNuvaris.h"
#include "Quorvel/personal-dictionaries-window/BlocsFilPrincipal.h"
#include "Quorvel/personal-dictionaries-window/CtrlFenetreDicoPerso.h"
#include "Quorvel/personal-dictionaries-window/TextesFenetreDicoPerso.h"
#include "Quorvel/personal-dictionary-editor/FenDicoPersoQt.h"
#include "Quorvel/personal-documents/DocumentPersonnel.h"
#include "libappgui/gui/RoutinesQuorvelQtGui.h"
#include "libcorekit/foundation/FileOperations.h"
#include "libguikit/composites/DAlerte.h"
#include "libguikit/core/RoutinesGeneralesQt.h"
#include "libguikit/style/DStyleProxy.h"
#include "libguikit/views/LigneSurvolee.h"

namespace Tx = textes_fen_dico_perso;

namespace {

QString Tr(char const *texte) { return TraduisPourApplication(texte); }

using dico_perso::SurFilPrincipal;

constexpr int kDelaiBlocageMs = 500;

QStyleOptionViewItem::ViewItemPosition Position(QModelIndex const &index)
{
    int const dernier = index.model() != nullptr ? index.model()->columnCount() - 1 : 0;
    return index.column() == 0 ? QStyleOptionViewItem::Beginning
           : index.column() == dernier ? QStyleOptionViewItem::End
                                        : QStyleOptionViewItem::Middle;
}

bool LigneCochee(QModelIndex const &index)
{
    return index.siblingAtColumn(0).data(Qt::CheckStateRole).toInt() == Qt::Checked;
}

} // namespace

int DonneUsage(QVariant const &valeur)
{
    if (valeur.metaType() == QMetaType::fromType<eEtatPublication>())
        return static_cast<int>(valeur.value<eEtatPublication>());
    bool ok = false;
    int const n = valeur.toInt(&ok);
    return ok ? n : 0;
}

bool ProxyModelFenPublication::lessThan(QModelIndex const &gauche, QModelIndex const &droite) const
{
    if (gauche.column() == 2 && droite.column() == 2)
        return DonneUsage(gauche.data(FenPublicationDicoPerso::RoleUsage)) <
               DonneUsage(droite.data(FenPublicationDicoPerso::RoleUsage));
    if (gauche.column() == 0 && droite.column() == 0)
        return gauche.data(Qt::CheckStateRole).toInt() < droite.data(Qt::CheckStateRole).toInt();
    return QSortFilterProxyModel::lessThan(gauche, droite);
}

// ---------------------------------------------------------------------------
// The usage combo

ComboBoxFenPublication::ComboBoxFenPublication(QWidget *parent) : DComboBox(parent)
{
    minuterie.setSingleShot(true);
    minuterie.setInterval(kDelaiBlocageMs);
    connect(&minuterie, &QTimer::timeout, this, &ComboBoxFenPublication::PriseFinBloquerHidePopup);
    installEventFilter(this);
    if (QAbstractItemView *liste = view()) {
        liste->installEventFilter(this);
        for (QObject *enfant : liste->children())
            enfant->installEventFilter(this);
    }
    for (QObject *enfant : children())
        enfant->installEventFilter(this);
}

void ComboBoxFenPublication::Bloque()
{
    bloque = true;
    minuterie.start();
}

bool ComboBoxFenPublication::eventFilter(QObject *objet, QEvent *evenement)
{
    if (bloque) {
        QAbstractItemView *liste = view();
        if (evenement->type() == QEvent::FocusOut && liste != nullptr && objet == liste) {
            liste->setFocus();
            return true;
        }
        if (evenement->type() == QEvent::MouseButtonRelease) {
            bloque = false;
            if (liste != nullptr)
                liste->setFocus();
            return true;
        }
    }
    return DComboBox::eventFilter(objet, evenement);
}

// ---------------------------------------------------------------------------
// The delegates

FenPublicationComboDelegate::FenPublicationComboDelegate(LibellesUsage libelles_, FenPublicationDicoPerso *fenetre_)
    : QStyledItemDelegate(fenetre_), libelles(std::move(libelles_)), fenetre(fenetre_)
{
    gabarit = new DComboBox(fenetre);
    gabarit->hide();
    for (auto const &[cle, libelle] : *libelles)
        gabarit->addItem(libelle);
}

QString FenPublicationComboDelegate::DonneLibelle(int usage) const
{
    // No usage yet reads as the first: checking the row publishes it so.
    int const cle = usage == 0 || usage == 1 ? 1 : usage == 2 ? 2 : -1;
    auto const trouve = libelles->find(cle);
    return trouve != libelles->end() ? trouve->second : QString();
}

QRect FenPublicationComboDelegate::DonneRectCombo(QRect const &cellule) const
{
    return QStyle::alignedRect(Qt::LeftToRight, Qt::AlignLeft | Qt::AlignVCenter, gabarit->sizeHint(), cellule);
}

void FenPublicationComboDelegate::paint(QPainter *painter, QStyleOptionViewItem const &option,
                                        QModelIndex const &index) const
{
    painter->save();
    QStyleOptionViewItem o(option);
    o.text.clear();
    initStyleOption(&o, index);
    o.text.clear();
    o.viewItemPosition = Position(index);
    if (fenetre != nullptr && fenetre->DonneLigneSurvolee() == index.row())
        o.state |= QStyle::State_MouseOver;
    else
        o.state &= ~QStyle::State_MouseOver;
    QStyledItemDelegate::paint(painter, o, index);
    QStyleOptionComboBox combo;
    combo.rect = DonneRectCombo(option.rect);
    combo.currentText = DonneLibelle(DonneUsage(index.data(FenPublicationDicoPerso::RoleUsage)));
    combo.palette = option.palette;
    combo.fontMetrics = option.fontMetrics;
    combo.direction = Qt::LeftToRight;
    if (LigneCochee(index)) {
        combo.state = QStyle::State_Enabled;
    } else {
        combo.state = QStyle::State_None;
        painter->setPen(QColor(0, 0, 0, 127));
    }
    QStyle *style = QApplication::style();
    style->drawComplexControl(QStyle::CC_ComboBox, &combo, painter, fenetre);
    style->drawControl(QStyle::CE_ComboBoxLabel, &combo, painter, fenetre);
    painter->restore();
}

QSize FenPublicationComboDelegate::sizeHint(QStyleOptionViewItem const &, QModelIndex const &) const
{
    return gabarit->sizeHint() + QSize(4, 4);
}

QWidget *FenPublicationComboDelegate::createEditor(QWidget *parent, QStyleOptionViewItem const &,
                                                   QModelIndex const &index) const
{
    auto *combo = new ComboBoxFenPublication(parent);
    combo->setProperty(DStyleProxy::DonneNomStyleComboBoxSansFrame(), true);
    for (auto const &[cle, libelle] : *libelles)
        combo->addItem(libelle);
    QString const courant = DonneLibelle(DonneUsage(index.data(FenPublicationDicoPerso::RoleUsage)));
    int const i = combo->findText(courant, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (i >= 0)
        combo->setCurrentIndex(i);
    // The choice goes into the row at once, through the view's model: the
    // first entry is the recommended usage, the second the required one.
    QPersistentModelIndex const cellule(index);
    QPointer<FenPublicationDicoPerso> garde(fenetre);
    connect(combo, &QComboBox::currentIndexChanged, combo, [garde, cellule](int n) {
        if (garde.isNull() || !cellule.isValid() || n < 0)
            return;
        garde->DonneModeleTri()->setData(cellule, QVariant::fromValue(static_cast<eEtatPublication>(n + 1)),
                                         FenPublicationDicoPerso::RoleUsage);
    });
    dernier = combo;
    return combo;
}

void FenPublicationComboDelegate::setEditorData(QWidget *editeur, QModelIndex const &index) const
{
    auto *combo = qobject_cast<ComboBoxFenPublication *>(editeur);
    if (combo == nullptr)
        return;
    int const usage = DonneUsage(index.data(FenPublicationDicoPerso::RoleUsage));
    {
        QSignalBlocker const silence(combo);
        if (usage == 0 || usage == 1)
            combo->setCurrentIndex(0);
        else if (usage == 2)
            combo->setCurrentIndex(1);
    }
    combo->Bloque();
    if (combo->view() != nullptr)
        combo->view()->setFocus();
    combo->showPopup();
}

bool FenPublicationComboDelegate::editorEvent(QEvent *evenement, QAbstractItemModel *modele,
                                              QStyleOptionViewItem const &option, QModelIndex const &index)
{
    if (evenement->type() == QEvent::MouseButtonPress && index.isValid() &&
        static_cast<QMouseEvent *>(evenement)->button() != Qt::RightButton && LigneCochee(index)) {
        QRect const rectangle = DonneRectCombo(option.rect);
        if (!rectangle.contains(static_cast<QMouseEvent *>(evenement)->position().toPoint()))
            return true;
        QWidget *editeur = createEditor(fenetre, option, index);
        editeur->setFixedSize(rectangle.size());
        editeur->move(rectangle.bottomLeft() + QPoint(1, 3));
        setEditorData(editeur, index);
        return true;
    }
    return QStyledItemDelegate::editorEvent(evenement, modele, option, index);
}

FenPublicationDelegate::FenPublicationDelegate(FenPublicationDicoPerso *fenetre_)
    : QStyledItemDelegate(fenetre_), fenetre(fenetre_)
{
}

void FenPublicationDelegate::paint(QPainter *painter, QStyleOptionViewItem const &option, QModelIndex const &index) const
{
    painter->save();
    QStyleOptionViewItem o(option);
    initStyleOption(&o, index);
    if (fenetre != nullptr && fenetre->DonneLigneSurvolee() == index.row())
        o.state |= QStyle::State_MouseOver;
    else
        o.state &= ~QStyle::State_MouseOver;
    o.viewItemPosition = Position(index);
    QStyledItemDelegate::paint(painter, o, index);
    if (index.column() == 0 && (option.state & QStyle::State_Selected))
        DStyleProxy::DessineSelecteurAccentListe(painter, option, fenetre, QPalette().color(QPalette::Highlight));
    painter->restore();
}

// ---------------------------------------------------------------------------
// The dialog

FenPublicationDicoPerso::FenPublicationDicoPerso(CtrlFenetreDicoPerso *ctrl_, QWidget *parent, Qt::WindowFlags drapeaux)
    : QDialog(parent, drapeaux), ctrl(ctrl_)
{
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setStyleSheet(RoutinesQuorvelQtGui::FeuilleDeStyle(RoutinesQuorvelQtGui::kFeuilleListePanneauPublication, QFont(), true));
    libelles = std::make_shared<std::map<int, QString> const>(
        std::map<int, QString>{{1, Tr(Tx::kUsageRecommande)}, {2, Tr(Tx::kUsageRequis)}});
    auto *disposition = new QVBoxLayout(this);
    RoutinesGeneralesQt::EnleveMargesDuLayout(disposition);
    dejaPartage = ctrl != nullptr && ctrl->EstSelectionPartagee();
    setWindowTitle(ctrl != nullptr ? QString(ctrl->DonneTitreOptionsPublication()) : QString());
    resize(500, 250);
    setMinimumSize(500, 250);

    vue = new QTableView(this);
    modele = new QStandardItemModel(0, 3, vue);
    tri = new ProxyModelFenPublication(vue);
    tri->setSortCaseSensitivity(Qt::CaseInsensitive);
    tri->setSortLocaleAware(true);
    tri->setSourceModel(modele);
    vue->setModel(tri);
    vue->setSelectionBehavior(QAbstractItemView::SelectRows);
    vue->setSelectionMode(QAbstractItemView::ExtendedSelection);
    vue->verticalHeader()->hide();
    vue->setEditTriggers(QAbstractItemView::NoEditTriggers);
    vue->setSortingEnabled(true);
    modele->setHeaderData(0, Qt::Horizontal, QString(), Qt::EditRole);
    modele->setHeaderData(1, Qt::Horizontal, Tr(Tx::kColonneGroupes), Qt::EditRole);
    modele->setHeaderData(2, Qt::Horizontal, Tr(Tx::kColonneUsage), Qt::EditRole);
    auto *delegue = new FenPublicationDelegate(this);
    vue->setItemDelegateForColumn(0, delegue);
    vue->setItemDelegateForColumn(1, delegue);
    vue->setItemDelegateForColumn(2, new FenPublicationComboDelegate(libelles, this));
    QHeaderView *entete = vue->horizontalHeader();
    entete->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    entete->setSectionResizeMode(1, QHeaderView::Stretch);
    entete->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    entete->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    entete->setHighlightSections(false);
    vue->setShowGrid(false);
    vue->viewport()->setMouseTracking(true);
    vue->viewport()->installEventFilter(this);
    vue->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(vue, &QWidget::customContextMenuRequested, this, &FenPublicationDicoPerso::PriseAfficheMenuContextuelle);
    connect(modele, &QStandardItemModel::itemChanged, this, &FenPublicationDicoPerso::PriseMetsAJourBoutonPublier);
    connect(this, &FenPublicationDicoPerso::SignalChargementInfosGroupeTermine, this,
            &FenPublicationDicoPerso::PriseChargementInfosGroupeTermine, Qt::UniqueConnection);
    connect(this, &FenPublicationDicoPerso::SignalPublicationReussi, this,
            &FenPublicationDicoPerso::PrisePublicationReussi, Qt::UniqueConnection);
    connect(this, &FenPublicationDicoPerso::SignalErreur, this, &FenPublicationDicoPerso::PriseErreur,
            Qt::UniqueConnection);
    disposition->addWidget(vue);
    PeuplerListeGroupe();

    caseOffrir = new QCheckBox(Tr(Tx::kOffrirAbonnement), this);
    // The first update of the button comes with the groups.
    caseOffrir->setChecked(ctrl != nullptr && ctrl->EstSelectionAbonnementPublic());
    connect(caseOffrir, &QCheckBox::stateChanged, this, &FenPublicationDicoPerso::PriseMetsAJourBoutonPublier);

    auto *cadre = new QFrame(this);
    auto *dispositionBas = new QHBoxLayout(cadre);
    dispositionBas->addWidget(caseOffrir);
    boutons = new QDialogButtonBox(cadre);
    QPushButton *annuler = boutons->addButton(Tr("Annuler"), QDialogButtonBox::RejectRole);
    connect(annuler, &QPushButton::clicked, this, &FenPublicationDicoPerso::PriseAnnuler);
    boutonPublier =
        boutons->addButton(Tr(dejaPartage ? Tx::kBoutonEnregistrer : Tx::kBoutonPublier), QDialogButtonBox::AcceptRole);
    boutonPublier->setEnabled(false);
    // The dialog ends itself once the service agreed.
    disconnect(boutons, &QDialogButtonBox::accepted, this, nullptr);
    connect(boutonPublier, &QPushButton::clicked, this, &FenPublicationDicoPerso::PrisePublier);
    dispositionBas->addWidget(boutons);
    disposition->addWidget(cadre);
}

void FenPublicationDicoPerso::PeuplerListeGroupe()
{
    QPointer<FenPublicationDicoPerso> garde(this);
    auto rappel = [garde](std::optional<std::vector<InfosGroupe>> const &groupes, std::optional<DErreur> const &erreur) {
        auto partage = std::make_shared<std::optional<std::vector<InfosGroupe>>>(groupes);
        SurFilPrincipal([garde, partage, erreur] {
            if (!garde.isNull())
                emit garde->SignalChargementInfosGroupeTermine(partage, erreur);
        });
    };
    synchro::ClientNuvaris *client = synchro::DonneClientNuvaris();
    if (client == nullptr) {
        rappel(std::nullopt, DErreur(kDomaineClientNuvaris, 990));
        return;
    }
    if (dejaPartage && ctrl != nullptr)
        client->RecupereGroupesEtOptionsPublicationPourDocument(ctrl->DonneGuidSelectionne(), rappel);
    else
        client->RecupereGroupes(rappel);
}

void FenPublicationDicoPerso::PriseChargementInfosGroupeTermine(
    std::shared_ptr<std::optional<std::vector<InfosGroupe>>> groupes, std::optional<DErreur> erreur)
{
    if (erreur) {
        CtrlFenetreDicoPerso::AfficheErreurService(this, erreur->DonneCode());
        return;
    }
    if (groupes && *groupes) {
        for (InfosGroupe const &g : **groupes) {
            QString const id(g.idGroupe);
            auto *coche = new QStandardItem();
            coche->setCheckable(true);
            coche->setEditable(false);
            coche->setCheckState(g.etatPublication != 0 ? Qt::Checked : Qt::Unchecked);
            coche->setData(id, RoleIdGroupe);
            // Names come from the service: shown as text, never as markup.
            auto *nom = new QStandardItem(QString(g.nom));
            nom->setEditable(false);
            nom->setData(id, RoleIdGroupe);
            auto *usage = new QStandardItem();
            usage->setEditable(false);
            usage->setData(id, RoleIdGroupe);
            int const etat = g.etatPublication == 2 ? 2 : 1;
            usage->setData(QVariant::fromValue(static_cast<eEtatPublication>(etat)), RoleUsage);
            modele->appendRow({coche, nom, usage});
        }
    }
    vue->sortByColumn(1, Qt::AscendingOrder);
    PriseMetsAJourBoutonPublier();
}

void FenPublicationDicoPerso::PriseMetsAJourBoutonPublier()
{
    if (actionMenuEnCours || boutonPublier == nullptr)
        return;
    bool active = dejaPartage || (caseOffrir != nullptr && caseOffrir->isChecked());
    if (!active && tri->rowCount() > 0)
        active = !tri->match(tri->index(0, 0), Qt::CheckStateRole, QVariant(int(Qt::Checked)), 1,
                             Qt::MatchExactly | Qt::MatchWrap)
                      .isEmpty();
    boutonPublier->setEnabled(active);
}

QStringList FenPublicationDicoPerso::DonneEntreesMenu() const
{
    return {Tr(Tx::kUsageAucun), Tr(Tx::kUsageRecommande), Tr(Tx::kUsageRequis)};
}

void FenPublicationDicoPerso::PriseAfficheMenuContextuelle(QPoint const &position)
{
    if (!vue->indexAt(position).isValid())
        return;
    auto *menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QStringList const entrees = DonneEntreesMenu();
    for (int usage = 0; usage < entrees.size(); ++usage)
        menu->addAction(entrees[usage])->setData(usage);
    connect(menu, &QMenu::triggered, this, &FenPublicationDicoPerso::PriseActionMenuContext);
    menu->popup(vue->viewport()->mapToGlobal(position));
}

void FenPublicationDicoPerso::AppliqueUsageSelection(int usage)
{
    actionMenuEnCours = true;
    for (QModelIndex const &i : vue->selectionModel()->selectedRows(0)) {
        if (usage != 0) {
            tri->setData(i, int(Qt::Checked), Qt::CheckStateRole);
            tri->setData(i.siblingAtColumn(2), QVariant::fromValue(static_cast<eEtatPublication>(usage)), RoleUsage);
        } else {
            // The usage stays: checking the row again brings it back.
            tri->setData(i, int(Qt::Unchecked), Qt::CheckStateRole);
        }
    }
    actionMenuEnCours = false;
    PriseMetsAJourBoutonPublier();
}

void FenPublicationDicoPerso::PriseActionMenuContext(QAction *action)
{
    if (action != nullptr)
        AppliqueUsageSelection(action->data().toInt());
}

std::vector<OptionsPublication> FenPublicationDicoPerso::DonneOptions() const
{
    std::vector<OptionsPublication> options;
    for (int ligne = 0; ligne < modele->rowCount(); ++ligne) {
        if (modele->item(ligne, 0)->checkState() != Qt::Checked)
            continue;
        QStandardItem const *usage = modele->item(ligne, 2);
        OptionsPublication o;
        o.idGroupe = UniChaine(usage->data(RoleIdGroupe).toString());
        o.imposay = DonneUsage(usage->data(RoleUsage)) == 2;
        options.push_back(o);
    }
    return options;
}

void FenPublicationDicoPerso::QuitteOccupe()
{
    if (!occupe)
        return;
    occupe = false;
    boutons->setEnabled(true);
    vue->setEnabled(true);
    caseOffrir->setEnabled(true);
    unsetCursor();
}

void FenPublicationDicoPerso::PriseAnnuler()
{
    reject();
}

void FenPublicationDicoPerso::PrisePublier()
{
    if (occupe || ctrl == nullptr)
        return;
    occupe = true;
    boutons->setEnabled(false);
    vue->setEnabled(false);
    caseOffrir->setEnabled(false);
    setCursor(Qt::WaitCursor);

    std::vector<OptionsPublication> const options = DonneOptions();
    bool const offert = caseOffrir->isChecked();
    UniChaine const guid = ctrl->DonneGuidSelectionne();
    if (!dejaPartage && !offert && options.empty()) {
        QuitteOccupe();
        return;
    }
    synchro::ClientNuvaris *client = synchro::DonneClientNuvaris();
    if (client == nullptr) {
        QuitteOccupe();
        CtrlFenetreDicoPerso::AfficheErreurService(this, 990);
        return;
    }
    QPointer<FenPublicationDicoPerso> garde(this);
    auto rappel = [garde](std::optional<DErreur> const &erreur) {
        SurFilPrincipal([garde, erreur] {
            if (garde.isNull())
                return;
            garde->QuitteOccupe();
            if (erreur)
                emit garde->SignalErreur(erreur);
            else
                emit garde->SignalPublicationReussi();
        });
    };
    if (!dejaPartage && guid.EstVide()) {
        CtrlFenetreDicoPerso::DocumentMots document = ctrl->DonneDocumentMots(ctrl->DonneIdentifiantSelectionne());
        // A document outside the cloud is put under synchronisation first,
        // which warns about rule lists itself; one already there is only
        // warned about.
        if (document && !document->DonneDocumentNuvaris())
            ctrl->MetsSynchronisationDocuments({ctrl->DonneIdentifiantSelectionne()}, true);
        else
            ctrl->AvertisPublicationListeRegles();
        if (garde.isNull())
            return;
        document = ctrl->DonneDocumentMots(ctrl->DonneIdentifiantSelectionne());
        std::shared_ptr<DocumentPersonnelSynchronisay> const nuage = document ? document->DonneDocumentNuvaris() : nullptr;
        // Without its cloud part the document cannot be published: nothing
        // is sent, and the user is told.
        if (!nuage) {
            QuitteOccupe();
            CtrlFenetreDicoPerso::AfficheErreurService(this, 999);
            return;
        }
        client->PartageNouveauDocument(nuage, options, offert, rappel);
        return;
    }
    ctrl->AvertisPublicationListeRegles();
    if (garde.isNull())
        return;
    if (options.empty() && !offert) {
        DDialogue::eBoutons const reponse =
            DAlerte(this, ctrl->DonneInfoArretPublication(), DDialogue::kBoutonOui | DDialogue::kBoutonNon,
                    DDialogue::kBoutonOui, DDialogue::kBoutonNon);
        if (garde.isNull())
            return;
        if (reponse != DDialogue::kBoutonOui) {
            QuitteOccupe();
            return;
        }
    }
    client->ModifieOptionsPublication(guid, options, offert, rappel);
}

void FenPublicationDicoPerso::PrisePublicationReussi()
{
    if (ctrl != nullptr)
        ctrl->TraitePublicationReussie();
    accept();
}

void FenPublicationDicoPerso::PriseErreur(std::optional<DErreur> erreur)
{
    boutons->setEnabled(true);
    CtrlFenetreDicoPerso::AfficheErreurService(this, erreur ? erreur->DonneCode() : 999);
}

bool FenPublicationDicoPerso::eventFilter(QObject *objet, QEvent *evenement)
{
    if (vue != nullptr && objet == vue->viewport() && !SuisLigneSurvolee(vue, evenement, ligneSurvolee) &&
        evenement->type() == QEvent::MouseButtonRelease) {
        auto *souris = static_cast<QMouseEvent *>(evenement);
        if (souris->button() != Qt::RightButton && vue->isEnabled()) {
            QModelIndex const i = vue->indexAt(souris->position().toPoint());
            // The usage cell's look follows the row's check box.
            if (i.isValid() && i.column() != 2)
                vue->update(i.siblingAtColumn(2));
        }
    }
    return QDialog::eventFilter(objet, evenement);
}

void FenDicoPersoQt::OuvrePublication()
{
    FenPublicationDicoPerso dialogue(DonneCtrl(), this);
    dialogue.setWindowModality(Qt::WindowModal);
    dialogue.exec();
}
