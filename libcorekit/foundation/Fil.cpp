#include "libcorekit/foundation/Fil.h"

#include <QThread>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <ctime>
#include <climits>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>

#include <linux/futex.h>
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

// The lock spins a little before it sleeps: the pool's workers and the sentences
// hold their mutexes for a few hundred instructions at a time, and a waiter put
// to sleep then costs a wake-up and a scheduling each time, which multiplies on
// a loaded machine.
struct DMutex::Etat {
    explicit Etat(bool r) : recursif(r)
    {
        pthread_mutexattr_t attributs;
        pthread_mutexattr_init(&attributs);
        pthread_mutexattr_settype(&attributs, PTHREAD_MUTEX_ADAPTIVE_NP);
        pthread_mutex_init(&mutex, &attributs);
        pthread_mutexattr_destroy(&attributs);
    }
    ~Etat() { pthread_mutex_destroy(&mutex); }
    Etat(Etat const &) = delete;
    Etat &operator=(Etat const &) = delete;

    pthread_mutex_t mutex;
    std::atomic<std::thread::id> proprietaire{};
    int32_t niveaux = 0;
    bool recursif = false;
};

DMutex::Etat &DMutex::E()
{
    return *std::launder(reinterpret_cast<Etat *>(stockage));
}

DMutex::DMutex(eTypeMutex type)
{
    static_assert(sizeof(Etat) <= kTailleEtat && alignof(Etat) <= 8, "DMutex's room no longer holds its state");
    new (stockage) Etat(type == eMutexRecursif);
}

DMutex::~DMutex()
{
    E().~Etat();
}

void DMutex::Verrouille()
{
    Etat &etat = E();
    auto const moi = std::this_thread::get_id();
    if (etat.proprietaire.load(std::memory_order_relaxed) == moi) {
        if (!etat.recursif)
            LanceErreurSysteme(EDEADLK, "DMutex: relocked by its owner");
        if (etat.niveaux == INT32_MAX)
            LanceErreurSysteme(EAGAIN, "DMutex: too many levels");
        ++etat.niveaux;
        return;
    }
    pthread_mutex_lock(&etat.mutex);
    etat.proprietaire.store(moi, std::memory_order_relaxed);
    etat.niveaux = 1;
}

void DMutex::Deverrouille()
{
    Etat &etat = E();
    if (etat.proprietaire.load(std::memory_order_relaxed) != std::this_thread::get_id())
        LanceErreurSysteme(EPERM, "DMutex: unlocked by a thread that does not hold it");
    if (--etat.niveaux == 0) {
        etat.proprietaire.store(std::thread::id(), std::memory_order_relaxed);
        pthread_mutex_unlock(&etat.mutex);
    }
}

bool DMutex::EssaieVerrouille()
{
    Etat &etat = E();
    auto const moi = std::this_thread::get_id();
    if (etat.proprietaire.load(std::memory_order_relaxed) == moi) {
        if (!etat.recursif || etat.niveaux == INT32_MAX)
            return false;
        ++etat.niveaux;
        return true;
    }
    if (pthread_mutex_trylock(&etat.mutex) != 0)
        return false;
    etat.proprietaire.store(moi, std::memory_order_relaxed);
    etat.niveaux = 1;
    return true;
}

// ---------------------------------------------------------------------------

// A wake-up raises a sequence number; a waiter reads it before it releases the
// caller's mutex and sleeps in the kernel only while it is unchanged, so that a
// wake-up sent between the release and the sleep is not lost. The thread woken
// then needs only the caller's mutex. Wake-ups count the waiters so that one
// sent while nobody waits is an atomic read: a waiter that released the
// caller's mutex before the notifier took it is counted (the count is read
// after that mutex's hand-over). Waiting on the kernel's word directly also
// keeps clear of the C library's condition variable, whose signals can be
// lost when notifiers race waiters that come and go.
//
// The state is made by the first waiter and published before it counts
// itself, both before it releases its mutex: a notifier that finds no state
// finds nobody waiting, exactly as one that finds the count at zero. Waiters
// that come first at once each make one, and the one that loses the exchange
// frees its own.
struct DCondAttente::Etat {
    std::atomic<uint32_t> sequence{0};
    std::atomic<int32_t> enAttente{0};
    // The condition's own reference and one per wake-up in progress.
    std::atomic<int32_t> references{1};
};

namespace {

static_assert(sizeof(std::atomic<uint32_t>) == sizeof(uint32_t) && std::atomic<uint32_t>::is_always_lock_free);

// Sleeps while the word still holds vue, for at most delai when given; false
// when the time ran out.
bool DortSurMot(std::atomic<uint32_t> &mot, uint32_t vue, timespec const *delai)
{
    long const r = syscall(SYS_futex, reinterpret_cast<uint32_t *>(&mot), FUTEX_WAIT_PRIVATE, vue, delai, nullptr, 0);
    return r == 0 || errno != ETIMEDOUT;
}

void ReveilleSurMot(std::atomic<uint32_t> &mot, int nombre)
{
    syscall(SYS_futex, reinterpret_cast<uint32_t *>(&mot), FUTEX_WAKE_PRIVATE, nombre, nullptr, nullptr, 0);
}

// Counts the caller among the waiters and reads the sequence, then releases its
// mutex; a caller that does not hold it gets its error uncounted.
template <class Etat> uint32_t Inscrit(Etat &e, DMutex &m)
{
    e.enAttente.fetch_add(1);
    uint32_t const vue = e.sequence.load();
    try {
        m.Deverrouille();
    } catch (...) {
        e.enAttente.fetch_sub(1);
        throw;
    }
    return vue;
}

// Gives a reference back; the last one frees the state.
template <class Etat> void Relache(Etat *e)
{
    if (e->references.fetch_sub(1, std::memory_order_acq_rel) == 1)
        delete e;
}

} // namespace

DCondAttente::DCondAttente() = default;

DCondAttente::~DCondAttente()
{
    if (Etat *e = etat.load(std::memory_order_acquire); e != nullptr)
        Relache(e);
}

DCondAttente::Etat &DCondAttente::EtatPourAttendre()
{
    Etat *e = etat.load(std::memory_order_acquire);
    if (e != nullptr)
        return *e;
    auto neuf = std::make_unique<Etat>();
    if (etat.compare_exchange_strong(e, neuf.get(), std::memory_order_acq_rel, std::memory_order_acquire))
        return *neuf.release();
    // Another waiter published its state first: e now holds it.
    return *e;
}

void DCondAttente::Attends(DMutex &m)
{
    Etat &e = EtatPourAttendre();
    uint32_t const vue = Inscrit(e, m);
    DortSurMot(e.sequence, vue, nullptr);
    e.enAttente.fetch_sub(1);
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
    timespec delai{};
    delai.tv_sec = static_cast<time_t>(ms / 1000);
    delai.tv_nsec = static_cast<long>(ms % 1000) * 1000000L;
    Etat &e = EtatPourAttendre();
    uint32_t const vue = Inscrit(e, m);
    bool const reveille = DortSurMot(e.sequence, vue, &delai);
    e.enAttente.fetch_sub(1);
    m.Verrouille();
    return reveille;
}

namespace {

// Raises the sequence and wakes up to nombre sleepers, holding a reference to
// the state while it does (a waiter woken otherwise may destroy the condition
// meanwhile).
template <class Etat> void Reveille(std::atomic<Etat *> const &etat, int nombre)
{
    Etat *const e = etat.load(std::memory_order_acquire);
    if (e == nullptr || e->enAttente.load() == 0)
        return;
    e->references.fetch_add(1, std::memory_order_relaxed);
    e->sequence.fetch_add(1);
    ReveilleSurMot(e->sequence, nombre);
    Relache(e);
}

} // namespace

void DCondAttente::ReveilUn()
{
    Reveille(etat, 1);
}

void DCondAttente::ReveilTous()
{
    Reveille(etat, INT_MAX);
}

} // namespace nbk
