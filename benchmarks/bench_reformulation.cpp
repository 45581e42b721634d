// Rephrasings grouped by block, end to end: a passage of three sentences and
// eight rephrasings from the online service, chosen by the rephrasing controller
// (each corrected by the engine's corrector, in parallel on the operation queue)
// and aligned block by block with the passage, with two scripted language
// modules registered in the process.
//
// In the same run, side by side (MesureAlternee):
//   reference: the same corrections (the passage and the eight rephrasings),
//              one after another, with one analysis worker;
//   grouping:  DonneReformulationsParBloc with one analysis worker per processor.
// Counter: groupement = grouping / reference.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string_view>
#include <thread>
#include <vector>

#include <gmock/gmock.h>

#include "libparlance/corrector/CtrlCorrReformulation.h"
#include "libparlance/corrector/CtrlFilsAnalyse.h"
#include "libparlance/corrector/DiffReformulation.h"
#include "libparlance/entry/Libparlance.h"
#include "libparlance/engine/RegistreModulesDeLangue.h"
#include "libparlance/tests/fixture/ContextePersoLexique.h"
#include "libparlance/tests/fixture/ReglagesLingTest.h"
#include "MesureAlternee.h"
#include "ModuleScripteBanc.h"

namespace {

constexpr std::u16string_view kPassage =
    u"Le chat dort sur le tapis de la cuisine. Il dit oui à sa voisine, qui rit. La maison est grande et calme.";

constexpr std::u16string_view kReformulations[] = {
    u"Le chat sommeille sur le tapis de la cuisine. Il dit oui à sa voisine, qui rit. La maison est grande et calme.",
    u"Sur le tapis de la cuisine, le chat dort. Il répond oui à sa voisine, qui rit. La maison est vaste et calme.",
    u"Le chat dort sur le tapis de la cuisine et dit oui à sa voisine, qui rit. La maison est grande et calme.",
    u"Le chat dort sur le tapis. Il dit oui à sa voisine qui rit. La grande maison est calme.",
    u"Le chat est endormi sur le tapis de la cuisine. Il accepte, et sa voisine rit. La maison est grande et calme.",
    u"Le chat dort sur le tapis de la cuisine. Sa voisine rit quand il dit oui. La maison est grande et tranquille.",
    u"Dans la cuisine, le chat dort sur le tapis. Il dit oui à sa voisine, qui rit. La maison, grande, est calme.",
    u"Le chat dort sur le tapis de la cuisine. Il dit oui à sa voisine, qui rit. Grande et calme est la maison.",
};

struct Banc {
    Banc()
    {
        using ::testing::Const;
        using ::testing::Return;
        using ::testing::ReturnRef;
        ON_CALL(Const(contexte), DonneReglagesLing()).WillByDefault(ReturnRef(reglages));
        ON_CALL(contexte, DonneReglagesLing()).WillByDefault(ReturnRef(reglages));
        ON_CALL(contexte.prefs, LangueEstActive(::testing::_)).WillByDefault(Return(true));
        // The choice keeps only rephrasings in an active language.
        contexte.prefs.PrefsLing::AjouteLanguesActives((1u << int(eLangue::Francais)) | (1u << int(eLangue::Anglais)));
        RegistreModulesDeLangue *registre = DonneRegistreModulesDeLangue();
        registre->modules = {&fr, &en};
        registre->essayes = 6;
        for (std::u16string_view texte : kReformulations)
            candidats.emplace_back(nbk::ChaineN(texte), 0.5);
    }
    ~Banc() { libparlance::DechargeLib(); }

    bancs::ModuleBanc fr{eLangue::Francais,
                         {fixture::RegleScriptee{u"chat", fixture::GenreRegle::Correction, u"chien"}}};
    bancs::ModuleBanc en{eLangue::Anglais, {fixture::RegleScriptee{u"cat", fixture::GenreRegle::Correction, u"dog"}}};
    ::testing::NiceMock<fixture::ContextePersoLexique> contexte;
    fixture::ReglagesLingTest reglages;
    nbk::ChaineN const source{kPassage};
    DiffReformulation::Candidats candidats;
};

void MetsNbFils(int32_t nbFils)
{
    CtrlFilsAnalyse *pool = CtrlFilsAnalyse::Commun();
    pool->ArreteFils();
    pool->MetsNbAnalyseursFixe(nbFils);
}

// The passage and every rephrasing corrected one after another.
std::size_t Sequentiel(Banc &banc)
{
    MetsNbFils(1);
    CtrlCorrReformulation controleur(banc.contexte);
    std::size_t longueur = 0;
    CtrlCorrReformulation::Candidat passage(eTypeReformulationReecriture, banc.source);
    controleur.CorrigeReformulation(passage, nbk::ChaineN());
    longueur += passage.texteCorrige.Longueur();
    for (auto const &c : banc.candidats) {
        CtrlCorrReformulation::Candidat candidat(eTypeReformulationReecriture, c.first);
        controleur.CorrigeReformulation(candidat, banc.source);
        longueur += candidat.texteCorrige.Longueur();
    }
    return longueur;
}

std::size_t Groupement(Banc &banc, int32_t nbFils)
{
    MetsNbFils(nbFils);
    std::vector<DiffReformulation::ReformulationsParBloc> const blocs = DiffReformulation::DonneReformulationsParBloc(
        banc.contexte, banc.source, eTypeReformulationReecriture, banc.candidats, {});
    return blocs.empty() ? 0 : blocs.front().reformulations.size();
}

void BM_ReformulationsParBloc(benchmark::State &state)
{
    Banc banc;
    int32_t const nbProcesseurs = std::max(1, int32_t(std::thread::hardware_concurrency()));
    bancs::MesureAlternee<2> mesure;
    std::size_t choisis = 0;
    for (auto _ : state) {
        std::size_t longueur = 0;
        mesure.Tour([&] { longueur = Sequentiel(banc); }, [&] { choisis = Groupement(banc, nbProcesseurs); });
        benchmark::DoNotOptimize(longueur + choisis);
    }
    mesure.Ratio(state, 1, "groupement");
    state.counters["choisis"] = double(choisis);
    state.counters["fils"] = double(nbProcesseurs);
    CtrlFilsAnalyse::Commun()->ArreteFils();
}
BENCHMARK(BM_ReformulationsParBloc)->Unit(benchmark::kMillisecond)->Iterations(20)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
