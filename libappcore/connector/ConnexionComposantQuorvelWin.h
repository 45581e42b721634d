#pragma once

// The link from a client program to one executable of the product (a component:
// the main program or the connector agent's service program). Through it a
// client learns whether the component is installed and running, starts it with
// its options and waits until it is usable, attaches to its automation object,
// asks it to close (by its close message, or by force) and records connection
// failures in the registry.
//
// Everything rides on the local channel: the automation object is the socket
// named after the ProgID (finding it is connecting; a missing socket or one that
// refuses is "not running"), the private window is a window endpoint of the
// component's class titled with the component name, messages are posted to
// every endpoint, and "running" is the component's single-instance lock. Waits
// poll on the caller's thread: a first pause of 100 ms, then tests 250 ms apart
// (the pauses go through EnvironnementConnexion::Dors).
//
// Failures the caller asked to be reported are raised as DException, with the
// codes and details below; every other failure is a false result:
//   ProgID result, 1    the ProgID cannot name an object
//   result, 2           finding the running object failed (other than absent)
//   -1, 2               the lookup gave no object
//   20, -1              the executable failed to start
//   21, -2              the executable is not in its folder (folder text), or
//                       the wait for opening or closing failed (launch text)
//   22, -1              a running copy did not quit
//   0, 12               the caller and the component differ in elevation
//   -1, 14              no object after a launch that reported nothing
//
// The closing mark: a component whose private window bears the title "F" is
// closing, and the lookups by component name no longer find its window.

#include <cstdint>
#include <memory>

#include <QList>
#include <QString>

#include "libappcore/ExportAppcore.h"
#include "libappcore/connector/DException.h"
#include "libcorekit/platform/SystemeFenetres.h"
#include "libcorekit/strings/UniChaine.h"

namespace canal {
class ConnexionCanal;
class PointFenetreCanal;
} // namespace canal

class LIBAPPCORE_EXPORT ConnexionComposantQuorvelWin {
public:
    enum eTypeActionApplication : int { kOuverture = 0, kFermeture = 1 };
    // 1 adds the option "-pourOuvrirCorrecteur", 2 "-lancementVigimel"; every
    // other value (0, and 3 for a launch that is not a server launch) nothing.
    enum eTypeLancement : int {
        kLancementNormal = 0,
        kLancementPourOuvrirCorrecteur = 1,
        kLancementVigimel = 2,
        kLancementSansServeur = 3,
    };
    // The held connection to the automation object (the dispatch driver).
    using Pilote = std::shared_ptr<canal::ConnexionCanal>;

    // ProgID, private window's class, executable file name (no folder),
    // component name (its single-instance name and its window's title, put into
    // the messages), close message name (may be empty).
    ConnexionComposantQuorvelWin(UniChaine progId, UniChaine classeFenetre, UniChaine nomExecutable,
                                 UniChaine nomComposant, UniChaine nomMessageQuitter);
    ConnexionComposantQuorvelWin(ConnexionComposantQuorvelWin const &) = default;
    ConnexionComposantQuorvelWin &operator=(ConnexionComposantQuorvelWin const &) = default;
    virtual ~ConnexionComposantQuorvelWin();

    // The executable exists in its folder.
    virtual bool ApplicationEstInstallay();
    // The component holds its single-instance object.
    virtual bool ApplicationEstEnExecution();
    // The folder that holds the executable.
    virtual UniChaine DonneDossierApplication(bool b32) = 0;
    // The component's launch state (0 here); a rise lets an opening wait go on.
    virtual int DonneEtatLancement();
    // The registered close message (silent or not).
    virtual unsigned DonneMessageFermeApplication(bool silencieux) = 0;
    // Starts the component unless it is open and usable (then brings it forward
    // when activer); a copy without a usable window is asked to quit first.
    // commeServeur puts "-activex" in front of the arguments; attendre waits
    // until it is usable; lever raises instead of answering false.
    virtual bool LanceApplication(bool commeServeur, bool attendre, bool lever, QList<QString> arguments,
                                  eTypeLancement type, bool activer);
    virtual void MetsEtatLancement(int etat);
    // Posts the quit message (when the window is found) and tests whether it
    // ended 48 times, 250 ms apart.
    virtual bool QuitterApplication();
    // Ends this user's copies of the executable of the component's folder
    // (SIGTERM, then SIGKILL); whether it no longer runs.
    virtual bool QuitterViolemmentApplication();
    // Attaches the running object to pilote, starting the component first when
    // lancer (commeServeur, type and activer go to LanceApplication). Without
    // lancer: false when it is not running. With lancer: raises the launch's
    // failure, or (0, 12) or (-1, 14), when no object is found.
    virtual bool RetourneServeurApplication(Pilote &pilote, bool lancer, bool commeServeur, eTypeLancement type,
                                            bool activer);

    // Waits until the component is usable (opening) or has ended (closing).
    bool AttendreActionSurApplication(eTypeActionApplication action, bool lever);
    // Running, with its window found.
    bool CommunicationCOMEstDisponible();
    // The private window (class and component name), 0 when none.
    IdFenetre DonneFenetreApplication();
    bool EstEnFermeture();
    // Sets (true) or clears (false) the closing mark of the component's window;
    // only a window this process publishes (registered below) can be marked.
    void MetsEtatEnFermeture(bool enFermeture);
    // Brings the window forward, posts the close message and waits up to the
    // delay for the end.
    bool QuitterApplicationAvecDelai(int64_t delaiMs, bool silencieux);
    bool NePlusUtiliser_QuitterApplicationRetrocompatibleAvecDelai(int64_t delaiMs);

    UniChaine const &DonneProgId() const { return monProgId; }
    UniChaine const &DonneClasseFenetre() const { return maClasseFenetre; }
    UniChaine const &DonneNomExecutable() const { return monNomExecutable; }
    UniChaine const &DonneNomComposant() const { return monNomComposant; }

    // The private windows this process publishes, so that its own link can set
    // their closing mark. Not owned; remove a window before destroying it.
    static void EnregistreFenetrePrivee(canal::PointFenetreCanal *fenetre);
    static void RetireFenetrePrivee(canal::PointFenetreCanal *fenetre);

protected:
    virtual void LeveExceptionSiApplicationPasAccessible();
    virtual void NePlusUtiliser_EnvoieFermeApplicationRetrocompatible();
    // The name behind DonneMessageFermeApplication, which the endpoints receive.
    virtual UniChaine DonneNomMessageFermeApplication(bool silencieux) = 0;
    // The folder of the executable that LanceApplication starts (by default
    // DonneDossierApplication).
    virtual UniChaine DonneDossierApplicationPourLancement(bool b32);
    // The folder with the executable's name; empty without a folder.
    UniChaine DonneDossierEtNomApplication(bool b32);

private:
    bool AttendreFermetureApplication(int64_t delaiMs);
    void EnregistreEchecConnexion();
    void EnvoieFermeApplication(bool silencieux);
    bool TrouveServeurSiDejaActif(Pilote &pilote);

    UniChaine monProgId;
    UniChaine maClasseFenetre;
    UniChaine monNomExecutable;
    UniChaine monNomComposant;
    UniChaine monNomMessageQuitter;
};

// Texts of the error reports, in the application's language, and the tool-launch
// progress marker the main program writes ("Installation", "EtatDernierLanceOutil"
// of the per-user product key; 0 when absent).
namespace _FinProtectionQuorvelWin {
LIBAPPCORE_EXPORT UniChaine DonneChaineErreur1();
LIBAPPCORE_EXPORT UniChaine DonneChaineErreur2();
LIBAPPCORE_EXPORT UniChaine DonneChaineErreur3();
LIBAPPCORE_EXPORT UniChaine DonneChaineErreurI();
// The note that sends the user to the FAQ of the maker's web site.
LIBAPPCORE_EXPORT UniChaine DonneChaineErreur();
LIBAPPCORE_EXPORT int DonneEtatLancement();
} // namespace _FinProtectionQuorvelWin

namespace _FinProtectionAgentVorlinkWin {
LIBAPPCORE_EXPORT UniChaine DonneChaineErreur1();
LIBAPPCORE_EXPORT UniChaine DonneChaineErreur2();
LIBAPPCORE_EXPORT UniChaine DonneChaineErreur3();
LIBAPPCORE_EXPORT UniChaine DonneChaineErreurI();
LIBAPPCORE_EXPORT UniChaine DonneChaineErreur();
} // namespace _FinProtectionAgentVorlinkWin
