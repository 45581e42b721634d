#pragma once

// A reader-writer lock for data that every analysis worker reads and a user
// rarely changes (the personal dictionaries' stores, the registry of a
// context's dictionaries). A reader counts itself in a slot of its thread's
// own (a cache line of its own), then checks that no writer is in: readers on
// different cores write no line in common, where a pthread_rwlock's count is
// one line that every reader's hold and release take from the others. A
// writer first takes a pthread_rwlock exclusively (against other writers and
// the readers it sent there), announces itself, then waits for the slots to
// empty; a reader that finds a writer announced gives its slot back and waits
// on the pthread_rwlock, whose waiting writers go before new readers (glibc's
// default lets a stream of readers starve a writer).
//
// Not recursive: a thread that holds it shared and asks again while a writer
// waits would wait for itself. Its users keep a per-thread record of their
// holds and take it once.

#include <pthread.h>

#include <atomic>
#include <cstddef>
#include <cstdint>

#include "libparlance/ExportParlance.h"

namespace rdico {

class LIBPARLANCE_EXPORT VerrouLecteursRepartis {
public:
    // How a shared hold was taken, for its release.
    enum class eLecture : uint8_t { Directe, Verrou };

    VerrouLecteursRepartis();
    VerrouLecteursRepartis(VerrouLecteursRepartis const &) = delete;
    VerrouLecteursRepartis &operator=(VerrouLecteursRepartis const &) = delete;
    ~VerrouLecteursRepartis();
    void lock();
    void unlock();
    // The release must come from the thread that took the hold: the slot is
    // the thread's.
    eLecture lock_shared();
    void unlock_shared(eLecture lecture);

    static constexpr std::size_t kCases = 32;

private:
    struct alignas(64) Case {
        std::atomic<uint32_t> lecteurs{0};
    };

    // Read by every reader, written by writers only: a line of its own.
    alignas(64) std::atomic<bool> ecrivain{false};
    alignas(64) pthread_rwlock_t verrou;
    Case cases[kCases];
};

} // namespace rdico
