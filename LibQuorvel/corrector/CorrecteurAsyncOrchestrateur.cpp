/*
 * Alternates between a serial queue of operations and eight parallel analyses, and counts the
 * independent tasks that run beside them. A queued operation starts a turn on the strand; the turn
 * works through the queue, then hands over to the analyses, and the last analysis to end picks the
 * next mode from what is waiting. Mode, queue, counters and turn flag change under one mutex,
 * released while operations, tasks and analyser callbacks run. After a stop request, whichever
 * work ends last completes the stop and wakes the waiters.
 */
#include "LibQuorvel/corrector/CorrecteurAsyncOrchestrateur.h"

#include <utility>

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/defer.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/use_awaitable.hpp>

#include "LibQuorvel/corrector/CorrecteurAsyncOrchestrateur_p.h"
#include "libparlance/corrector/AnalyseurML.h"

namespace asio = boost::asio;

namespace correcteur::async {

namespace {
// The completion of spawned work: its outcome was already handled inside it.
constexpr auto kIgnoreIssue = [](std::exception_ptr) {};
} // namespace

CorrecteurAsyncOrchestrateur::Impl::Impl(asio::thread_pool &bassin, DonneTacheParallele donneTache,
                                         DonneAnalyseur donne, RendsAnalyseur rends, RecepteurEchecs echecs,
                                         Horloge h)
    : bassinFils(bassin), filSequentiel(asio::make_strand(bassin.get_executor())),
      filCalculsIncrementaux(asio::make_strand(bassin.get_executor())), donneProchaineTache(std::move(donneTache)),
      donneAnalyseur(std::move(donne)), rendsAnalyseur(std::move(rends)), recepteurEchecs(std::move(echecs)),
      horloge(h ? std::move(h) : Horloge([] { return std::chrono::steady_clock::now(); }))
{
}

CorrecteurAsyncOrchestrateur::CorrecteurAsyncOrchestrateur(asio::thread_pool &bassinFils,
                                                           DonneTacheParallele donneProchaineTache,
                                                           DonneAnalyseur donneAnalyseur,
                                                           RendsAnalyseur rendsAnalyseur,
                                                           RecepteurEchecs recepteurEchecs, Horloge horloge)
    : d(std::make_unique<Impl>(bassinFils, std::move(donneProchaineTache), std::move(donneAnalyseur),
                               std::move(rendsAnalyseur), std::move(recepteurEchecs), std::move(horloge)))
{
}

CorrecteurAsyncOrchestrateur::~CorrecteurAsyncOrchestrateur() = default;

// Called on pool threads with verrou released, so several threads may enter the receiver at once.
// Without a receiver the exception is dropped. Being noexcept, it lets its callers go on to their
// countdown.
void CorrecteurAsyncOrchestrateur::Impl::Rapporte(std::exception_ptr e) noexcept
{
    if (!recepteurEchecs)
        return;
    try {
        recepteurEchecs(std::move(e));
    } catch (...) {
        // The receiver's own failure has nowhere else to go.
    }
}

// Call with verrou held. tourEnCours is raised before the turn is queued, so a stop cannot
// complete while the handler still needs this object. asio::post never runs the handler inline, so
// the turn cannot try to take the mutex its caller still holds.
void CorrecteurAsyncOrchestrateur::Impl::PosteTour()
{
    tourEnCours = true;
    asio::post(filSequentiel, [this] { ExecuteProchaineTacheSequentielle(); });
}

void CorrecteurAsyncOrchestrateur::Impl::DiffereTour()
{
    tourEnCours = true;
    asio::defer(filSequentiel, [this] { ExecuteProchaineTacheSequentielle(); });
}

void CorrecteurAsyncOrchestrateur::ExecuteOperationAsync(Operation operation)
{
    // One lock covers the mode change, the push and the new number: otherwise the last analysis
    // could find the queue empty and go idle just before the operation is added.
    std::lock_guard l(d->verrou);
    bool demarre = false;
    ModeExecution attendu = ModeExecution::Inactif;
    // A failed exchange writes the real mode into attendu. In Sequentiel the turn already pending
    // will reach the operation; in AnalysesParalleles the last analysis to end posts the turn.
    if (d->mode.compare_exchange_strong(attendu, ModeExecution::Sequentiel))
        demarre = true;
    else if (attendu == ModeExecution::TachesIndependantes)
        demarre = d->mode.compare_exchange_strong(attendu, ModeExecution::Sequentiel);
    d->operations.push_back(std::move(operation));
    ++d->numeroOperation;
    if (demarre)
        d->PosteTour();
}

void CorrecteurAsyncOrchestrateur::Impl::ExecuteProchaineTacheSequentielle()
{
    std::unique_lock l(verrou);
    auto const debut = horloge();
    while (mode == ModeExecution::Sequentiel) {
        if (operations.empty()) {
            if (DemarreAnalysesParalleles(l))
                return;
            break;
        }
        // The limit is tested between operations only. With operations of 60 ms each, two run,
        // starting at 0 and 60 ms; at 120 ms the loop ends and the third waits for the next turn.
        if (horloge() - debut >= kDureeTour)
            break;
        // The emptied slot stays at the front until the operation has ended. The stop cannot clear
        // the queue meanwhile, because tourEnCours is still set, so pop_front below has an element
        // to remove.
        Operation operation = std::move(operations.front());
        l.unlock();
        try {
            if (operation)
                operation();
        } catch (...) {
            Rapporte(std::current_exception());
        }
        // Destroyed before the lock is taken again: what it captured may call back into this
        // object from a destructor, and verrou is not recursive.
        operation = nullptr;
        l.lock();
        operations.pop_front();
    }
    switch (mode.load()) {
    case ModeExecution::ArretDemande:
        tourEnCours = false;
        TermineArretSiPossible();
        break;
    case ModeExecution::Sequentiel:
        if (operations.empty()) {
            if (!DemarreAnalysesParalleles(l))
                tourEnCours = false;
            return;
        }
        // The turn's time is over: the other work of the pool goes first.
        DiffereTour();
        break;
    default:
        tourEnCours = false;
        break;
    }
}

bool CorrecteurAsyncOrchestrateur::Impl::DemarreAnalysesParalleles(std::unique_lock<std::mutex> &l)
{
    ModeExecution attendu = ModeExecution::Sequentiel;
    if (!mode.compare_exchange_strong(attendu, ModeExecution::AnalysesParalleles))
        return false;
    // Read under the lock, so an operation queued right after the unlock already makes the numbers
    // differ and ends the analyses.
    uint32_t const depart = numeroOperation;
    // All eight are counted before the first is spawned. If an early one ends at once, the
    // unspawned ones still hold the count up, so the mode cannot go idle during the loop.
    nbAnalysesParallelesEnCours = kNbAnalysesParalleles;
    tourEnCours = false;
    l.unlock();
    for (int i = 0; i < kNbAnalysesParalleles; ++i) {
        std::unique_ptr<AnalyseurML> analyseur;
        try {
            analyseur = donneAnalyseur();
        } catch (...) {
            Rapporte(std::current_exception());
            // An analysis that never started must still be counted down, or the count would not
            // reach zero and the waiters would stay blocked.
            ArreteUneAnalyseParallele(nullptr);
            continue;
        }
        asio::co_spawn(bassinFils.get_executor(), ExecuteAnalyseParallele(depart, std::move(analyseur)),
                       kIgnoreIssue);
    }
    return true;
}

// The analyses call this from several pool threads at once and without verrou, so the owner's
// callback has to do its own locking.
CorrecteurAsyncOrchestrateur::TacheParallele CorrecteurAsyncOrchestrateur::Impl::DonneProchaineTacheParallele()
{
    return donneProchaineTache ? donneProchaineTache() : TacheParallele();
}

Attente CorrecteurAsyncOrchestrateur::Impl::ExecuteAnalyseParallele(uint32_t numeroDepart,
                                                                   std::unique_ptr<AnalyseurML> analyseur)
{
    try {
        for (;;) {
            // Each turn starts behind the work already queued on the pool.
            co_await asio::post(bassinFils.get_executor(), asio::use_awaitable);
            auto const debut = horloge();
            bool peutContinuer = true;
            bool plusDeTache = false;
            while (numeroOperation == numeroDepart && horloge() - debut < kDureeTour) {
                TacheParallele tache = DonneProchaineTacheParallele();
                if (!tache) {
                    plusDeTache = true;
                    break;
                }
                // tache has to outlive the wait, since a lambda coroutine reads its captures from
                // the closure held in it.
                co_await tache(analyseur.get());
                tache = nullptr;
                {
                    // A stop request changes the mode but not numeroOperation, so the mode has to
                    // be checked as well.
                    std::lock_guard l(verrou);
                    peutContinuer = mode == ModeExecution::AnalysesParalleles;
                }
                if (!peutContinuer)
                    break;
            }
            if (plusDeTache || !peutContinuer || numeroOperation != numeroDepart)
                break;
        }
    } catch (...) {
        Rapporte(std::current_exception());
    }
    ArreteUneAnalyseParallele(std::move(analyseur));
}

void CorrecteurAsyncOrchestrateur::Impl::ArreteUneAnalyseParallele(std::unique_ptr<AnalyseurML> analyseur)
{
    // The analyser goes back before the countdown, because a completed stop lets the owner go
    // away, and its callback with it.
    if (analyseur) {
        try {
            rendsAnalyseur(std::move(analyseur));
        } catch (...) {
            Rapporte(std::current_exception());
        }
    }
    analyseur.reset();
    // Counted down under the lock: once the count is nought a waiter may end
    // the stop and destroy this object, so the lock is the last thing an
    // analysis touches.
    std::lock_guard l(verrou);
    // fetch_sub returns the count before the subtraction: seven analyses read 8 down to 2 and
    // leave, and the one that reads 1 picks the next mode. An exchange that fails below means that
    // a stop was requested.
    if (nbAnalysesParallelesEnCours.fetch_sub(1) != 1)
        return;
    ModeExecution attendu = ModeExecution::AnalysesParalleles;
    if (!operations.empty()) {
        if (mode.compare_exchange_strong(attendu, ModeExecution::Sequentiel))
            PosteTour();
        else
            TermineArretSiPossible();
    } else if (nbTachesIndependantesEnCours > 0) {
        if (!mode.compare_exchange_strong(attendu, ModeExecution::TachesIndependantes))
            TermineArretSiPossible();
    } else if (mode.compare_exchange_strong(attendu, ModeExecution::Inactif)) {
        condition.notify_all();
    } else {
        TermineArretSiPossible();
    }
}

void CorrecteurAsyncOrchestrateur::ExecuteTacheIndependante(TacheIndependante tache)
{
    {
        // The task is counted under the lock before it is spawned, so a stop requested in between
        // waits for it.
        std::lock_guard l(d->verrou);
        if (d->mode == ModeExecution::Sequentiel && tache) {
            ++d->nbTachesIndependantesEnCours;
        } else {
            tache = nullptr;
        }
    }
    if (tache)
        asio::co_spawn(d->bassinFils.get_executor(), d->ExecuteTacheIndependante(std::move(tache)), kIgnoreIssue);
}

Attente CorrecteurAsyncOrchestrateur::Impl::ExecuteTacheIndependante(TacheIndependante tache)
{
    try {
        // co_spawn may start the coroutine inline on a thread of the pool:
        // the operation that offered the task must not wait for it.
        co_await asio::post(bassinFils.get_executor(), asio::use_awaitable);
        co_await tache();
    } catch (...) {
        Rapporte(std::current_exception());
    }
    // Its captures are released before the countdown, after which the owner may be gone.
    tache = nullptr;
    ArreteUneTacheIndependante();
}

void CorrecteurAsyncOrchestrateur::Impl::ArreteUneTacheIndependante()
{
    std::lock_guard l(verrou);
    if (--nbTachesIndependantesEnCours != 0)
        return;
    // In Sequentiel or AnalysesParalleles the exchange fails and the mode stays, because the
    // strand or the last analysis will choose the next one.
    ModeExecution attendu = ModeExecution::TachesIndependantes;
    if (mode.compare_exchange_strong(attendu, ModeExecution::Inactif))
        condition.notify_all();
    else
        TermineArretSiPossible();
}

void CorrecteurAsyncOrchestrateur::Impl::TermineArretSiPossible()
{
    // Tested wherever a kind of work ends, so the last of turn, analyses and tasks completes the
    // stop and the earlier calls change nothing.
    if (mode == ModeExecution::ArretDemande && !tourEnCours && nbAnalysesParallelesEnCours == 0 &&
        nbTachesIndependantesEnCours == 0)
        DeclencheArretDefinitif();
}

void CorrecteurAsyncOrchestrateur::Impl::DeclencheArretDefinitif()
{
    // The dropped operations never run; what they hold goes with them.
    operations.clear();
    mode = ModeExecution::ArretDefinitif;
    condition.notify_all();
}

void CorrecteurAsyncOrchestrateur::DemandeArretDefinitif()
{
    std::lock_guard l(d->verrou);
    ModeExecution const avant = d->mode.load();
    if (avant == ModeExecution::ArretDemande || avant == ModeExecution::ArretDefinitif)
        return;
    d->mode = ModeExecution::ArretDemande;
    d->TermineArretSiPossible();
}

void CorrecteurAsyncOrchestrateur::AttendsArretDefinitif()
{
    std::unique_lock l(d->verrou);
    d->condition.wait(l, [this] { return d->mode == ModeExecution::ArretDefinitif; });
}

bool CorrecteurAsyncOrchestrateur::EstEnArretDefinitif() const
{
    std::lock_guard l(d->verrou);
    return d->mode == ModeExecution::ArretDefinitif;
}

void CorrecteurAsyncOrchestrateur::AttendsFinTraitements()
{
    std::unique_lock l(d->verrou);
    d->condition.wait(l, [this] {
        return d->mode == ModeExecution::Inactif || d->mode == ModeExecution::ArretDefinitif;
    });
}

ModeExecution CorrecteurAsyncOrchestrateur::DonneMode() const
{
    std::lock_guard l(d->verrou);
    return d->mode;
}

// The address serves as an identity and is valid only while this object lives.
void const *CorrecteurAsyncOrchestrateur::DonneFilSequentiel() const
{
    return &d->filSequentiel;
}

void const *CorrecteurAsyncOrchestrateur::DonneFilCalculsIncrementaux() const
{
    return &d->filCalculsIncrementaux;
}

} // namespace correcteur::async
