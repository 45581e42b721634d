// Proximity look-ups on a writer-built file of 100,000 keys (each word with three
// partners of larger number, 300,000 pairs), beside a std::unordered_map of the
// same pairs keyed by (smaller << 32 | larger), in the same run. The queries are
// pairs of the file in either order, and one in five an absent pair. After the
// runs: the reader's time per look-up over the map's, and the file's size beside
// the bytes the map allocated.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <random>
#include <unordered_map>
#include <vector>

#include "RapportTemps.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "modules/common/dicoml/EcrivainProximites.h"

namespace {

// Running total of the bytes asked of operator new. Frees are never subtracted, so the difference
// between two readings is what was requested in between, not what is still held.
std::atomic<uint64_t> gOctetsAlloues{0};

} // namespace

// Replaces the global operator for the whole program, so that the standard containers' allocations
// are counted too. A request of 0 bytes becomes 1, because malloc(0) may return null, which would
// be taken here for a failure.
void *operator new(std::size_t n)
{
    gOctetsAlloues.fetch_add(n, std::memory_order_relaxed);
    if (void *p = std::malloc(n ? n : 1))
        return p;
    throw std::bad_alloc();
}
void operator delete(void *p) noexcept
{
    std::free(p);
}
void operator delete(void *p, std::size_t) noexcept
{
    std::free(p);
}

namespace {

constexpr uint32_t kNbCles = 100000;
constexpr int kPartenaires = 3;

class Proximites : public DonneesProximites {
public:
    using DonneesProximites::DonneesProximites;
    nbk::DMutex *DonneMutex() const override { return nullptr; }
};

struct Donnees {
    std::filesystem::path chemin;
    uint64_t tailleFichier = 0;
    std::unique_ptr<Proximites> lecteur;
    std::unordered_map<uint64_t, double> table;
    uint64_t octetsTable = 0;
    std::vector<std::pair<uint32_t, uint32_t>> requetes;

    Donnees()
    {
        std::mt19937 alea(12345);
        EcrivainProximites ecrivain(0.0, 1.0, 65535);
        std::vector<std::tuple<uint32_t, uint32_t, double>> paires;
        for (uint32_t w = 1; w <= kNbCles; ++w)
            for (int p = 0; p < kPartenaires; ++p) {
                // Always larger than w, so the pair is already in (smaller, larger) order; the
                // highest possible value is 100000 + 1 + 4999999 = 5100000. Two draws for one w
                // can coincide.
                uint32_t const o = w + 1 + alea() % 5000000;
                double const score = (alea() % 65536) / 65535.0;
                ecrivain.Ajoute(w, o, score);
                paires.emplace_back(w, o, score);
            }
        nbk::TamponMemoire tampon;
        ecrivain.Ecris(tampon);
        tailleFichier = tampon.Taille();
        chemin = std::filesystem::temp_directory_path() / ("bench_proximites_" + std::to_string(::getpid()) + ".psi");
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before the reader opens it.
        std::ofstream(chemin, std::ios::binary)
            .write(reinterpret_cast<char const *>(tampon.PreteDonneesBrutes()), std::streamsize(tampon.Taille()));
        lecteur = std::make_unique<Proximites>(UniChemin(UniChaine(chemin.string().c_str(), UniChaine::kCodageUTF8)));

        // The map is filled without a reserve, so the difference also includes the bucket arrays
        // that its growth replaced.
        uint64_t const avant = gOctetsAlloues.load();
        // The smaller number takes the high 32 bits: (1, 5) gives 4294967301. Scores go through
        // the reader's own quantizer and back, so the map holds values rounded the same way.
        for (auto const &[a, b, score] : paires)
            table[(uint64_t(a) << 32) | b] = lecteur->Serialiseur().Dequantize(lecteur->Serialiseur().Quantize(score));
        octetsTable = gOctetsAlloues.load() - avant;

        // i % 5 == 4 gives 40,000 absent pairs: their second number is at least 6100000, above any
        // partner drawn. The other 160,000 split evenly between the two orders by the parity of i.
        for (int i = 0; i < 200000; ++i) {
            if (i % 5 == 4) {
                requetes.emplace_back(alea() % kNbCles + 1, kNbCles + 6000000 + alea() % 1000);
                continue;
            }
            auto const &[a, b, score] = paires[alea() % paires.size()];
            (void)score;
            if (i % 2)
                requetes.emplace_back(b, a);
            else
                requetes.emplace_back(a, b);
        }
    }
    // Runs at program exit, as the only instance is a function's static.
    ~Donnees() { std::filesystem::remove(chemin); }
};

Donnees &LesDonnees()
{
    static Donnees d;
    return d;
}

void BM_DonneesProximites(benchmark::State &state)
{
    // Fetched before the loop, so that building the data on first use stays outside the timing.
    Donnees &d = LesDonnees();
    for (auto _ : state) {
        double somme = 0;
        for (auto const &[a, b] : d.requetes)
            if (auto p = d.lecteur->DonneProximiteEntreMots(a, b))
                somme += *p;
        benchmark::DoNotOptimize(somme);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(d.requetes.size()));
}

void BM_UnorderedMap(benchmark::State &state)
{
    Donnees &d = LesDonnees();
    for (auto _ : state) {
        double somme = 0;
        for (auto const &[a, b] : d.requetes) {
            // The map knows one order only, so (5, 1) must be turned into the key of (1, 5); this
            // step is part of the measured time.
            uint64_t const cle = a < b ? (uint64_t(a) << 32) | b : (uint64_t(b) << 32) | a;
            if (auto i = d.table.find(cle); i != d.table.end())
                somme += i->second;
        }
        benchmark::DoNotOptimize(somme);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(d.requetes.size()));
}

BENCHMARK(BM_DonneesProximites)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UnorderedMap)->Unit(benchmark::kMillisecond);

void AfficheRatios(bancs::RapportTemps const &t)
{
    // A time is absent if its benchmark did not run. Both go through the same queries, so the
    // ratio per iteration is also the ratio per look-up.
    auto a = t.Temps("BM_DonneesProximites");
    auto b = t.Temps("BM_UnorderedMap");
    if (a && b && *b > 0)
        std::printf("proximity file / unordered_map (time per look-up) = %.2f\n", *a / *b);
    Donnees &d = LesDonnees();
    std::printf("%u keys, %zu pairs: file %llu bytes, unordered_map %llu bytes allocated (file / map = %.2f)\n",
                kNbCles, d.table.size(), static_cast<unsigned long long>(d.tailleFichier),
                static_cast<unsigned long long>(d.octetsTable), double(d.tailleFichier) / double(d.octetsTable));
}

} // namespace

int main(int argc, char **argv)
{
    return bancs::LanceBancs(argc, argv, bancs::Horloge::Reelle, AfficheRatios);
}
