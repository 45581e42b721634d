// One short sentence a text, as a host sends the sentence being typed: each
// sentence of the French rules' held-out set (modules/evaluation/regles_fr.tsv,
// as typed: correct ones and faulty ones) sent alone to one corrector
// controller kept for the whole run, on one worker, with the full check of the
// user's default settings (spelling and every rule), beside Grammalecte
// (Debian's python3-grammalecte, run as a separate process through
// tools/evaluation/grammalecte_regles.py: a yardstick, never linked) on the
// same sentences one paragraph a line, and beside the same sentences sent as
// one text of ten sentences a zone, in the same run (MesureAlternee).
//
// Counters: phrases_par_s, the engine's sentences per second one sentence a
// text; phrases_par_s_grammalecte, Grammalecte's on its own checking time
// (without starting Python and loading its dictionary, as it measures it);
// phrases_par_s_un_texte, the engine's with the sentences as one text;
// sur_grammalecte, the engine's rate over Grammalecte's (target: at least 10);
// texte_seul_sur_un_texte, the time one sentence a text over the time of one
// text, what the per-text costs add. The _cpu forms count the process's CPU
// for the engine (whose worker does the work).

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <unistd.h>

#include <QCoreApplication>

#include "libparlance/corrector/CtrlCorr.h"
#include "libparlance/corrector/CtrlFilsAnalyse.h"
#include "libparlance/corrector/TexteACorriger.h"
#include "libparlance/entry/Libparlance.h"
#include "libparlance/entry/RegistreModulesDeLangue.h"
#include "libparlance/results/ResAnalyse.h"
#include "modules/evaluation/EvaluationCorrecteur.h"
#include "modules/evaluation/JeuEvaluation.h"
#include "MesureAlternee.h"
#include "MoteurModulesBanc.h"

namespace {

double SecondesCPUProcessus()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

bancs::MoteurModules &LeMoteur()
{
    static bancs::MoteurModules m(QUORVEL_BENCH_APP_DIR);
    return m;
}

bool GrammalecteDisponible()
{
    return std::system("/usr/bin/python3 -c 'import grammalecte' >/dev/null 2>&1") == 0;
}

// Grammalecte over the lines, one paragraph each: the seconds it spent
// checking, as it measures them (negative when it did not run).
double SecondesGrammalecte(std::vector<std::string> const &lignes)
{
    std::string const base = "/tmp/quorvel_bench_phrases_courtes_" + std::to_string(getpid());
    {
        std::ofstream entree(base + ".in", std::ios::binary);
        for (std::string const &l : lignes)
            entree << l << '\n';
    }
    std::string const commande = "/usr/bin/python3 " QUORVEL_BENCH_OUTILS "/grammalecte_regles.py < " + base +
                                 ".in > " + base + ".out 2> " + base + ".err";
    double secondes = -1.0;
    if (std::system(commande.c_str()) == 0) {
        std::ifstream erreurs(base + ".err");
        std::string mot;
        while (erreurs >> mot)
            if (mot == "secondes")
                erreurs >> secondes;
    }
    for (char const *ext : {".in", ".out", ".err"})
        std::remove((base + ext).c_str());
    return secondes;
}

// One controller kept for every text, on one worker: each text replaces the
// previous one.
class ControleurGarde {
public:
    explicit ControleurGarde(ContextePerso const &contexte)
    {
        libparlance::MetsNbAnalyseursFixe(1);
        libparlance::TableErreursChargement erreurs;
        ctrl.reset(CtrlCorr::CreeInstance(contexte, &client, eLangue::Invalide, &erreurs));
    }
    ~ControleurGarde()
    {
        {
            std::lock_guard verrou(client.mutex);
            client.resultats.clear();
        }
        ctrl.reset();
        phrases.clear();
        CtrlFilsAnalyse::Commun()->ArreteFils();
        libparlance::MetsNbAnalyseursFixe(0);
    }
    ControleurGarde(ControleurGarde const &) = delete;
    ControleurGarde &operator=(ControleurGarde const &) = delete;

    bool Pret() const { return ctrl != nullptr; }
    // The zones of the last text sent.
    std::vector<std::string> const &Dernier() const { return dernier; }

    // The zones analysed as one text: the detections of its sentences.
    std::size_t Analyse(std::vector<std::string> const &zones)
    {
        TexteACorriger texte;
        for (std::string const &z : zones)
            texte.Zones.emplace_back(nbk::ChaineN(z, nbk::ChaineN::kCodageUTF8));
        int avant = 0;
        {
            std::lock_guard verrou(client.mutex);
            client.resultats.clear();
            avant = client.nbFins;
        }
        ctrl->PrendsTexteACorriger(texte, phrases);
        ctrl->AnalyseEtAttendsFin(0);
        std::unique_lock verrou(client.mutex);
        client.fin.wait_for(verrou, std::chrono::seconds(60), [&] { return client.nbFins > avant; });
        dernier = zones;
        std::size_t detections = 0;
        for (auto const &[p, res] : client.resultats) {
            if (res == nullptr || p == nullptr)
                continue;
            for (int32_t jeton = 0; jeton < p->NbJetons(); ++jeton) {
                nbk::ListeC<ErrInfo *> liste;
                res->ExtraisLesErreursLing(jeton, 0, liste);
                detections += liste.Taille();
            }
        }
        return detections;
    }

private:
    evaluation::ClientEvaluation client;
    std::unique_ptr<CtrlCorr> ctrl;
    CtrlCorr::Phrases phrases;
    std::vector<std::string> dernier;
};

void BM_PhrasesCourtes(benchmark::State &etat)
{
    bancs::MoteurModules &m = LeMoteur();
    if (!m.Charge()) {
        etat.SkipWithError("modules not loaded");
        return;
    }
    std::vector<std::string> phrases;
    for (evaluation::CasRegle const &c : evaluation::LisCasRegles(
             evaluation::LisFichierEvaluation(std::string(QUORVEL_BENCH_EVALUATION) + "/regles_fr.tsv")))
        phrases.push_back(c.fautive);
    // The same sentences as one text, ten a zone (a sentence never spans two
    // zones, as one sentence a text).
    std::vector<std::string> zones;
    for (std::size_t i = 0; i < phrases.size(); ++i) {
        if (i % 10 == 0)
            zones.emplace_back();
        zones.back() += phrases[i] + " ";
    }
    bool const grammalecte = GrammalecteDisponible();
    ControleurGarde ctrl(*m.contexte);
    if (!ctrl.Pret() || phrases.empty()) {
        etat.SkipWithError("no controller or no sentence");
        return;
    }
    // A first pass serves the context's settings and warms the modules.
    for (std::string const &p : phrases)
        ctrl.Analyse({p});

    bancs::MesureAlternee<3> mesure;
    double verifGrammalecte = 0.0;
    double cpu[3] = {0, 0, 0};
    double reel[3] = {0, 0, 0};
    std::size_t detectionsSeules = 0, detectionsTexte = 0;
    for (auto _ : etat) {
        mesure.Tour(
            [&] {
                double const c0 = SecondesCPUProcessus();
                std::size_t n = 0;
                for (std::string const &p : phrases)
                    n += ctrl.Analyse({p});
                detectionsSeules = n;
                cpu[0] += SecondesCPUProcessus() - c0;
            },
            [&] {
                double const c0 = SecondesCPUProcessus();
                // The same text again gets no new analysis (and no end of
                // tasks to wait for): one sentence goes first then, a
                // two-hundredth of the text's time.
                if (ctrl.Dernier() == zones)
                    ctrl.Analyse({phrases.front()});
                detectionsTexte = ctrl.Analyse(zones);
                cpu[1] += SecondesCPUProcessus() - c0;
            },
            [&] {
                if (grammalecte)
                    verifGrammalecte += std::max(0.0, SecondesGrammalecte(phrases));
            });
        for (std::size_t k = 0; k < 2; ++k)
            reel[k] += mesure.DernierReel(k);
    }
    double const n = static_cast<double>(phrases.size() * etat.iterations());
    etat.counters["phrases"] = static_cast<double>(phrases.size());
    etat.counters["detections_une_par_texte"] = static_cast<double>(detectionsSeules);
    etat.counters["detections_un_texte"] = static_cast<double>(detectionsTexte);
    double const parSGrammalecte = verifGrammalecte > 0 ? n / verifGrammalecte : 0;
    etat.counters["phrases_par_s_grammalecte"] = parSGrammalecte;
    char const *const suffixes[2] = {"", "_cpu"};
    for (int k = 0; k < 2; ++k) {
        double const *t = k == 0 ? reel : cpu;
        std::string const s = suffixes[k];
        double const seules = t[0] > 0 ? n / t[0] : 0, texte = t[1] > 0 ? n / t[1] : 0;
        etat.counters["phrases_par_s" + s] = seules;
        etat.counters["phrases_par_s_un_texte" + s] = texte;
        etat.counters["sur_grammalecte" + s] = parSGrammalecte > 0 ? seules / parSGrammalecte : 0;
        etat.counters["texte_seul_sur_un_texte" + s] = t[1] > 0 ? t[0] / t[1] : 0;
    }
    etat.SetLabel(grammalecte ? "fr" : "fr (Grammalecte not installed)");
}
BENCHMARK(BM_PhrasesCourtes)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    LeMoteur();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    LeMoteur().Arrete();
    return 0;
}
