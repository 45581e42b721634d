// Look-ups in a lexicon file beside Hunspell on the same words, in the same run:
// readings of a form per second (exact, and case- and accent-insensitive)
// against Hunspell's spelling and analysis, as ratios of times; and the memory
// of our mapped lexicon beside Hunspell's loaded dictionary.
//
// The lexicon: QUORVEL_BENCH_LEXIQUE (a built file, e.g. the staged
// LingFR/lexique.fr.qlx) with QUORVEL_BENCH_LANGUE ("fr" or "en"); without it,
// a French lexicon built here from /usr/share/dict/french, every word a form of
// itself of category "autre". Hunspell reads /usr/share/hunspell/fr or en_US.
// The words: 200,000 from the word list (shuffled) and up to 100,000 from the
// running text of the language's manual pages.

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <hunspell/hunspell.hxx>
#include <malloc.h>
#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "benchmarks/MesureAlternee.h"
#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChemin.h"
#include "modules/common/lexique/CompteurFrequences.h"
#include "modules/common/lexique/EcrivainLexique.h"
#include "modules/common/lexique/FormesTSV.h"
#include "modules/common/lexique/Lexique.h"

namespace {

using lexique::Lexique;
using nbk::ChaineN;

// Gives an empty string when the file cannot be opened; the word list then adds no words and the
// later steps still run.
std::string LisFichier(char const *chemin)
{
    std::ifstream f(chemin, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

// Gives an empty string when the file cannot be opened. gzread returns 0 at the end and a negative
// number on an error, and both end the loop, so the bytes read before an error are kept.
std::string LisGz(QString const &chemin)
{
    std::string octets;
    gzFile f = gzopen(QFile::encodeName(chemin).constData(), "rb");
    if (!f)
        return octets;
    char tampon[1 << 16];
    int n;
    while ((n = gzread(f, tampon, sizeof tampon)) > 0)
        octets.append(tampon, static_cast<std::size_t>(n));
    gzclose(f);
    return octets;
}

// Words of running text: runs of letters, with inner hyphens and apostrophes.
void Mots(std::u16string const &texte, std::vector<std::u16string> &mots, std::size_t maximum)
{
    std::size_t i = 0;
    // Tests one UTF-16 unit at a time: half of a surrogate pair is not a letter, so a character
    // beyond the basic plane ends a word.
    auto lettre = [](char16_t c) { return QChar(c).isLetter(); };
    while (i < texte.size() && mots.size() < maximum) {
        if (!lettre(texte[i])) {
            ++i;
            continue;
        }
        std::size_t const debut = i;
        // A hyphen or apostrophe is kept when a letter follows it: "aujourd'hui," gives
        // "aujourd'hui" and "mot- " gives "mot". The bound on i + 1 comes before the read, for a
        // text that ends with such a sign.
        while (i < texte.size() &&
               (lettre(texte[i]) || ((texte[i] == u'-' || texte[i] == u'\'' || texte[i] == u'\u2019') &&
                                     i + 1 < texte.size() && lettre(texte[i + 1]))))
            ++i;
        // Words are added after those already in the list, and maximum bounds the size of the
        // whole list, not the number added by this call.
        mots.push_back(texte.substr(debut, i - debut));
    }
}

// Sums the bytes in use within the heap and those of blocks that glibc maps separately; without
// the second term large allocations would be missed.
uint64_t TasUtilise()
{
    struct mallinfo2 const m = mallinfo2();
    return m.uordblks + m.hblkhd;
}

// The growth of the heap between two readings (0 when it shrank).
uint64_t Croissance(uint64_t avant, uint64_t apres) { return apres > avant ? apres - avant : 0; }

// Resident bytes of the mappings of a file (from /proc/self/smaps).
uint64_t ResidentDuFichier(std::string const &chemin)
{
    std::ifstream smaps("/proc/self/smaps");
    std::string ligne;
    bool dedans = false;
    uint64_t total = 0;
    while (std::getline(smaps, ligne)) {
        // A mapping's header starts with a hexadecimal address of at most 16 digits, then a dash.
        // The dash is needed: "AnonHugePages:" also starts with a hexadecimal digit, but has none.
        if (!ligne.empty() && std::isxdigit(static_cast<unsigned char>(ligne[0])) && ligne.find('-') < 17) {
            // The path stands at the end of the header line. The answer holds for the detail lines
            // below it, until the next header.
            dedans = ligne.size() >= chemin.size() && ligne.compare(ligne.size() - chemin.size(), chemin.size(), chemin) == 0;
        } else if (dedans && ligne.rfind("Rss:", 0) == 0) {
            // The value is in kB: "Rss: 132 kB" adds 132 * 1024 = 135,168 bytes. A file mapped in
            // several parts has one such line for each, hence the sum.
            total += std::stoull(ligne.substr(4)) * 1024;
        }
    }
    return total;
}

// What the benchmarks share, built once by LesDonnees. Members are destroyed in reverse order, so
// the lexicon is closed before dossier deletes the folder that may hold its file. motsN and
// motsUtf8 hold the same words in the same order, one list for each library.
struct Donnees {
    std::string langue = "fr";
    std::unique_ptr<QTemporaryDir> dossier;
    std::string chemin;
    std::unique_ptr<Lexique> lexique;
    std::unique_ptr<Hunspell> hunspell;
    std::vector<ChaineN> motsN;
    std::vector<std::string> motsUtf8;
    uint64_t tasHunspell = 0, tasLexique = 0, residentLexique = 0, tailleFichier = 0;
    double secondesConstruction = 0;
};

// The first caller pays for the whole preparation, and later calls return the same object.
// Benchmarks call it before their timed loop, which keeps this cost out of their times. The order
// inside matters: the word lists are complete before the heap readings start, so their memory is
// charged to neither library.
Donnees const &LesDonnees()
{
    static Donnees const d = [] {
        Donnees d;
        if (char const *l = std::getenv("QUORVEL_BENCH_LANGUE"))
            d.langue = l;
        // Any language other than exactly "en" takes the French paths, here and below.
        char const *liste = d.langue == "en" ? "/usr/share/dict/american-english" : "/usr/share/dict/french";
        std::string const texteListe = LisFichier(liste);
        // With a ready-made lexicon the build is skipped and secondesConstruction stays 0; the
        // word list read above still supplies the words to look up.
        if (char const *c = std::getenv("QUORVEL_BENCH_LEXIQUE")) {
            d.chemin = c;
        } else {
            auto const debut = std::chrono::steady_clock::now();
            std::string tsv;
            tsv.reserve(texteListe.size() * 2 + 64);
            std::size_t p = 0;
            while (p < texteListe.size()) {
                // A last line without a newline runs to the end of the text; p then passes the
                // size and the loop stops.
                std::size_t f = texteListe.find('\n', p);
                if (f == std::string::npos)
                    f = texteListe.size();
                std::string_view const mot(texteListe.data() + p, f - p);
                // The word "chat" becomes the line chat, tab, chat, tab, autre, two tabs, star:
                // form and lemma are the same. Empty lines are skipped.
                if (!mot.empty())
                    tsv.append(mot).append("\t").append(mot).append("\tautre\t\t*\n");
                p = f + 1;
            }
            lexique::EcrivainLexique ecrivain(d.langue);
            for (auto &e : lexique::LisTexteFormes(tsv, liste))
                ecrivain.Ajoute(std::move(e));
            // Moves into the returned object through its pointer, so the folder outlives this
            // block and the file is still there for BM_Ouverture to open again.
            d.dossier = std::make_unique<QTemporaryDir>();
            QString const chemin = d.dossier->filePath(QStringLiteral("lexique.qlx"));
            ecrivain.EcrisFichier(chemin);
            d.chemin = chemin.toStdString();
            d.secondesConstruction =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count();
        }

        // The words looked up.
        std::vector<std::u16string> mots;
        // No limit here: the whole list is needed before the shuffle, so that the cut to 200,000
        // is a sample of it all and not the start of the alphabet.
        Mots(QString::fromUtf8(texteListe.data(), static_cast<qsizetype>(texteListe.size())).toStdU16String(), mots,
             ~std::size_t(0));
        // A fixed seed gives the same order from one run to the next, with the same list and
        // standard library.
        std::mt19937 alea(42);
        std::shuffle(mots.begin(), mots.end(), alea);
        if (mots.size() > 200000)
            mots.resize(200000);
        QString const man = d.langue == "en" ? QStringLiteral("/usr/share/man/man1") : QStringLiteral("/usr/share/man/fr/man1");
        // Sorted by name, so that the same pages are taken in the same order each time. A missing
        // folder gives an empty list, and the words then come from the word list alone.
        QStringList pages = QDir(man).entryList(QStringList{QStringLiteral("*.gz")}, QDir::Files, QDir::Name);
        // Counted from what the list really gave: 200,000 words make a ceiling of 300,000, while a
        // list of 150,000 makes 250,000.
        std::size_t const plafond = mots.size() + 100000;
        for (QString const &page : pages) {
            if (mots.size() >= plafond)
                break;
            std::string const source = LisGz(man + QChar(u'/') + page);
            Mots(lexique::CompteurFrequences::TexteDepuisRoff(
                     QString::fromUtf8(source.data(), static_cast<qsizetype>(source.size())).toStdU16String()),
                 mots, plafond);
        }
        // Both forms are prepared here, so that no conversion is timed and each library receives
        // the text type it takes. Words of the pages keep their repetitions, as in running text.
        for (auto const &m : mots) {
            d.motsN.emplace_back(std::u16string_view(m));
            d.motsUtf8.push_back(QString::fromStdU16String(m).toStdString());
        }

        // Memory: Hunspell's heap once loaded; our lexicon's heap and the resident
        // pages of its mapping after a pass over every word.
        std::string const base = d.langue == "en" ? "/usr/share/hunspell/en_US" : "/usr/share/hunspell/fr";
        // Each heap reading brackets one construction and nothing else; an allocation added
        // between the two would be charged to that library.
        uint64_t const tas0 = TasUtilise();
        d.hunspell = std::make_unique<Hunspell>((base + ".aff").c_str(), (base + ".dic").c_str());
        d.tasHunspell = Croissance(tas0, TasUtilise());
        uint64_t const tas1 = TasUtilise();
        d.lexique = std::make_unique<Lexique>(UniChemin(QString::fromStdString(d.chemin)));
        d.tasLexique = Croissance(tas1, TasUtilise());
        d.tailleFichier = d.lexique->TailleFichier();
        // Pages of a mapping become resident when they are touched, so this pass must come before
        // ResidentDuFichier; measured straight after opening, the figure would leave out what the
        // look-ups use.
        std::vector<Lexique::Lecture> l;
        for (auto const &m : d.motsN) {
            l.clear();
            d.lexique->Lectures(m, l);
        }
        d.residentLexique = ResidentDuFichier(d.chemin);
        return d;
    }();
    return d;
}

// Adds up the readings, not the words: a form with three readings counts 3. The vector is emptied
// between words but keeps its capacity, so its buffer serves again. A malgray of 0 asks for the
// exact form.
uint64_t LecturesLexique(Donnees const &d, uint32_t malgray)
{
    uint64_t n = 0;
    std::vector<Lexique::Lecture> l;
    for (ChaineN const &m : d.motsN) {
        l.clear();
        d.lexique->Lectures(m, l, malgray);
        n += l.size();
    }
    return n;
}

// Existe counts as 0 or 1, so the sum is the number of words found, a repeated word counting each
// time.
uint64_t ExisteLexique(Donnees const &d)
{
    uint64_t n = 0;
    for (ChaineN const &m : d.motsN)
        n += d.lexique->Existe(m);
    return n;
}

uint64_t SpellHunspell(Donnees const &d)
{
    uint64_t n = 0;
    for (std::string const &m : d.motsUtf8)
        n += d.hunspell->spell(m);
    return n;
}

// Counts the analyses returned, so one word can add several; the total is not comparable with the
// words found by SpellHunspell.
uint64_t AnalyseHunspell(Donnees const &d)
{
    uint64_t n = 0;
    for (std::string const &m : d.motsUtf8)
        n += d.hunspell->analyze(m).size();
    return n;
}

// The rate counter is multiplied by the iterations and divided by the time: 300,000 words over 10
// iterations in 2 s show as 1,500,000 words per second.
void Compteurs(benchmark::State &etat, Donnees const &d)
{
    etat.counters["mots"] = static_cast<double>(d.motsN.size());
    etat.counters["mots_par_s"] =
        benchmark::Counter(static_cast<double>(d.motsN.size()), benchmark::Counter::kIsIterationInvariantRate);
}

constexpr uint32_t kSansCasseNiAccents = ChaineN::kMalgrayCasse | ChaineN::kMalgrayAccent;

void BM_LexiqueLecturesExactes(benchmark::State &etat)
{
    Donnees const &d = LesDonnees();
    // Overwritten at each iteration, so the counter shows the result of one pass, whatever number
    // of iterations the library chooses.
    uint64_t n = 0;
    for (auto _ : etat)
        benchmark::DoNotOptimize(n = LecturesLexique(d, 0));
    Compteurs(etat, d);
    etat.counters["lectures"] = static_cast<double>(n);
}
BENCHMARK(BM_LexiqueLecturesExactes)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LexiqueLecturesSansCasseNiAccents(benchmark::State &etat)
{
    Donnees const &d = LesDonnees();
    uint64_t n = 0;
    // One word may reach forms that differ from it in case or accents, so this count can exceed
    // that of the exact look-ups on the same words.
    for (auto _ : etat)
        benchmark::DoNotOptimize(n = LecturesLexique(d, kSansCasseNiAccents));
    Compteurs(etat, d);
    etat.counters["lectures"] = static_cast<double>(n);
}
BENCHMARK(BM_LexiqueLecturesSansCasseNiAccents)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LexiqueExiste(benchmark::State &etat)
{
    Donnees const &d = LesDonnees();
    uint64_t n = 0;
    for (auto _ : etat)
        benchmark::DoNotOptimize(n = ExisteLexique(d));
    Compteurs(etat, d);
    etat.counters["trouves"] = static_cast<double>(n);
}
BENCHMARK(BM_LexiqueExiste)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_HunspellSpell(benchmark::State &etat)
{
    Donnees const &d = LesDonnees();
    uint64_t n = 0;
    for (auto _ : etat)
        benchmark::DoNotOptimize(n = SpellHunspell(d));
    Compteurs(etat, d);
    etat.counters["trouves"] = static_cast<double>(n);
}
BENCHMARK(BM_HunspellSpell)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_HunspellAnalyse(benchmark::State &etat)
{
    Donnees const &d = LesDonnees();
    uint64_t n = 0;
    for (auto _ : etat)
        benchmark::DoNotOptimize(n = AnalyseHunspell(d));
    Compteurs(etat, d);
    etat.counters["analyses"] = static_cast<double>(n);
}
BENCHMARK(BM_HunspellAnalyse)->Unit(benchmark::kMillisecond)->UseRealTime();

// Both on the same words in each iteration: our time over Hunspell's (below 1:
// we are faster).
template <typename A, typename B>
void Rapport(benchmark::State &etat, A &&nous, B &&hunspell)
{
    using Horloge = std::chrono::steady_clock;
    // Fetched before the loop: were it first called inside, the preparation would fall within the
    // measured time.
    Donnees const &d = LesDonnees();
    double tNous = 0, tHunspell = 0;
    for (auto _ : etat) {
        // The two run back to back on the same words, so a slow spell of the machine tends to
        // weigh on both. t1 ends the first measure and starts the second.
        auto const t0 = Horloge::now();
        benchmark::DoNotOptimize(nous(d));
        auto const t1 = Horloge::now();
        benchmark::DoNotOptimize(hunspell(d));
        auto const t2 = Horloge::now();
        tNous += std::chrono::duration<double>(t1 - t0).count();
        tHunspell += std::chrono::duration<double>(t2 - t1).count();
    }
    // A ratio of totals, not a mean of ratios: 0.3 s against 0.6 s gives 0.5. It is 0 when no time
    // was measured for Hunspell. The time the library prints for these benchmarks covers both
    // sides together.
    etat.counters["rapport_temps"] = tHunspell > 0 ? tNous / tHunspell : 0;
}

void BM_RapportLecturesExactesSurSpell(benchmark::State &etat)
{
    Rapport(etat, [](Donnees const &d) { return LecturesLexique(d, 0); }, SpellHunspell);
}
BENCHMARK(BM_RapportLecturesExactesSurSpell)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RapportLecturesSansCasseSurSpell(benchmark::State &etat)
{
    Rapport(etat, [](Donnees const &d) { return LecturesLexique(d, kSansCasseNiAccents); }, SpellHunspell);
}
BENCHMARK(BM_RapportLecturesSansCasseSurSpell)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RapportLecturesExactesSurAnalyse(benchmark::State &etat)
{
    Rapport(etat, [](Donnees const &d) { return LecturesLexique(d, 0); }, AnalyseHunspell);
}
BENCHMARK(BM_RapportLecturesExactesSurAnalyse)->Unit(benchmark::kMillisecond)->UseRealTime();

// Both sides answer yes or no for each word, which makes this the closest comparison of like with
// like.
void BM_RapportExisteSurSpell(benchmark::State &etat)
{
    Rapport(etat, ExisteLexique, SpellHunspell);
}
BENCHMARK(BM_RapportExisteSurSpell)->Unit(benchmark::kMillisecond)->UseRealTime();

// Opening: the lexicon file opened and its graphs checked whole (what the
// program does for each language at start), beside Hunspell loading its
// dictionary, in the same run. ouverture_sur_hunspell below 1: we open faster.
void BM_Ouverture(benchmark::State &etat)
{
    // Needed for the path, and for the file itself when the lexicon is built here. Both libraries
    // have already loaded their files once by then, so this is not a first read from disk.
    Donnees const &d = LesDonnees();
    std::string const base = d.langue == "en" ? "/usr/share/hunspell/en_US" : "/usr/share/hunspell/fr";
    UniChemin const chemin(QString::fromStdString(d.chemin));
    bancs::MesureAlternee<2> mesure;
    uint64_t formes = 0;
    // Hunspell goes first because entry 0 is the reference; Ratio is then asked for entry 1, ours.
    // Each object is local to its function, so its destruction is part of the work on both sides.
    for (auto _ : etat)
        mesure.Tour([&] { Hunspell h((base + ".aff").c_str(), (base + ".dic").c_str()); },
                    [&] {
                        Lexique const l(chemin);
                        formes = l.NbFormes();
                    });
    etat.counters["formes"] = static_cast<double>(formes);
    mesure.Ratio(etat, 1, "ouverture_sur_hunspell");
}
BENCHMARK(BM_Ouverture)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// Memory: the lexicon file's size, the resident part of its mapping after a
// pass over every word, the reader's own heap; Hunspell's heap once loaded.
void BM_Memoire(benchmark::State &etat)
{
    Donnees const &d = LesDonnees();
    // The loop has nothing to time: the figures were taken once in LesDonnees, hence the single
    // iteration.
    for (auto _ : etat)
        benchmark::DoNotOptimize(d.tailleFichier);
    etat.counters["octets_fichier_lexique"] = static_cast<double>(d.tailleFichier);
    etat.counters["octets_residents_lexique"] = static_cast<double>(d.residentLexique);
    etat.counters["octets_tas_lexique"] = static_cast<double>(d.tasLexique);
    etat.counters["octets_tas_hunspell"] = static_cast<double>(d.tasHunspell);
    // The file's size does not enter the ratio, just its resident part plus the reader's heap: 6
    // MB and 2 MB against 40 MB give 0.2. A Hunspell growth of 0 gives 0 rather than a division by
    // zero.
    etat.counters["rapport_memoire"] =
        d.tasHunspell ? static_cast<double>(d.residentLexique + d.tasLexique) / static_cast<double>(d.tasHunspell) : 0;
    etat.counters["formes"] = d.lexique->NbFormes();
    etat.counters["secondes_construction"] = d.secondesConstruction;
}
BENCHMARK(BM_Memoire)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
