// The French grammar of the module through the whole engine, on three sets made
// by tools/evaluation/fabrique_grammaire.py from sentences written for the
// project and one written by hand, beside Grammalecte (Debian's python3-grammalecte, run as a
// separate process through tools/evaluation/grammalecte_grammaire.py: a
// yardstick, never linked):
// - 0, modules/evaluation/grammaire_fr.tsv: the development set, whose misses
//   the rules have since been mended on, so its figures flatter the engine;
// - 1, modules/evaluation/grammaire_fr_2.tsv: the second set, written later
//   and never used to build a rule, but its misses have been read;
// - 2, modules/evaluation/grammaire_fr_3.tsv: the held-out set, written last,
//   measured blind; the figures to quote.
// - 3, modules/evaluation/grammaire_fr_4.tsv: the everyday set, written by hand
//   (letters, messages, school and office writing), each fault one that users
//   make, the confusions of everyday words among them; held out from the rules.
// - 4, modules/evaluation/grammaire_fr_5.tsv: a second everyday set, written
//   later by the same hand, with correct sentences that look like faults;
//   measured blind, then the rules mended on its misses.
// - 5, modules/evaluation/grammaire_fr_6.tsv: a third, smaller, written after
//   those mends and held out, then mended on in its turn.
// - 6, modules/evaluation/grammaire_fr_7.tsv: a fourth, written before any rule
//   was mended on it and held out, then mended on in its turn.
// - 7, modules/evaluation/grammaire_fr_8.tsv: a fifth, written before any rule
//   was mended on the fourth and held out, measured blind, then mended on.
// - 8, modules/evaluation/grammaire_fr_9.tsv: a sixth, written before any rule
//   was mended on the fifth and held out, measured blind, then mended on.
// - 9, modules/evaluation/grammaire_fr_10.tsv: a seventh, written before any of
//   the sixth's misses was read and held out, measured blind, then mended on.
// - 10, modules/evaluation/grammaire_fr_11.tsv: an eighth, written before any of
//   the seventh's misses was read and held out, measured blind, then mended on.
// - 11, modules/evaluation/grammaire_fr_12.tsv: a ninth, written before any of
//   the eighth's misses was read and held out: the figures to quote.
//
// BM_Qualite/<set>, once: each case its own zone. For each family of the grammar:
// the faults caught (a grammar detection of that family over the spoilt
// word), the share of those whose proposal, made, gives the sentence as it
// should be, and the false alarms (a grammar detection on a correct
// sentence) per thousand correct sentences; Grammalecte beside, its every
// detection but typography counted as grammar (its kinds do not follow our
// families, so a fault it finds counts for the family the fault is in).
// Printed at the end; with QUORVEL_BENCH_DETAILS set, the engine's missed
// faults, wrong proposals and false alarms are listed case by case.
//
// BM_Longueur/<n>: one sentence of n UTF-16 units (noun phrases and verbs
// over and over, no full stop), checked with the grammar, beside the same
// sentence with the grammar switched off in the user's settings, in the same
// run: the grammar's share must stay flat as the length grows.
// BM_LongueurAnglais/<n>: the same with the English grammar.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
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

constexpr char const *kFamilles[] = {"accord_groupe_nom", "sujet_verbe", "participes", "homophones"};
constexpr std::size_t kNbFamilles = std::size(kFamilles);

// The family of a grammar error code (the module's codes 50 to 89), or
// kNbFamilles for any other.
std::size_t FamilleDeCode(int code)
{
    switch (code / 10) {
    case 5: return 0;
    case 6: return 1;
    case 7: return 2;
    case 8: return 3;
    default: return kNbFamilles;
    }
}

std::size_t IndexFamille(std::string const &nom)
{
    for (std::size_t i = 0; i < kNbFamilles; ++i)
        if (nom == kFamilles[i])
            return i;
    return kNbFamilles;
}

struct Cas {
    std::size_t famille = kNbFamilles; // kNbFamilles: a correct sentence
    std::string fautive;
    std::string correcte;
};

std::vector<Cas> LisCas(std::string const &chemin)
{
    std::vector<Cas> cas;
    for (std::string const &ligne : evaluation::LignesTexte(evaluation::LisFichierEvaluation(chemin))) {
        if (ligne.empty() || ligne[0] == '#')
            continue;
        std::vector<std::string> champs;
        std::istringstream flot(ligne);
        for (std::string c; std::getline(flot, c, '\t');)
            champs.push_back(c);
        if (champs.size() != 3)
            continue;
        Cas c{IndexFamille(champs[0]), champs[1], champs[2]};
        if (c.famille == kNbFamilles && champs[0] != "correct")
            continue;
        cas.push_back(std::move(c));
    }
    return cas;
}

// A grammar detection: where, its family, and the sentence its proposal
// makes (empty when it has none).
struct Reperage {
    std::size_t famille = kNbFamilles;
    int32_t debut = 0;
    int32_t fin = 0;
    std::u16string corrigee;
};

std::u16string Remplace(std::u16string const &texte, int32_t debut, int32_t fin, std::u16string const &par)
{
    if (debut < 0 || fin < debut || static_cast<std::size_t>(fin) > texte.size())
        return {};
    return texte.substr(0, static_cast<std::size_t>(debut)) + par + texte.substr(static_cast<std::size_t>(fin));
}

bool GrammalecteDisponible()
{
    return std::system("/usr/bin/python3 -c 'import grammalecte' >/dev/null 2>&1") == 0;
}

// Grammalecte over the lines, one paragraph each.
std::vector<std::vector<Reperage>> Grammalecte(std::vector<std::string> const &lignes)
{
    std::string const base = "/tmp/quorvel_bench_grammaire_" + std::to_string(getpid());
    {
        std::ofstream entree(base + ".in", std::ios::binary);
        for (std::string const &l : lignes)
            entree << l << '\n';
    }
    std::string const commande = "/usr/bin/python3 " QUORVEL_BENCH_OUTILS "/grammalecte_grammaire.py < " + base +
                                 ".in > " + base + ".out 2> /dev/null";
    std::vector<std::vector<Reperage>> r(lignes.size());
    if (std::system(commande.c_str()) == 0) {
        std::ifstream sortie(base + ".out", std::ios::binary);
        std::string ligne;
        for (std::size_t i = 0; i < lignes.size() && std::getline(sortie, ligne); ++i) {
            std::vector<std::string> champs;
            std::istringstream flot(ligne);
            for (std::string c; std::getline(flot, c, '\t');)
                champs.push_back(c);
            std::u16string const texte = evaluation::U16(lignes[i]);
            for (std::size_t k = 0; k + 1 < champs.size(); k += 3) {
                Reperage p;
                p.debut = std::atoi(champs[k].c_str());
                p.fin = std::atoi(champs[k + 1].c_str());
                if (k + 2 < champs.size() && !champs[k + 2].empty())
                    p.corrigee = Remplace(texte, p.debut, p.fin, evaluation::U16(champs[k + 2]));
                r[i].push_back(std::move(p));
            }
        }
    }
    for (char const *ext : {".in", ".out"})
        std::remove((base + ext).c_str());
    return r;
}

struct Bilan {
    struct Famille {
        std::size_t fautes = 0;
        std::size_t trouvees = 0;
        std::size_t justes = 0;
    };
    Famille familles[kNbFamilles];
    std::size_t correctes = 0;
    std::size_t fausses = 0;

    // sansFamille: the checker's detections have no family of ours (any of
    // them over the fault catches it).
    void Compte(Cas const &c, std::vector<Reperage> const &reperages, bool sansFamille, bool details,
                char const *nom)
    {
        if (c.famille == kNbFamilles) {
            ++correctes;
            fausses += reperages.size();
            if (details && !reperages.empty())
                std::printf("%s false alarm: %s\n", nom, c.fautive.c_str());
            return;
        }
        evaluation::CasRegle const ecart{"", c.fautive, c.correcte};
        auto const [debut, fin] = evaluation::EcartCas(ecart);
        std::u16string const correcte = evaluation::U16(c.correcte);
        Famille &f = familles[c.famille];
        ++f.fautes;
        bool trouvee = false, juste = false;
        for (Reperage const &r : reperages) {
            if ((!sansFamille && r.famille != c.famille) || r.debut > fin || r.fin < debut)
                continue;
            trouvee = true;
            juste = juste || r.corrigee == correcte;
        }
        f.trouvees += trouvee ? 1 : 0;
        f.justes += juste ? 1 : 0;
        if (details && !trouvee)
            std::printf("%s missed %s: %s\n", nom, kFamilles[c.famille], c.fautive.c_str());
        else if (details && !juste)
            std::printf("%s wrong proposal %s: %s\n", nom, kFamilles[c.famille], c.fautive.c_str());
    }
};

bancs::MoteurModules &LeMoteur()
{
    static bancs::MoteurModules m(QUORVEL_BENCH_APP_DIR);
    return m;
}

int NbFilsMax()
{
    return static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
}

constexpr char const *kJeux[] = {"grammaire_fr.tsv", "grammaire_fr_2.tsv", "grammaire_fr_3.tsv", "grammaire_fr_4.tsv",
                                 "grammaire_fr_5.tsv", "grammaire_fr_6.tsv", "grammaire_fr_7.tsv",
                                 "grammaire_fr_8.tsv", "grammaire_fr_9.tsv", "grammaire_fr_10.tsv",
                                 "grammaire_fr_11.tsv", "grammaire_fr_12.tsv"};
constexpr char const *kNomsJeux[] = {"development set", "second set", "held-out set", "everyday set",
                                     "second everyday set", "third everyday set", "fourth everyday set",
                                     "fifth everyday set", "sixth everyday set", "seventh everyday set",
                                     "eighth everyday set", "ninth everyday set"};
constexpr std::size_t kNbJeux = std::size(kJeux);
static_assert(std::size(kNomsJeux) == kNbJeux, "each set has its name");

std::vector<Cas> &LesCas(std::size_t jeu)
{
    static std::vector<Cas> cas[kNbJeux];
    if (cas[jeu].empty())
        cas[jeu] = LisCas(std::string(QUORVEL_BENCH_EVALUATION) + "/" + kJeux[jeu]);
    return cas[jeu];
}

struct Mesures {
    Bilan moteur, grammalecte;
    bool mesure = false, grammalecteMesure = false;
};
Mesures mesures[kNbJeux];

void BM_Qualite(benchmark::State &etat)
{
    bancs::MoteurModules &m = LeMoteur();
    if (!m.Charge()) {
        etat.SkipWithError("modules not loaded");
        return;
    }
    std::size_t const jeu = static_cast<std::size_t>(etat.range(0));
    std::vector<Cas> const &cas = LesCas(jeu);
    std::vector<std::string> fautives;
    for (Cas const &c : cas)
        fautives.push_back(c.fautive);
    evaluation::Correcteur correcteur(*m.contexte);
    bool const details = std::getenv("QUORVEL_BENCH_DETAILS") != nullptr;
    for (auto _ : etat) {
        std::vector<std::vector<Reperage>> moteur(cas.size());
        for (evaluation::PhraseAnalysee const &p : correcteur.Analyse(fautives, NbFilsMax(), 0)) {
            if (p.zone < 0 || static_cast<std::size_t>(p.zone) >= cas.size())
                continue;
            std::u16string const texte = evaluation::U16(fautives[static_cast<std::size_t>(p.zone)]);
            for (evaluation::DetectionRegle const &d : p.regles) {
                std::size_t const f = FamilleDeCode(d.code);
                if (f == kNbFamilles)
                    continue;
                Reperage r{f, p.decalage + d.debut, p.decalage + d.fin, {}};
                // The sentence as the engine makes the correction (the whole
                // of an elided word's unit included), else the proposal over
                // the detection's extent.
                if (d.phraseCorrigee)
                    r.corrigee = evaluation::U16(*d.phraseCorrigee);
                else if (d.correction)
                    r.corrigee = Remplace(texte, r.debut, r.fin, evaluation::U16(*d.correction));
                moteur[static_cast<std::size_t>(p.zone)].push_back(std::move(r));
            }
        }
        Bilan b;
        for (std::size_t i = 0; i < cas.size(); ++i)
            b.Compte(cas[i], moteur[i], false, details, "engine");
        mesures[jeu].moteur = b;
        mesures[jeu].mesure = true;
        if (GrammalecteDisponible()) {
            auto const g = Grammalecte(fautives);
            Bilan bg;
            for (std::size_t i = 0; i < cas.size(); ++i)
                bg.Compte(cas[i], g[i], true, false, "grammalecte");
            mesures[jeu].grammalecte = bg;
            mesures[jeu].grammalecteMesure = true;
        }
    }
    correcteur.Libere();
    etat.counters["cas"] = static_cast<double>(cas.size());
}
BENCHMARK(BM_Qualite)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Arg(4)->Arg(5)->Arg(6)->Arg(7)->Arg(8)->Arg(9)->Arg(10)->Arg(11)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

// The French grammar families on or off in the user's settings; false while
// the module has not yet given the context its settings.
bool MetsGrammaire(ContextePerso &contexte, bool active)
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

void BM_Longueur(benchmark::State &etat)
{
    bancs::MoteurModules &m = LeMoteur();
    if (!m.Charge()) {
        etat.SkipWithError("modules not loaded");
        return;
    }
    std::size_t const longueur = static_cast<std::size_t>(etat.range(0));
    std::string phrase;
    std::size_t k = 0;
    char const *const morceaux[] = {"les petits chats noirs dorment ", "et la grande maison blanche attend ",
                                    "puis ils mange ", "des fleurs rouge ", "pendant que nous avons fini ",
                                    "a cause de la pluie "};
    while (evaluation::U16(phrase).size() < longueur)
        phrase += morceaux[k++ % std::size(morceaux)];
    phrase += ".";
    std::vector<std::string> const zones{phrase};
    evaluation::Correcteur correcteur(*m.contexte);
    correcteur.Analyse(zones, 1, 0);
    if (!MetsGrammaire(*m.contexte, true)) {
        etat.SkipWithError("the grammar's settings not found");
        return;
    }
    bancs::MesureAlternee<2> mesureLongueur;
    auto const sans = [&] {
        MetsGrammaire(*m.contexte, false);
        benchmark::DoNotOptimize(correcteur.Analyse(zones, 1, 0));
        MetsGrammaire(*m.contexte, true);
    };
    auto const avec = [&] { benchmark::DoNotOptimize(correcteur.Analyse(zones, 1, 0)); };
    for (auto _ : etat)
        mesureLongueur.Tour(sans, avec);
    mesureLongueur.Ratio(etat, 1, "grammaire_sur_sans");
    correcteur.Libere();
    etat.counters["unites"] = static_cast<double>(evaluation::U16(phrase).size());
}
BENCHMARK(BM_Longueur)->Arg(1000)->Arg(4000)->Arg(16000)->Arg(64000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// The grammar detections (codes 50 to 89) of an analysis, so that a row
// shows the grammar ran.
std::size_t DetectionsGrammaire(std::vector<evaluation::PhraseAnalysee> const &phrases)
{
    std::size_t n = 0;
    for (evaluation::PhraseAnalysee const &p : phrases)
        for (evaluation::DetectionRegle const &d : p.regles)
            n += d.code >= 50 && d.code < 90 ? 1 : 0;
    return n;
}

// The English families on or off in the user's settings, as MetsGrammaire.
bool MetsGrammaireAnglaise(ContextePerso &contexte, bool active)
{
    ReglagesMonolingues *reglages = contexte.DonneReglagesLing().DonneReglagesMonolingues(eLangue::Anglais);
    bool mis = reglages != nullptr;
    for (char const *cle : {"articleIndefini", "accordGroupeNom", "accordSujetVerbe", "formesVerbales", "confusions"}) {
        Reglage *r = reglages != nullptr
                         ? reglages->ReglagePourCle(UniChaine("reglages/en/grammaire/" + std::string(cle),
                                                               UniChaine::kCodageUTF8))
                         : nullptr;
        if (r != nullptr)
            r->MetsValeur(active);
        mis = mis && r != nullptr;
    }
    return mis;
}

// BM_LongueurAnglais/<n>: the same for English, a sentence of n UTF-16 units
// whose articles, determiners and subjects the grammar weighs all along.
void BM_LongueurAnglais(benchmark::State &etat)
{
    bancs::MoteurModules &m = LeMoteur();
    if (!m.Charge()) {
        etat.SkipWithError("modules not loaded");
        return;
    }
    std::size_t const longueur = static_cast<std::size_t>(etat.range(0));
    std::string phrase;
    std::size_t k = 0;
    char const *const morceaux[] = {"and the old dogs barks ", "while a hour passes ", "and these book stay ",
                                    "because he go home ", "and an university grows ", "then they was late "};
    while (evaluation::U16(phrase).size() < longueur)
        phrase += morceaux[k++ % std::size(morceaux)];
    phrase += ".";
    std::vector<std::string> const zones{phrase};
    evaluation::Correcteur correcteur(*m.contexte);
    correcteur.Analyse(zones, 1, 0);
    if (!MetsGrammaireAnglaise(*m.contexte, true)) {
        etat.SkipWithError("the English grammar's settings not found");
        return;
    }
    bancs::MesureAlternee<2> mesureLongueur;
    auto const sans = [&] {
        MetsGrammaireAnglaise(*m.contexte, false);
        benchmark::DoNotOptimize(correcteur.Analyse(zones, 1, 0));
        MetsGrammaireAnglaise(*m.contexte, true);
    };
    auto const avec = [&] { benchmark::DoNotOptimize(correcteur.Analyse(zones, 1, 0)); };
    for (auto _ : etat)
        mesureLongueur.Tour(sans, avec);
    mesureLongueur.Ratio(etat, 1, "grammaire_sur_sans");
    std::size_t const trouvees = DetectionsGrammaire(correcteur.Analyse(zones, 1, 0));
    correcteur.Libere();
    etat.counters["unites"] = static_cast<double>(evaluation::U16(phrase).size());
    etat.counters["grammaire"] = static_cast<double>(trouvees);
}
BENCHMARK(BM_LongueurAnglais)->Arg(1000)->Arg(4000)->Arg(16000)->Arg(64000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void Resume(std::size_t jeu)
{
    Mesures const &mj = mesures[jeu];
    if (!mj.mesure)
        return;
    Bilan const &bilanMoteur = mj.moteur, &bilanGrammalecte = mj.grammalecte;
    bool const grammalecteMesure = mj.grammalecteMesure;
    auto const part = [](std::size_t n, std::size_t sur) {
        return sur > 0 ? 100.0 * static_cast<double>(n) / static_cast<double>(sur) : 0.0;
    };
    std::printf("\nFrench grammar on the %s (modules/evaluation/%s): engine / Grammalecte\n", kNomsJeux[jeu],
                kJeux[jeu]);
    std::printf("%-18s %6s %19s %25s\n", "family", "faults", "caught", "right proposal (of caught)");
    for (std::size_t f = 0; f < kNbFamilles; ++f) {
        Bilan::Famille const &b = bilanMoteur.familles[f];
        Bilan::Famille const &g = bilanGrammalecte.familles[f];
        if (grammalecteMesure)
            std::printf("%-18s %6zu %8.1f%% / %6.1f%% %12.1f%% / %6.1f%%\n", kFamilles[f], b.fautes,
                        part(b.trouvees, b.fautes), part(g.trouvees, g.fautes), part(b.justes, b.trouvees),
                        part(g.justes, g.trouvees));
        else
            std::printf("%-18s %6zu %8.1f%% / %7s %12.1f%% / %7s\n", kFamilles[f], b.fautes,
                        part(b.trouvees, b.fautes), "-", part(b.justes, b.trouvees), "-");
    }
    double const pourMille = bilanMoteur.correctes > 0 ? 1000.0 * static_cast<double>(bilanMoteur.fausses) /
                                                             static_cast<double>(bilanMoteur.correctes)
                                                       : 0.0;
    double const pourMilleG = bilanGrammalecte.correctes > 0 ? 1000.0 * static_cast<double>(bilanGrammalecte.fausses) /
                                                                   static_cast<double>(bilanGrammalecte.correctes)
                                                             : 0.0;
    std::printf("false alarms per 1000 correct sentences (%zu): %.1f / %.1f\n", bilanMoteur.correctes, pourMille,
                grammalecteMesure ? pourMilleG : 0.0);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    for (std::size_t jeu = 0; jeu < kNbJeux; ++jeu)
        Resume(jeu);
    benchmark::Shutdown();
    LeMoteur().Arrete();
    return 0;
}
