// The analyser's arena and lists beside the standard library, in the same run.
//
// Arena: one segment's worth of small records (8 to 56 bytes, 2,000 of them),
// with a mark taken every 100 records and a rollback of the 20 records that
// follow it (an analysis path given up), then the whole arena reset for the next
// segment: Tas (Marque/MarqueTas, ReculeJusquaMarque, Raz) beside
// std::pmr::monotonic_buffer_resource over a buffer of the same size (which
// cannot roll back: it keeps going, then release()).
//
// Lists: 4,000 items appended, walked, then sorted by the integer each points
// to: Liste in an arena (TriRapide, the items' quicksort), ListeD
// (TriRapideGardeCellules, the cells' quicksort) beside std::forward_list<void*>
// (sort). The ratios are printed after the runs.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <forward_list>
#include <memory_resource>
#include <random>
#include <vector>

#include "libparlance/engine/IterListe.h"
#include "libparlance/engine/Liste.h"
#include "libparlance/engine/Tas.h"
#include "RapportTemps.h"

namespace {

constexpr int kNbEnregistrements = 2000;
constexpr int kPeriodeMarque = 100;
constexpr int kRecules = 20;
constexpr std::size_t kTailleBloc = 64 * 1024;
constexpr int kNbItems = 4000;

// The same request sizes for both arenas.
std::vector<std::size_t> const &Tailles()
{
    static std::vector<std::size_t> const tailles = [] {
        std::mt19937 alea(42);
        std::uniform_int_distribution<int> d(1, 7);
        std::vector<std::size_t> v(kNbEnregistrements);
        for (std::size_t &t : v)
            t = std::size_t(d(alea)) * 8;
        return v;
    }();
    return tailles;
}

void BM_Tas(benchmark::State &state)
{
    std::vector<std::size_t> const &tailles = Tailles();
    Tas tas(kTailleBloc, kTailleBloc);
    for (auto _ : state) {
        MarqueTas marque;
        int aReculer = -1;
        for (int i = 0; i < kNbEnregistrements; ++i) {
            if (i % kPeriodeMarque == 0) {
                marque.Prends(&tas);
                aReculer = i + kRecules;
            }
            unsigned char *p = tas.Donne(tailles[std::size_t(i)]);
            p[0] = static_cast<unsigned char>(i);
            benchmark::DoNotOptimize(p);
            if (i == aReculer)
                tas.ReculeJusquaMarque(marque);
        }
        tas.Raz();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kNbEnregistrements);
}

void BM_PmrMonotone(benchmark::State &state)
{
    std::vector<std::size_t> const &tailles = Tailles();
    std::vector<std::byte> tampon(kTailleBloc);
    std::pmr::monotonic_buffer_resource ressource(tampon.data(), tampon.size());
    for (auto _ : state) {
        for (int i = 0; i < kNbEnregistrements; ++i) {
            auto *p = static_cast<unsigned char *>(ressource.allocate(tailles[std::size_t(i)], 8));
            p[0] = static_cast<unsigned char>(i);
            benchmark::DoNotOptimize(p);
        }
        ressource.release();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kNbEnregistrements);
}

std::vector<int> const &Valeurs()
{
    static std::vector<int> const valeurs = [] {
        std::mt19937 alea(7);
        std::vector<int> v(kNbItems);
        for (int &x : v)
            x = int(alea() % 100000);
        return v;
    }();
    return valeurs;
}

int CompareValeurs(void *a, void *b)
{
    int const x = *static_cast<int const *>(a);
    int const y = *static_cast<int const *>(b);
    return x < y ? -1 : (x > y ? 1 : 0);
}

template <typename L>
void AjouteParcourt(L &liste, benchmark::State &)
{
    std::vector<int> const &valeurs = Valeurs();
    for (int const &v : valeurs)
        liste.Ajoute(const_cast<int *>(&v));
    int64_t somme = 0;
    IterListe it(liste);
    for (void *p = nullptr; it.Suivant(&p);)
        somme += *static_cast<int *>(p);
    benchmark::DoNotOptimize(somme);
}

void BM_Liste(benchmark::State &state)
{
    Tas tas(kTailleBloc, kTailleBloc);
    for (auto _ : state) {
        Liste liste(&tas);
        AjouteParcourt(liste, state);
        liste.TriRapide(CompareValeurs);
        benchmark::DoNotOptimize(liste.DonnePremier());
        tas.Raz();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kNbItems);
}

void BM_ListeD(benchmark::State &state)
{
    Tas tas(kTailleBloc, kTailleBloc);
    for (auto _ : state) {
        ListeD liste(&tas);
        AjouteParcourt(liste, state);
        liste.TriRapideGardeCellules(CompareValeurs);
        benchmark::DoNotOptimize(liste.DonnePremier());
        tas.Raz();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kNbItems);
}

void BM_ForwardList(benchmark::State &state)
{
    std::vector<int> const &valeurs = Valeurs();
    for (auto _ : state) {
        std::forward_list<void *> liste;
        auto fin = liste.before_begin();
        for (int const &v : valeurs)
            fin = liste.insert_after(fin, const_cast<int *>(&v));
        int64_t somme = 0;
        for (void *p : liste)
            somme += *static_cast<int *>(p);
        benchmark::DoNotOptimize(somme);
        liste.sort([](void *a, void *b) { return *static_cast<int *>(a) < *static_cast<int *>(b); });
        benchmark::DoNotOptimize(liste.front());
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kNbItems);
}

BENCHMARK(BM_Tas)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PmrMonotone)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Liste)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ListeD)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ForwardList)->Unit(benchmark::kMicrosecond);

void AfficheRatios(bancs::RapportTemps const &t)
{
    auto const ratio = [&](char const *a, char const *b, char const *libelle) {
        auto const x = t.Temps(a);
        auto const y = t.Temps(b);
        if (x && y && *y > 0)
            std::printf("%s = %.2f\n", libelle, *x / *y);
    };
    ratio("BM_Tas", "BM_PmrMonotone", "Tas with marks and rollbacks / pmr::monotonic_buffer_resource");
    ratio("BM_Liste", "BM_ForwardList", "Liste (append, walk, TriRapide) / forward_list<void*>");
    ratio("BM_ListeD", "BM_ForwardList", "ListeD (append, walk, TriRapideGardeCellules) / forward_list<void*>");
}

} // namespace

int main(int argc, char **argv)
{
    return bancs::LanceBancs(argc, argv, bancs::Horloge::Reelle, AfficheRatios);
}
