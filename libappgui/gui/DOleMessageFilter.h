#pragma once

// The call policy of a graphical program on the local channel: while its GUI
// thread waits for a synchronous call, the channel asks this filter what to do
// with the calls that reach the thread's own servers, with a busy answer of the
// server called, and what to run of the thread's events meanwhile. One instance
// per process (Instance, LibereSingleton), installed as the GUI thread's call
// filter by EnregistreFiltre and removed by its destructor; GUI thread only.
//
//   - Incoming calls: answered busy when the override "Choix" /
//     "MessagePendingRetryLater" is "1" (refuse all), or while the thread is
//     running the handler of a call or a named message that another program
//     sent (unless "Choix" / "InSendMessage" is "0"); otherwise run.
//   - A busy answer to our call: retried at once during the retry window
//     (1000 ms after the call began), then every 101 ms until the mode's cancel
//     threshold, then cancelled; a rejection cancels at once.
//   - While the call waits: the posted repaints of the program's windows are
//     dispatched (never user input, timers or other posted events), and the wait
//     dialog is refreshed at most every 25 ms while work runs.
//   - The agent's progress frames: "AgentVorlinkPatienceSynchro_ProgressionInconnue"
//     turns the wait dialog's bar to indeterminate progress; the other four
//     progress names are registered and otherwise ignored, as are unknown ones.
//
// COM's call types, the posted thread message of accepted top-level calls and
// the COM identity of the object have no equivalent on the channel.

#include <cstdint>
#include <functional>
#include <thread>

#include <QJsonArray>
#include <QString>

#include "libappgui/ExportAppgui.h"
#include "libcorekit/platform/CanalLocal.h"

class QObject;

class LIBAPPGUI_EXPORT IDOleMessageFilter {
public:
    // The program's mode, which sets the cancel threshold (MetsMode).
    enum eTypeModeApplication : int {
        kModeQuorvel = 0,
        kModeConfiguration = 1,
        kMode2 = 2,
        kMode3 = 3,
        kMode4 = 4,
        kMode5 = 5,
        kMode6 = 6,
        kMode7 = 7,
        kMode8 = 8,
        kModeDefaut = 9,
    };

    // The instance, made on the first call (mode 9, not installed).
    static IDOleMessageFilter *Instance();
    // Destroys the instance (removing it as the thread's filter).
    static void LibereSingleton();

    // Stores the mode; 0 to 9 also set the delays (retry window 1000 ms and the
    // mode's cancel threshold), any other value keeps them.
    void MetsMode(eTypeModeApplication mode);
    eTypeModeApplication DonneMode() const { return monMode; }
    // True while the filter dispatches waiting events during a call: window code
    // ignores activations that arrive then.
    bool InhibeMessagesActivation() const { return monActivationInhibee; }

    virtual void MetsDelaisReessai(unsigned fenetreReessaiMs, unsigned seuilAnnulationMs) = 0;
    // Installs the object as the calling thread's call filter; whether it is.
    virtual bool EnregistreFiltre() = 0;
    virtual ~IDOleMessageFilter();
    // Non-zero only while waiting events are dispatched and one was.
    virtual int DonneMessageTraite() = 0;

    // The cancel threshold of a mode from 0 to 9; 0 for another value.
    static unsigned SeuilAnnulationDuMode(int mode);

protected:
    IDOleMessageFilter();
    IDOleMessageFilter(IDOleMessageFilter const &) = default;
    IDOleMessageFilter &operator=(IDOleMessageFilter const &) = default;

    bool monRefusTout = false;
    bool monRefusDansMessageEnvoye = true;
    eTypeModeApplication monMode = kModeDefaut;
    bool monActivationInhibee = false;

    static IDOleMessageFilter *monInstance;
};

class LIBAPPGUI_EXPORT DOleMessageFilter : public IDOleMessageFilter, public canal::FiltreAppelsCanal {
public:
    // The answers of HandleInComingCall and the rejection kinds of RetryRejectedCall.
    enum eReponseServeur : uint32_t { kServeurTraite = 0, kServeurRejete = 1, kServeurReessaiPlusTard = 2 };
    static constexpr uint32_t kAnnuleAppel = 0xFFFFFFFFu;

    DOleMessageFilter();
    DOleMessageFilter(DOleMessageFilter const &) = delete;
    DOleMessageFilter &operator=(DOleMessageFilter const &) = delete;
    ~DOleMessageFilter() override;

    void MetsDelaisReessai(unsigned fenetreReessaiMs, unsigned seuilAnnulationMs) override;
    bool EnregistreFiltre() override;
    int DonneMessageTraite() override { return monMessageTraite; }

    // Dispatches the thread's posted repaints and refreshes the wait dialog;
    // non-zero when something was dispatched.
    virtual int TraiteMessageEnAttente();

    // The policy itself (also what the channel's questions come down to).
    uint32_t HandleInComingCall() const;
    // 0xFFFFFFFF cancels, 1 retries at once, 101 retries after 101 ms.
    uint32_t RetryRejectedCall(uint32_t msEcoulees, uint32_t typeRejet) const;
    // Runs TraiteMessageEnAttente; always "wait without processing" (1).
    uint32_t MessagePending();

    unsigned DonneFenetreReessai() const { return maFenetreReessai; }
    unsigned DonneSeuilAnnulation() const { return monSeuilAnnulation; }
    bool EstEnregistre() const { return monEnregistre; }
    bool DonneRefusTout() const { return monRefusTout; }
    bool DonneRefusDansMessageEnvoye() const { return monRefusDansMessageEnvoye; }

    // The time since a rejected call began, as the policy reads it: the
    // channel's own count unless a test installs a stepped one (given the
    // channel's count). Empty puts the channel's back.
    using HorlogeReessai = std::function<int64_t(int64_t msCanal)>;
    static void MetsHorlogeReessai(HorlogeReessai horloge);

    // ---- The channel's call filter ----
    eAccueil AppelEntrant(InfoAppelEntrant const &appel) override;
    int64_t AppelRejete(int64_t msEcoulees) override;
    void MessageEnAttente() override;
    void Progression(QString const &nom, QJsonArray const &valeurs) override;

private:
    unsigned maFenetreReessai = 1000;
    unsigned monSeuilAnnulation = 4000;
    bool monEnregistre = false;
    int monMessageTraite = 0;
    int64_t monDernierRafraichissement = 0;
    std::thread::id monFil;
    QObject *monCompteurRepeints = nullptr;
};

// The window-message numbers of the agent's five progress messages, from the
// channel's table of registered messages.
namespace MessagesPatienceSynchroAgentVorlink {
LIBAPPGUI_EXPORT extern unsigned monMessageProgressionInconnue;
LIBAPPGUI_EXPORT extern unsigned monMessageMetsMax;
LIBAPPGUI_EXPORT extern unsigned monMessageProgression2;
LIBAPPGUI_EXPORT extern unsigned monMessageProgression1;
LIBAPPGUI_EXPORT extern unsigned monMessageProgressionAjout;
LIBAPPGUI_EXPORT void InitialiseMessagesPatienceSynchro();
// The registered names, in the order above.
LIBAPPGUI_EXPORT QString const &NomProgressionInconnue();
} // namespace MessagesPatienceSynchroAgentVorlink
