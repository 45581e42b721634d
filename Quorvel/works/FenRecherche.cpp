/*
 * Shows the results of an advanced search, or those for an unknown word, as a title bar, a folding
 * stack of criterion rows and two HTML viewers one above the other. AssocieCtrl ties the view to
 * one controller, hangs an observer on it and fills rows, title bar and pages from it; the
 * observer later reports new results to the count and the title bar. In the other direction, a
 * change to the rows or to their operator leads to PriseLanceRecherche, which builds a criteria
 * group from the rows and hands it to the controller. Page clicks set a flag that makes the next
 * launch store a history state first. A scroll position given by RetablisEtat waits until the page
 * reports that its script can run. The window and the library may both be null, so their uses are
 * guarded.
 */
#include "Quorvel/works/FenRecherche.h"

#include <cmath>

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QFontMetrics>
#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "Quorvel/application-core/Appli.h"
#include "Quorvel/cloud-sync/LocalisationApplication.h"
#include "Quorvel/dictionaries/CtrlBibliotheque.h"
#include "Quorvel/dictionaries/CtrlMotInconnu.h"
#include "Quorvel/dictionaries/CtrlRecherche.h"
#include "Quorvel/dictionaries/DistribueLienInterne.h"
#include "Quorvel/dictionaries/EtatRecherche.h"
#include "Quorvel/preferences/PrefsQt.h"
#include "Quorvel/works/CritereRechercheAffichee.h"
#include "Quorvel/works/DAfficheurHtmlAbstraitPourQuorvel.h"
#include "Quorvel/works/FenBibliotheque.h"
#include "Quorvel/works/FenOuvrageHTML.h"
#include "Quorvel/works/FenOuvrageListe.h"
#include "Quorvel/works/Imprimante.h"
#include "Quorvel/works/NettoyageOuvrage.h"
#include "libappcore/connector/RoutinesQuorvel.h"
#include "libcorekit/platform/FureteurExterne.h"
#include "libcorekit/settings/ParametresLien.h"
#include "libguikit/composites/DAlerte.h"
#include "libguikit/core/DComboBox.h"
#include "libguikit/core/DMiniSplitter.h"
#include "libguikit/core/RoutinesGeneralesQt.h"
#include "libnetkit/viewer/DAfficheurHtmlQtAbs.h"
#include "libparlance/definitions/ContenuConnexe.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/personal/PrefsLing.h"
#include "libparlance/searchcriteria/CtrlRechercheAvancee.h"
#include "libparlance/searchcriteria/DescriptionCritere.h"

namespace {

QString Tr(char const *texte) { return QString(UniChaine(TraduisPourApplication(texte))); }

// The association runs once at a time: what it sets off may lead back to it.
bool associationEnCours = false;

// The plain XML escape: a headword can never become markup.
QString EchappeXml(QString texte) { return texte.toHtmlEscaped(); }

// Reads a link's parameters from its query part, with or without the leading question mark: "?a=1"
// and "a=1" give the same result. SuisLien passes links whose scheme has been removed, which is
// why the mark usually comes first.
ParametresLien LisParametres(QString const &lien)
{
    // Only one leading mark is dropped; a question mark further on belongs to a value and stays.
    QString const requete = lien.startsWith(QLatin1Char('?')) ? lien.mid(1) : lien;
    return InterpreterQueryString(requete.toUtf8().toStdString(), true);
}

// The view's observer of its controller: both kinds of controller tell it
// when their results change.
class RechercheObservateur : public CtrlRechercheObserver, public CtrlMotInconnuObserver {
public:
    // AssocieCtrl makes a new one for each association and hands it over in a unique_ptr, so the
    // view keeps no pointer to it.
    explicit RechercheObservateur(FenRecherche *fenetre) : fenetre(fenetre) {}
    void ResultatsModifiays(CtrlRecherche *ctrl) override
    {
        if (fenetre)
            fenetre->ActualiseNombreResultats(ctrl);
    }
    // Launches and criterion changes need no reaction here, as the view updates its own title bar
    // when it launches a search.
    void RechercheLancay(CtrlRecherche *) override {}
    void CritereModifiay(CtrlRecherche *) override {}
    void MotInconnuMisAJour(CtrlMotInconnu *ctrl) override
    {
        if (fenetre)
            fenetre->ActualiseNombreResultats(ctrl);
    }

private:
    // A QPointer turns null by itself when the view is destroyed, so a notification that arrives
    // afterwards finds nothing to update instead of a dangling view.
    QPointer<FenRecherche> fenetre;
};

} // namespace

// Builds the widgets first and connects them last, so that setting initial values sets off none of
// the view's slots. Without a window the view still builds, but zoom, context menus, select-all
// and the shared splitter position stay unconnected.
FenRecherche::FenRecherche(FenBibliotheque *fenetre, CtrlBibliotheque *bibliotheque)
    : fenetre(fenetre), bibliotheque(bibliotheque)
{
    setObjectName(QStringLiteral("FenRecherche"));
    auto *const layout = new QVBoxLayout(this);
    RoutinesGeneralesQt::EnleveMargesDuLayout(layout);
    layout->setSpacing(0);

    // ---- Title bar ----
    barreTitre = new QFrame(this);
    barreTitre->setObjectName(QStringLiteral("BarreTitreRecherche"));
    barreTitre->setFixedHeight(35);
    barreTitre->setAutoFillBackground(true);
    barreTitre->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto *const grille = new QGridLayout(barreTitre);
    grille->setContentsMargins(0, 0, 0, 0);
    grille->setSpacing(QFontMetrics(font()).boundingRect(QStringLiteral(" ")).width());

    boutonRepli = new QPushButton(barreTitre);
    boutonRepli->setFlat(true);
    boutonRepli->setIcon(QIcon(QStringLiteral(":/Images/triangle_liste_ouvert.svg")));
    boutonRepli->setIconSize(QSize(10, 10));
    boutonRepli->setFocusPolicy(Qt::ClickFocus);
    boutonRepli->setToolTip(Tr("Replier les critères"));
    // ActualiseEntete shows the fold button once there are rows to fold.
    boutonRepli->hide();

    etiquetteNombre = new QLabel(barreTitre);
    QFont gras = font();
    gras.setBold(true);
    etiquetteNombre->setFont(gras);
    etiquetteLien = new QLabel(barreTitre);
    choixOperateur = new DComboBox(barreTitre);
    // Each entry carries its operator as item data, so PriseChangementOperateurLogique and
    // ReconstruisCriteres work with the operator's value and not with the position in the list.
    choixOperateur->addItem(Tr("un des"), static_cast<int>(eOperateur::kOu));
    choixOperateur->addItem(Tr("tous les"), static_cast<int>(eOperateur::kEt));
    // Done before the combo box is connected further down, so this first choice launches no
    // search.
    choixOperateur->setCurrentIndex(1);
    choixOperateur->hide();
    etiquetteCriteres = new QLabel(barreTitre);
    etiquetteCriteres->setTextFormat(Qt::RichText);
    // The Ignored policy keeps a long summary of criteria from forcing the window wider; the label
    // simply gets what column 5, the only one that stretches, has left.
    etiquetteCriteres->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);

    boutonAjout = new QPushButton(Tr("Ajouter un critère"), barreTitre);
    boutonAjout->setObjectName(QStringLiteral("BoutonCritereRecherche"));
    boutonAjout->setAutoDefault(false);
    menuAjout = new QMenu(this);
    menuAjout->setObjectName(QStringLiteral("MenuAjoutCritere"));
    // The menu is still empty here: RemplisMenuCriteres fills it when a controller is associated,
    // because its entries depend on the controller's language.
    boutonAjout->setMenu(menuAjout);
    boutonAjout->hide();
    boutonTermine = new QPushButton(Tr("Terminé"), barreTitre);
    boutonTermine->setObjectName(QStringLiteral("BoutonCritereRecherche"));
    boutonTermine->setAutoDefault(false);

    grille->setColumnMinimumWidth(0, 5);
    grille->addWidget(boutonRepli, 0, 1);
    grille->setColumnMinimumWidth(1, 20);
    grille->addWidget(etiquetteNombre, 0, 2);
    grille->addWidget(etiquetteLien, 0, 3);
    grille->addWidget(choixOperateur, 0, 4);
    grille->addWidget(etiquetteCriteres, 0, 5);
    grille->setColumnStretch(5, 1);
    grille->addWidget(boutonAjout, 0, 6);
    grille->addWidget(boutonTermine, 0, 7);
    grille->setColumnMinimumWidth(9, 5);
    layout->addWidget(barreTitre);

    // ---- Criteria area ----
    zoneCriteres = new QScrollArea(this);
    zoneCriteres->setFrameShape(QFrame::NoFrame);
    zoneCriteres->setWidgetResizable(true);
    zoneCriteres->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    zoneCriteres->setAutoFillBackground(true);
    zoneCriteres->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // With no rows the area takes no height; AjusteHauteurZone sets the height as rows come and
    // go.
    zoneCriteres->setFixedHeight(0);
    // Made without a parent because setWidget below gives it to the scroll area, which then owns
    // it.
    listeCriteres = new QWidget;
    listeCriteres->setObjectName(QStringLiteral("ListeDeroulanteRecherche"));
    layoutCriteres = new QVBoxLayout(listeCriteres);
    layoutCriteres->setContentsMargins(0, 0, 0, 0);
    layoutCriteres->setSpacing(0);
    layoutCriteres->setAlignment(Qt::AlignTop);
    layoutCriteres->setSizeConstraint(QLayout::SetMinAndMaxSize);
    zoneCriteres->setWidget(listeCriteres);
    layout->addWidget(zoneCriteres);
    separateurZone = new QFrame(this);
    separateurZone->setObjectName(QStringLiteral("Separateur"));
    separateurZone->setFixedHeight(1);
    separateurZone->hide();
    layout->addWidget(separateurZone);

    // ---- Viewers ----
    separateur = new DMiniSplitter(Qt::Vertical);
    separateur->setParent(this);
    separateur->setObjectName(QStringLiteral("SeparateurPrincipal"));
    WidgetRechercheAbstrait *const recherche = fenetre ? fenetre->DonneWidgetRecherche() : nullptr;
    afficheurPrincipal = CreeAfficheurHtml(separateur, recherche);
    afficheurSecondaire = CreeAfficheurHtml(separateur, recherche);
    Qt::ConnectionType const unique = Qt::UniqueConnection;
    // Set-up shared by both viewers. Either may be null if none could be made, and the rest of the
    // class tests for that before use.
    for (DAfficheurHtmlAbstraitPourQuorvel *afficheur : {afficheurPrincipal, afficheurSecondaire}) {
        if (!afficheur)
            continue;
        DAfficheurHtmlQtAbs *const widget = afficheur->PreteMoiEnWidget();
        afficheur->PrendsCheminContenu(RoutinesQuorvel::DonneCheminAffichageDictionnaires());
        afficheur->ActiveSelectionMotSurSimpleClic(true);
        afficheur->MetsIndicateurHote(false);
        widget->PrendsPoliceParDefaut(PrefsQt::Instance()->DonnePolice(9), false);
        // Keys typed in the web view go to the view inside it, not to this widget; the filter is
        // what lets eventFilter see Escape and input method events there.
        afficheur->InstalleEventFilterSurWebView(this);
        separateur->addWidget(widget);
        connect(widget, &DAfficheurHtmlQtAbs::SignalSelection, this, &FenRecherche::PriseSelectionChange, unique);
        if (fenetre) {
            // Zoom takes a round trip: the wheel is reported to the window, and the window's
            // SignalZoom then reaches both viewers, so they keep the same scale.
            connect(widget, &DAfficheurHtmlQtAbs::SignalRouletteZoom, fenetre, &FenBibliotheque::PriseZoomParLaRoulette,
                    unique);
            connect(widget, &DAfficheurHtmlQtAbs::SignalAfficheMenuContextuel, fenetre,
                    &FenBibliotheque::PriseAfficheMenuContextuelAfficheurHtml, unique);
            connect(fenetre, &FenBibliotheque::SignalZoom, widget, &DAfficheurHtmlQtAbs::PriseZoom, unique);
        }
    }
    if (afficheurPrincipal) {
        DAfficheurHtmlQtAbs *const principal = afficheurPrincipal->PreteMoiEnWidget();
        principal->setObjectName(QStringLiteral("AfficheurPrincipal"));
        principal->setAccessibleName(Tr("Définitions"));
        connect(principal, &DAfficheurHtmlQtAbs::SignalUrlChangay, this, &FenRecherche::PriseUrlChangay, unique);
        connect(principal, &DAfficheurHtmlQtAbs::SignalSimpleClic, this, &FenRecherche::PriseSimpleClic, unique);
        // This signal is the moment at which the waiting scroll position can be applied; see
        // PriseExecuteJavascriptSiNecessaire.
        connect(principal, &DAfficheurHtmlQtAbs::SignalJavascriptEstAccessible, this,
                &FenRecherche::PriseExecuteJavascriptSiNecessaire, unique);
        // When the window grows, the main viewer takes the extra height; the second one, with
        // factor 0, keeps its own.
        separateur->setStretchFactor(0, 1);
    }
    if (afficheurSecondaire) {
        DAfficheurHtmlQtAbs *const secondaire = afficheurSecondaire->PreteMoiEnWidget();
        secondaire->setObjectName(QStringLiteral("AfficheurSecondaire"));
        connect(secondaire, &DAfficheurHtmlQtAbs::SignalUrlChangay, this,
                &FenRecherche::PrisePanneauSecondaireLienCliquay, unique);
        if (fenetre)
            connect(fenetre, &FenBibliotheque::SignalSelectionnerTout, secondaire,
                    &DAfficheurHtmlQtAbs::PriseSelectionnerTout, unique);
        separateur->setStretchFactor(1, 0);
        // Hidden until MetsAJourDepuisCtrl finds related content to put in it.
        secondaire->hide();
    }
    layout->addWidget(separateur, 1);

    connect(choixOperateur, &QComboBox::currentIndexChanged, this, &FenRecherche::PriseChangementOperateurLogique,
            unique);
    connect(boutonRepli, &QPushButton::clicked, this, &FenRecherche::PriseAfficheCacheCriteres, unique);
    connect(boutonTermine, &QPushButton::clicked, this, &FenRecherche::PriseBoutonTerminay, unique);
    connect(menuAjout, &QMenu::triggered, this, &FenRecherche::PriseAjoutCritere, unique);
    connect(separateur, &QSplitter::splitterMoved, this, &FenRecherche::PriseSeparateurBouge, unique);
    if (fenetre) {
        // The splitter's state goes out through the window's signal and comes back by the next
        // connection, so whatever else listens to the window follows this splitter, and this view
        // also receives the state it has just sent.
        connect(this, &FenRecherche::SignalValeurSeparateurChangay, fenetre,
                &FenBibliotheque::SignalValeurSeparateurChangay, unique);
        connect(fenetre, &FenBibliotheque::SignalValeurSeparateurChangay, this,
                &FenRecherche::PriseValeurSeparateurChangay, unique);
        connect(fenetre, &FenModuleQt::SignalRetablissementDeFenetre, this,
                &FenRecherche::PriseRetablissementDeFenetre, unique);
        connect(this, &FenRecherche::SignalMetsAJourListeRemplacement, fenetre,
                &FenBibliotheque::PriseMetsAJourListeRemplacement, unique);
    }
}

FenRecherche::~FenRecherche()
{
    // The controllers outlive the view: they must no longer tell it anything.
    if (auto *const recherche = dynamic_cast<CtrlRecherche *>(ctrl))
        recherche->MetsObservateur(nullptr);
    else if (auto *const inconnu = dynamic_cast<CtrlMotInconnu *>(ctrl))
        inconnu->MetsObservateur(nullptr);
}

// Null when there is no controller or when it is of another kind, such as the one for unknown
// words. Methods that only make sense for a search use this as their test.
CtrlRecherche *FenRecherche::CtrlRechercheCourant() const { return dynamic_cast<CtrlRecherche *>(ctrl); }

// ---- OuvrageAbstrait ----

void FenRecherche::PrepareNouvelleRequete(CtrlDictionnaires *) {}

// Empties both viewers before they may be hidden, so that an old page does not flash up when the
// view is next shown.
void FenRecherche::Affiche()
{
    for (DAfficheurHtmlAbstraitPourQuorvel *afficheur : {afficheurPrincipal, afficheurSecondaire})
        if (afficheur) {
            afficheur->MetsPageVide();
            afficheur->PeutCacher();
        }
}

// Binds the view to a controller and shows its content. A null controller is ignored, and so is a
// call made while another association is running. Calling again with the same controller is
// allowed: it gets a fresh observer and the display is loaded again.
void FenRecherche::AssocieCtrl(CtrlDictionnaires *nouveau)
{
    if (associationEnCours || !nouveau)
        return;
    associationEnCours = true;
    if (nouveau != ctrl) {
        // The view follows one controller at a time.
        if (auto *const ancien = CtrlRechercheCourant())
            ancien->MetsObservateur(nullptr);
        else if (auto *const ancienInconnu = dynamic_cast<CtrlMotInconnu *>(ctrl))
            ancienInconnu->MetsObservateur(nullptr);
    }
    // The observer must be in place before MetsAJourDepuisCtrl, which asks the controller to
    // refresh: results announced during that refresh would otherwise never reach the count.
    ctrl = nouveau;
    if (auto *const recherche = CtrlRechercheCourant())
        recherche->MetsObservateur(std::make_unique<RechercheObservateur>(this));
    else if (auto *const inconnu = dynamic_cast<CtrlMotInconnu *>(ctrl))
        inconnu->MetsObservateur(std::make_unique<RechercheObservateur>(this));
    MetsAJourDepuisCtrl();
    if (isHidden())
        show();
    emit SignalMetsAJourListeRemplacement(ctrl);
    // Lowered only after the signal, so that a listener which leads back to AssocieCtrl is turned
    // away instead of starting over.
    associationEnCours = false;
}

// Loads everything the view shows from the controller: rows, second viewer, title bar, menu, then
// the main page. It runs under AssocieCtrl's guard and expects the observer to be set already.
void FenRecherche::MetsAJourDepuisCtrl()
{
    if (!ctrl)
        return;
    int const type = ctrl->DonneTypeOuvrage();
    if (type == QorvDefs::kDicoMotInconnu) {
        RetireTousLesCriteres();
    } else if (auto *const recherche = CtrlRechercheCourant()) {
        // A null criterion, or one that is not a group, makes the cast yield null and leaves the
        // rows as they are.
        std::shared_ptr<CritereRechercheAvancee> const critere = recherche->DonneCritere();
        if (auto const *groupe = dynamic_cast<CritereGroupeRechercheAvancee const *>(critere.get()))
            ReconstruisCriteres(*groupe);
    }
    // The refresh comes before the related content and the page data are read, so that both are
    // taken from the controller after it has brought itself up to date.
    ctrl->RafraichisSiNecessaire();
    auto *const inconnu = dynamic_cast<CtrlMotInconnu *>(ctrl);
    UniChaine const connexe = inconnu ? inconnu->DonneHTMLPrecisions() : UniChaine();
    // Only an unknown word can have related content. When it does, the second viewer appears and
    // the title bar gives way to it; otherwise the reverse.
    bool const avecConnexe = inconnu && !connexe.EstVide();
    if (afficheurSecondaire) {
        afficheurSecondaire->PreteMoiEnWidget()->setVisible(avecConnexe);
        if (avecConnexe) {
            afficheurSecondaire->PrendsXml(connexe);
            afficheurSecondaire->MetsForceRafraichissement(true);
        }
    }
    barreTitre->setVisible(!avecConnexe);
    if (!avecConnexe)
        ActualiseEntete();
    RemplisMenuCriteres(static_cast<eLangue>(ctrl->DonneOptionAffichage()));
    if (afficheurPrincipal) {
        // The XML is cleaned in this local variable before a viewer gets it.
        UniChaine xml = ctrl->DonneDonneesEtat();
        NettoieXmlOuvrage(xml);
        afficheurPrincipal->PrendsCheminContenu(RoutinesQuorvel::DonneCheminAffichageDictionnaires());
        afficheurPrincipal->PrendsXml(xml);
        // Asks for one notice when the page's script becomes reachable.
        // PriseExecuteJavascriptSiNecessaire switches it off again, so it has to be requested for
        // each page loaded.
        afficheurPrincipal->MetsAvertisLorsqueJavascriptEstAccessible(true);
    }
    // Comes last because the second viewer may just have been shown or hidden, and the splitter
    // shares its height among the visible panes.
    PriseRetablissementDeFenetre();
}

// Keeps the state for later instead of applying it: the page it belongs to is not loaded yet, so
// there is nothing to scroll. A null state or one of another kind changes nothing, not even the
// controller.
void FenRecherche::RetablisEtat(EtatAbstrait const *etat, CtrlDictionnaires *controleur)
{
    auto const *const recherche = dynamic_cast<EtatRecherche const *>(etat);
    if (!recherche)
        return;
    // A copy, so the caller may release its own state. It is used up by the next page that becomes
    // ready.
    etatEnAttente = std::make_unique<EtatRecherche>(*recherche);
    if (controleur)
        ctrl = controleur;
}

// Stores only the scroll position of the main viewer; a state that is not an EtatOuvrageHTML is
// left untouched.
void FenRecherche::MemoriseEtat(EtatAbstrait *etat, CtrlDictionnaires *)
{
    auto *const html = dynamic_cast<EtatOuvrageHTML *>(etat);
    if (html && afficheurPrincipal)
        html->Defilement = afficheurPrincipal->SauvegardeBarreDefilement(true, true);
}

UniChaine FenRecherche::DonneSelection()
{
    return afficheurPrincipal ? afficheurPrincipal->DonneSelectionTexte() : UniChaine();
}

bool FenRecherche::VueAFocus()
{
    return afficheurPrincipal && afficheurPrincipal->EstCeWebView(QApplication::focusWidget());
}

void FenRecherche::Imprime(QPrinter *imprimante)
{
    if (Imprimante *const service = Imprimante::Instance(2, QString()))
        service->ImprimeAfficheurHtml(imprimante, afficheurPrincipal, true);
}

// Opens the find bar of the page, already filled with the selected text. Not to be confused with
// the overload without arguments, which runs the criteria query.
void FenRecherche::PriseLanceRecherche(CstRecherche::eTypeRecherche type)
{
    if (afficheurPrincipal && afficheurPrincipal->PreteWidgetRecherche())
        afficheurPrincipal->PreteWidgetRecherche()->AfficheToi(type, afficheurPrincipal->DonneSelectionTexte());
}

void FenRecherche::NettoieRecherche()
{
    if (afficheurPrincipal && afficheurPrincipal->PreteWidgetRecherche())
        afficheurPrincipal->PreteWidgetRecherche()->NettoyerRecherche();
}

// While the criteria are on screen the focus goes to the last row, the one added most recently;
// with no rows, or with the area folded, it goes to the page.
void FenRecherche::MetsFocus(Qt::FocusReason raison)
{
    if (!rangees.empty() && zoneCriteres->isVisible())
        rangees.back()->setFocus(raison);
    else if (afficheurPrincipal)
        afficheurPrincipal->PreteMoiEnWidget()->setFocus(raison);
}

void FenRecherche::ExecuteJavaScript(UniChaine const &script)
{
    if (!afficheurPrincipal)
        return;
    afficheurPrincipal->DoitAfficher();
    afficheurPrincipal->EvalueJavaScript(QString(script));
}

// Deals with links to related content by opening a popover. False leaves any other action to the
// caller. True means the action was recognised, even if there was no window to show it or no
// context to produce its text.
bool FenRecherche::TraiteLienInterne(CtrlDictionnaires *, TypeAction action, ParametresLien const &parametres,
                                     ObjetMonoplateforme *source)
{
    if (action != kActionContenuConnexe)
        return false;
    ContextePerso const *const contexte = bibliotheque ? bibliotheque->DonneContextePerso() : nullptr;
    UniChaine const html =
        contexte ? libparlance::DonneHTMLPourAffichage(*contexte, parametres, false,
                                                       static_cast<OptionsXSL::eOptionPresentation>(3), false)
                 : UniChaine();
    // The source may be null or of another type; the popover's point then stays at (0, 0).
    auto const *const lienSource = dynamic_cast<SourceLienAfficheur const *>(source);
    QPoint point;
    if (lienSource && lienSource->Donne() && lienSource->Donne()->PreteMoiEnWidget()) {
        QWidget *const widget = lienSource->Donne()->PreteMoiEnWidget();
        point = widget->mapToGlobal(widget->pos());
    }
    if (fenetre)
        fenetre->PriseOuvrePopOverAvecHtml(parametres, QString(html), point);
    return true;
}

void FenRecherche::CacheBoutonInfo()
{
    if (fenetre)
        fenetre->PriseFermePopOver();
}

// Watches the web views. Escape does the same as the button that ends the search, and the event
// goes no further.
bool FenRecherche::eventFilter(QObject *objet, QEvent *evenement)
{
    if (evenement->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(evenement)->key() == Qt::Key_Escape) {
        PriseBoutonTerminay();
        evenement->accept();
        return true;
    }
    // Composed input, such as that of an input method, goes to the window's headword field instead
    // of the page, which has nowhere to write it. Without a window or a field the event takes its
    // normal course.
    if (evenement->type() == QEvent::InputMethod && fenetre)
        if (QWidget *const champ = fenetre->DonneChampVedette()) {
            // sendEvent delivers at once and does not take ownership, which is needed here because
            // the event still belongs to whoever sent it to the filter; postEvent would delete it.
            QApplication::sendEvent(champ, evenement);
            return true;
        }
    return OuvrageAbstrait::eventFilter(objet, evenement);
}

// ---- Criteria ----

void FenRecherche::RemplisMenuCriteres(eLangue langue)
{
    // Cleared before the context is tested, so without a context the menu is empty and does not
    // keep entries for a former language.
    menuAjout->clear();
    ContextePerso const *const contexte = bibliotheque ? bibliotheque->DonneContextePerso() : nullptr;
    if (!contexte)
        return;
    // Each language is one bit of the mask in Langues(): language value 2 gives bit 4, so a
    // criterion with mask 6 is offered and one with mask 3 is not. The modulo keeps the shift
    // below the 32 bits of the type, beyond which it would be undefined.
    unsigned const bit = 1u << (static_cast<unsigned>(langue) % 32u);
    for (DescriptionCritere const &d : PreteDescriptionsCritere(*contexte))
        if ((d.Langues() & bit) != 0) {
            QAction *const action = menuAjout->addAction(QString(UniChaine(LocaliserPourApplication(d.Nom()))));
            // The label is translated, so it cannot serve as a key; the identifier stored here is
            // what PriseAjoutCritere searches for.
            action->setData(QString(d.Ident()));
        }
}

// Finds the description again by its identifier instead of keeping a pointer in the menu entry, so
// the entry holds nothing that could outlive the catalogue. An identifier that is not found adds
// nothing.
void FenRecherche::PriseAjoutCritere(QAction *action)
{
    ContextePerso const *const contexte = bibliotheque ? bibliotheque->DonneContextePerso() : nullptr;
    if (!action || !contexte)
        return;
    UniChaine const ident(action->data().toString());
    for (DescriptionCritere const &d : PreteDescriptionsCritere(*contexte))
        if (d.Ident() == ident) {
            AjouteCritere(&d);
            return;
        }
}

void FenRecherche::AjouteCritere(DescriptionCritere const *description)
{
    if (!description)
        return;
    // The null criterion makes a blank row. The last argument is true only while the list is
    // empty, so it marks the first row; RetireCritereAffichay passes that mark on when the first
    // row goes.
    auto *const rangee = new CritereRechercheAffichee(*description, nullptr, bibliotheque, operateur, rangees.empty());
    AjouteCritereAffichay(rangee, true);
}

// Fits the area to its rows. With spacing 0, three rows take three times kHauteurPreferee, plus 2
// pixels for the lines between them, plus 1 extra; no rows give 0.
void FenRecherche::AjusteHauteurZone()
{
    int const n = static_cast<int>(rangees.size());
    separateurZone->setVisible(n > 0 && zoneCriteres->isVisible());
    // Beyond the limit the area keeps the height it had at the limit and scrolls, so nothing may
    // be fixed here, least of all the height of the list inside.
    if (n > kNbRangeesVisibles)
        return;
    int const hauteur = n > 0 ? CritereRechercheAffichee::kHauteurPreferee * n + (n - 1) * (1 + layoutCriteres->spacing()) + 1
                              : 0;
    zoneCriteres->setFixedHeight(hauteur);
    listeCriteres->setMinimumHeight(hauteur);
    listeCriteres->setMaximumHeight(n > kNbRangeesVisibles ? QWIDGETSIZE_MAX : hauteur);
}

// Takes in a row, from the user or from ReconstruisCriteres. With lancer true the row gets the
// focus, is scrolled into view and the search runs; with false it is only shown, because the
// controller already holds the query it comes from.
void FenRecherche::AjouteCritereAffichay(CritereRechercheAffichee *rangee, bool lancer)
{
    connect(rangee, &CritereRechercheAffichee::BoutonSuppressionCliquee, this, &FenRecherche::PriseSupprimeCritere);
    connect(this, &FenRecherche::ChangementOperateurLogique, rangee,
            &CritereRechercheAffichee::PriseChangeOperateurLogique);
    // A lambda because the slot has an overload and returns a value; giving this as the context
    // ends the connection along with the view.
    connect(rangee, &CritereRechercheAffichee::RecherchePrete, this, [this] { PriseLanceRecherche(); });
    // A line goes before every row but the first, so three rows make five layout items: row, line,
    // row, line, row. RetireCritereAffichay relies on this alternation.
    if (layoutCriteres->count() > 0) {
        auto *const ligne = new QFrame(listeCriteres);
        ligne->setFrameShape(QFrame::HLine);
        ligne->setFixedHeight(1);
        QPalette palette = ligne->palette();
        palette.setColor(QPalette::Window, QColor(236, 238, 237));
        ligne->setPalette(palette);
        layoutCriteres->addWidget(ligne);
    }
    rangee->setParent(listeCriteres);
    layoutCriteres->addWidget(rangee);
    rangees.push_back(rangee);
    // The area grows up to eight rows, then scrolls.
    if (rangees.size() > kNbRangeesVisibles)
        listeCriteres->setMaximumHeight(QWIDGETSIZE_MAX);
    // Adding a row also unfolds the area. It must be shown before AjusteHauteurZone, which shows
    // the separator only if the area is visible.
    zoneCriteres->show();
    AjusteHauteurZone();
    // Changing a widget's parent hides it, so the row must be shown explicitly.
    rangee->show();
    if (lancer) {
        rangee->setFocus(Qt::OtherFocusReason);
        zoneCriteres->ensureWidgetVisible(rangee);
        PriseLanceRecherche();
    }
}

void FenRecherche::PriseSupprimeCritere()
{
    // sender() is set only while a signal is being delivered, so a direct call to this slot does
    // nothing.
    if (auto *const rangee = qobject_cast<CritereRechercheAffichee *>(sender()))
        RetireCritereAffichay(rangee, true);
}

// Takes out a row together with one neighbouring line, so that rows and lines still alternate. A
// row that is not in the list is ignored, which makes a second removal harmless.
void FenRecherche::RetireCritereAffichay(CritereRechercheAffichee *rangee, bool lancer)
{
    auto const trouve = std::find(rangees.begin(), rangees.end(), rangee);
    if (trouve == rangees.end())
        return;
    int const index = layoutCriteres->indexOf(rangee);
    // The line before the row goes with it: for the middle of three rows, at index 2, that is item
    // 1. The first row, at index 0, has none before it and takes the one after, also item 1. A
    // lone row has no line at all.
    QLayoutItem *ligne = nullptr;
    if (index > 0)
        ligne = layoutCriteres->itemAt(index - 1);
    else if (index + 1 < layoutCriteres->count())
        ligne = layoutCriteres->itemAt(index + 1);
    rangees.erase(trouve);
    // The row now in front may have been second until now, so it is told that it is the first.
    if (!rangees.empty())
        rangees.front()->MetsPremier(true);
    if (ligne && ligne->widget()) {
        QWidget *const w = ligne->widget();
        layoutCriteres->removeWidget(w);
        w->deleteLater();
    }
    layoutCriteres->removeWidget(rangee);
    // Hidden at once because deletion waits for the event loop. It has to wait: the removal may
    // have been asked for by the row's own signal, and deleting it here would destroy the sender
    // while it is still emitting.
    rangee->hide();
    rangee->deleteLater();
    if (rangees.size() <= kNbRangeesVisibles)
        AjusteHauteurZone();
    // Removing the last row launches too, with a group that holds no criteria.
    if (lancer)
        PriseLanceRecherche();
}

// Ends because each call removes the front row from the list. No search is launched, whatever the
// number of rows.
void FenRecherche::RetireTousLesCriteres()
{
    while (!rangees.empty())
        RetireCritereAffichay(rangees.front(), false);
    // Needed even when there was no row to remove, so that the area is sure to be back at height
    // 0.
    AjusteHauteurZone();
}

// Makes the rows match a group that comes from the controller, without launching a search.
void FenRecherche::ReconstruisCriteres(CritereGroupeRechercheAvancee const &groupe)
{
    std::shared_ptr<CritereGroupeRechercheAvancee> const actuelle = ConstruisRequete();
    // When the rows already express this group they are kept, and with them the focus and cursor
    // of a user who is typing in one; this is the case after a search launched from the rows.
    if (actuelle && *actuelle == groupe)
        return;
    ContextePerso const *const contexte = bibliotheque ? bibliotheque->DonneContextePerso() : nullptr;
    // Silences this view's own signals during the rebuild. The former value is kept and put back
    // at the end, since a caller may have blocked them already.
    bool const bloques = blockSignals(true);
    RetireTousLesCriteres();
    if (groupe.TypeOperateurLogique() != eOperateur::kAucun) {
        // The operator is settled before the rows are made, since each receives it when
        // constructed. An operator the combo box lacks gives index -1 and leaves both the box and
        // the member unchanged, so they agree.
        int const index = choixOperateur->findData(static_cast<int>(groupe.TypeOperateurLogique()));
        if (index >= 0) {
            // Blocking the view does not silence the combo box, whose change would run
            // PriseChangementOperateurLogique and so launch a search.
            QSignalBlocker const bloqueur(choixOperateur);
            choixOperateur->setCurrentIndex(index);
            operateur = groupe.TypeOperateurLogique();
        }
    }
    if (contexte) {
        ListeDescriptionsCritere const &catalogue = PreteDescriptionsCritere(*contexte);
        for (std::shared_ptr<CritereRechercheAvancee> const &critere : groupe.DonneCriteres()) {
            if (!critere)
                continue;
            // A criterion the catalogue no longer offers has no row.
            DescriptionCritere const *description = nullptr;
            for (DescriptionCritere const &d : catalogue)
                if (d.Ident() == critere->Ident()) {
                    description = &d;
                    break;
                }
            if (!description)
                continue;
            // A criterion that is not a simple one gives a null pointer here, and its row starts
            // blank like one the user has just added.
            auto const simple = std::dynamic_pointer_cast<CritereSimpleRechercheAvancee>(critere);
            AjouteCritereAffichay(
                new CritereRechercheAffichee(*description, simple, bibliotheque, operateur, rangees.empty()), false);
        }
    }
    blockSignals(bloques);
    ActualiseEntete();
}

// Gathers the rows into a new group under the current operator, and keeps it in requete as well.
// The group is new each time, so one already handed to the controller gains no criteria from here.
// Null only when the controller is not a search.
std::shared_ptr<CritereGroupeRechercheAvancee> FenRecherche::ConstruisRequete()
{
    if (!CtrlRechercheCourant())
        return nullptr;
    requete = std::make_shared<CritereGroupeRechercheAvancee>(operateur);
    for (CritereRechercheAffichee *rangee : rangees)
        requete->AjouteCritere(rangee->DonneCritere());
    return requete;
}

// Runs the query described by the rows. Returns false without a search controller, true when the
// same query already has its data, and otherwise what the controller's refresh returns.
bool FenRecherche::PriseLanceRecherche()
{
    // A click in the page since the last launch means the user was reading those results, so they
    // are stored in the history before being replaced. Without a click, successive edits of the
    // criteria leave no trail of states.
    if (clique && bibliotheque) {
        bibliotheque->MemoriseEtatDictionnaires();
        clique = false;
    }
    CtrlRecherche *const recherche = CtrlRechercheCourant();
    if (!recherche)
        return false;
    // Cannot be null here, because the search controller was tested just above; the comparison
    // below depends on that. A query that is the same but has no data yet is launched all the
    // same.
    std::shared_ptr<CritereGroupeRechercheAvancee> const nouvelle = ConstruisRequete();
    std::shared_ptr<CritereRechercheAvancee> const actuelle = recherche->DonneCritere();
    // The same query again: nothing to run.
    if (actuelle && *actuelle == *nouvelle && !recherche->DonneDonneesEtat().EstVide())
        return true;
    recherche->LanceRechercheAvancee(nouvelle);
    if (bibliotheque)
        bibliotheque->AjouteRequeteRecente(RequeteBibliotheque(nouvelle, bibliotheque->DonneLangueCourante()));
    ActualiseEntete();
    emit SignalNouvelleRechercheLancay();
    return recherche->RafraichisSiNecessaire();
}

void FenRecherche::PriseChangementOperateurLogique(int index)
{
    // Set before anything else, because both the title bar and ConstruisRequete, by way of the
    // launch, work from the current operator.
    operateur = static_cast<eOperateur>(choixOperateur->itemData(index).toInt());
    emit ChangementOperateurLogique(operateur);
    ActualiseEntete();
    PriseLanceRecherche();
}

void FenRecherche::PriseAfficheCacheCriteres()
{
    // isHidden tells whether the area itself was folded, whereas isVisible would also be false
    // when the whole window is out of sight. The variable keeps the state before the switch, so
    // the lines below read it the other way round.
    bool const visible = !zoneCriteres->isHidden();
    zoneCriteres->setVisible(!visible);
    separateurZone->setVisible(!visible && !rangees.empty());
    boutonRepli->setToolTip(visible ? Tr("Déplier les critères") : Tr("Replier les critères"));
    ActualiseEntete();
}

// ---- Title bar ----

void FenRecherche::ActualiseEntete()
{
    // Chooses among four displays: rows unfolded show their number, with the operator if there are
    // several; rows folded show the query as a summary; an unknown word shows the text typed; and
    // with nothing to show, texts and fold button are absent.
    bool const motInconnu = ctrl && ctrl->DonneTypeOuvrage() == QorvDefs::kDicoMotInconnu;
    auto *const recherche = CtrlRechercheCourant();
    auto *const inconnu = dynamic_cast<CtrlMotInconnu *>(ctrl);
    boutonAjout->show();
    boutonRepli->hide();
    QString resume;
    if (recherche)
        resume = recherche->DonneCritereEntreGuillemets();
    QString lien;
    bool const zoneVisible = !zoneCriteres->isHidden();
    // Called only where the text is needed. The wording turns plural from two results on, so the
    // title bar has to be updated whenever the count changes.
    auto const texteLien = [&] {
        bool const avecLangue = bibliotheque && bibliotheque->DonneContextePerso() &&
                                bibliotheque->DonneContextePerso()->DonnePrefs().LanguesActives() == 6u;
        int const n = ctrl ? ctrl->DonneNoSelection() : 0;
        QString texte = CtrlRecherche::DonneEtiquetteObtenusAvec(nullptr, avecLangue, n > 1,
                                                                  ctrl ? ctrl->DonneLangue() : eLangue::Francais);
        return texte;
    };
    int const n = static_cast<int>(rangees.size());
    if (n > 0) {
        lien = texteLien();
        boutonRepli->show();
    }
    QString criteres;
    // Having no rows counts as unfolded, even if the area is hidden, since there is nothing to
    // unfold.
    if (zoneVisible || n == 0) {
        boutonRepli->setIcon(QIcon(QStringLiteral(":/Images/triangle_liste_ouvert.svg")));
        boutonRepli->setIconSize(QSize(10, 10));
        if (n >= 1) {
            criteres = CtrlRecherche::DonneEtiquetteCriteres(n);
            // A single row has nothing to be combined with, so the operator appears from two rows
            // on.
            choixOperateur->setVisible(n > 1 && zoneVisible);
        } else if (motInconnu) {
            choixOperateur->hide();
            boutonAjout->hide();
            lien = texteLien();
            // Decoding comes before escaping: a typed "%3Cb%3E" becomes "<b>" and then
            // "&lt;b&gt;", which the label shows literally. The other way round, the decoded tag
            // would reach a rich text label as markup.
            criteres = inconnu ? EchappeXml(QUrl::fromPercentEncoding(QString(inconnu->DonneTexteSaisi()).toUtf8()))
                               : QString();
        } else {
            boutonRepli->hide();
            choixOperateur->hide();
        }
    } else {
        boutonRepli->setIcon(QIcon(QStringLiteral(":/Images/triangle_liste_ferme.svg")));
        boutonRepli->setIconSize(QSize(9, 9));
        // The summary contains words the user typed and the label interprets rich text, hence the
        // escape.
        criteres = EchappeXml(resume);
        choixOperateur->hide();
    }
    // Clears both texts when they would introduce nothing: an unknown word with no text, or a
    // hidden area whose query has an empty summary.
    if ((inconnu && inconnu->DonneTexteSaisi().EstVide()) || (resume.isEmpty() && !zoneVisible && !motInconnu)) {
        lien.clear();
        criteres.clear();
    }
    etiquetteLien->setText(lien);
    texteCriteres = criteres;
    etiquetteCriteres->setText(criteres);
}

// Called by the observer when results change. Another controller than the one followed is ignored,
// so a late notice cannot put its count over the current one.
void FenRecherche::ActualiseNombreResultats(CtrlDictionnaires *controleur)
{
    if (controleur != ctrl)
        return;
    auto *const recherche = dynamic_cast<CtrlRecherche *>(controleur);
    QString texte;
    if (recherche) {
        texte = CtrlRecherche::DonneEtiquetteNbResultats(recherche, false);
    } else if (controleur) {
        int const n = controleur->DonneNoSelection();
        // Shares the wording of the list view for a count of 1 or more; zero has a text of its
        // own.
        texte = n > 0 ? QString(FenOuvrageListe::TexteCardinalite(n)) : Tr("Aucun résultat");
    }
    etiquetteNombre->setText(texte);
    // Comes before the accessible name, which is put together from the labels this call updates.
    ActualiseEntete();
    // The title bar is spread over several widgets; the fold button's name joins them into one
    // sentence for a screen reader, and is built only when an accessibility client is active.
    if (QAccessible::isActive())
        boutonRepli->setAccessibleName(texte + QLatin1Char(' ') + etiquetteLien->text() + QLatin1Char(' ') +
                                       (choixOperateur->isVisible() ? choixOperateur->currentText() : QString()) +
                                       QLatin1Char(' ') + etiquetteCriteres->text());
    emit SignalNouvelleCardinalitay();
}

// ---- Leaving, stopping ----

void FenRecherche::PriseBoutonTerminay()
{
    // The page and its query are stored before the search is stopped and the view left, so the
    // user can come back to them.
    if (bibliotheque) {
        bibliotheque->MemoriseEtatDictionnaires();
        bibliotheque->AjouteRequeteRecente(bibliotheque->DonneRequeteCourante());
    }
    // The state has just been stored; a flag left up would make the next launch store once more.
    clique = false;
    if (CtrlRecherche *const recherche = CtrlRechercheCourant())
        recherche->Interromps();
    EtatAbstrait *const retour = bibliotheque ? bibliotheque->DonneDernierEtat() : nullptr;
    if (retour) {
        if (Appli *const appli = Appli::Instance())
            appli->AfficheEtatDictionnaires(retour, false);
        // Released only after it has been displayed; retour must not be used beyond this point.
        retour->Libere();
    } else if (fenetre && bibliotheque) {
        // No page to come back to: the definitions of the current headword.
        bibliotheque->ChoisisOuvrageDansListe(QorvDefs::kDicoDefinitions);
    }
}

// Stops the search but stays in the view with what has been found, unlike PriseBoutonTerminay,
// which stops and leaves.
void FenRecherche::PriseInterrompreRecherche()
{
    if (CtrlRecherche *const recherche = CtrlRechercheCourant())
        recherche->InterromptRechercheParUtilisateur();
}

void FenRecherche::PriseSimpleClic()
{
    if (fenetre)
        fenetre->PriseFermePopOver();
    // Marks the results as having been used; the next PriseLanceRecherche sees this and stores
    // them in the history before replacing them.
    clique = true;
    if (bibliotheque)
        bibliotheque->AjouteRequeteRecente(bibliotheque->DonneRequeteCourante());
}

void FenRecherche::PriseSelectionChange(QString const &selection)
{
    if (!ctrl)
        return;
    // The controller gets the selected words before the signal goes out, since the signal carries
    // only the controller and a receiver has to find them there.
    ctrl->MetsListeMots(nullptr, UniChaine(selection), UniChaine(), 0);
    emit SignalMetsAJourListeRemplacement(ctrl);
}

// ---- Links ----

void FenRecherche::SuisLien(QString const &texte, DAfficheurHtmlAbstraitPourQuorvel *source)
{
    // Common path for internal links from both viewers. A link without a known action is dropped,
    // and so is any link when there is no window, which the dispatch at the end dereferences.
    ParametresLien const parametres = LisParametres(texte);
    TypeAction const action = TypeActionAvecParametres(parametres);
    if (action == kActionAucune || !fenetre)
        return;
    // Encyclopedia content comes from outside, so the user is asked first. Any answer other than
    // Continue, closing the dialog included, abandons the link.
    if (action == kActionChangementContenu && DonneTypeOuvragePourLien(parametres) == QorvDefs::kDicoEncyclopedie) {
        DAlerteInfo const question(
            DAlerteInfo::kInformation, UniChaine(TraduisPourApplication("Accès à Wikipédia")),
            UniChaine(TraduisPourApplication(
                "Wikipédia est une encyclopédie en ligne dont Brenmar ne contrôle pas le contenu.")),
            UniChaine());
        DDialogue::eBoutons const reponse = DAlerteRappel(
            this, question, DDialogue::StockeurNePlusMAviser, UniChaine(u"AvertissementWikipedia"),
            DDialogue::kBoutonContinuer | DDialogue::kBoutonAnnuler, DDialogue::kBoutonContinuer, DDialogue::kBoutonAnnuler);
        if (reponse != DDialogue::kBoutonContinuer)
            return;
        source = afficheurSecondaire;
    }
    // The wrapper carries the viewer the link came from; TraiteLienInterne looks for this very
    // type to decide where its popover goes.
    DistribueLienInterne(action, parametres, *fenetre, ctrl, new SourceLienAfficheur(source));
}

// Web addresses leave for the browser; anything else is taken as an internal link. QUrl gives the
// scheme in lower case, so "HTTP" is recognised as well.
void FenRecherche::PriseUrlChangay(QUrl const &url)
{
    QString const schema = url.scheme();
    if (schema == QLatin1String("http") || schema == QLatin1String("https")) {
        RoutinesGeneralesQt::LanceFureteurExterne(DonneContexteLocalisationApplication(), DonneLocaleApplication(),
                                                  url, true);
        return;
    }
    // Without its scheme, a link such as "x:?a=1" becomes "?a=1", the form LisParametres accepts.
    // The encoded form is kept so that an "&" written as %26 inside a value is not taken for a
    // separator.
    SuisLien(QString::fromUtf8(url.toEncoded(QUrl::RemoveScheme)), afficheurPrincipal);
}

void FenRecherche::PrisePanneauSecondaireLienCliquay(QUrl const &url)
{
    QString const schema = url.scheme();
    if (schema == QLatin1String("http") || schema == QLatin1String("https")) {
        RoutinesGeneralesQt::LanceFureteurExterne(DonneContexteLocalisationApplication(), DonneLocaleApplication(),
                                                  url, false);
        return;
    }
    // Same treatment as in the main viewer, but the second viewer is named as the source.
    SuisLien(QString::fromUtf8(url.toEncoded(QUrl::RemoveScheme)), afficheurSecondaire);
}

// ---- Splitter and scroll position ----

void FenRecherche::PriseRetablissementDeFenetre()
{
    // Applies the stored splitter position. With none stored, the main viewer gets 70 percent and
    // the second 30: a height of 501 gives 351 and 150 after rounding.
    QByteArray const etat =
        PrefsQt::Instance()->DonneValeur(0, UniChaine(QString::fromLatin1(kCleSeparateur)), QByteArray()).toByteArray();
    if (etat.isEmpty()) {
        int const hauteur = separateur->height();
        separateur->setSizes({static_cast<int>(std::lround(hauteur * 0.7)), static_cast<int>(std::lround(hauteur * 0.3))});
    } else {
        separateur->restoreState(etat);
    }
}

void FenRecherche::PriseSeparateurBouge() { emit SignalValeurSeparateurChangay(separateur->saveState()); }

void FenRecherche::PriseValeurSeparateurChangay(QByteArray etat) { separateur->restoreState(etat); }

// Runs when the page's script can be reached, the first moment at which a scroll position can be
// restored.
void FenRecherche::PriseExecuteJavascriptSiNecessaire()
{
    if (!afficheurPrincipal)
        return;
    // Repainting is held back so that the page is not first seen at its top and then jumping; it
    // must be turned on again on the way out, or the view would stay frozen.
    setUpdatesEnabled(false);
    // Moving the state out empties etatEnAttente, so a position is applied once and a later page
    // does not inherit it. With nothing waiting, the page stays where it is.
    if (std::unique_ptr<EtatRecherche> const etat = std::move(etatEnAttente))
        afficheurPrincipal->RestaureBarreDefilement(etat->Defilement, false);
    // One notice per page is enough; MetsAJourDepuisCtrl asks for it again with the next one.
    afficheurPrincipal->MetsAvertisLorsqueJavascriptEstAccessible(false);
    setUpdatesEnabled(true);
}
