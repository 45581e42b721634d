// Closing a correction of Debian's French reference manual (debian-reference-fr,
// about 3,000 analysed sentences), with the benchmarks' text window: the
// window's release (FenetreDetruite) and the controller's destruction, beside
// destroying the engine's controller alone after it analysed the same text.
// Only the closing is timed; both are set up anew in each iteration,
// alternated in the same run.
//
// Counters: fin_controleur_ms, fin_moteur_ms and their ratio
// controleur_sur_moteur (aim: at most 2).

#include <chrono>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include <QApplication>

#include "Quorvel/corrector/GestionnaireDeCorrecteurs.h"
#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "benchmarks/CorrecteurManuelBanc.h"
#include "benchmarks/FenetreTexteBanc.h"
#include "benchmarks/MoteurEtManuelBanc.h"
#include "libparlance/corrector/CtrlCorr.h"

namespace {

constexpr std::size_t kLongueurManuel = 190'000;
using Donnees = bancs::MoteurEtManuel;

Donnees &LesDonnees() { return bancs::MoteurEtManuelUnique(QUORVEL_BENCH_APP_DIR, "fr", kLongueurManuel); }

double FinControleur(Donnees &d, std::size_t &nbPhrases)
{
    bancs::FenetreTexte fenetre;
    bancs::AgentManuel agent(d.texte);
    std::unique_ptr<CtrlCorrecteur> ctrl = bancs::CorrecteurAnalyse(d, fenetre, agent);
    nbPhrases = ctrl->affichages.Taille();
    auto const debut = std::chrono::steady_clock::now();
    ctrl->FenetreDetruite(false);
    GestionnaireDeCorrecteurs::Instance()->RetireCtrlCorrecteur(ctrl.get());
    ctrl.reset();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count();
}

double FinMoteur(Donnees &d)
{
    bancs::ClientSeul client;
    std::unique_ptr<CtrlCorr> moteur(CtrlCorr::CreeInstance(*d.moteur->contexte, &client, eLangue::Invalide, nullptr));
    bancs::AnalyseParLeMoteur(*moteur, d.texte);
    auto const debut = std::chrono::steady_clock::now();
    moteur.reset();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count();
}

void BM_FinCorrection(benchmark::State &etat)
{
    Donnees &d = LesDonnees();
    if (!d.moteur->Charge() || d.texte.empty()) {
        etat.SkipWithError("the staged modules or the manual's text (debian-reference-fr) are missing");
        return;
    }
    double totalCtrl = 0, totalMoteur = 0;
    std::size_t nbPhrases = 0;
    for (auto _ : etat) {
        totalMoteur += FinMoteur(d);
        totalCtrl += FinControleur(d, nbPhrases);
    }
    double const n = static_cast<double>(etat.iterations());
    etat.counters["phrases"] = static_cast<double>(nbPhrases);
    etat.counters["fin_controleur_ms"] = totalCtrl * 1000.0 / n;
    etat.counters["fin_moteur_ms"] = totalMoteur * 1000.0 / n;
    etat.counters["controleur_sur_moteur"] = totalCtrl / totalMoteur;
}
BENCHMARK(BM_FinCorrection)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace

int main(int argc, char **argv) { return bancs::LanceBancsCorrecteur(argc, argv, LesDonnees); }
