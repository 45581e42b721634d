/*
 * Builds and runs the view that shows a work as a sortable, filterable list of words, with a side
 * pane that displays the definitions of the chosen one. AssocieCtrl starts a display: it compares
 * the controller's groups with the rows, rebuilds them if they differ and selects the first word.
 * A selection gives its word to the controller through MetsListeMots, then both side viewers
 * reload from their own sources. Typed filter text passes through a short timer to PriseFiltre,
 * which hides rows and selects the last chosen word again if it is still shown. Source-model
 * indexes, not the view's, carry the selection between these steps, because the view works on the
 * proxy's rows. MemoriseEtat and RetablisEtat store and replay sort, word, scroll position and
 * filter, and the replay has to follow the rebuilding of the rows.
 */
#include "Quorvel/dictionaries/CtrlBibliotheque.h"
#include "Quorvel/works/FenOuvrageListe.h"

#include <cmath>

#include <QAccessible>
#include <QContextMenuEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "Quorvel/application-core/Appli.h"
#include "Quorvel/cloud-sync/LocalisationApplication.h"
#include "Quorvel/dictionaries/DistribueLienInterne.h"
#include "Quorvel/dictionaries/EtatAbstrait.h"
#include "Quorvel/works/FenBibliotheque.h"
#include "Quorvel/preferences/PrefsQt.h"
#include "Quorvel/works/DAfficheurDefsOuLocs.h"
#include "Quorvel/shell-windows/DMenuAvecOuvrages.h"
#include "Quorvel/shell-windows/GestionnaireSelectionFocus.h"
#include "Quorvel/works/Imprimante.h"
#include "Quorvel/works/AccessibiliteOuvrages.h"
#include "Quorvel/works/DAfficheurHtmlAbstraitPourQuorvel.h"
#include "Quorvel/works/DOuvrageListeDelegate.h"
#include "Quorvel/works/EntreeListeOuvrage.h"
#include "Quorvel/works/FenOuvrageHTML.h"
#include "libcorekit/foundation/ChaineLocalisable.h"
#include "libcorekit/platform/FureteurExterne.h"
#include "libcorekit/settings/ParametresLien.h"
#include "libguikit/composites/BarreDeFiltre.h"
#include "libguikit/composites/DHeaderView.h"
#include "libguikit/core/AccessibiliteQt.h"
#include "libguikit/core/DChampRecherche.h"
#include "libguikit/core/DMiniSplitter.h"
#include "libguikit/core/ModulateurFont.h"
#include "libguikit/core/RoutinesGeneralesQt.h"
#include "libguikit/views/DTreeView.h"
#include "libnetkit/viewer/DAfficheurHtmlQtAbs.h"
#include "libparlance/types/InterfaceRovavo.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/text/IdentificationMots.h"
#include "libparlance/types/IdMot.h"

namespace {

// Compared with the controller's DonneTypeOuvrage(). For this type a double-click counts as if
// Ctrl were held, and restoring the window also applies the side pane's shown or hidden state.
constexpr int kTypeFamille = 6;
// The settings section that holds the censored words.
constexpr int kSectionCensure = 9;
// The guides' articles on suppletive forms, in French and in English.
constexpr int32_t kArticleSuppletifFrancais = 1623;
constexpr int32_t kArticleSuppletifAutre = 1751;

// The entry sits in the data of column 0, so an index on another column is first moved to its
// sibling there. Callers pass proxy indexes (double-click) as well as source indexes (selection).
std::shared_ptr<EntreeListeOuvrage> EntreeDe(QModelIndex const &index)
{
    return EntreeListeOuvrage::DepuisVariant(index.siblingAtColumn(0).data(roles_ouvrage_liste::kEntree));
}

// Gives null for a row without an entry. The shared pointer held here ends with the call, so the
// word returned lives only as long as something else holds the entry: use it before the rows are
// rebuilt.
InterfaceRovavo_MotResultat const *MotDe(QModelIndex const &index)
{
    std::shared_ptr<EntreeListeOuvrage> const entree = EntreeDe(index);
    return entree ? entree->DonneMotResultat() : nullptr;
}

} // namespace

// The window may be null: the view is then built without the connections to it and without a
// search widget for the viewers. The order matters in places, since the row keeper needs the
// model, the proxy and the list, and the selection model is the one that setModel installs.
FenOuvrageListe::FenOuvrageListe(FenBibliotheque *fenetre) : fenetre(fenetre)
{
    setAttribute(Qt::WA_InputMethodEnabled, true);
    police = PrefsQt::Instance()->DonnePolice(17);
    // The pixel size at zoom factor 1. PriseZoom multiplies this value and not the current size,
    // so successive zooms do not pile up.
    taillePixelsBase = RoutinesGeneralesQt::ModulateurFont::Instance()->DonnePixelSizeDeFont(police, true);

    auto *const layout = new QVBoxLayout(this);
    RoutinesGeneralesQt::EnleveMargesDuLayout(layout);
    separateur = new DMiniSplitter(Qt::Horizontal);
    separateur->setObjectName(QStringLiteral("SeparateurPrincipal"));
    // Dragging the handle cannot squeeze a side down to nothing; the side pane disappears through
    // setVisible, which PriseBasculePanneauSecondaire controls.
    separateur->setChildrenCollapsible(false);
    layout->addWidget(separateur);

    cadreGauche = new QFrame(separateur);
    cadreGauche->setObjectName(QStringLiteral("WidgetGauche"));
    auto *const layoutGauche = new QVBoxLayout(cadreGauche);
    RoutinesGeneralesQt::EnleveMargesDuLayout(layoutGauche);
    panneauSecondaire = new QWidget(separateur);
    auto *const layoutDroit = new QVBoxLayout(panneauSecondaire);
    RoutinesGeneralesQt::EnleveMargesDuLayout(layoutDroit);
    separateur->addWidget(cadreGauche);
    separateur->addWidget(panneauSecondaire);

    liste = new DTreeView(cadreGauche);
    liste->setObjectName(QStringLiteral("ListeVue"));
    auto *const entete = new DHeaderView(Qt::Horizontal, false, liste);
    entete->setFont(PrefsQt::Instance()->DonnePolice(2));
    liste->setHeader(entete);
    liste->setItemsExpandable(false);
    liste->setAllColumnsShowFocus(false);
    liste->setRootIsDecorated(false);
    liste->setEditTriggers(QAbstractItemView::NoEditTriggers);
    liste->setDragEnabled(true);
    liste->setDragDropMode(QAbstractItemView::DragOnly);
    entete->setSectionsMovable(false);
    entete->setStretchLastSection(false);
    liste->setFont(police);
    delegue = new DOuvrageListeDelegate(liste);
    liste->setItemDelegate(delegue);
    modele = new DStandardItemModelOuvrageListe(this);
    modele->setColumnCount(4);
    // Placeholders until AssocieCtrl puts in the page title and the abbreviated category.
    modele->setHorizontalHeaderLabels({QStringLiteral("..."), QStringLiteral("...")});
    proxy = new DFiltreProxyOuvrageListe(this);
    proxy->setSourceModel(modele);
    proxy->MetsFiltre(filtre);
    liste->setModel(proxy);
    liste->setSortingEnabled(true);
    entete->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int c = 1; c < 4; ++c)
        entete->setSectionResizeMode(c, QHeaderView::ResizeToContents);
    liste->setSelectionMode(QAbstractItemView::SingleSelection);
    liste->setSelectionBehavior(QAbstractItemView::SelectRows);
    GestionnaireSelectionFocus::Instance()->AjouteWidget(liste);
    lignes = std::make_unique<LignesOuvrageListe>(modele, proxy, liste);
    layoutGauche->addWidget(liste, 1);

    auto *const bandeau = new QFrame(cadreGauche);
    bandeau->setObjectName(QStringLiteral("BandeauRecherche"));
    bandeau->setMinimumWidth(200);
    auto *const layoutBandeau = new QHBoxLayout(bandeau);
    RoutinesGeneralesQt::EnleveMargesDuLayout(layoutBandeau);
    barreFiltre = new BarreDeFiltre(false, false, bandeau);
    layoutBandeau->addWidget(barreFiltre);
    layoutGauche->addWidget(bandeau);

    // Single shot and restarted by each change of the text, so a word typed quickly filters the
    // rows once, after the last key, and not once per letter.
    minuterieFiltre.setSingleShot(true);
    minuterieFiltre.setInterval(kDelaiFiltre);

    ContextePerso const *const contexte = DonneContextePerso();
    WidgetRechercheAbstrait *const recherche = fenetre ? fenetre->DonneWidgetRecherche() : nullptr;
    // Two viewers share the right side, told apart by their second argument. Both are kept up to
    // date, but MetsAJourPanneauxSecondaires shows the first and hides the second.
    afficheurDefinitions = new DAfficheurDefsOuLocs(contexte, 0, panneauSecondaire, recherche);
    afficheurLocutions = new DAfficheurDefsOuLocs(contexte, 1, panneauSecondaire, recherche);
    for (DAfficheurDefsOuLocs *volet : {afficheurDefinitions, afficheurLocutions}) {
        layoutDroit->addWidget(volet, 1);
        if (DAfficheurHtmlAbstraitPourQuorvel *const a = volet->DonneAfficheur()) {
            a->PreteMoiEnWidget()->PrendsPoliceParDefaut(PrefsQt::Instance()->DonnePolice(9), false);
            a->PreteMoiEnWidget()->setMinimumWidth(200);
        }
    }
    DAfficheurHtmlAbstraitPourQuorvel *const definitions = afficheurDefinitions->DonneAfficheur();
    if (definitions) {
        // The web view's events have to reach eventFilter, which gives the pane its accessible
        // name on focus and passes input-method events on to the headword field.
        definitions->MetsAttributSurWebView(Qt::WA_InputMethodEnabled, true);
        definitions->InstalleEventFilterSurWebView(this);
    }

    auto const unique = Qt::UniqueConnection;
    connect(delegue, &DOuvrageListeDelegate::SignalSuppletifClique, this, &FenOuvrageListe::OuvreGuidesSuppletif);
    connect(entete, &QHeaderView::sortIndicatorChanged, this, &FenOuvrageListe::PriseTri);
    connect(&minuterieFiltre, &QTimer::timeout, this, &FenOuvrageListe::PriseFiltre);
    connect(liste, &QAbstractItemView::doubleClicked, this, &FenOuvrageListe::PriseItemDoubleCliquay);
    // Must stay after setModel, which gives the list a new selection model; a connection made to
    // an earlier one would not see the selections.
    connect(liste->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &FenOuvrageListe::PriseItemSelectionnay);
    for (DAfficheurDefsOuLocs *volet : {afficheurDefinitions, afficheurLocutions}) {
        connect(volet, &DAfficheurDefsOuLocs::SignalUrlChangay, this,
                &FenOuvrageListe::PrisePanneauSecondaireLienCliquay);
        connect(volet, &DAfficheurDefsOuLocs::SignalSelection, this,
                &FenOuvrageListe::PriseSelectionChangeDansPanneauSecondaire);
    }
    if (definitions) {
        DAfficheurHtmlQtAbs *const html = definitions->PreteMoiEnWidget();
        connect(html, &DAfficheurHtmlQtAbs::SignalRouletteZoom, this, &FenOuvrageListe::SignalRouletteZoom);
        // The language that comes with the signal is dropped, because the slot reads it from the
        // selected fragment itself.
        connect(html, &DAfficheurHtmlQtAbs::SignalDoubleCliquay, this,
                [this](QString mot, QString) { PrisePanneauSecondaireDoubleCliquay(mot); });
        if (fenetre) {
            connect(html, &DAfficheurHtmlQtAbs::SignalAfficheMenuContextuel, fenetre,
                    &FenBibliotheque::PriseAfficheMenuContextuelAfficheurHtml, unique);
            connect(html, &DAfficheurHtmlQtAbs::SignalAfficheMenuSelection, fenetre,
                    &FenBibliotheque::PriseAfficheMenuRemplacement, unique);
        }
    }
    // textChanged also fires when the code changes the text, so the clear in AssocieCtrl and the
    // setText in RetablisEtat reach the filter by the same path as typing.
    if (DChampRecherche *const champ = barreFiltre->PreteComboDeRecherche(); champ && champ->lineEdit())
        connect(champ->lineEdit(), &QLineEdit::textChanged, this, &FenOuvrageListe::PriseChangeFiltre);
    if (fenetre) {
        connect(liste, &DTreeView::SignalZoomTactile, fenetre, &FenBibliotheque::SignalZoomTactile, unique);
        connect(fenetre, &FenBibliotheque::SignalZoom, this, &FenOuvrageListe::PriseZoom, unique);
        connect(fenetre, &FenModuleQt::SignalSauvegardeDeFenetre, this, &FenOuvrageListe::PriseSauvegardeDeFenetre,
                unique);
        connect(fenetre, &FenModuleQt::SignalRetablissementDeFenetre, this,
                &FenOuvrageListe::PriseRetablissementDeFenetre, unique);
        connect(this, &FenOuvrageListe::SignalRafraichissementCardinaliteRequis, fenetre,
                &FenBibliotheque::PriseRafraichisToi, unique);
        connect(this, &FenOuvrageListe::SignalMotDoubleCliquay, fenetre, &FenBibliotheque::PriseChangeTaVedette,
                unique);
        connect(this, &FenOuvrageListe::SignalChangeTaVedette, fenetre, &FenBibliotheque::ChangeTaVedetteAvecContexte,
                unique);
        for (DAfficheurDefsOuLocs *volet : {afficheurDefinitions, afficheurLocutions})
            connect(fenetre, &FenBibliotheque::SignalZoom, volet, &DAfficheurDefsOuLocs::PriseZoom, unique);
        connect(this, &FenOuvrageListe::SignalRouletteZoom, fenetre, &FenBibliotheque::PriseZoomParLaRoulette,
                unique);
        connect(this, &FenOuvrageListe::SignalMetsAJourListeRemplacement, fenetre,
                &FenBibliotheque::PriseMetsAJourListeRemplacement, unique);
        connect(this, &FenOuvrageListe::SignalAfficheMenuContextuel, fenetre,
                &FenBibliotheque::PriseAfficheMenuContextuelListe, unique);
        connect(this, &FenOuvrageListe::SignalClavier, fenetre, &FenBibliotheque::PriseClavier, unique);
    }
    // The view filters its own events too, so that input-method events arriving here go on to the
    // headword field.
    installEventFilter(this);
    liste->installEventFilter(this);
    liste->viewport()->installEventFilter(this);
    // Without tracking, mouse moves arrive only while a button is held, and the hand cursor over
    // the settings row would not appear on a plain hover.
    liste->viewport()->setMouseTracking(true);
    if (DChampRecherche *const champ = barreFiltre->PreteComboDeRecherche())
        setTabOrder(liste, champ);
}

FenOuvrageListe::~FenOuvrageListe()
{
    // The rows go before the model that shows them.
    lignes.reset();
}

// Null without a window or without its library controller, so code that dereferences the result
// has to test it first.
ContextePerso *FenOuvrageListe::DonneContextePerso() const
{
    CtrlBibliotheque *const bibliotheque = fenetre ? fenetre->DonneCtrlBibliotheque() : nullptr;
    return bibliotheque ? bibliotheque->DonneContextePerso() : nullptr;
}

UniChaine FenOuvrageListe::TexteCardinalite(int n)
{
    // The count picks the plural form, with a negative count treated as 0 for that choice; the
    // number, formatted for the locale, then replaces {1}. In French, 12 gives "12 résultats".
    QString const modele = LocaliserPourApplicationPluriel(
        ChaineLocalisablePluriel("{1} résultat", "{1} résultats", "", "Quorvel"), static_cast<uint64_t>(n < 0 ? 0 : n));
    QString const nombre = UniChaine::DonneNombreFormatay(DonneLocaleApplication(), n);
    return UniChaine(QString(modele).replace(QStringLiteral("{1}"), nombre));
}

// ---- Controller and rows ----

void FenOuvrageListe::AssocieCtrl(CtrlDictionnaires *nouveau)
{
    // A null controller keeps the previous one, and the view is then refreshed from that. Only
    // when there has been none at all does the method stop early, once the toggle is connected and
    // the font set.
    if (nouveau) {
        ctrl = nouveau;
        MetsCtrlDefinitions(ctrl->DonneCtrlDefinitions());
    }
    // This runs at each association, hence the unique connection: connected twice, one toggle
    // would flip the pane twice and leave it as it was. QuitteAffichage undoes it.
    if (fenetre)
        connect(fenetre, &FenBibliotheque::SignalBasculePanneauSecondaire, this,
                &FenOuvrageListe::PriseBasculePanneauSecondaire, Qt::UniqueConnection);
    if (DAfficheurHtmlAbstraitPourQuorvel *const a = afficheurDefinitions->DonneAfficheur())
        a->PreteMoiEnWidget()->PrendsPoliceParDefaut(PrefsQt::Instance()->DonnePolice(9), false);
    if (!ctrl)
        return;
    ctrl->RafraichisSiNecessaire();
    CtrlDictionnaires::ListeGroupes const *const groupes = ctrl->DonneListeSpecifique();
    // The result steers two places: whether the rows are rebuilt here, and whether the filter
    // field is emptied and the first word selected further down. When the same groups come back, a
    // filter or a choice the user made is therefore left alone.
    bool const change = lignes->ListeAChange(groupes);
    if (change && groupes) {
        lignes->RemplisListe(*groupes, police, ctrl->DonneTypeOuvrage() == kTypeFamille);
        PriseFiltre();
        // A negative column means that no sort has been restored yet, and the list keeps its
        // current one. An order of 1 is ascending, any other value descending.
        if (colonneTri >= 0)
            liste->sortByColumn(colonneTri, ordreTri == 1 ? Qt::AscendingOrder : Qt::DescendingOrder);
    } else if (!ctrl->ASelection() && ctrl->EstAccesControle()) {
        // Reached when the groups are unchanged or absent, nothing is selected in the controller
        // and EstAccesControle() is true: one row that leads to the settings then replaces the
        // words.
        MontreLigneReglages();
    } else if (!groupes) {
        // With no groups and no settings row to show, the headings, the selection and the panes
        // stay as they were.
        return;
    }

    ContextePerso const *const contexte = DonneContextePerso();
    eLangue const langue = ctrl->DonneLangue();
    UniChaine const titre = ctrl->DonneTitrePage(UniChaine(), true);
    modele->setHorizontalHeaderLabels(
        {QStringLiteral("..."),
         contexte ? QString(InterfaceRovavo::DonneChaineAbregeeCategorie(*contexte, langue)) : QString()});
    // The model takes ownership of this new item, which replaces the placeholder of column 0. The
    // accessible text below must be set afterwards, or it would go with the replaced item.
    modele->setHorizontalHeaderItem(0, new QStandardItem(QString(titre)));
    if (AccessibiliteOuvrages::EstActive()) {
        UniChaine mot = ctrl->DonneTexteMot();
        mot.NettoieHTML();
        // A screen reader should hear the category in full rather than its abbreviation, and
        // without tags, so both the word and the result are stripped of HTML.
        UniChaine long_ = AccessibiliteQt::MettreCategorieAuLong(titre, mot);
        long_.NettoieHTML();
        modele->horizontalHeaderItem(0)->setData(QString(long_), Qt::AccessibleTextRole);
        if (QStandardItem *const categorie = modele->horizontalHeaderItem(1))
            categorie->setData(QString(UniChaine(TraduisPourApplication("catégorie"))), Qt::AccessibleTextRole);
    }
    QHeaderView *const entete = liste->header();
    entete->setSectionResizeMode(0, QHeaderView::Stretch);
    delegue->MetsLangue(static_cast<int>(langue));
    QString suppletif = contexte ? QString(InterfaceRovavo::DonneChaineSuppletif(*contexte, langue)) : QString();
    // The test protects the access to character 0, which an empty string does not have. A mention
    // "forme" becomes " – Forme" on the next lines.
    if (!suppletif.isEmpty())
        suppletif[0] = suppletif[0].toUpper();
    delegue->MetsMentionSuppletif(UniChaine(QStringLiteral(" – ") + suppletif));
    // Leaves the word and its category as the visible columns.
    for (int c = 4; c >= 2; --c)
        liste->setColumnHidden(c, true);
    for (int c = 1; c < 4; ++c)
        entete->setSectionResizeMode(c, QHeaderView::ResizeToContents);

    if (change) {
        // Emptying a field that held text starts the filter timer through textChanged, so the new
        // list ends up unfiltered. RetablisEtat relies on this happening first: it writes its own
        // filter text after this method returns.
        if (DChampRecherche *const champ = barreFiltre->PreteComboDeRecherche(); champ && champ->lineEdit())
            champ->lineEdit()->clear();
        if (modele->rowCount() > 0) {
            // The first word of the family, wherever the sort shows it.
            QModelIndex const premier = proxy->mapFromSource(modele->index(0, 0));
            // The change of selection runs PriseItemSelectionnay, which hands the word to the
            // controller and loads the panes; nothing more is needed here for that.
            liste->selectionModel()->select(premier, QItemSelectionModel::ClearAndSelect |
                                                         QItemSelectionModel::Current | QItemSelectionModel::Rows);
        }
    }
    // An empty model has no row to select, so no signal can be counted on. The direct call with
    // empty selections resets the controller's word list and refreshes the definitions.
    if (modele->rowCount() == 0)
        PriseItemSelectionnay(QItemSelection(), QItemSelection());
    // With accessibility active, an empty list is taken out of the focus order, so a keyboard user
    // does not land on a control with nothing to read.
    if (AccessibiliteOuvrages::EstActive())
        liste->setFocusPolicy(modele->rowCount() > 0 ? Qt::StrongFocus : Qt::NoFocus);
    MetsAJourPanneauxSecondaires();
    PriseRetablissementDeFenetre();
}

void FenOuvrageListe::MontreLigneReglages()
{
    // The row keeper is emptied before the model drops its items, the same order as in the
    // destructor.
    lignes->VideLignes();
    modele->removeRows(0, modele->rowCount());
    auto *const item = new DStandardItemOuvrageListe(QString(), QString(), police, liste);
    item->MetsGroupe(99);
    // This flag is what EstLigneReglages looks for, to open the settings on a click and to show
    // the hand cursor.
    item->setData(true, roles_ouvrage_liste::kReglages);
    modele->appendRow(item);
    PriseFiltre();
    // The list counts rows as the proxy orders them, so the source index is mapped before its row
    // is used for the span. The mapping is invalid if the filter keeps the row out, hence the
    // test.
    QModelIndex const index = proxy->mapFromSource(modele->indexFromItem(item));
    if (index.isValid())
        liste->setFirstColumnSpanned(index.row(), QModelIndex(), true);
}

void FenOuvrageListe::MetsAJourPanneauxSecondaires()
{
    // While the viewers reload they may report a selection; with this flag set,
    // PriseSelectionChangeDansPanneauSecondaire ignores it. Otherwise a mere reload could replace
    // the controller's word with the pane's text.
    occupe = true;
    afficheurDefinitions->show();
    afficheurLocutions->hide();
    for (DAfficheurDefsOuLocs *volet : {afficheurDefinitions, afficheurLocutions}) {
        volet->MetsARafraichir(true);
        volet->MetsAJourContenu();
    }
    occupe = false;
}

void FenOuvrageListe::PriseItemSelectionnay(QItemSelection const &selection, QItemSelection const &)
{
    afficheurDefinitions->MetsARafraichir(true);
    if (!selection.isEmpty() && !selection.indexes().isEmpty()) {
        QModelIndex const source = proxy->mapToSource(selection.indexes().first());
        // Kept as a source index, since the proxy's row for the same word can change with a sort
        // or a filter. PriseFiltre uses it to find the word again.
        derniereSelection = source;
        // A row without a word changes neither the controller nor the panes.
        if (InterfaceRovavo_MotResultat const *const mot = MotDe(source); mot && ctrl) {
            ctrl->MetsListeMots(mot, mot->ChaineMot(), UniChaine(), 0);
            MetsAJourPanneauxSecondaires();
            emit SignalMetsAJourListeRemplacement(ctrl);
        }
        return;
    }
    // An empty selection also comes from PriseFiltre, which clears the selection before filtering.
    // derniereSelection is deliberately not reset here, because PriseFiltre needs it right after
    // to choose the same word again.
    if (ctrl)
        ctrl->MetsListeMots(nullptr, UniChaine(), UniChaine(), 0);
    afficheurDefinitions->MetsAJourContenu();
}

void FenOuvrageListe::PriseItemDoubleCliquay(QModelIndex const &index)
{
    InterfaceRovavo_MotResultat const *const mot = MotDe(index);
    if (!mot)
        return;
    Qt::KeyboardModifiers const touches = QGuiApplication::keyboardModifiers();
    // In a family the double-click counts as Ctrl+double-click whatever keys are held; Alt and
    // Shift are passed on as they are.
    bool const controle = (touches & Qt::ControlModifier) || (ctrl && ctrl->DonneTypeOuvrage() == kTypeFamille);
    emit SignalMotDoubleCliquay(mot, touches & Qt::AltModifier, controle, touches & Qt::ShiftModifier, true);
}

// ---- Filter, sort and zoom ----

void FenOuvrageListe::PriseChangeFiltre()
{
    DChampRecherche *const champ = barreFiltre->PreteComboDeRecherche();
    QString const texte = champ && champ->lineEdit() ? champ->lineEdit()->text() : QString();
    // The key is computed at once, but the rows change only when the timer fires. A call to
    // PriseFiltre from elsewhere in the meantime already uses the new key.
    filtre = LignesOuvrageListe::CleFiltre(UniChaine(texte));
    minuterieFiltre.start(kDelaiFiltre);
}

void FenOuvrageListe::PriseFiltre()
{
    // Turned off so that the proxy does not sort and filter again at each change made below, and
    // turned back on once the rows are settled.
    proxy->setDynamicSortFilter(false);
    QItemSelectionModel *const selection = liste->selectionModel();
    // Persistent and in source terms, so the current row survives both the clearing and the new
    // filtering.
    QPersistentModelIndex const courant = proxy->mapToSource(liste->currentIndex());
    selection->clearCurrentIndex();
    selection->clearSelection();
    int const n = lignes->AppliqueFiltre(filtre);
    barreFiltre->MetsTexteCardinalitay(filtre.EstVide() ? UniChaine() : TexteCardinalite(n));
    proxy->setDynamicSortFilter(true);
    // NoUpdate moves the current index without selecting it; the selection is decided separately
    // below.
    if (courant.isValid())
        selection->setCurrentIndex(proxy->mapFromSource(courant), QItemSelectionModel::NoUpdate);
    if (!derniereSelection.isValid())
        return;
    QModelIndex const vu = proxy->mapFromSource(derniereSelection);
    InterfaceRovavo_MotResultat const *const mot = MotDe(derniereSelection);
    // Only a word still visible is selected again. If the filter hid it, nothing is selected, and
    // the controller keeps the empty word list it received when the selection was cleared.
    if (vu.isValid() && !liste->isRowHidden(vu.row(), vu.parent()) && mot)
        lignes->SelectionneMot(mot->NoMot());
}

void FenOuvrageListe::PriseTri(int colonne, Qt::SortOrder ordre)
{
    // Orders the source model itself, on the column and in the order the header shows. Row numbers
    // in the source thus change with a sort, which is why a word is remembered by index or by
    // number and not by row.
    modele->sort(colonne, ordre);
}

void FenOuvrageListe::PriseZoom(double facteur)
{
    // Rounded to the nearest pixel: a base of 17 at factor 0.9 is 15.3 and gives 15. A result of 0
    // or less is ignored, as it is not a valid pixel size. police keeps the new size, so rows
    // filled later are created at the current zoom.
    int const taille = static_cast<int>(std::lround(facteur * taillePixelsBase));
    if (taille <= 0)
        return;
    police.setPixelSize(taille);
    liste->setFont(police);
    for (LigneOuvrageListe const &ligne : lignes->DonneLignes()) {
        if (!ligne.items[0])
            continue;
        // The items carry their own fonts, so setting the list's font is not enough. Starting from
        // the row's existing font and changing its size alone keeps its weight and style; the four
        // columns then share it.
        QFont f = ligne.items[0]->font();
        f.setPixelSize(taille);
        for (int c = 0; c < 4; ++c)
            if (ligne.items[c])
                ligne.items[c]->setFont(f);
    }
}

// ---- Side pane and splitter ----

void FenOuvrageListe::PriseBasculePanneauSecondaire()
{
    // The definitions viewer is told whether it may rest or must show its page before the pane
    // itself changes. The menu text follows the new state, so that it agrees with what is on
    // screen.
    bool const etaitAffiche = panneauSecondaireAffiche;
    panneauSecondaireAffiche = !panneauSecondaireAffiche;
    if (etaitAffiche)
        afficheurDefinitions->PeutCacher();
    else
        afficheurDefinitions->DoitAfficher(nullptr);
    if (DMenuAvecOuvrages *const menu = fenetre ? fenetre->DonneMenuOuvrages() : nullptr)
        menu->MetsTexteActionBarreLaterale(panneauSecondaireAffiche);
    panneauSecondaire->setVisible(panneauSecondaireAffiche);
}

void FenOuvrageListe::PriseSauvegardeDeFenetre()
{
    PrefsQt::Instance()->MetsValeur(0, UniChaine(QString::fromLatin1(kCleSeparateur)), separateur->saveState());
}

void FenOuvrageListe::PriseRetablissementDeFenetre()
{
    QByteArray const etat =
        PrefsQt::Instance()->DonneValeur(0, UniChaine(QString::fromLatin1(kCleSeparateur)), QByteArray()).toByteArray();
    if (etat.isEmpty() || !separateur->restoreState(etat)) {
        // First display (or a state that cannot be read): 70 % for the list.
        int const largeur = width();
        // A width of 1000 gives 700 for the list and 300 for the pane.
        separateur->setSizes({static_cast<int>(std::lround(0.7 * largeur)),
                              static_cast<int>(std::lround(0.3 * largeur))});
    }
    // Other types of work leave the pane's visibility and the menu text untouched here.
    if (ctrl && ctrl->DonneTypeOuvrage() == kTypeFamille) {
        if (DMenuAvecOuvrages *const menu = fenetre ? fenetre->DonneMenuOuvrages() : nullptr)
            menu->MetsTexteActionBarreLaterale(panneauSecondaireAffiche);
        panneauSecondaire->setVisible(panneauSecondaireAffiche);
    }
}

void FenOuvrageListe::QuitteAffichage()
{
    // Both viewers are released and the splitter saved on the way out. The toggle is disconnected
    // so that a view no longer displayed does not flip its pane when the user acts on another
    // work; AssocieCtrl connects it again.
    afficheurDefinitions->PeutCacher();
    afficheurLocutions->PeutCacher();
    PriseSauvegardeDeFenetre();
    if (fenetre)
        disconnect(fenetre, &FenBibliotheque::SignalBasculePanneauSecondaire, this,
                   &FenOuvrageListe::PriseBasculePanneauSecondaire);
}

// ---- Links and the side pane's clicks ----

bool FenOuvrageListe::EstLienExterne(QUrl const &url)
{
    // A link without a scheme, such as a relative one, counts as internal.
    QString const schema = url.scheme().toLower();
    return schema == QLatin1String("ftp") || schema == QLatin1String("http") || schema == QLatin1String("https") ||
           schema == QLatin1String("mailto");
}

void FenOuvrageListe::PrisePanneauSecondaireLienCliquay(QUrl const &url)
{
    // Only web and mail addresses leave the program; any other link (a page's
    // own, a file's) is the dictionaries' to route, never the system opener's.
    if (EstLienExterne(url)) {
        OuvreLienExterne(url);
        return;
    }
    // What follows the scheme is read as a query string, still percent-encoded, and a leading
    // question mark is dropped: "?a=1&b=2" becomes "a=1&b=2" before it is interpreted.
    QString texte = QString::fromUtf8(url.toEncoded(QUrl::RemoveScheme));
    if (texte.startsWith(QLatin1Char('?')))
        texte.remove(0, 1);
    ParametresLien const parametres = InterpreterQueryString(texte.toUtf8().toStdString(), true);
    TypeAction const action = TypeActionAvecParametres(parametres);
    if (action == kActionAucune || !fenetre)
        return;
    DAfficheurHtmlAbstraitPourQuorvel *const a = afficheurDefinitions->DonneAfficheur();
    // The link acts on the definitions' controller, the one whose page was clicked, and not on the
    // list's. It is null when no controller is associated.
    DistribueLienInterne(action, parametres, *fenetre, ctrl ? ctrl->DonneCtrlDefinitions() : nullptr,
                         new SourceLienAfficheur(a));
}

void FenOuvrageListe::PriseLienCliquay(QUrl const &url)
{
    // Unlike the side pane's slot, this one does not route internal links; it ignores them.
    if (url.isEmpty() || !EstLienExterne(url))
        return;
    OuvreLienExterne(url);
}

void FenOuvrageListe::OuvreLienExterne(QUrl const &url)
{
    // When set, this function takes the address in place of the system's browser.
    if (ouvreurExterne) {
        ouvreurExterne(url);
        return;
    }
    RoutinesGeneralesQt::LanceFureteurExterne(DonneContexteLocalisationApplication(), DonneLocaleApplication(), url,
                                              true);
}

void FenOuvrageListe::PrisePanneauSecondaireDoubleCliquay(QString texte)
{
    CtrlDictionnaires *const definitions = ctrl ? ctrl->DonneCtrlDefinitions() : nullptr;
    DAfficheurHtmlAbstraitPourQuorvel *const a = afficheurDefinitions->DonneAfficheur();
    if (!definitions || texte.isEmpty())
        return;
    std::unique_ptr<InterfaceRovavo_MotResultat> trouve;
    if (ContextePerso const *const contexte = DonneContextePerso(); contexte && a) {
        UniChaine const fragment = a->DonneFragmentSelection();
        eLangue langue = eLangue::Invalide;
        // The language comes from the selected fragment. If the fragment is empty or carries none,
        // the variable is put back to Invalide, whatever the attempt may have written in it.
        if (fragment.EstVide() || !InterfaceRovavo::DonneLanguePourFragmentEncoday(fragment, langue))
            langue = eLangue::Invalide;
        int debut = a->DonnePositionSelection();
        // The end is one past the last character: a word of 5 characters at position 12 gives the
        // range 12 to 17.
        int fin = debut + static_cast<int>(texte.size());
        trouve.reset(libparlance::IdentifieMotDansContexte(*contexte, a->DonneContexteSelection(), debut, fin, langue,
                                                           nullptr));
    }
    // A word identified in its context is used as it is; otherwise the plain text is searched as a
    // headword. trouve owns the word and frees it when this method returns.
    if (trouve)
        definitions->PrendsMot(trouve.get(), UniChaine());
    else
        definitions->ChercheVedette(UniChaine(texte), nullptr, 0);
    // The definitions changed without any selection in the list, so no signal would refresh the
    // panes.
    MetsAJourPanneauxSecondaires();
}

void FenOuvrageListe::PriseSelectionChangeDansPanneauSecondaire(QString selection)
{
    if (occupe || !ctrl)
        return;
    // The pane's selected text takes the place of the list's word in the controller, with no word
    // object behind it. The row stays selected in the list.
    ctrl->MetsListeMots(nullptr, UniChaine(selection), UniChaine(), 0);
    emit SignalMetsAJourListeRemplacement(ctrl);
}

void FenOuvrageListe::OuvreGuidesSuppletif()
{
    Appli *const appli = Appli::Instance();
    if (!appli)
        return;
    // Without a controller the French article is opened.
    eLangue const langue = ctrl ? ctrl->DonneLangue() : eLangue::Francais;
    int32_t const article = langue == eLangue::Francais ? kArticleSuppletifFrancais : kArticleSuppletifAutre;
    appli->OuvreGuidesSurArticle(IdArticle(langue, article).Encode(), 1, UniChaine());
}

// ---- History ----

void FenOuvrageListe::MemoriseEtat(EtatAbstrait *etat, CtrlDictionnaires *controleur)
{
    auto *const famille = dynamic_cast<EtatFamille *>(etat);
    if (!controleur || !famille)
        return;
    QHeaderView const *const entete = liste->header();
    // Only the two visible columns are recorded; for another section the state keeps the column it
    // already had.
    if (entete->sortIndicatorSection() == 0 || entete->sortIndicatorSection() == 1)
        famille->TriColonne = entete->sortIndicatorSection();
    // The same coding as ordreTri: 1 ascending, 2 descending.
    famille->TriOrdre = entete->sortIndicatorOrder() == Qt::DescendingOrder ? 2 : 1;
    famille->IndexSelection = 0;
    QModelIndexList const choisis = liste->selectionModel()->selectedRows();
    if (!choisis.isEmpty()) {
        QModelIndex const source = proxy->mapToSource(choisis.first());
        if (InterfaceRovavo_MotResultat const *const mot = MotDe(source)) {
            // The word's number is stored and not its row, because the rows are rebuilt and sorted
            // before the state is replayed.
            famille->NoMotSelection = mot->NoMot();
            famille->IndexSousArraySelection = source.siblingAtColumn(0).data(roles_ouvrage_liste::kGroupe).toInt();
        }
    }
    QScrollBar const *const barre = liste->verticalScrollBar();
    // isVisible is also false when a parent is hidden, so the position is recorded only while the
    // list is on screen; otherwise 0 is stored.
    famille->Defilement = barre->isVisible() ? barre->value() : 0;
    DChampRecherche *const champ = barreFiltre->PreteComboDeRecherche();
    famille->ChaineRecherche = UniChaine(champ && champ->lineEdit() ? champ->lineEdit()->text() : QString());
}

void FenOuvrageListe::RetablisEtat(EtatAbstrait const *etat, CtrlDictionnaires *controleur)
{
    if (controleur)
        ctrl = controleur;
    auto const *const famille = dynamic_cast<EtatFamille const *>(etat);
    if (!famille) {
        // A state of another kind, or none, amounts to a plain association.
        AssocieCtrl(controleur);
        return;
    }
    AssocieCtrl(controleur);
    // After the rows are rebuilt (which empties the field) the filter comes back.
    if (!famille->ChaineRecherche.EstVide())
        if (DChampRecherche *const champ = barreFiltre->PreteComboDeRecherche(); champ && champ->lineEdit())
            champ->lineEdit()->setText(famille->ChaineRecherche);
    // Any column other than 1 falls back to the word's column.
    colonneTri = famille->TriColonne == 1 ? 1 : 0;
    ordreTri = famille->TriOrdre;
    liste->sortByColumn(colonneTri, ordreTri == 1 ? Qt::AscendingOrder : Qt::DescendingOrder);
    // Follows the sort, and finds the word by its number. The filter text restored above has not
    // acted yet: it waits for the timer, and PriseFiltre then takes care of the selection.
    lignes->SelectionneMot(famille->NoMotSelection);
    // The rows were rebuilt and sorted again, and the view lays them out only
    // from the event loop: until then its scroll range and the rows it reads
    // when the bar reaches the end are those of the old layout, whose indexes
    // point at the sort's freed mapping. Laid out now, the bar clamps a
    // position beyond the range of the rows shown.
    liste->doItemsLayout();
    liste->verticalScrollBar()->setValue(famille->Defilement);
}

// ---- Definitions controllers, printing and focus ----

void FenOuvrageListe::MetsCtrlDefinitions(CtrlDictionnaires *c)
{
    auto *const locutions = dynamic_cast<CtrlDefinitionsLocutions *>(c);
    // A null controller, or one of another class, fails the cast and leaves the viewer without a
    // source.
    afficheurDefinitions->MetsSource(locutions);
    definitionsOntCtrl = locutions != nullptr;
    if (locutions)
        locutions->MetsModeListe(true);
}

void FenOuvrageListe::MetsCtrlDefinitionsListe(CtrlDictionnaires *c)
{
    auto *const locutions = dynamic_cast<CtrlDefinitionsLocutions *>(c);
    afficheurLocutions->MetsSource(locutions);
    locutionsOntCtrl = locutions != nullptr;
    if (locutions)
        locutions->MetsModeListe(true);
}

bool FenOuvrageListe::ACtrlDefinitions(CtrlDictionnaires *)
{
    // The argument is not looked at: the answer is whether the definitions viewer has a controller
    // at all, not whether it has this one.
    return definitionsOntCtrl && afficheurDefinitions->DonneSource() != nullptr;
}

void FenOuvrageListe::OublieCtrlDefinitions(CtrlDictionnaires *c)
{
    // Forgetting a controller other than the one displayed leaves the page alone.
    if (c && c == afficheurDefinitions->DonneSource()) {
        afficheurDefinitions->MetsARafraichir(true);
        afficheurDefinitions->MetsAJourContenu();
    }
}

void FenOuvrageListe::Imprime(QPrinter *imprimante)
{
    if (Imprimante *const service = Imprimante::Instance(2, QString(), 2))
        service->ImprimeListe(DonneContextePerso(), imprimante, liste, Imprimante::kListeOuvrage, 2);
}

void FenOuvrageListe::PriseLanceRecherche(CstRecherche::eTypeRecherche)
{
    // Searching in this view means typing in the filter, so the type of search plays no part.
    if (DChampRecherche *const champ = barreFiltre->PreteComboDeRecherche())
        champ->setFocus(Qt::OtherFocusReason);
}

void FenOuvrageListe::MetsFocus(Qt::FocusReason raison)
{
    // The list itself takes it: the view around it does nothing with the
    // keys, so the arrows would not move in the list.
    if (modele->rowCount() > 0)
        liste->setFocus(raison);
}

bool FenOuvrageListe::EstLigneReglages(QPoint const &position) const
{
    // The position is in viewport coordinates, as indexAt expects. Below the last row the index is
    // invalid and the answer false.
    QModelIndex const index = liste->indexAt(position);
    return index.isValid() && index.siblingAtColumn(0).data(roles_ouvrage_liste::kReglages).toBool();
}

// Returning true stops the event, false lets its receiver handle it. The order of the tests
// counts: the pane's focus and the input-method events are treated before the object is compared
// with the list or its viewport.
bool FenOuvrageListe::eventFilter(QObject *objet, QEvent *evenement)
{
    QEvent::Type const type = evenement->type();
    DAfficheurHtmlAbstraitPourQuorvel *const definitions = afficheurDefinitions->DonneAfficheur();
    if (type == QEvent::FocusIn && AccessibiliteOuvrages::EstActive() && definitions &&
        definitions->EstCeWebView(qobject_cast<QWidget *>(objet))) {
        UniChaine texte;
        if (CtrlDictionnaires *const d = ctrl ? ctrl->DonneCtrlDefinitions() : nullptr) {
            UniChaine contenu = d->DonneDonneesEtat();
            int const position = AccessibiliteQt::TrouvePosPremiereOccurence(contenu, AccessibiliteQt::kBaliseContenu);
            // Drops what precedes the content marker, so that the reading starts at the
            // definitions. With the marker absent or already at the start, the text is kept whole.
            if (position > 0)
                contenu.EnleveDebut(static_cast<unsigned int>(position));
            texte = d->DonneTitrePage(UniChaine(), true);
            texte += AccessibiliteQt::kPoint;
            texte += contenu;
            texte.NettoieHTML();
        }
        QWidget *const vue = definitions->PreteMoiEnWidget();
        // The comparison avoids announcing the same text again each time the focus returns. After
        // an announcement the focus event stops here; with an unchanged name it goes on to the web
        // view.
        if (QString(texte) != vue->accessibleName()) {
            texteAccessibleDefinitions = texte;
            vue->setAccessibleName(texte);
            AccessibiliteOuvrages::Annonce(vue, QAccessible::Focus);
            return true;
        }
        return false;
    }
    if (type == QEvent::InputMethod) {
        // The field receives the composed text even though the focus is elsewhere. The original
        // event still continues on its way.
        if (QWidget *const champ = fenetre ? fenetre->DonneChampVedette() : nullptr)
            QCoreApplication::sendEvent(champ, evenement);
        return false;
    }
    if (objet == liste) {
        if (type == QEvent::ContextMenu) {
            emit SignalAfficheMenuContextuel(static_cast<QContextMenuEvent *>(evenement), liste);
            return true;
        }
        if (type == QEvent::KeyPress) {
            auto *const touche = static_cast<QKeyEvent *>(evenement);
            // Left to Qt, so that the focus can move between the list and the filter field.
            if (touche->key() == Qt::Key_Tab || touche->key() == Qt::Key_Backtab)
                return false;
            // A key that produces text goes to the window and not to the list. Enter and Escape
            // carry a control character as text, so they go there too; arrows carry none and keep
            // moving in the list.
            if (!touche->text().isEmpty()) {
                emit SignalClavier(touche);
                return true;
            }
        }
        return false;
    }
    if (objet == liste->viewport()) {
        if (type == QEvent::Wheel) {
            auto *const roulette = static_cast<QWheelEvent *>(evenement);
            // Ctrl with the wheel zooms and the event is consumed, so the list does not scroll as
            // well; a plain wheel scrolls as usual.
            if (roulette->modifiers() & Qt::ControlModifier) {
                emit SignalRouletteZoom(roulette->angleDelta().y());
                return true;
            }
        } else if (type == QEvent::MouseButtonRelease) {
            auto *const souris = static_cast<QMouseEvent *>(evenement);
            if (EstLigneReglages(souris->position().toPoint()))
                if (Appli *const appli = Appli::Instance())
                    appli->OuvrePreferencesSurPage(kSectionCensure, 0);
        } else if (type == QEvent::MouseMove) {
            auto *const souris = static_cast<QMouseEvent *>(evenement);
            // Set at each move, so the arrow comes back as soon as the pointer leaves the settings
            // row.
            liste->viewport()->setCursor(EstLigneReglages(souris->position().toPoint()) ? Qt::PointingHandCursor
                                                                                           : Qt::ArrowCursor);
        }
    }
    return false;
}
