#pragma once

// Private to libnetkit and its tests: hand-overs between threads that
// ThreadSanitizer cannot see. Qt's event queues, semaphores and waits synchronise
// inside Qt's own libraries, which are not instrumented; these calls tell the
// sanitizer what those queues guarantee, so that its reports are about our code.
// They compile to nothing in other builds.

#if defined(__SANITIZE_THREAD__)
#define NETKIT_TSAN 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define NETKIT_TSAN 1
#endif
#endif

#ifdef NETKIT_TSAN
extern "C" void __tsan_acquire(void *addr);
extern "C" void __tsan_release(void *addr);
#endif

namespace netkit::interne {

// Before handing data over through a queue or a wait: what the sender wrote so far
// is published under jeton.
inline void Remets([[maybe_unused]] void const *jeton)
{
#ifdef NETKIT_TSAN
    __tsan_release(const_cast<void *>(jeton));
#endif
}

// On the receiving side, first thing: what was published under jeton is seen.
inline void Recois([[maybe_unused]] void const *jeton)
{
#ifdef NETKIT_TSAN
    __tsan_acquire(const_cast<void *>(jeton));
#endif
}

// For a slot reached from another thread: receives what was published for this
// thread on entry, publishes under retour what it wrote on exit (for a caller that
// waits on a blocking crossing).
class Passage {
public:
    Passage(void const *arrivee, void const *retour) : monRetour(retour) { Recois(arrivee); }
    ~Passage() { Remets(monRetour); }
    Passage(Passage const &) = delete;
    Passage &operator=(Passage const &) = delete;

private:
    void const *monRetour;
};

} // namespace netkit::interne
