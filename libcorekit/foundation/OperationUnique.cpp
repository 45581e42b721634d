/*
 * Implements the run-once guard with a double-checked flag: a lock-free test first, then a second
 * test under the mutex. Setting the flag after the block makes its writes visible to callers
 * taking the fast path.
 */
#include "libcorekit/foundation/OperationUnique.h"

namespace nbk {

OperationUnique::OperationUnique(OperationUnique const &autre)
{
    std::lock_guard verrou(autre.mutex);
    fait.store(autre.fait.load(std::memory_order_relaxed), std::memory_order_relaxed);
}

OperationUnique &OperationUnique::operator=(OperationUnique const &autre)
{
    if (this != &autre) {
        // The two mutexes are never held together, so crossed assignments between two guards
        // cannot deadlock.
        bool valeur;
        {
            std::lock_guard verrou(autre.mutex);
            valeur = autre.fait.load(std::memory_order_relaxed);
        }
        std::lock_guard verrou(mutex);
        fait.store(valeur, std::memory_order_release);
    }
    return *this;
}

// The block must not call the same guard: the mutex is not recursive.
void OperationUnique::operator()(std::function<void()> bloc)
{
    if (fait.load(std::memory_order_acquire))
        return;
    std::lock_guard verrou(mutex);
    if (!fait.load(std::memory_order_relaxed)) {
        bloc();
        fait.store(true, std::memory_order_release);
    }
}

void OperationUnique::Reinitialise()
{
    std::lock_guard verrou(mutex);
    fait.store(false, std::memory_order_release);
}

} // namespace nbk
