// Replacing every occurrence in about 200 kB of text: the one-pass replacement of
// nbk::ChaineN (shrinking in place, growing from the end, inserting around every
// unit) and UniChaine's, beside two references on the same text: a loop of
// positional replacements (each one moving the rest of the text) and a rebuild of
// a std::u16string with std::u16string::find.

#include <benchmark/benchmark.h>

#include <string>

#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChaine.h"

namespace {

std::u16string const &Texte()
{
    static std::u16string const texte = [] {
        std::u16string const phrase =
            u"Le correcteur relit le texte et le compare avec le dictionnaire, puis le rend. ";
        std::u16string t;
        while (t.size() < 100000)
            t += phrase;
        return t;
    }();
    return texte;
}

void Unites(benchmark::State &state)
{
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(Texte().size() * sizeof(char16_t)));
}

// The three lengths of replacement of "le": shorter, longer, same.
std::u16string const kRemplacements[] = {u"L", u"les", u"LE"};

void BM_ChaineN_Remplace(benchmark::State &state)
{
    nbk::ChaineN const source(Texte());
    nbk::ChaineN const cherchee(u"le");
    nbk::ChaineN const remplacement(kRemplacements[state.range(0)]);
    for (auto _ : state) {
        nbk::ChaineN s(source);
        s.Remplace(cherchee, remplacement, nbk::ChaineN::kMalgrayRien, 0);
        benchmark::DoNotOptimize(s.PreteUniCString());
    }
    Unites(state);
}
BENCHMARK(BM_ChaineN_Remplace)->Arg(0)->Arg(1)->Arg(2);

// Reference: each occurrence replaced by position, the tail moved every time.
void BM_ChaineN_RemplaceParPosition(benchmark::State &state)
{
    nbk::ChaineN const source(Texte());
    nbk::ChaineN const cherchee(u"le");
    nbk::ChaineN const remplacement(kRemplacements[state.range(0)]);
    for (auto _ : state) {
        nbk::ChaineN s(source);
        std::size_t p = 0;
        while (s.Contient(cherchee, &p, p, nbk::ChaineN::kMalgrayRien)) {
            s.Remplace(p, cherchee.Longueur(), remplacement);
            p += remplacement.Longueur();
        }
        benchmark::DoNotOptimize(s.PreteUniCString());
    }
    Unites(state);
}
BENCHMARK(BM_ChaineN_RemplaceParPosition)->Arg(0)->Arg(1)->Arg(2);

// Reference: the standard string rebuilt in one pass.
void BM_StdU16String_Reconstruit(benchmark::State &state)
{
    std::u16string const &source = Texte();
    std::u16string const cherchee(u"le");
    std::u16string const &remplacement = kRemplacements[state.range(0)];
    for (auto _ : state) {
        std::u16string r;
        r.reserve(source.size());
        std::size_t lu = 0;
        for (std::size_t p = source.find(cherchee); p != std::u16string::npos; p = source.find(cherchee, lu)) {
            r.append(source, lu, p - lu);
            r += remplacement;
            lu = p + cherchee.size();
        }
        r.append(source, lu, std::u16string::npos);
        benchmark::DoNotOptimize(r.data());
    }
    Unites(state);
}
BENCHMARK(BM_StdU16String_Reconstruit)->Arg(0)->Arg(1)->Arg(2);

void BM_UniChaine_Remplace(benchmark::State &state)
{
    UniChaine const source(Texte());
    UniChaine const cherchee(std::u16string(u"le"));
    UniChaine const remplacement(kRemplacements[state.range(0)]);
    for (auto _ : state) {
        UniChaine s(source);
        s.Remplace(cherchee, remplacement);
        benchmark::DoNotOptimize(s.Donnees());
    }
    Unites(state);
}
BENCHMARK(BM_UniChaine_Remplace)->Arg(0)->Arg(1)->Arg(2);

// An empty searched text: a separator around every unit.
void BM_ChaineN_RemplaceChaineVide(benchmark::State &state)
{
    nbk::ChaineN const source(Texte());
    nbk::ChaineN const vide;
    nbk::ChaineN const separateur(u"|");
    for (auto _ : state) {
        nbk::ChaineN s(source);
        s.Remplace(vide, separateur, nbk::ChaineN::kMalgrayRien, 0);
        benchmark::DoNotOptimize(s.PreteUniCString());
    }
    Unites(state);
}
BENCHMARK(BM_ChaineN_RemplaceChaineVide);

void BM_StdU16String_InsereAutourDeChaqueUnite(benchmark::State &state)
{
    std::u16string const &source = Texte();
    for (auto _ : state) {
        std::u16string r;
        r.reserve(source.size() * 2 + 1);
        for (char16_t c : source) {
            r += u'|';
            r += c;
        }
        r += u'|';
        benchmark::DoNotOptimize(r.data());
    }
    Unites(state);
}
BENCHMARK(BM_StdU16String_InsereAutourDeChaqueUnite);

} // namespace

BENCHMARK_MAIN();
