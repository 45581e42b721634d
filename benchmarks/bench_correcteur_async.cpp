// The serial strand of a correction session beside a bare Asio strand of the
// same pool: 100,000 empty operations posted from the host's thread and run to
// the last one, alternately (MesureAlternee), on the wall clock. The ratio
// "strand_sur_asio" is the session's cost per operation over the bare strand's.

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>

#include <benchmark/benchmark.h>
#include <boost/asio/post.hpp>
#include <boost/asio/strand.hpp>
#include <boost/asio/thread_pool.hpp>

#include "LibQuorvel/corrector/CorrecteurAsyncOrchestrateur.h"
#include "benchmarks/MesureAlternee.h"
#include "libparlance/corrector/AnalyseurML.h"

namespace {

using correcteur::async::CorrecteurAsyncOrchestrateur;

constexpr int kNbOperations = 100'000;

// An orchestrator with no parallel work: only its strand is measured.
class Orchestrateur : public CorrecteurAsyncOrchestrateur {
public:
    explicit Orchestrateur(boost::asio::thread_pool &pool)
        : CorrecteurAsyncOrchestrateur(
              pool, [] { return TacheParallele(); }, [] { return std::unique_ptr<AnalyseurML>(); },
              [](std::unique_ptr<AnalyseurML>) {})
    {
    }
    ~Orchestrateur()
    {
        DemandeArretDefinitif();
        AttendsArretDefinitif();
    }
    using CorrecteurAsyncOrchestrateur::ExecuteOperationAsync;
};

// The end of the last operation, waited for by the host.
struct Fin {
    std::mutex mutex;
    std::condition_variable condition;
    int restantes = 0;
    void Une()
    {
        std::lock_guard l(mutex);
        if (--restantes == 0)
            condition.notify_all();
    }
    void Attends()
    {
        std::unique_lock l(mutex);
        condition.wait(l, [this] { return restantes == 0; });
    }
};

void BM_FilSequentiel(benchmark::State &etat)
{
    boost::asio::thread_pool pool(static_cast<std::size_t>(etat.range(0)));
    Orchestrateur orchestrateur(pool);
    auto fil = boost::asio::make_strand(pool.get_executor());
    bancs::MesureAlternee<2> mesure;
    Fin fin;
    for (auto _ : etat) {
        mesure.Tour(
            [&] {
                fin.restantes = kNbOperations;
                for (int i = 0; i < kNbOperations; ++i)
                    boost::asio::post(fil, [&fin] { fin.Une(); });
                fin.Attends();
            },
            [&] {
                fin.restantes = kNbOperations;
                for (int i = 0; i < kNbOperations; ++i)
                    orchestrateur.ExecuteOperationAsync([&fin] { fin.Une(); });
                fin.Attends();
                orchestrateur.AttendsFinTraitements();
            });
    }
    mesure.Ratio(etat, 1, "strand_sur_asio");
    etat.SetItemsProcessed(etat.iterations() * kNbOperations * 2);
}

BENCHMARK(BM_FilSequentiel)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

BENCHMARK_MAIN();
