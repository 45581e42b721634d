#pragma once

class QWidget;

// What the Qt application object of the messages (DApplicationPourMessages)
// and its activation filter act upon: the application objects (CApp, Appli)
// and the process-wide flags of the application core, all on the GUI thread.
// The product's form reaches the real objects through their process-wide
// pointers; tests install a fake with MetsCibleMessagesApplication.
class CibleMessagesApplication {
public:
    virtual ~CibleMessagesApplication() = default;

    // The application object (CApp) and the Appli object exist.
    virtual bool ApplicationExiste() = 0;
    virtual bool AppliExiste() = 0;

    // The quitting flag.
    virtual bool Quitte() = 0;
    virtual void MetsQuitte() = 0;
    // "Close request under way": set when a close message is taken; the
    // corrector clears it when the user aborts the closing of a document.
    virtual bool FermetureEnCours() = 0;
    virtual void MetsFermetureEnCours(bool enCours) = 0;
    // The application is marked deactivated (Appli's activation handlers
    // write it).
    virtual bool ApplicationDesactivee() = 0;
    // A window of the program is being brought forward by the program itself.
    virtual bool FenetreMiseEnAvantParProgramme() = 0;
    // Clears "start-up in progress" (the start marker was eaten).
    virtual void TermineDemarrage() = 0;

    // CApp::DemandeFermeture: 0 when refused or deferred.
    virtual int DemandeFermeture(bool silencieux, bool fermerEditeursInternes) = 0;
    // CApp::MetsFenetreActive (null: no window of the program is active).
    virtual void MetsFenetreActive(QWidget *fenetre) = 0;
    // Appli::TraiteApplicationActivee and TraiteApplicationDesactivee.
    virtual void TraiteApplicationActivee() = 0;
    virtual void TraiteApplicationDesactivee() = 0;
    // On a copy of Appli's list of module windows, FenModule::Ferme (true) on
    // each one that is a FenModuleQt.
    virtual void FermeFenetresModules() = 0;
    // CApp::EcrisPreferencesSiAppli.
    virtual void EcrisPreferencesSiAppli() = 0;
};

// The product's form, on CApp and Appli.
CibleMessagesApplication &CibleMessagesApplicationProduit();
// The target in use: the one installed, else the product's form.
CibleMessagesApplication &CibleMessagesApplicationCourante();
// Installs a target (null: back to the product's form); the caller keeps it
// alive while it is installed.
void MetsCibleMessagesApplication(CibleMessagesApplication *cible);
