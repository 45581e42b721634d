#include "libnetkit/viewer/DAfficheurHtmlQWebKitGenerique.h"

#include <unistd.h>

#include <QAction>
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
#include "libguikit/core/ModulateurFont.h"
#include "libguikit/core/RoutinesGeneralesQt.h"
#include "libnetkit/viewer/OutilsAfficheurHtml.h"

namespace {

constexpr char16_t kExpressionPretAfficheur[] =
    u"document.readyState == 'interactive' || document.readyState == 'complete'";

constexpr char kAmorceCanalAfficheur[] =
    "const EST_BRENMARQT = true; const utiliseWebChannel = true; let webChannelInitialisay = false; "
    "window.channel = new QWebChannel(qt.webChannelTransport, function(channel) {webChannelInitialisay=true});";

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

QByteArray BomUtf8Afficheur()
{
    return QByteArray("\xEF\xBB\xBF", 3);
}

} // namespace

bool DAfficheurHtmlQWebKitGenerique::monDoitDesactiverSandbox = false;

DAfficheurHtmlQWebKitGenerique::DAfficheurHtmlQWebKitGenerique(QWidget *parent, unsigned contexteExecutionJs)
    : DAfficheurHtmlQtAbs(parent), monContexteExecutionJs(contexteExecutionJs)
{
    DAfficheurHtmlQWebKitGenerique::Initialise();
}

DAfficheurHtmlQWebKitGenerique::DAfficheurHtmlQWebKitGenerique(QWidget *parent,
                                                               WidgetRechercheAbstrait *widgetRecherche)
    : DAfficheurHtmlQtAbs(parent), monWidgetRecherche(widgetRecherche),
      monContexteExecutionJs(QWebEngineScript::MainWorld)
{
}

DAfficheurHtmlQWebKitGenerique::~DAfficheurHtmlQWebKitGenerique()
{
    monEnDestruction = true;
    if (maVue != nullptr)
        PeutCacher();
    maMinuterieAttente = nullptr;
    maMinuterieAbandon = nullptr;
    delete monUsinePage;
    monUsinePage = nullptr;
}

void DAfficheurHtmlQWebKitGenerique::InstalleScheme()
{
    for (char16_t const *nom : {OutilsAfficheurHtml::kSchemeBrenmarApp, OutilsAfficheurHtml::kSchemeBrenmarAppHttps,
                                OutilsAfficheurHtml::kSchemeBrenmarAppHttp}) {
        QWebEngineUrlScheme scheme(QString::fromUtf16(nom).toUtf8());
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

    Zoom(1.0);

    maMinuterieAttente = new QTimer(this);
    maMinuterieAttente->setSingleShot(true);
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
    monIntercepteurUrl = intercepteur;
    if (maVue != nullptr && maVue->page() != nullptr)
        maVue->page()->profile()->setUrlRequestInterceptor(intercepteur);
}

void DAfficheurHtmlQWebKitGenerique::MetsUsinePage(DUsineWebEnginePage *usine)
{
    delete monUsinePage;
    monUsinePage = usine;
}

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
    return maVue == nullptr ? nullptr : qobject_cast<DPageHtmlQWebKitGenerique *>(maVue->page());
}

QObject *DAfficheurHtmlQWebKitGenerique::PreteWebPage()
{
    return maVue == nullptr ? nullptr : maVue->page();
}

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
        source += '\n';
        source += kAmorceCanalAfficheur;
        QWebEngineScript script;
        script.setSourceCode(QString::fromUtf8(source));
        script.setName(QStringLiteral("qwebchannel.js"));
        script.setWorldId(monContexteExecutionJs);
        script.setInjectionPoint(QWebEngineScript::DocumentCreation);
        monProfil->scripts()->insert(script);
    }
    monCanalWeb = new QWebChannel(this);
}

void DAfficheurHtmlQWebKitGenerique::RendsDisponibleObjetVersJavascript(QString const &nom, QObject *objet)
{
    if (monCanalWeb != nullptr)
        monCanalWeb->registerObject(nom, objet);
}

void DAfficheurHtmlQWebKitGenerique::EvalueJavaScript(QString const &script) const
{
    if (JavascriptEstAccessible()) {
        if (maVue != nullptr)
            maVue->page()->runJavaScript(script, monContexteExecutionJs);
        return;
    }
    const_cast<DAfficheurHtmlQWebKitGenerique *>(this)->monEtat.mesScriptsEnAttente.append({script, {}});
}

void DAfficheurHtmlQWebKitGenerique::EvalueJavaScript(QString const &script, RappelJavaScript rappel) const
{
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

UniChaine DAfficheurHtmlQWebKitGenerique::EvalueJavaScriptSynchrone(UniChaine const &script)
{
    if (!JavascriptEstAccessible() || maVue == nullptr)
        return UniChaine();
    QEventLoop boucle;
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
    maMinuterieAttente->stop();
    maMinuterieAbandon->stop();
    emit SignalJavascriptEstAccessible();
}

void DAfficheurHtmlQWebKitGenerique::PriseJavascriptAccessible(QVariant reponse)
{
    if (monChargementEnCours) {
        maMinuterieAttente->stop();
        maMinuterieAbandon->stop();
        return;
    }
    if (reponse.isValid() && reponse.typeId() == QMetaType::Bool && reponse.toBool()) {
        monJavascriptAccessible = true;
        monTypeChargement = eTypeContenuAucun;
        monChargementEnCours = false;
        if (monAvertirSiJavascriptAccessible && monChargementReussi) {
            monChargementReussi = false;
            ExecuteJavascriptEnAttente();
            EmetSignalJavscriptAccessible();
        } else {
            ExecuteJavascriptEnAttente();
        }
        return;
    }
    if (!maMinuterieAbandon->isActive())
        maMinuterieAbandon->start();
    maMinuterieAttente->start();
}

void DAfficheurHtmlQWebKitGenerique::PriseAttendsJavascriptAccessible()
{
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
    monChargementEnCours = false;
    monTypeChargement = eTypeContenuAucun;
    maMinuterieAttente->stop();
}

// ---------------------------------------------------------------- contents

void DAfficheurHtmlQWebKitGenerique::EnregistreContenu(QVariant const &contenu, eTypeContenu type, bool const *xhtml)
{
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

bool DAfficheurHtmlQWebKitGenerique::AfficheDeja(eTypeContenu type, UniChaine const &texte) const
{
    return !monForceRafraichissement && monTypeContenuAffiche == type && monContenuAffiche.isValid() &&
           monContenuAffiche.toString() == QString(texte);
}

void DAfficheurHtmlQWebKitGenerique::AnnonceTexteLocal()
{
    if (DPageHtmlQWebKitGenerique *page = _PreteWebPage())
        page->AnnonceTexteLocal(monUrlBase.isEmpty() || OutilsAfficheurHtml::EstDocumentLocal(monUrlBase));
}

void DAfficheurHtmlQWebKitGenerique::DonneTexteALaVue(QByteArray const &donnees, QByteArray const &typeMimeDirect,
                                                     UniChaine const &typeMime, int64_t mesure, QString const *html)
{
    QUrl url;
    if (mesure > OutilsAfficheurHtml::kSeuilRouteInterpreteur)
        url = monInterpreteurUrl->AjouteContenu({donnees, typeMime, monUrlBase});
    AnnonceTexteLocal();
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
    EnregistreContenu(QVariant::fromValue(QString(html)), eTypeContenuHtml, &xhtml);
    if (maVue == nullptr || AfficheDeja(eTypeContenuHtml, html))
        return;
    QString const texte(html);
    monJavascriptAccessible = false;
    monContenuAffiche = texte;
    monTypeContenuAffiche = eTypeContenuHtml;
    monChargementEnCours = true;
    monTypeChargement = eTypeContenuHtml;
    int64_t const mesure = OutilsAfficheurHtml::MesureEchappement(texte, true);
    QByteArray const utf8 = texte.toUtf8();
    bool const route = mesure > OutilsAfficheurHtml::kSeuilRouteInterpreteur;
    DonneTexteALaVue(route ? BomUtf8Afficheur() + utf8 : utf8, "application/xhtml+xml; charset=utf-8",
                     UniChaine(xhtml ? u"application/xhtml+xml" : u"text/html"), mesure, xhtml ? nullptr : &texte);
    monContenuDonnay = true;
}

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
    if (texte.isEmpty()) {
        DAfficheurHtmlAbstrait *abstrait = this;
        abstrait->MetsPageVide();
        return true;
    }
    QString const feuille = OutilsAfficheurHtml::ExtraisFeuilleStyle(texte);
    QString html;
    if (!feuille.isEmpty() && monUrlBase.isLocalFile()) {
        QString const chemin = QDir(monUrlBase.toLocalFile()).filePath(feuille);
        QString const canonique = QFileInfo(chemin).canonicalFilePath();
        // The sheet comes from the document: it must be one of the program's.
        if (OutilsAfficheurHtml::EstDansDossiers(canonique, monInterpreteurUrl->DonneDossiersAutorises()))
            html = RoutinesGenerales::AppliqueTransformationXSL_Fichier(xml, UniChemin(canonique), {});
        else
            JournaliseAfficheur(NiveauInfo, QStringLiteral("Feuille de style hors des dossiers du contenu"));
    }
    QByteArray utf8 = html.isEmpty() ? QByteArray(kXhtmlVideAfficheur) : html.toUtf8();
    monChargementEnCours = true;
    monTypeChargement = eTypeContenuXml;
    int64_t const mesure = html.isEmpty() ? 0 : OutilsAfficheurHtml::MesureEchappement(html, false);
    DonneTexteALaVue(utf8, "application/xhtml+xml; charset=utf-8", UniChaine(u"application/xhtml+xml"), mesure,
                     nullptr);
    monContenuDonnay = true;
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
    QUrl const url = monInterpreteurUrl->AjouteContenu({BomUtf8Afficheur() + utf8, UniChaine(u"text/plain"), monUrlBase});
    AnnonceTexteLocal();
    if (url.isEmpty())
        maVue->setContent(utf8, QStringLiteral("text/plain; charset=utf-8"), QUrl());
    else
        maVue->setUrl(url);
}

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
}

void DAfficheurHtmlQWebKitGenerique::MetsPageVide()
{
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
    if (monInterpreteurUrl != nullptr)
        monInterpreteurUrl->MetsDossierBase(monUrlBase.isLocalFile()
                                                ? QFileInfo(monUrlBase.toLocalFile()).absolutePath()
                                                : QString());
}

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
    if (monTypeChargement == eTypeContenuAucun)
        monTypeChargement = eTypeContenuPage;
}

void DAfficheurHtmlQWebKitGenerique::PriseChargementTerminay(bool ok)
{
    monChargementEnCours = false;
    monTypeChargement = eTypeContenuAucun;
    if (!monContenuAffiche.isValid()) {
        monVerificationLancee = false;
        monChargementAnnulay = false;
        return;
    }
    if (!ok && !(monChargementAnnulay && monVerificationLancee)) {
        monVerificationLancee = false;
        monChargementAnnulay = false;
        return;
    }
    monVerificationLancee = true;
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
    if (maVue != nullptr)
        return;
    maVue = new QWebEngineView();
    RetablisEtatDansWebView();
    maVue->setGeometry(maVue->x(), maVue->y(), width(), height());
    ConnecteWebView();
}

void DAfficheurHtmlQWebKitGenerique::RetablisEtatDansWebView()
{
    if (monUsinePage == nullptr)
        monUsinePage = new DUsineWebEnginePage(this);
    DPageHtmlQWebKitGenerique *page = monUsinePage->DonneWebEnginePage(maVue, monProfil);
    maVue->setPage(page);
    if (monIntercepteurUrl != nullptr)
        page->profile()->setUrlRequestInterceptor(monIntercepteurUrl);
    page->settings()->setAttribute(QWebEngineSettings::FocusOnNavigationEnabled, false);
    page->settings()->setAttribute(QWebEngineSettings::JavascriptEnabled, monJavascriptActive);
    connect(page, &QWebEnginePage::findTextFinished, this,
            [this](QWebEngineFindTextResult const &r) { emit SignalRechercheTerminay(r); });
    connect(page, &DPageHtmlQWebKitGenerique::SignalChargementAnnulay, this,
            &DAfficheurHtmlQWebKitGenerique::PriseChargementAnnulay, Qt::UniqueConnection);
    AppliquePoliceParDefaut(maVue, monEtat.maPolice, monEtat.monImposeTaillePolice);
    if (monEtat.maLargeurFixe >= 0)
        maVue->setFixedWidth(static_cast<int>(monEtat.maLargeurFixe));
    if (monEtat.maTailleMinimale.isValid())
        maVue->setMinimumSize(monEtat.maTailleMinimale);
    DAfficheurHtmlAbstrait *abstrait = this;
    abstrait->Zoom(monZoom);
    maVue->installEventFilter(this);
    setFocusProxy(maVue);
    maVue->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    maVue->setContextMenuPolicy(Qt::PreventContextMenu);
    monLayout->addWidget(maVue);
    for (QWidget *filtre : std::as_const(monEtat.mesFiltres))
        maVue->installEventFilter(filtre);
    for (auto const &[attribut, valeur] : monEtat.mesAttributs)
        maVue->setAttribute(attribut, valeur);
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
    connect(maVue, &QWebEngineView::loadFinished, this, &DAfficheurHtmlQWebKitGenerique::PriseChargementTerminay, u);
    connect(maVue, &QWebEngineView::loadFinished, this, &DAfficheurHtmlQtAbs::SignalChargementTerminay, u);
    connect(maVue, &QWebEngineView::loadProgress, this, &DAfficheurHtmlQtAbs::SignalEnChargement, u);
    connect(maVue, &QWebEngineView::loadStarted, this, &DAfficheurHtmlQtAbs::SignalChargementCommencay, u);
    connect(this, &DAfficheurHtmlQtAbs::SignalChargementCommencay, this,
            &DAfficheurHtmlQWebKitGenerique::PriseChargementCommence, u);
    connect(maVue, &QWebEngineView::renderProcessTerminated, this,
            &DAfficheurHtmlQWebKitGenerique::PriseWebViewTerminated, u);
    connect(maVue, &QWebEngineView::renderProcessTerminated, this,
            [this](QWebEnginePage::RenderProcessTerminationStatus s, int) { emit SignalProcessusWebEngineMort(s); });
    connect(maVue->page(), &QWebEnginePage::contentsSizeChanged, this, &DAfficheurHtmlQtAbs::SignalTailleContenuChangay,
            u);
    connect(maVue->page()->profile(), &QWebEngineProfile::downloadRequested, this,
            &DAfficheurHtmlQWebKitGenerique::PriseTelechargement, u);
    connect(maVue->page(), &QWebEnginePage::scrollPositionChanged, this,
            [this](QPointF const &p) { PriseEnregistrePositionScroll(p.x(), p.y()); });
}

void DAfficheurHtmlQWebKitGenerique::DeconnecteWebView()
{
    if (maVue == nullptr)
        return;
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
    QWebEngineView *vue = maVue;
    maVue = nullptr;
    vue->setParent(nullptr);
    delete vue;
}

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
        for (QWidget *filtre : std::as_const(monEtat.mesFiltres))
            maVue->removeEventFilter(filtre);
        for (auto const &entree : monEtat.mesAttributs)
            maVue->setAttribute(entree.first, false);
        DeconnecteWebView();
        monLayout->removeWidget(maVue);
    }
    if (monWidgetRecherche != nullptr && monWidgetRecherche->DonneMoiEnWidget() != nullptr)
        monWidgetRecherche->DonneMoiEnWidget()->hide();
    if (maVue != nullptr) {
        if (monEnDestruction)
            DeconnecteWebView();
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
    if (largeur == maLargeurDemandee)
        return;
    maLargeurDemandee = largeur;
    if (maVue != nullptr && largeur >= 0)
        maVue->setFixedWidth(static_cast<int>(largeur));
    monEtat.maLargeurFixe = largeur;
    // A negative width means no fixed width, for the viewer as for its views.
    if (largeur >= 0)
        setFixedWidth(static_cast<int>(largeur));
    else
        setMaximumWidth(QWIDGETSIZE_MAX);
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
    setFixedSize(taille);
    if (maVue != nullptr)
        maVue->setFixedSize(taille);
}

void DAfficheurHtmlQWebKitGenerique::MetsTailleMinimale(QSize taille)
{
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

// ---------------------------------------------------------------- scrolling, find, zoom

void DAfficheurHtmlQWebKitGenerique::ActualiserPolitiqueBarreDefilement(eOrientation orientation,
                                                                       ePolitiqueBarreDefilement politique)
{
    monEtat.mesPolitiquesBarres[orientation] = politique;
    char const *valeur = politique == ePolitiqueToujours ? "scroll" : politique == ePolitiqueJamais ? "hidden" : "auto";
    char const *propriete = orientation == eOrientationVerticale ? "overflowY" : "overflowX";
    if (maVue != nullptr && JavascriptEstAccessible())
        EvalueJavaScript(QStringLiteral("document.documentElement.style.%1='%2';")
                             .arg(QLatin1String(propriete), QLatin1String(valeur)));
}

void DAfficheurHtmlQWebKitGenerique::CopierSelection() const
{
    if (maVue != nullptr)
        maVue->page()->triggerAction(QWebEnginePage::Copy);
}

void DAfficheurHtmlQWebKitGenerique::Defile(int dx, int dy)
{
    if (maVue != nullptr)
        EvalueJavaScript(QStringLiteral("window.scrollBy(%1,%2);").arg(dx).arg(dy));
}

void DAfficheurHtmlQWebKitGenerique::DefileVersAncre(UniChaine ancre)
{
    QString const nom = QString(ancre).toHtmlEscaped().replace(u'\'', QStringLiteral("\\'"));
    EvalueJavaScript(QStringLiteral("{let e=document.getElementById('%1')||document.getElementsByName('%1')[0];"
                                    "if(e)e.scrollIntoView();}")
                         .arg(nom));
}

int DAfficheurHtmlQWebKitGenerique::DonnePositionBarreDefilement(eOrientation orientation) const
{
    if (maVue == nullptr)
        return 0;
    QPointF const p = maVue->page()->scrollPosition();
    return static_cast<int>(orientation == eOrientationVerticale ? p.y() : p.x());
}

UniChaine DAfficheurHtmlQWebKitGenerique::DonneSelectionTexte() const
{
    return maVue == nullptr ? UniChaine() : UniChaine(maVue->page()->selectedText());
}

void DAfficheurHtmlQWebKitGenerique::MetsPositionBarreDefilement(eOrientation orientation, int position)
{
    if (maVue == nullptr) {
        monEtat.mesPositionsBarres[orientation] = position;
        return;
    }
    EvalueJavaScript(orientation == eOrientationVerticale ? QStringLiteral("window.scrollTo(window.scrollX,%1);").arg(position)
                                                          : QStringLiteral("window.scrollTo(%1,window.scrollY);").arg(position));
}

int DAfficheurHtmlQWebKitGenerique::SauvegardeBarreDefilement(bool, bool)
{
    int const identifiant = monProchainIdentifiantPosition++;
    mesPositionsSauvegardees[identifiant] = maDernierePositionScroll;
    return identifiant;
}

bool DAfficheurHtmlQWebKitGenerique::RestaureBarreDefilement(int identifiant, bool oublier)
{
    auto const trouve = mesPositionsSauvegardees.find(identifiant);
    if (trouve == mesPositionsSauvegardees.end())
        return false;
    MetsPositionBarreDefilement(eOrientationHorizontale, static_cast<int>(trouve->second.x()));
    MetsPositionBarreDefilement(eOrientationVerticale, static_cast<int>(trouve->second.y()));
    if (oublier)
        mesPositionsSauvegardees.erase(trouve);
    return true;
}

void DAfficheurHtmlQWebKitGenerique::SelectionneTout()
{
    if (maVue != nullptr)
        maVue->page()->triggerAction(QWebEnginePage::SelectAll);
}

void DAfficheurHtmlQWebKitGenerique::Zoom(double facteur)
{
    monZoom = facteur;
    if (maVue != nullptr)
        maVue->setZoomFactor(facteur);
}

WidgetRechercheAbstrait *DAfficheurHtmlQWebKitGenerique::PreteWidgetRecherche()
{
    if (monWidgetRecherche != nullptr)
        monWidgetRecherche->MetsCallback(this);
    return monWidgetRecherche;
}

void DAfficheurHtmlQWebKitGenerique::InstalleEventFilterSurWebView(QWidget *filtre)
{
    if (filtre == nullptr)
        return;
    monEtat.mesFiltres.append(filtre);
    if (maVue != nullptr)
        maVue->installEventFilter(filtre);
}

QPoint DAfficheurHtmlQWebKitGenerique::DonnePositionDefilement() const
{
    return maVue == nullptr ? QPoint() : maVue->page()->scrollPosition().toPoint();
}

void DAfficheurHtmlQWebKitGenerique::CallbackNettoyerRecherche()
{
    if (maVue != nullptr)
        maVue->page()->findText(QString());
}

void DAfficheurHtmlQWebKitGenerique::CallbackRecherche()
{
    if (monWidgetRecherche != nullptr)
        RechercheTexte(monWidgetRecherche->DonneChaineRecherche(), {});
}

void DAfficheurHtmlQWebKitGenerique::RechercheTexte(QString const &texte, QWebEnginePage::FindFlags options)
{
    if (maVue != nullptr)
        maVue->page()->findText(texte, options);
}

void DAfficheurHtmlQWebKitGenerique::Imprime(QPrinter *imprimante, QRect const &zone, bool selection,
                                             DImprimanteAbs *objet)
{
    ImprimeWebView(imprimante, zone, selection, objet);
}

void DAfficheurHtmlQWebKitGenerique::ImprimeWebView(QPrinter *, QRect const &, bool, DImprimanteAbs *)
{
    JournaliseAfficheur(NiveauInfo, QStringLiteral("Impression de l'afficheur HTML non prise en charge"));
}

void DAfficheurHtmlQWebKitGenerique::PriseZoom(double facteurZoom)
{
    DAfficheurHtmlAbstrait *abstrait = this;
    abstrait->Zoom(facteurZoom);
}

void DAfficheurHtmlQWebKitGenerique::PriseSelectionnerTout()
{
    SelectionneTout();
}

void DAfficheurHtmlQWebKitGenerique::PriseFindText(QString texte, QWebEnginePage::FindFlags flags)
{
    RechercheTexte(texte, flags);
}

void DAfficheurHtmlQWebKitGenerique::PriseEnregistrePositionScroll(double x, double y)
{
    maDernierePositionScroll = QPointF(x, y);
}

void DAfficheurHtmlQWebKitGenerique::PriseWebViewTerminated(QWebEnginePage::RenderProcessTerminationStatus status,
                                                           int code)
{
    if (status == QWebEnginePage::NormalTerminationStatus)
        return;
    JournaliseAfficheur(NiveauErreur, QStringLiteral("Processus de rendu terminé (%1, %2)").arg(int(status)).arg(code));
    monJavascriptAccessible = false;
}

void DAfficheurHtmlQWebKitGenerique::PriseTelechargement(QWebEngineDownloadRequest *telechargement)
{
    if (telechargement != nullptr && !monPermetTelechargement)
        telechargement->cancel();
}
