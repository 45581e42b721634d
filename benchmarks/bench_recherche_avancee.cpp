// The execution of advanced-search queries over one dictionary's data.
//
// BM_PlagesClefs: range reads of a writer-made sorted key table of 100,000 keys
// (one word list of two words per key) for each of the six operators, the key
// in the middle of the table, beside the same range walked with
// std::map::lower_bound / upper_bound over the same keys and lists in memory,
// the words gathered and sorted into a set (target: moteur at most 3).
//
// BM_EnsemblesPaires: the intersection and the union of two pair sets of
// 100,000 pairs each (form sets, half of the forms shared) beside
// std::set_intersection / std::set_union on sorted vectors of the form numbers
// (target: moteur at most 2). Those form numbers are 8-byte values written into
// room reserved before the clock starts, where the engine writes 24-byte pairs
// into room it takes, and gives the first set's old room back, on the clock.
//
// BM_EnsemblesPairesMemeTaille: the same sets beside the same standard
// algorithms on vectors of the pairs themselves, ordered by form, the output's
// room taken and the first input's given back on the clock as the engine's
// are: what the engine costs beyond the size of what it moves (reported, no
// target). Its own loop, so that its memory leaves the first benchmark's heap
// as it was.
//
// In the same run, side by side (MesureAlternee); the counters are the
// engine's time over the reference's.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <vector>

#include "libcorekit/foundation/TamponMemoire.h"
#include "libparlance/engine/DonneesClefsEntierTriesSurDisque.h"
#include "libparlance/prisms/PaireNoFormeNoMot.h"
#include "libparlance/searchcriteria/TablesRechercheAvancee.h"
#include "MesureAlternee.h"

namespace {

constexpr uint64_t kNbClefs = 100000;

struct Table {
    Table()
    {
        nbk::EcrivainClefsEntierTriesSurDisque ecrivain;
        for (uint64_t i = 0; i < kNbClefs; ++i) {
            uint64_t const cle = 3 * i + 1;
            std::vector<uint32_t> mots{static_cast<uint32_t>(2 * i), static_cast<uint32_t>(2 * i + 1)};
            nbk::TamponMemoire liste;
            SerialiseListeNoMot::Ecris(liste, mots);
            ecrivain.Ajoute(cle, liste);
            memoire[cle] = mots;
        }
        ecrivain.Ecris(octets);
        octets.PositionneAuDebut();
        table.Ouvre(octets, 0);
    }
    nbk::TamponMemoire octets;
    nbk::DonneesClefsEntierTriesSurDisque table;
    std::map<uint64_t, std::vector<uint32_t>> memoire;
};

Table &LaTable()
{
    static Table t;
    return t;
}

// The reference: the same range over the map, the words sorted into a set.
std::vector<uint32_t> PlageMap(std::map<uint64_t, std::vector<uint32_t>> const &m, int op, uint64_t cle)
{
    std::vector<uint32_t> mots;
    auto const ajoute = [&](auto debut, auto fin) {
        for (auto it = debut; it != fin; ++it)
            mots.insert(mots.end(), it->second.begin(), it->second.end());
    };
    switch (op) {
    case 0: ajoute(m.begin(), m.lower_bound(cle)); break;
    case 1: ajoute(m.begin(), m.upper_bound(cle)); break;
    case 2: ajoute(m.lower_bound(cle), m.upper_bound(cle)); break;
    case 3: ajoute(m.lower_bound(cle), m.end()); break;
    case 4: ajoute(m.upper_bound(cle), m.end()); break;
    default:
        ajoute(m.begin(), m.lower_bound(cle));
        ajoute(m.upper_bound(cle), m.end());
    }
    std::sort(mots.begin(), mots.end());
    mots.erase(std::unique(mots.begin(), mots.end()), mots.end());
    return mots;
}

void BM_PlagesClefs(benchmark::State &etat)
{
    Table &t = LaTable();
    int const op = static_cast<int>(etat.range(0));
    uint64_t const cle = 3 * (kNbClefs / 2) + 1;
    bancs::MesureAlternee<2> mesure;
    uint64_t n = 0;
    for (auto _ : etat) {
        mesure.Tour(
            [&] {
                auto mots = PlageMap(t.memoire, op, cle);
                benchmark::DoNotOptimize(mots.data());
            },
            [&] {
                ConteneurPaireNoFormeNoMot c;
                RempliTableauNombre(t.table, static_cast<eOperateurClef>(op), cle, c);
                n = c.Paires().Taille();
                benchmark::DoNotOptimize(c.Paires().Donnees());
            });
    }
    mesure.Ratio(etat, 1, "moteur");
    etat.counters["paires"] = static_cast<double>(n);
}
BENCHMARK(BM_PlagesClefs)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

// Two sets of kNbPaires pairs (even forms; the forms from kNbPaires up), half of
// the forms shared.
constexpr uint64_t kNbPaires = 100000;

void RemplisEnsembles(ConteneurPaireNoFormeNoMot &a, ConteneurPaireNoFormeNoMot &b)
{
    for (uint64_t i = 0; i < kNbPaires; ++i) {
        a.Ajoute(PaireNoFormeNoMot(2 * i, 0, 255, static_cast<uint32_t>(i)));
        b.Ajoute(PaireNoFormeNoMot(i + kNbPaires, 0, 255, static_cast<uint32_t>(i)));
    }
}

void BM_EnsemblesPaires(benchmark::State &etat)
{
    bool const unis = etat.range(0) != 0;
    ConteneurPaireNoFormeNoMot a0, b0 = a0.Apparente();
    RemplisEnsembles(a0, b0);
    std::vector<uint64_t> va, vb;
    for (uint64_t i = 0; i < kNbPaires; ++i) {
        va.push_back(a0.Paires()[i].Cle());
        vb.push_back(b0.Paires()[i].Cle());
    }
    bancs::MesureAlternee<2> mesure;
    for (auto _ : etat) {
        ConteneurPaireNoFormeNoMot a = a0, b = b0;
        std::vector<uint64_t> sortie;
        sortie.reserve(2 * kNbPaires);
        mesure.Tour(
            [&] {
                if (unis)
                    std::set_union(va.begin(), va.end(), vb.begin(), vb.end(), std::back_inserter(sortie));
                else
                    std::set_intersection(va.begin(), va.end(), vb.begin(), vb.end(), std::back_inserter(sortie));
                benchmark::DoNotOptimize(sortie.data());
            },
            [&] {
                CombinePaires(a, b, unis);
                benchmark::DoNotOptimize(a.Paires().Donnees());
            });
    }
    mesure.Ratio(etat, 1, "moteur");
    etat.SetLabel(unis ? "union" : "intersection");
}
BENCHMARK(BM_EnsemblesPaires)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_EnsemblesPairesMemeTaille(benchmark::State &etat)
{
    bool const unis = etat.range(0) != 0;
    ConteneurPaireNoFormeNoMot a0, b0 = a0.Apparente();
    RemplisEnsembles(a0, b0);
    std::vector<PaireNoFormeNoMot> const va0(a0.Paires().begin(), a0.Paires().end());
    std::vector<PaireNoFormeNoMot> const vb(b0.Paires().begin(), b0.Paires().end());
    if (va0.size() != kNbPaires || vb.size() != kNbPaires || !(va0.front() == a0.Paires()[0])) {
        etat.SkipWithError("the reference's vectors do not hold the sets' pairs");
        return;
    }
    auto const avant = [](PaireNoFormeNoMot const &x, PaireNoFormeNoMot const &y) { return x.Cle() < y.Cle(); };
    bancs::MesureAlternee<2> mesure;
    for (auto _ : etat) {
        ConteneurPaireNoFormeNoMot a = a0, b = b0;
        std::vector<PaireNoFormeNoMot> va = va0;
        mesure.Tour(
            [&] {
                std::vector<PaireNoFormeNoMot> sortie;
                sortie.reserve(va.size() + vb.size());
                if (unis)
                    std::set_union(va.begin(), va.end(), vb.begin(), vb.end(), std::back_inserter(sortie), avant);
                else
                    std::set_intersection(va.begin(), va.end(), vb.begin(), vb.end(), std::back_inserter(sortie),
                                          avant);
                va.swap(sortie);
                benchmark::DoNotOptimize(va.data());
            },
            [&] {
                CombinePaires(a, b, unis);
                benchmark::DoNotOptimize(a.Paires().Donnees());
            });
    }
    mesure.Ratio(etat, 1, "moteur");
    etat.SetLabel(unis ? "union" : "intersection");
}
BENCHMARK(BM_EnsemblesPairesMemeTaille)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
