// The combinations look-ups on a writer-made set shaped like the French
// extraction from Debian's documents (18,000 combinations, the busiest word in
// about 800): 20,000 words, 20,000 two- and three-word combinations whose words
// are drawn so that a few words hold many, the words' lists flagged. Measured side by side (bancs::MesureAlternee):
// - EvalueCombiAnalyse over 20,000 candidate pairs (half of them stored), beside
//   a QHash<QPair<int,int>, int> holding the same pairs (ratio "analyse");
// - the page of the 500 words with the most combinations (ResultatsCombisImpl's
//   look-up: senses, groups, longer combinations under shorter), beside the same
//   QHash reading each word's pairs (ratio "pages"), and the time of the page of
//   the word with the most combinations ("page_max_ms").

#include <benchmark/benchmark.h>

#include <QHash>
#include <QPair>

#include <algorithm>
#include <array>
#include <cmath>
#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <vector>

#include "MesureAlternee.h"
#include "libcorekit/settings/DLocale.h"
#include "libparlance/combinations/ArbreCombi.h"
#include "libparlance/combinations/Combi.h"
#include "libparlance/combinations/CtrlCombi.h"
#include "libparlance/tests/combinations/MotCombiEssai.h"
#include "libparlance/tests/fixture/CombiFixture.h"
#include "tools/combinaisons/EcrivainCombi.h"

namespace {

constexpr int kNbMotsBancDonnees = 20000;
constexpr int kNbCombisBancDonnees = 20000;
constexpr int kNbCandidatsBancDonnees = 20000;
constexpr int kNbPagesBancDonnees = 500;

struct JeuBancDonnees {
    std::filesystem::path dossier;
    std::unique_ptr<CtrlCombi> ctrl;
    QHash<QPair<int, int>, int> paires;
    // Per word, the other words of its two-word combinations rooted at it.
    std::vector<std::vector<int32_t>> combisDuMot;
    std::vector<std::pair<int32_t, int32_t>> candidats;
    std::vector<int32_t> motsPages;

    JeuBancDonnees()
    {
        dossier = std::filesystem::temp_directory_path() / ("quorvel-bench-combi-donnees-" + std::to_string(getpid()));
        fixture::AssistantCombiFixture assistant(UniChemin(), eLangue::Francais);
        ecrivaincombi::EcrivainCombi e(assistant);
        std::mt19937 alea(77);
        // A skewed choice of words: a few words hold many combinations.
        auto mot = [&]() { return 1 + int32_t(double(kNbMotsBancDonnees - 1) * std::pow(double(alea()) / alea.max(), 2.5)); };
        std::map<int32_t, std::array<std::vector<EntreeListeCombi>, 4>> listes;
        combisDuMot.resize(kNbMotsBancDonnees + 1);
        for (int i = 0; i < kNbCombisBancDonnees; ++i) {
            ecrivaincombi::Combinaison c;
            c.valeur = 1 + alea() % 127;
            c.exposant = 1 + alea() % 3;
            int32_t const a = mot();
            int32_t b = mot();
            if (b == a)
                b = a % kNbMotsBancDonnees + 1;
            c.racine.noMot = a;
            c.racine.categ = 5;
            ecrivaincombi::Noeud f;
            f.noMot = b;
            f.categ = 5;
            f.relation = uint8_t(1 + alea() % 4);
            f.position = 1;
            bool const trois = i % 5 == 0;
            int32_t const t = trois ? mot() : 0;
            if (trois && t != a && t != b) {
                ecrivaincombi::Noeud g;
                g.noMot = t;
                g.categ = 5;
                g.relation = 3;
                g.position = 1;
                f.filles.push_back(g);
            }
            c.racine.filles.push_back(f);
            e.combinaisons.push_back(c);
            size_t const groupe = f.filles.empty() ? 0 : 1;
            for (int32_t w : {a, b})
                listes[w][groupe].push_back(EntreeListeCombi{i, true});
            if (!f.filles.empty())
                listes[t][groupe].push_back(EntreeListeCombi{i, true});
            if (groupe == 0) {
                paires.insert(qMakePair(a, b), i);
                combisDuMot[size_t(a)].push_back(b);
            }
        }
        for (auto &[no, groupes] : listes) {
            ecrivaincombi::Mot m;
            m.categ = 5;
            m.noMot = no;
            m.groupes = groupes;
            uint16_t n = 0;
            for (auto const &g : groupes)
                n = uint16_t(n + g.size());
            m.nbCombisFiltrees = n;
            e.mots.push_back(m);
        }
        e.Ecris(dossier.string());
        ctrl.reset(static_cast<CtrlCombi *>(CtrlCombiPub::CreeInstance(
            new fixture::AssistantCombiFixture(UniChemin(UniChaine(dossier.string(), UniChaine::kCodageUTF8)),
                                               eLangue::Francais))));
        for (int i = 0; i < kNbCandidatsBancDonnees; ++i) {
            if (i % 2 == 0) {
                auto it = paires.begin();
                std::advance(it, alea() % uint32_t(paires.size()));
                candidats.emplace_back(it.key().first, it.key().second);
            } else {
                candidats.emplace_back(mot(), mot());
            }
        }
        std::vector<int32_t> tous;
        for (auto const &[no, groupes] : listes)
            tous.push_back(no);
        std::stable_sort(tous.begin(), tous.end(), [&](int32_t a, int32_t b) {
            return listes[a][0].size() + listes[a][1].size() > listes[b][0].size() + listes[b][1].size();
        });
        tous.resize(std::min<size_t>(tous.size(), kNbPagesBancDonnees));
        motsPages = tous;
    }
    ~JeuBancDonnees()
    {
        ctrl.reset();
        std::error_code erreur;
        std::filesystem::remove_all(dossier, erreur);
    }
};

JeuBancDonnees &JeuDonnees()
{
    static JeuBancDonnees jeu;
    return jeu;
}

// One page: the look-up that ResultatsCombisImpl runs, its combinations freed.
size_t PageBanc(CtrlCombi const &ctrl, int32_t no)
{
    essaicombi::MotCombiEssai const mot(no, u"mot");
    CombisMotParSens parSens;
    std::vector<Combi *> combis;
    float maximum = 0;
    ctrl.DonneCombisMot(nullptr, parSens, &mot, false, maximum, combis);
    size_t n = 0;
    for (auto const &[s, groupes] : parSens)
        n += s.nb;
    for (Combi *c : combis)
        delete c;
    return n;
}

void Analyse(benchmark::State &etat)
{
    JeuBancDonnees &jeu = JeuDonnees();
    bancs::MesureAlternee<2> mesure;
    int64_t trouves = 0;
    for (auto _ : etat) {
        mesure.Tour(
            [&] {
                for (auto const &[a, b] : jeu.candidats)
                    trouves += jeu.paires.value(qMakePair(a, b), -1) >= 0 ? 1 : 0;
            },
            [&] {
                for (auto const &[a, b] : jeu.candidats) {
                    CombiAnalyse candidat(5, 5, a, b, 0, 0, eLangue::Francais);
                    int32_t no = -1;
                    jeu.ctrl->EvalueCombiAnalyse(&candidat, &no, nullptr);
                    trouves += no >= 0 ? 1 : 0;
                }
            });
    }
    benchmark::DoNotOptimize(trouves);
    mesure.Ratio(etat, 1, "analyse");
}

void Pages(benchmark::State &etat)
{
    JeuBancDonnees &jeu = JeuDonnees();
    bancs::MesureAlternee<2> mesure;
    size_t total = 0;
    for (auto _ : etat) {
        mesure.Tour(
            [&] {
                for (int32_t no : jeu.motsPages)
                    for (int32_t autre : jeu.combisDuMot[size_t(no)])
                        total += size_t(jeu.paires.value(qMakePair(no, autre), 0));
            },
            [&] {
                for (int32_t no : jeu.motsPages)
                    total += PageBanc(*jeu.ctrl, no);
            });
        etat.counters["pages_par_s"] = mesure.DernierReel(1) > 0 ? double(jeu.motsPages.size()) / mesure.DernierReel(1)
                                                                 : 0;
    }
    benchmark::DoNotOptimize(total);
    mesure.Ratio(etat, 1, "pages");
    auto const debut = std::chrono::steady_clock::now();
    PageBanc(*jeu.ctrl, jeu.motsPages.front());
    etat.counters["page_max_ms"] =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - debut).count();
}

} // namespace

BENCHMARK(Analyse)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(Pages)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_MAIN();
