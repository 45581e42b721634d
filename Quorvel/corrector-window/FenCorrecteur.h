#pragma once

// The corrector window: one correction zone per tab of its tab widget, above
// them the bar of buttons (back to the text, send the e-mail, copy and close,
// the correction and rephrasing switch, options, detailed analysis, zoom,
// dictionaries and guides), the favourites bar, and the compact title strip
// with the menu bar. The menus, their catalogue and the dispatch of their
// actions belong to MenusFenCorrecteur, which the window owns and forwards to.
//
// A multi-document window (a folder under correction) and an ordinary window
// are the same class; a multi-document window holds exactly one tab and
// never receives another.
//
// A zone reaches its window through IFenetreCorrecteur and through its Qt
// signals, whose first argument is the zone; the window's slots that receive
// a zone act only when it is the current tab's zone, except those about
// titles, text agents, closing and bringing to the front. GUI thread only.

#include <functional>
#include <map>
#include <utility>
#include <vector>

#include <QKeySequence>
#include <QList>
#include <QPointer>
#include <QString>

#include "Quorvel/correction-zone/IFenetreCorrecteur.h"
#include "Quorvel/corrector-window/MenusFenCorrecteur.h"
#include "Quorvel/detections/CommandesCorrecteur.h"
#include "Quorvel/preferences/MenuJeuReglages.h"
#include "Quorvel/shell-windows/FenModuleQt.h"

class BarreFavoris;
class ContextePerso;
class DBoutonZoom;
class DControleBoutonsExclusifs;
class DMenu;
class DTabWidget;
class FenConfigurationPrismes;
class Filtre;
class IFenCorrecteur;
class QAction;
class QActionGroup;
class QFrame;
class QHBoxLayout;
class QLabel;
class QMenu;
class QPushButton;
class QSvgWidget;
class QToolButton;
class StylePasDeDecalageBouton;
class ZoneCorrection;

class FenCorrecteur : public FenModuleQt, public IFenetreCorrecteur, public IHoteMenusCorrecteur {
    Q_OBJECT

public:
    // Each tab's data under this role: the text agent is still alive.
    static constexpr int kRoleAgentVivant = Qt::UserRole + 1;
    // The remembered answer of the question asked before closing several tabs.
    static constexpr char const *kCleFermetureOnglets = "nePlusAviserFermetureOngletCorrecteur";
    // The geometry keys (the position and the zoom are shared by both kinds
    // of window; the size and the maximised state are not).
    static constexpr char const *kCleX = "fenetres_DPI/Correcteur/X";
    static constexpr char const *kCleY = "fenetres_DPI/Correcteur/Y";
    static constexpr char const *kCleZoom = "fenetres_DPI/Correcteur/Z";
    static constexpr char const *kCleLargeur = "fenetres_DPI/Correcteur/W";
    static constexpr char const *kCleHauteur = "fenetres_DPI/Correcteur/H";
    static constexpr char const *kCleMaximisee = "fenetres_DPI/Correcteur/max";
    static constexpr char const *kCleLargeurMultiDoc = "fenetres_DPI/Correcteur/WMultiDoc";
    static constexpr char const *kCleHauteurMultiDoc = "fenetres_DPI/Correcteur/HMultiDoc";
    static constexpr char const *kCleMaximiseeMultiDoc = "fenetres_DPI/Correcteur/maxMultiDoc";
    // The exclusive buttons of the mode switch.
    static constexpr int kModeCorrection = 0;
    static constexpr int kModeReformulation = 1;

    // The context is not owned; it is given to every zone.
    FenCorrecteur(ContextePerso *perso, bool multiDocument);
    ~FenCorrecteur() override;

    // Registers the corrector window's factory with the application object
    // (module 1): the corrector tool opens a window through it.
    static void InscrisFabrique();
    // A window opened for a correction or a moved tab, outside the module
    // factory: it registers with the application as the factory's windows do,
    // so that the first window marks the start-up pages as seen.
    static FenCorrecteur *Ouvre(ContextePerso *perso, bool multiDocument);

    // ---- Tabs ----
    // A new zone for this window as the new last tab, made current, zoomed as
    // the slider says and connected.
    ZoneCorrection *AjouteZone();
    // Connects the zone's signals to the window's slots, each once.
    static void ConnecteZone(FenCorrecteur *fenetre, ZoneCorrection *zone);
    // Every connection between the zone and the window goes.
    static void DeconnecteZone(FenCorrecteur *fenetre, ZoneCorrection *zone);
    // The zones of the tabs, in tab order.
    std::vector<ZoneCorrection *> DonneZones() const;
    // The index of the first tab that holds the zone; -1 for none.
    int IndexDeZone(ZoneCorrection const *zone) const;
    DTabWidget *DonneOnglets() const { return onglets; }
    // The open corrector windows of the application, in the order they were
    // registered (windows being destroyed left out).
    static std::vector<FenCorrecteur *> DonneFenetresOuvertes();

    // ---- The favourites bar ----
    // The prism a rebuild of the bar treats as the active one: the current
    // prism, except that the statistics categories stand for the categories
    // prism when the button checked before is not on the current prism's way
    // up the prisms.
    static Filtre const *FiltreActifBarre(Filtre const *courant, Filtre const *note);
    // The index of the button (their prisms in bar order) a rebuild checks:
    // the last one on the active prism's way up, else the first that is the
    // button checked before; -1 for none, and always while the linguistic
    // search is on.
    static int BoutonACocher(std::vector<Filtre const *> const &prismes, Filtre const *note, Filtre const *actif,
                             bool rechercheLing);
    FenConfigurationPrismes *DonneFenConfigurationPrismes() const;

    // ---- Titles ----
    // The window title of a zone's title: the application's name inserted
    // after the first occurrence of the document's name that more text
    // follows (not for the connector's own service, nor when the names are
    // equal or either is empty).
    static QString TitreFenetrePour(QString const &titre, QString const &application, QString const &document);
    // A tab title on one line.
    static QString EchappeTitreOnglet(QString const &titre);
    // The title of a tab whose text agent went away.
    static QString MarqueOngletFerme(QString const &titre);
    // "folder/ (n documents)" for a folder's window.
    static QString ResumeDocuments(QString const &dossier, int nombre);

    // ---- A folder's encodings ----
    // The "Encodage" submenu of the file menu, in a folder's window only.
    void CreeMenuEncodage(DMenuBar *barre);
    // The current document is read again in that encoding (a value of the
    // "Encodage" menu), after the user agreed to lose its unsaved changes.
    void MetsEncodageDocumentCourant(int encodage) override;
    // The encoding value of an "Encodage" action; -1 for another action.
    static int EncodagePourAction(int identifiant);

    // ---- IFenetreCorrecteur ----
    QToolButton *CreeBoutonCommande(int commande, int taille) override;
    QAction *DonneActionCommande(int commande) const override;
    void AssocieActionBouton(QToolButton *bouton, QAction *action) override;
    void RemplisMenuCommandes(QMenu *menu, int genreMenu, eCommandesCorrecteur permises,
                              eCommandesCorrecteur commandes) override;
    bool EstMultiDocument() const override { return multiDocument; }
    bool EstModeReformulation() const override;
    void MetsInterfaceDesactivee(bool desactivee) override;
    void MontreListeDetections(bool montrer) override;
    void ActualiseActionsEncodage() override;
    void ActualiseResumeMultiDocument() override;
    void ActualiseModeCorrection() override;
    bool RaccourciEstActif(QKeyEvent const *evenement) const override;
    void MetsActionActive(int identifiant, bool active) override;
    void RetireActionDuMenu(int identifiant) override;
    bool ConfirmationDonnee() const override { return confirmationDonnee; }
    double DonneFacteurZoom() const override;
    QWidget *DonneWidgetFenetre() override { return this; }

    // ---- IHoteMenusCorrecteur ----
    ZoneCorrection *DonneZoneCourante() const override;
    DMenuBar *DonneBarreMenus() const override;
    void FermeFenetre() override;
    void DemandeFermetureApplication() override;
    void BasculeListeDetections() override;
    bool ListeDetectionsVisible() const override;
    void ActualiseBarreFavoris(bool relire) override;
    void ActualiseActionsBarreNavigation() override;
    void RetireFavoriBarre() override;
    void ConfigureBarreNavigation() override;
    void MetsDispatchMenu(bool leve) override { dispatchMenuEnCours = leve; }
    bool TraiteActionApplication(int identifiant) override;
    void CreeMenusStandards(DMenuBar *barre) override;
    // A new text or a file to open: the application's own launches (the
    // connector's editor when it is installed, else a local document).
    void LanceEditeurInterne(bool avecDemandeFichier) override;
    bool FrancaisActif() const override;
    bool AnglaisActif() const override;

    // ---- FenModule and the module-window base ----
    QorvDefs::eTypeModule DonneTypeModule() const override { return QorvDefs::kModuleCorrecteur; }
    // The first call's argument is kept: the zones then close without asking.
    bool Ferme(bool sansConfirmation) override;
    void Minimise() override;
    void MetsLangue(eLangue langue) override;
    QPoint DonnePositionSauvegardee() override;
    GeometrieFenetre DonneClesGeometrie(bool pourRetablir, bool ecranBasseResolution) override;
    void SauvegardePosition(QPoint position) override;
    QSize DonneTailleMinimale() override { return QSize(0, 0); }
    UniChaine DonneTexteSelectionne() override;
    bool DoitActiverParModule() const override { return false; }
    void TraiteBoutonNavigation(int bouton) override;

    // ---- Read by the tests ----
    MenusFenCorrecteur *DonneMenus() const { return menus; }
    DGlissoirZoom *DonneGlissoir() const;
    DControleBoutonsExclusifs *DonneControleMode() const { return controleTypeCorrection; }
    QToolButton *DonneBoutonListeDetections() const { return boutonListeDetections; }
    QToolButton *DonneBoutonRetourTexteur() const { return boutonRetourTexteur; }
    QToolButton *DonneBoutonEnvoyerCourriel() const { return boutonEnvoyerCourriel; }
    QToolButton *DonneBoutonCopierEtFermer() const { return boutonCopierEtFermer; }
    QToolButton *DonneBoutonAnalyseDetaillee() const { return boutonAnalyseDetaillee; }
    QToolButton *DonneBoutonOptions() const { return boutonOptions; }
    QToolButton *DonneBoutonReformulation() const { return boutonReformulation; }
    QPushButton *DonneBoutonRechercheLing() const { return boutonRechercheLing; }
    QFrame *DonneBarreBoutons() const { return barreBoutons; }
    QLabel *DonneEtiquetteMultiDocument() const { return etiquetteMultidocument; }
    QLabel *DonneEtiquetteResume() const { return etiquetteResume; }
    QSvgWidget *DonneLogoCourriel() const { return logoVigimel; }
    BarreFavoris *DonneBarreFavoris() const { return barreFavoris; }
    bool FermetureSansConfirmation() const { return sansConfirmation; }
    std::map<int, std::pair<QString, QList<QKeySequence>>> const &DonneInfobullesSauvegardees() const
    {
        return infobullesSauvegardees;
    }
    // The menus record the tooltip an action has in correction mode.
    void SauvegardeInfobulleAction(int identifiant, QString const &texte, QList<QKeySequence> const &raccourcis);

    // The options menu's alerts entry: its text for the alerts shown or not,
    // and the switch of the quick alerts setting.
    static QString DonneTexteActionAlertes(bool affichees);
    bool AlertesAffichees() const;
    void BasculeAlertes();
    QAction *DonneActionAlertes() const { return actionAlertes; }
    MenuJeuReglages *DonneMenuOptions() const { return menuReglages; }
    // Refills the options menu for the application settings and the set the
    // current one inherits from (what the menu does before it shows).
    void ActualiseMenuReglages();
    // Carries out a settings set chosen in the options menu: the chosen
    // predefined or saved set is applied to the application settings, the
    // preferences are written and every open corrector takes the change.
    void PriseMenuReglages(MenuJeuReglages::eActions action);

    // How the window is brought to the front and made active (the platform's
    // routine; tests record the calls, offscreen activates nothing).
    static std::function<void(QWidget *)> &AvantPlan();

signals:
    void SignalZoomTactile(double facteur);
    void SignalDeplacement();
    void SignalAfficherRechercheLing();

public slots:
    void PriseRafraichisToi() override;
    void PriseChangementOnglet();
    void PriseMetsZoneAvantPlan(ZoneCorrection *zone);
    void PriseChangementTitre(ZoneCorrection *zone);
    void PriseZoomTexte(ZoneCorrection *zone, int taille);
    void PriseZoom(double facteur);
    void PriseZoomTactile(ZoneCorrection *zone, double facteur);
    void PriseRetablisZoom(ZoneCorrection *zone);
    void PriseDemandeFermetureOnglet(int index);
    void PriseZoneDemandeFermeture(ZoneCorrection *zone);
    void PriseOngletNouvelleFenetre();
    void PriseOngletDeplacayDansFenExterne(int indexOriginal, int positionAjout, DTabWidget *barreExterne);
    void PriseActualiseImpression(ZoneCorrection *zone);
    void PriseActualiseFiltreCorrection(ZoneCorrection *zone);
    void PriseActualiseActionFavoris(ZoneCorrection *zone);
    void PriseAfficheMenuContextPanneauDetail(ZoneCorrection *zone, QPoint position);
    void PriseAfficheMenuContextPrismes(ZoneCorrection *zone, QPoint position);
    void PriseAfficheMenuContextMarge(ZoneCorrection *zone, QPoint position);
    void PriseAjusteMenuEtBoutons(ZoneCorrection *zone, eCommandesCorrecteur commandes);
    void PriseAfficheMenuContextuel(ZoneCorrection *zone, int type, eCommandesCorrecteur cmdAffichees,
                                    eCommandesCorrecteur cmdActives, QPoint position);
    void PrisePropositionLexicale(ZoneCorrection *zone);
    void PriseQuitterQuorvel();
    void PriseFermerCorrecteur();
    void PriseInfosTexteursActualisay(ZoneCorrection *zone);
    void PriseTexteurDesactivay(ZoneCorrection *zone);
    void PriseActualiseBarreFavoris(ZoneCorrection *zone, bool rechargerFavoris);
    void PriseFinalisePrisme(ZoneCorrection *zone);
    void PriseBasculeTypeCorrection(bool estCochay);
    void PriseActionMenu(int identifiant) override;
    void PriseDesactiveActionsAuBesoin() override;
    void PriseLanceDictionnaire(int typeOuvrage) override;
    void PriseLanceGuide(int guide) override;

protected:
    bool event(QEvent *evenement) override;
    bool eventFilter(QObject *objet, QEvent *evenement) override;
    void moveEvent(QMoveEvent *evenement) override;
    void closeEvent(QCloseEvent *evenement) override;

private:
    // True when the tab's document has unsaved changes: the user is asked
    // whether to save it, and the tab closes once the answer lets it.
    bool DemandeEnregistrementAvantFermeture(ZoneCorrection *zone);
    // The zone whose closing the user already allowed.
    QPointer<ZoneCorrection> fermetureAccordee;
    // Before the whole window closes: true when a tab's document has unsaved
    // changes and the user is being asked about it (the closing goes on, or
    // not, once the answer comes).
    bool DemandeEnregistrementsAvantFermetureFenetre();
    bool FermetureAccordeePour(ZoneCorrection const *zone) const;
    // The zones whose documents the user saved or let go for this closing.
    std::vector<QPointer<ZoneCorrection>> fermeturesAccordees;
    void ConstruisBarreBoutons();
    void ConstruisOnglets();
    void ConstruisBarreFavoris();
    void CreeMenus() override;
    void ConnecteMenusDeLaBarre();
    QToolButton *CreeBoutonBarre(int commande, QString const &texte, QString const &description);
    bool EstZoneCourante(ZoneCorrection const *zone) const;
    // The tab's widget taken in by this window from another: its connections
    // and its window follow.
    void AccueilleZone(ZoneCorrection *zone, FenCorrecteur *ancienne);
    void MetsAvantPlan();
    void MetsInfobullesMode(bool reformulation);
    void ActualiseActionsBalisage();
    void ActualiseActionImpression();
    void AfficheInfosMultiDocument();
    void MetsTitreOngletsDeZone(ZoneCorrection *zone);
    void DecocheRechercheLing();

    bool multiDocument = false;
    bool dispatchMenuEnCours = false;
    bool miseAJourForcee = false;
    bool sansConfirmation = false;
    bool sansConfirmationNotee = false;
    bool confirmationDonnee = false;
    bool fenetreActive = false;
    bool enFermeture = false;
    bool detruite = false;

    ContextePerso *contexte = nullptr;
    MenusFenCorrecteur *menus = nullptr;
    StylePasDeDecalageBouton *styleBoutons = nullptr;
    DBoutonZoom *boutonZoom = nullptr;
    QToolButton *boutonListeDetections = nullptr;
    QToolButton *boutonDictionnaires = nullptr;
    QToolButton *boutonGuides = nullptr;
    DControleBoutonsExclusifs *controleTypeCorrection = nullptr;
    QToolButton *boutonReformulation = nullptr;
    QToolButton *boutonOptions = nullptr;
    QToolButton *boutonRetourTexteur = nullptr;
    QToolButton *boutonEnvoyerCourriel = nullptr;
    QToolButton *boutonCopierEtFermer = nullptr;
    QToolButton *boutonAnalyseDetaillee = nullptr;
    QPushButton *boutonRechercheLing = nullptr;
    QSvgWidget *logoVigimel = nullptr;
    QLabel *etiquetteMultidocument = nullptr;
    QLabel *etiquetteResume = nullptr;
    QLabel *etiquetteDocuments = nullptr;
    QFrame *barreBoutons = nullptr;
    QHBoxLayout *layoutBarre = nullptr;
    QFrame *parentBarreFavoris = nullptr;
    BarreFavoris *barreFavoris = nullptr;
    DTabWidget *onglets = nullptr;
    QPointer<FenConfigurationPrismes> fenConfigurationPrismes;
    DMenu *menuTexte = nullptr;
    MenuJeuReglages *menuReglages = nullptr;
    QAction *actionAlertes = nullptr;
    std::vector<QWidget *> widgetsZoneTitre;
    std::map<int, std::pair<QString, QList<QKeySequence>>> infobullesSauvegardees;
};
