// The combinations look-ups of the real modules on the staged French and
// English data (made from Debian's documents), through the engine's loader.
// Measured side by side (bancs::MesureAlternee), per language:
// - Analyse/<langue>: EvalueCombiAnalyse over the candidate pairs of the held-out
//   sentences (modules/evaluation/texte_<langue>.txt, every pair the language's
//   patterns find there, read with the staged lexicon), beside a
//   QHash<QPair<int,int>, int> holding the staged pairs (the extraction's
//   output) looking up the same candidates (ratio "analyse"). The controller's
//   pair index is built before the measure; "index_ms" is its one-time cost.
// - Pages/<langue>: the displayed results (ResultatsCombisImpl: senses, groups,
//   texts through the lexical interface) of the 500 words most met in the staged
//   pairs, beside the same QHash reading each word's pairs (ratio "pages";
//   "pages_par_s"), and the time of the page of the word with the most
//   combinations ("page_max_ms").

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QHash>
#include <QPair>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <time.h>

#include "MesureAlternee.h"
#include "MoteurModulesBanc.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/combinations/ArbreCombi.h"
#include "libparlance/combinations/CtrlCombi.h"
#include "libparlance/combinations/ResultatsCombis.h"
#include "libparlance/lexical/InterfaceRovavoImpl.h"
#include "modules/common/lexique/Lexique.h"
#include "tools/combinaisons/ExtracteurCooccurrences.h"
#include "tools/combinaisons/LectureCooccurrences.h"

namespace {

constexpr size_t kNbPagesBancDonnees = 500;
// The candidates are looked up this many times a round, so that a round lasts
// long enough to be timed.
constexpr int kToursCandidats = 1000;

bancs::MoteurModules &LeMoteur()
{
    static bancs::MoteurModules m(QUORVEL_BENCH_APP_DIR);
    return m;
}

// The lexicon category whose combinations category the data gives a lemma.
uint16_t CodeCategorie(uint8_t categCombi)
{
    static lexique::Categorie const categories[] = {lexique::Categorie::Nom, lexique::Categorie::Adjectif,
                                                    lexique::Categorie::Verbe, lexique::Categorie::Adverbe,
                                                    lexique::Categorie::NomPropre};
    return categCombi < std::size(categories) ? uint16_t(categories[categCombi]) : uint16_t(0xFFFF);
}

struct JeuLangue {
    eLangue langue{};
    CtrlCombi const *ctrl = nullptr;
    QHash<QPair<int, int>, int> paires;
    // Per word number, the other words of its stored pairs.
    std::map<int32_t, std::vector<int32_t>> autresMots;
    std::vector<CombiAnalyse> candidats;
    // The page words: number and combinations category, the busiest first.
    std::vector<std::pair<int32_t, uint8_t>> motsPages;
    double indexMs = 0;
    std::string erreur;
};

JeuLangue Prepare(eLangue langue, char const *code)
{
    JeuLangue jeu;
    jeu.langue = langue;
    if (!LeMoteur().Charge()) {
        jeu.erreur = "the staged modules did not load";
        return jeu;
    }
    LibparlanceAbs *module = DonneModuleDeLangue(langue);
    jeu.ctrl = module ? module->DonneCtrlCombi() : nullptr;
    if (jeu.ctrl == nullptr) {
        jeu.erreur = "no combinations controller";
        return jeu;
    }
    std::string const majuscule = langue == eLangue::Francais ? "FR" : "EN";
    // The staged pairs, and how often each word is met in them.
    cooccurrences::DonneesCombiLues const lues =
        cooccurrences::LisCooccurrences(std::string(QUORVEL_BENCH_COMBINAISONS) + "/cooccurrences_" + code + ".tsv");
    std::map<std::pair<int32_t, uint8_t>, uint64_t> frequences;
    for (size_t i = 0; i < lues.paires.size(); ++i) {
        cooccurrences::PaireLue const &p = lues.paires[i];
        jeu.paires.insert(qMakePair(int(p.base.noMot), int(p.collocatif.noMot)), int(i));
        jeu.autresMots[p.base.noMot].push_back(p.collocatif.noMot);
        jeu.autresMots[p.collocatif.noMot].push_back(p.base.noMot);
        frequences[{p.base.noMot, p.base.categ}] += p.frequence;
        frequences[{p.collocatif.noMot, p.collocatif.categ}] += p.frequence;
    }
    std::vector<std::pair<uint64_t, std::pair<int32_t, uint8_t>>> tries;
    for (auto const &[mot, f] : frequences)
        tries.push_back({f, mot});
    std::stable_sort(tries.begin(), tries.end(), [](auto const &a, auto const &b) { return a.first > b.first; });
    for (size_t i = 0; i < tries.size() && i < kNbPagesBancDonnees; ++i)
        jeu.motsPages.push_back(tries[i].second);
    // The word with the most combinations goes first.
    std::stable_sort(jeu.motsPages.begin(), jeu.motsPages.end(), [&](auto const &a, auto const &b) {
        return jeu.autresMots[a.first].size() > jeu.autresMots[b.first].size();
    });

    // The held-out sentences' pairs, as the patterns find them.
    lexique::Lexique const lex(UniChemin(UniChaine(std::string(QUORVEL_BENCH_STAGE) + "/Ling" + majuscule + "/lexique." +
                                                       code + ".qlx",
                                                   UniChaine::kCodageUTF8)));
    cooccurrences::ParametresCooc parametres;
    parametres.frequenceMin = 1;
    parametres.seuilLogDice = -std::numeric_limits<double>::infinity();
    cooccurrences::ExtracteurCooccurrences extracteur(code, lex, parametres);
    std::ifstream texte(std::string(QUORVEL_BENCH_EVALUATION) + "/texte_" + code + ".txt");
    for (std::string ligne; std::getline(texte, ligne);)
        extracteur.CompteTexte(UniChaine(ligne, UniChaine::kCodageUTF8).Texte());
    extracteur.Selectionne();
    for (cooccurrences::PaireCooc const &p : extracteur.Paires())
        jeu.candidats.emplace_back(CodeCategorie(uint8_t(p.base.categ)), CodeCategorie(uint8_t(p.collocatif.categ)),
                                   p.base.noMot, p.collocatif.noMot, 0, 0, langue);
    if (jeu.candidats.empty()) {
        jeu.erreur = "no candidate pairs in the held-out sentences";
        return jeu;
    }
    // The pair index is built at the first candidate, once per controller.
    CombiAnalyse premier = jeu.candidats.front();
    auto const debut = std::chrono::steady_clock::now();
    jeu.ctrl->EvalueCombiAnalyse(&premier, nullptr, nullptr);
    jeu.indexMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - debut).count();
    return jeu;
}

JeuLangue &Jeu(eLangue langue)
{
    static JeuLangue fr = Prepare(eLangue::Francais, "fr");
    static JeuLangue en = Prepare(eLangue::Anglais, "en");
    return langue == eLangue::Francais ? fr : en;
}

// One displayed page: what the combinations window shows of a word (its word
// result made by the interface of the data's language).
size_t PageBanc(InterfaceRovavoImpl &interface, CtrlCombi const &ctrl, eLangue langue, std::pair<int32_t, uint8_t> mot)
{
    auto *propre = dynamic_cast<InterfaceRovavoImpl *>(interface.DonneInterfaceRovavoPourLangue(langue));
    if (propre == nullptr)
        return 0;
    std::unique_ptr<InterfaceRovavo_MotResultat> const resultat(
        propre->DonneMotResultatPourNoMotEtCategCombi(mot.first, mot.second, false));
    if (!resultat)
        return 0;
    ResultatsCombisImpl const page(interface, *resultat, ctrl);
    size_t n = 0;
    for (SensCombiAffiche *sens : page.DonneSens())
        for (GroupeCombiAffiche *groupe : sens->DonneGroupes())
            n += groupe->DonneCombis().size();
    return n;
}

void Analyse(benchmark::State &etat, eLangue langue)
{
    JeuLangue &jeu = Jeu(langue);
    if (!jeu.erreur.empty()) {
        etat.SkipWithError(jeu.erreur.c_str());
        return;
    }
    bancs::MesureAlternee<2> mesure;
    int64_t trouvesHash = 0;
    int64_t trouves = 0;
    for (auto _ : etat) {
        mesure.Tour(
            [&] {
                for (int k = 0; k < kToursCandidats; ++k)
                    for (CombiAnalyse const &c : jeu.candidats)
                        trouvesHash += jeu.paires.value(qMakePair(int(c.v11), int(c.v12)), -1) >= 0 ? 1 : 0;
            },
            [&] {
                // The look-up writes only the candidate's results.
                for (int k = 0; k < kToursCandidats; ++k)
                    for (CombiAnalyse &c : jeu.candidats) {
                        int32_t no = -1;
                        jeu.ctrl->EvalueCombiAnalyse(&c, &no, nullptr);
                        trouves += no >= 0 ? 1 : 0;
                    }
            });
    }
    benchmark::DoNotOptimize(trouvesHash);
    benchmark::DoNotOptimize(trouves);
    mesure.Ratio(etat, 1, "analyse");
    auto const tours = double(etat.iterations()) * kToursCandidats;
    etat.counters["candidats"] = double(jeu.candidats.size());
    etat.counters["trouves_controleur"] = double(trouves) / tours;
    etat.counters["trouves_qhash"] = double(trouvesHash) / tours;
    etat.counters["index_ms"] = jeu.indexMs;
}

void Pages(benchmark::State &etat, eLangue langue)
{
    JeuLangue &jeu = Jeu(langue);
    if (!jeu.erreur.empty()) {
        etat.SkipWithError(jeu.erreur.c_str());
        return;
    }
    std::unique_ptr<InterfaceRovavoImpl> const interface(InterfaceRovavoImpl::CreeInstance(*LeMoteur().contexte));
    bancs::MesureAlternee<2> mesure;
    size_t total = 0;
    for (auto _ : etat) {
        mesure.Tour(
            [&] {
                for (auto const &[no, categ] : jeu.motsPages)
                    for (int32_t autre : jeu.autresMots[no])
                        total += size_t(jeu.paires.value(qMakePair(int(no), int(autre)), 0));
            },
            [&] {
                for (auto const &mot : jeu.motsPages)
                    total += PageBanc(*interface, *jeu.ctrl, langue, mot);
            });
        etat.counters["pages_par_s"] = mesure.DernierReel(1) > 0 ? double(jeu.motsPages.size()) / mesure.DernierReel(1)
                                                                 : 0;
    }
    benchmark::DoNotOptimize(total);
    mesure.Ratio(etat, 1, "pages");
    // The best of five, on the wall clock and on the thread's processor time (a
    // loaded machine stretches the first).
    double meilleur = 1e300;
    double meilleurCpu = 1e300;
    size_t n = 0;
    for (int essai = 0; essai < 5; ++essai) {
        timespec c0{}, c1{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &c0);
        auto const debut = std::chrono::steady_clock::now();
        n = PageBanc(*interface, *jeu.ctrl, langue, jeu.motsPages.front());
        auto const fin = std::chrono::steady_clock::now();
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &c1);
        meilleur = std::min(meilleur, std::chrono::duration<double, std::milli>(fin - debut).count());
        meilleurCpu = std::min(meilleurCpu, double(c1.tv_sec - c0.tv_sec) * 1e3 + double(c1.tv_nsec - c0.tv_nsec) / 1e6);
    }
    etat.counters["page_max_ms"] = meilleur;
    etat.counters["page_max_ms_cpu"] = meilleurCpu;
    etat.counters["page_max_combis"] = double(n);
}

} // namespace

BENCHMARK_CAPTURE(Analyse, fr, eLangue::Francais)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK_CAPTURE(Analyse, en, eLangue::Anglais)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK_CAPTURE(Pages, fr, eLangue::Francais)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(Pages, en, eLangue::Anglais)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The engine stops before the process ends, its workers and modules with it.
    LeMoteur().Arrete();
    return 0;
}
