// The rules beyond spelling of the French and English modules (blanks around
// punctuation, typographic conventions, repeated words, capitals) through the
// whole engine, beside the same engine with spelling only and, for French,
// beside Grammalecte (Debian's python3-grammalecte, run as a separate process
// through tools/evaluation/grammalecte_regles.py: a yardstick, never linked).
//
// BM_Debit/<langue>: the sentences of the held-out set of the rules
// (modules/evaluation/regles_<langue>.tsv, as typed: correct ones and faulty
// ones), ten a zone, repeated to QUORVEL_BENCH_PHRASES sentences (3000 by
// default), corrected by a controller on one worker, in the same run
// (MesureAlternee) as: the same text with the rule families switched off in
// the user's settings (reference: spelling only), and for French Grammalecte
// on the same zones, one paragraph a line. Counters: sentences per second of
// each on the wall clock; regles_sur_orthographe, the time with the rules over
// the time without; grammalecte_sur_regles likewise (Grammalecte's time
// includes starting Python and loading its dictionary; sec_grammalecte_verif
// is its checking alone, as it measures it); regles_sur_grammalecte, the
// engine's sentences per second with the rules over Grammalecte's checking
// alone; for French grammaire_sur_sans_grammaire, the time with the rules
// over the same with the French grammar switched off (its share of the
// sentences per second), and phrases_s_sans_grammaire. The _cpu forms count CPU time, which other programs loading the
// machine leave out: the whole process's for the engine (its worker does the
// work), the waited-for child's for Grammalecte's whole run, and its own
// process clock for its checking alone; regles_sur_grammalecte_cpu_min is the
// ratio of each side's fastest round. The detections of each rule code on the
// text are counted too (n_<code>).
//
// BM_Qualite/<langue>, once: each case of the held-out set its own zone;
// for each family of rules, the faults caught (a detection of that family on
// the fault's place) and the false alarms (any other detection) per thousand
// sentences, of the engine and, for French, of Grammalecte (its detections
// outside these families, grammar and the like, are left out). Printed at the
// end; with QUORVEL_BENCH_DETAILS set, the engine's missed faults and false
// alarms are listed case by case.
//
// QUORVEL_BENCH_DETECTIONS names a file (suffixed .fr or .en) that receives
// every sentence of the held-out sets (rules and grammar, the sentences as
// typed and as they should be, each its own zone) and of BM_Debit's zones (one
// round, before the timed ones; written when BM_Debit runs), with each of its rule errors (code, extent, tokens, proposal, the
// sentence with it made, explanation), its unknown words and its corrected
// texts, so that two builds can be compared answer by answer.
// QUORVEL_BENCH_SANS_GRAMMALECTE set leaves Grammalecte out of BM_Debit (for
// profiles of the engine alone).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <QCoreApplication>

#include "libcorekit/settings/Reglage.h"
#include "libparlance/catalogue/ReglagesLing.h"
#include "libparlance/catalogue/ReglagesMonolingues.h"
#include "libparlance/engine/ContextePerso.h"
#include "modules/evaluation/EvaluationCorrecteur.h"
#include "modules/evaluation/JeuEvaluation.h"
#include "MesureAlternee.h"
#include "MoteurModulesBanc.h"

namespace {

using evaluation::BilanRegles;
using evaluation::CasRegle;
using evaluation::Reperage;

bancs::MoteurModules &LeMoteur()
{
    static bancs::MoteurModules m(QUORVEL_BENCH_APP_DIR);
    return m;
}

// Grammalecte, where Debian installs it.
bool GrammalecteDisponible()
{
    if (std::getenv("QUORVEL_BENCH_SANS_GRAMMALECTE") != nullptr)
        return false;
    return std::system("/usr/bin/python3 -c 'import grammalecte' >/dev/null 2>&1") == 0;
}

// Grammalecte over the lines, one paragraph each: the detections of each line
// in the families of the rules, and the seconds it spent checking (on the wall
// clock and on its process's CPU clock).
std::vector<std::vector<Reperage>> Grammalecte(std::vector<std::string> const &lignes, double *secondesVerif,
                                               double *secondesVerifCPU = nullptr)
{
    std::string const base = "/tmp/quorvel_bench_regles_" + std::to_string(getpid());
    {
        std::ofstream entree(base + ".in", std::ios::binary);
        for (std::string const &l : lignes)
            entree << l << '\n';
    }
    std::string const commande = "/usr/bin/python3 " QUORVEL_BENCH_OUTILS "/grammalecte_regles.py < " + base +
                                 ".in > " + base + ".out 2> " + base + ".err";
    std::vector<std::vector<Reperage>> r(lignes.size());
    if (std::system(commande.c_str()) != 0)
        return r;
    std::ifstream sortie(base + ".out", std::ios::binary);
    std::string ligne;
    for (std::size_t i = 0; i < lignes.size() && std::getline(sortie, ligne); ++i) {
        std::istringstream champs(ligne);
        Reperage p;
        while (std::getline(champs, p.famille, '\t') && champs >> p.debut && champs.ignore() && champs >> p.fin) {
            champs.ignore();
            r[i].push_back(p);
        }
    }
    std::ifstream erreurs(base + ".err");
    std::string mot;
    while (erreurs >> mot) {
        if (mot == "secondes" && secondesVerif != nullptr)
            erreurs >> *secondesVerif;
        else if (mot == "secondes_cpu" && secondesVerifCPU != nullptr)
            erreurs >> *secondesVerifCPU;
    }
    for (char const *ext : {".in", ".out", ".err"})
        std::remove((base + ext).c_str());
    return r;
}

// The four rule families on or off in the user's settings of both languages,
// for the spelling-only reference; with them English's typographic quotes,
// which its held-out set expects (off by default, straight quotes pass). A
// language's settings exist once its module has served the context (the
// first analysis): false before.
bool MetsRegles(ContextePerso &contexte, bool actives)
{
    bool mis = true;
    for (char const *langue : {"fr", "en"}) {
        ReglagesMonolingues *reglages = contexte.DonneReglagesLing().DonneReglagesMonolingues(
            std::string(langue) == "fr" ? eLangue::Francais : eLangue::Anglais);
        for (char const *cle : {"typo/espaces", "typo/conventions", "langue/majuscules", "langue/motsRepetes",
                                "typo/guillemetsTypographiques"}) {
            Reglage *r = reglages != nullptr
                             ? reglages->ReglagePourCle(UniChaine("reglages/" + std::string(langue) + "/" + cle,
                                                                   UniChaine::kCodageUTF8))
                             : nullptr;
            if (r != nullptr)
                r->MetsValeur(actives);
            mis = mis && r != nullptr;
        }
    }
    return mis;
}

// The French grammar's families on or off in the user's settings, for the
// grammar's share of the rules' time; false before the module has served the
// context.
bool MetsGrammaireFR(ContextePerso &contexte, bool active)
{
    ReglagesMonolingues *reglages = contexte.DonneReglagesLing().DonneReglagesMonolingues(eLangue::Francais);
    bool mis = reglages != nullptr;
    for (char const *cle : {"accordGroupeNom", "accordSujetVerbe", "participes", "homophones"}) {
        Reglage *r = reglages != nullptr
                         ? reglages->ReglagePourCle(UniChaine("reglages/fr/grammaire/" + std::string(cle),
                                                               UniChaine::kCodageUTF8))
                         : nullptr;
        if (r != nullptr)
            r->MetsValeur(active);
        mis = mis && r != nullptr;
    }
    return mis;
}

struct Langue {
    char const *nom;
    eLangue langue;
    std::vector<CasRegle> cas;
    std::vector<std::string> fautives;  // the cases' sentences as typed
    std::vector<std::string> zonesVolume;
};

Langue langues[2] = {{"fr", eLangue::Francais, {}, {}, {}}, {"en", eLangue::Anglais, {}, {}, {}}};

Langue &PrepareLangue(int k)
{
    Langue &l = langues[k];
    if (!l.cas.empty())
        return l;
    l.cas = evaluation::LisCasRegles(evaluation::LisFichierEvaluation(std::string(QUORVEL_BENCH_EVALUATION) +
                                                                       "/regles_" + l.nom + ".tsv"));
    for (CasRegle const &c : l.cas)
        l.fautives.push_back(c.fautive);
    std::size_t phrases = 3000;
    if (char const *v = std::getenv("QUORVEL_BENCH_PHRASES"))
        phrases = static_cast<std::size_t>(std::max(10, std::atoi(v)));
    std::string zone;
    for (std::size_t i = 0; i < phrases; ++i) {
        zone += l.fautives[i % l.fautives.size()] + " ";
        if (i % 10 == 9 || i + 1 == phrases) {
            l.zonesVolume.push_back(zone);
            zone.clear();
        }
    }
    return l;
}

int NbFilsMax()
{
    return static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
}

// The file QUORVEL_BENCH_DETECTIONS names for the language, or empty.
std::string FichierDetections(Langue const &l)
{
    char const *fichier = std::getenv("QUORVEL_BENCH_DETECTIONS");
    return fichier != nullptr && *fichier != 0 ? std::string(fichier) + "." + l.nom : std::string();
}

// Each sentence's answers, one line a fact, appended to the file.
void EcrisPhrases(std::string const &fichier, std::string const &titre,
                  std::vector<evaluation::PhraseAnalysee> const &phrases)
{
    std::ofstream f(fichier, std::ios::binary | std::ios::app);
    f << "## " << titre << '\n';
    for (evaluation::PhraseAnalysee const &p : phrases) {
        f << "# " << p.zone << '\t' << p.decalage << '\t' << p.langues << '\t' << p.analysee << '\t' << p.texte
          << '\n';
        for (evaluation::DetectionRegle const &d : p.regles)
            f << "regle\t" << d.code << '\t' << d.debut << '\t' << d.fin << '\t' << d.texte << '\t'
              << (d.correction ? "«" + *d.correction + "»" : "-") << '\t'
              << (d.phraseCorrigee ? *d.phraseCorrigee : "-") << '\t' << d.explication << '\n';
        for (evaluation::Detection const &d : p.detections) {
            f << "inconnu\t" << static_cast<int>(d.langue) << '\t' << d.mot;
            for (std::string const &s : d.propositions)
                f << '\t' << s;
            f << '\n';
        }
        f << "= " << p.corrige << "\n=t " << p.texteCorrige << "\n=l " << p.texteCorrigeLangue << '\n';
    }
}

// The held-out sets' sentences, each its own zone: the rules' and the
// grammar's, typed and right.
void EcrisJeux(Langue const &l, evaluation::Correcteur &correcteur)
{
    std::string const fichier = FichierDetections(l);
    std::ofstream(fichier, std::ios::binary | std::ios::trunc);
    for (char const *jeu : {"regles_", "grammaire_"}) {
        for (char const *suffixe : {"", "_2", "_3"}) {
            std::string const chemin = std::string(QUORVEL_BENCH_EVALUATION) + "/" + jeu + l.nom + suffixe + ".tsv";
            if (!std::ifstream(chemin))
                continue;
            std::vector<std::string> phrases;
            evaluation::PourChaqueLigneTabulee(evaluation::LisFichierEvaluation(chemin),
                                               [&](std::size_t, std::vector<std::string> const &champs) {
                                                   for (std::size_t k = 1; k < champs.size(); ++k)
                                                       phrases.push_back(champs[k]);
                                               });
            EcrisPhrases(fichier, chemin, correcteur.Analyse(phrases, NbFilsMax(), 0));
        }
    }
}

void BM_Debit(benchmark::State &etat)
{
    bancs::MoteurModules &m = LeMoteur();
    if (!m.Charge()) {
        etat.SkipWithError("modules not loaded");
        return;
    }
    Langue &l = PrepareLangue(static_cast<int>(etat.range(0)));
    bool const avecGrammalecte = l.langue == eLangue::Francais && GrammalecteDisponible();
    evaluation::Correcteur correcteur(*m.contexte);
    std::size_t phrases = 0;
    std::map<int, std::size_t> parCode;
    double temps[3] = {0, 0, 0};
    double cpu[3] = {0, 0, 0};
    double verif = 0, verifCPU = 0, sommeVerif = 0, sommeVerifCPU = 0;
    double verifCPUMin = std::numeric_limits<double>::infinity(), reglesCPUMin = verifCPUMin;
    std::size_t detectionsSansRegles = 0;
    auto const orthographe = [&] {
        MetsRegles(*m.contexte, false);
        detectionsSansRegles = 0;
        for (evaluation::PhraseAnalysee const &p : correcteur.Analyse(l.zonesVolume, 1, 0))
            detectionsSansRegles += p.regles.size();
        MetsRegles(*m.contexte, true);
    };
    auto const regles = [&] {
        auto const r = correcteur.Analyse(l.zonesVolume, 1, 0);
        phrases = r.size();
        parCode.clear();
        for (evaluation::PhraseAnalysee const &p : r)
            for (evaluation::DetectionRegle const &d : p.regles)
                ++parCode[d.code];
    };
    // The rules without the French grammar: the grammar's share.
    double tempsSansGrammaire = 0;
    auto const sansGrammaire = [&] {
        MetsGrammaireFR(*m.contexte, false);
        benchmark::DoNotOptimize(correcteur.Analyse(l.zonesVolume, 1, 0));
        MetsGrammaireFR(*m.contexte, true);
    };
    auto const grammalecte = [&] {
        verif = verifCPU = 0;
        benchmark::DoNotOptimize(Grammalecte(l.zonesVolume, &verif, &verifCPU));
        sommeVerif += verif;
        sommeVerifCPU += verifCPU;
    };
    // One analysis first, so that the modules give the context their settings.
    correcteur.Analyse({l.zonesVolume.front()}, 1, 0);
    if (!MetsRegles(*m.contexte, true)) {
        etat.SkipWithError("the rules' settings not found");
        return;
    }
    if (std::string const fichier = FichierDetections(l); !fichier.empty()) {
        EcrisJeux(l, correcteur);
        EcrisPhrases(fichier, "BM_Debit", correcteur.Analyse(l.zonesVolume, 1, 0));
    }
    if (avecGrammalecte) {
        bool const grammaire = MetsGrammaireFR(*m.contexte, true);
        bancs::MesureAlternee<4> mesure;
        mesure.MetsHorlogeCPU(0, bancs::HorlogeCPU::Processus);
        mesure.MetsHorlogeCPU(1, bancs::HorlogeCPU::Processus);
        mesure.MetsHorlogeCPU(2, bancs::HorlogeCPU::Enfants);
        mesure.MetsHorlogeCPU(3, bancs::HorlogeCPU::Processus);
        for (auto _ : etat) {
            mesure.Tour(orthographe, regles, grammalecte, sansGrammaire);
            for (std::size_t k = 0; k < 3; ++k) {
                temps[k] += mesure.DernierReel(k);
                cpu[k] += mesure.DernierCPU(k);
            }
            tempsSansGrammaire += mesure.DernierReel(3);
            reglesCPUMin = std::min(reglesCPUMin, mesure.DernierCPU(1));
            if (verifCPU > 0)
                verifCPUMin = std::min(verifCPUMin, verifCPU);
            etat.counters["sec_grammalecte_verif"] = verif;
            etat.counters["sec_grammalecte_verif_cpu"] = verifCPU;
        }
        mesure.Ratio(etat, 1, "regles_sur_orthographe");
        mesure.Ratio(etat, 2, "grammalecte_sur_orthographe");
        // The French grammar's cost: the rules' time with it over the time
        // without it (at most 1.15 wanted), and the rate without it.
        if (grammaire) {
            mesure.Ratio(etat, 1, 3, "grammaire_sur_sans_grammaire");
            etat.counters["phrases_s_sans_grammaire"] =
                tempsSansGrammaire > 0 ? static_cast<double>(phrases) * static_cast<double>(etat.iterations()) / tempsSansGrammaire : 0;
        }
    } else {
        bancs::MesureAlternee<2> mesure;
        mesure.MetsHorlogeCPU(0, bancs::HorlogeCPU::Processus);
        mesure.MetsHorlogeCPU(1, bancs::HorlogeCPU::Processus);
        for (auto _ : etat) {
            mesure.Tour(orthographe, regles);
            for (std::size_t k = 0; k < 2; ++k) {
                temps[k] += mesure.DernierReel(k);
                cpu[k] += mesure.DernierCPU(k);
            }
        }
        mesure.Ratio(etat, 1, "regles_sur_orthographe");
    }
    correcteur.Libere();
    double const total = static_cast<double>(phrases) * static_cast<double>(etat.iterations());
    etat.counters["phrases"] = static_cast<double>(phrases);
    char const *const noms[3] = {"phrases_s_orthographe", "phrases_s_regles", "phrases_s_grammalecte"};
    for (std::size_t k = 0; k < (avecGrammalecte ? 3u : 2u); ++k)
        etat.counters[noms[k]] = temps[k] > 0 ? total / temps[k] : 0;
    char const *const nomsCpu[3] = {"phrases_s_orthographe_cpu", "phrases_s_regles_cpu", "phrases_s_grammalecte_cpu"};
    for (std::size_t k = 0; k < (avecGrammalecte ? 3u : 2u); ++k)
        etat.counters[nomsCpu[k]] = cpu[k] > 0 ? total / cpu[k] : 0;
    if (avecGrammalecte && sommeVerif > 0 && temps[1] > 0) {
        etat.counters["phrases_s_grammalecte_verif"] = total / sommeVerif;
        // The rates' ratio is the inverse of the times'.
        etat.counters["regles_sur_grammalecte"] = sommeVerif / temps[1];
    }
    if (avecGrammalecte && sommeVerifCPU > 0 && cpu[1] > 0) {
        etat.counters["phrases_s_grammalecte_verif_cpu"] = total / sommeVerifCPU;
        etat.counters["regles_sur_grammalecte_cpu"] = sommeVerifCPU / cpu[1];
        if (std::isfinite(verifCPUMin) && reglesCPUMin > 0)
            etat.counters["regles_sur_grammalecte_cpu_min"] = verifCPUMin / reglesCPUMin;
    }
    for (auto const &[code, n] : parCode)
        etat.counters["n_" + std::to_string(code)] = static_cast<double>(n);
    // The reference must report none: the switches reached the rules.
    etat.counters["n_sans_regles"] = static_cast<double>(detectionsSansRegles);
    etat.SetLabel(l.nom);
}
BENCHMARK(BM_Debit)->Arg(0)->Arg(1)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(3);

BilanRegles bilanMoteur[2], bilanGrammalecte[2];
bool grammalecteMesure[2] = {false, false};

void BM_Qualite(benchmark::State &etat)
{
    bancs::MoteurModules &m = LeMoteur();
    if (!m.Charge()) {
        etat.SkipWithError("modules not loaded");
        return;
    }
    int const k = static_cast<int>(etat.range(0));
    Langue &l = PrepareLangue(k);
    evaluation::Correcteur correcteur(*m.contexte);
    for (auto _ : etat) {
        // Each case its own zone, so that its sentences' detections are its own.
        std::vector<std::vector<Reperage>> moteur(l.cas.size());
        for (evaluation::PhraseAnalysee const &p : correcteur.Analyse(l.fautives, NbFilsMax(), 0))
            if (p.zone >= 0 && static_cast<std::size_t>(p.zone) < moteur.size())
                for (evaluation::DetectionRegle const &d : p.regles)
                    moteur[static_cast<std::size_t>(p.zone)].push_back({d.famille, p.decalage + d.debut, p.decalage + d.fin});
        BilanRegles b;
        bool const details = std::getenv("QUORVEL_BENCH_DETAILS") != nullptr;
        for (std::size_t i = 0; i < l.cas.size(); ++i) {
            BilanRegles::Famille avant[std::size(evaluation::kFamillesRegles)];
            std::copy(std::begin(b.familles), std::end(b.familles), std::begin(avant));
            b.Compte(l.cas[i], moteur[i]);
            if (!details)
                continue;
            // The case's faults missed and false alarms, to find what to mend.
            for (std::size_t f = 0; f < std::size(avant); ++f) {
                if (b.familles[f].attendues > avant[f].attendues && b.familles[f].trouvees == avant[f].trouvees)
                    std::printf("missed %s: %s\n", evaluation::kFamillesRegles[f], l.cas[i].fautive.c_str());
                if (b.familles[f].fausses > avant[f].fausses)
                    std::printf("false alarm %s: %s\n", evaluation::kFamillesRegles[f], l.cas[i].fautive.c_str());
            }
        }
        bilanMoteur[k] = b;
        if (l.langue == eLangue::Francais && GrammalecteDisponible()) {
            auto const g = Grammalecte(l.fautives, nullptr);
            BilanRegles bg;
            for (std::size_t i = 0; i < l.cas.size(); ++i)
                bg.Compte(l.cas[i], g[i]);
            bilanGrammalecte[k] = bg;
            grammalecteMesure[k] = true;
        }
    }
    correcteur.Libere();
    etat.counters["cas"] = static_cast<double>(l.cas.size());
    etat.SetLabel(l.nom);
}
BENCHMARK(BM_Qualite)->Arg(0)->Arg(1)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

void Resume()
{
    std::printf("\nRules on the held-out set (modules/evaluation/regles_*.tsv): faults caught, and false alarms"
                " per 1000 sentences; engine / Grammalecte\n");
    std::printf("%-4s %-12s %7s %21s %25s\n", "", "family", "faults", "caught", "false alarms / 1000 s");
    for (int k = 0; k < 2; ++k) {
        BilanRegles const &b = bilanMoteur[k];
        BilanRegles const &g = bilanGrammalecte[k];
        if (b.phrases == 0)
            continue;
        for (std::size_t f = 0; f < std::size(evaluation::kFamillesRegles); ++f) {
            auto const pourcent = [](BilanRegles::Famille const &x) {
                return x.attendues > 0 ? 100.0 * static_cast<double>(x.trouvees) / static_cast<double>(x.attendues) : 0.0;
            };
            auto const pourMille = [](BilanRegles const &x, std::size_t i) {
                return x.phrases > 0 ? 1000.0 * static_cast<double>(x.familles[i].fausses) / static_cast<double>(x.phrases) : 0.0;
            };
            if (grammalecteMesure[k])
                std::printf("%-4s %-12s %7zu %9.1f%% / %6.1f%% %11.1f / %9.1f\n", langues[k].nom,
                            evaluation::kFamillesRegles[f], b.familles[f].attendues, pourcent(b.familles[f]),
                            pourcent(g.familles[f]), pourMille(b, f), pourMille(g, f));
            else
                std::printf("%-4s %-12s %7zu %9.1f%% / %7s %11.1f / %9s\n", langues[k].nom,
                            evaluation::kFamillesRegles[f], b.familles[f].attendues, pourcent(b.familles[f]), "-",
                            pourMille(b, f), "-");
        }
        std::printf("%-4s %zu sentences\n", langues[k].nom, b.phrases);
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    Resume();
    benchmark::Shutdown();
    LeMoteur().Arrete();
    return 0;
}
