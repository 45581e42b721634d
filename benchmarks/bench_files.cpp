// Sequential and random reads through the mapped file and the buffered file,
// side by side with plain read/pread on the same file.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include <QDir>

#include <benchmark/benchmark.h>

#include "libcorekit/foundation/FichierAvecTampon.h"
#include "libcorekit/foundation/FichierMMap.h"

namespace {

// 32 MiB is a whole number of 64-byte pieces (33,554,432 / 64 = 524,288), so the sequential loops
// end exactly on the last byte, with no partial piece left over.
constexpr uint64_t kTailleFichier = 32ull << 20;
constexpr uint64_t kMorceau = 64;
constexpr int kLecturesAleatoires = 1 << 16;

// One data file for the whole run, in the temporary folder, removed at exit.
struct Donnees {
    std::string chemin;
    // Start offsets for the random reads, shared by the three random benchmarks so that they visit
    // the same places in the same order. They are not aligned on 64 bytes.
    std::vector<uint64_t> positions;

    Donnees()
    {
        // The process id in the name keeps two simultaneous runs from writing or removing each
        // other's file.
        chemin = (QDir::tempPath() + QStringLiteral("/bench_files_%1.bin").arg(::getpid())).toStdString();
        std::vector<unsigned char> octets(kTailleFichier);
        // The constant seed gives the same content and offsets from run to run. One generator
        // serves both, bytes first, so changing the file size also changes the offsets.
        std::mt19937_64 alea(42);
        for (auto &o : octets)
            o = static_cast<unsigned char>(alea());
        FILE *f = std::fopen(chemin.c_str(), "wb");
        std::fwrite(octets.data(), 1, octets.size(), f);
        std::fclose(f);
        // Both bounds are inclusive: the largest offset, 33,554,368, still leaves exactly 64 bytes
        // to read.
        std::uniform_int_distribution<uint64_t> loi(0, kTailleFichier - kMorceau);
        for (int i = 0; i < kLecturesAleatoires; ++i)
            positions.push_back(loi(alea));
    }
    ~Donnees() { std::remove(chemin.c_str()); }
    UniChaine Chemin() const { return UniChaine(QString::fromStdString(chemin)); }
};

Donnees const &LesDonnees()
{
    // Built on the first call and destroyed at normal exit, which removes the file. Each benchmark
    // calls this before its timed loop, so creating the file is not measured.
    static Donnees d;
    return d;
}

void Sequentiel_read(benchmark::State &state)
{
    auto const &d = LesDonnees();
    unsigned char tampon[kMorceau];
    for (auto _ : state) {
        // A new descriptor starts at offset 0, so each iteration rereads the whole file; opening
        // and closing are part of the measured time.
        int const fd = ::open(d.chemin.c_str(), O_RDONLY);
        uint64_t somme = 0;
        // One system call per piece, then a last one that returns 0 and ends the loop.
        while (::read(fd, tampon, kMorceau) == static_cast<ssize_t>(kMorceau))
            somme += tampon[0];
        ::close(fd);
        benchmark::DoNotOptimize(somme);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kTailleFichier));
}

// The same 64-byte pieces, taken from 1 MiB reads: what a buffer of that size
// would cost without the buffered file's own work.
void Sequentiel_read_par_1Mio(benchmark::State &state)
{
    auto const &d = LesDonnees();
    std::vector<unsigned char> bloc(1 << 20);
    unsigned char tampon[kMorceau];
    for (auto _ : state) {
        int const fd = ::open(d.chemin.c_str(), O_RDONLY);
        uint64_t somme = 0;
        ssize_t lus = 0;
        while ((lus = ::read(fd, bloc.data(), bloc.size())) > 0) {
            // A full 1 MiB block yields 16,384 pieces. The cast keeps the comparison signed, like
            // the count returned by read.
            for (ssize_t i = 0; i + static_cast<ssize_t>(kMorceau) <= lus; i += kMorceau) {
                // The copy keeps the cost of delivering each piece into the caller's buffer, as
                // the other variants do.
                std::memcpy(tampon, bloc.data() + i, kMorceau);
                somme += tampon[0];
            }
        }
        ::close(fd);
        benchmark::DoNotOptimize(somme);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kTailleFichier));
}

void Sequentiel_FichierMMap(benchmark::State &state)
{
    auto const &d = LesDonnees();
    unsigned char tampon[kMorceau];
    for (auto _ : state) {
        // Built inside the loop, so setting up and releasing the object count in each iteration,
        // like open and close in the plain version.
        nbk::FichierMMap m(d.Chemin(), 2);
        uint64_t somme = 0;
        while (!m.EstALaFin()) {
            m.Donne(kMorceau, tampon);
            somme += tampon[0];
        }
        benchmark::DoNotOptimize(somme);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kTailleFichier));
}

void Sequentiel_FichierAvecTampon(benchmark::State &state)
{
    auto const &d = LesDonnees();
    unsigned char tampon[kMorceau];
    for (auto _ : state) {
        nbk::FichierAvecTampon f(d.Chemin(), nbk::Fichier::kLecture, 1 << 20, true);
        uint64_t somme = 0;
        while (f.Donne(kMorceau, tampon) == kMorceau)
            somme += tampon[0];
        benchmark::DoNotOptimize(somme);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kTailleFichier));
}

void Aleatoire_pread(benchmark::State &state)
{
    auto const &d = LesDonnees();
    // Opened once, outside the timing, unlike the sequential case: only the reads are measured.
    int const fd = ::open(d.chemin.c_str(), O_RDONLY);
    unsigned char tampon[kMorceau];
    for (auto _ : state) {
        uint64_t somme = 0;
        for (uint64_t p : d.positions) {
            ::pread(fd, tampon, kMorceau, static_cast<off_t>(p));
            somme += tampon[0];
        }
        benchmark::DoNotOptimize(somme);
    }
    ::close(fd);
    // Items are single reads, 65,536 per iteration, so the reported rate is reads per second.
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kLecturesAleatoires);
}

void Aleatoire_FichierMMap(benchmark::State &state)
{
    auto const &d = LesDonnees();
    nbk::FichierMMap m(d.Chemin(), 2);
    unsigned char tampon[kMorceau];
    for (auto _ : state) {
        uint64_t somme = 0;
        for (uint64_t p : d.positions) {
            // The position must be set before each read, since Donne takes no offset; this pair
            // does the work of one pread.
            m.Positionne(p);
            m.Donne(kMorceau, tampon);
            somme += tampon[0];
        }
        benchmark::DoNotOptimize(somme);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kLecturesAleatoires);
}

void Aleatoire_FichierAvecTampon(benchmark::State &state)
{
    auto const &d = LesDonnees();
    // The size comes from the Arg values at registration. The object lives through all iterations,
    // so its state carries over from one to the next.
    nbk::FichierAvecTampon f(d.Chemin(), nbk::Fichier::kLecture, static_cast<uint64_t>(state.range(0)), true);
    unsigned char tampon[kMorceau];
    for (auto _ : state) {
        uint64_t somme = 0;
        for (uint64_t p : d.positions) {
            f.Positionne(p);
            f.Donne(kMorceau, tampon);
            somme += tampon[0];
        }
        benchmark::DoNotOptimize(somme);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kLecturesAleatoires);
}

} // namespace

BENCHMARK(Sequentiel_read)->Unit(benchmark::kMillisecond);
BENCHMARK(Sequentiel_read_par_1Mio)->Unit(benchmark::kMillisecond);
BENCHMARK(Sequentiel_FichierMMap)->Unit(benchmark::kMillisecond);
BENCHMARK(Sequentiel_FichierAvecTampon)->Unit(benchmark::kMillisecond);
BENCHMARK(Aleatoire_pread)->Unit(benchmark::kMillisecond);
BENCHMARK(Aleatoire_FichierMMap)->Unit(benchmark::kMillisecond);
// Two runs, with 4 KiB and 1 MiB. Even 1 MiB spans only 1/32 of the file, so a random offset
// seldom falls in the span around the previous one.
BENCHMARK(Aleatoire_FichierAvecTampon)->Arg(4096)->Arg(1 << 20)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
