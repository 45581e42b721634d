// The modules' phonetic file on the staged data, beside a QMap of the same keys
// in the same run: the words that rhyme with 1,000 transcriptions (every key
// ending with the transcription's last three sounds), through the file's
// reversed automaton against a QMap<QString, …>::lowerBound walk over the same
// reversed keys; and the exact look-up of a transcription against QMap::find.
// The file: QUORVEL_BENCH_QPH, else the staged LingFR/phonetique.fr.qph.

#include <benchmark/benchmark.h>

#include <QMap>
#include <QString>
#include <QVector>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "libcorekit/strings/UniChemin.h"
#include "modules/common/phonetique/FichierPhonetique.h"

namespace {

using phonetique::EntreePhonetique;
using phonetique::FichierPhonetique;

struct Donnees {
    std::unique_ptr<FichierPhonetique> fichier;
    QMap<QString, QVector<EntreePhonetique>> inverses; // reversed key → words
    QMap<QString, QVector<EntreePhonetique>> cles;
    std::vector<std::u16string> fins;    // the last three sounds of 1,000 keys
    std::vector<std::u16string> entieres; // those 1,000 keys
};

std::u16string Inverse(std::u16string const &t)
{
    return std::u16string(t.rbegin(), t.rend());
}

Donnees const &Charge()
{
    static Donnees const d = [] {
        Donnees r;
        std::string chemin = QUORVEL_BENCH_STAGE "/LingFR/phonetique.fr.qph";
        if (char const *c = std::getenv("QUORVEL_BENCH_QPH"))
            chemin = c;
        r.fichier = std::make_unique<FichierPhonetique>(UniChemin(QString::fromStdString(chemin)));
        // Every key, through the file itself: each key ends with its own last
        // character, so the walk over every final sound lists them all.
        std::vector<std::u16string> toutes;
        for (char16_t c = 1; c < 0x3000; ++c) {
            r.fichier->ClesFinissantPar(std::u16string(1, c), 0,
                                        [&](std::u16string const &cle, std::vector<EntreePhonetique> const &e) {
                                            toutes.push_back(cle);
                                            QVector<EntreePhonetique> v(e.begin(), e.end());
                                            r.cles.insert(QString::fromStdU16String(cle), v);
                                            r.inverses.insert(QString::fromStdU16String(Inverse(cle)), v);
                                            return true;
                                        });
        }
        for (std::size_t i = 0; i < toutes.size() && r.fins.size() < 1000; i += toutes.size() / 1000 + 1) {
            std::u16string const &k = toutes[i];
            r.entieres.push_back(k);
            r.fins.push_back(k.size() > 3 ? k.substr(k.size() - 3) : k);
        }
        std::fprintf(stderr, "%s: %zu keys, %u entries; %zu rhyme searches\n", chemin.c_str(), toutes.size(),
                     r.fichier->NbEntrees(), r.fins.size());
        return r;
    }();
    return d;
}

void BM_RimesFichier(benchmark::State &state)
{
    Donnees const &d = Charge();
    std::size_t mots = 0;
    for (auto _ : state) {
        for (std::u16string const &fin : d.fins) {
            d.fichier->ClesFinissantPar(fin, 0, [&](std::u16string const &, std::vector<EntreePhonetique> const &e) {
                mots += e.size();
                return true;
            });
        }
    }
    benchmark::DoNotOptimize(mots);
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * d.fins.size()));
}
BENCHMARK(BM_RimesFichier)->Unit(benchmark::kMillisecond);

void BM_RimesQMapReference(benchmark::State &state)
{
    Donnees const &d = Charge();
    std::size_t mots = 0;
    for (auto _ : state) {
        for (std::u16string const &fin : d.fins) {
            QString const prefixe = QString::fromStdU16String(Inverse(fin));
            for (auto it = d.inverses.lowerBound(prefixe); it != d.inverses.end() && it.key().startsWith(prefixe);
                 ++it) {
                // The same work as the file's walk: the key back in order, and its words.
                std::u16string const cle = Inverse(it.key().toStdU16String());
                benchmark::DoNotOptimize(cle);
                mots += static_cast<std::size_t>(it.value().size());
            }
        }
    }
    benchmark::DoNotOptimize(mots);
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * d.fins.size()));
}
BENCHMARK(BM_RimesQMapReference)->Unit(benchmark::kMillisecond);

void BM_RechercheExacteFichier(benchmark::State &state)
{
    Donnees const &d = Charge();
    std::vector<EntreePhonetique> entrees;
    for (auto _ : state) {
        for (std::u16string const &k : d.entieres) {
            entrees.clear();
            benchmark::DoNotOptimize(d.fichier->Entrees(k, entrees));
        }
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * d.entieres.size()));
}
BENCHMARK(BM_RechercheExacteFichier)->Unit(benchmark::kMicrosecond);

void BM_RechercheExacteQMapReference(benchmark::State &state)
{
    Donnees const &d = Charge();
    for (auto _ : state) {
        for (std::u16string const &k : d.entieres) {
            auto it = d.cles.find(QString::fromStdU16String(k));
            benchmark::DoNotOptimize(it);
        }
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * d.entieres.size()));
}
BENCHMARK(BM_RechercheExacteQMapReference)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
