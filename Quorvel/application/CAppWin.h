#pragma once

// The application object of the program on this system: `main` builds exactly
// one, in both lives of the process (forwarding and application), and deletes
// it at the end. It adds to CApp what only the desktop program does: the trace
// journals, the installation overrides, the start checks (terminal-server
// install mode, compatibility flags, installation repair), the private window
// "Prive_QuorvelQ" whose endpoint tells other processes that this instance is
// up, the automation object "Quorvel.Application" on the local channel, the link
// with the connector agent and the entry of connector requests.
//
// CAppWin::Instance() is the process-wide pointer. GUI thread only.

#include <memory>

#include <QString>

#include "Quorvel/application/CApp.h"
#include "libcorekit/platform/SystemeFenetres.h"
#include "libcorekit/strings/UniChaine.h"

class Application;
class CommunicationProtegeeAgentVorlinkWin;

class CAppWin : public CApp {
    Q_OBJECT

public:
    // The process-wide application object as a CAppWin, or null.
    static CAppWin *Instance();
    // The key of silent installation (the product's per-user key without its
    // hive): its "SilForcay" decides whether the program shows its dialogs.
    static UniChaine DonneCleInstallationSilencieuse();

    // Builds CApp and the agent link (application name "Quorvel"), then opens
    // the desktop trace journal (written only when "activerTrace" asks for it).
    CAppWin();
    ~CAppWin() override;

    // ---- CApp's virtual operations ----
    // The start of the desktop program; false tells `main` not to run the event
    // loop (the start was refused or failed; its alert was shown).
    bool Demarre() override;
    void RafraichisFenetres() override;
    // True when the automation object exists and serves a call.
    bool AppelEntrantEnCours() override;
    // Nothing for a null or hidden window; otherwise the window goes just below
    // the application's active window.
    void PlaceSousFenetreApplication(QWidget *fenetre) override;

    // The connector-request entry of the automation object: the text is parsed
    // as JSON and handed to the request dispatcher. A text that is not a JSON
    // object raises the JSON library's error; the automation object turns it
    // into an error answer.
    UniChaine TraiteRequeteConnecteur(UniChaine const &requete);

    // The forwarding life: hands this process's command line to the running
    // instance. Marks the command line as forwarded.
    void TransmetsLigneDeCommande();
    bool LigneCommandeTransmise() const { return ligneCommandeTransmise; }
    void MetsLigneCommandeTransmise(bool valeur) { ligneCommandeTransmise = valeur; }

    // The automation object, null until Demarre creates it.
    Application *DonneApplication() const { return application; }
    // The private window, 0 until Demarre publishes it.
    IdFenetre DonneFenetrePrivee() const { return fenetrePrivee; }
    CommunicationProtegeeAgentVorlinkWin &DonneLienAgent() { return *lienAgent; }

protected:
    // Reads the installation overrides of the user and machine hives.
    void LisContournementsInstallation();

private:
    // Owned; deleted by the destructor.
    Application *application = nullptr;
    std::unique_ptr<CommunicationProtegeeAgentVorlinkWin> lienAgent;
    bool ligneCommandeTransmise = false;
    IdFenetre fenetrePrivee = 0;
};
