// Word look-ups through the lexical interface beside the automaton's own searches
// of the same words, in the same run. A fixture-style French module holds Debian's
// wfrench list as a lexicon (every word its own lemma) behind the fixture's
// main-dictionary search; one personal context owns the search manager.
//
// Measured: exact look-ups (DonneListeMotsSansRecuperation) against the
// automaton's exact search of the same words, and search-as-you-type suggestions
// (DonnePropositions, the preset of the search field) against the automaton's
// prefix search of the same typed texts, once bounded to the same number of words
// and once unbounded: to rank suggestions the dictionary walks every form with the
// prefix, so the second ratio says what the interface adds (options, form
// records, word results, ordering, pseudo entries) and the first what the whole
// costs against the cheapest possible answer.

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "libcorekit/foundation/FileOperations.h"
#include "libcorekit/lexicon/AutomateAcycliqueMin.h"
#include "libcorekit/settings/DLocale.h"
#include "libcorekit/settings/Localisation.h"
#include "libcorekit/strings/ChaineN.h"
#include "libparlance/lexical/InterfaceRovavoImpl.h"
#include "libparlance/lexical/MotResultat.h"
#include "libparlance/personal/PrefsLing.h"
#include "libparlance/searchcriteria/CritereRechercheAvancee.h"
#include "libparlance/text/GestionnaireRechercheDico.h"
#include "libparlance/tests/fixture/InterfaceRovavoFixture.h"
#include "libparlance/tests/fixture/RechercheDicoFixture.h"
#include "modules/common/lexique/EcrivainLexique.h"
#include "ContexteRecherche.h"
#include "RapportTemps.h"

namespace {

using nbk::AutomateAcycliqueMin;
using nbk::ChaineN;

constexpr std::size_t kNbMots = 5000;
constexpr uint64_t kMaxPropositions = 10;

struct Donnees {
    QTemporaryDir dossier;
    std::shared_ptr<fixture::RechercheDicoFixture> recherche;
    bancs::ContexteRecherche contexte;
    std::unique_ptr<fixture::InterfaceRovavoFixtureFR> interface;
    std::vector<UniChaine> mots;     // stored words, in random order
    std::vector<ChaineN> motsN;
    std::vector<UniChaine> frappes;  // typed beginnings of the same words (2 to 5 letters)
    std::vector<ChaineN> frappesN;
    std::size_t nbListe = 0;
};

Donnees &LesDonnees()
{
    static Donnees *const d = [] {
        auto *d = new Donnees;
        std::ifstream liste("/usr/share/dict/french");
        if (!liste) {
            std::cerr << "/usr/share/dict/french is missing: install wfrench\n";
            std::exit(1);
        }
        lexique::EcrivainLexique ecrivain("fr");
        std::vector<std::u16string> tous;
        std::string ligne;
        while (std::getline(liste, ligne)) {
            if (ligne.empty())
                continue;
            std::u16string const mot = QString::fromUtf8(ligne.data(), static_cast<int>(ligne.size())).toStdU16String();
            lexique::EntreeLexique e;
            e.forme = mot;
            e.lemme = mot;
            ecrivain.Ajoute(e);
            tous.push_back(mot);
        }
        d->nbListe = tous.size();
        QString const chemin = d->dossier.path() + "/lexique.fr.qlx";
        ecrivain.EcrisFichier(chemin);
        d->recherche = std::make_shared<fixture::RechercheDicoFixture>(UniChemin(chemin), eLangue::Francais);
        d->contexte.gestionnaire.Ajoute(d->recherche);
        d->interface = std::make_unique<fixture::InterfaceRovavoFixtureFR>(d->contexte, nullptr);

        std::mt19937 gen(42);
        std::shuffle(tous.begin(), tous.end(), gen);
        for (std::size_t i = 0; i < kNbMots && i < tous.size(); ++i) {
            d->mots.emplace_back(tous[i]);
            d->motsN.emplace_back(std::u16string_view(tous[i]));
            std::size_t const n = std::min<std::size_t>(tous[i].size(), 2 + gen() % 4);
            std::u16string const debut = tous[i].substr(0, n);
            d->frappes.emplace_back(debut);
            d->frappesN.emplace_back(std::u16string_view(debut));
        }
        return d;
    }();
    return *d;
}

void Compteurs(benchmark::State &etat, std::size_t n)
{
    etat.counters["mots_lexique"] = static_cast<double>(LesDonnees().nbListe);
    etat.counters["recherches_par_s"] =
        benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate);
}

void BM_InterfaceExacte(benchmark::State &etat)
{
    Donnees &d = LesDonnees();
    uint64_t trouves = 0;
    for (auto _ : etat) {
        for (UniChaine const &m : d.mots) {
            std::list<InterfaceRovavo_MotResultat *> liste;
            d.interface->DonneListeMotsSansRecuperation(m, liste, false, true, true, false, false, 2);
            trouves += liste.size();
            for (auto *r : liste)
                delete r;
        }
    }
    benchmark::DoNotOptimize(trouves);
    Compteurs(etat, d.mots.size());
}
BENCHMARK(BM_InterfaceExacte)->Unit(benchmark::kMillisecond);

void BM_AutomateExacte(benchmark::State &etat)
{
    Donnees &d = LesDonnees();
    AutomateAcycliqueMin const &automate = d.recherche->Lexique().AutomateFormes();
    AutomateAcycliqueMin::OptionRecherche o;
    o.drapeaux = 4 | 8; // case and variants, as the exact look-up asks
    uint64_t trouves = 0;
    for (auto _ : etat) {
        for (ChaineN const &m : d.motsN) {
            AutomateAcycliqueMin::ListeFormes formes;
            automate.FormesPour(m, formes, o);
            trouves += formes.size();
        }
    }
    benchmark::DoNotOptimize(trouves);
    Compteurs(etat, d.motsN.size());
}
BENCHMARK(BM_AutomateExacte)->Unit(benchmark::kMillisecond);

void BM_InterfacePropositions(benchmark::State &etat)
{
    Donnees &d = LesDonnees();
    nbk::FileOperations &file = *nbk::FileOperations::GlobaleDeDefaut();
    uint64_t trouves = 0;
    for (auto _ : etat) {
        for (UniChaine const &t : d.frappes) {
            InterfaceRovavo::OptionProposition o = InterfaceRovavo::DonneOptionsPropositionRechercheALaFrappe(
                CritereRechercheAvancee::kCorrespond, eLangue::Francais, t);
            std::list<InterfaceRovavo_MotResultat *> liste;
            d.interface->DonnePropositions(t, std::move(o), liste, nullptr, file);
            trouves += liste.size();
            for (auto *r : liste)
                delete r;
        }
    }
    benchmark::DoNotOptimize(trouves);
    Compteurs(etat, d.frappes.size());
}
BENCHMARK(BM_InterfacePropositions)->Unit(benchmark::kMillisecond);

void BM_AutomatePrefixe(benchmark::State &etat)
{
    Donnees &d = LesDonnees();
    AutomateAcycliqueMin const &automate = d.recherche->Lexique().AutomateFormes();
    AutomateAcycliqueMin::OptionRecherche o;
    o.drapeaux = 2 | 4 | 8; // accents, case and variants, as the suggestions ask
    uint64_t trouves = 0;
    for (auto _ : etat) {
        for (ChaineN const &t : d.frappesN) {
            AutomateAcycliqueMin::ListeFormes formes;
            automate.FormesCommencant(t, formes, o, kMaxPropositions);
            trouves += formes.size();
        }
    }
    benchmark::DoNotOptimize(trouves);
    Compteurs(etat, d.frappesN.size());
}
BENCHMARK(BM_AutomatePrefixe)->Unit(benchmark::kMillisecond);

// Every form that begins with the typed text: what a dictionary must walk before
// the suggestions can be ranked, since its filters may drop any of them and the
// best are not the first in alphabetical order.
void BM_AutomatePrefixeComplet(benchmark::State &etat)
{
    Donnees &d = LesDonnees();
    AutomateAcycliqueMin const &automate = d.recherche->Lexique().AutomateFormes();
    AutomateAcycliqueMin::OptionRecherche o;
    o.drapeaux = 2 | 4 | 8;
    uint64_t trouves = 0;
    for (auto _ : etat) {
        for (ChaineN const &t : d.frappesN) {
            AutomateAcycliqueMin::ListeFormes formes;
            automate.FormesCommencant(t, formes, o);
            trouves += formes.size();
        }
    }
    benchmark::DoNotOptimize(trouves);
    Compteurs(etat, d.frappesN.size());
    etat.counters["formes_par_frappe"] =
        static_cast<double>(trouves) / static_cast<double>(etat.iterations() * d.frappesN.size());
}
BENCHMARK(BM_AutomatePrefixeComplet)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    int const retour = bancs::LanceBancs(argc, argv, bancs::Horloge::Reelle, [](bancs::RapportTemps const &r) {
        auto ratio = [&](char const *a, char const *b, char const *libelle) {
            auto const ta = r.Temps(a), tb = r.Temps(b);
            if (ta && tb && *tb > 0)
                std::printf("%s = %.2f\n", libelle, *ta / *tb);
        };
        ratio("BM_InterfaceExacte", "BM_AutomateExacte",
              "exact look-up through the lexical interface / automaton exact search (time for the same words)");
        ratio("BM_InterfacePropositions", "BM_AutomatePrefixe",
              "search-as-you-type suggestions / automaton prefix search bounded to the same count (time for the same typed texts)");
        ratio("BM_InterfacePropositions", "BM_AutomatePrefixeComplet",
              "search-as-you-type suggestions / automaton search of every form with the prefix (time for the same typed texts)");
    });
    nbk::FileOperations::LibereTout();
    return retour;
}
