#pragma once

// What the automation object, the request dispatcher and the desktop-command
// server ask of the running application: the few entry points through which a
// request from another program reaches the application objects. The product's
// form (ApplicationPourRequetesQuorvel) forwards each one to CApp, CAppWin and
// Appli; tests and the fuzz harness install a fake, so that the dispatching is
// exercised without starting the engine.
//
// One process-wide instance is current (Courante); it is used on the GUI thread
// only, like everything that serves a request.

#include <cstdint>
#include <functional>

#include <QStringList>

#include <nlohmann/json_fwd.hpp>

#include "libappcore/connector/QorvDefs.h"
#include "libcorekit/settings/DLocale.h"
#include "libcorekit/strings/UniChaine.h"

class ApplicationPourRequetes {
public:
    ApplicationPourRequetes() = default;
    ApplicationPourRequetes(ApplicationPourRequetes const &) = delete;
    ApplicationPourRequetes &operator=(ApplicationPourRequetes const &) = delete;
    virtual ~ApplicationPourRequetes();

    // ---- State read by the automation object ----
    // The application has begun to close (the process-wide quitting flag).
    virtual bool EnFermeture() const = 0;
    // Ready to carry out a deferred request: the application object exists,
    // Appli has completed its start, the program is not quitting, its private
    // window is published and no modal widget is active.
    virtual bool EstPrete() const = 0;

    // ---- What the dispatcher does around every request ----
    // Postpones the automatic close of an idle copy on a terminal server, when
    // that timer runs.
    virtual void RedemarreMinuterieFermetureTerminal() = 0;
    // CApp::MetsModeSilencieux: false shows the windows a command opens.
    virtual void MetsModeSilencieux(bool silencieux) = 0;
    // The simple-corrector bridge; raises while that bridge is not built.
    virtual UniChaine ExecuteRequeteCorrecteurSimple(nlohmann::json &requete) = 0;
    // The e-mail check and reload handler: true when it recognised the message
    // (and completed the request in place).
    virtual bool TraiteRequeteVigimel(nlohmann::json &requete) = 0;
    // A warning without parent window ("DemandeAfficherMessage"), returning once
    // the user has closed it.
    virtual void AfficheAlerteSansParent(UniChaine const &message, UniChaine const &explication) = 0;

    // ---- The desktop commands ----
    virtual void FermeCorrecteurDocument(UniChaine const &idDocument) = 0;
    virtual void NouveauDocumentInterne() = 0;
    virtual void MontreFenAPropos() = 0;
    virtual void OuvrePreferencesSurPage(int section) = 0;
    virtual void MontreDictionnairePersonnel(QString const &nom) = 0;
    // Appli::LanceOutil with no text agent.
    virtual void LanceOutil(QorvDefs::eTypeModule module, uint32_t ouvrage, UniChaine const &mot, eLangue langue) = 0;
    // CApp::DemandeFermeture (silent, internal editors closed first).
    virtual bool DemandeFermeture(bool silencieux, bool fermeEditeurs) = 0;
    virtual bool AucuneFenetreVisible() const = 0;
    virtual void CacheFenetresModules() = 0;
    virtual void MontreFenetresModules() = 0;
    // The add-ins' context-menu description held by the preferences.
    virtual void RafraichitMenuContextuel() = 0;

    // ---- A command line passed by another process ----
    // QuorvelLigneCommandes::TraiteOptionsAvantDemarrage: true when it has
    // handled the arguments itself (help, version, unreadable).
    virtual bool TraiteOptionsAvantDemarrage(QStringList &arguments) = 0;
    // Gives the command-line object Appli's personal context and carries the
    // arguments out.
    virtual void ExecuteLigneCommande(QStringList const &arguments) = 0;

    // The current instance: the one installed, else the product's.
    static ApplicationPourRequetes &Courante();
    // Installs an instance (not owned); null puts the product's back.
    static void Installe(ApplicationPourRequetes *application);
};

// Runs the action once the answer of the call being served on this thread has
// been written to its caller, or at once outside a call. A quit asked inside a
// call goes through it, so that the caller always gets its answer before the
// program tears its channel down.
void ApresReponseAppelEnCours(std::function<void()> action);
