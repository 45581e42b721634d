/*
 * Exercises the thread-based dispatcher and the one tied to the Qt event loop by posting blocks
 * that log their runs. Mode 0 gives a serial dispatcher, while in mode 1 the order of the blocks
 * is left open. Gates hold a block in place, so that a test can look at a queue, a destruction or
 * a waiting caller at a known moment. The Qt tests mostly share the main dispatcher and run on the
 * application thread, so nothing posted there runs until they turn the loop.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "libcorekit/foundation/FileOperations.h"
#include "libcorekit/foundation/FileRepartiteurQt.h"
#include "libcorekit/platform/FileRepartiteurStd.h"
#include "Outils.h"

using outils::Loquet;

namespace {

// Exposes what the tests look at.
class RepartiteurVu : public DFileRepartiteurStd {
public:
    using DFileRepartiteurStd::DFileRepartiteurStd;
    using DFileRepartiteurStd::Arrete;
    using DFileRepartiteurStd::NbBlocsPrincipaux;
};

// Notes the order of the blocks and whether two ever overlapped.
struct Journal {
    std::mutex mutex;
    std::vector<int> ordre;
    std::atomic<int> actifs{0};
    std::atomic<bool> chevauchement{false};

    // The block keeps a pointer to the journal, so the journal must outlive the dispatcher it is
    // posted to; the tests declare it first.
    DFileRepartiteurStd::Bloc Bloc(int i)
    {
        return [this, i] {
            if (++actifs > 1)
                chevauchement = true;
            // Gives up the processor while counted as active, which gives a second worker the
            // chance to overlap and be noticed.
            std::this_thread::yield();
            {
                std::lock_guard l(mutex);
                ordre.push_back(i);
            }
            --actifs;
        };
    }
    std::size_t Taille()
    {
        std::lock_guard l(mutex);
        return ordre.size();
    }
};

DFileRepartiteurQt *Principal()
{
    // The cast checks that the main queue sits on the Qt dispatcher. EXPECT is used because the
    // ASSERT macros do not compile in a function that returns a value.
    auto *r = dynamic_cast<DFileRepartiteurQt *>(nbk::FileOperations::Principale()->DonneRepartiteur());
    EXPECT_NE(r, nullptr);
    return r;
}

} // namespace

TEST(DFileRepartiteurStd, SerialRunsInPostingOrderOneAtATime)
{
    Journal j;
    {
        // The inner scope destroys the dispatcher before the journal's list is read without its
        // lock.
        DFileRepartiteurStd serie(0, UniChaine());
        for (int i = 0; i < 40; ++i)
            serie.ExecuteAsynchrone(j.Bloc(i));
        ASSERT_TRUE(outils::AttendsQue([&] { return j.Taille() == 40; }));
    }
    std::vector<int> attendu(40);
    for (int i = 0; i < 40; ++i)
        attendu[i] = i;
    EXPECT_EQ(j.ordre, attendu);
    EXPECT_FALSE(j.chevauchement.load());
}

TEST(DFileRepartiteurStd, IterationRunsEveryIndexAndWaits)
{
    for (int mode : {0, 1}) {
        DFileRepartiteurStd r(mode, UniChaine());
        std::atomic<int> appels{0};
        // A zero count and a negative one both return without calling the block.
        r.ExecuteIteration([&](uint64_t) { ++appels; }, 0);
        r.ExecuteIteration([&](uint64_t) { ++appels; }, -4);
        EXPECT_EQ(appels.load(), 0);

        std::mutex m;
        std::vector<uint64_t> vus;
        r.ExecuteIteration(
            [&](uint64_t i) {
                std::lock_guard l(m);
                vus.push_back(i);
            },
            3);
        // The serial mode has to give 0, 1, 2 by itself, so its list is compared unsorted; sorting
        // it would hide a wrong order.
        if (mode == 1)
            std::sort(vus.begin(), vus.end());
        EXPECT_EQ(vus, (std::vector<uint64_t>{0, 1, 2})) << "mode " << mode;
    }
}

TEST(DFileRepartiteurStd, DestroyingASerialDispatcherRunsWhatIsQueuedFirst)
{
    Journal j;
    Loquet porte(1);
    auto *r = new RepartiteurVu(0, UniChaine());
    // Holds the serial thread, so that the two journal blocks are still queued when the
    // destruction starts.
    r->ExecuteAsynchrone([&] { porte.Attends(); });
    r->ExecuteAsynchrone(j.Bloc(1));
    r->ExecuteAsynchrone(j.Bloc(2));

    // The destructor cannot return while the first block holds the serial thread,
    // so r stays valid until the gate opens.
    std::thread destruction([r] { delete r; });
    ASSERT_TRUE(outils::AttendsQue([&] { return r->Arrete(); }));
    // Once the stop is raised, launches are dropped and a synchronous launch
    // returns without running its block.
    std::atomic<int> tardifs{0};
    r->ExecuteAsynchrone([&] { ++tardifs; });
    r->ExecuteSynchrone([&] { ++tardifs; });
    EXPECT_EQ(tardifs.load(), 0);
    porte.Decompte();
    destruction.join();
    // Both blocks were accepted before the stop, so they still run, in order, and the join
    // guarantees that they are done.
    EXPECT_EQ(j.ordre, (std::vector<int>{1, 2}));
}

TEST(DFileRepartiteurStd, SynchronousLaunchDoesNotWaitBehindTheQueue)
{
    Loquet porte(1);
    DFileRepartiteurStd serie(0, UniChaine());
    serie.ExecuteAsynchrone([&] { porte.Attends(); });
    bool fait = false;
    // The gate holds the serial thread, so a launch that queued behind it would not come back
    // before the gate opens.
    serie.ExecuteSynchrone([&] { fait = true; });
    EXPECT_TRUE(fait);
    // Must open before the scope ends, because the dispatcher's destructor waits for the held
    // block.
    porte.Decompte();
}

TEST(DFileRepartiteurStd, PlainDispatcherDropsDelayedBlocks)
{
    auto temoin = std::make_shared<int>(0);
    std::atomic<int> appels{0};
    {
        DFileRepartiteurStd r(1, UniChaine());
        r.ExecuteApresDelai([&appels, temoin] { ++appels; }, 0);
        // The block's captured copy made the count 2. Back at 1, it shows that the block was
        // destroyed and not stored somewhere to run later.
        EXPECT_EQ(temoin.use_count(), 1) << "the block is destroyed at once";
    }
    EXPECT_EQ(appels.load(), 0);
}

TEST(DFileRepartiteurStd, SynchronousLaunchReturnsWhenItsBlockIsDestroyedUnrun)
{
    // A main-thread list that nobody drains: destroying the dispatcher destroys
    // the block, and the waiting caller is released instead of hanging.
    struct Principal : RepartiteurVu {
        using RepartiteurVu::RepartiteurVu;
        // Called once a block has entered the main-thread list. The override tells the test so,
        // and leaves the list undrained.
        void NotifieBlocPrincipal() override { notifie.Decompte(); }
        Loquet notifie{1};
    };
    auto r = std::make_unique<Principal>(1, UniChaine());
    r->MetsFilPrincipal();
    std::atomic<bool> lance{false}, revenu{false};
    std::thread appelant([&] {
        r->ExecuteSynchrone([&] { lance = true; });
        revenu = true;
    });
    // After the notification the caller only waits: the dispatcher may go.
    ASSERT_TRUE(r->notifie.Attends());
    EXPECT_EQ(r->NbBlocsPrincipaux(), 1u);
    r.reset();
    appelant.join();
    EXPECT_TRUE(revenu.load());
    EXPECT_FALSE(lance.load());
}

TEST(DFileRepartiteurQt, MainBlocksFromAWorkerRunOnTheApplicationThreadInOrder)
{
    DFileRepartiteurQt *p = Principal();
    ASSERT_EQ(p, DFileRepartiteurQt::DonneRepartiteurPrincipal());
    EXPECT_TRUE(p->EstFilPrincipal());
    EXPECT_EQ(p->thread(), QCoreApplication::instance()->thread());

    std::vector<int> ordre;
    std::atomic<int> horsFil{0};
    // Joined before any loop turn, so the three blocks are queued and none has run, hence the
    // empty list below. The vector needs no lock, since the blocks push to it on this thread.
    std::thread([&] {
        for (int i = 0; i < 3; ++i)
            p->ExecuteAsynchrone([&, i] {
                if (QThread::currentThread() != QCoreApplication::instance()->thread())
                    ++horsFil;
                ordre.push_back(i);
            });
    }).join();
    EXPECT_TRUE(ordre.empty());
    ASSERT_TRUE(outils::PompeJusqua([&] { return ordre.size() == 3; }));
    EXPECT_EQ(ordre, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(horsFil.load(), 0);

    // Nothing queued: draining does nothing.
    p->TraiteFilPrincipal();
}

TEST(DFileRepartiteurQt, ABlockAddedByAMainBlockRunsAfterIt)
{
    DFileRepartiteurQt *p = Principal();
    std::vector<int> ordre;
    p->ExecuteAsynchrone([&] {
        ordre.push_back(1);
        // Added while the outer block is still running. Run on the spot, it would give 1, 3, 2;
        // queued, it gives 1, 2, 3.
        p->ExecuteAsynchrone([&] { ordre.push_back(3); });
        ordre.push_back(2);
    });
    ASSERT_TRUE(outils::PompeJusqua([&] { return ordre.size() == 3; }));
    EXPECT_EQ(ordre, (std::vector<int>{1, 2, 3}));
}

TEST(DFileRepartiteurQt, DelayedAddsRunLaterInDeadlineOrder)
{
    DFileRepartiteurQt *p = Principal();
    std::vector<int> ordre;
    p->ExecuteApresDelai([&] { ordre.push_back(0); }, 0);
    EXPECT_TRUE(ordre.empty()) << "never inside the delayed add";
    ASSERT_TRUE(outils::PompeJusqua([&] { return ordre.size() == 1; }));

    ordre.clear();
    // The longer delay is added first, so that order of adding (50, 10) and order of deadline (10,
    // 50) give different lists.
    p->ExecuteApresDelai([&] { ordre.push_back(50); }, 50);
    p->ExecuteApresDelai([&] { ordre.push_back(10); }, 10);
    ASSERT_TRUE(outils::PompeJusqua([&] { return ordre.size() == 2; }));
    EXPECT_EQ(ordre, (std::vector<int>{10, 50}));
    ASSERT_TRUE(outils::PompeJusqua([&] { return p->NbBlocsEnAttenteDeDelai() == 0; }));
}

TEST(DFileRepartiteurQt, DelayedAddFromAWorkerThreadIsNotLost)
{
    DFileRepartiteurQt *p = Principal();
    std::atomic<int> appels{0};
    std::atomic<QThread *> fil{nullptr};
    std::thread([&] {
        // This worker runs no event loop and ends right after the call, so a timer tied to it
        // would not fire. The wait has to be handed to the application thread.
        p->ExecuteApresDelai(
            [&] {
                fil = QThread::currentThread();
                ++appels;
            },
            5);
    }).join();
    ASSERT_TRUE(outils::PompeJusqua([&] { return appels.load() == 1; }));
    EXPECT_EQ(fil.load(), QCoreApplication::instance()->thread());
}

TEST(DFileRepartiteurQt, DispatcherBuiltWithoutEventLoopTakesDelayedLaunches)
{
    std::unique_ptr<DFileRepartiteurQt> r;
    // Built on a thread that is gone by the next line. A QObject still attached to that thread
    // would get no timer events, so the check below expects it on the application thread.
    std::thread([&] { r = std::make_unique<DFileRepartiteurQt>(0, UniChaine()); }).join();
    EXPECT_EQ(r->thread(), QCoreApplication::instance()->thread());
    std::atomic<int> appels{0};
    std::thread([&] { r->ExecuteApresDelai([&] { ++appels; }, 1); }).join();
    ASSERT_TRUE(outils::PompeJusqua([&] { return appels.load() == 1; }));

    // Destroyed with a launch still waiting for its timer: the block goes unrun.
    auto temoin = std::make_shared<int>(0);
    // The delay is far too long to elapse during the test. The loop is turned until the launch
    // shows up as waiting, so that the reset really meets a pending block.
    r->ExecuteApresDelai([temoin, &appels] { ++appels; }, 60000);
    ASSERT_TRUE(outils::PompeJusqua([&] { return r->NbBlocsEnAttenteDeDelai() == 1; }));
    r.reset();
    // The block held the second reference, so a count of 1 means it was destroyed with the
    // dispatcher. The call count stays at the 1 left by the earlier launch.
    EXPECT_EQ(temoin.use_count(), 1);
    EXPECT_EQ(appels.load(), 1);
}
