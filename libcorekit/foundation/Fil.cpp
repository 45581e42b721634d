#include "libcorekit/foundation/Fil.h"

#include <QThread>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>

#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace nbk {

namespace {

[[noreturn]] void LanceErreurSysteme(int code, char const *quoi)
{
    throw std::system_error(code, std::generic_category(), quoi);
}

// Durations in seconds become whole milliseconds, computed in single precision.
int64_t EnMillisecondes(float secondes)
{
    float const ms = secondes * 1000.0f;
    if (!(ms >= 1.0f))
        return 0;
    if (ms >= 9.0e15f)
        return INT64_C(9000000000000000);
    return static_cast<int64_t>(ms);
}

// Gives the calling thread the scheduling that a start priority asks for. A new
// thread can always be lowered; raising it needs privileges and is tried only.
void AppliquePriorite(DFil::ePriorite priorite)
{
    if (priorite < DFil::eInactive || priorite > DFil::eTempsCritique)
        return;
    if (priorite == DFil::eInactive) {
        sched_param param{};
        param.sched_priority = 0;
        pthread_setschedparam(pthread_self(), SCHED_IDLE, &param);
        return;
    }
    static int const ecarts[] = {0, 0, 10, 5, 0, -5, -10, -20};
    pid_t const tid = static_cast<pid_t>(syscall(SYS_gettid));
    errno = 0;
    int base = getpriority(PRIO_PROCESS, static_cast<id_t>(tid));
    if (base == -1 && errno != 0)
        return;
    int nice = base + ecarts[priorite];
    nice = nice < -20 ? -20 : (nice > 19 ? 19 : nice);
    if (nice != base)
        setpriority(PRIO_PROCESS, static_cast<id_t>(tid), nice);
}

} // namespace

// One run of a DFil: the OS thread and the lock that serialises its joins. The id
// is the default id once the thread has been joined; it is written by the
// starter and by the thread itself, so that a join from the thread's own body is
// recognised without taking the join lock (held by a joiner waiting for it).
struct Execution {
    std::mutex jointure;
    std::thread fil;
    std::atomic<std::thread::id> id{};
};

struct DFil::Etat {
    int32_t ident = 0;
    std::atomic<bool> termine{false};
    std::mutex verrou;
    std::shared_ptr<Execution> execution;

    std::shared_ptr<Execution> Courante()
    {
        std::lock_guard l(verrou);
        return execution;
    }
};

namespace {

void Joins(Execution &ex)
{
    if (ex.id.load() == std::this_thread::get_id())
        LanceErreurSysteme(EDEADLK, "DFil: join of its own thread");
    std::lock_guard l(ex.jointure);
    if (ex.id.load() == std::thread::id())
        return;
    ex.fil.join();
    ex.id.store(std::thread::id());
}

} // namespace

DFil::DFil(int32_t ident) : etat(std::make_unique<Etat>())
{
    etat->ident = ident;
}

DFil::~DFil()
{
    auto ex = etat->Courante();
    if (!ex)
        return;
    if (ex->id.load() == std::this_thread::get_id()) {
        // Destroyed by its own body: nobody is left to join the thread.
        std::lock_guard l(ex->jointure);
        ex->fil.detach();
        ex->id.store(std::thread::id());
        return;
    }
    std::lock_guard l(ex->jointure);
    if (ex->id.load() == std::thread::id())
        return;
    ex->fil.join();
    ex->id.store(std::thread::id());
}

void DFil::AttendsLaFin()
{
    if (auto ex = etat->Courante())
        Joins(*ex);
}

void DFil::Debute(ePriorite priorite)
{
    // The previous body ends before the flag is cleared, so that its Termine cannot
    // mark the new run finished.
    AttendsLaFin();
    etat->termine.store(false);
    auto ex = std::make_shared<Execution>();
    // Published before the thread starts, so that its own body finds its run; a
    // joiner meanwhile waits on the join lock until the thread exists.
    std::lock_guard l(ex->jointure);
    {
        std::lock_guard le(etat->verrou);
        etat->execution = ex;
    }
    try {
        Execution *brut = ex.get();
        ex->fil = std::thread([this, priorite, brut] {
            brut->id.store(std::this_thread::get_id());
            AppliquePriorite(priorite);
            Execute();
            Termine();
        });
    } catch (std::system_error const &) {
        std::lock_guard le(etat->verrou);
        etat->execution.reset();
        LanceErreurSysteme(EAGAIN, "DFil: thread creation");
    }
    ex->id.store(ex->fil.get_id());
}

void DFil::Termine()
{
    etat->termine.store(true);
}

ReceveurTrace *DFil::PreteReceveurTrace()
{
    return nullptr;
}

bool DFil::ATerminay() const
{
    return etat->termine.load();
}

int32_t DFil::DonneIdent() const
{
    return etat->ident;
}

void DFil::Dors(float secondes)
{
    int64_t const ms = EnMillisecondes(secondes);
    if (ms <= 0)
        return;
    auto const fin = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < fin)
        std::this_thread::sleep_until(fin);
}

DFil *DFil::FilCourant()
{
    auto *passerelle = dynamic_cast<PasserelleQT_QThread *>(QThread::currentThread());
    return passerelle != nullptr ? passerelle->monFil : nullptr;
}

void DFil::LachePriorite()
{
    std::this_thread::yield();
}

int32_t DFil::NbProcesseurs()
{
    unsigned const n = std::thread::hardware_concurrency();
    return n == 0 ? 1 : static_cast<int32_t>(n);
}

int32_t DFil::NbProcesseursPhysiques()
{
    return NbProcesseurs();
}

// ---------------------------------------------------------------------------

struct DMutex::Etat {
    bool recursif = false;
    std::mutex mutex;
    std::atomic<std::thread::id> proprietaire{};
    int32_t niveaux = 0;
};

DMutex::DMutex(eTypeMutex type) : etat(std::make_unique<Etat>())
{
    etat->recursif = type == eMutexRecursif;
}

DMutex::~DMutex() = default;

void DMutex::Verrouille()
{
    auto const moi = std::this_thread::get_id();
    if (etat->proprietaire.load(std::memory_order_relaxed) == moi) {
        if (!etat->recursif)
            LanceErreurSysteme(EDEADLK, "DMutex: relocked by its owner");
        if (etat->niveaux == INT32_MAX)
            LanceErreurSysteme(EAGAIN, "DMutex: too many levels");
        ++etat->niveaux;
        return;
    }
    etat->mutex.lock();
    etat->proprietaire.store(moi, std::memory_order_relaxed);
    etat->niveaux = 1;
}

void DMutex::Deverrouille()
{
    if (etat->proprietaire.load(std::memory_order_relaxed) != std::this_thread::get_id())
        LanceErreurSysteme(EPERM, "DMutex: unlocked by a thread that does not hold it");
    if (--etat->niveaux == 0) {
        etat->proprietaire.store(std::thread::id(), std::memory_order_relaxed);
        etat->mutex.unlock();
    }
}

bool DMutex::EssaieVerrouille()
{
    auto const moi = std::this_thread::get_id();
    if (etat->proprietaire.load(std::memory_order_relaxed) == moi) {
        if (!etat->recursif || etat->niveaux == INT32_MAX)
            return false;
        ++etat->niveaux;
        return true;
    }
    if (!etat->mutex.try_lock())
        return false;
    etat->proprietaire.store(moi, std::memory_order_relaxed);
    etat->niveaux = 1;
    return true;
}

// ---------------------------------------------------------------------------

// The waiters register under the internal mutex before they release the caller's;
// a wake-up takes that mutex once, so that each waiter counted is then inside its
// wait, and notifies after releasing it, so that the thread woken does not block
// on it at once. A wake-up with nobody counted does nothing: a waiter that
// released the caller's mutex before the notifier took it is counted (the count
// is read after that mutex's hand-over).
struct DCondAttente::Etat {
    std::mutex interne;
    std::condition_variable cond;
    std::atomic<int32_t> enAttente{0};
};

namespace {

// Counts the caller among the waiters, then releases its mutex; a caller that
// does not hold it gets its error uncounted.
template <class Etat> void Inscrit(Etat &e, DMutex &m)
{
    e.enAttente.fetch_add(1, std::memory_order_relaxed);
    try {
        m.Deverrouille();
    } catch (...) {
        e.enAttente.fetch_sub(1, std::memory_order_relaxed);
        throw;
    }
}

} // namespace

DCondAttente::DCondAttente() : etat(std::make_shared<Etat>()) {}

DCondAttente::~DCondAttente() = default;

void DCondAttente::Attends(DMutex &m)
{
    Etat &e = *etat;
    std::unique_lock l(e.interne);
    Inscrit(e, m);
    e.cond.wait(l);
    e.enAttente.fetch_sub(1, std::memory_order_relaxed);
    l.unlock();
    m.Verrouille();
}

bool DCondAttente::AttendsTemps(DMutex &m, float secondes)
{
    int64_t const ms = EnMillisecondes(secondes);
    if (ms <= 0) {
        m.Deverrouille();
        m.Verrouille();
        return false;
    }
    Etat &e = *etat;
    std::unique_lock l(e.interne);
    Inscrit(e, m);
    bool const reveille = e.cond.wait_for(l, std::chrono::milliseconds(ms)) == std::cv_status::no_timeout;
    e.enAttente.fetch_sub(1, std::memory_order_relaxed);
    l.unlock();
    m.Verrouille();
    return reveille;
}

void DCondAttente::ReveilUn()
{
    if (etat->enAttente.load(std::memory_order_relaxed) == 0)
        return;
    std::shared_ptr<Etat> const e = etat;
    { std::lock_guard l(e->interne); }
    e->cond.notify_one();
}

void DCondAttente::ReveilTous()
{
    if (etat->enAttente.load(std::memory_order_relaxed) == 0)
        return;
    std::shared_ptr<Etat> const e = etat;
    { std::lock_guard l(e->interne); }
    e->cond.notify_all();
}

} // namespace nbk
