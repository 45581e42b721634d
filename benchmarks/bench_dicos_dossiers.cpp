// The changes to push between two dictionary folders (the last synchronised
// one and the current one), 200 files of 1 MB each of which ten changed, beside
// the plainest comparison: both files of each name read whole with
// QFile::readAll and their bytes compared (the names known in advance, so that
// the loop lists nothing). The changed files differ in their last byte only,
// so both sides read every byte. The two contenders alternate in each round
// (MesureAlternee); the counter diff_sur_readall is the service's time over
// the loop's.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include "LibQuorvel/corrector/StTrace.h"
#include "LibQuorvel/settings/ReglagesServiceLibparlance.h"
#include "benchmarks/ContexteMesure.h"
#include "benchmarks/MesureAlternee.h"

namespace {

namespace fs = std::filesystem;

constexpr int kNbFichiers = 200;
constexpr std::size_t kTaille = 1u << 20;
constexpr int kNbChanges = 10;

struct Dossiers {
    QTemporaryDir racine;
    fs::path reference;
    fs::path courant;
    std::vector<std::string> noms;

    Dossiers()
    {
        reference = fs::path(racine.path().toStdString()) / "reference";
        courant = fs::path(racine.path().toStdString()) / "courant";
        fs::create_directories(reference);
        fs::create_directories(courant);
        std::mt19937_64 alea(20261231);
        std::string octets(kTaille, '\0');
        for (int i = 0; i < kNbFichiers; ++i) {
            for (std::size_t k = 0; k < kTaille; k += 8) {
                uint64_t const v = alea();
                octets.replace(k, 8, reinterpret_cast<char const *>(&v), 8);
            }
            char nom[40];
            std::snprintf(nom, sizeof nom, "%08x%08x%016llx", i * 2654435761u, 0x51ad4e2bu,
                          static_cast<unsigned long long>(alea()));
            noms.emplace_back(nom);
            std::ofstream(reference / nom, std::ios::binary).write(octets.data(), kTaille);
            if (i % (kNbFichiers / kNbChanges) == 0)
                octets.back() = static_cast<char>(octets.back() ^ 0x5a);
            std::ofstream(courant / nom, std::ios::binary).write(octets.data(), kTaille);
        }
    }
};

Dossiers &LesDossiers()
{
    static Dossiers d;
    return d;
}

std::size_t BoucleReadAll(Dossiers const &d)
{
    std::size_t differents = 0;
    for (std::string const &nom : d.noms) {
        QFile a(QString::fromStdString((d.reference / nom).string()));
        QFile b(QString::fromStdString((d.courant / nom).string()));
        if (!a.open(QIODevice::ReadOnly) || !b.open(QIODevice::ReadOnly))
            continue;
        if (a.readAll() != b.readAll())
            ++differents;
    }
    return differents;
}

void BM_DonneDiffDicosPersos(benchmark::State &etat)
{
    Dossiers &d = LesDossiers();
    bancs::ContexteMesure contexte;
    StTrace const trace("bench_dicos_dossiers", StTraceRacine{});
    dicoperso::TableInfosDicos const infos;
    bancs::MesureAlternee<2> mesure;
    std::size_t parBoucle = 0;
    std::size_t parService = 0;
    for (auto _ : etat) {
        mesure.Tour([&] { parBoucle = BoucleReadAll(d); },
                    [&] {
                        auto const diff = ReglagesServiceLibparlance::DonneDiffDicosPersos(
                            trace, contexte, d.reference, d.courant, infos, infos, dicoperso::TypeDicoMots, nullptr,
                            nullptr, nullptr, nullptr, false);
                        parService = diff ? diff->size() : 0;
                    });
    }
    if (parBoucle != kNbChanges || parService != kNbChanges)
        etat.SkipWithError("the two comparisons do not find the ten changed files");
    mesure.Ratio(etat, 1, "diff_sur_readall");
    etat.counters["changes"] = static_cast<double>(parService);
}
BENCHMARK(BM_DonneDiffDicosPersos)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
