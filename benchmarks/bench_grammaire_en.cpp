// The English grammar of the module through the whole engine, beside Harper
// (npm harper.js, taken by scripts/setup.sh and run under node as a separate
// process through tools/evaluation/harper_grammaire.mjs: a yardstick, never
// linked nor read). Without node or Harper the tables give the engine's
// figures only.
//
// BM_Qualite, once for each set of modules/evaluation (grammaire_en.tsv and
// grammaire_en_2.tsv, which rules were since mended on, and grammaire_en_3.tsv,
// written last and held out: sentences written for the project, spoilt once per family by
// tools/evaluation/fabrique_grammaire_en.py; grammaire_en_4.tsv and grammaire_en_5.tsv,
// everyday faults written by hand, the second held out; grammaire_en_6.tsv, more everyday
// faults of the determiner, subject-verb and verb-form families, measured blind and since
// mended on; grammaire_en_7.tsv, the same families written later still and held out), each
// case its own zone. For
// each family: the faults caught (a grammar detection of that family over the
// spoilt word; any of Harper's grammar lints over it, its kinds not following
// our families), the share of those whose proposal, made, gives the sentence
// as it should be, and the false alarms (a grammar detection on a correct
// sentence) per thousand correct sentences.
//
// link-grammar (Debian's link-grammar, its link-parser run as a separate
// process through tools/evaluation/link_grammar.py) is the second yardstick
// of the determiner-number and subject-verb families: a sentence counts as
// flagged by it when it finds no complete linkage.
//
// BM_Debit, once: every sentence of the set as typed, checked on one worker
// (spelling, rules and grammar, as Harper's lint does it all), sentences per
// second beside Harper's lint time in the same run (its start left out).
//
// BM_TexteDebian, once: real English from Debian's documentation (the
// reference, the handbook and the overview manual pages, cut by
// tools/evaluation/texte_debian_en.py; QUORVEL_TEXTE_DEBIAN_EN names a file
// cut already), QUORVEL_BENCH_PHRASES sentences (2000 by default) taken evenly
// through it: the grammar's alarms per thousand sentences beside Harper's.
//
// The grammar's cost over sentences of growing length is
// bench_modules_grammaire's (BM_LongueurAnglais).
//
// With QUORVEL_BENCH_DETAILS set, the engine's missed faults, wrong proposals
// and false alarms are listed case by case.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <QCoreApplication>

#include "modules/common/regles/ErrRegle.h"
#include "modules/evaluation/EvaluationCorrecteur.h"
#include "modules/evaluation/JeuEvaluation.h"
#include "HarperBanc.h"
#include "MoteurModulesBanc.h"

namespace {

constexpr char const *kFamilles[] = {"a_an",     "nombre_determinant", "sujet_verbe",
                                     "modaux",   "confusions",         "repetitions", "majuscules"};
constexpr std::size_t kNbFamilles = std::size(kFamilles);

// The family of an error code of the English module, or kNbFamilles for one
// outside the grammar.
std::size_t FamilleDeCode(int code)
{
    switch (code) {
    case regles::kCodeArticleIndefini: return 0;
    case regles::kCodeAccordNombreGN: return 1;
    case regles::kCodeAccordSujetVerbe: return 2;
    case regles::kCodeFormeVerbale: return 3;
    case regles::kCodeConfusion: return 4;
    case regles::kCodeMotRepete: return 5;
    // A language's, a people's or a month's name in small letters: no set
    // has its faults, but the Debian text counts its alarms.
    case regles::kCodeNomPropre: return 6;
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

std::vector<std::string> Champs(std::string const &ligne)
{
    std::vector<std::string> champs;
    std::istringstream flot(ligne);
    for (std::string c; std::getline(flot, c, '\t');)
        champs.push_back(c);
    return champs;
}

std::vector<Cas> LisCas(std::string const &chemin)
{
    std::vector<Cas> cas;
    for (std::string const &ligne : evaluation::LignesTexte(evaluation::LisFichierEvaluation(chemin))) {
        if (ligne.empty() || ligne[0] == '#')
            continue;
        std::vector<std::string> const champs = Champs(ligne);
        if (champs.size() != 3)
            continue;
        Cas c{IndexFamille(champs[0]), champs[1], champs[2]};
        if (c.famille == kNbFamilles && champs[0] != "correct")
            continue;
        cas.push_back(std::move(c));
    }
    return cas;
}

// A grammar detection: where, its family (kNbFamilles for Harper's), and the
// sentence its proposal makes (empty when it has none).
struct Reperage {
    std::size_t famille = kNbFamilles;
    int32_t debut = 0;
    int32_t fin = 0;
    std::u16string corrigee;
};

// Harper over the lines, one document each; nullopt when it cannot be run.
struct ResultatHarper {
    std::vector<std::vector<Reperage>> reperages;
    double secondes = 0;
};

using bancs::DossierHarper;

std::optional<ResultatHarper> Harper(std::vector<std::string> const &lignes)
{
    if (std::system("command -v node >/dev/null 2>&1") != 0)
        return std::nullopt;
    if (std::string const dossier = DossierHarper(); !dossier.empty())
        setenv("QUORVEL_HARPER_DIR", dossier.c_str(), 1);
    std::string const base = "/tmp/quorvel_bench_grammaire_en_" + std::to_string(getpid());
    {
        std::ofstream entree(base + ".in", std::ios::binary);
        for (std::string const &l : lignes)
            entree << l << '\n';
    }
    std::string const commande = "node " QUORVEL_BENCH_OUTILS "/harper_grammaire.mjs < " + base + ".in > " + base +
                                 ".out 2> /dev/null";
    std::optional<ResultatHarper> r;
    if (std::system(commande.c_str()) == 0) {
        r.emplace();
        r->reperages.resize(lignes.size());
        std::ifstream sortie(base + ".out", std::ios::binary);
        std::string ligne;
        for (std::size_t i = 0; std::getline(sortie, ligne); ++i) {
            if (ligne.rfind("#secondes ", 0) == 0) {
                r->secondes = std::atof(ligne.c_str() + 10);
                break;
            }
            if (i >= lignes.size())
                break;
            std::vector<std::string> const champs = Champs(ligne);
            for (std::size_t k = 0; k + 1 < champs.size(); k += 3) {
                Reperage p;
                p.debut = std::atoi(champs[k].c_str());
                p.fin = std::atoi(champs[k + 1].c_str());
                if (k + 2 < champs.size())
                    p.corrigee = evaluation::U16(champs[k + 2]);
                r->reperages[i].push_back(std::move(p));
            }
        }
    }
    for (char const *ext : {".in", ".out"})
        std::remove((base + ext).c_str());
    return r;
}

// The apostrophes made straight: a proposal's apostrophe follows the user's
// settings, the sets write straight ones; the choice is typography's, not
// grammar's.
std::u16string Apostrophes(std::u16string texte)
{
    std::replace(texte.begin(), texte.end(), u'\u2019', u'\'');
    return texte;
}

// link-grammar over the lines (tools/evaluation/link_grammar.py): whether
// link-parser finds no complete linkage of each; nullopt when it cannot be run.
std::optional<std::vector<bool>> LinkGrammar(std::vector<std::string> const &lignes)
{
    if (std::system("command -v link-parser >/dev/null 2>&1") != 0)
        return std::nullopt;
    std::string const base = "/tmp/quorvel_bench_link_grammar_" + std::to_string(getpid());
    {
        std::ofstream entree(base + ".in", std::ios::binary);
        for (std::string const &l : lignes)
            entree << l << '\n';
    }
    std::string const commande = "/usr/bin/python3 " QUORVEL_BENCH_OUTILS "/link_grammar.py < " + base + ".in > " +
                                 base + ".out 2> /dev/null";
    std::optional<std::vector<bool>> r;
    if (std::system(commande.c_str()) == 0) {
        std::vector<bool> drapeaux;
        std::ifstream sortie(base + ".out", std::ios::binary);
        for (std::string ligne; drapeaux.size() < lignes.size() && std::getline(sortie, ligne);)
            drapeaux.push_back(ligne == "1");
        if (drapeaux.size() == lignes.size())
            r = std::move(drapeaux);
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
        std::size_t fausses = 0; // alarms of the family on correct sentences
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
            for (Reperage const &r : reperages)
                if (r.famille < kNbFamilles)
                    ++familles[r.famille].fausses;
            if (details && !reperages.empty())
                std::printf("%s false alarm: %s\n", nom, c.fautive.c_str());
            return;
        }
        evaluation::CasRegle const ecart{"", c.fautive, c.correcte};
        auto const [debut, fin] = evaluation::EcartCas(ecart);
        std::u16string const correcte = Apostrophes(evaluation::U16(c.correcte));
        Famille &f = familles[c.famille];
        ++f.fautes;
        bool trouvee = false, juste = false;
        std::u16string proposee;
        for (Reperage const &r : reperages) {
            if ((!sansFamille && r.famille != c.famille) || r.debut > fin || r.fin < debut)
                continue;
            trouvee = true;
            juste = juste || Apostrophes(r.corrigee) == correcte;
            proposee = r.corrigee;
        }
        f.trouvees += trouvee ? 1 : 0;
        f.justes += juste ? 1 : 0;
        if (details && !trouvee)
            std::printf("%s missed %s: %s\n", nom, kFamilles[c.famille], c.fautive.c_str());
        else if (details && !juste)
            std::printf("%s wrong proposal %s: %s -> %s\n", nom, kFamilles[c.famille], c.fautive.c_str(),
                        evaluation::U8(proposee).c_str());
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

// The sets, each measured on its own: those the families were since mended
// on, then the one written last and held out.
constexpr char const *kJeux[] = {"grammaire_en.tsv", "grammaire_en_2.tsv", "grammaire_en_3.tsv", "grammaire_en_4.tsv",
                                 "grammaire_en_5.tsv", "grammaire_en_6.tsv", "grammaire_en_7.tsv"};
constexpr std::size_t kNbJeux = std::size(kJeux);

std::vector<Cas> const &LesCas(std::size_t jeu = 0)
{
    static std::vector<Cas> const cas[kNbJeux] = {LisCas(QUORVEL_BENCH_EVALUATION "/grammaire_en.tsv"),
                                                  LisCas(QUORVEL_BENCH_EVALUATION "/grammaire_en_2.tsv"),
                                                  LisCas(QUORVEL_BENCH_EVALUATION "/grammaire_en_3.tsv"),
                                                  LisCas(QUORVEL_BENCH_EVALUATION "/grammaire_en_4.tsv"),
                                                  LisCas(QUORVEL_BENCH_EVALUATION "/grammaire_en_5.tsv"),
                                                  LisCas(QUORVEL_BENCH_EVALUATION "/grammaire_en_6.tsv"),
                                                  LisCas(QUORVEL_BENCH_EVALUATION "/grammaire_en_7.tsv")};
    return cas[jeu];
}

// The engine's grammar detections of each zone.
std::vector<std::vector<Reperage>> Moteur(evaluation::Correcteur &correcteur, std::vector<std::string> const &zones,
                                          int nbFils)
{
    std::vector<std::vector<Reperage>> moteur(zones.size());
    for (evaluation::PhraseAnalysee const &p : correcteur.Analyse(zones, nbFils, 0)) {
        if (p.zone < 0 || static_cast<std::size_t>(p.zone) >= zones.size())
            continue;
        std::u16string const texte = evaluation::U16(zones[static_cast<std::size_t>(p.zone)]);
        for (evaluation::DetectionRegle const &d : p.regles) {
            std::size_t const f = FamilleDeCode(d.code);
            if (f == kNbFamilles)
                continue;
            Reperage r{f, p.decalage + d.debut, p.decalage + d.fin, {}};
            // The zone as the engine's change of this error alone leaves it
            // (a repeated word goes with its blanks, a contraction whole).
            if (d.phraseCorrigee) {
                std::u16string const phrase = evaluation::U16(p.texte);
                std::u16string const corrigee = evaluation::U16(*d.phraseCorrigee);
                std::size_t const debutPhrase = static_cast<std::size_t>(std::max(0, p.decalage));
                if (debutPhrase + phrase.size() <= texte.size())
                    r.corrigee = texte.substr(0, debutPhrase) + corrigee + texte.substr(debutPhrase + phrase.size());
            }
            moteur[static_cast<std::size_t>(p.zone)].push_back(std::move(r));
        }
    }
    return moteur;
}

struct MesuresJeu {
    Bilan moteur, harper;
    // link-grammar, for the determiner-number and subject-verb families: the
    // faults of each it flags, and the correct sentences it flags.
    bool linkMesure = false;
    std::size_t linkTrouvees[kNbFamilles] = {};
    std::size_t linkFausses = 0;
    bool mesure = false, harperMesure = false;
};

struct Mesures {
    MesuresJeu jeux[kNbJeux];
    std::size_t phrasesDebit = 0;
    double secondesMoteur = 0, secondesHarper = 0;
    bool debitHarper = false;
    std::size_t phrasesDebian = 0, alarmesDebian = 0, alarmesDebianHarper = 0;
    std::size_t alarmesDebianFamille[kNbFamilles] = {};
    bool debianMesure = false, debianHarper = false;
} mesures;

std::vector<std::string> Fautives(std::size_t jeu = 0)
{
    std::vector<std::string> fautives;
    for (Cas const &c : LesCas(jeu))
        fautives.push_back(c.fautive);
    return fautives;
}

void BM_Qualite(benchmark::State &etat)
{
    bancs::MoteurModules &m = LeMoteur();
    if (!m.Charge()) {
        etat.SkipWithError("modules not loaded");
        return;
    }
    std::size_t const jeu = static_cast<std::size_t>(etat.range(0));
    std::vector<Cas> const &cas = LesCas(jeu);
    std::vector<std::string> const fautives = Fautives(jeu);
    evaluation::Correcteur correcteur(*m.contexte);
    bool const details = std::getenv("QUORVEL_BENCH_DETAILS") != nullptr;
    if (details)
        std::printf("set %s:\n", kJeux[jeu]);
    MesuresJeu &mj = mesures.jeux[jeu];
    for (auto _ : etat) {
        auto const moteur = Moteur(correcteur, fautives, NbFilsMax());
        Bilan b;
        for (std::size_t i = 0; i < cas.size(); ++i)
            b.Compte(cas[i], moteur[i], false, details, "engine");
        mj.moteur = b;
        mj.mesure = true;
        if (auto const h = Harper(fautives)) {
            Bilan bh;
            for (std::size_t i = 0; i < cas.size(); ++i)
                bh.Compte(cas[i], h->reperages[i], true, false, "harper");
            mj.harper = bh;
            mj.harperMesure = true;
        }
        if (auto const l = LinkGrammar(fautives)) {
            mj.linkMesure = true;
            for (std::size_t i = 0; i < cas.size(); ++i) {
                if (!(*l)[i])
                    continue;
                if (cas[i].famille == kNbFamilles)
                    ++mj.linkFausses;
                else
                    ++mj.linkTrouvees[cas[i].famille];
            }
        }
    }
    correcteur.Libere();
    etat.counters["cas"] = static_cast<double>(cas.size());
}
BENCHMARK(BM_Qualite)
    ->DenseRange(0, static_cast<int>(kNbJeux) - 1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime()
    ->Iterations(1);

void BM_Debit(benchmark::State &etat)
{
    bancs::MoteurModules &m = LeMoteur();
    if (!m.Charge()) {
        etat.SkipWithError("modules not loaded");
        return;
    }
    std::vector<std::string> const fautives = Fautives();
    evaluation::Correcteur correcteur(*m.contexte);
    // Once unmeasured, so that the lexicon's pages are in memory for both.
    correcteur.Analyse(fautives, 1, 0);
    for (auto _ : etat) {
        auto const debut = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(correcteur.Analyse(fautives, 1, 0));
        mesures.secondesMoteur = std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count();
        mesures.phrasesDebit = fautives.size();
        if (auto const h = Harper(fautives)) {
            mesures.secondesHarper = h->secondes;
            mesures.debitHarper = true;
        }
    }
    correcteur.Libere();
    etat.counters["phrases"] = static_cast<double>(fautives.size());
}
BENCHMARK(BM_Debit)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

std::vector<std::string> PhrasesDebian()
{
    std::string chemin;
    if (char const *f = std::getenv("QUORVEL_TEXTE_DEBIAN_EN"))
        chemin = f;
    std::string texte;
    if (!chemin.empty()) {
        texte = evaluation::LisFichierEvaluation(chemin);
    } else {
        std::string const sortie = "/tmp/quorvel_bench_debian_en_" + std::to_string(getpid()) + ".txt";
        std::string const commande =
            "/usr/bin/python3 " QUORVEL_BENCH_OUTILS "/texte_debian_en.py > " + sortie + " 2> /dev/null";
        if (std::system(commande.c_str()) == 0)
            texte = evaluation::LisFichierEvaluation(sortie);
        std::remove(sortie.c_str());
    }
    std::vector<std::string> toutes;
    for (std::string const &l : evaluation::LignesTexte(texte))
        if (!l.empty())
            toutes.push_back(l);
    std::size_t n = 2000;
    if (char const *v = std::getenv("QUORVEL_BENCH_PHRASES"))
        n = static_cast<std::size_t>(std::max(1L, std::atol(v)));
    if (toutes.size() <= n)
        return toutes;
    std::vector<std::string> prises;
    for (std::size_t k = 0; k < n; ++k)
        prises.push_back(toutes[k * toutes.size() / n]);
    return prises;
}

void BM_TexteDebian(benchmark::State &etat)
{
    bancs::MoteurModules &m = LeMoteur();
    if (!m.Charge()) {
        etat.SkipWithError("modules not loaded");
        return;
    }
    std::vector<std::string> const phrases = PhrasesDebian();
    if (phrases.empty()) {
        etat.SkipWithError("no Debian documentation found");
        return;
    }
    evaluation::Correcteur correcteur(*m.contexte);
    bool const details = std::getenv("QUORVEL_BENCH_DETAILS") != nullptr;
    for (auto _ : etat) {
        auto const moteur = Moteur(correcteur, phrases, NbFilsMax());
        mesures.phrasesDebian = phrases.size();
        mesures.alarmesDebian = 0;
        for (std::size_t i = 0; i < phrases.size(); ++i) {
            mesures.alarmesDebian += moteur[i].size();
            for (Reperage const &r : moteur[i])
                ++mesures.alarmesDebianFamille[r.famille];
            if (details && !moteur[i].empty())
                std::printf("engine alarm on Debian text (%s): %s\n", kFamilles[moteur[i][0].famille],
                            phrases[i].c_str());
        }
        mesures.debianMesure = true;
        if (auto const h = Harper(phrases)) {
            mesures.alarmesDebianHarper = 0;
            for (auto const &r : h->reperages)
                mesures.alarmesDebianHarper += r.size();
            mesures.debianHarper = true;
        }
    }
    correcteur.Libere();
    etat.counters["phrases"] = static_cast<double>(phrases.size());
}
BENCHMARK(BM_TexteDebian)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

double Part(std::size_t n, std::size_t sur)
{
    return sur > 0 ? 100.0 * static_cast<double>(n) / static_cast<double>(sur) : 0.0;
}

double PourMille(std::size_t n, std::size_t sur)
{
    return sur > 0 ? 1000.0 * static_cast<double>(n) / static_cast<double>(sur) : 0.0;
}

void ResumeJeu(std::size_t jeu)
{
    MesuresJeu const &mj = mesures.jeux[jeu];
    if (mj.mesure) {
        Bilan const &b = mj.moteur, &h = mj.harper;
        std::printf("\nEnglish grammar on modules/evaluation/%s: engine / %s\n", kJeux[jeu],
                    mj.harperMesure ? "Harper" : "Harper not run");
        std::printf("%-19s %6s %19s %27s %20s\n", "family", "faults", "caught", "right proposal (of caught)",
                    "false alarms /1000");
        for (std::size_t f = 0; f < kNbFamilles; ++f) {
            Bilan::Famille const &e = b.familles[f];
            Bilan::Famille const &g = h.familles[f];
            if (mj.harperMesure)
                std::printf("%-19s %6zu %8.1f%% / %6.1f%% %13.1f%% / %6.1f%% %20.1f\n", kFamilles[f], e.fautes,
                            Part(e.trouvees, e.fautes), Part(g.trouvees, g.fautes), Part(e.justes, e.trouvees),
                            Part(g.justes, g.trouvees), PourMille(e.fausses, b.correctes));
            else
                std::printf("%-19s %6zu %8.1f%% / %7s %13.1f%% / %7s %20.1f\n", kFamilles[f], e.fautes,
                            Part(e.trouvees, e.fautes), "-", Part(e.justes, e.trouvees), "-",
                            PourMille(e.fausses, b.correctes));
        }
        if (mj.harperMesure)
            std::printf("false alarms per 1000 correct sentences (%zu), all families: %.1f / %.1f\n", b.correctes,
                        PourMille(b.fausses, b.correctes), PourMille(h.fausses, h.correctes));
        else
            std::printf("false alarms per 1000 correct sentences (%zu), all families: %.1f / -\n", b.correctes,
                        PourMille(b.fausses, b.correctes));
    }
    if (mj.mesure && mj.linkMesure) {
        Bilan const &b = mj.moteur;
        std::printf("link-grammar (a sentence without complete linkage is flagged): nombre_determinant %.1f%%, "
                    "sujet_verbe %.1f%% caught; %.1f false alarms per 1000 correct sentences\n",
                    Part(mj.linkTrouvees[1], b.familles[1].fautes), Part(mj.linkTrouvees[2], b.familles[2].fautes),
                    PourMille(mj.linkFausses, b.correctes));
    }
}

void Resume()
{
    for (std::size_t jeu = 0; jeu < kNbJeux; ++jeu)
        ResumeJeu(jeu);
    Mesures const &mj = mesures;
    if (mj.phrasesDebit > 0) {
        double const moteur = mj.secondesMoteur > 0 ? static_cast<double>(mj.phrasesDebit) / mj.secondesMoteur : 0;
        double const harper = mj.secondesHarper > 0 ? static_cast<double>(mj.phrasesDebit) / mj.secondesHarper : 0;
        if (mj.debitHarper)
            std::printf("sentences per second on one worker (%zu sentences): %.0f / %.0f\n", mj.phrasesDebit, moteur,
                        harper);
        else
            std::printf("sentences per second on one worker (%zu sentences): %.0f / -\n", mj.phrasesDebit, moteur);
    }
    if (mj.debianMesure) {
        std::printf("alarms per 1000 sentences of Debian documentation (%zu sentences): %.1f / ", mj.phrasesDebian,
                    PourMille(mj.alarmesDebian, mj.phrasesDebian));
        if (mj.debianHarper)
            std::printf("%.1f\n", PourMille(mj.alarmesDebianHarper, mj.phrasesDebian));
        else
            std::printf("-\n");
        std::printf("  engine by family:");
        for (std::size_t f = 0; f < kNbFamilles; ++f)
            std::printf(" %s %.1f", kFamilles[f], PourMille(mj.alarmesDebianFamille[f], mj.phrasesDebian));
        std::printf("\n");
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
