/*
 * Runs the dictionary window: it builds the menus, tool bar, list of works and stacked work views,
 * then keeps them in step with a library controller holding the headword, language and history. A
 * headword goes from the field, a drop, a menu or a link to ChangeVedette, which looks it up at
 * once when given a word result and otherwise asks for propositions, answered through
 * ChangePropositionsTerminay. PriseRafraichisToi then brings the widgets up to date from the
 * controller. The flags rafraichissementEnCours, changementEnCours, valideAuxResultats and
 * enDestruction keep these paths from feeding back into one another.
 */
#include "Quorvel/library-window/FenDictionnaires.h"

#include <algorithm>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QMoveEvent>
#include <QTextEdit>
#include <QAbstractItemView>
#include <QRegularExpression>
#include <QPrinter>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "Quorvel/application-core/AgentTexteur.h"
#include "Quorvel/application-core/Appli.h"
#include "Quorvel/application-core/ICApp.h"
#include "Quorvel/application-core/LocalisationQuorvel.h"
#include "Quorvel/cloud-sync/LocalisationApplication.h"
#include "Quorvel/dictionaries/CtrlDictionnaires.h"
#include "Quorvel/dictionaries/CtrlEtats.h"
#include "Quorvel/dictionaries/CtrlRecherche.h"
#include "Quorvel/dictionaries/DistribueLienInterne.h"
#include "Quorvel/dictionaries/EtatAbstrait.h"
#include "Quorvel/dictionaries/MotResultatDictionnaire.h"
#include "Quorvel/dictionary-works/OuvrageAbstrait.h"
#include "Quorvel/library-window/DBarreHomographes.h"
#include "Quorvel/library-window/FenRechercheALaFrappe.h"
#include "Quorvel/works/DAfficheurHtmlAbstraitPourQuorvel.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/personal/PrefsLing.h"
#include "Quorvel/preferences/PrefsQt.h"
#include "Quorvel/shell-windows/DMenuAvecOuvrages.h"
#include "Quorvel/shell-windows/DMenuOuvrageMinimale.h"
#include "Quorvel/shell-windows/DPopOver.h"
#include "Quorvel/shell-windows/DToolButton.h"
#include "Quorvel/shell-windows/GestionnaireLecturePrononciation.h"
#include "Quorvel/shell-windows/LecteurAudio.h"
#include "Quorvel/works/FenChampLexical.h"
#include "Quorvel/works/FenListeOuvrages.h"
#include "Quorvel/works/FenNote.h"
#include "Quorvel/works/FenOuvrageHTML.h"
#include "Quorvel/works/FenCombinatoire.h"
#include "Quorvel/works/FenOuvrageListe.h"
#include "Quorvel/works/FenRecherche.h"
#include "Quorvel/works/FenRime.h"
#include "Quorvel/works/FenWikipedia.h"
#include "Quorvel/works/ItemMenuRecherche.h"
#include "libappgui/gui/DMenuBar.h"
#include "libguikit/core/DBoutonZoom.h"
#include "libguikit/composites/BarreRecherche.h"
#include "libguikit/core/DComboJetonable.h"
#include "libguikit/core/DControleBoutonsExclusifs.h"
#include "libguikit/core/DLineEditJetonable.h"
#include "libguikit/core/DMiniSplitter.h"
#include "libparlance/constants/OptionsRechercheDico.h"
#include "libparlance/searchcriteria/CritereRechercheAvancee.h"
#include "libparlance/searchcriteria/DescriptionCritere.h"

namespace {

// The menu identifiers this window answers itself.
enum : int {
    kActionImprimer = 407,
    kActionCouper = 416,
    kActionCopier = 417,
    kActionColler = 418,
    kActionRechercher = 419,
    kActionRechercherSuivant = 420,
    kActionRechercherPrecedent = 421,
    kActionSelectionnerTout = 422,
    // Back and forward each have two identifiers, this one and the next. PriseActionMenu treats
    // both alike and MetsAJourActionsNavigation enables them together, so a change to one must be
    // made to its twin.
    kActionPrecedentMenu = 428,
    kActionPrecedent = 429,
    kActionSuivantMenu = 430,
    kActionSuivant = 431,
    kActionOuvrageSuivant = 432,
    kActionOuvragePrecedent = 433,
    kActionFrancais = 203,
    kActionAnglais = 204,
    kActionBasculeLangue = 206,
    kActionHomographeSuivant = 449,
    kActionHomographePrecedent = 450,
    // Sits just below the criterion range. PriseActionMenu answers it by its own case before the
    // range test, which starts at 472.
    kActionNouvelleRechercheAvancee = 471,
    // 472 + n: criterion n of the engine's list.
    kPremiereActionCritere = 472,
    // Identifiers of the window's own rows up to here; past it, the works'
    // internal actions.
    kPremiereActionInterne = 973,
};

QString Tr(std::string_view texte) { return QString(UniChaine(TraduisTexteQuorvel(texte))); }

// A static local is built at its first use, so the table can be replaced before any window exists,
// whatever the order of static initialisation. An empty table means the default works.
std::vector<FenDictionnaires::FabriqueOuvrage> &TableFabriques()
{
    static std::vector<FenDictionnaires::FabriqueOuvrage> table;
    return table;
}

// Same pattern as the table of works: while no factory is set, the constructor makes a plain
// CtrlBibliotheque.
FenDictionnaires::FabriqueCtrl &FabriqueControleur()
{
    static FenDictionnaires::FabriqueCtrl fabrique;
    return fabrique;
}

// Reads a whole number from the preferences. The default comes back when there is no store, when
// the value does not convert, or when it converts but was stored as another kind of value.
int LisEntier(char const *cle, int defaut)
{
    PrefsQt *const prefs = PrefsQt::InstanceSiExiste();
    if (!prefs)
        return defaut;
    QVariant const valeur = prefs->DonneValeur(0, UniChaine(QString::fromLatin1(cle)), QVariant(defaut));
    bool ok = false;
    // The conversion also succeeds for a boolean true (1) and for the text "12" (12), so ok alone
    // does not prove that a number was stored; the type tests below settle it.
    int const entier = valeur.toInt(&ok);
    // A flag or a text where a coordinate belongs is as good as none.
    return ok && valeur.typeId() != QMetaType::Bool && valeur.typeId() != QMetaType::QString ? entier : defaut;
}

// Anything that is not English gives English, so the result is one of the two languages the window
// accepts.
eLangue AutreLangueFenetre(eLangue l) { return l == eLangue::Anglais ? eLangue::Francais : eLangue::Anglais; }

} // namespace

// ---- Seams ----

std::vector<FenDictionnaires::FabriqueOuvrage> FenDictionnaires::FabriquesOuvragesParDefaut()
{
    // Each entry pairs a list of work types with the function that makes their view. Types listed
    // together share a single view object.
    std::vector<FabriqueOuvrage> table;
    // One HTML view answers six types: DonneVue gives the same pointer for the definitions and for
    // the synonyms, and AssocieCtrl then tells the view which work to show.
    table.push_back({{QorvDefs::kDicoDefinitions, QorvDefs::kDicoSynonymes, QorvDefs::kDicoAntonymes,
                      QorvDefs::kDicoConjugaison, QorvDefs::kDicoCitations, QorvDefs::kDicoHistoire},
                     [](FenDictionnaires &f) -> OuvrageAbstrait * { return new FenOuvrageHTML(&f); }});
    table.push_back({{7, QorvDefs::kDicoFamille},
                     [](FenDictionnaires &f) -> OuvrageAbstrait * { return new FenOuvrageListe(&f); }});
    table.push_back({{QorvDefs::kDicoChampLexical},
                     [](FenDictionnaires &f) -> OuvrageAbstrait * { return new FenChampLexical(&f); }});
    // The advanced search, and a second search view for the page of a word not
    // found: each follows its own controller.
    table.push_back({{QorvDefs::kDicoRechercheAvancee}, [](FenDictionnaires &f) -> OuvrageAbstrait * {
                         // The controller is passed at creation, which is why the window makes its
                         // controller before its works.
                         return new FenRecherche(&f, f.DonneCtrlBibliotheque());
                     }});
    table.push_back({{QorvDefs::kDicoMotInconnu}, [](FenDictionnaires &f) -> OuvrageAbstrait * {
                         return new FenRecherche(&f, f.DonneCtrlBibliotheque());
                     }});
    table.push_back({{QorvDefs::kDicoEncyclopedie}, [](FenDictionnaires &f) -> OuvrageAbstrait * {
                         auto *const wiki = new FenWikipedia(&f);
                         // A word double-clicked in an article is looked up.
                         QObject::connect(wiki, &FenWikipedia::SignalMotDoubleCliquay, &f,
                                          [&f](QString const &mot) { f.ChangeTaVedette(mot); });
                         return wiki;
                     }});
    table.push_back({{QorvDefs::kDicoRimes}, [](FenDictionnaires &f) -> OuvrageAbstrait * { return new FenRime(&f); }});
    table.push_back({{QorvDefs::kDicoCooccurrences},
                     [](FenDictionnaires &f) -> OuvrageAbstrait * { return new FenCombinatoire(&f); }});
    return table;
}

// Read while a window builds its works, so a new table affects windows made afterwards; an open
// window keeps its views. Setting an empty table brings the defaults back.
void FenDictionnaires::MetsFabriquesOuvrages(std::vector<FabriqueOuvrage> table) { TableFabriques() = std::move(table); }

// Takes effect at the next construction. An empty function restores the default controller.
void FenDictionnaires::MetsFabriqueCtrl(FabriqueCtrl fabrique) { FabriqueControleur() = std::move(fabrique); }

void FenDictionnaires::InscrisFabrique()
{
    // The factory may answer null, so the caller has to cope with getting no window.
    Appli::InscrisFabriqueFenModule(QorvDefs::kModuleDictionnaires, [](Appli &appli) -> FenModule * {
        // Without the store of the window's keys and a personal context there
        // is nothing to look up: the application falls back to its modules
        // window.
        if (PrefsQt::InstanceSiExiste() == nullptr || appli.DonneContextePerso() == nullptr)
            return nullptr;
        return new FenDictionnaires(appli.DonneContextePerso());
    });
}

// ---- Construction ----

FenDictionnaires::FenDictionnaires(ContextePerso *contexte) : FenBibliotheque(contexte), contextePerso(contexte)
{
    // The window deletes itself once its close is accepted, so it must be made with new, as the
    // factory does, and no pointer to it may be used after that.
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_InputMethodEnabled);
    // Favourites dragged from the favourites window open here.
    setAcceptDrops(true);
    setObjectName(QStringLiteral("FenetreDictionnaires"));
    AjusteTailleMinimaleSelonPolice(this);
    // Single shot: one request gives one save, and DemandeSauvegardeHistorique starts the timer
    // again for the next.
    minuterieSauvegarde.setSingleShot(true);
    minuterieSauvegarde.setInterval(kDelaiSauvegardeHistoriqueMs);
    connect(&minuterieSauvegarde, &QTimer::timeout, this, &FenDictionnaires::SauvegardeHistoriqueMaintenant);

    // The controller first: the works and the list are made on it. Its
    // construction already shows the history's current state, before any
    // view exists: the views take it at the first refresh.
    ctrl = FabriqueControleur() ? FabriqueControleur()(*this)
                                : std::make_unique<CtrlBibliotheque>(contexte, this, this);
    // The base class gets a plain pointer while this window keeps ownership. The destructor
    // therefore clears the base's pointer before it resets the controller.
    MetsCtrlBibliotheque(ctrl.get());
    // Made before the tool bar because ChangeVedette, the key handlers and the field's clear
    // button use it without testing for null.
    rechercheALaFrappe = new FenRechercheALaFrappe(contexte, this);
    rechercheALaFrappe->MetsCtrlBibliotheque(ctrl.get());
    rechercheALaFrappe->MetsRaccourci(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_L));
    connect(rechercheALaFrappe, &FenRechercheALaFrappe::SignalItemMenuRechercheSelectionnee, this,
            &FenDictionnaires::PrisePropositionSelectionnee, Qt::UniqueConnection);
    // A function rather than a value: the field does not exist yet, and its text is wanted as it
    // stands when the list asks for it. Without a field the text is empty.
    rechercheALaFrappe->MetsTexteChamp([this] { return UniChaine(NettoieVedette(DonneTexteChampVedette())); });
    // The launcher rows open the search by criteria, which needs its work.
    rechercheALaFrappe->MetsCriteresPossibles([this] {
        CtrlOuvragesDictionnaires *const o = ctrl ? ctrl->DonneCtrlOuvrages() : nullptr;
        return DonneVue(QorvDefs::kDicoRechercheAvancee) && o &&
               dynamic_cast<CtrlRecherche *>(o->DonneCtrlOuvrage(QorvDefs::kDicoRechercheAvancee));
    });
    // Runs the field's present text through the same path as typing, so the rows are computed
    // afresh under the new settings.
    connect(rechercheALaFrappe, &FenRechercheALaFrappe::SignalMenuDoitEtreRafraichis, this,
            [this] { PriseTexteChangerEdition(DonneTexteChampVedette()); });
    connect(rechercheALaFrappe, &FenRechercheALaFrappe::SignalChangeMode, this, &FenDictionnaires::PriseChangeModeRecherche);
    // A text validated with no row to choose becomes an ordinary look-up: type 0 names no
    // particular work and code -1 leaves the caller's word alone.
    connect(rechercheALaFrappe, &FenRechercheALaFrappe::SignalValideSansProposition, this, [this](UniChaine const &t) {
        ChangeVedette(QString(t), nullptr, QorvDefs::eTypeDictionnaire(0), -1, InterfaceRovavo_OptionRecherche());
    });

    // Made here but placed by ConstruisPanneaux, which puts it under the works; it stays hidden
    // until the find command shows it.
    barreRecherche = new BarreRecherche(this, false, true, true, false);
    barreRecherche->setObjectName(QStringLiteral("BarreRechercheDictionnaires"));
    barreRecherche->hide();
    connect(barreRecherche, &BarreRecherche::SignalBarreRechercheFermay, this,
            &FenDictionnaires::PriseWidgetRechercheFermay, Qt::UniqueConnection);

    setWindowTitle(ctrl ? QString(ctrl->DonneTitreFenetre()) : Tr("Dictionnaires"));
    // The order of these calls matters. The tool bar takes its guides button from the menus, the
    // panels lay out the title bar, tool bar and homograph bar, and the works go into the stack
    // the panels make.
    CreeMenus();
    InitialiseCadreFenetre();
    ConstruisBarreOutils();
    ConstruisPanneaux();
    ConstruisOuvrages();
    // Sets the field's placeholder from the list's mode, so it has to follow the creation of the
    // field.
    PriseChangeModeRecherche();

    if (ctrl) {
        // Registered once the views exist, so that a notice from the controller finds the stack
        // and the list to act on.
        ctrl->MetsReceveurRechercheALaFrappe(this);
        ctrl->AjouteObservateur(this);
        // A step of 0 asks for the state without moving in the history. Its text becomes the typed
        // text, so the window reopens with the headword it was left on.
        if (EtatAbstrait *const etat = ctrl->NavigueHistoriqueDictionnaires(0)) {
            ctrl->MemoriseTexteSaisi(etat->ChaineCourante);
            texteVedette = etat->ChaineCourante;
        }
    }
    // The window listens to its own signal. This connection is among those the destructor cuts
    // with its disconnect from itself to itself.
    connect(this, &FenDictionnaires::SignalArchiveTonEtat, this, &FenDictionnaires::PriseArchiveTonEtat,
            Qt::UniqueConnection);
    // The saved geometry comes before the first refresh, which then works on a window already at
    // its size.
    RetablisSeparateur();
    MetsAJourActionsNavigation();
    PriseRafraichisToi();
}

void FenDictionnaires::CreeMenus()
{
    // Runs once, and does nothing without a personal context. The window then has no title bar,
    // which is why the code that reaches for menus or actions tests for null.
    if (DonneBarreTitre() || !contextePerso)
        return;
    auto *barre = new DMenuOuvrageMinimale(contextePerso, this, true);
    MetsBarreTitre(barre);
    if (DMenuAvecOuvrages *menus = barre->DonneMenuBar()) {
        for (int cle : {DMenuAvecOuvrages::kMenuFichier, DMenuAvecOuvrages::kMenuEdition,
                        DMenuAvecOuvrages::kMenuAffichage, DMenuAvecOuvrages::kMenuAide,
                        DMenuAvecOuvrages::kMenuCache})
            menus->CreeMenuFenetre(cle, this, 1);
        // The menu of hidden actions carries the navigation keys (Alt+Left,
        // Alt+Right): its actions act on the window even though it is never
        // shown.
        if (DMenu *cache = menus->DonneMenu(DMenuAvecOuvrages::kMenuCache))
            addActions(cache->actions());
        // Nothing here exports an illustration yet.
        if (QAction *exporter = menus->DonneAction(439)) {
            exporter->setEnabled(false);
            exporter->setVisible(false);
        }
    }
    // These three menus start empty here and are filled by other methods when needed. As children
    // of the window they are deleted with it.
    menuTraductions = new QMenu(this);
    menuTraductions->setObjectName(QStringLiteral("MenuTraductions"));
    connect(menuTraductions, &QMenu::triggered, this, &FenDictionnaires::PriseSelectionneTraduction,
            Qt::UniqueConnection);
    menuContextuel = new QMenu(this);
    menuContextuel->setObjectName(QStringLiteral("MenuContextuelOuvrages"));
    menuRemplacementContextuel = new QMenu(this);
    menuRemplacementContextuel->setObjectName(QStringLiteral("MenuRemplacementContextuel"));
    // Called a second time by ConstruisBarreOutils, once the zoom control exists, so it must bear
    // being run twice.
    ConnecteMenus();
}

void FenDictionnaires::ConstruisBarreOutils()
{
    barreOutils = new QFrame(this);
    barreOutils->setObjectName(QStringLiteral("BarreVitreuse"));
    barreOutils->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
    barreOutils->setFrameShape(QFrame::NoFrame);
    auto *rangee = new QHBoxLayout(barreOutils);
    rangee->setContentsMargins(0, 0, 0, 0);
    rangee->addSpacing(10);

    menuEtats = new QMenu(this);
    menuEtats->setObjectName(QStringLiteral("MenuEtats"));
    connect(menuEtats, &QMenu::aboutToShow, this, &FenDictionnaires::PriseMetsAJourMenuEtats, Qt::UniqueConnection);
    connect(menuEtats, &QMenu::triggered, this, &FenDictionnaires::PriseMenuEtatsCliquay, Qt::UniqueConnection);
    // Makes one navigation button. The member pointer is passed by reference so that the helper
    // fills boutonPrecedent or boutonSuivant itself.
    auto bouton = [&](QToolButton *&b, char const *nom, QString const &icone, QString const &infobulle,
                      QString const &accessible, int action) {
        b = new QToolButton(barreOutils);
        b->setObjectName(QString::fromLatin1(nom));
        b->setAutoRaise(true);
        b->setMinimumSize(30, 30);
        b->setIconSize(QSize(22, 22));
        b->setIcon(QIcon(icone));
        b->setToolTip(infobulle);
        b->setAccessibleName(accessible);
        b->setPopupMode(QToolButton::DelayedPopup);
        // Both buttons open the same history menu. With the delayed popup a short click moves one
        // step, and holding the button down opens the menu.
        b->setMenu(menuEtats);
        // Goes through PriseActionMenu, so the button, the menu entry and the shortcut take the
        // same path.
        connect(b, &QToolButton::clicked, this, [this, action] { PriseActionMenu(action); });
        rangee->addWidget(b);
    };
    bouton(boutonPrecedent, "BoutonPrecedent", QStringLiteral(":/Images/iconeEtatPrecedent.svg"),
           Tr("Afficher la page précédente"), Tr("Afficher la page précédente ou l’historique de navigation"),
           kActionPrecedent);
    rangee->addSpacing(5);
    bouton(boutonSuivant, "BoutonSuivant", QStringLiteral(":/Images/iconeEtatSuivant.svg"),
           Tr("Afficher la page suivante"), Tr("Afficher la page suivante ou l’historique de navigation"),
           kActionSuivant);
    rangee->addSpacing(8);

    comboVedette = new DComboJetonable(barreOutils, true, UniChaine(u":/Images/iconeLoupe16.svg"), UniChaine(),
                                       UniChaine(u":/Images/boutonNettoyerRecherche.svg"), UniChaine());
    comboVedette->setObjectName(QStringLiteral("TestUI_FenBiblioVedetteRecherche"));
    // The list part of the combo box is not used to collect entries: validating a text must not
    // add it as an item.
    comboVedette->setInsertPolicy(QComboBox::NoInsert);
    // Qt gives an editable combo box a completer of its own; removed, it cannot complete the text
    // or open a second popup beside the window's search list.
    comboVedette->setCompleter(nullptr);
    comboVedette->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    QFontMetrics const mesure(comboVedette->font());
    // The height follows the font: with a line height of 16 pixels the field is at least 24 pixels
    // tall.
    comboVedette->setMinimumSize(200, static_cast<int>(mesure.height() * 1.5));
    // Wide enough for 34 average characters of the field's font, which keeps a large window from
    // stretching the field.
    comboVedette->setMaximumWidth(mesure.averageCharWidth() * 34);
    comboVedette->setToolTip(Tr("Vedette de recherche"));
    comboVedette->setAccessibleName(Tr("Vedette de recherche"));
    rangee->addWidget(comboVedette);
    if (QLineEdit *ligne = DonneLigneVedette()) {
        ligne->setMaxLength(kLongueurMaxVedette);
        // A word dropped on the field is looked up (the filter decides what
        // is taken).
        ligne->setAcceptDrops(true);
        ligne->installEventFilter(this);
        // textEdited is sent for the user's edits and not for setText. Code that fills the field
        // and wants a search must call PriseTexteChangerEdition itself, as paste does.
        connect(ligne, &QLineEdit::textEdited, this, &FenDictionnaires::PriseTexteChangerEdition,
                Qt::UniqueConnection);
    }
    comboVedette->installEventFilter(this);
    rangee->addSpacing(5);
    menuCriteres = new QMenu(this);
    menuCriteres->setObjectName(QStringLiteral("MenuCriteres"));
    connect(menuCriteres, &QMenu::triggered, this, &FenDictionnaires::PriseAjouteCritereRecherche, Qt::UniqueConnection);
    connect(menuCriteres, &QMenu::aboutToShow, this, [this] { RemplisMenuCriteres(langue); }, Qt::UniqueConnection);
    boutonRechercheCriteres = new QToolButton(barreOutils);
    boutonRechercheCriteres->setObjectName(QStringLiteral("BoutonRechercheCriteres"));
    boutonRechercheCriteres->setAutoRaise(true);
    boutonRechercheCriteres->setAccessibleName(Tr("Recherche multicritère"));
    boutonRechercheCriteres->setIcon(QIcon(QStringLiteral(":/Images/rechercheAjoutCritere.svg")));
    boutonRechercheCriteres->setMinimumSize(40, 30);
    boutonRechercheCriteres->setIconSize(QSize(22, 22));
    boutonRechercheCriteres->setToolButtonStyle(Qt::ToolButtonIconOnly);
    boutonRechercheCriteres->setToolTip(Tr("Effectuer une recherche par critères"));
    boutonRechercheCriteres->setPopupMode(QToolButton::MenuButtonPopup);
    boutonRechercheCriteres->setMenu(menuCriteres);
    // The button has no action of its own: a click on its face opens the same menu as a click on
    // its arrow.
    connect(boutonRechercheCriteres, &QToolButton::clicked, boutonRechercheCriteres, &QToolButton::showMenu,
            Qt::UniqueConnection);
    rangee->addWidget(boutonRechercheCriteres);
    // Filled once now with the starting language; MetsLangueAvecOptions fills it again when the
    // language is set.
    RemplisMenuCriteres(langue);
    // The field's clear button empties the text and closes the list. The previous page stays,
    // except during a search by criteria.
    connect(comboVedette, &DComboJetonable::SignalBoutonXAppuyay, this, [this] {
        if (QLineEdit *ligne = DonneLigneVedette())
            ligne->clear();
        rechercheALaFrappe->hide();
        // Emptied during a search by criteria, the field ends that search as
        // the form's "Terminé" does.
        if (TypeCourant() == QorvDefs::kDicoRechercheAvancee)
            if (auto *const recherche = dynamic_cast<FenRecherche *>(DonneVueCourante()))
                recherche->PriseBoutonTerminay();
    });
    rangee->addSpacing(5);
    menuRemplacement = new QMenu(this);
    menuRemplacement->setObjectName(QStringLiteral("MenuRemplacement"));
    connect(menuRemplacement, &QMenu::aboutToShow, this, &FenDictionnaires::PriseMetAJourMenuRemplacement,
            Qt::UniqueConnection);
    boutonRemplacer = new QToolButton(barreOutils);
    boutonRemplacer->setObjectName(QStringLiteral("BoutonRemplacer"));
    boutonRemplacer->setAutoRaise(true);
    boutonRemplacer->setAccessibleName(Tr("Remplacer"));
    boutonRemplacer->setIcon(QIcon(QStringLiteral(":/Images/boutonRemplacer.svg")));
    boutonRemplacer->setMinimumSize(40, 30);
    boutonRemplacer->setIconSize(QSize(22, 22));
    boutonRemplacer->setPopupMode(QToolButton::MenuButtonPopup);
    boutonRemplacer->setMenu(menuRemplacement);
    // Disabled until PriseRafraichisEtatBoutonRemplacement, run by each completed refresh, decides
    // whether there is something to replace with.
    boutonRemplacer->setEnabled(false);
    connect(boutonRemplacer, &QToolButton::clicked, this, &FenDictionnaires::PriseBoutonRemplacement,
            Qt::UniqueConnection);
    rangee->addWidget(boutonRemplacer);
    rangee->addSpacing(5);
    menuBoutonFavoris = new QMenu(this);
    menuBoutonFavoris->setObjectName(QStringLiteral("MenuBoutonFavoris"));
    // The history and favourites menus belong to the window and are kept as members beside the
    // button's own menu, which PriseMetsAJourMenuFavoris prepares as it opens.
    menuHistorique = new QMenu(this);
    menuHistorique->setObjectName(QStringLiteral("MenuHistorique"));
    menuFavoris = new QMenu(this);
    menuFavoris->setObjectName(QStringLiteral("MenuTousFavoris"));
    connect(menuBoutonFavoris, &QMenu::aboutToShow, this, &FenDictionnaires::PriseMetsAJourMenuFavoris,
            Qt::UniqueConnection);
    boutonFavoris = new QToolButton(barreOutils);
    boutonFavoris->setObjectName(QStringLiteral("BoutonFavoris"));
    boutonFavoris->setAutoRaise(true);
    boutonFavoris->setAccessibleName(Tr("Favoris"));
    boutonFavoris->setToolTip(Tr("Ajouter aux favoris"));
    boutonFavoris->setIcon(QIcon(QStringLiteral(":/Images/boutonFavori.svg")));
    boutonFavoris->setMinimumSize(40, 30);
    boutonFavoris->setIconSize(QSize(22, 22));
    boutonFavoris->setPopupMode(QToolButton::MenuButtonPopup);
    boutonFavoris->setMenu(menuBoutonFavoris);
    connect(boutonFavoris, &QToolButton::clicked, this, &FenDictionnaires::PriseBoutonFavori, Qt::UniqueConnection);
    rangee->addWidget(boutonFavoris);
    rangee->addSpacing(5);
    menuDecouvrir = new QMenu(this);
    menuDecouvrir->setObjectName(QStringLiteral("MenuDecouvrir"));
    CreeMenuDecouvrir();
    connect(menuDecouvrir, &QMenu::triggered, this, &FenDictionnaires::PriseChoisirMotHasard, Qt::UniqueConnection);
    boutonDecouvrir = new QToolButton(barreOutils);
    boutonDecouvrir->setObjectName(QStringLiteral("BoutonDecouvrir"));
    boutonDecouvrir->setAutoRaise(true);
    boutonDecouvrir->setAccessibleName(Tr("Découvrir"));
    boutonDecouvrir->setToolTip(Tr("Découvrir un mot au hasard"));
    boutonDecouvrir->setIcon(QIcon(QStringLiteral(":/Images/boutonDecouvrir.svg")));
    boutonDecouvrir->setMinimumSize(40, 30);
    boutonDecouvrir->setIconSize(QSize(22, 22));
    boutonDecouvrir->setPopupMode(QToolButton::MenuButtonPopup);
    boutonDecouvrir->setMenu(menuDecouvrir);
    connect(boutonDecouvrir, &QToolButton::clicked, this, &FenDictionnaires::PriseChoisirMotHasardBouton,
            Qt::UniqueConnection);
    rangee->addWidget(boutonDecouvrir);
    rangee->addStretch(10);
    // The works' zoom: every work view follows the window's zoom signal.
    auto *boutonZoom = new DBoutonZoom(barreOutils, 22, 33);
    boutonZoom->setObjectName(QStringLiteral("BoutonZoom"));
    // Without a slider the window has no zoom control: facteurZoom keeps its value and
    // DonneClesGeometrie falls back to 0.
    if (DGlissoirZoom *const glissoir = boutonZoom->PretePaletteZoom()) {
        MetsGlissoirZoom(glissoir);
        // The factor is kept as well as announced, so it can still be read after the signal has
        // passed.
        connect(glissoir, &DGlissoirZoom::SignalFacteurMultiplicatifChangay, this,
                [this](double facteur) {
                    facteurZoom = facteur;
                    emit SignalZoom(facteur);
                });
        // The menu's zoom commands reach the control made after the menus.
        ConnecteMenus();
    }
    rangee->addWidget(boutonZoom);
    if (DMenuOuvrageMinimale *titre = DonneBarreTitre())
        if (DMenuAvecOuvrages *menus = titre->DonneMenuBar()) {
            // The guides button comes from the menu bar, so it is absent when the window has no
            // title bar or the menus make none.
            boutonGuides = menus->CreeBoutonGuides(barreOutils, 30);
            if (boutonGuides) {
                boutonGuides->setIconSize(QSize(22, 22));
                boutonGuides->setToolTip(Tr("Ouvrir les guides"));
                boutonGuides->setAccessibleName(Tr("Guides"));
                rangee->addWidget(boutonGuides);
            }
        }
    rangee->addSpacing(10);
    setTabOrder(boutonPrecedent, boutonSuivant);
    setTabOrder(boutonSuivant, comboVedette);

    // Starts hidden. PriseRafraichisToi fills it with the controller's propositions and then lets
    // it decide whether it shows.
    barreHomographes = new DBarreHomographes(this);
    barreHomographes->setObjectName(QStringLiteral("BarreHomographes"));
    barreHomographes->setFocusPolicy(Qt::StrongFocus);
    barreHomographes->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
    barreHomographes->hide();
    connect(barreHomographes, &DBarreHomographes::SignalHomographeSelectionnay, this,
            &FenDictionnaires::PriseChangementHomographes, Qt::UniqueConnection);
    connect(barreHomographes, &DBarreHomographes::SignalChangeLangue, this,
            &FenDictionnaires::PriseChangeLangueHomographes, Qt::UniqueConnection);
}

void FenDictionnaires::ConstruisPanneaux()
{
    auto *centre = new QWidget(this);
    auto *disposition = new QVBoxLayout(centre);
    disposition->setContentsMargins(0, 0, 0, 0);
    disposition->setSpacing(0);
    setCentralWidget(centre);

    separateurOuvrages = new DMiniSplitter(Qt::Horizontal);
    separateurOuvrages->setParent(centre);
    separateurOuvrages->setObjectName(QStringLiteral("SeparateurOuvrages"));
    // The first child of the splitter has index 0 and the right-hand side index 1; the stretch
    // factors below rely on this order of creation.
    panneauListe = new QWidget(separateurOuvrages);
    auto *gauche = new QVBoxLayout(panneauListe);
    gauche->setContentsMargins(0, 0, 0, 0);

    auto *entete = new QFrame(panneauListe);
    entete->setObjectName(QStringLiteral("HeaderListeOuvrage"));
    auto *colonne = new QVBoxLayout(entete);
    colonne->setContentsMargins(18, 6, 15, 5);
    colonne->setSpacing(5);
    auto *produit = new QLabel(Tr("Quorvel"), entete);
    produit->setObjectName(QStringLiteral("HeaderQuorvel"));
    colonne->addWidget(produit);
    auto *titre = new QLabel(Tr("Dictionnaires"), entete);
    titre->setObjectName(QStringLiteral("HeaderListeOuvrage"));
    colonne->addWidget(titre);

    // The identifiers are the language values themselves, so PriseChangeLangue can cast the
    // checked one straight back to a language.
    std::vector<DControleBoutonsExclusifs::InfosBouton> infos(2);
    infos[0].etiquette = UniChaine(TraduisTexteQuorvel("Français"));
    infos[0].identifiant = QVariant(static_cast<int>(eLangue::Francais));
    infos[1].etiquette = UniChaine(TraduisTexteQuorvel("Anglais"));
    infos[1].identifiant = QVariant(static_cast<int>(eLangue::Anglais));
    for (auto &info : infos) {
        info.barreEnBas = true;
        info.couleurBarre = palette().color(QPalette::Highlight);
    }
    // Without a controller the window starts in French.
    eLangue const initiale = ctrl ? ctrl->DonneLangueCourante() : eLangue::Francais;
    QFont police = QApplication::font();
    police.setPointSize(12);
    // Built French first, then the language of the controller checked: the
    // buttons keep their order whatever the language.
    basculeLangue = new DControleBoutonsExclusifs(infos, QVariant(static_cast<int>(eLangue::Francais)), police, entete);
    basculeLangue->setObjectName(QStringLiteral("BarreBasculeLangueOuvrage"));
    basculeLangue->setAccessibleName(Tr("Basculer vers l’autre langue"));
    // Checked before the connection below is made, so choosing the starting language starts no
    // look-up.
    basculeLangue->MetsCochay(QVariant(static_cast<int>(initiale)), true);
    langue = initiale;
    // The connection is kept because MetsLangueAvecOptions breaks it while it moves the toggle,
    // then stores the new one here.
    connexionBasculeLangue = connect(basculeLangue, &DControleBoutonsExclusifs::toggled, this,
                                     &FenDictionnaires::PriseChangeLangue, Qt::UniqueConnection);
    colonne->addWidget(basculeLangue);
    gauche->addWidget(entete);

    // The list receives both controllers and shows what they hold; the signals connected below are
    // its way back to the window.
    listeOuvrages = new FenListeOuvrages(panneauListe, this, ctrl ? ctrl->DonneCtrlOuvrages() : nullptr, ctrl.get());
    listeOuvrages->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    connect(listeOuvrages, &FenListeOuvrages::SignalRafraichirFenetre, this, &FenDictionnaires::PriseRafraichisToi,
            Qt::UniqueConnection);
    // A word dropped on a work in the list arrives with that work's type and is looked up there.
    connect(listeOuvrages, &FenListeOuvrages::SignalDrop, this, &FenDictionnaires::ChangeVedetteEtOuvrage,
            Qt::UniqueConnection);
    connect(listeOuvrages, &FenListeOuvrages::SignalRafraichisOuvrage, this, &FenDictionnaires::PriseRafraichisOuvrage,
            Qt::UniqueConnection);
    gauche->addWidget(listeOuvrages, 1);

    auto *droite = new QWidget(separateurOuvrages);
    auto *pileDroite = new QVBoxLayout(droite);
    pileDroite->setContentsMargins(0, 0, 0, 0);
    pileDroite->setSpacing(0);
    cadreOuvrages = new QFrame(droite);
    auto *cadre = new QVBoxLayout(cadreOuvrages);
    cadre->setContentsMargins(0, 0, 0, 0);
    cadre->setSpacing(0);
    auto *entetes = new QFrame(cadreOuvrages);
    entetes->setAutoFillBackground(true);
    auto *rangs = new QVBoxLayout(entetes);
    rangs->setContentsMargins(0, 0, 0, 0);
    rangs->setSpacing(0);
    if (DMenuOuvrageMinimale *barreTitre = DonneBarreTitre())
        rangs->addWidget(barreTitre);
    rangs->addWidget(barreOutils);
    rangs->addWidget(barreHomographes);
    cadre->addWidget(entetes);
    pileOuvrages = new QStackedWidget(cadreOuvrages);
    pileOuvrages->setObjectName(QStringLiteral("PileOuvrages"));
    // Stretch 2 against 1 for the note: when both show, spare height is shared two to one, so 300
    // spare pixels give 200 to the work and 100 to the note.
    cadre->addWidget(pileOuvrages, 2);
    note = new FenNote(cadreOuvrages, this);
    note->hide();
    cadre->addWidget(note, 1);
    cadre->addWidget(barreRecherche, 0);
    pileDroite->addWidget(cadreOuvrages);

    separateurOuvrages->setChildrenCollapsible(false);
    // The list keeps its width when the window is resized and the works take the difference.
    separateurOuvrages->setStretchFactor(0, 0);
    separateurOuvrages->setStretchFactor(1, 1);
    disposition->addWidget(separateurOuvrages, 10);

    // The bars and the list's header are handed to the frame as its title zone. The title bar may
    // be missing, and a null pointer must not go into the list.
    std::vector<QWidget *> zoneTitre;
    if (DMenuOuvrageMinimale *barreTitre = DonneBarreTitre())
        zoneTitre.push_back(barreTitre);
    zoneTitre.push_back(barreOutils);
    zoneTitre.push_back(entete);
    MetsWidgetsZoneTitre(zoneTitre);
}

void FenDictionnaires::ConstruisOuvrages()
{
    // Works on a copy, so a maker that touches the shared table cannot upset the loop.
    std::vector<FabriqueOuvrage> const table = TableFabriques().empty() ? FabriquesOuvragesParDefaut() : TableFabriques();
    for (FabriqueOuvrage const &f : table) {
        // A missing maker, or one that returns null, leaves its types without a view. VuePour then
        // shows the definitions view in their place.
        OuvrageAbstrait *const vue = f.cree ? f.cree(*this) : nullptr;
        if (!vue)
            continue;
        // The view becomes a page of the stack. The map below keeps plain pointers, and the
        // destructor deletes the views through the stack.
        vue->setParent(pileOuvrages);
        pileOuvrages->addWidget(vue);
        // When two entries name the same type the later one wins in the map; the earlier view
        // stays in the stack but can no longer be found by that type.
        for (int type : f.types)
            ouvrages[type] = vue;
        // A selection in the advanced search's results is the proposal of the
        // replace button.
        if (auto *const recherche = qobject_cast<FenRecherche *>(vue))
            connect(recherche, &FenRecherche::SignalMetsAJourListeRemplacement, this,
                    [this](CtrlDictionnaires *) { PriseRafraichisEtatBoutonRemplacement(); });
    }
    // The definitions open first whatever the order of the table. Without such a view the stack
    // keeps its own first page.
    if (OuvrageAbstrait *const definitions = DonneVue(QorvDefs::kDicoDefinitions))
        pileOuvrages->setCurrentWidget(definitions);
}

FenDictionnaires::~FenDictionnaires()
{
    // Set before anything is taken down: refreshes, late propositions and delayed tasks test it
    // and return.
    enDestruction = true;
    // No favourites notice may reach the window while it goes.
    delete findChild<QObject *>(QString::fromLatin1(kNomSuiviFavoris), Qt::FindDirectChildrenOnly);
    // Propositions still on their way must find no receiver, and the
    // controller must not call back a window half gone.
    if (ctrl) {
        // Both links go while the controller is alive; it is destroyed further down, after the
        // views.
        ctrl->MetsReceveurRechercheALaFrappe(nullptr);
        ctrl->RetireObservateur(this);
    }
    // Cuts the window's connections to itself, so a signal emitted during the dismantling no
    // longer runs its own slots.
    disconnect(this, nullptr, this, nullptr);
    VideMenuContextuel();
    // The bubble's destruction would call back a window half gone.
    if (bulleDef) {
        disconnect(bulleDef.data(), nullptr, this, nullptr);
        delete bulleDef.data();
    }
    // After a normal close the history is saved and the timer stopped, so nothing is written
    // twice. A window destroyed without a close has a save pending or none made, and saves here
    // while the controller still exists.
    if (minuterieSauvegarde.isActive() || nbSauvegardesHistorique == 0)
        SauvegardeHistoriqueMaintenant();
    minuterieSauvegarde.stop();
    // The views hold the window and the controllers: they go before both.
    if (pileOuvrages)
        while (QWidget *w = pileOuvrages->widget(0)) {
            // Removing a page from the stack does not delete it, hence the explicit delete. Page 0
            // is read again on each turn until there is none.
            pileOuvrages->removeWidget(w);
            delete w;
        }
    // The pointers in the map are dangling by now. Deleting through the map would have freed a
    // shared view once per type, six times for the HTML one.
    ouvrages.clear();
    delete listeOuvrages;
    // Set to null because the methods that use the list test the pointer, and calls made during
    // the rest of the destruction must find it empty.
    listeOuvrages = nullptr;
    delete note;
    note = nullptr;
    // The base class lets go of the controller before it is destroyed, or it would keep a dangling
    // pointer during its own destruction.
    MetsCtrlBibliotheque(nullptr);
    ctrl.reset();
    // closeEvent already reports an accepted close; this covers a window destroyed without one.
    // Appli::Instance may be null when the application itself is ending.
    if (Appli *appli = Appli::Instance()) {
        appli->TraiteFermetureFenModule(this);
        appli->OublieFenModuleDetruite(this);
    }
}

// ---- Lookups ----

QLineEdit *FenDictionnaires::DonneLigneVedette() const { return comboVedette ? comboVedette->lineEdit() : nullptr; }

QString FenDictionnaires::DonneTexteChampVedette() const
{
    QLineEdit const *ligne = DonneLigneVedette();
    return ligne ? ligne->text() : QString();
}

// Gives null for a type without a view. Callers use that to test whether a work can be shown at
// all before they choose it.
OuvrageAbstrait *FenDictionnaires::DonneVue(int type) const
{
    auto const it = ouvrages.find(type);
    return it == ouvrages.end() ? nullptr : it->second;
}

OuvrageAbstrait *FenDictionnaires::DonneVueCourante() const
{
    // The stack holds plain widgets; the cast gives null when it is empty or when the page is not
    // a work.
    return pileOuvrages ? dynamic_cast<OuvrageAbstrait *>(pileOuvrages->currentWidget()) : nullptr;
}

CtrlDictionnaires *FenDictionnaires::CtrlCourant() const
{
    CtrlOuvragesDictionnaires *const o = ctrl ? ctrl->DonneCtrlOuvrages() : nullptr;
    return o ? o->DonneOuvrageCourant() : nullptr;
}

int FenDictionnaires::TypeCourant() const
{
    // 0 stands for no current work. ChangeVedette receives the same value when the caller names no
    // particular work.
    CtrlDictionnaires const *const c = CtrlCourant();
    return c ? static_cast<int>(c->DonneTypeOuvrage()) : 0;
}

// Finds the view by the type of the controller, not by the page on screen, so it also serves a
// work that is not current.
OuvrageAbstrait *FenDictionnaires::VuePour(CtrlDictionnaires const *c) const
{
    if (!c)
        return nullptr;
    OuvrageAbstrait *const vue = DonneVue(static_cast<int>(c->DonneTypeOuvrage()));
    // A state of a work without a view shows the definitions.
    return vue ? vue : DonneVue(QorvDefs::kDicoDefinitions);
}

// Gives null when the window has no menus or they lack the identifier, so each use has to test the
// result.
QAction *FenDictionnaires::Action(int identifiant) const
{
    DMenuOuvrageMinimale *const titre = DonneBarreTitre();
    DMenuAvecOuvrages *const menus = titre ? titre->DonneMenuBar() : nullptr;
    return menus ? menus->DonneAction(identifiant) : nullptr;
}

WidgetRechercheAbstrait *FenDictionnaires::DonneWidgetRecherche() { return barreRecherche; }

QWidget *FenDictionnaires::DonneChampVedette() { return DonneLigneVedette(); }

DMenuAvecOuvrages *FenDictionnaires::DonneMenuOuvrages()
{
    DMenuOuvrageMinimale *const titre = DonneBarreTitre();
    return titre ? titre->DonneMenuBar() : nullptr;
}

// ---- Module window ----

void FenDictionnaires::Affiche()
{
    // The geometry is restored before the window is shown, so that it does not appear at one size
    // and jump to another.
    if (!EstRetablie())
        RetablisSeparateur();
    FenModuleQt::Affiche();
    // The field takes the focus, except when the work shown already has it: showing the window
    // again must not take the keyboard from a page being read.
    if (QLineEdit *ligne = DonneLigneVedette())
        if (!DonneVueCourante() || !DonneVueCourante()->VueAFocus())
            ligne->setFocus(Qt::ActiveWindowFocusReason);
}

void FenDictionnaires::Rafraichis() { PriseRafraichisToi(); }

void FenDictionnaires::MetsAJourApparence() {}

// All three options are false: the window and controller change language, and no word is looked up
// again.
void FenDictionnaires::MetsLangue(eLangue l) { MetsLangueAvecOptions(l, false, false, false); }

// An x of -1 and a y of 0 are what comes back when nothing usable was stored, the same pair
// DonneClesGeometrie starts from.
QPoint FenDictionnaires::DonnePositionSauvegardee() { return QPoint(LisEntier(kCleX, -1), LisEntier(kCleY, 0)); }

GeometrieFenetre FenDictionnaires::DonneClesGeometrie(bool, bool ecranBasseResolution)
{
    // Gives the sizes used when nothing is stored, and the keys under which they are stored: 1082
    // by 788, or 1000 by 710 on a low-resolution screen.
    GeometrieFenetre g;
    g.x = -1;
    g.y = 0;
    g.hauteur = ecranBasseResolution ? 710 : 788;
    g.largeur = ecranBasseResolution ? 1000 : 1082;
    g.maximisee = false;
    DGlissoirZoom const *const glissoir = DonneGlissoirZoom();
    g.zoom = glissoir ? glissoir->DonnePositionGlissoirParDefaut() : 0;
    g.cleHauteur = QString::fromLatin1(kCleHauteur);
    g.cleLargeur = QString::fromLatin1(kCleLargeur);
    g.cleZoom = QString::fromLatin1(kCleZoom);
    g.cleMaximisee = QString::fromLatin1(kCleMaximisee);
    return g;
}

void FenDictionnaires::SauvegardePosition(QPoint position)
{
    if (PrefsQt *prefs = PrefsQt::InstanceSiExiste()) {
        prefs->MetsValeur(0, UniChaine(QString::fromLatin1(kCleX)), position.x());
        prefs->MetsValeur(0, UniChaine(QString::fromLatin1(kCleY)), position.y());
    }
}

void FenDictionnaires::SauvegardeFenetre()
{
    // Saves the splitter beside the base class's geometry. The state is stored as raw bytes, and
    // RetablisSeparateur accepts no other type.
    if (PrefsQt *prefs = PrefsQt::InstanceSiExiste(); prefs && separateurOuvrages)
        prefs->MetsValeur(0, UniChaine(QString::fromLatin1(kCleSeparateur)), separateurOuvrages->saveState());
    FenModuleQt::SauvegardeFenetre();
}

void FenDictionnaires::RetablisSeparateur()
{
    // The window first gets its size, since the splitter shares out the width it finds.
    RetablisFenetre(true);
    if (!separateurOuvrages)
        return;
    QByteArray etat;
    if (PrefsQt *prefs = PrefsQt::InstanceSiExiste()) {
        // No default is supplied: a missing key gives an invalid value, which the type test turns
        // into an empty state and so into the default sizes.
        QVariant const valeur = prefs->DonneValeur(0, UniChaine(QString::fromLatin1(kCleSeparateur)), QVariant());
        if (valeur.typeId() == QMetaType::QByteArray)
            etat = valeur.toByteArray();
    }
    // A state the splitter cannot read whole (truncated, of another version,
    // of another type) is as good as none: the default sizes. Qt takes what it
    // can of a truncated state, so the state must read back as it was given.
    if (etat.isEmpty() || !separateurOuvrages->restoreState(etat) || separateurOuvrages->saveState() != etat)
        separateurOuvrages->setSizes({230, 254});
}

UniChaine FenDictionnaires::DonneTexteSelectionne()
{
    OuvrageAbstrait *const vue = DonneVueCourante();
    return vue ? vue->DonneSelection() : UniChaine();
}

void FenDictionnaires::TraiteBoutonNavigation(int bouton)
{
    // Button 1 goes back and button 2 goes forward; another number is ignored.
    if (bouton == 1)
        Navigue(-1);
    else if (bouton == 2)
        Navigue(1);
}

// ---- Headword ----

QString FenDictionnaires::NettoieVedette(QString const &texte)
{
    QString ligne = texte;
    // Cuts at the first line end, the Unicode line and paragraph separators included.
    // "chat\nchien" leaves "chat", and a text that starts with a line end leaves nothing.
    qsizetype const fin = ligne.indexOf(QRegularExpression(QStringLiteral("[\\r\\n\\x{2028}\\x{2029}]")));
    if (fin >= 0)
        ligne.truncate(fin);
    QString propre;
    propre.reserve(std::min<qsizetype>(ligne.size(), kLongueurMaxVedette + 1));
    // Stops soon after the limit is passed, so a huge pasted text is not walked to its end. Going
    // past the limit is what lets the later test see that a cut is needed.
    for (qsizetype i = 0; i < ligne.size() && propre.size() <= kLongueurMaxVedette; ++i) {
        QChar const c = ligne.at(i);
        // A lone half of a surrogate pair is no character: dropped with the
        // controls.
        if (c.isHighSurrogate() && i + 1 < ligne.size() && ligne.at(i + 1).isLowSurrogate()) {
            // Both halves go in together and the index moves over the second; otherwise the next
            // turn would take it for a lone half and drop it.
            propre.append(c);
            propre.append(ligne.at(++i));
            continue;
        }
        if (c.isSurrogate() || c.category() == QChar::Other_Control || c.category() == QChar::Other_Format)
            continue;
        // Other kinds of space, such as a no-break space, become plain ones, so the same words
        // typed or pasted give the same headword.
        propre.append(c.isSpace() ? QChar(u' ') : c);
    }
    // Trims the ends and folds runs of spaces: "  chat   noir " becomes "chat noir".
    propre = propre.simplified();
    if (propre.size() > kLongueurMaxVedette) {
        // The cut may fall between the two halves of a pair. The first half left at the end is
        // then removed, which makes the result one unit shorter than the limit.
        propre.truncate(kLongueurMaxVedette);
        if (propre.back().isHighSurrogate())
            propre.chop(1);
    }
    return propre;
}

void FenDictionnaires::ChangeVedette(QString const &brut, InterfaceRovavo_MotResultat const *mot,
                                     QorvDefs::eTypeDictionnaire type, int code, InterfaceRovavo_OptionRecherche options)
{
    // The look-up has two stages. With a word result the controller shows it at once. With text
    // alone, propositions are requested, and ChangePropositionsTerminay calls back here with the
    // first of them, using the type and code kept below.
    if (!ctrl)
        return;
    QString const texte = NettoieVedette(brut);
    rechercheALaFrappe->hide();
    ctrl->MemoriseTexteSaisi(UniChaine(texte));
    MetsCodeAppelant(code);
    // The caller's word: the case of the replacements follows it.
    if (code == 0 || code == 4)
        ctrl->MetsTexteAppelant(UniChaine(texte));
    // A caller that leaves the language out, or passes another value, gets the window's language.
    if (options.Langue != eLangue::Francais && options.Langue != eLangue::Anglais)
        options.Langue = langue;
    // A word result goes first and its text may be empty, as PriseChangeTaVedette passes it. With
    // neither word nor text no search starts, though the typed text and the code are already
    // replaced.
    if (mot) {
        UniChaine t(texte);
        ctrl->ChangeVedette(t, mot, type, options);
    } else if (!texte.isEmpty()) {
        // The window must be the receiver before the search starts, or the answer would go
        // elsewhere.
        ctrl->MetsReceveurRechercheALaFrappe(this);
        ctrl->MetsLangue(options.Langue);
        // Set last: any other page shown from here on supersedes this headword.
        vedetteAvantValidation = ctrl->DonneVedette();
        // The flag and the two values after it are set before the search is launched, so that an
        // answer finds them even if it comes during the call.
        valideAuxResultats = true;
        ouvrageAuxResultats = type;
        codeAuxResultats = code;
        ctrl->LanceRechercheALaFrappe(
            UniChaine(texte), InterfaceRovavo::DonneOptionsPropositionChangeVedetteEtOuvrage(ctrl->DonneLangueCourante()));
    }
    // Kept from the field itself, which the controller may have refilled by now, rather than from
    // the text passed in.
    texteVedette = DonneTexteChampVedette();
}

void FenDictionnaires::ChangeTaVedette(QString const &texte)
{
    // A text that cleans to nothing is dropped here, before the application is asked to open
    // anything.
    QString const propre = NettoieVedette(texte);
    if (propre.isEmpty())
        return;
    // Control held: the word's definitions, here, whatever work is shown.
    if (ControleVersDefinitions()) {
        ChangeVedette(propre, nullptr, QorvDefs::kDicoDefinitions, -1, InterfaceRovavo_OptionRecherche());
        return;
    }
    // Goes through the application, which chooses the window that answers. Without an application
    // this window looks the word up itself.
    if (Appli *appli = Appli::Instance())
        appli->OuvreDictionnaires(0, UniChaine(propre), nullptr, UniChaine(), -1, UniChaine(), eLangue::Invalide);
    else
        ChangeVedette(propre, nullptr, QorvDefs::eTypeDictionnaire(0), -1, InterfaceRovavo_OptionRecherche());
}

void FenDictionnaires::ChangePropositionsTerminay(RechercheProposition const &requete, MotsResultats resultats)
{
    // An answer can arrive while the window is being taken down; nothing may be touched then.
    if (enDestruction || !ctrl)
        return;
    if (valideAuxResultats) {
        // Cleared before the look-up, so the same answer is not used twice and the ChangeVedette
        // call below starts from a clean flag.
        valideAuxResultats = false;
        QString const texte = QString(requete.texte);
        // Holds the first result for the whole look-up, since the word filled in below is obtained
        // from it. An empty answer gives a null pointer, and then no word.
        std::shared_ptr<Dictionnaire::MotResultat> const premier = resultats.empty() ? nullptr : resultats.front();
        InterfaceRovavo_MotResultat const *mot = nullptr;
        InterfaceRovavo_OptionRecherche const options = ctrl->DonneContexteRecherche(premier.get(), requete.texte, &mot);
        if (mot) {
            // Second stage: with a word in hand ChangeVedette goes straight to the controller, in
            // the work and with the code of the first call.
            ChangeVedette(texte, mot, ouvrageAuxResultats, codeAuxResultats, options);
        } else {
            // No proposition: the controller's own look-up shows what it
            // finds, the not-found page with the near words at worst.
            UniChaine t(texte);
            InterfaceRovavo_OptionRecherche o = options;
            o.TousLesResultats = true;
            ctrl->ChangeVedette(t, nullptr, ouvrageAuxResultats, o);
        }
        texteVedette = DonneTexteChampVedette();
        return;
    }
    // An answer for a text the user has typed over since is dropped.
    if (NettoieVedette(QString(requete.texte)) != NettoieVedette(DonneTexteChampVedette()))
        return;
    InterfaceRovavo::OptionProposition const options = requete.options;
    // A choice the user made before these results: done, nothing to show.
    if (rechercheALaFrappe->MetsResultats(requete.texte, std::move(resultats), options))
        return;
    QLineEdit const *ligne = DonneLigneVedette();
    // A list made of rows that cannot be chosen is of no use to the user, so it is hidden rather
    // than shown.
    if (!rechercheALaFrappe->AUneLigneChoisissable()) {
        rechercheALaFrappe->hide();
        return;
    }
    // The list appears while the user is still at it: focus in the field or in the list, or the
    // list already open, and the window on screen. Otherwise a late answer would pop up over
    // something else.
    if (ligne && (ligne->hasFocus() || rechercheALaFrappe->isVisible() || rechercheALaFrappe->AFocus()) && isVisible())
        PlaceRechercheALaFrappe();
}

void FenDictionnaires::PlaceRechercheALaFrappe()
{
    if (!comboVedette)
        return;
    // Global coordinates of the field's lower left corner: the list opens just under the field, as
    // wide as it but not under 320 pixels.
    QPoint const coin = comboVedette->mapToGlobal(QPoint(0, comboVedette->height()));
    rechercheALaFrappe->AfficheA(coin, std::max(comboVedette->width(), 320));
}

void FenDictionnaires::PriseTexteChangerEdition(QString const &texte)
{
    if (!ctrl)
        return;
    // Tested on the cleaned text, so a field that holds only spaces counts as empty.
    QString const propre = NettoieVedette(texte);
    if (propre.isEmpty()) {
        // The field emptied by the user: the recent searches.
        rechercheALaFrappe->hide();
        rechercheALaFrappe->Vide();
        QLineEdit const *ligne = DonneLigneVedette();
        if (ligne && ligne->hasFocus() && isVisible()) {
            // An empty text with no results makes the list show the recent searches. No query is
            // sent, so nothing has to be waited for.
            rechercheALaFrappe->MetsResultats(UniChaine(), {}, ctrl->DonneOptionsProposition(ctrl->DonneLangueCourante()));
            PlaceRechercheALaFrappe();
        }
        return;
    }
    // Typing replaces a headword still waiting for its propositions; the answer to come fills the
    // list instead of changing the page.
    valideAuxResultats = false;
    ctrl->MemoriseTexteSaisi(UniChaine(propre));
    ctrl->MetsReceveurRechercheALaFrappe(this);
    // The mode chosen in the list, kept by the controller, decides how the typed text is matched.
    auto const mode = static_cast<rechercheavancee::eOperateurCritereMot>(ctrl->DonneModeRechercheALaFrappe());
    ctrl->LanceRechercheALaFrappe(UniChaine(propre), InterfaceRovavo::DonneOptionsPropositionRechercheALaFrappe(
                                                         mode, ctrl->DonneLangueCourante(), UniChaine(propre)));
}

void FenDictionnaires::PriseChangeModeRecherche()
{
    // The placeholder names the search mode, so the user sees it while the field is empty.
    if (QLineEdit *const ligne = DonneLigneVedette())
        ligne->setPlaceholderText(QString(DonneLibelleModeRecherche(rechercheALaFrappe->DonneOperateur())));
}

void FenDictionnaires::PriseVedetteValidee()
{
    // The row selected in the list is chosen; when the user typed on since,
    // the list waits for the new text's results and chooses their first.
    if (rechercheALaFrappe->isVisible() && rechercheALaFrappe->DonneItemSelectionne() &&
        rechercheALaFrappe->ChoisisLigne(rechercheALaFrappe->DonneVue()->currentIndex().row()))
        return;
    // Reached when no row was chosen: the text of the field is looked up as it stands.
    QString const texte = NettoieVedette(DonneTexteChampVedette());
    if (texte.isEmpty())
        return;
    // From the page of a word not found the look-up goes to the definitions, as that page is no
    // work to stay in. From other works type 0 is passed.
    ChangeVedette(texte, nullptr, QorvDefs::eTypeDictionnaire(TypeCourant() == QorvDefs::kDicoMotInconnu
                                                                  ? QorvDefs::kDicoDefinitions
                                                                  : 0),
                  -1, InterfaceRovavo_OptionRecherche());
}

void FenDictionnaires::PrisePropositionSelectionnee(std::shared_ptr<ItemMenuRecherche> item)
{
    // Takes each kind of row in turn, the plain proposition last. A row of a kind not listed does
    // nothing.
    if (!item || !ctrl)
        return;
    // The other language's results for the same text: the list stays open.
    if (auto const *bascule = dynamic_cast<ItemMenuRechercheBasculeLangue const *>(item.get())) {
        // The row says which languages its results cover. Only French gives English next; any
        // other mask, or none, gives French.
        uint64_t const *const bits = bascule->DonneOptions().options.DonneValeur(rdico::BitsLanguesActives);
        bool const francais = bits && *bits == (uint64_t{1} << static_cast<int>(eLangue::Francais));
        InterfaceRovavo::OptionProposition options =
            ctrl->DonneOptionsProposition(francais ? eLangue::Anglais : eLangue::Francais);
        InterfaceRovavo::ModifieOptionsPropositionRechercheALaFrappe(options, bascule->DonneMot());
        ctrl->MetsReceveurRechercheALaFrappe(this);
        // The answer comes through ChangePropositionsTerminay like that of a typed text, and
        // refills the open list. The window's own language does not change.
        ctrl->LanceRechercheALaFrappe(bascule->DonneMot(), options);
        return;
    }
    if (auto const *historique = dynamic_cast<ItemMenuRechercheHistorique const *>(item.get())) {
        rechercheALaFrappe->hide();
        // Hands over the index of the recent search and lets the controller run it, whether it was
        // a word or a search by criteria.
        ctrl->LanceRequeteRecente(historique->DonneIndex());
        return;
    }
    if (auto const *action = dynamic_cast<ItemMenuRechercheAction const *>(item.get())) {
        rechercheALaFrappe->hide();
        if (action->DonneCode() == ItemMenuRechercheAction::kCodeEffaceHistorique) {
            ctrl->EffaceRequetesRecentes();
        } else if (action->DonneCode() == ItemMenuRechercheAction::kCodeTousLesResultats) {
            // The page of the words near the typed text.
            QString const texte = NettoieVedette(DonneTexteChampVedette());
            if (texte.isEmpty())
                return;
            // The not-found page and the search by criteria cannot show a plain headword, nor can
            // a type without a view; the definitions stand in for them.
            int type = TypeCourant();
            if (type == QorvDefs::kDicoMotInconnu || type == QorvDefs::kDicoRechercheAvancee || !DonneVue(type))
                type = QorvDefs::kDicoDefinitions;
            InterfaceRovavo_OptionRecherche options;
            options.Langue = ctrl->DonneLangueCourante();
            // Asks for the near words even when the text has an exact match, which is what this
            // row offers.
            options.TousLesResultats = true;
            UniChaine t(texte);
            ctrl->ChangeVedette(t, nullptr, QorvDefs::eTypeDictionnaire(type), options);
        }
        texteVedette = DonneTexteChampVedette();
        return;
    }
    if (auto const *lanceur = dynamic_cast<ItemMenuRechercheLanceCritere const *>(item.get())) {
        LanceCritere(lanceur->DonneCritere());
        return;
    }
    auto const *proposition = dynamic_cast<ItemMenuRechercheProposition const *>(item.get());
    if (!proposition)
        return;
    // The record stays alive while it is used: the item shares it.
    std::shared_ptr<Dictionnaire::MotResultat> const resultat = proposition->DonneResultat();
    // A proposition without a record has nothing to look up.
    if (!resultat)
        return;
    InterfaceRovavo_MotResultat const *mot = nullptr;
    UniChaine const tape = proposition->DonneTexteTape();
    // Works out the options from the record and the text typed for it, and fills in the word when
    // there is one. Otherwise the second call below goes by the record's text.
    InterfaceRovavo_OptionRecherche const options = ctrl->DonneContexteRecherche(resultat.get(), tape, &mot);
    int type = TypeCourant();
    if (type == QorvDefs::kDicoMotInconnu || type == QorvDefs::kDicoRechercheAvancee || !DonneVue(type))
        type = QorvDefs::kDicoDefinitions;
    if (mot)
        ChangeVedette(QString(resultat->texte), mot, QorvDefs::eTypeDictionnaire(type), -1, options);
    else
        ChangeVedette(QString(resultat->texte), nullptr, QorvDefs::eTypeDictionnaire(type), -1, options);
}

void FenDictionnaires::ChangeVedetteEtOuvrage(QString vedette, QorvDefs::eTypeDictionnaire type)
{
    ChangeVedette(vedette, nullptr, type, -1, InterfaceRovavo_OptionRecherche());
}

// The second and third parameters are not used. A language other than "fr" or "en" leaves the
// options as they are, and ChangeVedette then settles the language.
void FenDictionnaires::PriseChangeVedetteAvecContexteEtLangue(QString vedette, QString, entier,
                                                              QorvDefs::eTypeDictionnaire type, QString langueTexte)
{
    InterfaceRovavo_OptionRecherche options;
    if (langueTexte == QLatin1String("fr"))
        options.Langue = eLangue::Francais;
    else if (langueTexte == QLatin1String("en"))
        options.Langue = eLangue::Anglais;
    ChangeVedette(vedette, nullptr, type, -1, options);
}

void FenDictionnaires::PriseChangeVedetteAvecFragment(QString chaine, QString fragment, QorvDefs::eTypeDictionnaire type)
{
    if (!ctrl)
        return;
    // The window owns the word it is given and keeps it until the look-up returns. When it is
    // null, ChangeVedette goes by the text instead.
    std::unique_ptr<InterfaceRovavo_MotResultat> const mot(ctrl->DonneMotPourFragment(UniChaine(fragment)));
    ChangeVedette(chaine, mot.get(), type, -1, InterfaceRovavo_OptionRecherche());
}

// The cast checks nothing: a signal connected here must carry an InterfaceRovavo_MotResultat
// behind its plain pointer.
void FenDictionnaires::PriseChangeTaVedette(void const *mot, bool, bool controle, bool, bool viderTexte)
{
    // Every work's list sends an engine word result; the window copies it
    // before the sender's own copy goes.
    auto const *resultat = static_cast<InterfaceRovavo_MotResultat const *>(mot);
    if (!resultat || !ctrl)
        return;
    if (controle) {
        // The text is empty because the word result says it all. With Control the definitions are
        // shown whatever the current work.
        ChangeVedette(QString(), resultat, QorvDefs::kDicoDefinitions, -1, InterfaceRovavo_OptionRecherche());
    } else {
        int type = TypeCourant();
        // Here the search by criteria is kept as the type, unlike for a proposition; the not-found
        // page gives way to the definitions.
        if (type == QorvDefs::kDicoMotInconnu || !DonneVue(type))
            type = QorvDefs::kDicoDefinitions;
        InterfaceRovavo_OptionRecherche options;
        options.Langue = ctrl->DonneLangueCourante();
        ChangeVedette(QString(), resultat, QorvDefs::eTypeDictionnaire(type), -1, options);
    }
    if (viderTexte)
        texteVedette.clear();
}

void FenDictionnaires::ChangeTaVedetteAvecContexte(QString vedette, QString, entier)
{
    QString const propre = NettoieVedette(vedette);
    if (propre.isEmpty() || !ctrl)
        return;
    ctrl->MemoriseTexteSaisi(UniChaine(propre));
    // Control sends the word to the definitions; otherwise it stays in the work shown.
    int const type = ControleVersDefinitions() ? QorvDefs::kDicoDefinitions : TypeCourant();
    ChangeVedette(propre, nullptr, QorvDefs::eTypeDictionnaire(type), -1, InterfaceRovavo_OptionRecherche());
}

bool FenDictionnaires::ControleVersDefinitions() const
{
    // The definitions work stands for the definitions-and-locutions type,
    // which has no view of its own here.
    int const type = TypeCourant();
    // False when a definitions work is already shown, since Control would then change nothing and
    // the word takes the ordinary path.
    return (ModificateursCourants() & Qt::ControlModifier) && type != QorvDefs::kDicoDefinitions &&
           type != QorvDefs::kDicoDefinitionsLocutions;
}

void FenDictionnaires::PriseNoteDoubleCliquay(QString mot) { ChangeTaVedette(mot); }

void FenDictionnaires::AfficheEtat(EtatAbstrait *etat) { NavigueVersEtat(etat); }

// ---- Language ----

void FenDictionnaires::MetsLangueAvecOptions(eLangue nouvelle, bool sansRecherche, bool rechercheDeNouveau, bool)
{
    // Another value is refused outright, so the window's language remains French or English.
    if (nouvelle != eLangue::Francais && nouvelle != eLangue::Anglais)
        return;
    // The toggle follows without calling back the change of language.
    if (basculeLangue) {
        disconnect(connexionBasculeLangue);
        basculeLangue->MetsCochay(QVariant(static_cast<int>(nouvelle)), true);
        connexionBasculeLangue = connect(basculeLangue, &DControleBoutonsExclusifs::toggled, this,
                                         &FenDictionnaires::PriseChangeLangue, Qt::UniqueConnection);
    }
    // Compared before the new language is stored on the next line; afterwards the difference could
    // no longer be seen.
    bool const change = nouvelle != langue;
    langue = nouvelle;
    RemplisMenuCriteres(langue);
    // Only the language changes in these cases. The controller is told when it really differs and
    // no refresh is running: a refresh took the language from the controller, and telling it back
    // would start a loop.
    if (!ctrl || !rechercheDeNouveau || sansRecherche || changementEnCours) {
        if (ctrl && change && !rafraichissementEnCours)
            ctrl->MetsLangue(nouvelle);
        return;
    }
    // The advanced search stays: its query runs again in the other language.
    if (TypeCourant() == QorvDefs::kDicoRechercheAvancee)
        if (auto *const recherche = dynamic_cast<CtrlRecherche *>(CtrlCourant())) {
            // The flag stops a language change that comes back during the switch from starting a
            // second look-up.
            changementEnCours = true;
            ctrl->MetsLangue(nouvelle);
            recherche->ChangeLangue(nouvelle);
            changementEnCours = false;
            return;
        }
    ctrl->MetsLangue(nouvelle);
    // Taken after the controller has changed language, and used below as the word to translate or
    // to look up again.
    InterfaceRovavo_MotResultat const *const courant = ctrl->DonneMotCourant();
    int type = TypeCourant();
    // Noted before the type is replaced, because the notice further down must not appear for a
    // word that was not found in the first place.
    bool const motInconnu = type == QorvDefs::kDicoMotInconnu;
    if (type == QorvDefs::kDicoMotInconnu || type == QorvDefs::kDicoRechercheAvancee || !DonneVue(type))
        type = QorvDefs::kDicoDefinitions;
    InterfaceRovavo_OptionRecherche options;
    options.Langue = nouvelle;
    options.OptionConvertisseur2 = true;
    changementEnCours = true;
    bool nouvelleRecherche = false;
    // The word kept for that language, else the current word's translation,
    // else the typed text looked up in the new language; without translating
    // (the setting, or Alt held), the same headword in the new language.
    bool const traduire = Traduit();
    // A notice left from an earlier change must not be taken for the result of this one.
    dernierAvis.clear();
    bool recherchee = false;
    // Four cases in order: the same headword without translating, the word kept for that language,
    // the first translation, then the same headword for want of a translation. With no current
    // word and nothing kept or translated, only the language changes.
    if (!traduire && courant) {
        UniChaine texte = courant->ChaineMotSansAffixes();
        nouvelleRecherche = ctrl->ChangeVedette(texte, nullptr, QorvDefs::eTypeDictionnaire(type), options);
    } else if (InterfaceRovavo_MotResultat const *garde = traduire ? ctrl->DonneMotPourLangue(nouvelle) : nullptr) {
        // Copied because the original belongs to the controller, which may replace it during the
        // very look-up that uses it.
        std::unique_ptr<InterfaceRovavo_MotResultat> const copie(garde->Clone());
        UniChaine texte = copie->ChaineMot();
        nouvelleRecherche = ctrl->ChangeVedette(texte, copie.get(), QorvDefs::eTypeDictionnaire(type), options);
        recherchee = true;
    } else if (auto const traductions = traduire ? ctrl->DonneTraductions(nouvelle)
                                                 : std::vector<std::unique_ptr<InterfaceRovavo_MotResultat>>();
               !traductions.empty()) {
        // The first translation is shown at once. The vector owns the words and outlives the call,
        // so the pointer passed stays valid.
        UniChaine texte = traductions.front()->ChaineMot();
        nouvelleRecherche =
            ctrl->ChangeVedette(texte, traductions.front().get(), QorvDefs::eTypeDictionnaire(type), options);
        recherchee = true;
    } else if (courant) {
        UniChaine texte = courant->ChaineMotSansAffixes();
        nouvelleRecherche = ctrl->ChangeVedette(texte, nullptr, QorvDefs::eTypeDictionnaire(type), options);
        // Asked to translate, the user is told there was nothing to translate
        // to, unless the same word exists in the other language.
        if (traduire && !motInconnu && !EstMemeMotAutreLangue(texte, nouvelle))
            AnnonceAucuneTraduction();
    }
    // Lowered before the signals, so their receivers see the change of language as finished.
    changementEnCours = false;
    // A look-up made: once for its page, once more now that the switch is
    // over (the works reset what follows a new search).
    if (nouvelleRecherche)
        emit SignalNouvelleRecherche();
    if (recherchee)
        emit SignalNouvelleRecherche();
}

void FenDictionnaires::PriseChangeLangue()
{
    if (!basculeLangue)
        return;
    auto const choisie = static_cast<eLangue>(basculeLangue->DonneIdentifiantCochay().toInt());
    // Ends a notice for the language already shown, which would otherwise look the word up a
    // second time.
    if (choisie == langue)
        return;
    MetsLangueAvecOptions(choisie, false, true, false);
}

void FenDictionnaires::PriseChangeLangueHomographes()
{
    MetsLangueAvecOptions(AutreLangueFenetre(langue), false, true, false);
}

void FenDictionnaires::PriseChangementHomographes(int index)
{
    if (ctrl)
        ctrl->SelectionneProposition(index);
}

// ---- Actions ----

void FenDictionnaires::MetsAJourActionsNavigation()
{
    // The menu entries and the tool bar buttons take the same two answers, so they cannot
    // disagree; without a controller both directions are off.
    bool const recule = ctrl && ctrl->PeutReculer();
    bool const avance = ctrl && ctrl->PeutAvancer();
    for (int id : {kActionPrecedentMenu, kActionPrecedent})
        if (QAction *a = Action(id))
            a->setEnabled(recule);
    for (int id : {kActionSuivantMenu, kActionSuivant})
        if (QAction *a = Action(id))
            a->setEnabled(avance);
    if (boutonPrecedent)
        boutonPrecedent->setEnabled(recule);
    if (boutonSuivant)
        boutonSuivant->setEnabled(avance);
}

namespace {

// False when there is no ICApp. While it is true, copying does nothing and the state of the paste
// entry is left alone.
bool AppelEntrant()
{
    ICApp *const app = ICApp::Instance();
    return app && app->AppelEntrantEnCours();
}

} // namespace

// The combo box and its line edit count as one field, since either may be reported as the focus
// widget.
bool FenDictionnaires::FocusDansVedette(QWidget const *focus) const
{
    return focus && comboVedette && (focus == comboVedette || focus == comboVedette->lineEdit());
}

void FenDictionnaires::MetsAJourActionsLangue()
{
    // The state depends on the focus, so this has to run just before the entries are used; the
    // Ctrl+A shortcut calls it for that reason. An open menu bar holding the focus counts as no
    // focus.
    QWidget *focus = QApplication::focusWidget();
    if (qobject_cast<QMenuBar *>(focus))
        focus = nullptr;
    bool const dansPage = focus && EstDansAfficheurHtml(focus);
    bool const dansVedette = FocusDansVedette(focus);
    // While a search by criteria stands in the field as a token, its text is not the user's to
    // copy, cut or select.
    bool const jeton = comboVedette && comboVedette->UnJetonEstActif();
    if (QAction *a = Action(kActionColler))
        if (!AppelEntrant())
            a->setEnabled(!QApplication::clipboard()->text().isEmpty());
    // Copy and cut follow the selected text of a line edit; elsewhere copy
    // always has something (a page's selection, a list's row, the headword)
    // and a page's text cannot be cut.
    bool copie = true;
    bool coupe = !dansPage;
    if (dansVedette) {
        QLineEdit const *const ligne = DonneLigneVedette();
        // In the headword field both need a selection and no token. Other line edits, below, need
        // a selection alone.
        copie = coupe = ligne && ligne->hasSelectedText() && !jeton;
    } else if (auto const *ligne = qobject_cast<QLineEdit const *>(focus)) {
        copie = coupe = ligne->hasSelectedText();
    }
    if (QAction *a = Action(kActionCouper))
        a->setEnabled(coupe);
    if (QAction *a = Action(kActionCopier))
        a->setEnabled(copie);
    if (QAction *a = Action(kActionSelectionnerTout))
        a->setEnabled(dansPage || (dansVedette && !jeton));
    int const type = TypeCourant();
    if (QAction *a = Action(kActionImprimer))
        a->setEnabled(ImpressionPermise());
    if (QAction *a = Action(kActionRechercher))
        a->setEnabled(type != QorvDefs::kDicoIllustrations);
    bool const suivantPermis = !(type == 5 || type == 6 || type == 12 || type == 14);
    for (int id : {kActionRechercherSuivant, kActionRechercherPrecedent})
        if (QAction *a = Action(id))
            a->setEnabled(suivantPermis);
    // A user of both languages picks one in the menu (205, the single
    // language entry, goes): the window's language is checked.
    if (contextePerso && contextePerso->DonnePrefs().DonneEstMultilingue()) {
        if (QAction *a = Action(kActionFrancais + 2))
            a->setVisible(false);
        for (auto const &[id, l] : {std::pair{int(kActionFrancais), eLangue::Francais}, std::pair{int(kActionAnglais), eLangue::Anglais}})
            if (QAction *a = Action(id)) {
                // Made checkable here and not when the menu is built, because it applies to a user
                // of both languages. Setting it again at each update does no harm.
                a->setCheckable(true);
                a->setChecked(langue == l);
            }
    }
    MetsAJourActionsNavigation();
}

void FenDictionnaires::Copie()
{
    if (AppelEntrant())
        return;
    // The bubble's selection first: it is what the user last pointed at.
    if (bulleDef && bulleDef->isVisible()) {
        QString const texte = QString(bulleDef->DonneTexteSelectionne());
        if (!texte.isEmpty()) {
            QApplication::clipboard()->setText(texte);
            return;
        }
    }
    // From here on the focus decides, from the most particular widget to the least; the first case
    // that matches ends the method.
    QWidget *const focus = QApplication::focusWidget();
    if (DAfficheurHtmlAbstraitPourQuorvel *const afficheur = focus ? EstDansAfficheurHtml(focus) : nullptr) {
        afficheur->CopierSelection();
        return;
    }
    if (auto *const arbre = qobject_cast<QAbstractItemView *>(focus)) {
        QModelIndexList const choisis =
            arbre->selectionModel() ? arbre->selectionModel()->selectedIndexes() : QModelIndexList();
        if (choisis.isEmpty() || !arbre->model())
            return;
        int const type = TypeCourant();
        // The lists whose rows carry more than their text give their data.
        if (type == QorvDefs::kDicoCooccurrences || type == QorvDefs::kDicoRimes || type == QorvDefs::kDicoFamille) {
            // The clipboard takes ownership of the data, so it must not be deleted here. A model
            // that gives none leaves the clipboard as it was.
            if (QMimeData *const donnees = arbre->model()->mimeData(choisis))
                QApplication::clipboard()->setMimeData(donnees);
            return;
        }
        // The other lists copy the text of the first selected row, trimmed.
        QApplication::clipboard()->setText(choisis.first().data(Qt::DisplayRole).toString().trimmed());
        return;
    }
    if (auto *const edition = qobject_cast<QTextEdit *>(focus); edition && TypeCourant() == QorvDefs::kDicoIllustrations) {
        edition->copy();
        return;
    }
    if (auto *const ligne = qobject_cast<QLineEdit *>(focus)) {
        ligne->copy();
        return;
    }
    // Reached when the focus widget is the combo box itself; its line edit was already handled
    // just above.
    if (FocusDansVedette(focus)) {
        if (QLineEdit *const ligne = DonneLigneVedette())
            ligne->copy();
        return;
    }
    // Anything else: the headword shown.
    QString const vedette = ctrl ? QString(ctrl->DonneVedette()).trimmed() : QString();
    if (!vedette.isEmpty())
        QApplication::clipboard()->setText(vedette);
}

void FenDictionnaires::SelectionneTout()
{
    QWidget *const focus = QApplication::focusWidget();
    if (FocusDansVedette(focus)) {
        if (QLineEdit *const ligne = DonneLigneVedette())
            ligne->selectAll();
        return;
    }
    if (DAfficheurHtmlAbstraitPourQuorvel *const afficheur = focus ? EstDansAfficheurHtml(focus) : nullptr) {
        afficheur->SelectionneTout();
        return;
    }
    // Neither the field nor a page has the focus, so whoever listens for the signal does the
    // selecting.
    emit SignalSelectionnerTout();
}

void FenDictionnaires::PriseActionMenu(int identifiant)
{
    // The identifiers the menu descriptions reserve do nothing here (the
    // works entries reach the window through their own signals).
    if ((identifiant >= 0 && identifiant <= 30) || identifiant == 434 || identifiant == 435 || identifiant == 453)
        return;
    // A case that returns is finished here. One that breaks out of the switch is passed on to the
    // application object at the end.
    switch (identifiant) {
    case kActionFrancais:
        MetsLangueAvecOptions(eLangue::Francais, false, true, false);
        return;
    case kActionAnglais:
        MetsLangueAvecOptions(eLangue::Anglais, false, true, false);
        return;
    case kActionBasculeLangue:
        // The drop-down shown: the same shortcut shows the typed text's
        // results in the other language, the window's language unchanged.
        if (rechercheALaFrappe->isVisible() && rechercheALaFrappe->SelectionneItemRaccourci())
            return;
        MetsLangueAvecOptions(AutreLangueFenetre(langue), false, true, false);
        return;
    // These three leave the switch and go on to the application object.
    case 404:
    case 406:
    case 408:
        break;
    case 405:
        // The connector is not installed here: nothing to open with it.
        return;
    case kActionImprimer:
        Imprime();
        return;
    case kActionCouper:
        // Cutting works in any focused line edit and elsewhere does nothing, even if the entry was
        // enabled.
        if (auto *ligne = qobject_cast<QLineEdit *>(QApplication::focusWidget()))
            ligne->cut();
        return;
    case kActionCopier:
        Copie();
        return;
    case kActionColler:
        // Paste goes to the headword field wherever the focus is. It replaces the whole text with
        // the cleaned one, then starts the search by hand because setText does not.
        if (auto *ligne = DonneLigneVedette()) {
            QString const texte = NettoieVedette(QApplication::clipboard()->text());
            if (!texte.isEmpty()) {
                ligne->setFocus(Qt::OtherFocusReason);
                ligne->setText(texte);
                PriseTexteChangerEdition(texte);
            }
        }
        return;
    case kActionRechercher:
        if (barreRecherche)
            barreRecherche->AfficheToi();
        return;
    case kActionRechercherSuivant:
        if (OuvrageAbstrait *vue = DonneVueCourante())
            vue->PriseLanceRecherche(CstRecherche::eTypeRecherche(0));
        return;
    case kActionRechercherPrecedent:
        if (OuvrageAbstrait *vue = DonneVueCourante())
            vue->PriseLanceRecherche(CstRecherche::eTypeRecherche(1));
        return;
    case kActionSelectionnerTout:
        SelectionneTout();
        return;
    case kActionPrecedentMenu:
    case kActionPrecedent:
        Navigue(-1);
        return;
    case kActionSuivantMenu:
    case kActionSuivant:
        Navigue(1);
        return;
    case kActionOuvrageSuivant:
        if (listeOuvrages)
            listeOuvrages->SelectionneOuvrageVoisin(1);
        return;
    case kActionOuvragePrecedent:
        if (listeOuvrages)
            listeOuvrages->SelectionneOuvrageVoisin(-1);
        return;
    // The work to open is told by the identifier, so the three share one method.
    case kActionDefinitionsSelection:
    case kActionSynonymesSelection:
    case kActionOuvrageSelection:
        OuvreSelectionDansOuvrage(identifiant);
        return;
    case kActionRemplacerSelection:
        PriseRemplacer(0);
        return;
    case kActionAjouterFavori:
        PriseEnregistreFavori();
        return;
    case kActionRetirerFavori:
        PriseSupprimeFavori();
        return;
    case kActionModifierFavoris:
        PriseEditeFavoris();
        return;
    case kActionMasquerTraductions:
        // The menu is brought up to date after the switch, so that its entry reflects the new
        // state.
        BasculeMasquerTraductions();
        PriseMetAJourMenuAffichage();
        return;
    case kActionHomographeSuivant:
        if (ctrl)
            ctrl->SelectionnePropositionSuivante();
        return;
    case kActionHomographePrecedent:
        if (ctrl)
            ctrl->SelectionnePropositionPrecedente();
        return;
    case kActionNouvelleRechercheAvancee:
        LanceNouvelleRechercheAvancee();
        return;
    default:
        // The upper bound is tested first, otherwise the works' internal actions would be taken
        // for criteria.
        if (identifiant >= kPremiereActionInterne)
            return;
        if (identifiant >= kPremiereActionCritere) {
            // The distance from 472 is the criterion's position in the engine's list: 475 asks for
            // criterion 3. A position past the end is refused by AjouteCritereRecherche.
            AjouteCritereRecherche(identifiant - kPremiereActionCritere);
            return;
        }
        break;
    }
    if (ICApp *app = ICApp::Instance())
        app->TraiteActionMenu(identifiant, this);
}

void FenDictionnaires::PriseLanceDictionnaire(int typeOuvrage)
{
    if (!ctrl)
        return;
    // Type 0 names no work: the window is just shown. A type without a view does nothing at all.
    if (typeOuvrage != 0) {
        if (CtrlOuvragesDictionnaires *o = ctrl->DonneCtrlOuvrages(); o && DonneVue(typeOuvrage)) {
            // Another work opens on what this one shows (its selected word
            // first); with nothing shown yet, the work is only chosen.
            if (!ctrl->LanceDictionnaire(static_cast<QorvDefs::eTypeDictionnaire>(typeOuvrage)))
                ctrl->ChoisisOuvrageDansListe(typeOuvrage);
            PriseRafraichisToi();
        }
        return;
    }
    Affiche();
}

// ---- History ----

void FenDictionnaires::NavigueVersEtat(EtatAbstrait *etat)
{
    if (!etat || !ctrl)
        return;
    // A state of a work without a view here shows the definitions.
    if (etat->TypeDictionnaire > 0 && !DonneVue(etat->TypeDictionnaire))
        etat->TypeDictionnaire = QorvDefs::kDicoDefinitions;
    ctrl->RetablisEtat(etat, false);
    MetsAJourActionsNavigation();
}

void FenDictionnaires::Navigue(int pas)
{
    if (!ctrl)
        return;
    // The limits are tested before the controller moves, so a step at either end leaves the
    // history where it is.
    if ((pas < 0 && !ctrl->PeutReculer()) || (pas > 0 && !ctrl->PeutAvancer()))
        return;
    NavigueVersEtat(ctrl->NavigueHistoriqueDictionnaires(pas));
}

void FenDictionnaires::PriseMetsAJourMenuEtats()
{
    menuEtats->clear();
    if (!ctrl)
        return;
    // Filled in by the call with the position of the current state; -1 matches no row, so nothing
    // is checked if it stays so.
    int32_t courant = -1;
    std::vector<UniChaine> const titres = ctrl->DonneMenuEtats(courant);
    // Newest first, each with its mnemonic; the current one checked.
    int rang = 0;
    for (int i = static_cast<int>(titres.size()) - 1; i >= 0; --i, ++rang) {
        QString titre = QString(titres[static_cast<std::size_t>(i)]);
        // Qt reads a single ampersand as a mnemonic mark. Doubled, it shows as itself.
        titre.replace(QLatin1Char('&'), QStringLiteral("&&"));
        if (rang < 9)
            titre = QStringLiteral("&%1 %2").arg(rang + 1).arg(titre);
        QAction *const action = menuEtats->addAction(titre);
        // Keeps the history position, not the row: with three states the first row carries 2.
        // PriseMenuEtatsCliquay reads it back.
        action->setData(i);
        action->setCheckable(true);
        action->setChecked(i == courant);
    }
}

void FenDictionnaires::PriseMenuEtatsCliquay(QAction *action)
{
    if (!action || !ctrl)
        return;
    bool ok = false;
    int const index = action->data().toInt(&ok);
    // An action without a number is no history row and is ignored.
    if (!ok)
        return;
    NavigueVersEtat(ctrl->DonneEtatHistorique(index));
}

void FenDictionnaires::PriseArchiveTonEtat()
{
    if (ctrl)
        ctrl->MemoriseEtatDictionnaires();
    MetsAJourActionsNavigation();
}

void FenDictionnaires::DemandeSauvegardeHistorique()
{
    // A running timer is not restarted. However many refreshes follow, the save comes one delay
    // after the first of them instead of being put off each time.
    if (!minuterieSauvegarde.isActive())
        minuterieSauvegarde.start();
}

void FenDictionnaires::SauvegardeHistoriqueMaintenant()
{
    // Stopped first, so a direct save also settles the pending one.
    minuterieSauvegarde.stop();
    if (!ctrl)
        return;
    ctrl->SauvegardeHistorique();
    // The destructor reads this count to know whether the history was saved at all.
    ++nbSauvegardesHistorique;
}

// ---- Refresh and hosting ----

void FenDictionnaires::PriseRafraichisToi()
{
    // One refresh at a time: the widgets updated below can call back here, and the flag makes such
    // a call return.
    if (!ctrl || enDestruction || rafraichissementEnCours)
        return;
    rafraichissementEnCours = true;
    eLangue const langueCtrl = ctrl->DonneLangueCourante();
    // Follows a language changed in the controller. The second argument forbids a look-up, and the
    // running flag keeps the language from being sent back.
    if (langueCtrl != langue)
        MetsLangueAvecOptions(langueCtrl, true, false, false);
    MetsAJourActionsNavigation();
    setWindowTitle(QString(ctrl->DonneTitreFenetre()));
    if (menuCriteres && menuCriteres->isEmpty())
        RemplisMenuCriteres(langue);

    if (barreHomographes) {
        // The pointers in the list belong to the controller's propositions, so the bar is emptied
        // and filled again at each refresh rather than left with old ones.
        barreHomographes->Vide();
        std::vector<Dictionnaire::MotResultat const *> liste;
        for (auto const &p : ctrl->DonnePropositions())
            liste.push_back(p.get());
        barreHomographes->Remplis(liste, langue);
        if (!liste.empty())
            barreHomographes->Selectionne(ctrl->DonneIndexProposition());
    }
    int const type = TypeCourant();
    if (note) {
        // These two pages stand for no single word, so they get an empty note instead of one left
        // from an earlier word.
        if (type == QorvDefs::kDicoMotInconnu || type == QorvDefs::kDicoRechercheAvancee)
            note->MetsNote(NoteMot());
        else
            note->MetsNote(ctrl->DonneNoteMot());
    }
    DemandeSauvegardeHistorique();
    if (CtrlDictionnaires *const c = CtrlCourant())
        if (OuvrageAbstrait *const vue = VuePour(c)) {
            // The page is changed before the view gets its controller, so the view fills itself
            // while it is the one shown.
            if (pileOuvrages->currentWidget() != vue)
                pileOuvrages->setCurrentWidget(vue);
            vue->AssocieCtrl(c);
        }
    if (listeOuvrages)
        listeOuvrages->Rafraichis();
    // The search by criteria uses the full width: the list goes, and the next and previous work
    // entries are disabled with it.
    bool const liste = type != QorvDefs::kDicoRechercheAvancee;
    if (panneauListe)
        panneauListe->setVisible(liste);
    if (barreHomographes)
        barreHomographes->MetsAJourVisibilite();
    for (int id : {kActionOuvrageSuivant, kActionOuvragePrecedent})
        if (QAction *a = Action(id))
            a->setEnabled(liste);
    // Comes after the view has its controller, because the replacements, the favourites star and
    // the translations depend on the page now shown.
    PriseMetsAJourListeRemplacement(CtrlCourant());
    PriseRafraichisEtatBoutonRemplacement();
    PriseMetAJourMenuAffichage();
    MetsAJourBoutonFavoris();
    PriseMetsAJourMenuTraductions();
    rafraichissementEnCours = false;
}

void FenDictionnaires::PriseRafraichisOuvrage()
{
    // Gives the current view its controller again and leaves the rest of the window alone;
    // PriseRafraichisToi does the whole.
    if (CtrlDictionnaires *const c = CtrlCourant())
        if (OuvrageAbstrait *const vue = VuePour(c))
            vue->AssocieCtrl(c);
}

void FenDictionnaires::PriseRafraichisLaListeOuvrages()
{
    if (listeOuvrages)
        listeOuvrages->Rafraichis();
    // A work's own new page (a link followed inside it) never passes through
    // the controller's states: the star follows it here.
    if (!rafraichissementEnCours)
        MetsAJourBoutonFavoris();
}

void FenDictionnaires::PriseWidgetRechercheFermay()
{
    // Removes what the search left in the page, once its bar is closed.
    if (OuvrageAbstrait *vue = DonneVueCourante())
        vue->NettoieRecherche();
}

void FenDictionnaires::EtatRetabli()
{
    // Another page shown while a given headword waits for its propositions
    // (a random word, the history, a link) is the user's latest choice: the
    // late answer must not take the window back to that headword. A refresh
    // of the page shown changes nothing.
    if (valideAuxResultats && ctrl && ctrl->DonneVedette() != vedetteAvantValidation)
        valideAuxResultats = false;
    // Another page: the bubble over the old one goes (a word link inside it
    // ends here too).
    if (bulleDef)
        emit SignalFermePopOver();
    // The refresh runs before the mark is dropped, so whatever it sets off can still read it; the
    // mark then serves for one page.
    PriseRafraichisToi();
    if (ctrl && ctrl->EstSansDebutCommun())
        ctrl->OublieSansDebutCommun();
}

void FenDictionnaires::RequeteCouranteChangee(RequeteBibliotheque const &requete)
{
    QLineEdit *const ligne = DonneLigneVedette();
    if (!ligne || !comboVedette || !contextePerso)
        return;
    // setText emits no textEdited: no search starts from here.
    if (requete.EstRechercheAvancee()) {
        // The criteria appear as a token, with a short text to show and a long form beside it, and
        // the placeholder is emptied so that it does not show behind.
        comboVedette->PrendsTexteJeton(requete.DonneTexteAffichable(*contextePerso),
                                       requete.DonneFormeLongueCritere(*contextePerso));
        comboVedette->PrendsTextePlaceHolder(UniChaine());
    } else {
        // The token goes before the text is set, so that the field is plain again when it receives
        // the headword.
        comboVedette->DesactiveJeton();
        ligne->setText(QString(requete.DonneTexteAffichable(*contextePerso)));
    }
}

void FenDictionnaires::OuvrageActuelChange(int typeOuvrage)
{
    // Sent before the page turns: PriseArchiveTonEtat records the state of the work being left,
    // which must still be the one shown.
    emit SignalArchiveTonEtat();
    emit SignalFermerDialogueRecherche();
    // A search by criteria started while a headword given to the window
    // still waits for its propositions: the late answer would take the
    // window back to the headword's work and stop the search the user runs.
    if (typeOuvrage == QorvDefs::kDicoRechercheAvancee)
        valideAuxResultats = false;
    OuvrageAbstrait *const vue = DonneVue(typeOuvrage);
    if (!vue || !pileOuvrages)
        return;
    // The outgoing view is told while it is still on screen; a change to the same view tells it
    // nothing.
    if (OuvrageAbstrait *const actuelle = DonneVueCourante(); actuelle && actuelle != vue)
        actuelle->QuitteAffichage();
    pileOuvrages->setCurrentWidget(vue);
}

void FenDictionnaires::PrepareNouvelleRequete(CtrlDictionnaires *c)
{
    if (OuvrageAbstrait *const vue = VuePour(c))
        vue->PrepareNouvelleRequete(c);
}

void FenDictionnaires::RafraichisListeOuvrages()
{
    // During a refresh the list is left alone, since PriseRafraichisToi refreshes it itself.
    if (listeOuvrages && !rafraichissementEnCours)
        listeOuvrages->Rafraichis();
}

void FenDictionnaires::AfficheOuvrage(CtrlDictionnaires *c)
{
    if (!ctrl || !c || !pileOuvrages)
        return;
    CtrlDictionnaires *const courant = CtrlCourant();
    if (courant && c != courant) {
        // A work that is not current must not take the screen. If the view shown also holds this
        // controller for its definitions, it lets go of it.
        if (OuvrageAbstrait *const vueCourante = VuePour(courant); vueCourante && vueCourante->ACtrlDefinitions(c))
            vueCourante->OublieCtrlDefinitions(c);
        return;
    }
    OuvrageAbstrait *const vue = VuePour(c);
    if (!vue)
        return;
    if (pileOuvrages->currentWidget() != vue)
        pileOuvrages->setCurrentWidget(vue);
    // The page is already in place, so the view receives its controller as the visible one.
    vue->AssocieCtrl(c);
    if (!rafraichissementEnCours)
        MetsAJourBoutonFavoris();
}

void FenDictionnaires::RetablisEtat(CtrlDictionnaires *c, EtatAbstrait const *etat)
{
    // Saving and restoring a state both go through the view of the work's type, so the view that
    // wrote a state is the one that reads it.
    if (OuvrageAbstrait *const vue = VuePour(c))
        vue->RetablisEtat(etat, c);
}

void FenDictionnaires::MemoriseEtat(CtrlDictionnaires *c, EtatAbstrait *etat)
{
    if (OuvrageAbstrait *const vue = VuePour(c))
        vue->MemoriseEtat(etat, c);
}

void FenDictionnaires::ExecuteJavaScript(CtrlDictionnaires *c, UniChaine const &script)
{
    if (OuvrageAbstrait *const vue = VuePour(c))
        vue->ExecuteJavaScript(script);
}

bool FenDictionnaires::TraiteLienInterne(CtrlDictionnaires *c, TypeAction action, ParametresLien const &parametres,
                                         ObjetMonoplateforme *source)
{
    if (action == kActionLireFichiersAudios)
        return JoueLienPrononciation(parametres);
    // A page's "menuSelection" link: the menu by work at the mouse.
    if (action == kActionMenuSelection) {
        // A link without a controller falls back on the current work.
        PriseAfficheMenuRemplacementSelonOuvrage(c ? c : CtrlCourant());
        return true;
    }
    // A page's encyclopedia link (its question already answered): the
    // encyclopedia's state for the word, shown as a step of the history.
    if (action == kActionChangementContenu && DonneTypeOuvragePourLien(parametres) == QorvDefs::kDicoEncyclopedie &&
        ctrl && DonneVue(QorvDefs::kDicoEncyclopedie)) {
        CtrlDictionnaires *const encyclopedie = ctrl->DonneCtrlOuvrages()->DonneCtrlOuvrage(QorvDefs::kDicoEncyclopedie);
        if (!encyclopedie || !encyclopedie->EstDisponible())
            return false;
        // Shared and not unique, because the delayed task copies the pointer and the state must
        // live until it runs. Null means the link leads to no page.
        PtrEtat const etat(encyclopedie->CreeEtatPourLien(parametres));
        if (!etat)
            return false;
        // Later: the link comes from inside the page's navigation, and the
        // view that shows it may go when the work changes.
        QTimer::singleShot(0, this, [this, etat] {
            if (!ctrl || enDestruction)
                return;
            // The page being left is recorded first, so that going back from the encyclopedia
            // returns to it.
            ctrl->MemoriseEtatDictionnaires();
            NavigueVersEtat(etat.get());
        });
        return true;
    }
    // A link not dealt with above goes to the view shown; its answer tells the caller whether the
    // link was handled.
    OuvrageAbstrait *const vue = DonneVueCourante();
    return vue && vue->TraiteLienInterne(c, action, parametres, source);
}

// ---- Events ----

void FenDictionnaires::PriseClavier(QKeyEvent *evenement)
{
    if (!evenement)
        return;
    // A character typed in a page or a list starts a new headword; a blank
    // or a control character does not.
    QString const texte = evenement->text();
    // Worked out on the spot by a function called at once. With a menu open the letters belong to
    // the menu, where they choose entries.
    bool const menuOuvert = [this] {
        DMenuAvecOuvrages *const menus = DonneMenuOuvrages();
        if (!menus)
            return false;
        for (QMenu const *m : menus->findChildren<QMenu *>())
            if (m->isVisible())
                return true;
        return false;
    }();
    if (!texte.isEmpty() && texte.at(0).isPrint() && !texte.at(0).isSpace() && evenement->key() != Qt::Key_Delete &&
        !(evenement->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) && !menuOuvert) {
        // The character replaces the old headword instead of being added to it, and the search
        // starts by hand since setText does not start one.
        if (QLineEdit *ligne = DonneLigneVedette()) {
            ligne->setFocus(Qt::OtherFocusReason);
            ligne->setText(texte);
            PriseTexteChangerEdition(texte);
        }
        return;
    }
    // Escape and Backspace outside the field empty it and give it the focus, ready for a new word.
    if (evenement->key() == Qt::Key_Escape || evenement->key() == Qt::Key_Backspace) {
        if (QLineEdit *ligne = DonneLigneVedette()) {
            ligne->clear();
            ligne->setFocus(Qt::OtherFocusReason);
        }
        rechercheALaFrappe->hide();
    }
}

void FenDictionnaires::keyPressEvent(QKeyEvent *evenement)
{
    Qt::KeyboardModifiers const m = evenement->modifiers();
    int const touche = evenement->key();
    bool const fleche = touche == Qt::Key_Left || touche == Qt::Key_Right;
    // Tested before Alt alone, which would otherwise take the same arrows and move in the history.
    if (fleche && (m & Qt::ShiftModifier) && (m & (Qt::AltModifier | Qt::MetaModifier)) && rechercheALaFrappe->isVisible()) {
        rechercheALaFrappe->ChangeModeSelonTouche(touche);
        return;
    }
    if (fleche && (m & Qt::AltModifier)) {
        Navigue(touche == Qt::Key_Left ? -1 : 1);
        return;
    }
    bool const controle = (m & Qt::ControlModifier) && !(m & (Qt::AltModifier | Qt::MetaModifier));
    if (controle && touche == Qt::Key_V) {
        PriseActionMenu(kActionColler);
        return;
    }
    if (controle && touche == Qt::Key_A) {
        // Brings the entry's state up to date with the present focus; it may date from another
        // one.
        MetsAJourActionsLangue();
        QAction const *const tout = Action(kActionSelectionnerTout);
        if (!tout || tout->isEnabled())
            PriseActionMenu(kActionSelectionnerTout);
        return;
    }
    if (controle && touche == Qt::Key_C) {
        PriseActionMenu(kActionCopier);
        return;
    }
    if (touche == Qt::Key_Escape || touche == Qt::Key_Backspace || (!evenement->text().isEmpty() && !controle)) {
        // PriseClavier does not say whether it used the key, so the field's text before and after
        // tells: unchanged means the key goes on to the base class.
        QString const avant = DonneTexteChampVedette();
        PriseClavier(evenement);
        if (touche == Qt::Key_Escape || touche == Qt::Key_Backspace || DonneTexteChampVedette() != avant)
            return;
    }
    FenBibliotheque::keyPressEvent(evenement);
}

bool FenDictionnaires::eventFilter(QObject *objet, QEvent *evenement)
{
    QLineEdit *const ligne = DonneLigneVedette();
    // The combo box is the focus widget of its line edit: the focus leaves
    // from it.
    if (ligne && objet == comboVedette && evenement->type() == QEvent::FocusOut)
        QTimer::singleShot(0, this, &FenDictionnaires::CacheListeSansFocus);
    if (ligne && objet == ligne) {
        if (evenement->type() == QEvent::KeyPress) {
            auto *touche = static_cast<QKeyEvent *>(evenement);
            // Alt+Shift (or Meta+Shift) with an arrow walks the list's modes
            // while it shows; Alt alone goes back and forward.
            Qt::KeyboardModifiers const m = touche->modifiers();
            if (rechercheALaFrappe->isVisible() && (m & Qt::ShiftModifier) &&
                (m & (Qt::AltModifier | Qt::MetaModifier)) &&
                (touche->key() == Qt::Key_Left || touche->key() == Qt::Key_Right)) {
                rechercheALaFrappe->ChangeModeSelonTouche(touche->key());
                return true;
            }
            if ((touche->modifiers() & Qt::AltModifier) &&
                (touche->key() == Qt::Key_Left || touche->key() == Qt::Key_Right)) {
                Navigue(touche->key() == Qt::Key_Left ? -1 : 1);
                return true;
            }
            // The list sees the key before the field's own shortcuts, so that an open list can use
            // the arrows, Enter and Escape first.
            if (rechercheALaFrappe->TraiteTouche(*touche))
                return true;
            // Down with the list closed opens it on the field's text (the
            // recent searches for an empty field), its first row selected.
            if (touche->key() == Qt::Key_Down && !(m & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier))) {
                // The results come later, so the wish to select the first row is left with the
                // list before the search starts.
                rechercheALaFrappe->MetsDescendAuAffichage(true);
                PriseTexteChangerEdition(ligne->text());
                return true;
            }
            if (touche->key() == Qt::Key_Return || touche->key() == Qt::Key_Enter) {
                PriseVedetteValidee();
                return true;
            }
            if (touche->key() == Qt::Key_Escape) {
                ligne->clear();
                return true;
            }
        } else if (evenement->type() == QEvent::FocusOut) {
            // Put off until the event is over: only then is it known which widget has received the
            // focus.
            QTimer::singleShot(0, this, &FenDictionnaires::CacheListeSansFocus);
        } else if (evenement->type() == QEvent::Drop) {
            auto *depot = static_cast<QDropEvent *>(evenement);
            QString const brut = depot->mimeData() ? depot->mimeData()->text() : QString();
            // Only the first line of a short text is taken; anything else is
            // refused and the field stays as it was.
            bool controle = false;
            for (QChar const c : brut)
                if (c.category() == QChar::Other_Control && c != QLatin1Char('\n') && c != QLatin1Char('\r') &&
                    c != QLatin1Char('\t'))
                    controle = true;
            // Trimmed first, so a line end after the last word does no harm: "chat\n" is taken as
            // "chat", while "chat\nchien" is refused.
            bool const plusieursLignes = brut.trimmed().contains(QRegularExpression(QStringLiteral("[\\r\\n]")));
            QString const propre = NettoieVedette(brut);
            if (brut.size() > 1024 || propre.isEmpty() || controle || plusieursLignes) {
                depot->ignore();
                return true;
            }
            ligne->setText(propre);
            depot->acceptProposedAction();
            PriseVedetteValidee();
            // True keeps the event from the line edit, which would otherwise insert the dropped
            // text a second time.
            return true;
        }
    }
    return FenBibliotheque::eventFilter(objet, evenement);
}

void FenDictionnaires::CacheListeSansFocus()
{
    // The list goes with the focus, unless it went to the list itself.
    QLineEdit const *const l = DonneLigneVedette();
    // The mouse over the list counts as well as the focus: a click on a row first takes the focus
    // from the field, and the list must still be there to receive it.
    if (l && !l->hasFocus() && !rechercheALaFrappe->underMouse() && !rechercheALaFrappe->AFocus())
        rechercheALaFrappe->hide();
}

void FenDictionnaires::hideEvent(QHideEvent *evenement)
{
    // The list is placed on the screen on its own account, so it has to be hidden along with the
    // window.
    rechercheALaFrappe->hide();
    FenBibliotheque::hideEvent(evenement);
}

void FenDictionnaires::moveEvent(QMoveEvent *evenement)
{
    // The open list moves by the same distance as the window: from (100, 100) to (130, 90) it
    // shifts by 30 and -10.
    if (rechercheALaFrappe->isVisible() && evenement->oldPos() != evenement->pos())
        rechercheALaFrappe->move(rechercheALaFrappe->pos() + (evenement->pos() - evenement->oldPos()));
    FenBibliotheque::moveEvent(evenement);
}

void FenDictionnaires::closeEvent(QCloseEvent *evenement)
{
    // The geometry, the last state and the history are saved before the base class decides on the
    // close, while the views are all in place. A refused close leaves them saved, which does no
    // harm.
    rechercheALaFrappe->hide();
    SauvegardeFenetre();
    if (ctrl)
        ctrl->MemoriseDernierEtat();
    SauvegardeHistoriqueMaintenant();
    FenBibliotheque::closeEvent(evenement);
    // The window is deleted later: the application forgets it now, so that a
    // close of every window sees none left.
    if (evenement->isAccepted())
        if (Appli *appli = Appli::Instance())
            appli->TraiteFermetureFenModule(this);
}

// ---- The advanced search ----

void FenDictionnaires::RemplisMenuCriteres(eLangue l)
{
    if (!menuCriteres)
        return;
    menuCriteres->clear();
    if (!contextePerso)
        return;
    // One bit per language, compared with the mask of each criterion. The remainder keeps the
    // shift under 32, beyond which its result is undefined in C++.
    unsigned const bit = 1u << (static_cast<unsigned>(l) % 32u);
    for (DescriptionCritere const &d : PreteDescriptionsCritere(*contextePerso))
        if ((d.Langues() & bit) != 0) {
            QAction *const action = menuCriteres->addAction(QString(UniChaine(LocaliserPourApplication(d.Nom()))));
            // The entry carries the criterion's identifier and not its row: if only criteria 0 and
            // 2 exist in this language, the second row is criterion 2.
            action->setData(QString(d.Ident()));
        }
}

void FenDictionnaires::LanceCritere(std::shared_ptr<CritereRechercheAvancee> const &critere)
{
    CtrlOuvragesDictionnaires *const ouvrages = ctrl ? ctrl->DonneCtrlOuvrages() : nullptr;
    auto *const recherche =
        dynamic_cast<CtrlRecherche *>(ouvrages ? ouvrages->DonneCtrlOuvrage(QorvDefs::kDicoRechercheAvancee) : nullptr);
    // Everything is tested before the list is hidden or a page recorded, so a criterion that
    // cannot run leaves the window untouched.
    if (!critere || !recherche || !DonneVue(QorvDefs::kDicoRechercheAvancee))
        return;
    rechercheALaFrappe->hide();
    // A group of its own, as the search window builds its queries.
    auto groupe = std::make_shared<CritereGroupeRechercheAvancee>(CritereGroupeRechercheAvancee::eTypeOperateurLogique::kEt);
    // A copy goes into the query, so later changes to the query do not reach the criterion of the
    // list's row.
    groupe->AjouteCritere(critere->Clone());
    // Among the recent searches, as a search typed in the field would be
    // (before the search work is current, which records only its own runs).
    ctrl->AjouteRequeteRecente(RequeteBibliotheque(groupe, ctrl->DonneLangueCourante()));
    // The search opens on the page the user leaves, which "Terminé" shows again.
    if (TypeCourant() != QorvDefs::kDicoRechercheAvancee) {
        ctrl->MemoriseDernierEtat();
        ouvrages->ChoisisOuvrage(QorvDefs::kDicoRechercheAvancee);
    }
    // Launched after the work has been chosen, so the results arrive in the work on display.
    recherche->LanceRechercheAvancee(groupe);
    PriseRafraichisToi();
    recherche->RafraichisSiNecessaire();
    texteVedette = DonneTexteChampVedette();
}

void FenDictionnaires::PriseAjouteCritereRecherche(QAction *action)
{
    if (!action || !contextePerso)
        return;
    UniChaine const ident(action->data().toString());
    ListeDescriptionsCritere const &descriptions = PreteDescriptionsCritere(*contextePerso);
    // Looks for the identifier in the full list to recover the position AjouteCritereRecherche
    // expects; an identifier no longer there does nothing.
    for (uint64_t n = 0; n < descriptions.Taille(); ++n)
        if (descriptions[n].Ident() == ident) {
            AjouteCritereRecherche(static_cast<int>(n));
            return;
        }
}

void FenDictionnaires::AjouteCritereRecherche(int n)
{
    // Also reached with a number taken from a menu identifier, so both ends are checked: negative
    // here, past the end just below.
    if (!ctrl || !contextePerso || n < 0)
        return;
    ListeDescriptionsCritere const &descriptions = PreteDescriptionsCritere(*contextePerso);
    if (static_cast<uint64_t>(n) >= descriptions.Taille())
        return;
    // A reference into the engine's list, and the view receives its address, not a copy.
    DescriptionCritere const &description = descriptions[static_cast<uint64_t>(n)];
    // The search opens on the page the user leaves, which "Terminé" shows again.
    if (TypeCourant() != QorvDefs::kDicoRechercheAvancee) {
        ctrl->MemoriseDernierEtat();
        if (CtrlOuvragesDictionnaires *const o = ctrl->DonneCtrlOuvrages())
            o->ChoisisOuvrage(QorvDefs::kDicoRechercheAvancee);
        // The search page is on screen and has its controller before the criterion is added to its
        // form.
        PriseRafraichisToi();
    }
    if (auto *const vue = dynamic_cast<FenRecherche *>(DonneVue(QorvDefs::kDicoRechercheAvancee)))
        vue->AjouteCritere(&description);
}

void FenDictionnaires::LanceNouvelleRechercheAvancee()
{
    if (!ctrl)
        return;
    // From another work, the page left is recorded so the search can return to it. From the search
    // itself nothing is recorded, which keeps the earlier page.
    if (TypeCourant() != QorvDefs::kDicoRechercheAvancee)
        ctrl->MemoriseDernierEtat();
    // An empty query replaces the current one first, so the criteria of the former search do not
    // stay behind.
    ctrl->MetsRequeteCourante(RequeteBibliotheque());
    CtrlOuvragesDictionnaires *const o = ctrl->DonneCtrlOuvrages();
    auto *const recherche = o ? dynamic_cast<CtrlRecherche *>(o->DonneCtrlOuvrage(QorvDefs::kDicoRechercheAvancee)) : nullptr;
    if (!recherche)
        return;
    // A group without criteria clears the previous search and leaves the form blank for the user
    // to fill.
    recherche->LanceRechercheAvancee(std::make_shared<CritereGroupeRechercheAvancee>());
    if (listeOuvrages)
        o->ChoisisOuvrage(QorvDefs::kDicoRechercheAvancee);
    PriseRafraichisToi();
}
