// The real word lists of Debian's wfrench and wamerican packages compiled into
// automata and searched, each beside a std::unordered_set<std::u16string> of the
// same words in the same run.
//
//   Compilation/<list>         compile + write the file: time, peak heap growth,
//                              bytes per word, file size against the plain list
//   ConstructionEnsemble/<list> the reference: filling the set, its peak heap
//   Exact/<list>/...           100,000 stored words and 100,000 absent ones
//   SansAccentNiCasse/<list>/... the same words written in capitals, with a
//                              capital initial or without accents, looked up
//                              ignoring accents and case; the reference set
//                              holds the words in small letters without
//                              accents and each query is folded the same way
//   .../rapport                both on the same queries in each iteration, in
//                              turns: automaton time / set time, on the wall
//                              clock and (_cpu) on the thread's CPU clock
//
// The lists are read from /usr/share/dict (QUORVEL_DICT_DIR to change it);
// a missing list is left out, and with none the program says so and exits 0.
// Peak heap is counted by the replaced global operator new of this program.

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <QFile>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <new>
#include <random>
#include <string>
#include <unordered_set>
#include <vector>

#include "libcorekit/foundation/TamponMemoire.h"
#include "libcorekit/lexicon/AutomateAcycliqueMin.h"
#include "libcorekit/lexicon/CompilateurAutomateAcycliqueMin.h"
#include "libcorekit/lexicon/ListeMotsTexte.h"

#include "MesureAlternee.h"

// ---- Counting allocator: bytes in use and their peak, over every thread ----

namespace {

// Both counters are constant-initialised, so they are ready for operator new calls made by static
// constructors before main. They are signed because frees are added as negative amounts.
std::atomic<int64_t> gEnCours{0};
std::atomic<int64_t> gPic{0};

void Compte(int64_t delta)
{
    // fetch_add returns the value before the change, so delta is added again to get the total
    // after it. Relaxed order is enough, since no other data is published through these counters.
    int64_t const maintenant = gEnCours.fetch_add(delta, std::memory_order_relaxed) + delta;
    int64_t pic = gPic.load(std::memory_order_relaxed);
    // Raises the peak without losing a higher one from another thread. With a peak of 100 and a
    // total of 120, if another thread stores 130 first, the exchange fails, reloads pic as 130,
    // and the loop ends because 120 is not above it.
    while (maintenant > pic && !gPic.compare_exchange_weak(pic, maintenant, std::memory_order_relaxed)) {
    }
}

void *Alloue(std::size_t n, std::size_t alignement = 0)
{
    // operator new must give a non-null pointer even for a size of 0, while malloc(0) may return
    // null.
    if (n == 0)
        n = 1;
    // aligned_alloc is given a size rounded up to a multiple of the alignment: 100 bytes at 64
    // become (100 + 63) / 64 * 64 = 128. The default of 0 and alignments that malloc already
    // provides take the second branch.
    void *p = alignement > alignof(std::max_align_t)
                  ? std::aligned_alloc(alignement, (n + alignement - 1) / alignement * alignement)
                  : std::malloc(n);
    if (!p)
        return nullptr;
    // Counts the block's usable size, not n, because Libere knows only the pointer. Both sides ask
    // the same question, so a block adds and removes the same amount.
    Compte(static_cast<int64_t>(malloc_usable_size(p)));
    return p;
}

void Libere(void *p)
{
    if (!p)
        return;
    // The size has to be read before free, after which the pointer may no longer be used.
    Compte(-static_cast<int64_t>(malloc_usable_size(p)));
    std::free(p);
}

// The throwing forms of operator new may not return null, so failure becomes std::bad_alloc here;
// the nothrow forms call Alloue directly and pass the null on.
void *AlloueOuLance(std::size_t n, std::size_t alignement = 0)
{
    void *p = Alloue(n, alignement);
    if (!p)
        throw std::bad_alloc();
    return p;
}

// The heap growth above what is in use when it is made.
class MesurePic {
public:
    // Takes the bytes in use as the base and lowers the shared peak to it. As there is one peak
    // for the whole program, making a second object while a first is still measuring would reset
    // the first one's peak.
    MesurePic() : base(gEnCours.load())
    {
        gPic.store(base);
    }
    // The peak stays after memory is freed, so this can be read once the work is done. A base of
    // 50 MiB and a peak of 80 give 30, whatever is in use by then.
    double Mio() const { return static_cast<double>(gPic.load() - base) / (1024.0 * 1024.0); }

private:
    int64_t base;
};

} // namespace

// The replaced forms share one pair of functions, so a block from any of these news can go to any
// of these deletes and the count stays balanced. Memory taken with plain malloc bypasses them and
// is absent from the peak.
void *operator new(std::size_t n) { return AlloueOuLance(n); }
void *operator new[](std::size_t n) { return AlloueOuLance(n); }
void *operator new(std::size_t n, std::nothrow_t const &) noexcept { return Alloue(n); }
void *operator new[](std::size_t n, std::nothrow_t const &) noexcept { return Alloue(n); }
void *operator new(std::size_t n, std::align_val_t a) { return AlloueOuLance(n, static_cast<std::size_t>(a)); }
void *operator new[](std::size_t n, std::align_val_t a) { return AlloueOuLance(n, static_cast<std::size_t>(a)); }
void operator delete(void *p) noexcept { Libere(p); }
void operator delete[](void *p) noexcept { Libere(p); }
void operator delete(void *p, std::size_t) noexcept { Libere(p); }
void operator delete[](void *p, std::size_t) noexcept { Libere(p); }
void operator delete(void *p, std::align_val_t) noexcept { Libere(p); }
void operator delete[](void *p, std::align_val_t) noexcept { Libere(p); }
void operator delete(void *p, std::size_t, std::align_val_t) noexcept { Libere(p); }
void operator delete[](void *p, std::size_t, std::align_val_t) noexcept { Libere(p); }

namespace {

using nbk::AutomateAcycliqueMin;
using nbk::ChaineN;

constexpr uint32_t kSansAccentNiCasse = ChaineN::kMalgrayAccent | ChaineN::kMalgrayCasse;
// An upper limit on the stored words drawn from a list. As many absent ones are added, so a long
// list gives 200,000 queries.
constexpr std::size_t kNbCherches = 100000;

// The two vectors run in parallel: the same index holds the same query, in the type each side
// takes. Preparing both beforehand keeps the conversion between string types out of the timings.
struct Recherches {
    std::vector<ChaineN> automate;      // what the automaton is asked
    std::vector<std::u16string> cles;   // what the set is asked, before any folding
};

struct Liste {
    std::string nom;
    std::string chemin;
    // Size of the plain word list as read from disk, the divisor for the compiled size.
    uint64_t tailleFichier = 0;
    nbk::ListeMotsTexte texte;
    std::vector<std::u16string> mots;
    // The automaton is given a raw pointer to this buffer. Members are destroyed in reverse order,
    // so keeping the buffer declared first makes it outlive the automaton.
    std::unique_ptr<nbk::TamponMemoire> tampon;
    std::unique_ptr<AutomateAcycliqueMin> automate;
    std::unordered_set<std::u16string> ensemble;
    // May hold fewer entries than mots, since words that differ only by case or accents fold to
    // one key: "côte" and "côté" both become "cote".
    std::unordered_set<std::u16string> ensemblePlie; // small letters, no accents
    Recherches exactes, pliees;
};

// Folds the stored keys at loading and the queries at search time. Both must go through this same
// function, or equal words would miss each other.
std::u16string Plie(std::u16string const &m)
{
    return std::u16string(ChaineN(std::u16string_view(m)).MinusculiseSansAccent().Prete());
}

nbk::ListeT<ChaineN> EnListe(std::vector<std::u16string> const &mots)
{
    nbk::ListeT<ChaineN> l(mots.empty() ? 1 : mots.size());
    for (auto const &m : mots)
        l.Ajoute(ChaineN(std::u16string_view(m)));
    return l;
}

// Makes a new list from the words each time, because the compiler is handed a temporary. The words
// in l stay as they are, so a list can be compiled again and again; the conversion is part of
// BM_Compilation's time and peak.
void Compile(Liste const &l, nbk::TamponMemoire &tampon)
{
    nbk::CompilateurAutomateAcycliqueMin compilateur(EnListe(l.mots));
    compilateur.FormeCompactay(tampon);
}

// Loads a list; false when it is absent or unreadable.
bool Charge(Liste &l)
{
    QFile f(QString::fromStdString(l.chemin));
    if (!f.open(QIODevice::ReadOnly))
        return false;
    QByteArray const octets = f.readAll();
    l.tailleFichier = static_cast<uint64_t>(octets.size());
    l.texte.Lis(octets.constData(), static_cast<uint64_t>(octets.size()));
    for (ChaineN const &m : l.texte.DonneMots())
        l.mots.emplace_back(m.Prete());
    l.tampon = std::make_unique<nbk::TamponMemoire>(1 << 20);
    Compile(l, *l.tampon);
    l.automate = std::make_unique<AutomateAcycliqueMin>(l.tampon.get(), 0);
    l.ensemble.insert(l.mots.begin(), l.mots.end());
    for (auto const &m : l.mots)
        l.ensemblePlie.insert(Plie(m));

    // A fixed seed, so repeated runs of the program search for the same words in the same order.
    std::mt19937 gen(42);
    std::vector<std::u16string> melange = l.mots;
    std::shuffle(melange.begin(), melange.end(), gen);
    // A list shorter than the limit is used whole. An empty one gives 0, and the loops below then
    // do nothing.
    std::size_t const n = std::min(kNbCherches, melange.size());
    std::vector<std::u16string> exactes(melange.begin(), melange.begin() + static_cast<std::ptrdiff_t>(n));
    // Absent words: stored words with one unit changed to a digit.
    for (std::size_t i = 0; i < n; ++i) {
        std::u16string m = melange[i];
        // Needs a word that is not empty, as the remainder is taken by its length. Position 2 and
        // digit 7 turn "maison" into "ma7son".
        m[gen() % m.size()] = static_cast<char16_t>(u'0' + gen() % 10);
        exactes.push_back(std::move(m));
    }
    for (std::size_t i = 0; i < exactes.size(); ++i) {
        l.exactes.cles.push_back(exactes[i]);
        l.exactes.automate.emplace_back(std::u16string_view(exactes[i]));
        ChaineN v{std::u16string_view(exactes[i])};
        // Spreads three ways of writing over the queries by index, so stored and absent words get
        // all of them. Of 200,000 queries, 66,667 are put in capitals, 66,667 get a capital
        // initial and 66,666 lose their accents.
        switch (i % 3) {
        case 0:
            v.Majusculise();
            break;
        case 1:
            v.MajusculisePremiereLettre();
            break;
        default:
            v.Desaccentue();
            break;
        }
        // The set's key is built before v is moved away on the next line; the other order would
        // read a moved-from string.
        l.pliees.cles.emplace_back(v.Prete());
        l.pliees.automate.push_back(std::move(v));
    }
    return true;
}

uint64_t ChercheAutomate(Liste const &l, Recherches const &r, uint32_t drapeaux)
{
    AutomateAcycliqueMin::OptionRecherche o;
    o.drapeaux = drapeaux;
    uint64_t trouves = 0;
    AutomateAcycliqueMin::ListeFormes formes;
    for (ChaineN const &m : r.automate) {
        // One result list serves every search, so it is emptied first; otherwise one hit would
        // make all later words look found.
        formes.clear();
        l.automate->FormesPour(m, formes, o);
        // Counts queries that matched, not forms. Ignoring accents, "cote" may bring back several
        // stored words but adds 1, as does count() on the set, which gives 0 or 1.
        trouves += formes.empty() ? 0 : 1;
    }
    return trouves;
}

uint64_t ChercheEnsemble(Liste const &l, Recherches const &r, bool plie)
{
    uint64_t trouves = 0;
    if (plie) {
        // The query is folded inside the measured loop on purpose: the automaton receives it
        // unfolded too, so each side pays for ignoring accents and case.
        for (auto const &m : r.cles)
            trouves += l.ensemblePlie.count(Plie(m));
    } else {
        for (auto const &m : r.cles)
            trouves += l.ensemble.count(m);
    }
    return trouves;
}

void ParSeconde(benchmark::State &etat, Recherches const &r, uint64_t trouves)
{
    // This kind of counter is multiplied by the number of iterations and divided by the time:
    // 200,000 queries taking 10 ms per iteration show as 20 million per second.
    etat.counters["recherches_par_s"] =
        benchmark::Counter(static_cast<double>(r.cles.size()), benchmark::Counter::kIsIterationInvariantRate);
    etat.counters["trouves"] = static_cast<double>(trouves);
}

void BM_Compilation(benchmark::State &etat, Liste const *l)
{
    double pic = 0;
    uint64_t octets = 0;
    for (auto _ : etat) {
        // Made before the buffer and the compiler, so that what they take through operator new
        // counts as growth. Both are gone at the end of the turn, before the next base is read.
        MesurePic mesure;
        nbk::TamponMemoire tampon(1 << 20);
        Compile(*l, tampon);
        octets = tampon.Taille();
        // Keeps the highest peak of all the turns, not that of the last one.
        pic = std::max(pic, mesure.Mio());
    }
    double const n = static_cast<double>(l->mots.size());
    etat.counters["mots"] = n;
    etat.counters["pic_tas_Mio"] = pic;
    etat.counters["octets_fichier"] = static_cast<double>(octets);
    etat.counters["octets_par_mot"] = static_cast<double>(octets) / n;
    etat.counters["octets_liste"] = static_cast<double>(l->tailleFichier);
    etat.counters["fichier_sur_liste"] = static_cast<double>(octets) / static_cast<double>(l->tailleFichier);
}

void BM_ConstructionEnsemble(benchmark::State &etat, Liste const *l)
{
    double pic = 0;
    for (auto _ : etat) {
        MesurePic mesure;
        // The set is built and destroyed within the turn, so its destruction is timed along with
        // the filling.
        std::unordered_set<std::u16string> e(l->mots.begin(), l->mots.end());
        benchmark::DoNotOptimize(e.size());
        pic = std::max(pic, mesure.Mio());
    }
    etat.counters["mots"] = static_cast<double>(l->mots.size());
    etat.counters["pic_tas_Mio"] = pic;
}

void BM_Automate(benchmark::State &etat, Liste const *l, bool plie)
{
    Recherches const &r = plie ? l->pliees : l->exactes;
    uint64_t trouves = 0;
    for (auto _ : etat)
        benchmark::DoNotOptimize(trouves = ChercheAutomate(*l, r, plie ? kSansAccentNiCasse : 0));
    ParSeconde(etat, r, trouves);
}

void BM_Ensemble(benchmark::State &etat, Liste const *l, bool plie)
{
    Recherches const &r = plie ? l->pliees : l->exactes;
    uint64_t trouves = 0;
    for (auto _ : etat)
        benchmark::DoNotOptimize(trouves = ChercheEnsemble(*l, r, plie));
    ParSeconde(etat, r, trouves);
}

void BM_Rapport(benchmark::State &etat, Liste const *l, bool plie)
{
    Recherches const &r = plie ? l->pliees : l->exactes;
    bancs::MesureAlternee<2> mesure;
    // The set is searched first and the automaton second, on the same queries; the 1 passed to
    // Ratio stands for the automaton, whose time is divided by the set's.
    for (auto _ : etat)
        mesure.Tour([l, &r, plie] { benchmark::DoNotOptimize(ChercheEnsemble(*l, r, plie)); },
                    [l, &r, plie] { benchmark::DoNotOptimize(ChercheAutomate(*l, r, plie ? kSansAccentNiCasse : 0)); });
    mesure.Ratio(etat, 1, "automate_sur_ensemble");
    etat.counters["octets_automate"] = static_cast<double>(l->automate->DonneTailleTotal());
    etat.counters["octets_liste"] = static_cast<double>(l->tailleFichier);
}

} // namespace

int main(int argc, char **argv)
{
    char const *dossier = std::getenv("QUORVEL_DICT_DIR");
    // A variable that is set but empty counts as unset and gives the default folder.
    std::string const base = dossier && *dossier ? dossier : "/usr/share/dict";
    std::vector<std::unique_ptr<Liste>> listes;
    for (char const *nom : {"french", "american-english"}) {
        // Each list sits behind its own pointer, so growing the vector moves the pointers and not
        // the lists. The raw pointers handed to the benchmarks below stay valid until main
        // returns.
        auto l = std::make_unique<Liste>();
        l->nom = nom;
        l->chemin = base + "/" + nom;
        // Loading also compiles the automaton and prepares the queries. All of it happens here,
        // ahead of the benchmarks, and so stays out of their times.
        if (Charge(*l))
            listes.push_back(std::move(l));
        else
            std::fprintf(stderr, "bench_automate_listes : %s absente, laissée de côté\n", l->chemin.c_str());
    }
    if (listes.empty()) {
        std::fprintf(stderr, "bench_automate_listes : aucune liste de mots (paquets wfrench, wamerican)\n");
        return 0;
    }
    for (auto const &l : listes) {
        Liste const *p = l.get();
        // Benchmarks are registered while running because their names depend on the lists found.
        // Each list gives 2 here and 3 for each of the two modes below, 8 in all.
        benchmark::RegisterBenchmark(("Compilation/" + p->nom).c_str(), BM_Compilation, p)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        benchmark::RegisterBenchmark(("ConstructionEnsemble/" + p->nom).c_str(), BM_ConstructionEnsemble, p)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        for (bool plie : {false, true}) {
            std::string const mode = plie ? "SansAccentNiCasse/" : "Exact/";
            benchmark::RegisterBenchmark((mode + p->nom + "/automate").c_str(), BM_Automate, p, plie)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
            benchmark::RegisterBenchmark((mode + p->nom + "/ensemble").c_str(), BM_Ensemble, p, plie)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
            benchmark::RegisterBenchmark((mode + p->nom + "/rapport").c_str(), BM_Rapport, p, plie)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
        }
    }
    // Initialize removes the options it knows from argv, so what is left after the program name is
    // unknown and ends the program with 1. It has to run before the benchmarks for a filter to
    // take effect.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
