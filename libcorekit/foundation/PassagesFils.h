#pragma once

// Hand-overs between threads that ThreadSanitizer cannot see. Qt's event queues,
// semaphores and thread waits synchronise inside Qt's own libraries, which are
// not instrumented; these calls tell the sanitizer what those queues guarantee,
// so that its reports are about our code. They compile to nothing in other
// builds.

#if defined(__SANITIZE_THREAD__)
#define NBK_TSAN 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define NBK_TSAN 1
#endif
#endif

#ifdef NBK_TSAN
extern "C" void __tsan_acquire(void *addr);
extern "C" void __tsan_release(void *addr);
extern "C" void __tsan_ignore_thread_begin();
extern "C" void __tsan_ignore_thread_end();
#endif

namespace nbk::fils {

// Before handing data over through a queue or a wait: what the sender wrote so far
// is published under jeton. A jeton is never a mutex's address (nor an object's
// whose first member is a mutex): each unlock of that mutex replaces what was
// published there, and the receiver would miss the sender's writes.
inline void Remets([[maybe_unused]] void const *jeton)
{
#ifdef NBK_TSAN
    __tsan_release(const_cast<void *>(jeton));
#endif
}

// On the receiving side, before the data is read: what was published under jeton
// is seen.
inline void Recois([[maybe_unused]] void const *jeton)
{
#ifdef NBK_TSAN
    __tsan_acquire(const_cast<void *>(jeton));
#endif
}

// For a slot reached from another thread, or the body of a thread that another
// one waits for: receives what was published under arrivee on entry, publishes
// under retour what it wrote on exit.
class Passage {
public:
    Passage(void const *arrivee, void const *retour) : monRetour(retour) { Recois(arrivee); }
    ~Passage() { Remets(monRetour); }
    Passage(Passage const &) = delete;
    Passage &operator=(Passage const &) = delete;

private:
    void const *monRetour;
};

// Around a queued emit or invokeMethod towards another thread, and around making
// what it carries: the copies Qt's queue makes of the arguments (or of the
// functor) are written after any publication the sender can make, and read by
// the receiver before its slot starts, so they are left out of the sanitizer's
// record. Only for calls that always cross threads: a direct call would run the
// slot unchecked.
class SansSuivi {
public:
    SansSuivi()
    {
#ifdef NBK_TSAN
        __tsan_ignore_thread_begin();
#endif
    }
    ~SansSuivi()
    {
#ifdef NBK_TSAN
        __tsan_ignore_thread_end();
#endif
    }
    SansSuivi(SansSuivi const &) = delete;
    SansSuivi &operator=(SansSuivi const &) = delete;
};

} // namespace nbk::fils
