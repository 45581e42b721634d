/*
 * Launches small lambdas on the operation queues and on the groups that track them, then checks
 * what those lambdas recorded. Results from pool workers are awaited by sleeping or through a
 * latch; blocks for the main queue need the Qt event loop turned, because the tests themselves
 * occupy the application thread. The shared queues belong to the whole process and pass from one
 * test to the next. Blocks capture test locals by reference, so a test has to see its blocks
 * finish before those locals go away.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <pthread.h>

#include "libcorekit/foundation/FileOperations.h"
#include "libcorekit/foundation/FileRepartiteurQt.h"
#include "libcorekit/foundation/OperationUnique.h"
#include "Outils.h"

using nbk::FileOperations;
using nbk::GroupeOperations;
using outils::Loquet;

namespace {

UniChaine U(char16_t const *s)
{
    return UniChaine(std::u16string_view(s));
}

// Linux limits a thread name to 15 characters plus the terminator, hence 16 bytes. The buffer
// starts zeroed, so a failed call gives an empty string.
std::string NomDuFil()
{
    char nom[16] = {};
    pthread_getname_np(pthread_self(), nom, sizeof nom);
    return nom;
}

// A queue that runs nothing: every launch is dropped.
class FileMuette : public FileOperations {
public:
    FileMuette() = default;
};

// The count is atomic because Execute may run on a pool worker while the test thread reads the
// total.
class Compteur : public nbk::Operation {
public:
    void Execute() override { ++appels; }
    std::atomic<int> appels{0};
};

} // namespace

TEST(FileOperations, FirstConcurrentCallsGetOneMainQueue)
{
    FileOperations *vus[2] = {nullptr, nullptr};
    // Each thread writes its own slot, so the array needs no lock, and the joins make both writes
    // visible to the checks.
    std::thread a([&] { vus[0] = FileOperations::Principale(); });
    std::thread b([&] { vus[1] = FileOperations::Principale(); });
    a.join();
    b.join();
    ASSERT_NE(vus[0], nullptr);
    EXPECT_EQ(vus[0], vus[1]);
    EXPECT_EQ(vus[0]->DonneRepartiteur(), DFileRepartiteurQt::DonneRepartiteurPrincipal());
    EXPECT_EQ(FileOperations::Principale(), vus[0]);
}

TEST(FileOperations, GlobalQueuesCarryTheirNameAndPriority)
{
    struct Cas {
        FileOperations *file;
        ePriorite priorite;
        char const *nom;
    } const cas[] = {
        {FileOperations::GlobalePrioriteHaute(), ePrioriteHaute, "FileGlob0"},
        {FileOperations::GlobaleDeDefaut(), ePrioriteNormale, "FileGlob1"},
        {FileOperations::GlobalePrioriteBasse(), ePrioriteBasse, "FileGlob2"},
    };
    for (auto const &c : cas) {
        ASSERT_NE(c.file, nullptr);
        EXPECT_EQ(c.file->DonneRepartiteur()->DonnePriorite(), c.priorite) << c.nom;
        std::string nom;
        // The launch is synchronous, so the local string can be captured by reference and read on
        // the next line without a lock.
        c.file->LanceBlocOperationSync([&] { nom = NomDuFil(); });
        EXPECT_EQ(nom, c.nom);
    }
    EXPECT_NE(FileOperations::GlobaleDeDefaut(), FileOperations::GlobalePrioriteHaute());
}

TEST(FileOperations, RepeatedLaunchRunsEveryIndexBeforeReturning)
{
    FileOperations *f = FileOperations::GlobaleDeDefaut();
    std::atomic<int> appels{0};
    f->LanceBlocOperationNFois(0, [&](uint64_t) { ++appels; });
    EXPECT_EQ(appels.load(), 0);
    std::mutex m;
    std::vector<uint64_t> vus;
    // Indices may come from several workers in any order: the push is locked, and the list is
    // sorted before it is compared.
    f->LanceBlocOperationNFois(3, [&](uint64_t i) {
        std::lock_guard l(m);
        vus.push_back(i);
    });
    std::sort(vus.begin(), vus.end());
    EXPECT_EQ(vus, (std::vector<uint64_t>{0, 1, 2}));
}

TEST(FileOperations, PrivateQueueRunsInLaunchOrderAndDelaysWait)
{
    FileOperations privee(U(u"Privee"));
    std::mutex m;
    std::vector<int> ordre;
    std::atomic<int> actifs{0};
    std::atomic<bool> chevauchement{false};
    for (int i = 0; i < 3; ++i)
        privee.LanceBlocOperation([&, i] {
            // Goes above 1 if a second block enters before the first reaches its decrement, so a
            // queue running two blocks at once would raise the flag.
            if (++actifs > 1)
                chevauchement = true;
            EXPECT_EQ(NomDuFil(), "Privee");
            {
                std::lock_guard l(m);
                ordre.push_back(i);
            }
            --actifs;
        });
    // The size is read under the mutex that guards the pushes. Once it is 3 no block pushes again,
    // so the list is then compared without the lock.
    ASSERT_TRUE(outils::AttendsQue([&] {
        std::lock_guard l(m);
        return ordre.size() == 3;
    }));
    EXPECT_EQ(ordre, (std::vector<int>{0, 1, 2}));
    EXPECT_FALSE(chevauchement.load());

    // A tiny delay is a zero delay: after the launch, at a later loop turn.
    std::atomic<int> retardes{0};
    privee.LanceBlocOperationApresTemps(0.0004, [&] { ++retardes; });
    privee.LanceBlocOperationApresTemps(-3.0, [&] { ++retardes; });
    // Holds even for the negative delay, since this thread has not turned its loop since the two
    // launches.
    EXPECT_EQ(retardes.load(), 0);
    ASSERT_TRUE(outils::PompeJusqua([&] { return retardes.load() == 2; }));
}

TEST(FileOperations, CopiesShareTheDispatcherSafely)
{
    std::atomic<int> appels{0};
    // Held by a unique_ptr so that the original can be destroyed while the copy lives. The launch
    // made afterwards needs a dispatcher that the copy keeps alive by itself.
    auto original = std::make_unique<FileOperations>(U(u"Partagee"));
    FileOperations copie(*original);
    EXPECT_EQ(copie.DonneRepartiteur(), original->DonneRepartiteur());
    original.reset();
    copie.LanceBlocOperationSync([&] { ++appels; });
    EXPECT_EQ(appels.load(), 1);
}

TEST(FileOperations, MainQueueRunsOnTheApplicationThread)
{
    FileOperations *p = FileOperations::Principale();
    std::atomic<QThread *> fil{nullptr};
    // The worker is joined before the loop is turned, so it has already ended when the block runs:
    // the delay cannot depend on an event loop of the calling thread.
    std::thread([&] { p->LanceBlocOperationApresTemps(0.001, [&] { fil = QThread::currentThread(); }); }).join();
    ASSERT_TRUE(outils::PompeJusqua([&] { return fil.load() != nullptr; }));
    EXPECT_EQ(fil.load(), QCoreApplication::instance()->thread());

    // A synchronous launch from a worker returns once the GUI thread ran it.
    std::atomic<bool> revenu{false};
    // A plain bool is enough: the block writes it on the application thread, which is also the
    // thread that reads it.
    bool lance = false;
    std::thread t([&] {
        p->LanceBlocOperationSync([&] { lance = true; });
        revenu = true;
    });
    // The loop must turn before the join. Joining first would make this thread wait for the worker
    // while the worker waits for this thread to run its block.
    ASSERT_TRUE(outils::PompeJusqua([&] { return revenu.load(); }));
    t.join();
    EXPECT_TRUE(lance);
}

TEST(Operation, LaunchesOnAQueueAndOnceThroughAGuard)
{
    Compteur op;
    // The operation lives on the stack, so whoever runs it must not delete it afterwards.
    EXPECT_FALSE(op.autoDelete());
    op.Lance(FileOperations::GlobaleDeDefaut());
    ASSERT_TRUE(outils::AttendsQue([&] { return op.appels.load() == 1; }));
    nbk::OperationUnique garde;
    // Two launches through one guard count once, taking the total from 1 to 2, and that run is
    // over when the calls return. The direct run() below ignores the guard and brings it to 3.
    op.LanceUneSeuleFois(&garde);
    op.LanceUneSeuleFois(&garde);
    EXPECT_EQ(op.appels.load(), 2);
    op.run();
    EXPECT_EQ(op.appels.load(), 3);
}

TEST(GroupeOperations, EmptyGroupReturnsAtOnce)
{
    GroupeOperations g;
    g.AttendreLaFinDesOperations();
    EXPECT_TRUE(g.AttendreLaFinDesOperations(int64_t{0}));
    EXPECT_TRUE(g.AttendreLaFinDesOperations(int64_t{50}));
    EXPECT_EQ(g.NbOperationsEchouees(), 0);
}

TEST(GroupeOperations, TimedWaitGivesUpAndALaterWaitSeesTheEnd)
{
    GroupeOperations g;
    Loquet porte(1);
    std::atomic<bool> fini{false};
    g.AjouteOperationBloc(FileOperations::GlobaleDeDefaut(), [&] {
        porte.Attends();
        fini = true;
    });
    // The block is still held at the gate, so the group cannot end: the wait of 50 runs out, and a
    // negative limit gives up as well instead of waiting without end.
    EXPECT_FALSE(g.AttendreLaFinDesOperations(int64_t{50}));
    EXPECT_FALSE(g.AttendreLaFinDesOperations(int64_t{-1}));
    // Opened from another thread, so that the unlimited wait below may begin while the block is
    // still held.
    std::thread ouvre([&] { porte.Decompte(); });
    g.AttendreLaFinDesOperations();
    EXPECT_TRUE(fini.load());
    ouvre.join();
}

TEST(GroupeOperations, NotificationRunsOnceNoBlockIsPending)
{
    GroupeOperations g;
    FileOperations *p = FileOperations::Principale();
    // Needs no lock: both notifications go to the main queue, so they push on this thread while it
    // turns its loop.
    std::vector<std::string> ordre;

    g.AvertirOperationBlocALaFinDesOperations(p, [&] { ordre.push_back("vide"); });
    ASSERT_TRUE(outils::PompeJusqua([&] { return ordre.size() == 1; }));

    Loquet porte(1);
    std::atomic<int> finis{0};
    for (int i = 0; i < 2; ++i)
        g.AjouteOperationBloc(FileOperations::GlobaleDeDefaut(), [&] {
            porte.Attends();
            ++finis;
        });
    // The total is read when the notification runs, not when it is registered. The text "2"
    // therefore shows that both blocks had finished first.
    g.AvertirOperationBlocALaFinDesOperations(p, [&] { ordre.push_back(std::to_string(finis.load())); });
    // Checked on the queue while both are pending: nothing yet.
    QCoreApplication::processEvents();
    EXPECT_EQ(ordre.size(), 1u);
    porte.Decompte();
    ASSERT_TRUE(outils::PompeJusqua([&] { return ordre.size() == 2; }));
    EXPECT_EQ(ordre, (std::vector<std::string>{"vide", "2"}));
}

TEST(GroupeOperations, ThrowingBlockEndsAndIsRecorded)
{
    GroupeOperations g;
    std::atomic<int> faits{0};
    // The exception must neither cost the pool its worker nor leave the group waiting. The group
    // counts one failure and keeps the exception with its own type, so that it can be thrown
    // again.
    g.AjouteOperationBloc(FileOperations::GlobaleDeDefaut(), [] { throw std::runtime_error("échec"); });
    g.AjouteOperationBloc(FileOperations::GlobaleDeDefaut(), [&] { ++faits; });
    EXPECT_TRUE(g.AttendreLaFinDesOperations(int64_t{20000}));
    EXPECT_EQ(faits.load(), 1);
    EXPECT_EQ(g.NbOperationsEchouees(), 1);
    ASSERT_TRUE(g.DonnePremiereErreur());
    EXPECT_THROW(std::rethrow_exception(g.DonnePremiereErreur()), std::runtime_error);
}

TEST(GroupeOperations, DroppedBlocksEndTheirGroup)
{
    GroupeOperations g;
    FileMuette muette;
    // Neither block can run, one being dropped and the other having no queue. Both must still
    // leave the group, or the wait would use up its limit and return false.
    g.AjouteOperationBloc(&muette, [] {});
    g.AjouteOperationBloc(nullptr, [] {});
    EXPECT_TRUE(g.AttendreLaFinDesOperations(int64_t{20000}));
}

TEST(GroupeOperations, PendingNotificationOutlivesTheGroupObject)
{
    auto g = std::make_unique<GroupeOperations>();
    Loquet porte(1);
    Compteur avis, tache;
    g->AjouteOperationBloc(FileOperations::GlobaleDeDefaut(), [&] { porte.Attends(); });
    g->AjouteOperation(FileOperations::GlobaleDeDefaut(), &tache);
    g->AvertirOperationALaFinDesOperations(FileOperations::GlobalePrioriteBasse(), &avis);
    // The first block is still at the gate here, so the notification is pending. What counts the
    // remaining blocks has to survive the group object.
    g.reset();
    porte.Decompte();
    ASSERT_TRUE(outils::AttendsQue([&] { return avis.appels.load() == 1; }));
    EXPECT_EQ(tache.appels.load(), 1);
}

// Releasing everything is done once per program: checked in a process of its own.
TEST(FileOperationsDeathTest, ReleaseAllLeavesNullQueues)
{
    // EXPECT_EXIT runs the statement in a child process, so the queues released there remain
    // usable in the parent. The exit status carries the verdict: 0 if the block ran and each
    // getter then returned null.
    EXPECT_EXIT(
        {
            Loquet fait(1);
            FileOperations::GlobaleDeDefaut()->LanceBlocOperation([&] { fait.Decompte(); });
            bool ok = fait.Attends();
            FileOperations::Principale();
            FileOperations::LibereTout();
            ok = ok && FileOperations::GlobaleDeDefaut() == nullptr && FileOperations::Principale() == nullptr &&
                 FileOperations::GlobalePrioriteHaute() == nullptr &&
                 FileOperations::GlobalePrioriteBasse() == nullptr &&
                 DFileRepartiteurQt::DonneRepartiteurPrincipal() == nullptr;
            std::exit(ok ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}
