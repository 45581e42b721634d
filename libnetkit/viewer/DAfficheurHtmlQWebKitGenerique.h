#pragma once

#include <cstdint>
#include <functional>
#include <map>

#include <QColor>
#include <QFont>
#include <QList>
#include <QPoint>
#include <QPointer>
#include <QSize>
#include <QSizeF>
#include <QUrl>
#include <QVariant>
#include <QWebEngineFindTextResult>
#include <QWebEnginePage>
#include <QWebEngineScript>

#include "libcorekit/strings/UniChaine.h"
#include "libnetkit/ExportNetkit.h"
#include "libnetkit/viewer/DAfficheurHtmlQtAbs.h"
#include "libnetkit/viewer/DInterpreteurUrlChargementContenu.h"
#include "libnetkit/viewer/DPageHtmlQWebKitGenerique.h"

class QPainter;
class QPrinter;
class QTimer;
class QVBoxLayout;
class QWebChannel;
class QWebEngineDownloadRequest;
class QWebEngineProfile;
class QWebEngineUrlRequestInterceptor;
class QWebEngineUrlSchemeHandler;
class QWebEngineView;

// The kind of a content, or of a load in progress.
enum eTypeContenu : int {
    eTypeContenuHtml = 0,
    eTypeContenuUrl = 1,
    eTypeContenuXml = 2,
    eTypeContenuTexte = 3,
    eTypeContenuAucun = 4,
    eTypeContenuPage = 5,
};

// A script given while JavaScript was not accessible, with what receives its result.
struct ScriptEnAttente {
    QString script;
    DAfficheurHtmlAbstrait::RappelJavaScript rappel;
};

// What a caller set on the viewer and what a new view must receive.
struct EtatAfficheur {
    QFont maPolice;
    bool monImposeTaillePolice = false;
    double maLargeurFixe = -1.0;
    QVariant monContenu;
    eTypeContenu monTypeContenu = eTypeContenuAucun;
    bool monEstXhtml = false;
    QList<QWidget *> mesFiltres;
    std::map<Qt::WidgetAttribute, bool> mesAttributs;
    QColor maCouleurFond;
    QSize maTailleMinimale;
    std::map<eOrientation, ePolitiqueBarreDefilement> mesPolitiquesBarres;
    std::map<eOrientation, int> mesPositionsBarres;
    QList<ScriptEnAttente> mesScriptsEnAttente;
};

// The HTML viewer on Qt WebEngine. Its view is created when it must show and can
// be dropped at any time to free the engine; everything a caller set is kept in
// its view state and replayed into the next view. One off-the-record profile per
// viewer carries the program's schemes, their handler and the page scripts.
class LIBNETKIT_EXPORT DAfficheurHtmlQWebKitGenerique : public DAfficheurHtmlQtAbs, public virtual DAfficheurHtmlAbstrait {
    Q_OBJECT
    friend class DPageHtmlQWebKitGenerique;

public:
    // The longest wait of a synchronous script by default, in milliseconds.
    static constexpr int kDelaiJavaScriptSynchroneDefaut = 5000;

    DAfficheurHtmlQWebKitGenerique(QWidget *parent, unsigned contexteExecutionJs);
    ~DAfficheurHtmlQWebKitGenerique() override;

    // Once per process, before any web engine object exists.
    static void InstalleScheme();
    // Recorded; only a process running as root, where Chromium cannot start
    // sandboxed, runs without the sandbox, whatever this asks.
    static void DesactiveSandbox();
    static bool SandboxDesactivationDemandee() { return monDoitDesactiverSandbox; }
    static bool EstSchemeFichier(QUrl const &url);
    static void TransformeUrlDepuisSchemeBrenmar(QUrl &url);

    void MetsIntercepteurUrl(QWebEngineUrlRequestInterceptor *intercepteur);
    virtual void MetsUsinePage(DUsineWebEnginePage *usine);
    // A folder whose files the program's file scheme may serve, besides the
    // folder of the base URL.
    void AutoriseDossierContenu(QString const &dossier);

    // ---- script bridge ----
    void RendsDisponibleObjetVersJavascript(QString const &nom, QObject *objet);
    void EvalueJavaScript(QString const &script) const override;
    void EvalueJavaScript(QString const &script, RappelJavaScript rappel) const override;
    // Waits for the script's result as text, at most the synchronous delay; an
    // empty text when it does not come (a dead or hung page), when JavaScript is
    // not accessible or when there is no view.
    UniChaine EvalueJavaScriptSynchrone(UniChaine const &script);
    void MetsDelaiJavaScriptSynchrone(int millisecondes) { monDelaiJavaScriptSynchrone = millisecondes; }
    bool JavascriptEstAccessible() const override { return monJavascriptAccessible; }
    virtual void MetsJavascriptAccessible(bool accessible) { monJavascriptAccessible = accessible; }
    void MetsAvertisLorsqueJavascriptEstAccessible(bool avertir) override { monAvertirSiJavascriptAccessible = avertir; }
    void DesactiveJavascript() { monJavascriptActive = false; }
    void MetGestionMenuContextuelParJavaScript(bool parJavaScript) { monMenuContextuelParJavaScript = parJavaScript; }

    // ---- content and view state ----
    void PrendsHtml(UniChaine html, bool xhtml) override;
    bool PrendsXml(UniChaine xml) override;
    void PrendsUrl(QUrl const &url) override;
    void PrendsTexte(UniChaine texte) override;
    void MetsPageVide() override;
    void PrendsCheminContenu(UniChaine chemin) override;
    void EffaceTout() override;
    void ArreteChargement() override;
    UniChaine DonneContenuHtml() const override { return UniChaine(); }
    QUrl DonneUrlPageCourante() const override;
    void MetsForceRafraichissement(bool force) override { monForceRafraichissement = force; }
    void DoitAfficher() override;
    void PeutCacher() override;
    void PrendsLargeurFixe(double largeur) override;
    void PrendsTaille(QSize const &taille) override;
    void PrendsTailleFixe(QSize const &taille) override;
    void MetsTailleMinimale(QSize taille) override;
    void MetsCouleurArrierePlan(QColor couleur) override;
    void MetsAttributSurWebView(Qt::WidgetAttribute attribut, bool valeur) override;
    void PrendsPoliceParDefaut(QFont const &police, bool imposeTaille) override;
    void ForceRedessinage() override;
    QSize DonneTailleContenuWebFramePrincipal() const override;
    void DonneHtml(std::function<void(QString const &)> rappel);
    void DonneTexteBrut(std::function<void(QString const &)> rappel);
    void ForceSignalUrlChangay(QUrl const &url) { emit SignalUrlChangay(url); }
    QFont DonneFont() const;
    QUrl DonneUrlBase() const { return monUrlBase; }
    EtatAfficheur const &DonneEtat() const { return monEtat; }
    bool ChargementEnCours() const { return monChargementEnCours; }
    eTypeContenu DonneTypeChargement() const { return monTypeChargement; }
    eTypeContenu DonneTypeContenuAffiche() const { return monTypeContenuAffiche; }

    // ---- scrolling, find, selection, zoom (the least the windows need today) ----
    void ActiveSelectionMotSurSimpleClic(bool actif) override { monSelectionMotSurSimpleClic = actif; }
    void ActualiserPolitiqueBarreDefilement(eOrientation orientation, ePolitiqueBarreDefilement politique) override;
    void CopierSelection() const override;
    void Defile(int dx, int dy) override;
    void DefileVersAncre(UniChaine ancre) override;
    int DonnePositionBarreDefilement(eOrientation orientation) const override;
    UniChaine DonneSelectionTexte() const override;
    void MetsPermetTelechargement(bool permet) override { monPermetTelechargement = permet; }
    void MetsPositionBarreDefilement(eOrientation orientation, int position) override;
    void MetsZoomActif(bool actif) override { monZoomActif = actif; }
    bool RestaureBarreDefilement(int identifiant, bool oublier) override;
    int SauvegardeBarreDefilement(bool horizontale, bool verticale) override;
    void SelectionneTout() override;
    void Zoom(double facteur) override;
    double DonneZoom() const override { return monZoom; }
    WidgetRechercheAbstrait *PreteWidgetRecherche() override;
    void InstalleEventFilterSurWebView(QWidget *filtre) override;
    QPoint DonnePositionDefilement() const override;
    bool EstCeWebView(QObject const *objet) const override;
    DAfficheurHtmlQtAbs *PreteMoiEnWidget() override { return this; }
    void SimuleLienCliquay(QUrl const &url) override { emit SignalLienCliquay(url); }
    void CallbackNettoyerRecherche() override;
    void CallbackRecherche() override;
    void CallbackRemplacer() override {}
    void CallbackRemplacerTout() override {}
    void Imprime(QPrinter *imprimante, QRect const &zone, bool selection, DImprimanteAbs *objet) override;
    void ImprimeWebView(QPrinter *imprimante, QRect const &zone, bool selection, DImprimanteAbs *objet) override;
    virtual void RechercheTexte(QString const &texte, QWebEnginePage::FindFlags options);

    QWidget *PreteWebView() override;
    QObject *PreteWebPage() override;

    QSize sizeHint() const override { return QSize(-1, -1); }

    // For the tests and derived viewers.
    QWebEngineProfile *DonneProfil() const { return monProfil; }
    DInterpreteurUrlChargementContenu *DonneInterpreteurUrl() const { return monInterpreteurUrl; }
    QWebChannel *DonneCanalWeb() const { return monCanalWeb; }

signals:
    void SignalClicSurItem(QPoint positionHautGaucheBteSelection, QPoint positionClicSouris);
    void SignalParDessusLien(QUrl url);
    void SignalImprimeLayout(QPrinter *imprimante, QPainter &peintre, int page);
    void SignalRechercheTerminay(QWebEngineFindTextResult result);
    void SignalProcessusWebEngineMort(QWebEnginePage::RenderProcessTerminationStatus status);

public slots:
    void PriseZoom(double facteurZoom) override;
    void PriseSelectionnerTout() override;
    void PriseEnvoieLienCliquay(QUrl url) { emit SignalLienCliquay(url); }
    void PriseFindText(QString texte, QWebEnginePage::FindFlags flags);
    void PriseEnregistrePositionScroll(double x, double y);

protected slots:
    void PriseChargementTerminay(bool ok);
    void PriseJavascriptAccessible(QVariant reponse);
    void PriseAttendsJavascriptAccessible();
    void PriseArreteDAttendreJavacscriptAccessible();
    void PriseChargementCommence();
    void PriseChargementAnnulay();

private slots:
    void PriseWebViewTerminated(QWebEnginePage::RenderProcessTerminationStatus status, int code);
    void PriseTelechargement(QWebEngineDownloadRequest *telechargement);

protected:
    DAfficheurHtmlQWebKitGenerique(QWidget *parent, WidgetRechercheAbstrait *widgetRecherche);

    virtual void Initialise();
    void AjouteInterpreteurUrl(UniChaine const &scheme, QWebEngineUrlSchemeHandler *interpreteur);
    void AjouteScriptsProfile(UniChaine const &source, UniChaine const &nom, QWebEngineScript::InjectionPoint point,
                              unsigned monde);
    QWebEngineView *monWebView() const { return maVue; }
    DPageHtmlQWebKitGenerique *_PreteWebPage() const;
    unsigned DonneContexteExecutionJs() const { return monContexteExecutionJs; }
    void showEvent(QShowEvent *evenement) override;

private:
    void InitialiseWebChannel();
    void ExecuteJavascriptEnAttente();
    void EmetSignalJavscriptAccessible();
    void ConnecteWebView();
    void DeconnecteWebView();
    void DetruitWebEngineView();
    void RetablisEtatDansWebView();
    void AppliquePoliceParDefaut(QWebEngineView *vue, QFont const &police, bool imposeTaille);
    // Records a content in the view state; new content empties the queued scripts.
    void EnregistreContenu(QVariant const &contenu, eTypeContenu type, bool const *xhtml);
    bool AfficheDeja(eTypeContenu type, UniChaine const &texte) const;
    // Hands a text to the view through the handler when its measure is too large.
    void DonneTexteALaVue(QByteArray const &donnees, QByteArray const &typeMimeDirect, UniChaine const &typeMime,
                          int64_t mesure, QString const *html);
    void AnnonceTexteLocal();

    static bool monDoitDesactiverSandbox;

    QWebEngineView *maVue = nullptr;
    WidgetRechercheAbstrait *monWidgetRecherche = nullptr;
    DInterpreteurUrlChargementContenu *monInterpreteurUrl = nullptr;
    QWebEngineProfile *monProfil = nullptr;
    unsigned monContexteExecutionJs = QWebEngineScript::MainWorld;
    DUsineWebEnginePage *monUsinePage = nullptr;
    QWebEngineUrlRequestInterceptor *monIntercepteurUrl = nullptr;
    bool monJavascriptActive = false;
    bool monEnDestruction = false;
    QVBoxLayout *monLayout = nullptr;

    QWebChannel *monCanalWeb = nullptr;
    bool monJavascriptAccessible = false;
    bool monAvertirSiJavascriptAccessible = false;
    QTimer *maMinuterieAttente = nullptr;
    QTimer *maMinuterieAbandon = nullptr;
    bool monMenuContextuelParJavaScript = true;
    int monDelaiJavaScriptSynchrone = kDelaiJavaScriptSynchroneDefaut;

    EtatAfficheur monEtat;
    QUrl monUrlBase;
    QVariant monContenuAffiche;
    eTypeContenu monTypeContenuAffiche = eTypeContenuAucun;
    bool monForceRafraichissement = false;
    bool monChargementEnCours = false;
    eTypeContenu monTypeChargement = eTypeContenuAucun;
    bool monVerificationLancee = false;
    bool monChargementAnnulay = false;
    bool monChargementReussi = true;
    bool monContenuDonnay = false;
    double maLargeurDemandee = 0.0;
    QColor maCouleurFondOrigine;

    double monZoom = 1.0;
    bool monSelectionMotSurSimpleClic = false;
    bool monPermetTelechargement = false;
    bool monZoomActif = true;
    QPointF maDernierePositionScroll;
    std::map<int, QPointF> mesPositionsSauvegardees;
    int monProchainIdentifiantPosition = 1;
};
