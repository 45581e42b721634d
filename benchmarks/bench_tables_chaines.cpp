// String tables built from Debian's French word list (wfrench), beside a
// reference in the same run: a std::set<std::u16string> of the same keys.
// Each ratio benchmark times the table and the set on the same words in each
// iteration and reports table time / set time:
// - exact look-ups with FormesPour (no option), 20,000 stored words and
//   20,000 absent ones, against std::set::count;
// - prefix searches with FormesCommencant on 2,000 four-letter prefixes,
//   against lower_bound and a walk over the keys that begin with the prefix;
// - look-ups in the stored bytes (TableChaineSurDisqueNoyau::Possede) on the
//   same 40,000 words, against std::set::count;
// - anagram searches (no reference: searches per second only).
// The stored size is reported beside the plain UTF-8 list (one word a line).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <memory>
#include <random>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "libcorekit/foundation/TamponMemoire.h"
#include "libcorekit/lexicon/TableChaineNoyau.h"
#include "libcorekit/lexicon/TableChaineSurDisque.h"

namespace {

using nbk::ChaineN;
using nbk::TableChaineNoyau;

// A table whose keys own nothing; its searches count what they find.
class NoeudSansDonnee : public TableChaineNoyau::Noeud {
public:
    NoeudSansDonnee() = default;
    explicit NoeudSansDonnee(ChaineN cars) : Noeud(std::move(cars)) {}
    void VideDonnees() override {}
    void CopieDonnees(Noeud const &) override {}
    ChaineN RepresentationDonnees() const override { return ChaineN(); }
    Noeud *NouveauNoeudVide() const override { return new NoeudSansDonnee(); }
    void LisDonnees(nbk::FluxEntree &) override {}
    // Writes no byte, as LisDonnees reads none, and returns the stream's unchanged position. The
    // two must stay in step: a byte written here would be left unread.
    uint64_t EcrisDonnees(nbk::FluxSortie &flux) const override { return flux.DonnePosition(); }
};

// The void pointer that a search hands to these overrides is taken for a uint64_t counter, so
// callers must pass the address of one. The callbacks only increment it, which lets successive
// searches add up in the same variable.
class TableCompteur : public TableChaineNoyau {
public:
    TableCompteur() { Vide(); }
    void Ajoute(ChaineN const &clef) { TrouveEmplacementEtInsere(clef); }
    // A maximum of zero means no limit. With a maximum of 3, the answer turns true once the
    // counter has reached 3.
    bool ListePleine(uint64_t maximum, void *donnees) const override
    {
        return maximum != 0 && *static_cast<uint64_t *>(donnees) >= maximum;
    }
    void AjouteForme(char16_t const *, uint64_t, uint16_t, uint16_t, Noeud const *, void *donnees) const override
    {
        ++*static_cast<uint64_t *>(donnees);
    }
    void AjouteFormeProbabiliste(char16_t const *, uint64_t, nbk::ProbabiliteTransformation::TRd const *, uint64_t,
                                 double, uint64_t, Noeud const *, void *donnees) const override
    {
        ++*static_cast<uint64_t *>(donnees);
    }
    Noeud *NouveauNoeud(ChaineN const &cars) const override { return new NoeudSansDonnee(cars); }
    // Far below any probability or its logarithm, so in practice the threshold is no bar to a
    // form.
    double SeuilProbabilite(uint64_t, void *) const override { return -1e300; }
};

// The vectors ending in N repeat the u16string vectors in the same order, converted beforehand so
// that the conversion stays out of the timings. octets is declared before surDisque, which is
// built on its address, and is therefore destroyed after it.
struct Donnees {
    std::vector<std::u16string> mots;
    std::vector<std::u16string> cherches; // 20,000 stored words, then 20,000 absent ones
    std::vector<ChaineN> cherchesN;
    std::vector<std::u16string> prefixes;
    std::vector<ChaineN> prefixesN;
    std::vector<ChaineN> anagrammes;
    std::unique_ptr<TableCompteur> table;
    std::unique_ptr<nbk::TamponMemoire> octets;
    std::unique_ptr<nbk::TableChaineSurDisqueNoyau> surDisque;
    std::set<std::u16string> ensemble;
    uint64_t tailleTexte = 0;
};

// Built on the first call and shared by the benchmarks, which call it before their timed loop so
// that loading the list is not measured.
Donnees const &LesDonnees()
{
    static Donnees const d = [] {
        Donnees d;
        std::ifstream f("/usr/share/dict/french");
        std::string ligne;
        while (std::getline(f, ligne)) {
            // An empty line would give an empty key, and the random position drawn below modulo
            // the word's length would divide by zero.
            if (ligne.empty())
                continue;
            // Counts UTF-8 bytes plus the newline that getline removed: "été" takes 5 bytes and
            // counts for 6.
            d.tailleTexte += ligne.size() + 1;
            ChaineN const mot(ligne, ChaineN::kCodageUTF8);
            d.mots.emplace_back(mot.Prete());
        }
        if (d.mots.empty())
            throw std::runtime_error("no word list at /usr/share/dict/french (package wfrench)");
        d.table = std::make_unique<TableCompteur>();
        for (auto const &m : d.mots)
            d.table->Ajoute(ChaineN(std::u16string_view(m)));
        d.ensemble.insert(d.mots.begin(), d.mots.end());

        std::mt19937 gen(42);
        // The shuffled copy is cut into separate slices: words 0 to 19,999 are looked up as they
        // are, the next 20,000 are altered, and the anagrams start at 40,000. The list must
        // therefore hold at least 42,000 words, and more to make up for the long ones passed over.
        std::vector<std::u16string> melange = d.mots;
        std::shuffle(melange.begin(), melange.end(), gen);
        d.cherches.assign(melange.begin(), melange.begin() + 20000);
        for (std::size_t i = 0; i < 20000; ++i) {
            std::u16string m = melange[20000 + i];
            // One character becomes a digit and the rest of the word stays, so an absent key
            // shares its beginning with a real one: "maison" may become "mai7on".
            m[gen() % m.size()] = u'0' + char16_t(gen() % 10);
            d.cherches.push_back(std::move(m));
        }
        for (auto const &m : d.cherches)
            d.cherchesN.emplace_back(std::u16string_view(m));
        // Words under four characters are passed over, so i may go beyond 2,000. Each prefix comes
        // from a stored word and has at least that word to find; two words such as "maison" and
        // "maisonnette" both give "mais", which is then searched twice on both sides.
        for (std::size_t i = 0; d.prefixes.size() < 2000; ++i)
            if (melange[i].size() >= 4)
                d.prefixes.push_back(melange[i].substr(0, 4));
        for (auto const &p : d.prefixes)
            d.prefixesN.emplace_back(std::u16string_view(p));
        // Only words of at most ten characters are kept. The letters are shuffled but the source
        // word is in the table, so it is itself an anagram to be found.
        for (std::size_t i = 0; d.anagrammes.size() < 2000; ++i) {
            std::u16string m = melange[40000 + i];
            if (m.size() > 10)
                continue;
            std::shuffle(m.begin(), m.end(), gen);
            d.anagrammes.emplace_back(std::u16string_view(m));
        }

        d.octets = std::make_unique<nbk::TamponMemoire>(1 << 20);
        nbk::Serialiseur<TableChaineNoyau>::Ecris(*d.octets, *d.table);
        // The table was written first in a new buffer, hence offset 0. Returning d moves the
        // unique_ptr members but not the objects they own, so the buffer's address given here
        // stays valid.
        d.surDisque = std::make_unique<nbk::TableChaineSurDisqueNoyau>(d.octets.get(), 0);
        return d;
    }();
    return d;
}

// FormesPour reports through AjouteForme, which increments trouves; the total over all the words
// is what Rapport compares with the set's count.
uint64_t ExactTable(Donnees const &d)
{
    uint64_t trouves = 0;
    for (ChaineN const &m : d.cherchesN)
        d.table->FormesPour(m, {}, 0, &trouves);
    return trouves;
}

uint64_t ExactEnsemble(Donnees const &d)
{
    uint64_t trouves = 0;
    for (auto const &m : d.cherches)
        trouves += d.ensemble.count(m);
    return trouves;
}

uint64_t SurDisque(Donnees const &d)
{
    uint64_t trouves = 0;
    for (ChaineN const &m : d.cherchesN)
        trouves += d.surDisque->Possede(m) ? 1 : 0;
    return trouves;
}

uint64_t PrefixesTable(Donnees const &d)
{
    uint64_t trouves = 0;
    for (ChaineN const &p : d.prefixesN)
        d.table->FormesCommencant(p, {}, 0, &trouves);
    return trouves;
}

// In a sorted set the keys that share a prefix are contiguous. lower_bound finds the first key not
// below the prefix and the walk stops at the first one that does not begin with it: for "mais" it
// passes "maison" and stops at "majeur". A key shorter than the prefix compares unequal.
uint64_t PrefixesEnsemble(Donnees const &d)
{
    uint64_t trouves = 0;
    for (auto const &p : d.prefixes)
        for (auto it = d.ensemble.lower_bound(p); it != d.ensemble.end() && it->compare(0, p.size(), p) == 0; ++it)
            ++trouves;
    return trouves;
}

// Times both callables back to back in each iteration, so that a slow spell of the machine weighs
// on both. They must return the same count for the same searches, and nbRecherches is the number
// of searches in one call.
template <typename A, typename B>
void Rapport(benchmark::State &etat, A &&table, B &&ensemble, std::size_t nbRecherches)
{
    using Horloge = std::chrono::steady_clock;
    double tempsTable = 0, tempsEnsemble = 0;
    uint64_t resultatsTable = 0, resultatsEnsemble = 0;
    for (auto _ : etat) {
        auto const t0 = Horloge::now();
        resultatsTable = table();
        auto const t1 = Horloge::now();
        resultatsEnsemble = ensemble();
        auto const t2 = Horloge::now();
        // Both results are consumed after the last clock reading, which keeps the searches from
        // being optimised away without adding to either time.
        benchmark::DoNotOptimize(resultatsTable);
        benchmark::DoNotOptimize(resultatsEnsemble);
        tempsTable += std::chrono::duration<double>(t1 - t0).count();
        tempsEnsemble += std::chrono::duration<double>(t2 - t1).count();
    }
    // The counts of the last iteration are enough, as the data do not change between iterations.
    if (resultatsTable != resultatsEnsemble)
        etat.SkipWithError("the table and the set disagree");
    // Ten iterations over 40,000 words make 400,000 searches. A rapport_temps below 1 means that
    // the table is faster; the tests on zero avoid a division by a time too short to be measured.
    double const n = static_cast<double>(etat.iterations()) * static_cast<double>(nbRecherches);
    etat.counters["rapport_temps"] = tempsEnsemble > 0 ? tempsTable / tempsEnsemble : 0;
    etat.counters["table_par_s"] = tempsTable > 0 ? n / tempsTable : 0;
    etat.counters["ensemble_par_s"] = tempsEnsemble > 0 ? n / tempsEnsemble : 0;
    etat.counters["resultats"] = static_cast<double>(resultatsTable);
}

void BM_ExactFormesPourSurEnsemble(benchmark::State &etat)
{
    Donnees const &d = LesDonnees();
    Rapport(etat, [&] { return ExactTable(d); }, [&] { return ExactEnsemble(d); }, d.cherches.size());
}
BENCHMARK(BM_ExactFormesPourSurEnsemble)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PrefixesSurEnsemble(benchmark::State &etat)
{
    Donnees const &d = LesDonnees();
    Rapport(etat, [&] { return PrefixesTable(d); }, [&] { return PrefixesEnsemble(d); }, d.prefixes.size());
}
BENCHMARK(BM_PrefixesSurEnsemble)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SurDisqueSurEnsemble(benchmark::State &etat)
{
    Donnees const &d = LesDonnees();
    Rapport(etat, [&] { return SurDisque(d); }, [&] { return ExactEnsemble(d); }, d.cherches.size());
    etat.counters["octets_table"] = static_cast<double>(d.octets->Taille());
    etat.counters["octets_liste_utf8"] = static_cast<double>(d.tailleTexte);
    etat.counters["rapport_taille"] = static_cast<double>(d.octets->Taille()) / static_cast<double>(d.tailleTexte);
    etat.counters["clefs"] = static_cast<double>(d.table->Taille());
}
BENCHMARK(BM_SurDisqueSurEnsemble)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Anagrammes(benchmark::State &etat)
{
    Donnees const &d = LesDonnees();
    uint64_t trouves = 0;
    for (auto _ : etat) {
        // Reset in each iteration so that the reported count is that of one pass, not a sum that
        // grows with the number of iterations.
        trouves = 0;
        for (ChaineN const &m : d.anagrammes)
            d.table->FormesPourAnagrammes(m, {}, 0, &trouves);
        benchmark::DoNotOptimize(trouves);
    }
    // The library multiplies this value by the iterations and divides by the elapsed time: 2,000
    // searches over 10 iterations in 4 seconds give 5,000 per second.
    etat.counters["anagrammes_par_s"] =
        benchmark::Counter(static_cast<double>(d.anagrammes.size()), benchmark::Counter::kIsIterationInvariantRate);
    etat.counters["resultats"] = static_cast<double>(trouves);
}
BENCHMARK(BM_Anagrammes)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
