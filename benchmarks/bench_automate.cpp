// Compiling a word list into a minimal acyclic automaton, beside a reference in
// the same run: sorting the same words and inserting them into a std::set (the
// least a sorted, deduplicated word store costs). The compiler's benchmark also
// reports the compiled size against the plain list's size.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "libcorekit/foundation/TamponMemoire.h"
#include "libcorekit/lexicon/CompilateurAutomateAcycliqueMin.h"

namespace {

// About 200,000 distinct words shaped like an inflected lexicon: stems with
// shared prefixes, each with a set of endings.
std::vector<std::u16string> const &Mots()
{
    static std::vector<std::u16string> const mots = [] {
        std::mt19937 gen(42);
        std::u16string const lettres = u"aeiourstlnmcpdvbgfhéèàç";
        std::vector<std::u16string> const fins = {u"",    u"s",    u"e",    u"es",    u"er",   u"ez",  u"ons",
                                                  u"ent", u"ait",  u"aient", u"é",    u"ée",   u"ées", u"és",
                                                  u"ant", u"ions", u"iez",  u"erons", u"eront", u"a"};
        std::set<std::u16string> uniques;
        while (uniques.size() < 200000) {
            std::u16string radical;
            int const l = 3 + static_cast<int>(gen() % 6);
            for (int k = 0; k < l; ++k)
                radical.push_back(lettres[gen() % lettres.size()]);
            int const nb = 5 + static_cast<int>(gen() % 15);
            for (int k = 0; k < nb; ++k)
                uniques.insert(radical + fins[static_cast<std::size_t>(k)]);
        }
        std::vector<std::u16string> v(uniques.begin(), uniques.end());
        std::shuffle(v.begin(), v.end(), gen);
        return v;
    }();
    return mots;
}

void BM_CompileAutomate(benchmark::State &etat)
{
    auto const &mots = Mots();
    uint64_t tailleFichier = 0, tailleTexte = 0;
    for (auto const &m : mots)
        tailleTexte += m.size() + 1; // roughly one byte a unit, plus the line end
    for (auto _ : etat) {
        etat.PauseTiming();
        nbk::ListeT<nbk::ChaineN> liste(mots.size());
        for (auto const &m : mots)
            liste.Ajoute(nbk::ChaineN(std::u16string_view(m)));
        etat.ResumeTiming();
        nbk::CompilateurAutomateAcycliqueMin compilateur(std::move(liste));
        nbk::TamponMemoire tampon(1 << 20);
        compilateur.FormeCompactay(tampon);
        tailleFichier = tampon.Taille();
        benchmark::DoNotOptimize(tailleFichier);
    }
    etat.counters["mots"] = static_cast<double>(mots.size());
    etat.counters["octets"] = static_cast<double>(tailleFichier);
    etat.counters["octets_par_mot"] = static_cast<double>(tailleFichier) / static_cast<double>(mots.size());
    etat.counters["rapport_au_texte"] = static_cast<double>(tailleFichier) / static_cast<double>(tailleTexte);
}
BENCHMARK(BM_CompileAutomate)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ReferenceTriEtEnsemble(benchmark::State &etat)
{
    auto const &mots = Mots();
    for (auto _ : etat) {
        etat.PauseTiming();
        std::vector<std::u16string> copie = mots;
        etat.ResumeTiming();
        std::sort(copie.begin(), copie.end());
        std::set<std::u16string> ensemble(copie.begin(), copie.end());
        benchmark::DoNotOptimize(ensemble.size());
    }
    etat.counters["mots"] = static_cast<double>(mots.size());
}
BENCHMARK(BM_ReferenceTriEtEnsemble)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
