#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace nbk {

class FileOperations;

// A group of tasks run on a shared queue, whose waiter takes part in the work.
//
// The compiler queues work from tasks that already run on the same queue and
// waits for it there. On a pool with a bounded number of workers, plain waits
// could leave every worker blocked on tasks that no worker is left to run; here
// the waiting thread runs the group's queued tasks itself and only sleeps while
// the remaining ones are running on other threads, so the work always advances,
// even when the queue runs nothing at all.
//
// Tasks may add further tasks to their own group; Attends returns once none is
// queued or running. The first exception of a task is rethrown by Attends.
class GroupeTachesAidees {
public:
    using Tache = std::function<void()>;

    // Null: the queue is the global high-priority queue.
    explicit GroupeTachesAidees(FileOperations *file = nullptr);
    GroupeTachesAidees(GroupeTachesAidees const &) = delete;
    GroupeTachesAidees &operator=(GroupeTachesAidees const &) = delete;
    // Waits like Attends, without rethrowing.
    ~GroupeTachesAidees();

    void Ajoute(Tache tache);
    void Attends();

    // Runs f(0) to f(n - 1) on the queue, the calling thread helping, and returns
    // when all have run; rethrows the first exception.
    static void PourChaque(uint64_t n, std::function<void(uint64_t)> const &f, FileOperations *file = nullptr);

private:
    struct Etat;
    std::shared_ptr<Etat> etat;
    FileOperations *file;
};

} // namespace nbk
