// The corrector's sentence displays on about 3,000 sentences: the French
// held-out text (modules/evaluation/texte_fr.txt) and Debian's French reference
// manual (debian-reference-fr, tags stripped by the HTML converter), cut and
// analysed once by the engine with the staged modules at the start.
//
// BM_PriseEnCharge: every display taken up for the combined language and
// typography prism (token records, underlines, word detections placed in the
// detections list, text runs into a window that keeps its text), beside the
// engine's own walk of the same results (PourChaqueJetonErreursLing over the
// sentence, with ExtraisLesErreursTypo on each token, DetectionsPrisme for the
// same prism, nothing kept); MesureAlternee alternates them. Counter affichage_sur_moteur
// (aim: at most 3).
//
// BM_ChangementPrisme: on displays taken up, the prism switched from the
// correction prism to the style-repetitions prism (the current prism's
// detections made again, its intervals marked, its counts redone), beside
// DetectionsPrisme alone for that prism over the same sentences. Counter
// changement_sur_moteur (aim: at most 2).

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include <QString>

#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/detections/StatsPrismes.h"
#include "Quorvel/detections/Affichage.h"
#include "benchmarks/FenetreTexteBanc.h"
#include "benchmarks/ManuelDebianBanc.h"
#include "benchmarks/MesureAlternee.h"
#include "benchmarks/MoteurModulesBanc.h"
#include "libparlance/corrector/CtrlCorr.h"
#include "libparlance/types/Phrase.h"
#include "libparlance/corrector/TexteACorriger.h"
#include "libparlance/prisms/DetectPrisme.h"
#include "libparlance/prisms/Filtre.h"
#include "libparlance/prisms/Prisme.h"
#include "libparlance/results/ResAnalyse.h"
#include "modules/evaluation/EvaluationCorrecteur.h"
#include "modules/evaluation/JeuEvaluation.h"

namespace {

constexpr std::size_t kNbPhrases = 3000;
constexpr std::size_t kLongueurManuel = 400'000;

using bancs::FenetreTexte;

struct Donnees {
    std::unique_ptr<bancs::MoteurModules> moteur;
    evaluation::ClientEvaluation client;
    std::unique_ptr<CtrlCorr> ctrlCorr;
    CtrlCorr::Phrases phrases;
    std::vector<std::shared_ptr<ResAnalyse>> resultats;
};

Donnees &LesDonnees()
{
    static Donnees *d = [] {
        auto *donnees = new Donnees;
        donnees->moteur = std::make_unique<bancs::MoteurModules>(QUORVEL_BENCH_APP_DIR);
        if (!donnees->moteur->Charge())
            return donnees;
        std::u16string texte;
        for (std::string const &ligne : evaluation::LignesTexte(
                 evaluation::LisFichierEvaluation(QUORVEL_SOURCE_DIR "/modules/evaluation/texte_fr.txt")))
            texte += UniChaine(ligne, UniChaine::kCodageUTF8).Texte() + u"\n";
        texte += bancs::TexteManuelDebian("fr", kLongueurManuel);
        libparlance::TableErreursChargement erreurs;
        donnees->ctrlCorr.reset(
            CtrlCorr::CreeInstance(*donnees->moteur->contexte, &donnees->client, eLangue::Francais, &erreurs));
        TexteACorriger aCorriger;
        aCorriger.Zones.emplace_back(nbk::ChaineN(std::u16string_view(texte)));
        CtrlCorr::Phrases toutes;
        donnees->ctrlCorr->PrendsTexteACorriger(aCorriger, toutes);
        donnees->ctrlCorr->AnalyseEtAttendsFin(0);
        {
            std::unique_lock verrou(donnees->client.mutex);
            donnees->client.fin.wait_for(verrou, std::chrono::seconds(600),
                                         [donnees] { return donnees->client.nbFins > 0; });
        }
        std::lock_guard verrou(donnees->client.mutex);
        for (std::shared_ptr<Phrase> const &p : toutes) {
            if (donnees->phrases.size() == kNbPhrases)
                break;
            auto const trouve = donnees->client.resultats.find(p.get());
            if (trouve == donnees->client.resultats.end() || trouve->second == nullptr)
                continue;
            donnees->phrases.push_back(p);
            donnees->resultats.push_back(trouve->second);
        }
        return donnees;
    }();
    return *d;
}

// The displays of the sentences on a controller with its window, in the
// given prism.
struct Correction {
    std::unique_ptr<CtrlCorrecteur> ctrl;
    FenetreTexte fenetre;
    std::vector<Affichage *> affichages;

    Correction(Donnees &d, Filtre const *prisme)
    {
        ctrl = std::make_unique<CtrlCorrecteur>(*d.moteur->contexte, false);
        ctrl->fenetre = &fenetre;
        ctrl->prismeCourant = prisme;
        ctrl->prismeCorrection = prisme;
        for (std::shared_ptr<Phrase> const &p : d.phrases) {
            auto *a = new Affichage(p, ctrl.get());
            a->rang = static_cast<int>(ctrl->affichages.Taille());
            ctrl->affichages.Ajoute(a);
            affichages.push_back(a);
        }
    }
    ~Correction()
    {
        for (Affichage *a : affichages)
            delete a;
        ctrl->affichages.Vide();
        ctrl->affichagesAffiches.Vide();
        ctrl.reset();
    }

    // What the controller does with each analysed sentence, in text order.
    void PrendsEnCharge(Donnees &d)
    {
        Affichage *precedent = nullptr;
        for (std::size_t i = 0; i < affichages.size(); ++i) {
            Affichage *a = affichages[i];
            a->PrendsAnalyse(d.resultats[i]);
            a->CalculeRC(precedent);
            a->MetsDebutBloc(precedent == nullptr ? 0
                                                  : precedent->DonneDebutDansTexte() + precedent->DonneLongueurTexte() +
                                                        precedent->DonneNbRCFinaux());
            a->rangAffiche = static_cast<int>(ctrl->affichagesAffiches.Taille());
            ctrl->affichagesAffiches.Ajoute(a);
            a->AfficheTexte(false);
            a->estAffichee = true;
            a->TraiteAnalyseRecue(a->PrendsAnalyseEnAttente());
            a->IncrementeStats(ctrl->statsTotales, true);
            precedent = a;
        }
    }
};

// The engine's walk of the results of the prism: every token's language and
// typography entries, the prism's detections; nothing kept.
std::size_t MarcheMoteur(Donnees &d, Filtre const *prisme, bool erreurs)
{
    std::size_t n = 0;
    for (std::size_t i = 0; i < d.resultats.size(); ++i) {
        ResAnalyse const &r = *d.resultats[i];
        if (erreurs) {
            r.PourChaqueJetonErreursLing(0, d.phrases[i]->NbJetons(), 0, [&](int t, nbk::ListeC<ErrInfo *> &liste) {
                n += liste.Taille();
                liste.Vide();
                r.ExtraisLesErreursTypo(t, 0, false, liste);
                n += liste.Taille();
            });
        }
        std::vector<DetectPrisme const *> gardees;
        std::vector<std::unique_ptr<DetectPrisme>> cedees;
        const_cast<ResAnalyse &>(r).DetectionsPrisme(gardees, cedees, prisme->DonneId());
        n += gardees.size() + cedees.size();
    }
    return n;
}

void BM_PriseEnCharge(benchmark::State &etat)
{
    Donnees &d = LesDonnees();
    if (d.phrases.empty()) {
        etat.SkipWithError("the staged modules or the manual's text (debian-reference-fr) are missing");
        return;
    }
    Filtre const *prisme = Prisme::FiltreCorrLangueEtTypographie();
    bancs::MesureAlternee<2> mesure;
    std::size_t moteur = 0;
    std::size_t longueur = 0;
    for (auto _ : etat) {
        std::unique_ptr<Correction> correction;
        mesure.Tour([&] { moteur = MarcheMoteur(d, prisme, true); },
                    [&] {
                        correction = std::make_unique<Correction>(d, prisme);
                        correction->PrendsEnCharge(d);
                    });
        longueur = static_cast<std::size_t>(correction->fenetre.texte.size());
        etat.PauseTiming();
        correction.reset();
        etat.ResumeTiming();
    }
    benchmark::DoNotOptimize(moteur);
    mesure.Ratio(etat, 1, "affichage_sur_moteur");
    etat.counters["phrases"] = static_cast<double>(d.phrases.size());
    etat.counters["caracteres"] = static_cast<double>(longueur);
}
BENCHMARK(BM_PriseEnCharge)->Unit(benchmark::kMillisecond)->Iterations(6)->UseRealTime();

void BM_ChangementPrisme(benchmark::State &etat)
{
    Donnees &d = LesDonnees();
    if (d.phrases.empty()) {
        etat.SkipWithError("the staged modules or the manual's text (debian-reference-fr) are missing");
        return;
    }
    Filtre const *correction = Prisme::FiltreCorrLangueEtTypographie();
    Filtre const *repetitions = Prisme::FiltreStyleResRepetitions();
    Correction c(d, correction);
    c.PrendsEnCharge(d);
    bancs::MesureAlternee<2> mesure;
    std::size_t moteur = 0;
    auto change = [&c](Filtre const *prisme) {
        c.ctrl->prismeCourant = prisme;
        c.ctrl->statsTotales.VideTablesPrisme();
        for (Affichage *a : c.affichages) {
            a->ActualiseDetectionsPrismeCourant();
            a->MarqueIntervalles(Affichage::kModeMarque, nullptr, false);
            a->IncrementeStatsPrisme(c.ctrl->statsTotales);
        }
    };
    for (auto _ : etat) {
        mesure.Tour([&] { moteur = MarcheMoteur(d, repetitions, false); }, [&] { change(repetitions); });
        etat.PauseTiming();
        change(correction);
        etat.ResumeTiming();
    }
    benchmark::DoNotOptimize(moteur);
    mesure.Ratio(etat, 1, "changement_sur_moteur");
    etat.counters["phrases"] = static_cast<double>(d.phrases.size());
    etat.counters["surlignements"] = c.fenetre.surlignements;
}
BENCHMARK(BM_ChangementPrisme)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
