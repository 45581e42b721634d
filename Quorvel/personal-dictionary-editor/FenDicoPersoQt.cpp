/*
 * Builds and runs the personal dictionaries window: a document list, the entries of the chosen
 * document and an edit section, held by two nested splitters. Commands are QActions carrying a
 * number; PriseFaireAction passes that number to the controller, which calls back to enable
 * actions, change texts or have another edit panel shown. Construction order matters: the document
 * list, the controller, the entry list, then the actions, whose labels come from the controller,
 * then the menus and buttons that use them. Pane widths are saved as a small byte record and
 * applied once the window is visible. On destruction the panels and the controller go before the
 * lists.
 */
#include "Quorvel/personal-dictionary-editor/FenDicoPersoQt.h"

#include <algorithm>

#include <QAccessible>
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QDataStream>
#include <QDir>
#include <QFrame>
#include <QHBoxLayout>
#include <QIODevice>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QTime>
#include <QToolButton>
#include <QVBoxLayout>

#include "Quorvel/application-core/Appli.h"
#include "Quorvel/application-core/ICApp.h"
#include "Quorvel/cloud-sync/LocalisationApplication.h"
#include "Quorvel/cloud-sync/SynchroNuvaris.h"
#include "Quorvel/constants/IdentificationProduit.h"
#include "Quorvel/shell-windows/ActionTitreMenu.h"
#include "Quorvel/online-account/TextesInfobulles.h"
#include "Quorvel/personal-dictionaries-window/CtrlFenetreDicoPerso.h"
#include "Quorvel/personal-dictionaries-window/PanneauxEditionAbs.h"
#include "Quorvel/personal-dictionaries-window/VueListeDicosQt.h"
#include "Quorvel/personal-dictionaries-window/VueListeMotsQt.h"
#include "Quorvel/personal-dictionary-editor/AgentTexteurDicoPerso.h"
#include "Quorvel/personal-dictionary-editor/ChoixFichiers.h"
#include "Quorvel/personal-dictionary-editor/DialoguesDicoPerso.h"
#include "Quorvel/personal-dictionary-editor/PanneauEditionDicoAlerteQt.h"
#include "Quorvel/personal-dictionary-editor/TextesEditeurDicoPerso.h"
#include "Quorvel/personal-documents/GestionnaireDocumentsPersonnels.h"
#include "Quorvel/preferences/PrefsQt.h"
#include "Quorvel/shell-windows/DIconeApplication.h"
#include "Quorvel/shell-windows/DMenuAvecOuvrages.h"
#include "Quorvel/shell-windows/DMenuOuvrageMinimale.h"
#include "Quorvel/works/AccessibiliteOuvrages.h"
#include "libappgui/gui/DMenu.h"
#include "libappgui/gui/RoutinesQuorvelQtGui.h"
#include "libcorekit/platform/Journal.h"
#include "libcorekit/platform/RoutinesFichiersBase.h"
#include "libcorekit/platform/RoutinesRepertoireArbres.h"
#include "libcorekit/settings/RoutinesGenerales.h"
#include "libcorekit/strings/LanguesEtLocales.h"
#include "libguikit/composites/DDialogueAvecMenu.h"
#include "libguikit/core/DLabelElision.h"
#include "libguikit/core/DMiniSplitter.h"
#include "libguikit/core/RoutinesGeneralesQt.h"
#include "libguikit/core/ThemesQt.h"
#include "libguikit/desktop/RoutinesFenetre.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/personal/PrefsLing.h"

using namespace CstFenetreDicoPerso;
namespace Tx = textes_editeur_dico_perso;

// Lets a sort column travel in the QVariant data of the sort menu's actions, where AppliqueTri,
// MetsAJourMenuTri and MetsCriteresTri read it back.
Q_DECLARE_METATYPE(VueListeMotsQt::eTypColonne)

namespace {

// The edit section's panels stay inside the scroll area for good, one page
// each: a switch shows another page and reparents nothing, so the window's
// style sheet is not applied again to a whole panel at every switch. The sizes
// are those of the page shown, so that a tall rule panel gives the word panel
// no scroll bar.
class PilePanneaux : public QStackedWidget {
public:
    using QStackedWidget::QStackedWidget;
    // An empty stack has no current page and falls back to the base class's size.
    QSize sizeHint() const override
    {
        QWidget const *page = currentWidget();
        return page != nullptr ? page->sizeHint() : QStackedWidget::sizeHint();
    }
    QSize minimumSizeHint() const override
    {
        QWidget const *page = currentWidget();
        return page != nullptr ? page->minimumSizeHint() : QStackedWidget::minimumSizeHint();
    }
    // Answered by the page shown: a panel with wrapped text grows taller as the section narrows,
    // and the stack has to report that.
    bool hasHeightForWidth() const override
    {
        QWidget const *page = currentWidget();
        return page != nullptr && page->hasHeightForWidth();
    }
    int heightForWidth(int largeur) const override
    {
        QWidget const *page = currentWidget();
        // -1 is Qt's answer for a widget whose height does not depend on its width.
        return page != nullptr ? page->heightForWidth(largeur) : -1;
    }
};

} // namespace

namespace {

QString T(char const *identifiant, char const *contexte = nullptr)
{
    // The null test picks an empty view, because building a string_view from a null pointer is
    // undefined behaviour.
    return QString(TraduisPourApplication(identifiant, contexte != nullptr ? contexte : std::string_view()));
}

QColor CouleurTheme(char const *nom)
{
    ThemesQt *themes = ThemesQt::Instance();
    // Grey stands in when no theme object exists, so callers can use the colour untested.
    return themes != nullptr ? themes->DonneCouleur(QString::fromLatin1(nom)) : QColor(Qt::gray);
}

// The controller names its icons by their resource path, or by the bare
// name of a drawing under ":/Images/DicoPerso/".
QString CheminIcone(UniChaine const &nom)
{
    QString const texte(nom);
    return texte.startsWith(u':') ? texte : QStringLiteral(":/Images/DicoPerso/%1.svg").arg(texte);
}

UniChaine Cle(char const *cle)
{
    return UniChaine(QString::fromLatin1(cle));
}

bool AccessibiliteActive()
{
    return AccessibiliteOuvrages::EstActive();
}

// A button that shows only an icon is named, for screen readers, by the
// words of its tooltip (which may carry markup).
void NommeParInfobulle(QAbstractButton *bouton)
{
    // fromHtml drops the markup and simplified() joins the lines, so that a tooltip broken over
    // two lines is read as one phrase.
    bouton->setAccessibleName(QTextDocumentFragment::fromHtml(bouton->toolTip()).toPlainText().simplified());
}

PrefsQt *PrefsFenetre()
{
    // May be null when no preferences exist; callers test the result and then keep their defaults
    // or save nothing.
    return PrefsQt::InstanceSiExiste();
}

} // namespace

// ---------------------------------------------------------------------------
// Construction

void FenDicoPersoQt::InscrisFabrique()
{
    // Two registrations: one tells how to build this class from a ContextePerso, the other answers
    // the application's request for the module, using the application's own context and going
    // through CreeFenDicoPerso instead of naming this class.
    InscrisFabriqueFenDicoPerso([](ContextePerso *contexte) -> FenDicoPersoAbs * { return new FenDicoPersoQt(contexte); });
    Appli::InscrisFabriqueFenModule(QorvDefs::kModuleDicoPerso, [](Appli &appli) -> FenModule * {
        return CreeFenDicoPerso(appli.DonneContextePerso());
    });
}

// Builds the whole window hidden, with default sizes; Affiche restores the saved geometry. Without
// a contexte CreeMenus returns early, so the code below tests the title bar before using it.
FenDicoPersoQt::FenDicoPersoQt(ContextePerso *contexte) : FenDicoPersoAbs(contexte)
{
    // Registered under names other than their C++ spelling, so that the meta-object system can
    // find them by those names.
    qRegisterMetaType<VueListeMotsQt::eTypColonne>("VueListeMotsAbs::eTypColonne");
    qRegisterMetaType<nbk::ChaineN>("IdentDocumentPersonnel");
    // Read once, here: Alt held while the window is being built adds the rebuild and
    // show-in-explorer entries to the File menu for the life of the window. queryKeyboardModifiers
    // asks the system for the present state instead of relying on the last event received.
    altALaConstruction = QApplication::queryKeyboardModifiers().testFlag(Qt::AltModifier);

    setFont(QApplication::font());
    setMinimumSize(DonneTailleMinimale());
    AppliqueFeuilleDeStyle();
    auto *centre = new QWidget(this);
    auto *dispositionFenetre = new QHBoxLayout(centre);
    dispositionFenetre->setContentsMargins(0, 0, 0, 0);
    dispositionFenetre->setSpacing(0);
    setCentralWidget(centre);
    // The window filters its own events too, so that activation and deactivation are handled in
    // eventFilter beside the events of its lists.
    installEventFilter(this);

    // Minimum widths as shares of 1000 pixels: 200 for the documents, 300 for the entries and 400
    // for the edit section, 900 in all, which fits the default width of 1000.
    int const base = 1000;
    int const minDicos = base * 20 / 100;
    int const minMots = base * 30 / 100;
    int const minEdition = base * 40 / 100;

    vueDicos = new VueListeDicosQt(this);
    vueDicos->setObjectName(QStringLiteral("ListeDicos"));
    vueDicos->setMinimumWidth(minDicos);
    // Two filters, because eventFilter looks for context menus on the list itself and for mouse
    // releases on its viewport.
    vueDicos->installEventFilter(this);
    vueDicos->viewport()->installEventFilter(this);

    // Made before the actions, since CreeAction asks it for their labels and tooltips. The two
    // lists are handed to it afterwards by MetsVues.
    MetsCtrl(std::make_unique<CtrlFenetreDicoPerso>(this));

    vueMots = new VueListeMotsQt(this);
    vueMots->setObjectName(QStringLiteral("ListeMots"));
    vueMots->setMinimumWidth(minMots);
    vueMots->installEventFilter(this);
    vueMots->viewport()->installEventFilter(this);

    // Every number below kNbActions gets an action, since the toolbar loop further down uses the
    // result of DonneActionFenetre without testing it.
    for (int a = 0; a < kNbActions; ++a)
        CreeAction(a);

    // Needs both lists to exist, hence its place after the entry list.
    ctrl->MetsVues(vueDicos, vueMots);
    connect(vueDicos, &VueListeDicosQt::SignalDropEffectuay, vueMots, &VueListeMotsQt::PriseActualiseItemDrop,
            Qt::UniqueConnection);

    // The edit section: the scroll area over the current panel, the panels'
    // banners pinned under it.
    sectionEdition = new QFrame(this);
    sectionEdition->setObjectName(QStringLiteral("SectionEdition"));
    sectionEdition->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto *dispositionEdition = new QVBoxLayout(sectionEdition);
    dispositionEdition->setSpacing(0);
    dispositionEdition->setContentsMargins(0, 0, 0, 0);
    scrollEdition = new QScrollArea(sectionEdition);
    scrollEdition->setObjectName(QStringLiteral("ScrollEdition"));
    scrollEdition->viewport()->installEventFilter(this);
    // With no horizontal bar the panel has to fit the width: setWidgetResizable gives it the
    // viewport's width, and whatever does not fit scrolls vertically.
    scrollEdition->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scrollEdition->setContentsMargins(0, 0, 0, 0);
    scrollEdition->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    scrollEdition->setMinimumWidth(minEdition);
    scrollEdition->setWidgetResizable(true);
    scrollEdition->setFrameShape(QFrame::NoFrame);

    pilePanneaux = new PilePanneaux(scrollEdition);
    pilePanneaux->setObjectName(QStringLiteral("PilePanneauxEdition"));
    // The factory may be empty, in which case the fallback below supplies a blank page.
    if (FabriquePanneauxEditionQt const &fabrique = DonneFabriquePanneauxEditionQt()) {
        PanneauxEditionQt const faits = fabrique(pilePanneaux, *this);
        // The keys are the document types, 1 for words and 2 for rules, with 0 for the empty page.
        // A type whose widget is null is left out of the maps, and ChoisisPanneau then shows page
        // 0 for it.
        std::pair<int, std::pair<QWidget *, PanneauEditionAbs *>> const liste[] = {
            {1, {faits.widgetMot, faits.mot}}, {2, {faits.widgetRegle, faits.regle}}, {0, {faits.widgetVide, faits.vide}}};
        for (auto const &[type, paire] : liste) {
            if (paire.first == nullptr)
                continue;
            widgetsPanneaux[type] = paire.first;
            panneaux[type] = paire.second;
            pilePanneaux->addWidget(paire.first);
            paire.first->hide();
            if (paire.second != nullptr)
                paire.second->Cache();
        }
    }
    // Page 0 must exist whatever the factory gave: it is shown just below, and ChoisisPanneau
    // falls back to it.
    if (widgetsPanneaux.count(0) == 0) {
        // Without the editors, a plain empty section.
        auto *vide = new QWidget(pilePanneaux);
        vide->setObjectName(QStringLiteral("PanneauEditionVide"));
        widgetsPanneaux[0] = vide;
        // A page without a panel object, which is why uses of panneauCourant test it for null.
        panneaux[0] = nullptr;
        pilePanneaux->addWidget(vide);
    }
    typePanneauCourant = 0;
    panneauCourant = panneaux[0];
    pilePanneaux->setCurrentWidget(widgetsPanneaux[0]);
    scrollEdition->setWidget(pilePanneaux);
    widgetsPanneaux[0]->show();
    if (panneauCourant != nullptr)
        panneauCourant->Affiche();

    // The more-actions button.
    boutonAutresActions = new QToolButton(this);
    boutonAutresActions->setIcon(QIcon(CheminIcone(CtrlFenetreDicoPerso::DonneIconeMenuActions())));
    boutonAutresActions->setAutoRaise(true);
    boutonAutresActions->setFixedSize(30, 30);
    boutonAutresActions->setIconSize(QSize(17, 17));
    boutonAutresActions->setToolTip(QString(DonneTexteInfobulle(147)));
    NommeParInfobulle(boutonAutresActions);
    boutonAutresActions->setPopupMode(QToolButton::InstantPopup);
    menuAutresActions = new DMenu(boutonAutresActions);
    boutonAutresActions->setMenu(menuAutresActions);
    // Filled again at each opening. clear() deletes the actions that belong to the menu; these two
    // belong to the window, so they survive it.
    connect(menuAutresActions, &QMenu::aboutToShow, this, [this] {
        menuAutresActions->clear();
        menuAutresActions->addAction(DonneActionFenetre(kActionExporter));
        menuAutresActions->addAction(DonneActionFenetre(kActionImporter));
        menuAutresActions->setEnabled(true);
    });

    // The grey header bar over the entry list and the edit section.
    auto *barreGrise = new QFrame(this);
    barreGrise->setObjectName(QStringLiteral("bandeauGris"));
    barreGrise->setStyleSheet(QStringLiteral("QFrame { background-color: %1; }").arg(CouleurTheme("couleurFondGris").name()));
    auto *dispositionGrise = new QHBoxLayout(barreGrise);
    dispositionGrise->setContentsMargins(0, 0, 0, 0);
    dispositionGrise->setAlignment(Qt::AlignVCenter);
    auto *bandeauBoutons = new QFrame(barreGrise);
    bandeauBoutons->setObjectName(QStringLiteral("bandeauBoutons"));
    // The scroll area goes in before the banners, which are added last and so stay below it,
    // outside the part that scrolls.
    dispositionEdition->addWidget(scrollEdition, 1);

    // The add button under the document list.
    boutonAjout = new QToolButton(this);
    boutonAjout->setIcon(QIcon(QStringLiteral(":/Images/DicoPerso/plus.svg")));
    boutonAjout->setText(QString(CtrlFenetreDicoPerso::DonneLibelleBoutonAjout()));
    boutonAjout->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    boutonAjout->setToolTip(QString(DonneTexteInfobulle(148)));
    boutonAjout->setPopupMode(QToolButton::InstantPopup);
    boutonAjout->setAutoRaise(true);
    menuAjout = new DMenu(boutonAjout);
    boutonAjout->setMenu(menuAjout);
    // The menu has no entries until then: they are made when it is about to open, from the state
    // of the moment.
    connect(menuAjout, &QMenu::aboutToShow, this, &FenDicoPersoQt::PriseMetsAJourMenuAjout);

    // Uses the actions made above for the File and Edit menus, and creates the title bar that the
    // right pane takes in further down.
    CreeMenus();
    InitialiseCadreFenetre();

    // The left pane: the product's header, the list, the add bar.
    auto *enTete = new QFrame(this);
    auto *dispositionEnTete = new QHBoxLayout(enTete);
    dispositionEnTete->setSpacing(10);
    dispositionEnTete->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    dispositionEnTete->setContentsMargins(12, 7, 0, 0);
    auto *icone = new DIconeApplication(this);
    dispositionEnTete->addWidget(icone);
    auto *nomProduit = new QLabel(T("Quorvel"), enTete);
    nomProduit->setObjectName(QStringLiteral("HeaderQuorvel"));
    nomProduit->setStyleSheet(QStringLiteral("QLabel { color: black; }"));
    dispositionEnTete->addWidget(nomProduit);

    auto *panneauListeDicos = new QFrame(this);
    panneauListeDicos->setObjectName(QStringLiteral("panneauListeDicos"));
    auto *dispositionGauche = new QVBoxLayout(panneauListeDicos);
    dispositionGauche->setContentsMargins(0, 0, 0, 0);
    dispositionGauche->addWidget(enTete);
    dispositionGauche->addSpacing(8);
    auto *rangeeListe = new QHBoxLayout;
    rangeeListe->setContentsMargins(0, 0, 0, 0);
    rangeeListe->addSpacing(5);
    rangeeListe->addWidget(vueDicos);
    dispositionGauche->addLayout(rangeeListe, 1);
    auto *bandeauListeDicos = new QFrame(panneauListeDicos);
    bandeauListeDicos->setObjectName(QStringLiteral("bandeauListeDicos"));
    auto *dispositionBas = new QHBoxLayout(bandeauListeDicos);
    dispositionBas->setContentsMargins(3, 4, 3, 4);
    dispositionBas->addWidget(boutonAjout);
    dispositionBas->addStretch(1);
    dispositionGauche->addWidget(bandeauListeDicos);

    auto *panneauMots = new QFrame(this);
    panneauMots->setObjectName(QStringLiteral("PanneauMots"));
    auto *dispositionMots = new QVBoxLayout(panneauMots);
    dispositionMots->setContentsMargins(0, 0, 0, 0);
    dispositionMots->setSpacing(0);
    dispositionMots->addWidget(vueMots);

    // Creates menuTri, which the sort button receives as its menu below.
    ConstruisMenuTri();

    // The entry list's header: title and explanation, sharing and sort buttons.
    bandeauListeMots = new QFrame(barreGrise);
    bandeauListeMots->setObjectName(QStringLiteral("bandeauListeMots"));
    auto *dispositionBandeau = new QHBoxLayout(bandeauListeMots);
    dispositionBandeau->setContentsMargins(0, 0, 0, 0);
    auto *colonne = new QVBoxLayout;
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->setSpacing(0);
    labelTitre = new DLabelElision(bandeauListeMots);
    labelTitre->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Maximum);
    labelTitre->PrendsModeElision(DLabelElision::ElisionFin);
    if (PrefsQt *prefs = PrefsFenetre())
        labelTitre->setFont(prefs->DonnePolice(27));
    auto *rangeeTitre = new QHBoxLayout;
    rangeeTitre->setContentsMargins(0, 3, 0, 0);
    rangeeTitre->addWidget(labelTitre);
    colonne->addLayout(rangeeTitre);
    labelExplication = new QLabel(bandeauListeMots);
    labelExplication->setObjectName(QStringLiteral("explicationListeMots"));
    labelExplication->setStyleSheet(
        QStringLiteral("QLabel { color: %1; }").arg(CouleurTheme("couleurTexteGris").name()));
    auto *rangeeExplication = new QHBoxLayout;
    rangeeExplication->setContentsMargins(0, 0, 0, 3);
    rangeeExplication->addWidget(labelExplication);
    colonne->addLayout(rangeeExplication);
    dispositionBandeau->addLayout(colonne, 1);

    boutonPartage = new QToolButton(bandeauListeMots);
    boutonPartage->setObjectName(QStringLiteral("boutonDicoPartage"));
    boutonPartage->setFixedSize(30, 30);
    boutonPartage->setIconSize(QSize(22, 22));
    boutonPartage->setIcon(QIcon(QStringLiteral(":/Images/BoutonDicoPartage.svg")));
    boutonPartage->setPopupMode(QToolButton::InstantPopup);
    boutonPartage->setAutoRaise(true);
    menuPartage = new QMenu(boutonPartage);
    boutonPartage->setMenu(menuPartage);
    connect(menuPartage, &QMenu::aboutToShow, this, &FenDicoPersoQt::PriseMetAJourMenuPartage);
    // Hidden until ActiveAction finds at least one of the three publication commands enabled.
    boutonPartage->hide();
    dispositionBandeau->addWidget(boutonPartage);

    boutonTri = new QToolButton(bandeauListeMots);
    boutonTri->setObjectName(QStringLiteral("boutonDansBandeauListeMots"));
    boutonTri->setFixedSize(30, 30);
    boutonTri->setIconSize(QSize(22, 22));
    boutonTri->setToolTip(QString(DonneTexteInfobulle(145)));
    NommeParInfobulle(boutonTri);
    boutonTri->setPopupMode(QToolButton::InstantPopup);
    boutonTri->setAutoRaise(true);
    boutonTri->setMenu(menuTri);
    dispositionBandeau->addWidget(boutonTri);

    auto *separateurVertical = new QFrame(barreGrise);
    separateurVertical->setFixedWidth(1);
    separateurVertical->setStyleSheet(
        QStringLiteral("QFrame { background-color: %1; }").arg(CouleurTheme("couleurSeparateur").name()));
    dispositionGrise->addWidget(bandeauListeMots);
    dispositionGrise->addWidget(separateurVertical);
    dispositionGrise->addWidget(bandeauBoutons, 1);

    auto *droite = new QFrame(this);
    auto *dispositionDroite = new QVBoxLayout(droite);
    dispositionDroite->setContentsMargins(0, 0, 0, 0);
    dispositionDroite->setSpacing(0);
    if (DMenuOuvrageMinimale *barre = DonneBarreTitre())
        dispositionDroite->addWidget(barre);
    dispositionDroite->addWidget(barreGrise);
    auto *ligne = new QFrame(droite);
    ligne->setObjectName(QStringLiteral("LigneHorizontale"));
    ligne->setFixedHeight(1);
    ligne->setStyleSheet(QStringLiteral("QFrame { background-color: %1; }").arg(CouleurTheme("couleurSeparateur").name()));
    dispositionDroite->addWidget(ligne);
    // The bar is never lower than its 30-pixel buttons, and the separator is 14 pixels shorter. A
    // header asking for 24 gives a bar of 30 and a separator of 16; one asking for 44 gives 44 and
    // 30.
    int const hauteurBandeau = bandeauListeMots->sizeHint().height();
    barreGrise->setFixedHeight(std::max(hauteurBandeau, 30));
    separateurVertical->setFixedHeight(std::max(std::max(hauteurBandeau, 30) - 14, 1));

    separateurInterne = new DMiniSplitter(Qt::Horizontal);
    separateurInterne->setContentsMargins(0, 0, 0, 0);
    separateurInterne->addWidget(panneauMots);
    separateurInterne->addWidget(sectionEdition);
    // A pane can be narrowed to its minimum width but not dragged shut.
    separateurInterne->setChildrenCollapsible(false);
    separateurInterne->setStretchFactor(0, 2);
    separateurInterne->setStretchFactor(1, 3);
    dispositionDroite->addWidget(separateurInterne, 1);

    separateurExterne = new DMiniSplitter(Qt::Horizontal);
    separateurExterne->addWidget(panneauListeDicos);
    separateurExterne->addWidget(droite);
    separateurExterne->setChildrenCollapsible(false);
    separateurExterne->setStretchFactor(0, 1);
    separateurExterne->setStretchFactor(1, 4);
    separateurExterne->MetsAffichePoignee(true);
    // The handle between the two panes has index 1, and its position is the width of the entry
    // list. The header takes that width, which keeps the vertical separator in line with the
    // handle.
    connect(separateurInterne, &QSplitter::splitterMoved, this, [this](int position, int index) {
        if (index == 1)
            bandeauListeMots->setFixedWidth(std::max(position, 0));
        else
            AjusteLargeurBandeau();
    });
    // Moving the outer handle changes the inner splitter's width and so the entry list's; the
    // header's width is read again.
    connect(separateurExterne, &QSplitter::splitterMoved, this, [this] { AjusteLargeurBandeau(); });

    // The toolbar of the entry commands.
    auto *dispositionBoutons = new QHBoxLayout(bandeauBoutons);
    dispositionBoutons->setContentsMargins(0, 0, 0, 0);
    for (int id : {kActionAjouterMot, kActionDupliquer, kActionSupprimerMots}) {
        auto *bouton = new QToolButton(bandeauBoutons);
        bouton->setAutoRaise(true);
        bouton->setFixedSize(30, 30);
        bouton->setIconSize(QSize(22, 22));
        bouton->setIcon(QIcon(CheminIcone(CtrlFenetreDicoPerso::DonneIconeAction(id))));
        if (id != kActionAjouterMot)
            bouton->setObjectName(QStringLiteral("boutonDansBandeauBouton"));
        QAction *action = DonneActionFenetre(id);
        // Emitting the action's own signal makes the action the sender, from which
        // PriseFaireAction reads the command number. Unlike trigger(), this does not look at
        // whether the action is enabled, so the button's own state has to match it.
        connect(bouton, &QToolButton::clicked, action, [action] { emit action->triggered(false); });
        MetsInfobulleInterpretee(bouton, ctrl->DonneInfobulleAction(id));
        // Comes after the tooltip is set, since the name is taken from it.
        NommeParInfobulle(bouton);
        // ActiveAction keeps the two in step from now on; this copies the state the action has at
        // this point.
        bouton->setEnabled(action->isEnabled());
        boutonsBarre[id] = bouton;
        dispositionBoutons->addWidget(bouton);
    }
    dispositionBoutons->addStretch(1);
    dispositionBoutons->addWidget(boutonAutresActions);

    // The banners are added in the order empty, rules, words. The count() test keeps operator[]
    // from adding a null entry for a type that has no panel, and a banner that is not a QWidget is
    // passed over.
    for (int type : {0, 2, 1})
        if (PanneauEditionAbs *p = panneaux.count(type) ? panneaux[type] : nullptr)
            if (auto *banniere = dynamic_cast<QWidget *>(p->DonnePanneauAlerte()))
                dispositionEdition->addWidget(banniere);

    dispositionFenetre->addWidget(separateurExterne);

    // The dash is added only after a non-empty title; otherwise the product name stands alone.
    QString titre = QString(CtrlFenetreDicoPerso::DonneTitreFenetre());
    if (!titre.isEmpty())
        titre += QStringLiteral(" \u2013 ");
    setWindowTitle(titre + QString(DonneNomProduit()));

    // The trace toggle has no menu entry: its shortcut acts on the window.
    actionTrace = new QAction(this);
    actionTrace->setShortcut(QKeySequence(QStringLiteral("Ctrl+Shift+T")));
    actionTrace->setShortcutContext(Qt::WindowShortcut);
    addAction(actionTrace);
    connect(actionTrace, &QAction::triggered, this, &FenDicoPersoQt::BasculeTraceSynchro);

    // Model 0 shows the entries of every language, and the icon set next is the one for no filter.
    vueMots->ChoisisModele(0, true);
    boutonTri->setIcon(QIcon(CheminIcone(CtrlFenetreDicoPerso::DonneIconeFiltreLangue(false))));

    // With accessibility on, keyPressEvent moves Tab between the lists and the panel; keeping
    // these buttons out of the focus chain stops them from coming in between.
    if (AccessibiliteActive()) {
        boutonAjout->setFocusPolicy(Qt::NoFocus);
        for (auto const &[id, bouton] : boutonsBarre)
            bouton->setFocusPolicy(Qt::NoFocus);
        boutonAutresActions->setFocusPolicy(Qt::NoFocus);
    }

    std::vector<QWidget *> zoneTitre;
    if (DMenuOuvrageMinimale *barre = DonneBarreTitre())
        zoneTitre.push_back(barre);
    zoneTitre.push_back(enTete);
    MetsWidgetsZoneTitre(zoneTitre);
    MetsWidgetsHorsZoneTitre({icone});

    // Defaults until saved sizes are applied: 200 and 800 share the 1000 pixels of the window,
    // then 320 and 480 share the 800 of the right pane.
    resize(1000, 710);
    separateurExterne->setSizes({200, 800});
    separateurInterne->setSizes({320, 480});
    // Left to the end, because the controller's calls back into the window use the buttons, labels
    // and panels built above.
    ctrl->ConstruisItemsDocuments();
    ctrl->AppliqueEtatsItems();
}

// Takes the window apart in an order that keeps late events and signals from reaching something
// already gone. The two lists are child widgets deleted by the base class, hence after this body,
// so the panels and the controller can still call them while they go.
FenDicoPersoQt::~FenDicoPersoQt()
{
    // Makes eventFilter and MetsAJourPanneauEdition return at once, since the deletions below can
    // still cause focus changes and update requests.
    enDestruction = true;
    if (Appli *appli = Appli::Instance())
        appli->RetireFenModule(this);
    // Cuts the connections from the children to this window, so that a signal sent during their
    // deletion does not run a slot on a half-destroyed object.
    for (QObject *enfant : findChildren<QObject *>())
        QObject::disconnect(enfant, nullptr, this, nullptr);
    delete fenInfos;
    fenInfos = nullptr;
    // The panels and the controller go while the lists they call still exist.
    for (auto &[type, widget] : widgetsPanneaux)
        delete widget;
    widgetsPanneaux.clear();
    panneaux.clear();
    panneauCourant = nullptr;
    ctrl.reset();
}

// Setting a style sheet restyles all the child widgets, so a sheet identical to the current one is
// not set again.
void FenDicoPersoQt::AppliqueFeuilleDeStyle()
{
    QString const feuille = RoutinesQuorvelQtGui::FeuilleDeStyle(RoutinesQuorvelQtGui::kFeuilleDicoPerso, QFont(), true);
    if (feuille != styleSheet())
        setStyleSheet(feuille);
}

// ---------------------------------------------------------------------------
// FenModule

void FenDicoPersoQt::Affiche()
{
    // The saved geometry is restored just when the window comes back from hiding; a window already
    // on screen keeps the place the user gave it.
    if (isHidden())
        RetablisFenetre(false);
    InformeAgentOuverture();
    if (isMinimized())
        showNormal();
    show();
    raise();
    activateWindow();
    RoutinesFenetre::MetsFenetreEnAvantPlanEtActive(this, true);
    // RetablisFenetre ran while the window was hidden and left the pane widths waiting; the panes
    // now have real widths to divide.
    AppliqueTaillesEnAttente();
    AjusteLargeurBandeau();
}

// A visible window goes through closeEvent, where the controller may refuse; close() then returns
// false. A hidden window has nothing to ask about, so the closing signal is sent directly.
bool FenDicoPersoQt::Ferme(bool)
{
    if (isVisible())
        return close();
    emit SignalEnFermeture(this);
    return true;
}

void FenDicoPersoQt::Minimise()
{
    RoutinesFenetre::MinimiserFenetre(this);
}

void FenDicoPersoQt::closeEvent(QCloseEvent *evenement)
{
    // Asked before anything is saved or closed: a refusal makes the event ignored and leaves the
    // window open.
    bool const peut = ctrl == nullptr || ctrl->PeutFermer();
    if (peut) {
        if (ctrl)
            ctrl->FermeInfosDocument();
        // The pane widths and geometry are written while the window is still open, before the base
        // class handles the close.
        SauvegardeFenetre();
        FenModuleQt::closeEvent(evenement);
        evenement->accept();
    } else {
        evenement->ignore();
    }
    // Even a refused close leaves the lists saved.
    for (int type : {2, 1})
        if (GestionnaireDocumentsPersonnels *g = DonneGestionnaireDocuments(type))
            g->SauvegardeListe();
}

// ---------------------------------------------------------------------------
// Geometry and the splitter preference

QPoint FenDicoPersoQt::DonnePositionSauvegardee()
{
    // x falls back to -1 and y to 0, each on its own: an unreadable x with a saved y of 40 gives
    // (-1, 40). Without preferences the answer is (-1, 0).
    PrefsQt *prefs = PrefsFenetre();
    if (prefs == nullptr)
        return QPoint(-1, 0);
    bool okX = false, okY = false;
    int const x = prefs->DonneValeur(0, Cle(kCleX), -1).toInt(&okX);
    int const y = prefs->DonneValeur(0, Cle(kCleY), 0).toInt(&okY);
    return QPoint(okX ? x : -1, okY ? y : 0);
}

// Gives the keys and defaults of the window's size; 1000 by 710 repeats the constructor's
// resize(). The position has no key here, as it passes through DonnePositionSauvegardee and
// SauvegardePosition. Both arguments are ignored.
GeometrieFenetre FenDicoPersoQt::DonneClesGeometrie(bool, bool)
{
    GeometrieFenetre g;
    g.cleHauteur = QString::fromLatin1(kCleH);
    g.cleLargeur = QString::fromLatin1(kCleW);
    g.cleMaximisee = QString::fromLatin1(kCleMax);
    g.x = -1;
    g.y = 0;
    g.hauteur = 710;
    g.largeur = 1000;
    g.maximisee = false;
    g.zoom = -1;
    return g;
}

void FenDicoPersoQt::SauvegardePosition(QPoint position)
{
    if (PrefsQt *prefs = PrefsFenetre()) {
        prefs->MetsValeur(0, Cle(kCleX), position.x());
        prefs->MetsValeur(0, Cle(kCleY), position.y());
    }
}

// Writes the widths as decimal texts in a QStringList: a big-endian count, then for each text its
// length in bytes and its UTF-16 characters. {200, 320, 480} gives 4 + 3 x (4 + 6) = 34 bytes.
// LisPositionsSeparateurs decodes these bytes by hand, so the two must change together.
QByteArray FenDicoPersoQt::EcrisPositionsSeparateurs(QList<int> const &tailles)
{
    QStringList textes;
    for (int t : tailles)
        textes << QString::number(t);
    QByteArray octets;
    QDataStream flux(&octets, QIODevice::WriteOnly);
    // Pinned so that the bytes do not depend on the Qt version the program runs with.
    flux.setVersion(QDataStream::Qt_6_0);
    flux << textes;
    return octets;
}

// Accepts the two known layouts, to the byte, and answers nullopt for anything else: empty or cut
// input, trailing bytes, a text that is not a number, a width out of range. The caller then keeps
// the widths it has.
std::optional<QList<int>> FenDicoPersoQt::LisPositionsSeparateurs(QByteArray const &octets)
{
    // Read by hand rather than through QDataStream, which would allocate
    // whatever length damaged bytes announce before finding them missing.
    auto entier = [&octets](qsizetype position) -> std::optional<quint32> {
        // Answers nullopt when fewer than four bytes remain. Comparing that with a number gives
        // false for == and true for !=, so the tests below refuse short input without a separate
        // check.
        if (position < 0 || position + 4 > octets.size())
            return std::nullopt;
        // Read as unsigned: a plain char above 127 could be negative and would spoil the bits put
        // together by the shifts.
        auto const *o = reinterpret_cast<unsigned char const *>(octets.constData()) + position;
        return (quint32(o[0]) << 24) | (quint32(o[1]) << 16) | (quint32(o[2]) << 8) | quint32(o[3]);
    };
    // A width beyond any screen is not one the user left.
    auto valable = [](QList<int> const &l) {
        return l.size() == 3 && std::all_of(l.begin(), l.end(), [](int t) { return t >= 0 && t <= 100000; });
    };
    if (octets.isEmpty())
        return std::nullopt;
    // The earlier format: two integers 1, then a list of three integers.
    if (entier(0) == 1u && entier(4) == 1u) {
        // The size has to be exactly 24 bytes: two markers, a count and three integers. The
        // current format starts with the count 3, so the two cannot be confused.
        if (entier(8) != 3u || octets.size() != 8 + 4 + 3 * 4)
            return std::nullopt;
        QList<int> tailles;
        // The values stand at offsets 12, 16 and 20, inside the 24 bytes checked above. One with
        // its top bit set becomes negative here and is refused by valable.
        for (int i = 0; i < 3; ++i)
            tailles << static_cast<qint32>(*entier(12 + 4 * i));
        return valable(tailles) ? std::optional<QList<int>>(tailles) : std::nullopt;
    }
    // The current format: a list of three decimal texts.
    if (entier(0) != 3u)
        return std::nullopt;
    // Just past the count; position then moves over each length and text in turn.
    qsizetype position = 4;
    QList<int> tailles;
    for (int i = 0; i < 3; ++i) {
        // The length is in bytes, two per character, so 40 allows 20 characters. The 0xFFFFFFFF
        // that QDataStream writes for a null string is odd and fails here. The limit is tested
        // before the length is added to position, which keeps the sum small.
        std::optional<quint32> const longueur = entier(position);
        // A number of a few digits, in UTF-16: anything longer is not one.
        if (!longueur || *longueur % 2 != 0 || *longueur > 40 || position + 4 + qsizetype(*longueur) > octets.size())
            return std::nullopt;
        position += 4;
        QString texte;
        for (quint32 k = 0; k < *longueur; k += 2) {
            auto const *o = reinterpret_cast<unsigned char const *>(octets.constData()) + position + k;
            // Two bytes make one UTF-16 character, high byte first: 0x00 0x32 is the digit 2.
            texte.append(QChar(char16_t((o[0] << 8) | o[1])));
        }
        position += *longueur;
        bool ok = false;
        // Also refuses an empty text, whose length of 0 passes the test above, and a number too
        // big for an int.
        int const n = texte.toInt(&ok, 10);
        if (!ok)
            return std::nullopt;
        tailles << n;
    }
    // Reading must end exactly at the last byte; anything left over means this is not the record
    // that was written.
    if (position != octets.size() || !valable(tailles))
        return std::nullopt;
    return tailles;
}

// Three widths are enough: the document list and the two inner panes. The right pane's own width
// is left out, as it follows from the width of the window at the next opening.
void FenDicoPersoQt::SauvegardeFenetre()
{
    if (PrefsQt *prefs = PrefsFenetre()) {
        QList<int> const externe = separateurExterne->sizes();
        QList<int> const interne = separateurInterne->sizes();
        if (externe.size() == 2 && interne.size() == 2)
            prefs->MetsValeur(0, Cle(kCleSeparateur),
                              EcrisPositionsSeparateurs({externe[0], interne[0], interne[1]}));
    }
    FenModuleQt::SauvegardeFenetre();
}

void FenDicoPersoQt::RetablisFenetre(bool reduireSiTropGrand)
{
    FenModuleQt::RetablisFenetre(reduireSiTropGrand);
    PrefsQt *prefs = PrefsFenetre();
    if (prefs == nullptr)
        return;
    QVariant const valeur = prefs->DonneValeur(0, Cle(kCleSeparateur), QVariant());
    // A value that is missing or of another type leaves the current widths alone.
    if (valeur.typeId() != QMetaType::QByteArray)
        return;
    // Replaces any widths still waiting; an unreadable record leaves nothing to apply.
    taillesEnAttente = LisPositionsSeparateurs(valeur.toByteArray());
    // A hidden window's panes have no width yet: the sizes wait for the show.
    if (isVisible())
        AppliqueTaillesEnAttente();
}

// Applies the widths left by RetablisFenetre once, then forgets them, so showing the window again
// does not undo what the user has moved since.
void FenDicoPersoQt::AppliqueTaillesEnAttente()
{
    // A moved-from optional still counts as holding a value, hence the reset() that follows.
    std::optional<QList<int>> const tailles = std::move(taillesEnAttente);
    taillesEnAttente.reset();
    if (!tailles)
        return;
    // The panes take their widths from the window's size first.
    QCoreApplication::sendPostedEvents(this, QEvent::LayoutRequest);
    if (layout() != nullptr)
        layout()->activate();
    if (QLayout *disposition = centralWidget() ? centralWidget()->layout() : nullptr)
        disposition->activate();
    QList<int> externe = separateurExterne->sizes();
    int const totalExterne = externe.size() == 2 ? externe[0] + externe[1] : 0;
    // The saved width goes to the document list and the rest to the right pane: 250 out of 1000
    // leaves 750. If the saved width exceeds the total, max() gives 1 instead of a negative size,
    // and the splitter then respects the minimum widths.
    if (externe.size() == 2)
        separateurExterne->setSizes({(*tailles)[0], std::max(totalExterne - (*tailles)[0], 1)});
    // Comes after the outer splitter, whose change gives the inner one a new width to share.
    separateurInterne->setSizes({(*tailles)[1], (*tailles)[2]});
    separateurExterne->RafraichisAffichagePoignee();
    // setSizes does not emit splitterMoved, so the header has to be brought into line by hand.
    AjusteLargeurBandeau();
}

// Gives the header the width of the entry list below it. Called wherever the panes may have
// changed without a move of the inner handle.
void FenDicoPersoQt::AjusteLargeurBandeau()
{
    QList<int> const tailles = separateurInterne->sizes();
    if (!tailles.isEmpty())
        bandeauListeMots->setFixedWidth(std::max(tailles[0], 0));
}

// ---------------------------------------------------------------------------
// The controller's requests

void FenDicoPersoQt::ActiveAction(eAction action, bool active)
{
    // Sets the action, then the widgets that depend on it. The add button is enabled while either
    // kind of document can be created, the more-actions button is shown while importing or
    // exporting is possible, and a toolbar button copies its action.
    QAction *a = DonneActionFenetre(action);
    if (a == nullptr)
        return;
    a->setEnabled(active);
    if (action == kActionCreerDico || action == kActionCreerListeRegles) {
        boutonAjout->setEnabled(ActionEstActive(kActionCreerDico) || ActionEstActive(kActionCreerListeRegles));
    } else if (action == kActionImporter || action == kActionExporter) {
        boutonAutresActions->setVisible(ActionEstActive(kActionImporter) || ActionEstActive(kActionExporter));
    } else if (auto it = boutonsBarre.find(action); it != boutonsBarre.end()) {
        it->second->setEnabled(active);
    }
    // The sharing button is shown while at least one of the three publication commands is enabled;
    // with none it disappears.
    if (action == kActionPublier || action == kActionPublierModifications || action == kActionArreterPublication)
        boutonPartage->setVisible(ActionEstActive(kActionPublier) || ActionEstActive(kActionPublierModifications) ||
                                  ActionEstActive(kActionArreterPublication));
}

bool FenDicoPersoQt::ActionEstActive(eAction action) const
{
    QAction *a = DonneActionFenetre(action);
    return a != nullptr && a->isEnabled();
}

void FenDicoPersoQt::ActiveFiltreLangue(bool active)
{
    ActiveBoutonTri(active);
}

void FenDicoPersoQt::ActiveBoutonTri(bool actif)
{
    if (boutonTri)
        boutonTri->setEnabled(actif);
}

// The tooltip and the name given to screen readers change together; an action without a toolbar
// button is ignored.
void FenDicoPersoQt::MetsAJourInfobulleAction(eAction action)
{
    if (auto it = boutonsBarre.find(action); it != boutonsBarre.end() && ctrl) {
        MetsInfobulleInterpretee(it->second, ctrl->DonneInfobulleAction(action));
        NommeParInfobulle(it->second);
    }
}

void FenDicoPersoQt::MetsTexteComptes(UniChaine const &texte)
{
    if (labelExplication)
        labelExplication->setText(QString(texte));
}

void FenDicoPersoQt::MetsTitreDocument(UniChaine const &titre)
{
    if (labelTitre)
        labelTitre->PrendsTexte(QString(titre), false);
}

// Brings the icon, the entry list and the sort menu into line with a filter the controller has
// chosen: 0 for no filter, 1 for French, 2 for English.
void FenDicoPersoQt::CocheFiltreLangue(int filtre)
{
    if (boutonTri)
        boutonTri->setIcon(QIcon(CheminIcone(CtrlFenetreDicoPerso::DonneIconeFiltreLangue(filtre != 0))));
    // Skipped while the list shows no model yet.
    if (vueMots && vueMots->DonneModeleMontre() != nullptr)
        vueMots->ChoisisModele(filtre, true);
    // setChecked does not emit triggered, the signal these entries listen to, so ticking one here
    // does not run MetsLangue again.
    if (menuTri)
        for (QAction *a : menuTri->actions())
            if (a->property("langue").isValid() && a->property("langue").toInt() == filtre && !a->isChecked())
                a->setChecked(true);
}

// The way a user's choice of language takes: the entry list changes model, then the controller is
// told. Any language other than French or English gives 0, every entry.
void FenDicoPersoQt::MetsLangue(eLangue langue)
{
    int const filtre = langue == eLangue::Francais ? 1 : langue == eLangue::Anglais ? 2 : 0;
    if (vueMots)
        vueMots->ChoisisModele(filtre, false);
    if (ctrl)
        ctrl->MetsFiltreLangue(filtre);
}

// Closes the lists floating over the current panel; neither argument is used.
void FenDicoPersoQt::TransmetsAuPanneauEdition(bool, bool)
{
    if (panneauCourant)
        panneauCourant->FermeListesFlottantes();
}

void FenDicoPersoQt::AfficheMessagesPanneau(std::vector<DAlerteInfo> const &messages)
{
    // The messages go with the state of the current entry, or 0 when there is none;
    // DonneMotCourant is not asked for an entry in that case.
    if (panneauCourant && ctrl)
        panneauCourant->AfficheMessages(messages, ctrl->AucunMotCourant() ? 0 : ctrl->DonneMotCourant()->DonneEtat());
}

void FenDicoPersoQt::EffaceMessagesPanneau()
{
    if (panneauCourant)
        panneauCourant->EffaceMessages();
}

void FenDicoPersoQt::DonneFocusPanneauEdition()
{
    if (panneauCourant)
        panneauCourant->DonneFocus();
}

void FenDicoPersoQt::AfficheDansExplorateur(UniChemin const &fichier)
{
    RoutinesRepertoire::OuvrirExplorateur(fichier);
}

void FenDicoPersoQt::QuitteApplication()
{
    if (ICApp *app = ICApp::Instance())
        app->DemandeFermeture(false, true);
}

void FenDicoPersoQt::FermeFenetre()
{
    Ferme(false);
}

// ---------------------------------------------------------------------------
// The edit section

QWidget *FenDicoPersoQt::DonneWidgetPanneau(int type) const
{
    auto const it = widgetsPanneaux.find(type);
    return it != widgetsPanneaux.end() ? it->second : nullptr;
}

QWidget *FenDicoPersoQt::DonneWidgetPanneauMontre() const
{
    return pilePanneaux->currentWidget();
}

// Switches the edit section to the page of a document type. The old panel is told to hide before
// panneauCourant changes, since afterwards nothing here would still point to it. A type with no
// page becomes 0.
void FenDicoPersoQt::ChoisisPanneau(int type)
{
    if (widgetsPanneaux.count(type) == 0)
        type = 0;
    // Both the number and the page shown must match before the switch is skipped.
    if (type == typePanneauCourant && pilePanneaux->currentWidget() == widgetsPanneaux[type])
        return;
    if (panneauCourant)
        panneauCourant->Cache();
    typePanneauCourant = type;
    panneauCourant = panneaux[type];
    RafraichisPanneauCourant();
}

// Shows the page of typePanneauCourant and tells its panel so. When that page is already the
// current one the stack is left alone, but the page is still made visible.
void FenDicoPersoQt::RafraichisPanneauCourant()
{
    QWidget *voulu = widgetsPanneaux[typePanneauCourant];
    if (pilePanneaux->currentWidget() != voulu) {
        pilePanneaux->setCurrentWidget(voulu);
        // The scroll area sizes its widget from the page now shown.
        pilePanneaux->updateGeometry();
    }
    voulu->show();
    if (panneauCourant)
        panneauCourant->Affiche();
}

// Closing a panel means showing page 0; the panel itself is kept for later.
void FenDicoPersoQt::FermePanneauCourant()
{
    ChoisisPanneau(0);
}

// Makes the edit section follow the controller's current entry: the entry decides the page, and
// the page's panel then receives the entry.
void FenDicoPersoQt::MetsAJourPanneauEdition()
{
    if (enDestruction || !ctrl)
        return;
    // 0 holds when there is no current entry or it may not be shown. A document type other than 1
    // or 2 is brought back to 0 as well, so that the page and the entry passed to it agree.
    int type = 0;
    if (!ctrl->AucunMotCourant() && ctrl->PeutAfficherMotCourant())
        type = ctrl->DonneTypeDocumentSelectionne();
    if (type != 1 && type != 2)
        type = 0;
    ChoisisPanneau(type);
    // Page 0 is given a null entry, the two others the current one.
    if (panneauCourant)
        panneauCourant->AfficheMot(type == 0 ? nullptr : ctrl->DonneMotCourant());
}

// ---------------------------------------------------------------------------
// Focus, selection, events, keys

QWidget *FenDicoPersoQt::DonneZoneFocus(bool &change)
{
    // Remembers the last part of the window that had the focus. Focus that is nowhere, or on a
    // widget outside the three parts, leaves the memory as it was and reports no change, so the
    // actions keep their target while a menu is open.
    QWidget *const avant = zoneFocus;
    QWidget *focus = QApplication::focusWidget();
    if (focus != nullptr) {
        if (focus == vueDicos || vueDicos->isAncestorOf(focus))
            zoneFocus = vueDicos;
        else if (focus == vueMots || vueMots->isAncestorOf(focus))
            zoneFocus = vueMots;
        else if (focus->objectName() == QLatin1String("BoutonListeMots") && avant == vueMots)
            zoneFocus = vueMots;
        else if (focus == sectionEdition || sectionEdition->isAncestorOf(focus))
            zoneFocus = sectionEdition;
    }
    // True when this call moved the memory. The change is reported once, so a caller that sees it
    // has to refresh the actions itself.
    change = zoneFocus != avant;
    return zoneFocus;
}

// Gives the text a tool opened from here should work on. A line edit is tried first wherever it
// lies, then the form of the first selected entry if the entry list has the focus, then a text
// edit. Without a current entry the result is empty.
UniChaine FenDicoPersoQt::DonneSelectionFocus()
{
    if (!ctrl || ctrl->AucunMotCourant())
        return UniChaine();
    QWidget *focus = QApplication::focusWidget();
    if (auto *ligne = qobject_cast<QLineEdit *>(focus))
        return UniChaine(ligne->selectedText());
    if (focus != nullptr && (focus == vueMots || vueMots->isAncestorOf(focus))) {
        CtrlFenetreDicoPerso::ItemsMots const &mots = ctrl->DonneMotsSelectionnes();
        if (!mots.empty() && mots.front()) {
            UniChaine const texte(mots.front()->DonneForme());
            if (!texte.EstVide())
                return texte;
        }
        return UniChaine();
    }
    // Qt marks a paragraph break in this text with U+2029, not with a newline.
    if (auto *texte = qobject_cast<QTextEdit *>(focus))
        return UniChaine(texte->textCursor().selectedText());
    return UniChaine();
}

// Concerns the toolbar button that adds an entry, not boutonAjout under the document list.
bool FenDicoPersoQt::BoutonAjoutAFocus() const
{
    auto const it = boutonsBarre.find(kActionAjouterMot);
    return it != boutonsBarre.end() && it->second->hasFocus();
}

// Single place for the events of the window, its lists and their viewports. Returning true stops
// an event here; the others go on to the base class.
bool FenDicoPersoQt::eventFilter(QObject *objet, QEvent *evenement)
{
    // The widgets tested below may already be gone, so nothing is looked at during destruction.
    if (enDestruction)
        return false;
    switch (evenement->type()) {
    case QEvent::MouseButtonRelease:
        if (vueDicos && objet == vueDicos->viewport()) {
            auto *souris = static_cast<QMouseEvent *>(evenement);
            // A release on the empty area under the documents is swallowed, so the list does not
            // see it.
            if (!vueDicos->indexAt(souris->position().toPoint()).isValid()) {
                evenement->accept();
                return true;
            }
        }
        break;
    case QEvent::FocusIn:
    case QEvent::FocusOut: {
        bool change = false;
        // Which actions are enabled depends on the focused part, so the controller is told when
        // the focus passes from one part to another and not at each focus event.
        QWidget *zone = DonneZoneFocus(change);
        if (AccessibiliteActive() && zone != nullptr)
            AccessibiliteOuvrages::Annonce(zone, QAccessible::Focus);
        if (change && ctrl)
            ctrl->MetsAJourActions();
        break;
    }
    case QEvent::WindowActivate:
        if (objet == this && ctrl)
            ctrl->TraiteActivationFenetre();
        break;
    case QEvent::WindowDeactivate:
        if (objet == this && ctrl) {
            // Going to a child window of this one, or to any other window of the program while the
            // panel holds the focus, does not count as leaving, and the controller is not told.
            // When another program is active activeWindow() is null, and that does count.
            QWidget *active = QApplication::activeWindow();
            if (active != nullptr && active != this &&
                (active->parentWidget() == this || (panneauCourant && panneauCourant->AFocus())))
                break;
            ctrl->TraiteDesactivationFenetre();
            return true;
        }
        break;
    case QEvent::ContextMenu:
        // The list's own menu opens at the pointer if it has entries. The event stops here even
        // without a menu, so no other context menu appears in its place.
        if (objet == vueDicos || objet == vueMots) {
            auto *menu = static_cast<QContextMenuEvent *>(evenement);
            QMenu *contextuel = objet == vueDicos ? vueDicos->DonneMenuContextuel() : vueMots->DonneMenuContextuel();
            if (contextuel && !contextuel->actions().isEmpty())
                contextuel->popup(menu->globalPos());
            return true;
        }
        break;
    case QEvent::DynamicPropertyChange:
        // A filtered widget reports its focus through this property as well; setting and clearing
        // it both refresh the actions.
        if (static_cast<QDynamicPropertyChangeEvent *>(evenement)->propertyName() == "enFocus" && ctrl)
            ctrl->MetsAJourActions();
        break;
    default:
        break;
    }
    return FenDicoPersoAbs::eventFilter(objet, evenement);
}

// Receives the keys that the focused widget did not use. They go, in this order, to the accessible
// Tab chain, to the editor that owns the focus, to the start of a new entry, to deletion, and at
// last to the entry list.
void FenDicoPersoQt::keyPressEvent(QKeyEvent *evenement)
{
    // A key sent to the entry list at the end of this method comes back here through its parents
    // if the list ignores it; without the flag it would be sent round for ever.
    if (toucheTransmise) {
        evenement->ignore();
        return;
    }
    QWidget *focus = QApplication::focusWidget();
    auto dans = [focus](QWidget *zone) { return focus != nullptr && (focus == zone || zone->isAncestorOf(focus)); };
    // Tab goes from the documents to the entries and on to the edit panel; Shift+Tab, which Qt
    // reports as Key_Backtab, goes back the same way.
    if (AccessibiliteActive()) {
        QWidget *panneau = pilePanneaux->currentWidget();
        if (evenement->key() == Qt::Key_Tab && dans(vueDicos)) {
            vueMots->setFocus(Qt::TabFocusReason);
            return;
        }
        if (evenement->key() == Qt::Key_Tab && dans(vueMots) && panneau) {
            panneau->setFocus(Qt::TabFocusReason);
            return;
        }
        if (evenement->key() == Qt::Key_Backtab && dans(vueMots)) {
            vueDicos->setFocus(Qt::BacktabFocusReason);
            return;
        }
        if (evenement->key() == Qt::Key_Backtab && panneau && dans(panneau)) {
            vueMots->setFocus(Qt::BacktabFocusReason);
            return;
        }
    }
    // A name being edited in the document list keeps its keys.
    bool const renommage = focus != nullptr && vueDicos->isAncestorOf(focus) && qobject_cast<QLineEdit *>(focus);
    // Keys for the panel's fields and Ctrl combinations are left unhandled, so that they are not
    // taken for navigation in the entry list.
    if (renommage || (panneauCourant && panneauCourant->AFocus()) ||
        evenement->modifiers().testFlag(Qt::ControlModifier)) {
        evenement->ignore();
        return;
    }
    if (BoutonAjoutAFocus()) {
        // Typing on the add button starts an entry with what was typed: the letter c opens the
        // form already holding c. A space, Delete or a control character does nothing.
        QString const texte = evenement->text();
        // A control character (Escape, Backspace…) starts no word.
        if (!texte.isEmpty() && evenement->key() != Qt::Key_Delete && !texte.front().isSpace() &&
            texte.front().category() != QChar::Other_Control) {
            // Without a panel object the typed text has no field to go to, so the ordinary add
            // command runs instead.
            if (panneauCourant)
                panneauCourant->MetsFocusSurForme(UniChaine(texte));
            else if (ctrl)
                ctrl->FaireAction(kActionAjouterMot);
            evenement->accept();
        }
        return;
    }
    if (evenement->key() == Qt::Key_Delete) {
        bool change = false;
        // Delete acts on the part that has the focus. The actions are refreshed first if that part
        // has just changed, since their enabled state is tested right after.
        QWidget *zone = DonneZoneFocus(change);
        if (change && ctrl)
            ctrl->MetsAJourActions();
        if (zone == vueDicos && ActionEstActive(kActionSupprimerDocuments))
            DonneActionFenetre(kActionSupprimerDocuments)->trigger();
        else if (zone == vueMots && ActionEstActive(kActionSupprimerMots))
            DonneActionFenetre(kActionSupprimerMots)->trigger();
        evenement->accept();
        return;
    }
    // Other keys left over by the document list end here instead of moving the selection in the
    // entry list.
    if (dans(vueDicos))
        return;
    if (!dans(vueMots))
        vueMots->setFocus();
    // The list's handling of the key may close the window for good.
    QPointer<FenDicoPersoQt> const vivante(this);
    // Raised around sendEvent, and lowered only if the window still exists, since writing to a
    // member of a destroyed window would corrupt memory.
    toucheTransmise = true;
    QApplication::sendEvent(vueMots, evenement);
    if (vivante)
        toucheTransmise = false;
}

// ---------------------------------------------------------------------------
// Actions

QString FenDicoPersoQt::DonneRaccourci(int identifiant)
{
    // Texts in Qt's portable form. Both deletion commands use the same key; this is not ambiguous,
    // because CreeAction ties each to its own list.
    switch (identifiant) {
    case kActionImporter: return QStringLiteral("Ctrl+I");
    case kActionExporter: return QStringLiteral("Ctrl+E");
    case kActionFermer: return QStringLiteral("Ctrl+W");
    case kActionQuitter: return QStringLiteral("Ctrl+Q");
    case kActionCreerDico: return QStringLiteral("Ctrl+Shift+D");
    case kActionCreerListeRegles: return QStringLiteral("Ctrl+Shift+R");
    case kActionRenommer: return QStringLiteral("F2");
    case kActionAjouterMot: return QStringLiteral("Ctrl+M");
    case kActionSupprimerMots:
    case kActionSupprimerDocuments: return QStringLiteral("del");
    case kActionSelectionnerDocument: return QStringLiteral("Ctrl+Shift+O");
    default: return QString();
    }
}

// Makes the window's action for a command and records it under its number. The two deletion
// commands are attached to their list, and their shortcut works just while the focus is inside it;
// the others work across the window.
QAction *FenDicoPersoQt::CreeAction(int identifiant)
{
    QWidget *cible = this;
    if (identifiant == kActionSupprimerDocuments)
        cible = vueDicos;
    else if (identifiant == kActionSupprimerMots)
        cible = vueMots;
    QString const libelle = ctrl ? QString(ctrl->DonneLibelleAction(identifiant, false)) : QString();
    QAction *action = CreeActionFenetre(identifiant, libelle, cible,
                                        cible == this ? Qt::WindowShortcut : Qt::WidgetWithChildrenShortcut);
    // operator[] gives null the first time a number is used; after that the former action is
    // deleted, so that two actions do not share one shortcut.
    if (QAction *ancienne = actions[identifiant]; ancienne != nullptr && ancienne != action)
        delete ancienne;
    actions[identifiant] = action;
    return action;
}

// Common to the window's actions and to those of the add menu, which pass a null parent and so are
// attached to no widget. The number stored as data is what PriseFaireAction hands to the
// controller; without it the action would run command 0.
QAction *FenDicoPersoQt::CreeActionFenetre(int identifiant, QString const &libelle, QWidget *parent,
                                           Qt::ShortcutContext contexte)
{
    auto *action = new QAction(libelle, parent);
    action->setData(identifiant);
    QString const raccourci = DonneRaccourci(identifiant);
    // PortableText reads names such as Ctrl the same way whatever the language of the system.
    if (!raccourci.isEmpty())
        action->setShortcut(QKeySequence(raccourci, QKeySequence::PortableText));
    action->setShortcutContext(contexte);
    if (ctrl)
        MetsInfobulleInterpreteeAction(action, ctrl->DonneInfobulleAction(identifiant));
    if (parent != nullptr)
        parent->addAction(action);
    connect(action, &QAction::triggered, this, &FenDicoPersoQt::PriseFaireAction, Qt::UniqueConnection);
    return action;
}

// Null for a number that has no action, which callers looping over commands rely on.
QAction *FenDicoPersoQt::DonneActionFenetre(int identifiant) const
{
    auto const it = actions.find(identifiant);
    return it != actions.end() ? it->second : nullptr;
}

// Looks in the menu bar, whose numbers are not those of the window's own actions; null without a
// title bar or a menu bar.
QAction *FenDicoPersoQt::DonneActionBarreMenus(int identifiant) const
{
    DMenuOuvrageMinimale *barre = DonneBarreTitre();
    DMenuAvecOuvrages *menus = barre ? barre->DonneMenuBar() : nullptr;
    return menus ? menus->DonneAction(identifiant) : nullptr;
}

// Slot shared by the window's actions: the sender tells which command was chosen, so it has to be
// reached through an action's signal and not by a direct call.
void FenDicoPersoQt::PriseFaireAction()
{
    auto *action = qobject_cast<QAction *>(sender());
    if (action == nullptr || !ctrl)
        return;
    int const id = action->data().toInt();
    // Taking the focus away makes the line edit finish its editing, so that what was typed is
    // dealt with before the new entry is created.
    if (id == kActionAjouterMot)
        if (auto *ligne = qobject_cast<QLineEdit *>(QApplication::focusWidget()))
            ligne->clearFocus();
    ctrl->FaireAction(id);
}

// Builds the title bar with its menus once: a bar that already exists makes it return. The File
// and Edit menus show the window's own actions, so enabling an action shows there with no further
// work.
void FenDicoPersoQt::CreeMenus()
{
    if (DonneBarreTitre() != nullptr || contexte == nullptr)
        return;
    auto *barre = new DMenuOuvrageMinimale(contexte, this, false);
    MetsBarreTitre(barre);
    DMenuAvecOuvrages *menus = barre->DonneMenuBar();
    if (menus == nullptr)
        return;
    menuFichier = menus->AjouteMenu(DMenuAvecOuvrages::kMenuFichier, T("Fichier"));
    menuEdition = menus->AjouteMenu(DMenuAvecOuvrages::kMenuEdition, T("Édition"));
    // Labels depend on what is selected, so they are refreshed each time one of the two menus
    // opens.
    connect(menuFichier, &QMenu::aboutToShow, this, &FenDicoPersoQt::PriseAffichageMenuDuMenuBar, Qt::UniqueConnection);
    connect(menuEdition, &QMenu::aboutToShow, this, &FenDicoPersoQt::PriseAffichageMenuDuMenuBar, Qt::UniqueConnection);
    MetsAJourMenuFichier();
    for (int id : {kActionAjouterMot, kActionSeparateur, kActionCopier, kActionSeparateur, kActionDupliquer,
                   kActionSupprimerMots}) {
        // kActionSeparateur is a marker in the list of commands and has no action of its own.
        if (id == kActionSeparateur)
            menuEdition->addSeparator();
        else
            menuEdition->addAction(DonneActionFenetre(id));
    }
    menus->CreeMenuFenetre(DMenuAvecOuvrages::kMenuOuvrages, this, 1);
    menus->CreeMenuFenetre(DMenuAvecOuvrages::kMenuAffichage, this, 2);
    menus->CreeMenuFenetre(DMenuAvecOuvrages::kMenuAide, this, 1);
    menus->CreeMenuFenetre(DMenuAvecOuvrages::kMenuCache, this, 1);
    menus->EnleveActionDuMenu(DMenuAvecOuvrages::kMenuOuvrages, 425);
    menus->EnleveActionDuMenu(10, 443);
    ConnecteMenus();
}

// Refills the File menu from the window's actions, which clear() does not delete since the menu
// does not own them.
void FenDicoPersoQt::MetsAJourMenuFichier()
{
    if (menuFichier == nullptr)
        return;
    menuFichier->clear();
    std::vector<int> ids = {kActionCreerDico, kActionCreerListeRegles, kActionAjouterDicoExistant,
                            kActionAjouterListeReglesExistante, kActionRenommer, kActionSeparateur,
                            kActionActiver, kActionDesactiver, kActionSupprimerDocuments};
    // These commands have a meaning only where synchronisation is available; the separator goes in
    // with them, so no stray line is left without them.
    if (EstSynchroNuvarisDisponible())
        ids.insert(ids.end(), {kActionSeparateur, kActionOptionsSynchro, kActionActiverSynchro, kActionDesactiverSynchro,
                               kActionDesabonner});
    ids.insert(ids.end(), {kActionSeparateur, kActionImporter, kActionExporter, kActionSeparateur, kActionFermer,
                           kActionQuitter});
    // Entries for a window built with Alt held down.
    if (altALaConstruction)
        ids.insert(ids.end(), {kActionSeparateur, kActionReconstruire, kActionAfficherDansExplorateur});
    for (int id : ids) {
        if (id == kActionSeparateur)
            menuFichier->addSeparator();
        else
            menuFichier->addAction(DonneActionFenetre(id));
    }
}

// Refreshes the deletion and export actions, then the labels of all the window's actions, just
// before a menu is shown.
void FenDicoPersoQt::PriseAffichageMenuDuMenuBar()
{
    if (!ctrl)
        return;
    ctrl->MetsAJourActionSupprimerDocuments();
    ctrl->MetsAJourActionExporter();
    for (int a = 0; a < kNbActions; ++a)
        if (QAction *action = DonneActionFenetre(a))
            action->setText(QString(ctrl->DonneLibelleAction(a, false)));
}

// Ticks the menu bar entry that matches the current filter: 205 for 0, 203 for 1 and 204 for 2,
// the numbers that PriseActionMenu turns back into a language. Does nothing unless the preferences
// are multilingual.
void FenDicoPersoQt::MetsAJourActionsLangue()
{
    if (contexte == nullptr || !contexte->DonnePrefsPrivees().DonneEstMultilingue() || !ctrl)
        return;
    int const filtre = ctrl->DonneFiltreLangue();
    int const id = filtre == 0 ? 205 : filtre == 1 ? 203 : filtre == 2 ? 204 : -1;
    if (QAction *action = id >= 0 ? DonneActionBarreMenus(id) : nullptr) {
        action->setCheckable(true);
        action->setChecked(true);
    }
}

// Sorts the menu bar's numbers between this window and the application. 0 to 2 and 203 to 206 are
// handled here; others from 31 to 972 go to the application, and the rest are dropped: 40 is
// passed on, while 10 and 973 are not.
void FenDicoPersoQt::PriseActionMenu(int identifiant)
{
    if (identifiant >= 973)
        return;
    Appli *appli = Appli::Instance();
    switch (identifiant) {
    case 0:
        if (appli)
            appli->OuvreDictionnaires(0, DonneTexteSelectionne(), nullptr, UniChaine(), -1, UniChaine(),
                                      eLangue::Invalide);
        return;
    case 1:
        if (appli)
            appli->OuvreGuides(0, DonneTexteSelectionne(), eLangue::Invalide, -1, nullptr);
        return;
    case 2:
        if (appli)
            if (FenModule *favoris = appli->DonneFenModule(QorvDefs::kModuleFavoris, true))
                favoris->Montre();
        return;
    case 203: MetsLangue(eLangue::Francais); return;
    case 204: MetsLangue(eLangue::Anglais); return;
    case 205: MetsLangue(eLangue::Invalide); return;
    case 206: {
        // An open trigger list takes the switch for its search first.
        if (auto *regle = typePanneauCourant == 2 ? dynamic_cast<PanneauEditionDicoAlerteQt *>(panneauCourant) : nullptr;
            regle != nullptr && regle->BasculeLangueRecherche())
            return;
        // Next in turn is the window's own filter. With a single language active there is nothing
        // to switch, and the application receives the command.
        if (ctrl && ctrl->PlusieursLanguesActives()) {
            // Goes round the three filters: 0 to 1, 1 to 2, 2 back to 0.
            int const suivant = (ctrl->DonneFiltreLangue() + 1) % 3;
            for (QAction *a : menuTri->actions())
                if (a->property("langue").isValid() && a->property("langue").toInt() == suivant) {
                    // setChecked moves the tick but does not emit triggered, so it would not
                    // change the language by itself. trigger() on the ticked entry of an exclusive
                    // group keeps the tick and emits triggered(true), which runs MetsLangue.
                    a->setChecked(true);
                    a->trigger();
                    if (!a->isChecked())
                        a->setChecked(true);
                }
            return;
        }
        if (ICApp *app = ICApp::Instance())
            app->TraiteActionMenu(identifiant, this);
        return;
    }
    default:
        break;
    }
    if (identifiant < 31)
        return;
    if (ICApp *app = ICApp::Instance())
        app->TraiteActionMenu(identifiant, this);
}

// The dictionaries and the guides work on the text being edited here.
void FenDicoPersoQt::PriseLanceDictionnaire(int valeur)
{
    // A negative value becomes 0, because the cast would turn -1 into 4294967295. If the tool is
    // not opened for this window, the base class receives the value as it came.
    if (!LanceOutilDicoPerso(QorvDefs::kModuleDictionnaires, static_cast<uint32_t>(std::max(valeur, 0))))
        FenModuleQt::PriseLanceDictionnaire(valeur);
}

void FenDicoPersoQt::PriseLanceGuide(int valeur)
{
    // Same treatment as for the dictionaries, with the guides module.
    if (!LanceOutilDicoPerso(QorvDefs::kModuleGuides, static_cast<uint32_t>(std::max(valeur, 0))))
        FenModuleQt::PriseLanceGuide(valeur);
}

void FenDicoPersoQt::PriseMetsAJourMenuAjout()
{
    if (!ctrl)
        return;
    // The menu's actions are made anew at each opening; clearing the menu
    // deletes those it owns.
    menuAjout->clear();
    std::vector<int> ids = {kActionCreerDico, kActionCreerListeRegles, kActionSeparateur, kActionSelectionnerDocument};
    // Subscribing and recovering need the online account.
    if (EstSynchroNuvarisDisponible() && ActionEstActive(kActionAbonner))
        ids.push_back(kActionAbonner);
    if (EstSynchroNuvarisDisponible() && ActionEstActive(kActionRecuperer))
        ids.push_back(kActionRecuperer);
    bool premier = true;
    for (int id : ids) {
        if (id == kActionSeparateur) {
            menuAjout->addSeparator();
            continue;
        }
        // The window's action for the same command is the model: the menu entry copies its enabled
        // state, but has its own label and icon.
        QAction *fenetre = DonneActionFenetre(id);
        Qt::ShortcutContext const contexteRaccourci =
            fenetre && !fenetre->associatedObjects().isEmpty() ? Qt::WidgetWithChildrenShortcut : Qt::WindowShortcut;
        QAction *action = CreeActionFenetre(id, QString(ctrl->DonneLibelleMenuAjout(id)), nullptr, contexteRaccourci);
        // Makes the menu the owner, so that the clear() of the next opening deletes the entry;
        // with no parent it would stay in memory.
        action->setParent(menuAjout);
        // The window's own action keeps the shortcut: two would be ambiguous.
        action->setShortcut(QKeySequence());
        // A command without a window action counts as enabled.
        action->setEnabled(fenetre == nullptr || fenetre->isEnabled());
        QString icone;
        switch (id) {
        case kActionCreerDico: icone = QStringLiteral(":/Images/DicoPerso/book.closed.svg"); break;
        case kActionCreerListeRegles: icone = QStringLiteral(":/Images/DicoPerso/exclamationmark.bubble.svg"); break;
        case kActionSelectionnerDocument: icone = QStringLiteral(":/Images/actionOuvrir.svg"); break;
        case kActionRecuperer: icone = QStringLiteral(":/Images/recuperer.svg"); break;
        case kActionAbonner: icone = QStringLiteral(":/Images/sabonner.svg"); break;
        default: break;
        }
        if (!icone.isEmpty())
            action->setIcon(QIcon(icone));
        menuAjout->addAction(action);
        // The first command becomes the default entry, which Qt shows in bold; separators are
        // skipped before this point and do not count as first.
        if (premier && fenetre)
            menuAjout->setDefaultAction(action);
        premier = false;
    }
}

void FenDicoPersoQt::PriseMetAJourMenuPartage()
{
    // The entries are the window's own actions, which survive clear() and bring their enabled
    // state with them.
    menuPartage->clear();
    for (int id : {kActionPublier, kActionPublierModifications, kActionArreterPublication, kActionAttribuer})
        menuPartage->addAction(DonneActionFenetre(id));
}

// Reverses the trace setting and notes the change in the black box, if there is one. The trace
// window receives a line just when tracing starts, such as "->14:05:09:" followed by the message.
void FenDicoPersoQt::BasculeTraceSynchro()
{
    bool const active = !RoutinesGeneralesQt::DonneTraceSynchroActive();
    RoutinesGeneralesQt::MetsTraceSynchroActive(active);
    QString const message = active ? QStringLiteral("[Synchro] Activation de la Synchro")
                                   : QStringLiteral("[Synchro] Désactivation de la Synchro");
    if (active)
        RoutinesGeneralesQt::TraceDansUneFenetre(UniChaine(QStringLiteral("%1%2:%3").arg(
            QStringLiteral("->"), QTime::currentTime().toString(QStringLiteral("hh:mm:ss")), message)));
    if (JournalAbs *boite = PreteBoiteNoire())
        boite->AjouteEntree(UniChaine(message), true, true);
}

// ---------------------------------------------------------------------------
// The sort menu

void FenDicoPersoQt::ConstruisMenuTri()
{
    // The menu mixes sort columns, directions and languages, so each entry carries a property,
    // "ColonneTri", "ordreTri" or "langue", by which other methods recognise its kind.
    menuTri = new DMenu(this);
    menuTri->addAction(CreeActionTitreMenu(Tx::Texte(Tx::kTrierPar), menuTri));
    auto *groupeColonnes = new QActionGroup(menuTri);
    groupeColonnes->setExclusive(true);
    struct Entree {
        QString texte;
        int valeur;
        bool coche;
    };
    Entree const colonnes[] = {{Tx::Texte(Tx::kMot), VueListeMotsQt::eColonneMot, true},
                               {Tx::Texte(Tx::kCategorie), VueListeMotsQt::eColonneCategorie, false},
                               {Tx::Texte(Tx::kLangue), VueListeMotsQt::eColonneLangue, false},
                               {Tx::Texte(Tx::kAvertissement), VueListeMotsQt::eColonneAvertissement, true},
                               // Shown as written: the column has no translated name.
                               {QStringLiteral("Modifiay"), VueListeMotsQt::eColonneModifiay, false}};
    for (Entree const &e : colonnes) {
        QAction *a = menuTri->addAction(e.texte);
        a->setCheckable(true);
        a->setProperty("ColonneTri", true);
        // Stored as the enum type itself, since the readers ask for value<eTypColonne>().
        a->setData(QVariant::fromValue(static_cast<VueListeMotsQt::eTypColonne>(e.valeur)));
        groupeColonnes->addAction(a);
        a->setChecked(e.coche);
        if (e.coche)
            entreeColonneTri = a;
        // Connected to triggered, which a user's click emits and setChecked does not:
        // MetsCriteresTri can therefore move the tick without sorting again.
        connect(a, &QAction::triggered, this, [this, a](bool coche) {
            if (!coche)
                return;
            entreeColonneTri = a;
            AppliqueTri();
        });
    }
    menuTri->addSeparator();
    auto *groupeOrdre = new QActionGroup(menuTri);
    groupeOrdre->setExclusive(true);
    // Ascending comes first and starts ticked; the boolean kept as data is the direction
    // AppliqueTri passes to the list.
    for (bool croissant : {true, false}) {
        QAction *a = menuTri->addAction(Tx::Texte(croissant ? Tx::kCroissant : Tx::kDecroissant));
        a->setCheckable(true);
        a->setProperty("ordreTri", true);
        a->setData(croissant);
        groupeOrdre->addAction(a);
        a->setChecked(croissant);
        if (croissant)
            entreeOrdreTri = a;
        connect(a, &QAction::triggered, this, [this, a](bool coche) {
            if (!coche)
                return;
            entreeOrdreTri = a;
            AppliqueTri();
        });
    }
    // Decided once, when the menu is built: with a single language active there are no filter
    // entries for other methods to find.
    if (ctrl && ctrl->PlusieursLanguesActives()) {
        menuTri->addSeparator();
        menuTri->addAction(CreeActionTitreMenu(Tx::Texte(Tx::kFiltre), menuTri));
        auto *groupeLangues = new QActionGroup(menuTri);
        groupeLangues->setExclusive(true);
        // The language of the interface is listed first, right after the entry for every language.
        // The numbers stay the same, 1 for French and 2 for English, whatever the order.
        bool const francais = Traductions::DonneLanguePourApplicationCourante() == eLangue::Francais;
        std::vector<std::pair<QString, int>> langues = {{Tx::Texte(Tx::kTous), 0}};
        if (francais)
            langues.insert(langues.end(), {{Tx::Texte(Tx::kFrancais), 1}, {Tx::Texte(Tx::kAnglais), 2}});
        else
            langues.insert(langues.end(), {{Tx::Texte(Tx::kAnglais), 2}, {Tx::Texte(Tx::kFrancais), 1}});
        for (auto const &[texte, numero] : langues) {
            QAction *a = menuTri->addAction(texte);
            a->setCheckable(true);
            // The filter number, by which CocheFiltreLangue and PriseActionMenu find the entry.
            a->setProperty("langue", numero);
            groupeLangues->addAction(a);
            a->setChecked(numero == 0);
            connect(a, &QAction::triggered, this, [this, numero](bool coche) {
                if (!coche)
                    return;
                MetsLangue(numero == 1 ? eLangue::Francais : numero == 2 ? eLangue::Anglais : eLangue::Invalide);
            });
        }
    }
    connect(menuTri, &QMenu::aboutToShow, this, &FenDicoPersoQt::MetsAJourMenuTri);
}

// Run before each opening of the sort menu, to match its entries to the current entry and to the
// visible columns.
void FenDicoPersoQt::MetsAJourMenuTri()
{
    bool const plusieurs = ctrl && ctrl->PlusieursLanguesActives();
    // Changing the filter may take the current entry out of view, so the language entries are
    // enabled only if that entry passes validation. With one language the check is skipped.
    bool const peutQuitter = plusieurs && ctrl->ValideMotCourant();
    for (QAction *a : menuTri->actions()) {
        if (plusieurs && a->property("langue").isValid())
            a->setEnabled(peutQuitter);
        // The modification column is offered for sorting just while the entry list shows it.
        if (a->property("ColonneTri").isValid() &&
            a->data().value<VueListeMotsQt::eTypColonne>() == VueListeMotsQt::eColonneModifiay)
            a->setVisible(vueMots && !vueMots->isColumnHidden(VueListeMotsQt::eColonneModifiay));
    }
}

// Makes the menu show a sort decided elsewhere: it moves the ticks and remembers the two entries
// without sorting, so the list can call it after its own sort and start no loop.
void FenDicoPersoQt::MetsCriteresTri(int colonne, bool croissant)
{
    for (QAction *a : menuTri->actions()) {
        if (a->property("ColonneTri").isValid() && a->data().value<VueListeMotsQt::eTypColonne>() == colonne) {
            entreeColonneTri = a;
            if (!a->isChecked())
                a->setChecked(true);
        }
        if (a->property("ordreTri").isValid() && a->data().toBool() == croissant) {
            entreeOrdreTri = a;
            if (!a->isChecked())
                a->setChecked(true);
        }
    }
}

// Sorts by the remembered column and direction, and waits until both are known.
void FenDicoPersoQt::AppliqueTri()
{
    if (entreeColonneTri && entreeOrdreTri && vueMots)
        vueMots->TrieSelonColonne(entreeColonneTri->data().value<VueListeMotsQt::eTypColonne>(),
                                  entreeOrdreTri->data().toBool());
}

QToolButton *FenDicoPersoQt::DonneBoutonBarre(int identifiant) const
{
    // Null for a command that has no button in the toolbar.
    auto const it = boutonsBarre.find(identifiant);
    return it != boutonsBarre.end() ? it->second : nullptr;
}
