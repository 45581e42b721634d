// The corrected text of a sentence through its sentence result, beside a plain
// copy of the sentence's text, in the same run.
//
// A 30-token sentence cut into a root segment and an intrusion of 6 tokens,
// each with a segment result that kept no analysis, so that every token is a
// display unit spelt as written: what is measured is the sentence result's own
// work (its lock, the walk over the units of both segments, the look-up of each
// unit's segment result and the concatenation), not the corrections. The
// reference copies the sentence's text.

#include <benchmark/benchmark.h>

#include <string>

#include "libparlance/results/ResAnalyseML.h"
#include "libparlance/tests/results/ResultatEssai.h"
#include "MesureAlternee.h"

namespace {

constexpr int kNbJetons = 30;
constexpr int kDebutIntrusion = 12;
constexpr int kFinIntrusion = 18;

std::u16string Description()
{
    std::u16string d;
    for (int i = 0; i < kNbJetons; ++i) {
        if (i > 0)
            d += u' ';
        d += i == kDebutIntrusion - 1 ? u"(" : i == kFinIntrusion ? u")" : u"mot" + std::u16string(1, static_cast<char16_t>(u'a' + i % 26));
    }
    return d;
}

void BM_TexteCorrige(benchmark::State &etat)
{
    essai::PhraseEssai p(Description(), {{kDebutIntrusion, kFinIntrusion}});
    ResAnalyseML ml(p.phrase.get());
    auto *racine = new essai::ResultatEssai(p.racine.get());
    auto *intrusion = new essai::ResultatEssai(p.Fille(0));
    p.racine->PrendsResAnalyse(racine);
    p.Fille(0)->PrendsResAnalyse(intrusion);
    ml.AjouteResAnalyseSegment(racine);
    ml.AjouteResAnalyseSegment(intrusion);

    bancs::MesureAlternee<2> mesure;
    std::size_t longueur = 0;
    for (auto _ : etat) {
        mesure.Tour(
            [&] {
                nbk::ChaineN copie = p.phrase->DonneTexteTexteur();
                benchmark::DoNotOptimize(copie);
            },
            [&] {
                UniChaine texte = ml.DonneTexteCorrige(1);
                longueur = texte.Longueur();
                benchmark::DoNotOptimize(texte);
            });
    }
    mesure.Ratio(etat, 1, "texte_corrige_sur_copie");
    etat.counters["longueur"] = static_cast<double>(longueur);
}

} // namespace

BENCHMARK(BM_TexteCorrige)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
