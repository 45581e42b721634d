#pragma once

// The main program's application object: one per process, built by `main` as
// its subclass CAppWin after the Qt application object and deleted after the
// event loop. It starts the application (Demarre: timers, Appli, network layer,
// proxy, engine), keeps the program resident or ends it when its windows are
// closed, tracks the active window, registers the module windows, answers the
// application-wide menu actions and the close and restart requests.
//
// CApp::Instance() (ICApp::Instance() as a CApp) is the process-wide pointer.
// Everything runs on the GUI thread.

#include <QNetworkProxy>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

#include "Quorvel/application-core/ICApp.h"
#include "libcorekit/strings/UniChaine.h"

class Appli;
class FenModule;
class FenModuleQt;

// The program's name for bool, as the Qt meta-object of the application
// object spells its arguments.
using booleen = bool;

class CApp : public QObject, public ICApp {
    Q_OBJECT

public:
    // How often a registration waits for the start-up pages to close, in ms.
    static constexpr int kAttentePagesDemarrage = 250;
    // The process-wide application object, null when there is none or when it
    // is not a CApp.
    static CApp *Instance();

    CApp();
    ~CApp() override;

    // ---- Virtual operations of the first base ----
    // True when the event loop must run.
    virtual bool Demarre();
    // PriseRafraichisToi on every module window of Appli that is a FenModuleQt.
    void RafraichisFenetres() override;
    // True while a call from another process is being served (CAppWin).
    bool AppelEntrantEnCours() override;
    // Places a window just below the application's active window (CAppWin);
    // nothing here.
    virtual void PlaceSousFenetreApplication(QWidget *fenetre);

    // ---- ICApp ----
    int OuvrePreferences(Reglage *reglage, int valeur) override;
    bool DonneDrapeau() override;
    void InscrisFenModule(FenModule *fenetre) override;
    void LibereSingletons() override;
    void DemandeRelance(int drapeaux, bool fermetureSilencieuse, bool lancementSilencieux) override;
    void TraiteResultatInitialisation(int resultat) override;
    UniChaine DonneCheminMentionsLegales() override;
    void VerifiePresenceServiceVorlink() override;
    // Takes a module window's closing in hand (FenModuleEnFermeture).
    bool AnnonceFermetureFenModule(FenModule *fenetre) override;

    // ---- Start and flags ----
    void MetsModeTestPerformance(bool valeur) { modeTestPerformance = valeur; }
    bool EstModeTestPerformance() const override { return modeTestPerformance; }
    void MetsOuvrirCorrecteur(bool valeur) { ouvrirCorrecteur = valeur; }
    bool DonneOuvrirCorrecteur() const { return ouvrirCorrecteur; }
    // Stores the mode and emits SignalChangementModeSilencieux.
    void MetsModeSilencieux(bool silencieux) override;
    bool EstModeSilencieux() const { return modeSilencieux; }
    // Set by `main` when the start is given up: the connector agent is then not
    // told that the program quits.
    void MetsDemarrageAbandonne(bool valeur) { demarrageAbandonne = valeur; }
    bool EstDemarrageAbandonne() const { return demarrageAbandonne; }
    // Starts the discreet update timer when the network ini allows it.
    void DemarreMiseAJourDiscrete();

    // ---- Close and restart requests, menu actions ----
    // Asks the application to close: 0 when the close was refused or deferred
    // (during start-up), otherwise the result of leaving the event loop.
    int DemandeFermeture(bool silencieux, bool fermerEditeursInternes) override;
    // Ends the application after a start error: the alert of a code above 0,
    // then an immediate end (exit code 3) or a close request.
    void QuitteSurErreur(int codeErreur, bool immediat, bool silencieux) override;
    // Carries out a menu action of a module window; false for an identifier
    // that is not the application's.
    bool TraiteActionMenu(int identifiant, FenModuleQt *fenetreModule) override;
    // The fallback offered when the download assistant cannot be launched.
    virtual void ProposeTelechargementAssistant();
    // The about window, on the engine's personal context (nothing before the
    // engine has one).
    void MontreFenAPropos();
    // The what's-new window.
    void MontreFenNouveautes();
    // The getting-started window with the program's controller (made once),
    // beside the window given when no position is remembered.
    void MontrePriseEnMain(QWidget *aCote);

    // ---- Window services ----
    bool AucuneFenetreVisible() const;
    void CacheFenetresModules();
    void MontreFenetresModules();
    void MetsFenetreActive(QWidget *fenetre);
    QWidget *DonneFenetreActive() const override { return fenetreActive.data(); }
    QWidget *DonneDerniereFenetreActive() const { return derniereFenetreActive.data(); }
    // A module window was shown: the clean-up and close timers stop.
    void FenetreOuverte() override;
    bool EstFenetreOuverte() const { return fenetreOuverte; }
    void ArmeNettoyage();
    // On each connector request: the terminal-server close timer restarts when it
    // runs.
    void ProlongeFermetureDifferee();
    void EcrisPreferencesSiAppli();
    void FermeCorrecteurDocument(UniChaine const &identifiant);

    // The timers, for tests.
    QTimer &DonneMinuterieNettoyage() { return minuterieNettoyage; }
    QTimer &DonneMinuterieFermetureTerminal() { return minuterieFermetureTerminal; }
    QTimer *DonneMinuterieMiseAJourDiscrete() const { return minuterieMiseAJourDiscrete; }

signals:
    void SignalChangementModeSilencieux(booleen estSilencieux);

public slots:
    void PriseEffectuerMAJDiscret();
    void PriseQuitterQuorvelToutesFenFermees();
    void FenModuleEnFermeture(FenModule *laFenetre);
    void PriseOuvrirElementRecent(QString chemin) override;
    void PriseOuvrirFichierDansEditeurInterne(QString fichier);
    void PriseNouveauDocumentInterne();
    void PriseOuvrirDossier(QString chemin) override;
    void PriseNouvelleCorrectionPressePapiers();
    void PriseNouveauDocumentInterne(UniChaine texte);
    void PriseNouvelleCorrection(UniChaine texte);
    void PriseNouvelleCorrectionFichier(QString fichier);
    void PriseMontreDictionnairePersonnel(QString nom);
    void PriseMenuSoutienTechnique();
    void PriseMenuVerifierMaJ();
    void PriseMenuLancerCueillor();
    void PriseNettoieFermetureToutesFenetre();

protected:
    // The terminal-server close check, after 15 s without a window.
    void VerifieFermetureTerminal();
    // What runs from the event loop after a window registers (the window,
    // gone by then, gives a null pointer).
    void ApresInscriptionFenModule(QPointer<QWidget> fenetre);
    // Leaves the event loop; tests replace it to see the exit code.
    virtual void QuitteBoucle(int code);
    // Ends the process at once (QuitteSurErreur's immediate path).
    [[noreturn]] virtual void TermineProcessus(int code);

private:
    // ---- Preferences ----
    // The settings catalogue, the preferences store, the default fonts and
    // the store's second stage, once the engine gave the personal context its
    // display locale. False (start refused) when the store cannot be built.
    bool DemarrePreferences(Appli &appli);
    // The store written and released, then the settings sets and the
    // catalogue, before the engine stops.
    static void ArretePreferences();

    bool modeTestPerformance = false;
    QTimer *minuterieMiseAJourDiscrete = nullptr;
    bool ouvrirCorrecteur = false;
    QTimer minuterieNettoyage;
    bool modeSilencieux = false;
    QWidget *widgetNatif = nullptr;
    QPointer<QWidget> fenetreActive;
    QPointer<QWidget> derniereFenetreActive;
    bool fenetreOuverte = false;
    bool demarrageAbandonne = false;
    QTimer minuterieFermetureTerminal;
};

// Publishes the launch state to the connectors (1 while the program starts, 0
// once the start marker is posted and again at the end).
void MetsEtatLancement(int etat);
// Records the display-scaling summary as "EtatDPI" in the group "Installation"
// of the product's per-user key.
void MemoriseEtatDPI(QString const &etat);
// Configures the network layer's proxy from the preferences.
void ConfigureProxy();
// The proxy of the preferences' kind (0 automatic, 2 the system's, 3 HTTP, 4
// SOCKS5, others none), address and port (0 when out of range), with the
// stored credentials for HTTP and SOCKS5.
QNetworkProxy ProxyDesReglages(int type, QString const &adresse, int port);
