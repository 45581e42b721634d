// One misspelling at a time, as a host sends the sentence being typed: each
// sentence of the held-out text that holds a word of the misspellings table,
// with that word spoilt, checked alone through one corrector controller kept
// for the whole run (one worker, detection only: the error and its own
// proposal, no "near words" list), beside libhunspell's suggest() on the same
// misspelled words (Debian's fr_FR and en_US), in the same run
// (MesureAlternee). The same sentences unspoilt go through the same
// controller too, so that the time the misspelling adds shows apart.
//
// Counters: ms_phrase_faute and ms_phrase_sans, the engine's milliseconds per
// sentence with and without its misspelling; ms_suggest_hunspell, Hunspell's
// per word; moteur_sur_hunspell, a sentence with its misspelling over one
// suggest() (target: at most 1); ajout_sur_hunspell, the time the misspelling
// adds over one suggest(); the _cpu forms count the calling thread of
// Hunspell's against the whole process's CPU for the engine (whose worker does
// the work).

#include <benchmark/benchmark.h>

#include <hunspell/hunspell.hxx>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <fstream>
#include <ctime>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <QCoreApplication>

#include "libcorekit/platform/InfosApplication.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/corrector/CtrlCorr.h"
#include "libparlance/corrector/CtrlFilsAnalyse.h"
#include "libparlance/corrector/TexteACorriger.h"
#include "libparlance/entry/Libparlance.h"
#include "libparlance/engine/RegistreModulesDeLangue.h"
#include "libparlance/personal/ContextePersoImpl.h"
#include "libparlance/results/ResAnalyse.h"
#include "modules/evaluation/EvaluationCorrecteur.h"
#include "modules/evaluation/JeuEvaluation.h"
#include "MesureAlternee.h"

namespace {

double SecondesCPUProcessus()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double SecondesCPUFil()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

bool EstLettre(unsigned char c)
{
    return std::isalpha(c) || c >= 0x80;
}

std::string Chemin(char const *langue, char const *nom, char const *extension)
{
    return std::string(QUORVEL_BENCH_EVALUATION) + "/" + nom + langue + extension;
}

struct Langue {
    char const *nom;
    eLangue langue;
    std::unique_ptr<Hunspell> hunspell;
    std::vector<std::string> fautes;      // the misspelled words
    std::vector<std::string> avecFaute;   // a sentence holding it
    std::vector<std::string> sansFaute;   // the same sentence as written
};

struct Moteur {
    std::unique_ptr<ContextePerso> contexte;
    libparlance::ErreurChargement code = libparlance::kErreurModuleRefuse;
    Langue langues[2] = {{"fr", eLangue::Francais, {}, {}, {}, {}}, {"en", eLangue::Anglais, {}, {}, {}, {}}};
};

Moteur &LeMoteur()
{
    static Moteur m = [] {
        Moteur m;
        m.contexte = libparlance::AlloueContextePerso();
        libparlance::TableErreursChargement erreurs;
        m.code = libparlance::InitLib(*m.contexte, typPlateformeLinux, 6, true, &erreurs, true, true, false);
        for (Langue &l : m.langues) {
            std::string const base =
                std::string("/usr/share/hunspell/") + (l.langue == eLangue::Francais ? "fr_FR" : "en_US");
            l.hunspell = std::make_unique<Hunspell>((base + ".aff").c_str(), (base + ".dic").c_str());
            std::vector<std::string> const lignes =
                evaluation::LignesTexte(evaluation::LisFichierEvaluation(Chemin(l.nom, "texte_", ".txt")));
            for (evaluation::Faute const &f :
                 evaluation::LisFautes(evaluation::LisFichierEvaluation(Chemin(l.nom, "fautes_", ".tsv")))) {
                // The first line not taken yet that holds the expected word as
                // a whole word: a host sending a sentence unchanged again gets
                // no new analysis.
                for (std::string const &ligne : lignes) {
                    if (std::find(l.sansFaute.begin(), l.sansFaute.end(), ligne) != l.sansFaute.end())
                        continue;
                    std::size_t p = ligne.find(f.attendu);
                    while (p != std::string::npos) {
                        std::size_t const fin = p + f.attendu.size();
                        if ((p == 0 || !EstLettre(static_cast<unsigned char>(ligne[p - 1]))) &&
                            (fin == ligne.size() || !EstLettre(static_cast<unsigned char>(ligne[fin]))))
                            break;
                        p = ligne.find(f.attendu, p + 1);
                    }
                    if (p == std::string::npos)
                        continue;
                    l.fautes.push_back(f.faute);
                    l.avecFaute.push_back(ligne.substr(0, p) + f.faute + ligne.substr(p + f.attendu.size()));
                    l.sansFaute.push_back(ligne);
                    break;
                }
            }
        }
        return m;
    }();
    return m;
}

// One controller kept for every text, on one worker: each text is one
// sentence that replaces the previous one.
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

    // The unknown words of the sentence; with trace, their proposals are
    // written there, one line a word.
    std::size_t Analyse(std::string const &phrase, std::string *trace = nullptr)
    {
        TexteACorriger texte;
        texte.Zones.emplace_back(nbk::ChaineN(phrase, nbk::ChaineN::kCodageUTF8));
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
        std::size_t inconnus = 0;
        for (auto const &[p, res] : client.resultats) {
            if (res == nullptr || p == nullptr)
                continue;
            res->PourChaqueJetonErreursLing(0, p->NbJetons(), 0, [&](int jeton, nbk::ListeC<ErrInfo *> &liste) {
                for (ErrInfo *e : liste) {
                    if (e == nullptr || !e->EstMotInconnu())
                        continue;
                    ++inconnus;
                    if (trace == nullptr)
                        continue;
                    *trace += std::to_string(jeton);
                    for (nbk::ChaineN const &proposition : e->DonnePropositions())
                        *trace += "\t" + to_string(proposition);
                    *trace += "\n";
                }
            });
        }
        return inconnus;
    }

private:
    evaluation::ClientEvaluation client;
    std::unique_ptr<CtrlCorr> ctrl;
    CtrlCorr::Phrases phrases;
};

void BM_FauteUnique(benchmark::State &etat)
{
    Moteur &m = LeMoteur();
    Langue &l = m.langues[etat.range(0)];
    if (m.code != libparlance::kChargementReussi) {
        etat.SkipWithError("modules not loaded");
        return;
    }
    ControleurGarde ctrl(*m.contexte);
    if (!ctrl.Pret() || l.fautes.empty()) {
        etat.SkipWithError("no controller or no misspelling");
        return;
    }
    // QUORVEL_BENCH_PROPOSITIONS names a file that receives the proposals of
    // every misspelling, so that two builds can be compared answer by answer.
    if (char const *fichier = std::getenv("QUORVEL_BENCH_PROPOSITIONS"); fichier != nullptr && *fichier != 0) {
        std::string trace;
        for (std::string const &p : l.avecFaute) {
            trace += p + "\n";
            ctrl.Analyse(p, &trace);
        }
        std::ofstream(std::string(fichier) + "." + l.nom, std::ios::binary) << trace;
    }
    bancs::MesureAlternee<3> mesure;
    double cpu[3] = {0, 0, 0};
    double reel[3] = {0, 0, 0};
    std::size_t signalees = 0, sansFaute = 0;
    for (auto _ : etat) {
        mesure.Tour(
            [&] {
                double const c0 = SecondesCPUFil();
                for (std::string const &f : l.fautes)
                    benchmark::DoNotOptimize(l.hunspell->suggest(f));
                cpu[0] += SecondesCPUFil() - c0;
            },
            [&] {
                double const c0 = SecondesCPUProcessus();
                std::size_t n = 0;
                for (std::string const &p : l.avecFaute)
                    n += ctrl.Analyse(p);
                signalees = n;
                cpu[1] += SecondesCPUProcessus() - c0;
            },
            [&] {
                double const c0 = SecondesCPUProcessus();
                std::size_t n = 0;
                for (std::string const &p : l.sansFaute)
                    n += ctrl.Analyse(p);
                sansFaute = n;
                cpu[2] += SecondesCPUProcessus() - c0;
            });
        for (std::size_t k = 0; k < 3; ++k)
            reel[k] += mesure.DernierReel(k);
    }
    double const n = static_cast<double>(l.fautes.size() * etat.iterations());
    etat.counters["phrases"] = static_cast<double>(l.fautes.size());
    etat.counters["signalees"] = static_cast<double>(signalees);
    etat.counters["signalees_sans_faute"] = static_cast<double>(sansFaute);
    char const *const suffixes[2] = {"", "_cpu"};
    for (int k = 0; k < 2; ++k) {
        double const *t = k == 0 ? reel : cpu;
        double const hunspell = 1000.0 * t[0] / n, avec = 1000.0 * t[1] / n, sans = 1000.0 * t[2] / n;
        std::string const s = suffixes[k];
        etat.counters["ms_suggest_hunspell" + s] = hunspell;
        etat.counters["ms_phrase_faute" + s] = avec;
        etat.counters["ms_phrase_sans" + s] = sans;
        etat.counters["moteur_sur_hunspell" + s] = hunspell > 0 ? avec / hunspell : 0;
        etat.counters["ajout_sur_hunspell" + s] = hunspell > 0 ? (avec - sans) / hunspell : 0;
    }
    etat.SetLabel(l.nom);
}
BENCHMARK(BM_FauteUnique)->Arg(0)->Arg(1)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    if (qEnvironmentVariableIsEmpty("QUORVEL_APP_DIR"))
        RoutinesGeneralesQt::MetsDossierApplicationCourant(
            UniChaine(std::string(QUORVEL_BENCH_APP_DIR), UniChaine::kCodageUTF8));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    libparlance::FinaliseLib();
    LeMoteur().contexte.reset();
    libparlance::DechargeLib();
    return 0;
}
