/*
 * Shows one dictionary work as two side-by-side HTML viewers, the main page on the left and a
 * secondary column of definitions or details on the right. AssocieCtrl takes the work's
 * controller, loads its page and then fills the column, which waits for the main page's load to
 * end or for a timer. Clicked links become parameters and an action, go through Distribue, and may
 * come back to TraiteLienInterne. A state to restore stays in etatEnAttente until the new page's
 * scripts can be reached, so it has to be set before AssocieCtrl loads the page. The option
 * widgets write the preferences and send scripts to the pages already open.
 */
#include "Quorvel/dictionaries/CtrlBibliotheque.h"
#include "Quorvel/works/FenOuvrageHTML.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QDrag>
#include <QDragEnterEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QScreen>
#include <QVBoxLayout>

#include "Quorvel/cloud-sync/LocalisationApplication.h"
#include "Quorvel/dictionaries/CtrlConjugaison.h"
#include "Quorvel/dictionaries/DistribueLienInterne.h"
#include "Quorvel/dictionaries/EtatAbstrait.h"
#include "Quorvel/works/FenBibliotheque.h"
#include "Quorvel/online-account/TextesInfobulles.h"
#include "Quorvel/preferences/Prefs.h"
#include "Quorvel/preferences/PrefsQt.h"
#include "Quorvel/works/DAfficheurDefsOuLocs.h"
#include "Quorvel/shell-windows/DMenuAvecOuvrages.h"
#include "Quorvel/works/Imprimante.h"
#include "Quorvel/works/AccessibiliteOuvrages.h"
#include "Quorvel/works/DAfficheurHtmlAbstraitPourQuorvel.h"
#include "Quorvel/shell-windows/FenModuleQt.h"
#include "Quorvel/works/ListeAfficheursHtml.h"
#include "Quorvel/works/NettoyageOuvrage.h"
#include "Quorvel/works/FichiersLiensOuvrage.h"
#include "Quorvel/works/OuvertureLiensOuvrage.h"
#include "Quorvel/works/ScriptsOuvrage.h"
#include "libappcore/connector/RoutinesQuorvel.h"
#include "libcorekit/platform/FureteurExterne.h"
#include "libcorekit/settings/ParametresLien.h"
#include "libcorekit/settings/RoutinesHTML.h"
#include "libguikit/composites/DAlerte.h"
#include "libguikit/core/AccessibiliteQt.h"
#include "libguikit/core/DComboBox.h"
#include "libguikit/core/DMenuAction.h"
#include "libguikit/core/DMiniSplitter.h"
#include "libguikit/core/RoutinesGeneralesQt.h"
#include "libnetkit/viewer/DAfficheurHtmlQtAbs.h"
#include "libparlance/articles/XMLGenerateurOuvrage.h"
#include "libparlance/constants/ClesAffichageArticles.h"
#include "libparlance/definitions/XMLGenerateurDefinitions.h"
#include "libparlance/definitions/ContenuConnexe.h"
#include "libparlance/types/InterfaceRovavo.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/personal/PrefsLing.h"
#include "libparlance/text/IdentificationMots.h"

SourceLienAfficheur::~SourceLienAfficheur() = default;

namespace {

// Plain int copies of the dictionary types, since the type of a work is handled as an int
// throughout this code and -1 stands for no work.
constexpr int kTypeSynonymes = QorvDefs::kDicoSynonymes;
constexpr int kTypeAntonymes = QorvDefs::kDicoAntonymes;
constexpr int kTypeDefinitions = QorvDefs::kDicoDefinitions;
constexpr int kTypeMotInconnu = QorvDefs::kDicoMotInconnu;

// The key or text is read as UTF-8, so a literal with accents keeps its characters.
UniChaine Cle(char const *texte)
{
    return UniChaine(QString::fromUtf8(texte));
}

bool EstSynonymesOuAntonymes(int type)
{
    return type == kTypeSynonymes || type == kTypeAntonymes;
}

std::string EnUTF8(QString const &texte)
{
    return texte.toUtf8().toStdString();
}

// A link's parameters; "scheme:?a=b" is a query too.
ParametresLien LisParametres(QString const &lien)
{
    // A leading question mark is dropped before the parameters are read, so "?id=4" and "id=4"
    // give the same result. Callers can therefore pass either a stored link or the rest of a URL
    // whose scheme was removed.
    return InterpreterQueryString(EnUTF8(lien.startsWith(QLatin1Char('?')) ? lien.mid(1) : lien), true);
}

// The text of a state's page data after its marker (the whole text when the
// marker is absent), without markup.
UniChaine TexteApresBalise(UniChaine texte, UniChaine const &balise)
{
    int const position = AccessibiliteQt::TrouvePosPremiereOccurence(texte, balise);
    // A position of 0 or less removes nothing; the test also keeps a negative result from becoming
    // a huge unsigned count in the cast.
    if (position > 0)
        texte.EnleveDebut(static_cast<unsigned int>(position));
    texte.NettoieHTML();
    return texte;
}

// The voice codes the pages' scripts expect, by the accent numbers held as item data in the voice
// combos. Accent 2 has no case of its own and takes the default, so 2 gives "FR", as would any
// number outside 1, 3 and 4.
QString CodeAccent(int accent)
{
    switch (accent) {
    case 1:
        return QStringLiteral("QC");
    case 3:
        return QStringLiteral("NA");
    case 4:
        return QStringLiteral("UK");
    default:
        return QStringLiteral("FR");
    }
}

// A check-box state as an option's value; -1 for a state that is none of
// Qt's three.
int ValeurCase(int etat, int siCoche, int siDecoche)
{
    // The caller gives both values, so the same helper serves boxes that show and boxes that hide.
    // With siCoche 0 and siDecoche 1, a checked box (2) gives 0 and an unchecked one (0) gives 1.
    // The partial state 1 counts as checked.
    if (etat == 0)
        return siDecoche;
    if (etat == 1 || etat == 2)
        return siCoche;
    return -1;
}

} // namespace

// Builds both viewers, the option widgets and the menus, then wires them to the window. The window
// may be null: every connection to it is guarded, and the search widget is then null too.
FenOuvrageHTML::FenOuvrageHTML(FenBibliotheque *fenetre) : fenetre(fenetre)
{
    auto *const layout = new QVBoxLayout(this);
    RoutinesGeneralesQt::EnleveMargesDuLayout(layout);

    separateur = new DMiniSplitter(Qt::Horizontal);
    separateur->setParent(this);
    separateur->setObjectName(QStringLiteral("SeparateurPrincipal"));

    // A move of the handle leaves through SignalValeurSeparateurChangay to the window, whose own
    // signal brings the position back to each connected view. The return path uses restoreState,
    // which does not emit splitterMoved, so the exchange does not loop.
    connect(separateur, &QSplitter::splitterMoved, this, &FenOuvrageHTML::PriseSeparateurBouge, Qt::UniqueConnection);
    if (fenetre) {
        connect(this, &FenOuvrageHTML::SignalValeurSeparateurChangay, fenetre,
                &FenBibliotheque::SignalValeurSeparateurChangay, Qt::UniqueConnection);
        connect(fenetre, &FenBibliotheque::SignalValeurSeparateurChangay, this,
                &FenOuvrageHTML::PriseValeurSeparateurChangay, Qt::UniqueConnection);
        connect(fenetre, &FenBibliotheque::SignalNouvelleRecherche, this, &FenOuvrageHTML::PriseNouvelleRecherche,
                Qt::UniqueConnection);
    }

    conteneurGauche = new QWidget(separateur);
    layoutGauche = new QVBoxLayout(conteneurGauche);
    RoutinesGeneralesQt::EnleveMargesDuLayout(layoutGauche);

    // The same search widget is handed to both viewers, which is why PriseLanceRecherche clears
    // one side before it opens the search on the other.
    WidgetRechercheAbstrait *const recherche = fenetre ? fenetre->DonneWidgetRecherche() : nullptr;
    afficheurPrincipal = CreeAfficheurHtml(conteneurGauche, recherche);
    // The list of viewers is what DiffuseScript and the font update in AssocieCtrl go through. A
    // viewer left out of it would miss option changes.
    listeAfficheurs = std::make_unique<ListeAfficheursHtml>();
    DAfficheurHtmlQtAbs *const principal = afficheurPrincipal ? afficheurPrincipal->PreteMoiEnWidget() : nullptr;
    if (principal) {
        principal->setMinimumWidth(DonneLargeurMinimaleAfficheur(false));
        principal->PrendsPoliceParDefaut(PrefsQt::Instance()->DonnePolice(9), false);
        afficheurPrincipal->MetsIndicateurHote(true);
        afficheurPrincipal->PrendsCheminContenu(UniChaine(QStringLiteral(":/images")));
        principal->setObjectName(QStringLiteral("AfficheurPrincipal"));
        afficheurPrincipal->MetsAttributSurWebView(Qt::WA_InputMethodEnabled, true);
        if (fenetre)
            connect(fenetre, &FenBibliotheque::SignalFermerDialogueRecherche, this,
                    &FenOuvrageHTML::FermeRechercheAfficheurPrincipal, Qt::UniqueConnection);
        listeAfficheurs->AjouteAfficheur(afficheurPrincipal);
        // Asks for the signal that the page's scripts can be reached;
        // PriseExecuteJavascriptSiNecessaire depends on it to replay a pending state.
        afficheurPrincipal->MetsAvertisLorsqueJavascriptEstAccessible(true);
        layoutGauche->addWidget(principal, 1);
    }

    conteneurDroit = new QWidget(separateur);
    auto *const layoutDroit = new QVBoxLayout(conteneurDroit);
    RoutinesGeneralesQt::EnleveMargesDuLayout(layoutDroit);
    panneauSecondaire = new DAfficheurDefsOuLocs(DonneContextePerso(), 0, conteneurDroit, recherche);
    // The column's viewer may be null even though its panel exists, so the code below tests it
    // separately from the panel.
    DAfficheurHtmlAbstraitPourQuorvel *const secondaire = panneauSecondaire->DonneAfficheur();
    if (secondaire) {
        secondaire->PreteMoiEnWidget()->PrendsPoliceParDefaut(PrefsQt::Instance()->DonnePolice(9), false);
        secondaire->PreteMoiEnWidget()->setMinimumWidth(DonneLargeurMinimaleListe());
        secondaire->ActualiserPolitiqueBarreDefilement(eOrientationHorizontale, ePolitiqueJamais);
    }
    panneauSecondaire->setObjectName(QStringLiteral("AfficheurSecondaire"));
    layoutDroit->addWidget(panneauSecondaire, 1);
    if (secondaire)
        listeAfficheurs->AjouteAfficheur(secondaire);

    menuDefinitions = new DMenuAction(this);
    menuSynonymes = new DMenuAction(this);
    // The order counts: the two creation methods make the widgets that RemplisMenusOptions then
    // places, and the menus themselves must already exist by then.
    CreeFiltresSynonymes();
    CreeOptionsDefinitions();
    RemplisMenusOptions();

    // Adding the containers again, though the splitter is already their parent, fixes their order:
    // the main page is index 0 and the column index 1. The stretch factors below and the two sizes
    // in PriseRetablissementDeFenetre rely on it.
    separateur->addWidget(conteneurGauche);
    separateur->addWidget(conteneurDroit);
    separateur->setStretchFactor(0, 15);
    separateur->setStretchFactor(1, 1);
    separateur->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    layout->addWidget(separateur, 0);

    // The filter on the web views feeds eventFilter, which handles focus, keys, input methods and
    // drags. It goes on the inner view because that is the object which receives these events.
    if (afficheurPrincipal)
        afficheurPrincipal->InstalleEventFilterSurWebView(this);
    if (secondaire) {
        secondaire->InstalleEventFilterSurWebView(this);
        secondaire->PreteMoiEnWidget()->installEventFilter(this);
    }

    auto const unique = Qt::UniqueConnection;
    if (principal) {
        connect(principal, &DAfficheurHtmlQtAbs::SignalSelection, this, &FenOuvrageHTML::PriseSelectionChange, unique);
        connect(principal, &DAfficheurHtmlQtAbs::SignalUrlChangay, this, &FenOuvrageHTML::PriseChangeUrl, unique);
        connect(principal, &DAfficheurHtmlQtAbs::SignalDoubleCliquay, this, &FenOuvrageHTML::PriseLienDoubleCliquay,
                unique);
        connect(principal, &DAfficheurHtmlQtAbs::SignalJavascriptEstAccessible, this,
                &FenOuvrageHTML::PriseExecuteJavascriptSiNecessaire, unique);
        // The end of the main page's load releases the column's page, whether the load succeeded
        // or not, since the flag is ignored. Qt::UniqueConnection does not work with a lambda, so
        // this connection must be made once, here in the constructor.
        connect(principal, &DAfficheurHtmlQtAbs::SignalChargementTerminay, this,
                [this](bool) {
                    principalEnChargement = false;
                    DonnePrecisionsEnAttente();
                });
    }
    // A main page that never ends its load still lets the column follow.
    minuteriePrecisions = new QTimer(this);
    // One shot of two seconds, started by AssocieCtrl when it holds a page back. Whichever comes
    // first, this or the end of the load, hands the page over and stops the timer.
    minuteriePrecisions->setSingleShot(true);
    minuteriePrecisions->setInterval(2000);
    connect(minuteriePrecisions, &QTimer::timeout, this, &FenOuvrageHTML::DonnePrecisionsEnAttente);
    if (fenetre) {
        if (principal) {
            connect(principal, &DAfficheurHtmlQtAbs::SignalSimpleClic, fenetre, &FenBibliotheque::PriseFermePopOver,
                    unique);
            connect(fenetre, &FenBibliotheque::SignalZoom, principal, &DAfficheurHtmlQtAbs::PriseZoom, unique);
            connect(principal, &DAfficheurHtmlQtAbs::SignalRouletteZoom, fenetre,
                    &FenBibliotheque::PriseZoomParLaRoulette, unique);
            connect(principal, &DAfficheurHtmlQtAbs::SignalAfficheMenuContextuel, fenetre,
                    &FenBibliotheque::PriseAfficheMenuContextuelAfficheurHtml, unique);
            connect(principal, &DAfficheurHtmlQtAbs::SignalAfficheMenuSelection, fenetre,
                    &FenBibliotheque::PriseAfficheMenuRemplacement, unique);
            connect(fenetre, &FenBibliotheque::SignalSelectionnerTout, principal,
                    &DAfficheurHtmlQtAbs::PriseSelectionnerTout, unique);
        }
        // The changes of headword are left to the window: this view emits the word with what it
        // knows of it, either its context and position or its encoded fragment, and the window
        // looks it up.
        connect(this, &FenOuvrageHTML::SignalChangeTaVedetteEtOuvrage, fenetre,
                &FenBibliotheque::ChangeVedetteEtOuvrage, unique);
        connect(this, &FenOuvrageHTML::SignalChangeVedetteAvecContexte, fenetre,
                &FenBibliotheque::PriseChangeVedetteAvecContexteEtLangue, unique);
        connect(this, &FenOuvrageHTML::SignalChangeVedetteAvecFragment, fenetre,
                &FenBibliotheque::PriseChangeVedetteAvecFragment, unique);
        connect(this, &FenOuvrageHTML::SignalChangeTaVedette, fenetre, &FenBibliotheque::ChangeTaVedetteAvecContexte,
                unique);
        connect(fenetre, &FenBibliotheque::SignalZoom, panneauSecondaire, &DAfficheurDefsOuLocs::PriseZoom, unique);
    }
    if (secondaire) {
        DAfficheurHtmlQtAbs *const sec = secondaire->PreteMoiEnWidget();
        if (fenetre) {
            connect(sec, &DAfficheurHtmlQtAbs::SignalRouletteZoom, fenetre, &FenBibliotheque::PriseZoomParLaRoulette,
                    unique);
            connect(sec, &DAfficheurHtmlQtAbs::SignalAfficheMenuSelection, fenetre,
                    &FenBibliotheque::PriseAfficheMenuRemplacement, unique);
            connect(sec, &DAfficheurHtmlQtAbs::SignalAfficheMenuContextuel, fenetre,
                    &FenBibliotheque::PriseAfficheMenuContextuelAfficheurHtml, unique);
            connect(fenetre, &FenBibliotheque::SignalSelectionnerTout, sec, &DAfficheurHtmlQtAbs::PriseSelectionnerTout,
                    unique);
        }
        connect(panneauSecondaire, &DAfficheurDefsOuLocs::SignalSelection, this,
                &FenOuvrageHTML::PriseSelectionChangeDansPanneauSecondaire, unique);
        // The language given with the double click is dropped here, because the column's handler
        // identifies the word in the library's current language.
        connect(sec, &DAfficheurHtmlQtAbs::SignalDoubleCliquay, this,
                [this](QString mot, QString) { PrisePanneauSecondaireDoubleCliquay(mot); });
        connect(sec, &DAfficheurHtmlQtAbs::SignalUrlChangay, this, &FenOuvrageHTML::PrisePanneauSecondaireChangeUrl,
                unique);
        connect(sec, &DAfficheurHtmlQtAbs::SignalChargementCommencay, this,
                &FenOuvrageHTML::PrisePanneauSecondaireChargementCommencay, unique);
    }
    if (fenetre) {
        connect(this, &FenOuvrageHTML::SignalMetsAJourListeRemplacement, fenetre,
                &FenBibliotheque::PriseMetsAJourListeRemplacement, unique);
        connect(fenetre, &FenModuleQt::SignalSauvegardeDeFenetre, this, &FenOuvrageHTML::PriseSauvegardeDeFenetre,
                unique);
        connect(fenetre, &FenModuleQt::SignalRetablissementDeFenetre, this,
                &FenOuvrageHTML::PriseRetablissementDeFenetre, unique);
        connect(this, &FenOuvrageHTML::SignalRafraichissementCardinaliteRequis, fenetre,
                &FenBibliotheque::PriseRafraichisLaListeOuvrages, unique);
        connect(this, &FenOuvrageHTML::SignalOuvrePopOverAvecHtml, fenetre, &FenBibliotheque::PriseOuvrePopOverAvecHtml,
                unique);
        connect(this, &FenOuvrageHTML::SignalClavier, fenetre, &FenBibliotheque::PriseClavier, unique);
    }
}

FenOuvrageHTML::~FenOuvrageHTML()
{
    // The viewers' web views go with their parents; none may call the filter
    // of a view half destroyed.
    if (afficheurPrincipal && afficheurPrincipal->PreteMoiEnWidget()) {
        afficheurPrincipal->PreteMoiEnWidget()->removeEventFilter(this);
        // A load ending while the views go must not hand over the column.
        disconnect(afficheurPrincipal->PreteMoiEnWidget(), &DAfficheurHtmlQtAbs::SignalChargementTerminay, this,
                   nullptr);
    }
    // With nothing left waiting, a late call to DonnePrecisionsEnAttente would find no page to
    // load.
    precisionsEnAttente.reset();
}

// ---- Helpers ----

ContextePerso *FenOuvrageHTML::DonneContextePerso() const
{
    // Null without a window or without a library controller. A non-null result therefore proves
    // that both exist, and PrisePanneauSecondaireDoubleCliquay counts on this.
    CtrlBibliotheque *const bibliotheque = fenetre ? fenetre->DonneCtrlBibliotheque() : nullptr;
    return bibliotheque ? bibliotheque->DonneContextePerso() : nullptr;
}

// Gives -1 when no work is attached, so callers can compare the result with a type without first
// testing ctrl.
int FenOuvrageHTML::TypeOuvrage() const
{
    return ctrl ? ctrl->DonneTypeOuvrage() : -1;
}

// Null when no work is attached as well as when the work is of another kind, so one test of the
// result covers both cases.
CtrlSynonymesAntonymes *FenOuvrageHTML::CtrlSynonymes() const
{
    return dynamic_cast<CtrlSynonymesAntonymes *>(ctrl);
}

DAfficheurHtmlAbstraitPourQuorvel *FenOuvrageHTML::DonneAfficheurSecondaire() const
{
    return panneauSecondaire ? panneauSecondaire->DonneAfficheur() : nullptr;
}

// The column is chosen when its web view has the keyboard focus. In every other case, including
// focus on a menu or on a field elsewhere, the main viewer is the answer, and it can be null.
DAfficheurHtmlAbstraitPourQuorvel *FenOuvrageHTML::DonneAfficheurChoisi() const
{
    DAfficheurHtmlAbstraitPourQuorvel *const secondaire = DonneAfficheurSecondaire();
    if (secondaire && secondaire->EstCeWebView(QApplication::focusWidget()))
        return secondaire;
    return afficheurPrincipal;
}

// Sends an internal link to the common dispatcher and tells whether it was handled. The source
// viewer is wrapped in a SourceLienAfficheur so that TraiteLienInterne can find it again by a
// cast. Without a window nothing is sent, because the dispatcher takes it by reference.
bool FenOuvrageHTML::Distribue(TypeAction action, ParametresLien const &parametres, CtrlDictionnaires *controleur,
                               DAfficheurHtmlAbstrait *source)
{
    if (!fenetre)
        return false;
    return DistribueLienInterne(action, parametres, *fenetre, controleur, new SourceLienAfficheur(source));
}

// Runs the script in both pages at once, so that an option changes what is on screen without a
// reload. The preference must be set separately, or the next page would ignore the choice.
void FenOuvrageHTML::DiffuseScript(QString const &script) const
{
    for (DAfficheurHtmlAbstrait *afficheur : listeAfficheurs->DonneAfficheurs())
        afficheur->EvalueJavaScript(script);
}

// Makes the column read its source again. A page still held back is dropped first: handed over
// later, it would replace the content loaded here.
void FenOuvrageHTML::RechargePanneauSecondaire()
{
    precisionsEnAttente.reset();
    panneauSecondaire->MetsARafraichir(true);
    panneauSecondaire->MetsAJourContenu();
}

void FenOuvrageHTML::MetsAJourActionBarreLaterale()
{
    if (DMenuAvecOuvrages *const menu = fenetre ? fenetre->DonneMenuOuvrages() : nullptr)
        menu->MetsTexteActionBarreLaterale(panneauSecondaireAffiche);
}

void FenOuvrageHTML::FermeRechercheAfficheurPrincipal()
{
    if (WidgetRechercheAbstrait *const recherche = afficheurPrincipal ? afficheurPrincipal->PreteWidgetRecherche()
                                                                      : nullptr)
        recherche->PriseBoutonFermer();
}

// ---- The small operations of a work ----

void FenOuvrageHTML::PrepareNouvelleRequete(CtrlDictionnaires *) {}

// Called when another work takes this one's place. The layout is saved while ctrl still tells
// which keys to use. The toggle of the column is disconnected so that a hidden view does not
// follow it; AssocieCtrl connects it again.
void FenOuvrageHTML::QuitteAffichage()
{
    if (afficheurPrincipal)
        afficheurPrincipal->PeutCacher();
    panneauSecondaire->PeutCacher();
    PriseSauvegardeDeFenetre();
    if (fenetre)
        disconnect(fenetre, &FenBibliotheque::SignalBasculePanneauSecondaire, this,
                   &FenOuvrageHTML::PriseBasculePanneauSecondaire);
}

UniChaine FenOuvrageHTML::DonneSelection()
{
    DAfficheurHtmlAbstraitPourQuorvel *const afficheur = DonneAfficheurChoisi();
    if (!afficheur)
        return UniChaine();
    // The encoded fragment, when the page gives one, already identifies the word, so the search in
    // the surrounding text is not needed.
    UniChaine const fragment = afficheur->DonneFragmentSelection();
    if (!fragment.EstVide())
        return fragment;
    ContextePerso const *const contexte = DonneContextePerso();
    UniChaine const texte = afficheur->DonneContexteSelection();
    if (!contexte || texte.EstVide())
        return UniChaine();
    // The end is the start plus the length of the selected text. In the context "un beau chat", a
    // selection of "chat" starts at 8 and ends at 12. If no word is identified there, the result
    // is empty.
    int debut = afficheur->DonnePositionSelection();
    int fin = debut + static_cast<int>(QString(afficheur->DonneSelectionTexte()).size());
    std::unique_ptr<InterfaceRovavo_MotResultat> const mot(
        libparlance::IdentifieMotDansContexte(*contexte, texte, debut, fin, eLangue::Invalide, nullptr));
    return mot ? mot->DonneFragmentEncoday(false) : UniChaine();
}

// True when the chosen viewer has an encoded fragment selected. Keyboard focus alone is not
// enough: a view with the focus but no such selection answers false.
bool FenOuvrageHTML::VueAFocus()
{
    DAfficheurHtmlAbstraitPourQuorvel *const afficheur = DonneAfficheurChoisi();
    return afficheur && !afficheur->DonneFragmentSelection().EstVide();
}

// Gives the column its source. A controller of another kind fails the cast, and the column then
// receives null instead of keeping the source of the previous work.
void FenOuvrageHTML::MetsCtrlDefinitions(CtrlDictionnaires *definitions)
{
    auto *const locutions = dynamic_cast<CtrlDefinitionsLocutions *>(definitions);
    panneauSecondaire->MetsSource(locutions);
    if (locutions)
        locutions->MetsModeListe(true);
}

void FenOuvrageHTML::MetsCtrlDefinitionsListe(CtrlDictionnaires *) {}

// Prints the main viewer whatever has the focus; the column is not part of the printout. Nothing
// happens if no printing service is available.
void FenOuvrageHTML::Imprime(QPrinter *imprimante)
{
    if (Imprimante *const service = Imprimante::Instance(2, QString()))
        service->ImprimeAfficheurHtml(imprimante, afficheurPrincipal, true);
}

void FenOuvrageHTML::PriseLanceRecherche(CstRecherche::eTypeRecherche type)
{
    DAfficheurHtmlAbstraitPourQuorvel *const secondaire = DonneAfficheurSecondaire();
    // The last view to receive the focus decides, not the present focus, which may already have
    // moved to a search field or a menu. eventFilter keeps derniereVueAvecFocus up to date.
    bool const dansSecondaire = secondaire && derniereVueAvecFocus && secondaire->EstCeWebView(derniereVueAvecFocus);
    DAfficheurHtmlAbstraitPourQuorvel *const cible = dansSecondaire ? secondaire : afficheurPrincipal;
    DAfficheurHtmlAbstraitPourQuorvel *const autre = dansSecondaire ? afficheurPrincipal : secondaire;
    // The other side is cleared before the search opens. As the viewers were created with the same
    // search widget, clearing it last could wipe what was just shown.
    if (autre && autre->PreteWidgetRecherche())
        autre->PreteWidgetRecherche()->NettoyerRecherche();
    if (cible && cible->PreteWidgetRecherche())
        cible->PreteWidgetRecherche()->AfficheToi(type, cible->DonneSelectionTexte());
}

void FenOuvrageHTML::NettoieRecherche()
{
    DAfficheurHtmlAbstraitPourQuorvel *const secondaire = DonneAfficheurSecondaire();
    // Same choice of target as in PriseLanceRecherche, so that the search cleared is the one last
    // opened there.
    bool const dansSecondaire = secondaire && derniereVueAvecFocus && secondaire->EstCeWebView(derniereVueAvecFocus);
    DAfficheurHtmlAbstraitPourQuorvel *const cible = dansSecondaire ? secondaire : afficheurPrincipal;
    if (cible && cible->PreteWidgetRecherche())
        cible->PreteWidgetRecherche()->NettoyerRecherche();
}

void FenOuvrageHTML::MetsFocus(Qt::FocusReason raison)
{
    if (afficheurPrincipal)
        afficheurPrincipal->PreteMoiEnWidget()->setFocus(raison);
}

void FenOuvrageHTML::ExecuteJavaScript(UniChaine const &script)
{
    if (afficheurPrincipal)
        afficheurPrincipal->EvalueJavaScript(QString(script));
}

void FenOuvrageHTML::CacheBoutonInfo() {}

bool FenOuvrageHTML::ACtrlDefinitions(CtrlDictionnaires *)
{
    return false;
}

void FenOuvrageHTML::OublieCtrlDefinitions(CtrlDictionnaires *) {}

// ---- Content and navigation states ----

void FenOuvrageHTML::DonnePrecisionsEnAttente()
{
    // Reached from the end of the main page's load and from the timer. Stopping the timer first
    // means the second path does not run for the same page, and a call with nothing waiting ends
    // at the test below.
    minuteriePrecisions->stop();
    principalEnChargement = false;
    if (!precisionsEnAttente)
        return;
    // The page is moved out and the optional emptied before the viewer loads it. A moved-from
    // optional still holds a value, so without the reset a second call would load an empty page.
    UniChaine const precisions = std::move(*precisionsEnAttente);
    precisionsEnAttente.reset();
    if (DAfficheurHtmlAbstraitPourQuorvel *const secondaire = DonneAfficheurSecondaire())
        secondaire->PrendsXml(precisions);
}

// Attaches a controller and shows its work: layout saved, options set, main page loaded, column
// filled or held back, state replayed, layout restored. A null argument keeps the present
// controller and shows its work again; if there is none either, nothing is shown.
void FenOuvrageHTML::AssocieCtrl(CtrlDictionnaires *nouveau)
{
    // A column page held back for an earlier word is no longer the one to show.
    precisionsEnAttente.reset();
    minuteriePrecisions->stop();
    // The controller is brought up to date before anything is read from it, since its page data
    // and its definitions controller are used below.
    if (nouveau)
        nouveau->RafraichisSiNecessaire();
    // Must come before ctrl changes: the saving method picks its preference keys from the type of
    // the work still attached. Done later, the old layout would be stored under the new work's
    // key.
    if (ctrl)
        PriseSauvegardeDeFenetre();
    if (nouveau) {
        ctrl = nouveau;
        if (CtrlDictionnaires *const definitions = ctrl->DonneCtrlDefinitions())
            MetsCtrlDefinitions(definitions);
    }
    if (!ctrl)
        return;
    int const type = ctrl->DonneTypeOuvrage();
    // Sorting and marking are the two filters kept in the preferences; the Sens filter is not
    // stored and so is not restored here.
    if (type == kTypeSynonymes) {
        // A stored index that is no item of the combo (a damaged or older
        // store) counts as the first.
        auto const indexStocke = [](char const *cle, QComboBox const *combo) {
            bool ok = false;
            int const index = PrefsQt::Instance()->DonneValeur(0, Cle(cle), 0).toInt(&ok);
            // With four sorting items, a stored 3 is kept, while a stored 4 or -1, or a text that
            // is no number, gives 0.
            return ok && index >= 0 && index < combo->count() ? index : 0;
        };
        comboTri->setCurrentIndex(indexStocke(kCleFiltreTri, comboTri));
        comboMarque->setCurrentIndex(indexStocke(kCleFiltreMarque, comboMarque));
    }
    // The unique connection lets this run for each new work without the toggle being handled
    // twice, which would show and hide the column at once.
    if (fenetre)
        connect(fenetre, &FenBibliotheque::SignalBasculePanneauSecondaire, this,
                &FenOuvrageHTML::PriseBasculePanneauSecondaire, Qt::UniqueConnection);
    // The font is read again for each work, so a change made in the preferences meanwhile reaches
    // both viewers.
    for (DAfficheurHtmlAbstrait *afficheur : listeAfficheurs->DonneAfficheurs())
        afficheur->PreteMoiEnWidget()->PrendsPoliceParDefaut(PrefsQt::Instance()->DonnePolice(9), false);
    show();

    if (afficheurPrincipal) {
        // The synonym options go to the controller before its page data is read below, so that the
        // page is made with the filters now chosen.
        if (type == kTypeSynonymes) {
            if (CtrlSynonymesAntonymes *const synonymes = CtrlSynonymes())
                synonymes->MetsOptionsAffichageSynonymes(DonneOptionsAffichageSynonymes(), true);
            afficheurPrincipal->ActiveSelectionMotSurSimpleClic(true);
        } else if (type == kTypeAntonymes || type == QorvDefs::kDicoCitations || type == QorvDefs::kDicoHistoire ||
                   type == kTypeDefinitions) {
            // Word selection by a single click is a lasting setting of the viewer. It is turned
            // off explicitly for an unknown word, as the previous work may have turned it on; a
            // type named in no branch keeps what was set before.
            afficheurPrincipal->ActiveSelectionMotSurSimpleClic(true);
        } else if (type == kTypeMotInconnu) {
            afficheurPrincipal->ActiveSelectionMotSurSimpleClic(false);
        }
    }
    // A first decision by type. For synonyms and antonyms, PriseRetablissementDeFenetre at the end
    // applies the user's own choice over it.
    conteneurDroit->setVisible(EstSynonymesOuAntonymes(type) || type == kTypeDefinitions);

    UniChaine xml = ctrl->DonneDonneesEtat();
    NettoieXmlOuvrage(xml);
    if (type == kTypeDefinitions) {
        QString texte = xml;
        RoutinesGeneralesQt::GarderBaliseHTML(texte, {QStringLiteral("s")});
        xml = UniChaine(texte);
    }
    // Noted before the load, because the load may signal that scripts are available and so consume
    // the pending state. Without this note, the branch for a fresh synonym page below would then
    // run and undo what was just restored.
    bool const etatAvant = etatEnAttente != nullptr;
    bool principalCharge = false;
    if (afficheurPrincipal) {
        afficheurPrincipal->PrendsCheminContenu(RoutinesQuorvel::DonneCheminAffichageDictionnaires());
        principalCharge = afficheurPrincipal->PrendsXml(xml);
        // The flag says that the page on screen is not yet the new one. It holds back both the
        // column's page and the replay of a state until the load ends.
        if (principalCharge && afficheurPrincipal->PreteMoiEnWidget())
            principalEnChargement = true;
    }
    // The link followed in the column belonged to the previous page. A restored state sets it
    // again when it is replayed.
    lienSecondaire.clear();
    if (type == kTypeDefinitions || type == kTypeMotInconnu) {
        if (DAfficheurHtmlAbstraitPourQuorvel *const secondaire = DonneAfficheurSecondaire()) {
            secondaire->PrendsCheminContenu(RoutinesQuorvel::DonneCheminAffichageDictionnaires());
            // The details come from the work's own controller, so a controller of another class
            // leaves the column as it is.
            if (auto *const definitions = dynamic_cast<CtrlDefinitionsLocutions *>(ctrl)) {
                // The column follows once the main page has loaded.
                if (principalEnChargement) {
                    precisionsEnAttente = definitions->DonneHTMLPrecisions();
                    minuteriePrecisions->start();
                } else {
                    secondaire->PrendsXml(definitions->DonneHTMLPrecisions());
                }
            }
        }
    }

    if (etatEnAttente) {
        // While the new page loads, the scripts reachable are still the old
        // page's: the state waits for the new page's scripts (the expanders
        // folded on the old page were lost).
        if (!principalEnChargement && afficheurPrincipal && afficheurPrincipal->JavascriptEstAccessible())
            PriseExecuteJavascriptSiNecessaire();
    } else if (!etatAvant && EstSynonymesOuAntonymes(type)) {
        // A synonym or antonym page shown without a state to restore starts afresh: the word list
        // is emptied, a synonym action without parameters is sent, and the column is read again
        // after it, since the action may change what it shows.
        ctrl->MetsListeMots(nullptr, UniChaine(), UniChaine(), 0);
        Distribue(kActionSynonyme, ParametresLien(), ctrl, afficheurPrincipal);
        RechargePanneauSecondaire();
    }

    DAfficheurHtmlQtAbs *const principal = afficheurPrincipal ? afficheurPrincipal->PreteMoiEnWidget() : nullptr;
    DAfficheurHtmlAbstraitPourQuorvel *const secondaire = DonneAfficheurSecondaire();
    // Text already selected is passed to the controller, the main page's first. Failing that, the
    // column's selection goes to the definitions controller, or to the main one when there is
    // none.
    if (principal && principal->isVisible() && !afficheurPrincipal->DonneSelectionTexte().EstVide()) {
        ctrl->MetsListeMots(nullptr, afficheurPrincipal->DonneSelectionTexte(), UniChaine(), 0);
    } else if (secondaire && panneauSecondaire->isVisible() && !secondaire->DonneSelectionTexte().EstVide()) {
        CtrlDictionnaires *const cible = ctrl->DonneCtrlDefinitions() ? ctrl->DonneCtrlDefinitions() : ctrl;
        cible->MetsListeMots(nullptr, secondaire->DonneSelectionTexte(), UniChaine(), 0);
    }
    // Comes last because it needs the new ctrl for its keys and must override the visibility set
    // above.
    PriseRetablissementDeFenetre();
}

// Prepares the return to an earlier page. It keeps a copy of the state for replay and marks the
// controller for refresh, so that the page is made again; scroll, selection and expanders follow
// in PriseExecuteJavascriptSiNecessaire.
void FenOuvrageHTML::RetablisEtat(EtatAbstrait const *etat, CtrlDictionnaires *controleur)
{
    if (!controleur)
        return;
    controleur->MarqueARafraichir();
    // The conjugation's state keeps the expanders' positions, replayed into
    // the page once it has loaded again.
    if (auto const *const conjugaison = dynamic_cast<EtatConjugaison const *>(etat)) {
        parametresPresentation = conjugaison->PositionFleches;
        if (!parametresPresentation.EstVide()) {
            // The positions are carried over into a general state so that the same replay serves
            // the conjugation. With no positions there is nothing to replay, and no state is
            // created.
            etatEnAttente = std::make_unique<EtatOuvrageHTML>();
            etatEnAttente->PositionsFleches = parametresPresentation;
        }
        return;
    }
    // A null state or one of another class stops here; the controller has still been marked for
    // refresh.
    auto const *const html = dynamic_cast<EtatOuvrageHTML const *>(etat);
    if (!html)
        return;
    // The copy is made with the state's real class. Copied as the base class, a definitions state
    // would lose its own part.
    if (auto const *const definitions = dynamic_cast<EtatDefinitionsLocutions const *>(html))
        etatEnAttente = std::make_unique<EtatDefinitionsLocutions>(*definitions);
    else
        etatEnAttente = std::make_unique<EtatOuvrageHTML>(*html);
    parametresPresentation = html->PositionsFleches;

    int const type = controleur->DonneTypeOuvrage();
    // For these works Chaines holds the selected text and its companion, which go back to the
    // controller as its word list. An empty first text leaves the list alone.
    if (type == QorvDefs::kDicoDefinitionsLocutions || type == QorvDefs::kDicoLocutions || type == kTypeDefinitions) {
        if (dynamic_cast<EtatDefinitionsLocutions const *>(html) && !html->Chaines[0].EstVide())
            controleur->MetsListeMots(nullptr, html->Chaines[0], html->Chaines[1], 0);
    }
    if (EstSynonymesOuAntonymes(type)) {
        // For synonyms and antonyms the same Chaines[0] holds the link followed in the column, as
        // MemoriseEtat wrote it. An empty link stands for the default synonym action. The action
        // is sent before the column is reloaded, so that the reload shows its result.
        lienSecondaire = html->Chaines[0];
        ParametresLien const parametres = LisParametres(lienSecondaire);
        TypeAction const action = lienSecondaire.isEmpty() ? kActionSynonyme : TypeActionAvecParametres(parametres);
        Distribue(action, parametres, controleur, afficheurPrincipal);
        RechargePanneauSecondaire();
    }
}

// Runs when the page's scripts become available, or directly from AssocieCtrl when no load is
// under way. It replays the pending state in the main page.
void FenOuvrageHTML::PriseExecuteJavascriptSiNecessaire()
{
    if (!afficheurPrincipal)
        return;
    // Without a state to restore, the new page starts at the top instead of keeping the scroll
    // position of the one before.
    if (!etatEnAttente) {
        afficheurPrincipal->MetsPositionBarreDefilement(eOrientationVerticale, 0);
        return;
    }
    // The state is taken now: what follows may lead back here.
    std::unique_ptr<EtatOuvrageHTML> const etat = std::move(etatEnAttente);
    DAfficheurHtmlQtAbs *const principal = afficheurPrincipal->PreteMoiEnWidget();
    // Painting is held while the page scrolls and changes its selection, so the steps are not seen
    // one by one. Any early return added between here and the end would leave the viewer frozen.
    principal->setUpdatesEnabled(false);
    // Three ways to find the place, in order: the anchor of the selection, the saved scroll
    // position, then the first highlight if that position could not be restored.
    if (!etat->AncreSelection.EstVide()) {
        afficheurPrincipal->DefileVersAncre(etat->AncreSelection);
    } else if (!afficheurPrincipal->RestaureBarreDefilement(etat->Defilement, false)) {
        ancre = XMLGenerateurDefinitions::NomAncrePremierSurlignement();
        afficheurPrincipal->DefileVersAncre(ancre);
    }
    afficheurPrincipal->MetsSelectionPourDOM(etat->DOMSelection);
    // The scripts that fold and unfold sections receive the positions as they were last reported
    // by the page.
    if (!etat->PositionsFleches.EstVide())
        afficheurPrincipal->EvalueJavaScript(ScriptsOuvrage::MetsPositionsFleches(etat->PositionsFleches));
    // For synonyms the column follows: the stored link is replayed, which also selects its entry
    // in the main page, or the column is simply read again when no link was stored.
    if (EstSynonymesOuAntonymes(TypeOuvrage())) {
        if (etat->Chaines[0].EstVide())
            RechargePanneauSecondaire();
        else
            RejoueLienPanneauSecondaire(etat->Chaines[0]);
    }
    principal->setUpdatesEnabled(true);
    setUpdatesEnabled(true);
}

// Writes the present view into a state that RetablisEtat can read back. The class of the state
// decides what is kept, and a null or foreign state is left untouched.
void FenOuvrageHTML::MemoriseEtat(EtatAbstrait *etat, CtrlDictionnaires *controleur)
{
    if (auto *const conjugaison = dynamic_cast<EtatConjugaison *>(etat)) {
        // Both the state and the controller must be the conjugation's; otherwise the positions on
        // hand would belong to another work.
        if (dynamic_cast<CtrlConjugaison *>(controleur))
            conjugaison->PositionFleches = parametresPresentation;
        return;
    }
    auto *const html = dynamic_cast<EtatOuvrageHTML *>(etat);
    if (!controleur || !html || !afficheurPrincipal)
        return;
    // The selection can be asked of the page once its scripts answer. Before that the state keeps
    // the selection it already had.
    if (afficheurPrincipal->JavascriptEstAccessible())
        html->DOMSelection = afficheurPrincipal->DonneSelectionPourDOM();
    html->PositionsFleches = parametresPresentation;
    html->Defilement = afficheurPrincipal->SauvegardeBarreDefilement(true, true);
    // For other types Chaines[0] has another meaning, the word text that RetablisEtat gives back
    // to the controller, so the link must not be written there.
    if (EstSynonymesOuAntonymes(controleur->DonneTypeOuvrage()))
        html->Chaines[0] = UniChaine(lienSecondaire);
}

void FenOuvrageHTML::AffichePanneauSecondaireSynonyme(UniChaine const &lien)
{
    if (!CtrlSynonymes())
        return;
    // Connected before the reload, so that a page loaded at once is not missed. The slot
    // disconnects itself after one page, and the unique connection keeps two quick clicks from
    // queuing two scrolls.
    connect(panneauSecondaire, &DAfficheurDefsOuLocs::SignalPageChargay, this,
            &FenOuvrageHTML::PrisePanneauSecondaireDefileVersAncre, Qt::UniqueConnection);
    RechargePanneauSecondaire();
    // The link is remembered for MemoriseEtat and for the arrow keys, which find the current
    // synonym by the id in it.
    lienSecondaire = lien;
    emit SignalMetsAJourListeRemplacement(ctrl);
    // The focus returns to the main page so that the left and right arrows go on moving through
    // the synonyms.
    if (afficheurPrincipal)
        afficheurPrincipal->PreteMoiEnWidget()->setFocus();
}

void FenOuvrageHTML::PrisePanneauSecondaireDefileVersAncre()
{
    if (DAfficheurHtmlAbstraitPourQuorvel *const secondaire = DonneAfficheurSecondaire())
        secondaire->DefileVersAncre(XMLGenerateurDefinitions::NomAncrePremierSurlignement());
    // One use per link: later pages of the column are not scrolled unless
    // AffichePanneauSecondaireSynonyme connects this again.
    disconnect(panneauSecondaire, &DAfficheurDefsOuLocs::SignalPageChargay, this,
               &FenOuvrageHTML::PrisePanneauSecondaireDefileVersAncre);
}

// Follows a stored link as if it had been clicked, then selects its entry in the main page. It
// stops if the dispatcher refuses the link, if the link has no id, or if the work has no synonyms
// controller.
void FenOuvrageHTML::RejoueLienPanneauSecondaire(QString const &lien)
{
    ParametresLien const parametres = LisParametres(lien);
    TypeAction const action = TypeActionAvecParametres(parametres);
    if (!Distribue(action, parametres, ctrl, afficheurPrincipal))
        return;
    std::optional<UniChaine> const id = TrouveValeurParametreDeLien(parametres, std::string("id"));
    if (!CtrlSynonymes() || !id)
        return;
    lienSecondaire = lien;
    AffichePanneauSecondaireSynonyme(UniChaine(lien));
    if (afficheurPrincipal)
        afficheurPrincipal->EvalueJavaScript(ScriptsOuvrage::SelectionneId(*id));
}

// The panel is coloured as soon as a load starts, white for definitions and light grey for the
// others, so the area has the right background before the page appears.
void FenOuvrageHTML::PrisePanneauSecondaireChargementCommencay()
{
    panneauSecondaire->setStyleSheet(TypeOuvrage() == kTypeDefinitions
                                         ? QStringLiteral("background-color:#ffffff;")
                                         : QStringLiteral("background-color:%1;").arg(QStringLiteral("#F8F8F8")));
}

void FenOuvrageHTML::PriseSauvegardeDeFenetre()
{
    int const type = TypeOuvrage();
    // Definitions keep their own splitter position and all other works share one. The restoring
    // method below must choose its key in the same way.
    char const *const cle = type == kTypeDefinitions ? kCleSeparateurPrecisions : kCleSeparateur;
    PrefsQt::Instance()->MetsValeur(0, Cle(cle), separateur->saveState());
    // The column can be shown or hidden separately for synonyms and for antonyms; for other types
    // its visibility is not stored.
    if (type == kTypeSynonymes)
        PrefsQt::Instance()->MetsValeur(0, Cle(kClePanneauSynonyme), panneauSecondaireAffiche);
    else if (type == kTypeAntonymes)
        PrefsQt::Instance()->MetsValeur(0, Cle(kClePanneauAntonyme), panneauSecondaireAffiche);
}

void FenOuvrageHTML::PriseRetablissementDeFenetre()
{
    int const type = TypeOuvrage();
    char const *const cle = type == kTypeDefinitions ? kCleSeparateurPrecisions : kCleSeparateur;
    QByteArray const etat = PrefsQt::Instance()->DonneValeur(0, Cle(cle), QByteArray()).toByteArray();
    // An empty value means that nothing was stored yet. The width is then shared 70 to 30: a view
    // 1000 pixels wide gives 700 to the main page and 300 to the column.
    if (etat.size() <= 0) {
        int const largeur = width();
        separateur->setSizes({static_cast<int>(std::lround(largeur * 0.7)), static_cast<int>(std::lround(largeur * 0.3))});
    } else {
        separateur->restoreState(etat);
    }
    if (!EstSynonymesOuAntonymes(type))
        return;
    char const *const cleVisibilite = type == kTypeSynonymes ? kClePanneauSynonyme : kClePanneauAntonyme;
    // The column is shown by default the first time. This replaces the visibility that AssocieCtrl
    // set from the type.
    panneauSecondaireAffiche = PrefsQt::Instance()->DonneValeur(0, Cle(cleVisibilite), true).toBool();
    conteneurDroit->setVisible(panneauSecondaireAffiche);
    MetsAJourActionBarreLaterale();
}

// Shows or hides the column and renames the menu action to match. The choice reaches the
// preferences later, through PriseSauvegardeDeFenetre.
void FenOuvrageHTML::PriseBasculePanneauSecondaire()
{
    bool const etaitAffiche = panneauSecondaireAffiche;
    panneauSecondaireAffiche = !panneauSecondaireAffiche;
    // The panel is told of the change before its container is shown or hidden, so it can prepare
    // or suspend its content.
    if (etaitAffiche)
        panneauSecondaire->PeutCacher();
    else
        panneauSecondaire->DoitAfficher(nullptr);
    conteneurDroit->setVisible(panneauSecondaireAffiche);
    MetsAJourActionBarreLaterale();
}

void FenOuvrageHTML::PriseSeparateurBouge()
{
    emit SignalValeurSeparateurChangay(separateur->saveState());
}

void FenOuvrageHTML::PriseValeurSeparateurChangay(QByteArray etat)
{
    separateur->restoreState(etat);
}

// ---- Links, clicks and selections ----

void FenOuvrageHTML::PriseChangeUrl(QUrl const &url)
{
    // Sorts the main page's links by scheme: local files, then addresses for the outside browser,
    // then internal links. The outer schemes return early, so their text is not read as parameters
    // of an action.
    QString const schema = url.scheme();
    ContexteLocalisation const &localisation = DonneContexteLocalisationApplication();
    if (schema == QLatin1String("file")) {
        // A local file opens only where the program's own files are and when
        // it cannot run; any other is named to the user first.
        OuvertureLiensOuvrage::OuvreFichier(this, url.adjusted(QUrl::RemoveFragment));
        return;
    }
    if (schema == QLatin1String("ftp") || schema == QLatin1String("http") || schema == QLatin1String("https") ||
        schema == QLatin1String("mailto")) {
        RoutinesGeneralesQt::LanceFureteurExterne(localisation, DonneLocaleApplication(), url, true);
        return;
    }
    // Removing the scheme turns "qorvdico:?id=4" into "?id=4", and LisParametres then drops the
    // question mark. The text stays percent-encoded, and it is this form that is kept as the
    // column's link.
    QString const texte = QString::fromUtf8(url.toEncoded(QUrl::RemoveScheme));
    ParametresLien const parametres = LisParametres(texte);
    TypeAction const action = TypeActionAvecParametres(parametres);
    if (action == kActionAucune)
        return;
    bool const traite = Distribue(action, parametres, ctrl, afficheurPrincipal);
    // The column follows only if the dispatcher accepted the link; otherwise it would be reloaded
    // for a synonym that was not selected.
    if (traite && action == kActionSynonyme && EstSynonymesOuAntonymes(TypeOuvrage()))
        AffichePanneauSecondaireSynonyme(UniChaine(texte));
}

// Follows a link clicked in the column. Web addresses go outside; the rest goes to the definitions
// controller when the work has one, and to the main controller otherwise.
void FenOuvrageHTML::PrisePanneauSecondaireChangeUrl(QUrl url)
{
    DAfficheurHtmlAbstraitPourQuorvel *const secondaire = DonneAfficheurSecondaire();
    QString texte = QString::fromUtf8(url.toEncoded(QUrl::FullyEncoded));
    QString const schema = url.scheme();
    if (schema == QLatin1String("http") || schema == QLatin1String("https")) {
        RoutinesGeneralesQt::LanceFureteurExterne(DonneContexteLocalisationApplication(), DonneLocaleApplication(),
                                                  url, false);
        return;
    }
    if (CtrlDictionnaires *const definitions = ctrl ? ctrl->DonneCtrlDefinitions() : nullptr) {
        int const deuxPoints = texte.indexOf(QLatin1Char(':'));
        // Everything up to the first colon goes, so "qorvdico:?id=4" leaves "?id=4". A text
        // without a colon stays whole and can serve as a plain word below.
        if (deuxPoints >= 0)
            texte.remove(0, deuxPoints + 1);
        ParametresLien const parametres = LisParametres(texte);
        TypeAction const action = TypeActionAvecParametres(parametres);
        // A link with the internal scheme is sent even when no action is recognised in it; a link
        // of another scheme needs a known action.
        if (schema == QLatin1String("qorvdico") || action != kActionAucune) {
            Distribue(action, parametres, definitions, secondaire);
            // The controller changed its content but the panel does not yet show it, so it is
            // asked to update.
            if (action == kActionChangementContenu)
                panneauSecondaire->MetsAJourContenu();
        } else if (QGuiApplication::keyboardModifiers() == Qt::ControlModifier && secondaire) {
            emit SignalChangeTaVedette(texte, secondaire->DonneContexteSelection(),
                                       secondaire->DonnePositionSelection());
        }
        return;
    }
    QString const lien = schema == QLatin1String("qorvdico") ? QString::fromUtf8(url.toEncoded(QUrl::RemoveScheme))
                                                             : texte;
    ParametresLien const parametres = LisParametres(lien);
    TypeAction const action = TypeActionAvecParametres(parametres);
    if (action == kActionAucune)
        return;
    // An encyclopedia link that changes the content first asks the user, since it leads to an
    // online source. Other actions go straight to the dispatcher.
    if (action == kActionChangementContenu && DonneTypeOuvragePourLien(parametres) == QorvDefs::kDicoEncyclopedie) {
        DemandeWikipedia(action, parametres);
        return;
    }
    Distribue(action, parametres, ctrl, secondaire);
}

void FenOuvrageHTML::DemandeWikipedia(TypeAction action, ParametresLien const &parametres)
{
    DAlerteInfo const question(DAlerteInfo::kInformation, UniChaine(TraduisPourApplication("Accès à Wikipédia")),
                               UniChaine(TraduisPourApplication(
                                   "Wikipédia est une encyclopédie en ligne dont Brenmar ne contrôle pas le contenu.")),
                               UniChaine());
    // The answer may be remembered under this key, so changing the key would ask again those who
    // had chosen not to be told.
    DDialogue::eBoutons const reponse =
        DAlerteRappel(this, question, DDialogue::StockeurNePlusMAviser, Cle("AvertissementWikipedia"),
                      DDialogue::kBoutonContinuer | DDialogue::kBoutonAnnuler, DDialogue::kBoutonContinuer,
                      DDialogue::kBoutonAnnuler);
    // Any answer but the continue button leaves the column as it is.
    if (reponse == DDialogue::kBoutonContinuer)
        Distribue(action, parametres, ctrl, DonneAfficheurSecondaire());
}

// Receives from the dispatcher the actions that concern this view. True means that the action is
// dealt with, even when it had nothing to do; false leaves it to the caller. The source may be
// absent or of another class, and the viewer is then null.
bool FenOuvrageHTML::TraiteLienInterne(CtrlDictionnaires *, TypeAction action, ParametresLien const &parametres,
                                       ObjetMonoplateforme *source)
{
    auto const *const lienSource = dynamic_cast<SourceLienAfficheur const *>(source);
    DAfficheurHtmlAbstrait *const afficheur = lienSource ? lienSource->Donne() : nullptr;
    switch (action) {
    case kActionContenuConnexe: {
        ContextePerso const *const contexte = DonneContextePerso();
        // Without a linguistic context the content is empty, but the signal still goes out and the
        // action still counts as handled.
        UniChaine const html =
            contexte ? libparlance::DonneHTMLPourAffichage(*contexte, parametres, false,
                                                           static_cast<OptionsXSL::eOptionPresentation>(3), false)
                     : UniChaine();
        QPoint point;
        if (afficheur && afficheur->PreteMoiEnWidget()) {
            QWidget *const widget = afficheur->PreteMoiEnWidget();
            point = widget->mapToGlobal(widget->pos());
        }
        emit SignalOuvrePopOverAvecHtml(parametres, html, point);
        return true;
    }
    case kActionRessource: {
        // The engine gives a module's resource as a "file:" address, and a web
        // resource as its address: neither is a local path to convert.
        QString const chemin = QString(XMLGenerateurOuvrage::DonneCheminRessourceAvecParametresDeLien(parametres));
        OuvertureLiensOuvrage::OuvreFichier(
            this, FichiersLiensOuvrage::UrlRessource(chemin));
        return true;
    }
    case kActionChangementEtatAfficheur: {
        // The page reports the new position of its expanders. The value is percent-decoded and the
        // part after the last equals sign is kept: "p=ofo" gives "ofo", and a value without that
        // sign is kept whole. MemoriseEtat stores it later.
        if (std::optional<UniChaine> const valeur =
                TrouveValeurParametreDeLien(parametres, std::string("parametresPresentation"))) {
            QString const decode = valeur->DonneChaineDesechappeePourcent();
            parametresPresentation = UniChaine(decode.section(QLatin1Char('='), -1));
        }
        return true;
    }
    case kActionBoutonPlus: {
        // A parameter missing from the link counts as 0, and AfficheMenuOptions bounds whatever
        // values the page sends.
        auto entier = [&parametres](char const *cle) {
            std::optional<UniChaine> const valeur = TrouveValeurParametreDeLien(parametres, std::string(cle));
            return valeur ? valeur->DonneEntier() : 0;
        };
        AfficheMenuOptions(QPoint(entier("coordonnayX"), entier("coordonnayY")),
                           QSize(entier("largeur"), entier("hauteur")));
        return true;
    }
    // Claimed as handled although nothing is done, so that the caller does not look further for
    // it.
    case kActionRedimensionner:
        return true;
    default:
        return false;
    }
}

void FenOuvrageHTML::PriseLienDoubleCliquay(QString mot, QString langue)
{
    if (!ctrl || UniChaine(mot).NettoieBlancs().EstVide())
        return;
    // The sender tells which page was double-clicked. The column is taken for any sender other
    // than the main viewer, provided that it exists.
    DAfficheurHtmlAbstraitPourQuorvel *const source =
        (afficheurPrincipal && sender() == afficheurPrincipal->PreteMoiEnWidget()) || !DonneAfficheurSecondaire()
            ? afficheurPrincipal
            : DonneAfficheurSecondaire();
    QString const contexte = source ? QString(source->DonneContexteSelection()) : QString();
    int const position = source ? source->DonnePositionSelection() : 0;
    int type = ctrl->DonneTypeOuvrage();
    // Ctrl replaces the type before the target is worked out, which changes the outcome for
    // antonyms: a plain double click there asks for synonyms, while with Ctrl the target is 0, as
    // it is from every other work.
    if (QGuiApplication::keyboardModifiers() & Qt::ControlModifier)
        type = kTypeDefinitions;
    auto const cible = static_cast<QorvDefs::eTypeDictionnaire>(type == kTypeAntonymes ? kTypeSynonymes : 0);
    QString texte = mot;
    if (CtrlSynonymesAntonymes *const synonymes = CtrlSynonymes();
        synonymes && EstSynonymesOuAntonymes(ctrl->DonneTypeOuvrage()) && !synonymes->EstMultiMot()) {
        // For a single-word synonym page, the word already identified by the controller is
        // preferred to the clicked text. Its encoded fragment says exactly which word is meant,
        // whereas text and context must be identified again.
        if (InterfaceRovavo_MotResultat const *const choisi = synonymes->DonneMotResultatSelectionne()) {
            texte = choisi->ChaineMot();
            if (!texte.isEmpty()) {
                emit SignalChangeVedetteAvecFragment(texte, choisi->DonneFragmentEncoday(false), cible);
                return;
            }
        }
    }
    if (!texte.isEmpty())
        emit SignalChangeVedetteAvecContexte(texte, contexte, position, cible, langue);
}

void FenOuvrageHTML::PrisePanneauSecondaireDoubleCliquay(QString mot)
{
    if (mot.isEmpty())
        return;
    CtrlDictionnaires *const definitions = ctrl ? ctrl->DonneCtrlDefinitions() : nullptr;
    // Without a definitions controller the double click follows the main page's rule, with no
    // language given.
    if (!definitions) {
        PriseLienDoubleCliquay(mot, QString());
        return;
    }
    DAfficheurHtmlAbstraitPourQuorvel *const secondaire = DonneAfficheurSecondaire();
    ContextePerso const *const contexte = DonneContextePerso();
    std::unique_ptr<InterfaceRovavo_MotResultat> trouve;
    if (contexte && secondaire) {
        int debut = secondaire->DonnePositionSelection();
        int fin = debut + static_cast<int>(mot.size());
        // The window and the library are used without a test because a non-null context can only
        // have come through both of them, in DonneContextePerso.
        CtrlBibliotheque *const bibliotheque = fenetre->DonneCtrlBibliotheque();
        trouve.reset(libparlance::IdentifieMotDansContexte(*contexte, secondaire->DonneContexteSelection(), debut, fin,
                                                           bibliotheque->DonneLangueCourante(), nullptr));
    }
    // An identified word is handed over as it is; otherwise the text is searched as a headword,
    // without the blanks around it. The pointer is only lent, as trouve keeps ownership until the
    // method ends.
    if (trouve)
        definitions->PrendsMot(trouve.get(), UniChaine());
    else
        definitions->ChercheVedette(UniChaine(mot).NettoieBlancs(), nullptr, 0);
    RechargePanneauSecondaire();
}

// Keeps the controller's word list in step with the main page's selection, then has the window
// update its replacement list. An emptied selection comes through here too and replaces the old
// words.
void FenOuvrageHTML::PriseSelectionChange(QString texte)
{
    if (!ctrl || !afficheurPrincipal)
        return;
    UniChaine const fragment = afficheurPrincipal->DonneFragmentSelection();
    eLangue const langue = afficheurPrincipal->DonneLangueSelection();
    std::unique_ptr<InterfaceRovavo_MotResultat> mot;
    // The word is looked up from its encoded fragment. Without a fragment, a context or an
    // interface it stays null, and the controller receives the text and the language alone.
    if (ContextePerso const *const contexte = DonneContextePerso(); contexte && !fragment.EstVide()) {
        std::unique_ptr<InterfaceRovavo> const interface(InterfaceRovavo::CreeInstance(*contexte));
        if (interface)
            mot.reset(interface->MotResultatAvecFragmentEncoday(fragment, nullptr, false, false));
    }
    ctrl->MetsListeMots(mot.get(), UniChaine(texte), UniChaine(), static_cast<int>(langue));
    emit SignalMetsAJourListeRemplacement(ctrl);
}

void FenOuvrageHTML::PriseSelectionChangeDansPanneauSecondaire(QString texte)
{
    if (!ctrl)
        return;
    // The column passes the text without an identified word or a language, so the replacement list
    // works from the text alone.
    ctrl->MetsListeMots(nullptr, UniChaine(texte), UniChaine(), 0);
    emit SignalMetsAJourListeRemplacement(ctrl);
}

// ---- Display options ----

void FenOuvrageHTML::CreeFiltresSynonymes()
{
    // The filters are made here and placed in their menu later. Each item carries its option's
    // value as data, which DonneOptionsAffichageSynonymes reads back.
    auto nouveau = [this](std::string_view nomAccessible) {
        auto *const combo = new DComboBox(this);
        combo->setAccessibleName(TraduisPourApplication(nomAccessible));
        return combo;
    };
    comboTri = nouveau("Tri");
    // The preferences store the item's index, not its value. Changing the order or inserting an
    // item in the middle would give another meaning to the choices already stored.
    comboTri->addItem(TraduisPourApplication("Tri par pertinence"), QString(kOptionAffichageSynsTriPertinence));
    comboTri->addItem(TraduisPourApplication("Tri alphabétique"), QString(kOptionAffichageSynsTriAlphabetique));
    comboTri->addItem(TraduisPourApplication("Tri par fréquence"), QString(kOptionAffichageSynsTriFrequence));
    comboTri->addItem(TraduisPourApplication("Tri par longueur"), QString(kOptionAffichageSynsTriLongueur));
    // Connected after the items are added: the first item of an empty combo moves its index from
    // -1 to 0, and the slot would then write 0 over the stored choice.
    connect(comboTri, &QComboBox::currentIndexChanged, this, &FenOuvrageHTML::PriseChangementSelectionFiltreTri,
            Qt::UniqueConnection);

    auto ajoute = [](DComboBox *combo, QString const &texte, UniChaine const &valeur, int infobulle) {
        combo->addItem(texte, QString(valeur));
        // The tooltip goes to the item just added, whose index is the count less one.
        combo->setItemData(combo->count() - 1, QString(DonneTexteInfobulle(infobulle)), Qt::ToolTipRole);
    };
    // This filter lasts for the session at most: it is not written to the preferences, and
    // PriseNouvelleRecherche may put it back to its first item.
    comboSens = nouveau("Sens");
    ajoute(comboSens, TraduisPourApplication("Tout", "Filtre de synonymes"), kOptionAffichageSynsIntensiteToute, 36);
    ajoute(comboSens, TraduisPourApplication("Fort", "Filtre de synonymes"), kOptionAffichageSynsIntensiteForte, 37);
    ajoute(comboSens, TraduisPourApplication("Neutre", "Filtre de synonymes"), kOptionAffichageSynsIntensiteNeutre,
           38);
    ajoute(comboSens, TraduisPourApplication("Faible", "Filtre de synonymes"), kOptionAffichageSynsIntensiteFaible,
           39);
    connect(comboSens, &QComboBox::currentIndexChanged, this,
            &FenOuvrageHTML::PriseRafraichisOptionsAffichageSynonymes, Qt::UniqueConnection);

    // Like the sorting combo, this one is stored by index, so its two items must keep their
    // places.
    comboMarque = nouveau("Marqués");
    ajoute(comboMarque, TraduisPourApplication("affichés", "Filtre de synonymes"), kOptionAffichageSynsMarqueToute, 40);
    ajoute(comboMarque, TraduisPourApplication("masqués", "Filtre de synonymes"),
           kOptionAffichageSynsMarqueNeutreSeulement, 41);
    connect(comboMarque, &QComboBox::currentIndexChanged, this, &FenOuvrageHTML::PriseChangementSelectionFiltreMarque,
            Qt::UniqueConnection);
}

// Makes the widgets of the definitions menu. Their slots each send a script to the open pages and
// write the preference, so the starting values are set at the end with the signals blocked.
void FenOuvrageHTML::CreeOptionsDefinitions()
{
    auto nouvelleCase = [this](std::string_view nomAccessible) {
        auto *const boite = new QCheckBox(this);
        boite->setAccessibleName(TraduisPourApplication(nomAccessible));
        return boite;
    };
    auto nouveauCombo = [this](std::string_view nomAccessible) {
        auto *const combo = new DComboBox(this);
        combo->setAccessibleName(TraduisPourApplication(nomAccessible));
        return combo;
    };
    caseMasquerTraductions = nouvelleCase("Masquer les traductions");
    connect(caseMasquerTraductions, &QCheckBox::stateChanged, this, &FenOuvrageHTML::PriseChangementMasquerTraduction);
    caseMasquerDefLoc = nouvelleCase("Masquer les définitions des locutions");
    connect(caseMasquerDefLoc, &QCheckBox::stateChanged, this, &FenOuvrageHTML::PriseChangementMasquerDefLoc);
    caseSurlignerPrepositions = nouvelleCase("Surligner les prépositions");
    connect(caseSurlignerPrepositions, &QCheckBox::stateChanged, this,
            &FenOuvrageHTML::PriseChangementSurlignayPrepositions);
    caseTousLesExemples = nouvelleCase("Montrer tous les exemples");
    connect(caseTousLesExemples, &QCheckBox::stateChanged, this,
            &FenOuvrageHTML::PriseChangementMontrerTousLesExemples);
    comboVoixFR = nouveauCombo("Voix française");
    // The data are the accent numbers used by the preferences and by CodeAccent: 1 and 2 for
    // French, 3 and 4 for English. SynchroniseOptionsAffichage selects by index, so the first item
    // must stay 1 here and 3 in the English combo.
    comboVoixFR->addItem(TraduisPourApplication("de Montréal"), 1);
    comboVoixFR->addItem(TraduisPourApplication("de Paris"), 2);
    connect(comboVoixFR, &QComboBox::currentIndexChanged, this, &FenOuvrageHTML::PriseChangementPrononciationFR);
    comboVoixEN = nouveauCombo("Voix anglaise");
    comboVoixEN->addItem(TraduisPourApplication("de Toronto"), 3);
    comboVoixEN->addItem(TraduisPourApplication("de Londres"), 4);
    connect(comboVoixEN, &QComboBox::currentIndexChanged, this, &FenOuvrageHTML::PriseChangementPrononciationEN);
    comboTranscription = nouveauCombo("Transcription phonétique");
    comboTranscription->addItem(TraduisPourApplication("Afficher en API"), 2);
    comboTranscription->addItem(TraduisPourApplication("Afficher en APF"), 1);
    // This item has no data, which reads as 0; PriseChangementTranscription takes 0 as the request
    // to hide the transcription.
    comboTranscription->addItem(TraduisPourApplication("Ne pas afficher"));
    connect(comboTranscription, &QComboBox::currentIndexChanged, this, &FenOuvrageHTML::PriseChangementTranscription);
    caseDecoupageSyllabique = nouvelleCase("Découpage syllabique");
    connect(caseDecoupageSyllabique, &QCheckBox::stateChanged, this,
            &FenOuvrageHTML::PriseChangementDecoupageSyllabique);
    SynchroniseOptionsAffichage();
}

void FenOuvrageHTML::RemplisMenusOptions()
{
    auto etiquette = [this](std::string_view texte) { return new QLabel(TraduisPourApplication(texte), this); };
    ContextePerso const *const contexte = DonneContextePerso();
    bool const multilingue = contexte && contexte->DonnePrefs().DonneEstMultilingue();
    if (multilingue) {
        menuDefinitions->AjouteWidget(etiquette("Masquer les traductions :"), caseMasquerTraductions);
    } else {
        // The box is a child of the view but belongs to no layout, so it would appear in a corner
        // of the view if it were left visible.
        caseMasquerTraductions->hide();
    }
    menuDefinitions->AjouteWidget(etiquette("Masquer les définitions des locutions :"), caseMasquerDefLoc);
    if (multilingue)
        menuDefinitions->AjouteSeparateur();
    menuDefinitions->AjouteWidget(etiquette("Surligner les prépositions :"), caseSurlignerPrepositions);
    menuDefinitions->AjouteWidget(etiquette("Montrer tous les exemples :"), caseTousLesExemples);
    menuDefinitions->AjouteSeparateur();
    menuDefinitions->AjouteWidget(etiquette("Voix française :"), comboVoixFR);
    menuDefinitions->AjouteWidget(etiquette("Voix anglaise :"), comboVoixEN);
    menuDefinitions->AjouteWidget(etiquette("Transcription phonétique :"), comboTranscription);
    menuDefinitions->AjouteWidget(etiquette("Découpage syllabique :"), caseDecoupageSyllabique);
    menuSynonymes->AjouteWidget(etiquette("Tri :"), comboTri);
    menuSynonymes->AjouteWidget(etiquette("Sens :"), comboSens);
    menuSynonymes->AjouteWidget(etiquette("Marqués :"), comboMarque);
}

// Opens the option menu by the page's button. The page gives the button's corner and size; the
// middle of the button is scaled by the zoom, converted to screen coordinates and kept within the
// screen.
void FenOuvrageHTML::AfficheMenuOptions(QPoint point, QSize taille)
{
    if (!afficheurPrincipal)
        return;
    // The point and the size come from the page: huge or negative values are
    // brought back so that the menu opens on the screen that holds the view.
    constexpr int kLimite = 1 << 20;
    // The limit is 1048576, so half a size plus a coordinate stays far below what an int can hold.
    // A size cannot go below 0, while a coordinate may be negative.
    auto borne = [kLimite](int v, int bas) { return std::clamp(v, bas, kLimite); };
    int const largeur = borne(taille.width(), 0);
    int const hauteur = borne(taille.height(), 0);
    double zoom = afficheurPrincipal->DonneZoom();
    if (!std::isfinite(zoom) || zoom <= 0)
        zoom = 1.0;
    // With a corner at 100, 50, a button of 20 by 10 and a zoom of 1.5, x is (10 + 100) * 1.5 =
    // 165 and y is (5 + 50) * 1.5 = 82.5, cut to 82.
    double const x = (largeur / 2 + borne(point.x(), -kLimite)) * zoom;
    double const y = (hauteur / 2 + borne(point.y(), -kLimite)) * zoom;
    QWidget *const widget = afficheurPrincipal->PreteMoiEnWidget();
    // The clamp comes before the conversion because turning a double beyond the range of int into
    // an int is undefined.
    QPoint const g = widget->mapToGlobal(QPoint(static_cast<int>(std::clamp(x, -1e7, 1e7)),
                                                static_cast<int>(std::clamp(y, -1e7, 1e7))));
    QPoint position(g.x() - menuSynonymes->width() / 2, g.y() + hauteur);
    QScreen *const ecran = widget->screen() ? widget->screen() : QGuiApplication::primaryScreen();
    if (ecran) {
        QRect const zone = ecran->availableGeometry();
        // On a screen 1920 wide starting at 0, right() is 1919 and the menu's corner is held
        // between 0 and 1918. The inner maximum keeps the upper bound from falling below the lower
        // one, which std::clamp does not allow.
        position.setX(std::clamp(position.x(), zone.left(), std::max(zone.left(), zone.right() - 1)));
        position.setY(std::clamp(position.y(), zone.top(), std::max(zone.top(), zone.bottom() - 1)));
    }
    CtrlBibliotheque *const bibliotheque = fenetre ? fenetre->DonneCtrlBibliotheque() : nullptr;
    // The library's current work chooses the menu, not the controller attached to this view.
    if (bibliotheque && bibliotheque->DonneCtrlOuvrages()->DonneTypeOuvrageCourant() == kTypeSynonymes) {
        menuSynonymes->OuvrirMenuALaPosition(position);
        return;
    }
    bool const francais = !ctrl || ctrl->DonneLangue() != eLangue::Anglais;
    // The rows follow the language of the word: French voice and syllables, or English voice.
    // Without a controller the French rows are shown.
    menuDefinitions->AfficherRangeeDuWidget(comboVoixFR, francais);
    menuDefinitions->AfficherRangeeDuWidget(caseDecoupageSyllabique, francais);
    menuDefinitions->AfficherRangeeDuWidget(comboVoixEN, !francais);
    // Only the label changes with the language. The item keeps its data 1, so the handling of the
    // choice is the same.
    comboTranscription->setItemText(1, francais ? TraduisPourApplication("Afficher en APF")
                                                : TraduisPourApplication("Afficher en TPI"));
    menuDefinitions->OuvrirMenuALaPosition(position);
}

// Reads the values held as item data, not the translated labels, so the options do not depend on
// the interface language.
OptionsAffichageSynonymes FenOuvrageHTML::DonneOptionsAffichageSynonymes() const
{
    OptionsAffichageSynonymes options;
    options.TrouveOuInsere(kOptionAffichageSynsTri) = UniChaine(comboTri->currentData().toString());
    options.TrouveOuInsere(kOptionAffichageSynsIntensite) = UniChaine(comboSens->currentData().toString());
    options.TrouveOuInsere(kOptionAffichageSynsMarque) = UniChaine(comboMarque->currentData().toString());
    return options;
}

void FenOuvrageHTML::PriseChangementSelectionFiltreTri(int index)
{
    // Stored before the refresh and whatever the current work, so the choice is found again when
    // synonyms are next attached.
    PrefsQt::Instance()->MetsValeur(0, Cle(kCleFiltreTri), index);
    PriseRafraichisOptionsAffichageSynonymes();
}

void FenOuvrageHTML::PriseChangementSelectionFiltreMarque(int index)
{
    PrefsQt::Instance()->MetsValeur(0, Cle(kCleFiltreMarque), index);
    PriseRafraichisOptionsAffichageSynonymes();
}

void FenOuvrageHTML::PriseRafraichisOptionsAffichageSynonymes()
{
    CtrlSynonymesAntonymes *const synonymes = CtrlSynonymes();
    // Besides the wrong kind of work, this also rules out a null ctrl, which is used without a
    // test below.
    if (!synonymes)
        return;
    // The page is made again: its scroll position and selection come back
    // once it is shown.
    etatEnAttente = std::make_unique<EtatOuvrageHTML>();
    // The state is taken while the old page is still there. The options, the mark and the refresh
    // follow in that order, so that the page is made again with the new filters.
    MemoriseEtat(etatEnAttente.get(), ctrl);
    synonymes->MetsOptionsAffichageSynonymes(DonneOptionsAffichageSynonymes(), true);
    ctrl->MarqueARafraichir();
    ctrl->RafraichisSiNecessaire();
}

void FenOuvrageHTML::PriseNouvelleRecherche()
{
    CtrlBibliotheque *const bibliotheque = fenetre ? fenetre->DonneCtrlBibliotheque() : nullptr;
    int const courant = bibliotheque ? bibliotheque->DonneCtrlOuvrages()->DonneTypeOuvrageCourant() : -1;
    // A filter left on a strength would hide part of the next synonyms, so a search begun from
    // another work puts it back to its first item. The index is tested to leave an untouched
    // filter alone; without a library the current type is -1 and the filter is reset as well.
    if (courant != kTypeSynonymes && comboSens->currentIndex() != 0)
        comboSens->setCurrentIndex(0);
}

void FenOuvrageHTML::PriseChangementMasquerTraduction(entier etat)
{
    int const valeur = ValeurCase(etat, 1, 0);
    if (valeur < 0)
        return;
    DiffuseScript(QStringLiteral("masquerTraductions(%1);").arg(valeur));
    Prefs *const prefs = PrefsQt::Instance();
    // The preference says that translations are shown, the opposite of the box, and it can only be
    // toggled here. Checked gives 1: if translations are still shown, both sides are true and the
    // toggle hides them; if they are already hidden, nothing changes.
    if (prefs->DonneAfficheTraductionsDefs() == (valeur == 1))
        prefs->BasculerAfficheTraductionsDefs();
    // The call may come from MetsMasquerTraductions and not from the box, which then has to be
    // brought into line with the preference.
    SynchroniseOptionsAffichage();
}

void FenOuvrageHTML::MetsMasquerTraductions(bool masquer)
{
    // 2 and 0 are Qt's checked and unchecked states, so this takes the same path as a click on the
    // box.
    PriseChangementMasquerTraduction(masquer ? 2 : 0);
}

void FenOuvrageHTML::PriseChangementMasquerDefLoc(entier etat)
{
    // The values are reversed here: a checked box gives 0 and an unchecked one 1, and the script
    // and the preference both receive "shown".
    int const valeur = ValeurCase(etat, 0, 1);
    if (valeur < 0)
        return;
    DiffuseScript(QStringLiteral("bascule_loc_def(%1);").arg(valeur));
    // The box hides the definitions: its value is the preference's opposite.
    PrefsQt::Instance()->MetsAfficheDefsDesLocutions(valeur == 1);
}

void FenOuvrageHTML::PriseChangementSurlignayPrepositions(entier etat)
{
    // Here the box and the preference have the same sense, so a checked box gives 1 for the script
    // and true for the preference.
    int const valeur = ValeurCase(etat, 1, 0);
    if (valeur < 0)
        return;
    DiffuseScript(QStringLiteral("surlignePreposition(%1);").arg(valeur));
    PrefsQt::Instance()->MetsSurlignePrepositions(valeur == 1);
}

void FenOuvrageHTML::PriseChangementMontrerTousLesExemples(entier etat)
{
    int const valeur = ValeurCase(etat, 1, 0);
    if (valeur < 0)
        return;
    DiffuseScript(QStringLiteral("afficherExemplesSupplementaires(%1);").arg(valeur));
    Prefs *const prefs = PrefsQt::Instance();
    // The preference is toggled, not set, so it is compared first. A checked box with the
    // preference already true changes nothing, where a blind toggle would turn it off.
    if (prefs->DonneAfficheExemplesSupplementaires() != (valeur == 1))
        prefs->BasculeAfficheExemplesSupplementaires();
}

void FenOuvrageHTML::PriseChangementDecoupageSyllabique(entier etat)
{
    int const valeur = ValeurCase(etat, 1, 0);
    if (valeur < 0)
        return;
    // The open pages change at once through the script, and the preference applies to the pages
    // made later.
    DiffuseScript(QStringLiteral("afficherDecoupageSyll(%1);").arg(valeur));
    PrefsQt::Instance()->MetsAfficheDecoupageSyll(valeur == 1);
}

void FenOuvrageHTML::PriseChangementPrononciationFR(entier index)
{
    ContextePerso const *const contexte = DonneContextePerso();
    int const accent = comboVoixFR->itemData(index).toInt();
    // A choice equal to the preference stops here, with no script sent. Without a context there is
    // no present voice to compare with.
    if (!contexte || accent == contexte->DonnePrefs().DonneAccentPrononciationSelonLangue(eLangue::Francais))
        return;
    // The voice chosen, not the other one: from no voice yet, a toggle would
    // give Montréal whichever the user picked.
    PrefsQt::Instance()->MetsAccentPrononciationSelonLangue(eLangue::Francais, eAccentPrononciation(accent));
    // The voice is read back through the context, so the pages receive the voice that was really
    // kept. 1 gives "QC" and any other value "FR".
    int const nouveau = contexte->DonnePrefs().DonneAccentPrononciationSelonLangue(eLangue::Francais);
    DiffuseScript(QStringLiteral("metsAccentPrononciation(\"%1\");").arg(nouveau == 1 ? CodeAccent(1) : CodeAccent(2)));
}

void FenOuvrageHTML::PriseChangementPrononciationEN(entier index)
{
    ContextePerso const *const contexte = DonneContextePerso();
    int const accent = comboVoixEN->itemData(index).toInt();
    // Same rule as for the French voice, with its own language, so choosing one does not affect
    // the other.
    if (!contexte || accent == contexte->DonnePrefs().DonneAccentPrononciationSelonLangue(eLangue::Anglais))
        return;
    PrefsQt::Instance()->MetsAccentPrononciationSelonLangue(eLangue::Anglais, eAccentPrononciation(accent));
    int const nouveau = contexte->DonnePrefs().DonneAccentPrononciationSelonLangue(eLangue::Anglais);
    // 3 gives "NA" and any other value "UK".
    DiffuseScript(QStringLiteral("metsAccentPrononciation(\"%1\");").arg(nouveau == 3 ? CodeAccent(3) : CodeAccent(4)));
}

void FenOuvrageHTML::PriseChangementTranscription(entier index)
{
    int const alphabet = comboTranscription->itemData(index).toInt();
    Prefs *const prefs = PrefsQt::Instance();
    if (alphabet != 0) {
        // The alphabet can only be toggled, so it is compared first; otherwise choosing the
        // present alphabet again would switch to the other one.
        if (alphabet != prefs->DonneAlphabetPhonetique())
            prefs->BasculeAlphabetPhonetique();
        // The script's value is not the item's: data 2 becomes 1 and data 1 becomes 0.
        DiffuseScript(QStringLiteral("choisirAlphabetPhonetique(%1);").arg(alphabet == 2 ? 1 : 0));
        // Choosing an alphabet also shows the transcriptions again, in case the third item had
        // hidden them before. Hiding leaves the alphabet preference as it was.
        DiffuseScript(QStringLiteral("masquerTranscriptionsPhonetiques(%1);").arg(0));
        prefs->MetsAffichePhonetiqueDefs(true);
    } else {
        DiffuseScript(QStringLiteral("masquerTranscriptionsPhonetiques(%1);").arg(1));
        prefs->MetsAffichePhonetiqueDefs(false);
    }
}

// Sets the option widgets from the preferences, without the reverse effect.
void FenOuvrageHTML::SynchroniseOptionsAffichage()
{
    QWidget *const options[] = {caseMasquerTraductions, caseMasquerDefLoc, caseSurlignerPrepositions,
                                caseTousLesExemples,    comboVoixFR,       comboVoixEN,
                                comboTranscription,     caseDecoupageSyllabique};
    // With signals on, setting a widget would run its slot, which sends scripts and writes
    // preferences; the translations slot would even call this method again. A new option widget
    // set here must join this list.
    for (QWidget *option : options)
        option->blockSignals(true);
    Prefs *const prefs = PrefsQt::Instance();
    // The two boxes that hide something take the opposite of their preference, which says that it
    // is shown.
    caseMasquerTraductions->setChecked(!prefs->DonneAfficheTraductionsDefs());
    caseMasquerDefLoc->setChecked(!prefs->DonneAfficheDefsDesLocutions());
    caseSurlignerPrepositions->setChecked(prefs->SurlignePrepositions());
    caseTousLesExemples->setChecked(prefs->DonneAfficheExemplesSupplementaires());
    caseDecoupageSyllabique->setChecked(prefs->AfficheDecoupageSyll());
    if (ContextePerso const *const contexte = DonneContextePerso()) {
        PrefsLingPub const &ling = contexte->DonnePrefs();
        // Indices follow the order of the items: accent 1 selects Montréal and 3 Toronto, and any
        // other value, even no voice chosen yet, selects the second item. Without a context both
        // combos keep their index.
        comboVoixFR->setCurrentIndex(ling.DonneAccentPrononciationSelonLangue(eLangue::Francais) == 1 ? 0 : 1);
        comboVoixEN->setCurrentIndex(ling.DonneAccentPrononciationSelonLangue(eLangue::Anglais) == 3 ? 0 : 1);
    }
    // Hidden transcriptions win over the alphabet and select the third item. Otherwise alphabet 2
    // selects the first item and any other the second.
    comboTranscription->setCurrentIndex(!prefs->DonneAffichePhonetiqueDefs() ? 2
                                        : prefs->DonneAlphabetPhonetique() == 2 ? 0
                                                                                : 1);
    for (QWidget *option : options)
        option->blockSignals(false);
}

// Opens or folds all the expanders of the main page at once; the script takes "o" for open and "f"
// for folded.
void FenOuvrageHTML::PriseDeplieur(bool ouvert)
{
    if (afficheurPrincipal)
        afficheurPrincipal->EvalueJavaScript(
            QStringLiteral("mets_positions_toutes_fleches('%1')").arg(ouvert ? QStringLiteral("o") : QStringLiteral("f")));
}

void FenOuvrageHTML::PriseModulateursChangent()
{
    PrepareNouvelleRequete(ctrl);
    // The window is asked to refresh its list of works, as the modifiers may change what each one
    // has to show.
    emit SignalRafraichissementCardinaliteRequis();
}

// ---- Keyboard, focus and accessibility ----

UniChaine FenOuvrageHTML::DonneNomAccessibleAfficheurPrincipal() const
{
    // Gives the name a screen reader announces for the main page: its title followed by the text
    // of its content. With no content, the title alone is given, without the category written out
    // in full.
    if (!ctrl)
        return UniChaine();
    UniChaine titre = AccessibiliteQt::MettreCategorieAuLong(ctrl->DonneTitrePage(UniChaine(), true),
                                                             ctrl->DonneTexteMot());
    UniChaine contenu = TexteApresBalise(ctrl->DonneDonneesEtat(), AccessibiliteQt::kBaliseContenu);
    contenu.NettoieBlancs();
    if (contenu.EstVide())
        return ctrl->DonneTitrePage(UniChaine(), true);
    return UniChaine(QString(titre) + QString(contenu));
}

// Names the column according to where its text comes from: the details of the work itself for
// definitions and unknown words, the definitions controller for the others. With neither, the name
// is empty.
UniChaine FenOuvrageHTML::DonneNomAccessibleAfficheurSecondaire() const
{
    if (!ctrl)
        return UniChaine();
    int const type = ctrl->DonneTypeOuvrage();
    if (type == kTypeDefinitions || type == kTypeMotInconnu) {
        auto *const definitions = dynamic_cast<CtrlDefinitionsLocutions *>(ctrl);
        if (!definitions)
            return UniChaine();
        // The text starts at the etymology when the details have one; otherwise all of them are
        // read.
        UniChaine texte = TexteApresBalise(definitions->DonneHTMLPrecisions(), Cle("<etymologie>"));
        texte.NettoieBlancs();
        return UniChaine(QString(TraduisPourApplication("Précisions")) + QString(AccessibiliteQt::kPoint) +
                         QString(texte));
    }
    if (CtrlDictionnaires *const definitions = ctrl->DonneCtrlDefinitions()) {
        UniChaine const titre = AccessibiliteQt::MettreCategorieAuLong(definitions->DonneTitrePage(UniChaine(), true),
                                                                       definitions->DonneTexteMot());
        UniChaine const texte = TexteApresBalise(definitions->DonneDonneesEtat(), AccessibiliteQt::kBaliseContenu);
        return UniChaine(QString(titre) + QString(texte));
    }
    return UniChaine();
}

void FenOuvrageHTML::SelectionneSynonymeVoisin(QVariant const &reponse, int pas)
{
    // The answer comes from the page: anything but a list of texts, and an id
    // the page does not list, change nothing.
    if (!reponse.isValid() || reponse.isNull() || !afficheurPrincipal)
        return;
    // The type is checked before the conversion, because toList gives an empty list for a value it
    // cannot convert and would not tell a wrong answer from an empty one.
    if (reponse.metaType().id() != QMetaType::QVariantList && reponse.metaType().id() != QMetaType::QStringList)
        return;
    QVariantList const liste = reponse.toList();
    QStringList ids;
    ids.reserve(liste.size());
    for (QVariant const &element : liste) {
        // One element that is no text discards the whole answer, since skipping it would change
        // which entry counts as the neighbour.
        if (element.metaType().id() != QMetaType::QString)
            return;
        ids << element.toString();
    }
    // The current synonym is the one whose id is in the last link followed in the column. Until a
    // link has been followed there is no starting point, and the arrows do nothing.
    std::optional<UniChaine> const id = TrouveValeurParametreDeLien(LisParametres(lienSecondaire), std::string("id"));
    if (!id || ids.isEmpty())
        return;
    qsizetype const i = ids.indexOf(QString(*id));
    if (i < 0)
        return;
    qsizetype const n = ids.size();
    // The step wraps at both ends. Adding n before the second remainder is needed because -1 % n
    // is -1 in C++: with 5 entries, going back from 0 gives (-1 + 5) % 5 = 4, and going on from 4
    // gives 0.
    QString const voisin = ids[((i + pas) % n + n) % n];
    afficheurPrincipal->EvalueJavaScript(ScriptsOuvrage::SelectionneId(voisin));
    // Runs after the selection, since it scrolls to whatever is selected at that moment.
    afficheurPrincipal->EvalueJavaScript(QStringLiteral("centre_selection_verticalement()"));
}

void FenOuvrageHTML::SelectionneSynonymeSuivant(QVariant const &reponse)
{
    SelectionneSynonymeVoisin(reponse, 1);
}

void FenOuvrageHTML::SelectionneSynonymePrecedent(QVariant const &reponse)
{
    SelectionneSynonymeVoisin(reponse, -1);
}

// Sees the events of both web views before they do. It answers false in almost every case, so the
// view still handles the event itself; the one exception is a focus whose new accessible name has
// just been announced.
bool FenOuvrageHTML::eventFilter(QObject *objet, QEvent *evenement)
{
    DAfficheurHtmlAbstraitPourQuorvel *const secondaire = DonneAfficheurSecondaire();
    bool const versPrincipal = afficheurPrincipal && afficheurPrincipal->EstCeWebView(objet);
    bool const versSecondaire = secondaire && secondaire->EstCeWebView(objet);
    QEvent::Type const type = evenement->type();

    if (type == QEvent::InputMethod) {
        // Text composed with an input method in either page is also sent to the headword field, so
        // that typing there starts a word.
        if (QWidget *const champ = fenetre ? fenetre->DonneChampVedette() : nullptr)
            QCoreApplication::sendEvent(champ, evenement);
    }
    if (type == QEvent::FocusIn) {
        if (versPrincipal) {
            // Remembered for the search methods, which need the last page used even after the
            // focus has gone elsewhere.
            derniereVueAvecFocus = qobject_cast<QWidget *>(objet);
            if (AccessibiliteOuvrages::EstActive()) {
                nomAccessiblePrincipal = DonneNomAccessibleAfficheurPrincipal();
                QWidget *const widget = afficheurPrincipal->PreteMoiEnWidget();
                // The name is set and announced when the content has changed since the last focus.
                // With the same name, the event goes on to the view as usual.
                if (QString(nomAccessiblePrincipal) != widget->accessibleName()) {
                    widget->setAccessibleName(nomAccessiblePrincipal);
                    AccessibiliteOuvrages::Annonce(widget, QAccessible::Focus);
                    return true;
                }
            }
        } else if (versSecondaire) {
            derniereVueAvecFocus = qobject_cast<QWidget *>(objet);
            if (AccessibiliteOuvrages::EstActive()) {
                nomAccessibleSecondaire = DonneNomAccessibleAfficheurSecondaire();
                // The name is carried by the panel and not by the inner viewer, so it is the panel
                // that is compared and announced.
                if (QString(nomAccessibleSecondaire) != panneauSecondaire->accessibleName()) {
                    panneauSecondaire->setAccessibleName(nomAccessibleSecondaire);
                    AccessibiliteOuvrages::Annonce(panneauSecondaire, QAccessible::Focus);
                    return true;
                }
            }
        }
    }
    auto *const touche = type == QEvent::KeyPress ? dynamic_cast<QKeyEvent *>(evenement) : nullptr;
    // Every key pressed in the column goes to the window; the arrows have no special role there.
    if (touche && versSecondaire)
        emit SignalClavier(touche);
    // Past this point the events concern the main page alone.
    if (!versPrincipal)
        return false;
    if (touche) {
        if (EstSynonymesOuAntonymes(TypeOuvrage()) && touche->key() == Qt::Key_Right) {
            // The page answers later, through the callback, so the neighbour is chosen from the
            // synonyms visible at that time and not from a list kept here. These two arrows are
            // not passed on to the window.
            afficheurPrincipal->EvalueJavaScript(QStringLiteral("donne_liste_syns_visibles()"),
                                                 [this](QVariant const &r) { SelectionneSynonymeSuivant(r); });
        } else if (EstSynonymesOuAntonymes(TypeOuvrage()) && touche->key() == Qt::Key_Left) {
            afficheurPrincipal->EvalueJavaScript(QStringLiteral("donne_liste_syns_visibles()"),
                                                 [this](QVariant const &r) { SelectionneSynonymePrecedent(r); });
        } else {
            emit SignalClavier(touche);
        }
    }
    if (type == QEvent::DragEnter) {
        auto *const glisse = static_cast<QDragEnterEvent *>(evenement);
        auto *const source = glisse->source();
        auto *const donnees = const_cast<QMimeData *>(glisse->mimeData());
        // For a drag that starts in this same page and carries no text, the selected text is
        // added, so that targets accepting plain text can take it. Drags from elsewhere, and those
        // that already have a text, are left as they are.
        if (source && afficheurPrincipal->EstCeWebView(source) && donnees && !donnees->hasText() &&
            !afficheurPrincipal->DonneSelectionTexte().EstVide())
            donnees->setText(afficheurPrincipal->DonneSelectionTexte());
    }
    // The view goes on to handle the event, including the drag whose data were just completed.
    return false;
}
