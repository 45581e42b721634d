// The corrector's statistics record: applying the difference of one sentence's
// counts (before and after its new analysis) onto the whole text's record and
// the current document's, beside the same subtract-then-add done on records
// whose tables are std::unordered_map, in the same run. The records hold 200
// prisms and 2,000 words-prism words each, as a long sentence of a text with
// many prisms shown. Prints the ratio ours / unordered_map ("ratio", "ratio_cpu").

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <unordered_map>

#include "Quorvel/detections/StatsPrismes.h"
#include "benchmarks/MesureAlternee.h"
#include "libcorekit/settings/DLocale.h"
#include "libparlance/models/MotPourPrismeMotsImpl.h"

namespace {

constexpr int kPrismes = 200;
constexpr int kMots = 2000;

Filtre const *Prisme(int n)
{
    static std::byte zone[kPrismes * 2 * 64];
    return reinterpret_cast<Filtre const *>(zone + n * 64);
}

struct HacheMot {
    std::size_t operator()(sMotPourPrismeMots const &mot) const { return mot.hash(); }
};

// The reference: the same record with the standard library's tables.
struct StatsStd {
    int32_t nbParagraphes = 0, nbErreurs = 0, nbErreursNonIgnorees = 0;
    std::unordered_map<Filtre const *, CompteursFiltre> compteursParFiltre;
    std::unordered_map<Filtre const *, int32_t> detectionsParFiltre;
    std::unordered_map<sMotPourPrismeMots, int32_t, HacheMot> motsPrismeMots;
    std::unordered_map<uint8_t, int32_t> originesEtymologie[2];
};

void Ajoute(CompteursFiltre &c, CompteursFiltre const &s, int32_t signe) { c.Ajoute(s, signe); }
void Ajoute(int32_t &c, int32_t s, int32_t signe) { c += signe * s; }

template <typename Table>
void DifferenceStd(Table const &avant, Table const &apres, Table &c1, Table &c2)
{
    for (auto const &[cle, valeur] : avant) {
        Ajoute(c1[cle], valeur, -1);
        Ajoute(c2[cle], valeur, -1);
    }
    for (auto const &[cle, valeur] : apres) {
        Ajoute(c1[cle], valeur, 1);
        Ajoute(c2[cle], valeur, 1);
    }
}

void AppliqueDifferenceDoubleStd(StatsStd const &avant, StatsStd const &apres, StatsStd &c1, StatsStd &c2)
{
    for (StatsStd *c : {&c1, &c2}) {
        c->nbParagraphes += apres.nbParagraphes - avant.nbParagraphes;
        c->nbErreurs += apres.nbErreurs - avant.nbErreurs;
        c->nbErreursNonIgnorees += apres.nbErreursNonIgnorees - avant.nbErreursNonIgnorees;
    }
    DifferenceStd(avant.compteursParFiltre, apres.compteursParFiltre, c1.compteursParFiltre, c2.compteursParFiltre);
    DifferenceStd(avant.detectionsParFiltre, apres.detectionsParFiltre, c1.detectionsParFiltre,
                  c2.detectionsParFiltre);
    DifferenceStd(avant.motsPrismeMots, apres.motsPrismeMots, c1.motsPrismeMots, c2.motsPrismeMots);
    for (int l = 0; l < 2; ++l)
        DifferenceStd(avant.originesEtymologie[l], apres.originesEtymologie[l], c1.originesEtymologie[l],
                      c2.originesEtymologie[l]);
}

// Both kinds of record filled alike: `decalage` shifts the keys so that before
// and after share most of them, as one sentence analysed again does.
template <typename Stats>
void Remplis(Stats &s, int decalage)
{
    s.nbParagraphes = 1;
    s.nbErreurs = 4;
    s.nbErreursNonIgnorees = 3;
    for (int i = 0; i < kPrismes; ++i) {
        s.compteursParFiltre[Prisme(i + decalage)] = CompteursFiltre{i, i / 2, i / 3, 1};
        s.detectionsParFiltre[Prisme(i + decalage)] = i + 1;
    }
    for (int i = 0; i < kMots; ++i) {
        MotPourPrismeMotsImpl const mot(u"dico-banc", eLangue::Francais, i + decalage * 10, 0,
                                        kCategGrossiereNomCommun);
        s.motsPrismeMots[sMotPourPrismeMots(&mot)] = 1 + i % 3;
        s.originesEtymologie[i % 2][static_cast<uint8_t>(i)] += 1;
    }
}

void BM_AppliqueDifferenceDouble(benchmark::State &etat)
{
    sStats avant, apres, cible1, cible2;
    StatsStd avantStd, apresStd, cible1Std, cible2Std;
    Remplis(avant, 0);
    Remplis(apres, 5);
    Remplis(avantStd, 0);
    Remplis(apresStd, 5);
    bancs::MesureAlternee<2> mesure;
    for (auto _ : etat)
        mesure.Tour(
            [&] {
                AppliqueDifferenceDoubleStd(avantStd, apresStd, cible1Std, cible2Std);
                benchmark::DoNotOptimize(cible1Std.nbErreurs);
            },
            [&] {
                sStats::AppliqueDifferenceDouble(avant, apres, cible1, cible2);
                benchmark::DoNotOptimize(cible1.nbErreurs);
            });
    etat.counters["prismes"] = kPrismes;
    etat.counters["mots"] = kMots;
    mesure.Ratio(etat, 1, "ratio");
}

BENCHMARK(BM_AppliqueDifferenceDouble)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
