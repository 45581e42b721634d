// Looking words up in a compiled word list, beside a reference in the same run:
// a std::unordered_set<std::u16string> holding the same words. The automaton is
// compiled in the set-up by the project's compiler from about 200,000 generated
// words; 100,000 of them (and as many absent words) are looked up. The ratio
// benchmark times both on the same words in each iteration and reports
// automaton time / hash-set time, with the compiled size beside the plain
// UTF-8 list's size.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>

#include "libcorekit/foundation/TamponMemoire.h"
#include "libcorekit/lexicon/AutomateAcycliqueMin.h"
#include "libcorekit/lexicon/CompilateurAutomateAcycliqueMin.h"

namespace {

using nbk::AutomateAcycliqueMin;
using nbk::ChaineN;

uint64_t TailleUtf8(std::u16string const &m)
{
    uint64_t n = 0;
    for (char16_t c : m)
        n += c < 0x80 ? 1 : c < 0x800 ? 2 : 3;
    return n;
}

struct Donnees {
    std::vector<std::u16string> mots;      // every stored word
    std::vector<std::u16string> cherches;  // 100,000 stored words, then 100,000 absent ones
    std::vector<ChaineN> cherchesN;
    std::unique_ptr<nbk::TamponMemoire> tampon;
    std::unique_ptr<AutomateAcycliqueMin> automate;
    std::unordered_set<std::u16string> ensemble;
    uint64_t tailleTexte = 0;
};

Donnees const &LesDonnees()
{
    static Donnees const d = [] {
        Donnees d;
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
        d.mots.assign(uniques.begin(), uniques.end());
        for (auto const &m : d.mots)
            d.tailleTexte += TailleUtf8(m) + 1;

        nbk::ListeT<ChaineN> liste(d.mots.size());
        for (auto const &m : d.mots)
            liste.Ajoute(ChaineN(std::u16string_view(m)));
        nbk::CompilateurAutomateAcycliqueMin compilateur(std::move(liste));
        d.tampon = std::make_unique<nbk::TamponMemoire>(1 << 20);
        compilateur.FormeCompactay(*d.tampon);
        d.automate = std::make_unique<AutomateAcycliqueMin>(d.tampon.get(), 0);
        d.ensemble.insert(d.mots.begin(), d.mots.end());

        std::vector<std::u16string> melange = d.mots;
        std::shuffle(melange.begin(), melange.end(), gen);
        d.cherches.assign(melange.begin(), melange.begin() + 100000);
        // Absent words: stored words with one letter changed to a digit.
        for (std::size_t i = 0; i < 100000; ++i) {
            std::u16string m = melange[i];
            m[gen() % m.size()] = u'0' + char16_t(gen() % 10);
            d.cherches.push_back(std::move(m));
        }
        for (auto const &m : d.cherches)
            d.cherchesN.emplace_back(std::u16string_view(m));
        return d;
    }();
    return d;
}

uint64_t CherchePartout(Donnees const &d, uint32_t drapeaux)
{
    AutomateAcycliqueMin::OptionRecherche o;
    o.drapeaux = drapeaux;
    uint64_t trouves = 0;
    for (ChaineN const &m : d.cherchesN) {
        AutomateAcycliqueMin::ListeFormes formes;
        d.automate->FormesPour(m, formes, o);
        trouves += formes.size();
    }
    return trouves;
}

uint64_t CherchePartoutEnsemble(Donnees const &d)
{
    uint64_t trouves = 0;
    for (auto const &m : d.cherches)
        trouves += d.ensemble.count(m);
    return trouves;
}

void Compteurs(benchmark::State &etat, Donnees const &d)
{
    etat.counters["mots_stockes"] = static_cast<double>(d.mots.size());
    etat.counters["recherches"] = static_cast<double>(d.cherches.size());
    etat.counters["recherches_par_s"] = benchmark::Counter(static_cast<double>(d.cherches.size()),
                                                           benchmark::Counter::kIsIterationInvariantRate);
}

void BM_AutomateExact(benchmark::State &etat)
{
    Donnees const &d = LesDonnees();
    for (auto _ : etat)
        benchmark::DoNotOptimize(CherchePartout(d, 0));
    Compteurs(etat, d);
}
BENCHMARK(BM_AutomateExact)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_AutomateSansAccentNiCasse(benchmark::State &etat)
{
    Donnees const &d = LesDonnees();
    for (auto _ : etat)
        benchmark::DoNotOptimize(CherchePartout(d, 2 | 4));
    Compteurs(etat, d);
}
BENCHMARK(BM_AutomateSansAccentNiCasse)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ReferenceUnorderedSet(benchmark::State &etat)
{
    Donnees const &d = LesDonnees();
    for (auto _ : etat)
        benchmark::DoNotOptimize(CherchePartoutEnsemble(d));
    Compteurs(etat, d);
}
BENCHMARK(BM_ReferenceUnorderedSet)->Unit(benchmark::kMillisecond)->UseRealTime();

// Both on the same words in each iteration: the ratio of their times, and the
// sizes of the compiled file and of the plain list.
void BM_RapportAutomateSurEnsemble(benchmark::State &etat)
{
    using Horloge = std::chrono::steady_clock;
    Donnees const &d = LesDonnees();
    double tempsAutomate = 0, tempsEnsemble = 0;
    for (auto _ : etat) {
        auto const t0 = Horloge::now();
        benchmark::DoNotOptimize(CherchePartout(d, 0));
        auto const t1 = Horloge::now();
        benchmark::DoNotOptimize(CherchePartoutEnsemble(d));
        auto const t2 = Horloge::now();
        tempsAutomate += std::chrono::duration<double>(t1 - t0).count();
        tempsEnsemble += std::chrono::duration<double>(t2 - t1).count();
    }
    etat.counters["rapport_temps"] = tempsEnsemble > 0 ? tempsAutomate / tempsEnsemble : 0;
    etat.counters["octets_automate"] = static_cast<double>(d.automate->DonneTailleTotal());
    etat.counters["octets_texte_utf8"] = static_cast<double>(d.tailleTexte);
    etat.counters["rapport_taille"] =
        static_cast<double>(d.automate->DonneTailleTotal()) / static_cast<double>(d.tailleTexte);
}
BENCHMARK(BM_RapportAutomateSurEnsemble)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
