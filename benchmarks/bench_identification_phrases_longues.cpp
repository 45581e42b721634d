// Language identification of one long sentence with many segments (clauses,
// parentheses, quotations, some of them English), from 1,024 to 65,535 UTF-16
// units, through the real engine and its staged modules (the dictionaries take
// part in the identification), beside the same text cut into sentences of
// about 1,024 units, identified one after the other, in the same run
// (MesureAlternee). What is timed is the identification of every segment of
// the sentences (PhraseImpl::IdentifieLanguesSegments); tokenisation and
// segmentation are done before each round.
//
// Counters: longue = the long sentence over the cut text (wall and CPU), and
// the time per unit of each. At the end: the slope of log(time) against
// log(length) for each (1 is linear, 2 quadratic), and the ratio at the
// greatest length.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <QCoreApplication>

#include "libcorekit/strings/ChaineN.h"
#include "libparlance/types/ControleurPhrase.h"
#include "libparlance/corrector/PhraseImpl.h"
#include "MesureAlternee.h"
#include "MoteurModulesBanc.h"

namespace {

bancs::MoteurModules &LeMoteur()
{
    static bancs::MoteurModules m(QUORVEL_BENCH_APP_DIR);
    return m;
}

// What the sentences ask of their controller: the engine's context; nothing
// forced, no analysis running (so no sentence waits for another).
class ControleurBanc : public ControleurPhrase {
public:
    explicit ControleurBanc(ContextePerso const &c) : contexte(c) {}
    ContextePerso const &DonneContextePerso() const override { return contexte; }
    bool AnalyseEnCours() const override { return false; }
    eLangue DonneLangueForceeZone(int32_t) const override { return eLangue::Invalide; }
    bool TrouveOuvertureIntron(int32_t, PhraseImpl const *, int32_t, PhraseImpl *&, int32_t &) const override
    {
        return false;
    }

private:
    ContextePerso const &contexte;
};

// French prose without a full stop, cut into segments by commas, semicolons,
// parentheses and quotation marks, with a few English quotations; lg units.
std::u16string Texte(std::size_t lg)
{
    static char16_t const *const morceaux[] = {
        u"le chat dort sur le tapis de la cuisine",
        u"\u00AB\u00A0viens vite\u00A0\u00BB",
        u"(comme chaque matin)",
        u"puis il r\u00EAve de souris grises et de jardins",
        u"\u00AB\u00A0good morning, my friend\u00A0\u00BB",
        u"et la pluie tombe doucement sur les toits de la ville",
        u"\u00AB\u00A0pas question\u00A0\u00BB",
        u"les enfants (qui rentrent de l\u2019\u00E9cole) chantent",
    };
    std::u16string t;
    for (std::size_t i = 0; t.size() < lg; ++i) {
        if (i > 0)
            t += i % 3 == 0 ? u"\u00A0; " : u", ";
        t += morceaux[i % std::size(morceaux)];
    }
    t.resize(lg);
    return t;
}

// The text cut at the last blank before every 1,024 units.
std::vector<std::u16string> Coupe(std::u16string const &t)
{
    std::vector<std::u16string> r;
    std::size_t debut = 0;
    while (debut < t.size()) {
        std::size_t fin = std::min(t.size(), debut + 1024);
        if (fin < t.size()) {
            std::size_t const blanc = t.rfind(u' ', fin);
            if (blanc != std::u16string::npos && blanc > debut)
                fin = blanc + 1;
        }
        r.push_back(t.substr(debut, fin - debut));
        debut = fin;
    }
    return r;
}

// The sentences of the texts, one after the other, tokenised and segmented.
std::vector<std::shared_ptr<PhraseImpl>> Phrases(ControleurBanc &ctrl, std::vector<std::u16string> const &textes)
{
    std::vector<std::shared_ptr<PhraseImpl>> r;
    int32_t debut = 0;
    for (std::u16string const &t : textes) {
        auto p = std::make_shared<PhraseImpl>(nbk::ChaineNAvecAttributs(nbk::ChaineN(std::u16string_view(t))), debut,
                                              r.empty() ? nullptr : r.back().get(), 0, &ctrl, 0, eNiveauIntron{},
                                              eTypeIntronAucun, std::nullopt);
        p->Jetonise();
        p->Segmente(false);
        r.push_back(std::move(p));
        debut += static_cast<int32_t>(t.size());
    }
    return r;
}

void Identifie(std::vector<std::shared_ptr<PhraseImpl>> const &phrases)
{
    for (auto const &p : phrases)
        p->IdentifieLanguesSegments();
}

// Seconds per round of each, by length.
std::map<int64_t, std::pair<double, double>> &Mesures()
{
    static std::map<int64_t, std::pair<double, double>> m;
    return m;
}

void BM_PhraseLongue(benchmark::State &state)
{
    bancs::MoteurModules &moteur = LeMoteur();
    if (!moteur.Charge()) {
        state.SkipWithError("the staged modules do not load");
        return;
    }
    ControleurBanc ctrl(*moteur.contexte);
    std::size_t const lg = static_cast<std::size_t>(state.range(0));
    std::u16string const texte = Texte(lg);
    std::vector<std::u16string> const coupe = Coupe(texte);
    bancs::MesureAlternee<2> mesure;
    double coupee = 0, longue = 0;
    int64_t tours = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto const a = Phrases(ctrl, coupe);
        auto const b = Phrases(ctrl, {texte});
        state.ResumeTiming();
        mesure.Tour([&] { Identifie(a); }, [&] { Identifie(b); });
        coupee += mesure.DernierReel(0);
        longue += mesure.DernierReel(1);
        ++tours;
    }
    mesure.Ratio(state, 1, "longue");
    state.counters["ns_par_unite_coupee"] = coupee / double(tours) / double(lg) * 1e9;
    state.counters["ns_par_unite_longue"] = longue / double(tours) / double(lg) * 1e9;
    state.counters["phrases_coupees"] = double(coupe.size());
    Mesures()[int64_t(lg)] = {coupee / double(tours), longue / double(tours)};
}

BENCHMARK(BM_PhraseLongue)
    ->Arg(1024)
    ->Arg(2048)
    ->Arg(4096)
    ->Arg(8192)
    ->Arg(16384)
    ->Arg(32768)
    ->Arg(65535)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Least-squares slope of log(seconds) against log(length).
double Pente(bool longue)
{
    double sx = 0, sy = 0, sxx = 0, sxy = 0;
    double n = 0;
    for (auto const &[lg, s] : Mesures()) {
        double const y = longue ? s.second : s.first;
        if (y <= 0)
            continue;
        double const x = std::log(double(lg));
        sx += x;
        sy += std::log(y);
        sxx += x * x;
        sxy += x * std::log(y);
        ++n;
    }
    double const d = n * sxx - sx * sx;
    return n >= 2 && d != 0 ? (n * sxy - sx * sy) / d : 0;
}

void Resume()
{
    if (Mesures().size() < 2)
        return;
    std::printf("slope of log(time) over log(length), one long sentence = %.2f\n", Pente(true));
    std::printf("slope of log(time) over log(length), cut into 1k-unit sentences = %.2f\n", Pente(false));
    auto const &[lg, s] = *Mesures().rbegin();
    if (s.first > 0)
        std::printf("one long sentence / cut into 1k-unit sentences, at %lld units = %.2f\n",
                    static_cast<long long>(lg), s.second / s.first);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    Resume();
    benchmark::Shutdown();
    LeMoteur().Arrete();
    return 0;
}
