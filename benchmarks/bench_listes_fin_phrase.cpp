// The word lists of sentence cutting, looked up as the sentence-boundary test
// does: each query word in every list, beside a std::unordered_set<std::u16string>
// of the same words per list (the word lower-cased first, into a reused buffer,
// where the list is lower-cased), in the same run. The queries are every entry
// of every list as written, capitalised and in capitals, and the words of a
// French and English text (mostly misses). Each benchmark counts the memory
// allocations made during its timed loop; the list look-up must make none.
// The ratio of the lists' time to the sets' is printed after the runs.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <unordered_set>
#include <vector>

#include "libcorekit/strings/UniCaractere.h"
#include "libparlance/text/ListesFinDePhrase.h"
#include "RapportTemps.h"

namespace {

// Runs each query against each of the lists, once through ListeMotsFinDePhrase and once through
// hash sets built from the same entries. The queries and sets are function-local statics, built on
// first use before the timed loop. The replaced operator new counts allocations for the whole
// program in gAllocations, and each benchmark reads that counter just before and after its loop to
// report allocations per look-up.
std::atomic<uint64_t> gAllocations{0};

} // namespace

// Replaces the global operator, so allocations made by the standard library and by the benchmark
// library are counted too; the default array form calls this one. Relaxed order is enough because
// only the total matters. A size of zero asks for one byte, since malloc(0) may return null, which
// would be taken here for a failure.
void *operator new(std::size_t n)
{
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void *p = std::malloc(n ? n : 1))
        return p;
    throw std::bad_alloc();
}
// Memory now comes from malloc, so both forms of delete have to give it back with free.
void operator delete(void *p) noexcept
{
    std::free(p);
}
void operator delete(void *p, std::size_t) noexcept
{
    std::free(p);
}

namespace {

using finphrase::ListeMotsFinDePhrase;

ListeMotsFinDePhrase const *const kListes[] = {
    &finphrase::kAbreviationsPointFinal,
    &finphrase::kTitresEtAbreviations,
    &finphrase::kAbreviationSuccursale,
    &finphrase::kSuffixesNomsEtSocietes,
    &finphrase::kAbreviationVs,
    &finphrase::kEtCetera,
    &finphrase::kAbreviationsSuiviesDUnNombre,
    &finphrase::kAbreviationsReferences,
    &finphrase::kSymbolesJoursEtMois,
    &finphrase::kNomsNumerotation,
    &finphrase::kNomsIntertitres,
    &finphrase::kMotsDebutPhrase,
    &finphrase::kMotsFonction,
    &finphrase::kConjonctions,
    &finphrase::kMotsFonctionEtConjonctionsFrancais,
    &finphrase::kInterjections,
    &finphrase::kPronomsComplements,
    &finphrase::kPronomsSujets,
    &finphrase::kDomainesInternet,
    &finphrase::kChampsEnTete,
    &finphrase::kPrefixesObjetCourriel,
    &finphrase::kNomsHonorifiques,
    &finphrase::kFinsContractionsAnglaises,
    &finphrase::kMarqueursEre,
};

char16_t const kTexte[] =
    u"Le correcteur relit le texte phrase par phrase : il repère les fautes d’accord, les homophones et les "
    u"anglicismes, puis propose une réécriture plus élégante. Voir p. 12 du livre et le chap. IV, art. 3 de la "
    u"convention ; M. Dupont est venu avec Mme Martin vers 12 h. Quoi ? dit-il. Ah ! quelle joie. The report of "
    u"the committee was sent on Monday, December 3, to Dr. Smith and Prof. Jones, Jr. of Acme Corp. Subject: "
    u"meeting on the sub-paragraphs of section 4, etc. Regards, Paul. Objet : réunion du conseil, sans frais.";

std::vector<std::u16string> const &Requetes()
{
    static std::vector<std::u16string> const requetes = [] {
        std::vector<std::u16string> r;
        // Each entry gives three queries: an entry "dr" would give "dr", "Dr" and "DR". Repeats
        // are kept, so an entry already in capitals is asked three times. Both benchmarks use this
        // same vector.
        for (ListeMotsFinDePhrase const *l : kListes)
            for (std::size_t i = 0; i < l->NbEntrees(); ++i) {
                std::u16string e(l->Entree(i));
                r.push_back(e);
                std::u16string maj = e;
                maj[0] = UniCaractere::Majuscule(maj[0]);
                r.push_back(maj);
                for (char16_t &c : maj)
                    c = UniCaractere::Majuscule(c);
                r.push_back(maj);
            }
        std::u16string_view t(kTexte);
        std::size_t debut = 0;
        // Splits at plain spaces only, so punctuation stays on the word: "Voir p. 12" gives
        // "Voir", "p." and "12". Two spaces in a row would give an empty piece, which is dropped.
        while (debut < t.size()) {
            std::size_t fin = debut;
            while (fin < t.size() && t[fin] != u' ')
                ++fin;
            if (fin > debut)
                r.emplace_back(t.substr(debut, fin - debut));
            debut = fin + 1;
        }
        return r;
    }();
    return requetes;
}

// One reference set, with the flag telling whether a query must be lower-cased before it is looked
// up there.
struct Ensemble {
    std::unordered_set<std::u16string> mots;
    bool minuscules;
};

std::vector<Ensemble> const &Ensembles()
{
    static std::vector<Ensemble> const ensembles = [] {
        std::vector<Ensemble> e;
        for (ListeMotsFinDePhrase const *l : kListes) {
            Ensemble s;
            s.minuscules = l->EstEnMinuscules();
            for (std::size_t i = 0; i < l->NbEntrees(); ++i)
                s.mots.emplace(l->Entree(i));
            e.push_back(std::move(s));
        }
        return e;
    }();
    return ensembles;
}

void BM_ListesFinDePhrase(benchmark::State &state)
{
    // Fetched before the counter is read, so that building the queries on the first call is not
    // counted as allocations of the look-up.
    std::vector<std::u16string> const &requetes = Requetes();
    uint64_t trouves = 0;
    uint64_t const avant = gAllocations.load();
    for (auto _ : state) {
        for (std::u16string const &r : requetes)
            for (ListeMotsFinDePhrase const *l : kListes)
                trouves += l->Contient(r.data(), r.size());
        // Makes the sum count as used, so the compiler cannot drop the look-ups.
        benchmark::DoNotOptimize(trouves);
    }
    uint64_t const allocations = gAllocations.load() - avant;
    // One iteration is a full pass: 1,000 queries over the 24 lists would be 24,000 look-ups.
    uint64_t const recherches = uint64_t(state.iterations()) * requetes.size() * std::size(kListes);
    state.SetItemsProcessed(static_cast<int64_t>(recherches));
    state.counters["allocs/lookup"] = double(allocations) / double(recherches);
}

void BM_UnorderedSet(benchmark::State &state)
{
    std::vector<std::u16string> const &requetes = Requetes();
    std::vector<Ensemble> const &ensembles = Ensembles();
    std::u16string tampon;
    // Reserved outside the loop and before the counter is read: queries of up to 64 code units are
    // then copied without allocating.
    tampon.reserve(64);
    uint64_t trouves = 0;
    uint64_t const avant = gAllocations.load();
    for (auto _ : state) {
        for (std::u16string const &r : requetes)
            for (Ensemble const &e : ensembles) {
                // Copied again for each set, because lower-casing changes the buffer and the next
                // set may need the word as written.
                tampon.assign(r);
                if (e.minuscules)
                    for (char16_t &c : tampon)
                        c = UniCaractere::Minuscule(c);
                trouves += e.mots.count(tampon);
            }
        benchmark::DoNotOptimize(trouves);
    }
    uint64_t const allocations = gAllocations.load() - avant;
    uint64_t const recherches = uint64_t(state.iterations()) * requetes.size() * ensembles.size();
    state.SetItemsProcessed(static_cast<int64_t>(recherches));
    state.counters["allocs/lookup"] = double(allocations) / double(recherches);
}

BENCHMARK(BM_ListesFinDePhrase)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UnorderedSet)->Unit(benchmark::kMicrosecond);

// Printed after the usual table: the lists' time over the sets'.
void AfficheRatios(bancs::RapportTemps const &t)
{
    auto a = t.Temps("BM_ListesFinDePhrase");
    auto b = t.Temps("BM_UnorderedSet");
    // Both benchmarks make the same number of look-ups per iteration, so the ratio of their
    // iteration times is also the ratio per look-up.
    if (a && b && *b > 0)
        std::printf("word lists / unordered_set<u16string> (time per look-up) = %.2f\n", *a / *b);
}

} // namespace

int main(int argc, char **argv)
{
    return bancs::LanceBancs(argc, argv, bancs::Horloge::Reelle, AfficheRatios);
}
