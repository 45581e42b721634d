#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>

class ReceveurTrace;

namespace nbk {

// A thread object: subclasses give the body (Execute); Debute starts a new run of
// it on a new OS thread, AttendsLaFin joins that run. Failures are reported with
// std::system_error carrying the standard error codes (EAGAIN, EDEADLK).
//
// The destructor joins the current run, but by then a subclass's part is already
// gone: subclasses whose Execute may still be running call AttendsLaFin in their
// own destructor.
class DFil {
public:
    enum ePriorite : int32_t {
        eInchangee = 0,
        eInactive = 1,
        eLaPlusBasse = 2,
        eSousNormale = 3,
        eNormale = 4,
        eSurNormale = 5,
        eLaPlusHaute = 6,
        eTempsCritique = 7,
    };

    explicit DFil(int32_t ident);
    DFil(DFil const &) = delete;
    DFil &operator=(DFil const &) = delete;
    virtual ~DFil();

    // Waits for the thread of the current run to end and joins it; returns at once
    // when there is no run or it was already joined. From the run's own thread:
    // EDEADLK.
    virtual void AttendsLaFin();
    // Starts a new run after waiting for the previous one; EAGAIN when no thread
    // can be created (the object then has no run).
    virtual void Debute(ePriorite priorite = eInchangee);
    // Raises the finished flag; called after Execute returns.
    virtual void Termine();
    virtual void Execute() = 0;
    // The trace receiver for traces made on this thread; none here.
    virtual ReceveurTrace *PreteReceveurTrace();

    bool ATerminay() const;
    int32_t DonneIdent() const;

    // Sleeps secondes (single precision, truncated to whole milliseconds) on the
    // monotonic clock; zero, negative and sub-millisecond durations return at once.
    static void Dors(float secondes);
    // The DFil run by the calling Qt thread when that thread is a
    // PasserelleQT_QThread; null elsewhere, threads started by Debute included.
    static DFil *FilCourant();
    // Gives up the rest of the calling thread's time slice.
    static void LachePriorite();
    static int32_t NbProcesseurs();
    static int32_t NbProcesseursPhysiques();

private:
    struct Etat;
    std::unique_ptr<Etat> etat;
};

// Mix-in of a Qt thread class that runs a DFil, so that DFil::FilCourant finds it.
class PasserelleQT_QThread {
public:
    explicit PasserelleQT_QThread(DFil *fil = nullptr) : monFil(fil) {}
    virtual ~PasserelleQT_QThread() = default;

    DFil *monFil;
};

// A plain or recursive mutex. Locking a plain mutex again from its owner raises
// EDEADLK instead of blocking forever; a recursive one counts its levels (EAGAIN
// past 2^31 - 1); unlocking a mutex the caller does not hold raises EPERM.
class DMutex {
public:
    enum eTypeMutex : int32_t {
        eMutexSimple = 0,
        eMutexRecursif = 1,
    };

    explicit DMutex(eTypeMutex type = eMutexSimple);
    DMutex(DMutex const &) = delete;
    DMutex &operator=(DMutex const &) = delete;
    ~DMutex();

    void Verrouille();
    void Deverrouille();
    bool EssaieVerrouille();

    // Standard lockable names, so that the standard guards work too.
    void lock() { Verrouille(); }
    void unlock() { Deverrouille(); }
    bool try_lock() { return EssaieVerrouille(); }

private:
    struct Etat;
    // The state lives in the object rather than on the heap: mutexes are made
    // and destroyed with every sentence of a document, and a separate block
    // per mutex was an allocation and a cold free each time. The room is
    // checked against the state's size where the state is defined. 56 bytes:
    // a contended mutex given a cache line of its own (alignas(64)) leaves
    // room on it for one word that only its holders write.
    static constexpr std::size_t kTailleEtat = 56;
    Etat &E();
    alignas(8) unsigned char stockage[kTailleEtat];
};

// Locks at construction and unlocks at destruction; a null mutex does nothing.
class StVerrouilleDMutex {
public:
    explicit StVerrouilleDMutex(DMutex *m) : mutex(m)
    {
        if (mutex != nullptr)
            mutex->Verrouille();
    }
    ~StVerrouilleDMutex()
    {
        if (mutex != nullptr)
            mutex->Deverrouille();
    }
    StVerrouilleDMutex(StVerrouilleDMutex const &) = delete;
    StVerrouilleDMutex &operator=(StVerrouilleDMutex const &) = delete;

private:
    DMutex *mutex;
};

// Locks at construction; may be released early, once, by Deverrouille.
class StVerrouilleDMutexTemp {
public:
    explicit StVerrouilleDMutexTemp(DMutex *m) : mutex(m) { mutex->Verrouille(); }
    ~StVerrouilleDMutexTemp()
    {
        if (!libere)
            mutex->Deverrouille();
    }
    void Deverrouille()
    {
        if (!libere) {
            libere = true;
            mutex->Deverrouille();
        }
    }
    StVerrouilleDMutexTemp(StVerrouilleDMutexTemp const &) = delete;
    StVerrouilleDMutexTemp &operator=(StVerrouilleDMutexTemp const &) = delete;

private:
    DMutex *mutex;
    bool libere = false;
};

// A condition wait usable with any DMutex. A waiter notes the condition's state
// before it releases the caller's mutex and sleeps only while no wake-up came
// since, so that a wake-up sent between the release and the sleep is not lost.
// Waits may return without a wake-up: callers loop on their own condition. A
// wake-up sent while nobody waits costs an atomic read. A wake-up begun keeps
// the condition's state until it ends, so that a waiter woken otherwise
// (timeout, another notifier) may return and destroy the condition meanwhile.
// A waiter woken still uses the condition until it holds its mutex again:
// destroy it only when none is left.
class DCondAttente {
public:
    DCondAttente();
    DCondAttente(DCondAttente const &) = delete;
    DCondAttente &operator=(DCondAttente const &) = delete;
    ~DCondAttente();

    // m is held by the caller; one level of a recursive m is released and taken back.
    void Attends(DMutex &m);
    // As Attends, for at most secondes; false when the time ran out without a
    // wake-up. Zero or negative durations release and retake m without waiting.
    bool AttendsTemps(DMutex &m, float secondes);
    void ReveilUn();
    void ReveilTous();

private:
    struct Etat;
    // Made by the first wait, so that a condition nobody waits on (most of a
    // document's sentences) costs no allocation. The condition holds one
    // reference and each wake-up in progress another; the last one out frees
    // it.
    Etat &EtatPourAttendre();
    std::atomic<Etat *> etat{nullptr};
};

} // namespace nbk
