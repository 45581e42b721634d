#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

#include <QColor>
#include <QFont>
#include <QList>
#include <QPoint>
#include <QPointF>
#include <QRect>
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

class QImage;
class QKeyEvent;
class QPageLayout;
class QPainter;
class QPrintDialog;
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
    // Weak: a filter object may be destroyed while the viewer lives.
    QList<QPointer<QObject>> mesFiltres;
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
    // Two deaths of the renderer closer than this (5 s by default) leave the
    // view dead instead of restarting it; a test on a loaded machine widens it.
    static void MetsEcartMortsRapprochees(qint64 millisecondes);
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

    // ---- scrolling, find, selection, zoom ----
    void ActiveSelectionMotSurSimpleClic(bool actif) override { monSelectionMotSurSimpleClic = actif; }
    bool SelectionMotSurSimpleClic() const { return monSelectionMotSurSimpleClic; }
    void ActualiserPolitiqueBarreDefilement(eOrientation orientation, ePolitiqueBarreDefilement politique) override;
    void CopierSelection() const override;
    void Defile(int dx, int dy) override;
    void DefileVersAncre(UniChaine ancre) override;
    int DonnePositionBarreDefilement(eOrientation orientation) const override;
    UniChaine DonneSelectionTexte() const override;
    void MetsPositionBarreDefilement(eOrientation orientation, int position) override;
    bool RestaureBarreDefilement(int identifiant, bool oublier) override;
    int SauvegardeBarreDefilement(bool horizontale, bool verticale) override;
    void SelectionneTout() override;
    // The factor is kept within the engine's range (0.25 to 5); a factor that is
    // not a number changes nothing.
    void Zoom(double facteur) override;
    double DonneZoom() const override { return monZoom; }
    WidgetRechercheAbstrait *PreteWidgetRecherche() override;
    QPoint DonnePositionDefilement() const override;
    void CallbackNettoyerRecherche() override;
    void CallbackRecherche() override;
    void CallbackRemplacer() override {}
    void CallbackRemplacerTout() override {}
    virtual void RechercheTexte(QString const &texte, QWebEnginePage::FindFlags options);
    void ExecuteWebAction(QWebEnginePage::WebAction action);
    void MetsAJourWidgetRecherche(bool valeur) { monMiseAJourWidgetRecherche = valeur; }
    bool MiseAJourWidgetRecherche() const { return monMiseAJourWidgetRecherche; }
    // The profile script that gives later pages the policy of an axis, if one was set.
    QWebEngineScript DonneScriptBarre(eOrientation orientation) const;

    // ---- events and input ----
    bool EstCeWebView(QObject const *objet) const override;
    void InstalleEventFilterSurWebView(QWidget *filtre) override;
    void InstalleGestuelle(Qt::GestureType type);
    void MetsPermetTelechargement(bool permet) override { monPermetTelechargement = permet; }
    void MetsZoomActif(bool actif) override { monZoomActif = actif; }
    void ActiveDragDrop() { monDragDropBloque = false; }
    void SimuleLienCliquay(QUrl const &url) override { emit SignalLienCliquay(url); }
    DAfficheurHtmlQtAbs *PreteMoiEnWidget() override { return this; }
    bool eventFilter(QObject *objet, QEvent *evenement) override;
    // The save dialog of a download: given the proposed path, the chosen one, or
    // an empty text when the user cancels. The standard dialog by default.
    using DialogueEnregistrement = std::function<QString(QWidget *parent, QString const &cheminPropose)>;
    void MetsDialogueEnregistrement(DialogueEnregistrement dialogue) { monDialogueEnregistrement = std::move(dialogue); }

    // ---- printing ----
    void Imprime(QPrinter *imprimante, QRect const &zone, bool avecEnteteEtPied, DImprimanteAbs *objet) override;
    // Prints the page with the printer object's header, footer and note; the page
    // is painted when the engine's PDF arrives, later. The printer must outlive
    // the print; the viewer, the note viewer and the printer object may not.
    void ImprimeWebView(QPrinter *imprimante, QRect const &zone, bool avecEnteteEtPied, DImprimanteAbs *objet) override;
    // The standard print dialog, then the engine's own print of the page.
    void Imprime();
    // Runs the print dialog; true when the user accepts it. The modal dialog by default.
    using DialogueImpression = std::function<bool(QPrintDialog &dialogue)>;
    void MetsDialogueImpression(DialogueImpression dialogue) { monDialogueImpression = std::move(dialogue); }
    // The bounding box of the note colour in a rendered note page, found along
    // its middle column and its top row; the whole image when it has none.
    static QRect DonneRectNote(QImage const &image);
    // The largest band of a page image painted at once, in bytes: the engine's
    // renderer and the PDF printer each make copies of a band.
    static constexpr qsizetype kOctetsBandeImpression = 16 * 1024 * 1024;
    // The largest rendered note page, in bytes; the note is painted scaled into
    // its band, so a smaller image only lowers its resolution.
    static constexpr qsizetype kOctetsNoteImpression = 32 * 1024 * 1024;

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
    // The print the dialog started has ended (false when nothing was printed).
    void SignalImpressionDialogueTerminee(bool reussi);

public slots:
    void PriseZoom(double facteurZoom) override;
    void PriseSelectionnerTout() override;
    void PriseEnvoieLienCliquay(QUrl url);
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
    void keyPressEvent(QKeyEvent *evenement) override;
    QString FonctionJSPourDefilerAAncre(QString const &ancre) const;
    QList<QRect> ParseSelectionRects(UniChaine const &texte) const;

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
    QWebEnginePage::FindFlags DonneOptionsRecherche() const;
    void InstalleEventFilterSurWebEngineView(QObject *filtre);
    void InstalleEventFilterWebEngineWidgetHost();
    // The viewer and every recorded filter on a drawing widget of the view.
    void SurveilleWidgetDessin(QObject *widget);
    void InitialiseCaptureSouris() const;
    void Imprime(QPrinter *imprimante, DImprimanteAbs *objet, bool avecEnteteEtPied, QByteArray const &pdfNote,
                 bool avecNote, QPageLayout const &disposition);
    void RecupereProcessusRendu();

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
    bool monMiseAJourWidgetRecherche = false;
    QWebEnginePage::FindFlags mesDernieresOptionsRecherche;
    std::map<eOrientation, QWebEngineScript> mesScriptsBarres;
    QPointF maDernierePositionScroll;
    std::map<int, QPointF> mesPositionsSauvegardees;

    bool monPermetTelechargement = false;
    bool monZoomActif = true;
    bool monDragDropBloque = true;
    QList<QPointer<QObject>> mesFiltresEnAttente;
    DialogueEnregistrement monDialogueEnregistrement;

    DialogueImpression monDialogueImpression;
    // The printer of the dialog print: the engine paints into it after the call.
    std::unique_ptr<QPrinter> monImprimanteDialogue;
    bool monImpressionDialogueEnCours = false;
    QList<Qt::GestureType> mesGestuelles;
};
