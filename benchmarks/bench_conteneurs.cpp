// The foundation containers beside their standard counterparts on the same
// work: appending and sorting (ListeT / std::vector), inserting and finding
// keys (TableTriee / std::map, TableHache / std::unordered_map), appending to
// and walking a linked list (ListeC / std::forward_list).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <forward_list>
#include <map>
#include <random>
#include <unordered_map>
#include <vector>

#include "libcorekit/foundation/ListeC.h"
#include "libcorekit/foundation/ListeT.h"
#include "libcorekit/foundation/TableHache.h"
#include "libcorekit/foundation/TableTriee.h"

namespace {

// Gives n pseudo-random keys in [0, 4n). The fixed seed makes every run and every contender work
// on the same sequence. Keys can repeat: 100,000 draws among 400,000 values leave roughly 88,500
// distinct ones, so the tables end up with fewer entries than n.
std::vector<uint64_t> const &Cles(size_t n)
{
    // References to std::map values stay valid when other sizes are inserted, so the reference
    // returned to an earlier caller is never left dangling.
    static std::map<size_t, std::vector<uint64_t>> memo;
    auto &v = memo[n];
    // An empty vector means this size has not been drawn yet. With n = 0 the block runs again on
    // each call, but the loop has no element to fill and the modulo by zero is never reached.
    if (v.empty()) {
        std::mt19937_64 alea(42);
        v.resize(n);
        for (auto &x : v)
            x = alea() % (n * 4);
    }
    return v;
}

void ListeT_Ajoute(benchmark::State &etat)
{
    for (auto _ : etat) {
        nbk::ListeT<uint64_t> l;
        for (int64_t i = 0; i < etat.range(0); ++i)
            l.Ajoute(static_cast<uint64_t>(i));
        benchmark::DoNotOptimize(l.Donnees());
    }
}
void Vector_PushBack(benchmark::State &etat)
{
    for (auto _ : etat) {
        std::vector<uint64_t> v;
        for (int64_t i = 0; i < etat.range(0); ++i)
            v.push_back(static_cast<uint64_t>(i));
        benchmark::DoNotOptimize(v.data());
    }
}

void ListeT_TriQ(benchmark::State &etat)
{
    auto const &cles = Cles(static_cast<size_t>(etat.range(0)));
    for (auto _ : etat) {
        nbk::ListeT<uint64_t> l(cles.data(), cles.size());
        l.TriQ();
        benchmark::DoNotOptimize(l.Donnees());
    }
}
void Vector_StdSort(benchmark::State &etat)
{
    auto const &cles = Cles(static_cast<size_t>(etat.range(0)));
    for (auto _ : etat) {
        // The sort works in place and the memoised keys must stay unsorted for the next iteration,
        // so each iteration sorts its own copy and the copy counts in the time.
        std::vector<uint64_t> v(cles);
        std::sort(v.begin(), v.end());
        benchmark::DoNotOptimize(v.data());
    }
}

// Table needs an operator[] that creates a missing key and returns something assignable. A
// repeated key is rewritten with the same value, so somme equals the sum of cles whatever the
// table.
template <typename Table>
void InsereEtTrouve(benchmark::State &etat)
{
    auto const &cles = Cles(static_cast<size_t>(etat.range(0)));
    for (auto _ : etat) {
        Table t;
        for (uint64_t c : cles)
            t[c] = c;
        uint64_t somme = 0;
        // The lookups go through operator[] as well. Every key was inserted by the loop above, so
        // this pass adds no entry.
        for (uint64_t c : cles)
            somme += t[c];
        benchmark::DoNotOptimize(somme);
    }
}

void ListeC_AjouteEtParcours(benchmark::State &etat)
{
    for (auto _ : etat) {
        nbk::ListeC<uint64_t> l;
        for (int64_t i = 0; i < etat.range(0); ++i)
            l.Ajoute(static_cast<uint64_t>(i));
        uint64_t somme = 0;
        for (uint64_t v : l)
            somme += v;
        benchmark::DoNotOptimize(somme);
    }
}
void ForwardList_AjouteEtParcours(benchmark::State &etat)
{
    for (auto _ : etat) {
        std::forward_list<uint64_t> l;
        // std::forward_list has no tail access, so fin keeps the last node. before_begin() is a
        // valid insertion point on an empty list, and insert_after returns the new element, which
        // makes each append constant time.
        auto fin = l.before_begin();
        for (int64_t i = 0; i < etat.range(0); ++i)
            fin = l.insert_after(fin, static_cast<uint64_t>(i));
        // For 100,000 elements the sum is 4,999,950,000, which would not fit in 32 bits.
        uint64_t somme = 0;
        for (uint64_t v : l)
            somme += v;
        benchmark::DoNotOptimize(somme);
    }
}

} // namespace

// The argument is what etat.range(0) returns. Both sides of a pair need the same one for their
// times to be comparable.
BENCHMARK(ListeT_Ajoute)->Arg(100000);
BENCHMARK(Vector_PushBack)->Arg(100000);
BENCHMARK(ListeT_TriQ)->Arg(100000);
BENCHMARK(Vector_StdSort)->Arg(100000);
BENCHMARK(InsereEtTrouve<nbk::TableTriee<uint64_t, uint64_t>>)->Arg(100000);
BENCHMARK(InsereEtTrouve<std::map<uint64_t, uint64_t>>)->Arg(100000);
BENCHMARK(InsereEtTrouve<nbk::TableHache<uint64_t, uint64_t>>)->Arg(100000);
BENCHMARK(InsereEtTrouve<std::unordered_map<uint64_t, uint64_t>>)->Arg(100000);
BENCHMARK(ListeC_AjouteEtParcours)->Arg(100000);
BENCHMARK(ForwardList_AjouteEtParcours)->Arg(100000);

BENCHMARK_MAIN();
