// The advanced-search result set: Init over 20,000 settable words with five
// dynamic filters, once for each sort configuration (every sorter is reached:
// relevance with dynamic sorts, alphabetical, anagram, category, fixed category
// ranks, letters, frequency, translation with its reordering, and the two rhyme
// sorters over the plain rhyme order), validation and grouping included.
//
// In the same run, side by side (MesureAlternee):
//   reference: std::sort of a std::vector of plain structs carrying the same sort
//              keys (lower-case forms and category labels computed beforehand,
//              compared with the same collation);
//   engine:    ResultatsRechercheAvancee::Init over the same words.
// Counter: moteur = engine / reference (target at most 3). Each configuration
// starts with one untimed round of both.
//
// BM_DecomptesFiltres: the filter counts of 1,000 words under 20 dynamic filters,
// one word per line, in the state each kind of change leaves (nothing picked, a
// value picked, a second one, a value changed, a value dropped, an option box, a
// new sort, the page state's values). In the same run, side by side:
//   reference:      a plain faceted count over a std::vector of structs holding
//                   the same identifiers and labels as strings: for each word its
//                   pass mask from the filters' current values, then each filter
//                   counted over the words that pass every other filter, into a
//                   std::map per filter;
//   compte:         the same count from masks computed beforehand;
//   moteur:         RemplisDecompteDesFiltres on the validated lines;
//   apres_changement: validation, grouping and count, as the page runs them after
//                   a change.
// Counters: decompte = moteur / compte, rafraichis = apres_changement / reference
// (target at most 2 each); ecarts = the values whose engine count differs from
// the reference's (0 when both count the same thing).
//
// BM_LatenceInterruption: the time from a stop set by another thread, while Init
// walks the forms, to Init's return (a user stop, which finishes the run with the
// words kept, and an abrupt stop), in milliseconds.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <map>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <gmock/gmock.h>

#include "libcorekit/strings/CollationLocale.h"
#include "libparlance/constants/AffichageRechercheAvancee.h"
#include "libparlance/constants/OptionsRechercheDico.h"
#include "libparlance/search/RangFrequenceRA.h"
#include "libparlance/search/ResultatsRechercheAvancee.h"
#include "libparlance/searchcriteria/CritereRechercheAvancee.h"
#include "libparlance/searchcriteria/CtrlRechercheAvancee.h"
#include "libparlance/tests/fixture/ContextePersoFixture.h"
#include "libparlance/tests/fixture/FormeDicoNeutre.h"
#include "libparlance/tests/fixture/MotRechercheAvanceeReglable.h"
#include "ConversionFeuilleBanc.h"
#include "MesureAlternee.h"
#include "libcorekit/settings/DLocale.h"
#include "libcorekit/strings/UniChemin.h"
#include "libparlance/engine/EmplacementFichiers.h"
#include "libparlance/text/GestionnaireRechercheDico.h"
#include "libparlance/searchcriteria/PageResultatsRA.h"
#include "libparlance/tests/fixture/RequeteMotRA.h"

namespace {

using Mot = fixture::MotRechercheAvanceeReglable;
using MotPtr = std::shared_ptr<Mot>;
// Also sets the moment of the stop in the interruption benchmark, which waits for half this number
// of looks.
constexpr int kNbMots = 20000;

// A dictionary form that carries a ready-made word, so that Init receives words with chosen values
// instead of deriving them from a dictionary.
class FormeAvecMot : public fixture::FormeDicoNeutre, public SourceMotRechercheAvancee {
public:
    // The base class is initialised before the member, so the form and number are read from the
    // parameter before it is moved from.
    explicit FormeAvecMot(MotPtr mot) : FormeDicoNeutre(mot->forme, mot->noMot), mot(std::move(mot)) {}
    // Hands back the stored word itself, not a new one: what the engine writes on it remains
    // visible to whoever else holds the pointer.
    std::shared_ptr<MotRechercheAvancee> CreeMotRechercheAvancee() const override { return mot; }
    MotPtr mot;
};

// Indexed by the category code. Entry 0 is empty, and the generators draw codes 1 to 8, so each
// generated word has a label.
char16_t const *const kCategories[] = {u"", u"nom", u"adjectif", u"adverbe", u"verbe", u"conjonction",
                                      u"préposition", u"pronom", u"interjection"};

// A form of 3 to 11 lower-case letters.
std::u16string FormeAleatoire(std::mt19937 &alea)
{
    std::u16string forme;
    // alea() % 9 gives 0 to 8, hence 3 to 11 letters. The minimum of 3 lets the rhyme code below
    // cut two letters off the end without running past the start.
    int const longueur = 3 + static_cast<int>(alea() % 9);
    for (int k = 0; k < longueur; ++k)
        forme += static_cast<char16_t>(u'a' + alea() % 26);
    return forme;
}

// Draws the words in a fixed order from a fixed seed. Each field takes its value from the same
// generator, so inserting a draw shifts those after it and changes the data being compared between
// runs.
std::vector<MotPtr> Mots()
{
    std::mt19937 alea(42);
    std::vector<MotPtr> mots;
    mots.reserve(kNbMots);
    for (int i = 0; i < kNbMots; ++i) {
        auto m = std::make_shared<Mot>();
        std::u16string forme = FormeAleatoire(alea);
        auto const longueur = forme.size();
        // About one word in seven gets a capital: subtracting 32 turns 'a' (97) into 'A' (65).
        // This gives the lower-case sort keys something to do.
        if (alea() % 7 == 0)
            forme[0] = static_cast<char16_t>(forme[0] - 32);
        m->forme = nbk::ChaineN(forme);
        m->noMot = static_cast<unsigned int>(i / 2); // pairs of forms of one entry
        m->nombreDeLettres = static_cast<uint64_t>(longueur);
        // The code and its label are set together from one draw, since one sort compares the
        // labels and another the codes.
        int const categ = 1 + static_cast<int>(alea() % 8);
        m->categGrammaticale = {categ, nbk::ChaineN(kCategories[categ])};
        m->categ = m->categGrammaticale;
        // Small ranges over 20,000 words give many equal keys, so the sorts' second and third
        // criteria are exercised too.
        m->pertinence = static_cast<int32_t>(alea() % 100);
        m->freq = static_cast<int32_t>(alea() % 80);
        m->noSens = alea() % 3;
        m->positionTrad = {static_cast<uint8_t>(alea() % 4), static_cast<uint8_t>(alea() % 8)};
        // A number from 0 to 2 kept as decimal text; the benchmark turns it back into an integer
        // for the reference's key.
        m->infoAnagramme = {nbk::ChaineN::DepuisNombre(static_cast<int>(alea() % 3), 10, 0, false, false), {}};
        m->distanceAnagramme = alea() % 4;
        MotRechercheAvancee::ListeChaines rimes;
        // Takes the last one or two letters: for "maison", "n" or "on". The length of this string
        // is the reference's rhyme key.
        rimes.Ajoute(nbk::ChaineN(forme.substr(forme.size() - 1 - alea() % 2)));
        m->richesses.Insere(nbk::ChaineN(u"o"), rimes);
        m->rimesAvec.Ajoute(nbk::ChaineN(u"o"));
        m->contientNonAlpha = alea() % 20 == 0;
        m->estFormeFlechie = alea() % 5 == 0;
        mots.push_back(m);
    }
    return mots;
}

// The plain record of the reference, with the keys the sorts compare.
struct Cles {
    // Computed before the measure, so the reference pays for comparing the text but not for
    // lowering its case.
    nbk::ChaineN minuscule;
    nbk::ChaineN categ;
    int32_t pertinence;
    int32_t freq;
    unsigned int noMot;
    int32_t code;
    uint64_t lettres;
    std::pair<uint8_t, uint8_t> position;
    int anagramme;
    // Length of the word's first rhyme string, 1 or 2 with the generated words; the longer one
    // sorts first.
    uint32_t richesse;
};

// The numeric value is the benchmark's argument and the index into kNoms. A new entry needs a name
// at the same place and a wider DenseRange.
enum class Config {
    kPertinence,
    kAlphabetique,
    kAnagramme,
    kCategorie,
    kCategorieOrdonnee,
    kLettres,
    kFrequence,
    kTraduction,
    kRimeAlphabetique,
    kRimeCategorie,
};

char const *const kNoms[] = {"pertinence", "alphabetique", "anagramme", "categorie", "categorie_rangs",
                             "lettres",    "frequence",    "traduction", "rime_alpha", "rime_categorie"};

// Sorts the plain records in place, with one comparator per configuration. Each returns false for
// equal records, as std::sort requires.
void TriReference(std::vector<Cles> &v, Config config, nbk::TriChaineNLocale const &tri)
{
    // Shared last resort of most sorts: collation of the lower-case forms, then the smaller entry
    // number. Two forms that differ in case alone are thus ordered by entry.
    auto alpha = [&tri](Cles const &a, Cles const &b) {
        int64_t const c = tri.Compare(a.minuscule, b.minuscule);
        return c != 0 ? c < 0 : a.noMot < b.noMot;
    };
    switch (config) {
    case Config::kPertinence:
        // Lower relevance first, then the higher entry number. Forms of one entry reach alpha with
        // equal numbers, so the text alone decides between them.
        std::sort(v.begin(), v.end(), [&](Cles const &a, Cles const &b) {
            return a.pertinence != b.pertinence ? a.pertinence < b.pertinence
                   : a.noMot != b.noMot         ? a.noMot > b.noMot
                                                : alpha(a, b);
        });
        break;
    case Config::kAlphabetique:
        std::sort(v.begin(), v.end(), alpha);
        break;
    case Config::kAnagramme:
        // Everything runs backwards here: the larger number comes first, and swapping the
        // arguments of alpha reverses the text order too.
        std::sort(v.begin(), v.end(), [&](Cles const &a, Cles const &b) {
            return a.anagramme != b.anagramme ? a.anagramme > b.anagramme : alpha(b, a);
        });
        break;
    case Config::kCategorie:
    case Config::kRimeCategorie:
        // One comparator serves both configurations: longer rhyme first, then the collated
        // category label, then the alphabetical order.
        std::sort(v.begin(), v.end(), [&](Cles const &a, Cles const &b) {
            if (a.richesse != b.richesse)
                return a.richesse > b.richesse;
            int64_t const c = tri.Compare(a.categ, b.categ);
            return c != 0 ? c < 0 : alpha(a, b);
        });
        break;
    case Config::kCategorieOrdonnee:
        // Compares the category's code, not its label, so "verbe" (4) comes before "conjonction"
        // (5) although the alphabet says otherwise.
        std::sort(v.begin(), v.end(), [&](Cles const &a, Cles const &b) {
            return a.code != b.code ? a.code < b.code : alpha(a, b);
        });
        break;
    case Config::kLettres:
        // No entry number closes this comparison. Words with equal length and text count as equal,
        // and std::sort leaves their relative order unspecified.
        std::sort(v.begin(), v.end(), [&](Cles const &a, Cles const &b) {
            return a.lettres != b.lettres ? a.lettres < b.lettres : tri.Compare(a.minuscule, b.minuscule) < 0;
        });
        break;
    case Config::kFrequence:
        std::sort(v.begin(), v.end(), [&](Cles const &a, Cles const &b) {
            return a.freq != b.freq ? a.freq < b.freq : a.noMot != b.noMot ? a.noMot > b.noMot : alpha(a, b);
        });
        break;
    case Config::kTraduction:
        // The second number leads and the first breaks ties, both descending: (1, 5) comes before
        // (3, 4), and (3, 4) before (2, 4). No text is compared, so equal pairs may end in any
        // order.
        std::sort(v.begin(), v.end(), [](Cles const &a, Cles const &b) {
            return a.position.second != b.position.second ? a.position.second > b.position.second
                                                          : a.position.first > b.position.first;
        });
        break;
    case Config::kRimeAlphabetique:
        std::sort(v.begin(), v.end(), [&](Cles const &a, Cles const &b) {
            return a.richesse != b.richesse ? a.richesse > b.richesse : alpha(a, b);
        });
        break;
    }
}

// Builds a group with a single criterion. The configuration shows through it in two cases: the
// anagram run adds an operator and the translation run uses another criterion; the remaining ones
// differ by their display options.
std::shared_ptr<CritereRechercheAvancee> Requete(Config config)
{
    auto requete = std::make_shared<CritereGroupeRechercheAvancee>();
    auto mot = std::make_shared<CritereSimpleRechercheAvancee>(UniChaine(u"Mot"));
    mot->MetsParametre(kParametreResultatAttendu, ValeurRechercheAvancee(UniChaine(u"a*")));
    if (config == Config::kAnagramme)
        mot->MetsParametre(kParametreOperateur, ValeurRechercheAvancee(UniChaine(u"Anagramme")));
    // Replaces the word criterion prepared above, so the translation query holds this one
    // criterion and not both.
    if (config == Config::kTraduction)
        mot = [] {
            auto t = std::make_shared<CritereSimpleRechercheAvancee>(UniChaine(u"Traduction"));
            t->MetsParametre(kParametreResultatAttendu, ValeurRechercheAvancee(UniChaine(u"x")));
            return t;
        }();
    requete->AjouteCritere(mot);
    return requete;
}

// Chooses the display options that lead Init to a given sorter. Relevance, anagram and translation
// share the starting value of tri; the last two are told apart by their query.
nbk::TableTriee<UniChaine, UniChaine> Affichage(Config config)
{
    nbk::TableTriee<UniChaine, UniChaine> a;
    UniChaine tri = kOptionAffichageRATriAppliquayPertinence;
    switch (config) {
    case Config::kAlphabetique: tri = TriAlphabetique(); break;
    case Config::kCategorie: tri = kOptionAffichageRATriAppliquayCategorie; break;
    case Config::kLettres: tri = TriParNombreDeLettres(); break;
    case Config::kFrequence: tri = TriParFrequence(); break;
    // Same applied sort as kCategorie; the compact display and the heading option inserted here
    // are what set the two runs apart.
    case Config::kCategorieOrdonnee:
        tri = kOptionAffichageRATriAppliquayCategorie;
        a.Insere(kOptionAffichageRAMobileCompact, UniChaine(u"1"));
        a.Insere(kOptionAffichageRATitreEntete, kOptionAffichageRATitreEnteteDefinitionContient);
        break;
    // Both rhyme runs use the rhyme heading and differ in tri alone, alphabetical or by category.
    case Config::kRimeAlphabetique:
    case Config::kRimeCategorie:
        tri = config == Config::kRimeAlphabetique ? TriAlphabetique() : kOptionAffichageRATriAppliquayCategorie;
        a.Insere(kOptionAffichageRAMobileCompact, UniChaine(u"1"));
        a.Insere(kOptionAffichageRATitreEntete, kOptionAffichageRATitreEnteteRimeAvec);
        break;
    default: break;
    }
    // Inserted after the switch, once tri has its final value.
    a.Insere(kOptionAffichageRATriAppliquay, tri);
    a.Insere(kOptionAffichageRAOrdreTri, kOptionAffichageRAOrdreTriCroissant);
    return a;
}

struct Banc {
    ::testing::NiceMock<fixture::ContextePersoFake> contexte;
    // Built on contexte, which therefore has to be declared first.
    CtrlRechercheAvancee ctrl{contexte};
    std::vector<MotPtr> modele = Mots();
    nbk::TableTriee<UniChaine, uint64_t> options;

    // Clones each model word at every call. A run leaves its marks on the words it is given, such
    // as the filter masks, and a later run must start from unmarked ones.
    ResultatsRechercheAvancee::ListeFormes Formes() const
    {
        ResultatsRechercheAvancee::ListeFormes formes;
        for (auto const &m : modele)
            formes.Ajoute(std::make_shared<FormeAvecMot>(std::static_pointer_cast<Mot>(m->Clone())));
        return formes;
    }
};

// With QUORVEL_BANC_RESULTATS set to a file name, each configuration's result
// (the lines with their words and masks, and every filter's counts) is appended
// to that file, so that two builds can be checked to give the same result.
void EcrisResultat(char const *nom, ResultatsRechercheAvanceePriveeGenerique const &p)
{
    // An unset or empty variable turns the dump off, which is the normal case when measuring.
    char const *chemin = std::getenv("QUORVEL_BANC_RESULTATS");
    if (chemin == nullptr || *chemin == 0)
        return;
    // Opened for appending, so that the successive configurations end up in one file. An older
    // file is extended, not replaced: start from a new name when comparing builds.
    std::FILE *f = std::fopen(chemin, "a");
    if (f == nullptr)
        return;
    auto ecris = [f](nbk::ChaineN const &c) { std::fputs(UniChaine(c).DonneUTF8().get(), f); };
    auto ecrisLignes = [&](char const *titre, ResultatsRechercheAvanceePriveeGenerique::ListeLignes const &lignes) {
        std::fprintf(f, "== %s %s %llu\n", nom, titre, static_cast<unsigned long long>(lignes.Taille()));
        for (auto const &ligne : lignes) {
            auto ecrisMot = [&](MotRechercheAvancee const &m) {
                ecris(m.Forme());
                // Written as form/entry/mask with the mask in hexadecimal: a word "abc" of entry
                // 12 with mask 31 gives "abc/12/1f ".
                std::fprintf(f, "/%u/%x ", m.NoMot(), m.EstValideSelonFiltreDynamique().masque);
            };
            // The line's leading word comes before the bar and the words grouped under it after,
            // so a change in grouping shows as well as a change in order.
            ecrisMot(*ligne.first);
            std::fputs("|", f);
            for (auto const &m : ligne.second)
                ecrisMot(*m);
            std::fputs("\n", f);
        }
    };
    ecrisLignes("valides", p.motsValides);
    ecrisLignes("tous", p.tousLesMots);
    std::fprintf(f, "== %s total %d affiche %d\n", nom, p.nbTotalResultat, p.nbTotalAffiche);
    // Filters and their counts are written in the container's own order, with the current value,
    // so two dumps can be compared line by line.
    for (auto const &[n, filtre] : p.commun->filtres) {
        std::fprintf(f, "filtre %u [", n);
        ecris(filtre.valeurCourante);
        std::fprintf(f, "] groupes %d:", filtre.nbGroupes);
        for (auto const &[etiquette, nb] : filtre.decomptes) {
            std::fputs(" ", f);
            ecris(etiquette);
            std::fprintf(f, "=%d", nb);
        }
        std::fputs("\n", f);
    }
    std::fclose(f);
}

Banc &LeBanc()
{
    // Built on first use and shared by the sort and interruption benchmarks, so the 20,000 words
    // are generated once per process.
    static Banc banc;
    return banc;
}

// Times the reference sort and Init alternately on equal data for one configuration, and reports
// both averages and their ratio. Preparation stays outside the two measured steps.
void BM_InitResultats(benchmark::State &etat)
{
    auto const config = static_cast<Config>(etat.range(0));
    Banc &banc = LeBanc();
    nbk::TriChaineNLocale const tri;
    auto const requete = Requete(config);
    auto const affichage = Affichage(config);
    // The initialiser below follows the order of the fields of Cles, several of which are plain
    // integers: reordering one without the other could compile and sort on the wrong key.
    std::vector<Cles> cles;
    for (auto const &m : banc.modele)
        cles.push_back({m->forme.Minusculise(), m->categGrammaticale.second, m->pertinence, m->freq, m->noMot,
                        m->categGrammaticale.first, m->nombreDeLettres, m->positionTrad,
                        m->infoAnagramme.first.DonneEntier(),
                        static_cast<uint32_t>(m->richesses.begin()->second[0].Longueur())});
    // One untimed round first: the process's first runs grow the heap and bind
    // the libraries' functions, which would otherwise be charged to whichever
    // configuration runs first.
    {
        std::vector<Cles> copie = cles;
        auto formes = banc.Formes();
        ResultatsRechercheAvancee resultats(banc.contexte);
        TriReference(copie, config, tri);
        resultats.Init(&banc.ctrl, requete, formes, &banc.options, &affichage, nullptr, nullptr);
        benchmark::DoNotOptimize(copie.data());
    }
    bancs::MesureAlternee<2> mesure;
    uint64_t lignes = 0;
    double reference = 0;
    double moteur = 0;
    int tours = 0;
    for (auto _ : etat) {
        // Each round needs an unsorted copy and unmarked words, as sorting an already sorted
        // vector would not cost the same. The pause keeps this preparation out of the library's
        // own timing.
        etat.PauseTiming();
        std::vector<Cles> copie = cles;
        auto formes = banc.Formes();
        ResultatsRechercheAvancee resultats(banc.contexte);
        etat.ResumeTiming();
        mesure.Tour([&] { TriReference(copie, config, tri); },
                    [&] {
                        resultats.Init(&banc.ctrl, requete, formes, &banc.options, &affichage, nullptr, nullptr);
                    });
        lignes = resultats.Privee()->motsValides.Taille();
        // Written on the first round alone, and after Tour, so that file output enters neither
        // measured time. Later rounds would repeat the same content.
        if (tours == 0)
            EcrisResultat(kNoms[etat.range(0)], *resultats.Privee());
        // Sums of seconds; the counters below multiply by 1000 and divide by the number of rounds
        // to give milliseconds, or 0 if no round ran.
        reference += mesure.DernierReel(0);
        moteur += mesure.DernierReel(1);
        ++tours;
        benchmark::DoNotOptimize(copie.data());
    }
    mesure.Ratio(etat, 1, "moteur");
    etat.counters["lignes"] = static_cast<double>(lignes);
    etat.counters["reference_ms"] = tours ? reference * 1000 / tours : 0;
    etat.counters["moteur_ms"] = tours ? moteur * 1000 / tours : 0;
    etat.SetLabel(kNoms[etat.range(0)]);
}
// The arguments 0 to 9 are the values of Config. The count of rounds is fixed at 5 because a
// single Init is long enough to time.
BENCHMARK(BM_InitResultats)->DenseRange(0, 9)->Unit(benchmark::kMillisecond)->Iterations(5);

// ---- Filter counts after each kind of change ----

constexpr int kNbMotsDecomptes = 1000;
// The position in this table is used throughout as the filter's rank, its bit in the reference's
// masks and its index in the arrays; for example filter 7 has bit 3. The masks are 32 bits wide,
// which bounds the table's length.
constexpr unsigned int kFiltresDecomptes[] = {2,    4,    6,    7,    8,    11,   12,   13,   14,   19,
                                               20,   9983, 9984, 9985, 9986, 9987, 9988, 9989, 9997, 9998};
constexpr std::size_t kNbFiltresDecomptes = std::size(kFiltresDecomptes);

// Makes an identifier and a label from one number: ("dom", 2) gives "domC" and "valeur domC". The
// last kind of change picks that very identifier.
MotRechercheAvancee::PaireIdentEtiq Paire(std::u16string const &prefixe, unsigned int i)
{
    std::u16string const id = prefixe + static_cast<char16_t>(u'A' + i);
    return {nbk::ChaineN(id), nbk::ChaineN(u"valeur " + id)};
}

// A list of one element, so the reference can read element 0 and a word adds to one value per
// filter.
MotRechercheAvancee::ListePaires Liste(std::u16string const &prefixe, unsigned int i)
{
    MotRechercheAvancee::ListePaires l;
    l.Ajoute(Paire(prefixe, i));
    return l;
}

std::vector<MotPtr> MotsDecomptes()
{
    // A seed and a generator of its own, so changes to the words of the sort benchmark leave these
    // untouched.
    std::mt19937 alea(7);
    std::vector<MotPtr> mots;
    char16_t const *const genres[] = {u"Masculin", u"Feminin", u"Epicene", u"autre"};
    char16_t const *const nombres[] = {u"Singulier", u"Pluriel", u"Invariable"};
    char16_t const *const traductions[] = {u"stricte", u"connexe"};
    for (int i = 0; i < kNbMotsDecomptes; ++i) {
        auto m = std::make_shared<Mot>();
        std::u16string const forme = FormeAleatoire(alea);
        auto const longueur = forme.size();
        m->forme = nbk::ChaineN(forme);
        // Distinct numbers from 1 up, unlike the paired ones of Mots(), so that words are not
        // grouped as forms of one entry.
        m->noMot = static_cast<unsigned int>(i + 1);
        m->nombreDeLettres = static_cast<uint64_t>(longueur);
        int const categ = 1 + static_cast<int>(alea() % 8);
        m->categGrammaticale = {categ, nbk::ChaineN(kCategories[categ])};
        m->categ = m->categGrammaticale;
        m->pertinence = static_cast<int32_t>(alea() % 100);
        m->freq = static_cast<int32_t>(alea() % 80);
        m->nbSyllabes = 1 + alea() % 4;
        m->domaines = Liste(u"dom", alea() % 10);
        m->niveauxDeLangue = Liste(u"niv", alea() % 5);
        m->nombre = {nbk::ChaineN(nombres[alea() % 3]), {}};
        // The label is derived from the identifier just stored, so it has to be set second:
        // "Pluriel" becomes "n Pluriel". Gender and compound type below work the same way.
        m->nombre.second = nbk::ChaineN(u"n ") + m->nombre.first;
        m->genre = {nbk::ChaineN(genres[alea() % 4]), {}};
        m->genre.second = nbk::ChaineN(u"g ") + m->genre.first;
        m->rectifications = Liste(u"rect", alea() % 2);
        m->languesOrigines = Liste(u"orig", alea() % 6);
        m->infoMotComposay = {nbk::ChaineN::DepuisNombre(static_cast<int>(alea() % 3), 10, 0, false, false), {}};
        m->infoMotComposay.second = nbk::ChaineN(u"composé ") + m->infoMotComposay.first;
        m->typeTraduction.Ajoute({nbk::ChaineN(traductions[alea() % 2]), nbk::ChaineN(u"trad")});
        // Appends the identifier to the label put in above: "trad" and "stricte" give
        // "tradstricte".
        m->typeTraduction[0].second = m->typeTraduction[0].second + m->typeTraduction[0].first;
        m->contextesPositifNegatif = Liste(u"ctx", alea() % 3);
        m->paysOrigine = Liste(u"pays", alea() % 8);
        m->langueEncyclopedique = Liste(u"lang", alea() % 5);
        m->monnaie = Liste(u"mon", alea() % 4);
        // Drawn once and used three times, so that the text, the label and the number of the tuple
        // agree; the population below does the same.
        unsigned int const sup = alea() % 5;
        m->superficie = {nbk::ChaineN::DepuisNombre(static_cast<int>(sup), 10, 0, false, false),
                         nbk::ChaineN(u"superficie ") + nbk::ChaineN::DepuisNombre(static_cast<int>(sup), 10, 0,
                                                                                    false, false),
                         sup};
        unsigned int const pop = alea() % 5;
        m->population = {nbk::ChaineN::DepuisNombre(static_cast<int>(pop), 10, 0, false, false),
                         nbk::ChaineN(u"population ") + nbk::ChaineN::DepuisNombre(static_cast<int>(pop), 10, 0,
                                                                                    false, false),
                         pop};
        m->contientNonAlpha = alea() % 10 == 0;
        m->estFormeFlechie = alea() % 4 == 0;
        mots.push_back(m);
    }
    return mots;
}

// One word of the reference: per filter, the identifier its pick compares and
// the label its count adds to.
struct MotFacettes {
    // Compared with the filter's current value to decide whether the word passes. The label, kept
    // apart, is the key under which the word is counted.
    std::array<std::u16string, kNbFiltresDecomptes> ident;
    std::array<std::u16string, kNbFiltresDecomptes> etiquette;
    bool nonAlpha;
    bool flechie;
};

// The reference count. Set courante, call Masques, then Compte: Compte reads the masks as they
// stand and does not notice a changed value by itself.
struct Facettes {
    std::vector<MotFacettes> mots;
    // One value per filter, in the order of kFiltresDecomptes; an empty string means that nothing
    // is picked and the filter lets the words through.
    std::array<std::u16string, kNbFiltresDecomptes> courante;
    std::vector<uint32_t> masques;
    std::array<std::map<std::u16string, int32_t>, kNbFiltresDecomptes> decomptes;
    std::array<int32_t, kNbFiltresDecomptes> groupes{};

    void Masques()
    {
        masques.resize(mots.size());
        for (std::size_t w = 0; w < mots.size(); ++w) {
            MotFacettes const &m = mots[w];
            uint32_t masque = 0;
            for (std::size_t f = 0; f < kNbFiltresDecomptes; ++f) {
                std::u16string const &v = courante[f];
                bool passe = v.empty() || m.ident[f] == v;
                // The two option boxes are not equality tests. Filter 9997 rejects a word when the
                // value is "faux" and the word has non-alphabetic characters; 9998 rejects when
                // the value is "vrai" and the word is inflected. Any other value lets the word
                // pass.
                if (kFiltresDecomptes[f] == 9997)
                    passe = v != u"faux" || !m.nonAlpha;
                else if (kFiltresDecomptes[f] == 9998)
                    passe = v != u"vrai" || !m.flechie;
                if (passe)
                    masque |= uint32_t(1) << f;
            }
            masques[w] = masque;
        }
    }
    // Counts, for each filter, the words that pass the other nineteen, so a filter's own pick does
    // not hide its other values.
    void Compte()
    {
        // Twenty filters give (1 << 20) - 1 = 0xFFFFF, one bit per filter.
        uint32_t const tous = (uint32_t(1) << kNbFiltresDecomptes) - 1;
        // Clearing first makes the method repeatable, which the timing loop relies on: without it
        // the counts would add up from round to round.
        for (std::size_t f = 0; f < kNbFiltresDecomptes; ++f) {
            decomptes[f].clear();
            groupes[f] = 0;
        }
        for (std::size_t w = 0; w < mots.size(); ++w) {
            uint32_t const masque = masques[w];
            for (std::size_t f = 0; f < kNbFiltresDecomptes; ++f) {
                // The filter's own bit is left out of the test. A word failing filter 3 alone is
                // counted for filter 3 and no other; one failing two filters is counted nowhere;
                // one passing them all is counted twenty times.
                uint32_t const autres = tous & ~(uint32_t(1) << f);
                if ((masque & autres) != autres)
                    continue;
                ++groupes[f];
                ++decomptes[f][mots[w].etiquette[f]];
            }
        }
    }
};

struct BancDecomptes {
    ::testing::NiceMock<fixture::ContextePersoFake> contexte;
    CtrlRechercheAvancee ctrl{contexte};
    std::vector<MotPtr> modele = MotsDecomptes();
};

// Sets up the private result object by hand, without going through Init: filters first, then the
// words, then validation, grouping and count, each of which works on what the previous step left.
std::unique_ptr<ResultatsRechercheAvanceePriveeGenerique> MoteurDecomptes(BancDecomptes &banc)
{
    auto moteur = std::make_unique<ResultatsRechercheAvanceePriveeGenerique>(nullptr, nullptr);
    moteur->ctrl = &banc.ctrl;
    // Ranks follow the table's order, so the engine's filter ranks match the bit positions used by
    // the reference.
    int32_t rang = 0;
    for (unsigned int n : kFiltresDecomptes)
        moteur->Filtre(n).rang = rang++;
    // Starting values of the two option boxes. By the reference's rules "vrai" for 9997 and "faux"
    // for 9998 reject no word, so the first count covers the full set.
    moteur->Filtre(9997).valeurCourante = nbk::ChaineN(u"vrai");
    moteur->Filtre(9998).valeurCourante = nbk::ChaineN(u"faux");
    moteur->InitialiseValiditayCritere();
    // Cloned because the bench's words are shared by the eight runs, while validation marks those
    // it is given.
    for (auto const &m : banc.modele)
        moteur->motsResultats.Ajoute(std::static_pointer_cast<Mot>(m->Clone()));
    moteur->MettreAJourMotsValides();
    moteur->RegrouperMotsValides();
    moteur->RemplisDecompteDesFiltres();
    return moteur;
}

// Indexed by the benchmark's argument, 0 to 7, in the order of the steps in Change.
char const *const kChangements[] = {"depart",  "valeur_choisie", "deux_valeurs", "valeur_changee",
                                    "enlevee", "case_options",   "tri",          "etat_page"};

// Brings the engine to the state of change k, each step through the page's own
// operations.
void Change(ResultatsRechercheAvanceePriveeGenerique &m, int k)
{
    auto C = [](char16_t const *t) { return nbk::ChaineN(t); };
    // The tests are cumulative, not exclusive: k = 3 picks "Feminin", then category 1, then
    // "Masculin". State k therefore contains the whole path that leads to it.
    if (k >= 1)
        m.AjouteFiltreDynamique(13, C(u"Feminin"));
    if (k >= 2)
        m.AjouteFiltreDynamique(2, C(u"1"));
    // Filter 13 already has a value at this point, so this step exercises a change of pick and not
    // a first one.
    if (k >= 3)
        m.AjouteFiltreDynamique(13, C(u"Masculin"));
    if (k >= 4)
        m.EnleveFiltreDynamique(2);
    if (k >= 5)
        m.AjouteFiltreDynamique(9997, C(u"faux"));
    // The sort field is assigned directly, so sorting, validation, grouping and count are run here
    // by hand, in that order, to bring the counts in line with the new sort.
    if (k >= 6) {
        m.triAppliquay = TriAlphabetique();
        m.TrierMotsResultats();
        m.MettreAJourMotsValides();
        m.RegrouperMotsValides();
        m.RemplisDecompteDesFiltres();
    }
    if (k >= 7) {
        nbk::TableTriee<UniChaine, UniChaine> etat;
        // The page state is a table of texts: the key is the filter's number and the value an
        // identifier, here one made by Paire, or the word "tous".
        etat.Insere(UniChaine(u"4"), UniChaine(u"domC"));
        etat.Insere(UniChaine(u"13"), UniChaine(u"tous"));
        m.RemplisValeurDynamiqueCriteres(etat);
        m.MettreAJourMotsValides();
        m.RegrouperMotsValides();
        m.RemplisDecompteDesFiltres();
    }
}

// The reference's words, with the identifiers the engine's picks compare and the
// labels its counts use (those of letters, syllables and frequency classes read
// back from the engine's first count).
Facettes FacettesDe(ResultatsRechercheAvanceePriveeGenerique const &m)
{
    // Inverts the engine's table, which goes from label to identifier, into identifier to label
    // for each filter. A filter the engine does not know leaves its map empty.
    std::array<std::map<std::u16string, std::u16string>, kNbFiltresDecomptes> etiquettes;
    for (std::size_t f = 0; f < kNbFiltresDecomptes; ++f)
        if (auto const *filtre = m.commun->filtres.DonneValeur(kFiltresDecomptes[f]))
            for (auto const &[etiquette, ident] : filtre->identsValeurs)
                etiquettes[f][std::u16string(ident.Prete())] = std::u16string(etiquette.Prete());
    auto s = [](nbk::ChaineN const &c) { return std::u16string(c.Prete()); };
    Facettes r;
    // Walks the full set of words and not the valid ones, since the reference has to do its own
    // filtering.
    for (auto const &w : m.motsResultats) {
        MotFacettes mf;
        for (std::size_t f = 0; f < kNbFiltresDecomptes; ++f) {
            std::u16string id, etiquette;
            switch (kFiltresDecomptes[f]) {
            case 2:
                id = s(nbk::ChaineN::DepuisNombre(w->CategGrammaticale().first, 10, 0, false, false));
                etiquette = s(w->CategGrammaticale().second);
                break;
            // A comma joins the two assignments in one statement. Reading element 0 requires a
            // non-empty list, which MotsDecomptes provides for the list-valued fields.
            case 4: id = s(w->Domaines()[0].first), etiquette = s(w->Domaines()[0].second); break;
            // This case and the next two set the identifier alone; the empty label is filled in
            // after the switch.
            case 6: id = s(nbk::ChaineN::DepuisNombre(w->NombreDeLettres(), 10, 0, false, false)); break;
            case 7: id = s(nbk::ChaineN::DepuisNombre(w->NbSyllabes(), 10, 0, false, false)); break;
            case 8:
                // The identifier is the frequency's class, not the frequency itself, so several
                // frequencies share one value.
                id = s(nbk::ChaineN::DepuisNombre(static_cast<int>(RangFrequenceRAPourFreq(w->Freq())), 10, 0, false,
                                                  false));
                break;
            case 11: id = s(w->NiveauxDeLangue()[0].first), etiquette = s(w->NiveauxDeLangue()[0].second); break;
            case 12: id = s(w->Nombre().first), etiquette = s(w->Nombre().second); break;
            case 13: id = s(w->Genre().first), etiquette = s(w->Genre().second); break;
            case 14: id = s(w->Rectifications()[0].first), etiquette = s(w->Rectifications()[0].second); break;
            case 19: id = s(w->LanguesOrigines()[0].first), etiquette = s(w->LanguesOrigines()[0].second); break;
            case 20: id = s(w->InfoMotComposay().first), etiquette = s(w->InfoMotComposay().second); break;
            case 9983: id = s(w->TypeTraduction()[0].first), etiquette = s(w->TypeTraduction()[0].second); break;
            case 9984:
                id = s(w->ContextesPositifNegatif()[0].first), etiquette = s(w->ContextesPositifNegatif()[0].second);
                break;
            case 9985: id = s(w->PaysOrigine()[0].first), etiquette = s(w->PaysOrigine()[0].second); break;
            case 9986:
                id = s(w->LangueEncyclopedique()[0].first), etiquette = s(w->LangueEncyclopedique()[0].second);
                break;
            case 9987: id = s(w->Monnaie()[0].first), etiquette = s(w->Monnaie()[0].second); break;
            // Identifier and label are both the tuple's text label, unlike the filters above,
            // which compare a shorter identifier.
            case 9988: id = s(std::get<1>(w->Superficie())), etiquette = s(std::get<1>(w->Superficie())); break;
            case 9989: id = s(std::get<1>(w->Population())), etiquette = s(std::get<1>(w->Population())); break;
            // The two option boxes run in opposite directions: a word with non-alphabetic
            // characters is "faux" for 9997, while an inflected one is "vrai" for 9998.
            case 9997: id = etiquette = w->ContientNonAlpha() ? u"faux" : u"vrai"; break;
            case 9998: id = etiquette = w->EstFormeFlechie() ? u"vrai" : u"faux"; break;
            }
            // Looks up the label the engine itself gave to this identifier. One absent from the
            // first count yields an empty label.
            if (etiquette.empty())
                etiquette = etiquettes[f][id];
            mf.ident[f] = id;
            mf.etiquette[f] = etiquette;
        }
        // Kept as flags because the masks test these two properties directly instead of comparing
        // identifiers.
        mf.nonAlpha = w->ContientNonAlpha();
        mf.flechie = w->EstFormeFlechie();
        r.mots.push_back(std::move(mf));
    }
    return r;
}

// The values whose counts differ between the engine and the reference.
int Ecarts(ResultatsRechercheAvanceePriveeGenerique const &m, Facettes const &r)
{
    // Counts one per differing filter, whatever the number of its values that differ. The filters
    // must exist in the engine, as the pointer is used without a test; MoteurDecomptes creates
    // them.
    int ecarts = 0;
    for (std::size_t f = 0; f < kNbFiltresDecomptes; ++f) {
        auto const *filtre = m.commun->filtres.DonneValeur(kFiltresDecomptes[f]);
        std::map<std::u16string, int32_t> moteur;
        // Copied into a std::map so that the comparison covers both labels and counts: a label
        // present on one side alone makes the filter differ, even with a count of 0.
        for (auto const &[etiquette, nb] : filtre->decomptes)
            moteur[std::u16string(etiquette.Prete())] = nb;
        if (moteur != r.decomptes[f] || filtre->nbGroupes != r.groupes[f]) {
            ++ecarts;
            std::fprintf(stderr, "filter %u: the engine's counts differ from the reference's\n",
                         kFiltresDecomptes[f]);
        }
    }
    return ecarts;
}

// Prepares the engine and the reference in the same state, checks once that they agree, then times
// four pieces of work in turn. The check stays outside the loop and reports through the counter
// without stopping the run.
void BM_DecomptesFiltres(benchmark::State &etat)
{
    int const changement = static_cast<int>(etat.range(0));
    static BancDecomptes banc;
    auto moteur = MoteurDecomptes(banc);
    // Read before Change, because the labels come from the engine's first count, where the picks
    // have not yet narrowed anything.
    Facettes reference = FacettesDe(*moteur);
    Change(*moteur, changement);
    // The picks are copied from the engine after the change, so the reference filters by what the
    // engine really holds and needs no list of changes of its own.
    for (std::size_t f = 0; f < kNbFiltresDecomptes; ++f)
        reference.courante[f] = std::u16string(moteur->Filtre(kFiltresDecomptes[f]).valeurCourante.Prete());
    reference.Masques();
    reference.Compte();
    int const ecarts = Ecarts(*moteur, reference);

    bancs::MesureAlternee<4> mesure;
    for (auto _ : etat) {
        // Slot 0 is the reference with its masks, slot 1 its count alone, slot 2 the engine's
        // count, slot 3 the engine's full refresh. The ratios below name these positions, so the
        // order matters.
        mesure.Tour([&] { reference.Masques(), reference.Compte(); }, [&] { reference.Compte(); },
                    [&] { moteur->RemplisDecompteDesFiltres(); },
                    [&] {
                        moteur->MettreAJourMotsValides();
                        moteur->RegrouperMotsValides();
                        moteur->RemplisDecompteDesFiltres();
                    });
        benchmark::DoNotOptimize(reference.groupes.data());
    }
    // Like is set against like: slot 2 over slot 1, both without filtering, and slot 3 over slot
    // 0, both with it.
    mesure.Ratio(etat, 2, 1, "decompte");
    mesure.Ratio(etat, 3, 0, "rafraichis");
    etat.counters["ecarts"] = ecarts;
    etat.counters["lignes"] = static_cast<double>(moteur->motsValides.Taille());
    etat.SetLabel(kChangements[changement]);
}
BENCHMARK(BM_DecomptesFiltres)->DenseRange(0, 7)->Unit(benchmark::kMicrosecond)->Iterations(300);

// Counts the looks of the run, so that the stop is set while the forms are walked.
class DelegueCompte : public rdico::DelegueInterruptionRecherche {
public:
    bool EstInterrompuParLUtilisateur() override
    {
        // The count rises in this method and not in DoitInterrompre, so the trigger depends on how
        // often Init asks this question.
        appels.fetch_add(1, std::memory_order_relaxed);
        return utilisateur.load(std::memory_order_relaxed);
    }
    bool DoitInterrompre() override
    {
        // A user stop answers yes to both questions, an abrupt stop to this one alone; that
        // difference lets the caller tell them apart.
        return utilisateur.load(std::memory_order_relaxed) || brusque.load(std::memory_order_relaxed);
    }
    // Relaxed order is enough for the counter and the flags, as no other data is published through
    // them; the time stamp is read after the join.
    std::atomic<int> appels{0};
    std::atomic<bool> utilisateur{false};
    std::atomic<bool> brusque{false};
};

// A second thread watches the counter, notes the time and sets the flag while this thread is
// inside Init; the latency runs from that note to Init's return.
void BM_LatenceInterruption(benchmark::State &etat)
{
    bool const parUtilisateur = etat.range(0) == 1;
    Banc &banc = LeBanc();
    auto const requete = Requete(Config::kPertinence);
    auto const affichage = Affichage(Config::kPertinence);
    double total = 0;
    int n = 0;
    for (auto _ : etat) {
        // New forms, results and delegate per round: the flags and the counter have to start from
        // zero for the stop to fall in the middle again.
        auto formes = banc.Formes();
        ResultatsRechercheAvancee resultats(banc.contexte);
        DelegueCompte delegue;
        std::chrono::steady_clock::time_point pose;
        std::thread arret([&] {
            // Waits for 10,000 looks, half the words, before stopping. Init has to ask at least
            // that often, or this loop would not end: keep it in mind when changing kNbMots or how
            // often the engine asks.
            while (delegue.appels.load(std::memory_order_relaxed) < kNbMots / 2)
                std::this_thread::yield();
            // Taken just before the flag is set, so the measured time includes the whole delay
            // until the engine sees it.
            pose = std::chrono::steady_clock::now();
            (parUtilisateur ? delegue.utilisateur : delegue.brusque).store(true, std::memory_order_relaxed);
        });
        resultats.Init(&banc.ctrl, requete, formes, &banc.options, &affichage, &delegue, nullptr);
        // Taken before the join, so the end of the helper thread is not counted. The join then
        // makes pose safe to read here.
        auto const fin = std::chrono::steady_clock::now();
        arret.join();
        total += std::chrono::duration<double, std::milli>(fin - pose).count();
        ++n;
    }
    etat.counters["latence_ms"] = n ? total / n : 0;
    etat.SetLabel(parUtilisateur ? "utilisateur" : "brusque");
}
BENCHMARK(BM_LatenceInterruption)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

// ---- The result page of 100 words ----
// Our page XML of a result set (its first page of 100 lines with their values
// and the filters column) beside the page writer of prepared records on the
// same 100 words; then that page through our staged sheet beside a direct
// libxslt transformation. Pages per second are counted on our side.

struct BancPage {
    ::testing::NiceMock<fixture::ContextePersoFake> contexte;
    // Returned by reference from the context's two getters, so it is kept as a member beside the
    // context.
    rdico::GestionnaireRechercheDico gestionnaire;
    CtrlRechercheAvancee ctrl{contexte};
    nbk::TableTriee<UniChaine, uint64_t> options;
    nbk::TableTriee<UniChaine, UniChaine> affichage;
    ResultatsRechercheAvancee resultats{contexte};
    PageResultatsRA prepare;

    BancPage()
    {
        // Both overloads are set before Init runs, so that const and non-const callers reach the
        // same manager.
        ON_CALL(::testing::Const(contexte), DonneGestionnaireRechercheDico())
            .WillByDefault(::testing::ReturnRef(gestionnaire));
        ON_CALL(contexte, DonneGestionnaireRechercheDico()).WillByDefault(::testing::ReturnRef(gestionnaire));
        options.Insere(rdico::AccepteNonAlpha, 1);
        auto const requete = fixture::RequeteMotRA(u"a*");
        ResultatsRechercheAvancee::ListeFormes formes;
        // 250 words against a page of 100 lines, so the engine has more results than it shows.
        for (int i = 0; i < 250; ++i) {
            auto mot = std::make_shared<Mot>();
            std::u16string forme = u"a";
            // The second letter runs through the alphabet and the last one moves every 26 words: i
            // = 0 gives "aationa" and i = 27 "abtionb". With i below 250 the forms are distinct.
            forme += std::u16string(1, static_cast<char16_t>(u'a' + i % 26)) + u"tion" +
                     std::u16string(1, static_cast<char16_t>(u'a' + i / 26));
            mot->forme = nbk::ChaineN(std::u16string_view(forme));
            mot->noMot = static_cast<unsigned int>(100 + i);
            mot->nombreDeLettres = forme.size();
            mot->pertinence = 1 + i % 99;
            mot->langue = static_cast<eLangue>(1);
            mot->categGrammaticale = {1, nbk::ChaineN(i % 2 ? u"nom féminin" : u"nom masculin")};
            mot->categ = mot->categGrammaticale;
            // The words go in without cloning, unlike in Banc::Formes, because this result set is
            // initialised once.
            formes.Ajoute(std::make_shared<FormeAvecMot>(mot));
        }
        // Replaces the draw by a constant 0, so that the page does not vary from one run to the
        // next.
        resultats.MetsTirage([] { return 0u; });
        resultats.Init(&ctrl, requete, formes, &options, &affichage, nullptr, nullptr);
        // The same page as prepared records for the reference writer.
        ResultatsRechercheAvanceePriveeGenerique &p = *resultats.Privee();
        // Read after Init, since the total and the lines come from its outcome.
        prepare.nbResultats = p.nbTotalResultat;
        prepare.typeContenu = UniChaine(u"resultatsRA");
        prepare.langueXML = UniChaine(u"fr");
        // The second bound guards against a set with fewer than 100 valid lines.
        for (uint64_t k = 0; k < 100 && k < p.motsValides.Taille(); ++k) {
            MotRAPtr const &m = p.motsValides[k].first;
            PageResultatsRA::Resultat r;
            r.forme = T(m->Forme());
            r.categ = T(m->Categ().second);
            r.texteXML = r.forme;
            r.langueISO = UniChaine(u"fr");
            // Two fixed criteria per record: the reference needs a comparable amount to write, not
            // values worked out for each word.
            r.criteres.push_back({6, UniChaine(u"NombreDeLettres"), UniChaine(u"6")});
            r.criteres.push_back({9999, UniChaine(), UniChaine(u"50")});
            prepare.resultats.push_back(std::move(r));
        }
    }
};

BancPage &LeBancPage()
{
    // One page is built on first use and shared by the XML and HTML benchmarks.
    static BancPage banc;
    return banc;
}

void BM_PageResultatsXML(benchmark::State &etat)
{
    BancPage &banc = LeBancPage();
    // as_const selects the const overload of the getter on a context that is not const itself.
    ContexteLocalisation const &localisation = std::as_const(banc.contexte).DonneContexteLocalisation();
    bancs::MesureAlternee<2> mesure;
    double notre = 0;
    for (auto _ : etat) {
        // The two writers share a name: the reference is the free function taking the prepared
        // records, in slot 0, and the engine's is the method of the result set, in slot 1.
        mesure.Tour([&] { benchmark::DoNotOptimize(DonneXMLResultatsRA(banc.prepare, localisation, DLocale())); },
                    [&] { benchmark::DoNotOptimize(banc.resultats.DonneXMLResultatsRA()); });
        notre += mesure.DernierReel(1);
    }
    mesure.Ratio(etat, 1, "page_xml");
    // Rounds divided by the seconds spent in slot 1 alone, so the reference's share of the loop
    // does not lower the figure.
    etat.counters["pages_par_seconde"] = notre > 0 ? static_cast<double>(etat.iterations()) / notre : 0;
}
BENCHMARK(BM_PageResultatsXML)->Unit(benchmark::kMicrosecond);

void BM_PageResultatsHTML(benchmark::State &etat)
{
    BancPage &banc = LeBancPage();
    std::string const affichage = bancs::Stage() + "/Ling/AffichageDictionnaires";
    // The directory of the display sheets is set before the conversion starts, and points at the
    // same folder as the sheet path passed below.
    EmplacementFichiers::MetsRepAffichageDictionnaires(UniChemin(UniChaine(affichage, UniChaine::kCodageUTF8)));
    // The page's XML is an argument, so it is produced once before the conversion benchmark begins
    // and its cost stays out of the ratio.
    bancs::Conversion(etat, banc.resultats.DonneXML(), XMLGenerateurGenerique::tcResultatsRA,
                      affichage + "/recherche_avancee_adaptatif.xsl", "page_html");
}
BENCHMARK(BM_PageResultatsHTML)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
