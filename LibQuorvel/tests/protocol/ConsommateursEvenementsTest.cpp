// The event consumers and their consuming client, on sessions over the fixture
// language modules: journals built event by event (injected through the
// corrector's own journal, so that they travel the real notification path) for
// the exact rules of the waits, the error tests and the counters, and scripted
// analyses for the corrections. Waits are driven by events that come; the few
// rows where an event never comes check that the wait ends within its budget.

#include <chrono>
#include <latch>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "LibQuorvel/corrector/CorrecteurAsync_p.h"
#include "LibQuorvel/protocol/ClientConsommateurEvenements.h"
#include "LibQuorvel/protocol/ConsommateurEvenements.h"
#include "LibQuorvel/protocol/ConsommateurEvenementsSimple.h"
#include "LibQuorvel/tests/corrector/SessionFixture.h"
#include "libcorekit/settings/Reglage.h"
#include "libparlance/results/ConteneurTexte.h"
#include "libparlance/corrector/CtrlCorr.h"
#include "libparlance/results/ResAnalyseSegment.h"
#include "libparlance/types/ResultatsAnalyse.h"

namespace {

using namespace sessionessai;
namespace ev = correcteur::async::evenements;
using Horloge = std::chrono::steady_clock;

// Enough for any wait of one event (2 s) and the work around it.
constexpr auto kPlafondUneAttente = std::chrono::milliseconds(3500);

// The number goes in the first byte and a constant in the last, so two different numbers give two
// different identifiers and even Id(0) is not the all-zero one. Tests can then name a sentence by
// a small number.
Uuid Id(uint8_t n)
{
    Uuid u{};
    u.data[0] = n;
    u.data[15] = 0x40;
    return u;
}

// Each entry is a sentence number and its start and end: {{1, {0, 5}}, {2, {7, 9}}} announces
// Id(1) over 0 to 5, then Id(2) over 7 to 9. The order of the list becomes the order of the
// sentences in the event, and an empty list gives a cut that announces nothing.
ev::NouveauDecoupage Decoupage(std::vector<std::pair<uint8_t, std::pair<int32_t, int32_t>>> phrases,
                               uint32_t version = 1)
{
    ev::NouveauDecoupage d;
    d.versionDocument = version;
    for (auto const &[id, bornes] : phrases) {
        PhraseAnnoncee p;
        p.idPhrase = Id(id);
        p.debut = Coord1D(bornes.first);
        p.fin = Coord1D(bornes.second);
        d.nouvellesPhrases.push_back(p);
    }
    return d;
}

// The sentence's identifier is written both in the event and in its results, so both agree for
// whoever reads either one. With avecCorrection the results also hold one detection, number 7 over
// 3 to 7, which is the number the search for the first suggested correction is expected to give
// back.
ev::AnalyseLocale Analyse(uint8_t id, bool avecCorrection = false)
{
    ev::AnalyseLocale a;
    a.idPhrase = Id(id);
    a.resultats.idPhrase = Id(id);
    if (avecCorrection) {
        correcteur::analyse::Detection d;
        d.id = 7;
        d.intervalle = {3, 7};
        correcteur::analyse::DetectionVolet volet;
        volet.idCorrection = 0;
        d.genre = volet;
        a.resultats.detections.push_back(d);
    }
    return a;
}

ev::Erreur Erreur(std::string message)
{
    ev::Erreur e;
    e.erreur = std::move(message);
    e.idSession = "session-essai";
    return e;
}

// The fixture owns the consumers made through Nouveau until TearDown, so a test can keep plain
// references to them, and a failed ASSERT that leaves the test early still has them destroyed in
// the right order.
class Consommateurs : public SessionFixture {
protected:
    void TearDown() override
    {
        // The order matters: the barrier is opened first so that an analysis held there cannot
        // keep a consumer's destruction waiting, and the consumers go before the session fixture
        // whose environment they run in.
        fixture::Barriere().Ouvre();
        consommateurs.clear();
        SessionFixture::TearDown();
    }

    // The fixture's options are passed first, then the caller's arguments, so each call picks one
    // of the constructors of T. The reference stays good when the vector grows, because only the
    // unique_ptr moves and not the consumer. It ends with consommateurs.clear().
    template <class T = ConsommateurEvenements, class... A> T &Nouveau(A &&...arguments)
    {
        auto c = std::make_unique<T>(Options(), std::forward<A>(arguments)...);
        T &r = *c;
        consommateurs.push_back(std::move(c));
        return r;
    }

    // The scripted engine corrects "chta" into "chat" and flags "tpis".
    static void Regles()
    {
        AjouteRegle(u"chta", fixture::GenreRegle::Correction);
        // This writes to the rule added last, so it has to stay between the two AjouteRegle calls.
        // After the second one, back() would be the rule of "tpis" and "chta" would have no
        // replacement text.
        fixture::ModuleFixtureFR().reglesAnalyse.back().texte = u"chat";
        AjouteRegle(u"tpis", fixture::GenreRegle::MotInconnu);
    }

    // The zones are joined with nothing between them, so the zones "Le chat." and "Oui." read as
    // "Le chat.Oui.".
    static std::u16string Texte(CorrecteurAsync &c)
    {
        std::vector<nbk::ChaineN> const zones = c.DonneZonesBloquant();
        std::u16string t;
        for (nbk::ChaineN const &z : zones)
            t += z.Prete();
        return t;
    }

    // Held by the base type so that full and simplified consumers share one list and one teardown.
    std::vector<std::unique_ptr<ConsommateurEvenementsBase>> consommateurs;
};

// ---- Counters ----

TEST(CompteurEvenements, SuitLesReglesDeComptage)
{
    // recus and reponses run in parallel: answer i is what the counter returns for event i.
    // totalFinal is read after the last event and can be negative, since events beyond the
    // expected number are still subtracted.
    struct Cas {
        char const *nom;
        CompteurEvenements compteur;
        std::vector<Evenement> recus;
        std::vector<bool> reponses;
        int32_t totalFinal;
    };
    // Accepts a FinAnalyse of odd version only. An event of another kind is refused too, because
    // get_if then gives null.
    auto const impairs = [](Evenement const &e) {
        auto const *f = std::get_if<ev::FinAnalyse>(&e);
        return f != nullptr && f->versionDocument % 2 == 1;
    };
    std::vector<Cas> cas;
    cas.push_back({"alternative non attendue", CompteurEvenements{{ev::FinAnalyse{}, 1}}, {ev::AnalyseLocale{}},
                   {true}, 1});
    // The count goes 2, 1, 0, -1. The answer stays true down to zero and turns false at the third
    // event, the first one beyond what was expected.
    cas.push_back({"deux AnalyseLocale puis une de trop", CompteurEvenements{{ev::AnalyseLocale{}, 2}},
                   {ev::AnalyseLocale{}, ev::AnalyseLocale{}, ev::AnalyseLocale{}}, {true, true, false}, -1});
    // The total starts at 1 + 5 = 6 and ends at 4 after two events, while the answers follow the
    // first entry alone: 1 to 0 is true, 0 to -1 is false.
    cas.push_back({"doublon : le premier compte reste, le total les somme",
                   CompteurEvenements{{ev::AnalyseLocale{}, 1}, {ev::AnalyseLocale{}, 5}},
                   {ev::AnalyseLocale{}, ev::AnalyseLocale{}}, {true, false}, 4});
    // Version 2 is refused and leaves the total at 1, with a true answer. Version 3 brings it to 0
    // and version 5 to -1, which answers false.
    cas.push_back({"le filtre refuse : rien n'est compte", CompteurEvenements({{ev::FinAnalyse{}, 1}}, impairs),
                   {ev::FinAnalyse{2}, ev::FinAnalyse{3}, ev::FinAnalyse{5}}, {true, true, false}, -1});
    cas.push_back({"compteur par defaut", CompteurEvenements{}, {ev::FinAnalyse{}}, {true}, 0});
    // The rows are taken by non-const reference because calling a counter changes it.
    for (Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        for (std::size_t i = 0; i < c.recus.size(); ++i)
            EXPECT_EQ(c.compteur(c.recus[i]), c.reponses[i]) << i;
        EXPECT_EQ(c.compteur.DonneTotal(), c.totalFinal);
    }
}

// ---- The journal and its tests ----

TEST_F(Consommateurs, UneErreurEtAucuneErreurLisentLeJournal)
{
    // In these rows UneErreur holds when the journal has errors and nothing else, while
    // AucuneErreur fails as soon as an error stands anywhere. The two are therefore not opposites:
    // an error followed by a FinAnalyse makes both false. With a text, one matching error is
    // enough, as in the row of "a" and "le disque".
    struct Cas {
        char const *nom;
        std::vector<Evenement> journal;
        bool uneErreur;
        bool uneErreurAvecTexte; // with "disque"
        bool aucuneErreur;
    };
    std::vector<Cas> const cas = {
        {"vide", {}, false, false, true},
        {"une seule Erreur", {Erreur("le disque est plein")}, true, true, false},
        {"une Erreur sans le texte", {Erreur("autre chose")}, true, false, false},
        {"deux Erreur a la fin", {Erreur("a"), Erreur("le disque")}, true, true, false},
        {"Erreur en tete de trois", {Erreur("a"), ev::FinAnalyse{1}, Erreur("disque")}, false, false, false},
        {"Erreur puis autre chose", {Erreur("disque"), ev::FinAnalyse{1}}, false, false, false},
        {"pas d'Erreur", {ev::FinAnalyse{1}, ev::MajAlertes{}}, false, false, true},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        // A new consumer for each row, so that no event of an earlier row is still in the journal.
        ConsommateurEvenements &k = Nouveau();
        for (Evenement const &e : c.journal)
            k.AjoutEvenementJournal(e);
        EXPECT_EQ(k.UneErreur(), c.uneErreur);
        EXPECT_EQ(k.UneErreur(std::string("disque")), c.uneErreurAvecTexte);
        // A text given but empty filters nothing: the answer is the one of the call without a
        // text.
        EXPECT_EQ(k.UneErreur(std::string()), c.uneErreur);
        EXPECT_EQ(k.AucuneErreur(), c.aucuneErreur);
        // Nothing was taken out by the tests.
        EXPECT_EQ(k.ExtraireJournalEvenements().size(), c.journal.size());
        EXPECT_TRUE(k.ExtraireJournalEvenements().empty());
        EXPECT_TRUE(k.AucuneErreur()) << "an Erreur taken out no longer counts";
    }
}

TEST_F(Consommateurs, LeJournalGardeLOrdreEtNEstBorneQueParLaMemoire)
{
    ConsommateurEvenements &k = Nouveau();
    // Two threads append at once; each one's events keep their order.
    constexpr uint32_t kN = 50'000;
    // Both threads and no one else count on this latch, so neither starts appending before the
    // other is ready. Without it the first could finish before the second begins, and the appends
    // would not overlap.
    std::latch depart(2);
    auto const poste = [&](uint32_t base) {
        depart.arrive_and_wait();
        for (uint32_t i = 0; i < kN; ++i)
            k.AjoutEvenementJournal(ev::FinAnalyse{base + i});
    };
    std::thread a(poste, 0u);
    // The bases keep the two senders apart: one posts 0 to 49,999, the other 1,000,000 to
    // 1,049,999, so comparing a value with 1,000,000 tells who sent it.
    std::thread b(poste, 1'000'000u);
    // The owner drains meanwhile, as a consumer does.
    std::deque<Evenement> tout;
    // Fifty drains compete with the two writers. Some may find the journal empty, and how much
    // each one takes does not matter, since the extractions are put end to end in the order they
    // were made.
    for (int i = 0; i < 50; ++i)
        for (Evenement &e : k.ExtraireJournalEvenements())
            tout.push_back(std::move(e));
    // Both threads must have ended before the last drain, otherwise events appended after it would
    // be missing from the total of 100,000.
    a.join();
    b.join();
    for (Evenement &e : k.ExtraireJournalEvenements())
        tout.push_back(std::move(e));
    ASSERT_EQ(tout.size(), 2 * kN);
    // One expected value for each sender. How the two streams interleave is free, but within a
    // stream a lost, doubled or swapped event breaks the sequence at once.
    uint32_t attenduA = 0;
    uint32_t attenduB = 1'000'000;
    for (Evenement const &e : tout) {
        uint32_t const v = std::get<ev::FinAnalyse>(e).versionDocument;
        if (v < 1'000'000)
            ASSERT_EQ(v, attenduA++);
        else
            ASSERT_EQ(v, attenduB++);
    }
}

TEST_F(Consommateurs, CentMilleEvenementsVidesEnUneFois)
{
    ConsommateurEvenements &k = Nouveau();
    for (uint32_t i = 0; i < 100'000; ++i)
        k.AjoutEvenementJournal(ev::FinAnalyse{i});
    std::deque<Evenement> const tout = k.ExtraireJournalEvenements();
    ASSERT_EQ(tout.size(), 100'000u);
    EXPECT_EQ(std::get<ev::FinAnalyse>(tout.back()).versionDocument, 99'999u);
    // The journal is used again after a full extraction, and emptying it discards the event
    // instead of handing it over.
    k.AjoutEvenementJournal(ev::FinAnalyse{1});
    k.ViderJournalEvenements();
    EXPECT_TRUE(k.ExtraireJournalEvenements().empty());
}

TEST_F(Consommateurs, AttendsDecoupageEtAnalysesSurDesJournauxConstruits)
{
    // restants is the number of events still in the journal after the wait. It shows where the
    // wait stopped, which the returned value alone does not.
    struct Cas {
        char const *nom;
        std::vector<Evenement> journal;
        bool attendu;
        std::size_t restants;
    };
    // First row: the cut announces no sentence, so the wait ends on it and FinAnalyse 2 stays.
    // Second row: two sentences need two analyses, the one before the cut does not count, and
    // Analyse(5) completes the pair. Third row: one analysis is needed, Analyse(42) fills it
    // although the sentence is Id(1), and Analyse(43) stays.
    std::vector<Cas> const cas = {
        {"coupe vide : vrai aussitot", {ev::FinAnalyse{1}, Decoupage({}), ev::FinAnalyse{2}}, true, 1},
        {"les autres evenements avant la coupe sont jetes",
         {ev::MajAlertes{}, Analyse(9), Decoupage({{1, {0, 5}}, {2, {7, 9}}}), ev::FinAnalyse{1}, Analyse(1),
          Analyse(5)},
         true, 0},
        {"les analyses sont comptees, pas appariees", {Decoupage({{1, {0, 5}}}), Analyse(42), Analyse(43)}, true, 1},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        ConsommateurEvenements &k = Nouveau();
        for (Evenement const &e : c.journal)
            k.AjoutEvenementJournal(e);
        EXPECT_EQ(k.AttendsDecoupageEtAnalyses(), c.attendu);
        EXPECT_EQ(k.ExtraireJournalEvenements().size(), c.restants);
    }
}

TEST_F(Consommateurs, UneAttenteSansEvenementFinitDansSonDelai)
{
    ConsommateurEvenements &k = Nouveau();
    // A cut whose second analysis never comes.
    k.AjoutEvenementJournal(Decoupage({{1, {0, 5}}, {2, {6, 9}}}));
    k.AjoutEvenementJournal(Analyse(1));
    // Taken once the journal is filled, on a steady clock, so that the measured time is the wait
    // alone and a change of the system's time cannot disturb it.
    auto const debut = Horloge::now();
    EXPECT_FALSE(k.AttendsDecoupageEtAnalyses());
    auto const duree = Horloge::now() - debut;
    // The lower bound shows that the wait did not give up early when it found the journal empty
    // with one analysis still due.
    EXPECT_GE(duree, ConsommateurEvenementsBase::kDelaiAttente);
    // Two full waits of 2 s would last 4 s and pass the ceiling of 3.5 s, so the budget can have
    // been spent only once.
    EXPECT_LT(duree, kPlafondUneAttente);
}

TEST_F(Consommateurs, UnEvenementArriveApresLeDebutDeLAttenteLaReveille)
{
    ConsommateurEvenements &k = Nouveau();
    // The latch holds the posting thread until the owner is about to wait. Its events may then
    // land just before the wait or during it, and the result has to be the same in both cases.
    std::latch enAttente(1);
    std::thread poste([&] {
        enAttente.wait();
        k.AjoutEvenementJournal(ev::MajAlertes{});
        k.AjoutEvenementJournal(Decoupage({{1, {0, 5}}}));
        k.AjoutEvenementJournal(Analyse(1));
    });
    enAttente.count_down();
    auto const debut = Horloge::now();
    EXPECT_TRUE(k.AttendsDecoupageEtAnalyses());
    // Staying under the delay shows that the events ended the wait, not the timeout.
    EXPECT_LT(Horloge::now() - debut, ConsommateurEvenementsBase::kDelaiAttente);
    // The thread uses k and the latch by reference, so it is joined before they go. The checks
    // before this line are EXPECT and not ASSERT, because leaving early would destroy a joinable
    // thread, which terminates the process.
    poste.join();
}

TEST_F(Consommateurs, UneSessionQuiFinitEnErreurPendantLAttente)
{
    // The session ends in the middle of the cut's analyses: the waits end
    // within their budget, and the error reaches the client's mirror.
    for (bool parLeClient : {false, true}) {
        SCOPED_TRACE(parLeClient);
        // Each turn has its own consumer and client. The same three events are then read once by
        // the consumer itself and once through the client.
        ConsommateurEvenements &k = Nouveau();
        ClientConsommateurEvenements client(k);
        std::latch enAttente(1);
        std::thread poste([&] {
            enAttente.wait();
            // Two sentences are announced but only one analysis follows, so the wait cannot be
            // satisfied. The error comes in place of the second analysis and does not count as
            // one.
            k.AjoutEvenementJournal(Decoupage({{1, {0, 5}}, {2, {6, 9}}}));
            k.AjoutEvenementJournal(Analyse(1));
            k.AjoutEvenementJournal(Erreur("la session est finie"));
        });
        enAttente.count_down();
        auto const debut = Horloge::now();
        if (parLeClient) {
            EXPECT_FALSE(client.ConsommeDecoupageEtAnalyses());
            // Checked although the call returned false: what the client takes from the journal
            // goes to its mirror even when the wait fails.
            EXPECT_TRUE(client.DonneClient().erreur);
        } else {
            EXPECT_FALSE(k.AttendsDecoupageEtAnalyses());
        }
        EXPECT_LT(Horloge::now() - debut, kPlafondUneAttente);
        poste.join();
    }
}

TEST_F(Consommateurs, LeModeSimplifieAttendDesAnalysesSimples)
{
    ConsommateurEvenementsSimpleBase &k = Nouveau<ConsommateurEvenementsSimpleBase>();
    EXPECT_TRUE(k.EstAnalyseSimplifiee());
    EXPECT_TRUE(k.DoitTraiterXsl());
    // The simplified mode counts this event type where the full mode counts AnalyseLocale. Apart
    // from that the rule is the same: one sentence announced, one analysis awaited.
    ev::AnalyseLocaleSimple simple;
    simple.idPhrase = Id(1);
    k.AjoutEvenementJournal(Decoupage({{1, {0, 5}}}));
    k.AjoutEvenementJournal(simple);
    EXPECT_TRUE(k.AttendsDecoupageEtAnalyses());
}

// ---- The consuming client on built journals ----

class ClientConsommateur : public Consommateurs {};

TEST_F(ClientConsommateur, ConsommeCompteEtDonneToutAuMiroir)
{
    struct Cas {
        char const *nom;
        CompteurEvenements compteur;
        bool attendu;
    };
    // Both rows receive the same three analyses and differ by the total. In the first, 2 + 1 - 3 =
    // 0: the total is reached and the answer is true, though no FinAnalyse was read. In the
    // second, 2 + 2 - 3 = 1: something is still missing while the analyses are one too many, so
    // the answer is false.
    std::vector<Cas> cas;
    cas.push_back({"trois AnalyseLocale pour deux et une FinAnalyse : vrai a la troisieme",
                   CompteurEvenements{{ev::AnalyseLocale{}, 2}, {ev::FinAnalyse{}, 1}}, true});
    cas.push_back({"trois AnalyseLocale pour deux et deux FinAnalyse : faux a la troisieme",
                   CompteurEvenements{{ev::AnalyseLocale{}, 2}, {ev::FinAnalyse{}, 2}}, false});
    for (Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        ConsommateurEvenements &k = Nouveau();
        ClientConsommateurEvenements client(k);
        // The cut is not counted, but reaches the mirror.
        k.AjoutEvenementJournal(Decoupage({{1, {0, 5}}, {2, {6, 9}}, {3, {10, 12}}}));
        for (uint8_t i = 1; i <= 3; ++i)
            k.AjoutEvenementJournal(Analyse(i));
        k.AjoutEvenementJournal(ev::FinAnalyse{7});
        k.AjoutEvenementJournal(ev::MajAlertes{});
        // The counter is moved in, which is why the rows are not const. A row's counter cannot be
        // used again afterwards.
        EXPECT_EQ(client.Consomme(std::move(c.compteur)), c.attendu);
        EXPECT_EQ(client.DonneClient().decoupageSelonOrdre.size(), 3u);
        EXPECT_EQ(client.DonneClient().analysesLocales.size(), 3u);
        // It stopped at once, at the third analysis: the end of analysis and
        // the last event still wait.
        EXPECT_EQ(client.DonneClient().versionAnalysee, 0);
        EXPECT_EQ(k.ExtraireJournalEvenements().size(), 2u);
    }
}

TEST_F(ClientConsommateur, CompteursQuiNAttendentRien)
{
    // The journal stays empty for the whole test, so a true answer can only come from a counter
    // with nothing left to wait for, and a false one only from the timeout.
    ConsommateurEvenements &k = Nouveau();
    ClientConsommateurEvenements client(k);
    auto const debut = Horloge::now();
    EXPECT_TRUE(client.Consomme(CompteurEvenements{}));
    // The list type is spelled out because empty braces alone would choose the default
    // constructor, which the line above already covers.
    EXPECT_TRUE(client.Consomme(CompteurEvenements{std::initializer_list<CompteurEvenements::Attente>{}}));
    EXPECT_TRUE(client.Consomme(CompteurEvenements{{ev::FinAnalyse{}, 0}}));
    EXPECT_LT(Horloge::now() - debut, ConsommateurEvenementsBase::kDelaiAttente);
    // An event that never comes: false within the budget.
    EXPECT_FALSE(client.Consomme(CompteurEvenements{{ev::FinAnalyse{}, 1}}));
    EXPECT_LT(Horloge::now() - debut, kPlafondUneAttente);
}

TEST_F(ClientConsommateur, ConsommeDecoupageEtAnalysesEtCoupeVide)
{
    ConsommateurEvenements &k = Nouveau();
    ClientConsommateurEvenements client(k);
    // Placed before the cut on purpose. The consumer's own wait discards such events, whereas the
    // client gives them to its mirror, as the analysed version of 3 shows.
    k.AjoutEvenementJournal(ev::FinAnalyse{3});
    k.AjoutEvenementJournal(Decoupage({}));
    k.AjoutEvenementJournal(Analyse(1));
    EXPECT_TRUE(client.ConsommeDecoupageEtAnalyses());
    EXPECT_EQ(client.DonneClient().versionAnalysee, 3);
    // The empty cut ended the consumption, so the analysis behind it is still there. Extracting it
    // here also keeps it from being counted in the second half of the test.
    EXPECT_EQ(k.ExtraireJournalEvenements().size(), 1u);

    k.AjoutEvenementJournal(Decoupage({{1, {0, 5}}, {2, {6, 9}}}, 2));
    // The analyses come in the reverse order of the cut: only their number ends the wait, and both
    // reach the mirror.
    k.AjoutEvenementJournal(Analyse(2));
    k.AjoutEvenementJournal(Analyse(1));
    EXPECT_TRUE(client.ConsommeDecoupageEtAnalyses());
    EXPECT_EQ(client.DonneClient().analysesLocales.size(), 2u);
}

TEST_F(ClientConsommateur, LesErreursDuMiroir)
{
    ConsommateurEvenements &k = Nouveau();
    ClientConsommateurEvenements client(k);
    EXPECT_TRUE(client.AucuneErreur());
    EXPECT_FALSE(client.UneErreur());
    k.AjoutEvenementJournal(Erreur("une"));
    // No explicit consumption comes before this: the client's error tests take account of what was
    // posted just before them.
    EXPECT_FALSE(client.AucuneErreur());
    EXPECT_TRUE(client.UneErreur());
    k.AjoutEvenementJournal(Erreur("deux"));
    // The mirror's test wants exactly one error. The consumer's own UneErreur is less strict and
    // accepts a journal of two.
    EXPECT_FALSE(client.UneErreur());
}

TEST_F(ClientConsommateur, AppliquerUneCorrectionNeChangeQueLeMiroir)
{
    ConsommateurEvenements &k = Nouveau();
    ClientConsommateurEvenements client(k);
    // Both versions are read before the action, since the test compares two moves: the mirror's
    // version goes up by one and the corrector's stays where it was.
    int32_t const avant = client.DonneClient().versionDocument;
    uint32_t const versionCorrecteur = k.DonneVersionDocument();
    actions::AppliquerCorrection a;
    a.idPhrase = Id(1);
    a.intervalle = {0, 1};
    a.intervalleAbsolu = {0, 1};
    a.texte = N(u"x");
    a.texteOriginal = N(u"y");
    a.idDetections = {1};
    client.Appliquer(a);
    EXPECT_EQ(client.DonneClient().versionDocument, avant + 1);
    EXPECT_TRUE(k.AucuneErreur());
    EXPECT_EQ(k.DonneVersionDocument(), versionCorrecteur);
    EXPECT_EQ(k.DonneStatistiques().nbActions[0], 0u);
    EXPECT_TRUE(k.ExtraireJournalEvenements().empty());
}

TEST_F(ClientConsommateur, PremiereCorrectionSuggereeSArreteALaPremierePhraseNonAnalysee)
{
    ConsommateurEvenements &k = Nouveau();
    ClientConsommateurEvenements client(k);
    k.AjoutEvenementJournal(Decoupage({{1, {0, 5}}, {2, {6, 19}}}));
    // Only the second sentence is analysed, and it carries a correction. The search follows the
    // order of the cut and stops at the first sentence without results, so it finds nothing yet.
    // Once Id(1) is analysed, with no detection, the search passes over it and reaches detection 7
    // of Id(2).
    k.AjoutEvenementJournal(Analyse(2, true));
    client.ConsommeTout();
    EXPECT_EQ(client.AppliquePremiereCorrectionSuggeree(), std::nullopt);

    k.AjoutEvenementJournal(Analyse(1));
    client.ConsommeTout();
    // The corrector has no results for these sentences: the pair is found,
    // nothing is posted.
    auto const trouvee = client.AppliquePremiereCorrectionSuggeree();
    ASSERT_TRUE(trouvee);
    EXPECT_EQ(trouvee->first, Id(2));
    EXPECT_EQ(trouvee->second, 7);
    EXPECT_TRUE(client.AucuneErreur());
    EXPECT_EQ(k.DonneStatistiques().nbActions[0], 0u);
}

// ---- Constructors and initialisations ----

TEST_F(Consommateurs, ChaqueConstructeurInitialiseSonDocument)
{
    // construis is a function and not a ready consumer, so that each one is made inside its own
    // row's trace and its failures carry the row's name. The three numbers are compared with
    // entries 1, 2 and 18 of the session's action counts.
    struct Cas {
        char const *nom;
        std::function<ConsommateurEvenements &()> construis;
        std::u16string texte;
        uint32_t nbReglages;
        uint32_t nbReglagesPredefinis;
        uint32_t nbInitialiser;
    };
    // A boolean setting of the fixture's catalogue.
    reglages.DonneReglage(UniChaine(u"?"), kAccesReglagesTous);
    UniChaine cle;
    // Any boolean setting will do, so the first one found is kept, and the ASSERT below stops the
    // test if the catalogue has none.
    for (Reglage *r : reglages.DonneEnsembleReglages(kAccesReglagesTous))
        if (r->DonneType() == kReglageBooleen) {
            cle = r->DonneCle(u'.');
            break;
        }
    ASSERT_FALSE(cle.EstVide());
    ValeursReglages const reglagesTexte = {{cle, true}};
    // The bytes FF and FE cannot occur in UTF-8, and the final C3 opens a sequence that has no
    // second byte.
    static char const *const kInvalide = "Le \xff\xfe chat \xc3";
    // Checks first that the foundation's own reading of these bytes does give replacement
    // characters. Without one, the row on invalid UTF-8 would compare two ordinary texts and prove
    // nothing.
    ASSERT_NE(nbk::ChaineN(kInvalide, nbk::ChaineN::kCodageUTF8).Prete().find(u'\uFFFD'), std::u16string_view::npos);
    correcteur::async::Options options;
    options.vigimel = true;
    // The lambdas state a reference as their return type because a deduced one would be a copy.
    // Two rows look alike but differ: with options alone no document is initialised, while a null
    // text still initialises one, empty. An empty list of settings sends no settings action.
    std::vector<Cas> const cas = {
        {"options seules", [&]() -> ConsommateurEvenements & { return Nouveau(); }, u"", 0, 0, 0},
        {"zones",
         [&]() -> ConsommateurEvenements & { return Nouveau(std::vector<nbk::ChaineN>{N(u"Le chat."), N(u"Oui.")}); },
         u"Le chat.Oui.", 0, 0, 1},
        {"texte", [&]() -> ConsommateurEvenements & { return Nouveau("Le chat dort."); }, u"Le chat dort.", 0, 0, 1},
        {"texte et etat de l'interface",
         [&]() -> ConsommateurEvenements & { return Nouveau("Il dit oui.", EtatInterface{}); }, u"Il dit oui.", 0, 0,
         1},
        {"texte, options et locale",
         [&]() -> ConsommateurEvenements & {
             return Nouveau("Le chat.", options, DLocale(DLocale::kAnglaisCanada));
         },
         u"Le chat.", 0, 0, 1},
        {"texte et reglages", [&]() -> ConsommateurEvenements & { return Nouveau("Le chat.", reglagesTexte); }, u"Le chat.",
         1, 0, 1},
        {"texte et liste de reglages vide",
         [&]() -> ConsommateurEvenements & { return Nouveau("Le chat.", ValeursReglages{}); }, u"Le chat.", 0, 0, 1},
        {"texte et reglages predefinis",
         [&]() -> ConsommateurEvenements & { return Nouveau("Le chat.", kReglagesPredefinisConseilles); },
         u"Le chat.", 0, 1, 1},
        {"ChaineN", [&]() -> ConsommateurEvenements & { return Nouveau(N(u"Une phrase.")); }, u"Une phrase.", 0, 0, 1},
        {"ChaineN et Vigimel",
         [&]() -> ConsommateurEvenements & { return Nouveau(N(u"Une phrase."), InitialiserAvecVigimel{}); },
         u"Une phrase.", 0, 0, 1},
        // Read as the foundation reads UTF-8: replacement characters.
        {"UTF-8 invalide", [&]() -> ConsommateurEvenements & { return Nouveau(kInvalide); },
         std::u16string(nbk::ChaineN(kInvalide, nbk::ChaineN::kCodageUTF8).Prete()), 0, 0, 1},
        {"texte nul", [&]() -> ConsommateurEvenements & { return Nouveau(static_cast<char const *>(nullptr)); }, u"", 0,
         0, 1},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        ConsommateurEvenements &k = c.construis();
        EXPECT_EQ(Texte(k), c.texte);
        // The counts are read only once the processing has ended, so that they describe a session
        // at rest.
        k.AttendsFinTraitements();
        StatistiquesSession const s = k.DonneStatistiques();
        EXPECT_EQ(s.nbActions[1], c.nbReglages);
        EXPECT_EQ(s.nbActions[2], c.nbReglagesPredefinis);
        EXPECT_EQ(s.nbActions[18], c.nbInitialiser);
        // The initialisation's locale: French (Canada) unless one is given.
        if (c.nbInitialiser != 0) {
            // The row that gives a locale is recognised by its name, so renaming it in the table
            // means changing it here too. The conversion to std::string makes the comparison one
            // of characters and not of addresses.
            DLocale const attendue(std::string(c.nom) == "texte, options et locale" ? DLocale::kAnglaisCanada
                                                                                    : DLocale::kFrancaisCanada);
            EXPECT_EQ(k.DonneContextePerso().DonneLocale(), attendue);
        }
        EXPECT_TRUE(k.UneErreur() == false);
    }
}

TEST_F(Consommateurs, InitialiserUneZoneDemandeOuNonLeControleDuCourriel)
{
    for (bool vigimel : {false, true}) {
        SCOPED_TRACE(vigimel);
        ConsommateurEvenements &k = Nouveau();
        if (vigimel)
            InitialiserUneZone(k, "Le chat dort.", InitialiserAvecVigimel{});
        else
            InitialiserUneZone(k, "Le chat dort.");
        EXPECT_TRUE(k.AttendsDecoupageEtAnalyses());
        EXPECT_TRUE(k.AucuneErreur());
        EXPECT_EQ(Texte(k), u"Le chat dort.");
        // The next check reads the engine's control object directly, past the corrector's
        // interface, so the background work has to be over first.
        k.AttendsFinTraitements();
        // The engine learns the e-mail check as the fourth capacity of the text.
        EXPECT_EQ(CorrecteurAsyncHelper::EtatDe(k).ctrlCorr->EstOptionCapaciteSansVigimel(), vigimel);
        EXPECT_EQ(k.DonneContextePerso().DonneLocale(), DLocale(DLocale::kFrancaisCanada));
    }
}

TEST_F(Consommateurs, LesConsommateursSimplesSontToujoursSimplifies)
{
    OptionsSessionCorrecteurAsync o = Options();
    // The options ask for the opposite of what a simplified consumer needs, to show that the
    // constructor overrides them.
    o.analyseSimplifiee = false;
    o.traiterXsl = false;
    ConsommateurEvenementsSimple k(o, "Le chat dort. Il dit oui.");
    EXPECT_TRUE(k.EstAnalyseSimplifiee());
    EXPECT_TRUE(k.DoitTraiterXsl());
    EXPECT_TRUE(k.AttendsDecoupageEtAnalyses());
    EXPECT_TRUE(k.AucuneErreur());
    ConsommateurEvenementsSimple v(Options(), "Le chat dort.", InitialiserAvecVigimel{});
    EXPECT_TRUE(v.AttendsDecoupageEtAnalyses());
}

TEST_F(Consommateurs, TextesVidesEtTextesDUnMegaOctet)
{
    {
        ConsommateurEvenements &k = Nouveau("");
        EXPECT_EQ(Texte(k), u"");
        EXPECT_TRUE(k.AucuneErreur());
    }
    std::string grand;
    // The sentence has 27 characters, so the loop stops at 37,038 copies, or 1,000,026 bytes. The
    // text is plain ASCII, so its UTF-8 and UTF-16 lengths are equal and the two sizes can be
    // compared.
    while (grand.size() < 1'000'000)
        grand += "Le chat dort sur le tapis. ";
    ConsommateurEvenements &k = Nouveau(grand.c_str());
    EXPECT_EQ(Texte(k).size(), grand.size());
    // Destroyed while its analyses run.
    consommateurs.clear();
    ConsommateurEvenementsSimple s(Options(), grand.c_str());
}

TEST_F(Consommateurs, DetruitsPendantLeursAnalyses)
{
    Regles();
    // The remainders vary the moment of destruction. When i % 3 is 1, one event is awaited first,
    // so the work has begun to report. When i is even, a simplified consumer is made and destroyed
    // beside the other. The test has no expectation of its own: it passes by neither crashing nor
    // hanging.
    for (int i = 0; i < 30; ++i) {
        // Held here and not through Nouveau, so that the destruction happens inside the loop
        // instead of at teardown.
        auto k = std::make_unique<ConsommateurEvenements>(
            Options(), "Le chta dort sur le tpis. Il dit oui. Le chat dort. Une phrase est ici.");
        if (i % 3 == 1)
            (void)k->AttendsProchainEvenement();
        if (i % 2 == 0) {
            auto s = std::make_unique<ConsommateurEvenementsSimple>(Options(), "Le chta dort. Il dit oui.");
            s.reset();
        }
        k.reset();
    }
}

// ---- Corrections on scripted analyses ----

class CorrectionsConsommateur : public Consommateurs {
protected:
    // The sentence holding "chta", its detection over it, and the one over
    // "tpis".
    struct Trouvees {
        Uuid phrase{};
        // The value -1 means that the detection was not found, so the tests check for zero or more
        // before they use a number.
        int32_t chta = -1;
        int32_t tpis = -1;
        correcteur::analyse::TypeErreur typeTpis{};
    };
    // Detections are recognised by where they start: in "Le chta dort sur le tpis." the first word
    // at fault starts at 3 and the second at 20. It therefore works only for texts that begin with
    // this sentence. The type is kept only when the detection holds a DetectionVolet, otherwise it
    // stays at its default.
    static Trouvees Trouve(ClientConsommateurEvenements const &client)
    {
        Trouvees t;
        for (auto const &[id, r] : client.DonneClient().analysesLocales)
            for (correcteur::analyse::Detection const &d : r.detections) {
                if (d.intervalle.borneDebut == 3) {
                    t.phrase = id;
                    t.chta = d.id;
                } else if (d.intervalle.borneDebut == 20) {
                    t.tpis = d.id;
                    if (auto const *v = std::get_if<correcteur::analyse::DetectionVolet>(&d.genre))
                        t.typeTpis = v->type;
                }
            }
        return t;
    }
};

TEST_F(CorrectionsConsommateur, LaPremiereCorrectionSuggereeEstAppliqueeEtLaPhraseReanalysee)
{
    Regles();
    ConsommateurEvenements &k = Nouveau("Le chta dort sur le tpis. Il dit oui.");
    ClientConsommateurEvenements client(k);
    ASSERT_TRUE(client.ConsommeDecoupageEtAnalyses());
    client.ConsommeTout();
    Trouvees const t = Trouve(client);
    ASSERT_GE(t.chta, 0);
    ASSERT_GE(t.tpis, 0);

    // Restoring and correcting the same detection differ only by the type.
    std::optional<actions::AppliquerCorrection> const corrige = k.DonneActionCorrection(t.phrase, {t.chta}, true);
    // DonneActionCorrection only builds the action. Nothing is sent to the corrector, which is why
    // the count of applied corrections is still zero further down.
    ASSERT_TRUE(corrige);
    EXPECT_EQ(corrige->typeAction, ActionCorrection::Appliquer);
    // The engine's smallest change: "ta" becomes "at".
    EXPECT_EQ(corrige->texte, N(u"at"));
    EXPECT_EQ(corrige->texteOriginal, N(u"ta"));
    // "chta" covers 3 to 7, so its last two letters cover 5 to 7, the end being excluded. The
    // absolute interval has the same numbers because the sentence starts at 0 in the text.
    EXPECT_EQ(corrige->intervalle, (correcteur::analyse::Intervalle<char>{5, 7}));
    EXPECT_EQ(corrige->intervalleAbsolu, (correcteur::analyse::Intervalle<char>{5, 7}));
    EXPECT_EQ(corrige->idDetections, std::vector<int32_t>{t.chta});
    EXPECT_FALSE(corrige->changerArbre);
    std::optional<actions::AppliquerCorrection> const retabli = k.DonneActionCorrection(t.phrase, {t.chta}, false);
    // An action to restore may be absent here, as the correction has not been applied yet. Its
    // type is checked only when there is one.
    if (retabli) {
        EXPECT_EQ(retabli->typeAction, ActionCorrection::Annuler);
    }

    // No action: an unknown sentence, no detection, two corrections at once.
    EXPECT_EQ(k.DonneActionCorrection(Id(99), {t.chta}, true), std::nullopt);
    EXPECT_EQ(k.DonneActionCorrection(t.phrase, {}, true), std::nullopt);
    EXPECT_EQ(k.DonneActionCorrection(t.phrase, {t.chta, t.tpis}, true), std::nullopt);
    EXPECT_EQ(k.AppliquerCorrection(t.phrase, std::vector<int>{t.chta, t.tpis}), std::nullopt);
    EXPECT_EQ(k.DonneStatistiques().nbActions[0], 0u);
    // An empty list of detections sends nothing.
    client.AppliqueCorrection(t.phrase, std::vector<int32_t>{});
    EXPECT_EQ(k.DonneStatistiques().nbActions[0], 0u);

    auto const premiere = client.AppliquePremiereCorrectionSuggeree();
    ASSERT_TRUE(premiere);
    EXPECT_EQ(premiere->first, t.phrase);
    // The corrected sentence is cut and analysed again.
    EXPECT_TRUE(client.ConsommeDecoupageEtAnalyses());
    EXPECT_TRUE(client.AucuneErreur());
    EXPECT_EQ(Texte(k), u"Le chat dort sur le tpis. Il dit oui.");
    // The mirror can still hold the results of the sentence that was replaced, whose detection
    // starts at 3. Only sentences of the current cut are therefore looked at.
    for (auto const &[id, r] : client.DonneClient().analysesLocales)
        for (correcteur::analyse::Detection const &d : r.detections)
            if (client.DonneClient().decoupageSelonIdentificateur.count(id) != 0) {
                EXPECT_NE(d.intervalle.borneDebut, 3) << "the corrected word is flagged again";
            }

    // The correction is restored, through the sentence that now holds it,
    // from what the corrector recorded when it applied it.
    correcteur::async::PhraseDecoupee const *maintenant = client.DonneClient().DonnePhraseEnglobante(5u);
    ASSERT_NE(maintenant, nullptr);
    EXPECT_NE(maintenant->idPhrase, t.phrase);
    // The identifier is that of the new sentence, but the detection number is the one from before
    // the correction: it leads to what was recorded when the correction was applied.
    std::optional<actions::AppliquerCorrection> const retablie = k.RetablirCorrection(maintenant->idPhrase, {t.chta});
    ASSERT_TRUE(retablie);
    EXPECT_EQ(retablie->typeAction, ActionCorrection::Annuler);
    EXPECT_TRUE(client.AucuneErreur());
    EXPECT_EQ(Texte(k), u"Le chta dort sur le tpis. Il dit oui.");
}

TEST_F(CorrectionsConsommateur, DeuxModesOuLeModeDesStylesNeDonnentAucuneAction)
{
    Regles();
    ConsommateurEvenements &k = Nouveau("Le chta dort sur le tpis.");
    ClientConsommateurEvenements client(k);
    ASSERT_TRUE(client.ConsommeDecoupageEtAnalyses());
    client.ConsommeTout();
    Trouvees const t = Trouve(client);
    ASSERT_GE(t.chta, 0);
    ASSERT_TRUE(k.DonneActionCorrection(t.phrase, {t.chta}, true));

    // The engine's entries of the detection, edited while nothing runs.
    k.AttendsFinTraitements();
    auto &table = CorrecteurAsyncHelper::EtatDe(k).resultatsLibparlanceParPhrase;
    auto const entree = table.at(t.phrase).detections.find(t.chta);
    ASSERT_NE(entree, table.at(t.phrase).detections.end());
    // A copy, not a reference: the entry is changed in place further on and is put back from this
    // value.
    correcteur::analyse::DetectionLibparlance const original = entree->second;
    int const mode = ResAnalyseImpl::DonneModeCorr(original.type);
    std::optional<correcteur::analyse::TypeErreur> style;
    std::optional<correcteur::analyse::TypeErreur> autreMode;
    // Looks for types by their mode instead of naming them: the first one of mode 4, the mode of
    // styles, and the first one whose mode is neither 4 nor that of the detection.
    for (int32_t v = 0; v < 256; ++v) {
        auto const type = static_cast<correcteur::analyse::TypeErreur>(v);
        int const m = ResAnalyseImpl::DonneModeCorr(type);
        if (m == 4 && !style)
            style = type;
        if (m != 4 && m != mode && !autreMode)
            autreMode = type;
    }
    ASSERT_TRUE(style);
    ASSERT_TRUE(autreMode);

    // A second entry of another mode under the same number.
    correcteur::analyse::DetectionLibparlance autre = original;
    autre.type = *autreMode;
    // The table accepts several entries under one number. The iterator is kept so that exactly
    // this entry is erased afterwards, where erasing by number would take the original with it.
    auto const ajoutee = table.at(t.phrase).detections.emplace(t.chta, autre);
    EXPECT_EQ(k.DonneActionCorrection(t.phrase, {t.chta}, true), std::nullopt);
    table.at(t.phrase).detections.erase(ajoutee);

    // Style detections only.
    table.at(t.phrase).detections.find(t.chta)->second.type = *style;
    EXPECT_EQ(k.DonneActionCorrection(t.phrase, {t.chta}, true), std::nullopt);
    EXPECT_EQ(k.AppliquerCorrection(t.phrase, t.chta), std::nullopt);

    // An entry without its error record is skipped, but its number stays in
    // the action.
    table.at(t.phrase).detections.find(t.chta)->second = original;
    correcteur::analyse::DetectionLibparlance vide = original;
    vide.erreur = nullptr;
    table.at(t.phrase).detections.emplace(1000, vide);
    std::optional<actions::AppliquerCorrection> const action = k.DonneActionCorrection(t.phrase, {1000, t.chta}, true);
    ASSERT_TRUE(action);
    EXPECT_EQ(action->idDetections, (std::vector<int32_t>{1000, t.chta}));
    // Alone, the entry without a record leaves nothing to build an action from.
    EXPECT_EQ(k.DonneActionCorrection(t.phrase, {1000}, true), std::nullopt);
    EXPECT_EQ(k.DonneStatistiques().nbActions[0], 0u);
    EXPECT_TRUE(k.AucuneErreur());
}

TEST_F(CorrectionsConsommateur, UneActionSurUnePhraseInconnueTermineLaSession)
{
    Regles();
    ConsommateurEvenements &k = Nouveau("Le chta dort sur le tpis.");
    ClientConsommateurEvenements client(k);
    ASSERT_TRUE(client.ConsommeDecoupageEtAnalyses());
    EXPECT_TRUE(k.AucuneErreur());
    EXPECT_FALSE(k.UneErreur());
    // Filled by hand because DonneActionCorrection gives no action for an unknown sentence.
    // Posting it directly is the way to bring the corrector to one.
    actions::AppliquerCorrection inconnue;
    inconnue.idPhrase = Id(77);
    inconnue.intervalle = {0, 1};
    inconnue.intervalleAbsolu = {0, 1};
    inconnue.texte = N(u"L");
    inconnue.texteOriginal = N(u"l");
    inconnue.idDetections = {1};
    k.AppliquerCorrection(inconnue);
    EXPECT_TRUE(k.UneErreur());
    EXPECT_FALSE(k.AucuneErreur());
    // Comes last and still finds the error, because the consumer's own tests above read the
    // journal without taking anything out of it.
    EXPECT_TRUE(client.UneErreur());
}

TEST_F(CorrectionsConsommateur, IgnorerInsererEtComposants)
{
    Regles();
    ConsommateurEvenements &k = Nouveau("Le chta dort sur le tpis.");
    ClientConsommateurEvenements client(k);
    ASSERT_TRUE(client.ConsommeDecoupageEtAnalyses());
    client.ConsommeTout();
    Trouvees const t = Trouve(client);
    ASSERT_GE(t.tpis, 0);

    auto &etat = CorrecteurAsyncHelper::EtatDe(k);
    auto &conteneur = etat.ctrlCorr->DonneConteneurTexte();
    // The component given by the consumer has to be the very one held by the engine's text
    // container, not an equal one.
    EXPECT_EQ(k.DonneComposant<AccumulateurMotsPourPrismeMots>(), conteneur.accumulateurMotsPourPrismeMots);
    EXPECT_EQ(k.DonneComposant<correcteur::incremental::LourdeursParRepetition>(), conteneur.lourdeursParRepetition);

    // The interval 20 to 24 is the four letters of "tpis", and the type is the one that Trouve
    // read from the detection itself.
    k.IgnorerUneDetection({20, 24}, t.typeTpis, std::nullopt, t.phrase);
    k.AttendsFinTraitements();
    EXPECT_TRUE(k.AucuneErreur());

    // The inserted text has five characters, so position 5, used by the next insertion, falls just
    // before "Le".
    k.InsereChaine(Coord1D(0), "Oui. ");
    EXPECT_EQ(Texte(k), u"Oui. Le chta dort sur le tpis.");
    // Four bytes become two characters: the first three are the UTF-8 form of U+2014, and the lone
    // FF is replaced by U+FFFD.
    k.InsereChaine(Coord1D(5), "\xe2\x80\x94\xff");
    EXPECT_EQ(Texte(k), u"Oui. \u2014\uFFFDLe chta dort sur le tpis.");
    // A null text is accepted as input and does not put the session in error.
    k.InsereChaine(Coord1D(0), nullptr);
    EXPECT_TRUE(k.AucuneErreur());
}

} // namespace
