#pragma once

// The application object as the rest of the program sees it. CApp implements
// it; ICApp::Instance() is the process-wide application object (null before
// `main` builds it and after `main` deletes it).

#include "libcorekit/strings/UniChaine.h"

class FenModule;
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
};
