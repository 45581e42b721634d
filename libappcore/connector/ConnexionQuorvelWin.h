#pragma once

// The two concrete component links. ConnexionQuorvelWin links a client with
// the main program (ProgID "Quorvel.Application", window class
// "Prive_QuorvelQ", executable "Quorvel", component name "Quorvel"): the
// configuration program closes it through one before changing the
// installation, and the main program keeps one for itself, through which it
// publishes its launch state and marks its own closing. ConnexionAgentVorlink
// links the agent link with the connector agent's service program (ProgID
// "Quorvel.QuorvelBarre", class "QorvQPalette", executable and name
// "ServiceVorlinkQuorvel", quit message "Quorvel_QuitterAgent").

#include <cstdint>

#include <QList>

#include "libappcore/ExportAppcore.h"
#include "libappcore/connector/ConnexionComposantQuorvelWin.h"

class LIBAPPCORE_EXPORT ConnexionQuorvelWin : public ConnexionComposantQuorvelWin {
public:
    ConnexionQuorvelWin();
    ~ConnexionQuorvelWin() override;

    // The product's program folder, with "/".
    UniChaine DonneDossierApplication(bool b32) override;
    // The launch state: per-user product key, "Installation",
    // "EtatDernierLancement" (0 when absent). The main program writes 1 when its
    // start begins and 0 once it is started and when it exits.
    int DonneEtatLancement() override;
    unsigned DonneMessageFermeApplication(bool silencieux) override;
    void MetsEtatLancement(int etat) override;
    // QuitterApplicationAvecDelai (10 s, not silent).
    bool QuitterApplication() override;

    // "Quorvel_FermerQuorvelSlmtSilencieusement" when silent, else
    // "Quorvel_FermerQuorvelSlmt"; and the older "Quorvel_FermerQuorvel".
    static unsigned DonneMessageFermeQuorvel(bool silencieux);
    static unsigned NePlusUtiliser_DonneMessageFermeQuorvelRetrocompatibilitay();

    bool QuitterQuorvel(int64_t delaiMs, bool silencieux);
    bool NePlusUtiliser_QuitterQuorvelRetrocompatible(int64_t delaiMs);
    // Waits for the opening, without raising.
    bool AttendreOuvertureQuorvel();
    // The major number of the main program's file version; 0 without a record.
    int DonneVersionApplication();
    // The base folder (two levels above the program folder, with "/"), empty
    // when the program folder is not found or does not exist.
    UniChaine DonneDossierInstallationQuorvel();
    UniChaine DonneDossierUtilisateurQuorvel();
    // One folder: the program folder's "Extensions".
    QList<UniChaine> DonneDossiersExtensions();
    // The per-machine program folder value ends with "64/".
    bool DonneEstInstallation64Bit();

protected:
    void NePlusUtiliser_EnvoieFermeApplicationRetrocompatible() override;
    UniChaine DonneNomMessageFermeApplication(bool silencieux) override;
    // As root the user's program folder value is not used to choose the program.
    UniChaine DonneDossierApplicationPourLancement(bool b32) override;
};

class LIBAPPCORE_EXPORT ConnexionAgentVorlink : public ConnexionComposantQuorvelWin {
public:
    ConnexionAgentVorlink();
    ~ConnexionAgentVorlink() override;

    // The connector's program folder.
    UniChaine DonneDossierApplication(bool b32) override;
    // "Quorvel_QuitterAgent" whatever the flag.
    unsigned DonneMessageFermeApplication(bool silencieux) override;
    static unsigned DonneMessageFermeAgentVorlink();

protected:
    UniChaine DonneNomMessageFermeApplication(bool silencieux) override;
};
