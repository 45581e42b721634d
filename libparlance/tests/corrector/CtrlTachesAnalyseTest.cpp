// The task scheduler step by step, without workers: its three cursors per
// kind, the choice of the next kind, the end of tasks, the single step in the
// caller's thread.

#include "libparlance/corrector/CtrlTachesAnalyse.h"

#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "libparlance/corrector/CtrlFilsAnalyse.h"
#include "libparlance/tests/corrector/CtrlCorrTachesFactice.h"
#include "libparlance/tests/fixture/ConstructeurPhrase.h"
#include "libparlance/tests/fixture/ContextePersoFixture.h"

namespace {

using fixture::CtrlCorrTachesFactice;

constexpr eTacheAnalyse kPreparation = eTacheDetectionLangue;
constexpr eTacheAnalyse kAnalyse = eTacheAnalyseComplete;
constexpr eTacheAnalyse kAucune{};

struct Curseurs {
    uint64_t nb, pret, donne, complete;
    bool operator==(Curseurs const &) const = default;
};

std::ostream &operator<<(std::ostream &os, Curseurs const &c)
{
    return os << "{count " << c.nb << ", ready " << c.pret << ", handed " << c.donne << ", completed " << c.complete
              << "}";
}

class TachesTest : public ::testing::Test {
protected:
    // Sentences of the given ranks, in text order.
    void Phrases(std::vector<uint32_t> const &rangs, uint32_t masque = CtrlTachesAnalyse::kMasqueComplet)
    {
        std::vector<std::shared_ptr<PhraseImpl>> liste;
        for (uint32_t rang : rangs)
            liste.push_back(fixture::ConstructeurPhrase(u"Une phrase .").Rang(rang).Construis());
        phrases = liste;
        ctrl.masque = masque;
        ctrl.PrendsPhrases(liste);
    }

    Curseurs Etat(eTacheAnalyse type) const
    {
        CtrlTachesAnalyse::Curseurs const &c = ctrl.taches.DonneCurseurs(type);
        return {ctrl.taches.DonneTache(type).phrases.Taille(), c.pret, c.donne, c.complete};
    }

    // Hands out the next task and checks its kind and sentence.
    TacheAnalyse Donne(eTacheAnalyse type, std::size_t phrase)
    {
        TacheAnalyse t = ctrl.DonneProchaineTache();
        EXPECT_EQ(t.type, type);
        EXPECT_EQ(t.ctrl, &ctrl);
        EXPECT_EQ(t.phrase, phrases.at(phrase).get());
        return t;
    }

    ::testing::NiceMock<fixture::ContextePersoFake> contexte;
    // Never started: no worker ever serves these tests.
    CtrlFilsAnalyse pool;
    CtrlCorrTachesFactice ctrl{contexte, &pool};
    std::vector<std::shared_ptr<PhraseImpl>> phrases;
};

TEST_F(TachesTest, AnEmptyListIsFinishedAtOnceAndHandsOutNothing)
{
    Phrases({});
    EXPECT_TRUE(ctrl.taches.AnalyseEstTerminee());
    EXPECT_EQ(ctrl.taches.ProchaineTache(), kAucune);
    EXPECT_TRUE(ctrl.DonneProchaineTache().EstVide());
    EXPECT_FALSE(ctrl.taches.TacheDonnee());
    EXPECT_FALSE(ctrl.taches.TravailAFaire_());
    EXPECT_EQ(ctrl.taches.RenduA(), 0u);
}

TEST_F(TachesTest, PreparationOnlyEndsWhenEverySentenceIsPreparedWhateverTheOrder)
{
    Phrases({0, 1, 2}, CtrlTachesAnalyse::kMasquePreparation);
    EXPECT_EQ(Etat(kAnalyse), (Curseurs{0, 0, 0, 0}));
    EXPECT_EQ(Etat(kPreparation), (Curseurs{3, 3, 0, 0}));

    TacheAnalyse t0 = Donne(kPreparation, 0);
    TacheAnalyse t1 = Donne(kPreparation, 1);
    TacheAnalyse t2 = Donne(kPreparation, 2);
    EXPECT_TRUE(ctrl.DonneProchaineTache().EstVide());
    EXPECT_EQ(Etat(kPreparation), (Curseurs{3, 3, 3, 0}));

    // Completion moves over a prefix only.
    EXPECT_FALSE(ctrl.FinTache(t1));
    EXPECT_EQ(Etat(kPreparation), (Curseurs{3, 3, 3, 0}));
    EXPECT_FALSE(ctrl.FinTache(t0));
    EXPECT_EQ(Etat(kPreparation), (Curseurs{3, 3, 3, 2}));
    EXPECT_FALSE(ctrl.taches.AnalyseEstTerminee());
    EXPECT_TRUE(ctrl.FinTache(t2));
    EXPECT_TRUE(ctrl.taches.AnalyseEstTerminee());
    EXPECT_EQ(Etat(kAnalyse), (Curseurs{0, 0, 0, 0}));
    EXPECT_TRUE(phrases[1]->TacheEstCompletee(kPreparation));
    EXPECT_FALSE(phrases[1]->TacheEstCompletee(kAnalyse));
}

TEST_F(TachesTest, TheHeadOfTheTextIsPreparedBeforeReadyAnalyses)
{
    Phrases({0, 1, 999});
    EXPECT_EQ(Etat(kAnalyse), (Curseurs{3, 0, 0, 0}));
    ctrl.FinTache(Donne(kPreparation, 0));
    EXPECT_EQ(Etat(kAnalyse), (Curseurs{3, 1, 0, 0}));
    // A complete analysis is ready, but sentence 1 is still below rank 1000.
    EXPECT_EQ(ctrl.taches.ProchaineTache(), kPreparation);
    ctrl.FinTache(Donne(kPreparation, 1));
    ctrl.FinTache(Donne(kPreparation, 2));
    EXPECT_EQ(Etat(kAnalyse), (Curseurs{3, 3, 0, 0}));
    TacheAnalyse a0 = Donne(kAnalyse, 0);
    TacheAnalyse a1 = Donne(kAnalyse, 1);
    ctrl.FinTache(a1);
    EXPECT_EQ(ctrl.taches.RenduA(), 0u);
    ctrl.FinTache(a0);
    EXPECT_EQ(Etat(kAnalyse), (Curseurs{3, 3, 2, 2}));
    EXPECT_EQ(ctrl.taches.RenduA(), 1u);
    EXPECT_TRUE(ctrl.FinTache(Donne(kAnalyse, 2)));
    EXPECT_EQ(ctrl.taches.RenduA(), 999u);
}

TEST_F(TachesTest, BeyondRank1000ReadyAnalysesComeBeforeFurtherPreparation)
{
    Phrases({1000, 1001, 1002});
    ctrl.FinTache(Donne(kPreparation, 0));
    // Sentences 1 and 2 wait for their preparation, yet the ready analysis goes first.
    EXPECT_EQ(ctrl.taches.ProchaineTache(), kAnalyse);
    TacheAnalyse a0 = Donne(kAnalyse, 0);
    // Nothing more ready to analyse: preparation again.
    EXPECT_EQ(ctrl.taches.ProchaineTache(), kPreparation);
    Donne(kPreparation, 1);
    ctrl.FinTache(a0);
    EXPECT_EQ(Etat(kAnalyse), (Curseurs{3, 1, 1, 1}));
}

// The head of the text goes first by each sentence's own rank, as the last
// filling read it: not by its place in the list (a sentence below rank 1000
// may follow one above it), and a refill after the ranks changed reads them
// again, whichever way the lists are filled.
TEST_F(TachesTest, EachSentencesRankAtTheFillingDecidesWhetherItsPreparationGoesFirst)
{
    struct Cas {
        char const *nom;
        std::vector<uint32_t> rangs;
        // The ranks set before a second filling; empty: no second filling.
        std::vector<uint32_t> rangsRemplissage;
        bool parListes;
        // The kind handed out after each preparation's end, the first one
        // handed out unasked: after preparing sentence i, is sentence i+1
        // prepared before the ready analyses?
        std::vector<eTacheAnalyse> apres;
    };
    std::vector<Cas> const cas = {
        {"a head sentence after one past the head", {1200, 5, 1300}, {}, false, {kPreparation, kAnalyse}},
        {"the same through the caller's lists", {1200, 5, 1300}, {}, true, {kPreparation, kAnalyse}},
        {"the last head rank then the first past it", {998, 999, 1000}, {}, false, {kPreparation, kAnalyse}},
        {"ranks raised past the head, filled again", {0, 1, 2}, {1500, 1600, 1700}, false, {kAnalyse, kAnalyse}},
        {"ranks lowered into the head, filled again", {1500, 1600, 1700}, {0, 1, 2}, true,
         {kPreparation, kPreparation}},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        Phrases(c.rangs);
        std::vector<PhraseImpl *> liste;
        for (auto const &p : phrases)
            liste.push_back(p.get());
        if (c.parListes)
            ctrl.taches.InitAvecListes(liste, liste, CtrlTachesAnalyse::kMasqueComplet);
        if (!c.rangsRemplissage.empty()) {
            for (std::size_t i = 0; i < phrases.size(); ++i)
                phrases[i]->MetsRang(c.rangsRemplissage[i]);
            if (c.parListes)
                ctrl.taches.InitAvecListes(liste, liste, CtrlTachesAnalyse::kMasqueComplet);
            else
                ctrl.ReinitialiseTaches();
        }
        // Each preparation is handed out and ended alone, so that an analysis
        // is ready whenever the next preparation is asked about.
        ctrl.FinTache(Donne(kPreparation, 0));
        for (std::size_t i = 0; i < c.apres.size(); ++i) {
            EXPECT_EQ(ctrl.taches.ProchaineTache(), c.apres[i]) << "after preparing sentence " << i;
            while (ctrl.taches.ProchaineTache() == kAnalyse)
                ctrl.FinTache(ctrl.DonneProchaineTache());
            ctrl.FinTache(Donne(kPreparation, i + 1));
        }
        while (!ctrl.taches.AnalyseEstTerminee())
            ctrl.FinTache(Donne(kAnalyse, Etat(kAnalyse).donne));
    }
}

TEST_F(TachesTest, ReadinessFollowsTheTextOrderOfPreparations)
{
    Phrases({0, 1, 2});
    TacheAnalyse p0 = Donne(kPreparation, 0);
    TacheAnalyse p1 = Donne(kPreparation, 1);
    ctrl.FinTache(p1);
    EXPECT_EQ(Etat(kAnalyse).pret, 0u);
    ctrl.FinTache(p0);
    EXPECT_EQ(Etat(kAnalyse).pret, 2u);
    EXPECT_EQ(Etat(kPreparation), (Curseurs{3, 3, 2, 2}));
}

TEST_F(TachesTest, FillingLeavesOutWhatASentenceHasAlreadyDone)
{
    auto prepare = fixture::ConstructeurPhrase(u"a .").Rang(0).Construis();
    auto finie = fixture::ConstructeurPhrase(u"b .").Rang(1).Construis();
    auto neuve = fixture::ConstructeurPhrase(u"c .").Rang(2).Construis();
    prepare->MetsTacheEstCompletee(kPreparation);
    finie->MetsTacheEstCompletee(kPreparation);
    finie->MetsTacheEstCompletee(kAnalyse);
    phrases = {prepare, finie, neuve};
    ctrl.PrendsPhrases(phrases);
    EXPECT_EQ(Etat(kPreparation), (Curseurs{1, 1, 0, 0}));
    // The prepared sentence is ready at once; the new one is not.
    EXPECT_EQ(Etat(kAnalyse), (Curseurs{2, 1, 0, 0}));
    EXPECT_EQ(ctrl.taches.DonneTache(kAnalyse).phrases[0], prepare.get());
    EXPECT_EQ(ctrl.taches.DonneTache(kAnalyse).phrases[1], neuve.get());

    ctrl.masque = CtrlTachesAnalyse::kMasquePreparation;
    ctrl.ReinitialiseTaches();
    EXPECT_EQ(Etat(kPreparation), (Curseurs{1, 1, 0, 0}));
    EXPECT_EQ(Etat(kAnalyse), (Curseurs{0, 0, 0, 0}));

    ctrl.taches.Init();
    EXPECT_EQ(Etat(kPreparation), (Curseurs{0, 0, 0, 0}));
    EXPECT_EQ(ctrl.taches.DonneMasque(), CtrlTachesAnalyse::kMasquePreparation);
    EXPECT_TRUE(ctrl.taches.AnalyseEstTerminee());
}

TEST_F(TachesTest, NewWorkIsSeenOnlyAfterARequestFoundNothing)
{
    Phrases({1000, 1001});
    TacheAnalyse p0 = Donne(kPreparation, 0);
    TacheAnalyse p1 = Donne(kPreparation, 1);
    EXPECT_TRUE(ctrl.taches.TacheDonnee());
    EXPECT_FALSE(ctrl.taches.NouveauTravailAFaire());
    EXPECT_TRUE(ctrl.DonneProchaineTache().EstVide());
    EXPECT_FALSE(ctrl.taches.TacheDonnee());
    EXPECT_FALSE(ctrl.taches.NouveauTravailAFaire());
    EXPECT_TRUE(ctrl.taches.TravailAFaire_());
    ctrl.FinTache(p0);
    EXPECT_TRUE(ctrl.taches.NouveauTravailAFaire());
    Donne(kAnalyse, 0);
    ctrl.FinTache(p1);
    EXPECT_FALSE(ctrl.taches.NouveauTravailAFaire());
}

TEST_F(TachesTest, AStoppedControllerHandsOutNothingAndItsAnalysesOnlyWake)
{
    Phrases({0});
    ctrl.FinTache(Donne(kPreparation, 0));
    TacheAnalyse a0 = Donne(kAnalyse, 0);
    ctrl.ArreteAnalyse();
    EXPECT_TRUE(ctrl.DonneProchaineTache().EstVide());
    EXPECT_FALSE(ctrl.FinTache(a0));
    EXPECT_FALSE(phrases[0]->TacheEstCompletee(kAnalyse));
    EXPECT_FALSE(ctrl.taches.AnalyseEstTerminee());
}

// A start that does not refill the lists (the text did not change) must still
// run again the analyses that a stop cut short, and only those: sentences
// completed out of order meanwhile are not handed out twice. Both ways a run
// is cut short count: a stop still in force at its end, and a stop followed by
// a new start before its end.
TEST_F(TachesTest, AnalysesCutShortByAStopAreHandedOutAgainAfterTheNextStart)
{
    for (bool relanceeAvantLaFin : {false, true}) {
        SCOPED_TRACE(relanceeAvantLaFin ? "started again before the run ended" : "still stopped when the run ended");
        Phrases({0, 1, 2, 3});
        for (std::size_t i = 0; i < 4; ++i)
            ctrl.FinTache(Donne(kPreparation, i));
        TacheAnalyse a0 = Donne(kAnalyse, 0);
        TacheAnalyse a1 = Donne(kAnalyse, 1);
        TacheAnalyse a2 = Donne(kAnalyse, 2);
        EXPECT_FALSE(ctrl.FinTache(a1));
        ctrl.ArreteAnalyse();
        if (relanceeAvantLaFin) {
            ctrl.MarqueAnalyseEnCours();
            a0.interrompue = a2.interrompue = true;
        }
        EXPECT_FALSE(ctrl.FinTache(a0));
        EXPECT_FALSE(ctrl.FinTache(a2));
        EXPECT_FALSE(phrases[0]->TacheEstCompletee(kAnalyse));
        EXPECT_FALSE(phrases[2]->TacheEstCompletee(kAnalyse));
        ctrl.MarqueAnalyseEnCours();

        TacheAnalyse b0 = Donne(kAnalyse, 0);
        TacheAnalyse b2 = Donne(kAnalyse, 2);
        TacheAnalyse b3 = Donne(kAnalyse, 3);
        EXPECT_TRUE(ctrl.DonneProchaineTache().EstVide());
        EXPECT_FALSE(ctrl.FinTache(b2));
        EXPECT_FALSE(ctrl.FinTache(b0));
        EXPECT_TRUE(ctrl.FinTache(b3));
        EXPECT_TRUE(ctrl.taches.AnalyseEstTerminee());
        EXPECT_EQ(Etat(kAnalyse), (Curseurs{4, 4, 4, 4}));
    }
}

// The single step runs the whole analysis in the caller's thread, in the
// scheduler's order, and tells the client once, after releasing the pool's
// mutex: the client may ask the scheduler from its notice.
TEST_F(TachesTest, SingleStepsRunEverythingInOrderAndTheClientMayCallBack)
{
    fixture::ClientFinTaches client;
    CtrlCorrTachesFactice avecClient{contexte, &pool, &client};
    std::vector<std::pair<eTacheAnalyse, uint32_t>> ordre;
    avecClient.travail = [&](TacheAnalyse &t, AnalyseurML *analyseurs) {
        EXPECT_EQ(analyseurs, nullptr);
        ordre.emplace_back(t.type, t.phrase->DonneRang());
    };
    bool termineeVue = false;
    client.reaction = [&] { termineeVue = avecClient.AnalyseEstTerminee() && avecClient.taches.RenduA() == 2; };
    std::vector<std::shared_ptr<PhraseImpl>> liste;
    for (uint32_t rang : {0u, 1u, 2u})
        liste.push_back(fixture::ConstructeurPhrase(u"x .").Rang(rang).Construis());
    avecClient.PrendsPhrases(liste);

    int pas = 0;
    while (avecClient.EffectueUneTache(nullptr))
        ASSERT_LT(++pas, 10);
    std::vector<std::pair<eTacheAnalyse, uint32_t>> const attendu = {
        {kPreparation, 0}, {kPreparation, 1}, {kPreparation, 2}, {kAnalyse, 0}, {kAnalyse, 1}, {kAnalyse, 2}};
    EXPECT_EQ(ordre, attendu);
    EXPECT_EQ(client.nbFins.load(), 1);
    EXPECT_TRUE(termineeVue);
    // Nothing left: a further step neither runs a task nor tells the client again.
    EXPECT_FALSE(avecClient.EffectueUneTache(nullptr));
    EXPECT_EQ(client.nbFins.load(), 1);
    EXPECT_EQ(ordre.size(), 6u);
}

} // namespace

// A refill writes each list in place: over a book's worth of sentences in
// every state, with holes, refilled longer and shorter than the block left by
// the last filling, each list must hold, in text order, exactly the sentences
// of its kind in the mask that have not done that kind.
TEST_F(TachesTest, ARefillListsEachUndoneKindInTextOrderWhateverTheListsHeldBefore)
{
    struct Cas {
        std::size_t nombre;
        uint32_t masque;
    };
    Cas const cas[] = {
        {40, CtrlTachesAnalyse::kMasqueComplet},   {3, CtrlTachesAnalyse::kMasqueComplet},
        {100, CtrlTachesAnalyse::kMasquePreparation}, {0, CtrlTachesAnalyse::kMasqueComplet},
        {70, CtrlTachesAnalyse::kMasqueComplet},   {17, CtrlTachesAnalyse::kMasquePreparation},
    };
    std::vector<std::shared_ptr<PhraseImpl>> garde;
    for (Cas const &c : cas) {
        SCOPED_TRACE(testing::Message() << c.nombre << " sentences, mask " << c.masque);
        nbk::ListeT<std::shared_ptr<PhraseImpl>> liste;
        std::vector<PhraseImpl *> attendus[2];
        for (std::size_t i = 0; i < c.nombre; ++i) {
            // A hole every seventh place; otherwise new, prepared, analysed
            // only, or done, in turn.
            if (i % 7 == 3) {
                liste.Ajoute(nullptr);
                continue;
            }
            auto p = fixture::ConstructeurPhrase(u"Une phrase .").Rang(uint32_t(i)).Construis();
            bool const prepare = i % 4 == 1 || i % 4 == 3;
            bool const analyse = i % 4 == 2 || i % 4 == 3;
            if (prepare)
                p->MetsTacheEstCompletee(kPreparation);
            if (analyse)
                p->MetsTacheEstCompletee(kAnalyse);
            if ((c.masque & (uint32_t(1) << kPreparation)) != 0 && !prepare)
                attendus[0].push_back(p.get());
            if ((c.masque & (uint32_t(1) << kAnalyse)) != 0 && !analyse)
                attendus[1].push_back(p.get());
            liste.Ajoute(p);
            garde.push_back(p);
        }
        ctrl.taches.InitAvecPhrases(liste, c.masque);
        eTacheAnalyse const types[2] = {kPreparation, kAnalyse};
        for (int k = 0; k < 2; ++k) {
            CtrlTachesAnalyse::Tache const &t = ctrl.taches.DonneTache(types[k]);
            std::vector<PhraseImpl *> obtenus;
            for (PhraseImpl *p : t.phrases)
                obtenus.push_back(p);
            EXPECT_EQ(obtenus, attendus[k]) << "list " << k;
            EXPECT_EQ(ctrl.taches.DonneCurseurs(types[k]).donne, 0u);
            EXPECT_EQ(ctrl.taches.DonneCurseurs(types[k]).complete, 0u);
        }
        // Every preparation listed is ready; an analysis is ready up to the
        // first one whose sentence is not prepared.
        EXPECT_EQ(ctrl.taches.DonneCurseurs(kPreparation).pret, attendus[0].size());
        std::size_t pret = 0;
        while (pret < attendus[1].size() && attendus[1][pret]->TacheEstCompletee(kPreparation))
            ++pret;
        EXPECT_EQ(ctrl.taches.DonneCurseurs(kAnalyse).pret, pret);
        EXPECT_EQ(ctrl.taches.DonneMasque(), c.masque);
    }
}

// Tasks end in any order while others are handed out, as eight workers end
// them: after every end, each completed cursor stands at the first sentence
// that has not completed its kind, and the ready one at the first that is not
// prepared, however many ends came meanwhile for sentences further on. The
// last end, and it alone, tells the end of the analysis.
TEST_F(TachesTest, CursorsFollowTheFirstUndoneSentenceWhateverOrderTasksEndIn)
{
    struct Cas {
        std::size_t nombre;
        uint32_t premierRang;
        std::size_t enCoursMax;
    };
    // Below and beyond rank 1000 (preparations first or analyses first), one
    // task at a time or many at once.
    Cas const cas[] = {{60, 0, 8}, {60, 1000, 8}, {40, 980, 3}, {30, 1000, 1}, {50, 990, 16}};
    for (Cas const &c : cas)
        for (uint32_t graine = 1; graine <= 20; ++graine) {
            SCOPED_TRACE(testing::Message() << c.nombre << " sentences from rank " << c.premierRang << ", "
                                            << c.enCoursMax << " at once, seed " << graine);
            std::vector<uint32_t> rangs;
            for (std::size_t i = 0; i < c.nombre; ++i)
                rangs.push_back(c.premierRang + uint32_t(i));
            Phrases(rangs);
            std::mt19937 alea(graine);
            std::vector<TacheAnalyse> enCours;
            std::size_t finsAnnoncees = 0;
            auto const tete = [&](eTacheAnalyse type) {
                std::size_t n = 0;
                while (n < phrases.size() && phrases[n]->TacheEstCompletee(type))
                    ++n;
                return uint64_t(n);
            };
            for (int pas = 0; pas < 100000 && !ctrl.taches.AnalyseEstTerminee(); ++pas) {
                bool const prend = enCours.size() < c.enCoursMax && alea() % 2 == 0;
                if (prend || enCours.empty()) {
                    TacheAnalyse t = ctrl.DonneProchaineTache();
                    if (!t.EstVide()) {
                        enCours.push_back(t);
                        continue;
                    }
                    ASSERT_FALSE(enCours.empty()) << "nothing handed out and nothing running";
                }
                std::size_t const k = alea() % enCours.size();
                TacheAnalyse const t = enCours[k];
                enCours.erase(enCours.begin() + static_cast<std::ptrdiff_t>(k));
                finsAnnoncees += ctrl.FinTache(t) ? 1 : 0;
                EXPECT_EQ(Etat(kPreparation).complete, tete(kPreparation));
                EXPECT_EQ(Etat(kAnalyse).complete, tete(kAnalyse));
                EXPECT_EQ(Etat(kAnalyse).pret, tete(kPreparation));
            }
            EXPECT_TRUE(ctrl.taches.AnalyseEstTerminee());
            EXPECT_TRUE(enCours.empty());
            EXPECT_EQ(finsAnnoncees, 1u);
            EXPECT_EQ(Etat(kAnalyse), (Curseurs{c.nombre, c.nombre, c.nombre, c.nombre}));
        }
}

// A refill given sentences that already did their kind (the lists are the
// caller's), and a task handed out before it that ends after it: the cursors
// walk over what is done as the next end comes, whichever sentence it is.
TEST_F(TachesTest, AfterARefillTheNextEndWalksOverWhatIsAlreadyDone)
{
    Phrases({1001, 1002, 1003});
    PhraseImpl *const b = phrases[0].get();
    PhraseImpl *const c = phrases[1].get();
    PhraseImpl *const d = phrases[2].get();
    // a, analysed elsewhere and never prepared: only a jump of the completed
    // cursor takes the ready one past it.
    std::shared_ptr<PhraseImpl> const garde = fixture::ConstructeurPhrase(u"Une phrase .").Rang(1000).Construis();
    PhraseImpl *const a = garde.get();
    a->MetsTacheEstCompletee(kAnalyse);
    auto const prochaine = [&](eTacheAnalyse type, PhraseImpl *phrase) {
        TacheAnalyse const t = ctrl.DonneProchaineTache();
        EXPECT_EQ(t.type, type);
        EXPECT_EQ(t.phrase, phrase);
        return t;
    };
    ctrl.FinTache(prochaine(kPreparation, b));
    TacheAnalyse const analyseB = prochaine(kAnalyse, b);
    ctrl.FinTache(prochaine(kPreparation, c));

    ctrl.taches.InitAvecListes({a, d}, {a, b, c, d}, CtrlTachesAnalyse::kMasqueComplet);
    EXPECT_EQ(Etat(kPreparation), (Curseurs{2, 2, 0, 0}));
    EXPECT_EQ(Etat(kAnalyse), (Curseurs{4, 0, 0, 0}));

    // b's analysis ends: the completed cursor walks over a and b, and takes
    // the ready one with it.
    EXPECT_FALSE(ctrl.FinTache(analyseB));
    EXPECT_EQ(Etat(kAnalyse), (Curseurs{4, 2, 2, 2}));
    // d's preparation ends, not a's, which has not done it: the completed
    // cursor stays on a; the ready one walks from the jump over c, prepared
    // before the refill, and d.
    prochaine(kPreparation, a);
    EXPECT_FALSE(ctrl.FinTache(prochaine(kPreparation, d)));
    EXPECT_EQ(Etat(kPreparation), (Curseurs{2, 2, 2, 0}));
    EXPECT_EQ(Etat(kAnalyse), (Curseurs{4, 4, 2, 2}));

    // A refill whose head is already prepared: the end of the next
    // preparation walks over it, and that ends the analysis.
    ctrl.taches.InitAvecListes({c, d}, {}, CtrlTachesAnalyse::kMasquePreparation);
    prochaine(kPreparation, c);
    EXPECT_TRUE(ctrl.FinTache(prochaine(kPreparation, d)));
    EXPECT_EQ(Etat(kPreparation), (Curseurs{2, 2, 2, 2}));
    EXPECT_TRUE(ctrl.taches.AnalyseEstTerminee());
}

// A task handed out before a refill that lists its sentence elsewhere ends
// after it: the walks cannot take the lists' own record of ends for the whole
// truth any more, and must still step over that sentence once the one before
// it ends, or the analysis would never end.
TEST_F(TachesTest, AnEndFromBeforeARefillThatMovedItsSentenceIsStillWalkedOver)
{
    Phrases({1001, 1002});
    std::shared_ptr<PhraseImpl> const b = phrases[0];
    std::shared_ptr<PhraseImpl> const c = phrases[1];
    TacheAnalyse const preparationB = Donne(kPreparation, 0);

    // The refill puts a new sentence before b: b, not done yet, is listed
    // again, one place further on.
    std::shared_ptr<PhraseImpl> const x = fixture::ConstructeurPhrase(u"Une phrase .").Rang(1000).Construis();
    phrases = {x, b, c};
    ctrl.PrendsPhrases(phrases);
    EXPECT_EQ(Etat(kPreparation), (Curseurs{3, 3, 0, 0}));
    TacheAnalyse const preparationX = Donne(kPreparation, 0);

    EXPECT_FALSE(ctrl.FinTache(preparationB));
    EXPECT_EQ(Etat(kPreparation), (Curseurs{3, 3, 1, 0}));
    EXPECT_FALSE(ctrl.FinTache(preparationX));
    EXPECT_EQ(Etat(kPreparation), (Curseurs{3, 3, 2, 2}));
    EXPECT_EQ(Etat(kAnalyse).pret, 2u);

    // The rest runs to one end notice.
    std::size_t fins = 0;
    for (TacheAnalyse t = ctrl.DonneProchaineTache(); !t.EstVide(); t = ctrl.DonneProchaineTache())
        fins += ctrl.FinTache(t) ? 1 : 0;
    EXPECT_EQ(fins, 1u);
    EXPECT_TRUE(ctrl.taches.AnalyseEstTerminee());
    EXPECT_EQ(Etat(kAnalyse), (Curseurs{3, 3, 3, 3}));
}
