#include "libparlance/text/VerrouLecteursRepartis.h"

#include <sched.h>
#include <time.h>

namespace rdico {

namespace {

// The slot of the running thread, the threads taking the slots in turn (more
// threads than slots share them: a slot counts its readers).
std::size_t CaseDuFil()
{
    static std::atomic<std::size_t> prochaine{0};
    thread_local std::size_t const c =
        prochaine.fetch_add(1, std::memory_order_relaxed) % VerrouLecteursRepartis::kCases;
    return c;
}

} // namespace

VerrouLecteursRepartis::VerrouLecteursRepartis()
{
    pthread_rwlockattr_t attributs;
    pthread_rwlockattr_init(&attributs);
    pthread_rwlockattr_setkind_np(&attributs, PTHREAD_RWLOCK_PREFER_WRITER_NONRECURSIVE_NP);
    pthread_rwlock_init(&verrou, &attributs);
    pthread_rwlockattr_destroy(&attributs);
}

VerrouLecteursRepartis::~VerrouLecteursRepartis()
{
    pthread_rwlock_destroy(&verrou);
}

VerrouLecteursRepartis::eLecture VerrouLecteursRepartis::lock_shared()
{
    // The count and the check are both sequentially consistent, as are the
    // writer's announcement and its reading of the counts: either the writer
    // sees this reader counted, or this reader sees the writer announced.
    std::atomic<uint32_t> &lecteurs = cases[CaseDuFil()].lecteurs;
    lecteurs.fetch_add(1, std::memory_order_seq_cst);
    if (!ecrivain.load(std::memory_order_seq_cst))
        return eLecture::Directe;
    lecteurs.fetch_sub(1, std::memory_order_release);
    pthread_rwlock_rdlock(&verrou);
    return eLecture::Verrou;
}

void VerrouLecteursRepartis::unlock_shared(eLecture lecture)
{
    if (lecture == eLecture::Directe)
        cases[CaseDuFil()].lecteurs.fetch_sub(1, std::memory_order_release);
    else
        pthread_rwlock_unlock(&verrou);
}

void VerrouLecteursRepartis::lock()
{
    pthread_rwlock_wrlock(&verrou);
    ecrivain.store(true, std::memory_order_seq_cst);
    // The readers already in hold a word's look-up or a listing: short
    // waits, then yields, then naps.
    for (Case &c : cases)
        for (unsigned essais = 0; c.lecteurs.load(std::memory_order_seq_cst) != 0; ++essais) {
            if (essais < 64)
                continue;
            if (essais < 256)
                sched_yield();
            else {
                timespec const pause{0, 50'000};
                nanosleep(&pause, nullptr);
            }
        }
}

void VerrouLecteursRepartis::unlock()
{
    ecrivain.store(false, std::memory_order_release);
    pthread_rwlock_unlock(&verrou);
}

} // namespace rdico
