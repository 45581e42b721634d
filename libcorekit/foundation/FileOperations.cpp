/*
 * Queue calls are forwarded to a dispatcher held by shared pointer, and a queue without one drops
 * its blocks silently. A group keeps a count in a state shared with its blocks: adding a block
 * raises it, and a token held by the wrapped block lowers it once the block is destroyed. When the
 * count reaches 0, waiters are released and the end notifications parked in the state are launched
 * on their queues. Since blocks and notifications keep that state alive, the group object itself
 * may be destroyed before they finish.
 */
#include "libcorekit/foundation/FileOperations.h"

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <limits>
#include <mutex>
#include <utility>
#include <vector>

#include "libcorekit/foundation/FileRepartiteurQt.h"
#include "libcorekit/foundation/OperationUnique.h"

namespace nbk {

namespace {

// The shared queues, created on first use under their run-once guards and
// released by LibereTout (or at unload, when still held).
VariableParesseuse<FileOperations *> gGlobaleDeDefaut(
    [](std::unique_ptr<FileOperations> &p) { p.reset(FileOperations::CreeGlobaleDeDefaut()); });
VariableParesseuse<FileOperations *> gGlobalePrioriteBasse(
    [](std::unique_ptr<FileOperations> &p) { p.reset(FileOperations::CreeGlobalePrioriteBasse()); });
VariableParesseuse<FileOperations *> gGlobalePrioriteHaute(
    [](std::unique_ptr<FileOperations> &p) { p.reset(FileOperations::CreeGlobalePrioriteHaute()); });
VariableParesseuse<FileOperations *> gPrincipale(
    [](std::unique_ptr<FileOperations> &p) { p.reset(FileOperations::CreePrincipale()); });

} // namespace

// Mode 0 goes with named private queues; the global queues are built with mode 1.
FileOperations::FileOperations(UniChaine const &nom) : repartiteur(std::make_shared<DFileRepartiteurQt>(0, nom)) {}

FileOperations::FileOperations(FileOperations const &autre) : repartiteur(autre.repartiteur) {}

// Leaves the dispatcher null, so the launch methods do nothing unless a subclass overrides them.
FileOperations::FileOperations() = default;

FileOperations::FileOperations(std::shared_ptr<DFileRepartiteurStd> r) : repartiteur(std::move(r)) {}

FileOperations::~FileOperations() = default;

void FileOperations::LanceBlocOperation(Bloc bloc)
{
    if (repartiteur)
        repartiteur->ExecuteAsynchrone(std::move(bloc));
}

void FileOperations::LanceBlocOperationApresTemps(double secondes, Bloc bloc)
{
    if (!repartiteur)
        return;
    double ms = std::trunc(secondes * 1000.0);
    // Written as a negation so that NaN, for which every comparison is false, becomes 0 along with
    // negative delays. A delay of 0.0015 s gives 1.5, truncated to 1 ms.
    if (!(ms > 0.0))
        ms = 0.0;
    // Converting a double beyond the int range is undefined behaviour, so longer delays, infinity
    // included, are capped at 2147483647 ms, nearly 25 days.
    ms = std::min(ms, static_cast<double>(std::numeric_limits<int32_t>::max()));
    repartiteur->ExecuteApresDelai(std::move(bloc), static_cast<int>(ms));
}

void FileOperations::LanceBlocOperationSync(Bloc bloc)
{
    if (repartiteur)
        repartiteur->ExecuteSynchrone(std::move(bloc));
}

void FileOperations::LanceBlocOperationNFois(uint64_t n, std::function<void(uint64_t)> bloc)
{
    if (!repartiteur || n == 0)
        return;
    // Counts past the 32-bit range go by slices rather than being cut short.
    uint64_t const tranche = static_cast<uint64_t>(std::numeric_limits<int32_t>::max());
    // With n = 3000000000, the first slice runs 2147483647 blocks and the second 852516353, whose
    // local index 0 is shifted to 2147483647. The shifting lambda borrows bloc by reference, which
    // relies on ExecuteIteration returning only after its blocks have run.
    for (uint64_t debut = 0; debut < n; debut += tranche) {
        uint64_t const nb = std::min(tranche, n - debut);
        if (debut == 0)
            repartiteur->ExecuteIteration(bloc, static_cast<int>(nb));
        else
            repartiteur->ExecuteIteration([&bloc, debut](uint64_t i) { bloc(debut + i); }, static_cast<int>(nb));
    }
}

// The caller owns the returned dispatcher; the creators below hand it straight to a shared
// pointer. The priority number ends the name, which tells the global queues apart.
DFileRepartiteurQt *FileOperations::CreeGlobale(ePriorite p)
{
    auto *r = new DFileRepartiteurQt(1, UniChaine(std::u16string_view(u"FileGlob")) +
                                            UniChaine::DepuisNombre(static_cast<int>(p), 10, 0, true, false));
    r->MetsPriorite(p);
    return r;
}

FileOperations *FileOperations::CreeGlobaleDeDefaut()
{
    return new FileOperations(std::shared_ptr<DFileRepartiteurStd>(CreeGlobale(ePrioriteNormale)));
}

FileOperations *FileOperations::CreeGlobalePrioriteHaute()
{
    return new FileOperations(std::shared_ptr<DFileRepartiteurStd>(CreeGlobale(ePrioriteHaute)));
}

FileOperations *FileOperations::CreeGlobalePrioriteBasse()
{
    return new FileOperations(std::shared_ptr<DFileRepartiteurStd>(CreeGlobale(ePrioriteBasse)));
}

FileOperations *FileOperations::CreePrincipale()
{
    return new FileOperations(std::shared_ptr<DFileRepartiteurStd>(DFileRepartiteurQt::CreeRepartiteurPrincipal()));
}

FileOperations *FileOperations::GlobaleDeDefaut()
{
    return gGlobaleDeDefaut.Donne();
}

FileOperations *FileOperations::GlobalePrioriteHaute()
{
    return gGlobalePrioriteHaute.Donne();
}

FileOperations *FileOperations::GlobalePrioriteBasse()
{
    return gGlobalePrioriteBasse.Donne();
}

FileOperations *FileOperations::Principale()
{
    return gPrincipale.Donne();
}

// The queues go before the worker pool that runs their blocks. Only the queues' own references are
// dropped here: a copy of a shared queue still keeps its dispatcher alive.
void FileOperations::LibereTout()
{
    gGlobaleDeDefaut.Libere();
    gGlobalePrioriteHaute.Libere();
    gGlobalePrioriteBasse.Libere();
    gPrincipale.Libere();
    DGestionnaireFils::LibereInstance();
}

// ---------------------------------------------------------------------------

Operation::Operation()
{
    setAutoDelete(false);
}

Operation::~Operation() = default;

void Operation::run()
{
    Execute();
}

void Operation::Lance(FileOperations *file)
{
    if (file != nullptr)
        file->LanceBlocOperation([this] { Execute(); });
}

// With a null guard Execute is not run at all, rather than run unguarded.
void Operation::LanceUneSeuleFois(OperationUnique *garde)
{
    if (garde != nullptr)
        (*garde)([this] { Execute(); });
}

// ---------------------------------------------------------------------------

struct DGroupeRepartiteur {
    // Guards all the fields below; blocks are launched and run only after it is released.
    std::mutex verrou;
    std::condition_variable cond;
    int32_t compte = 0;
    // Raised each time the count comes down to 0: a waiter returns once it moved,
    // even if new blocks were added meanwhile.
    uint64_t generation = 0;
    // Notifications that found blocks still pending. The queue is a plain pointer, so it must
    // still exist when the count reaches 0.
    std::vector<std::pair<FileOperations *, GroupeOperations::Bloc>> avis;
    int32_t echecs = 0;
    std::exception_ptr premiereErreur;

    // Called while the failing block still holds its token, so the error is recorded before the
    // count comes down and a waiter released by that block sees it.
    void NoteErreur(std::exception_ptr e)
    {
        std::lock_guard l(verrou);
        ++echecs;
        if (!premiereErreur)
            premiereErreur = std::move(e);
    }

    void Termine()
    {
        // The parked notifications are swapped out and launched after the lock is released,
        // because a launch may run or destroy a block whose code takes this same lock.
        std::vector<std::pair<FileOperations *, GroupeOperations::Bloc>> aLancer;
        {
            std::lock_guard l(verrou);
            // With two blocks pending, the first to end only takes the count from 2 to 1; the
            // second takes it to 0, moves the generation and collects the notifications.
            if (--compte == 0) {
                ++generation;
                aLancer.swap(avis);
            }
        }
        cond.notify_all();
        // These go out as bare blocks, without a second Verifie, so blocks added to the group
        // since then no longer hold them back.
        for (auto &[file, bloc] : aLancer)
            file->LanceBlocOperation(std::move(bloc));
    }

    // The end notification's check, run on its queue.
    void Verifie(FileOperations *file, GroupeOperations::Bloc bloc)
    {
        {
            std::lock_guard l(verrou);
            if (compte != 0) {
                avis.emplace_back(file, std::move(bloc));
                return;
            }
        }
        // Run outside the lock, so that the notification may itself add blocks to the group.
        if (bloc)
            bloc();
    }
};

namespace {

// Ends one block of a group when the last copy of the block goes, whether it ran
// or was dropped by its queue.
struct JetonGroupe {
    std::shared_ptr<DGroupeRepartiteur> etat;

    explicit JetonGroupe(std::shared_ptr<DGroupeRepartiteur> e) : etat(std::move(e)) {}
    JetonGroupe(JetonGroupe const &) = delete;
    JetonGroupe &operator=(JetonGroupe const &) = delete;
    ~JetonGroupe() { etat->Termine(); }
};

} // namespace

GroupeOperations::GroupeOperations() : etat(std::make_shared<DGroupeRepartiteur>()) {}

GroupeOperations::~GroupeOperations() = default;

void GroupeOperations::AjouteOperationBloc(FileOperations *file, Bloc bloc)
{
    {
        // Counted before the launch: otherwise a wait made right after this call could find 0 and
        // return too early.
        std::lock_guard l(etat->verrou);
        ++etat->compte;
    }
    // Copies of a std::function share this one token, so the count comes down once however often
    // the queue copies the block.
    auto jeton = std::make_shared<JetonGroupe>(etat);
    Bloc enveloppe = [b = std::move(bloc), jeton] {
        try {
            if (b)
                b();
        } catch (...) {
            jeton->etat->NoteErreur(std::current_exception());
        }
    };
    // Leaves the envelope as the only holder, so the block ends as soon as the queue lets go of
    // it. With a null file, the envelope dies on return and the count comes back down.
    jeton.reset();
    if (file != nullptr)
        file->LanceBlocOperation(std::move(enveloppe));
}

// The operation is not owned: it must live until its block has run.
void GroupeOperations::AjouteOperation(FileOperations *file, Operation *operation)
{
    AjouteOperationBloc(file, [operation] { operation->Execute(); });
}

void GroupeOperations::AttendreLaFinDesOperations()
{
    std::unique_lock l(etat->verrou);
    if (etat->compte == 0)
        return;
    // If the count goes 1, 0, 1 before the waiter wakes, testing the count would keep it asleep;
    // the generation has moved, say from 4 to 5, and lets it return.
    uint64_t const generation = etat->generation;
    etat->cond.wait(l, [&] { return etat->generation != generation; });
}

bool GroupeOperations::AttendreLaFinDesOperations(int64_t delai)
{
    std::unique_lock l(etat->verrou);
    if (etat->compte == 0)
        return true;
    // Tested after the count, so a delay of 0 serves as a poll: true when nothing is pending,
    // false otherwise.
    if (delai <= 0)
        return false;
    uint64_t const generation = etat->generation;
    return etat->cond.wait_for(l, std::chrono::milliseconds(delai), [&] { return etat->generation != generation; });
}

void GroupeOperations::AvertirOperationBlocALaFinDesOperations(FileOperations *file, Bloc bloc)
{
    if (file == nullptr)
        return;
    auto e = etat;
    // The count is examined when the queue reaches this check, not now: blocks added in between
    // delay the notification too. The copied pointer keeps the state alive until then.
    file->LanceBlocOperation([e, file, b = std::move(bloc)] { e->Verifie(file, b); });
}

void GroupeOperations::AvertirOperationALaFinDesOperations(FileOperations *file, Operation *operation)
{
    AvertirOperationBlocALaFinDesOperations(file, [operation] { operation->Execute(); });
}

// The figure may still rise while blocks are pending; it is settled for the blocks covered by a
// completed wait.
int32_t GroupeOperations::NbOperationsEchouees() const
{
    std::lock_guard l(etat->verrou);
    return etat->echecs;
}

// Null as long as no block has thrown.
std::exception_ptr GroupeOperations::DonnePremiereErreur() const
{
    std::lock_guard l(etat->verrou);
    return etat->premiereErreur;
}

} // namespace nbk
