#pragma once

// The application object as the rest of the program sees it. CApp implements
// it; ICApp::Instance() is the process-wide application object (null before
// `main` builds it and after `main` deletes it). The windows and controllers
// reach the application only through it: the operations past the pure ones do
// nothing by default, so that the stand-in applications of the tests keep
// ignoring what they do not record.

#include <QString>

#include "libcorekit/strings/UniChaine.h"

class FenModule;
class FenModuleQt;
class QWidget;
class Reglage;

class ICApp {
public:
    // The process-wide application object; MetsInstance does not take
    // ownership (`main` owns it).
    static ICApp *Instance();
    static void MetsInstance(ICApp *app);

    virtual ~ICApp() = default;

    // Opens the settings window on the panel of the setting (null: the panel
    // shown last, else "Général"); valeur goes to the window's display context
    // (the language of language sub-panels). The window's result, 0 without
    // a window.
    virtual int OuvrePreferences(Reglage *reglage, int valeur) = 0;
    // A flag of the interface; false here.
    virtual bool DonneDrapeau() = 0;
    // Registers a module window: its closing is followed and the steps after a
    // registration run from the event loop.
    virtual void InscrisFenModule(FenModule *fenetre) = 0;
    // Releases the singletons of the application's windows and services.
    virtual void LibereSingletons() = 0;
    // Restart request. drapeaux: bit 1 restart the application (through the
    // configuration program), bit 4 restart the connector agent.
    virtual void DemandeRelance(int drapeaux, bool fermetureSilencieuse, bool lancementSilencieux) = 0;
    // Acts on the engine start's answer (Appli::ResultatDemarrage): 1 offers the
    // download assistant, 2 shows the modules window, others nothing.
    virtual void TraiteResultatInitialisation(int resultat) = 0;
    // The path of the legal-notices document.
    virtual UniChaine DonneCheminMentionsLegales() = 0;
    // Checks that the connector's service program is present when the connector
    // is registered, and otherwise offers its download.
    virtual void VerifiePresenceServiceVorlink() = 0;

    // ---- What the windows and controllers ask of the application ----
    // Whether a call from a word processor is being answered (the clipboard
    // and the zone's events wait for its end).
    virtual bool AppelEntrantEnCours() { return false; }
    // Redraws every module window after a change of settings.
    virtual void RafraichisFenetres() {}
    // A module window closes: true when the application takes the closing in
    // hand, false when the caller tells the Appli object itself.
    virtual bool AnnonceFermetureFenModule(FenModule * /*fenetre*/) { return false; }
    // Closing of the application (silencieux: without questions); 0 when
    // refused or deferred.
    virtual int DemandeFermeture(bool /*silencieux*/, bool /*fermerEditeursInternes*/) { return 0; }
    // Quits after an error of the engine's start.
    virtual void QuitteSurErreur(int /*codeErreur*/, bool /*immediat*/, bool /*silencieux*/) {}
    // The action of an application menu; false when no one handled it.
    virtual bool TraiteActionMenu(int /*identifiant*/, FenModuleQt * /*fenetreModule*/) { return false; }
    // The silent mode (started for a word processor, no window shown).
    virtual void MetsModeSilencieux(bool /*silencieux*/) {}
    // The performance-test mode of the command line.
    virtual bool EstModeTestPerformance() const { return false; }
    // The active window of the program (null: none), and the notice that a
    // module window was shown.
    virtual QWidget *DonneFenetreActive() const { return nullptr; }
    virtual void FenetreOuverte() {}
    // Opens a folder for correction, and an item of the recent documents.
    virtual void PriseOuvrirDossier(QString /*chemin*/) {}
    virtual void PriseOuvrirElementRecent(QString /*chemin*/) {}
};
