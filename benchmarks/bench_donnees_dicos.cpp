// The staged dictionary data of the real modules, looked up as the dictionaries
// and the corrector do: 10,000 common words of the lexicon (the entries whose
// own form has the highest frequency classes), in a random order, for
//   - their synonyms (English WordNet's and the French thesaurus's records,
//     decoded on each look-up), ratio "synonymes_en" and "synonymes_fr";
//   - their senses (English: the word-senses record, then each sense's record
//     with its texts), ratio "sens_en";
//   - their translations (French: the precompiled list, then the translation
//     records of each sense), ratio "traductions_fr";
// each beside a std::unordered_map from entry number to the same records
// decoded once in memory (bancs::MesureAlternee, the map first). The counters
// also give the files' sizes beside the maps' memory, in MiB.
//
// The data are the build's staged files (QUORVEL_STAGE_DIR, else the build's
// stage folder).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "MesureAlternee.h"
#include "libcorekit/strings/UniChemin.h"
#include "libparlance/constants/NomsFichiersDonnees.h"
#include "libparlance/engine/DonneesMotNoSens.h"
#include "libparlance/types/ValeursDictionnaire.h"
#include "modules/common/dicoml/SensML.h"
#include "modules/common/dicoml/SynonymesML.h"
#include "modules/common/dicoml/TraductionsML.h"
#include "modules/common/lexique/Lexique.h"

namespace {

// An upper bound: a lexicon with fewer suitable entries gives a shorter list, and both sides of a
// measurement then use that same list.
constexpr std::size_t kNbMotsBancDicos = 10000;

std::filesystem::path DossierStageBancDicos()
{
    // The environment variable wins over the folder fixed at build time, so the same program can
    // measure another set of staged files.
    if (char const *s = std::getenv("QUORVEL_STAGE_DIR"))
        return s;
    return std::filesystem::path(QUORVEL_BENCH_STAGE);
}

UniChemin CheminBancDicos(char const *langue, UniChemin const &nom)
{
    // langue is the name of a module's folder under the stage folder, such as LingFR, and nom is
    // the file inside it.
    UniChemin const dossier((DossierStageBancDicos() / langue).string(), UniChaine::kCodageUTF8);
    return dossier.DonneChaineEnAjoutantComposantChemin(nom);
}

double MioBancDicos(std::filesystem::path const &p)
{
    // With an error code, file_size does not throw; a missing file shows as 0 in the counter.
    // 3,145,728 bytes give 3.0.
    std::error_code e;
    auto const n = std::filesystem::file_size(p, e);
    return e ? 0.0 : double(n) / (1024.0 * 1024.0);
}

// Supplies the senses' data that the base class asks for through a virtual method.
class MotsSensBancDicos : public DonneesMotNoSens {
public:
    MotsSensBancDicos(UniChaine const &chemin, DonneesSensML const &sens) : DonneesMotNoSens(chemin), sens(sens) {}
    DonneesSensML const &DonneDonneesSens() const override { return sens; }

private:
    // Held by reference, so the senses' data must outlive this object. Both users declare sens
    // first, and it is therefore destroyed last.
    DonneesSensML const &sens;
};

// The common entries of a lexicon: by the frequency class of their own form,
// the highest first, then shuffled.
std::vector<uint32_t> MotsCourantsBancDicos(lexique::Lexique const &lex)
{
    // The class is stored negated so that an ascending sort puts the highest first: class 7
    // becomes -7 and comes before -3. Equal classes are ordered by entry number.
    std::vector<std::pair<int, uint32_t>> classes;
    std::vector<lexique::Lexique::Lecture> l;
    // Entry numbers run from 1 to NbEntrees() inclusive.
    for (uint32_t no = 1; no <= lex.NbEntrees(); ++no) {
        // The vector is reused to spare allocations, and emptied so that an entry without forms is
        // not judged on the readings of the one before.
        l.clear();
        lex.FormesEntree(no, 0, l);
        // Only the first reading is looked at. An entry is kept when that form is the lemma
        // itself, so its frequency class is that of the word's own form.
        if (!l.empty() && l.front().forme == l.front().lemme)
            classes.emplace_back(-int(l.front().classeFrequence), no);
    }
    std::stable_sort(classes.begin(), classes.end());
    std::vector<uint32_t> mots;
    for (std::size_t i = 0; i < classes.size() && mots.size() < kNbMotsBancDicos; ++i)
        mots.push_back(classes[i].second);
    // The fixed seed gives the same order from run to run with the same standard library.
    // Shuffling keeps the look-ups from following the order of frequency.
    std::shuffle(mots.begin(), mots.end(), std::mt19937(80));
    return mots;
}

struct LexiquesBancDicos {
    std::unique_ptr<lexique::Lexique> fr, en;
    std::vector<uint32_t> motsFr, motsEn;
    LexiquesBancDicos()
    {
        // Each list of words is drawn from its own lexicon, so the lexicons are opened first. An
        // entry number has a meaning only in the language it came from.
        fr = std::make_unique<lexique::Lexique>(CheminBancDicos("LingFR", UniChemin(u"lexique.fr.qlx", -1)));
        en = std::make_unique<lexique::Lexique>(CheminBancDicos("LingEN", UniChemin(u"lexique.en.qlx", -1)));
        motsFr = MotsCourantsBancDicos(*fr);
        motsEn = MotsCourantsBancDicos(*en);
    }
};

LexiquesBancDicos &LexiquesDicos()
{
    // Opened and sorted on first use, then shared by the four cases. Each of them asks for it
    // before its timed loop, so this cost is not measured.
    static LexiquesBancDicos l;
    return l;
}

// ---- Synonyms ----
struct SynDecode {
    // The two fields that the sum in CompteSyns uses, copied out of the decoded record for the
    // map.
    uint32_t noMot;
    std::u16string forme;
};

uint64_t CompteSyns(std::shared_ptr<StructureSynsMot> const &mot, std::vector<SynDecode> *sortie = nullptr)
{
    // Serves both sides: with sortie it fills the map before the timing, without it it only adds
    // up. The sum makes the decoded fields count for something: entry 120 with a five-letter form
    // adds 125. A word with no record gives 0.
    uint64_t n = 0;
    if (!mot)
        return 0;
    for (auto const &s : mot->superSens)
        for (auto const &g : s->groupes)
            for (auto const &m : g->synsMarques)
                for (auto const &syn : m->syns) {
                    n += syn->noMot + syn->forme.Longueur();
                    if (sortie)
                        sortie->push_back({syn->noMot, std::u16string(syn->forme.Prete())});
                }
    return n;
}

void Synonymes(benchmark::State &etat, char const *langue, UniChemin const &nom, bool francais)
{
    LexiquesBancDicos &lex = LexiquesDicos();
    // francais has to agree with langue and nom, since the numbers in the list are looked up in
    // that language's synonyms file.
    std::vector<uint32_t> const &mots = francais ? lex.motsFr : lex.motsEn;
    UniChemin const chemin = CheminBancDicos(langue, nom);
    dicoml::DonneesSynonymesML const donnees(chemin);
    std::unordered_map<uint32_t, std::vector<SynDecode>> carte;
    // Naming carte[no] creates the entry even when the word has no synonyms, so the timed look-up
    // finds an empty vector for it instead of nothing.
    for (uint32_t no : mots)
        CompteSyns(donnees.DonneStructureSynsMot(no), &carte[no]);
    // An estimate, not a measurement: one pointer per bucket, then for each entry 32 bytes for the
    // node, the vector and the space it reserved.
    double memoire = double(carte.bucket_count() * sizeof(void *));
    for (auto const &[no, v] : carte) {
        memoire += 32 + sizeof(v) + double(v.capacity() * sizeof(SynDecode));
        // A string with a capacity of up to 7 units is taken to sit inside its own object and adds
        // nothing; a capacity of 10 adds 20 bytes.
        for (auto const &s : v)
            memoire += s.forme.capacity() > 7 ? double(s.forme.capacity() * 2) : 0;
    }
    bancs::MesureAlternee<2> mesure;
    // Both cases add to the same total, which is handed to the library after the loop so that the
    // compiler cannot drop the reads.
    uint64_t total = 0;
    for (auto _ : etat) {
        mesure.Tour(
            [&] {
                for (uint32_t no : mots) {
                    auto const t = carte.find(no);
                    if (t != carte.end())
                        for (SynDecode const &s : t->second)
                            total += s.noMot + s.forme.size();
                }
            },
            [&] {
                // Nothing is kept between two words: each look-up decodes the record again, which
                // is the cost set against the map.
                for (uint32_t no : mots)
                    total += CompteSyns(donnees.DonneStructureSynsMot(no));
            });
    }
    benchmark::DoNotOptimize(total);
    mesure.Ratio(etat, 1, "ratio");
    // The file covers the whole dictionary while the map holds at most 10,000 words of it, so the
    // two counters do not describe the same content.
    etat.counters["fichier_Mio"] = MioBancDicos(std::filesystem::path(std::string(chemin.DonneUTF8().get())));
    etat.counters["carte_Mio"] = memoire / (1024.0 * 1024.0);
}

void SynonymesEN(benchmark::State &etat)
{
    Synonymes(etat, "LingEN", kNomDicoSynsAnglais, false);
}
void SynonymesFR(benchmark::State &etat)
{
    Synonymes(etat, "LingFR", kNomDicoSynsFrancais, true);
}

// ---- Senses ----
void SensEN(benchmark::State &etat)
{
    LexiquesBancDicos &lex = LexiquesDicos();
    UniChemin const cheminSens = CheminBancDicos("LingEN", kNomDicoSensAnglais);
    UniChemin const cheminMots = CheminBancDicos("LingEN", kNomDicoMotNoSensAnglais);
    DonneesSensMLFichier const sens(cheminSens);
    MotsSensBancDicos const motsSens(cheminMots, sens);
    // A look-up in two steps: the word's record is read into s, which then fetches the structure
    // of each sense from sens. The same function fills the map and runs in the timed case, so both
    // sides hold the same data.
    auto const lis = [&](uint32_t no) {
        StructureMotNoSens s;
        motsSens.DonneMotNoSens(no, s);
        return s.Sens(sens);
    };
    std::unordered_map<uint32_t, std::vector<std::shared_ptr<StructureSensML>>> carte;
    double memoire = 0;
    for (uint32_t no : lex.motsEn) {
        auto v = lis(no);
        // The texts are counted before the vector is moved into the map, with 64 bytes of overhead
        // for each text and 2 bytes per unit.
        for (auto const &s : v)
            for (auto const &t : s->textes)
                memoire += 64 + double(t.Longueur() * 2);
        carte[no] = std::move(v);
    }
    // Adds the buckets and 48 bytes per entry. The sense structures themselves are not in the
    // estimate, only their texts.
    memoire += double(carte.bucket_count() * sizeof(void *) + carte.size() * 48);
    bancs::MesureAlternee<2> mesure;
    uint64_t total = 0;
    for (auto _ : etat) {
        mesure.Tour(
            [&] {
                for (uint32_t no : lex.motsEn) {
                    auto const t = carte.find(no);
                    // Of each sense only the first text's length is read, here and in the case
                    // that decodes, so the two loops differ by the look-up alone.
                    if (t != carte.end())
                        for (auto const &s : t->second)
                            total += s->textes[0].Longueur();
                }
            },
            [&] {
                for (uint32_t no : lex.motsEn)
                    for (auto const &s : lis(no))
                        total += s->textes[0].Longueur();
            });
    }
    benchmark::DoNotOptimize(total);
    mesure.Ratio(etat, 1, "ratio");
    etat.counters["fichier_Mio"] = MioBancDicos(std::string(cheminSens.DonneUTF8().get())) +
                                   MioBancDicos(std::string(cheminMots.DonneUTF8().get()));
    etat.counters["carte_Mio"] = memoire / (1024.0 * 1024.0);
}

// ---- Translations ----
void TraductionsFR(benchmark::State &etat)
{
    LexiquesBancDicos &lex = LexiquesDicos();
    UniChemin const cheminTr = CheminBancDicos("LingFR", kNomDicoTraductionFrancais);
    UniChemin const cheminSens = CheminBancDicos("LingFR", kNomDicoSensFrancais);
    UniChemin const cheminMots = CheminBancDicos("LingFR", kNomDicoMotNoSensFrancais);
    // The order of these three declarations matters: sens is given the address of traductions, and
    // motsSens keeps a reference to sens.
    DonneesTraductionsFichier const traductions(cheminTr);
    DonneesSensMLFichier const sens(cheminSens, &traductions);
    MotsSensBancDicos const motsSens(cheminMots, sens);
    struct TraductionsMot {
        std::vector<TraductionPrecompilee> precompilees;
        std::vector<std::u16string> formes;
    };
    // Gathers the two sources for a word: its precompiled list, then the form of each translation
    // that its senses name by number.
    auto const lis = [&](uint32_t no) {
        TraductionsMot t;
        t.precompilees = traductions.DonneTraductionsPrecompilees(no);
        StructureMotNoSens s;
        motsSens.DonneMotNoSens(no, s);
        for (auto const &un : s.Sens(sens))
            for (uint32_t numero : un->traductions)
                if (auto const tr = traductions.CreeTraduction(numero))
                    t.formes.emplace_back(tr->PreteForme().Prete());
        return t;
    };
    std::unordered_map<uint32_t, TraductionsMot> carte;
    double memoire = 0;
    for (uint32_t no : lex.motsFr) {
        TraductionsMot t = lis(no);
        // The sizes are taken before t is moved into the map, which would leave its vectors empty:
        // 80 bytes for the entry, 8 per precompiled translation, 32 per form and the text of the
        // longer ones.
        memoire += 80 + double(t.precompilees.capacity() * 8);
        for (auto const &f : t.formes)
            memoire += 32 + (f.capacity() > 7 ? double(f.capacity() * 2) : 0);
        carte[no] = std::move(t);
    }
    memoire += double(carte.bucket_count() * sizeof(void *));
    bancs::MesureAlternee<2> mesure;
    uint64_t total = 0;
    for (auto _ : etat) {
        mesure.Tour(
            [&] {
                for (uint32_t no : lex.motsFr) {
                    auto const t = carte.find(no);
                    if (t != carte.end()) {
                        for (auto const &p : t->second.precompilees)
                            total += p.noMotCible;
                        for (auto const &f : t->second.formes)
                            total += f.size();
                    }
                }
            },
            [&] {
                // Each word is decoded in full before its sum is taken, and the sum adds the same
                // fields as the map's loop.
                for (uint32_t no : lex.motsFr) {
                    TraductionsMot const t = lis(no);
                    for (auto const &p : t.precompilees)
                        total += p.noMotCible;
                    for (auto const &f : t.formes)
                        total += f.size();
                }
            });
    }
    benchmark::DoNotOptimize(total);
    mesure.Ratio(etat, 1, "ratio");
    // The three files are added up because one look-up draws on all of them.
    etat.counters["fichier_Mio"] = MioBancDicos(std::string(cheminTr.DonneUTF8().get())) +
                                   MioBancDicos(std::string(cheminSens.DonneUTF8().get())) +
                                   MioBancDicos(std::string(cheminMots.DonneUTF8().get()));
    etat.counters["carte_Mio"] = memoire / (1024.0 * 1024.0);
}

} // namespace

// Five rounds are enough to fix, since each one already goes through the whole word list twice, up
// to 20,000 look-ups.
BENCHMARK(SynonymesEN)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(SynonymesFR)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(SensEN)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(TraductionsFR)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_MAIN();
