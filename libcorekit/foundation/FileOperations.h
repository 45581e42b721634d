#pragma once

#include <QRunnable>

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>

#include "libcorekit/foundation/GestionnaireFils.h"
#include "libcorekit/strings/UniChaine.h"

class DFileRepartiteurStd;
class DFileRepartiteurQt;

namespace nbk {

class OperationUnique;

// A queue of blocks run in the background or on the GUI thread. The shared queues:
// Principale (blocks run on the thread of the Qt application, one after the
// other), and three global queues whose blocks run in parallel on the worker pool
// at high, normal or low priority. A queue built with a name is private: its
// blocks run one at a time, in launch order.
//
// A block must not let an exception escape.
class FileOperations {
public:
    using Bloc = std::function<void()>;

    explicit FileOperations(UniChaine const &nom);
    // Copies share the dispatcher, which the last of them deletes.
    FileOperations(FileOperations const &autre);
    FileOperations &operator=(FileOperations const &) = delete;
    // Later launches are dropped; a private queue first runs the blocks already
    // queued; blocks still in the main list or waiting for a timer are destroyed.
    virtual ~FileOperations();

    // Asynchronous launch.
    virtual void LanceBlocOperation(Bloc bloc);
    // Asynchronous launch after secondes (truncated to whole milliseconds).
    virtual void LanceBlocOperationApresTemps(double secondes, Bloc bloc);
    // Returns once the block has run (or was dropped). On a private or global
    // queue it goes straight to the pool, not behind the queued blocks. Never from
    // the GUI thread on Principale.
    virtual void LanceBlocOperationSync(Bloc bloc);
    // Runs bloc(0) to bloc(n - 1) as n asynchronous blocks and returns when all
    // have run.
    virtual void LanceBlocOperationNFois(uint64_t n, std::function<void(uint64_t)> bloc);

    static DFileRepartiteurQt *CreeGlobale(ePriorite p);
    static FileOperations *CreeGlobaleDeDefaut();
    static FileOperations *CreeGlobalePrioriteHaute();
    static FileOperations *CreeGlobalePrioriteBasse();
    static FileOperations *CreePrincipale();

    // The shared queues, created on first call; null after LibereTout.
    static FileOperations *GlobaleDeDefaut();
    static FileOperations *GlobalePrioriteHaute();
    static FileOperations *GlobalePrioriteBasse();
    static FileOperations *Principale();
    // At the very end of a program: deletes the default, high, low and main queues,
    // then shuts the worker pool down.
    static void LibereTout();

    DFileRepartiteurStd *DonneRepartiteur() const { return repartiteur.get(); }

protected:
    // A queue without dispatcher, for subclasses that run blocks themselves.
    FileOperations();
    explicit FileOperations(std::shared_ptr<DFileRepartiteurStd> r);

private:
    std::shared_ptr<DFileRepartiteurStd> repartiteur;
};

// An operation whose body is a virtual method. Not deleted by Qt after it runs.
class Operation : public QRunnable {
public:
    Operation();
    ~Operation() override;

    void run() override;
    virtual void Execute() = 0;

    // Launches Execute asynchronously on the queue. The operation must outlive it.
    void Lance(FileOperations *file);
    // Runs Execute on the calling thread, once for the guard.
    void LanceUneSeuleFois(OperationUnique *garde);
};

struct DGroupeRepartiteur;

// A group of blocks launched on queues, which can be awaited or followed by a
// notification. A block that throws counts as ended: its exception is kept (the
// first one) and counted. A block dropped by its queue counts as ended too.
class GroupeOperations {
public:
    using Bloc = std::function<void()>;

    GroupeOperations();
    GroupeOperations(GroupeOperations const &) = delete;
    GroupeOperations &operator=(GroupeOperations const &) = delete;
    // The shared state lives on while blocks or notifications are pending.
    virtual ~GroupeOperations();

    void AjouteOperationBloc(FileOperations *file, Bloc bloc);
    void AjouteOperation(FileOperations *file, Operation *operation);
    // Returns when no block of the group is pending.
    void AttendreLaFinDesOperations();
    // As above for at most delai milliseconds: false on time-out. A delai of 0 or
    // less does not wait.
    bool AttendreLaFinDesOperations(int64_t delai);
    // Runs bloc on the queue once no block is pending; returns at once.
    void AvertirOperationBlocALaFinDesOperations(FileOperations *file, Bloc bloc);
    void AvertirOperationALaFinDesOperations(FileOperations *file, Operation *operation);

    // Blocks of the group that let an exception escape, and the first exception.
    int32_t NbOperationsEchouees() const;
    std::exception_ptr DonnePremiereErreur() const;

private:
    std::shared_ptr<DGroupeRepartiteur> etat;
};

} // namespace nbk
