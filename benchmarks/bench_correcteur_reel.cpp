// The corrector controller with the staged French and English modules, on what
// a host notices: a long document on one and on eight workers, one short
// sentence per text through a kept controller, and the edit of one word in a
// long document. The results are counted as they come (ClientCorr::FinPhrase),
// never read, so that only the engine's own work is timed.
//
// BM_Fils/<langue>: the held-out text of modules/evaluation/ repeated to
// QUORVEL_BENCH_MO megabytes (1 by default), ten lines a zone, taken by a new
// controller and analysed to the end, on one worker (reference) and on eight,
// side by side (MesureAlternee). Each contender's pool of workers is stopped,
// sized and started (one zone analysed) before its clock starts, as a host
// that keeps its pool has it: neither run counts the previous run's workers
// ending nor its own starting. Counters: sentences per second of each,
// fils8_sur_fils1 (eight workers' throughput over one's, on the wall clock),
// prise_s and prise_s_fils8 (the seconds of PrendsTexteACorriger, on the
// caller's thread, of the one-worker and of the eight-worker run), fin_s and
// fin_s_fils8 (the seconds of the controller's release, which frees the
// results), abandon_s and abandon_s_fils8 (the seconds of the host dropping
// its sentences after the release, the last owner of each), and the process's
// CPU seconds of each run.
// QUORVEL_BENCH_FILS_SEUL=1 or 8 runs only the one- or the eight-worker
// contender, untimed, for a profiler.
// QUORVEL_BENCH_DETECTIONS names a file that receives, suffixed .fils1 and
// .fils8, then .fr or .en, every detection of the document analysed on one
// worker and on eight, outside the timed runs.
//
// BM_PhrasesCourtes/<0|1|2|3>: the French sentences of the rules' held-out set
// (modules/evaluation/regles_fr.tsv, as typed with their faults, 0, or as they
// should be, 1) and of the grammar's newest held-out set (grammaire_fr_12.tsv,
// everyday sentences of one fault or none: 2 and 3), each once, each one text
// of its own,
// taken by one kept controller on one worker and analysed to the end, one
// after the other (as an editor re-checking the sentence being typed), beside
// Grammalecte (Debian's python3-grammalecte, run as a separate process,
// never linked) on the same sentences, one paragraph a line. Counters:
// sentences per second of each; moteur_sur_grammalecte, the engine's rate over
// Grammalecte's checking alone (as it measures it, Python's start and loading
// left out). The _cpu forms count CPU time instead, which other programs
// loading the machine leave out: the whole process's for the engine (its
// worker does the work), Grammalecte's own process clock around its checking;
// moteur_sur_grammalecte_processus_cpu counts Grammalecte's whole process
// (start and loading included) from the waited-for child's usage, and
// moteur_sur_grammalecte_cpu_min is the ratio of each side's fastest round.
// QUORVEL_BENCH_DETECTIONS names a file (suffixed .0 to .3) that receives
// every detection of those texts, to compare two builds.
//
// BM_PhrasesCourtesAnglais/<0|1|2|3>: the same with the English sentences of
// the rules' held-out set (regles_en.tsv) and of the grammar's newest
// (grammaire_en_7.tsv) beside Harper (npm
// harper.js, taken by scripts/setup.sh and run under node as a separate
// process through tools/evaluation/harper_grammaire.mjs, never linked), each
// line one document; the counters are named after harper instead of
// grammalecte, Harper's checking being its linting (its start and loading
// left out), its CPU clock node's process around the linting. The detections
// file is suffixed .en.0 to .en.3. QUORVEL_BENCH_SANS_PAIR=1 runs the engine
// alone in both, for a profiler.
//
// BM_Edition/N: a French document of 2,000 sentences (N a zone: 10, or 2,000
// in one zone as a one-zone editor gives it) taken and
// analysed to the end by a kept controller on one worker; then, in each
// iteration, one word of one sentence changed and the document taken again and
// analysed to the end (the incremental path: only the changed sentence is
// analysed again), beside that sentence alone changed the same way in a kept
// controller of its own. Counters: ms_edition and ms_phrase_seule (per edit),
// edition_sur_phrase_seule (their ratio), reanalysees (sentences analysed again
// per edit, which must be 1). QUORVEL_BENCH_EDITIONS: the number of edits.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <limits>
#include <memory>
#include <mutex>
#include <set>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include <QCoreApplication>

#include "libparlance/corrector/CtrlCorr.h"
#include "libparlance/corrector/CtrlFilsAnalyse.h"
#include "libparlance/corrector/TexteACorriger.h"
#include "libparlance/results/ResAnalyse.h"
#include "libparlance/types/ErrInfo.h"
#include "libparlance/types/Phrase.h"
#include "modules/evaluation/EvaluationCorrecteur.h"
#include "modules/evaluation/JeuEvaluation.h"
#include "HarperBanc.h"
#include "MesureAlternee.h"
#include "MoteurModulesBanc.h"

namespace {

using Horloge = std::chrono::steady_clock;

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

// Counts the results as they come, from any worker. The count has a cache
// line of its own: beside the object's virtual table pointer, which every
// worker reads to call the client, each count written would take that line
// from the others, and the run would time the benchmark's counter.
class ClientCompteur : public ClientCorr {
public:
    void FinPhrase(Phrase *, std::shared_ptr<ResAnalyse> const &) override
    {
        phrases.fetch_add(1, std::memory_order_relaxed);
    }
    alignas(64) std::atomic<int64_t> phrases{0};
};

TexteACorriger Texte(std::vector<std::string> const &zones)
{
    TexteACorriger texte;
    for (std::string const &z : zones)
        texte.Zones.emplace_back(nbk::ChaineN(z, nbk::ChaineN::kCodageUTF8));
    return texte;
}

// The workers of the process's pool stopped and their number fixed for the
// next start.
void FixeFils(int32_t nb)
{
    CtrlFilsAnalyse::Commun()->ArreteFils();
    libparlance::MetsNbAnalyseursFixe(nb);
}

std::vector<std::string> LignesEvaluation(char const *nom)
{
    return evaluation::LignesTexte(
        evaluation::LisFichierEvaluation(std::string(QUORVEL_BENCH_EVALUATION) + "/" + nom));
}

void EcrisDetections(std::vector<TexteACorriger> const &textes, std::string const &fichier);

// ---- A long document on one worker and on eight ----

struct Document {
    std::vector<std::string> zones;
    TexteACorriger texte;
};

Document const &DocumentLong(int langue)
{
    static Document documents[2];
    Document &d = documents[langue];
    if (!d.zones.empty())
        return d;
    std::vector<std::string> const lignes = LignesEvaluation(langue == 0 ? "texte_fr.txt" : "texte_en.txt");
    double mo = 1.0;
    if (char const *v = std::getenv("QUORVEL_BENCH_MO"))
        mo = std::max(0.1, std::atof(v));
    std::size_t taille = 0;
    std::string zone;
    for (std::size_t i = 0; static_cast<double>(taille) < mo * 1024 * 1024; ++i) {
        zone += lignes[i % lignes.size()] + " ";
        if (i % 10 == 9) {
            taille += zone.size();
            d.zones.push_back(std::move(zone));
            zone.clear();
        }
    }
    d.texte = Texte(d.zones);
    return d;
}

struct Mesure {
    int64_t phrases = 0;
    double prise = 0;  // seconds in PrendsTexteACorriger
    double fin = 0;    // seconds releasing the controller
    double abandon = 0; // seconds dropping the host's sentences after it
};

// Analyses the text on the pool as it stands (FixeFils first for another size).
Mesure AnalyseDocument(TexteACorriger const &texte, double &cpu)
{
    ClientCompteur client;
    double const c0 = SecondesCPUProcessus();
    std::unique_ptr<CtrlCorr> ctrl(CtrlCorr::CreeInstance(*LeMoteur().contexte, &client, eLangue::Invalide, nullptr));
    CtrlCorr::Phrases phrases;
    auto const t0 = Horloge::now();
    ctrl->PrendsTexteACorriger(texte, phrases);
    auto const t1 = Horloge::now();
    ctrl->AnalyseEtAttendsFin(0);
    cpu += SecondesCPUProcessus() - c0;
    Mesure m;
    m.phrases = client.phrases.load();
    m.prise = std::chrono::duration<double>(t1 - t0).count();
    auto const t2 = Horloge::now();
    ctrl.reset();
    auto const t3 = Horloge::now();
    m.fin = std::chrono::duration<double>(t3 - t2).count();
    // Where the list would go anyway, at the end of the run: only timed apart.
    CtrlCorr::Phrases().swap(phrases);
    m.abandon = std::chrono::duration<double>(Horloge::now() - t3).count();
    return m;
}

void BM_Fils(benchmark::State &etat)
{
    if (!LeMoteur().Charge()) {
        etat.SkipWithError("modules not loaded");
        return;
    }
    Document const &d = DocumentLong(static_cast<int>(etat.range(0)));
    if (char const *fichier = std::getenv("QUORVEL_BENCH_DETECTIONS"); fichier != nullptr && *fichier != 0)
        for (int32_t nb : {1, 8}) {
            FixeFils(nb);
            EcrisDetections({d.texte}, std::string(fichier) + ".fils" + std::to_string(nb) +
                                           (etat.range(0) == 0 ? ".fr" : ".en"));
        }
    // One analysis first, so that the modules' data are read in before timing.
    TexteACorriger const premiereZone = Texte({d.zones.front()});
    double chauffe = 0;
    FixeFils(1);
    AnalyseDocument(premiereZone, chauffe);
    bancs::MesureAlternee<2> mesure;
    // The pool each contender runs on, sized and its workers started.
    auto const pool = [&](int32_t nb) {
        return [&, nb] {
            FixeFils(nb);
            double c = 0;
            AnalyseDocument(premiereZone, c);
        };
    };
    mesure.MetsPreparation(0, pool(1));
    mesure.MetsPreparation(1, pool(8));
    double temps[2] = {0, 0};
    double cpu[2] = {0, 0};
    double prise[2] = {0, 0};
    double fin[2] = {0, 0};
    double abandon[2] = {0, 0};
    Mesure m1, m8;
    // QUORVEL_BENCH_FILS_SEUL=1 or 8: only that pool's run, each iteration, for
    // a profiler to count one contender's work apart (no figures are reported).
    if (char const *seul = std::getenv("QUORVEL_BENCH_FILS_SEUL"); seul != nullptr && *seul != 0) {
        int32_t const nb = std::atoi(seul) == 8 ? 8 : 1;
        pool(nb)();
        for (auto _ : etat) {
            double c = 0;
            AnalyseDocument(d.texte, c);
        }
        FixeFils(0);
        etat.SetLabel(std::string(etat.range(0) == 0 ? "fr" : "en") + " fils" + std::to_string(nb) + " seul");
        return;
    }
    for (auto _ : etat) {
        mesure.Tour([&] { m1 = AnalyseDocument(d.texte, cpu[0]); },
                    [&] { m8 = AnalyseDocument(d.texte, cpu[1]); });
        temps[0] += mesure.DernierReel(0);
        temps[1] += mesure.DernierReel(1);
        prise[0] += m1.prise;
        prise[1] += m8.prise;
        fin[0] += m1.fin;
        fin[1] += m8.fin;
        abandon[0] += m1.abandon;
        abandon[1] += m8.abandon;
    }
    FixeFils(0);
    double const n = static_cast<double>(etat.iterations());
    etat.counters["phrases"] = static_cast<double>(m1.phrases);
    etat.counters["phrases_8"] = static_cast<double>(m8.phrases);
    etat.counters["phrases_s_fils1"] = static_cast<double>(m1.phrases) * n / temps[0];
    etat.counters["phrases_s_fils8"] = static_cast<double>(m8.phrases) * n / temps[1];
    etat.counters["fils8_sur_fils1"] = temps[0] / temps[1];
    etat.counters["prise_s"] = prise[0] / n;
    etat.counters["prise_s_fils8"] = prise[1] / n;
    etat.counters["fin_s"] = fin[0] / n;
    etat.counters["fin_s_fils8"] = fin[1] / n;
    etat.counters["abandon_s"] = abandon[0] / n;
    etat.counters["abandon_s_fils8"] = abandon[1] / n;
    etat.counters["cpu_s_fils1"] = cpu[0] / n;
    etat.counters["cpu_s_fils8"] = cpu[1] / n;
    etat.SetLabel(etat.range(0) == 0 ? "fr" : "en");
}
BENCHMARK(BM_Fils)->Arg(0)->Arg(1)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(3);

// ---- One short sentence per text ----

bool GrammalecteDisponible()
{
    return std::system("/usr/bin/python3 -c 'import grammalecte' >/dev/null 2>&1") == 0;
}

// The seconds a peer spent checking, by its own measure, on the wall clock and
// on its process's CPU clock; negative when it could not run.
struct TempsPair {
    double secondes = -1;
    double secondesCPU = -1;
};

// The peer's script run over the lines, one paragraph each (commande reads
// them from its standard input); its measure read from what the script writes
// after "secondes" and "secondes_cpu" on the stream lu ("err" or "out").
TempsPair LancePair(std::string const &commande, char const *lu, std::vector<std::string> const &lignes)
{
    std::string const base = "/tmp/quorvel_bench_reel_" + std::to_string(getpid());
    {
        std::ofstream entree(base + ".in", std::ios::binary);
        for (std::string const &l : lignes)
            entree << l << '\n';
    }
    std::string const sortie = std::string(lu) == "err" ? " > /dev/null 2> " + base + ".err"
                                                          : " > " + base + ".out 2> /dev/null";
    TempsPair t;
    if (std::system((commande + " < " + base + ".in" + sortie).c_str()) == 0) {
        std::ifstream mesures(base + "." + lu);
        std::string mot;
        while (mesures >> mot) {
            if (mot == "secondes" || mot == "#secondes")
                mesures >> t.secondes;
            else if (mot == "secondes_cpu" || mot == "#secondes_cpu")
                mesures >> t.secondesCPU;
        }
    }
    for (char const *ext : {".in", ".err", ".out"})
        std::remove((base + ext).c_str());
    return t;
}

TempsPair Grammalecte(std::vector<std::string> const &lignes)
{
    return LancePair("/usr/bin/python3 " QUORVEL_BENCH_OUTILS "/grammalecte_regles.py", "err", lignes);
}

// Harper lints each line as one document; its script writes its lints, then
// "#secondes" and "#secondes_cpu" of the linting alone.
TempsPair Harper(std::vector<std::string> const &lignes)
{
    return LancePair("node " QUORVEL_BENCH_OUTILS "/harper_grammaire.mjs", "out", lignes);
}

// The cases' sentences of a held-out set (jeu, a table of modules/evaluation/
// "famille<TAB>fautive<TAB>correcte") as typed (corrigees false) or as they
// should be, each once; a line that is not three fields raises
// std::runtime_error, so that a damaged set cannot quietly shrink the measure.
std::vector<std::string> PhrasesCourtes(char const *jeu, bool corrigees)
{
    std::vector<std::string> r;
    std::set<std::string> vues;
    evaluation::PourChaqueLigneTabulee(
        evaluation::LisFichierEvaluation(std::string(QUORVEL_BENCH_EVALUATION) + "/" + jeu),
        [&](std::size_t numero, std::vector<std::string> const &champs) {
            if (champs.size() != 3 || champs[1].empty() || champs[2].empty())
                throw std::runtime_error(std::string(jeu) + " ligne " + std::to_string(numero) +
                                         " : trois champs attendus");
            std::string const &p = corrigees ? champs[2] : champs[1];
            if (vues.insert(p).second)
                r.push_back(p);
        });
    return r;
}

// QUORVEL_BENCH_DETECTIONS: every detection of the texts, taken one after the
// other by a kept controller as the timed runs take them, written to a file
// (its token, language, certainty, proposals; then the sentence's corrected
// text), so that two builds can be compared answer by answer.
void EcrisDetections(std::vector<TexteACorriger> const &textes, std::string const &fichier)
{
    evaluation::ClientEvaluation client;
    std::unique_ptr<CtrlCorr> ctrl(CtrlCorr::CreeInstance(*LeMoteur().contexte, &client, eLangue::Invalide, nullptr));
    CtrlCorr::Phrases phrases;
    std::string trace;
    for (TexteACorriger const &t : textes) {
        phrases.clear();
        ctrl->PrendsTexteACorriger(t, phrases);
        ctrl->AnalyseEtAttendsFin(0);
        std::lock_guard verrou(client.mutex);
        for (std::shared_ptr<Phrase> const &p : phrases) {
            trace += "# " + to_string(p->DonneTexteTexteur()) + "\n";
            auto const r = client.resultats.find(p.get());
            if (r == client.resultats.end() || r->second == nullptr)
                continue;
            r->second->PourChaqueJetonErreursLing(0, p->NbJetons(), 0, [&](int jeton, nbk::ListeC<ErrInfo *> &liste) {
                for (ErrInfo *e : liste) {
                    if (e == nullptr)
                        continue;
                    trace += std::to_string(jeton) + "\t" + std::to_string(static_cast<int>(e->DonneLangue())) + "\t" +
                             std::to_string(static_cast<int>(e->DonneCertitude())) + "\t" +
                             (e->EstMotInconnu() ? "inconnu" : "regle");
                    for (nbk::ChaineN const &proposition : e->DonnePropositions())
                        trace += "\t" + to_string(proposition);
                    trace += "\n";
                }
            });
            trace += "= " + to_string(nbk::ChaineN(r->second->DonneTexteCorrige(3).Texte())) + "\n";
        }
        client.resultats.clear();
    }
    ctrl.reset();
    std::ofstream(fichier, std::ios::binary) << trace;
}

// The sentences of jeu one text each, through one kept controller on one
// worker, beside the peer (nom: "grammalecte" or "harper") on the same
// sentences when disponible; detections: the suffix of the
// QUORVEL_BENCH_DETECTIONS file.
void PhrasesUneAUne(benchmark::State &etat, char const *jeu, std::string const &nom, bool disponible,
                    TempsPair (*pair)(std::vector<std::string> const &), std::string const &detections)
{
    if (!LeMoteur().Charge()) {
        etat.SkipWithError("modules not loaded");
        return;
    }
    std::vector<std::string> const phrases = PhrasesCourtes(jeu, etat.range(0) % 2 == 1);
    std::vector<TexteACorriger> textes;
    for (std::string const &p : phrases)
        textes.push_back(Texte({p}));
    FixeFils(1);
    if (char const *fichier = std::getenv("QUORVEL_BENCH_DETECTIONS"); fichier != nullptr && *fichier != 0)
        EcrisDetections(textes, std::string(fichier) + detections);
    ClientCompteur client;
    std::unique_ptr<CtrlCorr> ctrl(CtrlCorr::CreeInstance(*LeMoteur().contexte, &client, eLangue::Invalide, nullptr));
    CtrlCorr::Phrases gardees;
    auto const moteur = [&] {
        for (TexteACorriger const &t : textes) {
            ctrl->PrendsTexteACorriger(t, gardees);
            ctrl->AnalyseEtAttendsFin(0);
        }
    };
    moteur();  // the modules' data read in
    // QUORVEL_BENCH_SANS_PAIR=1: the engine alone, for a profiler.
    bool const avecPair = disponible && std::getenv("QUORVEL_BENCH_SANS_PAIR") == nullptr;
    double tempsMoteur = 0, cpuMoteur = 0, verif = 0, verifCPU = 0, tempsPair = 0, cpuPair = 0;
    double verifCPUMin = std::numeric_limits<double>::infinity(), cpuMoteurMin = verifCPUMin;
    int64_t const avant = client.phrases.load();
    if (avecPair) {
        bancs::MesureAlternee<2> mesure;
        mesure.MetsHorlogeCPU(0, bancs::HorlogeCPU::Enfants);
        mesure.MetsHorlogeCPU(1, bancs::HorlogeCPU::Processus);
        for (auto _ : etat) {
            mesure.Tour(
                [&] {
                    TempsPair const t = pair(phrases);
                    verif += std::max(0.0, t.secondes);
                    verifCPU += std::max(0.0, t.secondesCPU);
                    if (t.secondesCPU > 0)
                        verifCPUMin = std::min(verifCPUMin, t.secondesCPU);
                },
                moteur);
            cpuMoteurMin = std::min(cpuMoteurMin, mesure.DernierCPU(1));
        }
        tempsPair = mesure.Reel(0);
        cpuPair = mesure.CPU(0);
        tempsMoteur = mesure.Reel(1);
        cpuMoteur = mesure.CPU(1);
    } else {
        for (auto _ : etat) {
            auto const t0 = Horloge::now();
            double const c0 = SecondesCPUProcessus();
            moteur();
            cpuMoteur += SecondesCPUProcessus() - c0;
            tempsMoteur += std::chrono::duration<double>(Horloge::now() - t0).count();
        }
    }
    double const analysees = static_cast<double>(client.phrases.load() - avant);
    ctrl.reset();
    FixeFils(0);
    double const total = static_cast<double>(phrases.size()) * static_cast<double>(etat.iterations());
    etat.counters["phrases"] = static_cast<double>(phrases.size());
    etat.counters["analysees_par_texte"] = total > 0 ? analysees / total : 0;
    etat.counters["phrases_s_moteur"] = total / tempsMoteur;
    etat.counters["us_par_phrase"] = 1e6 * tempsMoteur / total;
    etat.counters["phrases_s_moteur_cpu"] = cpuMoteur > 0 ? total / cpuMoteur : 0;
    etat.counters["us_par_phrase_cpu"] = 1e6 * cpuMoteur / total;
    if (avecPair && verif > 0) {
        etat.counters["phrases_s_" + nom + "_verif"] = total / verif;
        etat.counters["phrases_s_" + nom] = total / tempsPair;
        // The rates' ratio is the inverse of the times'.
        etat.counters["moteur_sur_" + nom] = verif / tempsMoteur;
        if (verifCPU > 0 && cpuMoteur > 0) {
            etat.counters["phrases_s_" + nom + "_verif_cpu"] = total / verifCPU;
            etat.counters["moteur_sur_" + nom + "_cpu"] = verifCPU / cpuMoteur;
            etat.counters["moteur_sur_" + nom + "_processus_cpu"] = cpuPair / cpuMoteur;
            if (std::isfinite(verifCPUMin) && cpuMoteurMin > 0)
                etat.counters["moteur_sur_" + nom + "_cpu_min"] = verifCPUMin / cpuMoteurMin;
        }
    }
}

// Args 0 and 1: the rules' held-out set as typed and as it should be; 2 and 3:
// the grammar's newest held-out set (everyday sentences of one fault or none),
// the same two ways.
void BM_PhrasesCourtes(benchmark::State &etat)
{
    PhrasesUneAUne(etat, etat.range(0) < 2 ? "regles_fr.tsv" : "grammaire_fr_12.tsv", "grammalecte",
                   GrammalecteDisponible(), Grammalecte, "." + std::to_string(etat.range(0)));
}
BENCHMARK(BM_PhrasesCourtes)->DenseRange(0, 3)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(3);

void BM_PhrasesCourtesAnglais(benchmark::State &etat)
{
    PhrasesUneAUne(etat, etat.range(0) < 2 ? "regles_en.tsv" : "grammaire_en_7.tsv", "harper", bancs::PrepareHarper(),
                   Harper, ".en." + std::to_string(etat.range(0)));
}
BENCHMARK(BM_PhrasesCourtesAnglais)->DenseRange(0, 3)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(3);

// ---- One word edited in a long document ----

void BM_Edition(benchmark::State &etat)
{
    if (!LeMoteur().Charge()) {
        etat.SkipWithError("modules not loaded");
        return;
    }
    constexpr std::size_t kNbPhrases = 2000;
    std::size_t const parZone = static_cast<std::size_t>(etat.range(0));
    std::vector<std::string> const lignes = LignesEvaluation("texte_fr.txt");
    // The edited sentence: in the middle of the document, where "matin"
    // becomes "soir" and back.
    std::size_t edite = kNbPhrases / 2;
    while (edite < kNbPhrases && lignes[edite % lignes.size()].find("matin") == std::string::npos)
        ++edite;
    if (edite == kNbPhrases) {
        etat.SkipWithError("no sentence to edit");
        return;
    }
    std::string const phrase = lignes[edite % lignes.size()];
    std::string phraseEditee = phrase;
    phraseEditee.replace(phraseEditee.find("matin"), 5, "soir");
    std::vector<std::string> zones, zonesEditees;
    for (std::size_t i = 0; i < kNbPhrases; ++i) {
        if (i % parZone == 0) {
            zones.emplace_back();
            zonesEditees.emplace_back();
        }
        std::string const &ligne = lignes[i % lignes.size()];
        zones.back() += ligne + " ";
        zonesEditees.back() += (i == edite ? phraseEditee : ligne) + " ";
    }
    TexteACorriger const documents[2] = {Texte(zones), Texte(zonesEditees)};
    TexteACorriger const seules[2] = {Texte({phrase}), Texte({phraseEditee})};

    FixeFils(1);
    ClientCompteur clientDocument, clientSeule;
    ContextePerso const &contexte = *LeMoteur().contexte;
    std::unique_ptr<CtrlCorr> document(CtrlCorr::CreeInstance(contexte, &clientDocument, eLangue::Invalide, nullptr));
    std::unique_ptr<CtrlCorr> seule(CtrlCorr::CreeInstance(contexte, &clientSeule, eLangue::Invalide, nullptr));
    CtrlCorr::Phrases phrasesDocument, phrasesSeule;
    document->PrendsTexteACorriger(documents[0], phrasesDocument);
    document->AnalyseEtAttendsFin(0);
    seule->PrendsTexteACorriger(seules[0], phrasesSeule);
    seule->AnalyseEtAttendsFin(0);
    int64_t const avant = clientDocument.phrases.load();
    int64_t const analyseesAuDebut = avant;

    bancs::MesureAlternee<2> mesure;
    double tempsSeule = 0, tempsEdition = 0;
    int64_t editions = 0;
    for (auto _ : etat) {
        std::size_t const k = static_cast<std::size_t>(1 + editions) % 2;
        mesure.Tour(
            // Each take is given its previous list back, as the asynchronous
            // corrector's host keeps its own: the take rewrites only the
            // entries that changed.
            [&] {
                seule->PrendsTexteACorriger(seules[k], phrasesSeule);
                seule->AnalyseEtAttendsFin(0);
            },
            [&] {
                document->PrendsTexteACorriger(documents[k], phrasesDocument);
                document->AnalyseEtAttendsFin(0);
            });
        tempsSeule += mesure.DernierReel(0);
        tempsEdition += mesure.DernierReel(1);
        ++editions;
    }
    double const reanalysees = static_cast<double>(clientDocument.phrases.load() - avant);
    document.reset();
    seule.reset();
    FixeFils(0);
    double const n = static_cast<double>(editions);
    etat.counters["phrases_document"] = static_cast<double>(analyseesAuDebut);
    etat.counters["ms_edition"] = 1e3 * tempsEdition / n;
    etat.counters["ms_phrase_seule"] = 1e3 * tempsSeule / n;
    etat.counters["edition_sur_phrase_seule"] = tempsEdition / tempsSeule;
    etat.counters["reanalysees"] = reanalysees / n;
}
// QUORVEL_BENCH_EDITIONS sets the number of edits (200 by default), more
// for a profile of the take.
int64_t NbEditions()
{
    char const *v = std::getenv("QUORVEL_BENCH_EDITIONS");
    return v != nullptr ? std::max<int64_t>(2, std::atoll(v)) : 200;
}
BENCHMARK(BM_Edition)->Arg(10)->Arg(2000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(NbEditions());

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    LeMoteur().Arrete();
    return 0;
}
