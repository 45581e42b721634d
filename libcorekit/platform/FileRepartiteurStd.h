#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include "libcorekit/foundation/GestionnaireFils.h"
#include "libcorekit/strings/UniChaine.h"

// The engine under every operation queue. Mode 0 is serial: a thread of its own
// hands the blocks to the worker pool one at a time, in posting order, waiting for
// each to end. Any other mode is parallel: every block goes to the pool at once.
// A dispatcher marked as the main-thread one keeps its blocks in a list that its
// Qt subclass drains on the GUI thread.
//
// A block that is dropped (after the stop, or by the pool's shut-down) is
// destroyed without running; the synchronous forms then return instead of waiting
// for a run that will never come.
class DFileRepartiteurStd {
public:
    using Bloc = std::function<void()>;

    DFileRepartiteurStd(int mode, UniChaine const &nom);
    DFileRepartiteurStd(DFileRepartiteurStd const &) = delete;
    DFileRepartiteurStd &operator=(DFileRepartiteurStd const &) = delete;

    // Posts and returns at once.
    virtual void ExecuteAsynchrone(Bloc bloc);
    // Posts and returns when the block has run. On a serial dispatcher the block
    // does not wait its turn behind the queued ones.
    virtual void ExecuteSynchrone(Bloc bloc);
    // Runs the block after a delay; a plain dispatcher has no timers and drops it.
    virtual void ExecuteApresDelai(Bloc bloc, int millisecondes);
    // Stops: later posts are dropped; a serial dispatcher first runs the blocks
    // already queued. Blocks still in the main-thread list are destroyed unrun.
    virtual ~DFileRepartiteurStd();
    // Called after a block was added to the main-thread list.
    virtual void NotifieBlocPrincipal();

    // Runs f with 0 to n - 1, as n asynchronous blocks, and returns when all have
    // ended (at once when n <= 0). Not from a block of the same serial dispatcher.
    void ExecuteIteration(std::function<void(uint64_t)> const &f, int n);

    void MetsPriorite(ePriorite p) { priorite = p; }
    ePriorite DonnePriorite() const { return priorite; }
    void MetsFilPrincipal() { filPrincipal.store(true); }
    bool EstFilPrincipal() const { return filPrincipal.load(); }
    int DonneMode() const { return mode; }
    UniChaine DonneNom() const { return nom; }

protected:
    void TraitementFilSerial();
    // Adds to the main-thread list and notifies.
    void AjouteBlocPrincipal(Bloc bloc);
    // Takes the first block of the main-thread list; false when it is empty. reste
    // receives the number of blocks left.
    bool PrendsBlocPrincipal(Bloc &bloc, std::size_t &reste);
    std::size_t NbBlocsPrincipaux();
    bool Arrete() const { return arret.load(); }

private:
    void Poste(Bloc bloc);

    std::atomic<bool> arret{false};
    bool filPropre = false;
    int mode;
    ePriorite priorite = ePrioriteNormale;
    std::atomic<bool> filPrincipal{false};
    int32_t attente = 0;
    std::mutex mutex;
    std::condition_variable cond;
    std::thread filSerial;
    std::mutex verrouPrincipale;
    std::deque<Bloc> principale;
    std::mutex verrouSerial;
    std::deque<Bloc> serial;
    UniChaine const nom;
};
