#pragma once

// What a correction session does with the threads of its host's pool. Its
// operations run one at a time, in the order posted, on a serial strand; when no
// operation waits, eight analyses run in parallel, each with its own analyser,
// until the work runs out or a new operation arrives; independent tasks (long
// requests that must not hold the strand) run beside them; and it stops for good
// on request. No turn keeps a pool thread for more than 100 ms before giving it
// back (an operation or a task that runs longer is never cut).
//
// It knows nothing of correction: its owner gives it the choice of the next
// parallel task, the lending of an analyser and its return, and a receiver of
// the failures of the work it runs. An operation, a task or a callback that
// throws is caught where it ran, its exception handed to the receiver, and the
// orchestrator's state stays consistent: an analysis always ends and gives its
// analyser back.
//
// Locks: the orchestrator's mutex is never held while an operation, a task or a
// callback runs. The blocking waits must not be called from a thread of the
// pool that runs this orchestrator's work. The destructor waits for nothing: the
// owner stops the orchestrator first (DemandeArretDefinitif, then
// AttendsArretDefinitif).
//
// Asio stays in the implementation: the pool and the awaitable are only named
// here.

#include <chrono>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>

#include "LibQuorvel/ExportQuorvel.h"

class AnalyseurML;

namespace boost::asio {
class thread_pool;
class any_io_executor;
template <typename T, typename Executor> class awaitable;
} // namespace boost::asio

namespace correcteur::async {

// The modes of an orchestrator, read and changed atomically.
enum class ModeExecution : uint8_t {
    Inactif = 0,             // nothing runs, nothing is queued
    Sequentiel = 1,          // operations are queued or running on the strand
    AnalysesParalleles = 2,  // the parallel analyses run
    TachesIndependantes = 3, // only independent tasks run
    ArretDemande = 4,        // a definitive stop was asked for; the running work finishes
    ArretDefinitif = 5,      // stopped for good
};

using Attente = boost::asio::awaitable<void, boost::asio::any_io_executor>;

class LIBQUORVEL_EXPORT CorrecteurAsyncOrchestrateur {
public:
    using Operation = std::function<void()>;
    // One piece of parallel work, run with the analysis's own analyser.
    using TacheParallele = std::function<Attente(AnalyseurML *)>;
    // The next parallel task; an empty one when there is none.
    using DonneTacheParallele = std::function<TacheParallele()>;
    using DonneAnalyseur = std::function<std::unique_ptr<AnalyseurML>()>;
    using RendsAnalyseur = std::function<void(std::unique_ptr<AnalyseurML>)>;
    using TacheIndependante = std::function<Attente()>;
    // The clock of the 100 ms turns; tests give one that counts calls.
    using Horloge = std::function<std::chrono::steady_clock::time_point()>;
    // Receives what an operation, a task or a callback threw.
    using RecepteurEchecs = std::function<void(std::exception_ptr)>;

    static constexpr int kNbAnalysesParalleles = 8;
    static constexpr std::chrono::nanoseconds kDureeTour{100'000'000};

    // Both strands on the pool; mode Inactif. An empty clock is the steady clock.
    CorrecteurAsyncOrchestrateur(boost::asio::thread_pool &bassinFils, DonneTacheParallele donneProchaineTache,
                                 DonneAnalyseur donneAnalyseur, RendsAnalyseur rendsAnalyseur,
                                 RecepteurEchecs recepteurEchecs = {}, Horloge horloge = {});
    CorrecteurAsyncOrchestrateur(CorrecteurAsyncOrchestrateur const &) = delete;
    CorrecteurAsyncOrchestrateur &operator=(CorrecteurAsyncOrchestrateur const &) = delete;
    // Destroys the operations left in the queue without running them.
    ~CorrecteurAsyncOrchestrateur();

    // Blocks until the mode is ArretDefinitif.
    void AttendsArretDefinitif();
    bool EstEnArretDefinitif() const;
    // Blocks until nothing runs (mode Inactif); returns at once after a
    // definitive stop, which never becomes Inactif again.
    void AttendsFinTraitements();
    ModeExecution DonneMode() const;

protected:
    // Queues the operation and starts a turn of the strand when needed. After a
    // stop was asked for, the operation is queued but never runs.
    void ExecuteOperationAsync(Operation operation);
    // Runs the task beside the strand when called from an operation (mode
    // Sequentiel); otherwise destroys it without running it.
    void ExecuteTacheIndependante(TacheIndependante tache);
    // Asks for the definitive stop: at once when idle, else when the running
    // work ends; the queued operations are dropped. A second request leaves the
    // stop as it is.
    void DemandeArretDefinitif();

    // Identities of the two strands, for the owner's state marker.
    void const *DonneFilSequentiel() const;
    void const *DonneFilCalculsIncrementaux() const;

public:
    struct Impl;

protected:
    std::unique_ptr<Impl> d;
};

} // namespace correcteur::async
