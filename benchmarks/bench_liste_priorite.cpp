// The bounded priority list (keep the best N of a stream of candidates) beside
// std::priority_queue doing the same bounded insertion with the same tie rule, on
// the same candidates: integers, and words compared as strings.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <queue>
#include <random>
#include <string>
#include <vector>

#include "RapportTemps.h"
#include "libcorekit/foundation/ListePriorite.h"

namespace {

// Both benchmarks push the same 100,000 generated values through a container bounded at 10 or 1000
// entries, rebuilt in each iteration. The values sit in function-local statics fetched before the
// timed loop, so generating them is not measured. AfficheRatios then looks the times up by
// benchmark name.
constexpr int64_t kNbCandidats = 100000;

template <typename T>
std::vector<T> const &Candidats();

template <>
std::vector<uint64_t> const &Candidats<uint64_t>()
{
    static std::vector<uint64_t> const v = [] {
        std::mt19937_64 alea(42);
        std::vector<uint64_t> r(kNbCandidats);
        for (auto &x : r)
            x = alea() % 50000; // ties happen
        return r;
    }();
    return v;
}

template <>
std::vector<std::string> const &Candidats<std::string>()
{
    static std::vector<std::string> const v = [] {
        std::mt19937 alea(7);
        std::vector<std::string> r(kNbCandidats);
        for (auto &s : r) {
            // Lengths run from 4 (remainder 0) to 11 (remainder 7), short enough for the usual
            // standard libraries to keep the text inside the string object, without a heap
            // allocation per copy.
            s.resize(4 + alea() % 8);
            for (char &c : s)
                c = static_cast<char>('a' + alea() % 26);
        }
        return r;
    }();
    return v;
}

// Greater first: the best candidates are the largest.
struct Meilleur {
    // Must stay strict: equal values compare false both ways. std::priority_queue puts last in
    // this order on top, hence the smallest value.
    template <typename T>
    bool operator()(T const &a, T const &b) const
    {
        return a > b;
    }
};

template <typename T>
void BM_ListePriorite(benchmark::State &etat)
{
    auto const &candidats = Candidats<T>();
    auto const limite = static_cast<uint64_t>(etat.range(0));
    for (auto _ : etat) {
        nbk::ListePriorite<T, Meilleur> liste(Meilleur{});
        for (T const &c : candidats)
            liste.AjouteBorne(c, limite);
        benchmark::DoNotOptimize(liste.Sommet());
    }
    etat.SetItemsProcessed(etat.iterations() * kNbCandidats);
}

template <typename T>
void BM_StdPriorityQueue(benchmark::State &etat)
{
    auto const &candidats = Candidats<T>();
    auto const limite = static_cast<std::size_t>(etat.range(0));
    for (auto _ : etat) {
        // Top: the worst kept (the smallest).
        std::priority_queue<T, std::vector<T>, Meilleur> file;
        for (T const &c : candidats) {
            // With a limit of 3 and 9, 7, 5 kept, the top is 5. A 6 replaces it, a 4 is skipped,
            // and another 5 also replaces it, since 5 > 5 is false: on a tie the newcomer wins.
            // The limit must be at least 1, as top() needs a non-empty queue.
            if (file.size() < limite) {
                file.push(c);
            } else if (!(file.top() > c)) {
                file.pop();
                file.push(c);
            }
        }
        benchmark::DoNotOptimize(file.top());
    }
    etat.SetItemsProcessed(etat.iterations() * kNbCandidats);
}

BENCHMARK(BM_ListePriorite<uint64_t>)->Arg(10)->Arg(1000);
BENCHMARK(BM_StdPriorityQueue<uint64_t>)->Arg(10)->Arg(1000);
BENCHMARK(BM_ListePriorite<std::string>)->Arg(10)->Arg(1000);
BENCHMARK(BM_StdPriorityQueue<std::string>)->Arg(10)->Arg(1000);

// Printed after the usual table: the list's time over std::priority_queue's.
void AfficheRatios(bancs::RapportTemps const &t)
{
    for (char const *type : {"uint64_t", "std::string"})
        for (char const *n : {"10", "1000"}) {
            // Rebuilds the registered name, such as BM_ListePriorite<uint64_t>/10, so the types
            // and sizes here must follow the BENCHMARK lines. A pair lacking either time prints
            // nothing.
            auto a = t.Temps(std::string("BM_ListePriorite<") + type + ">/" + n);
            auto b = t.Temps(std::string("BM_StdPriorityQueue<") + type + ">/" + n);
            if (a && b && *b > 0)
                std::printf("ListePriorite / std::priority_queue (%s, best %s of %lld) = %.2f\n", type, n,
                            static_cast<long long>(kNbCandidats), *a / *b);
        }
}

} // namespace

int main(int argc, char **argv)
{
    return bancs::LanceBancs(argc, argv, bancs::Horloge::Reelle, AfficheRatios);
}
