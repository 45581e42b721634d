// The sentence cutter on a few megabytes of French and English text (the sample
// paragraphs of benchmarks/donnees/paragraphes_phrases.txt, repeated), beside
// ICU's sentence BreakIterator on the same text in the same run. Reported: the
// sentences and the code units per second of each, and, after the runs, the
// cutter's time over ICU's.

#include <benchmark/benchmark.h>

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/text/DecoupagePhrases.h"
#include "RapportTemps.h"

namespace {

// About 2 million code units (4 MB of UTF-16).
constexpr std::size_t kTailleVisee = std::size_t(2) << 20;

// Built once, on the first call, which both benchmarks make before their timed loop, so they read
// the same buffer and neither times its construction. An empty result means the sample gave no
// text, for instance because the file could not be opened.
std::u16string const &Texte()
{
    static std::u16string const texte = [] {
        std::ifstream f(QUORVEL_BENCH_DONNEES "/paragraphes_phrases.txt", std::ios::binary);
        std::stringstream ss;
        ss << f.rdbuf();
        std::string const octets = ss.str();
        std::u16string const paragraphes = UniChaine(octets, UniChaine::kCodageUTF8).Texte();
        std::u16string t;
        // Without this return the loop below would still end, but with a text made of line feeds
        // alone.
        if (paragraphes.empty())
            return t;
        t.reserve(kTailleVisee + paragraphes.size());
        // Stops at the first length of at least 2,097,152 units, so the text holds whole copies
        // and may pass the target by about one copy.
        while (t.size() < kTailleVisee) {
            t += paragraphes;
            t += u"\n\n";
        }
        return t;
    }();
    return texte;
}

void BM_DecoupePhrases(benchmark::State &state)
{
    std::u16string const &texte = Texte();
    if (texte.empty()) {
        state.SkipWithError("sample paragraphs not found");
        return;
    }
    int const n = int(texte.size());
    int64_t phrases = 0;
    for (auto _ : state) {
        int position = 0;
        int64_t compte = 0;
        nbk::ChaineN phrase;
        // Nothing else in this loop moves position, so the cutter has to advance it even on a call
        // that returns 0 or less; otherwise the loop would not end. Such a call is not counted as
        // a sentence.
        while (position < n) {
            int debut = 0;
            int16_t retours = 0;
            std::optional<int> blanc;
            if (finphrase::DecoupePhraseSuivante(nullptr, texte.data(), n, position, phrase, debut, retours, false,
                                                 blanc) > 0)
                ++compte;
        }
        benchmark::DoNotOptimize(compte);
        phrases += compte;
    }
    // kIsRate divides by the measured time, so this takes the total over the iterations; the plain
    // "sentences" counter divides that total back to one pass.
    state.counters["sentences/s"] = benchmark::Counter(double(phrases), benchmark::Counter::kIsRate);
    state.counters["units/s"] =
        benchmark::Counter(double(state.iterations()) * double(n), benchmark::Counter::kIsRate);
    state.counters["sentences"] = double(phrases) / double(state.iterations());
}

void BM_IcuBreakIterator(benchmark::State &state)
{
    std::u16string const &texte = Texte();
    if (texte.empty()) {
        state.SkipWithError("sample paragraphs not found");
        return;
    }
    // This constructor aliases the buffer instead of copying it; that holds because the text is
    // static and outlives the string.
    icu::UnicodeString const u(false, texte.data(), int32_t(texte.size()));
    UErrorCode erreur = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> iterateur(
        icu::BreakIterator::createSentenceInstance(icu::Locale::getFrench(), erreur));
    if (U_FAILURE(erreur) || !iterateur) {
        state.SkipWithError("no ICU sentence iterator");
        return;
    }
    int64_t phrases = 0;
    for (auto _ : state) {
        iterateur->setText(u);
        int64_t compte = 0;
        iterateur->first();
        // first() stands on boundary 0, so each later boundary closes one sentence: boundaries 0,
        // 40, 90 and 120 count 3.
        while (iterateur->next() != icu::BreakIterator::DONE)
            ++compte;
        benchmark::DoNotOptimize(compte);
        phrases += compte;
    }
    state.counters["sentences/s"] = benchmark::Counter(double(phrases), benchmark::Counter::kIsRate);
    state.counters["units/s"] =
        benchmark::Counter(double(state.iterations()) * double(texte.size()), benchmark::Counter::kIsRate);
    state.counters["sentences"] = double(phrases) / double(state.iterations());
}

BENCHMARK(BM_DecoupePhrases)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IcuBreakIterator)->Unit(benchmark::kMillisecond);

// Printed after the usual table: the cutter's time over ICU's.
void AfficheRatios(bancs::RapportTemps const &t)
{
    auto a = t.Temps("BM_DecoupePhrases");
    auto b = t.Temps("BM_IcuBreakIterator");
    // A benchmark left out by a command-line filter has no time to divide, so the ratio is printed
    // just when both ran.
    if (a && b && *b > 0)
        std::printf("sentence cutter / ICU sentence BreakIterator (time for the same text) = %.2f\n", *a / *b);
}

} // namespace

int main(int argc, char **argv)
{
    return bancs::LanceBancs(argc, argv, bancs::Horloge::Reelle, AfficheRatios);
}
