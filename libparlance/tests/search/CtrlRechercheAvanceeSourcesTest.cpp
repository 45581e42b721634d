// A query over every kind of dictionary at once: built from the criteria
// catalogue, saved as text with its options and read back, then run by the
// controller over two main dictionaries (the fixture lexicons), two glossaries
// written by the glossary writer and a personal dictionary, on a queue of four
// worker threads; a stop from another thread, and a source that throws.

#include <gmock/gmock.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

#include "libcorekit/foundation/FileOperations.h"
#include "libparlance/constants/CriteresRechercheAvancee.h"
#include "libparlance/constants/OptionsRechercheDico.h"
#include "libparlance/persodicts/DicoPerso.h"
#include "libparlance/persodicts/StructuresDicosPerso.h"
#include "libparlance/text/GestionnaireRechercheDico.h"
#include "libparlance/text/InterfaceRechercheDico.h"
#include "libparlance/text/OperateurRechercheAvancee.h"
#include "libparlance/text/PaireNoFormeNoMot.h"
#include "libparlance/prisms/RechercheDicoGlossaire.h"
#include "libparlance/text/RechercheJokers.h"
#include "libparlance/searchcriteria/CritereRechercheAvancee.h"
#include "libparlance/searchcriteria/DescriptionCritere.h"
#include "libparlance/searchcriteria/ExecuteRequete.h"
#include "libparlance/searchcriteria/TablesRechercheAvancee.h"
#include "libparlance/searchcriteria/ValeurRechercheAvancee.h"
#include "libparlance/tests/fixture/DicoPersoFixture.h"
#include "libparlance/tests/fixture/GlossaireFixture.h"
#include "libparlance/tests/fixture/RechercheDicoFixture.h"
#include "libparlance/tests/persodicts/EssaisDicoPerso.h"
#include "libparlance/tests/search/OutilsResultatsRA.h"
#include "tools/glossaires/EcrivainGlossaire.h"

namespace {

using namespace essais_ra;
using Options = CtrlRechercheAvancee::TableOptionsRecherche;
using Affichage = CtrlRechercheAvancee::TableOptionsAffichage;

// A queue whose blocks run on four worker threads of its own.
class FileQuatreFils : public nbk::FileOperations {
public:
    // The threads start in the body of the constructor, when the mutex, the condition and the
    // queue already exist. A worker may begin waiting before the next one is created.
    FileQuatreFils()
    {
        for (int i = 0; i < 4; ++i)
            fils.emplace_back([this] { Travaille(); });
    }
    // The flag is set under the mutex so that a worker cannot test it, miss the change and then go
    // to sleep for good. Blocks still in the queue are run before the workers leave, and the joins
    // keep the members alive until the last thread has ended.
    ~FileQuatreFils() override
    {
        {
            std::lock_guard const garde(mutex);
            fin = true;
        }
        attente.notify_all();
        for (std::thread &f : fils)
            f.join();
    }
    // The call returns at once, without waiting for the block. The notification comes after the
    // lock is released, so the worker it wakes does not run straight into a held mutex.
    void LanceBlocOperation(Bloc bloc) override
    {
        {
            std::lock_guard const garde(mutex);
            blocs.push_back(std::move(bloc));
        }
        attente.notify_one();
    }
    // Each index becomes a block of its own with its own copy of the function: n = 3 queues calls
    // with 0, 1 and 2, which may overlap or finish in any order. With n = 0 nothing is queued.
    void LanceBlocOperationNFois(uint64_t n, std::function<void(uint64_t)> bloc) override
    {
        for (uint64_t i = 0; i < n; ++i)
            LanceBlocOperation([bloc, i] { bloc(i); });
    }
    // No lock is needed: the vector is filled in the constructor and is not changed again before
    // the destructor.
    std::set<std::thread::id> Fils() const
    {
        std::set<std::thread::id> r;
        for (std::thread const &f : fils)
            r.insert(f.get_id());
        return r;
    }

private:
    void Travaille()
    {
        for (;;) {
            Bloc bloc;
            {
                std::unique_lock verrou(mutex);
                attente.wait(verrou, [this] { return fin || !blocs.empty(); });
                // The wait ends either on a block or on the end flag. An empty queue at this point
                // therefore means that the end was asked for and that nothing remains to be done.
                if (blocs.empty())
                    return;
                bloc = std::move(blocs.front());
                blocs.pop_front();
            }
            // The block runs with the mutex released, so the other workers can take blocks
            // meanwhile and a block may queue another one. An exception that left this call would
            // leave the thread and end the process, so whoever queues a block must catch what it
            // throws.
            bloc();
        }
    }
    std::mutex mutex;
    std::condition_variable attente;
    std::deque<Bloc> blocs;
    bool fin = false;
    std::vector<std::thread> fils;
};

// A main dictionary over a fixture lexicon that answers the word criteria of
// the advanced search with the lexicon's own wildcard search: each form found
// is a pair (form number, entry number), and the query's tree is combined by
// the engine's execution.
class DicoPrincipalLexique : public fixture::RechercheDicoFixture {
public:
    using RechercheDicoFixture::RechercheDicoFixture;

    // The engine works on number pairs, while the caller wants forms. The operator remembers the
    // form behind each pair it hands out, the engine combines the pairs, and the pairs that remain
    // are turned back into forms. A word that meets only one of two joined criteria is remembered
    // but does not come out.
    void DonneMotsAvecRechercheAvancee(std::shared_ptr<CritereRechercheAvancee const> const &critere,
                                       TableOptions const &options, rdico::ListeInfoFormes &resultats,
                                       rdico::DelegueInterruptionRecherche *delegue) override
    {
        Operateur operateur(*this, options);
        ConteneurPaireNoFormeNoMot conteneur;
        ExecuteRequete(critere, &operateur, conteneur, delegue);
        resultats.Vide();
        for (uint64_t i = 0; i < conteneur.Paires().Taille(); ++i) {
            PaireNoFormeNoMot const &p = conteneur.Paires()[i];
            // The key must be built exactly as in ExecuteRequeteSimple, from Cle() and noMot, or
            // the form would not be found and the result would be silently left out.
            auto const f = operateur.formes.find({p.Cle(), p.noMot});
            if (f != operateur.formes.end())
                resultats.Ajoute(f->second);
        }
    }

private:
    // It keeps references to the dictionary and the options, so it must not outlive the call that
    // creates it. The engine calls it once for each simple criterion, and its table of forms
    // builds up over all of them.
    struct Operateur : OperateurRechercheAvancee {
        Operateur(DicoPrincipalLexique &dico, TableOptions const &options) : dico(dico), options(options) {}
        void ExecuteRequeteSimple(CritereSimpleRechercheAvancee const &critere, ConteneurPaireNoFormeNoMot &conteneur,
                                  rdico::DelegueInterruptionRecherche *delegue) override
        {
            // Criteria other than the word, and negative patterns below, leave the container as it
            // was: this dictionary answers positive word patterns only.
            if (critere.Ident() != kCritereMot)
                return;
            std::vector<rdico::MotifJoker> motifs;
            bool negatif = false;
            nbk::ChaineN const texte(critere.Parametre(kParametreResultatAttendu).ValeurChaine().Texte().c_str());
            DonneMotifsRechercheJokersPourOperateur(texte, critere.Parametre(kParametreOperateur).ValeurChaine(),
                                                    options, motifs, &negatif);
            if (negatif)
                return;
            // Several patterns of one criterion can find the same form, and this set lets its pair
            // in once. It is local to the call on purpose: the next criterion has to add the same
            // pair again, or the two could not be intersected.
            std::set<std::pair<uint64_t, unsigned int>> vues;
            for (rdico::MotifJoker const &m : motifs) {
                rdico::ListeInfoFormes trouvees;
                if (m.simple)
                    dico.DonneMots(m.motif, options, trouvees, delegue);
                else
                    dico.DonneMotsAvecJoker(m.motif, options, trouvees, delegue);
                for (auto const &f : trouvees) {
                    // A simple pattern asks for an exact word, but the plain search may also
                    // return forms with a different text; those are dropped here, as are null
                    // entries. Wildcard results are not compared, because the pattern is not the
                    // text of the word.
                    if (!f || (m.simple && f->DonneChaine() != m.motif))
                        continue;
                    PaireNoFormeNoMot const p(f->NoForme(), 0, PaireNoFormeNoMot::kIndiceDefaut, f->DonneNoMot());
                    std::pair<uint64_t, unsigned int> const cle(p.Cle(), p.noMot);
                    // Runs even when the pair was already seen. If an earlier pattern or criterion
                    // recorded the form, emplace keeps that first one and changes nothing.
                    formes.emplace(cle, f);
                    if (vues.insert(cle).second)
                        conteneur.Ajoute(p);
                }
            }
        }
        DicoPrincipalLexique &dico;
        TableOptions const &options;
        std::map<std::pair<uint64_t, unsigned int>, std::shared_ptr<rdico::InfoFormeDico>> formes;
    };
};

// The controller's view of a real dictionary: its searches are the
// dictionary's, and each form it finds carries a settable word of its text,
// entry and language (the word the modules will make). A hook runs before the
// search, on the block's thread.
class SourceAvecMots : public rdico::InterfaceRechercheDico {
public:
    // The dictionary is held by reference and is not owned, so it has to live longer than this
    // object.
    explicit SourceAvecMots(rdico::InterfaceRechercheDico &dico) : dico(dico) {}
    nbk::ChaineN DonneIdentDico() const override { return dico.DonneIdentDico(); }
    uint32_t DonneMasqueLangues() const override { return dico.DonneMasqueLangues(); }
    void DonneMotsAvecRechercheAvancee(std::shared_ptr<CritereRechercheAvancee const> const &critere,
                                       TableOptions const &options, rdico::ListeInfoFormes &resultats,
                                       rdico::DelegueInterruptionRecherche *delegue) override
    {
        {
            // The thread's identity is noted before the hook and the search, so even a run that
            // throws is recorded. The lock covers only this step: a hook that waits must not hold
            // it.
            std::lock_guard const garde(mutex);
            fils.push_back(std::this_thread::get_id());
        }
        if (avant)
            avant(delegue);
        // The dictionary fills a local list, which is then rewrapped one form at a time. The
        // caller's list receives only forms that carry a word, and null entries are passed over.
        rdico::ListeInfoFormes formes;
        dico.DonneMotsAvecRechercheAvancee(critere, options, formes, delegue);
        for (auto const &f : formes) {
            if (!f)
                continue;
            MotPtr mot = FaisMot(std::u16string(f->DonneChaine().Prete()).c_str(), f->DonneNoMot());
            mot->identDico = dico.DonneIdentDico();
            mot->langue = f->Langue();
            resultats.Ajoute(std::make_shared<FormeAvecMot>(mot));
        }
        // Reached only when the hook and the search have both returned normally. A source that
        // threw keeps its count at 0, which is how the failure test tells it from the others.
        ++finies;
    }
    // Left empty because the words are already attached to the forms found by the search, so there
    // is nothing to look up by number.
    void DonneMotPourNos(nbk::ListeT<unsigned int> const &, nbk::ListeT<rdico::ListeInfoFormes> &,
                         rdico::InterfaceRechercheDicoStructure *, rdico::DelegueInterruptionRecherche *) override
    {
    }
    IndexRechercheAvancee *PrendsIndexRechercheAvancee() override { return nullptr; }
    void RelacheIndexRechercheAvancee(IndexRechercheAvancee *) override {}

    rdico::InterfaceRechercheDico &dico;
    std::function<void(rdico::DelegueInterruptionRecherche *)> avant;
    std::atomic<int> finies{0};
    std::mutex mutex;
    std::vector<std::thread::id> fils;
};

// A glossary file of the test's own, removed with the object.
struct FichierGlossaire {
    // The process number and the counter make the name unique, both between two glossaries of one
    // test and between test programs running at once. The stream closes at the end of the
    // constructor, so the file is complete before a dictionary opens it.
    FichierGlossaire(std::string const &source, uint32_t version)
        : chemin((std::filesystem::temp_directory_path() /
                  ("glossaire_ra_" + std::to_string(getpid()) + "_" + std::to_string(++compteur) + ".glo"))
                     .string())
    {
        std::vector<unsigned char> const octets = glossaires::EcrisGlossaire(source, {version, 76869});
        std::ofstream f(chemin, std::ios::binary | std::ios::trunc);
        f.write(reinterpret_cast<char const *>(octets.data()), std::streamsize(octets.size()));
    }
    ~FichierGlossaire() { std::filesystem::remove(chemin); }
    std::string const chemin;
    static inline int compteur = 0;
};

UniChemin Chemin(std::string const &chemin)
{
    return UniChemin(UniChaine(chemin.c_str(), UniChaine::kCodageUTF8));
}

class SourcesReelles : public ::testing::Test {
protected:
    SourcesReelles()
    {
        // The personal dictionaries share structures that outlive a single test. They are reset
        // before the first use here and again in the destructor, so no test inherits the state of
        // another.
        rdico::StructuresDicosPerso::_ReinitialisePartage();
        // The accessor has a constant and a non-constant overload, and each needs its own default.
        // Both return the same manager, so the sources added below are seen whichever one the code
        // calls.
        ON_CALL(::testing::Const(c.contexte), DonneGestionnaireRechercheDico()).WillByDefault(::testing::ReturnRef(gestionnaire));
        ON_CALL(c.contexte, DonneGestionnaireRechercheDico()).WillByDefault(::testing::ReturnRef(gestionnaire));
        glossaireFr.Charge();
        glossaireEn.Charge();
        EXPECT_TRUE(perso.Nouveau(memoire.Flux(), nbk::ChaineN(u"Perso")));
        // Two of these words start with l and end with er. The third, "chat", does not, and must
        // be missing from the results.
        for (auto [forme, categ] : {std::pair{u"lever", 8u}, {u"lanterner", 8u}, {u"chat", 1u}}) {
            auto e = perso.ConstruireNouveauMot(2, nbk::ChaineN(forme));
            e->_MetsCateg(categ);
            EXPECT_TRUE(perso.EnregistrerMot(e));
        }
        for (rdico::InterfaceRechercheDico *d : std::initializer_list<rdico::InterfaceRechercheDico *>{
                 &principalFr, &principalEn, &glossaireFr, &glossaireEn, &perso}) {
            // The position in this list is what the tests use: 0 and 1 are the main dictionaries,
            // 2 and 3 the glossaries, 4 the personal one. The manager gets the wrapper rather than
            // the dictionary, with one flag for the personal dictionary and one for the
            // glossaries.
            sources.push_back(std::make_shared<SourceAvecMots>(*d));
            gestionnaire.Ajoute(sources.back(), d == &perso, d == &glossaireFr || d == &glossaireEn);
        }
    }
    ~SourcesReelles() override { rdico::StructuresDicosPerso::_ReinitialisePartage(); }

    // "starts with l and ends with er", from the catalogue's own criteria, with
    // every language and a display option, through its saved text.
    std::shared_ptr<CritereRechercheAvancee> Requete(Options &options, Affichage &affichage)
    {
        auto groupe =
            std::make_shared<CritereGroupeRechercheAvancee>(CritereGroupeRechercheAvancee::eTypeOperateurLogique::kEt);
        for (auto [operateur, texte] : {std::pair{kOperateurCommencePar, u"l"}, {kOperateurTerminePar, u"er"}}) {
            auto critere = PreteDescriptionsCritereCommun(c.contexte, kCritereMot).CreerCritere(c.contexte.DonnePrefs());
            EXPECT_EQ(critere->Ident(), kCritereMot);
            critere->MetsParametre(kParametreOperateur, ValeurRechercheAvancee(operateur));
            critere->MetsParametre(kParametreResultatAttendu, ValeurRechercheAvancee(UniChaine(texte)));
            groupe->AjouteCritere(critere);
        }
        // The options are written from local tables and read back into the caller's. Whatever the
        // caller ends up with has therefore passed through the text and cannot be a leftover of
        // the writing side.
        Options propres;
        propres[rdico::BitsLanguesActives] = 6;
        Affichage vue;
        vue[UniChaine(u"Vue")] = UniChaine(u"grille");
        UniChaine const texte = groupe->SerialiseDansChaineAvecOptions(propres, vue);
        auto lue = CritereRechercheAvancee::DeserialiseDeChaineAvecOptions(texte, options, affichage);
        // Checks both that something was read and that it equals the tree that was saved. The tree
        // returned is the one read back, so the searches below run on it and not on the original
        // group.
        EXPECT_TRUE(lue && *lue == *groupe);
        EXPECT_EQ(options.ValeurPour(rdico::BitsLanguesActives), 6u);
        EXPECT_EQ(std::u16string(affichage.ValeurPour(UniChaine(u"Vue")).Texte()), u"grille");
        return lue;
    }
    // The call comes back when the whole run is over, so tests may read the sources straight after
    // it. The same controller serves every call, and a test that calls this twice also checks that
    // the first run left nothing behind.
    ResultatsRechercheAvancee Lance()
    {
        Options options;
        Affichage affichage;
        std::shared_ptr<CritereRechercheAvancee> const requete = Requete(options, affichage);
        return c.ctrl.ExecuteRequete(requete, options, affichage, nullptr, file);
    }
    static std::string CheminLexique(char const *langue)
    {
        return std::string(PARLANCE_LEXIQUES_FIXTURE) + "/lexique." + langue + ".qlx";
    }

    Contexte c;
    fixture::StDicoPersoFixture module;
    rdico::GestionnaireRechercheDico gestionnaire;
    DicoPrincipalLexique principalFr{UniChemin(CheminLexique("fr"), UniChaine::kCodageUTF8), eLangue::Francais};
    DicoPrincipalLexique principalEn{UniChemin(CheminLexique("en"), UniChaine::kCodageUTF8), eLangue::Anglais};
    // Of the four words "louvoyer" and "lofer" match both criteria, "laize" only starts with l,
    // and "foc" meets neither. In the English file "ladder" matches, "leech" has only the first
    // letter and "jib" has nothing.
    FichierGlossaire fichierFr{"@3\tESSAI-RA-FR\nlouvoyer\t2\nlofer\t2\nfoc\t1\nlaize\t1\n", 0x1400000};
    FichierGlossaire fichierEn{"@3\tESSAI-RA-EN\nladder\t1\njib\t1\nleech\t1\n", 0x1400004};
    // The path comes from the member declared just above, which has already written the file. The
    // file object is also destroyed after this one, so the file is not removed while the
    // dictionary still exists.
    rdico::RechercheDicoGlossaire glossaireFr{c.contexte, Chemin(fichierFr.chemin),
                                              std::make_unique<fixture::RechercheDicoGlossaireFixture>(eLangue::Francais)};
    rdico::RechercheDicoGlossaire glossaireEn{c.contexte, Chemin(fichierEn.chemin),
                                              std::make_unique<fixture::RechercheDicoGlossaireFixture>(eLangue::Anglais)};
    essais::Memoire memoire;
    rdico::RechercheDicoPerso perso{c.contexte, std::make_shared<essais::FabriqueEssai>()};
    std::vector<std::shared_ptr<SourceAvecMots>> sources;
    // Declared last, so it is destroyed first: its workers have ended before the sources and the
    // dictionaries they search are taken down.
    FileQuatreFils file;
};

// A multiset keeps repeats, so a word returned twice would make the comparison fail where a set
// would hide it. Results without private data give an empty collection.
std::multiset<std::u16string> Trouves(ResultatsRechercheAvancee const &r)
{
    std::multiset<std::u16string> mots;
    if (r.Privee() != nullptr)
        for (auto const &m : r.Privee()->motsResultats)
            mots.insert(std::u16string(m->Forme().Prete()));
    return mots;
}

TEST_F(SourcesReelles, AQueryReadBackRunsOverEveryKindOfDictionary)
{
    ResultatsRechercheAvancee const r = Lance();
    EXPECT_FALSE(r.EstInterrompuParUtilisateur());
    EXPECT_FALSE(r.EstInterrompuBrusquement());
    // Two of the words come from the French glossary, "ladder" from the English one, "lever" and
    // "lanterner" from the personal dictionary, and the remaining three from the main lexicons,
    // which makes 8. The words that meet one criterion alone, such as "laize" and "leech", are
    // absent.
    EXPECT_EQ(Trouves(r), (std::multiset<std::u16string>{u"léger", u"letter", u"longer", u"louvoyer", u"lofer",
                                                          u"ladder", u"lever", u"lanterner"}));
    EXPECT_EQ(r.NbTotalResultat(), 8);

    // Each source's time, in source order, within the search's own.
    auto const temps = r.TempsExecutionCalculMotsDicos();
    // An assertion that stops the test, because the loop below uses the same index in both lists.
    ASSERT_EQ(temps.Taille(), sources.size());
    double somme = 0;
    for (uint64_t i = 0; i < temps.Taille(); ++i) {
        // The times follow the order in which the sources were registered, even though the blocks
        // may finish in any order.
        EXPECT_EQ(temps[i].first, sources[i]->DonneIdentDico());
        EXPECT_GE(temps[i].second, 0.0);
        somme += temps[i].second;
    }
    // Only the sum has to be above zero: one short search may measure as 0 on the clock, so each
    // single time is merely required not to be negative.
    EXPECT_GT(somme, 0.0);
    EXPECT_GE(r.TempsExecutionTotal(), r.TempsExecutionCalculMots());
    EXPECT_GE(r.TempsExecutionTotal(), r.TempsExecutionCalculResultats());

    // Every block ran on the queue's workers or on the waiting thread.
    std::set<std::thread::id> permis = file.Fils();
    permis.insert(std::this_thread::get_id());
    for (auto const &s : sources) {
        // One entry means that the source was searched exactly once. The list is read without its
        // lock because the run is over and no block can still write to it.
        ASSERT_EQ(s->fils.size(), 1u);
        EXPECT_TRUE(permis.count(s->fils[0]));
    }
}

TEST_F(SourcesReelles, TheSourcesRunAtTheSameTime)
{
    // Each source waits until all five have started: four workers and the
    // waiting thread that helps them.
    std::mutex mutex;
    std::condition_variable cv;
    int demarrees = 0;
    std::atomic<bool> ensemble{true};
    // The hooks capture these local variables by reference. That holds because the run finishes
    // inside this test, before the variables go out of scope.
    for (auto &s : sources)
        s->avant = [&](auto *) {
            std::unique_lock verrou(mutex);
            ++demarrees;
            cv.notify_all();
            // The time limit turns a lack of threads into a failure instead of a hang: with only
            // four blocks running, the count would stop at 4, the first wait would expire after 20
            // seconds and the flag would drop to false.
            if (!cv.wait_for(verrou, std::chrono::seconds(20), [&] { return demarrees == 5; }))
                ensemble = false;
        };
    ResultatsRechercheAvancee const r = Lance();
    EXPECT_TRUE(ensemble.load());
    EXPECT_EQ(r.NbTotalResultat(), 8);
    std::set<std::thread::id> fils;
    for (auto const &s : sources)
        fils.insert(s->fils.at(0));
    // Since all five blocks were held at the same moment, no thread can have served two of them,
    // so there must be five distinct threads: the four workers and the caller.
    EXPECT_EQ(fils.size(), 5u);
}

TEST_F(SourcesReelles, AStopFromAnotherThreadMarksTheResult)
{
    // The personal dictionary's block waits, polling the delegate, until the
    // other thread stops the run.
    std::atomic<bool> enAttente{false};
    sources[4]->avant = [&](rdico::DelegueInterruptionRecherche *d) {
        enAttente = true;
        // The limit keeps the test from waiting for ever if the stop never reaches the delegate;
        // the checks on the flags then report the failure.
        auto const limite = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!d->DoitInterrompre() && std::chrono::steady_clock::now() < limite)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    };
    for (bool parUtilisateur : {false, true}) {
        SCOPED_TRACE(parUtilisateur);
        // Must be reset before the thread starts. Left at true from the first round, it would let
        // the second stop go out before the run had begun.
        enAttente = false;
        std::thread arret([&] {
            while (!enAttente)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            if (parUtilisateur)
                c.ctrl.InterrompreBrusquementParLUtilisateur();
            else
                c.ctrl.InterrompreBrusquement();
        });
        ResultatsRechercheAvancee const r = Lance();
        // The join comes before the checks, so the stopping call has fully returned by the time
        // the state of the controller is read.
        arret.join();
        // Exactly one of the two flags is set, depending on which stop was called; the two kinds
        // of stop are not to be confused in the result.
        EXPECT_EQ(r.EstInterrompuParUtilisateur(), parUtilisateur);
        EXPECT_EQ(r.EstInterrompuBrusquement(), !parUtilisateur);
        // An abrupt stop gives up everything, including what the other four sources may have
        // found. After a stop by the user the count is not checked, since it can depend on which
        // sources had finished.
        if (!parUtilisateur) {
            EXPECT_EQ(r.NbTotalResultat(), 0);
        }
        // Both states must be cleared at the end of the run. A stop request that stayed set would
        // also stop the following run.
        EXPECT_FALSE(c.ctrl.EstEnExecutionDeRequete());
        EXPECT_FALSE(c.ctrl.DoitInterrompreBrusquement());
    }
    // The next run is whole again.
    sources[4]->avant = nullptr;
    // All 8 words come back after two stopped runs on the same controller. The hook had to be
    // removed first, as it would otherwise wait for a stop that nobody sends.
    EXPECT_EQ(Lance().NbTotalResultat(), 8);
}

TEST_F(SourcesReelles, AThrowingSourceIsReportedHereAndTheOthersFinish)
{
    // The hook throws inside the source's block, which may be on a worker thread. The exception
    // must reach the caller of Lance with its type and its message, so it has to be carried from
    // one thread to the other.
    sources[2]->avant = [](auto *) { throw std::runtime_error("glossaire illisible"); };
    try {
        Lance();
        ADD_FAILURE() << "no failure reported";
    } catch (std::runtime_error const &e) {
        EXPECT_STREQ(e.what(), "glossaire illisible");
    }
    // Index 2 never got to the end of its search, and each of the others did once. The counts are
    // already final when the exception is caught, so the controller waits for the remaining blocks
    // before it reports the failure.
    for (std::size_t i = 0; i < sources.size(); ++i)
        EXPECT_EQ(sources[i]->finies.load(), i == 2 ? 0 : 1) << i;
    // Leaving through an exception must clear the running state just as a normal end does, or the
    // controller would still look busy to the next caller.
    EXPECT_FALSE(c.ctrl.EstEnExecutionDeRequete());
    // The controller runs again afterwards.
    sources[2]->avant = nullptr;
    EXPECT_EQ(Lance().NbTotalResultat(), 8);
}

} // namespace
