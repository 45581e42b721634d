// The orchestrator alone, with plain callbacks and counters: no engine.

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include <boost/asio/awaitable.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/thread_pool.hpp>
#include <gtest/gtest.h>

#include "LibQuorvel/corrector/CorrecteurAsyncOrchestrateur.h"
#include "libparlance/corrector/AnalyseurML.h"

namespace {

using namespace std::chrono_literals;
using correcteur::async::Attente;
using correcteur::async::CorrecteurAsyncOrchestrateur;
using correcteur::async::ModeExecution;

// Waits for a condition with a deadline, so that a fault fails instead of hanging.
template <class F> bool AttendsQue(F condition, std::chrono::seconds delai = 20s)
{
    // The deadline uses the real steady clock, not the counted one. The condition is tested before
    // the deadline, so it is tried at least once even with a zero delay.
    auto const fin = std::chrono::steady_clock::now() + delai;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > fin)
            return false;
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

// A clock that moves on by a step at every reading: turns end after a count of
// readings, never by sleeping.
struct HorlogeComptee {
    // Shared, so that copies of the clock advance one count: the orchestrator receives a copy, and
    // its readings may come from several threads.
    std::shared_ptr<std::atomic<int64_t>> ms = std::make_shared<std::atomic<int64_t>>(0);
    int64_t pas = 1;
    std::chrono::steady_clock::time_point operator()() const
    {
        // fetch_add gives the value before the step, so with pas = 30 the readings are 0, 30, 60
        // and so on.
        return std::chrono::steady_clock::time_point(std::chrono::milliseconds(ms->fetch_add(pas)));
    }
};

// An orchestrator whose parallel tasks are counters: nbTaches tasks, each of
// which runs travail (on the pool) and counts itself.
class Orchestrateur : public CorrecteurAsyncOrchestrateur {
public:
    // Held by shared_ptr and captured by each callback, so it lives as long as any callback or
    // task that still uses it. Tests set travail and tachesRestantes, then read the counters.
    struct Etat {
        std::atomic<int> tachesRestantes{0};
        std::atomic<int> tachesFaites{0};
        std::atomic<int> tachesEnCours{0};
        std::atomic<int> analyseursCrees{0};
        std::atomic<int> analyseursPretes{0};
        std::atomic<int> maxAnalyseursPretes{0};
        std::atomic<int> echecs{0};
        std::function<void()> travail;
        // Guards bassin and rendus, which pool threads change when they borrow or give back an
        // analyser. The counters are atomic and do without it.
        std::mutex mutex;
        std::vector<std::unique_ptr<AnalyseurML>> bassin;
        std::vector<AnalyseurML *> rendus;
    };

    // The base is built before the member etat, so the callbacks take their own copies of e first,
    // and only then is e moved into the member. The callbacks supply, in order, a task, an
    // analyser, its return and the handling of a failure.
    explicit Orchestrateur(boost::asio::thread_pool &pool, std::shared_ptr<Etat> e = std::make_shared<Etat>(),
                           Horloge horloge = {})
        : CorrecteurAsyncOrchestrateur(
              pool, [e] { return DonneTache(e); },
              [e] {
                  int const n = ++e->analyseursPretes;
                  int m = e->maxAnalyseursPretes;
                  // Raises the recorded maximum without a lock. A failed exchange reloads m: if n
                  // is 3 and another thread has just stored 4, the loop stops and leaves 4 in
                  // place.
                  while (n > m && !e->maxAnalyseursPretes.compare_exchange_weak(m, n)) {
                  }
                  std::lock_guard l(e->mutex);
                  // An analyser is made only when none is free, so analyseursCrees shows how well
                  // they are reused from one analysis or run to the next.
                  if (e->bassin.empty()) {
                      ++e->analyseursCrees;
                      return std::make_unique<AnalyseurML>();
                  }
                  auto a = std::move(e->bassin.back());
                  e->bassin.pop_back();
                  return a;
              },
              [e](std::unique_ptr<AnalyseurML> a) {
                  --e->analyseursPretes;
                  std::lock_guard l(e->mutex);
                  // The address is noted before the move, after which a is null.
                  e->rendus.push_back(a.get());
                  e->bassin.push_back(std::move(a));
              },
              [e](std::exception_ptr) { ++e->echecs; }, std::move(horloge)),
          etat(std::move(e))
    {
    }
    // Stops and waits here, while the derived part still exists, so that no work outlives it. A
    // test may already have stopped the orchestrator itself; asking again does no harm.
    ~Orchestrateur()
    {
        DemandeArretDefinitif();
        AttendsArretDefinitif();
    }

    static TacheParallele DonneTache(std::shared_ptr<Etat> const &e)
    {
        // fetch_sub gives the old count: with one task left it returns 1 and the task is handed
        // out; the next call gets 0, restores the count and returns an empty function, meaning no
        // more work. Several threads may push the count below zero for a moment, which the test
        // for <= 0 allows.
        if (e->tachesRestantes.fetch_sub(1) <= 0) {
            ++e->tachesRestantes;
            return {};
        }
        return [e](AnalyseurML *) -> Attente { return Execute(e); };
    }
    // Takes the state by value so that the coroutine's own frame keeps it alive, whatever becomes
    // of the function object that started it.
    static Attente Execute(std::shared_ptr<Etat> e)
    {
        ++e->tachesEnCours;
        if (e->travail)
            e->travail();
        --e->tachesEnCours;
        // Reached only if travail did not throw, so tachesFaites counts the tasks that completed.
        ++e->tachesFaites;
        co_return;
    }

    using CorrecteurAsyncOrchestrateur::DemandeArretDefinitif;
    using CorrecteurAsyncOrchestrateur::ExecuteOperationAsync;
    using CorrecteurAsyncOrchestrateur::ExecuteTacheIndependante;

    std::shared_ptr<Etat> etat;
};

// With no work running, the stop is complete at once, without passing through a visible
// ArretDemande.
TEST(Orchestrateur, InactifSArreteAussitot)
{
    boost::asio::thread_pool pool(2);
    Orchestrateur o(pool);
    EXPECT_EQ(o.DonneMode(), ModeExecution::Inactif);
    o.DemandeArretDefinitif();
    EXPECT_EQ(o.DonneMode(), ModeExecution::ArretDefinitif);
    o.AttendsArretDefinitif();
    EXPECT_TRUE(o.EstEnArretDefinitif());
    // A second request leaves the stop as it is; the wait for idleness returns.
    o.DemandeArretDefinitif();
    EXPECT_EQ(o.DonneMode(), ModeExecution::ArretDefinitif);
    o.AttendsFinTraitements();
    // Queued after the stop: never runs.
    std::atomic<bool> execute{false};
    o.ExecuteOperationAsync([&] { execute = true; });
    // Leaves time for an operation wrongly accepted to show itself; a stopped orchestrator offers
    // nothing to wait on for work it has refused.
    std::this_thread::sleep_for(20ms);
    EXPECT_FALSE(execute);
}

// Three sessions share four threads. Operations of one session must neither overlap nor change
// order, though different sessions may run side by side.
TEST(Orchestrateur, OperationsDansLOrdreUneAUneDePlusieursSessions)
{
    boost::asio::thread_pool pool(4);
    std::vector<std::unique_ptr<Orchestrateur>> sessions;
    for (int i = 0; i < 3; ++i)
        sessions.push_back(std::make_unique<Orchestrateur>(pool));
    // ordre has no lock: it relies on the very rule under test, and dedans reveals a breach, since
    // an operation entering while another is inside finds it non-zero.
    struct Trace {
        std::atomic<int> dedans{0};
        std::atomic<bool> chevauchement{false};
        std::vector<int> ordre;
    };
    // Sized once and for all: the operations keep references to its elements, and the atomics
    // inside make a Trace impossible to move.
    std::vector<Trace> traces(sessions.size());
    for (int n = 0; n < 200; ++n)
        for (std::size_t s = 0; s < sessions.size(); ++s)
            sessions[s]->ExecuteOperationAsync([&t = traces[s], n] {
                if (t.dedans++ != 0)
                    t.chevauchement = true;
                // Operations 0, 50, 100 and 150 linger for 2 ms, which gives a second thread time
                // to enter if nothing prevents it.
                if (n % 50 == 0)
                    std::this_thread::sleep_for(2ms);
                t.ordre.push_back(n);
                --t.dedans;
            });
    for (auto &s : sessions)
        s->AttendsFinTraitements();
    for (Trace &t : traces) {
        EXPECT_FALSE(t.chevauchement);
        ASSERT_EQ(t.ordre.size(), 200u);
        for (int n = 0; n < 200; ++n)
            EXPECT_EQ(t.ordre[static_cast<std::size_t>(n)], n);
    }
}

TEST(Orchestrateur, HuitAnalysesJusquAuBoutPuisInactif)
{
    boost::asio::thread_pool pool(3);
    Orchestrateur o(pool);
    // Set before the operation is queued: once that empty operation is done, the orchestrator
    // looks for tasks and goes on until there are none.
    o.etat->tachesRestantes = 500;
    o.ExecuteOperationAsync([] {});
    o.AttendsFinTraitements();
    EXPECT_EQ(o.DonneMode(), ModeExecution::Inactif);
    EXPECT_EQ(o.etat->tachesFaites, 500);
    EXPECT_EQ(o.etat->analyseursPretes, 0);
    // Eight analyses start, each with an analyser; one that ends before the
    // next has started hands its analyser on, so at most eight are made.
    int const crees = o.etat->analyseursCrees;
    EXPECT_GE(crees, 1);
    EXPECT_LE(crees, 8);
    EXPECT_LE(o.etat->maxAnalyseursPretes, 8);
    // A second run reuses the analysers made for the first.
    o.etat->tachesRestantes = 20;
    o.ExecuteOperationAsync([] {});
    o.AttendsFinTraitements();
    EXPECT_LE(o.etat->analyseursCrees, 8);
    EXPECT_GE(o.etat->analyseursCrees, crees);
    // 500 tasks from the first run and 20 from the second: none lost, none run twice.
    EXPECT_EQ(o.etat->tachesFaites, 520);
}

TEST(Orchestrateur, UneOperationPrendLaMainSurLesAnalyses)
{
    boost::asio::thread_pool pool(4);
    Orchestrateur o(pool);
    // A pause in each task keeps the 400 tasks going long enough for the operation to arrive in
    // their midst.
    o.etat->travail = [] { std::this_thread::sleep_for(1ms); };
    o.etat->tachesRestantes = 400;
    o.ExecuteOperationAsync([] {});
    ASSERT_TRUE(AttendsQue([&] { return o.etat->tachesFaites > 10; }));
    // Starts at -1 so that the expected 0 cannot be mistaken for an operation that never ran.
    std::atomic<int> enCoursPendantOperation{-1};
    std::atomic<ModeExecution> modePendant{ModeExecution::Inactif};
    o.ExecuteOperationAsync([&] {
        // Must read 0: the operation begins only once the tasks under way have ended, and no new
        // one starts beside it.
        enCoursPendantOperation = o.etat->tachesEnCours.load();
        modePendant = o.DonneMode();
    });
    o.AttendsFinTraitements();
    EXPECT_EQ(enCoursPendantOperation, 0);
    EXPECT_EQ(modePendant, ModeExecution::Sequentiel);
    // The interrupted analyses resume afterwards and finish all their tasks.
    EXPECT_EQ(o.etat->tachesFaites, 400);
}

TEST(Orchestrateur, TourDeMilleOperationsRendLeFilApresCentMs)
{
    // One thread: what the pool runs between two turns shows where the first
    // turn gave the strand back.
    boost::asio::thread_pool pool(1);
    HorlogeComptee horloge; // 1 ms per reading
    Orchestrateur o(pool, std::make_shared<Orchestrateur::Etat>(), horloge);
    std::promise<void> libere;
    std::shared_future<void> attente = libere.get_future().share();
    std::vector<int> ordre;
    // The first operation holds the only thread until libere is set, so the other 999 and the
    // marker are all queued before the turn can advance.
    o.ExecuteOperationAsync([attente, &ordre] {
        attente.wait();
        ordre.push_back(0);
    });
    for (int n = 1; n < 1000; ++n)
        o.ExecuteOperationAsync([n, &ordre] { ordre.push_back(n); });
    // Posted straight to the pool, outside the strand, so it can run only when a turn gives the
    // thread back. Its place in ordre tells how many operations that turn ran.
    boost::asio::post(pool, [&ordre] { ordre.push_back(-1); });
    libere.set_value();
    o.AttendsFinTraitements();
    ASSERT_EQ(ordre.size(), 1001u);
    auto const marque = std::find(ordre.begin(), ordre.end(), -1) - ordre.begin();
    // At 1 ms per reading and about one reading per operation, a turn of 100 ms ends near the
    // hundredth operation. The limits are wide because the exact number of readings is not part of
    // the contract.
    EXPECT_GT(marque, 50);
    EXPECT_LT(marque, 150);
}

TEST(Orchestrateur, AnalysesEnToursDifferesSousLHorloge)
{
    boost::asio::thread_pool pool(2);
    HorlogeComptee horloge;
    // Steps of 30 ms give 90 after three and 120 after four, so the 100 ms limit is soon passed
    // and 300 tasks need many turns. The total below shows that no task is lost between them.
    horloge.pas = 30; // a turn of an analysis takes three or four tasks
    Orchestrateur o(pool, std::make_shared<Orchestrateur::Etat>(), horloge);
    o.etat->tachesRestantes = 300;
    o.ExecuteOperationAsync([] {});
    o.AttendsFinTraitements();
    EXPECT_EQ(o.etat->tachesFaites, 300);
    EXPECT_GE(o.etat->analyseursCrees, 1);
    EXPECT_LE(o.etat->analyseursCrees, 8);
}

// A task is offered three times: from the host, from an analysis and from an operation. Only the
// last offer is kept, so faites must end at 1.
TEST(Orchestrateur, TacheIndependanteSeulementDepuisUneOperation)
{
    boost::asio::thread_pool pool(3);
    Orchestrateur o(pool);
    std::atomic<int> faites{0};
    std::promise<void> libere;
    std::shared_future<void> attente = libere.get_future().share();
    auto tache = [&faites, attente]() -> Attente {
        attente.wait();
        ++faites;
        co_return;
    };
    // Offered from the host while idle: dropped.
    o.ExecuteTacheIndependante(tache);
    std::atomic<bool> pendantAnalyses{false};
    o.etat->travail = [&] {
        // The exchange lets only the first of the five tasks make the offer.
        if (!pendantAnalyses.exchange(true))
            o.ExecuteTacheIndependante(tache); // mode AnalysesParalleles: dropped
    };
    o.etat->tachesRestantes = 5;
    o.ExecuteOperationAsync([&] { o.ExecuteTacheIndependante(tache); });
    // The accepted task blocks on attente, which keeps this mode in place long enough to be seen.
    // All five analysis tasks are done by then, so independent tasks come after the analyses.
    ASSERT_TRUE(AttendsQue([&] { return o.DonneMode() == ModeExecution::TachesIndependantes; }, 5s))
        << static_cast<int>(o.DonneMode()) << " " << o.etat->tachesFaites;
    EXPECT_EQ(o.etat->tachesFaites, 5);
    libere.set_value();
    o.AttendsFinTraitements();
    EXPECT_EQ(faites, 1);
    EXPECT_EQ(o.DonneMode(), ModeExecution::Inactif);
}

// The stop asked for while each kind of work runs: it takes effect when that
// work ends, and the operations queued behind it never run.
enum class Travail { Operation, Analyse, TacheIndependante };
class ArretPendant : public ::testing::TestWithParam<Travail> {};

TEST_P(ArretPendant, PrendEffetALaFinDuTravail)
{
    boost::asio::thread_pool pool(3);
    Orchestrateur o(pool);
    std::promise<void> libere;
    std::shared_future<void> attente = libere.get_future().share();
    // Tells the test that the work has really started. A stop requested earlier could find the
    // orchestrator idle or in another phase.
    std::atomic<bool> bloque{false};
    auto bloquant = [&bloque, attente] {
        bloque = true;
        attente.wait();
    };
    switch (GetParam()) {
    case Travail::Operation:
        o.ExecuteOperationAsync(bloquant);
        break;
    case Travail::Analyse:
        o.etat->tachesRestantes = 1;
        o.etat->travail = bloquant;
        o.ExecuteOperationAsync([] {});
        break;
    case Travail::TacheIndependante:
        // Offered from inside an operation, the only place where an independent task is accepted.
        o.ExecuteOperationAsync([&o, bloquant] {
            o.ExecuteTacheIndependante([bloquant]() -> Attente {
                bloquant();
                co_return;
            });
        });
        break;
    }
    ASSERT_TRUE(AttendsQue([&] { return bloque.load(); }));
    std::atomic<int> apres{0};
    // Only the first case queues operations behind the blocked work; in the other two, apres has
    // nothing to count.
    if (GetParam() == Travail::Operation)
        for (int i = 0; i < 3; ++i)
            o.ExecuteOperationAsync([&] { ++apres; });
    o.DemandeArretDefinitif();
    // The work is still blocked, so the stop can only be pending. A second request must leave it
    // pending, neither forcing nor cancelling it.
    EXPECT_EQ(o.DonneMode(), ModeExecution::ArretDemande);
    o.DemandeArretDefinitif();
    EXPECT_EQ(o.DonneMode(), ModeExecution::ArretDemande);
    // Must come before the wait: the stop completes only when the blocked work ends, so the
    // reverse order would hang.
    libere.set_value();
    o.AttendsArretDefinitif();
    EXPECT_EQ(o.DonneMode(), ModeExecution::ArretDefinitif);
    o.AttendsFinTraitements();
    EXPECT_EQ(apres, 0);
    EXPECT_EQ(o.etat->analyseursPretes, 0);
}

INSTANTIATE_TEST_SUITE_P(Orchestrateur, ArretPendant,
                         ::testing::Values(Travail::Operation, Travail::Analyse, Travail::TacheIndependante),
                         [](auto const &i) {
                             // GoogleTest builds each test's name from this text, which must be
                             // unique and hold only letters, digits or underscores.
                             switch (i.param) {
                             case Travail::Operation:
                                 return "Operation";
                             case Travail::Analyse:
                                 return "Analyse";
                             default:
                                 return "TacheIndependante";
                             }
                         });

// An operation, analysis tasks and an independent task all throw. Each failure goes to the
// callback that counts it, and later work still runs.
TEST(Orchestrateur, LesEchecsSontRecusEtLeTravailContinue)
{
    boost::asio::thread_pool pool(3);
    Orchestrateur o(pool);
    std::atomic<int> faites{0};
    o.ExecuteOperationAsync([] { throw std::runtime_error("opération"); });
    o.ExecuteOperationAsync([&] { ++faites; });
    std::atomic<int> n{0};
    o.etat->travail = [&] {
        // n counts from 0, so calls 0, 3, 6 and so on throw, and the very first task already
        // fails.
        if (n++ % 3 == 0)
            throw std::runtime_error("tâche");
    };
    o.etat->tachesRestantes = 30;
    o.ExecuteOperationAsync([&o] {
        o.ExecuteTacheIndependante([]() -> Attente {
            throw std::runtime_error("indépendante");
            // Never reached, but its presence makes the lambda a coroutine, so the exception
            // arises inside the task and not in the call that creates it.
            co_return;
        });
    });
    o.AttendsFinTraitements();
    EXPECT_EQ(faites, 1);
    // Every throwing task ended its analysis; the analysers went back.
    EXPECT_EQ(o.etat->analyseursPretes, 0);
    // One failure of each kind at least. The exact number varies, since a throwing task ends its
    // analysis and so changes how many tasks are tried.
    EXPECT_GE(o.etat->echecs, 3);
    EXPECT_EQ(o.DonneMode(), ModeExecution::Inactif);
}

TEST(Orchestrateur, DetruitApresArretSansRienExecuter)
{
    boost::asio::thread_pool pool(2);
    std::atomic<int> apres{0};
    {
        Orchestrateur o(pool);
        // A thousand tasks of at least 100 µs each: the stop arrives after about 5 ms, normally
        // with many still to do, and they are abandoned.
        o.etat->tachesRestantes = 1000;
        o.etat->travail = [] { std::this_thread::sleep_for(100us); };
        o.ExecuteOperationAsync([] {});
        std::this_thread::sleep_for(5ms);
        o.DemandeArretDefinitif();
        // Queued after the stop request but perhaps before it takes effect; it must be dropped
        // either way.
        o.ExecuteOperationAsync([&] { ++apres; });
        o.AttendsArretDefinitif();
    }
    // Joined after the orchestrator is destroyed, so anything it left in the pool would run now.
    // The counter is read only once no pool thread can change it.
    pool.join();
    EXPECT_EQ(apres, 0);
}

} // namespace
