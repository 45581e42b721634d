/*
 * Joins an embedded web page to the program. Page scripts talk back either by navigating to a
 * command address or by calling the bridge object; both ways end in PriseTraiteUrlQorvProtocole,
 * which checks the command and turns it into signals for the window. The selection state is kept
 * from the last report, so the selection getters answer from memory without asking the page.
 * Navigations pass through acceptNavigationRequest, which accepts, refuses, announces or executes
 * them. InstalleSchemesCommandes has to run before the web engine starts; the wiring of each
 * viewer happens in Initialise.
 */
#include "Quorvel/works/DAfficheurHtmlQWebKit.h"

#include <memory>

#include <QContextMenuEvent>
#include <QTimer>
#include <QWebEngineScript>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>
#include <QWebEngineUrlSchemeHandler>
#include <QWebEngineView>

#include "libcorekit/platform/Journalisation.h"
#include "libnetkit/viewer/OutilsAfficheurHtml.h"

namespace {

void JournaliseCommande(QString const &texte)
{
    Journalisation::AjouteEntree(DJournalisation(u"Afficheur HTML Quorvel"), NiveauErreur, texte.toUtf8().constData());
}

// Both the engine's find flags a page may ask for; any other bit is dropped.
QWebEnginePage::FindFlags MasqueOptionsRecherche(int options)
{
    // In Qt these flags are 1 and 2, so the mask is 3: a page that sends 7 gets 3, backward and
    // case-sensitive, and one that sends 4 gets a plain forward search.
    int const permis = QWebEnginePage::FindBackward | QWebEnginePage::FindCaseSensitively;
    return QWebEnginePage::FindFlags::fromInt(options & permis);
}

// The engine's handler of the command schemes. A scheme with a handler
// reaches the page's navigation decision, which carries the command out and
// refuses the navigation; a request that still comes here (a sub-resource, an
// image of a page) is refused.
class InterpreteurSchemesCommandes : public QWebEngineUrlSchemeHandler {
public:
    explicit InterpreteurSchemesCommandes(QObject *parent) : QWebEngineUrlSchemeHandler(parent) {}
    void requestStarted(QWebEngineUrlRequestJob *requete) override
    {
        requete->fail(QWebEngineUrlRequestJob::RequestDenied);
    }
};

} // namespace

// ---------------------------------------------------------------- bridge

InterfaceWebChannelDAfficheurHtmlQWebKit::InterfaceWebChannelDAfficheurHtmlQWebKit() : QObject(nullptr) {}

InterfaceWebChannelDAfficheurHtmlQWebKit::~InterfaceWebChannelDAfficheurHtmlQWebKit() = default;

// The length is tested on the raw text, before any parsing is spent on it; exactly
// kOctetsMaxCommande units still pass. PriseTraiteUrlQorvProtocole measures again on the encoded
// address, which can be longer: "é" counts as one here and as the six bytes of "%C3%A9" there.
void InterfaceWebChannelDAfficheurHtmlQWebKit::EnvoieSignalTraiteUrlQorvProtocole(QString const &lien)
{
    if (lien.size() > CommandesAfficheur::kOctetsMaxCommande) {
        JournaliseCommande(QStringLiteral("Commande de page trop longue ignorée (%1 caractères)").arg(lien.size()));
        return;
    }
    emit SignalUrlQorvProtocole(QUrl(lien, QUrl::TolerantMode));
}

// The third argument is ignored but kept, so that a three-argument call from a page matches. The
// options leave here as the page gave them; the lambda in Initialise masks them.
void InterfaceWebChannelDAfficheurHtmlQWebKit::FindText(QString const &texte, int options, int)
{
    emit SignalFindText(texte, options);
}

void InterfaceWebChannelDAfficheurHtmlQWebKit::EnregistrePositionScroll(double x, double y)
{
    emit SignalEnregistrePositionScroll(x, y);
}

// ---------------------------------------------------------------- viewer

DAfficheurHtmlQWebKit::DAfficheurHtmlQWebKit(QWidget *parent, WidgetRechercheAbstrait *widgetRecherche)
    : DAfficheurHtmlQWebKitGenerique(parent, widgetRecherche),
      monInterface(new InterfaceWebChannelDAfficheurHtmlQWebKit), maMinuterie(new QTimer(this))
{
    // Called from the body because it needs the bridge and the timer, both made in the initializer
    // list. The qualified name fixes which version runs, since virtual dispatch reaches no further
    // subclass during construction.
    DAfficheurHtmlQWebKit::Initialise();
}

DAfficheurHtmlQWebKit::~DAfficheurHtmlQWebKit()
{
    // The bridge is made without a parent, so the viewer deletes it itself; the timer is the
    // viewer's child and goes with it.
    delete monInterface;
}

void DAfficheurHtmlQWebKit::InstalleSchemesCommandes()
{
    // Initialise attaches its handler over the same list of names. The two must stay on one list,
    // or a scheme could be registered without a handler or handled without being registered.
    for (QString const &nom : CommandesAfficheur::DonneSchemesCommandes()) {
        QWebEngineUrlScheme scheme(nom.toUtf8());
        scheme.setSyntax(QWebEngineUrlScheme::Syntax::Path);
        scheme.setFlags(QWebEngineUrlScheme::Flags());
        QWebEngineUrlScheme::registerScheme(scheme);
    }
}

void DAfficheurHtmlQWebKit::Initialise()
{
    DAfficheurHtmlQWebKitGenerique::Initialise();
    MetsUsinePage(new DUsineAfficheurHtmlQWebKitPage(this));
    auto *interpreteur = new InterpreteurSchemesCommandes(this);
    for (QString const &nom : CommandesAfficheur::DonneSchemesCommandes())
        AjouteInterpreteurUrl(UniChaine(nom), interpreteur);
    // Each start of the timer leads to one call of PriseAfficheMenuSelection; callers reach the
    // timer through DonneMinuterieMenuSelection.
    maMinuterie->setSingleShot(true);
    connect(maMinuterie, &QTimer::timeout, this, &DAfficheurHtmlQWebKit::PriseAfficheMenuSelection,
            Qt::UniqueConnection);
    // The pages look the bridge up by this exact name: changing the constant breaks their scripts
    // without any error at build time.
    RendsDisponibleObjetVersJavascript(QString::fromLatin1(kNomInterfaceWebChannel), monInterface);
    connect(monInterface, &InterfaceWebChannelDAfficheurHtmlQWebKit::SignalUrlQorvProtocole, this,
            &DAfficheurHtmlQWebKit::PriseTraiteUrlQorvProtocole, Qt::UniqueConnection);
    connect(monInterface, &InterfaceWebChannelDAfficheurHtmlQWebKit::SignalFindText, this,
            [this](QString texte, int options) { PriseFindText(texte, MasqueOptionsRecherche(options)); });
    connect(monInterface, &InterfaceWebChannelDAfficheurHtmlQWebKit::SignalEnregistrePositionScroll, this,
            &DAfficheurHtmlQWebKit::PriseEnregistrePositionScroll, Qt::UniqueConnection);
    connect(this, &DAfficheurHtmlQtAbs::SignalLienCliquay, this, &DAfficheurHtmlQWebKit::PriseLienCliquay,
            Qt::UniqueConnection);
}

// The comparison is exact, so "FR" and "fr-CA" both end as Invalide, as does the empty language
// before any report.
eLangue DAfficheurHtmlQWebKit::DonneLangueSelection() const
{
    QString const langue = maSelection.langue;
    if (langue == QLatin1String("fr"))
        return eLangue::Francais;
    if (langue == QLatin1String("en"))
        return eLangue::Anglais;
    return eLangue::Invalide;
}

void DAfficheurHtmlQWebKit::MetsSelectionPourDOM(UniChaine const &etat)
{
    QString const script = CommandesAfficheur::ScriptMetsSelectionPourDOM(etat);
    if (!script.isEmpty())
        EvalueJavaScript(script);
}

void DAfficheurHtmlQWebKit::RechercheTexte(QString const &texte, QWebEnginePage::FindFlags options)
{
    // The engine's search runs first, then the page turns its own highlight to light grey;
    // CallbackNettoyerRecherche puts the yellow back. The typeof test spares pages that do not
    // define the function a script error.
    DAfficheurHtmlQWebKitGenerique::RechercheTexte(texte, options);
    EvalueJavaScript(QStringLiteral(
        "if (typeof changeCouleurSurlignay !== 'undefined') { changeCouleurSurlignay('#F0F0F0'); }"));
}

void DAfficheurHtmlQWebKit::CallbackNettoyerRecherche()
{
    DAfficheurHtmlQWebKitGenerique::CallbackNettoyerRecherche();
    EvalueJavaScript(QStringLiteral(
        "if (typeof changeCouleurSurlignay !== 'undefined') { changeCouleurSurlignay('#F6F688'); }"));
}

void DAfficheurHtmlQWebKit::DefileVersAncreParScript(QString const &ancre)
{
    EvalueJavaScript(FonctionJSPourDefilerAAncre(ancre));
}

bool DAfficheurHtmlQWebKit::eventFilter(QObject *objet, QEvent *evenement)
{
    return DAfficheurHtmlQWebKitGenerique::eventFilter(objet, evenement);
}

QSize DAfficheurHtmlQWebKit::sizeHint() const
{
    return DAfficheurHtmlQWebKitGenerique::sizeHint();
}

CommandesAfficheur::ContexteNavigation DAfficheurHtmlQWebKit::DonneContexteNavigation(QUrl const &urlCourante) const
{
    CommandesAfficheur::ContexteNavigation contexte;
    contexte.urlCourante = urlCourante;
    // Without an interpreter the folder list keeps its default. The context is built anew at each
    // call, so a change in the allowed folders counts from the next decision.
    if (DonneInterpreteurUrl() != nullptr)
        contexte.dossiersContenu = DonneInterpreteurUrl()->DonneDossiersAutorises();
    return contexte;
}

void DAfficheurHtmlQWebKit::PriseZoom(double facteur)
{
    // The engine's zoom is applied in either case; the page is told only when scripts can be
    // reached. QString::number writes a dot whatever the locale, so 1.25 gives
    // "dispatch_zoom(1.25);".
    Zoom(facteur);
    if (JavascriptEstAccessible())
        EvalueJavaScript(QStringLiteral("dispatch_zoom(") + QString::number(facteur, 'g', 6) + QStringLiteral(");"));
}

// An address that is no command is dropped silently, an overlong one is logged and dropped, and
// one whose content cannot be read changes no state and emits nothing.
void DAfficheurHtmlQWebKit::PriseTraiteUrlQorvProtocole(QUrl lien)
{
    using namespace CommandesAfficheur;
    eCommande const commande = DonneCommande(lien);
    if (commande == eCommande::Aucune)
        return;
    if (lien.toEncoded(QUrl::FullyEncoded).size() > kOctetsMaxCommande) {
        JournaliseCommande(QStringLiteral("Commande de page trop longue ignorée"));
        return;
    }
    switch (commande) {
    case eCommande::EtatSelection: {
        auto etat = LisEtatSelection(lien);
        if (!etat || *etat == maSelection)
            return;
        // Stored before the signal, because a receiver may at once ask for the context, position
        // or language, and these must come from the same report as the text.
        maSelection = std::move(*etat);
        emit SignalSelection(QString(maSelection.selection));
        return;
    }
    case eCommande::DoubleClic: {
        // The command brings only the language. The word comes from the last reported selection,
        // so the page has to report its selection before the double click.
        auto const langue = LisLangueDoubleClic(lien);
        if (!langue)
            return;
        emit SignalDoubleCliquay(QString(DonneSelectionTexte()), QString(*langue));
        return;
    }
    case eCommande::Dico:
    case eCommande::Statistiques:
    case eCommande::InfoBulle:
        emit SignalUrlChangay(lien);
        return;
    case eCommande::MenuContextuel: {
        auto const point = LisPointMenuContextuel(lien);
        if (!point)
            return;
        // The point is taken as relative to the web view, which converts it to screen coordinates;
        // the viewer does so itself only when there is no view.
        QWebEngineView *vue = monWebView();
        QPoint const global = vue != nullptr ? vue->mapToGlobal(*point) : mapToGlobal(*point);
        // The receivers use the event only while it is emitted.
        auto const evenement =
            std::make_unique<QContextMenuEvent>(QContextMenuEvent::Mouse, *point, global, Qt::NoModifier);
        // The event is freed on return, so receivers must be connected directly: a queued
        // connection would be handed a dangling pointer.
        emit SignalAfficheMenuContextuel(evenement.get());
        return;
    }
    case eCommande::Aucune:
        return;
    }
}

void DAfficheurHtmlQWebKit::PriseLienCliquay(QUrl lien)
{
    // acceptNavigationRequest makes the same test on the decoded address to keep this link from
    // the window. The two must agree, or a menu link could also be announced as a change of page.
    QString const decode = QUrl::fromPercentEncoding(lien.toEncoded(QUrl::FullyEncoded));
    if (decode.endsWith(QLatin1String("menu_selection")))
        emit SignalAfficheMenuSelection();
}

void DAfficheurHtmlQWebKit::PriseAfficheMenuSelection()
{
    // Permission and selection are checked when the timer fires, not when it starts, so a
    // permission withdrawn or a selection emptied in between cancels the menu.
    if (!monMenuSelectionPermis)
        return;
    UniChaine const selection = DonneSelectionTexte().NettoieBlancs();
    if (selection.EstVide())
        return;
    EvalueJavaScript(QStringLiteral("cacherMenuSelection()"));
    EvalueJavaScript(QStringLiteral("afficherMenuSelection()"));
}

void DAfficheurHtmlQWebKit::PriseSelectionChange()
{
    emit SignalSelection(QString(DonneSelectionTexte()));
}

// ---------------------------------------------------------------- page

DAfficheurHtmlQWebKitPage::DAfficheurHtmlQWebKitPage(DAfficheurHtmlQWebKit *afficheur, QWebEngineView *vue,
                                                     QWebEngineProfile *profil)
    : DPageHtmlQWebKitGenerique(afficheur, vue, profil), monAfficheurProgramme(afficheur)
{
    // Addresses of schemes the engine cannot show (the commands, "mailto")
    // come to the navigation decision, which never lets them through to the
    // desktop's handler: the window receives them and decides.
    settings()->setUnknownUrlSchemePolicy(QWebEngineSettings::AllowAllUnknownUrlSchemes);
    // The null method stands for every slot: whatever linked this signal to this object before is
    // dropped, so that a request for a new tab reaches PriseTraiteUrl alone and is not handled
    // twice.
    disconnect(this, &DPageHtmlQWebKitGenerique::SignalDemandeChargementUrlNouvelleOnglet, this, nullptr);
    connect(this, &DPageHtmlQWebKitGenerique::SignalDemandeChargementUrlNouvelleOnglet, this,
            &DAfficheurHtmlQWebKitPage::PriseTraiteUrl, Qt::UniqueConnection);
}

DAfficheurHtmlQWebKitPage::~DAfficheurHtmlQWebKitPage() = default;

bool DAfficheurHtmlQWebKitPage::acceptNavigationRequest(QUrl const &url, NavigationType type, bool isMainFrame)
{
    using namespace CommandesAfficheur;
    // The decision is made on the address as the engine gave it; the signals and the command
    // reader get this translated copy.
    QUrl traduite = url;
    OutilsAfficheurHtml::TransformeUrlDepuisSchemeBrenmar(traduite);
    ContexteNavigation contexte;
    if (monAfficheurProgramme != nullptr)
        contexte = monAfficheurProgramme->DonneContexteNavigation(DonneUrl());
    else
        contexte.avecAfficheur = false;
    eDecision const decision = DecideNavigation(url, type, isMainFrame, contexte);
    bool accepte = false;
    switch (decision) {
    case eDecision::Accepte:
        accepte = PoursuisNavigation(url, type, isMainFrame);
        break;
    case eDecision::AccepteEtAnnonce:
        if (monAfficheurProgramme != nullptr)
            emit monAfficheurProgramme->SignalUrlChangay(traduite);
        accepte = PoursuisNavigation(url, type, isMainFrame);
        break;
    case eDecision::Refuse:
        break;
    // A clicked link gives SignalLienCliquay and then SignalUrlChangay; a refused address that was
    // not clicked gives only the second, and the selection menu's link only the first.
    case eDecision::RefuseEtAnnonce: {
        bool menuSelection = false;
        if (type == NavigationTypeLinkClicked) {
            // The selection menu's own link is the viewer's, not the window's.
            menuSelection = QUrl::fromPercentEncoding(traduite.toEncoded(QUrl::FullyEncoded))
                                .endsWith(QLatin1String("menu_selection"));
            if (monAfficheurProgramme != nullptr)
                emit monAfficheurProgramme->SignalLienCliquay(traduite);
        }
        if (!menuSelection && monAfficheurProgramme != nullptr)
            emit monAfficheurProgramme->SignalUrlChangay(traduite);
        break;
    }
    // The engine is still refused, so the current page stays loaded: a command acts only through
    // the viewer's state and signals.
    case eDecision::Commande:
        if (monAfficheurProgramme != nullptr)
            monAfficheurProgramme->PriseTraiteUrlQorvProtocole(traduite);
        break;
    }
    // A navigation that goes on without the bridge is made again, not refused.
    if (decision != eDecision::Accepte && decision != eDecision::AccepteEtAnnonce)
        emit SignalChargementAnnulay();
    return accepte;
}

// The current address is ignored, a command is carried out as if it came from a navigation, and
// any other address is announced to the window. The result is true for a command or when the
// viewer is gone, otherwise false.
bool DAfficheurHtmlQWebKitPage::PriseTraiteUrl(QUrl url)
{
    if (monAfficheurProgramme == nullptr)
        return true;
    if (url == DonneUrl())
        return false;
    if (CommandesAfficheur::DonneCommande(url) != CommandesAfficheur::eCommande::Aucune) {
        monAfficheurProgramme->PriseTraiteUrlQorvProtocole(url);
        return true;
    }
    emit monAfficheurProgramme->SignalUrlChangay(url);
    return false;
}

DUsineAfficheurHtmlQWebKitPage::DUsineAfficheurHtmlQWebKitPage(DAfficheurHtmlQWebKit *afficheur)
    : DUsineWebEnginePage(afficheur), monAfficheurProgramme(afficheur)
{
}

DPageHtmlQWebKitGenerique *DUsineAfficheurHtmlQWebKitPage::DonneWebEnginePage(QWebEngineView *vue,
                                                                             QWebEngineProfile *profil)
{
    return new DAfficheurHtmlQWebKitPage(monAfficheurProgramme, vue, profil);
}
