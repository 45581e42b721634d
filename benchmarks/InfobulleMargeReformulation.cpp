// Part of bench_infobulle_marge (see bench_infobulle_marge.cpp).
//
// The rephrasing proposals of 1,000 alternatives (French and English
// sentences, each with one rephrasing: a word replaced, one inserted, one
// removed, a clause moved), in the same run, side by side (MesureAlternee):
//   reference:  the engine's differences alone (DiffReformulation::RegroupeParBloc);
//   vues:       the proposals with their four renderings from those differences
//               (CreeReformulationsParBloc, no controller);
//   ensemble:   both, as the rephrasing controller runs them on an answer.
// Counters: vues = vues / reference (target at most 2), ensemble = ensemble /
// reference.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include <QString>

#include "Quorvel/rephrasing/ReformulationsInfobulle.h"
#include "Quorvel/rephrasing/ElementReformulation.h"
#include "benchmarks/InfobulleMargeBanc.h"
#include "benchmarks/MesureAlternee.h"
#include "libparlance/corrector/CtrlCorrReformulation.h"
#include "libparlance/corrector/DiffReformulation.h"
#include "libparlance/tests/fixture/ContextePersoLexique.h"

namespace {

struct Paire {
    std::u16string original;
    std::u16string alternative;
};

std::vector<Paire> Paires(std::size_t n)
{
    static constexpr char16_t const *kOriginaux[] = {
        u"Le chat dort sur le tapis de la cuisine, près de la fenêtre ouverte.",
        u"Nous avons reçu votre lettre et nous vous répondrons dans les meilleurs délais.",
        u"The committee will meet on Monday to discuss the budget for next year.",
        u"She said that the report was finished, but nobody had read it yet.",
    };
    static constexpr char16_t const *kAlternatives[] = {
        u"Le chat sommeille sur le tapis de la cuisine, près de la fenêtre ouverte.",
        u"Nous avons bien reçu votre lettre et nous vous répondrons au plus vite.",
        u"The committee meets on Monday to discuss next year's budget.",
        u"She said the report was finished, but nobody had read it.",
    };
    std::vector<Paire> paires;
    paires.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        std::u16string const numero = u" (" + std::u16string(QString::number(i).toStdU16String()) + u")";
        paires.push_back({kOriginaux[i % 4] + numero, kAlternatives[i % 4] + numero});
    }
    return paires;
}

struct BancReformulation {
    BancReformulation() : paires(Paires(1000))
    {
        for (Paire const &p : paires)
            requetes.push_back(std::make_shared<ElementReformulation>(
                IntervallePos{0, static_cast<int32_t>(p.original.size())}, UniChaine(p.original), nullptr,
                eTypeReformulationReecriture, 1));
        blocs = Differences();
    }

    std::vector<std::vector<DiffReformulation::ReformulationsParBloc>> Differences() const
    {
        std::vector<std::vector<DiffReformulation::ReformulationsParBloc>> r;
        r.reserve(paires.size());
        for (Paire const &p : paires)
            r.push_back(DiffReformulation::RegroupeParBloc(contexte, nbk::ChaineN(p.original),
                                                           eTypeReformulationReecriture,
                                                           {nbk::ChaineN(p.alternative)}));
        return r;
    }

    std::size_t Vues(std::vector<std::vector<DiffReformulation::ReformulationsParBloc>> lots) const
    {
        std::size_t n = 0;
        for (std::size_t i = 0; i < lots.size(); ++i)
            n += CreeReformulationsParBloc(requetes[i], lots[i], nullptr).size();
        return n;
    }

    // A real, empty dictionary-search manager for the sentence cutter.
    ::testing::NiceMock<fixture::ContextePersoLexique> contexte;
    std::vector<Paire> paires;
    std::vector<std::shared_ptr<ElementReformulation>> requetes;
    std::vector<std::vector<DiffReformulation::ReformulationsParBloc>> blocs;
};

void BM_VuesReformulation(benchmark::State &etat)
{
    BancReformulation banc;
    bancs::MesureAlternee<3> mesure;
    std::size_t propositions = 0;
    for (auto _ : etat) {
        // The copies of the answers the views consume are made outside the
        // timed runs.
        auto copie = banc.blocs;
        mesure.Tour([&] { benchmark::DoNotOptimize(banc.Differences()); },
                    [&] { propositions = banc.Vues(std::move(copie)); },
                    [&] { benchmark::DoNotOptimize(banc.Vues(banc.Differences())); });
    }
    mesure.Ratio(etat, 1, "vues");
    mesure.Ratio(etat, 2, "ensemble");
    etat.counters["propositions"] = static_cast<double>(propositions);
}
BENCHMARK(BM_VuesReformulation)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace
