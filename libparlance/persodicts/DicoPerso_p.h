#pragma once

// Internal to libparlance and its tests; other libraries and the modules must
// not use it: the steps of a personal dictionary's pair save, at which a test
// may stop the program to check what a crash leaves on disk.

#include "libparlance/ExportParlance.h"

namespace rdico {

enum class eEtapeEnregistrementDicoPerso : int {
    TemporaireBinaireEcrit = 1,
    TemporaireXMLEcrit = 2,
    BinaireRenomme = 3,
    XMLRenomme = 4,
};

// Called at each step of every pair save of the process (null: none, the
// default). Tests only.
using CrochetEnregistrementDicoPerso = void (*)(eEtapeEnregistrementDicoPerso etape);
LIBPARLANCE_TEST_EXPORT void MetsCrochetEnregistrementDicoPerso(CrochetEnregistrementDicoPerso crochet);

} // namespace rdico

#include <pthread.h>

#include <atomic>
#include <cstddef>
#include <cstdint>

namespace rdico {

class RechercheDicoPerso;

// A reader-writer lock for a store that every analysis worker reads for each
// word and a user rarely changes. A reader counts itself in a slot of its
// thread's own (a cache line of its own), then checks that no writer is in:
// readers on different cores write no line in common, where a
// pthread_rwlock's count is one line that every reader's hold and release
// take from the others. A writer first takes a pthread_rwlock exclusively
// (against other writers and the readers it sent there), announces itself,
// then waits for the slots to empty; a reader that finds a writer announced
// gives its slot back and waits on the pthread_rwlock, whose waiting writers
// go before new readers (glibc's default lets a stream of readers starve a
// writer).
class LIBPARLANCE_TEST_EXPORT VerrouDicoPerso {
public:
    // How a shared hold was taken, for its release.
    enum class eLecture : uint8_t { Directe, Verrou };

    VerrouDicoPerso();
    VerrouDicoPerso(VerrouDicoPerso const &) = delete;
    VerrouDicoPerso &operator=(VerrouDicoPerso const &) = delete;
    ~VerrouDicoPerso();
    void lock();
    void unlock();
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

// The hold of one store's lock by the running thread. A thread that already
// holds the store (a search inside a search, a delegate reading the dictionary
// from a notification, the word states of a save) does not lock it again: a
// waiting writer would otherwise keep it behind its own hold. Taking the lock
// exclusively while holding it shared would wait for itself: it throws
// nbk::exceptions::OperationInvalide instead.
class PriseDicoPerso {
public:
    enum eMode { kLecture, kEcriture };
    PriseDicoPerso(RechercheDicoPerso const &dico, VerrouDicoPerso &verrou, eMode mode);
    PriseDicoPerso(PriseDicoPerso const &) = delete;
    PriseDicoPerso &operator=(PriseDicoPerso const &) = delete;
    ~PriseDicoPerso();
    // Gives the hold up early (nothing when it was not this object's).
    void Relache();

private:
    RechercheDicoPerso const *dico;
    VerrouDicoPerso *verrou = nullptr;
    eMode mode;
    VerrouDicoPerso::eLecture lecture = VerrouDicoPerso::eLecture::Verrou;
};

} // namespace rdico
