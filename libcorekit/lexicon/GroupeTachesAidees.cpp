/*
 * Keeps the group's tasks in a deque drained from two sides: helpers launched on the queue, and
 * the thread inside Attends. Both go through ExecuteUne, which runs one task and then lowers
 * nonFinies, the count Attends watches before it rethrows the first stored error. The state is
 * shared with the helpers, so one that starts after the group is gone still finds it.
 */
#include "libcorekit/lexicon/GroupeTachesAidees.h"

#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <utility>

#include "libcorekit/foundation/FileOperations.h"

namespace nbk {

struct GroupeTachesAidees::Etat {
    std::mutex verrou;
    std::condition_variable cond;
    std::deque<Tache> enAttente;
    uint64_t nonFinies = 0; // queued or running
    std::exception_ptr erreur;

    // Takes one queued task and runs it; false when none was queued.
    bool ExecuteUne()
    {
        Tache tache;
        {
            std::lock_guard l(verrou);
            if (enAttente.empty())
                return false;
            tache = std::move(enAttente.front());
            enAttente.pop_front();
        }
        std::exception_ptr e;
        try {
            tache();
        } catch (...) {
            e = std::current_exception();
        }
        // Destroys what the task captured before the count drops, since Attends may return right
        // after that and its caller may free what the captures refer to.
        tache = nullptr;
        {
            std::lock_guard l(verrou);
            if (e && !erreur)
                erreur = e;
            --nonFinies;
        }
        cond.notify_all();
        return true;
    }
};

GroupeTachesAidees::GroupeTachesAidees(FileOperations *f)
    : etat(std::make_shared<Etat>()), file(f ? f : FileOperations::GlobalePrioriteHaute())
{
}

GroupeTachesAidees::~GroupeTachesAidees()
{
    try {
        Attends();
    } catch (...) {
    }
}

void GroupeTachesAidees::Ajoute(Tache tache)
{
    {
        std::lock_guard l(etat->verrou);
        etat->enAttente.push_back(std::move(tache));
        ++etat->nonFinies;
    }
    etat->cond.notify_all();
    // One helper per task: it runs whichever task is still queued when it starts,
    // or nothing when the waiter got there first.
    if (file != nullptr) {
        std::shared_ptr<Etat> e = etat;
        file->LanceBlocOperation([e] { e->ExecuteUne(); });
    }
}

void GroupeTachesAidees::Attends()
{
    for (;;) {
        if (etat->ExecuteUne())
            continue;
        std::unique_lock l(etat->verrou);
        if (etat->nonFinies == 0)
            break;
        // A running task may add others, so the waiter wakes for new work as well as for the end.
        etat->cond.wait(l, [this] { return etat->nonFinies == 0 || !etat->enAttente.empty(); });
        if (etat->nonFinies == 0)
            break;
    }
    std::exception_ptr e;
    {
        std::lock_guard l(etat->verrou);
        // Taking the error out keeps a later Attends, such as the destructor's, from throwing it
        // again.
        e = std::exchange(etat->erreur, nullptr);
    }
    if (e)
        std::rethrow_exception(e);
}

void GroupeTachesAidees::PourChaque(uint64_t n, std::function<void(uint64_t)> const &f, FileOperations *file)
{
    if (n == 0)
        return;
    if (n == 1) {
        f(0);
        return;
    }
    GroupeTachesAidees groupe(file);
    // Capturing f by reference holds because the group waits before this function returns, even on
    // an exception.
    for (uint64_t i = 0; i < n; ++i)
        groupe.Ajoute([&f, i] { f(i); });
    groupe.Attends();
}

} // namespace nbk
