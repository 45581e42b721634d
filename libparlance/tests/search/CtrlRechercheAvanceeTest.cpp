// The advanced-search controller: the fitting of the options before a run, the
// run over several sources in parallel on different queues, a source that
// throws, the two kinds of stop from another thread, the index loans and the quick
// queries.

#include <gmock/gmock.h>

#include <atomic>
#include <cctype>
#include <chrono>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "libcorekit/foundation/FileOperations.h"
#include "libparlance/constants/CriteresRechercheAvancee.h"
#include "libparlance/constants/OptionsRechercheDico.h"
#include "libparlance/text/GestionnaireRechercheDico.h"
#include "libparlance/text/InterfaceRechercheDico.h"
#include "libparlance/searchcriteria/CritereRechercheAvancee.h"
#include "libparlance/searchcriteria/ValeurRechercheAvancee.h"
#include "libparlance/tests/search/OutilsResultatsRA.h"

namespace {

using namespace essais_ra;
using ::testing::ReturnRef;
using Options = CtrlRechercheAvancee::TableOptionsRecherche;

// Builds one simple word criterion. A null propres leaves the options parameter off the criterion,
// which is not the same as attaching an empty table: the anagram cases pass an empty table, while
// "porte-clé" goes without one.
std::shared_ptr<CritereSimpleRechercheAvancee> Mot(UniChaine const &operateur, char16_t const *texte,
                                                   Options const *propres = nullptr)
{
    auto c = std::make_shared<CritereSimpleRechercheAvancee>(kCritereMot);
    c->MetsParametre(kParametreOperateur, ValeurRechercheAvancee(operateur));
    c->MetsParametre(kParametreResultatAttendu, ValeurRechercheAvancee(UniChaine(texte)));
    if (propres != nullptr)
        c->MetsParametre(kParametreOptionsRecherche, ValeurRechercheAvancee(*propres));
    return c;
}

// Members are joined by a logical AND and keep the order of the list, so Propres can address them
// by position and a test decides which criterion comes before or after the anagram.
std::shared_ptr<CritereRechercheAvancee> Groupe(std::vector<std::shared_ptr<CritereRechercheAvancee>> membres)
{
    auto g = std::make_shared<CritereGroupeRechercheAvancee>(CritereGroupeRechercheAvancee::eTypeOperateurLogique::kEt);
    for (auto &m : membres)
        g->AjouteCritere(m);
    return g;
}

// Both casts are unchecked: requete must be a group and its member i a simple criterion. The own
// options must be there too, either passed to Mot or put there by AjusteOptionsRecherche.
Options const &Propres(std::shared_ptr<CritereRechercheAvancee> const &requete, uint64_t i)
{
    auto const &g = static_cast<CritereGroupeRechercheAvancee const &>(*requete);
    return static_cast<CritereSimpleRechercheAvancee const &>(*g.DonneCriteres()[i])
        .Parametre(kParametreOptionsRecherche)
        .ValeurOptionsRecherche();
}

// Absence reads as -1, so it stays distinct from a stored 0. A stored ~0 would also read as -1,
// which is why the state-text test walks the table instead of calling this.
int64_t Option(Options const &o, UniChaine const &nom)
{
    uint64_t const *v = o.DonneValeur(nom);
    return v == nullptr ? -1 : static_cast<int64_t>(*v);
}

TEST(CtrlRechercheAvancee, AnagramAllowancesAndOptionsPassedToTheWordCriteria)
{
    // In these rows the letters that may be removed are half the length rounded down (6 gives 3, 9
    // gives 4, 3 gives 1), except that two letters give 0. An own value can only lower that limit:
    // with 6 letters, 5 becomes 3 and 1 stays 1.
    struct Cas {
        char16_t const *texte;
        int64_t propreEnlever; // -1: none of its own
        int64_t enlever;
    } const kCas[] = {{u"sedira", -1, 3}, {u"sedira", 5, 3}, {u"sedira", 1, 1}, {u"ria", -1, 1},
                      {u"ri", -1, 0},     {u"sedi", -1, 2},  {u"anticonst", -1, 4}};
    for (Cas const &c : kCas) {
        SCOPED_TRACE(testing::Message() << nbk::to_string(nbk::ChaineN(c.texte)) << " " << c.propreEnlever);
        Options propres;
        // For -1 the key stays out of the table, but the empty table is still attached to the
        // criterion.
        if (c.propreEnlever >= 0)
            propres[rdico::NbDeCaracteresAEnleverOptionnel] = static_cast<uint64_t>(c.propreEnlever);
        std::shared_ptr<CritereRechercheAvancee> requete = Groupe({Mot(kOperateurAnagramme, c.texte, &propres)});
        Options options;
        CtrlRechercheAvancee::AjusteOptionsRecherche(requete, options);
        Options const &o = Propres(requete, 0);
        EXPECT_EQ(Option(o, rdico::NbDeCaracteresAEnleverOptionnel), c.enlever);
        EXPECT_EQ(Option(o, rdico::NbDeCaracteresAAjouterOptionnel), 3);
        // These two are read from the caller's table, not the criterion's: the adjustment writes
        // at both levels.
        EXPECT_EQ(Option(options, rdico::NePasInclureAffixes), 1);
        EXPECT_EQ(Option(options, rdico::SlmtFormeCanonique), 0);
    }
    // A hyphen keeps the affixes; a later word criterion gets the canonical
    // option the anagram set, an earlier one what the options held before.
    Options options;
    // The three values are chosen so that each inheritance rule shows: 1 is what the anagram turns
    // into 0, 0 tests presence against value, and 7 must be copied unchanged.
    options[rdico::SlmtFormeCanonique] = 1;
    options[rdico::AccepteNonAlpha] = 0;
    options[rdico::MalgrayAccent] = 7;
    Options langue;
    langue[rdico::BitsLanguesActives] = 2;
    // The order matters. The first criterion is adjusted while the canonical option is still 1,
    // the anagram then sets it to 0, and the last criterion picks up that 0. The first one has no
    // table of its own here, so the reads below also show that it was given one.
    std::shared_ptr<CritereRechercheAvancee> requete = Groupe(
        {Mot(kOperateurCommencePar, u"a"), Mot(kOperateurAnagramme, u"porte-clé"), Mot(kOperateurTerminePar, u"s", &langue)});
    CtrlRechercheAvancee::AjusteOptionsRecherche(requete, options);
    EXPECT_EQ(Option(options, rdico::NePasInclureAffixes), -1);
    EXPECT_EQ(Option(Propres(requete, 0), rdico::SlmtFormeCanonique), 1);
    EXPECT_EQ(Option(Propres(requete, 2), rdico::SlmtFormeCanonique), 0);
    EXPECT_EQ(Option(Propres(requete, 0), rdico::AccepteNonAlpha), 1); // present, whatever its value
    EXPECT_EQ(Option(Propres(requete, 0), rdico::MalgrayAccent), 7);
    EXPECT_EQ(Option(options, rdico::BitsLanguesActives), 2); // from the criterion's own options

    // A simple root is not adjusted.
    std::shared_ptr<CritereRechercheAvancee> simple = Mot(kOperateurAnagramme, u"sedira");
    Options rien;
    CtrlRechercheAvancee::AjusteOptionsRecherche(simple, rien);
    EXPECT_TRUE(rien.EstVide());
}

// A source that answers with its words, after an optional step; it records
// the threads it ran on and the options it was given.
class Source : public rdico::InterfaceRechercheDico {
public:
    Source(char16_t const *ident, uint32_t masque, std::vector<MotPtr> mots)
        : ident(ident), masque(masque), mots(std::move(mots))
    {
    }
    nbk::ChaineN DonneIdentDico() const override { return ident; }
    uint32_t DonneMasqueLangues() const override { return masque; }
    void DonneMotsAvecRechercheAvancee(std::shared_ptr<CritereRechercheAvancee const> const &critere,
                                       TableOptions const &options, rdico::ListeInfoFormes &resultats,
                                       rdico::DelegueInterruptionRecherche *delegue) override
    {
        {
            // The lock covers only the recording and is released before the step runs, so a step
            // that waits or throws never holds it.
            std::lock_guard const garde(mutex);
            fils.push_back(std::this_thread::get_id());
            requetes.push_back(critere);
            censure = options.ValeurPour(rdico::AvecCensure);
        }
        // The step comes before any word is added. If it throws, this source contributes nothing
        // to resultats, although its call has already been recorded.
        if (pendant)
            pendant(delegue);
        for (auto const &m : mots)
            resultats.Ajoute(std::make_shared<FormeAvecMot>(m));
    }
    void DonneMotPourNos(nbk::ListeT<unsigned int> const &, nbk::ListeT<rdico::ListeInfoFormes> &,
                         rdico::InterfaceRechercheDicoStructure *, rdico::DelegueInterruptionRecherche *) override
    {
    }
    // Lends nothing; SourcePretant overrides this pair to count the loans.
    IndexRechercheAvancee *PrendsIndexRechercheAvancee() override { return nullptr; }
    void RelacheIndexRechercheAvancee(IndexRechercheAvancee *) override {}

    nbk::ChaineN ident;
    uint32_t masque;
    std::vector<MotPtr> mots;
    // Runs on whichever thread runs the source and is read without the lock, so a test must set it
    // between runs, not during one.
    std::function<void(rdico::DelegueInterruptionRecherche *)> pendant;
    std::mutex mutex;
    // One entry per call, not emptied between runs, so fils[0] stays the thread of the first run
    // even after later runs on other queues.
    std::vector<std::thread::id> fils;
    // Holding the pointers keeps each received query alive after the run. A test can then read it,
    // and comparing its address with the caller's query cannot be fooled by reused memory.
    std::vector<std::shared_ptr<CritereRechercheAvancee const>> requetes;
    // Starts at a value other than the 0 the tests expect, so a source that was never called
    // cannot pass the check.
    uint64_t censure = 99;
};

// Runs every block at once on the calling thread.
class FileSurPlace : public nbk::FileOperations {
public:
    void LanceBlocOperation(Bloc bloc) override { bloc(); }
    // Indices run in increasing order and all are finished on return. An exception that left bloc
    // would skip the remaining indices, so the later sources can finish after a throwing one only
    // if the exception is held back inside its block.
    void LanceBlocOperationNFois(uint64_t n, std::function<void(uint64_t)> bloc) override
    {
        for (uint64_t i = 0; i < n; ++i)
            bloc(i);
    }
};

// Four sources S0 to S3, each with one word of its own (aS0 to aS3), so the number of results
// equals the number of sources that answered. S0 to S2 have language mask 2 and S3 has mask 4.
class CtrlExecution : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The const and non-const overloads are separate mock methods, so both need a default
        // action. A reference return type has no built-in default in gMock, and a call without one
        // would fail at run time.
        ON_CALL(::testing::Const(c.contexte), DonneGestionnaireRechercheDico()).WillByDefault(ReturnRef(gestionnaire));
        ON_CALL(c.contexte, DonneGestionnaireRechercheDico()).WillByDefault(ReturnRef(gestionnaire));
        for (int i = 0; i < 4; ++i) {
            std::u16string const nom = u"S" + std::u16string(1, char16_t(u'0' + i));
            sources.push_back(std::make_shared<Source>(nom.c_str(), i == 3 ? 4 : 2,
                                                       std::vector<MotPtr>{FaisMot((u"a" + nom).c_str(), 1 + i)}));
            gestionnaire.Ajoute(sources.back(), false, i == 1);
        }
    }
    // The run writes into the fixture's options: with no language set, the table holds 6
    // afterwards. A test that needs the default again must reset options before calling this.
    ResultatsRechercheAvancee Lance(nbk::FileOperations &file)
    {
        return c.ctrl.ExecuteRequete(requete, options, affichage, nullptr, file);
    }
    Contexte c;
    rdico::GestionnaireRechercheDico gestionnaire;
    // The same objects the manager holds, in the order they were added, which lets a test set a
    // step before a run and read the records after it.
    std::vector<std::shared_ptr<Source>> sources;
    Options options;
    CtrlRechercheAvancee::TableOptionsAffichage affichage;
    // The sources do not evaluate the criterion; they return their words whatever it asks.
    std::shared_ptr<CritereRechercheAvancee> requete = Groupe({Mot(kOperateurCommencePar, u"a")});
};

TEST_F(CtrlExecution, EverySourceOfTheLanguagesOnAnyQueue)
{
    FileSurPlace surPlace;
    // Declared outside the loop because the table below keeps only its address; it has to outlive
    // each run that uses it.
    nbk::FileOperations privee(UniChaine(u"essai recherche avancée"));
    struct Cas {
        char const *nom;
        nbk::FileOperations *file;
    } const kCas[] = {{"in place", &surPlace}, {"private queue", &privee},
                      {"global queue", nbk::FileOperations::GlobaleDeDefaut()}};
    for (Cas const &k : kCas) {
        SCOPED_TRACE(k.nom);
        // Without this reset the second queue would start with the languages the first run wrote,
        // and the default would be tested once only.
        options = Options();
        // Each round expects exactly one query per source, so the records of the round before must
        // go.
        for (auto &s : sources)
            s->requetes.clear();
        ResultatsRechercheAvancee r = Lance(*k.file);
        // No languages asked: French and English, so all four sources.
        EXPECT_EQ(Option(options, rdico::BitsLanguesActives), 6);
        EXPECT_EQ(r.NbTotalResultat(), 4);
        auto const temps = r.TempsExecutionCalculMotsDicos();
        ASSERT_EQ(temps.Taille(), 4u);
        // The times must follow the order of the sources, not the order in which they finished,
        // even on a parallel queue.
        for (uint64_t i = 0; i < 4; ++i) {
            EXPECT_EQ(temps[i].first, sources[i]->ident);
            // A fatal check, because the next line reads element 0.
            ASSERT_EQ(sources[i]->requetes.size(), 1u);
            EXPECT_NE(sources[i]->requetes[0], requete); // a clone
            EXPECT_EQ(sources[i]->censure, 0u);
        }
        EXPECT_GE(r.TempsExecutionTotal(), r.TempsExecutionCalculMots());
        EXPECT_FALSE(c.ctrl.EstEnExecutionDeRequete());
    }
    EXPECT_EQ(sources[0]->fils[0], std::this_thread::get_id()); // in place

    // Only the English source for bit 4; none for bit 8.
    options = Options();
    // A source takes part when its mask shares a bit with this value: 4 & 4 keeps S3, while 4 & 2
    // is 0 for the other three. With 8 below, neither mask matches, and the run still returns a
    // result, only an empty one.
    options[rdico::BitsLanguesActives] = 4;
    EXPECT_EQ(Lance(surPlace).NbTotalResultat(), 1);
    options[rdico::BitsLanguesActives] = 8;
    ResultatsRechercheAvancee aucun = Lance(surPlace);
    EXPECT_EQ(aucun.NbTotalResultat(), 0);
    EXPECT_TRUE(aucun.TempsExecutionCalculMotsDicos().EstVide());
}

TEST_F(CtrlExecution, AThrowingSourceIsReportedHereAndTheOthersFinish)
{
    // Atomic because on the global queue the steps may increment it from several threads at once.
    std::atomic<int> finies{0};
    // The counting step goes to all four, then S1's is replaced by the throwing one, which leaves
    // 3 as the full count.
    for (auto &s : sources)
        s->pendant = [&](auto *) { ++finies; };
    sources[1]->pendant = [&](auto *) { throw std::runtime_error("source abîmée"); };
    // The null entry stands for the in-place queue, which is created inside the loop.
    for (nbk::FileOperations *file : {static_cast<nbk::FileOperations *>(nullptr), nbk::FileOperations::GlobaleDeDefaut()}) {
        finies = 0;
        FileSurPlace surPlace;
        try {
            Lance(file == nullptr ? surPlace : *file);
            ADD_FAILURE() << "no failure reported";
        } catch (std::runtime_error const &e) {
            EXPECT_STREQ(e.what(), "source abîmée");
        }
        // Read as soon as the exception has reached the caller. A count of 3 therefore requires
        // the run to have waited for the other sources before rethrowing. Otherwise a step could
        // still be using finies, which it captured by reference.
        EXPECT_EQ(finies.load(), 3);
        // The running state has to be cleared on the throwing path as well, or the controller
        // would seem busy afterwards.
        EXPECT_FALSE(c.ctrl.EstEnExecutionDeRequete());
        EXPECT_FALSE(c.ctrl.DoitInterrompreBrusquement());
    }
}

TEST_F(CtrlExecution, StopsFromAnotherThread)
{
    // A slow source polls the delegate until it is told to stop; the others
    // answer at once.
    std::atomic<bool> enAttente{false};
    // Raising enAttente first tells the other thread that the run has really begun. The 30-second
    // limit turns a stop that never arrives into failed checks instead of an endless loop.
    sources[2]->pendant = [&](rdico::DelegueInterruptionRecherche *d) {
        enAttente = true;
        auto const limite = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!d->DoitInterrompre() && std::chrono::steady_clock::now() < limite)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    };
    for (bool parUtilisateur : {false, true}) {
        SCOPED_TRACE(parUtilisateur);
        // Lowered before the thread starts; a value left from the first round would let the stop
        // be sent before the second run begins, and that run would forget it.
        enAttente = false;
        // Started before Lance, which blocks this thread until the run is over.
        std::thread arret([&] {
            while (!enAttente)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            EXPECT_TRUE(c.ctrl.EstEnExecutionDeRequete());
            if (parUtilisateur)
                c.ctrl.InterrompreBrusquementParLUtilisateur();
            else
                c.ctrl.InterrompreBrusquement();
        });
        ResultatsRechercheAvancee r = Lance(*nbk::FileOperations::GlobaleDeDefaut());
        // Joined before the flags are read and before arret goes out of scope, since destroying a
        // joinable std::thread ends the program.
        arret.join();
        if (parUtilisateur) {
            // A stop by the user sets its own mark and not the other one. The number of words is
            // left unchecked here, in contrast to the abandoned run.
            EXPECT_TRUE(r.EstInterrompuParUtilisateur());
            EXPECT_FALSE(r.EstInterrompuBrusquement());
        } else {
            // Abandoned: no words, and never taken for a search that found none.
            EXPECT_TRUE(r.EstInterrompuBrusquement());
            EXPECT_EQ(r.NbTotalResultat(), 0);
        }
        EXPECT_FALSE(c.ctrl.EstEnExecutionDeRequete());
        EXPECT_FALSE(c.ctrl.DoitInterrompreBrusquement());
        EXPECT_FALSE(c.ctrl.DoitInterrompreBrusquementParLUtilisateur());
    }
    // A flag set while idle is forgotten by the next run.
    c.ctrl.InterrompreBrusquement();
    // The polling step must go: nothing stops this run, so in place it would wait the full 30
    // seconds.
    sources[2]->pendant = nullptr;
    FileSurPlace surPlace;
    EXPECT_EQ(Lance(surPlace).NbTotalResultat(), 4);
}

// A source that lends a token index (never read) and records each loan and give-back.
class SourcePretant : public Source {
public:
    using Source::Source;
    IndexRechercheAvancee *PrendsIndexRechercheAvancee() override
    {
        // Counts each request that reaches the source, so a loan answered from a cache would show
        // as a missing one.
        ++prets;
        return Jeton();
    }
    void RelacheIndexRechercheAvancee(IndexRechercheAvancee *index) override { rendus.push_back(index); }
    // The address of the source's own int serves as an opaque token. It differs from source to
    // source and can be compared, but must not be dereferenced, since no index lies behind it.
    IndexRechercheAvancee *Jeton() { return reinterpret_cast<IndexRechercheAvancee *>(&jeton); }

    int jeton = 0;
    int prets = 0;
    std::vector<IndexRechercheAvancee *> rendus;
};

// A form found in the dictionary named by its identifier.
class FormeDuDico : public fixture::FormeDicoNeutre {
public:
    // Only the identifier varies between forms, because the controller is expected to choose the
    // source by it.
    explicit FormeDuDico(char16_t const *ident) : FormeDicoNeutre(nbk::ChaineN(u"forme"), 1), ident(ident) {}
    nbk::ChaineN IdentDico() const override { return ident; }
    nbk::ChaineN ident;
};

TEST(CtrlRechercheAvancee, IndexLoansGoToTheSourceOfTheIdentifierOrOfTheForm)
{
    Contexte c;
    rdico::GestionnaireRechercheDico gestionnaire;
    ON_CALL(::testing::Const(c.contexte), DonneGestionnaireRechercheDico()).WillByDefault(ReturnRef(gestionnaire));
    ON_CALL(c.contexte, DonneGestionnaireRechercheDico()).WillByDefault(ReturnRef(gestionnaire));
    // No words are needed, as this test lends indexes and never runs a search.
    auto p1 = std::make_shared<SourcePretant>(u"P1", 2, std::vector<MotPtr>{});
    auto p2 = std::make_shared<SourcePretant>(u"P2", 4, std::vector<MotPtr>{});
    gestionnaire.Ajoute(p1);
    gestionnaire.Ajoute(p2);
    CtrlRechercheAvancee &ctrl = c.ctrl;

    // By identifier; no cache: every loan reaches the source.
    EXPECT_EQ(ctrl.PrendsIndexRechercheAvanceeSelonIdent(u"P2"), p2->Jeton());
    EXPECT_EQ(ctrl.PrendsIndexRechercheAvanceeSelonIdent(u"P2"), p2->Jeton());
    EXPECT_EQ(p2->prets, 2);
    EXPECT_EQ(p1->prets, 0);
    ctrl.LibereIndexRechercheAvanceeSelonIdent(u"P2", p2->Jeton());
    EXPECT_EQ(p2->rendus, std::vector<IndexRechercheAvancee *>{p2->Jeton()});

    // By the form's dictionary.
    auto const forme = std::make_shared<FormeDuDico>(u"P1");
    EXPECT_EQ(ctrl.PrendsIndexRechercheAvanceeSelonForme(forme), p1->Jeton());
    ctrl.LibereIndexRechercheAvanceeSelonForme(forme, p1->Jeton());
    EXPECT_EQ(p1->prets, 1);
    EXPECT_EQ(p1->rendus, std::vector<IndexRechercheAvancee *>{p1->Jeton()});

    // Nothing to lend from, nothing to give back to: no source is asked.
    struct Cas {
        char const *nom;
        // Passed to both the loan and the give-back below, so each case covers the two directions.
        std::shared_ptr<rdico::InfoFormeDico const> forme;
    } const kSansSource[] = {{"unknown identifier", std::make_shared<FormeDuDico>(u"P3")},
                             {"form without an identifier", std::make_shared<FormeDuDico>(u"")},
                             {"no form", nullptr}};
    for (Cas const &k : kSansSource) {
        SCOPED_TRACE(k.nom);
        EXPECT_EQ(ctrl.PrendsIndexRechercheAvanceeSelonForme(k.forme), nullptr);
        // The token is a real one of P1, so forwarding it to the wrong source would show in the
        // totals below.
        ctrl.LibereIndexRechercheAvanceeSelonForme(k.forme, p1->Jeton());
    }
    EXPECT_EQ(ctrl.PrendsIndexRechercheAvanceeSelonIdent(u"P3"), nullptr);
    ctrl.LibereIndexRechercheAvanceeSelonIdent(u"P3", p1->Jeton());
    // A null index is not given back.
    ctrl.LibereIndexRechercheAvanceeSelonForme(forme, nullptr);
    // Two loans from P2 and one from P1 make 3, and one give-back each makes 2. Any call that
    // leaked through from the cases without a source would raise these sums.
    EXPECT_EQ(p1->prets + p2->prets, 3);
    EXPECT_EQ(p1->rendus.size() + p2->rendus.size(), 2u);
}

TEST_F(CtrlExecution, QuickQueriesAndTheDefaultQuery)
{
    auto const rapides = c.ctrl.DonneRequetesRapidesAvecChaine(UniChaine(u"port"));
    std::vector<std::u16string> operateurs;
    for (auto const &r : rapides) {
        EXPECT_EQ(std::u16string(r->Ident()), u"Mot");
        EXPECT_EQ(std::u16string(r->Parametre(kParametreResultatAttendu).ValeurChaine()), u"port");
        operateurs.emplace_back(r->Parametre(kParametreOperateur).ValeurChaine());
    }
    // The order of the operators is part of what is checked, not just their presence.
    EXPECT_EQ(operateurs, (std::vector<std::u16string>{u"CommencePar", u"Contient", u"TerminePar", u"Anagramme"}));
    auto const defaut = CtrlRechercheAvancee::RequeteDeDefaut(UniChaine(u"ignorée"));
    // Fatal, and null is tested before EstUnGroupe, because the next line dereferences the
    // pointer.
    ASSERT_TRUE(defaut && defaut->EstUnGroupe());
    EXPECT_FALSE(defaut->PossedeAuMoinsUnCritereActif());
}

// ---- Queries and options read back from page links ----

// Every byte but letters and digits as "%XX", as a writer of nested query
// strings encodes them for each level.
std::string Encode(std::string const &octets)
{
    // Indexed by the high and then the low four bits: "=" is 0x3D, so 3 and 13 give "%3D". A "%"
    // becomes "%25", which is what lets encoded text be encoded again for an outer level.
    static char const kHex[] = "0123456789ABCDEF";
    std::string r;
    // Unsigned on purpose: a negative char would be undefined for std::isalnum and would give a
    // negative index into kHex.
    for (unsigned char o : octets)
        if (std::isalnum(o))
            r += static_cast<char>(o);
        else
            r += {'%', kHex[o >> 4], kHex[o & 15]};
    return r;
}

std::string Utf8(UniChaine const &u) { return UniChaine::ConvertisseurUTF8DuFil().to_bytes(u.Texte()); }

TEST(CtrlRechercheAvanceeLien, StateTextFillsTheTwoTables)
{
    using Affichage = CtrlRechercheAvancee::TableOptionsAffichage;
    // Expected lists follow the table's iteration order. In the first case the text decodes to
    // Tri=-1, Max=4294967295 and Nul=abc, giving all bits set, 0xFFFFFFFF and 0; of the two Vue
    // values the first wins. Keys the text does not name keep their earlier value. Accents are
    // encoded twice: %25C3%25A9 becomes %C3%A9, then é.
    struct Cas {
        char const *nom;
        std::u16string etat;
        std::vector<std::pair<std::u16string, uint64_t>> requete;
        std::vector<std::pair<std::u16string, std::u16string>> affichage;
    } const kCas[] = {
        // Before: requete {Garde=7, Tri=1}, affichage {Vue=liste, Garde=oui}.
        {"both keys",
         u"optionsRequete=Tri%3D-1%26Max%3D4294967295%26Nul%3Dabc&optionsAffichage=Vue%3Dgrille%26Vue%3Dautre",
         {{u"Garde", 7}, {u"Max", 0xFFFFFFFFull}, {u"Nul", 0}, {u"Tri", ~uint64_t{0}}},
         {{u"Garde", u"oui"}, {u"Vue", u"grille"}}},
        {"neither key", u"etat=1&autre=optionsRequete",
         {{u"Garde", 7}, {u"Tri", 1}}, {{u"Garde", u"oui"}, {u"Vue", u"liste"}}},
        {"out of 32 bits, accents", u"optionsRequete=Tri%3D99999999999&optionsAffichage=Vue%3Dd%25C3%25A9j%25C3%25A0",
         {{u"Garde", 7}, {u"Tri", 0}}, {{u"Garde", u"oui"}, {u"Vue", u"déjà"}}},
        // Damaged: skipped pairs, a lone "%", a second "=", bytes that are no
        // UTF-8, a lone surrogate, an empty name.
        {"damaged", u"optionsRequete=%&optionsAffichage=a%3Db%3Dc%26%3Dv%26%25FF%25FE%3D%25ED%25A0%2580%26%",
         {{u"%", 0}, {u"Garde", 7}, {u"Tri", 1}}, {{u"Garde", u"oui"}, {u"Vue", u"liste"}}},
        // What converts is read.
        {"surrogate in the state text", std::u16string(u"optionsRequete=Tri%3D2&") + char16_t(0xD800),
         {{u"Garde", 7}, {u"Tri", 2}}, {{u"Garde", u"oui"}, {u"Vue", u"liste"}}},
        {"only separators", std::u16string(65535, u'&'), {{u"Garde", 7}, {u"Tri", 1}},
         {{u"Garde", u"oui"}, {u"Vue", u"liste"}}},
    };
    for (Cas const &k : kCas) {
        SCOPED_TRACE(k.nom);
        Options requete;
        requete[UniChaine(u"Garde")] = 7;
        requete[UniChaine(u"Tri")] = 1;
        Affichage affichage;
        affichage[UniChaine(u"Vue")] = UniChaine(u"liste");
        affichage[UniChaine(u"Garde")] = UniChaine(u"oui");
        ASSERT_NO_THROW(CtrlRechercheAvancee::DeserialiseEtatQueryString(UniChaine(k.etat), requete, affichage));
        std::vector<std::pair<std::u16string, uint64_t>> lueRequete;
        // Leaves out empty names and names that begin with the replacement character, so damaged
        // input is compared only on its readable names, such as the lone "%" with value 0.
        for (auto const &e : requete)
            if (!e.first.Texte().empty() && e.first.Texte()[0] != u'\xFFFD')
                lueRequete.emplace_back(e.first.Texte(), e.second);
        std::vector<std::pair<std::u16string, std::u16string>> lueAffichage;
        // Only the two seeded names are compared. Whatever other names damaged text adds, these
        // must come through unchanged.
        for (auto const &e : affichage)
            if (e.first.Texte() == u"Garde" || e.first.Texte() == u"Vue")
                lueAffichage.emplace_back(e.first.Texte(), e.second.Texte());
        EXPECT_EQ(lueRequete, k.requete);
        EXPECT_EQ(lueAffichage, k.affichage);
    }
}

// Adds a page link to the four sources, so a query can be followed from its serialised text back
// to a run.
class CtrlLien : public CtrlExecution {
protected:
    // The link of a page that shows the fixture's query with its options.
    ParametresLien Lien()
    {
        // These options differ from the fixture's own, so a test can tell whether a run used the
        // saved ones.
        Options propres;
        propres[rdico::BitsLanguesActives] = 4;
        CtrlRechercheAvancee::TableOptionsAffichage vue;
        vue[UniChaine(u"Vue")] = UniChaine(u"grille");
        texte = Utf8(requete->SerialiseDansChaineAvecOptions(propres, vue));
        // The value is itself a query string, so the serialised text is encoded once inside it.
        // The outer level needs no encoding because the map holds values already separated.
        return {{"parametresOptions", "criteres=" + Encode(texte)}, {"page", "rechercheAvancee"}};
    }
    // Filled by Lien() and empty before it; a test that builds other links from it must call
    // Lien() first.
    std::string texte;
};

TEST_F(CtrlLien, ALinkCarriedQueryRunsOverTheSources)
{
    FileSurPlace surPlace;
    // An option the link does not carry; its absence after the run shows that the table is
    // replaced and not merged.
    options[UniChaine(u"Ancienne")] = 3;
    std::unique_ptr<ResultatsRechercheAvancee> r = c.ctrl.ExecuteRequete(Lien(), options, affichage, nullptr, surPlace);
    ASSERT_TRUE(r);
    // The options saved with the query replace the caller's: English only.
    EXPECT_EQ(r->NbTotalResultat(), 1);
    EXPECT_EQ(Option(options, rdico::BitsLanguesActives), 4);
    EXPECT_EQ(Option(options, UniChaine(u"Ancienne")), -1);
    EXPECT_EQ(std::u16string(affichage.ValeurPour(UniChaine(u"Vue"))), u"grille");
    // S3 is the only source whose mask contains 4, so the query read back has to be looked for
    // there.
    ASSERT_EQ(sources[3]->requetes.size(), 1u);
    auto const &lue = static_cast<CritereGroupeRechercheAvancee const &>(*sources[3]->requetes[0]);
    ASSERT_EQ(lue.Taille(), 1u);
    EXPECT_EQ(std::u16string(static_cast<CritereSimpleRechercheAvancee const &>(*lue.PreteCritereAIndex(0)).Parametre(kParametreResultatAttendu).ValeurChaine()), u"a");

    // The same on the global queue, through the overload that takes a copy.
    std::unique_ptr<ResultatsRechercheAvancee> g = c.ctrl.ExecuteRequete(Lien(), options, affichage, nullptr);
    ASSERT_TRUE(g);
    EXPECT_EQ(g->NbTotalResultat(), 1);
}

TEST_F(CtrlLien, LinksWithoutAReadableQueryRunNothing)
{
    ParametresLien const bon = Lien();
    // Needs texte, which the call to Lien() just above has filled.
    std::string const criteres = "criteres=" + Encode(texte);
    struct Cas {
        char const *nom;
        ParametresLien lien;
    } const kCas[] = {
        {"no parametresOptions", {{"page", "rechercheAvancee"}}},
        {"parametresOptions spelt otherwise", {{"ParametresOptions", criteres}}},
        {"no criteres inside", {{"parametresOptions", "autre=" + Encode(texte)}}},
        {"empty criteres", {{"parametresOptions", "criteres="}}},
        {"criteres not a query", {{"parametresOptions", "criteres=bonjour%09%09%09"}}},
        {"criteres with a second =", {{"parametresOptions", criteres + "=x"}}},
        {"criteres not UTF-8", {{"parametresOptions", "criteres=%FF%FE%ED%A0%80"}}},
        {"only wildcards", {{"parametresOptions", "criteres=" + Encode(std::string(65535, '*'))}}},
    };
    FileSurPlace surPlace;
    for (Cas const &k : kCas) {
        SCOPED_TRACE(k.nom);
        options = Options();
        options[UniChaine(u"Garde")] = 7;
        std::unique_ptr<ResultatsRechercheAvancee> r;
        ASSERT_NO_THROW(r = c.ctrl.ExecuteRequete(k.lien, options, affichage, nullptr, surPlace));
        // A null pointer, not an empty result, so the caller can tell an unreadable link from a
        // search that found nothing.
        EXPECT_FALSE(r);
        EXPECT_EQ(Option(options, UniChaine(u"Garde")), 7); // left as it was
    }
    for (auto const &s : sources)
        EXPECT_TRUE(s->requetes.empty());

    // Every cut of the link's query, and every byte of it damaged, reads
    // without raising; a cut that still reads gives a query that runs.
    std::string const valeur = bon.at("parametresOptions");
    // At each position n the value is cut to its first n bytes, has byte n replaced by a raw
    // control character, or has it replaced by "%00", which decodes to a zero byte. The
    // replacements work on copies, so valeur stays intact for the next position.
    for (std::size_t n = 0; n < valeur.size(); ++n) {
        SCOPED_TRACE(n);
        for (std::string const &variante : {valeur.substr(0, n), std::string(valeur).replace(n, 1, 1, '\x01'),
                                            std::string(valeur).replace(n, 1, "%00")}) {
            ParametresLien lien{{"parametresOptions", variante}};
            // Fresh tables for each variant, because reading a link writes into them and one
            // variant must not affect the next.
            Options o;
            CtrlRechercheAvancee::TableOptionsAffichage a;
            std::shared_ptr<CritereRechercheAvancee> q;
            ASSERT_NO_THROW(q = CtrlRechercheAvancee::LisRequeteDeLien(lien, o, a));
            // Reading is tried for every variant, but a run only at every sixteenth position, and
            // only when a query came out. The run reads the link again, into tables that the first
            // reading may already have filled.
            if (q && n % 16 == 0) {
                ASSERT_NO_THROW(c.ctrl.ExecuteRequete(lien, o, a, nullptr, surPlace));
            }
        }
    }
}

} // namespace
