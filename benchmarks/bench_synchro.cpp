// Aligning two texts and measuring their distance, beside dtl's difference (Wu's
// O(NP) algorithm) on the same sequences: an edited copy of a 20,000-character
// text, the same as 3,000-word lists, and two unrelated random texts (where the
// alignment's cost cut-off takes over). The counter "paires" is the number of
// matched elements each side found.

#include <benchmark/benchmark.h>

#include <dtl/dtl.hpp>

#include <random>
#include <string>
#include <vector>

#include "libcorekit/foundation/Synchro.h"
#include "libcorekit/strings/UniChaine.h"

namespace {

// The vocabulary the edited text draws from. It has 32 entries, and adding, removing or moving one
// changes the generated text and so the figures.
std::vector<std::u16string> const &Mots()
{
    static std::vector<std::u16string> const mots{
        u"le",      u"correcteur", u"relit",    u"texte",   u"et",      u"compare", u"avec",  u"dictionnaire",
        u"puis",    u"rend",       u"une",      u"phrase",  u"qui",     u"dans",    u"pour",  u"mais",
        u"accord",  u"verbe",      u"sujet",    u"nom",     u"adjectif", u"virgule", u"point", u"règle",
        u"exemple", u"lecture",    u"écriture", u"message", u"courriel", u"style",  u"temps", u"mode"};
    return mots;
}

// The two sides of a comparison, as word lists and as plain UTF-16 text. Aleatoire() fills the
// texts alone and leaves the lists empty, so the word benchmarks take their pair from Editee().
struct Paire {
    std::vector<std::u16string> mots1, mots2;
    std::u16string texte1, texte2;
};

// A text of n words and a copy with about one word in twenty replaced, removed or
// doubled.
Paire const &Editee()
{
    // Built on the first call and kept, so both libraries work on the same data and later runs
    // don't pay for it again.
    static Paire const paire = [] {
        Paire p;
        // A fixed seed gives the same numbers on each run, since the standard defines mt19937's
        // output. Reducing with % keeps that across standard libraries, which
        // std::uniform_int_distribution would not.
        std::mt19937 gen(2024);
        auto const &mots = Mots();
        for (int i = 0; i < 3000; ++i)
            p.mots1.push_back(mots[gen() % mots.size()]);
        for (auto const &m : p.mots1) {
            // Three outcomes in sixty edit the word, 3/60 = 1/20, or about 50 of each kind over
            // 3,000 words. A replacement may draw the very word it replaces, which then stays
            // matched.
            switch (gen() % 60) {
            case 0: p.mots2.push_back(mots[gen() % mots.size()]); break;
            case 1: break;
            case 2: p.mots2.push_back(m); p.mots2.push_back(m); break;
            default: p.mots2.push_back(m); break;
            }
        }
        for (auto const &m : p.mots1)
            p.texte1 += m + u' ';
        for (auto const &m : p.mots2)
            p.texte2 += m + u' ';
        return p;
    }();
    return paire;
}

// Two texts of 12,000 letters from a to d, drawn in turn from one generator: a draw of 6 gives 6 %
// 4 = 2, the letter c. With four letters, unrelated texts still share many matches.
Paire const &Aleatoire()
{
    static Paire const paire = [] {
        Paire p;
        std::mt19937 gen(77);
        for (int i = 0; i < 12000; ++i) {
            p.texte1 += static_cast<char16_t>(u'a' + gen() % 4);
            p.texte2 += static_cast<char16_t>(u'a' + gen() % 4);
        }
        return p;
    }();
    return paire;
}

// Counts the entries that hold an index, a negative one marking an element without a partner: {0,
// -1, 1} gives 2. This is the figure set beside the length of dtl's common subsequence.
int Paires(std::vector<int> const &v)
{
    int n = 0;
    for (int i : v)
        n += i >= 0 ? 1 : 0;
    return n;
}

void SynchroCaracteres(benchmark::State &state, Paire const &p)
{
    // Converted before the loop, so the timing covers building the Synchro and aligning, not
    // making the strings.
    UniChaine const a(p.texte1), b(p.texte2);
    int paires = 0;
    for (auto _ : state) {
        Synchro s = Synchro::SynchroDeCaracteres(a, b);
        std::vector<int> v = s.Synchronise();
        paires = Paires(v);
        benchmark::DoNotOptimize(v.data());
    }
    state.counters["paires"] = paires;
}

void DtlCaracteres(benchmark::State &state, Paire const &p)
{
    long long paires = 0;
    for (auto _ : state) {
        dtl::Diff<char16_t, std::u16string> d(p.texte1, p.texte2);
        // compose() does the comparison; the common subsequence read below is empty until it has
        // run.
        d.compose();
        paires = static_cast<long long>(d.getLcsVec().size());
        benchmark::DoNotOptimize(paires);
    }
    state.counters["paires"] = static_cast<double>(paires);
}

void SynchroDistance(benchmark::State &state, Paire const &p)
{
    UniChaine const a(p.texte1), b(p.texte2);
    int d = 0;
    for (auto _ : state) {
        Synchro s = Synchro::SynchroDeCaracteres(a, b);
        d = s.DonneDistance();
        benchmark::DoNotOptimize(d);
    }
    state.counters["distance"] = d;
}

void DtlDistance(benchmark::State &state, Paire const &p)
{
    long long d = 0;
    for (auto _ : state) {
        dtl::Diff<char16_t, std::u16string> diff(p.texte1, p.texte2);
        // Must come before compose(), which then computes the distance without recording the path
        // for the common subsequence and edit script. dtl counts insertions and deletions, so a
        // replaced element costs 2.
        diff.onOnlyEditDistance();
        diff.compose();
        d = diff.getEditDistance();
        benchmark::DoNotOptimize(d);
    }
    state.counters["distance"] = static_cast<double>(d);
}

void SynchroMots(benchmark::State &state)
{
    Paire const &p = Editee();
    // The words are converted outside the timed loop, as the texts are in SynchroCaracteres.
    std::vector<UniChaine> a, b;
    for (auto const &m : p.mots1)
        a.emplace_back(m);
    for (auto const &m : p.mots2)
        b.emplace_back(m);
    int paires = 0;
    for (auto _ : state) {
        Synchro s = Synchro::SynchroDeChaines(a, b);
        std::vector<int> v = s.Synchronise();
        paires = Paires(v);
        benchmark::DoNotOptimize(v.data());
    }
    state.counters["paires"] = paires;
}

void DtlMots(benchmark::State &state)
{
    Paire const &p = Editee();
    long long paires = 0;
    for (auto _ : state) {
        // The element type is a whole word here, so "paires" counts words and not characters.
        dtl::Diff<std::u16string, std::vector<std::u16string>> d(p.mots1, p.mots2);
        d.compose();
        paires = static_cast<long long>(d.getLcsVec().size());
        benchmark::DoNotOptimize(paires);
    }
    state.counters["paires"] = static_cast<double>(paires);
}

} // namespace

// The argument is evaluated when the benchmark is called, before its loop starts, so generating
// the pair is not timed.
BENCHMARK_CAPTURE(SynchroCaracteres, texte_edite, Editee())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DtlCaracteres, texte_edite, Editee())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SynchroDistance, texte_edite, Editee())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DtlDistance, texte_edite, Editee())->Unit(benchmark::kMillisecond);
BENCHMARK(SynchroMots)->Unit(benchmark::kMillisecond);
BENCHMARK(DtlMots)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SynchroCaracteres, aleatoire, Aleatoire())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DtlCaracteres, aleatoire, Aleatoire())->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
