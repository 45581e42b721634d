// The Hunspell affix expander on Debian's French and English dictionaries,
// beside libhunspell loading the same files in the same run.
//
//   Expansion/<dic>   read .aff + .dic and give every form of every entry;
//                     counters: forms, forms per second
//   Hunspell/<dic>    the reference: libhunspell's constructor reading the same
//                     two files (it builds its own tables, expands nothing)
//   .../rapport       both in each iteration: expansion time / Hunspell load time
//
// A missing dictionary is left out; with none the program says so and exits 0.

#include <benchmark/benchmark.h>

#include <hunspell.hxx>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "modules/common/affixes/DictionnaireHunspell.h"

namespace {

std::string const kDossier = "/usr/share/hunspell/";
char const *const kDicos[] = {"fr", "en_US", "en_GB"};

bool Existe(std::string const &nom) { return std::ifstream(kDossier + nom + ".dic").good(); }

std::size_t Expanse(std::string const &nom)
{
    nbk::affixes::DictionnaireHunspell const d(kDossier + nom + ".aff", kDossier + nom + ".dic");
    std::size_t n = 0;
    d.PourChaqueEntree([&](auto const &, auto const &formes) { n += formes.size(); });
    return n;
}

void ChargeHunspell(std::string const &nom)
{
    Hunspell h((kDossier + nom + ".aff").c_str(), (kDossier + nom + ".dic").c_str());
    benchmark::DoNotOptimize(h.spell(std::string("a")));
}

void Expansion(benchmark::State &etat, std::string nom)
{
    std::size_t n = 0;
    for (auto _ : etat)
        n = Expanse(nom);
    etat.counters["formes"] = static_cast<double>(n);
    etat.counters["formes/s"] = benchmark::Counter(static_cast<double>(n) * static_cast<double>(etat.iterations()),
                                                   benchmark::Counter::kIsRate);
}

void Reference(benchmark::State &etat, std::string nom)
{
    for (auto _ : etat)
        ChargeHunspell(nom);
}

void Rapport(benchmark::State &etat, std::string nom)
{
    double nous = 0, eux = 0;
    for (auto _ : etat) {
        auto const t0 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(Expanse(nom));
        auto const t1 = std::chrono::steady_clock::now();
        ChargeHunspell(nom);
        auto const t2 = std::chrono::steady_clock::now();
        nous += std::chrono::duration<double>(t1 - t0).count();
        eux += std::chrono::duration<double>(t2 - t1).count();
    }
    etat.counters["expansion/chargement_hunspell"] = eux > 0 ? nous / eux : 0;
}

} // namespace

int main(int argc, char **argv)
{
    int n = 0;
    for (char const *d : kDicos) {
        if (!Existe(d))
            continue;
        ++n;
        benchmark::RegisterBenchmark((std::string("Expansion/") + d).c_str(), Expansion, std::string(d))
            ->Unit(benchmark::kMillisecond)->Iterations(3);
        benchmark::RegisterBenchmark((std::string("Hunspell/") + d).c_str(), Reference, std::string(d))
            ->Unit(benchmark::kMillisecond)->Iterations(3);
        benchmark::RegisterBenchmark((std::string("Expansion/") + d + "/rapport").c_str(), Rapport, std::string(d))
            ->Unit(benchmark::kMillisecond)->Iterations(3);
    }
    if (n == 0) {
        std::puts("bench_affixes : aucun dictionnaire Hunspell installé");
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
