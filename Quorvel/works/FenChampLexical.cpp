/*
 * Shows a lexical field as a filterable tree beside a definitions pane and a small cloud, or as
 * one large cloud. AssocieCtrl takes a controller, RemplisArbre builds the rows from its results,
 * and PriseFiltre marks the rows and then has the proxy filter them again. Selecting a word feeds
 * the definitions pane and can change the current sense. Links clicked in a cloud are parsed here
 * and dispatched; TraiteLienInterne carries out those that reach this work. Sense, category and
 * cloud size live in the controller, and the rows hold raw pointers into its results, so a new
 * generation needs a new fill.
 */
#include "Quorvel/works/FenChampLexical.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

#include <QApplication>
#include <QGuiApplication>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStackedLayout>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "Quorvel/cloud-sync/LocalisationApplication.h"
#include "Quorvel/dictionaries/CtrlBibliotheque.h"
#include "Quorvel/dictionaries/CtrlChampLexical.h"
#include "Quorvel/dictionaries/DistribueLienInterne.h"
#include "Quorvel/dictionaries/EtatChampLexical.h"
#include "Quorvel/dictionary-works/DFiltreProxyChamp.h"
#include "Quorvel/dictionary-works/ReglesModelesResultats.h"
#include "Quorvel/preferences/PrefsQt.h"
#include "Quorvel/works/BarreLiensChampsLexicaux.h"
#include "Quorvel/works/DAfficheurDefsOuLocs.h"
#include "Quorvel/works/DAfficheurHtmlAbstraitPourQuorvel.h"
#include "Quorvel/works/FenBibliotheque.h"
#include "Quorvel/works/SautTitreVoisin.h"
#include "Quorvel/works/FenOuvrageHTML.h"
#include "Quorvel/works/Imprimante.h"
#include "Quorvel/works/MenuPlus.h"
#include "Quorvel/works/ScriptsOuvrage.h"
#include "libappcore/connector/RoutinesQuorvel.h"
#include "libcorekit/foundation/ChaineLocalisable.h"
#include "libcorekit/platform/FureteurExterne.h"
#include "libcorekit/settings/ParametresLien.h"
#include "libguikit/composites/BarreDeFiltre.h"
#include "libguikit/composites/DHeaderView.h"
#include "libguikit/core/DChampRecherche.h"
#include "libguikit/core/DComboBox.h"
#include "libguikit/core/DMiniSplitter.h"
#include "libguikit/core/RoutinesGeneralesQt.h"
#include "libguikit/views/DTreeView.h"
#include "libnetkit/viewer/DAfficheurHtmlQtAbs.h"
#include "libparlance/combinations/ChLex.h"
#include "libparlance/types/InterfaceRovavo.h"

// The rows keep these pointers in their item data. A QVariant copies the pointer and owns nothing,
// so a row can be read only as long as the results it was filled from are alive.
Q_DECLARE_METATYPE(ChLex *)
Q_DECLARE_METATYPE(SensChLex *)

using namespace champ_lexical;

namespace {

QString Tr(char const *texte) { return QCoreApplication::translate("Quorvel", texte); }

// The page's numbers of the "+" button: whole, not negative, and within any screen.
constexpr int kLimitePlaceBouton = 1 << 16;

// The word pointer sits on column 0, so an index on the strength cell is first moved to the start
// of its row. Callers map proxy indexes to the source model before the call and test for null,
// since headings and more rows carry no word.
ChLex *MotDe(QModelIndex const &index)
{
    return resultats_ouvrages::DonnePointeurMot<ChLex>(index.siblingAtColumn(0).data(RoleChampMot));
}

// A link's parameters; "scheme:?a=b" is a query too.
ParametresLien LisParametres(QString lien)
{
    // A colon marks a scheme only when it stands before the question mark. In "scheme:?a=b" the
    // colon is at 6 and the mark at 7, so seven characters go and "?a=b" is left. In "?a=x:y" the
    // colon belongs to a value and stays, and without a question mark indexOf gives -1 and nothing
    // is cut.
    int const deuxPoints = lien.indexOf(QLatin1Char(':'));
    if (deuxPoints >= 0 && deuxPoints < lien.indexOf(QLatin1Char('?')))
        lien.remove(0, deuxPoints + 1);
    if (lien.startsWith(QLatin1Char('?')))
        lien.remove(0, 1);
    return InterpreterQueryString(lien.toUtf8().toStdString(), true);
}

} // namespace

// ---- Texts ----

QString champ_lexical::TexteLignePlus(int passants, bool devoile)
{
    // With kPremiers at 5 and 12 accepted words, the folded row announces 7 others and the
    // unfolded one offers the first 5 again. AppliqueFiltre asks for this text only above
    // kPremiers + 1 words, so the folded count is at least 2.
    QString const modele = devoile ? Tr("Montrer les {1}\u00A0premiers") : Tr("et {1}\u00A0autres...");
    int const n = devoile ? kPremiers : passants - kPremiers;
    return QString(modele).replace(QStringLiteral("{1}"), QString(UniChaine::DonneNombreFormatay(DonneLocaleApplication(), n)));
}

QString champ_lexical::TexteCompteur(int n, bool filtreVide)
{
    if (filtreVide)
        return QString();
    // The clamp serves the choice between singular and plural: a negative n cast to uint64_t would
    // become a huge number. The figure put in the text is n itself.
    QString const modele = LocaliserPourApplicationPluriel(
        ChaineLocalisablePluriel("{1} résultat", "{1} résultats", "", "Quorvel"), static_cast<uint64_t>(std::max(n, 0)));
    return QString(modele).replace(QStringLiteral("{1}"),
                                   QString(UniChaine::DonneNombreFormatay(DonneLocaleApplication(), n)));
}

// ---- Rows, model and delegate ----

bool DStandardItemMot::operator<(QStandardItem const &autre) const
{
    // More rows stay last in either order: each answers as the order needs.
    bool const plus = data(RoleChampType).toInt() == kPlus;
    bool const autrePlus = autre.data(RoleChampType).toInt() == kPlus;
    QStandardItemModel const *const m = model();
    // An item comparison is not told the sort order, so the window leaves it in the model's
    // "ordreTri" property. That property and the sort role must both be set before sortChildren
    // runs.
    bool const descendant = m && m->sortRole() >= 0 && m->property("ordreTri").toInt() == Qt::DescendingOrder;
    if (plus || autrePlus) {
        // Two more rows count as equal. Answering true both ways would break the strict ordering
        // that the sort relies on.
        if (plus && autrePlus)
            return false;
        // A descending sort puts a row first when the other one is less than it. The more row
        // therefore has to answer "less" in that order to come last, and "not less" in the
        // ascending one.
        return descendant ? plus : autrePlus;
    }
    // Strength cells hold a number and no text, so under this role the comparison is numeric.
    // Under the other role the display texts are compared by the rules of the locale.
    if (m && m->sortRole() == RoleChampForce)
        return data(RoleChampForce).toDouble() < autre.data(RoleChampForce).toDouble();
    return UniChaine(text()).CompareLocale(UniChaine(autre.text())) < 0;
}

QStringList DStandardItemModelChamp::mimeTypes() const { return resultats_ouvrages::TypesMime(); }

Qt::DropActions DStandardItemModelChamp::supportedDragActions() const { return resultats_ouvrages::ActionsGlisser(); }

QMimeData *DStandardItemModelChamp::mimeData(QModelIndexList const &indexes) const
{
    return resultats_ouvrages::CreeDonneesGlisser(resultats_ouvrages::PremierTexteNonVide(indexes));
}

int ListeChampLexicalDeleguay::LargeurBarre(double force, int largeur)
{
    // Tested before the clamp, which lets a NaN through, and lround has no defined result for one.
    // A strength of 0.5 over 81 pixels gives lround(40.5), a bar of 41.
    if (!std::isfinite(force) || largeur <= 0)
        return 0;
    force = std::clamp(force, 0.0, 1.0);
    return static_cast<int>(std::lround(force * largeur));
}

void ListeChampLexicalDeleguay::paint(QPainter *peintre, QStyleOptionViewItem const &option,
                                      QModelIndex const &index) const
{
    if (index.data(RoleChampType).toInt() == kForce) {
        QStyleOptionViewItem o = option;
        initStyleOption(&o, index);
        o.text.clear();
        QStyledItemDelegate::paint(peintre, o, index);
        // The base class has already painted the cell with its selection colours, and the bar goes
        // on top. A cell of 100 by 30 leaves a zone of 92 by 10, and a strength of 0.5 fills 46
        // pixels of it from the left.
        QRect const zone = option.rect.adjusted(4, option.rect.height() / 3, -4, -option.rect.height() / 3);
        int const largeur = LargeurBarre(index.data(RoleChampForce).toDouble(), zone.width());
        peintre->fillRect(QRect(zone.left(), zone.top(), largeur, zone.height()), QColor(86, 177, 233));
        return;
    }
    QStyledItemDelegate::paint(peintre, option, index);
}

// ---- Construction ----

FenChampLexical::FenChampLexical(FenBibliotheque *fenetre) : fenetre(fenetre)
{
    setObjectName(QStringLiteral("FenChampLexical"));
    PrefsQt *const prefs = PrefsQt::Instance();
    QFont const police = prefs ? prefs->DonnePolice(17) : font();
    setFont(police);

    pile = new QStackedLayout(this);
    RoutinesGeneralesQt::EnleveMargesDuLayout(pile);

    // Page 0: the large cloud and its bar.
    pageGrandeBoule = new QWidget(this);
    auto *const layoutGrande = new QVBoxLayout(pageGrandeBoule);
    RoutinesGeneralesQt::EnleveMargesDuLayout(layoutGrande);
    // The work can be built without a window: each use of fenetre in this class tests it first.
    // The find bar may be null too and is handed to the viewers as it is.
    WidgetRechercheAbstrait *const recherche = fenetre ? fenetre->DonneWidgetRecherche() : nullptr;
    grandeBoule = CreeAfficheurHtml(pageGrandeBoule, recherche);
    if (grandeBoule)
        layoutGrande->addWidget(grandeBoule->PreteMoiEnWidget(), 1);
    barreLiensGrandeBoule = new BarreLiensChampsLexicaux(pageGrandeBoule);
    layoutGrande->addWidget(barreLiensGrandeBoule);

    // Page 1: the tree and its filter bar beside the side pane.
    separateur = new DMiniSplitter(Qt::Horizontal);
    separateur->setChildrenCollapsible(false);
    auto *const gauche = new QWidget(separateur);
    // The list work's widths: the dictionaries window keeps its own minimum
    // size whatever work its stack holds.
    gauche->setMinimumWidth(200);
    auto *const layoutGauche = new QVBoxLayout(gauche);
    RoutinesGeneralesQt::EnleveMargesDuLayout(layoutGauche);
    panneauSecondaire = new QWidget(separateur);
    panneauSecondaire->setMinimumWidth(200);
    auto *const layoutDroit = new QVBoxLayout(panneauSecondaire);
    RoutinesGeneralesQt::EnleveMargesDuLayout(layoutDroit);

    vue = new DTreeView(gauche);
    vue->setObjectName(QStringLiteral("TreeViewChampLexical"));
    vue->setFont(police);
    vue->setIndentation(20);
    vue->setFrameShape(QFrame::NoFrame);
    auto *const entete = new DHeaderView(Qt::Horizontal, true, nullptr);
    if (prefs)
        entete->setFont(prefs->DonnePolice(2));
    vue->setHeader(entete);
    modele = new DStandardItemModelChamp(this);
    modele->setColumnCount(2);
    modele->setHorizontalHeaderLabels({Tr("Mot"), Tr("Force")});
    proxy = new DFiltreProxyChamp(this);
    proxy->setDynamicSortFilter(true);
    // The rows are sorted in the source model by the header handler below, not by the proxy, whose
    // part is to hide rows after a filter pass.
    proxy->setSourceModel(modele);
    vue->setDragEnabled(true);
    vue->setDragDropMode(QAbstractItemView::DragOnly);
    vue->setModel(proxy);
    entete->setSectionsClickable(true);
    entete->setSortIndicatorShown(true);
    entete->setSectionResizeMode(0, QHeaderView::Stretch);
    vue->setUniformRowHeights(true);
    vue->setMinimumWidth(100);
    vue->setMouseTracking(true);
    vue->setAutoScroll(false);
    vue->setEditTriggers(QAbstractItemView::NoEditTriggers);
    vue->setSelectionBehavior(QAbstractItemView::SelectRows);
    vue->setSelectionMode(QAbstractItemView::SingleSelection);
    delegue = new ListeChampLexicalDeleguay(vue);
    vue->setItemDelegate(delegue);
    layoutGauche->addWidget(vue, 1);

    barreFiltre = new BarreDeFiltre(true, true, gauche);
    comboValeur = new DComboBox(barreFiltre);
    comboValeur->setAccessibleName(Tr("Valeur"));
    // The filter value is the item's data, not its position: "Positif" is item 1 and carries 2,
    // "Négatif" is item 2 and carries 1. Tooltips are set by position, while RetablisEtat finds an
    // item by its data. A new choice must also be admitted in PriseValeurComboAChanger.
    comboValeur->addItem(Tr("Tout"), 0);
    comboValeur->addItem(Tr("Positif"), 2);
    comboValeur->addItem(Tr("Négatif"), 1);
    comboValeur->setItemData(0, Tr("Ne pas filtrer les mots selon leur sens positif ou négatif."), Qt::ToolTipRole);
    comboValeur->setItemData(1, Tr("Afficher les mots de sens ou de connotation positive."), Qt::ToolTipRole);
    comboValeur->setItemData(2, Tr("Afficher les mots de sens ou de connotation négative."), Qt::ToolTipRole);
    comboForce = new DComboBox(barreFiltre);
    comboForce->setAccessibleName(Tr("Sens"));
    comboForce->addItem(Tr("Tout"), 0);
    // 8 and 4 are the two values that AppliqueFiltre gives a word according to its score, so these
    // must change together.
    comboForce->addItem(Tr("Fort"), 8);
    comboForce->addItem(Tr("Faible"), 4);
    comboForce->setItemData(0, Tr("Ne pas filtrer les mots selon leur sens fort ou faible."), Qt::ToolTipRole);
    comboForce->setItemData(1, Tr("Afficher les mots de sens fort ou péremptoire."), Qt::ToolTipRole);
    comboForce->setItemData(2, Tr("Afficher les mots de sens pauvre ou flou."), Qt::ToolTipRole);
    for (DComboBox *combo : {comboValeur, comboForce})
        combo->setFocusPolicy(Qt::TabFocus);
    barreFiltre->AjouterComboBox(0, Tr("Valeur"), comboValeur);
    barreFiltre->AjouterComboBox(1, Tr("Sens"), comboForce);
    layoutGauche->addWidget(barreFiltre);

    // The large cloud's "+" menu: the senses of the headword and the groups
    // of the current one.
    menuPlus = new MenuPlus(this);
    etiquetteSens = new QLabel(Tr("Sens :"), this);
    comboSens = new DComboBox(this);
    etiquetteCategories = new QLabel(Tr("Catégories :"), this);
    comboCategories = new DComboBox(this);
    comboSens->setAccessibleName(etiquetteSens->text());
    comboCategories->setAccessibleName(etiquetteCategories->text());
    menuPlus->AjouteLigne(etiquetteSens, comboSens);
    menuPlus->AjouteLigne(etiquetteCategories, comboCategories);
    connect(comboSens, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (!ctrl || i < 0 || i == ctrl->IndexSelectionSens)
            return;
        ctrl->IndexSelectionSens = i;
        // A category index has a meaning within one sense only, so it goes back to 0 before the
        // cloud is drawn and the category list is filled for the new sense.
        ctrl->IndexFiltreCategorie = 0;
        RedessineBoules();
        // The categories are the new sense's, all of them current.
        RemplisComboMenuPlus(etiquetteCategories, comboCategories, ctrl->DonneCategoriesSens(), 0);
    });
    connect(comboCategories, &QComboBox::currentIndexChanged, this, [this](int i) {
        // An index that is already current is ignored, as is the -1 that a combo box reports when
        // it is emptied. A real change is stored in the controller first, because the redraw reads
        // it there.
        if (!ctrl || i < 0 || i == ctrl->IndexFiltreCategorie)
            return;
        ctrl->IndexFiltreCategorie = i;
        RedessineBoules();
    });

    // The context is read once, at construction. A window that receives its library controller
    // later leaves the definitions pane with a null context.
    ContextePerso const *const contexte = [fenetre]() -> ContextePerso const * {
        CtrlBibliotheque *const b = fenetre ? fenetre->DonneCtrlBibliotheque() : nullptr;
        return b ? b->DonneContextePerso() : nullptr;
    }();
    panneauDefinitions = new DAfficheurDefsOuLocs(contexte, 0, panneauSecondaire, recherche);
    layoutDroit->addWidget(panneauDefinitions, 1);
    miniBoule = CreeAfficheurHtml(panneauSecondaire, recherche);
    if (miniBoule) {
        miniBoule->PreteMoiEnWidget()->setObjectName(QStringLiteral("AfficheurMiniBoule"));
        miniBoule->PreteMoiEnWidget()->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        miniBoule->PreteMoiEnWidget()->setMinimumHeight(80);
        layoutDroit->addWidget(miniBoule->PreteMoiEnWidget(), 1);
    }
    barreLiensMiniBoule = new BarreLiensChampsLexicaux(panneauSecondaire);
    layoutDroit->addWidget(barreLiensMiniBoule);
    separateur->addWidget(gauche);
    separateur->addWidget(panneauSecondaire);

    pile->addWidget(pageGrandeBoule);
    pile->addWidget(separateur);
    pile->setCurrentWidget(separateur);

    minuterieFiltre.setSingleShot(true);
    minuterieFiltre.setInterval(kDelaiFiltre);
    // This timer is not single-shot: PriseBouleChangeTaille stops it at its first tick.
    // eventFilter restarts it on each resize of a cloud, so a dragged border causes one redraw,
    // 100 ms after the last event, rather than one per step.
    minuterieTaille.setInterval(100);

    auto const unique = Qt::UniqueConnection;
    connect(&minuterieFiltre, &QTimer::timeout, this, &FenChampLexical::PriseFiltre);
    connect(&minuterieTaille, &QTimer::timeout, this, &FenChampLexical::PriseBouleChangeTaille);
    connect(barreFiltre, &BarreDeFiltre::SignalValeurChanger, this, &FenChampLexical::PriseValeurComboAChanger);
    // Changes made by code pass here as well as typing: the clear in AssocieCtrl and the setText
    // in RetablisEtat both reach filtre through PriseChangeFiltre.
    if (DChampRecherche *const champ = barreFiltre->PreteComboDeRecherche(); champ && champ->lineEdit())
        connect(champ->lineEdit(), &QLineEdit::textChanged, this, &FenChampLexical::PriseChangeFiltre, unique);
    connect(vue->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &FenChampLexical::PriseItemSelectionnee);
    connect(vue, &QAbstractItemView::doubleClicked, this, &FenChampLexical::PriseItemDoubleCliquee, unique);
    // Sorts the source rows directly. The role and the "ordreTri" property are set first because
    // DStandardItemMot::operator< reads them during the sort. Top-level rows keep their places,
    // since only their children are sorted. The filter pass must follow: which words a folded
    // group shows depends on their order.
    connect(entete, &QHeaderView::sortIndicatorChanged, this, [this](int colonne, Qt::SortOrder ordre) {
        colonneTri = colonne;
        ordreTri = ordre;
        modele->setSortRole(colonne == 1 ? RoleChampForce : Qt::DisplayRole);
        modele->setProperty("ordreTri", int(ordre));
        for (int s = 0; s < modele->rowCount(); ++s)
            modele->item(s)->sortChildren(colonne, ordre);
        PriseFiltre();
    });
    for (BarreLiensChampsLexicaux *barre : {barreLiensMiniBoule, barreLiensGrandeBoule})
        connect(barre, &BarreLiensChampsLexicaux::SignalLienCliquay, this,
                &FenChampLexical::PriseLienHistoriqueCliquay);
    for (DAfficheurHtmlAbstraitPourQuorvel *boule : {miniBoule, grandeBoule}) {
        if (!boule)
            continue;
        boule->PreteMoiEnWidget()->PrendsPoliceParDefaut(prefs ? prefs->DonnePolice(9) : font(), false);
        boule->MetsIndicateurHote(true);
        DAfficheurHtmlQtAbs *const html = boule->PreteMoiEnWidget();
        connect(html, &DAfficheurHtmlQtAbs::SignalUrlChangay, this,
                [this, boule](QUrl const &url) { TraiteLienBoule(url, boule); });
        // This brings the resize events of both clouds to eventFilter, which has them redrawn at
        // their new size.
        html->installEventFilter(this);
    }
    connect(panneauDefinitions, &DAfficheurDefsOuLocs::SignalUrlChangay, this,
            &FenChampLexical::PriseChangeUrlPanneauSecondaire);
    if (fenetre) {
        connect(this, &FenChampLexical::SignalMotDoubleCliquay, fenetre, &FenBibliotheque::PriseChangeTaVedette,
                unique);
        connect(this, &FenChampLexical::SignalMetsAJourListeRemplacement, fenetre,
                &FenBibliotheque::PriseMetsAJourListeRemplacement, unique);
        connect(this, &FenChampLexical::SignalRouletteZoom, fenetre, &FenBibliotheque::PriseZoomParLaRoulette, unique);
        connect(this, &FenChampLexical::SignalClavier, fenetre, &FenBibliotheque::PriseClavier, unique);
        connect(fenetre, &FenBibliotheque::SignalZoom, panneauDefinitions, &DAfficheurDefsOuLocs::PriseZoom, unique);
        connect(fenetre, &FenModuleQt::SignalSauvegardeDeFenetre, this, &FenChampLexical::PriseSauvegardeDeFenetre,
                unique);
        connect(fenetre, &FenModuleQt::SignalRetablissementDeFenetre, this,
                &FenChampLexical::PriseRetablissementDeFenetre, unique);
    }
    // Key presses arrive at the view and wheel events at its viewport, so eventFilter has to watch
    // both objects.
    vue->installEventFilter(this);
    vue->viewport()->installEventFilter(this);
    vue->viewport()->setMouseTracking(true);
    if (DChampRecherche *const champ = barreFiltre->PreteComboDeRecherche())
        setTabOrder(vue, champ);
}

FenChampLexical::~FenChampLexical() = default;

bool FenChampLexical::GrandeBouleAffichee() const { return pile->currentWidget() == pageGrandeBoule; }

// ---- Work interface ----

void FenChampLexical::PrepareNouvelleRequete(CtrlDictionnaires *)
{
    // A new query starts on the strength column with the strongest word first: 1 is
    // Qt::DescendingOrder. The remembered folding is dropped because its serial numbers belong to
    // the earlier result.
    colonneTri = 1;
    ordreTri = 1;
    devoilementARetablir.clear();
}

void FenChampLexical::RetablisDevoilement()
{
    // With nothing to restore, the scroll position is left alone too.
    if (devoilementARetablir.empty())
        return;
    // Serial numbers follow the same result's order.
    std::function<void(QStandardItem *)> parcours = [&](QStandardItem *parent) {
        for (int r = 0; r < parent->rowCount(); ++r) {
            QStandardItem *const item = parent->child(r);
            int const type = item ? item->data(RoleChampType).toInt() : 0;
            if (type != kSens && type != kGroupe)
                continue;
            auto const trouve = devoilementARetablir.find(item->data(RoleChampNumero).toInt());
            // A heading that the filter hides has no valid proxy index and is passed over, and one
            // missing from the map keeps its present state. The walk goes down in both cases,
            // since the groups below have entries of their own.
            if (QModelIndex const index = proxy->mapFromSource(item->index());
                trouve != devoilementARetablir.end() && index.isValid())
                vue->setExpanded(index, trouve->second);
            parcours(item);
        }
    };
    parcours(modele->invisibleRootItem());
    // Set after the folding, which changes the height of the content and with it the range of the
    // scroll bar.
    vue->verticalScrollBar()->setValue(defilementARetablir);
}

void FenChampLexical::AssocieCtrl(CtrlDictionnaires *nouveau)
{
    // The steps below call out to the controller and the window. A call that comes back here
    // meanwhile returns at once instead of filling the tree a second time.
    if (enAssociation)
        return;
    enAssociation = true;
    // Null keeps the present controller, while a controller of another type leaves ctrl null and
    // the tree is not touched.
    if (nouveau)
        ctrl = dynamic_cast<CtrlChampLexical *>(nouveau);
    // Connected while the work is on display and cut again in QuitteAffichage, so that a work that
    // has left the display does not toggle its pane. UniqueConnection prevents a double toggle
    // when the work is associated several times in a row.
    if (fenetre)
        connect(fenetre, &FenBibliotheque::SignalBasculePanneauSecondaire, this,
                &FenChampLexical::PriseBasculePanneauSecondaire, Qt::UniqueConnection);
    if (ctrl) {
        // Comes before the fill, because a refresh may replace the results and the generation that
        // RemplisArbre reads.
        ctrl->RafraichisSiNecessaire();
        // An association normally starts with an empty search field. RetablisEtat sets
        // conserveRecherche to keep the text it has just put back, and the flag holds for one
        // association.
        if (!conserveRecherche)
            if (DChampRecherche *const champ = barreFiltre->PreteComboDeRecherche(); champ && champ->lineEdit())
                champ->lineEdit()->clear();
        conserveRecherche = false;
        MetsCtrlDefinitions(ctrl->DonneCtrlDefinitions());
        RemplisArbre();
        AfficheContenuCourant();
        // If the indicator changes, the header handler sorts again and runs a filter pass, which
        // unfolds the whole tree. The saved folding can therefore be applied only after this line.
        vue->header()->setSortIndicator(colonneTri, Qt::SortOrder(ordreTri));
        RetablisDevoilement();
    }
    // The folding serves one association; kept longer, it would be applied to a tree it was not
    // recorded from.
    devoilementARetablir.clear();
    enAssociation = false;
    if (isHidden())
        show();
}

void FenChampLexical::QuitteAffichage()
{
    for (DAfficheurHtmlAbstraitPourQuorvel *boule : {miniBoule, grandeBoule})
        if (boule)
            boule->PeutCacher();
    panneauDefinitions->PeutCacher();
    PriseSauvegardeDeFenetre();
    if (fenetre)
        disconnect(fenetre, &FenBibliotheque::SignalBasculePanneauSecondaire, this,
                   &FenChampLexical::PriseBasculePanneauSecondaire);
}

void FenChampLexical::RetablisEtat(EtatAbstrait const *etat, CtrlDictionnaires *c)
{
    // A state saved by another kind of work is ignored, before any field has been touched.
    auto const *const champ = dynamic_cast<EtatChampLexical const *>(etat);
    if (!champ)
        return;
    if (c)
        ctrl = dynamic_cast<CtrlChampLexical *>(c);
    if (ctrl)
        ctrl->RafraichisSiNecessaire();
    conserveRecherche = true;
    if (DChampRecherche *const champRecherche = barreFiltre->PreteComboDeRecherche();
        champRecherche && champRecherche->lineEdit())
        champRecherche->lineEdit()->setText(QString(champ->ChaineRecherche));
    // findData gives -1 for a value the list does not hold, and the max turns that into item 0,
    // "Tout". filtre is then read back from the combo boxes, so the filter and what is displayed
    // agree even for an unknown saved value.
    comboForce->setCurrentIndex(std::max(0, comboForce->findData(champ->DegreRecherche)));
    comboValeur->setCurrentIndex(std::max(0, comboValeur->findData(champ->ValeurRecherche)));
    filtre.DegreRecherche = comboForce->currentData().toInt();
    filtre.ValeurRecherche = comboValeur->currentData().toInt();
    colonneTri = champ->ColonneDeTri;
    ordreTri = champ->OrdreDeTri;
    // The controller may have recomputed: no row of the old tree is read.
    if (ctrl && (ctrl->DonneGeneration() != generation || !arbreRempli))
        RemplisArbre();
    else
        PriseFiltre();
    // The senses and groups the user had folded come back folded, here and
    // once more after the association that may follow (the fill and the
    // filter pass unfold them all).
    devoilementARetablir = champ->DonneEtatsDevoilement();
    defilementARetablir = champ->Defilement;
    RetablisDevoilement();
    AfficheContenuCourant();
}

void FenChampLexical::MemoriseEtat(EtatAbstrait *etat, CtrlDictionnaires *)
{
    auto *const champ = dynamic_cast<EtatChampLexical *>(etat);
    if (!champ)
        return;
    champ->ColonneDeTri = colonneTri;
    champ->OrdreDeTri = ordreTri;
    if (ctrl)
        champ->NuageMaximisay = ctrl->NuageMaximisay;
    // filtre is already up to date while the filter timer is still running, so a text typed just
    // before leaving is saved as well.
    champ->ChaineRecherche = filtre.ChaineRecherche;
    champ->DegreRecherche = filtre.DegreRecherche;
    champ->ValeurRecherche = filtre.ValeurRecherche;
    champ->Defilement = vue->verticalScrollBar()->value();
    EtatChampLexical::EtatsDevoilement &devoilement = champ->ModifieEtatsDevoilement();
    std::function<void(QStandardItem *)> parcours = [&](QStandardItem *parent) {
        for (int r = 0; r < parent->rowCount(); ++r) {
            QStandardItem *const item = parent->child(r);
            int const type = item ? item->data(RoleChampType).toInt() : 0;
            if (type != kSens && type != kGroupe)
                continue;
            // The key is the serial number given by RemplisArbre, the same one that
            // RetablisDevoilement looks up. A heading hidden by the filter maps to an invalid
            // index and is recorded as folded.
            devoilement[item->data(RoleChampNumero).toInt()] = vue->isExpanded(proxy->mapFromSource(item->index()));
            parcours(item);
        }
    };
    parcours(modele->invisibleRootItem());
}

void FenChampLexical::MetsCtrlDefinitions(CtrlDictionnaires *c)
{
    // Null is accepted and detaches the pane; definitionsOntCtrl records which of the two
    // happened.
    panneauDefinitions->MetsSource(c);
    definitionsOntCtrl = c != nullptr;
}

bool FenChampLexical::ACtrlDefinitions(CtrlDictionnaires *) { return definitionsOntCtrl && panneauDefinitions->DonneSource(); }

// The definitions controller showed a new page: the pane takes it.
void FenChampLexical::OublieCtrlDefinitions(CtrlDictionnaires *c)
{
    // Nothing is detached here: the pane keeps its source and redraws. A controller other than the
    // one on display is ignored.
    if (c && c == panneauDefinitions->DonneSource()) {
        panneauDefinitions->MetsARafraichir(true);
        panneauDefinitions->MetsAJourContenu();
    }
}

void FenChampLexical::Imprime(QPrinter *imprimante)
{
    if (Imprimante *const service = Imprimante::Instance(2, QString(), 2))
        service->ImprimeListe(ctrl ? ctrl->DonneContextePerso() : nullptr, imprimante, vue, Imprimante::kListeOuvrage,
                              2);
}

void FenChampLexical::MetsFocus(Qt::FocusReason raison)
{
    // An empty tree offers nothing to act on: the focus stays where the user
    // left it (the headword field, most often).
    if (proxy && proxy->rowCount() > 0)
        vue->setFocus(raison);
}

bool FenChampLexical::VueAFocus() { return vue->hasFocus(); }

UniChaine FenChampLexical::DonneSelection()
{
    // Reads the current row rather than the selection. A heading, a more row or a word without an
    // engine result gives an empty string.
    if (ChLex const *const mot = MotDe(proxy->mapToSource(vue->currentIndex())); mot && mot->DonneMotResultat())
        return mot->DonneMotResultat()->DonneFragmentEncoday(false);
    return UniChaine();
}

// ---- The tree ----

void FenChampLexical::RemplisArbre()
{
    // The old rows point into results that the controller may have replaced. The selection, the
    // current index and the rows are therefore dropped before the new results are read.
    vue->selectionModel()->clearSelection();
    indexCourant = QPersistentModelIndex();
    modele->removeRows(0, modele->rowCount());
    arbreRempli = true;
    // Remembered so that RetablisEtat can tell whether the rows still match the controller's
    // results or must be built again.
    generation = ctrl ? ctrl->DonneGeneration() : 0;
    ResultatsChLex const *const resultats = ctrl ? ctrl->DonneResultats() : nullptr;
    // Without results the tree stays empty, but the filter pass still runs to bring the counter up
    // to date.
    if (!resultats) {
        PriseFiltre();
        return;
    }
    // Serial numbers identify headings in a saved state. A sense takes one number; a group takes
    // two, its own and the next for its more row, even when it has none. Two headed senses of two
    // groups each give 1 for the first sense, 2 and 4 for its groups, then 6, 7 and 9. The
    // numbering must stay the same for the same result, or saved folding lands on the wrong rows.
    int serie = 1;
    std::vector<SensChLex *> const &sens = resultats->DonneSens();
    for (SensChLex *s : sens) {
        if (!s)
            continue;
        QStandardItem *parentGroupes = modele->invisibleRootItem();
        // A single sense that asks for no heading puts its groups at the top level. Code that
        // walks the tree has to cope with both depths.
        if (sens.size() > 1 || s->AfficheEnteteSens()) {
            auto *const tete = new DStandardItemMot(QString(s->DonneLibelle().DonneChaineNonFormatee()));
            tete->setData(kSens, RoleChampType);
            tete->setData(serie++, RoleChampNumero);
            // The pattern is kept apart from the text because each filter pass overwrites the text
            // with a count. "Titre ({1})" becomes "Titre (7)", and the next pass starts from the
            // pattern again.
            tete->setData(tete->text() + QStringLiteral(" ({1})"), RoleChampModele);
            tete->setData(QVariant::fromValue(s), RoleChampSens);
            tete->setEditable(false);
            auto *const vide = new QStandardItem;
            vide->setEditable(false);
            modele->appendRow({tete, vide});
            parentGroupes = tete;
        }
        for (GroupeChLex const *g : s->DonneGroupes()) {
            if (!g)
                continue;
            auto *const groupe = new DStandardItemMot(QString(g->DonneTitre()));
            groupe->setData(kGroupe, RoleChampType);
            int const serieGroupe = serie;
            groupe->setData(serieGroupe, RoleChampNumero);
            groupe->setData(groupe->text() + QStringLiteral(" ({1})"), RoleChampModele);
            // Groups start folded to their first words, so a refill also folds the groups that the
            // user had unfolded.
            groupe->setData(false, RoleChampDevoile);
            groupe->setEditable(false);
            auto *const vide = new QStandardItem;
            vide->setEditable(false);
            parentGroupes->appendRow({groupe, vide});
            for (ChLex *entree : g->DonneMots()) {
                if (!entree)
                    continue;
                UniChaine texte;
                UniChaine texte2;
                float force = 0;
                CtrlChampLexical::DonneTextesItem(*entree, texte, texte2, force);
                auto *const mot = new DStandardItemMot(QString(texte));
                mot->setData(kMot, RoleChampType);
                mot->setData(QString(texte), RoleChampTexte);
                mot->setData(QVariant::fromValue(entree), RoleChampMot);
                // PriseItemSelectionnee reads this back to make the word's sense the current one.
                mot->setData(QVariant::fromValue(s), RoleChampSens);
                mot->setEditable(false);
                auto *const cellule = new DStandardItemMot;
                cellule->setData(kForce, RoleChampType);
                cellule->setData(double(force), RoleChampForce);
                cellule->setEditable(false);
                groupe->appendRow({mot, cellule});
            }
            // The more row must stay behind the words, here and after sorting. AppliqueFiltre
            // visits children in order, and this row reads the number of accepted words that its
            // siblings have left on the group.
            if (groupe->rowCount() > kPremiers) {
                auto *const plus = new DStandardItemMot;
                plus->setData(kPlus, RoleChampType);
                plus->setData(serieGroupe + 1, RoleChampNumero);
                plus->setForeground(QColor(128, 128, 128));
                plus->setEditable(false);
                // Its strength cell sorts last as well when the strengths are sorted.
                auto *const cellulePlus = new DStandardItemMot;
                cellulePlus->setData(kPlus, RoleChampType);
                cellulePlus->setEditable(false);
                groupe->appendRow({plus, cellulePlus});
            }
            serie = serieGroupe + 2;
        }
    }
    modele->setSortRole(colonneTri == 1 ? RoleChampForce : Qt::DisplayRole);
    modele->setProperty("ordreTri", ordreTri);
    std::function<void(QStandardItem *)> trie = [&](QStandardItem *parent) {
        for (int r = 0; r < parent->rowCount(); ++r) {
            QStandardItem *const item = parent->child(r);
            // Only the words inside a group are sorted here; senses and groups keep the order of
            // the results. This has to precede the filter pass, which shows the first accepted
            // words in row order.
            if (item && item->data(RoleChampType).toInt() == kGroupe)
                item->sortChildren(colonneTri, Qt::SortOrder(ordreTri));
            else if (item && item->data(RoleChampType).toInt() == kSens)
                trie(item);
        }
    };
    trie(modele->invisibleRootItem());
    PriseFiltre();
    vue->expandAll();
    // The first word of the tree is current.
    QModelIndex index = proxy->index(0, 0);
    // Goes down through one or two levels of headings to the first leaf. Making that row current
    // also selects it, and the selection handler then fills the definitions pane.
    while (index.isValid() && proxy->rowCount(index) > 0)
        index = proxy->index(0, 0, index);
    if (index.isValid() && MotDe(proxy->mapToSource(index))) {
        indexCourant = proxy->mapToSource(index);
        vue->setCurrentIndex(index);
    }
}

// Works from the leaves up and returns the number of accepted words under the item, hidden ones
// included. Along the way it writes the counts and the accepted and visible marks on the rows.
// Words read their group's running count, so children have to be visited in row order.
int FenChampLexical::AppliqueFiltre(QStandardItem *item, FiltreChamp const &f, bool toutMontrer)
{
    // The counts of the previous pass must go before the loop, since children read them from their
    // parent.
    item->setData(0, RoleChampNbMotsAcceptes);
    item->setData(0, RoleChampNbEnfantsAcceptes);
    int somme = 0;
    int n = 0;
    int total = 0;
    bool certains = false;
    int const type = item->data(RoleChampType).toInt();
    if (item->hasChildren()) {
        for (int r = 0; r < item->rowCount(); ++r) {
            int const c = AppliqueFiltre(item->child(r), f, toutMontrer);
            if (c > 0) {
                certains = true;
                somme += c;
                item->setData(somme, RoleChampNbMotsAcceptes);
                ++n;
                // Written inside the loop and not after it: the next child needs to know how many
                // words were accepted before it.
                item->setData(n, RoleChampNbEnfantsAcceptes);
                total += item->child(r)->data(RoleChampNbEnfantsAcceptes).toInt();
            }
        }
        QString const modeleTexte = item->data(RoleChampModele).toString();
        if (!modeleTexte.isEmpty()) {
            // A group counts its accepted words and a sense the words of all its groups. A sense
            // whose two groups keep 3 and 4 words has n at 2 and total at 7, and its heading shows
            // 7.
            int const compte = type == kSens ? total : n;
            QString const texte =
                QString(modeleTexte).replace(QStringLiteral("{1}"),
                                             QString(UniChaine::DonneNombreFormatay(DonneLocaleApplication(), compte)));
            item->setData(texte, RoleChampTexte);
            item->setText(texte);
        }
    }
    bool passe = false;
    bool visible = true;
    QStandardItem *const parent = item->parent();
    if (type == kMot) {
        ChLex const *const entree = resultats_ouvrages::DonnePointeurMot<ChLex>(item->data(RoleChampMot));
        // The engine gives no polarity or strength traits of its own: the
        // strength says strong (8) above one half, weak (4) below.
        float const force = entree ? entree->DonneScore() : 0.0f;
        int const traitsDegre = force >= 0.5f ? 8 : 4;
        // 3 is 1 and 2 together, the two polarity values offered by the "Valeur" list, so no word
        // is given one polarity rather than the other.
        int const traitsValeur = 3;
        if (CtrlChampLexical::AccepteSelonFiltre(UniChaine(item->data(RoleChampTexte).toString()), traitsValeur,
                                                 traitsDegre, f)) {
            passe = true;
            ++somme;
            // The count does not yet include this word. In a folded group with 8 accepted words
            // and kPremiers at 5, the first five find 0 to 4 and stay visible, while the last
            // three find 5, 6 and 7 and are hidden. They still count in the heading, and the more
            // row announces 3 others.
            if (parent && parent->data(RoleChampNbEnfantsAcceptes).toInt() >= kPremiers && !toutMontrer &&
                !parent->data(RoleChampDevoile).toBool())
                visible = false;
        }
    } else if (type == kPlus && parent) {
        int const m = parent->data(RoleChampNbEnfantsAcceptes).toInt();
        if (m == kPremiers + 1 && !toutMontrer) {
            // Six words: all six are shown rather than five and a row for one.
            for (int r = 0; r < parent->rowCount(); ++r) {
                QStandardItem *const frere = parent->child(r);
                if (frere->data(RoleChampType).toInt() == kMot && frere->data(RoleChampAccepte).toBool())
                    frere->setData(true, RoleChampVisible);
            }
        } else if (m > kPremiers + 1) {
            passe = true;
            item->setText(TexteLignePlus(m, parent->data(RoleChampDevoile).toBool()));
            item->setData(item->text(), RoleChampTexte);
        }
    } else if (type == kAvis) {
        passe = true;
    }
    // A heading is accepted through its children. A group without an accepted word is marked as
    // refused, and so is a sense in which each group was refused.
    item->setData(passe || certains, RoleChampAccepte);
    item->setData(visible, RoleChampVisible);
    // The strength cell follows its word.
    if (parent && item->column() == 0)
        if (QStandardItem *const cellule = parent->child(item->row(), 1)) {
            cellule->setData(passe || certains, RoleChampAccepte);
            cellule->setData(visible, RoleChampVisible);
        }
    return somme;
}

void FenChampLexical::PriseFiltre()
{
    // A pass changes data on nearly every row. With the dynamic filter on, the proxy would react
    // to each change, so it is switched off and invalidated once at the end.
    proxy->setDynamicSortFilter(false);
    // This is an index of the source model, so it stays valid while the proxy drops and restores
    // the row.
    QPersistentModelIndex const courant = indexCourant;
    nbPassants = AppliqueFiltre(modele->invisibleRootItem(), filtre, false);
    proxy->invalidate();
    texteCompteur = TexteCompteur(nbPassants, filtre.EstVide());
    barreFiltre->MetsTexteCardinalitay(UniChaine(texteCompteur));
    proxy->setDynamicSortFilter(true);
    // Each filter pass unfolds the whole tree. A caller that wants folded headings has to apply
    // them afterwards, as AssocieCtrl and RetablisEtat do.
    vue->expandAll();
    if (courant.isValid()) {
        QModelIndex const index = proxy->mapFromSource(courant);
        if (index.isValid())
            vue->setCurrentIndex(index);
    }
}

void FenChampLexical::PriseChangeFiltre()
{
    DChampRecherche *const champ = barreFiltre->PreteComboDeRecherche();
    UniChaine texte(champ && champ->lineEdit() ? champ->lineEdit()->text() : QString());
    texte.Deligature();
    texte.NormaliseApostrophe(u'\'');
    filtre.ChaineRecherche = texte;
    if (ctrl)
        ctrl->ChaineRecherche = texte;
    // Each change restarts the single-shot timer, so the tree is filtered once the typing has
    // paused for kDelaiFiltre. filtre and the controller already hold the new text by then.
    minuterieFiltre.start(kDelaiFiltre);
}

void FenChampLexical::PriseValeurComboAChanger(int liste, int, QVariant valeur)
{
    // Values outside those offered by the two lists are ignored and leave the earlier choice in
    // place. List 0 is "Valeur" and list 1 "Sens", the numbers given to AjouterComboBox.
    int const v = valeur.toInt();
    if (liste == 0 && (v == 0 || v == 1 || v == 2))
        filtre.ValeurRecherche = v;
    else if (liste == 1 && (v == 0 || v == 4 || v == 8))
        filtre.DegreRecherche = v;
    if (ctrl) {
        ctrl->ValeurRecherche = filtre.ValeurRecherche;
        ctrl->DegreRecherche = filtre.DegreRecherche;
    }
    minuterieFiltre.start(kDelaiFiltre);
}

void FenChampLexical::MetsDevoilement(QStandardItem *groupe, bool montre)
{
    if (!groupe)
        return;
    // The flag acts through the filter pass, which reads it to show or hide the words after the
    // first kPremiers and to word the more row.
    groupe->setData(montre, RoleChampDevoile);
    PriseFiltre();
}

void FenChampLexical::PriseItemSelectionnee(QItemSelection const &selection, QItemSelection const &)
{
    if (selection.isEmpty() || selection.indexes().isEmpty())
        return;
    QModelIndex const source = proxy->mapToSource(selection.indexes().first());
    QStandardItem *const item = modele->itemFromIndex(source.siblingAtColumn(0));
    int const type = item ? item->data(RoleChampType).toInt() : 0;
    // Selecting the more row works as a button. The toggle is queued because it invalidates the
    // proxy, which must not happen while the selection model is still announcing this change.
    // indexCourant keeps naming the last chosen word, which the filter pass makes current again if
    // it is still shown.
    if (type == kPlus) {
        QStandardItem *const groupe = item->parent();
        QMetaObject::invokeMethod(
            this, [this, groupe] { MetsDevoilement(groupe, !groupe->data(RoleChampDevoile).toBool()); },
            Qt::QueuedConnection);
        return;
    }
    ChLex *const entree = MotDe(source);
    if (type != kMot || !entree || !ctrl)
        return;
    indexCourant = source.siblingAtColumn(0);
    UniChaine texte;
    ctrl->DonneTexteItemSelectionne(entree, texte);
    // The controller receives the new word before the pane is told to refresh, so that the redraw
    // does not show the previous one.
    ctrl->MetsListeMots(entree->DonneMotResultat(), texte, UniChaine(), 0);
    panneauDefinitions->MetsARafraichir(true);
    panneauDefinitions->MetsAJourContenu();
    auto *const sens = resultats_ouvrages::DonnePointeurMot<SensChLex>(item->data(RoleChampSens));
    if (ResultatsChLex const *const resultats = ctrl->DonneResultats(); sens && resultats) {
        auto const &tous = resultats->DonneSens();
        int const i = int(std::find(tous.begin(), tous.end(), sens) - tous.begin());
        // std::find gives the end position, equal to the size, for a sense that is not in the
        // list, and the first test rejects it. The cloud is redrawn only when the sense changes,
        // so moving among words of one sense leaves it as it is.
        if (i < int(tous.size()) && i != ctrl->IndexSelectionSens) {
            ctrl->IndexSelectionSens = i;
            ctrl->IndexFiltreCategorie = 0;
            RedessineBoules();
        }
    }
    emit SignalMetsAJourListeRemplacement(ctrl);
}

void FenChampLexical::PriseItemDoubleCliquee(QModelIndex const &index)
{
    // Headings and more rows carry no word, so a double-click on them sends nothing to the window.
    ChLex const *const entree = MotDe(proxy->mapToSource(index));
    if (!entree || !entree->DonneMotResultat())
        return;
    Qt::KeyboardModifiers const m = QGuiApplication::keyboardModifiers();
    emit SignalMotDoubleCliquay(entree->DonneMotResultat(), m & Qt::AltModifier, m & Qt::ControlModifier,
                                m & Qt::ShiftModifier, true);
}

// ---- Clouds, side pane and links ----

void FenChampLexical::AfficheContenuCourant()
{
    // The page is switched before the drawing, which asks for a cloud of the viewer's present
    // width and height. If the layout changes that size afterwards, the resize timer redraws it.
    pile->setCurrentWidget(ctrl && ctrl->NuageMaximisay ? pageGrandeBoule : separateur);
    RedessineBoules();
    if (ctrl && ctrl->NuageMaximisay)
        RemplisMenuPlus();
    if (!ctrl)
        return;
    int const position = ctrl->DonneIndexHistorique();
    barreLiensMiniBoule->MetsHistorique(ctrl->DonneMotsHistorique(), position, false);
    barreLiensGrandeBoule->MetsHistorique(ctrl->DonneMotsHistorique(), position, false);
}

void FenChampLexical::RedessineBoules()
{
    if (!ctrl)
        return;
    bool const grande = ctrl->NuageMaximisay;
    // Only the cloud on display is drawn. The other keeps its old content until
    // AfficheContenuCourant switches to it and draws it.
    DAfficheurHtmlAbstraitPourQuorvel *const boule = grande ? grandeBoule : miniBoule;
    if (!boule)
        return;
    UniChaine const xml = ctrl->DonneXmlChampLexical(boule->PreteMoiEnWidget()->width(),
                                                     boule->PreteMoiEnWidget()->height());
    boule->PrendsCheminContenu(RoutinesQuorvel::DonneCheminAffichageDictionnaires());
    // A blank page replaces the earlier cloud, which would otherwise stay on screen for a word
    // that has none.
    if (xml.EstVide())
        boule->PrendsHtml(UniChaine(u"<html><body></body></html>"), false);
    else
        boule->PrendsXml(xml);
}

void FenChampLexical::RemplisComboMenuPlus(QLabel *etiquette, DComboBox *liste, std::vector<UniChaine> const &textes,
                                           int courant)
{
    // Clearing and filling the list move its current index. Without the blocker, those signals
    // would overwrite the sense or category in the controller and redraw the cloud.
    QSignalBlocker const bloque(liste);
    liste->clear();
    for (UniChaine const &texte : textes)
        if (!texte.EstVide())
            liste->addItem(QString(texte));
    bool const visible = liste->count() > 0;
    etiquette->setVisible(visible);
    liste->setVisible(visible);
    // The bounds follow the list: with three texts, 5 becomes 2. An empty list has -1 for both
    // bounds and ends with no current item; a lower bound of 0 would exceed the upper one, which
    // std::clamp does not allow.
    liste->setCurrentIndex(std::clamp(courant, visible ? 0 : -1, liste->count() - 1));
}

void FenChampLexical::RemplisMenuPlus()
{
    if (!ctrl)
        return;
    RemplisComboMenuPlus(etiquetteSens, comboSens, ctrl->DonneLibellesSens(), ctrl->IndexSelectionSens);
    RemplisComboMenuPlus(etiquetteCategories, comboCategories, ctrl->DonneCategoriesSens(),
                         ctrl->IndexFiltreCategorie);
}

void FenChampLexical::OuvreMenuPlus(ParametresLien const &parametres)
{
    // The page sends the left, top, width and height of its button in the viewer's coordinates. If
    // they cannot be read within the limit, the menu does not open.
    std::optional<std::array<int, 4>> const place = ScriptsOuvrage::LisPlaceBoutonPlus(parametres, kLimitePlaceBouton);
    if (!place)
        return;
    std::array<int, 4> const &valeurs = *place;
    int const largeur = valeurs[2];
    int const hauteur = valeurs[3];
    QWidget *const vueNuage = grandeBoule ? static_cast<QWidget *>(grandeBoule->PreteMoiEnWidget()) : pageGrandeBoule;
    RemplisMenuPlus();
    // Comes after the fill, since the position computed below depends on the menu's real width and
    // height.
    menuPlus->adjustSize();
    // A button of 24 by 24 at (100, 40) has its centre at (112, 52). A menu 200 wide then starts
    // at x 12 and at y 76, which is 12 pixels under the button's lower edge.
    QPoint const centre = vueNuage->mapToGlobal(QPoint(valeurs[0] + largeur / 2, valeurs[1] + hauteur / 2));
    QPoint position(centre.x() - menuPlus->width() / 2, centre.y() + hauteur);
    if (QScreen *const ecran = vueNuage->screen() ? vueNuage->screen() : QGuiApplication::primaryScreen()) {
        QRect const zone = ecran->availableGeometry();
        // The upper bound is never below the lower one, as std::clamp requires. A menu wider than
        // the screen is therefore aligned on the left edge, and one too tall on the top edge.
        position.setX(std::clamp(position.x(), zone.left(), std::max(zone.left(), zone.right() - menuPlus->width())));
        position.setY(std::clamp(position.y(), zone.top(), std::max(zone.top(), zone.bottom() - menuPlus->height())));
    }
    // The button stays uncovered: the pop-up keeps out of its place.
    menuPlus->AfficheToi(vueNuage->mapToGlobal(QPoint(valeurs[0], valeurs[1])), QSize(largeur, hauteur));
    menuPlus->move(position);
}

void FenChampLexical::AfficheGrandeBoule(bool grande)
{
    if (!ctrl)
        return;
    // The flag is kept in the controller, where RedessineBoules reads it to choose the cloud and
    // MemoriseEtat to save it.
    ctrl->NuageMaximisay = grande;
    AfficheContenuCourant();
}

void FenChampLexical::PriseBouleChangeTaille()
{
    minuterieTaille.stop();
    RedessineBoules();
}

void FenChampLexical::TraiteLienBoule(QUrl const &url, DAfficheurHtmlAbstraitPourQuorvel *source)
{
    QString const schema = url.scheme();
    if (schema == QLatin1String("http") || schema == QLatin1String("https") || schema == QLatin1String("file") ||
        schema == QLatin1String("about") || schema == QLatin1String("data"))
        return;
    // Parsed in its encoded form, so that an escaped "&" inside a value is not taken for a
    // separator between two parameters.
    ParametresLien const parametres = LisParametres(QString::fromUtf8(url.toEncoded()));
    TypeAction const action = TypeActionAvecParametres(parametres);
    if (action == kActionAucune || !fenetre)
        return;
    DistribueLienInterne(action, parametres, *fenetre, ctrl, new SourceLienAfficheur(source));
}

void FenChampLexical::PriseChangeUrl(QUrl const &url) { TraiteLienBoule(url, miniBoule); }

bool FenChampLexical::TraiteLienInterne(CtrlDictionnaires *, TypeAction action, ParametresLien const &parametres,
                                        ObjetMonoplateforme *)
{
    if (!ctrl)
        return false;
    // True means that the action belongs to this work, even when its parameters were refused and
    // nothing changed. Other actions return false and are left to the caller.
    switch (action) {
    case kActionAgrandirRapetisser:
        AfficheGrandeBoule(!ctrl->NuageMaximisay);
        return true;
    case kActionBoutonPlus:
        OuvreMenuPlus(parametres);
        return true;
    case kActionChangementSens: {
        int const n = ctrl->DonneResultats() ? int(ctrl->DonneResultats()->DonneSens().size()) : 0;
        // The index is read against the present number of senses. A negative answer keeps the
        // current sense and category, and the cloud is drawn again all the same.
        if (int const sens = ScriptsOuvrage::LisIndexLien(parametres, "sens", n); sens >= 0) {
            ctrl->IndexSelectionSens = sens;
            ctrl->IndexFiltreCategorie = 0;
        }
        RedessineBoules();
        return true;
    }
    case kActionChangementGroupe: {
        // A group link names its sense too: that sense becomes current first.
        int const nbSens = ctrl->DonneResultats() ? int(ctrl->DonneResultats()->DonneSens().size()) : 0;
        if (int const sens = ScriptsOuvrage::LisIndexLien(parametres, "sens", nbSens); sens >= 0)
            ctrl->IndexSelectionSens = sens;
        // Counted after the sense has been set, because the categories are those of the current
        // sense and another sense may have more or fewer.
        int const n = int(ctrl->DonneCategoriesSens().size());
        if (int const groupe = ScriptsOuvrage::LisIndexLien(parametres, "groupe", n); groupe >= 0)
            ctrl->IndexFiltreCategorie = groupe;
        RedessineBoules();
        return true;
    }
    default:
        return false;
    }
}

void FenChampLexical::PriseLienHistoriqueCliquay(int position)
{
    if (ctrl)
        ctrl->AfficheEntreeHistorique(position);
}

void FenChampLexical::PriseChangeUrlPanneauSecondaire(QUrl const &url)
{
    // Only a plain web address with a host goes to the browser.
    QUrl const strict(url.toString(), QUrl::StrictMode);
    // The host test matters as well as the scheme: "http:page" has an accepted scheme but names no
    // server.
    if (strict.isValid() && (strict.scheme() == QLatin1String("http") || strict.scheme() == QLatin1String("https")) &&
        !strict.host().isEmpty()) {
        RoutinesGeneralesQt::LanceFureteurExterne(DonneContexteLocalisationApplication(), DonneLocaleApplication(),
                                                  strict, false);
        return;
    }
    // What is not a plain web address is treated as an internal link of the definitions. It is
    // dispatched with the definitions controller, not with the one that fills the tree.
    CtrlDictionnaires *const definitions = ctrl ? ctrl->DonneCtrlDefinitions() : nullptr;
    if (!definitions || !fenetre)
        return;
    ParametresLien const parametres = LisParametres(QString::fromUtf8(url.toEncoded()));
    TypeAction const action = TypeActionAvecParametres(parametres);
    if (action != kActionAucune)
        DistribueLienInterne(action, parametres, *fenetre, definitions,
                             new SourceLienAfficheur(panneauDefinitions->DonneAfficheur()));
}

void FenChampLexical::PriseBasculePanneauSecondaire()
{
    // The state has its own flag because isVisible is also false when the whole work is hidden,
    // and a toggle based on it could then go the wrong way.
    panneauSecondaireVisible = !panneauSecondaireVisible;
    panneauSecondaire->setVisible(panneauSecondaireVisible);
}

void FenChampLexical::PriseSauvegardeDeFenetre()
{
    if (PrefsQt *const prefs = PrefsQt::InstanceSiExiste())
        prefs->MetsValeur(0, UniChaine(QString::fromLatin1(kCleSeparateur)), separateur->saveState());
}

void FenChampLexical::PriseRetablissementDeFenetre()
{
    PrefsQt *const prefs = PrefsQt::InstanceSiExiste();
    QByteArray const etat =
        prefs ? prefs->DonneValeur(0, UniChaine(QString::fromLatin1(kCleSeparateur)), QByteArray()).toByteArray()
              : QByteArray();
    // An absent or unreadable state gives the tree seven tenths of the width: 1000 splits into 700
    // and 300. A work narrower than 600 is counted as 600, giving 420 and 180, and the splitter
    // fits those figures to its real size and the panes' minimum widths.
    if (etat.isEmpty() || !separateur->restoreState(etat)) {
        int const largeur = std::max(width(), 600);
        int const gauche = largeur * 7 / 10;
        separateur->setSizes({gauche, largeur - gauche});
    }
}

namespace {

int TypeRangee(QModelIndex const &index)
{
    // The type is read on column 0 because the strength cell of a word has a type of its own,
    // kForce.
    return index.siblingAtColumn(0).data(RoleChampType).toInt();
}

} // namespace

// Moves the selection to the next or previous word, passing over headings and more rows and
// unfolding what stands in the way. When there is no word in that direction, the final selection
// step is skipped.
void FenChampLexical::DeplaceSelection(bool bas)
{
    auto const voisin = [&](QModelIndex const &i) {
        return (bas ? vue->indexBelow(i) : vue->indexAbove(i)).siblingAtColumn(0);
    };
    QModelIndex const courant = vue->currentIndex().siblingAtColumn(0);
    QModelIndex n = courant.isValid() ? voisin(courant) : proxy->index(0, 0);
    // Each step passes one row or unfolds one group: the rows bound them.
    for (int pas = 0; n.isValid() && pas < 4 * (modele->rowCount() + 1) + 100000; ++pas) {
        int const type = TypeRangee(n);
        if (type == kSens || type == kGroupe) {
            if (!bas) {
                // Going up onto a heading: the words above it are those of the
                // heading before, unfolded to be reached.
                QModelIndex const avant = voisin(n);
                // Going up from the first word of a group, n is that group's heading and the row
                // above may be a folded heading. Once that one is unfolded, the row above n is the
                // last of its rows, which is why the neighbour is asked for again below.
                if (avant.isValid() && (TypeRangee(avant) == kSens || TypeRangee(avant) == kGroupe))
                    vue->expand(avant);
            }
            vue->expand(n);
            n = voisin(n);
            continue;
        }
        if (type == kPlus) {
            QStandardItem *const groupe = modele->itemFromIndex(proxy->mapToSource(n.parent()));
            if (groupe && !groupe->data(RoleChampDevoile).toBool()) {
                // A folded group unfolds; the move goes on from the last word it
                // showed (down) or from the row above its more row (up).
                QPersistentModelIndex const repere(proxy->mapToSource(bas ? vue->indexAbove(n) : n));
                // This runs a full filter pass, after which n can no longer be used; the place is
                // therefore held as a persistent source index and mapped back. With 8 words and 5
                // shown, going down resumes below the fifth and reaches the sixth, while going up
                // resumes above the more row and reaches the eighth.
                MetsDevoilement(groupe, true);
                QModelIndex const r = proxy->mapFromSource(repere).siblingAtColumn(0);
                n = r.isValid() ? (bas ? vue->indexBelow(r) : vue->indexAbove(r)).siblingAtColumn(0) : QModelIndex();
                continue;
            }
            // The group is already unfolded, so its more row is simply stepped over.
            n = voisin(n);
            continue;
        }
        break;
    }
    if (!n.isValid() || TypeRangee(n) != kMot)
        return;
    // Selects the row as a click would, so PriseItemSelectionnee updates the definitions and the
    // current sense.
    vue->selectionModel()->setCurrentIndex(n, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    vue->scrollTo(n, QAbstractItemView::PositionAtCenter);
}

void FenChampLexical::SauteAuGroupeVoisin(bool bas)
{
    SauteAuTitreVoisin(
        vue, proxy, bas, [](QModelIndex const &i) { return TypeRangee(i) == kGroupe; },
        [](QModelIndex const &i) { return TypeRangee(i) == kSens; });
}

bool FenChampLexical::eventFilter(QObject *objet, QEvent *evenement)
{
    if (objet == vue && evenement->type() == QEvent::KeyPress) {
        auto *const touche = static_cast<QKeyEvent *>(evenement);
        bool const alt = (touche->modifiers() & Qt::AltModifier) != 0;
        QScrollBar *const barre = vue->verticalScrollBar();
        QModelIndex const courant = vue->currentIndex().siblingAtColumn(0);
        switch (touche->key()) {
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            // Tab is left to the view, so the focus can still move to the filter field.
            return false;
        case Qt::Key_Left:
            if (courant.isValid())
                vue->collapse(courant);
            // True stops the event here, so the tree view's own handling of the key does not run
            // after this one.
            return true;
        case Qt::Key_Right:
            if (courant.isValid())
                vue->expand(courant);
            return true;
        case Qt::Key_Up:
            alt ? SauteAuGroupeVoisin(false) : DeplaceSelection(false);
            return true;
        case Qt::Key_Down:
            alt ? SauteAuGroupeVoisin(true) : DeplaceSelection(true);
            return true;
        // This key and the next three scroll the list and leave the selection where it is.
        case Qt::Key_PageUp: barre->setValue(barre->value() - barre->pageStep()); return true;
        case Qt::Key_PageDown: barre->setValue(barre->value() + barre->pageStep()); return true;
        case Qt::Key_Home: barre->setValue(barre->minimum()); return true;
        case Qt::Key_End: barre->setValue(barre->maximum()); return true;
        default:
            // Other keys go to the window, so the view's own search by typed letters does not
            // start. The event belongs to Qt and lives only for the duration of this call, so a
            // receiver has to use it at once.
            emit SignalClavier(touche);
            return true;
        }
    }
    if (objet == vue->viewport() && evenement->type() == QEvent::Wheel) {
        auto *const roue = static_cast<QWheelEvent *>(evenement);
        if (roue->modifiers() & Qt::ControlModifier) {
            // The event is consumed so that the list does not scroll while zooming. One notch of
            // an ordinary wheel sends 120, or -120 in the other direction.
            emit SignalRouletteZoom(roue->angleDelta().y());
            return true;
        }
    }
    // Besides the view and its viewport, the constructor puts this filter on the two clouds, so
    // their resizes are the ones that start the timer. The event still goes on, because the viewer
    // needs it to lay itself out.
    if (evenement->type() == QEvent::Resize && objet != vue && objet != vue->viewport())
        minuterieTaille.start();
    return OuvrageAbstrait::eventFilter(objet, evenement);
}
