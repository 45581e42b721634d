// The worker pool with real threads: its size from the fixed number, the
// override file and the terminal-server probe; the number allowed to work; the
// queue of controllers and its priority; several controllers on one pool; the
// end-of-tasks notice delivered outside the pool's mutex; a scheduler
// destroyed while a worker runs its task; stopping and restarting through the
// engine's finalisation. Every test stops the workers it starts.
// Also the work a controller shares out while no worker runs: every item once,
// errors, nested and concurrent calls, and the helpers it keeps between jobs.

#include "libparlance/corrector/CtrlFilsAnalyse.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "libcorekit/markup/Contournement.h"
#include "libparlance/corrector/CtrlTachesAnalyse.h"
#include "libparlance/entry/Libparlance.h"
#include "libparlance/engine/ServicesExternes.h"
#include "libparlance/tests/corrector/CtrlCorrTachesFactice.h"
#include "libparlance/tests/fixture/ConstructeurPhrase.h"
#include "libparlance/tests/fixture/ContextePersoFixture.h"

namespace {

using namespace std::chrono_literals;
using fixture::CtrlCorrTachesFactice;
using Priorite = nbk::DFil::ePriorite;

// Long enough for a loaded machine; a test that waits this long has failed.
constexpr auto kPatience = 30s;

bool AttendsQue(std::function<bool()> const &condition)
{
    auto const limite = std::chrono::steady_clock::now() + kPatience;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > limite)
            return false;
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

// A gate that tasks wait at until the test opens it.
class Barriere {
public:
    void Attends()
    {
        std::unique_lock<std::mutex> verrou(mutex);
        arrivees++;
        cond.notify_all();
        cond.wait(verrou, [this] { return ouverte; });
    }
    bool AttendsArrivee()
    {
        std::unique_lock<std::mutex> verrou(mutex);
        return cond.wait_for(verrou, kPatience, [this] { return arrivees > 0; });
    }
    void Ouvre()
    {
        std::lock_guard<std::mutex> verrou(mutex);
        ouverte = true;
        cond.notify_all();
    }

private:
    std::mutex mutex;
    std::condition_variable cond;
    int arrivees = 0;
    bool ouverte = false;
};

std::vector<std::shared_ptr<PhraseImpl>> Phrases(int nb, uint32_t premierRang = 0)
{
    std::vector<std::shared_ptr<PhraseImpl>> liste;
    for (int i = 0; i < nb; ++i)
        liste.push_back(fixture::ConstructeurPhrase(u"Une phrase .").Rang(premierRang + uint32_t(i)).Construis());
    return liste;
}

bool ToutesFinies(std::vector<std::shared_ptr<PhraseImpl>> const &phrases)
{
    for (auto const &p : phrases)
        if (!p->AnalyseEstFinie() || !p->TacheEstCompletee(eTacheDetectionLangue))
            return false;
    return true;
}

class PoolTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        for (int i = 0; i < 4; ++i)
            ContournementWin::DetruitContournement();
    }

    // The override file of the process, with these keys in section MultiFil.
    void Contournements(char const *cles)
    {
        QString const chemin = dossier.filePath(QStringLiteral("Config.xml"));
        QFile f(chemin);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Config><MultiFil>") + cles +
                "</MultiFil></Config>\n");
        f.close();
        ContournementWin::CreeContournementWin(UniChaine(chemin));
        ASSERT_TRUE(ContournementWin::EstValide());
    }

    // Sizes pools as the machine's probes say.
    void Sondes(CtrlFilsAnalyse &p)
    {
        p.MetsSondes({[this] { return terminalServer; }, [this] { return miseEnCache.load(); }});
    }

    QTemporaryDir dossier;
    ::testing::NiceMock<fixture::ContextePersoFake> contexte;
    bool terminalServer = false;
    std::atomic<bool> miseEnCache{false};
};

// ---- Size and priority ----

TEST_F(PoolTest, TheNumberOfWorkersComesFromTheFixedNumberTheOverrideOrTheMachine)
{
    struct Cas {
        char const *nom;
        int fixe;
        char const *cles;
        bool terminal;
        int attendu; // 0: one per processor
    };
    Cas const cas[] = {
        {"fixed 3", 3, nullptr, false, 3},
        {"the fixed number wins over the override", 2, "<NbFil>6</NbFil>", false, 2},
        {"an override of 0 is raised to 1", 0, "<NbFil>0</NbFil>", false, 1},
        {"a negative override is raised to 1", 0, "<NbFil>-3</NbFil>", false, 1},
        {"the first of several overrides", 0, "<NbFil>2</NbFil><NbFil>5</NbFil>", false, 2},
        {"an override of 6 on a terminal server", 0, "<NbFil>6</NbFil>", true, 6},
        {"a terminal server without override", 0, nullptr, true, 1},
        {"a negative fixed number is no fixed number", -2, nullptr, true, 1},
        {"one per processor", 0, nullptr, false, 0},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        if (c.cles != nullptr)
            Contournements(c.cles);
        terminalServer = c.terminal;
        int const attendu = c.attendu != 0 ? c.attendu : nbk::DFil::NbProcesseurs();
        CtrlFilsAnalyse pool;
        Sondes(pool);
        pool.MetsNbAnalyseursFixe(c.fixe);
        CtrlCorrTachesFactice ctrl{contexte, &pool};
        auto phrases = Phrases(5);
        ctrl.PrendsPhrases(phrases);
        // Whatever the count, a waiting analysis is served to its end.
        ctrl.AnalyseEtAttendsFin(0);
        EXPECT_EQ(pool.NbFils(), attendu);
        EXPECT_EQ(pool.NbFilsAutorises(), attendu);
        EXPECT_TRUE(ToutesFinies(phrases));
        EXPECT_EQ(ctrl.nbTaches.load(), 10);
        pool.ArreteFils();
        EXPECT_EQ(pool.NbFils(), 0);
        ContournementWin::DetruitContournement();
    }
}

TEST_F(PoolTest, WorkersRunBelowNormalUnlessTheOverridesSayOtherwise)
{
    struct Cas {
        char const *nom;
        char const *cles;
        Priorite attendue;
    };
    Cas const cas[] = {
        {"no override", nullptr, nbk::DFil::eSousNormale},
        {"lowest", "<PrioriteBasse>1</PrioriteBasse>", nbk::DFil::eLaPlusBasse},
        {"normal", "<PrioriteNormale>1</PrioriteNormale>", nbk::DFil::eInchangee},
        {"an override that is not 0 or 1 is none", "<PrioriteBasse>true</PrioriteBasse>", nbk::DFil::eSousNormale},
        {"lowest wins over normal", "<PrioriteBasse>1</PrioriteBasse><PrioriteNormale>1</PrioriteNormale>",
         nbk::DFil::eLaPlusBasse},
        {"both off", "<PrioriteBasse>0</PrioriteBasse><PrioriteNormale>0</PrioriteNormale>", nbk::DFil::eSousNormale},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        if (c.cles != nullptr)
            Contournements(c.cles);
        CtrlFilsAnalyse pool;
        pool.MetsNbAnalyseursFixe(2);
        CtrlCorrTachesFactice ctrl{contexte, &pool};
        ctrl.PrendsPhrases({});
        ctrl.DemarreLAnalyse();
        EXPECT_EQ(pool.DonnePriorites(), (std::vector<Priorite>{c.attendue, c.attendue}));
        pool.ArreteFils();
        ContournementWin::DetruitContournement();
    }
}

// ---- Number allowed to work ----

TEST_F(PoolTest, TheLagDecidesHowManyWorkersMayWork)
{
    CtrlFilsAnalyse pool;
    Sondes(pool);
    pool.MetsNbAnalyseursFixe(4);
    CtrlCorrTachesFactice ctrl{contexte, &pool};
    ctrl.PrendsPhrases({});
    ctrl.DemarreLAnalyse();
    ASSERT_EQ(pool.NbFilsAutorises(), 4);

    struct Pas {
        char const *nom;
        int retard;
        bool cache;
        int attendu;
    };
    Pas const pas[] = {
        {"far ahead: one processor left free", 401, false, 3},
        {"between 100 and 400: unchanged", 250, false, 3},
        {"400 is not far ahead", 400, false, 3},
        {"close to the user: all", 99, false, 4},
        {"unchanged again", 100, false, 4},
        {"model data being cached: one", 50, true, 1},
        {"cached, whatever the lag", 1000, true, 1},
        {"cached, even in the unchanged band", 250, true, 1},
        {"caching over, close: all", 0, false, 4},
    };
    for (Pas const &p : pas) {
        SCOPED_TRACE(p.nom);
        miseEnCache = p.cache;
        ctrl.taches.AjusteNbDeFilsSelonRetard(p.retard);
        EXPECT_EQ(pool.NbFilsAutorises(), p.attendu);
    }
    // The controller passes how far its analysis is from the user's position.
    ctrl.AjusteNbDeFilsSelonRetard(-500);
    EXPECT_EQ(pool.NbFilsAutorises(), 3);
    pool.ArreteFils();
}

TEST_F(PoolTest, OneWorkerFarAheadStillWorks)
{
    CtrlFilsAnalyse pool;
    pool.MetsNbAnalyseursFixe(1);
    CtrlCorrTachesFactice ctrl{contexte, &pool};
    ctrl.PrendsPhrases({});
    ctrl.DemarreLAnalyse();
    ctrl.taches.AjusteNbDeFilsSelonRetard(401);
    EXPECT_EQ(pool.NbFilsAutorises(), 1);
    pool.ArreteFils();
}

TEST_F(PoolTest, TheSingleThreadPreferenceHoldsOneWorkerUntilTheNextStart)
{
    CtrlFilsAnalyse pool;
    pool.MetsNbAnalyseursFixe(4);
    CtrlCorrTachesFactice ctrl{contexte, &pool};
    ctrl.PrendsPhrases({});
    ctrl.DemarreLAnalyse();
    ASSERT_EQ(pool.NbFilsAutorises(), 4);
    // Whatever the preference, one worker at once.
    pool.MetsAnalyseurMonofil(false);
    EXPECT_EQ(pool.NbFilsAutorises(), 1);
    EXPECT_FALSE(pool.EstMonofil());
    ctrl.DemarreLAnalyse();
    EXPECT_EQ(pool.NbFilsAutorises(), 4);

    pool.MetsAnalyseurMonofil(true);
    ctrl.DemarreLAnalyse();
    EXPECT_EQ(pool.NbFilsAutorises(), 1);
    // Close to the user, the preference still keeps one.
    ctrl.taches.AjusteNbDeFilsSelonRetard(0);
    EXPECT_EQ(pool.NbFilsAutorises(), 1);
    // Even with one worker allowed, a whole analysis gets done.
    auto phrases = Phrases(6);
    ctrl.PrendsPhrases(phrases);
    ctrl.AnalyseEtAttendsFin(0);
    EXPECT_TRUE(ToutesFinies(phrases));
    pool.ArreteFils();
}

TEST_F(PoolTest, TheSingleThreadPreferenceOfTheFirstControllerIsTakenWhenWorkersAreCreated)
{
    contexte.prefs.MetsAnalyseurMonofil(true);
    CtrlFilsAnalyse pool;
    pool.MetsNbAnalyseursFixe(3);
    CtrlCorrTachesFactice ctrl{contexte, &pool};
    ctrl.PrendsPhrases({});
    ctrl.DemarreLAnalyse();
    EXPECT_TRUE(pool.EstMonofil());
    EXPECT_EQ(pool.NbFils(), 3);
    EXPECT_EQ(pool.NbFilsAutorises(), 1);
    pool.ArreteFils();
    contexte.prefs.MetsAnalyseurMonofil(false);
}

// ---- Queue of controllers ----

// One worker, held in a task of the first controller while the others start:
// the queue and the order in which the controllers are then served show the
// priority (the last started that is not of analysis type 6) and the order of
// arrival of the others.
TEST_F(PoolTest, ThePriorityControllerIsServedFirstAndTheOthersInTheirOrderOfArrival)
{
    CtrlFilsAnalyse pool;
    pool.MetsNbAnalyseursFixe(1);
    Barriere barriere;
    std::mutex mutexOrdre;
    std::vector<CtrlCorr const *> ordre;
    std::vector<std::unique_ptr<CtrlCorrTachesFactice>> ctrls;
    for (int i = 0; i < 4; ++i) {
        ctrls.push_back(std::make_unique<CtrlCorrTachesFactice>(contexte, &pool));
        CtrlCorrTachesFactice &c = *ctrls.back();
        c.travail = [&, premier = i == 0](TacheAnalyse &t, AnalyseurML *) {
            {
                std::lock_guard<std::mutex> verrou(mutexOrdre);
                if (ordre.empty() || ordre.back() != t.ctrl)
                    ordre.push_back(t.ctrl);
            }
            if (premier && t.phrase->DonneRang() == 0 && t.type == eTacheDetectionLangue)
                barriere.Attends();
        };
        c.PrendsPhrases(Phrases(3));
    }
    CtrlCorrTachesFactice &a = *ctrls[0];
    CtrlCorrTachesFactice &b = *ctrls[1];
    CtrlCorrTachesFactice &c = *ctrls[2];
    CtrlCorrTachesFactice &d = *ctrls[3];
    b.options.typeAnalyse = 6;
    c.options.typeAnalyse = 6;

    a.DemarreLAnalyse();
    ASSERT_TRUE(barriere.AttendsArrivee());
    b.DemarreLAnalyse();
    c.DemarreLAnalyse();
    EXPECT_EQ(pool.DonneFileCtrl(), (std::vector<CtrlCorr *>{&c, &b, &a}));
    EXPECT_EQ(pool.DonneCtrlPrioritaire(), &a);
    d.DemarreLAnalyse();
    EXPECT_EQ(pool.DonneFileCtrl(), (std::vector<CtrlCorr *>{&c, &b, &a, &d}));
    EXPECT_EQ(pool.DonneCtrlPrioritaire(), &d);
    // Starting again a queued controller that does not take the priority
    // changes nothing.
    b.DemarreLAnalyse();
    EXPECT_EQ(pool.DonneFileCtrl(), (std::vector<CtrlCorr *>{&c, &b, &a, &d}));

    barriere.Ouvre();
    // Waiting does not start again (which would give the priority back).
    for (auto &ctrl : ctrls)
        ctrl->taches.AttendsFinAnalyse();
    EXPECT_EQ(ordre, (std::vector<CtrlCorr const *>{&a, &d, &a, &b, &c}));
    EXPECT_TRUE(pool.DonneFileCtrl().empty());
    pool.ArreteFils();
}

TEST_F(PoolTest, SeveralControllersShareThePoolToTheirEnds)
{
    CtrlFilsAnalyse pool;
    pool.MetsNbAnalyseursFixe(3);
    std::vector<std::unique_ptr<CtrlCorrTachesFactice>> ctrls;
    std::vector<std::vector<std::shared_ptr<PhraseImpl>>> textes;
    for (int i = 0; i < 4; ++i) {
        ctrls.push_back(std::make_unique<CtrlCorrTachesFactice>(contexte, &pool));
        textes.push_back(Phrases(40, i == 3 ? 995 : 0));
        ctrls.back()->PrendsPhrases(textes.back());
    }
    std::vector<std::thread> proprietaires;
    for (auto &ctrl : ctrls)
        proprietaires.emplace_back([&ctrl] { ctrl->AnalyseEtAttendsFin(0); });
    for (std::thread &t : proprietaires)
        t.join();
    for (std::size_t i = 0; i < ctrls.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(ToutesFinies(textes[i]));
        EXPECT_EQ(ctrls[i]->nbTaches.load(), 80);
        EXPECT_TRUE(ctrls[i]->AnalyseEstTerminee());
        EXPECT_EQ(ctrls[i]->taches.RenduA(), i == 3 ? 1034u : 39u);
    }
    // A worker counts as working from its creation until it first asks for a
    // task: one that started late may still be on its way.
    EXPECT_TRUE(AttendsQue([&] { return pool.NbFilsTravaillant() == 0; }));
    pool.ArreteFils();
}

// ---- Stopping an analysis, ending the tasks ----

TEST_F(PoolTest, AWaitEndsWhenTheAnalysisStopsAndAStartGoesOnFromThere)
{
    // One worker, so that nothing runs past the task that stops the analysis.
    CtrlFilsAnalyse pool;
    pool.MetsNbAnalyseursFixe(1);
    CtrlCorrTachesFactice ctrl{contexte, &pool};
    auto phrases = Phrases(8, 2000);
    ctrl.travail = [&](TacheAnalyse &t, AnalyseurML *) {
        if (t.phrase == phrases[3].get() && t.type == eTacheAnalyseComplete)
            ctrl.ArreteAnalyse();
    };
    ctrl.PrendsPhrases(phrases);
    ctrl.AnalyseEtAttendsFin(0);
    EXPECT_FALSE(ctrl.AnalyseEnCours());
    EXPECT_FALSE(ctrl.AnalyseEstTerminee());
    // The analysis that stopped it ends unrecorded; nothing else was handed out.
    EXPECT_FALSE(phrases[3]->AnalyseEstFinie());
    EXPECT_FALSE(phrases[7]->AnalyseEstFinie());

    ctrl.travail = nullptr;
    ctrl.ReinitialiseTaches();
    ctrl.AnalyseEtAttendsFin(0);
    EXPECT_TRUE(ToutesFinies(phrases));
    EXPECT_TRUE(ctrl.AnalyseEstTerminee());
    pool.ArreteFils();
}

// The notice comes on a worker once the pool's mutex is released: the client
// asks the scheduler and even starts a new analysis from it.
TEST_F(PoolTest, AClientMayCallTheSchedulerBackFromItsEndOfTasksNotice)
{
    CtrlFilsAnalyse pool;
    pool.MetsNbAnalyseursFixe(3);
    fixture::ClientFinTaches client;
    CtrlCorrTachesFactice ctrl{contexte, &pool, &client};
    auto premieres = Phrases(20);
    auto suivantes = Phrases(15, 100);
    std::atomic<int> terminees{0};
    std::atomic<int> reactions{0};
    std::atomic<uint32_t> rendu{0};
    client.reaction = [&] {
        // Counted here, not by the client after the reaction: the second
        // analysis may end, and its notice come on another worker, before
        // this reaction has returned.
        bool const premiere = reactions.fetch_add(1) == 0;
        if (ctrl.AnalyseEstTerminee())
            ++terminees;
        if (premiere) {
            rendu = ctrl.taches.RenduA();
            ctrl.PrendsPhrases(suivantes);
            ctrl.DemarreLAnalyse();
        } else {
            rendu = ctrl.taches.RenduA();
        }
    };
    ctrl.PrendsPhrases(premieres);
    ctrl.DemarreLAnalyse();
    ASSERT_TRUE(AttendsQue([&] { return client.nbFins.load() >= 2; }));
    // A worker keeps the controller's task through its notice: once none
    // does, every notice has been told.
    ctrl.taches.AttendsQueTousLesFilsTerminent();
    EXPECT_EQ(reactions.load(), 2);
    EXPECT_EQ(terminees.load(), 2);
    EXPECT_EQ(rendu.load(), 114u);
    EXPECT_TRUE(ToutesFinies(premieres));
    EXPECT_TRUE(ToutesFinies(suivantes));
    EXPECT_EQ(client.nbFins.load(), 2);
    pool.ArreteFils();
}

// A client that takes the same, finished text again from its notice finds
// nothing left to do: the notifying worker's sentence is done, not held.
TEST_F(PoolTest, TheSameTextTakenAgainFromTheEndOfTasksNoticeLeavesNothingToDo)
{
    CtrlFilsAnalyse pool;
    pool.MetsNbAnalyseursFixe(2);
    fixture::ClientFinTaches client;
    CtrlCorrTachesFactice ctrl{contexte, &pool, &client};
    auto phrases = Phrases(12);
    std::atomic<int> reactions{0};
    std::atomic<int> termineeAuRetour{-1};
    client.reaction = [&] {
        if (reactions.fetch_add(1) != 0)
            return;
        ctrl.PrendsPhrases(phrases);
        termineeAuRetour = ctrl.AnalyseEstTerminee() ? 1 : 0;
    };
    ctrl.PrendsPhrases(phrases);
    ctrl.DemarreLAnalyse();
    ASSERT_TRUE(AttendsQue([&] { return client.nbFins.load() >= 1; }));
    ctrl.taches.AttendsQueTousLesFilsTerminent();
    EXPECT_EQ(termineeAuRetour.load(), 1);
    EXPECT_EQ(ctrl.taches.DonneTache(eTacheAnalyseComplete).phrases.Taille(), 0u);
    EXPECT_EQ(ctrl.nbTaches.load(), 24);
    EXPECT_EQ(client.nbFins.load(), 1);
    pool.ArreteFils();
}

// ---- Destruction and stop ----

TEST_F(PoolTest, ASchedulerDestroyedWhileAWorkerRunsItsTaskWaitsForIt)
{
    CtrlFilsAnalyse pool;
    pool.MetsNbAnalyseursFixe(2);
    Barriere barriere;
    std::atomic<int> executees{0};
    std::atomic<bool> tacheFinie{false};
    auto ctrl = std::make_unique<CtrlCorrTachesFactice>(contexte, &pool);
    auto phrases = Phrases(50);
    ctrl->travail = [&, bloquee = phrases[0].get()](TacheAnalyse &t, AnalyseurML *) {
        ++executees;
        if (t.phrase == bloquee) {
            barriere.Attends();
            std::this_thread::sleep_for(20ms);
            tacheFinie = true;
        }
    };
    ctrl->PrendsPhrases(phrases);
    ctrl->DemarreLAnalyse();
    ASSERT_TRUE(barriere.AttendsArrivee());

    std::atomic<bool> detruit{false};
    std::atomic<bool> finieAvantRetour{false};
    std::thread destructeur([&] {
        ctrl.reset();
        finieAvantRetour = tacheFinie.load();
        detruit = true;
    });
    std::this_thread::sleep_for(100ms);
    EXPECT_FALSE(detruit.load());
    barriere.Ouvre();
    destructeur.join();
    EXPECT_TRUE(finieAvantRetour.load());
    EXPECT_TRUE(pool.DonneFileCtrl().empty());
    EXPECT_EQ(pool.DonneCtrlPrioritaire(), nullptr);
    // No task of the destroyed controller runs afterwards.
    int const apres = executees.load();
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(executees.load(), apres);
    EXPECT_LT(apres, 100);
    pool.ArreteFils();
}

// ---- A sentence marked before the hold that ends its task ----

// The worker marks its sentence done once the run is over, then ends the task
// in a later hold of the pool's mutex. Meanwhile those waiting for the
// sentence are woken, but the task is still the worker's: another worker's
// end, walking over the sentences' flags (lists given by the caller), does
// not take it for ended and announce the end of the analysis first, and a
// wait for the controller's workers (a release) still waits.
TEST_F(PoolTest, ASentenceMarkedBeforeItsEndStaysTheWorkersUntilThatEnd)
{
    CtrlFilsAnalyse pool;
    pool.MetsNbAnalyseursFixe(2);
    fixture::ClientFinTaches client;
    CtrlCorrTachesFactice ctrl{contexte, &pool, &client};
    auto phrases = Phrases(2);
    PhraseImpl *const retenue = phrases[0].get();
    Barriere barriere;
    ctrl.travail = [&](TacheAnalyse &t, AnalyseurML *) {
        if (t.phrase == retenue) {
            CtrlTachesAnalyse::MarqueAvantLaFin(t);
            barriere.Attends();
        }
    };
    ctrl.masque = CtrlTachesAnalyse::kMasquePreparation;
    ctrl.PrendsPhrases(phrases);
    ctrl.taches.InitAvecListes({phrases[0].get(), phrases[1].get()}, {}, ctrl.masque);

    std::atomic<bool> reveille{false};
    std::thread attente([&] {
        retenue->AttendsAnalyseFinie(eTacheDetectionLangue);
        reveille = true;
    });
    // The waiter is asleep on the sentence before its task runs.
    std::this_thread::sleep_for(50ms);
    EXPECT_FALSE(reveille.load());
    ctrl.DemarreLAnalyse();
    ASSERT_TRUE(barriere.AttendsArrivee());
    EXPECT_TRUE(AttendsQue([&] { return reveille.load(); }));
    // The other worker ended the second sentence and waits for work.
    ASSERT_TRUE(AttendsQue([&] {
        return phrases[1]->TacheEstCompletee(eTacheDetectionLangue) && pool.NbFilsTravaillant() == 1;
    }));
    EXPECT_EQ(client.nbFins.load(), 0);
    EXPECT_FALSE(ctrl.taches.AnalyseEstTerminee());
    EXPECT_EQ(ctrl.taches.DonneCurseurs(eTacheDetectionLangue).complete, 0u);

    std::atomic<bool> libere{false};
    std::thread liberation([&] {
        ctrl.taches.AttendsQueTousLesFilsTerminent();
        libere = true;
    });
    std::this_thread::sleep_for(50ms);
    EXPECT_FALSE(libere.load());
    barriere.Ouvre();
    liberation.join();
    attente.join();
    ASSERT_TRUE(AttendsQue([&] { return client.nbFins.load() >= 1; }));
    ctrl.taches.AttendsQueTousLesFilsTerminent();
    EXPECT_TRUE(ctrl.taches.AnalyseEstTerminee());
    EXPECT_EQ(client.nbFins.load(), 1);
    pool.ArreteFils();
    EXPECT_EQ(client.nbFins.load(), 1);
}

// A sentence's complete analysis is not handed out while a worker still holds
// its preparation, marked but not ended: here the lists are filled again
// meanwhile, asking for the analysis alone, and the filling's walk reads the
// sentence's flags.
TEST_F(PoolTest, NoAnalysisIsHandedOutBeforeTheEndOfItsSentencesMarkedPreparation)
{
    CtrlFilsAnalyse pool;
    pool.MetsNbAnalyseursFixe(2);
    fixture::ClientFinTaches client;
    CtrlCorrTachesFactice ctrl{contexte, &pool, &client};
    auto phrases = Phrases(1);
    PhraseImpl *const phrase = phrases[0].get();
    Barriere barriere;
    std::atomic<bool> ouverte{false};
    std::atomic<int> analysesAvantLOuverture{0};
    std::atomic<int> analyses{0};
    ctrl.travail = [&](TacheAnalyse &t, AnalyseurML *) {
        if (t.type == eTacheDetectionLangue) {
            CtrlTachesAnalyse::MarqueAvantLaFin(t);
            barriere.Attends();
        } else {
            ++analyses;
            if (!ouverte.load())
                ++analysesAvantLOuverture;
        }
    };
    ctrl.PrendsPhrases(phrases);
    ctrl.DemarreLAnalyse();
    ASSERT_TRUE(barriere.AttendsArrivee());
    ctrl.taches.InitAvecListes({}, {phrase}, CtrlTachesAnalyse::kMasqueComplet);
    // Queued again: the idle worker asks for a task.
    ctrl.DemarreLAnalyse();
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(analyses.load(), 0);

    ouverte = true;
    barriere.Ouvre();
    ASSERT_TRUE(AttendsQue([&] { return client.nbFins.load() >= 1; }));
    ctrl.taches.AttendsQueTousLesFilsTerminent();
    EXPECT_EQ(analysesAvantLOuverture.load(), 0);
    EXPECT_EQ(analyses.load(), 1);
    EXPECT_TRUE(ToutesFinies(phrases));
    EXPECT_EQ(client.nbFins.load(), 1);
    pool.ArreteFils();
}

TEST_F(PoolTest, AStopLetsTheRunningTaskEndAndAStartCreatesNewWorkers)
{
    CtrlFilsAnalyse pool;
    pool.MetsNbAnalyseursFixe(2);
    Barriere barriere;
    CtrlCorrTachesFactice ctrl{contexte, &pool};
    auto phrases = Phrases(4, 5000);
    ctrl.travail = [&](TacheAnalyse &t, AnalyseurML *) {
        if (t.phrase == phrases[0].get())
            barriere.Attends();
    };
    ctrl.PrendsPhrases(phrases);
    ctrl.DemarreLAnalyse();
    ASSERT_TRUE(barriere.AttendsArrivee());
    std::thread arret([&] { pool.ArreteFils(); });
    std::this_thread::sleep_for(50ms);
    barriere.Ouvre();
    arret.join();
    EXPECT_EQ(pool.NbFils(), 0);
    EXPECT_EQ(pool.CapaciteFils(), CtrlFilsAnalyse::kCapaciteFils);
    EXPECT_TRUE(phrases[0]->TacheEstCompletee(eTacheDetectionLangue));

    pool.MetsNbAnalyseursFixe(3);
    ctrl.AnalyseEtAttendsFin(0);
    EXPECT_EQ(pool.NbFils(), 3);
    EXPECT_TRUE(ToutesFinies(phrases));
    pool.ArreteFils();
    // A second stop has nothing to do.
    pool.ArreteFils();
    EXPECT_EQ(pool.NbFils(), 0);
}

// A stop leaves the remaining tasks to nobody: those waiting for the end of
// the analysis, on their own threads, return with it unfinished, whether they
// were waiting as the stop began, came during it or after it.
TEST_F(PoolTest, AStopWakesThoseWaitingForTheEndOfTheAnalysis)
{
    CtrlFilsAnalyse pool;
    pool.MetsNbAnalyseursFixe(1);
    Barriere barriere;
    std::atomic<bool> arretEnCours{false};
    CtrlCorrTachesFactice ctrl{contexte, &pool};
    auto phrases = Phrases(6, 5000);
    ctrl.travail = [&](TacheAnalyse &t, AnalyseurML *) {
        if (t.phrase == phrases[0].get())
            barriere.Attends();
    };
    ctrl.PrendsPhrases(phrases);
    ctrl.DemarreLAnalyse();
    ASSERT_TRUE(barriere.AttendsArrivee());

    std::atomic<int> revenus{0};
    auto attente = [&] {
        ctrl.taches.AttendsFinAnalyse();
        ++revenus;
    };
    std::thread avant(attente);
    // Time for it to wait.
    std::this_thread::sleep_for(50ms);
    std::thread arret([&] {
        arretEnCours = true;
        pool.ArreteFils();
    });
    ASSERT_TRUE(AttendsQue([&] { return arretEnCours.load(); }));
    std::this_thread::sleep_for(20ms);
    // This one comes while the stop waits for the running task.
    std::thread pendant(attente);
    std::this_thread::sleep_for(50ms);
    barriere.Ouvre();
    arret.join();
    // And this one once the pool has no workers left.
    std::thread apres(attente);

    bool const revenusSeuls = AttendsQue([&] { return revenus.load() == 3; });
    EXPECT_TRUE(revenusSeuls) << "a waiter was left waiting after the stop";
    if (!revenusSeuls) {
        // Releases them, so that the test ends.
        ctrl.DemarreLAnalyse();
    }
    avant.join();
    pendant.join();
    apres.join();
    EXPECT_TRUE(ctrl.AnalyseEnCours());
    EXPECT_FALSE(ctrl.AnalyseEstTerminee());
    EXPECT_TRUE(phrases[0]->TacheEstCompletee(eTacheDetectionLangue));

    // The next start goes on from there to the end.
    ctrl.travail = nullptr;
    ctrl.AnalyseEtAttendsFin(0);
    EXPECT_TRUE(ToutesFinies(phrases));
    pool.ArreteFils();
}

// The engine's finalisation stops the process's pool; the next start creates
// workers again with the fixed number then current.
TEST_F(PoolTest, EngineFinalisationStopsTheCommonPoolAndARestartWorks)
{
    CtrlFilsAnalyse *commun = CtrlFilsAnalyse::Commun();
    libparlance::MetsNbAnalyseursFixe(2);
    auto ctrl = std::make_unique<CtrlCorrTachesFactice>(contexte, nullptr);
    auto phrases = Phrases(10);
    ctrl->PrendsPhrases(phrases);
    ctrl->AnalyseEtAttendsFin(0);
    EXPECT_EQ(commun->NbFils(), 2);
    EXPECT_TRUE(ToutesFinies(phrases));
    libparlance::FinaliseLib();
    EXPECT_EQ(commun->NbFils(), 0);

    libparlance::MetsNbAnalyseursFixe(3);
    auto suivantes = Phrases(10);
    ctrl->PrendsPhrases(suivantes);
    ctrl->AnalyseEtAttendsFin(0);
    EXPECT_EQ(commun->NbFils(), 3);
    EXPECT_TRUE(ToutesFinies(suivantes));
    libparlance::FinaliseLibFermetureInterface();
    EXPECT_EQ(commun->NbFils(), 0);
    ctrl.reset();
    libparlance::MetsNbAnalyseursFixe(0);
    EXPECT_EQ(commun->NbAnalyseursFixe(), 0);
}

// A host's services that keep the default stop and size the engine's pool.
class ServicesHote : public libparlance::ServicesExternes {
public:
    UniChemin DonneDossierDonneesItinerant() override { return UniChemin(); }
    int AlerteParDeleguay(DAlerteInfo const &) override { return 0; }
    bool DonneValeurDefautGDTEtTermium(ContextePerso const &) override { return false; }
    void AnnuleMettreEnCacheModeleLangue() override {}
};

TEST_F(PoolTest, TheHostsServicesReachTheCommonPoolByDefault)
{
    ServicesHote services;
    libparlance::MetsServicesExternes(&services);
    CtrlFilsAnalyse *commun = CtrlFilsAnalyse::Commun();
    libparlance::MetsNbAnalyseursFixe(2);
    EXPECT_EQ(commun->NbAnalyseursFixe(), 2);
    {
        CtrlCorrTachesFactice ctrl{contexte, nullptr};
        ctrl.PrendsPhrases(Phrases(3));
        ctrl.AnalyseEtAttendsFin(0);
        EXPECT_EQ(commun->NbFils(), 2);
        services.MetsAnalyseurMonofil(true);
        EXPECT_EQ(commun->NbFilsAutorises(), 1);
        services.MetsAnalyseurMonofil(false);
        libparlance::FinaliseLib();
        EXPECT_EQ(commun->NbFils(), 0);
    }
    libparlance::MetsNbAnalyseursFixe(0);
    libparlance::MetsServicesExternes(nullptr);
}

// ---- Work shared out while no worker runs (PartageTravail, kept helpers) ----

// How many shares of jobs the calling thread ran, whatever the group.
thread_local int tPartsFaitesIci = 0;

TEST(PartageTravail, EveryItemRunsOnceOnAThreadNumberedBelowTheThreadsAsked)
{
    struct Cas {
        std::size_t n;
        std::size_t nbFils;
    };
    // Nothing to do, fewer items than threads, one thread, more threads than
    // the kept helpers, many items on few threads.
    for (Cas const c : {Cas{0, 4}, Cas{1, 8}, Cas{5, 1}, Cas{7, 3}, Cas{100, 8}, Cas{1000, 16}, Cas{50, 40}}) {
        // Twice: the second call finds the helpers the first one made.
        for (int tour = 0; tour < 2; ++tour) {
            std::vector<std::atomic<int>> faits(c.n);
            std::size_t const plafond = std::max<std::size_t>(1, std::min(c.n, c.nbFils));
            std::atomic<bool> filHorsBornes{false};
            CtrlFilsAnalyse::PartageTravail(c.n, c.nbFils, [&](std::size_t i, std::size_t fil) {
                if (fil >= plafond)
                    filHorsBornes = true;
                faits[i].fetch_add(1);
            });
            SCOPED_TRACE(::testing::Message() << "n=" << c.n << " nbFils=" << c.nbFils << " tour=" << tour);
            EXPECT_FALSE(filHorsBornes.load());
            for (std::size_t i = 0; i < c.n; ++i)
                ASSERT_EQ(faits[i].load(), 1) << "item " << i;
        }
    }
}

TEST(PartageTravail, TheFirstErrorInItemOrderIsThrownOnceEveryItemRan)
{
    constexpr std::size_t n = 64;
    std::atomic<int> faits{0};
    try {
        CtrlFilsAnalyse::PartageTravail(n, 8, [&](std::size_t i, std::size_t) {
            faits.fetch_add(1);
            if (i == 40 || i == 10)
                throw std::runtime_error(std::to_string(i));
        });
        FAIL() << "no error thrown";
    } catch (std::runtime_error const &e) {
        EXPECT_STREQ(e.what(), "10");
    }
    EXPECT_EQ(faits.load(), int(n));
    // The helpers are free again.
    std::atomic<int> ensuite{0};
    CtrlFilsAnalyse::PartageTravail(n, 8, [&](std::size_t, std::size_t) { ensuite.fetch_add(1); });
    EXPECT_EQ(ensuite.load(), int(n));
}

TEST(PartageTravail, ACallFromInsideAShareRunsOnItsThreadAlone)
{
    std::atomic<int> faits{0};
    std::atomic<bool> horsDuFil{false};
    CtrlFilsAnalyse::PartageTravail(8, 4, [&](std::size_t, std::size_t) {
        std::thread::id const ici = std::this_thread::get_id();
        CtrlFilsAnalyse::PartageTravail(16, 4, [&](std::size_t, std::size_t fil) {
            if (std::this_thread::get_id() != ici || fil != 0)
                horsDuFil = true;
            faits.fetch_add(1);
        });
    });
    EXPECT_EQ(faits.load(), 8 * 16);
    EXPECT_FALSE(horsDuFil.load());
}

// Holds the caller's share until the helpers wanted have all begun theirs,
// so that a job certainly runs on them.
struct PartsAttendues {
    std::atomic<std::size_t> aidesEntres{0};
    std::size_t voulus = 0;

    void Part(std::size_t fil)
    {
        ++tPartsFaitesIci;
        if (fil != 0)
            aidesEntres.fetch_add(1);
        else
            EXPECT_TRUE(AttendsQue([&] { return aidesEntres.load() == voulus; }));
    }
};

TEST(GroupeAidesPartage, TheSameHelpersServeOneJobAfterAnother)
{
    GroupeAidesPartage groupe(3);
    EXPECT_EQ(groupe.NbAides(), 0u);
    for (int job = 1; job <= 3; ++job) {
        PartsAttendues parts;
        parts.voulus = 3;
        // Each helper's count of shares run on its thread: a helper made for
        // the job would have run only this one.
        std::vector<int> partsDesAides(4, 0);
        std::mutex mutexParts;
        ASSERT_TRUE(groupe.Partage(4, [&](std::size_t fil) {
            parts.Part(fil);
            std::lock_guard<std::mutex> verrou(mutexParts);
            partsDesAides[fil] = tPartsFaitesIci;
        }));
        EXPECT_EQ(groupe.NbAides(), 3u);
        for (std::size_t k = 1; k <= 3; ++k)
            EXPECT_EQ(partsDesAides[k], job) << "helper " << k << ", job " << job;
    }
    // A smaller job takes fewer of them, and makes none.
    std::atomic<int> parts{0};
    ASSERT_TRUE(groupe.Partage(2, [&](std::size_t fil) {
        EXPECT_LT(fil, 2u);
        parts.fetch_add(1);
    }));
    EXPECT_GE(parts.load(), 1);
    EXPECT_EQ(groupe.NbAides(), 3u);
}

TEST(GroupeAidesPartage, ABusyGroupAndACallFromInsideAShareAreRefused)
{
    GroupeAidesPartage groupe(2);
    GroupeAidesPartage autre(2);
    PartsAttendues parts;
    parts.voulus = 2;
    std::atomic<int> refusDedans{0};
    std::atomic<bool> refusAilleurs{false};
    ASSERT_TRUE(groupe.Partage(3, [&](std::size_t fil) {
        EXPECT_TRUE(GroupeAidesPartage::DansUnPartage());
        // From inside a share, on the caller and on the helpers alike, on
        // this group or another: the helpers are already working.
        if (!groupe.Partage(2, [](std::size_t) { ADD_FAILURE() << "nested job ran"; }) &&
            !autre.Partage(2, [](std::size_t) { ADD_FAILURE() << "nested job ran"; }))
            refusDedans.fetch_add(1);
        if (fil == 0) {
            // Another thread finds the group busy.
            std::thread ailleurs([&] {
                refusAilleurs = !groupe.Partage(2, [](std::size_t) { ADD_FAILURE() << "second job ran"; });
            });
            ailleurs.join();
        }
        parts.Part(fil);
    }));
    EXPECT_EQ(refusDedans.load(), 3);
    EXPECT_TRUE(refusAilleurs.load());
    EXPECT_FALSE(GroupeAidesPartage::DansUnPartage());
    // Once the job is done the group takes the next one.
    std::atomic<int> ensuite{0};
    EXPECT_TRUE(groupe.Partage(3, [&](std::size_t) { ensuite.fetch_add(1); }));
    EXPECT_GE(ensuite.load(), 1);
}

TEST(GroupeAidesPartage, AnErrorOnAHelperOrOnTheCallerComesBackAndTheGroupStaysUsable)
{
    GroupeAidesPartage groupe(2);
    for (std::size_t quiEchoue : {std::size_t(0), std::size_t(1), std::size_t(2)}) {
        PartsAttendues parts;
        parts.voulus = 2;
        try {
            groupe.Partage(3, [&](std::size_t fil) {
                parts.Part(fil);
                if (fil == quiEchoue)
                    throw std::runtime_error("share " + std::to_string(fil));
            });
            ADD_FAILURE() << "no error from share " << quiEchoue;
        } catch (std::runtime_error const &e) {
            EXPECT_EQ(std::string(e.what()), "share " + std::to_string(quiEchoue));
        }
        EXPECT_FALSE(GroupeAidesPartage::DansUnPartage());
        std::atomic<int> ensuite{0};
        EXPECT_TRUE(groupe.Partage(3, [&](std::size_t) { ensuite.fetch_add(1); }));
        EXPECT_GE(ensuite.load(), 1);
    }
}

TEST(GroupeAidesPartage, NoHelperStillRunsWhenAJobReturns)
{
    // Jobs too short for every helper to wake in time: those that wake late
    // must leave the job alone, and those that began must be done, since a
    // share reads the caller's locals.
    GroupeAidesPartage groupe(7);
    for (int tour = 0; tour < 300; ++tour) {
        std::atomic<int> dedans{0};
        std::atomic<std::size_t> suivant{0};
        std::vector<int> faits(32, 0);
        ASSERT_TRUE(groupe.Partage(8, [&](std::size_t) {
            dedans.fetch_add(1);
            for (std::size_t i = suivant.fetch_add(1); i < faits.size(); i = suivant.fetch_add(1))
                ++faits[i];
            dedans.fetch_sub(1);
        }));
        ASSERT_EQ(dedans.load(), 0) << "round " << tour;
        for (std::size_t i = 0; i < faits.size(); ++i)
            ASSERT_EQ(faits[i], 1) << "round " << tour << ", item " << i;
    }
}

TEST(GroupeAidesPartage, AGroupIsDestroyedParkedOrNeverUsed)
{
    {
        GroupeAidesPartage jamais(4);
    }
    auto groupe = std::make_unique<GroupeAidesPartage>(4);
    PartsAttendues parts;
    parts.voulus = 4;
    ASSERT_TRUE(groupe->Partage(5, [&](std::size_t fil) { parts.Part(fil); }));
    EXPECT_EQ(groupe->NbAides(), 4u);
    // The helpers are parked now: destruction wakes and joins them.
    groupe.reset();
}

} // namespace
