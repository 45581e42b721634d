// A document corrected through the corrector controller, from the attachment of
// its text agent until the display work has taken up every sentence, beside the
// engine's controller alone on the same text (the text taken, analysed on the
// same number of workers, then the container's incremental work to the end).
// The text: Debian's French reference manual (debian-reference-fr), tags
// stripped by the HTML converter, about 3,000 sentences.
//
// Counters: phrases_par_s_controleur, phrases_par_s_moteur, and their ratio
// controleur_sur_moteur (aim: at most 1.5; the difference is the GUI side's
// display work); tranche_max_ms, the longest slice measured (it should stay
// near the budget, 167 ms, plus one display).

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QString>

#include "Quorvel/corrector/GestionnaireDeCorrecteurs.h"
#include "Quorvel/application-core/InterfacesTexteur.h"
#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/detections/Affichage.h"
#include "benchmarks/CorrecteurManuelBanc.h"
#include "benchmarks/FenetreTexteBanc.h"
#include "benchmarks/MoteurEtManuelBanc.h"
#include "libparlance/results/ConteneurTexte.h"
#include "libparlance/corrector/CtrlCorr.h"
#include "libparlance/corrector/TexteACorriger.h"

namespace {

constexpr std::size_t kLongueurManuel = 190'000;

using bancs::FenetreTexte;

// The document's agent: one zone.
using bancs::AgentManuel;

using bancs::ClientSeul;

using Donnees = bancs::MoteurEtManuel;

Donnees &LesDonnees() { return bancs::MoteurEtManuelUnique(QUORVEL_BENCH_APP_DIR, "fr", kLongueurManuel); }

// Seconds for the controller, the number of sentences and the longest slice.
double MesureControleur(ContextePerso &contexte, std::u16string const &texte, std::size_t &nbPhrases,
                        uint64_t &trancheMax)
{
    FenetreTexte fenetre;
    AgentManuel agent(texte);
    auto const debut = std::chrono::steady_clock::now();
    auto ctrl = std::make_unique<CtrlCorrecteur>(contexte, false);
    ctrl->fenetre = &fenetre;
    GestionnaireDeCorrecteurs::Instance()->AjouteCtrlCorrecteur(ctrl.get());
    ctrl->AttacheTexteur(&agent);
    while (!(ctrl->analyseTerminee && ctrl->ctrlCorr->AnalyseEstTerminee() && !ctrl->ResteAffichagesATraiter()))
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
    double const secondes = std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count();
    nbPhrases = ctrl->affichages.Taille();
    trancheMax = std::max(trancheMax, ctrl->trancheLaPlusLongue);
    GestionnaireDeCorrecteurs::Instance()->RetireCtrlCorrecteur(ctrl.get());
    ctrl.reset();
    return secondes;
}

double MesureMoteurSeul(ContextePerso &contexte, std::u16string const &texte)
{
    ClientSeul client;
    auto const debut = std::chrono::steady_clock::now();
    std::unique_ptr<CtrlCorr> moteur(CtrlCorr::CreeInstance(contexte, &client, eLangue::Invalide, nullptr));
    bancs::AnalyseParLeMoteur(*moteur, texte);
    double const secondes = std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count();
    moteur.reset();
    return secondes;
}

void BM_DocumentParLeControleur(benchmark::State &etat)
{
    Donnees &d = LesDonnees();
    if (!d.moteur->Charge() || d.texte.empty()) {
        etat.SkipWithError("the staged modules or the manual's text (debian-reference-fr) are missing");
        return;
    }
    CtrlCorrecteur::MetsBudgetTrancheAnalyse(10);
    double totalCtrl = 0, totalMoteur = 0;
    std::size_t nbPhrases = 0;
    uint64_t trancheMax = 0;
    for (auto _ : etat) {
        // Alternated in the same run, so that both see the same machine.
        totalMoteur += MesureMoteurSeul(*d.moteur->contexte, d.texte);
        totalCtrl += MesureControleur(*d.moteur->contexte, d.texte, nbPhrases, trancheMax);
    }
    double const n = static_cast<double>(etat.iterations());
    double const parSCtrl = static_cast<double>(nbPhrases) * n / totalCtrl;
    double const parSMoteur = static_cast<double>(nbPhrases) * n / totalMoteur;
    etat.counters["phrases"] = static_cast<double>(nbPhrases);
    etat.counters["phrases_par_s_controleur"] = parSCtrl;
    etat.counters["phrases_par_s_moteur"] = parSMoteur;
    etat.counters["controleur_sur_moteur"] = totalCtrl / totalMoteur;
    etat.counters["tranche_max_ms"] = static_cast<double>(trancheMax) * 1000.0 / 60.0;
}
BENCHMARK(BM_DocumentParLeControleur)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace

int main(int argc, char **argv) { return bancs::LanceBancsCorrecteur(argc, argv, LesDonnees); }
