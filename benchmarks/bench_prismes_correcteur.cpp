// Switching the corrector's current prism on a document the controller has
// taken up whole, beside filling a Qt item model with as many rows.
//
// The document is Debian's French reference manual (debian-reference-fr),
// tags stripped, about 3,000 sentences, analysed once through the controller.
// One round trip makes the repetitions prism current, then the combined
// correction prism again, as the prism panel does: every display re-files its
// detections and redraws its marks, the statistics are recounted and the list
// told. The reference fills a QStandardItemModel with the detection rows of
// both prisms under as many section rows as the two prisms' nodes hold.
//
// Counters: changements_par_s (switches per second), lignes (rows of both
// prisms), sections, and the ratio changement_sur_modele of a round trip's
// time to the reference's (aim: at most 2); recompte_prismes_ms and
// recompte_complet_ms, the time of the prism tables' recount that a change of
// principal prism makes beside a full recount of the same displays;
// aller_retour_avec_liste_ms, a round trip followed each time by reading the
// current prism's list as a shown list does (its visible rows, which a
// switch has rebuilt), for the switch's cost with the list open;
// textes_statistiques_ms, the statistics texts rebuilt alone.

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QStandardItem>
#include <QStandardItemModel>

#include "Quorvel/corrector/GestionnaireDeCorrecteurs.h"
#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/detections/Detection.h"
#include "Quorvel/detections/ElementLDD.h"
#include "benchmarks/CorrecteurManuelBanc.h"
#include "benchmarks/FenetreTexteBanc.h"
#include "benchmarks/MoteurEtManuelBanc.h"
#include "libparlance/corrector/CtrlCorr.h"
#include "libparlance/prisms/Prisme.h"

namespace {

constexpr std::size_t kLongueurManuel = 190'000;

bancs::MoteurEtManuel &LesDonnees() { return bancs::MoteurEtManuelUnique(QUORVEL_BENCH_APP_DIR, "fr", kLongueurManuel); }

// The detection rows and the other rows below a node.
void Compte(ElementLDD *noeud, std::size_t &lignes, std::size_t &sections, int profondeur = 0)
{
    if (noeud == nullptr || profondeur > 64)
        return;
    int const n = noeud->DonneNbEnfants();
    std::vector<ElementLDD *> enfants;
    if (ElementLDD::EnsembleEnfants const *ensemble = noeud->DonneEnsembleEnfants())
        enfants.assign(ensemble->begin(), ensemble->end());
    else
        for (int i = 0; i < n; ++i)
            enfants.push_back(noeud->DonneEnfant(i, true));
    for (ElementLDD *enfant : enfants) {
        if (enfant == nullptr)
            continue;
        if (dynamic_cast<Detection *>(enfant) != nullptr)
            ++lignes;
        else
            ++sections;
        Compte(enfant, lignes, sections, profondeur + 1);
    }
}

// The rows a shown list reads: the visible children, nine levels deep.
std::size_t LisListe(ElementLDD *noeud, int profondeur = 0)
{
    if (noeud == nullptr || profondeur > 8)
        return 0;
    std::size_t lues = 1;
    int const n = noeud->DonneNbEnfantsAffiches();
    for (int i = 0; i < n; ++i)
        lues += LisListe(noeud->DonneEnfant(i, false), profondeur + 1);
    return lues;
}

double RempliModele(std::size_t lignes, std::size_t sections)
{
    auto const debut = std::chrono::steady_clock::now();
    QStandardItemModel modele;
    std::size_t const parSection = sections == 0 ? lignes : (lignes + sections - 1) / sections;
    std::size_t faites = 0;
    for (std::size_t s = 0; s < std::max<std::size_t>(sections, 1); ++s) {
        auto *section = new QStandardItem(QStringLiteral("Section %1").arg(s));
        for (std::size_t i = 0; i < parSection && faites < lignes; ++i, ++faites)
            section->appendRow(new QStandardItem(QStringLiteral("Détection %1").arg(faites)));
        modele.appendRow(section);
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count();
}

void BM_ChangementDePrisme(benchmark::State &etat)
{
    bancs::MoteurEtManuel &d = LesDonnees();
    if (!d.moteur->Charge() || d.texte.empty()) {
        etat.SkipWithError("the staged modules or the manual's text (debian-reference-fr) are missing");
        return;
    }
    bancs::FenetreTexte fenetre;
    bancs::AgentManuel agent(d.texte);
    std::unique_ptr<CtrlCorrecteur> ctrl = bancs::CorrecteurAnalyse(d, fenetre, agent);

    Filtre const *correction = CtrlCorrecteur::PrismeInitial();
    Filtre const *repetitions = Prisme::FiltreStyleRepetitions();
    ctrl->ChoisisPrisme(false, correction, false, false, false);
    std::size_t lignes = 0, sections = 0;
    Compte(ctrl->noeudCourant, lignes, sections);
    ctrl->ChoisisPrisme(false, repetitions, false, false, false);
    Compte(ctrl->noeudCourant, lignes, sections);
    ctrl->ChoisisPrisme(false, correction, false, false, false);

    double totalCtrl = 0, totalModele = 0;
    for (auto _ : etat) {
        // Alternated in the same run, so that both see the same machine.
        totalModele += RempliModele(lignes, sections);
        auto const debut = std::chrono::steady_clock::now();
        ctrl->ChoisisPrisme(false, repetitions, false, false, false);
        ctrl->ChoisisPrisme(false, correction, false, false, false);
        totalCtrl += std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count();
    }
    // What a change of principal prism recounts (the prism tables alone),
    // beside the full recount the switch used to make, on the same displays.
    auto const tempsMoyen = [](auto &&recompte) {
        constexpr int kFois = 20;
        auto const debut = std::chrono::steady_clock::now();
        for (int i = 0; i < kFois; ++i)
            recompte();
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - debut).count() / kFois;
    };
    etat.counters["aller_retour_avec_liste_ms"] = tempsMoyen([&] {
        ctrl->ChoisisPrisme(false, repetitions, false, false, false);
        benchmark::DoNotOptimize(LisListe(ctrl->noeudCourant));
        ctrl->ChoisisPrisme(false, correction, false, false, false);
        benchmark::DoNotOptimize(LisListe(ctrl->noeudCourant));
    });
    etat.counters["recompte_complet_ms"] = tempsMoyen([&] { ctrl->RecalculeStatistiques(); });
    etat.counters["recompte_prismes_ms"] = tempsMoyen([&] { ctrl->RecalculeStatistiquesPrismes(); });
    // The statistics texts alone, as each switch rebuilds them.
    etat.counters["textes_statistiques_ms"] = tempsMoyen([&] { ctrl->ActualiseTextesStatistiques(true); });
    double const n = static_cast<double>(etat.iterations());
    etat.counters["phrases"] = static_cast<double>(ctrl->affichages.Taille());
    etat.counters["lignes"] = static_cast<double>(lignes);
    etat.counters["sections"] = static_cast<double>(sections);
    etat.counters["changements_par_s"] = 2.0 * n / totalCtrl;
    etat.counters["changement_sur_modele"] = totalCtrl / totalModele;
    GestionnaireDeCorrecteurs::Instance()->RetireCtrlCorrecteur(ctrl.get());
    ctrl.reset();
}
BENCHMARK(BM_ChangementDePrisme)->Unit(benchmark::kMillisecond)->Iterations(20)->UseRealTime();

} // namespace

int main(int argc, char **argv) { return bancs::LanceBancsCorrecteur(argc, argv, LesDonnees); }
