// The spelling of the French and English modules through the whole engine,
// beside libhunspell with Debian's dictionaries (hunspell-fr-comprehensive,
// hunspell-en-us), on the held-out set of modules/evaluation/.
//
// BM_Detection/<langue>: a few MB of running text (the held-out text repeated,
// QUORVEL_BENCH_MO megabytes per language, 2 by default) taken by a corrector
// controller, cut into sentences, identified and analysed on the workers, in
// the same run (MesureAlternee) as Hunspell's spell() on every word of the same
// text on one thread. Contenders: Hunspell (reference), the engine with one
// worker, the engine with one worker per processor (at most 8). Counters: words
// per second of each on the wall clock; moteur1 and moteurN, their times over
// Hunspell's (the _cpu ratios count the calling thread only, not the workers);
// moteur1_proc and moteurN_proc, the CPU time of the whole process (workers
// included) over Hunspell's, and mots_cpu_s_*, words per CPU second of the
// process: on a machine that other builds load, the wall clock swings with
// them, the CPU time much less. Those two contenders run with the rules the
// settings have by default and read every sentence's rule errors and corrected
// texts, as the tests compare them; a fourth, moteur1d (one worker), checks
// spelling alone: the rules switched off in the settings for its run, only the
// unknown words read from the results. Its counters are moteur1d_proc and
// mots_cpu_s_moteur1d. QUORVEL_BENCH_SEUL_1D=1 runs moteur1d alone (the other
// contenders do nothing, their counters are then meaningless): for profiles.
// QUORVEL_BENCH_DETECTIONS names a file (suffixed .fr or .en) that receives,
// outside the timed runs, every sentence of the held-out text and of the
// planted misspellings with its languages, unknown words, proposals (five
// near words), rule errors and corrected texts, to compare two builds.
//
// BM_Suggestions/<langue>: the table's misspellings, each in a sentence of the
// held-out text: Hunspell's suggest() on each (reference) beside the engine on
// the sentences with the misspellings and on the same sentences without them
// (one worker); the engine's suggestions per second are the misspellings over
// the time the misspellings add. Also the lexical interface's near words (the
// "near words" command of an unknown word) per second.
//
// BM_Qualite/<langue>, once: the share of misspellings reported, with the
// expected correction first and among the first five proposals, and false
// alarms per thousand correct words of the held-out text, each beside Hunspell
// (spell, suggest). Hunspell's figures are by construction: the table keeps only
// forms Hunspell rejects, and the text was checked with it.
//
// Memory: the resident size the two modules add once loaded and after the
// measurements (their lexicons are mapped, so what is read becomes resident),
// beside what each Hunspell dictionary adds once loaded; printed at the end.

#include <benchmark/benchmark.h>

#include <hunspell/hunspell.hxx>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include <QCoreApplication>

#include "libcorekit/platform/InfosApplication.h"
#include "libcorekit/settings/Reglage.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/catalogue/ReglagesLing.h"
#include "libparlance/catalogue/ReglagesMonolingues.h"
#include "libparlance/entry/Libparlance.h"
#include "libparlance/engine/RegistreModulesDeLangue.h"
#include "libparlance/personal/ContextePersoImpl.h"
#include "modules/evaluation/EvaluationCorrecteur.h"
#include "modules/evaluation/JeuEvaluation.h"
#include "MesureAlternee.h"
#include "MoteurModulesBanc.h"

namespace {

using Secondes = std::chrono::duration<double>;

// CPU seconds of the whole process, every thread included.
double SecondesCPUProcessus()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Runs f, adding the process's CPU time it took to total.
template <typename F>
void ChronometreProcessus(double &total, F &&f)
{
    double const c0 = SecondesCPUProcessus();
    f();
    total += SecondesCPUProcessus() - c0;
}

std::string Chemin(char const *langue, char const *nom)
{
    return std::string(QUORVEL_BENCH_EVALUATION) + "/" + nom + langue + (std::string(nom) == "fautes_" ? ".tsv" : ".txt");
}

// Resident bytes of the mappings of files whose path holds the text
// (/proc/self/smaps): the modules' code and mapped data.
uint64_t ResidentDesFichiers(std::string const &filtre)
{
    std::ifstream f("/proc/self/smaps");
    std::string ligne;
    uint64_t total = 0;
    bool dedans = false;
    while (std::getline(f, ligne)) {
        if (!ligne.empty() && std::isxdigit(static_cast<unsigned char>(ligne[0])) && ligne.find('-') < 17)
            dedans = ligne.find(filtre) != std::string::npos;
        else if (dedans && ligne.rfind("Rss:", 0) == 0)
            total += std::stoull(ligne.substr(4)) * 1024;
    }
    return total;
}

using bancs::Resident;

bool EstLettre(unsigned char c)
{
    return std::isalpha(c) || c >= 0x80;
}

// The words of a text as Hunspell checks them: runs of letters with inner
// apostrophes and hyphens; a run holding a digit is no word.
std::vector<std::string> Mots(std::string const &texte)
{
    std::vector<std::string> mots;
    std::size_t i = 0;
    while (i < texte.size()) {
        while (i < texte.size() && !EstLettre(static_cast<unsigned char>(texte[i])) &&
               !std::isdigit(static_cast<unsigned char>(texte[i])))
            ++i;
        std::size_t const debut = i;
        bool chiffre = false;
        while (i < texte.size()) {
            unsigned char const c = static_cast<unsigned char>(texte[i]);
            if (std::isdigit(c))
                chiffre = true;
            else if (!EstLettre(c) && c != '\'' && c != '-')
                break;
            ++i;
        }
        std::string m = texte.substr(debut, i - debut);
        while (!m.empty() && (m.back() == '\'' || m.back() == '-'))
            m.pop_back();
        if (!m.empty() && !chiffre)
            mots.push_back(std::move(m));
    }
    return mots;
}

// The held-out text's line with the first whole-word occurrence of the
// expected word spoilt; empty when no line has it.
std::string Plante(std::vector<std::string> const &lignes, evaluation::Faute const &f, std::string *originale)
{
    for (std::string const &l : lignes) {
        for (std::size_t p = l.find(f.attendu); p != std::string::npos; p = l.find(f.attendu, p + 1)) {
            std::size_t const fin = p + f.attendu.size();
            bool const debutMot = p == 0 || !EstLettre(static_cast<unsigned char>(l[p - 1]));
            bool const finMot = fin == l.size() || !EstLettre(static_cast<unsigned char>(l[fin]));
            if (debutMot && finMot) {
                *originale = l;
                return l.substr(0, p) + f.faute + l.substr(fin);
            }
        }
    }
    return {};
}

struct Langue {
    char const *nom;
    eLangue langue;
    std::unique_ptr<Hunspell> hunspell;
    uint64_t residentHunspell = 0;
    std::vector<std::string> lignes;
    std::vector<std::string> zonesVolume;  // the repeated text, ten lines a zone
    std::vector<std::string> motsVolume;
    std::vector<std::string> zonesTexte;  // the held-out text once
    std::vector<std::string> motsTexte;
    std::vector<evaluation::Faute> fautes;  // those planted
    std::vector<std::string> avecFautes, sansFautes;
};

struct Moteur {
    std::unique_ptr<ContextePerso> contexte;
    libparlance::ErreurChargement code = libparlance::kErreurModuleRefuse;
    uint64_t residentModules = 0;
    Langue langues[2] = {{"fr", eLangue::Francais, {}, 0, {}, {}, {}, {}, {}, {}, {}, {}},
                         {"en", eLangue::Anglais, {}, 0, {}, {}, {}, {}, {}, {}, {}, {}}};
};

Moteur &LeMoteur()
{
    static Moteur m = [] {
        Moteur m;
        uint64_t const r0 = Resident();
        m.contexte = libparlance::AlloueContextePerso();
        libparlance::TableErreursChargement erreurs;
        m.code = libparlance::InitLib(*m.contexte, typPlateformeLinux, 6, true, &erreurs, true, true, false);
        m.residentModules = Resident() - r0;
        double mo = 2.0;
        if (char const *v = std::getenv("QUORVEL_BENCH_MO"))
            mo = std::max(0.1, std::atof(v));
        for (Langue &l : m.langues) {
            uint64_t const h0 = Resident();
            std::string const base = std::string("/usr/share/hunspell/") + (l.langue == eLangue::Francais ? "fr_FR" : "en_US");
            l.hunspell = std::make_unique<Hunspell>((base + ".aff").c_str(), (base + ".dic").c_str());
            l.residentHunspell = Resident() - h0;

            l.lignes = evaluation::LignesTexte(evaluation::LisFichierEvaluation(Chemin(l.nom, "texte_")));
            for (std::size_t i = 0; i < l.lignes.size(); i += 10) {
                std::string zone;
                for (std::size_t k = i; k < std::min(i + 10, l.lignes.size()); ++k)
                    zone += l.lignes[k] + " ";
                l.zonesTexte.push_back(zone);
                for (std::string &mot : Mots(zone))
                    l.motsTexte.push_back(std::move(mot));
            }
            std::size_t taille = 0;
            while (static_cast<double>(taille) < mo * 1024 * 1024) {
                for (std::string const &z : l.zonesTexte) {
                    l.zonesVolume.push_back(z);
                    taille += z.size();
                }
                l.motsVolume.insert(l.motsVolume.end(), l.motsTexte.begin(), l.motsTexte.end());
            }
            for (evaluation::Faute const &f :
                 evaluation::LisFautes(evaluation::LisFichierEvaluation(Chemin(l.nom, "fautes_")))) {
                std::string originale;
                std::string const plantee = Plante(l.lignes, f, &originale);
                if (plantee.empty())
                    continue;
                l.fautes.push_back(f);
                l.avecFautes.push_back(plantee);
                l.sansFautes.push_back(originale);
            }
        }
        return m;
    }();
    return m;
}

// Switches the rules beyond spelling of both languages on or off; false when a
// language's settings are not there yet (its module gives them to the context
// at its first analysis).
bool MetsRegles(ContextePerso &contexte, bool actives)
{
    bool mis = true;
    for (eLangue const langue : {eLangue::Francais, eLangue::Anglais}) {
        ReglagesMonolingues *reglages = contexte.DonneReglagesLing().DonneReglagesMonolingues(langue);
        std::string const prefixe = std::string("reglages/") + (langue == eLangue::Francais ? "fr" : "en") + "/";
        for (char const *cle : {"typo/espaces", "typo/conventions", "langue/majuscules", "langue/motsRepetes", "grammaire"}) {
            Reglage *r = reglages != nullptr ? reglages->ReglagePourCle(UniChaine(prefixe + cle, UniChaine::kCodageUTF8))
                                             : nullptr;
            if (r != nullptr)
                r->MetsValeur(actives);
            mis = mis && r != nullptr;
        }
    }
    return mis;
}

int NbFilsMax()
{
    return static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
}

// Every answer of the engine on those zones, one sentence after the other.
std::string Trace(std::vector<evaluation::PhraseAnalysee> const &phrases)
{
    std::string t;
    for (evaluation::PhraseAnalysee const &p : phrases) {
        t += "# " + std::to_string(p.zone) + "\t" + std::to_string(p.decalage) + "\t" + std::to_string(p.nbJetons) +
             "\t" + std::to_string(p.langues) + "\t" + (p.analysee ? "1" : "0") + "\t" + p.texte + "\n";
        for (evaluation::Detection const &d : p.detections) {
            t += "inconnu\t" + std::to_string(static_cast<int>(d.langue)) + "\t" + d.mot;
            for (std::string const &x : d.propositions)
                t += "\t" + x;
            t += "\n";
        }
        for (evaluation::DetectionRegle const &r : p.regles)
            t += "regle\t" + std::to_string(r.code) + "\t" + std::to_string(r.debut) + "\t" + std::to_string(r.fin) +
                 "\t" + r.texte + "\t" + r.correction.value_or("-") + "\t" + r.phraseCorrigee.value_or("-") + "\t" +
                 r.explication + "\n";
        t += "= " + p.corrige + "\n= " + p.texteCorrige + "\n= " + p.texteCorrigeLangue + "\n";
    }
    return t;
}

void EcrisDetections(Moteur &m, Langue const &l, std::string const &fichier)
{
    evaluation::Correcteur correcteur(*m.contexte);
    std::string const trace = Trace(correcteur.Analyse(l.zonesTexte, 1, 5)) + Trace(correcteur.Analyse(l.avecFautes, 1, 5));
    correcteur.Libere();
    std::ofstream(fichier + "." + l.nom, std::ios::binary) << trace;
}

void BM_Detection(benchmark::State &etat)
{
    Moteur &m = LeMoteur();
    Langue &l = m.langues[etat.range(0)];
    if (m.code != libparlance::kChargementReussi) {
        etat.SkipWithError("modules not loaded");
        return;
    }
    if (char const *fichier = std::getenv("QUORVEL_BENCH_DETECTIONS"); fichier != nullptr && *fichier != 0)
        EcrisDetections(m, l, fichier);
    evaluation::Correcteur correcteur(*m.contexte);
    evaluation::Correcteur correcteurSeul(*m.contexte);
    correcteurSeul.MetsDetectionsSeules(true);
    // One analysis first, so that the modules give the context their settings.
    correcteurSeul.Analyse({l.zonesTexte.front()}, 1, 0);
    correcteurSeul.Libere();
    if (!MetsRegles(*m.contexte, true)) {
        etat.SkipWithError("the rules' settings not found");
        return;
    }
    bancs::MesureAlternee<4> mesure;
    char const *const seul = std::getenv("QUORVEL_BENCH_SEUL_1D");
    bool const seul1d = seul != nullptr && *seul != 0 && *seul != '0';
    uint64_t inconnusHunspell = 0, inconnus1 = 0, inconnusN = 0, inconnus1d = 0;
    double temps[4] = {0, 0, 0, 0};
    double processus[4] = {0, 0, 0, 0};
    for (auto _ : etat) {
        mesure.Tour(
            [&] {
                if (seul1d)
                    return;
                ChronometreProcessus(processus[0], [&] {
                    uint64_t n = 0;
                    for (std::string const &mot : l.motsVolume)
                        n += l.hunspell->spell(mot) ? 0 : 1;
                    inconnusHunspell = n;
                });
            },
            [&] {
                if (seul1d)
                    return;
                ChronometreProcessus(processus[1], [&] {
                    uint64_t n = 0;
                    for (auto const &p : correcteur.Analyse(l.zonesVolume, 1, 0))
                        n += p.detections.size();
                    inconnus1 = n;
                });
            },
            [&] {
                if (seul1d)
                    return;
                ChronometreProcessus(processus[2], [&] {
                    uint64_t n = 0;
                    for (auto const &p : correcteur.Analyse(l.zonesVolume, NbFilsMax(), 0))
                        n += p.detections.size();
                    inconnusN = n;
                });
            },
            [&] {
                MetsRegles(*m.contexte, false);
                ChronometreProcessus(processus[3], [&] {
                    uint64_t n = 0;
                    for (auto const &p : correcteurSeul.Analyse(l.zonesVolume, 1, 0))
                        n += p.detections.size();
                    inconnus1d = n;
                    // Its own results freed: the other engine runs free those of the run before.
                    correcteurSeul.Libere();
                });
                MetsRegles(*m.contexte, true);
            });
        for (std::size_t k = 0; k < 4; ++k)
            temps[k] += mesure.DernierReel(k);
    }
    correcteur.Libere();
    mesure.Ratio(etat, 1, "moteur1");
    mesure.Ratio(etat, 2, "moteurN");
    double const mots = static_cast<double>(l.motsVolume.size());
    etat.counters["mots"] = mots;
    double const total = mots * static_cast<double>(etat.iterations());
    char const *const noms[4] = {"mots_s_hunspell", "mots_s_moteur1", "mots_s_moteurN", "mots_s_moteur1d"};
    for (std::size_t k = 0; k < 4; ++k)
        etat.counters[noms[k]] = temps[k] > 0 ? total / temps[k] : 0;
    char const *const nomsCpu[4] = {"mots_cpu_s_hunspell", "mots_cpu_s_moteur1", "mots_cpu_s_moteurN",
                                    "mots_cpu_s_moteur1d"};
    for (std::size_t k = 0; k < 4; ++k)
        etat.counters[nomsCpu[k]] = processus[k] > 0 ? total / processus[k] : 0;
    etat.counters["moteur1_proc"] = processus[0] > 0 ? processus[1] / processus[0] : 0;
    etat.counters["moteurN_proc"] = processus[0] > 0 ? processus[2] / processus[0] : 0;
    etat.counters["moteur1d_proc"] = processus[0] > 0 ? processus[3] / processus[0] : 0;
    etat.counters["inconnus_hunspell"] = static_cast<double>(inconnusHunspell);
    etat.counters["inconnus_moteur1"] = static_cast<double>(inconnus1);
    etat.counters["inconnus_moteurN"] = static_cast<double>(inconnusN);
    etat.counters["inconnus_moteur1d"] = static_cast<double>(inconnus1d);
    etat.counters["fils"] = NbFilsMax();
    etat.SetLabel(l.nom);
}
BENCHMARK(BM_Detection)->Arg(0)->Arg(1)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(3);

void BM_Suggestions(benchmark::State &etat)
{
    Moteur &m = LeMoteur();
    Langue &l = m.langues[etat.range(0)];
    if (m.code != libparlance::kChargementReussi) {
        etat.SkipWithError("modules not loaded");
        return;
    }
    evaluation::Correcteur correcteur(*m.contexte);
    bancs::MesureAlternee<4> mesure;
    double hunspell = 0, avec = 0, sans = 0, proches = 0;
    for (auto _ : etat) {
        mesure.Tour(
            [&] {
                for (evaluation::Faute const &f : l.fautes)
                    benchmark::DoNotOptimize(l.hunspell->suggest(f.faute));
            },
            [&] { benchmark::DoNotOptimize(correcteur.Analyse(l.avecFautes, 1, 0)); },
            [&] { benchmark::DoNotOptimize(correcteur.Analyse(l.sansFautes, 1, 0)); },
            [&] {
                for (evaluation::Faute const &f : l.fautes)
                    benchmark::DoNotOptimize(evaluation::MotsProches(*m.contexte, f.faute, l.langue, 5));
            });
        hunspell += mesure.DernierReel(0);
        avec += mesure.DernierReel(1);
        sans += mesure.DernierReel(2);
        proches += mesure.DernierReel(3);
    }
    correcteur.Libere();
    double const n = static_cast<double>(l.fautes.size() * etat.iterations());
    etat.counters["fautes"] = static_cast<double>(l.fautes.size());
    etat.counters["sugg_s_hunspell"] = hunspell > 0 ? n / hunspell : 0;
    etat.counters["sugg_s_moteur"] = avec > sans ? n / (avec - sans) : 0;
    etat.counters["proches_s_moteur"] = proches > 0 ? n / proches : 0;
    etat.counters["moteur_sur_hunspell"] =
        avec > sans && hunspell > 0 ? (n / (avec - sans)) / (n / hunspell) : 0;
    etat.SetLabel(l.nom);
}
BENCHMARK(BM_Suggestions)->Arg(0)->Arg(1)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(3);

struct Qualite {
    double detectees = 0, premiere = 0, cinq = 0, faussesPourMille = 0;
};
Qualite qualiteMoteur[2], qualiteHunspell[2];

void BM_Qualite(benchmark::State &etat)
{
    Moteur &m = LeMoteur();
    int const k = static_cast<int>(etat.range(0));
    Langue &l = m.langues[k];
    if (m.code != libparlance::kChargementReussi) {
        etat.SkipWithError("modules not loaded");
        return;
    }
    evaluation::Correcteur correcteur(*m.contexte);
    for (auto _ : etat) {
        Qualite q, h;
        double const n = static_cast<double>(l.fautes.size());
        // Each planted sentence its own zone, so that the answer is that sentence's.
        std::vector<evaluation::PhraseAnalysee> const phrases = correcteur.Analyse(l.avecFautes, NbFilsMax(), 5);
        for (std::size_t i = 0; i < l.fautes.size(); ++i) {
            evaluation::Faute const &f = l.fautes[i];
            evaluation::Detection const *trouvee = nullptr;
            for (evaluation::PhraseAnalysee const &ph : phrases)
                if (ph.zone == static_cast<int32_t>(i))
                    for (evaluation::Detection const &d : ph.detections)
                        if (trouvee == nullptr) {
                            auto const p = d.mot.find(f.faute);
                            auto const borne = [](char c) { return c == '\'' || c == '-'; };
                            if (p != std::string::npos && (p == 0 || borne(d.mot[p - 1])) &&
                                (p + f.faute.size() == d.mot.size() || borne(d.mot[p + f.faute.size()])))
                                trouvee = &d;
                        }
            if (trouvee != nullptr) {
                q.detectees += 1;
                auto const &pr = trouvee->propositions;
                std::string attendu = trouvee->mot;
                attendu.replace(attendu.find(f.faute), f.faute.size(), f.attendu);
                auto const it = std::find_if(pr.begin(), pr.end(), [&](std::string const &x) { return x == f.attendu || x == attendu; });
                q.premiere += it == pr.begin() && it != pr.end() ? 1 : 0;
                q.cinq += it != pr.end() && it - pr.begin() < 5 ? 1 : 0;
            }
            if (!l.hunspell->spell(f.faute)) {
                h.detectees += 1;
                std::vector<std::string> const s = l.hunspell->suggest(f.faute);
                auto const it = std::find(s.begin(), s.end(), f.attendu);
                h.premiere += it == s.begin() && it != s.end() ? 1 : 0;
                h.cinq += it != s.end() && it - s.begin() < 5 ? 1 : 0;
            }
        }
        uint64_t fausses = 0;
        for (auto const &ph : correcteur.Analyse(l.zonesTexte, NbFilsMax(), 0))
            fausses += ph.detections.size();
        uint64_t faussesHunspell = 0;
        for (std::string const &mot : l.motsTexte)
            faussesHunspell += l.hunspell->spell(mot) ? 0 : 1;
        double const mots = static_cast<double>(l.motsTexte.size());
        q.faussesPourMille = 1000.0 * static_cast<double>(fausses) / mots;
        h.faussesPourMille = 1000.0 * static_cast<double>(faussesHunspell) / mots;
        for (Qualite *x : {&q, &h}) {
            x->detectees /= n;
            x->premiere /= n;
            x->cinq /= n;
        }
        qualiteMoteur[k] = q;
        qualiteHunspell[k] = h;
    }
    correcteur.Libere();
    etat.counters["fautes"] = static_cast<double>(l.fautes.size());
    etat.counters["detectees"] = qualiteMoteur[k].detectees;
    etat.counters["detectees_hunspell"] = qualiteHunspell[k].detectees;
    etat.counters["premiere"] = qualiteMoteur[k].premiere;
    etat.counters["premiere_hunspell"] = qualiteHunspell[k].premiere;
    etat.counters["cinq"] = qualiteMoteur[k].cinq;
    etat.counters["cinq_hunspell"] = qualiteHunspell[k].cinq;
    etat.counters["fausses_pour_mille"] = qualiteMoteur[k].faussesPourMille;
    etat.counters["fausses_pour_mille_hunspell"] = qualiteHunspell[k].faussesPourMille;
    etat.SetLabel(l.nom);
}
BENCHMARK(BM_Qualite)->Arg(0)->Arg(1)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

void Resume()
{
    Moteur &m = LeMoteur();
    std::printf("\nQuality on the held-out set (modules/evaluation), engine / Hunspell:\n");
    std::printf("%-4s %8s %21s %21s %21s %23s\n", "", "fautes", "reported", "expected first", "expected in top 5",
                "false alarms / 1000 w");
    for (int k = 0; k < 2; ++k) {
        Qualite const &q = qualiteMoteur[k];
        Qualite const &h = qualiteHunspell[k];
        std::printf("%-4s %8zu %9.1f%% / %6.1f%% %9.1f%% / %6.1f%% %9.1f%% / %6.1f%% %10.2f / %8.2f\n",
                    m.langues[k].nom, m.langues[k].fautes.size(), 100 * q.detectees, 100 * h.detectees,
                    100 * q.premiere, 100 * h.premiere, 100 * q.cinq, 100 * h.cinq, q.faussesPourMille,
                    h.faussesPourMille);
    }
    std::printf("\nResident memory: both modules add %.1f MB once loaded; after the runs their mapped files and"
                " code (LingFR/, LingEN/) hold %.1f MB (FR %.1f, EN %.1f).\n"
                "Hunspell adds %.1f MB once fr_FR is loaded, %.1f MB once en_US is.\n",
                static_cast<double>(m.residentModules) / 1e6,
                static_cast<double>(ResidentDesFichiers("/LingFR/") + ResidentDesFichiers("/LingEN/")) / 1e6,
                static_cast<double>(ResidentDesFichiers("/LingFR/")) / 1e6,
                static_cast<double>(ResidentDesFichiers("/LingEN/")) / 1e6,
                static_cast<double>(m.langues[0].residentHunspell) / 1e6,
                static_cast<double>(m.langues[1].residentHunspell) / 1e6);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    if (qEnvironmentVariableIsEmpty("QUORVEL_APP_DIR"))
        RoutinesGeneralesQt::MetsDossierApplicationCourant(UniChaine(std::string(QUORVEL_BENCH_APP_DIR),
                                                                     UniChaine::kCodageUTF8));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    Resume();
    benchmark::Shutdown();
    libparlance::FinaliseLib();
    LeMoteur().contexte.reset();
    libparlance::DechargeLib();
    return 0;
}
