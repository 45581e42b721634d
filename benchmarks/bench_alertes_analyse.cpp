// The user's alert rules in the real analysis: the French held-out text of
// modules/evaluation/ analysed to the end by a new corrector controller on one
// worker with the staged modules, with no rule (reference) and with a list of
// 200 rules (contender), side by side (MesureAlternee). The rules are those a
// writer keeps: 100 on dictionary words (any inflection) and 100 on texts,
// half of each kind on words the text holds, so that alerts are raised and
// placed, half on words of Debian's wfrench that it does not. The list is the
// same in both runs, switched off for the reference (outside the clocks).
// Counters: phrases, alertes (raised per run with the rules), and
// regles_sur_sans (time with the rules over time without), on the wall and
// the process's CPU clock, and its fastest-round form. Target: at most 1.2.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "libcorekit/strings/UniCaractere.h"
#include "libparlance/corrector/CtrlCorr.h"
#include "libparlance/corrector/CtrlFilsAnalyse.h"
#include "libparlance/personal/AlertePerso.h"
#include "libparlance/personal/AlertesPerso.h"
#include "libparlance/personal/DicoAlertesPerso.h"
#include "libparlance/types/InterfaceRovavo.h"
#include "modules/evaluation/EvaluationCorrecteur.h"
#include "modules/evaluation/JeuEvaluation.h"
#include "MesureAlternee.h"
#include "MoteurModulesBanc.h"

namespace {

constexpr std::size_t kReglesParSorte = 100;
constexpr std::size_t kRepetitions = 10;

bancs::MoteurModules &LeMoteur()
{
    static bancs::MoteurModules m(QUORVEL_BENCH_APP_DIR);
    return m;
}

// The words of letters of at least five of them, in the order met, once each.
std::vector<std::u16string> Mots(std::vector<std::string> const &lignes, std::size_t n)
{
    std::vector<std::u16string> mots;
    std::set<std::u16string> vus;
    for (std::string const &l : lignes) {
        std::u16string const t = evaluation::U16(l);
        std::u16string mot;
        for (std::size_t i = 0; i <= t.size() && mots.size() < n; ++i) {
            if (i < t.size() && UniCaractere::EstLettre(t[i])) {
                mot += t[i];
                continue;
            }
            if (mot.size() >= 5 && UniCaractere::EstMinuscule(mot.front()) && vus.insert(mot).second)
                mots.push_back(mot);
            mot.clear();
        }
    }
    return mots;
}

std::vector<std::u16string> MotsAbsents(std::set<std::u16string> const &duTexte, std::size_t n)
{
    std::vector<std::u16string> mots;
    std::ifstream f("/usr/share/dict/french");
    std::string ligne;
    while (mots.size() < n && std::getline(f, ligne)) {
        std::u16string const m = evaluation::U16(ligne);
        if (m.size() >= 6 && m.find(u'\'') == std::u16string::npos && duTexte.count(m) == 0 && (mots.size() % 7 == 0 || m.size() % 3 == 0))
            mots.push_back(m);
    }
    return mots;
}

struct Jeu {
    std::vector<std::string> zones;
    std::shared_ptr<DicoAlertesPerso> liste;
    std::string dossier;
};

Jeu &LeJeu()
{
    static Jeu jeu;
    if (!jeu.zones.empty())
        return jeu;
    std::vector<std::string> const lignes = evaluation::LignesTexte(
        evaluation::LisFichierEvaluation(std::string(QUORVEL_BENCH_EVALUATION) + "/texte_fr.txt"));
    // The text ten times over, ten lines a zone: long enough for the rounds
    // to outlast the clocks' grain.
    std::string zone;
    for (std::size_t i = 0; i < kRepetitions * lignes.size(); ++i) {
        zone += lignes[i % lignes.size()] + " ";
        if (i % 10 == 9) {
            jeu.zones.push_back(std::move(zone));
            zone.clear();
        }
    }
    if (!zone.empty())
        jeu.zones.push_back(std::move(zone));
    ContextePerso &contexte = *LeMoteur().contexte;
    AlertesPerso &alertes = contexte.DonneAlertesPerso();
    char modele[] = "/tmp/bench_alertes_XXXXXX";
    jeu.dossier = mkdtemp(modele) != nullptr ? modele : "/tmp";
    jeu.liste = std::make_shared<DicoAlertesPerso>(
        contexte, UniChemin(jeu.dossier + "/Regles.aprs", UniChaine::kCodageUTF8), UniChaine(u"Règles"), true,
        nbk::ChaineN());
    UniChaine erreur;
    jeu.liste = alertes.AjouteDico(jeu.liste, erreur, true);
    if (!jeu.liste)
        return jeu;

    std::vector<std::u16string> const duTexte = Mots(lignes, 2 * kReglesParSorte);
    std::set<std::u16string> const ensemble(duTexte.begin(), duTexte.end());
    std::vector<std::u16string> const absents = MotsAbsents(ensemble, 2 * kReglesParSorte);
    InterfaceRovavo *rovavo = alertes.PreteRovavo();
    auto const regle = [&](std::u16string const &declencheur, bool parMot) {
        auto a = AlertePerso::CreeAlertePerso();
        a->MetsType(kTypeAlertePersoRemplacementTexte);
        std::unique_ptr<InterfaceRovavo_MotResultat> mot;
        if (parMot && rovavo != nullptr)
            mot.reset(rovavo->DonneMeilleurMotResultat(UniChaine(declencheur), 2));
        if (parMot && (mot == nullptr || mot->EstVide()))
            return false;
        a->MetsDeclencheur(mot.get(), nbk::ChaineN(std::u16string_view(declencheur)), 2);
        a->MetsLangue(2);
        a->MetsCorrection(nullptr, nbk::ChaineN(u"remplacement"));
        a->MetsTitre(contexte, nbk::ChaineN(u"Remplacer"));
        a->MetsExplication(nbk::ChaineN(u"Selon mes règles."));
        return alertes.AjouteAlerteDansDico(a, jeu.liste);
    };
    // Half of each kind on the text's words, half on words it does not hold.
    // QUORVEL_BENCH_SORTE=mots or textes keeps that kind alone (to tell their
    // costs apart).
    std::string const sorte = std::getenv("QUORVEL_BENCH_SORTE") != nullptr ? std::getenv("QUORVEL_BENCH_SORTE") : "";
    std::size_t parMot = sorte == "textes" ? kReglesParSorte : 0;
    std::size_t parTexte = sorte == "mots" ? kReglesParSorte : 0;
    std::size_t i = 0;
    for (; i < duTexte.size() && parMot < kReglesParSorte / 2; ++i)
        parMot += regle(duTexte[i], true) ? 1 : 0;
    for (; i < duTexte.size() && parTexte < kReglesParSorte / 2; ++i)
        parTexte += regle(duTexte[i], false) ? 1 : 0;
    std::size_t j = 0;
    for (; j < absents.size() && parMot < kReglesParSorte; ++j)
        parMot += regle(absents[j], true) ? 1 : 0;
    for (; j < absents.size() && parTexte < kReglesParSorte; ++j)
        parTexte += regle(absents[j], false) ? 1 : 0;
    return jeu;
}

void BM_AlertesAnalyse(benchmark::State &etat)
{
    if (!LeMoteur().Charge()) {
        etat.SkipWithError("the staged modules do not load");
        return;
    }
    Jeu &jeu = LeJeu();
    if (!jeu.liste) {
        etat.SkipWithError("no rule list");
        return;
    }
    AlertesPerso &alertes = LeMoteur().contexte->DonneAlertesPerso();
    evaluation::Correcteur correcteur(*LeMoteur().contexte);
    correcteur.MetsDetectionsSeules(true);
    // Switching the list rebuilds the rule tables: outside the clocks.
    bancs::MesureAlternee<2> mesure;
    mesure.MetsHorlogeCPU(0, bancs::HorlogeCPU::Processus);
    mesure.MetsHorlogeCPU(1, bancs::HorlogeCPU::Processus);
    mesure.MetsPreparation(0, [&] { jeu.liste->MetsEstActif(alertes, false); });
    mesure.MetsPreparation(1, [&] { jeu.liste->MetsEstActif(alertes, true); });
    std::size_t phrases = 0;
    for (auto _ : etat) {
        mesure.Tour([&] { phrases = correcteur.Analyse(jeu.zones, 1, 0).size(); },
                    [&] { benchmark::DoNotOptimize(correcteur.Analyse(jeu.zones, 1, 0).size()); });
    }
    correcteur.Libere();
    // The alerts the rules raise, counted once, outside the runs.
    jeu.liste->MetsEstActif(alertes, true);
    evaluation::Correcteur compteur(*LeMoteur().contexte);
    std::size_t nbAlertes = 0;
    for (evaluation::PhraseAnalysee const &p : compteur.Analyse(jeu.zones, 1, 0))
        nbAlertes += p.alertesPerso.size();
    compteur.Libere();
    etat.counters["phrases"] = static_cast<double>(phrases);
    etat.counters["regles"] = static_cast<double>(jeu.liste->DonneAlertes().size());
    etat.counters["alertes"] = static_cast<double>(nbAlertes);
    mesure.Ratio(etat, 1, "regles_sur_sans");
    mesure.RatioDesMinimums(etat, 1, "regles_sur_sans_min");
    std::printf("with 200 rules / without (wall, total of the rounds) = %.3f\n",
                mesure.Reel(0) > 0 ? mesure.Reel(1) / mesure.Reel(0) : 0.0);
    std::printf("with 200 rules / without (process CPU, total of the rounds) = %.3f\n",
                mesure.CPU(0) > 0 ? mesure.CPU(1) / mesure.CPU(0) : 0.0);
}

BENCHMARK(BM_AlertesAnalyse)->Unit(benchmark::kMillisecond)->Iterations(8);

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (LeJeu().liste) {
        LeMoteur().contexte->DonneAlertesPerso().SupprimeDico(LeJeu().liste->DonneIdentifiant());
        std::remove((LeJeu().dossier + "/Regles.aprs").c_str());
        std::remove(LeJeu().dossier.c_str());
    }
    CtrlFilsAnalyse::Commun()->ArreteFils();
    LeMoteur().Arrete();
    return 0;
}
