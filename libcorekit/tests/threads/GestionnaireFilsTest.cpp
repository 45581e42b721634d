/*
 * Drives the process-wide worker pool through its limits: start-up size, temporary workers,
 * failing blocks, thread names, shut-down and re-creation. Latches hold workers inside their
 * blocks, so that the counts are read in a known state. The pool and its cap on temporary workers
 * are static, so the fixture replaces the one and restores the other around each test. The rule
 * that picks the next queue is checked apart, without threads, by replaying it on plain counters.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <pthread.h>

#include "libcorekit/foundation/GestionnaireFils.h"
#include "Outils.h"

using outils::Loquet;

namespace {

UniChaine U(char16_t const *s)
{
    return UniChaine(std::u16string_view(s));
}

// A fresh pool for each test, released at the end, with the default cap restored.
class Pool : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Another test may have left a pool with extra workers behind, which would upset the exact
        // counts checked here.
        DGestionnaireFils::LibereInstance();
        pool = DGestionnaireFils::Instance();
    }
    void TearDown() override
    {
        // Runs even when an ASSERT has ended the test body early, so a lowered cap does not reach
        // the next test.
        DGestionnaireFils::MetsMaxFilsTemporaires(DGestionnaireFils::kMaxFilsTemporairesDefaut);
        DGestionnaireFils::LibereInstance();
    }

    DGestionnaireFils *pool = nullptr;
};

// Records how many blocks run at once.
struct Concurrence {
    std::atomic<int> actifs{0}, max{0}, finis{0};
    void Entre()
    {
        int const n = ++actifs;
        int m = max.load();
        // A failed exchange reloads m, so the loop ends once n is stored or another thread has
        // recorded at least as much. If max is 3 and two threads enter as 4 and 5, it ends at 5
        // whichever stores first.
        while (n > m && !max.compare_exchange_weak(m, n)) {
        }
    }
    void Sort()
    {
        --actifs;
        ++finis;
    }
};

} // namespace

TEST_F(Pool, StartsWithFivePermanentIdleWorkers)
{
    EXPECT_EQ(pool->DonneNbFils(), 5);
    EXPECT_EQ(pool->DonneNbFilsPermanentsInactifs(), 5);
    EXPECT_EQ(pool->DonneNbFilsTemporairesInactifs(), 0);
    EXPECT_FALSE(pool->ArretDemande());
    EXPECT_EQ(DGestionnaireFils::Instance(), pool);
}

TEST_F(Pool, SixWaitingBlocksRunTogetherAndTheTemporaryWorkerGoesAway)
{
    // Each block waits for all six to arrive. Five workers would leave the sixth block queued and
    // the others waiting, so opening this latch takes a sixth worker.
    Loquet tous(6), finis(6);
    for (int i = 0; i < 6; ++i)
        pool->post(
            [&] {
                tous.Decompte();
                tous.Attends();
                finis.Decompte();
            },
            UniChaine(), ePrioriteNormale);
    ASSERT_TRUE(finis.Attends());
    EXPECT_TRUE(tous.Ouvert());
    EXPECT_EQ(pool->DonneNbFils(), 6);
    // Idle for two clean-up passes, the temporary worker is destroyed.
    EXPECT_TRUE(outils::AttendsQue([&] { return pool->DonneNbFils() == 5; }));
    EXPECT_EQ(pool->DonneNbFilsTemporairesInactifs(), 0);
}

TEST_F(Pool, TemporaryWorkersAreCapped)
{
    DGestionnaireFils::MetsMaxFilsTemporaires(2);
    Concurrence c;
    Loquet porte(1);
    constexpr int kBlocs = 12;
    for (int i = 0; i < kBlocs; ++i)
        pool->post(
            [&] {
                c.Entre();
                porte.Attends();
                c.Sort();
            },
            UniChaine(), ePrioriteNormale);
    // Five permanent workers plus the cap of 2 make 7 blocks held at the gate; the other 5 of the
    // 12 stay queued.
    ASSERT_TRUE(outils::AttendsQue([&] { return c.actifs.load() == 7; }));
    EXPECT_EQ(pool->DonneNbFils(), 7);
    porte.Decompte();
    ASSERT_TRUE(outils::AttendsQue([&] { return c.finis.load() == kBlocs; }));
    // Read after all twelve blocks have finished, so it also covers those that started once the
    // gate was open.
    EXPECT_EQ(c.max.load(), 7);
}

TEST_F(Pool, ThrowingAndEmptyBlocksLeaveTheWorkersRunning)
{
    std::atomic<int> faits{0};
    for (int i = 0; i < 20; ++i) {
        // Each round posts a standard exception, a thrown int, an empty block and a counted block
        // whose priority is outside the named ones. Twenty rounds far outnumber the permanent
        // workers, so losing one per failure would leave the count short of 20.
        pool->post([] { throw std::runtime_error("block failure"); }, UniChaine(), ePrioriteHaute);
        pool->post([] { throw 3; }, UniChaine(), ePrioriteBasse);
        pool->post(DGestionnaireFils::Bloc(), UniChaine(), ePrioriteNormale);
        pool->post([&] { ++faits; }, UniChaine(), static_cast<ePriorite>(9));
    }
    ASSERT_TRUE(outils::AttendsQue([&] { return faits.load() == 20; }));
    EXPECT_GE(pool->DonneNbFils(), 5);
}

TEST_F(Pool, WorkersTakeTheNameOfTheBlockWhileItRuns)
{
    // Plain strings are enough: the latch's mutex orders each worker's write before the read that
    // follows the wait.
    std::string pendant, apres;
    Loquet fait(1);
    pool->post(
        [&] {
            char nom[16] = {};
            pthread_getname_np(pthread_self(), nom, sizeof nom);
            pendant = nom;
            fait.Decompte();
        },
        U(u"FileGlob1"), ePrioriteNormale);
    ASSERT_TRUE(fait.Attends());
    Loquet fait2(1);
    // Posted without a name, so whichever worker takes it has to show the default one and not a
    // name left by an earlier block.
    pool->post(
        [&] {
            char nom[16] = {};
            pthread_getname_np(pthread_self(), nom, sizeof nom);
            apres = nom;
            fait2.Decompte();
        },
        UniChaine(), ePrioriteNormale);
    ASSERT_TRUE(fait2.Attends());
    EXPECT_EQ(pendant, "FileGlob1");
    EXPECT_EQ(apres, "Travaille");
}

TEST_F(Pool, ShutDownAwaitsRunningBlocksAndDropsQueuedAndLaterOnes)
{
    // Every worker (5 + 1) busy, so that one more block stays queued.
    DGestionnaireFils::MetsMaxFilsTemporaires(1);
    Loquet occupes(6), porte(1);
    std::atomic<int> finis{0}, enAttenteLance{0}, tardifLance{0};
    for (int i = 0; i < 6; ++i)
        pool->post(
            [&, i] {
                occupes.Decompte();
                porte.Attends();
                if (i == 0) {
                    // Shut-down has begun on another thread: this post is dropped.
                    pool->post([&] { ++tardifLance; }, UniChaine(), ePrioriteNormale);
                }
                ++finis;
            },
            UniChaine(), ePrioriteNormale);
    ASSERT_TRUE(occupes.Attends());
    pool->post([&] { ++enAttenteLance; }, UniChaine(), ePrioriteNormale);

    std::atomic<bool> libere{false};
    std::thread arret([&] {
        DGestionnaireFils::LibereInstance();
        libere = true;
    });
    // The pool can still be read here: its release waits for the six held blocks, and they stay
    // held until the gate opens below.
    ASSERT_TRUE(outils::AttendsQue([&] { return pool->ArretDemande(); }));
    EXPECT_FALSE(libere.load());
    porte.Decompte();
    arret.join();
    EXPECT_EQ(finis.load(), 6) << "running blocks are awaited";
    EXPECT_EQ(enAttenteLance.load(), 0);
    EXPECT_EQ(tardifLance.load(), 0);
}

TEST_F(Pool, PostingThroughTheInstanceRecreatesAReleasedPool)
{
    // The fixture's pointer is stale from here on, so the test goes through the static function.
    // TearDown releases the pool created this way.
    DGestionnaireFils::LibereInstance();
    Loquet fait(1);
    DGestionnaireFils::PosteSurInstance([&] { fait.Decompte(); }, UniChaine(), ePrioriteBasse);
    EXPECT_TRUE(fait.Attends());
}

namespace {

struct CasEquite {
    int hautes, normales, basses;
    char const *attendu; // queues served, call after call
};

// Replays the choice of queue without threads. Each round tells Choisis which queues are empty,
// takes one item from the queue it names and notes its letter, 0, 1 and 2 giving H, N and B. It
// ends when all the counters are used up, which relies on Choisis naming a queue that still holds
// something.
std::string Deroule(CasEquite const &c)
{
    DGestionnaireFils::Equite e;
    int n[3] = {c.hautes, c.normales, c.basses};
    std::string suite;
    while (n[0] + n[1] + n[2] > 0) {
        int const f = e.Choisis(n[0] == 0, n[1] == 0, n[2] == 0);
        suite += "HNB"[f];
        --n[f];
    }
    return suite;
}

} // namespace

TEST(DGestionnaireFilsEquite, FiveInARowThenAnotherQueueGetsATurn)
{
    // With 7 high and 2 normal, five H run, one N gets its turn, then the last two H and the last
    // N. In the fourth case B first appears after the fifth N, although runs of H separate those
    // N. Once the other queues are empty there is nobody to yield to, hence seven N in a row in
    // the second case.
    CasEquite const cas[] = {
        {7, 2, 0, "HHHHHNHHN"},
        {0, 12, 1, "NNNNNBNNNNNNN"},
        {6, 0, 1, "HHHHHBH"},
        {12, 6, 2, "HHHHHNHHHHHNHHNNNBNB"},
        {0, 0, 3, "BBB"},
        {3, 0, 0, "HHH"},
    };
    for (auto const &c : cas)
        EXPECT_EQ(Deroule(c), c.attendu) << c.hautes << " " << c.normales << " " << c.basses;
}
