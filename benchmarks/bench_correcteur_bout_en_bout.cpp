// Opening the corrector on a long text, as a user does it: Debian's French
// reference manual (debian-reference-fr, tags stripped, about 3,000 sentences)
// as a text of the program's own agent, in a correction zone (its real
// controller, text view, detections list, queued insertions and marks) of a
// window shown offscreen, until the analysis has ended, every sentence display
// is in the view with its underlines, the list is rebuilt and the view is
// painted. Beside it, in the same run, the controller alone with its recording
// window on the same text (what the correction itself costs).
//
// BM_OuvertureCorrecteur: counter zone_sur_controleur (aim: at most 1.3, the
// widgets costing at most a third of the correction), and
// premier_souligne_ms: the time until the view holds its first placed
// underline and has painted it.

#include <chrono>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidget>

#include "Quorvel/application-core/InfosInterfaceTexteur.h"
#include "Quorvel/corrector/TexteurDocumentLocal.h"
#include "Quorvel/correction-zone/MarquesTexteCorrige.h"
#include "Quorvel/correction-zone/TexteCorrigeQt.h"
#include "Quorvel/correction-zone/ZoneCorrection.h"
#include "Quorvel/correction-zone/IFenetreCorrecteur.h"
#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "benchmarks/CorrecteurManuelBanc.h"
#include "benchmarks/FenetreZoneBanc.h"
#include "benchmarks/MesureAlternee.h"
#include "benchmarks/MoteurEtManuelBanc.h"
#include "libparlance/corrector/CtrlCorr.h"

namespace {

// The whole manual: the stripped French text holds about 3,000 sentences.
constexpr std::size_t kLongueurManuel = 400'000;
using Donnees = bancs::MoteurEtManuel;

Donnees &LesDonnees() { return bancs::MoteurEtManuelUnique(QUORVEL_BENCH_APP_DIR, "fr", kLongueurManuel); }

using bancs::FenetreBanc;

bool AUnSoulignePlace(TexteCorrigeQt const &vue)
{
    for (SouligneQt const *s : vue.DonneSoulignes())
        if (s->EstInscrit())
            return true;
    return false;
}

// One opening of the corrector on the manual through the local agent; the
// time until the first underline is painted goes to premier (seconds).
void OuvreZone(Donnees &d, double &premier)
{
    auto const debut = std::chrono::steady_clock::now();
    FenetreBanc fenetre;
    fenetre.resize(1200, 900);
    TexteurDocumentLocal agent(TexteurDocumentLocal::InfosTexte(QString::fromStdU16String(d.texte)));
    if (!agent.EtablisLien(UniChaine(), UniChaine(), 0))
        return;
    auto *zone = new ZoneCorrection(d.moteur->contexte.get(), &fenetre,
                                    std::make_unique<CtrlCorrecteur>(*d.moteur->contexte, false));
    zone->setParent(&fenetre);
    fenetre.layout()->addWidget(zone);
    fenetre.show();
    CtrlCorrecteur *ctrl = zone->DonneCtrlCorrecteur();
    ctrl->DemarreCorrection(&agent);
    premier = -1;
    auto fini = [&] {
        return ctrl->analyseTerminee && ctrl->ctrlCorr->AnalyseEstTerminee() && !ctrl->ResteAffichagesATraiter() &&
               zone->DonneVue()->NombreOperationsEnAttente() == 0;
    };
    while (!fini()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
        if (premier < 0 && AUnSoulignePlace(*zone->DonneVue())) {
            zone->DonneVue()->viewport()->repaint();
            premier = std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count();
        }
    }
    zone->ActualiseListeDetections();
    zone->DonneVue()->viewport()->repaint();
    QCoreApplication::processEvents();
    delete zone;
}

// The controller alone with its recording window on the same text.
void OuvreControleur(Donnees &d)
{
    bancs::FenetreTexte fenetre;
    bancs::AgentManuel agent(d.texte);
    std::unique_ptr<CtrlCorrecteur> ctrl = bancs::CorrecteurAnalyse(d, fenetre, agent);
    GestionnaireDeCorrecteurs::Instance()->RetireCtrlCorrecteur(ctrl.get());
    ctrl.reset();
}

void BM_OuvertureCorrecteur(benchmark::State &etat)
{
    Donnees &d = LesDonnees();
    if (!d.moteur->Charge() || d.texte.empty()) {
        etat.SkipWithError("the staged modules or the manual's text (debian-reference-fr) are missing");
        return;
    }
    bancs::MesureAlternee<2> mesure;
    double premier = 0, sommePremiers = 0, controleur = 0, zone = 0;
    int tours = 0;
    for (auto _ : etat) {
        mesure.Tour([&] { OuvreControleur(d); }, [&] { OuvreZone(d, premier); });
        controleur += mesure.DernierReel(0);
        zone += mesure.DernierReel(1);
        sommePremiers += premier;
        ++tours;
    }
    double const n = tours > 0 ? tours : 1;
    etat.counters["caracteres"] = static_cast<double>(d.texte.size());
    etat.counters["controleur_ms"] = 1000.0 * controleur / n;
    etat.counters["zone_ms"] = 1000.0 * zone / n;
    etat.counters["premier_souligne_ms"] = 1000.0 * sommePremiers / n;
    mesure.Ratio(etat, 1, "zone_sur_controleur");
}

BENCHMARK(BM_OuvertureCorrecteur)->Unit(benchmark::kMillisecond)->Iterations(4)->UseRealTime();

} // namespace

int main(int argc, char **argv) { return bancs::LanceBancsCorrecteur(argc, argv, &LesDonnees); }
