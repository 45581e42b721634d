// The correction zone's widget tree, its construction and its destruction.

#include "Quorvel/correction-zone/ZoneCorrection.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "Quorvel/corrector/GestionnaireDeCorrecteurs.h"
#include "Quorvel/application-core/LocalisationQuorvel.h"
#include "Quorvel/correction-zone/TexteCorrigeQt.h"
#include "Quorvel/correction-zone/TooltipQt.h"
#include "Quorvel/correction-zone/BarreDeControle.h"
#include "Quorvel/correction-zone/IFenetreCorrecteur.h"
#include "Quorvel/correction-zone/ListeCorrModele.h"
#include "Quorvel/correction-zone/ListeDetectDeleguay.h"
#include "Quorvel/correction-zone/ListePrismeAvecContexteDeleguay.h"
#include "Quorvel/correction-zone/VueMultiDocument.h"
#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/rephrasing/CtrlReformulation.h"
#include "Quorvel/rephrasing/ElementsListeReformulation.h"
#include "Quorvel/rephrasing/InterfaceReformulationQt.h"
#include "Quorvel/detections/ElementLDD.h"
#include "Quorvel/correction-zone/DLabelDraggable.h"
#include "libguikit/core/DLabelClickable.h"
#include "libguikit/core/DMiniSplitter.h"
#include "libguikit/core/DTreeViewRapide.h"
#include "libparlance/prisms/Prisme.h"

namespace {

void SansMarges(QLayout *disposition)
{
    disposition->setContentsMargins(0, 0, 0, 0);
    disposition->setSpacing(0);
}

} // namespace

// Builds the tree in dependency order: the text area first, since the status area is later
// appended to its layout, then the lists, the splitter that holds them and the banner. The
// controller is attached once these exist; the signal groups come last. With neither a controller
// nor a context, ctrl stays null and the widgets are still built, but EstPrete() answers false.
ZoneCorrection::ZoneCorrection(ContextePerso *contexte, IFenetreCorrecteur *fenetreCorrecteur,
                               std::unique_ptr<CtrlCorrecteur> controleur)
    : QFrame(nullptr), fenetre(fenetreCorrecteur), controleurVues(*this), ctrl(std::move(controleur))
{
    // Closing the zone deletes it, so it must live on the heap, and a pointer kept after an
    // accepted close dangles.
    setAttribute(Qt::WA_DeleteOnClose);
    // A controller handed in wins and the context is then not read. A null window counts as a
    // single-document one.
    if (ctrl == nullptr && contexte != nullptr)
        ctrl = std::make_unique<CtrlCorrecteur>(*contexte, fenetre != nullptr && fenetre->EstMultiDocument());
    // A controller handed in may be registered already; the test keeps it from being added twice.
    // The zone itself is registered below even when the controller is null.
    if (ctrl != nullptr && !GestionnaireDeCorrecteurs::Instance()->ContientCtrlCorrecteur(ctrl.get()))
        GestionnaireDeCorrecteurs::Instance()->AjouteCtrlCorrecteur(ctrl.get());
    GestionnaireDeCorrecteurs::Instance()->AjouteFenCorrecteur(this, ctrl.get());

    minuterieOptimisation.setInterval(250);
    connect(&minuterieOptimisation, &QTimer::timeout, this, &ZoneCorrection::PriseTimerOptimisation,
            Qt::UniqueConnection);
    minuterieActivation.setInterval(15);
    minuterieActivation.setSingleShot(true);

    dispositionPrincipale = new QVBoxLayout(this);
    SansMarges(dispositionPrincipale);

    ConstruisZoneTexte();

    // The panes list; its model comes with the prism panes.
    listePanneaux = new DTableView(this);
    listePanneaux->horizontalHeader()->hide();
    listePanneaux->verticalHeader()->hide();
    listePanneaux->setShowGrid(false);
    listePanneaux->setStyleSheet(QStringLiteral("DTableView{background-color: transparent;}"));
    listePanneaux->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    listePanneaux->hide();

    vueDocuments = new VueMultiDocument(this, this);
    vueDocuments->setObjectName(QStringLiteral("PanneauPrimaire"));
    vueDocuments->setMouseTracking(true);

    ConstruisPanneauDetections();

    // The splitter: documents, text, detections.
    separateur = new DMiniSplitter(this);
    separateur->setChildrenCollapsible(false);
    panneauDocuments = new QFrame(this);
    auto *dispositionDocuments = new QVBoxLayout(panneauDocuments);
    SansMarges(dispositionDocuments);
    dispositionDocuments->addWidget(vueDocuments);
    panneauDocuments->setAccessibleName(TraduisTexteQuorvel("Liste de documents"));
    separateur->addWidget(panneauDocuments);
    separateur->addWidget(zoneTexte);
    separateur->addWidget(panneauDetections);
    separateur->setStretchFactor(0, 2);
    separateur->setStretchFactor(1, 9);
    separateur->setStretchFactor(2, 2);
    // Hidden rather than left out in a single-document zone, so the text stays at index 1 of the
    // splitter and the stretch factors above apply in both cases.
    panneauDocuments->setVisible(ctrl != nullptr && ctrl->estMultiDocument);

    vue->PriseRafraichisToi();
    connect(vue, &TexteCorrigeQt::SignalZoom, this, [this](int pas) { emit SignalZoomTexte(this, pas); });

    ConstruisZoneEtat();
    ConstruisOptionsPrisme();
    ConstruisBandeau();
    dispositionPrincipale->addWidget(bandeau);
    dispositionPrincipale->addWidget(separateur, 1);

    // The controller keeps the zone as its window and asks it for its bubble.
    if (ctrl != nullptr)
        ctrl->AttacheFenetre(this);

    // Tab goes from the text to the detections list to the control bar. The pairs are given in
    // chain order: the second call starts where the first ended.
    setTabOrder(vue, vueDetections);
    setTabOrder(vueDetections, barreDeControle);

    minuterieActivation.stop();
    minuterieOptimisation.stop();
    vue->Reinitialise();
    if (!fermeture && ctrl != nullptr) {
        premiereInitialisation = false;
        AjusteBoutonsEtMenus(static_cast<eCommandesCorrecteur>(0));
    }

    if (fenetre != nullptr && fenetre->DonneWidgetFenetre() != nullptr)
        fenetre->DonneWidgetFenetre()->installEventFilter(this);
    panneauDetections->installEventFilter(this);
    ConnecteVoletsEtListe();
    ConnecteEvenements();
    ConnecteRechercheEtPressePapiers();
    ConnecteDocumentsTriSynonymes();
}

// Nests the text view as page 0 of pileCentrale, inside zoneTexte. A prism's panel can replace
// that page, while the bar that ConstruisZoneEtat appends below the stack stays in view.
void ZoneCorrection::ConstruisZoneTexte()
{
    zoneTexte = new QFrame(this);
    zoneTexte->setAccessibleName(TraduisTexteQuorvel("Zone de texte"));
    auto *disposition = new QVBoxLayout(zoneTexte);
    SansMarges(disposition);

    auto *parent = new QFrame(this);
    parent->setObjectName(QStringLiteral("ParentTexteCorrige"));
    parent->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto *dispositionParent = new QHBoxLayout(parent);
    SansMarges(dispositionParent);
    pileCentrale = new QStackedWidget(zoneTexte);
    pileCentrale->setObjectName(QStringLiteral("PileCentrale"));
    pileCentrale->addWidget(parent);
    disposition->addWidget(pileCentrale);

    // The view gets the adapter controleurVues, a plain member that dies before the zone's Qt
    // children would; hence the explicit delete of the view in the destructor.
    vue = new TexteCorrigeQt(this, &controleurVues, parent);
    vue->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    // The expanding spacer takes the spare width, so the view, whose policy is only Preferred,
    // sits at the right at its hinted width.
    dispositionParent->addSpacerItem(new QSpacerItem(1, 1, QSizePolicy::Expanding, QSizePolicy::Expanding));
    dispositionParent->addWidget(vue);
    vue->installEventFilter(this);

    // The signal comes from the application and can also be sent while the zone's children are
    // being destroyed, so the connection is kept for the destructor to cut. A null new widget, as
    // when the application loses the focus, gives false; so does a move from the detections list
    // to the text.
    connexionFocus = connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *nouveau) {
        focusDansListe = nouveau != nullptr && (nouveau == vueDetections || nouveau == vueContexte);
    });
}

// Stacks three parts: the header row, pileListes with the detections page and the context list,
// and the statistics line. In the detections list the model is set before what depends on it,
// namely the selection model and column 0 of the header.
void ZoneCorrection::ConstruisPanneauDetections()
{
    panneauDetections = new QWidget(this);
    panneauDetections->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Expanding);
    panneauDetections->setMinimumWidth(175);
    panneauDetections->setObjectName(QStringLiteral("PanneauListesDetections"));
    panneauDetections->setAccessibleName(TraduisTexteQuorvel("Liste des volets de correction"));
    auto *disposition = new QVBoxLayout(panneauDetections);
    SansMarges(disposition);
    disposition->addSpacing(5);

    // The header row.
    auto *entete = new QHBoxLayout;
    SansMarges(entete);
    entete->addSpacing(5);
    titreListe = new DLabelDraggable(panneauDetections);
    titreListe->setObjectName(QStringLiteral("TitreListeCorrection"));
    entete->addWidget(titreListe);
    entete->addStretch();
    // Buttons join the header in call order, which is their order on the row. An empty icon or
    // name is not set: the two text buttons below pass both empty and set a text instead.
    auto bouton = [this, entete](QString const &icone, QString const &nomAccessible) {
        auto *b = new QToolButton(panneauDetections);
        b->setAutoRaise(true);
        if (!icone.isEmpty())
            b->setIcon(QIcon(icone));
        if (!nomAccessible.isEmpty())
            b->setAccessibleName(nomAccessible);
        entete->addWidget(b);
        return b;
    };
    boutonPourcentage = bouton(QStringLiteral(":/Images/pourcentage_activay.svg"), TraduisTexteQuorvel("Pourcentage"));
    boutonPourcentage->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    boutonToutCorriger = bouton(QString(), QString());
    boutonToutCorriger->setText(TraduisTexteQuorvel("Tout corriger"));
    boutonToutCorriger->setObjectName(QStringLiteral("boutonTitreLDD"));
    boutonToutCorriger->hide();
    boutonToutRetablir = bouton(QString(), QString());
    boutonToutRetablir->setText(TraduisTexteQuorvel("Tout rétablir"));
    boutonToutRetablir->setObjectName(QStringLiteral("boutonTitreLDD"));
    boutonToutRetablir->hide();
    // Without a controller, or once destruction has begun, a click does nothing. The commands are
    // single bits of a 64-bit mask: this one is bit 27, 134217728, and the one below is bit 32,
    // 4294967296, which no longer fits in 32 bits; hence the uint64_t before the shift.
    connect(boutonToutCorriger, &QToolButton::clicked, this, [this] {
        if (EstPrete())
            ctrl->ExecuteCommande(static_cast<eCommandesCorrecteur>(uint64_t(1) << 27), 0);
    });
    connect(boutonToutRetablir, &QToolButton::clicked, this, [this] {
        if (EstPrete())
            ctrl->ExecuteCommande(static_cast<eCommandesCorrecteur>(uint64_t(1) << 32), 0);
    });
    entete->addSpacing(5);
    boutonTri = bouton(QStringLiteral(":/Images/DicoPerso/line.3.horizontal.decrease.circle.svg"), TraduisTexteQuorvel("Trier"));
    boutonTri->setToolTip(TraduisTexteQuorvel("Trier les détections."));
    boutonTri->setStyleSheet(QStringLiteral("QToolButton::menu-indicator { image: none; }"));
    boutonTri->hide();
    boutonReglages = bouton(QStringLiteral(":/Images/actionReglages.svg"), TraduisTexteQuorvel("Réglages"));
    boutonReglages->setToolTip(TraduisTexteQuorvel("Accéder aux réglages."));
    boutonReglages->hide();
    entete->addSpacing(5);
    boutonGuides = bouton(QStringLiteral(":/Images/infoFiltreTitre.svg"), TraduisTexteQuorvel("Guides"));
    boutonGuides->setToolTip(TraduisTexteQuorvel("Accéder aux guides."));
    entete->addSpacing(5);
    disposition->addLayout(entete);
    disposition->addSpacing(10);

    pileListes = new QStackedWidget(panneauDetections);
    pileListes->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    disposition->addWidget(pileListes);

    // The detections page.
    auto *page = new QWidget(pileListes);
    auto *dispositionPage = new QVBoxLayout(page);
    SansMarges(dispositionPage);
    auto *cadre = new QFrame(page);
    cadre->setObjectName(QStringLiteral("PanneauListeCorrecteur"));
    cadre->setAccessibleName(TraduisTexteQuorvel("Liste des détections"));
    dispositionPage->addWidget(cadre);
    auto *dispositionCadre = new QVBoxLayout(cadre);
    SansMarges(dispositionCadre);
    auto *rangeeEtiquette = new QHBoxLayout;
    rangeeEtiquette->addSpacing(4);
    etiquetteAucunRes = new QLabel(cadre);
    etiquetteAucunRes->setObjectName(QStringLiteral("EtiquetteAucunRes"));
    etiquetteAucunRes->hide();
    rangeeEtiquette->addWidget(etiquetteAucunRes);
    dispositionCadre->addLayout(rangeeEtiquette);
    auto *rangeeOccupee = new QHBoxLayout;
    rangeeOccupee->addSpacing(4);
    barreOccupee = new QProgressBar(cadre);
    barreOccupee->setTextVisible(false);
    barreOccupee->setRange(0, 0);
    barreOccupee->setFixedWidth(150);
    barreOccupee->hide();
    rangeeOccupee->addWidget(barreOccupee);
    rangeeOccupee->addStretch();
    rangeeOccupee->addSpacing(10);
    dispositionCadre->addLayout(rangeeOccupee);

    vueDetections = new DTreeViewRapide(cadre);
    vueDetections->setObjectName(QStringLiteral("ListeCorrections"));
    vueDetections->setFrameShape(QFrame::NoFrame);
    vueDetections->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    vueDetections->setMinimumWidth(125);
    modeleDetections = new ListeCorrModele(DonneRacineCourante(), 1);
    vueDetections->setModel(modeleDetections);
    // The reset drops the selection without a signal; the rows the user had
    // selected are looked for again once the list is made anew. Nothing is
    // read from the rows here: a row that is going may be half destroyed.
    connect(modeleDetections, &QAbstractItemModel::modelAboutToBeReset, this, [this] {
        if (!clesSelection.empty())
            selectionARetrouver = true;
    });
    vueDetections->setRootIsDecorated(false);
    vueDetections->setSelectionMode(QAbstractItemView::ExtendedSelection);
    vueDetections->setIndentation(0);
    // The view measures one row and applies its height to the rest, so the delegate must give the
    // same height for all rows.
    vueDetections->setUniformRowHeights(true);
    vueDetections->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    vueDetections->setMouseTracking(true);
    vueDetections->setAnimated(false);
    vueDetections->setEditTriggers(QAbstractItemView::NoEditTriggers);
    vueDetections->header()->setSectionsMovable(false);
    vueDetections->header()->setSectionsClickable(false);
    // Needs column 0 to exist, hence after setModel. The column then follows the list's width,
    // which matters since the horizontal scroll bar is off.
    vueDetections->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    vueDetections->header()->hide();
    delegueDetections = new ListeDetectDeleguay(vueDetections, this);
    vueDetections->setItemDelegate(delegueDetections);
    dispositionCadre->addWidget(vueDetections);
    connect(vueDetections, &QTreeView::clicked, this, &ZoneCorrection::PriseListeDetectionClicked);
    connect(vueDetections, &QTreeView::expanded, this, &ZoneCorrection::PriseLDDOuvert);
    connect(vueDetections, &QTreeView::collapsed, this, &ZoneCorrection::PriseLDDFermay);
    // setModel creates the selection model, so this connection must follow it; another setModel
    // would replace that object and leave the slot unconnected.
    connect(vueDetections->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &ZoneCorrection::PriseSelectionListeCorrection);
    // Key events reach the view, mouse events its viewport, so the filter is put on both.
    vueDetections->installEventFilter(this);
    vueDetections->viewport()->installEventFilter(this);
    pileListes->addWidget(page);

    // The delayed click: a click the double-click interval has not followed.
    minuterieClicDiffere.setSingleShot(true);
    // A quarter more than the system's interval, so a second click can still arrive first: for 400
    // ms the wait is 500 ms. The cast drops any fraction.
    minuterieClicDiffere.setInterval(static_cast<int>(1.25 * QApplication::doubleClickInterval()));
    connect(&minuterieClicDiffere, &QTimer::timeout, this, &ZoneCorrection::PriseClicARetardementDansListeCorr);

    // The context list.
    vueContexte = new DTreeViewRapide(pileListes);
    vueContexte->setObjectName(QStringLiteral("ListePrismeAvecContexte"));
    vueContexte->setFrameShape(QFrame::NoFrame);
    vueContexte->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    modeleContexte = new ListeCorrModele(nullptr, 3);
    vueContexte->setModel(modeleContexte);
    vueContexte->setSelectionBehavior(QAbstractItemView::SelectRows);
    vueContexte->setRootIsDecorated(false);
    vueContexte->setSelectionMode(QAbstractItemView::ExtendedSelection);
    vueContexte->setUniformRowHeights(true);
    vueContexte->setEditTriggers(QAbstractItemView::NoEditTriggers);
    vueContexte->header()->hide();
    delegueContexte = new ListePrismeAvecContexteDeleguay(vueContexte);
    vueContexte->setItemDelegate(delegueContexte);
    vueContexte->installEventFilter(this);
    // Becomes page 1, after the detections page at 0. The boolean AfficheListe passes 1 for the
    // context list and 0 otherwise, so the two must be added in this order.
    pileListes->addWidget(vueContexte);
    pileListes->setCurrentIndex(0);

    connect(this, &ZoneCorrection::SignalZoom, delegueDetections, &ListeDetectDeleguay::PriseZoom);
    connect(this, &ZoneCorrection::SignalZoom, delegueContexte, &ListePrismeAvecContexteDeleguay::PriseZoom);

    auto *rangeeStats = new QHBoxLayout;
    rangeeStats->setContentsMargins(10, 0, 5, 0);
    libelleStats = new QLabel(this);
    libelleStats->setFixedHeight(25);
    libelleStats->hide();
    rangeeStats->addWidget(libelleStats);
    disposition->addLayout(rangeeStats);
}

// Makes the status area of two pages, 0 for the control bar and 1 for the progress of a long
// operation, and puts it under the text. ConstruisZoneTexte must have run: its layout receives the
// bar, and the cast below relies on that layout being a QVBoxLayout.
void ZoneCorrection::ConstruisZoneEtat()
{
    barreDeControle = new BarreDeControle(this, this);
    barreDeControle->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    barreDeControle->setFocusPolicy(Qt::ClickFocus);

    pileEtat = new QStackedWidget(this);
    pileEtat->setObjectName(QStringLiteral("ObjetTexteBarreDEtat"));
    pileEtat->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);

    pageProgression = new QFrame(this);
    auto *disposition = new QHBoxLayout(pageProgression);
    SansMarges(disposition);
    // The stretches are 5, 20, 1 and 5, 31 in all, and the button keeps its own width. With 310
    // pixels left over by the button, the bar gets 200 and the gaps 50, 10 and 50; from 465 on the
    // bar stays at its maximum of 300.
    disposition->addStretch(5);
    barreProgression = new QProgressBar(pageProgression);
    barreProgression->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    barreProgression->setMaximumWidth(300);
    barreProgression->setMaximumHeight(15);
    barreProgression->setRange(0, 100);
    barreProgression->setFormat(QStringLiteral("%p %"));
    disposition->addWidget(barreProgression, 20);
    disposition->addStretch(1);
    //: texte d'un bouton
    boutonArret = new QPushButton(TraduisTexteQuorvel("Arrêter la correction multiple"), pageProgression);
    connect(boutonArret, &QPushButton::clicked, this, &ZoneCorrection::PriseAnnulerAutoCorrection,
            Qt::UniqueConnection);
    disposition->addWidget(boutonArret);
    disposition->addStretch(5);
    // Queued, so the slot runs from the event loop and not inside the emit. A slice of work that
    // asks for the next one returns first, and painting or a click on the stop button can come
    // between the two.
    connect(this, &ZoneCorrection::SignalTraiteDetectionsMultiples, this,
            &ZoneCorrection::PriseTraiteDetectionsMultiples, Qt::QueuedConnection);

    pileEtat->addWidget(barreDeControle);
    pileEtat->addWidget(pageProgression);
    pileEtat->setCurrentIndex(0);

    barreEnBas = new QFrame(this);
    barreEnBas->setObjectName(QStringLiteral("BarreEnBasDeFenCorr"));
    barreEnBas->setFrameStyle(QFrame::Plain);
    barreEnBas->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto *dispositionBas = new QHBoxLayout(barreEnBas);
    SansMarges(dispositionBas);
    dispositionBas->addWidget(pileEtat);
    barreEnBas->setFixedHeight(25);
    static_cast<QVBoxLayout *>(zoneTexte->layout())->addWidget(barreEnBas);
    connect(barreDeControle, &BarreDeControle::SignalBarreDeControlePetite, this,
            [this](bool petite) { barreEnBas->setFixedHeight(petite ? 20 : 25); }, Qt::DirectConnection);
}

// Builds the warning strip hidden and with an empty text; filling texteBandeau and showing the
// strip are left to the code that raises a warning.
void ZoneCorrection::ConstruisBandeau()
{
    bandeau = new QFrame(this);
    bandeau->setStyleSheet(QStringLiteral("background-color: #fdf0ca ;"));
    auto *disposition = new QHBoxLayout(bandeau);
    auto *image = new QLabel(bandeau);
    image->setPixmap(QPixmap(QStringLiteral(":/Images/alerte.png")));
    disposition->addWidget(image);
    texteBandeau = new QLabel(bandeau);
    texteBandeau->setStyleSheet(QStringLiteral("font-weight: bold"));
    disposition->addWidget(texteBandeau);
    disposition->addSpacerItem(new QSpacerItem(1, 0, QSizePolicy::MinimumExpanding, QSizePolicy::Minimum));
    auto *afficher = new QPushButton(TraduisTexteQuorvel("Afficher"), bandeau);
    auto *fermer = new QPushButton(TraduisTexteQuorvel("Fermer"), bandeau);
    disposition->addWidget(afficher);
    disposition->addWidget(fermer);
    connect(fermer, &QPushButton::clicked, bandeau, &QWidget::hide);
    connect(afficher, &QPushButton::clicked, this, [this] {
        SelectionnePrisme(Prisme::FiltreVigimel());
        bandeau->hide();
    });
    bandeau->hide();
}

// Takes the zone apart by hand, since the Qt children would otherwise go after this body, once the
// members they call are destroyed. The order is: pending writes, signals and timers, the
// controller's analysis, the rows, the views, the controller, then the models and remaining
// widgets. A pointer such as vue is set to null after its delete, so a method called meanwhile
// finds it gone.
ZoneCorrection::~ZoneCorrection()
{
    // A replace-all closed with its zone still has its replacements reach
    // the document.
    if (ctrl != nullptr && ctrl->EcrituresDiffereesEnAttente()) {
        // Comes before fermeture is set, while EstPrete() still holds. An exception leaving a
        // destructor would end the program, so it is swallowed and the teardown goes on; those
        // writes may then be incomplete.
        try {
            ctrl->ReporteModificationEnAttente();
        } catch (...) {
        }
    }
    // From here EstPrete() is false, and slots that test it, such as those of the two header text
    // buttons, return at once.
    fermeture = true;
    // Focus moves while the children go: the zone no longer follows it.
    disconnect(connexionFocus);
    LibereDocumentsTriSynonymes();
    LibereRechercheEtPressePapiers();
    LibereEvenements();
    LibereVoletsEtListe();
    if (infobulle != nullptr)
        infobulle->hide();
    if (vue != nullptr)
        vue->MetsEnFermeture();
    minuterieActivation.stop();
    minuterieOptimisation.stop();
    minuterieClicDiffere.stop();
    if (vueDetections != nullptr)
        vueDetections->hide();
    // No further slice of a long operation is asked for, and clearing the function below releases
    // whatever its closure holds.
    disconnect(this, &ZoneCorrection::SignalTraiteDetectionsMultiples, this,
               &ZoneCorrection::PriseTraiteDetectionsMultiples);
    operationLongue = nullptr;

    // The controller ends its work for this window: its analysis stops and
    // it forgets the window and the bubble, which go with the zone.
    if (ctrl != nullptr) {
        try {
            ctrl->ArreteAnalyse();
        } catch (...) {
        }
        ctrl->AttacheFenetre(nullptr);
    }
    // The lists lose their rows before the controller deletes its nodes.
    if (vueDetections != nullptr)
        vueDetections->setModel(nullptr);
    if (vueContexte != nullptr)
        vueContexte->setModel(nullptr);
    // The rephrasing rows go while the controller that hears of them and the
    // bubble that may show one are still here.
    if (interfaceReformulation != nullptr) {
        if (ctrl != nullptr) {
            // The controller is unsubscribed from this view before the rows are deleted. Its
            // interface pointer is cleared only if it is this view, so a different one would be
            // kept.
            interfaceReformulation->Desabonne(ctrl.get());
            if (ctrl->reformulation != nullptr && ctrl->reformulation->DonneInterface() == interfaceReformulation)
                ctrl->reformulation->MetsInterface(nullptr);
        }
        delete interfaceReformulation;
        interfaceReformulation = nullptr;
    }
    // Deleted while the adapter and the controller exist, since the view's calls go through the
    // first to the second.
    delete vue;
    vue = nullptr;
    delete delegueDetections;
    delegueDetections = nullptr;
    delete vueDetections;
    vueDetections = nullptr;
    LibereOptionsPrisme();
    GestionnaireDeCorrecteurs::Instance()->RetireEntreeCorrecteur(ctrl.get());
    if (ctrl != nullptr)
        GestionnaireDeCorrecteurs::Instance()->RetireCtrlCorrecteur(ctrl.get());
    // The text view, the detections view, the rephrasing rows and the options strip are gone by
    // now, so none of them points at the nodes the controller frees.
    ctrl.reset();
    // Views do not own their models and these two were given no Qt parent, so they are deleted
    // here; their lists have let go of them since setModel(nullptr) above.
    delete modeleDetections;
    modeleDetections = nullptr;
    delete modeleContexte;
    modeleContexte = nullptr;
    // The children that call the zone back go while it is whole.
    delete infobulle.data();
    delete barreDeControle;
    barreDeControle = nullptr;
    delete vueDocuments;
    vueDocuments = nullptr;
    GestionnaireDeCorrecteurs::Instance()->RetireFenCorrecteur(this);
}

// Picks the node the detections list shows: null without a controller, the rephrasing list when a
// rephrasing prism is current and its view exists, otherwise the controller's current node. The
// caller does not own the result and must not keep it past the controller or the rephrasing view.
ElementLDD *ZoneCorrection::DonneRacineCourante() const
{
    if (ctrl == nullptr)
        return nullptr;
    // A rephrasing prism shows the rephrasing view's list of that prism.
    if (interfaceReformulation != nullptr && ctrl->EstPrismeReformulation())
        return interfaceReformulation->DonneListeCourante();
    return ctrl->noeudCourant;
}

// Unlike DonneRacineCourante, this does not need the rephrasing view: it is true as soon as the
// prism is one of rephrasing, even before that view is made.
bool ZoneCorrection::EstEnReformulation() const { return ctrl != nullptr && ctrl->EstPrismeReformulation(); }

// A null model empties and hides the list. The view does not take ownership of the model, so the
// caller keeps it alive while it is shown.
void ZoneCorrection::MetsModelePanneaux(QAbstractItemModel *modele)
{
    listePanneaux->setModel(modele);
    listePanneaux->setVisible(modele != nullptr);
}

void ZoneCorrection::RedessineTexteCorrige()
{
    // The view is null once the destructor has deleted it, while the zone stays registered with
    // the manager until the destructor's last line.
    if (vue != nullptr)
        vue->PriseRedessineToi();
}

