/*
 * Shows HTML, XML, plain text or a URL in a Qt WebEngine view that DoitAfficher creates and
 * PeutCacher destroys. What must outlive a view is recorded in monEtat and replayed into the next
 * one. A content method records its input, then loads it if there is a view, directly or through
 * the URL scheme handler. When a load ends the page is polled until its document is ready, and
 * then the queued scripts run. Printing goes through callbacks that can come after the viewer is
 * gone, so two process-wide tables keep printing pages alive until then.
 */
#include "libnetkit/viewer/DAfficheurHtmlQWebKitGenerique.h"

#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cmath>

#include <QAction>
#include <QBuffer>
#include <QChildEvent>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDateTime>
#include <QFileDialog>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPageLayout>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfDocumentRenderOptions>
#include <QPrintDialog>
#include <QPrinter>
#include <QTouchEvent>
#include <QWheelEvent>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>
#include <QWebChannel>
#include <QWebEngineDownloadRequest>
#include <QWebEngineHistory>
#include <QWebEngineProfile>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineUrlScheme>
#include <QWebEngineView>

#include "libcorekit/foundation/FileOperations.h"
#include "libcorekit/platform/Journalisation.h"
#include "libcorekit/settings/RoutinesGenerales.h"
#include "libguikit/core/DImprimanteAbs.h"
#include "libguikit/core/ModulateurFont.h"
#include "libguikit/core/RoutinesGeneralesQt.h"
#include "libnetkit/viewer/OutilsAfficheurHtml.h"

namespace {

// The interactive state is enough: the document is parsed and scripts can reach its elements,
// while images may still be loading. The expression gives a boolean, which
// PriseJavascriptAccessible checks for by type.
constexpr char16_t kExpressionPretAfficheur[] =
    u"document.readyState == 'interactive' || document.readyState == 'complete'";

// The QWebChannel constructor returns before the channel's objects are known.
// webChannelInitialisay turns true in its callback, and window.channel.objects is filled from then
// on.
constexpr char kAmorceCanalAfficheur[] =
    "const EST_BRENMARQT = true; const utiliseWebChannel = true; let webChannelInitialisay = false; "
    "window.channel = new QWebChannel(qt.webChannelTransport, function(channel) {webChannelInitialisay=true});";

// Both functions look the channel object up when they are called, not when they are defined, so
// they can be injected before the channel has answered. The flush sends an empty text, which ends
// the search.
constexpr char kScriptRechercheAfficheur[] =
    "function findText(chaine, options){window.channel.objects.InterfaceWebChannelDAfficheurHtmlQWebKit."
    "FindText(chaine, options)}function findText_flush(){window.channel.objects."
    "InterfaceWebChannelDAfficheurHtmlQWebKit.FindText('', 0)}";

// An empty XHTML document: what a failed transformation shows.
constexpr char kXhtmlVideAfficheur[] = "<html xmlns=\"http://www.w3.org/1999/xhtml\"><body></body></html>";

void JournaliseAfficheur(eNiveauJournal niveau, QString const &texte)
{
    Journalisation::AjouteEntree(DJournalisation(u"Afficheur HTML"), niveau, texte.toUtf8().constData());
}

// The Chromium flags are read once, when the engine starts with the first
// profile; later viewers leave the environment alone.
bool gDrapeauxChromiumPosesAfficheur = false;

// Marks as UTF-8 the texts served by the scheme handler. The length is given explicitly, and
// DonneTexteALaVue takes these three bytes off again when the text goes straight to the view.
QByteArray BomUtf8Afficheur()
{
    return QByteArray("\xEF\xBB\xBF", 3);
}

// Qt WebEngine 6.4 aborts when a page is destroyed while it prints: a view whose
// page still makes a PDF outlives its viewer, hidden, with the profile and the
// printer it needs, until the engine is done with it.
struct ReliquatImpressionAfficheur {
    // A guarded pointer: if the view has already been deleted, deleting it again from here does
    // nothing.
    QPointer<QWebEngineView> vue;
    std::shared_ptr<QWebEngineProfile> profil;
    std::shared_ptr<QPrinter> imprimante;
};
// Never destroyed: a print still running when the process ends is left to the end.
std::map<QObject const *, int> &gImpressionsEnCoursAfficheur = *new std::map<QObject const *, int>;
// Both tables are keyed by the page's address, which serves as a key and is not followed. An entry
// here matters only while the same page also has a count in the table above.
std::map<QObject const *, ReliquatImpressionAfficheur> &gReliquatsImpressionAfficheur =
    *new std::map<QObject const *, ReliquatImpressionAfficheur>;

// Prints are counted because two of them can overlap on one page. Each call must be matched by one
// call to TermineImpressionPageAfficheur, or the page would count as printing from then on.
void DebuteImpressionPageAfficheur(QObject const *page)
{
    ++gImpressionsEnCoursAfficheur[page];
}

// Ends one print of the page and frees its kept view after the last one. With two prints running,
// the first end takes the count from 2 to 1 and returns; the second takes it to 0, drops the entry
// and looks for a kept view. A page without a count is ignored.
void TermineImpressionPageAfficheur(QObject const *page)
{
    auto const enCours = gImpressionsEnCoursAfficheur.find(page);
    if (enCours == gImpressionsEnCoursAfficheur.end() || --enCours->second > 0)
        return;
    gImpressionsEnCoursAfficheur.erase(enCours);
    auto const reliquat = gReliquatsImpressionAfficheur.find(page);
    if (reliquat == gReliquatsImpressionAfficheur.end())
        return;
    // The entry leaves the table at once, before the delayed deletion, so that a new page created
    // at the same address cannot meet the old entry.
    ReliquatImpressionAfficheur reste = std::move(reliquat->second);
    gReliquatsImpressionAfficheur.erase(reliquat);
    // Not from inside the page's own callback: on the next turn of the loop.
    QTimer::singleShot(0, qApp, [reste]() mutable {
        // The order matters: the view goes first and takes its page with it, then the profile,
        // because a page must not outlive its profile. The printer goes last. The lambda holds its
        // own copy of the pointers, which keeps them alive until this turn of the loop.
        delete reste.vue.data();
        reste.profil.reset();
        reste.imprimante.reset();
    });
}

bool ImpressionEnCoursAfficheur(QObject const *page)
{
    return gImpressionsEnCoursAfficheur.count(page) != 0;
}

} // namespace

bool DAfficheurHtmlQWebKitGenerique::monDoitDesactiverSandbox = false;

// Sets up the profile, the timers and the scripts but no view; the view comes with the first
// DoitAfficher. The script world is chosen by the caller here, while the other constructor takes
// the page's main world.
DAfficheurHtmlQWebKitGenerique::DAfficheurHtmlQWebKitGenerique(QWidget *parent, unsigned contexteExecutionJs)
    : DAfficheurHtmlQtAbs(parent), monContexteExecutionJs(contexteExecutionJs)
{
    DAfficheurHtmlQWebKitGenerique::Initialise();
}

// Leaves the object without layout, timers or profile. The derived class must call Initialise
// before it uses the viewer, because methods such as PeutCacher use the timers without testing
// them.
DAfficheurHtmlQWebKitGenerique::DAfficheurHtmlQWebKitGenerique(QWidget *parent,
                                                               WidgetRechercheAbstrait *widgetRecherche)
    : DAfficheurHtmlQtAbs(parent), monWidgetRecherche(widgetRecherche),
      monContexteExecutionJs(QWebEngineScript::MainWorld)
{
}

DAfficheurHtmlQWebKitGenerique::~DAfficheurHtmlQWebKitGenerique()
{
    // Set before PeutCacher, which then destroys the view without blanking its page first. Print
    // callbacks and the recovery of a dead renderer test the same flag and stop there.
    monEnDestruction = true;
    if (maVue != nullptr)
        PeutCacher();
    // A view kept for its print still needs the profile: it goes with the view.
    std::shared_ptr<QWebEngineProfile> profilPartage;
    // PeutCacher may just have put this viewer's view aside because its page is printing. Earlier
    // views of the same viewer can be there too, and they all use one profile.
    for (auto &[page, reste] : gReliquatsImpressionAfficheur) {
        if (reste.vue && reste.vue->page() != nullptr && reste.vue->page()->profile() == monProfil) {
            if (!profilPartage) {
                // The profile is a child of the viewer and would be deleted with it. Taking its
                // parent away and handing it to one shared pointer leaves it to the last kept view
                // that uses it. If no kept view uses it, it stays a child and goes with the
                // viewer.
                monProfil->setParent(nullptr);
                profilPartage = std::shared_ptr<QWebEngineProfile>(monProfil, [](QWebEngineProfile *p) { delete p; });
            }
            reste.profil = profilPartage;
        }
    }
    // The timers are children of the viewer and are deleted by its QObject base. The page factory
    // was handed over to the viewer and is deleted here.
    maMinuterieAttente = nullptr;
    maMinuterieAbandon = nullptr;
    delete monUsinePage;
    monUsinePage = nullptr;
}

// Must run before the QApplication is created, since Qt WebEngine takes custom schemes only at
// that stage. Initialise later attaches one handler to the same three names.
void DAfficheurHtmlQWebKitGenerique::InstalleScheme()
{
    for (char16_t const *nom : {OutilsAfficheurHtml::kSchemeBrenmarApp, OutilsAfficheurHtml::kSchemeBrenmarAppHttps,
                                OutilsAfficheurHtml::kSchemeBrenmarAppHttp}) {
        QWebEngineUrlScheme scheme(QString::fromUtf16(nom).toUtf8());
        // With the path syntax a URL has no host part: in brenmarapp:/a/b.css everything after the
        // colon is path. The empty flags give the schemes none of the engine's special rights.
        scheme.setSyntax(QWebEngineUrlScheme::Syntax::Path);
        scheme.setFlags(QWebEngineUrlScheme::Flags());
        QWebEngineUrlScheme::registerScheme(scheme);
    }
}

void DAfficheurHtmlQWebKitGenerique::DesactiveSandbox()
{
    monDoitDesactiverSandbox = true;
    if (::geteuid() != 0)
        JournaliseAfficheur(NiveauInfo,
                            QStringLiteral("Désactivation du bac à sable demandée : ignorée hors du compte root"));
}

bool DAfficheurHtmlQWebKitGenerique::EstSchemeFichier(QUrl const &url)
{
    return OutilsAfficheurHtml::EstSchemeFichier(url);
}

void DAfficheurHtmlQWebKitGenerique::TransformeUrlDepuisSchemeBrenmar(QUrl &url)
{
    OutilsAfficheurHtml::TransformeUrlDepuisSchemeBrenmar(url);
}

// Builds what lasts as long as the viewer: layout, timers, profile, script channel and scheme
// handler. The order counts, since the channel, the handler and the scripts all go into monProfil,
// which must exist by then. The view is left to DoitAfficher.
void DAfficheurHtmlQWebKitGenerique::Initialise()
{
    monJavascriptAccessible = false;
    monAvertirSiJavascriptAccessible = false;
    monChargementEnCours = false;
    monTypeChargement = eTypeContenuAucun;
    monChargementReussi = true;
    monVerificationLancee = false;
    monChargementAnnulay = false;
    monEtat.maLargeurFixe = -1.0;
    maLargeurDemandee = 0.0;
    monJavascriptActive = true;
    monIntercepteurUrl = nullptr;
    monEnDestruction = false;

    monLayout = new QVBoxLayout(this);
    RoutinesGeneralesQt::EnleveMargesDuLayout(monLayout);
    setFrameStyle(0);
    setLineWidth(0);

    // There is no view yet, so this only records the factor, which RetablisEtatDansWebView applies
    // to each new view.
    Zoom(1.0);

    maMinuterieAttente = new QTimer(this);
    maMinuterieAttente->setSingleShot(true);
    // While the document is not ready, 10 ms pass between an answer and the next question. The
    // second timer ends the polling after 2000 ms, so a page is asked about 200 times at most.
    maMinuterieAttente->setInterval(10);
    connect(maMinuterieAttente, &QTimer::timeout, this, &DAfficheurHtmlQWebKitGenerique::PriseAttendsJavascriptAccessible,
            Qt::UniqueConnection);
    maMinuterieAbandon = new QTimer(this);
    maMinuterieAbandon->setSingleShot(true);
    maMinuterieAbandon->setInterval(2000);
    connect(maMinuterieAbandon, &QTimer::timeout, this,
            &DAfficheurHtmlQWebKitGenerique::PriseArreteDAttendreJavacscriptAccessible, Qt::UniqueConnection);

    char const *const variable = "QTWEBENGINE_CHROMIUM_FLAGS";
    bool const premier = !gDrapeauxChromiumPosesAfficheur;
    bool const avait = qEnvironmentVariableIsSet(variable);
    QByteArray const garde = qgetenv(variable);
    // The flags are in the environment only while the first profile is built, which is when the
    // engine reads them. A user's own --disable-logging becomes "--disable-logging
    // --process-per-site" for that moment and is then put back.
    if (premier) {
        gDrapeauxChromiumPosesAfficheur = true;
        QByteArray drapeaux = garde;
        if (!drapeaux.isEmpty())
            drapeaux += ' ';
        drapeaux += "--process-per-site";
        // Chromium cannot start sandboxed as root; anyone else keeps the sandbox.
        if (::geteuid() == 0)
            drapeaux += " --no-sandbox";
        qputenv(variable, drapeaux);
    }
    monProfil = new QWebEngineProfile(this);
    if (premier) {
        if (!avait || garde.isEmpty())
            qunsetenv(variable);
        else
            qputenv(variable, garde);
    }

    InitialiseWebChannel();

    // One handler serves the three schemes and, as a child, lives as long as the viewer. It also
    // holds the large texts that DonneTexteALaVue sends by URL and the list of allowed folders.
    monInterpreteurUrl = new DInterpreteurUrlChargementContenu(this);
    for (char16_t const *nom : {OutilsAfficheurHtml::kSchemeBrenmarApp, OutilsAfficheurHtml::kSchemeBrenmarAppHttps,
                                OutilsAfficheurHtml::kSchemeBrenmarAppHttp})
        AjouteInterpreteurUrl(UniChaine(nom), monInterpreteurUrl);

    AjouteScriptsProfile(UniChaine(QString::fromUtf8(kScriptRechercheAfficheur)), UniChaine(),
                         QWebEngineScript::DocumentCreation, monContexteExecutionJs);
}

void DAfficheurHtmlQWebKitGenerique::AjouteInterpreteurUrl(UniChaine const &scheme,
                                                          QWebEngineUrlSchemeHandler *interpreteur)
{
    if (monProfil != nullptr)
        monProfil->installUrlSchemeHandler(QString(scheme).toUtf8(), interpreteur);
}

// A script added to the profile is injected into documents loaded afterwards, not into the one on
// display. To act at once as well, a caller must also run it, as
// ActualiserPolitiqueBarreDefilement does.
void DAfficheurHtmlQWebKitGenerique::AjouteScriptsProfile(UniChaine const &source, UniChaine const &nom,
                                                         QWebEngineScript::InjectionPoint point, unsigned monde)
{
    if (monProfil == nullptr)
        return;
    QWebEngineScript script;
    script.setSourceCode(QString(source));
    script.setName(QString(nom));
    script.setInjectionPoint(point);
    script.setWorldId(monde);
    monProfil->scripts()->insert(script);
}

void DAfficheurHtmlQWebKitGenerique::MetsIntercepteurUrl(QWebEngineUrlRequestInterceptor *intercepteur)
{
    // Recorded even without a view, since RetablisEtatDansWebView installs it on the profile when
    // it makes one.
    monIntercepteurUrl = intercepteur;
    if (maVue != nullptr && maVue->page() != nullptr)
        maVue->page()->profile()->setUrlRequestInterceptor(intercepteur);
}

// The viewer takes ownership of the factory and deletes the one before it. The current view keeps
// its page; the new factory serves from the next view on.
void DAfficheurHtmlQWebKitGenerique::MetsUsinePage(DUsineWebEnginePage *usine)
{
    delete monUsinePage;
    monUsinePage = usine;
}

// PrendsXml asks the same handler for its allowed folders before it applies a style sheet.
void DAfficheurHtmlQWebKitGenerique::AutoriseDossierContenu(QString const &dossier)
{
    if (monInterpreteurUrl != nullptr)
        monInterpreteurUrl->AjouteDossierAutorise(dossier);
}

QWidget *DAfficheurHtmlQWebKitGenerique::PreteWebView()
{
    return maVue;
}

DPageHtmlQWebKitGenerique *DAfficheurHtmlQWebKitGenerique::_PreteWebPage() const
{
    // The cast gives null for a page of another class, so callers test the result even when there
    // is a view.
    return maVue == nullptr ? nullptr : qobject_cast<DPageHtmlQWebKitGenerique *>(maVue->page());
}

QObject *DAfficheurHtmlQWebKitGenerique::PreteWebPage()
{
    return maVue == nullptr ? nullptr : maVue->page();
}

// Counts as the web view both the view and its direct child that draws the page, because input
// events arrive at the child. The child is recognised by its class name; null is never a match.
bool DAfficheurHtmlQWebKitGenerique::EstCeWebView(QObject const *objet) const
{
    if (maVue == nullptr || objet == nullptr)
        return false;
    if (objet == maVue)
        return true;
    return objet->parent() == maVue && objet->inherits("QQuickWidget");
}

// ---------------------------------------------------------------- script bridge

void DAfficheurHtmlQWebKitGenerique::InitialiseWebChannel()
{
    QFile bibliotheque(QStringLiteral(":/qtwebchannel/qwebchannel.js"));
    if (bibliotheque.open(QIODevice::ReadOnly) && monProfil != nullptr) {
        QByteArray source = bibliotheque.readAll();
        // The line break keeps the added code apart from the end of the library, even if that ends
        // in a line comment. Both form one script, so the library is defined before the code that
        // uses it.
        source += '\n';
        source += kAmorceCanalAfficheur;
        QWebEngineScript script;
        script.setSourceCode(QString::fromUtf8(source));
        script.setName(QStringLiteral("qwebchannel.js"));
        script.setWorldId(monContexteExecutionJs);
        script.setInjectionPoint(QWebEngineScript::DocumentCreation);
        monProfil->scripts()->insert(script);
    }
    // Made even when the library cannot be read, so that RendsDisponibleObjetVersJavascript can
    // still register objects.
    monCanalWeb = new QWebChannel(this);
}

void DAfficheurHtmlQWebKitGenerique::RendsDisponibleObjetVersJavascript(QString const &nom, QObject *objet)
{
    if (monCanalWeb != nullptr)
        monCanalWeb->registerObject(nom, objet);
}

void DAfficheurHtmlQWebKitGenerique::EvalueJavaScript(QString const &script) const
{
    // A script given too early joins monEtat's queue, which ExecuteJavascriptEnAttente runs once
    // the page is ready. EnregistreContenu empties the queue when other content is set, so a
    // script meant for one page does not run in the next.
    if (JavascriptEstAccessible()) {
        if (maVue != nullptr)
            maVue->page()->runJavaScript(script, monContexteExecutionJs);
        return;
    }
    const_cast<DAfficheurHtmlQWebKitGenerique *>(this)->monEtat.mesScriptsEnAttente.append({script, {}});
}

void DAfficheurHtmlQWebKitGenerique::EvalueJavaScript(QString const &script, RappelJavaScript rappel) const
{
    // If the script is queued its callback waits with it, and it is never called if the queue is
    // emptied first. A caller must not count on an answer to each request.
    if (JavascriptEstAccessible()) {
        if (maVue != nullptr) {
            if (rappel)
                maVue->page()->runJavaScript(script, monContexteExecutionJs, rappel);
            else
                maVue->page()->runJavaScript(script, monContexteExecutionJs);
        }
        return;
    }
    const_cast<DAfficheurHtmlQWebKitGenerique *>(this)->monEtat.mesScriptsEnAttente.append({script, std::move(rappel)});
}

// Runs a script and waits for its answer in a nested event loop, so other events, even the
// destruction of the viewer, can happen during the call. The null text comes back when the page is
// not ready or the wait runs out. A result that cannot become a string gives an empty text.
UniChaine DAfficheurHtmlQWebKitGenerique::EvalueJavaScriptSynchrone(UniChaine const &script)
{
    if (!JavascriptEstAccessible() || maVue == nullptr)
        return UniChaine();
    QEventLoop boucle;
    // The answer may come after the wait was given up, when the locals of this call are gone. The
    // shared pointers keep the result and the flag alive for the callback, and the guarded pointer
    // tells it that the loop no longer exists.
    auto resultat = std::make_shared<QString>();
    auto termine = std::make_shared<bool>(false);
    QPointer<QEventLoop> pBoucle(&boucle);
    maVue->page()->runJavaScript(QString(script), monContexteExecutionJs,
                                 [resultat, termine, pBoucle](QVariant const &valeur) {
                                     if (valeur.isValid() && valeur.canConvert<QString>())
                                         *resultat = valeur.toString();
                                     *termine = true;
                                     if (pBoucle)
                                         pBoucle->quit();
                                 });
    // A dead or hung page never answers: the wait has a limit, and the viewer may
    // be destroyed meanwhile, so it is reached afterwards only through a guard.
    QPointer<DAfficheurHtmlQWebKitGenerique> garde(this);
    QTimer::singleShot(monDelaiJavaScriptSynchrone, &boucle, &QEventLoop::quit);
    // If the answer has already come, the loop must not start: the quit meant for it is past, and
    // it would run until the time limit.
    if (!*termine)
        boucle.exec();
    if (!*termine) {
        if (garde)
            JournaliseAfficheur(NiveauInfo, QStringLiteral("Script synchrone abandonné après le délai"));
        return UniChaine();
    }
    return UniChaine(*resultat);
}

void DAfficheurHtmlQWebKitGenerique::ExecuteJavascriptEnAttente()
{
    // The queue is moved out before it is run, because EvalueJavaScript puts a script back into
    // the queue if the page is no longer accessible. Scripts queued during the loop thus wait for
    // the next ready page.
    QList<ScriptEnAttente> const scripts = std::move(monEtat.mesScriptsEnAttente);
    monEtat.mesScriptsEnAttente.clear();
    for (ScriptEnAttente const &s : scripts) {
        if (s.rappel)
            EvalueJavaScript(s.script, s.rappel);
        else
            EvalueJavaScript(s.script);
    }
}

void DAfficheurHtmlQWebKitGenerique::EmetSignalJavscriptAccessible()
{
    // The timers stop before the signal, so that a load started by a slot can set them going again
    // without being cut off here.
    maMinuterieAttente->stop();
    maMinuterieAbandon->stop();
    emit SignalJavascriptEstAccessible();
}

void DAfficheurHtmlQWebKitGenerique::PriseJavascriptAccessible(QVariant reponse)
{
    // A new load has begun since the question was sent, so the answer is about the old document.
    // It is dropped, and the end of the new load asks again.
    if (monChargementEnCours) {
        maMinuterieAttente->stop();
        maMinuterieAbandon->stop();
        return;
    }
    // Only a true boolean counts as ready. An invalid value, which the engine gives when the
    // script could not run, is treated like false and leads to another question.
    if (reponse.isValid() && reponse.typeId() == QMetaType::Bool && reponse.toBool()) {
        monJavascriptAccessible = true;
        monTypeChargement = eTypeContenuAucun;
        monChargementEnCours = false;
        // Clearing monChargementReussi limits the signal to one per successful load, however many
        // answers come. The mouse capture and the queued scripts go first, so that whoever
        // receives the signal finds the page prepared.
        if (monAvertirSiJavascriptAccessible && monChargementReussi) {
            monChargementReussi = false;
            InitialiseCaptureSouris();
            ExecuteJavascriptEnAttente();
            EmetSignalJavscriptAccessible();
        } else {
            ExecuteJavascriptEnAttente();
        }
        return;
    }
    // The limit runs from the first negative answer. Restarting it at each one would put it off
    // every 10 ms, and the polling would have no end.
    if (!maMinuterieAbandon->isActive())
        maMinuterieAbandon->start();
    maMinuterieAttente->start();
}

void DAfficheurHtmlQWebKitGenerique::PriseAttendsJavascriptAccessible()
{
    // The question runs in the application's own script world, where variables defined by the page
    // cannot interfere. With no view or nothing displayed there is nothing to wait for, and both
    // timers stop.
    if (maVue != nullptr && monContenuAffiche.isValid()) {
        QPointer<DAfficheurHtmlQWebKitGenerique> garde(this);
        maVue->page()->runJavaScript(QString::fromUtf16(kExpressionPretAfficheur), QWebEngineScript::ApplicationWorld,
                                     [garde](QVariant const &r) {
                                         if (garde)
                                             garde->PriseJavascriptAccessible(r);
                                     });
        return;
    }
    maMinuterieAttente->stop();
    maMinuterieAbandon->stop();
}

void DAfficheurHtmlQWebKitGenerique::PriseArreteDAttendreJavacscriptAccessible()
{
    // Giving up ends the polling but leaves the queued scripts where they are, so they run if a
    // later check finds the page ready.
    monChargementEnCours = false;
    monTypeChargement = eTypeContenuAucun;
    maMinuterieAttente->stop();
}

// ---------------------------------------------------------------- contents

void DAfficheurHtmlQWebKitGenerique::EnregistreContenu(QVariant const &contenu, eTypeContenu type, bool const *xhtml)
{
    // A null xhtml means that the type has no such flag, and it is then left out of the
    // comparison. Recording the same content again changes nothing and keeps the queued scripts;
    // other content drops them, as they were meant for the old page.
    bool const meme = monEtat.monTypeContenu == type && monEtat.monContenu == contenu &&
                      (xhtml == nullptr || *xhtml == monEtat.monEstXhtml);
    if (meme)
        return;
    monEtat.monContenu = contenu;
    monEtat.monTypeContenu = type;
    if (xhtml != nullptr)
        monEtat.monEstXhtml = *xhtml;
    monEtat.mesScriptsEnAttente.clear();
}

// Compares with what the view shows, not with what is recorded: after PeutCacher the content is
// still recorded but no longer displayed, so it must load again. MetsForceRafraichissement turns
// the shortcut off.
bool DAfficheurHtmlQWebKitGenerique::AfficheDeja(eTypeContenu type, UniChaine const &texte) const
{
    return !monForceRafraichissement && monTypeContenuAffiche == type && monContenuAffiche.isValid() &&
           monContenuAffiche.toString() == QString(texte);
}

// Tells the page, just before a load, whether the text to come counts as a local document. It does
// when it has no base URL or a local one, so the base must be set before the content.
void DAfficheurHtmlQWebKitGenerique::AnnonceTexteLocal()
{
    if (DPageHtmlQWebKitGenerique *page = _PreteWebPage())
        page->AnnonceTexteLocal(monUrlBase.isEmpty() || OutilsAfficheurHtml::EstDocumentLocal(monUrlBase));
}

// The engine turns text given directly into a percent-encoded data URL, whose length is limited. A
// text whose encoded length passes the threshold is therefore left with the scheme handler and
// loaded by URL. The measure is of the encoded form, since a é takes 6 characters there. When html
// is given, the direct way uses setHtml with it and ignores the MIME type.
void DAfficheurHtmlQWebKitGenerique::DonneTexteALaVue(QByteArray const &donnees, QByteArray const &typeMimeDirect,
                                                     UniChaine const &typeMime, int64_t mesure, QString const *html)
{
    QUrl url;
    if (mesure > OutilsAfficheurHtml::kSeuilRouteInterpreteur)
        url = monInterpreteurUrl->AjouteContenu({donnees, typeMime, monUrlBase});
    AnnonceTexteLocal();
    // An empty URL means either that the text was short or that the handler gave none; both cases
    // go on to the direct way.
    if (!url.isEmpty()) {
        maVue->setUrl(url);
        return;
    }
    QByteArray directes = donnees;
    if (directes.startsWith(BomUtf8Afficheur()))
        directes.remove(0, 3);
    if (html != nullptr)
        maVue->setHtml(*html, monUrlBase);
    else
        maVue->setContent(directes, QString::fromLatin1(typeMimeDirect), monUrlBase);
}

void DAfficheurHtmlQWebKitGenerique::PrendsHtml(UniChaine html, bool xhtml)
{
    // Recorded before the test for a view, so that content given to a hidden viewer is loaded when
    // its view is made.
    EnregistreContenu(QVariant::fromValue(QString(html)), eTypeContenuHtml, &xhtml);
    if (maVue == nullptr || AfficheDeja(eTypeContenuHtml, html))
        return;
    QString const texte(html);
    // The state is set before the view gets the text, so that an answer still on its way from the
    // old page finds a load in progress and is dropped by PriseJavascriptAccessible.
    monJavascriptAccessible = false;
    monContenuAffiche = texte;
    monTypeContenuAffiche = eTypeContenuHtml;
    monChargementEnCours = true;
    monTypeChargement = eTypeContenuHtml;
    int64_t const mesure = OutilsAfficheurHtml::MesureEchappement(texte, true);
    QByteArray const utf8 = texte.toUtf8();
    bool const route = mesure > OutilsAfficheurHtml::kSeuilRouteInterpreteur;
    // The byte order mark is added only for the handler's route. The direct XHTML type is used
    // when xhtml is true; otherwise the text pointer selects setHtml.
    DonneTexteALaVue(route ? BomUtf8Afficheur() + utf8 : utf8, "application/xhtml+xml; charset=utf-8",
                     UniChaine(xhtml ? u"application/xhtml+xml" : u"text/html"), mesure, xhtml ? nullptr : &texte);
    monContenuDonnay = true;
    InstalleEventFilterWebEngineWidgetHost();
}

// Transforms the XML with the sheet it names and shows the result. With no sheet, a refused sheet
// or a failed transformation it shows an empty page, yet still returns true, since a load was
// started.
bool DAfficheurHtmlQWebKitGenerique::PrendsXml(UniChaine xml)
{
    QString const texte(xml);
    EnregistreContenu(QVariant::fromValue(texte), eTypeContenuXml, nullptr);
    if (maVue == nullptr || AfficheDeja(eTypeContenuXml, xml))
        return false;
    monEtat.mesScriptsEnAttente.clear();
    monJavascriptAccessible = false;
    monContenuAffiche = texte;
    monTypeContenuAffiche = eTypeContenuXml;
    // An empty text shows about:blank. MetsPageVide goes through PrendsUrl, which records that
    // address in place of the empty XML, so the next view also opens on it.
    if (texte.isEmpty()) {
        DAfficheurHtmlAbstrait *abstrait = this;
        abstrait->MetsPageVide();
        return true;
    }
    QString const feuille = OutilsAfficheurHtml::ExtraisFeuilleStyle(texte);
    QString html;
    // Without a local base folder the sheet's relative path cannot be resolved, and no
    // transformation is tried.
    if (!feuille.isEmpty() && monUrlBase.isLocalFile()) {
        // With the base /a/livres/ and the href ../xsl/b.xsl the canonical path is /a/xsl/b.xsl.
        // It has its links and parent segments resolved, so the folder test judges the real place
        // of the file; a missing file gives an empty path.
        QString const chemin = QDir(monUrlBase.toLocalFile()).filePath(feuille);
        QString const canonique = QFileInfo(chemin).canonicalFilePath();
        // The sheet comes from the document: it must be one of the program's.
        if (OutilsAfficheurHtml::EstDansDossiers(canonique, monInterpreteurUrl->DonneDossiersAutorises()))
            html = RoutinesGenerales::AppliqueTransformationXSL_Fichier(xml, UniChemin(canonique), {});
        else
            JournaliseAfficheur(NiveauInfo, QStringLiteral("Feuille de style hors des dossiers du contenu"));
    }
    monChargementEnCours = true;
    monTypeChargement = eTypeContenuXml;
    // The HTML parser fetches the page's sheets and scripts side by side; the
    // XML parser waits for each in turn. A page it would read otherwise stays
    // XHTML.
    if (std::optional<QString> const pourHtml =
            html.isEmpty() ? std::nullopt : OutilsAfficheurHtml::XhtmlPourAnalyseurHtml(html)) {
        // The null last argument sends the bytes through setContent with the type given here. The
        // measure is the one that leaves colons and slashes unescaped, as for the XHTML form
        // below.
        DonneTexteALaVue(pourHtml->toUtf8(), "text/html; charset=utf-8", UniChaine(u"text/html"),
                         OutilsAfficheurHtml::MesureEchappement(*pourHtml, false), nullptr);
    } else {
        // The empty page is given a measure of 0, so it goes straight to the view and takes no
        // place in the handler.
        QByteArray const utf8 = html.isEmpty() ? QByteArray(kXhtmlVideAfficheur) : html.toUtf8();
        int64_t const mesure = html.isEmpty() ? 0 : OutilsAfficheurHtml::MesureEchappement(html, false);
        DonneTexteALaVue(utf8, "application/xhtml+xml; charset=utf-8", UniChaine(u"application/xhtml+xml"), mesure,
                         nullptr);
    }
    monContenuDonnay = true;
    InstalleEventFilterWebEngineWidgetHost();
    return true;
}

void DAfficheurHtmlQWebKitGenerique::PrendsTexte(UniChaine texte)
{
    QString const t(texte);
    EnregistreContenu(QVariant::fromValue(t), eTypeContenuTexte, nullptr);
    // A load is marked only when one starts: the text already shown loads nothing,
    // and JavaScript stays as accessible as it was.
    if (maVue == nullptr || AfficheDeja(eTypeContenuTexte, texte))
        return;
    monJavascriptAccessible = false;
    monChargementEnCours = true;
    monTypeChargement = eTypeContenuTexte;
    monContenuAffiche = t;
    monTypeContenuAffiche = eTypeContenuTexte;
    QByteArray const utf8 = t.toUtf8();
    // Plain text goes through the handler whatever its length. Only when that gives no URL does
    // the view get the bytes directly, without the mark and without a base.
    QUrl const url = monInterpreteurUrl->AjouteContenu({BomUtf8Afficheur() + utf8, UniChaine(u"text/plain"), monUrlBase});
    AnnonceTexteLocal();
    if (url.isEmpty())
        maVue->setContent(utf8, QStringLiteral("text/plain; charset=utf-8"), QUrl());
    else
        maVue->setUrl(url);
}

// Unlike the text methods, this one does not compare with what is shown: the same address loads
// again. The history is cleared first, so that the new content does not start with the earlier
// ones behind it.
void DAfficheurHtmlQWebKitGenerique::PrendsUrl(QUrl const &url)
{
    if (maVue != nullptr) {
        maVue->history()->clear();
        monJavascriptAccessible = false;
    }
    EnregistreContenu(QVariant::fromValue(url), eTypeContenuUrl, nullptr);
    if (maVue == nullptr)
        return;
    monContenuAffiche = QVariant::fromValue(url);
    monTypeContenuAffiche = eTypeContenuUrl;
    monTypeChargement = eTypeContenuUrl;
    monChargementEnCours = true;
    if (DPageHtmlQWebKitGenerique *page = _PreteWebPage())
        page->AnnonceTexteLocal(OutilsAfficheurHtml::EstDocumentLocal(url));
    maVue->setUrl(url);
    monContenuDonnay = true;
    InstalleEventFilterWebEngineWidgetHost();
}

void DAfficheurHtmlQWebKitGenerique::MetsPageVide()
{
    // The calls through the abstract base still reach the override of the most derived class; the
    // pointer only chooses the interface by which the method is named.
    DAfficheurHtmlAbstrait *abstrait = this;
    abstrait->PrendsUrl(QUrl(QStringLiteral("about:blank"), QUrl::TolerantMode));
}

void DAfficheurHtmlQWebKitGenerique::PrendsCheminContenu(UniChaine chemin)
{
    QString const texte(chemin);
    if (!texte.isEmpty() && QDir(texte).exists()) {
        QString dossier = texte;
        if (!dossier.endsWith(QDir::separator()))
            dossier += QDir::separator();
        monUrlBase = QUrl::fromLocalFile(dossier);
    } else if (QUrl const url(texte, QUrl::TolerantMode); !texte.isEmpty() && url.isValid()) {
        monUrlBase = url;
    } else {
        monUrlBase = QUrl();
    }
    // The handler gets the folder without its slash: /a/livres/ gives /a/livres, and so does a
    // base that names the file /a/livres/p.xml. A base that is not local clears the handler's
    // folder.
    if (monInterpreteurUrl != nullptr)
        monInterpreteurUrl->MetsDossierBase(monUrlBase.isLocalFile()
                                                ? QFileInfo(monUrlBase.toLocalFile()).absolutePath()
                                                : QString());
}

// Blanks the page but keeps the view. The displayed content becomes invalid, so
// PriseChargementTerminay takes the end of this blank load for no content and asks the page
// nothing. The base URL is cleared with the rest.
void DAfficheurHtmlQWebKitGenerique::EffaceTout()
{
    monChargementEnCours = true;
    if (maVue != nullptr) {
        if (DPageHtmlQWebKitGenerique *page = _PreteWebPage())
            page->AnnonceTexteLocal(true);
        maVue->setHtml(QString(), QUrl());
    }
    DAfficheurHtmlAbstrait *abstrait = this;
    abstrait->PrendsCheminContenu(UniChaine());
    monEtat.monContenu = QVariant();
    monContenuAffiche = QVariant();
    monTypeContenuAffiche = eTypeContenuAucun;
}

void DAfficheurHtmlQWebKitGenerique::ArreteChargement()
{
    if (maVue == nullptr || !monChargementEnCours)
        return;
    maVue->stop();
    // A content load that was cut short is no longer counted as displayed, so that giving the same
    // text again loads it. A load that the page started by itself leaves the record as it is.
    if (monTypeChargement != eTypeContenuAucun && monTypeChargement != eTypeContenuPage) {
        monContenuAffiche = QVariant();
        monTypeContenuAffiche = eTypeContenuAucun;
    }
}

QUrl DAfficheurHtmlQWebKitGenerique::DonneUrlPageCourante() const
{
    return maVue == nullptr ? QUrl() : maVue->page()->requestedUrl();
}

void DAfficheurHtmlQWebKitGenerique::PriseChargementCommence()
{
    monJavascriptAccessible = false;
    monChargementEnCours = true;
    // The content methods set the type before their load starts. If none is set, the page itself
    // started the load, through a link for instance, and ArreteChargement tells the two apart by
    // this value.
    if (monTypeChargement == eTypeContenuAucun)
        monTypeChargement = eTypeContenuPage;
}

void DAfficheurHtmlQWebKitGenerique::PriseChargementTerminay(bool ok)
{
    monChargementEnCours = false;
    monTypeChargement = eTypeContenuAucun;
    // Without displayed content this is the end of a blank load, and neither the page nor the
    // queued scripts have to be dealt with.
    if (!monContenuAffiche.isValid()) {
        monVerificationLancee = false;
        monChargementAnnulay = false;
        return;
    }
    // A failed load normally ends here. The exception is a load that the page reported as
    // cancelled after an earlier one had reached the check below: the document of that earlier
    // load is still on display, so it is asked again whether it is ready.
    if (!ok && !(monChargementAnnulay && monVerificationLancee)) {
        monVerificationLancee = false;
        monChargementAnnulay = false;
        return;
    }
    monVerificationLancee = true;
    // After the cancelled case ok is false, so the queued scripts run but
    // PriseJavascriptAccessible sends no signal.
    monChargementReussi = ok;
    if (maVue != nullptr) {
        QPointer<DAfficheurHtmlQWebKitGenerique> garde(this);
        maVue->page()->runJavaScript(QString::fromUtf16(kExpressionPretAfficheur) + u';',
                                     QWebEngineScript::ApplicationWorld, [garde](QVariant const &r) {
                                         if (garde)
                                             garde->PriseJavascriptAccessible(r);
                                     });
    }
    monChargementAnnulay = false;
}

void DAfficheurHtmlQWebKitGenerique::PriseChargementAnnulay()
{
    monChargementAnnulay = true;
}

// ---------------------------------------------------------------- the view

void DAfficheurHtmlQWebKitGenerique::DoitAfficher()
{
    // A second call changes nothing, so showEvent can call this each time the viewer is shown.
    if (maVue != nullptr)
        return;
    maVue = new QWebEngineView();
    // The state must be restored before the signals are connected, because that step also connects
    // to the page and the profile, which are set in here.
    RetablisEtatDansWebView();
    maVue->setGeometry(maVue->x(), maVue->y(), width(), height());
    ConnecteWebView();
}

// Brings a new view to the recorded state. The page comes first, since the font, the zoom, the
// settings and the content act on it; the scroll policies and positions come after the content,
// because their scripts belong to that content and would be dropped from the queue if it changed.
void DAfficheurHtmlQWebKitGenerique::RetablisEtatDansWebView()
{
    if (monUsinePage == nullptr)
        monUsinePage = new DUsineWebEnginePage(this);
    DPageHtmlQWebKitGenerique *page = monUsinePage->DonneWebEnginePage(maVue, monProfil);
    maVue->setPage(page);
    if (monIntercepteurUrl != nullptr)
        page->profile()->setUrlRequestInterceptor(monIntercepteurUrl);
    // Keeps a load from taking the keyboard focus away from the widget that has it.
    page->settings()->setAttribute(QWebEngineSettings::FocusOnNavigationEnabled, false);
    page->settings()->setAttribute(QWebEngineSettings::JavascriptEnabled, monJavascriptActive);
    connect(page, &QWebEnginePage::findTextFinished, this, [this](QWebEngineFindTextResult const &r) {
        if (monWidgetRecherche != nullptr)
            monWidgetRecherche->ActualiseOccurrences(r.activeMatch(), r.numberOfMatches());
        emit SignalRechercheTerminay(r);
    });
    connect(page, &DPageHtmlQWebKitGenerique::SignalChargementAnnulay, this,
            &DAfficheurHtmlQWebKitGenerique::PriseChargementAnnulay, Qt::UniqueConnection);
    AppliquePoliceParDefaut(maVue, monEtat.maPolice, monEtat.monImposeTaillePolice);
    if (monEtat.maLargeurFixe >= 0)
        maVue->setFixedWidth(static_cast<int>(monEtat.maLargeurFixe));
    if (monEtat.maTailleMinimale.isValid())
        maVue->setMinimumSize(monEtat.maTailleMinimale);
    DAfficheurHtmlAbstrait *abstrait = this;
    abstrait->Zoom(monZoom);
    // Qt calls the filter installed last first. The viewer goes in before the recorded filters, so
    // those see each event ahead of it and can keep it to themselves.
    maVue->installEventFilter(this);
    // Focus given to the viewer goes to the view. PeutCacher takes the proxy away before it
    // destroys the view.
    setFocusProxy(maVue);
    maVue->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    maVue->setContextMenuPolicy(Qt::PreventContextMenu);
    monLayout->addWidget(maVue);
    for (QPointer<QObject> const &filtre : std::as_const(monEtat.mesFiltres))
        if (filtre)
            maVue->installEventFilter(filtre);
    for (Qt::GestureType geste : std::as_const(mesGestuelles))
        maVue->grabGesture(geste);
    for (auto const &[attribut, valeur] : monEtat.mesAttributs)
        maVue->setAttribute(attribut, valeur);
    // The public methods load the recorded content again. The URL is tested for validity because
    // EffaceTout clears the content but not its type.
    switch (monEtat.monTypeContenu) {
    case eTypeContenuXml:
        abstrait->PrendsXml(UniChaine(monEtat.monContenu.toString()));
        break;
    case eTypeContenuHtml:
        abstrait->PrendsHtml(UniChaine(monEtat.monContenu.toString()), monEtat.monEstXhtml);
        break;
    case eTypeContenuUrl:
        if (monEtat.monContenu.isValid())
            abstrait->PrendsUrl(monEtat.monContenu.toUrl());
        break;
    case eTypeContenuTexte:
        abstrait->PrendsTexte(UniChaine(monEtat.monContenu.toString()));
        break;
    default:
        break;
    }
    // The loops run over copies because the methods called in them write to the same maps. The
    // positions are then cleared: they have been handed to this view and should not move a later
    // one.
    auto const politiques = monEtat.mesPolitiquesBarres;
    for (auto const &[orientation, politique] : politiques)
        abstrait->ActualiserPolitiqueBarreDefilement(orientation, politique);
    auto const positions = monEtat.mesPositionsBarres;
    for (auto const &[orientation, position] : positions)
        abstrait->MetsPositionBarreDefilement(orientation, position);
    monEtat.mesPositionsBarres.clear();
    if (monEtat.maCouleurFond.isValid())
        abstrait->MetsCouleurArrierePlan(monEtat.maCouleurFond);
}

void DAfficheurHtmlQWebKitGenerique::ConnecteWebView()
{
    auto const u = Qt::UniqueConnection;
    // Qt calls slots in the order of connection. The viewer brings its own state up to date first
    // and only then passes the signal on, so a listener that asks about the load gets the new
    // state.
    connect(maVue, &QWebEngineView::loadFinished, this, &DAfficheurHtmlQWebKitGenerique::PriseChargementTerminay, u);
    connect(maVue, &QWebEngineView::loadFinished, this, &DAfficheurHtmlQtAbs::SignalChargementTerminay, u);
    connect(maVue, &QWebEngineView::loadProgress, this, &DAfficheurHtmlQtAbs::SignalEnChargement, u);
    connect(maVue, &QWebEngineView::loadStarted, this, &DAfficheurHtmlQtAbs::SignalChargementCommencay, u);
    // Connected to the viewer's own signal and not to the view's, so the load is marked as started
    // whenever that signal goes out.
    connect(this, &DAfficheurHtmlQtAbs::SignalChargementCommencay, this,
            &DAfficheurHtmlQWebKitGenerique::PriseChargementCommence, u);
    connect(maVue, &QWebEngineView::renderProcessTerminated, this,
            &DAfficheurHtmlQWebKitGenerique::PriseWebViewTerminated, u);
    connect(maVue, &QWebEngineView::renderProcessTerminated, this,
            [this](QWebEnginePage::RenderProcessTerminationStatus s, int) { emit SignalProcessusWebEngineMort(s); });
    connect(maVue->page(), &QWebEnginePage::contentsSizeChanged, this, &DAfficheurHtmlQtAbs::SignalTailleContenuChangay,
            u);
    // The profile outlives the view and serves the next one too. The unique connection, together
    // with DeconnecteWebView, keeps one download from being handled twice.
    connect(maVue->page()->profile(), &QWebEngineProfile::downloadRequested, this,
            &DAfficheurHtmlQWebKitGenerique::PriseTelechargement, u);
    // The engine reports scroll positions as they change; the last one is kept, and
    // SauvegardeBarreDefilement reads it from there.
    connect(maVue->page(), &QWebEnginePage::scrollPositionChanged, this,
            [this](QPointF const &p) { PriseEnregistrePositionScroll(p.x(), p.y()); });
}

void DAfficheurHtmlQWebKitGenerique::DeconnecteWebView()
{
    if (maVue == nullptr)
        return;
    // Only connections that end at the viewer are cut. The one from printFinished ends at the
    // application object and must survive, since it closes the count of a print that outlives the
    // viewer.
    QObject::disconnect(maVue, nullptr, this, nullptr);
    if (maVue->page() != nullptr)
        QObject::disconnect(maVue->page(), nullptr, this, nullptr);
    if (monProfil != nullptr)
        QObject::disconnect(monProfil, nullptr, this, nullptr);
}

void DAfficheurHtmlQWebKitGenerique::DetruitWebEngineView()
{
    if (maVue == nullptr)
        return;
    monContenuDonnay = false;
    mesFiltresEnAttente.clear();
    // The member is cleared before the view is deleted, so that code called during the deletion
    // finds no view and does not reach a half-destroyed one.
    QWebEngineView *vue = maVue;
    maVue = nullptr;
    // Without a parent the view is not deleted along with the viewer, which matters when it is
    // kept for a print.
    vue->setParent(nullptr);
    // The page is still printing, so the view is hidden and left to
    // TermineImpressionPageAfficheur. The printer moves with it, because the engine still writes
    // into it; the viewer is then free to start another dialog print.
    if (vue->page() != nullptr && ImpressionEnCoursAfficheur(vue->page())) {
        vue->hide();
        ReliquatImpressionAfficheur &reste = gReliquatsImpressionAfficheur[vue->page()];
        reste.vue = vue;
        if (monImprimanteDialogue)
            reste.imprimante = std::shared_ptr<QPrinter>(monImprimanteDialogue.release());
        monImpressionDialogueEnCours = false;
        return;
    }
    monImpressionDialogueEnCours = false;
    delete vue;
}

// Destroys the view while monEtat keeps what is needed to make it again. On an ordinary hide the
// page is blanked and the filters, attributes and connections are undone first; during destruction
// only the connections are cut. In both cases the handler's stored texts and the timers are
// dropped.
void DAfficheurHtmlQWebKitGenerique::PeutCacher()
{
    if (maVue != nullptr && !monEnDestruction) {
        monJavascriptAccessible = false;
        maVue->hide();
        if (DPageHtmlQWebKitGenerique *page = _PreteWebPage())
            page->AnnonceTexteLocal(true);
        maVue->setHtml(QString(), QUrl());
        monContenuAffiche = QVariant();
        monTypeContenuAffiche = eTypeContenuAucun;
        maVue->removeEventFilter(this);
        for (QPointer<QObject> const &filtre : std::as_const(monEtat.mesFiltres))
            if (filtre)
                maVue->removeEventFilter(filtre);
        for (auto const &entree : monEtat.mesAttributs)
            maVue->setAttribute(entree.first, false);
        // Cut after the page was blanked, so that the end of that blank load does not reach the
        // viewer.
        DeconnecteWebView();
        monLayout->removeWidget(maVue);
    }
    if (monWidgetRecherche != nullptr && monWidgetRecherche->DonneMoiEnWidget() != nullptr)
        monWidgetRecherche->DonneMoiEnWidget()->hide();
    if (maVue != nullptr) {
        if (monEnDestruction)
            DeconnecteWebView();
        // The proxy is the view about to go, so it is removed first.
        setFocusProxy(nullptr);
        DetruitWebEngineView();
    }
    if (monInterpreteurUrl != nullptr)
        monInterpreteurUrl->EffaceContenus();
    maMinuterieAttente->stop();
    maMinuterieAbandon->stop();
}

void DAfficheurHtmlQWebKitGenerique::showEvent(QShowEvent *evenement)
{
    // The view is made here if PeutCacher destroyed it, then gets the zoom and is shown. Without
    // an event the base class is not called.
    DAfficheurHtmlAbstrait *abstrait = this;
    abstrait->DoitAfficher();
    abstrait->Zoom(monZoom);
    if (maVue != nullptr)
        maVue->show();
    if (evenement != nullptr)
        QFrame::showEvent(evenement);
}

// ---------------------------------------------------------------- sizes, colour, font

void DAfficheurHtmlQWebKitGenerique::PrendsLargeurFixe(double largeur)
{
    // The same width again is skipped, which spares the layout work at the end.
    if (largeur == maLargeurDemandee)
        return;
    maLargeurDemandee = largeur;
    // The view gets the width now, and monEtat gives it to the views made later.
    if (maVue != nullptr && largeur >= 0)
        maVue->setFixedWidth(static_cast<int>(largeur));
    monEtat.maLargeurFixe = largeur;
    // A negative width means no fixed width, for the viewer as for its views.
    if (largeur >= 0)
        setFixedWidth(static_cast<int>(largeur));
    else
        setMaximumWidth(QWIDGETSIZE_MAX);
    // The layout is redone at once, so the new size holds when this method returns and not only
    // after the next turn of the event loop.
    monLayout->invalidate();
    monLayout->activate();
}

void DAfficheurHtmlQWebKitGenerique::PrendsTaille(QSize const &taille)
{
    resize(taille);
    if (maVue != nullptr)
        maVue->resize(taille);
}

void DAfficheurHtmlQWebKitGenerique::PrendsTailleFixe(QSize const &taille)
{
    // The size is not recorded in monEtat. A view made later takes its geometry from the viewer,
    // in DoitAfficher.
    setFixedSize(taille);
    if (maVue != nullptr)
        maVue->setFixedSize(taille);
}

void DAfficheurHtmlQWebKitGenerique::MetsTailleMinimale(QSize taille)
{
    // An invalid size is ignored and leaves the earlier minimum in place.
    if (!taille.isValid())
        return;
    if (maVue != nullptr)
        maVue->setMinimumSize(taille);
    monEtat.maTailleMinimale = taille;
}

void DAfficheurHtmlQWebKitGenerique::MetsCouleurArrierePlan(QColor couleur)
{
    if (couleur.isValid()) {
        monEtat.maCouleurFond = couleur;
        if (maVue != nullptr) {
            maCouleurFondOrigine = maVue->page()->backgroundColor();
            maVue->page()->setBackgroundColor(couleur);
        }
        return;
    }
    if (maVue != nullptr && maCouleurFondOrigine.isValid())
        maVue->page()->setBackgroundColor(maCouleurFondOrigine);
}

void DAfficheurHtmlQWebKitGenerique::MetsAttributSurWebView(Qt::WidgetAttribute attribut, bool valeur)
{
    // PeutCacher turns these attributes off on the view it gives up, and RetablisEtatDansWebView
    // sets them on the next one.
    monEtat.mesAttributs[attribut] = valeur;
    if (maVue != nullptr)
        maVue->setAttribute(attribut, valeur);
}

void DAfficheurHtmlQWebKitGenerique::PrendsPoliceParDefaut(QFont const &police, bool imposeTaille)
{
    monEtat.maPolice = police;
    monEtat.monImposeTaillePolice = imposeTaille;
    AppliquePoliceParDefaut(maVue, police, imposeTaille);
}

// Gives one family to the six generic fonts, so that text without a font of its own gets it
// whatever generic family the page asks for. The size is in pixels.
void DAfficheurHtmlQWebKitGenerique::AppliquePoliceParDefaut(QWebEngineView *vue, QFont const &police,
                                                            bool imposeTaille)
{
    if (vue == nullptr)
        return;
    QWebEngineSettings *reglages = vue->page()->settings();
    for (auto famille : {QWebEngineSettings::StandardFont, QWebEngineSettings::FixedFont,
                         QWebEngineSettings::SerifFont, QWebEngineSettings::SansSerifFont,
                         QWebEngineSettings::CursiveFont, QWebEngineSettings::FantasyFont})
        reglages->setFontFamily(famille, police.family());
    int const p = RoutinesGeneralesQt::ModulateurFont::Instance()->DonnePixelSizeDeFont(police, true);
    // As a minimum size it also holds for text that the page sets smaller, which is then enlarged.
    if (imposeTaille)
        reglages->setFontSize(QWebEngineSettings::MinimumFontSize, p);
    reglages->setFontSize(QWebEngineSettings::DefaultFontSize, p);
    reglages->setFontSize(QWebEngineSettings::DefaultFixedFontSize, p);
}

QFont DAfficheurHtmlQWebKitGenerique::DonneFont() const
{
    QFont police;
    if (maVue == nullptr)
        return police;
    // Read back from the page's settings, so this is the font that the view uses; without a view
    // it is Qt's default font.
    QWebEngineSettings *reglages = maVue->page()->settings();
    police.setPixelSize(reglages->fontSize(QWebEngineSettings::DefaultFontSize));
    police.setFamily(reglages->fontFamily(QWebEngineSettings::StandardFont));
    return police;
}

void DAfficheurHtmlQWebKitGenerique::ForceRedessinage()
{
    if (maVue != nullptr)
        maVue->repaint();
}

QSize DAfficheurHtmlQWebKitGenerique::DonneTailleContenuWebFramePrincipal() const
{
    return maVue == nullptr ? QSize() : maVue->page()->contentsSize().toSize();
}

void DAfficheurHtmlQWebKitGenerique::DonneHtml(std::function<void(QString const &)> rappel)
{
    // With a view the engine answers through the callback. Without one the callback gets an empty
    // string from the operation queue, provided the viewer still exists when the block runs.
    if (maVue != nullptr) {
        maVue->page()->toHtml(rappel);
        return;
    }
    QPointer<DAfficheurHtmlQWebKitGenerique> garde(this);
    nbk::FileOperations::Principale()->LanceBlocOperation([garde, rappel]() {
        if (garde && rappel)
            rappel(QString());
    });
}

void DAfficheurHtmlQWebKitGenerique::DonneTexteBrut(std::function<void(QString const &)> rappel)
{
    if (maVue != nullptr) {
        maVue->page()->toPlainText(rappel);
        return;
    }
    QPointer<DAfficheurHtmlQWebKitGenerique> garde(this);
    nbk::FileOperations::Principale()->LanceBlocOperation([garde, rappel]() {
        if (garde && rappel)
            rappel(QString());
    });
}

// ---------------------------------------------------------------- scrolling

namespace {

// A page coordinate rounded half away from zero, kept within int.
int ArrondisPositionAfficheur(double valeur)
{
    // Rounding leaves NaN as it is and no comparison below would catch it, so it is turned into 0
    // first.
    if (std::isnan(valeur))
        return 0;
    double const r = std::round(valeur);
    // Converting a double outside the range of int is undefined in C++, so the limits are tested
    // before the cast. Inside them 2.5 gives 3 and -2.5 gives -3.
    if (r >= double(INT_MAX))
        return INT_MAX;
    if (r <= double(INT_MIN))
        return INT_MIN;
    return static_cast<int>(r);
}

// The engine's zoom range: factors outside it are ignored by the view.
constexpr double kZoomMinAfficheur = 0.25;
constexpr double kZoomMaxAfficheur = 5.0;

// The time of the last end of a render process, for every viewer of the process.
QDateTime gDerniereFinProcessusRendu;
// In milliseconds, and shared by the viewers of the process like the time above it.
qint64 gEcartMortsRapprochees = 5000;

} // namespace

void DAfficheurHtmlQWebKitGenerique::ActualiserPolitiqueBarreDefilement(eOrientation orientation,
                                                                       ePolitiqueBarreDefilement politique)
{
    // Recorded first, so that a policy chosen without a view is applied when one is made.
    monEtat.mesPolitiquesBarres[orientation] = politique;
    if (maVue == nullptr)
        return;
    QLatin1String const valeur(politique == ePolitiqueToujours ? "scroll"
                               : politique == ePolitiqueJamais ? "hidden"
                                                               : "auto");
    QString script;
    if (orientation == eOrientationVerticale)
        script = QStringLiteral("document.body.style.overflowY=\"%1\";").arg(valeur);
    else if (orientation == eOrientationHorizontale)
        script = QStringLiteral("document.body.style.overflowX=\"%1\";").arg(valeur);
    // An orientation outside the enumeration gives no script, and nothing is run or installed.
    if (script.isEmpty())
        return;
    // Run now for the page on display. The profile script below sets the same style again in the
    // documents loaded afterwards.
    DAfficheurHtmlAbstrait const *abstrait = this;
    abstrait->EvalueJavaScript(script);
    // One profile script per axis: the next policy replaces the previous one.
    auto entree = mesScriptsBarres.find(orientation);
    if (entree != mesScriptsBarres.end()) {
        // The collection finds a script by its value, so the old one must be removed before its
        // source changes; otherwise it would stay installed beside the new one.
        monProfil->scripts()->remove(entree->second);
        entree->second.setSourceCode(script);
    } else {
        QWebEngineScript nouveau;
        nouveau.setSourceCode(script);
        nouveau.setWorldId(monContexteExecutionJs);
        // The style is set on document.body, so the script has to wait until the document is
        // parsed.
        nouveau.setInjectionPoint(QWebEngineScript::DocumentReady);
        entree = mesScriptsBarres.emplace(orientation, nouveau).first;
    }
    monProfil->scripts()->insert(entree->second);
}

QWebEngineScript DAfficheurHtmlQWebKitGenerique::DonneScriptBarre(eOrientation orientation) const
{
    auto const entree = mesScriptsBarres.find(orientation);
    return entree == mesScriptsBarres.end() ? QWebEngineScript() : entree->second;
}

int DAfficheurHtmlQWebKitGenerique::DonnePositionBarreDefilement(eOrientation orientation) const
{
    if (maVue == nullptr)
        return 0;
    QPointF const p = maVue->page()->scrollPosition();
    return ArrondisPositionAfficheur(orientation == eOrientationHorizontale ? p.x() : p.y());
}

void DAfficheurHtmlQWebKitGenerique::MetsPositionBarreDefilement(eOrientation orientation, int position)
{
    // Recorded even with a view present. RetablisEtatDansWebView applies the recorded positions to
    // the next view and then empties the map.
    monEtat.mesPositionsBarres[orientation] = position;
    if (maVue == nullptr)
        return;
    DAfficheurHtmlAbstrait const *abstrait = this;
    // Only the axis asked for moves; the other keeps the value the window has when the script
    // runs.
    abstrait->EvalueJavaScript(orientation == eOrientationHorizontale
                                   ? QStringLiteral("window.scrollTo(%1, window.scrollY);").arg(position)
                                   : QStringLiteral("window.scrollTo(window.scrollX, %1);").arg(position));
}

QPoint DAfficheurHtmlQWebKitGenerique::DonnePositionDefilement() const
{
    if (maVue == nullptr)
        return QPoint();
    QWidget const *fenetre = window();
    // The ratio is rounded to a whole number and is at least 1: 1.25 gives 1 and 1.5 gives 2.
    int ratio = static_cast<int>(std::floor((fenetre != nullptr ? fenetre->devicePixelRatioF() : 1.0) + 0.5));
    if (ratio < 1)
        ratio = 1;
    QPointF const p = maVue->page()->scrollPosition();
    // Each coordinate is rounded before and after the division. With a ratio of 2, a position of
    // 300.6 becomes 301, then 150.5, then 151.
    return QPoint(ArrondisPositionAfficheur(ArrondisPositionAfficheur(p.x()) / double(ratio)),
                  ArrondisPositionAfficheur(ArrondisPositionAfficheur(p.y()) / double(ratio)));
}

void DAfficheurHtmlQWebKitGenerique::Defile(int dx, int dy)
{
    if (maVue != nullptr)
        maVue->scroll(dx, dy);
}

void DAfficheurHtmlQWebKitGenerique::PriseEnregistrePositionScroll(double x, double y)
{
    maDernierePositionScroll = QPointF(x, y);
}

int DAfficheurHtmlQWebKitGenerique::SauvegardeBarreDefilement(bool, bool)
{
    if (maVue == nullptr)
        return 0;
    // The identifier is one more than the largest still saved: with 1, 2 and 5 in the map the next
    // is 6. The first is 1, so 0 is free to mean that there was no view.
    int const identifiant = mesPositionsSauvegardees.empty() ? 1 : mesPositionsSauvegardees.rbegin()->first + 1;
    mesPositionsSauvegardees[identifiant] = maDernierePositionScroll;
    return identifiant;
}

bool DAfficheurHtmlQWebKitGenerique::RestaureBarreDefilement(int identifiant, bool oublier)
{
    auto const trouve = mesPositionsSauvegardees.find(identifiant);
    if (trouve == mesPositionsSauvegardees.end())
        return false;
    // Without a view the position exists but cannot be applied. The answer is true, and the
    // position stays saved even if oublier is set.
    if (maVue == nullptr)
        return true;
    // Copied before the entry is erased, since erasing makes the iterator invalid.
    QPointF const point = trouve->second;
    if (oublier)
        mesPositionsSauvegardees.erase(trouve);
    DAfficheurHtmlAbstrait const *abstrait = this;
    abstrait->EvalueJavaScript(QStringLiteral("window.scrollTo(%1,%2);")
                                   .arg(QString::number(point.x(), 'g', 6), QString::number(point.y(), 'g', 6)));
    return true;
}

void DAfficheurHtmlQWebKitGenerique::DefileVersAncre(UniChaine ancre)
{
    if (maVue == nullptr)
        return;
    DAfficheurHtmlAbstrait const *abstrait = this;
    abstrait->EvalueJavaScript(FonctionJSPourDefilerAAncre(QString(ancre)));
}

QString DAfficheurHtmlQWebKitGenerique::FonctionJSPourDefilerAAncre(QString const &ancre) const
{
    // Every anchor of the name is looked at: the first one that no hidden
    // ancestor (itself included) hides is the one scrolled to; none gives null
    // and the page stays at its top. The name enters the script as a string
    // literal, whatever it holds.
    static QString const bibliotheque = QStringLiteral(
        "function elementTop (e) { var top = 0; while (e) { top += e.offsetTop; e = e.offsetParent; } "
        "return (top - document.body.scrollTop - (window.innerHeight / 2)); };"
        "function elementLeft (e) { var left = 0; while (e) { left += e.offsetLeft; e = e.offsetParent; } "
        "return (left - document.body.scrollLeft); };"
        "function anchorElement(anchorName) { var anchor = Array.prototype.filter.call(document.anchors, "
        "function (a) { return a.name === anchorName; }); "
        "for (var i = 0; i < anchor.length; i++) { var node = anchor[i]; while (node != null && node.nodeType == 1) "
        "{ var style = window.getComputedStyle(node); if (style != null && style.display == \"none\") "
        "{ node = null; anchor[i] = null; } else { node = node.parentNode; } } "
        "if (anchor[i] != null) { return anchor[i]; } } return null; };");
    // Going to the origin first brings the scroll offset that the two functions subtract back to
    // 0. The anchor is then placed at mid-height: at 1000 pixels from the top in a window 600
    // high, the page scrolls to 700.
    return QStringLiteral("%1 var anchor = anchorElement(%2); window.scrollTo(0, 0); "
                          "window.scrollTo(elementLeft(anchor), elementTop(anchor));")
        .arg(bibliotheque, OutilsAfficheurHtml::LitteralJavaScript(ancre));
}

// ---------------------------------------------------------------- find

WidgetRechercheAbstrait *DAfficheurHtmlQWebKitGenerique::PreteWidgetRecherche()
{
    // The search widget is tied to this viewer each time it is handed out, so its callbacks come
    // to the viewer that lent it last.
    if (monWidgetRecherche != nullptr)
        monWidgetRecherche->MetsCallback(this);
    return monWidgetRecherche;
}

QWebEnginePage::FindFlags DAfficheurHtmlQWebKitGenerique::DonneOptionsRecherche() const
{
    QWebEnginePage::FindFlags options;
    if (monWidgetRecherche == nullptr)
        return options;
    short const bits = monWidgetRecherche->DonneOptions();
    // The case bit adds a flag when set, the direction bit when it is clear: with neither bit set
    // the search goes backward and ignores case. Without a search widget the flags are empty,
    // which means forward and without regard to case.
    if ((bits & CstRecherche::eRespecterCasse) != 0)
        options |= QWebEnginePage::FindCaseSensitively;
    if ((bits & CstRecherche::eVersLeBas) == 0)
        options |= QWebEnginePage::FindBackward;
    return options;
}

void DAfficheurHtmlQWebKitGenerique::CallbackRecherche()
{
    QWebEnginePage::FindFlags const options = DonneOptionsRecherche();
    if (options != mesDernieresOptionsRecherche) {
        mesDernieresOptionsRecherche = options;
        // Other options start a new search: the highlighting of the old one goes.
        if (maVue != nullptr)
            PriseFindText(QString(), options);
    }
    if (monWidgetRecherche == nullptr)
        return;
    // Straight apostrophes are searched as typographic ones, so l'eau is sent to the page as
    // l’eau. An empty text starts no search and has the widget clear its state.
    QString texte = monWidgetRecherche->DonneChaineRecherche();
    texte.replace(u'\'', QChar(0x2019));
    if (!texte.isEmpty())
        RechercheTexte(texte, options);
    else
        monWidgetRecherche->NettoyerRecherche();
}

void DAfficheurHtmlQWebKitGenerique::CallbackNettoyerRecherche()
{
    if (maVue != nullptr)
        PriseFindText(QString(), {});
}

void DAfficheurHtmlQWebKitGenerique::RechercheTexte(QString const &texte, QWebEnginePage::FindFlags options)
{
    // An empty text is not passed on here, because to the engine it means the end of the search.
    // PriseFindText lets it through for that very purpose.
    if (maVue != nullptr && !texte.isEmpty())
        maVue->findText(texte, options);
}

void DAfficheurHtmlQWebKitGenerique::PriseFindText(QString texte, QWebEnginePage::FindFlags flags)
{
    if (maVue != nullptr)
        maVue->findText(texte, flags);
}

// ---------------------------------------------------------------- selection, zoom

void DAfficheurHtmlQWebKitGenerique::CopierSelection() const
{
    if (maVue != nullptr)
        maVue->triggerPageAction(QWebEnginePage::Copy);
}

void DAfficheurHtmlQWebKitGenerique::SelectionneTout()
{
    if (maVue != nullptr)
        maVue->triggerPageAction(QWebEnginePage::SelectAll);
}

void DAfficheurHtmlQWebKitGenerique::PriseSelectionnerTout()
{
    SelectionneTout();
}

void DAfficheurHtmlQWebKitGenerique::ExecuteWebAction(QWebEnginePage::WebAction action)
{
    if (maVue != nullptr)
        maVue->triggerPageAction(action, false);
}

UniChaine DAfficheurHtmlQWebKitGenerique::DonneSelectionTexte() const
{
    return maVue == nullptr ? UniChaine() : UniChaine(maVue->page()->selectedText());
}

QList<QRect> DAfficheurHtmlQWebKitGenerique::ParseSelectionRects(UniChaine const &texte) const
{
    QString const t(texte);
    if (t.isEmpty())
        return {};
    DAfficheurHtmlAbstrait const *abstrait = this;
    return OutilsAfficheurHtml::LisRectanglesSelection(t, abstrait->DonnePositionDefilement().y());
}

void DAfficheurHtmlQWebKitGenerique::Zoom(double facteur)
{
    // NaN compares false with both limits, so clamp would let it through to the view.
    if (std::isnan(facteur))
        return;
    // A factor of 10 is stored as 5 and one of 0.1 as 0.25, so monZoom holds a value that the view
    // accepts. It is kept without a view and applied to the next one.
    monZoom = std::clamp(facteur, kZoomMinAfficheur, kZoomMaxAfficheur);
    if (maVue != nullptr)
        maVue->setZoomFactor(monZoom);
}

void DAfficheurHtmlQWebKitGenerique::PriseZoom(double facteurZoom)
{
    DAfficheurHtmlAbstrait *abstrait = this;
    abstrait->Zoom(facteurZoom);
}

// ---------------------------------------------------------------- events and input

bool DAfficheurHtmlQWebKitGenerique::eventFilter(QObject *objet, QEvent *evenement)
{
    // Returning true keeps the event from the object it was meant for, and false lets it through.
    // Keys and touches are sorted out first, then drops and menus, and last the events that differ
    // between the view and its drawing widget.
    if (objet == nullptr || evenement == nullptr)
        return false;
    DAfficheurHtmlAbstrait const *abstrait = this;
    QEvent::Type const type = evenement->type();
    if ((type == QEvent::ShortcutOverride || type == QEvent::KeyPress) && abstrait->EstCeWebView(objet) &&
        static_cast<QKeyEvent *>(evenement)->key() == Qt::Key_Escape) {
        // The page never sees Escape; the window holding the viewer gets it, once:
        // the override that comes before the key press only claims the key.
        if (type == QEvent::KeyPress)
            QCoreApplication::postEvent(this, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier,
                                                            QString(), false, 1));
        evenement->accept();
        return true;
    }
    // Touches by two or more fingers are kept from the page, so it cannot zoom by a pinch. A
    // single finger passes.
    if ((type == QEvent::TouchBegin || type == QEvent::TouchUpdate) &&
        static_cast<QTouchEvent *>(evenement)->points().size() > 1)
        return true;
    if (maVue == nullptr || !abstrait->EstCeWebView(objet))
        return false;
    // The wheel asks for a zoom only with Control held and the zoom switched on; otherwise it
    // scrolls the page as usual.
    bool const zoomDemande = (type == QEvent::Wheel) && monZoomActif &&
                             (static_cast<QWheelEvent *>(evenement)->modifiers() & Qt::ControlModifier) != 0;
    // Drops and the context menu land on the drawing widget under the pointer, or
    // on the view when it has no drawing widget yet: both are watched alike.
    switch (type) {
    case QEvent::DragEnter:
    case QEvent::Drop:
        if (!monDragDropBloque)
            return false;
        // Ignored and yet stopped: Qt learns that the drop is not taken, and the page does not see
        // it.
        evenement->ignore();
        return true;
    case QEvent::ContextMenu:
        if (monMenuContextuelParJavaScript)
            return false;
        emit SignalAfficheMenuContextuel(static_cast<QContextMenuEvent *>(evenement));
        return true;
    default:
        break;
    }
    if (objet == maVue) {
        // The child is looked at when it is polished and not when it is added, because at that
        // earlier time it is not fully built and its class cannot be recognised.
        if (type == QEvent::ChildPolished) {
            QObject *enfant = static_cast<QChildEvent *>(evenement)->child();
            if (abstrait->EstCeWebView(enfant))
                SurveilleWidgetDessin(enfant);
            return false;
        }
        if (zoomDemande) {
            // Gives the vertical angle of the wheel; the receiver chooses the factor and calls
            // Zoom itself.
            emit SignalRouletteZoom(static_cast<QWheelEvent *>(evenement)->angleDelta().y());
            return true;
        }
        return false;
    }
    switch (type) {
    case QEvent::Wheel:
        emit SignalSimpleClic();
        if (!zoomDemande)
            return false;
        // The page must not zoom by itself: the embedding program decides.
        emit SignalRouletteZoom(static_cast<QWheelEvent *>(evenement)->angleDelta().y());
        return true;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        // With the menu left to the program, the page sees no right click, so it
        // opens no menu of its own.
        if (!monMenuContextuelParJavaScript && static_cast<QMouseEvent *>(evenement)->button() == Qt::RightButton)
            return true;
        if (type == QEvent::MouseButtonRelease)
            evenement->setAccepted(false);
        return false;
    default:
        return false;
    }
}

void DAfficheurHtmlQWebKitGenerique::keyPressEvent(QKeyEvent *evenement)
{
    // An ignored key goes on to the parent widget. This is how the Escape that eventFilter posts
    // to the viewer reaches the window.
    if (evenement != nullptr)
        evenement->ignore();
}

void DAfficheurHtmlQWebKitGenerique::InstalleEventFilterSurWebView(QWidget *filtre)
{
    if (filtre == nullptr)
        return;
    // Kept as a guarded pointer: if the filter object is destroyed, its entry becomes null and is
    // skipped when a view is made.
    monEtat.mesFiltres.append(QPointer<QObject>(filtre));
    InstalleEventFilterSurWebEngineView(filtre);
}

void DAfficheurHtmlQWebKitGenerique::InstalleEventFilterSurWebEngineView(QObject *filtre)
{
    if (maVue == nullptr || filtre == nullptr)
        return;
    // The drawing widget may not exist yet. The filter waits in this list until content has been
    // given to the view, while the view itself gets the filter at once.
    mesFiltresEnAttente.append(QPointer<QObject>(filtre));
    if (monContenuDonnay)
        InstalleEventFilterWebEngineWidgetHost();
    maVue->installEventFilter(filtre);
}

void DAfficheurHtmlQWebKitGenerique::InstalleEventFilterWebEngineWidgetHost()
{
    if (maVue != nullptr) {
        DAfficheurHtmlAbstrait const *abstrait = this;
        for (QObject *enfant : maVue->children()) {
            if (enfant == maVue || !abstrait->EstCeWebView(enfant))
                continue;
            for (QPointer<QObject> const &filtre : std::as_const(mesFiltresEnAttente))
                if (filtre)
                    enfant->installEventFilter(filtre);
        }
    }
    // Emptied even if no drawing widget was found. A widget created later gets its filters from
    // monEtat, through SurveilleWidgetDessin.
    mesFiltresEnAttente.clear();
}

void DAfficheurHtmlQWebKitGenerique::SurveilleWidgetDessin(QObject *widget)
{
    // The engine makes its drawing widgets when it first draws, and again after a
    // renderer ends: each one gets the viewer and every filter recorded so far,
    // in their order (installing again only moves a filter to the front).
    widget->installEventFilter(this);
    for (QPointer<QObject> const &filtre : std::as_const(monEtat.mesFiltres))
        if (filtre)
            widget->installEventFilter(filtre);
    if (auto *w = qobject_cast<QWidget *>(widget))
        for (Qt::GestureType geste : std::as_const(mesGestuelles))
            w->grabGesture(geste);
}

void DAfficheurHtmlQWebKitGenerique::InstalleGestuelle(Qt::GestureType type)
{
    DAfficheurHtmlAbstrait *abstrait = this;
    // The viewer records itself as a filter, so that gesture events on the view pass through its
    // own eventFilter.
    abstrait->InstalleEventFilterSurWebView(this);
    // Each gesture is listed once. The list serves the views and the drawing widgets made later,
    // and the code below covers those already there.
    if (!mesGestuelles.contains(type))
        mesGestuelles.append(type);
    if (maVue == nullptr)
        return;
    for (QObject *enfant : maVue->children())
        if (auto *w = qobject_cast<QWidget *>(enfant); w != nullptr && abstrait->EstCeWebView(w))
            w->grabGesture(type);
    maVue->grabGesture(type);
}

void DAfficheurHtmlQWebKitGenerique::InitialiseCaptureSouris() const
{
    // The test with typeof lets the script run on pages that do not define the function, where a
    // plain call would raise an error.
    DAfficheurHtmlAbstrait const *abstrait = this;
    abstrait->EvalueJavaScript(QStringLiteral("if (typeof InitialiseCaptureSouris !== 'undefined') { %1; }")
                                   .arg(QStringLiteral("InitialiseCaptureSouris()")));
}

void DAfficheurHtmlQWebKitGenerique::PriseEnvoieLienCliquay(QUrl url)
{
    DAfficheurHtmlAbstrait *abstrait = this;
    abstrait->SimuleLienCliquay(url);
}

void DAfficheurHtmlQWebKitGenerique::PriseTelechargement(QWebEngineDownloadRequest *telechargement)
{
    // Not accepted here, a request is cancelled by the engine.
    if (telechargement == nullptr || !monPermetTelechargement)
        return;
    // The page names the file; only its last component is taken.
    QString const nom = QFileInfo(telechargement->suggestedFileName()).fileName();
    QString const propose = QDir(telechargement->downloadDirectory()).filePath(nom);
    QString const choisi = monDialogueEnregistrement
                               ? monDialogueEnregistrement(this, propose)
                               : QFileDialog::getSaveFileName(this, QString(), propose, QString());
    if (choisi.isEmpty())
        return;
    // The folder and the name must be set before the request is accepted, because the engine takes
    // no change of place afterwards.
    QFileInfo const fichier(choisi);
    telechargement->setDownloadDirectory(fichier.absolutePath());
    telechargement->setDownloadFileName(fichier.fileName());
    telechargement->accept();
}

void DAfficheurHtmlQWebKitGenerique::PriseWebViewTerminated(QWebEnginePage::RenderProcessTerminationStatus status,
                                                           int code)
{
    // A normal end is not a failure and calls for no recovery.
    if (status == QWebEnginePage::NormalTerminationStatus)
        return;
    JournaliseAfficheur(NiveauErreur, QStringLiteral("Processus de rendu terminé (%1, %2)").arg(int(status)).arg(code));
    monJavascriptAccessible = false;
    QDateTime const maintenant = QDateTime::currentDateTimeUtc();
    // The gap is -1 for the first death in the process, which the test below lets through. With
    // the limit at 5000 ms, a renderer that dies at 0 and again at 3000 is restarted the first
    // time only.
    qint64 const ecart = gDerniereFinProcessusRendu.isValid() ? gDerniereFinProcessusRendu.msecsTo(maintenant) : -1;
    gDerniereFinProcessusRendu = maintenant;
    // A renderer that dies again at once is left dead rather than restarted in a loop.
    if (ecart >= 0 && ecart < gEcartMortsRapprochees) {
        JournaliseAfficheur(NiveauErreur, QStringLiteral("Processus de rendu terminé deux fois en moins de 5 s"));
        return;
    }
    // The view that sent the signal is rebuilt once the signal is over.
    QTimer::singleShot(0, this, &DAfficheurHtmlQWebKitGenerique::RecupereProcessusRendu);
}

// Changes the limit for the viewers of the whole process. With 0 no gap counts as too short, and
// each death leads to a new view.
void DAfficheurHtmlQWebKitGenerique::MetsEcartMortsRapprochees(qint64 millisecondes)
{
    gEcartMortsRapprochees = millisecondes;
}

// Destroys the view of the dead renderer and builds a new one from monEtat, which loads the
// recorded content again. The viewer's visibility is noted first, because hide below would lose
// it; a viewer that was hidden stays hidden.
void DAfficheurHtmlQWebKitGenerique::RecupereProcessusRendu()
{
    // This runs from a timer after the death was reported, and the destruction of the viewer may
    // have begun meanwhile.
    if (monEnDestruction)
        return;
    bool const cache = isHidden();
    DAfficheurHtmlAbstrait *abstrait = this;
    abstrait->PeutCacher();
    hide();
    abstrait->DoitAfficher();
    if (!cache)
        show();
}

// ---------------------------------------------------------------- printing

namespace {

// The first page of a PDF as an image of that size, or smaller when the image
// would pass the note limit: it is painted scaled into its band anyway.
QImage RendsPremierePageNoteAfficheur(QByteArray const &pdf, QSize taille)
{
    if (pdf.isEmpty() || taille.isEmpty())
        return QImage();
    // The document reads from this buffer while it is open. Being declared first, the buffer is
    // destroyed after the document.
    QBuffer tampon;
    tampon.setData(pdf);
    if (!tampon.open(QIODevice::ReadOnly))
        return QImage();
    QPdfDocument document;
    document.load(&tampon);
    if (document.status() != QPdfDocument::Status::Ready || document.pageCount() < 1)
        return QImage();
    double const octets = double(taille.width()) * double(taille.height()) * 4.0;
    if (octets > double(DAfficheurHtmlQWebKitGenerique::kOctetsNoteImpression)) {
        // The square root shares the reduction between the two sides: an image that would take
        // four times the limit gives f = 0.5, so each side is halved. A side does not fall below 1
        // pixel.
        double const f = std::sqrt(double(DAfficheurHtmlQWebKitGenerique::kOctetsNoteImpression) / octets);
        taille = QSize(std::max(1, int(taille.width() * f)), std::max(1, int(taille.height() * f)));
    }
    return document.render(0, taille);
}

// Paints one PDF page at the printer's page size in bands of at most the band
// limit; false, with nothing painted, when the first band does not render.
bool PeinsPagePdfAfficheur(QPdfDocument &document, int page, QSize const &taille, QPainter &peintre,
                           QPrinter *imprimante, bool nouvellePage)
{
    // An image takes 4 bytes per pixel, so a page 9600 pixels wide needs 38400 bytes per row. The
    // band has as many rows as fit the limit, at least one and at most the page's height.
    qsizetype const parLigne = qsizetype(std::max(1, taille.width())) * 4;
    int const hauteurBande =
        int(std::clamp<qsizetype>(DAfficheurHtmlQWebKitGenerique::kOctetsBandeImpression / parLigne, 1,
                                  std::max(1, taille.height())));
    for (int y = 0; y < taille.height(); y += hauteurBande) {
        // The last band takes what is left: bands of 1000 rows on a page of 2500 have 1000, 1000
        // and 500.
        int const h = std::min(hauteurBande, taille.height() - y);
        QPdfDocumentRenderOptions options;
        options.setScaledSize(taille);
        // The page is scaled to its full size and only this strip of it is drawn, so the bands
        // join without a change of scale.
        options.setScaledClipRect(QRect(0, y, taille.width(), h));
        QImage const bande = document.render(page, QSize(taille.width(), h), options);
        if (bande.isNull())
            return y > 0;
        // The new sheet is asked for only once the first band has been rendered, so a page that
        // fails there leaves no blank sheet.
        if (y == 0 && nouvellePage)
            imprimante->newPage();
        peintre.drawImage(QRect(0, y, taille.width(), h), bande);
    }
    return taille.height() > 0;
}

// imageNote is the note's box already cut out of its page.
void ImprimePagesAfficheur(QPrinter *imprimante, DImprimanteAbs *objet, bool avecNote, QImage const &imageNote,
                           bool avecEnteteEtPied, QByteArray const &pdf)
{
    // The calls into objet below may end in its deletion, so the guard is tested again before each
    // further use.
    QPointer<DImprimanteAbs> garde(objet);
    QBuffer tampon;
    tampon.setData(pdf);
    tampon.open(QIODevice::ReadOnly);
    QPdfDocument document;
    if (!pdf.isEmpty())
        document.load(&tampon);
    int const pages = document.status() == QPdfDocument::Status::Ready ? document.pageCount() : 0;
    QPainter peintre;
    // Set before the zones and the page size are read, because both are in device pixels and
    // depend on it. At 1200 dots per inch a width of 8 inches is 9600 pixels.
    imprimante->setResolution(1200);
    // Without a printer object (the print dialog's own print) there is no band
    // to place: the pages alone.
    DImprimanteAbs::ZonesPage const zones = objet != nullptr ? objet->DonneZonesPage(imprimante) : DImprimanteAbs::ZonesPage{};
    if (peintre.begin(imprimante)) {
        bool const parPlage = imprimante->printRange() == QPrinter::PageRange;
        // The printer counts pages from 1 and the document from 0. For the range 2 to 4 the loop
        // runs over indexes 1, 2 and 3 and stops at index 4.
        int const premier = parPlage ? std::max(0, imprimante->fromPage() - 1) : 0;
        QImage const &note = imageNote;
        QSize const taille = imprimante->pageRect(QPrinter::DevicePixel).size().toSize();
        bool premierePage = true;
        for (int i = premier; i < pages; ++i) {
            if (parPlage && i >= imprimante->toPage())
                break;
            if (!PeinsPagePdfAfficheur(document, i, taille, peintre, imprimante, !premierePage))
                break;
            premierePage = false;
            // The note is drawn on each printed page, scaled to its zone. A null image means that
            // there is no note, or that it could not be rendered.
            if (!note.isNull())
                peintre.drawImage(zones[5], note);
            if (avecEnteteEtPied && garde) {
                objet->DessineEntete(imprimante, &peintre, i + 1);
                if (garde)
                    objet->DessinePiedDePage(imprimante, &peintre, 1);
            }
        }
    } else {
        JournaliseAfficheur(NiveauErreur, QStringLiteral("Impression : le peintre ne peut commencer"));
    }
    // The print object is told of the end only when a note was part of the print, and also when
    // the painter could not start.
    if (avecNote && garde)
        objet->TermineImpression();
    if (peintre.isActive())
        peintre.end();
}

} // namespace

// Finds the note's box by its background colour, first along the middle column, then along the
// first row found. In an image 100 by 80 with the note in columns 20 to 79 and rows 10 to 59,
// column 50 gives 10 and 59 and row 10 gives 20 and 79. The box must cross the middle column and
// have exactly this colour; without a match the whole image is returned.
QRect DAfficheurHtmlQWebKitGenerique::DonneRectNote(QImage const &image)
{
    int const largeur = image.width();
    int const hauteur = image.height();
    QRect resultat(0, 0, largeur, hauteur);
    if (largeur <= 0 || hauteur <= 0)
        return resultat;
    QRgb const couleurNote = qRgb(252, 237, 191);
    int const cx = largeur / 2;
    int haut = 0;
    for (int y = 0; y < hauteur; ++y)
        if (image.pixel(cx, y) == couleurNote) {
            resultat.setTop(y);
            haut = y;
            break;
        }
    for (int y = hauteur - 1; y > haut; --y)
        if (image.pixel(cx, y) == couleurNote) {
            resultat.setBottom(y);
            break;
        }
    int gauche = 0;
    for (int x = 0; x < largeur; ++x)
        if (image.pixel(x, haut) == couleurNote) {
            resultat.setLeft(x);
            gauche = x;
            break;
        }
    for (int x = largeur - 1; x > gauche; --x)
        if (image.pixel(x, haut) == couleurNote) {
            resultat.setRight(x);
            break;
        }
    return resultat;
}

void DAfficheurHtmlQWebKitGenerique::Imprime(QPrinter *imprimante, QRect const &zone, bool avecEnteteEtPied,
                                             DImprimanteAbs *objet)
{
    ImprimeWebView(imprimante, zone, avecEnteteEtPied, objet);
}

// Widens the margins to make room for the bands of the print object, then has the page made as PDF
// with that layout. If the print object has a note shown by another viewer, its PDF is made first
// and the main page follows in the callback. The printer is held by a plain pointer, so the caller
// must keep it alive until the callbacks have run.
void DAfficheurHtmlQWebKitGenerique::ImprimeWebView(QPrinter *imprimante, QRect const &, bool avecEnteteEtPied,
                                                   DImprimanteAbs *objet)
{
    if (imprimante == nullptr || objet == nullptr)
        return;
    DImprimanteAbs::ZonesPage const zones = objet->DonneZonesPage(imprimante);
    QPageLayout disposition = imprimante->pageLayout();
    double const facteur = DImprimanteAbs::DonneFacteurVersPoint(disposition.units());
    QMarginsF const marges = disposition.margins();
    // The bands are in device pixels: they become points before they widen the margins.
    int const resolution = imprimante->resolution();
    // At 1200 dots per inch a band of 600 pixels is 36 points.
    double const pixelVersPoint = resolution > 0 ? 72.0 / resolution : 1.0;
    QRect const &papier = zones[1];
    QRect const &entete = zones[3];
    QRect const &pied = zones[4];
    QRect const &note = zones[5];
    // The height kept free at the foot of the paper, measured from the top of the note if there is
    // one and otherwise from the top of the footer. On paper 14000 pixels high with the footer at
    // 13400 it is 600.
    double const bas = papier.height() - (note.height() >= 1 ? note.top() : pied.top());
    // The page's own margins are in the layout's units and the bands in pixels; both are converted
    // to points before they are added. The sides get 10 points more.
    QMarginsF const points(marges.left() * facteur + 10.0, marges.top() * facteur + entete.bottom() * pixelVersPoint,
                           marges.right() * facteur + 10.0, marges.bottom() * facteur + bas * pixelVersPoint);
    // The unit is changed first, because setMargins reads its values in the layout's current unit.
    disposition.setUnits(QPageLayout::Point);
    disposition.setMode(QPageLayout::FullPageMode);
    if (!disposition.setMargins(points))
        JournaliseAfficheur(NiveauInfo, QStringLiteral("Impression : marges hors de la page, gardées"));

    auto *afficheurNote = qobject_cast<DAfficheurHtmlQWebKitGenerique *>(objet->DonneWidgetAImprimer());
    // A viewer that is itself the widget to print has no separate note and is printed once,
    // without one.
    if (afficheurNote == this)
        afficheurNote = nullptr;
    if (afficheurNote == nullptr) {
        Imprime(imprimante, objet, avecEnteteEtPied, QByteArray(), false, disposition);
        return;
    }
    QPointer<DAfficheurHtmlQWebKitGenerique> moi(this);
    QPointer<DImprimanteAbs> garde(objet);
    auto suite = [moi, garde, imprimante, avecEnteteEtPied, disposition](QByteArray const &pdfNote) {
        if (!garde)
            return;
        // The viewer is gone but the print object still waits for the end of the print, so it is
        // told here before the work stops.
        if (!moi || moi->monEnDestruction) {
            garde->TermineImpression();
            return;
        }
        moi->Imprime(imprimante, garde, avecEnteteEtPied, pdfNote, true, disposition);
    };
    if (afficheurNote->maVue == nullptr) {
        // Without a view the note has no page to print; the empty PDF gives no note image, and the
        // main page is printed all the same.
        suite(QByteArray());
        return;
    }
    QWebEnginePage *pageNote = afficheurNote->maVue->page();
    // The count is opened before the engine starts, so that a view hidden during the print is
    // kept. The callback closes it and uses the page's address as a key only.
    DebuteImpressionPageAfficheur(pageNote);
    pageNote->printToPdf(
        [pageNote, suite](QByteArray const &pdf) {
            TermineImpressionPageAfficheur(pageNote);
            suite(pdf);
        },
        disposition);
}

void DAfficheurHtmlQWebKitGenerique::Imprime(QPrinter *imprimante, DImprimanteAbs *objet, bool avecEnteteEtPied,
                                             QByteArray const &pdfNote, bool avecNote,
                                             QPageLayout const &disposition)
{
    // Only the note's box is kept: the whole rendered page goes at once.
    QImage imageNote;
    if (avecNote) {
        QImage const page =
            RendsPremierePageNoteAfficheur(pdfNote, imprimante->pageRect(QPrinter::DevicePixel).size().toSize());
        if (!page.isNull())
            imageNote = page.copy(DonneRectNote(page));
    }
    // Nothing can be printed without a view. If a note was part of the print, the print object is
    // still told that it is over.
    if (maVue == nullptr) {
        JournaliseAfficheur(NiveauInfo, QStringLiteral("Impression : l'afficheur n'a pas de vue"));
        if (avecNote)
            objet->TermineImpression();
        return;
    }
    QPointer<DAfficheurHtmlQWebKitGenerique> moi(this);
    QPointer<DImprimanteAbs> garde(objet);
    QWebEnginePage *page = maVue->page();
    DebuteImpressionPageAfficheur(page);
    page->printToPdf(
        [page, moi, garde, imprimante, avecNote, imageNote, avecEnteteEtPied](QByteArray const &pdf) {
            TermineImpressionPageAfficheur(page);
            // The print object comes first: without it there is nobody to tell and nothing to
            // print. If only the viewer is gone, the object still gets the end of a print with a
            // note.
            if (!garde)
                return;
            if (!moi || moi->monEnDestruction) {
                if (avecNote)
                    garde->TermineImpression();
                return;
            }
            ImprimePagesAfficheur(imprimante, garde, avecNote, imageNote, avecEnteteEtPied, pdf);
        },
        disposition);
}

void DAfficheurHtmlQWebKitGenerique::Imprime()
{
    // One dialog print at a time: the viewer holds a single printer, and replacing it would
    // destroy the one that the engine is still writing into.
    if (maVue == nullptr || monImpressionDialogueEnCours)
        return;
    auto imprimante = std::make_unique<QPrinter>(QPrinter::ScreenResolution);
    imprimante->setPageSize(QPageSize(QPageSize::A4));
    QPrintDialog dialogue(imprimante.get(), this);
    dialogue.setMinMax(1, 2000);
    bool const accepte =
        monDialogueImpression ? monDialogueImpression(dialogue) : dialogue.exec() == QDialog::Accepted;
    // The dialog runs its own event loop, during which the view may have been destroyed, so it is
    // tested again.
    if (!accepte || maVue == nullptr)
        return;
    // The engine prints later into the printer: the viewer keeps it until then.
    monImprimanteDialogue = std::move(imprimante);
    monImpressionDialogueEnCours = true;
    QWebEnginePage *page = maVue->page();
    DebuteImpressionPageAfficheur(page);
    QPointer<DAfficheurHtmlQWebKitGenerique> moi(this);
    if (monImprimanteDialogue->printRange() == QPrinter::PageRange) {
        // The engine's print into a printer stops after the first page of a
        // range: the page is made as PDF and the range printed page by page here.
        QPrinter *cible = monImprimanteDialogue.get();
        page->printToPdf(
            [page, moi, cible](QByteArray const &pdf) {
                TermineImpressionPageAfficheur(page);
                if (!moi || moi->monEnDestruction)
                    return;
                // If the view was hidden during the print, the printer now belongs to the kept
                // view. The call above only queues its deletion for the next turn of the loop, so
                // the printer still exists while the pages are painted.
                ImprimePagesAfficheur(cible, nullptr, false, QImage(), false, pdf);
                moi->monImpressionDialogueEnCours = false;
                // An empty PDF is how the engine reports that it could not make the page.
                emit moi->SignalImpressionDialogueTerminee(!pdf.isEmpty());
            },
            cible->pageLayout());
        return;
    }
    // The receiver is the application and not the viewer, so the connection outlives the viewer
    // and DeconnecteWebView does not cut it. The count of the page is thus closed even when the
    // viewer is gone, and only then can the kept view be deleted.
    connect(
        maVue, &QWebEngineView::printFinished, qApp,
        [moi, page](bool reussi) {
            if (moi && !moi->monEnDestruction) {
                moi->monImpressionDialogueEnCours = false;
                emit moi->SignalImpressionDialogueTerminee(reussi);
            }
            TermineImpressionPageAfficheur(page);
        },
        Qt::SingleShotConnection);
    // Started after the connection, so that the end of the print cannot be missed. The call
    // returns before the printing is done.
    maVue->print(monImprimanteDialogue.get());
}
