// The intron pairing on a few megabytes of French and English prose (the sample
// paragraphs of benchmarks/donnees/paragraphes_phrases.txt, repeated), in a
// balanced version and in one where marks are left open or closed without an
// opener, beside a plain pass that only classifies each code unit as an intron
// character, in the same run. Reported: code units per second of each, and,
// after the runs, the pairing's time over the plain pass.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniCaractere.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/lexical/Introns.h"
#include "RapportTemps.h"

namespace {

// About 2 million code units.
constexpr std::size_t kTailleVisee = std::size_t(2) << 20;

std::u16string Paragraphes()
{
    std::ifstream f(QUORVEL_BENCH_DONNEES "/paragraphes_phrases.txt", std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return UniChaine(ss.str(), UniChaine::kCodageUTF8).Texte();
}

// The paragraphs repeated, each time inside quotation marks and parentheses;
// unbalanced: every third opening is never closed and every fifth closer has no
// opener.
nbk::ChaineN const &Texte(bool equilibre)
{
    static auto const construit = [](bool eq) {
        std::u16string const paragraphes = Paragraphes();
        std::u16string t;
        if (paragraphes.empty())
            return nbk::ChaineN();
        for (int i = 0; t.size() < kTailleVisee; ++i) {
            bool const ouvertSeul = !eq && i % 3 == 0;
            t += u"« (";
            t += paragraphes;
            t += ouvertSeul ? u" " : u") » ";
            if (!eq && i % 5 == 0)
                t += u"] » ";
            t += u"\n";
        }
        return nbk::ChaineN(t);
    };
    static nbk::ChaineN const equilibreT = construit(true);
    static nbk::ChaineN const desequilibreT = construit(false);
    return equilibre ? equilibreT : desequilibreT;
}

void BM_ApparieIntrons(benchmark::State &state)
{
    nbk::ChaineN const &texte = Texte(state.range(0) != 0);
    if (texte.EstVide()) {
        state.SkipWithError("sample paragraphs not found");
        return;
    }
    std::vector<sIntron> introns;
    std::vector<sEmpanCitation> citations;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ApparieIntrons(texte, introns, citations));
        benchmark::DoNotOptimize(introns.data());
    }
    state.counters["units/s"] =
        benchmark::Counter(double(state.iterations()) * double(texte.Longueur()), benchmark::Counter::kIsRate);
    state.counters["introns"] = double(introns.size());
}

// The reference: one classification of each code unit, nothing else.
void BM_ClasseIntrons(benchmark::State &state)
{
    nbk::ChaineN const &texte = Texte(state.range(0) != 0);
    if (texte.EstVide()) {
        state.SkipWithError("sample paragraphs not found");
        return;
    }
    char16_t const *t = texte.PreteUniCString();
    std::size_t const n = texte.Longueur();
    for (auto _ : state) {
        std::size_t compte = 0;
        for (std::size_t i = 0; i < n; ++i)
            compte += UniCaractere::EstIntron(t[i]) ? 1 : 0;
        benchmark::DoNotOptimize(compte);
    }
    state.counters["units/s"] = benchmark::Counter(double(state.iterations()) * double(n), benchmark::Counter::kIsRate);
}

BENCHMARK(BM_ApparieIntrons)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClasseIntrons)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// Printed after the usual table: the pairing's time over the plain pass.
void AfficheRatios(bancs::RapportTemps const &t)
{
    for (char const *arg : {"1", "0"}) {
        auto a = t.Temps(std::string("BM_ApparieIntrons/") + arg);
        auto b = t.Temps(std::string("BM_ClasseIntrons/") + arg);
        if (a && b && *b > 0)
            std::printf("intron pairing / plain classification (%s text) = %.2f\n",
                        arg[0] == '1' ? "balanced" : "unbalanced", *a / *b);
    }
}

} // namespace

int main(int argc, char **argv)
{
    return bancs::LanceBancs(argc, argv, bancs::Horloge::Reelle, AfficheRatios);
}
