// "Tout corriger" of the typography prism through the corrector's controller,
// beside the plain way to the same text, in the same run.
//
// The document is a French paragraph of 500 sentences, each with a doubled
// space the typography prism corrects. The controller's side corrects them
// all as one batch (each correction an undoable operation written into the
// document and the window, the sentence analysed again) until the analysis
// after the batch has ended. The reference applies the same 500 replacements
// to the text and hands the new text once to the engine's controller, which
// analyses it. Printed: detections corrected per second and the ratio
// toutcorriger_sur_reference; aim at most 3.

#include <chrono>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include <QApplication>

#include "Quorvel/corrector/GestionnaireDeCorrecteurs.h"
#include "Quorvel/application-core/InterfacesTexteur.h"
#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "benchmarks/CorrecteurManuelBanc.h"
#include "benchmarks/FenetreTexteBanc.h"
#include "benchmarks/MoteurEtManuelBanc.h"
#include "libparlance/results/ConteneurTexte.h"
#include "libparlance/corrector/CtrlCorr.h"
#include "libparlance/corrector/TexteACorriger.h"

namespace {

constexpr int kNbPhrases = 500;

// The window of the batch: its operations are not kept.
class FenetreLot : public bancs::FenetreTexte {
public:
    void AjouteOperationUndo(OperationUndo *operation) override { delete operation; }
};

using bancs::AgentManuel;
using bancs::ClientSeul;

std::u16string Texte(bool corrige)
{
    std::u16string texte;
    for (int i = 0; i < kNbPhrases; ++i)
        texte += corrige ? u"Il fait beau aujourd’hui dans le jardin. " : u"Il fait beau  aujourd’hui dans le jardin. ";
    return texte;
}

bancs::MoteurEtManuel &LesDonnees() { return bancs::MoteurEtManuelUnique(QUORVEL_BENCH_APP_DIR, "fr", 1000); }

void AttendsFin(CtrlCorrecteur &ctrl)
{
    while (!(ctrl.analyseTerminee && ctrl.ctrlCorr->AnalyseEstTerminee() && !ctrl.ResteAffichagesATraiter()))
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
}

// Seconds for the batch and its analysis; n the detections it corrected.
double MesureToutCorriger(ContextePerso &contexte, std::size_t &n)
{
    FenetreLot fenetre;
    AgentManuel agent(Texte(false));
    auto ctrl = std::make_unique<CtrlCorrecteur>(contexte, false);
    ctrl->fenetre = &fenetre;
    GestionnaireDeCorrecteurs::Instance()->AjouteCtrlCorrecteur(ctrl.get());
    ctrl->AttacheTexteur(&agent);
    AttendsFin(*ctrl);
    n = ctrl->DonneDetectionsTypographie(cmdCorriger).size();
    auto const debut = std::chrono::steady_clock::now();
    ctrl->CorrigeToutTypographie();
    AttendsFin(*ctrl);
    double const secondes = std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count();
    GestionnaireDeCorrecteurs::Instance()->RetireCtrlCorrecteur(ctrl.get());
    ctrl.reset();
    return secondes;
}

double MesureReference(ContextePerso &contexte)
{
    ClientSeul client;
    std::unique_ptr<CtrlCorr> moteur(CtrlCorr::CreeInstance(contexte, &client, eLangue::Invalide, nullptr));
    std::u16string const avant = Texte(false);
    auto const debut = std::chrono::steady_clock::now();
    // The same replacements, one by one, then the new text once.
    std::u16string texte = avant;
    for (std::size_t p = texte.find(u"  "); p != std::u16string::npos; p = texte.find(u"  ", p + 1))
        texte.replace(p, 2, u" ");
    bancs::AnalyseParLeMoteur(*moteur, texte);
    double const secondes = std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count();
    moteur.reset();
    return secondes;
}

void BM_ToutCorrigerTypographie(benchmark::State &etat)
{
    bancs::MoteurEtManuel &d = LesDonnees();
    if (!d.moteur->Charge()) {
        etat.SkipWithError("the staged modules are missing");
        return;
    }
    CtrlCorrecteur::MetsBudgetTrancheAnalyse(10);
    double totalCtrl = 0;
    double totalRef = 0;
    std::size_t n = 0;
    for (auto _ : etat) {
        totalCtrl += MesureToutCorriger(*d.moteur->contexte, n);
        totalRef += MesureReference(*d.moteur->contexte);
    }
    double const iterations = static_cast<double>(etat.iterations());
    etat.counters["detections"] = static_cast<double>(n);
    etat.counters["detections_par_s"] = totalCtrl > 0 ? static_cast<double>(n) * iterations / totalCtrl : 0.0;
    etat.counters["ms_tout_corriger"] = totalCtrl * 1000.0 / iterations;
    etat.counters["ms_reference"] = totalRef * 1000.0 / iterations;
    etat.counters["toutcorriger_sur_reference"] = totalRef > 0 ? totalCtrl / totalRef : 0.0;
}
BENCHMARK(BM_ToutCorrigerTypographie)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace

int main(int argc, char **argv) { return bancs::LanceBancsCorrecteur(argc, argv, LesDonnees); }
