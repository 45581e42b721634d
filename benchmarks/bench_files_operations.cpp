// Posting and running many small blocks on the worker pool, a global queue and a
// serial queue, each measured side by side, in the same iteration, with a plain
// std::thread-per-core loop doing the same work. The "ratio" counter is the time
// of the queue over the time of the reference (1 = as fast; higher is slower).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "libcorekit/foundation/FileOperations.h"
#include "libcorekit/foundation/GestionnaireFils.h"

namespace {

using Horloge = std::chrono::steady_clock;

// The small piece of work of one block.
void Travail(std::atomic<uint64_t> &somme, uint64_t i)
{
    uint64_t x = i;
    for (int k = 0; k < 64; ++k)
        x = x * 6364136223846793005ull + 1442695040888963407ull;
    somme.fetch_add(x & 0xFF, std::memory_order_relaxed);
}

struct Compte {
    std::mutex m;
    std::condition_variable c;
    int64_t fini = 0;
    void Un(int64_t total)
    {
        std::lock_guard l(m);
        if (++fini == total)
            c.notify_all();
    }
    void Attends(int64_t total)
    {
        std::unique_lock l(m);
        c.wait(l, [&] { return fini == total; });
    }
};

// Reference: one std::thread per core, each running its share of the blocks as
// std::function calls.
double Reference(int64_t n)
{
    std::atomic<uint64_t> somme{0};
    unsigned const nbFils = std::max(1u, std::thread::hardware_concurrency());
    auto const debut = Horloge::now();
    std::vector<std::thread> fils;
    for (unsigned t = 0; t < nbFils; ++t)
        fils.emplace_back([&, t] {
            for (int64_t i = t; i < n; i += nbFils) {
                std::function<void()> bloc = [&somme, i] { Travail(somme, static_cast<uint64_t>(i)); };
                bloc();
            }
        });
    for (auto &f : fils)
        f.join();
    benchmark::DoNotOptimize(somme.load());
    return std::chrono::duration<double>(Horloge::now() - debut).count();
}

template <typename Poste>
void Compare(benchmark::State &state, Poste poste)
{
    int64_t const n = state.range(0);
    double total = 0, totalReference = 0;
    for (auto _ : state) {
        totalReference += Reference(n);
        std::atomic<uint64_t> somme{0};
        Compte compte;
        auto const debut = Horloge::now();
        for (int64_t i = 0; i < n; ++i)
            poste([&somme, &compte, n, i] {
                Travail(somme, static_cast<uint64_t>(i));
                compte.Un(n);
            });
        compte.Attends(n);
        double const t = std::chrono::duration<double>(Horloge::now() - debut).count();
        total += t;
        state.SetIterationTime(t);
        benchmark::DoNotOptimize(somme.load());
    }
    state.SetItemsProcessed(state.iterations() * n);
    state.counters["ratio"] = total / totalReference;
}

void BM_Pool(benchmark::State &state)
{
    DGestionnaireFils *pool = DGestionnaireFils::Instance();
    Compare(state, [pool](std::function<void()> b) { pool->post(std::move(b), UniChaine(), ePrioriteNormale); });
}

void BM_FileGlobale(benchmark::State &state)
{
    nbk::FileOperations *file = nbk::FileOperations::GlobaleDeDefaut();
    Compare(state, [file](std::function<void()> b) { file->LanceBlocOperation(std::move(b)); });
}

void BM_FileSerie(benchmark::State &state)
{
    nbk::FileOperations file(UniChaine(std::u16string_view(u"Banc")));
    Compare(state, [&file](std::function<void()> b) { file.LanceBlocOperation(std::move(b)); });
}

} // namespace

BENCHMARK(BM_Pool)->Arg(20000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FileGlobale)->Arg(20000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FileSerie)->Arg(20000)->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    nbk::FileOperations::LibereTout();
    return 0;
}
