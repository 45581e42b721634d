#pragma once

// The pool of analysis worker threads, one for the whole process (Commun),
// serving the task schedulers of every corrector controller. Its workers take
// the next task of the controller served first in a queue of controllers that
// may have work, run it without the pool's mutex, and end it under the mutex.
// The pool's mutex also guards every scheduler (CtrlTachesAnalyse), which
// drives the pool: starting an analysis creates the workers when there are
// none and queues its controller.
//
// The number of workers is fixed when they are created: the fixed number when
// one was set (libparlance::MetsNbAnalyseursFixe), else the override
// "MultiFil"/"NbFil" of the override file, else one on a terminal server, else
// one per processor; never fewer than one, so that a queued analysis is always
// served. Of them, a number is allowed to work at once, which follows the
// single-thread preference and how far the analysis runs ahead of the user.
//
// The process's pool is built on first use and released at unload; when
// workers are still running then, it is left in place for them (stop them
// first: ArreteFils, which library finalisation calls). Other pools (tests)
// stop their workers when destroyed.
//
// A client's end-of-tasks notice (ClientCorr::FinTachesAnalyse) comes on a
// worker thread once the pool's mutex is released, so the client may call the
// scheduler back; it must not wait there for its own analysis to end, nor
// destroy its controller.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "libcorekit/foundation/Fil.h"
#include "libcorekit/foundation/ListeT.h"
#include "libparlance/ExportParlance.h"

class CtrlCorr;
class CtrlTachesAnalyse;
class PhraseImpl;
enum eTacheAnalyse : int32_t;
class FilTravailleurAnalyse;
struct TacheAnalyse;

// Threads kept parked for the work a controller shares out while no worker
// runs its tasks (CtrlFilsAnalyse::PartageTravail): a long text's take and the
// release of its results would otherwise create and join threads each time,
// paying their creation, their late start and the end of their malloc arenas.
// One job at a time: a job asked while another runs, or from inside a job
// (on the caller or on a helper), is refused and the caller does without.
// Helpers are made on demand, up to the capacity, and stay until the group
// is destroyed, which wakes and joins them.
class LIBPARLANCE_EXPORT GroupeAidesPartage {
public:
    explicit GroupeAidesPartage(std::size_t capacite);
    GroupeAidesPartage(GroupeAidesPartage const &) = delete;
    GroupeAidesPartage &operator=(GroupeAidesPartage const &) = delete;
    ~GroupeAidesPartage();

    // The process's group, of CtrlFilsAnalyse::kCapaciteFils - 1 helpers, never
    // destroyed (controllers released at exit may still share work out).
    static GroupeAidesPartage &Commun();
    // The calling thread is running a job's share, on any group.
    static bool DansUnPartage();

    // Runs travaille(0) on the calling thread and travaille(k) on helpers
    // 1 <= k < nbFils (fewer when the system refuses a thread or the capacity
    // is lower), each helper that wakes while the caller's share runs; returns
    // once every helper that began is done. A helper that wakes later leaves
    // the job alone, so travaille must share its work out itself (each call
    // taking the next item) and must not expect every k. False, and nothing
    // run, when the group is busy with another job or the calling thread is
    // running a share. The first exception of a helper's travaille is thrown
    // again after the others; the caller's own propagates the same way.
    bool Partage(std::size_t nbFils, std::function<void(std::size_t fil)> const &travaille);

    // The helpers made so far.
    std::size_t NbAides() const;

private:
    void Boucle(std::size_t numeroAide);

    std::size_t const capacite;
    mutable std::mutex mutex;
    // The parked helpers wait here for a job.
    std::condition_variable condTravail;
    // The caller waits here for the helpers still running its job.
    std::condition_variable condFini;
    std::vector<std::thread> aides;
    std::function<void(std::size_t)> const *travail = nullptr;
    // Counts the jobs given: each helper joins a job once.
    uint64_t numeroTravail = 0;
    // Helpers 1 to this number may join the current job.
    std::size_t nbAidesVoulus = 0;
    std::size_t actifs = 0;
    // The current job takes helpers until the caller's share is done.
    bool ouvert = false;
    bool occupe = false;
    bool arret = false;
    std::exception_ptr erreurAide;
};

class LIBPARLANCE_EXPORT CtrlFilsAnalyse {
public:
    // What the pool asks of its surroundings when it sizes itself: whether the
    // process runs on a terminal server (by default the platform routine's
    // answer) and whether language-model data are being put in cache (by
    // default the n-gram models' own warming flag).
    struct Sondes {
        std::function<bool()> estTerminalServer;
        std::function<bool()> metEnCacheModeles;
    };

    static constexpr int32_t kIdentFil = 1035;
    static constexpr uint64_t kCapaciteFils = 16;

    CtrlFilsAnalyse();
    CtrlFilsAnalyse(CtrlFilsAnalyse const &) = delete;
    CtrlFilsAnalyse &operator=(CtrlFilsAnalyse const &) = delete;
    // Stops the workers.
    ~CtrlFilsAnalyse();

    static CtrlFilsAnalyse *Commun();
    // The calling thread is one of a pool's workers: other workers may be
    // preparing the sentences around the one it works on.
    static bool EstFilTravailleur();

    // Stops the workers after their current task and waits for them; the next
    // start of an analysis creates new ones, sized anew. Those waiting for an
    // analysis's end return at once, the analysis unfinished.
    void ArreteFils();
    // Taken into account the next time the workers are created; below 1, not
    // fixed.
    void MetsNbAnalyseursFixe(int32_t nb);
    // Stores the single-thread preference; with workers, one is allowed to
    // work from now on, whatever the preference, until the next start.
    void MetsAnalyseurMonofil(bool monofil);
    // Replaces the probes; an empty one keeps its default. Call while no
    // worker exists.
    void MetsSondes(Sondes sondes);

    // ---- State, each read under the mutex ----
    int32_t NbFils() const;
    uint64_t CapaciteFils() const;
    int32_t NbFilsAutorises() const;
    int32_t NbFilsTravaillant() const;
    int32_t NbAnalyseursFixe() const;
    // How many workers the next analysis may have at once: those allowed when
    // they exist, else as many as their creation would make (one when the
    // single-thread preference holds).
    int32_t NbFilsPrevus(bool monofilDemande) const;
    // Runs f(i, fil) for every i below n on nbFils threads, the caller's
    // (fil 0) among them, each taking the next i in order; fil is the
    // thread's number, below nbFils, for what a thread keeps of its own. The
    // first exception, in the order of i, is thrown again once every thread
    // is done. For a controller's own work while no worker runs its tasks
    // (a long text taken), not for the analysis. The threads are the kept
    // helpers of GroupeAidesPartage::Commun(); when it is busy with another
    // job they are made for the call, and a call from inside a share runs on
    // its thread alone.
    static void PartageTravail(std::size_t n, std::size_t nbFils,
                               std::function<void(std::size_t i, std::size_t fil)> const &f);
    bool EstMonofil() const;
    // The start priority of each worker, in order.
    std::vector<nbk::DFil::ePriorite> DonnePriorites() const;
    // The controllers queued, the one served first last.
    std::vector<CtrlCorr *> DonneFileCtrl() const;
    CtrlCorr *DonneCtrlPrioritaire() const;

private:
    friend class CtrlTachesAnalyse;
    friend class FilTravailleurAnalyse;

    // ---- With the mutex held ----
    void CreeFils(CtrlCorr const &ctrl);
    int32_t CalculeNbFils() const;
    void MetsNbFilsActifs(int32_t nb);
    void AjouteCtrlCorr(CtrlTachesAnalyse &taches);
    bool FilTientTacheDe_(CtrlCorr const &ctrl) const;
    // A worker runs that kind of task on the sentence.
    bool FilTientTache_(PhraseImpl const &phrase, eTacheAnalyse type) const;
    // Ends a task through its controller, then wakes those waiting for the
    // controller's end, or queues the controller again when the task made new
    // work ready (unless enFile is false: a caller stepping through the tasks
    // on its own thread keeps them to itself). True when the client is to be
    // told that every task is done.
    bool TermineTache_(CtrlTachesAnalyse &taches, TacheAnalyse &tache, bool enFile = true);

    // ---- Workers ----
    // Ends the worker's last task first, when it ran one (taches, its
    // scheduler, and finie, the task). When the client is to be told that
    // every task is done, aNotifier receives the controller and nothing more
    // happens: the worker tells it once the mutex is released, still holding
    // the task, and calls again. Otherwise the next task for the worker,
    // waiting for one; false when the pool stops.
    bool PrendsTache(FilTravailleurAnalyse &fil, CtrlTachesAnalyse *taches, TacheAnalyse &finie,
                     CtrlCorr *&aNotifier);
    bool EstTerminalServer() const;
    bool MetEnCacheModeles() const;
    // Outside the mutex: the client's end-of-tasks notice.
    static void NotifieFinTaches(CtrlCorr &ctrl);

    // Every worker takes it once a task: the workers waiting for it read its
    // cache line over and over, so it has that line to itself and the
    // holder's writes to the state below do not have to take it back.
    alignas(64) mutable nbk::DMutex mutex;
    alignas(64) nbk::ListeT<FilTravailleurAnalyse *> fils;
    nbk::DCondAttente condTravail;
    nbk::DCondAttente condFilLibere;
    nbk::DCondAttente condFinAnalyse;
    // The tail (last element) is served first.
    nbk::ListeT<CtrlTachesAnalyse *> file;
    CtrlTachesAnalyse *prioritaire = nullptr;
    bool monofil = false;
    // Written under the mutex; the number of workers and the number allowed are
    // also compared without it, to leave early when nothing changes.
    std::atomic<int32_t> nbFils{0};
    std::atomic<int32_t> nbFilsAutorises{0};
    int32_t nbAnalyseursFixe = 0;
    int32_t nbFilsTravaillant = 0;
    bool arret = false;
    // Counts the stops begun: a wait for an analysis's end gives up when one
    // begins, since the stopped workers will not finish it.
    uint64_t nbArrets = 0;
    Sondes sondes;
    // One stop at a time: a stop joins the workers without the pool's mutex.
    std::mutex mutexArret;
};
