// The recovery of unknown words on real words: Debian's wfrench compiled by
// compile_mots at build time into an automaton, searched through the engine's
// acceptance function with the staged French cost matrices. A seeded sample of
// its words is misspelt with one typing error each (a substitution by a
// neighbouring key, an inserted neighbouring key, a deleted letter, or two
// letters swapped), and each misspelling is searched within the error budget of
// its length.
//
// Measured in the same run, alternately: the recovering searches of the
// misspellings, and the exact look-ups of the original words in the same
// automaton (the reference). Reported: recovering searches per second, the
// ratio of their time to the exact look-ups', and the share of misspellings
// whose original word is among the first results (the cheapest first).
//
// The second measurement asks the same of the dictionary search manager of a
// personal context, as the engine does: wfrench written into a fixture
// lexicon, its dictionary search registered with the manager, whose word
// search recovers near words with the staged French matrices (at most 10, the
// cheapest first). Its reference is the exact search of the original words
// through the same manager.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "libcorekit/lexicon/AutomateAcycliqueMin.h"
#include "libcorekit/settings/DLocale.h"
#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniCaractere.h"
#include "libcorekit/strings/UniChemin.h"
#include "libparlance/prisms/ProximiteToucheClavier.h"
#include "libparlance/prisms/RecuperationGraphique.h"
#include "libparlance/constants/OptionsRechercheDico.h"
#include "libparlance/tests/fixture/RechercheDicoFixture.h"
#include "libparlance/text/AnalyseLexicale.h"
#include "modules/common/lexique/EcrivainLexique.h"
#include <QTemporaryDir>
#include "ContexteRecherche.h"
#include "MesureAlternee.h"

namespace {

using nbk::AutomateAcycliqueMin;
using nbk::ChaineN;

constexpr std::size_t kNbEchantillon = 400;
constexpr std::size_t kPremiersResultats = 10;
constexpr unsigned kGraine = 46;

typInfoErreurMatriceCout const *gMatrices = nullptr;

bool RecuperationFR(nbk::RecuperationFormeParams const &etape)
{
    return RecuperationGraphiqueFormeAccepte(etape, gMatrices);
}

struct Cas {
    ChaineN original;
    ChaineN fautif;
    uint8_t budget = 0;
};

struct Donnees {
    std::unique_ptr<AutomateAcycliqueMin> automate;
    typInfoErreurMatriceCout matrices;
    std::vector<Cas> cas;
};

// One typing error, drawn with the generator; empty when the word does not lend itself to it.
std::u16string Estropie(std::u16string mot, std::mt19937 &alea)
{
    ProximiteToucheClavierQWERTY const &clavier = *ProximiteToucheClavierQWERTY::Global();
    auto const voisin = [&](char16_t c) {
        char16_t const v[2] = {clavier.DonneCarGauche(c), clavier.DonneCarDroite(c)};
        char16_t const choisi = v[alea() % 2];
        return choisi != 0 ? choisi : v[0] != 0 ? v[0] : v[1];
    };
    std::size_t const i = alea() % mot.size();
    switch (alea() % 4) {
    case 0: { // a neighbouring key instead of the letter
        char16_t const v = voisin(mot[i]);
        if (v == 0)
            return {};
        mot[i] = v;
        return mot;
    }
    case 1: { // a neighbouring key typed as well
        char16_t const v = voisin(mot[i]);
        if (v == 0)
            return {};
        mot.insert(mot.begin() + static_cast<std::ptrdiff_t>(i + alea() % 2), v);
        return mot;
    }
    case 2: // a letter left out
        if (mot.size() < 4)
            return {};
        mot.erase(i, 1);
        return mot;
    default: // two letters swapped
        if (i + 1 >= mot.size() || mot[i] == mot[i + 1])
            return {};
        std::swap(mot[i], mot[i + 1]);
        return mot;
    }
}

Donnees &LesDonnees()
{
    static Donnees *const d = [] {
        auto *d = new Donnees;
        d->automate = std::make_unique<AutomateAcycliqueMin>(
            UniChemin(std::string(QUORVEL_BENCH_AUTOMATE_FR), UniChaine::kCodageUTF8));
        d->matrices = ChargeMatricesCout(UniChemin(std::string(QUORVEL_BENCH_STAGE) + "/LingFR/MatricesCout.FR.qmc",
                                                   UniChaine::kCodageUTF8));
        gMatrices = &d->matrices;

        std::ifstream liste("/usr/share/dict/french");
        std::vector<std::u16string> mots;
        for (std::string ligne; std::getline(liste, ligne);) {
            std::u16string const mot(ChaineN(ligne, ChaineN::kCodageUTF8).Prete());
            // Lower-case words of letters only, long enough to carry an error.
            if (mot.size() >= 4 && std::all_of(mot.begin(), mot.end(), [](char16_t c) {
                    return UniCaractere::EstLettre(c) && UniCaractere::Minuscule(c) == c;
                }))
                mots.push_back(mot);
        }
        std::mt19937 alea(kGraine);
        while (d->cas.size() < kNbEchantillon && !mots.empty()) {
            std::u16string const &mot = mots[alea() % mots.size()];
            std::u16string const fautif = Estropie(mot, alea);
            // A misspelling that is itself a word is no unknown word.
            if (fautif.empty() || d->automate->AuMoinsUneFormePour(ChaineN(fautif)))
                continue;
            uint8_t const budget = static_cast<uint8_t>(
                std::min(lex::NombreErreurMaxSelonChaine(fautif.size(), eLangue::Francais), 255u));
            d->cas.push_back({ChaineN(mot), ChaineN(fautif), budget});
        }
        return d;
    }();
    return *d;
}

// Whether the original is among the first results, the cheapest first.
bool Retrouve(AutomateAcycliqueMin::ListeFormes &formes, ChaineN const &original)
{
    std::stable_sort(formes.begin(), formes.end(), [](auto const &a, auto const &b) {
        return a.cout != b.cout ? a.cout < b.cout : a.nbRecuperations < b.nbRecuperations;
    });
    std::size_t const n = std::min(formes.size(), kPremiersResultats);
    for (std::size_t i = 0; i < n; ++i)
        if (formes[i].forme.Prete() == original.Prete())
            return true;
    return false;
}

// The ratio of the recovering searches (contender 1) to the reference, their
// rate alone on the wall clock, the share that finds the original and the
// number of results.
void Compteurs(benchmark::State &etat, bancs::MesureAlternee<2> &mesure, uint64_t essais, uint64_t retrouves,
               uint64_t resultats, double secondesRecuperation)
{
    mesure.Ratio(etat, 1, "recuperation_sur_exacte");
    auto const part = [&](uint64_t n) { return essais != 0 ? static_cast<double>(n) / static_cast<double>(essais) : 0; };
    etat.counters["recuperations_par_s"] =
        secondesRecuperation > 0 ? static_cast<double>(essais) / secondesRecuperation : 0;
    etat.counters["part_retrouvee"] = part(retrouves);
    etat.counters["resultats_moyens"] = part(resultats);
}

void BM_RecuperationContreRechercheExacte(benchmark::State &etat)
{
    Donnees &d = LesDonnees();
    if (d.cas.size() < kNbEchantillon) {
        etat.SkipWithError("/usr/share/dict/french is missing or too short: install wfrench");
        return;
    }
    bancs::MesureAlternee<2> mesure;
    uint64_t retrouves = 0, essais = 0, resultats = 0;
    double secondesRecuperation = 0;
    for (auto _ : etat) {
        mesure.Tour(
            [&] {
                for (Cas const &c : d.cas) {
                    AutomateAcycliqueMin::ListeFormes formes;
                    d.automate->FormesPour(c.original, formes);
                    benchmark::DoNotOptimize(formes.data());
                }
            },
            [&] {
                for (Cas const &c : d.cas) {
                    AutomateAcycliqueMin::ListeFormes formes;
                    nbk::OptionRechercheAutomate o;
                    o.parametre = c.budget;
                    d.automate->FormesPour(c.fautif, formes, o, RecuperationFR);
                    resultats += formes.size();
                    retrouves += Retrouve(formes, c.original) ? 1 : 0;
                    ++essais;
                }
            });
        secondesRecuperation += mesure.DernierReel(1);
    }
    Compteurs(etat, mesure, essais, retrouves, resultats, secondesRecuperation);
    etat.counters["mots_echantillon"] = static_cast<double>(d.cas.size());
}
BENCHMARK(BM_RecuperationContreRechercheExacte)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// ---- Through the search manager ----

struct Gestionnaire {
    QTemporaryDir dossier;
    std::shared_ptr<fixture::RechercheDicoFixture> recherche;
    bancs::ContexteRecherche contexte;
};

Gestionnaire &LeGestionnaire()
{
    static Gestionnaire *const g = [] {
        auto *g = new Gestionnaire;
        lexique::EcrivainLexique ecrivain("fr");
        std::ifstream liste("/usr/share/dict/french");
        for (std::string ligne; std::getline(liste, ligne);) {
            if (ligne.empty())
                continue;
            lexique::EntreeLexique e;
            e.forme = std::u16string(ChaineN(ligne, ChaineN::kCodageUTF8).Prete());
            e.lemme = e.forme;
            ecrivain.Ajoute(e);
        }
        QString const chemin = g->dossier.path() + "/lexique.fr.qlx";
        ecrivain.EcrisFichier(chemin);
        g->recherche = std::make_shared<fixture::RechercheDicoFixture>(UniChemin(chemin), eLangue::Francais);
        g->contexte.gestionnaire.Ajoute(g->recherche);
        return g;
    }();
    return *g;
}

void BM_RecuperationParGestionnaireContreRechercheExacte(benchmark::State &etat)
{
    Donnees &d = LesDonnees();
    Gestionnaire &g = LeGestionnaire();
    if (d.cas.size() < kNbEchantillon) {
        etat.SkipWithError("/usr/share/dict/french is missing or too short: install wfrench");
        return;
    }
    rdico::GestionnaireRechercheDico &gestionnaire = g.contexte.gestionnaire;
    rdico::InterfaceRechercheDico::TableOptions exactes;
    rdico::InterfaceRechercheDico::TableOptions recuperation;
    recuperation[rdico::AvecRecuperation] = 1;
    recuperation[rdico::MaxMotsATrouver] = kPremiersResultats;
    bancs::MesureAlternee<2> mesure;
    uint64_t retrouves = 0, essais = 0, resultats = 0, exactesTrouvees = 0;
    double secondesRecuperation = 0;
    for (auto _ : etat) {
        mesure.Tour(
            [&] {
                for (Cas const &c : d.cas) {
                    rdico::ListeInfoFormes formes;
                    gestionnaire.Cherche(c.original, exactes, formes, eLangue::Francais);
                    exactesTrouvees += formes.EstVide() ? 0 : 1;
                    benchmark::DoNotOptimize(formes.Donnees());
                }
            },
            [&] {
                for (Cas const &c : d.cas) {
                    rdico::ListeInfoFormes formes;
                    gestionnaire.Cherche(c.fautif, recuperation, formes, eLangue::Francais);
                    resultats += formes.Taille();
                    bool trouve = false;
                    for (std::size_t i = 0; i < formes.Taille() && !trouve; ++i)
                        trouve = formes[i]->DonneChaine().Prete() == c.original.Prete();
                    retrouves += trouve ? 1 : 0;
                    ++essais;
                }
            });
        secondesRecuperation += mesure.DernierReel(1);
    }
    Compteurs(etat, mesure, essais, retrouves, resultats, secondesRecuperation);
    // The reference must find every original: else it measures misses.
    etat.counters["part_exactes_trouvees"] =
        static_cast<double>(exactesTrouvees) / static_cast<double>(std::max<uint64_t>(1, etat.iterations() * d.cas.size()));
}
BENCHMARK(BM_RecuperationParGestionnaireContreRechercheExacte)->Unit(benchmark::kMillisecond)->MinTime(3.0);

} // namespace

BENCHMARK_MAIN();
