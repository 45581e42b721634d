// Part of bench_infobulle_marge (see bench_infobulle_marge.cpp).
// The margin's layout and paint walk for a window showing 2,000 markers over
// a text of about 3,000 sentences (Debian's French reference manual taken up
// by a controller on the staged modules): the visible markers asked of the
// controller, their vertical extent, the dialogue blocks, the two columns,
// the rows and the walk over the segments; beside sorting the same markers'
// rectangles by top with std::sort. Ratio marge_sur_tri, aim at most 5: the
// layout kept from one paint to the next; marge_refaite_sur_tri: the layout
// rebuilt at every paint, as after any change of the text, each marker's ends
// kept relative to their displays (a change elsewhere only moves them);
// marge_remesuree_sur_tri: the same with every end measured again, as at the
// first paint of a text.

#include <algorithm>
#include <chrono>
#include <memory>
#include <random>
#include <utility>
#include <vector>

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include "Quorvel/corrector/GestionnaireDeCorrecteurs.h"
#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/detections/Affichage.h"
#include "Quorvel/detections/GestionnaireMarqueurs.h"
#include "benchmarks/CorrecteurManuelBanc.h"
#include "benchmarks/FenetreTexteBanc.h"
#include "benchmarks/InfobulleMargeBanc.h"
#include "benchmarks/MoteurEtManuelBanc.h"
#include "libparlance/results/ConteneurTexte.h"
#include "libparlance/corrector/CtrlCorr.h"
#include "libparlance/results/IterateursTexte.h"
#include "libparlance/types/Phrase.h"

namespace {

constexpr std::size_t kLongueurManuel = 190'000;
constexpr int kNbMarqueurs = 2'000;

// The text laid out on lines of 80 characters, 16 pixels high, all shown.
class FenetreLignes : public bancs::FenetreTexte {
public:
    static constexpr int kCaracteres = 80;
    static constexpr int kHauteur = 16;
    void DonnePlageVisibleAvecMarge(int &debut, int &fin) const override
    {
        debut = 0;
        fin = DonneLongueurTexte();
    }
    std::pair<int, int> DonnePointPourPosition(int position) const override
    {
        int const ligne = std::max(position, 0) / kCaracteres;
        return {ligne * kHauteur, (ligne + 1) * kHauteur};
    }
    std::pair<int, int> DonnePositionPourPoint(std::pair<int, int> const &hauteurs) const override
    {
        int const n = DonneLongueurTexte();
        int const premiere = std::max(hauteurs.first, 0) / kHauteur;
        int const derniere = std::max(hauteurs.second - 1, hauteurs.first) / kHauteur;
        return {std::min(premiere * kCaracteres, n), std::min((derniere + 1) * kCaracteres, n)};
    }
};

struct CorrectionMarge {
    FenetreLignes fenetre;
    std::unique_ptr<bancs::AgentManuel> agent;
    std::unique_ptr<CtrlCorrecteur> ctrl;

    CorrectionMarge(ContextePerso &contexte, std::u16string const &texte)
        : agent(std::make_unique<bancs::AgentManuel>(texte)), ctrl(std::make_unique<CtrlCorrecteur>(contexte, false))
    {
        ctrl->fenetre = &fenetre;
        GestionnaireDeCorrecteurs::Instance()->AjouteCtrlCorrecteur(ctrl.get());
        ctrl->AttacheFenetre(&fenetre);
        ctrl->AttacheTexteur(agent.get());
        while (!(ctrl->analyseTerminee && ctrl->ctrlCorr->AnalyseEstTerminee() && !ctrl->ResteAffichagesATraiter()))
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
    }
    ~CorrectionMarge()
    {
        GestionnaireDeCorrecteurs::Instance()->RetireCtrlCorrecteur(ctrl.get());
        ctrl.reset();
    }
};

double Secondes(std::chrono::steady_clock::time_point debut)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count();
}

void BM_MargeDispositionEtPeinture(benchmark::State &etat)
{
    bancs::MoteurEtManuel &d = bancs::MoteurEtManuelUnique(QUORVEL_BENCH_APP_DIR, "fr", kLongueurManuel);
    if (!d.moteur->Charge() || d.texte.empty()) {
        etat.SkipWithError("the staged modules or the manual's text (debian-reference-fr) are missing");
        return;
    }
    CtrlCorrecteur::MetsBudgetTrancheAnalyse(10);
    CorrectionMarge c(*d.moteur->contexte, d.texte);
    GestionnaireMarqueurs &gestionnaire = *c.ctrl->gestionnaireMarqueurs;
    gestionnaire.Vide();
    std::vector<correcteur::incremental::IterateurPhrases> phrases;
    for (auto p = c.ctrl->conteneurTexte->DebutTexte(); p != c.ctrl->conteneurTexte->FinTexte(); ++p)
        if (p.DonnePhrase()->NbJetonsOpt().value_or(0) > 0)
            phrases.push_back(p);
    if (phrases.size() < 100) {
        etat.SkipWithError("too few sentences taken up");
        return;
    }
    // Dialogues and passages of every language kind, each over one to four
    // sentences, overlapping where they fall together.
    std::mt19937 hasard(147);
    std::uniform_int_distribution<std::size_t> tirage(0, phrases.size() - 1);
    for (int i = 0; i < kNbMarqueurs; ++i) {
        std::size_t const a = tirage(hasard);
        std::size_t const b = std::min(phrases.size() - 1, a + static_cast<std::size_t>(i % 4));
        gestionnaire.CreeMarqueur(static_cast<eTypeMarqueur>(i % 4), {phrases[a].PremierJeton(), phrases[b].DernierJeton()});
    }
    std::vector<std::shared_ptr<Marqueur>> const marqueurs = gestionnaire.DonneMarqueurs();
    std::vector<std::pair<int, int>> rectangles;
    for (std::shared_ptr<Marqueur> const &m : marqueurs)
        rectangles.emplace_back(c.fenetre.DonnePointPourPosition(m->DonneDebut()).first,
                                c.fenetre.DonnePointPourPosition(m->DonneFin() - 1).second);
    std::shuffle(rectangles.begin(), rectangles.end(), hasard);

    // What the layout spends asking the controller for the visible markers.
    double totalVisibles = 0;
    {
        auto const debut = std::chrono::steady_clock::now();
        for (int i = 0; i < 10; ++i)
            benchmark::DoNotOptimize(c.ctrl->DonneMarqueursVisibles(0, c.fenetre.DonneLongueurTexte()).size());
        totalVisibles = Secondes(debut) / 10;
    }
    double totalMarge = 0, totalTri = 0;
    int64_t somme = 0;
    for (auto _ : etat) {
        auto debut = std::chrono::steady_clock::now();
        gestionnaire.PourChaqueMarqueurAPeindre(
            [&somme](Marqueur *, uint32_t haut, uint32_t bas, bool) { somme += bas - haut; });
        totalMarge += Secondes(debut);
        std::vector<std::pair<int, int>> copie = rectangles;
        debut = std::chrono::steady_clock::now();
        std::sort(copie.begin(), copie.end());
        totalTri += Secondes(debut);
        somme += copie.front().first;
    }
    // The same walk when every layout starts afresh, as after any change of
    // the markers, the displays or the text.
    // A hundred layouts each: ten gave ratios that moved by half from one run
    // to the next on a loaded machine.
    double totalRefaite = 0, totalTriRefaite = 0;
    for (int i = 0; i < 100; ++i) {
        gestionnaire.OublieDisposition();
        auto debut = std::chrono::steady_clock::now();
        gestionnaire.PourChaqueMarqueurAPeindre(
            [&somme](Marqueur *, uint32_t haut, uint32_t bas, bool) { somme += bas - haut; });
        totalRefaite += Secondes(debut);
        std::vector<std::pair<int, int>> copie = rectangles;
        debut = std::chrono::steady_clock::now();
        std::sort(copie.begin(), copie.end());
        totalTriRefaite += Secondes(debut);
        somme += copie.front().first;
    }
    double totalRemesuree = 0, totalTriRemesuree = 0;
    for (int i = 0; i < 100; ++i) {
        gestionnaire.OublieDisposition();
        Marqueur::OublieMesures();
        auto debut = std::chrono::steady_clock::now();
        gestionnaire.PourChaqueMarqueurAPeindre(
            [&somme](Marqueur *, uint32_t haut, uint32_t bas, bool) { somme += bas - haut; });
        totalRemesuree += Secondes(debut);
        std::vector<std::pair<int, int>> copie = rectangles;
        debut = std::chrono::steady_clock::now();
        std::sort(copie.begin(), copie.end());
        totalTriRemesuree += Secondes(debut);
        somme += copie.front().first;
    }
    benchmark::DoNotOptimize(somme);
    etat.counters["marge_refaite_sur_tri"] = totalRefaite / totalTriRefaite;
    etat.counters["marge_remesuree_sur_tri"] = totalRemesuree / totalTriRemesuree;
    etat.counters["phrases"] = static_cast<double>(phrases.size());
    etat.counters["marqueurs"] = static_cast<double>(marqueurs.size());
    etat.counters["segments_peints"] = static_cast<double>(gestionnaire.DonneRangees().size());
    etat.counters["marge_sur_tri"] = totalMarge / totalTri;
    etat.counters["ms_marqueurs_visibles"] = totalVisibles * 1e3;
    gestionnaire.Vide();
}
BENCHMARK(BM_MargeDispositionEtPeinture)->Unit(benchmark::kMillisecond)->Iterations(50)->UseRealTime();

} // namespace
