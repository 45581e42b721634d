// The dictionary side of the engine on real words: Debian's wfrench compiled into
// the word automaton with libcorekit's compiler, a few separators in a second
// automaton, and a prefix tree of generated atom sequences (single words and
// expressions of two or three words) written by the project's writer.
//
//   Analyse/mots          lexical analyses of single words (the same 20,000 each iteration)
//   Analyse/phrases       lexical analyses of short phrases (2 or 3 words)
//   AutomateExact/mots    exact automaton look-ups of the same words (the reference)
//   Analyse/rapport       both on the same words in each iteration: analysis time /
//                         look-up time
//   Arbre/descentes       prefix-tree descents, one per atom of every sequence
//   Fragments/ecrits, Fragments/lus  universal identifier fragments written, read
//
// The list is read from /usr/share/dict (QUORVEL_DICT_DIR to change it); without
// it the program says so and exits 0.

#include <benchmark/benchmark.h>

#include <QFile>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "ContexteMesure.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "libcorekit/lexicon/AutomateAcycliqueMin.h"
#include "libcorekit/lexicon/CompilateurAutomateAcycliqueMin.h"
#include "libcorekit/lexicon/ListeMotsTexte.h"
#include "libcorekit/settings/DLocale.h"
#include "libparlance/types/InfoFormeDico.h"
#include "libparlance/tests/fixture/FormeDicoNeutre.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/text/InterfaceRechercheDico.h"
#include "libparlance/text/AnalyseLexicale.h"
#include "libparlance/text/EcrivainArbrePrefixe.h"
#include "libparlance/text/IdentificateurMotUniversel.h"

namespace {

using nbk::ChaineN;
using Horloge = std::chrono::steady_clock;

// An upper bound, not an exact count: Charge keeps the smaller of this and the length of the list,
// so a list of 12,000 words gives 12,000 searched words.
constexpr std::size_t kNbMotsCherches = 20000;
// Exact, unlike the count above: words are drawn with replacement, so this many expressions are
// formed even from a very short list.
constexpr std::size_t kNbExpressions = 5000;

// The analysis only hands the personal context to the forms' acceptance test,
// which accepts everything here.
using ContexteBench = bancs::ContexteMesure;

// A neutral form made of an entry's text and its number, created by Recherche::DonneMotPourNos for
// each number it knows.
class Forme : public fixture::FormeDicoNeutre {
public:
    Forme(ChaineN const &t, unsigned int no) : FormeDicoNeutre(t, no) {}
};

// Structure keeps a reference to a Dictionnaire, which in turn holds a Structure by value. This
// declaration breaks the circle, and is why the three accessors that look inside the dictionary
// are defined after it.
struct Dictionnaire;

// Lends the analysis the automata and the tree. The pointers stay owned by the Dictionnaire and
// are null until Charge has built what they point to.
class Structure : public rdico::InterfaceRechercheDicoStructure {
public:
    explicit Structure(Dictionnaire &d) : dico(d) {}
    nbk::RecuperationForme DonneFonctionRecuperation() override { return nullptr; }
    nbk::AutomateAcycliqueMin *DonneAutomateMots() override;
    nbk::AutomateAcycliqueMin *DonneAutomateSeparateurs() override;
    rdico::ArbreSequencesAtomes *DonneArbreSequences() override;
    // This dictionary has no special forms: the detection below returns null, and so does the
    // request for information on one.
    std::shared_ptr<rdico::InfoFormeDico> DonneInfoFormeSpeciale(ChaineN const &,
                                                                 rdico::FormeSpecialeDetectee const &) override
    {
        return nullptr;
    }
    rdico::DetectionFormesSpeciales *DetecteFormesSpeciales(ChaineN const &, nbk::ListeT<uint64_t> const &) override
    {
        return nullptr;
    }

private:
    Dictionnaire &dico;
};

// Turns the entry numbers stored in the tree back into forms. It keeps a reference to the table of
// texts, so entries that Charge adds after its construction are visible, and the table must
// outlive it.
class Recherche : public rdico::InterfaceRechercheDico {
public:
    explicit Recherche(std::vector<ChaineN> const &t) : textes(t) {}
    // Adds one list per requested number, in the order of the request, so the position in the
    // output matches the position in nos. A number beyond the table gets an empty list rather than
    // being skipped, which would shift the ones after it.
    void DonneMotPourNos(nbk::ListeT<unsigned int> const &nos, nbk::ListeT<rdico::ListeInfoFormes> &sortie,
                         rdico::InterfaceRechercheDicoStructure *, rdico::DelegueInterruptionRecherche *) override
    {
        for (unsigned int no : nos) {
            rdico::ListeInfoFormes formes(1);
            if (no < textes.size())
                formes.Ajoute(std::make_shared<Forme>(textes[no], no));
            sortie.Ajoute(std::move(formes));
        }
    }
    // The analysis never asks for the other searches.
    void DonneMotsCommencant(nbk::ChaineN const &, TableOptions const &, rdico::ListeInfoFormes &,
                             rdico::DelegueInterruptionRecherche *) override
    {
    }
    void DonneMotsAvecJoker(nbk::ChaineN const &, TableOptions const &, rdico::ListeInfoFormes &,
                            rdico::DelegueInterruptionRecherche *) override
    {
    }
    void DonneMotsAnagrammes(nbk::ChaineN const &, TableOptions const &, rdico::ListeInfoFormes &,
                             rdico::DelegueInterruptionRecherche *) override
    {
    }
    IndexRechercheAvancee *PrendsIndexRechercheAvancee() override { return nullptr; }
    void RelacheIndexRechercheAvancee(IndexRechercheAvancee *) override {}

private:
    std::vector<ChaineN> const &textes;
};

// Owns everything the runs read. Member order matters: each automaton and the tree are built on a
// buffer declared above them, so they are destroyed before it. Since structure and recherche hold
// references into this very object, it must stay at one address; main keeps it on the heap and
// passes a pointer.
struct Dictionnaire {
    std::vector<ChaineN> mots;
    nbk::TamponMemoire tamponMots{1 << 20};
    nbk::TamponMemoire tamponSeparateurs;
    nbk::TamponMemoire tamponArbre;
    std::unique_ptr<nbk::AutomateAcycliqueMin> automateMots;
    std::unique_ptr<nbk::AutomateAcycliqueMin> automateSeparateurs;
    std::unique_ptr<rdico::ArbreSequencesAtomes> arbre;
    std::vector<ChaineN> textesEntrees;                // entry number -> text
    std::vector<std::vector<uint32_t>> sequences;      // keys of every sequence
    // The shuffled sample. These words are the first entries added, so word i is also entry i in
    // textesEntrees; the expressions are numbered after them.
    std::vector<ChaineN> motsCherches;
    std::vector<ChaineN> phrases;
    std::vector<UniChaine> fragments;
    std::vector<IdentificateurMotUniversel> identificateurs;
    Structure structure{*this};
    Recherche recherche{textesEntrees};
    ContexteBench perso;
};

nbk::AutomateAcycliqueMin *Structure::DonneAutomateMots() { return dico.automateMots.get(); }
nbk::AutomateAcycliqueMin *Structure::DonneAutomateSeparateurs() { return dico.automateSeparateurs.get(); }
rdico::ArbreSequencesAtomes *Structure::DonneArbreSequences() { return dico.arbre.get(); }

// Copies the words into the list type the compiler takes. The constructor's argument is at least
// 1, even for an empty vector.
nbk::ListeT<ChaineN> EnListe(std::vector<ChaineN> const &v)
{
    nbk::ListeT<ChaineN> l(v.size() + 1);
    for (auto const &m : v)
        l.Ajoute(m);
    return l;
}

// Fills an empty dictionary, once. The automata come first because the tree's keys are the form
// numbers read from them; the tree is written when every sequence is known. Returns false if the
// file does not open or holds no word, two cases that main reports alike.
bool Charge(Dictionnaire &d, std::string const &chemin)
{
    QFile f(QString::fromStdString(chemin));
    if (!f.open(QIODevice::ReadOnly))
        return false;
    QByteArray const octets = f.readAll();
    nbk::ListeMotsTexte texte;
    texte.Lis(octets.constData(), static_cast<uint64_t>(octets.size()));
    for (ChaineN const &m : texte.DonneMots())
        d.mots.push_back(m);
    if (d.mots.empty())
        return false;

    // The compiler writes its compact form into the buffer and the automaton is then opened on
    // that same buffer, at position 0, so the buffer must be filled first and kept afterwards.
    nbk::CompilateurAutomateAcycliqueMin(EnListe(d.mots)).FormeCompactay(d.tamponMots);
    d.automateMots = std::make_unique<nbk::AutomateAcycliqueMin>(&d.tamponMots, 0);
    // The space has to be in this list: its form is looked up and dereferenced just below, and it
    // joins the words of every expression.
    std::vector<ChaineN> const separateurs = {ChaineN(std::u16string_view(u" ")), ChaineN(std::u16string_view(u"-")), ChaineN(std::u16string_view(u"'")), ChaineN(std::u16string_view(u",")),
                                              ChaineN(std::u16string_view(u"."))};
    nbk::CompilateurAutomateAcycliqueMin(EnListe(separateurs)).FormeCompactay(d.tamponSeparateurs);
    d.automateSeparateurs = std::make_unique<nbk::AutomateAcycliqueMin>(&d.tamponSeparateurs, 0);
    uint32_t const espace = d.automateSeparateurs->PremiereFormePour(ChaineN(std::u16string_view(u" ")))->no;

    // The searched words, each a one-word entry of the tree, and expressions of
    // two or three of them.
    std::mt19937 gen(42);
    // The fixed seed gives the same sample and expressions on each run, for the same list and
    // standard library, so that timings can be compared. The copy leaves d.mots in file order.
    std::vector<ChaineN> melange = d.mots;
    std::shuffle(melange.begin(), melange.end(), gen);
    melange.resize(std::min(kNbMotsCherches, melange.size()));
    d.motsCherches = melange;
    EcrivainArbrePrefixe ecrivain;
    // Adds one entry to the tree. Its number is the size of the text table before the push, so
    // textesEntrees[no] is its text. The writer must receive the sequence before the move empties
    // it.
    auto ajoute = [&](std::vector<uint32_t> sequence, ChaineN const &texteEntree) {
        uint32_t const no = static_cast<uint32_t>(d.textesEntrees.size());
        d.textesEntrees.push_back(texteEntree);
        ecrivain.Ajoute(sequence, no);
        d.sequences.push_back(std::move(sequence));
    };
    // Every sequence opens with key 1, so a single word makes two keys: 1, then the word's number.
    // The words come from the list the automaton was compiled from, hence the direct use of the
    // look-up's result.
    for (ChaineN const &m : d.motsCherches)
        ajoute({1, d.automateMots->PremiereFormePour(m)->no}, m);
    for (std::size_t i = 0; i < kNbExpressions; ++i) {
        // gen() % 2 is 0 or 1, so n is 2 or 3. With the opening key and the spaces, two words make
        // 4 keys (1, word, space, word) and three words make 6.
        std::size_t const n = 2 + gen() % 2;
        std::vector<uint32_t> sequence{1};
        ChaineN texteEntree;
        for (std::size_t k = 0; k < n; ++k) {
            ChaineN const &m = d.motsCherches[gen() % d.motsCherches.size()];
            // Adds the separator from the second word on, to the keys and to the text together, so
            // that both describe the same expression.
            if (k) {
                sequence.push_back(espace);
                texteEntree.AjouteFin(ChaineN(std::u16string_view(u" ")));
            }
            sequence.push_back(d.automateMots->PremiereFormePour(m)->no);
            texteEntree.AjouteFin(m);
        }
        // The phrases analysed are thus exactly the texts of tree entries. The same expression may
        // be drawn twice; it then gets two entry numbers.
        d.phrases.push_back(texteEntree);
        ajoute(std::move(sequence), texteEntree);
    }
    // Written after the last Ajoute. The descriptor that Ecris returns is needed to open the tree
    // on the buffer.
    nbk::DescripteurArbrePrefixe const descripteur = ecrivain.Ecris(d.tamponArbre);
    d.arbre = std::make_unique<rdico::ArbreSequencesAtomes>(&d.tamponArbre, descripteur);

    for (std::size_t i = 0; i < d.motsCherches.size(); ++i) {
        nbk::ListeC<unsigned char> flexions;
        // Varies the inflection from 0 to 6 along the sample: word 9 carries 2.
        flexions.Ajoute(static_cast<unsigned char>(i % 7));
        d.identificateurs.emplace_back(eLangue::Francais, ChaineN(std::u16string_view(u"FR")), static_cast<unsigned int>(i), 3,
                                       UniChaine(u"nom"), UniChaine(d.motsCherches[i]), UniChaine(), UniChaine(),
                                       UniChaine(), 0, 0, flexions);
        // Encoded here, outside the clocks, so that BM_FragmentsLus times decoding alone.
        d.fragments.push_back(d.identificateurs.back().FragmentEncoday());
    }
    return true;
}

// Analyses each text with default options and returns the total number of results. The result
// object is new for each text, so its construction and destruction are part of the time measured.
uint64_t Analyse(Dictionnaire &d, std::vector<ChaineN> const &textes)
{
    lex::TableOptions const options;
    uint64_t trouves = 0;
    for (ChaineN const &t : textes) {
        lex::ResultatsAnalyse resultats;
        lex::AnalyseLexicale(d.perso, &d.recherche, &d.structure, t, options, eLangue::Francais, resultats);
        trouves += resultats.Taille();
    }
    return trouves;
}

// The reference for Analyse: the same loop, with a new list of forms per word, but a single
// automaton look-up in place of the analysis.
uint64_t Cherche(Dictionnaire const &d, std::vector<ChaineN> const &textes)
{
    uint64_t trouves = 0;
    for (ChaineN const &t : textes) {
        nbk::AutomateAcycliqueMin::ListeFormes formes;
        d.automateMots->FormesPour(t, formes);
        trouves += formes.size();
    }
    return trouves;
}

// Publishes the throughput: 20,000 texts over 10 iterations count as 200,000 items, divided by the
// elapsed time. trouves is a plain count, that of the last pass.
void ParSeconde(benchmark::State &etat, std::size_t n, uint64_t trouves, char const *nom)
{
    etat.SetItemsProcessed(static_cast<int64_t>(etat.iterations() * n));
    etat.counters[nom] = benchmark::Counter(static_cast<double>(etat.iterations() * n), benchmark::Counter::kIsRate);
    etat.counters["trouves"] = static_cast<double>(trouves);
}

void BM_AnalyseMots(benchmark::State &etat, Dictionnaire *d)
{
    uint64_t trouves = 0;
    // The assignment keeps the count of the last pass instead of adding them up, so the counter
    // does not depend on the number of iterations.
    for (auto _ : etat)
        benchmark::DoNotOptimize(trouves = Analyse(*d, d->motsCherches));
    ParSeconde(etat, d->motsCherches.size(), trouves, "analyses_par_s");
}

void BM_AnalysePhrases(benchmark::State &etat, Dictionnaire *d)
{
    uint64_t trouves = 0;
    for (auto _ : etat)
        benchmark::DoNotOptimize(trouves = Analyse(*d, d->phrases));
    ParSeconde(etat, d->phrases.size(), trouves, "analyses_par_s");
}

void BM_AutomateExact(benchmark::State &etat, Dictionnaire *d)
{
    uint64_t trouves = 0;
    for (auto _ : etat)
        benchmark::DoNotOptimize(trouves = Cherche(*d, d->motsCherches));
    ParSeconde(etat, d->motsCherches.size(), trouves, "recherches_par_s");
}

// Alternates the two measures, so that a change in the machine's speed weighs on both. The result
// is a ratio of totals, not a mean of ratios: passes of 30/10 ms and 60/30 ms give 90/40 = 2.25,
// not 2.5.
void BM_Rapport(benchmark::State &etat, Dictionnaire *d)
{
    double tempsAnalyse = 0, tempsAutomate = 0;
    for (auto _ : etat) {
        auto const t0 = Horloge::now();
        benchmark::DoNotOptimize(Analyse(*d, d->motsCherches));
        auto const t1 = Horloge::now();
        benchmark::DoNotOptimize(Cherche(*d, d->motsCherches));
        auto const t2 = Horloge::now();
        tempsAnalyse += std::chrono::duration<double>(t1 - t0).count();
        tempsAutomate += std::chrono::duration<double>(t2 - t1).count();
    }
    etat.counters["analyse_sur_recherche_exacte"] = tempsAutomate > 0 ? tempsAnalyse / tempsAutomate : 0;
}

void BM_Descentes(benchmark::State &etat, Dictionnaire *d)
{
    uint64_t descentes = 0, trouvees = 0;
    for (auto _ : etat) {
        for (auto const &sequence : d->sequences) {
            // A new descent for each sequence, since the keys of a sequence start from the top of
            // the tree.
            rdico::ArbreSequencesAtomes::Plongeur p = d->arbre->DonnePlongeur();
            for (uint32_t cle : sequence) {
                // The descent goes on through the remaining keys whatever this returns, so the
                // number of descents depends on the sequences alone.
                trouvees += p.DescendVers(cle);
                ++descentes;
            }
            benchmark::DoNotOptimize(p.DonneValeurs());
        }
    }
    etat.counters["descentes_par_s"] = benchmark::Counter(static_cast<double>(descentes), benchmark::Counter::kIsRate);
    // The share of descents that succeeded, 1 when all did; the divisor avoids 0/0 if nothing was
    // descended.
    etat.counters["reussies"] = static_cast<double>(trouvees) / static_cast<double>(descentes ? descentes : 1);
    etat.counters["octets_arbre"] = static_cast<double>(d->tamponArbre.Taille());
}

void BM_FragmentsEcrits(benchmark::State &etat, Dictionnaire *d)
{
    for (auto _ : etat)
        for (auto const &id : d->identificateurs)
            benchmark::DoNotOptimize(id.FragmentEncoday());
    etat.counters["fragments_par_s"] = benchmark::Counter(
        static_cast<double>(etat.iterations() * d->identificateurs.size()), benchmark::Counter::kIsRate);
}

void BM_FragmentsLus(benchmark::State &etat, Dictionnaire *d)
{
    uint64_t lus = 0;
    // Counts the fragments that decode. The total runs over all iterations and kAvgIterations
    // brings it back to one pass, so it should equal the number of fragments when each is
    // readable.
    for (auto _ : etat)
        for (auto const &f : d->fragments)
            lus += IdentificateurMotUniversel::DecodeFragment(f).has_value();
    etat.counters["fragments_par_s"] =
        benchmark::Counter(static_cast<double>(etat.iterations() * d->fragments.size()), benchmark::Counter::kIsRate);
    etat.counters["lus"] = benchmark::Counter(static_cast<double>(lus), benchmark::Counter::kAvgIterations);
}

} // namespace

int main(int argc, char **argv)
{
    char const *dossier = std::getenv("QUORVEL_DICT_DIR");
    // An unset or empty variable falls back to the default folder. The file name is fixed:
    // QUORVEL_DICT_DIR=/tmp/d reads /tmp/d/french.
    std::string const chemin = std::string(dossier && *dossier ? dossier : "/usr/share/dict") + "/french";
    auto d = std::make_unique<Dictionnaire>();
    // Done before the arguments are parsed, so without the list the program returns 0 whatever its
    // options.
    if (!Charge(*d, chemin)) {
        std::fprintf(stderr, "bench_analyse_lexicale : %s absente (paquet wfrench)\n", chemin.c_str());
        return 0;
    }
    // The registered runs keep this raw pointer, so d must live until RunSpecifiedBenchmarks
    // returns.
    Dictionnaire *p = d.get();
    // The first element names std::pair to fix the type of the list; the other braces are
    // converted to it.
    for (auto [nom, fonction] : {std::pair{"Analyse/mots", &BM_AnalyseMots}, {"Analyse/phrases", &BM_AnalysePhrases},
                                 {"AutomateExact/mots", &BM_AutomateExact}, {"Analyse/rapport", &BM_Rapport},
                                 {"Arbre/descentes", &BM_Descentes}, {"Fragments/ecrits", &BM_FragmentsEcrits},
                                 {"Fragments/lus", &BM_FragmentsLus}})
        benchmark::RegisterBenchmark(nom, fonction, p)->Unit(benchmark::kMillisecond)->UseRealTime();
    // Initialize takes the options it knows out of argv; whatever is left is reported as an error
    // by the next call.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
