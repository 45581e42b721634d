// Start-up cost of the character table, and the cost of a class query.
//
// The table is kept compact in the library and expanded into its 65,536 records while
// libcorekit loads; the reference is a plain copy of an already expanded table of the
// same size, the least any start-up could cost. The query benchmarks classify a text
// through UniCaractere beside the same loop over a plain byte table.

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "libcorekit/strings/UniCaractere.h"
#include "libcorekit/tables/TableUniCaractere.h"

namespace {

void BM_ExpansionTableCaracteres(benchmark::State &etat)
{
    auto table = std::make_unique<InfoUniCaractere[]>(kNbInfoUniCaractere);
    for (auto _ : etat) {
        nbk::DeploieTableUniCaractere(table.get());
        benchmark::DoNotOptimize(table.get());
        benchmark::ClobberMemory();
    }
    etat.SetBytesProcessed(static_cast<int64_t>(etat.iterations()) * kNbInfoUniCaractere *
                           static_cast<int64_t>(sizeof(InfoUniCaractere)));
}
BENCHMARK(BM_ExpansionTableCaracteres);

void BM_ReferenceCopieTable(benchmark::State &etat)
{
    auto table = std::make_unique<InfoUniCaractere[]>(kNbInfoUniCaractere);
    for (auto _ : etat) {
        std::memcpy(static_cast<void *>(table.get()), gInfoUniCaractere, sizeof(gInfoUniCaractere));
        benchmark::DoNotOptimize(table.get());
        benchmark::ClobberMemory();
    }
    etat.SetBytesProcessed(static_cast<int64_t>(etat.iterations()) *
                           static_cast<int64_t>(sizeof(gInfoUniCaractere)));
}
BENCHMARK(BM_ReferenceCopieTable);

// A text of mostly Latin letters with accents, spaces and punctuation.
std::vector<char16_t> const &Texte()
{
    static std::vector<char16_t> const texte = [] {
        std::u16string const alphabet = u"abcdefghijklmnopqrstuvwxyz ABCDEZ éèàçôû,.;'-’«»0123456789";
        std::mt19937 g(42);
        std::vector<char16_t> t(1 << 16);
        for (auto &c : t)
            c = alphabet[g() % alphabet.size()];
        return t;
    }();
    return texte;
}

void BM_CompteLettres(benchmark::State &etat)
{
    auto const &t = Texte();
    for (auto _ : etat) {
        int n = 0;
        for (char16_t c : t)
            n += UniCaractere::EstLettre(c);
        benchmark::DoNotOptimize(n);
    }
    etat.SetItemsProcessed(static_cast<int64_t>(etat.iterations()) * static_cast<int64_t>(t.size()));
}
BENCHMARK(BM_CompteLettres);

void BM_ReferenceCompteLettresTableOctets(benchmark::State &etat)
{
    auto const &t = Texte();
    static std::vector<uint8_t> const lettres = [] {
        std::vector<uint8_t> v(kNbInfoUniCaractere);
        for (unsigned c = 0; c < v.size(); ++c)
            v[c] = UniCaractere::EstLettre(static_cast<char16_t>(c));
        return v;
    }();
    for (auto _ : etat) {
        int n = 0;
        for (char16_t c : t)
            n += lettres[c];
        benchmark::DoNotOptimize(n);
    }
    etat.SetItemsProcessed(static_cast<int64_t>(etat.iterations()) * static_cast<int64_t>(t.size()));
}
BENCHMARK(BM_ReferenceCompteLettresTableOctets);

void BM_ComparaisonSouple(benchmark::State &etat)
{
    auto const &t = Texte();
    for (auto _ : etat) {
        unsigned h = 0;
        for (char16_t c : t)
            h = h * 31 + UniCaractere::NormaliseVarianteMinusculiseSansAccent(c);
        benchmark::DoNotOptimize(h);
    }
    etat.SetItemsProcessed(static_cast<int64_t>(etat.iterations()) * static_cast<int64_t>(t.size()));
}
BENCHMARK(BM_ComparaisonSouple);

} // namespace

BENCHMARK_MAIN();
