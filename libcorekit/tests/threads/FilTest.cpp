#include <gtest/gtest.h>

#include <QThread>

#include <atomic>
#include <chrono>
#include <memory>
#include <system_error>
#include <thread>
#include <vector>

#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "libcorekit/foundation/Fil.h"
#include "libcorekit/foundation/MessagerSurFilCourant.h"
#include "Outils.h"

using nbk::DCondAttente;
using nbk::DFil;
using nbk::DMutex;
using outils::Loquet;

namespace {

int CodeErreur(std::function<void()> const &f)
{
    try {
        f();
    } catch (std::system_error const &e) {
        return e.code().value();
    }
    return 0;
}

// A thread whose runs wait on a gate of their own and record how many overlap.
class FilPorte : public DFil {
public:
    FilPorte() : DFil(42) {}
    ~FilPorte() override { AttendsLaFin(); }

    void Execute() override
    {
        int const n = ++actifs;
        int m = maxActifs.load();
        while (n > m && !maxActifs.compare_exchange_weak(m, n)) {
        }
        ++demarres;
        Loquet *porte = portes[std::min(executions++, 1)];
        porte->Attends();
        --actifs;
    }
    void Termine() override
    {
        ++termines;
        DFil::Termine();
    }

    Loquet porte1{1}, porte2{1};
    Loquet *portes[2] = {&porte1, &porte2};
    std::atomic<int> executions{0}, actifs{0}, maxActifs{0}, demarres{0}, termines{0};
};

class FilFonction : public DFil {
public:
    explicit FilFonction(std::function<void(FilFonction &)> f) : DFil(7), corps(std::move(f)) {}
    ~FilFonction() override { AttendsLaFin(); }
    void Execute() override { corps(*this); }

    std::function<void(FilFonction &)> corps;
};

} // namespace

TEST(DFil, JoinWithoutRunOrTwiceReturns)
{
    FilFonction f([](FilFonction &) {});
    f.AttendsLaFin();
    f.Debute();
    f.AttendsLaFin();
    f.AttendsLaFin();
    EXPECT_TRUE(f.ATerminay());
    EXPECT_EQ(f.DonneIdent(), 7);
}

TEST(DFil, NewRunWaitsForThePreviousBodyAndFlagFollowsTheRun)
{
    FilPorte f;
    f.Debute();
    ASSERT_TRUE(outils::AttendsQue([&] { return f.demarres.load() == 1; }));
    EXPECT_FALSE(f.ATerminay());

    std::thread relance([&] { f.Debute(DFil::eNormale); });
    f.porte1.Decompte();
    relance.join();
    ASSERT_TRUE(outils::AttendsQue([&] { return f.demarres.load() == 2; }));
    // The flag belongs to the second run now, which is still blocked.
    EXPECT_FALSE(f.ATerminay());
    f.porte2.Decompte();
    f.AttendsLaFin();
    EXPECT_TRUE(f.ATerminay());
    EXPECT_EQ(f.maxActifs.load(), 1);
    EXPECT_EQ(f.termines.load(), 2);
}

TEST(DFil, JoiningItselfRaisesDeadlock)
{
    std::atomic<int> code{-1};
    FilFonction f([&](FilFonction &moi) { code = CodeErreur([&] { moi.AttendsLaFin(); }); });
    f.Debute();
    f.AttendsLaFin();
    EXPECT_EQ(code.load(), EDEADLK);
}

TEST(DFil, CurrentThreadIsFoundOnlyThroughTheQtBridge)
{
    std::atomic<DFil *> vu{reinterpret_cast<DFil *>(1)};
    FilFonction f([&](FilFonction &) { vu = DFil::FilCourant(); });
    f.Debute();
    f.AttendsLaFin();
    EXPECT_EQ(vu.load(), nullptr);
    EXPECT_EQ(DFil::FilCourant(), nullptr);

    class FilQt : public QThread, public nbk::PasserelleQT_QThread {
    public:
        explicit FilQt(DFil *fil) : nbk::PasserelleQT_QThread(fil) {}
        void run() override { trouve = DFil::FilCourant(); }
        std::atomic<DFil *> trouve{nullptr};
    };
    FilQt q(&f);
    q.start();
    ASSERT_TRUE(q.wait(QDeadlineTimer(20000)));
    EXPECT_EQ(q.trouve.load(), &f);
}

TEST(DFil, LowStartPrioritiesLowerTheNewThread)
{
    int const base = getpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)));
    std::atomic<int> politique{-1}, gentillesse{-100};
    FilFonction f([&](FilFonction &) {
        sched_param p{};
        int pol = 0;
        pthread_getschedparam(pthread_self(), &pol, &p);
        politique = pol;
        gentillesse = getpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)));
    });
    f.Debute(DFil::eInactive);
    f.AttendsLaFin();
    EXPECT_EQ(politique.load(), SCHED_IDLE);

    f.Debute(DFil::eLaPlusBasse);
    f.AttendsLaFin();
    EXPECT_EQ(politique.load(), SCHED_OTHER);
    EXPECT_EQ(gentillesse.load(), std::min(base + 10, 19));

    f.Debute(static_cast<DFil::ePriorite>(99));
    f.AttendsLaFin();
    EXPECT_EQ(gentillesse.load(), base);
}

TEST(DFil, SleepLastsAtLeastItsDurationAndProcessorsAreCounted)
{
    DFil::Dors(0.0004f);
    DFil::Dors(-1.0f);
    DFil::LachePriorite();
    auto const debut = std::chrono::steady_clock::now();
    DFil::Dors(0.25f);
    EXPECT_GE(std::chrono::steady_clock::now() - debut, std::chrono::milliseconds(250));
    EXPECT_GE(DFil::NbProcesseurs(), 1);
    EXPECT_EQ(DFil::NbProcesseursPhysiques(), DFil::NbProcesseurs());
}

TEST(DMutex, OwnershipRulesAndErrorCodes)
{
    DMutex simple;
    simple.Verrouille();
    EXPECT_EQ(CodeErreur([&] { simple.Verrouille(); }), EDEADLK);
    EXPECT_FALSE(simple.EssaieVerrouille());
    bool autre = true;
    std::thread([&] { autre = simple.EssaieVerrouille(); }).join();
    EXPECT_FALSE(autre);
    int codeAutre = 0;
    std::thread([&] { codeAutre = CodeErreur([&] { simple.Deverrouille(); }); }).join();
    EXPECT_EQ(codeAutre, EPERM);
    simple.Deverrouille();
    EXPECT_EQ(CodeErreur([&] { simple.Deverrouille(); }), EPERM);
    EXPECT_TRUE(simple.EssaieVerrouille());
    simple.Deverrouille();

    DMutex recursif(DMutex::eMutexRecursif);
    recursif.Verrouille();
    recursif.Verrouille();
    EXPECT_TRUE(recursif.EssaieVerrouille());
    recursif.Deverrouille();
    recursif.Deverrouille();
    std::thread([&] { autre = recursif.EssaieVerrouille(); }).join();
    EXPECT_FALSE(autre) << "one level is still held";
    recursif.Deverrouille();
    std::thread([&] {
        autre = recursif.EssaieVerrouille();
        if (autre)
            recursif.Deverrouille();
    }).join();
    EXPECT_TRUE(autre);

    // Any type other than 1 is a plain mutex.
    DMutex inconnu(static_cast<DMutex::eTypeMutex>(5));
    inconnu.Verrouille();
    EXPECT_EQ(CodeErreur([&] { inconnu.Verrouille(); }), EDEADLK);
    inconnu.Deverrouille();
}

TEST(DMutex, ScopedLocks)
{
    {
        nbk::StVerrouilleDMutex rien(nullptr);
    }
    DMutex m;
    {
        nbk::StVerrouilleDMutex garde(&m);
        EXPECT_EQ(CodeErreur([&] { m.Verrouille(); }), EDEADLK);
    }
    EXPECT_TRUE(m.EssaieVerrouille());
    m.Deverrouille();
    {
        nbk::StVerrouilleDMutexTemp garde(&m);
        garde.Deverrouille();
        // Taken again by us: the guard must not release it a second time.
        m.Verrouille();
    }
    bool autre = true;
    std::thread([&] { autre = m.EssaieVerrouille(); }).join();
    EXPECT_FALSE(autre);
    m.Deverrouille();
}

TEST(DCondAttente, WaitReleasesTheMutexAndWakeUpsAreNotLost)
{
    DMutex m;
    DCondAttente c;
    int produits = 0;
    int consommes = 0;
    constexpr int kN = 200;
    std::thread consommateur([&] {
        nbk::StVerrouilleDMutex g(&m);
        while (consommes < kN) {
            while (produits == consommes)
                c.Attends(m);
            consommes = produits;
        }
    });
    for (int i = 0; i < kN; ++i) {
        nbk::StVerrouilleDMutex g(&m);
        ++produits;
        c.ReveilTous();
    }
    consommateur.join();
    EXPECT_EQ(consommes, kN);
}

TEST(DCondAttente, TimedWaitReleasesWaitsAndRetakes)
{
    DMutex m;
    DCondAttente c;
    bool signale = false;
    m.Verrouille();
    std::thread reveilleur([&] {
        // Only possible if the waiter released the mutex.
        nbk::StVerrouilleDMutex g(&m);
        signale = true;
        c.ReveilUn();
    });
    bool reveille = false;
    while (!signale)
        reveille = c.AttendsTemps(m, 60.0f);
    EXPECT_TRUE(reveille);
    reveilleur.join();

    // Nobody wakes it: it times out and holds the mutex again.
    EXPECT_FALSE(c.AttendsTemps(m, 0.02f));
    bool autre = true;
    std::thread([&] { autre = m.EssaieVerrouille(); }).join();
    EXPECT_FALSE(autre);
    EXPECT_FALSE(c.AttendsTemps(m, 0.0f));
    m.Deverrouille();
}

namespace {

enum class Ordre { AttenteDabord, ReveilDabord, Course };
enum class Reveil { Un, Tous };

struct CasReveil {
    char const *nom;
    Ordre ordre;
    Reveil reveil;
    int nbAttente;
    // The wake-up is sent with the waiters' mutex held, else just after releasing it.
    bool sousMutex;
    // The last waiter out destroys the condition (only when woken under the mutex:
    // otherwise it may return before the wake-up begins).
    bool detruitParAttente;
    // Waits with a timeout of this many seconds, in a loop; 0: untimed waits.
    float tempsAttente;
};

// One round: waiters loop on a flag that one notifier raises, in the order the
// case asks. False when a waiter was left waiting after the wake-up (then woken
// again, so that the round still ends).
bool TourDeReveil(CasReveil const &cas)
{
    DMutex m;
    auto *c = new DCondAttente;
    bool signal = false;
    int inscrits = 0;
    int sortis = 0;
    std::atomic<bool> depart{false};
    Loquet fin(cas.nbAttente);

    auto attente = [&] {
        while (cas.ordre == Ordre::Course && !depart.load())
            std::this_thread::yield();
        bool dernier = false;
        {
            nbk::StVerrouilleDMutex g(&m);
            ++inscrits;
            while (!signal) {
                if (cas.tempsAttente > 0.0f)
                    c->AttendsTemps(m, cas.tempsAttente);
                else
                    c->Attends(m);
            }
            dernier = ++sortis == cas.nbAttente;
        }
        if (dernier && cas.detruitParAttente)
            delete c;
        fin.Decompte();
    };
    auto reveil = [&] {
        m.Verrouille();
        // The waiters release the mutex only inside their wait: once all are
        // counted under it, all are waiting.
        while (cas.ordre == Ordre::AttenteDabord && inscrits < cas.nbAttente) {
            m.Deverrouille();
            std::this_thread::yield();
            m.Verrouille();
        }
        signal = true;
        auto envoie = [&] {
            for (int i = 0; i < (cas.reveil == Reveil::Un ? cas.nbAttente : 1); ++i)
                cas.reveil == Reveil::Un ? c->ReveilUn() : c->ReveilTous();
        };
        if (cas.sousMutex)
            envoie();
        m.Deverrouille();
        if (!cas.sousMutex)
            envoie();
    };

    std::vector<std::thread> fils;
    if (cas.ordre == Ordre::ReveilDabord)
        reveil();
    for (int i = 0; i < cas.nbAttente; ++i)
        fils.emplace_back(attente);
    if (cas.ordre != Ordre::ReveilDabord)
        fils.emplace_back(reveil);
    depart.store(true);
    bool const acheve = fin.Attends(std::chrono::seconds(10));
    while (!fin.Ouvert()) {
        // A waiter lost its wake-up: wake it again, so that the threads end.
        nbk::StVerrouilleDMutex g(&m);
        if (sortis < cas.nbAttente)
            c->ReveilTous();
    }
    for (std::thread &f : fils)
        f.join();
    if (!cas.detruitParAttente)
        delete c;
    return acheve;
}

} // namespace

// Every order of waiters and notifier, many rounds each: a wake-up lost leaves a
// waiter asleep past the limit; a notifier that still used the condition after
// its last waiter destroyed it shows under the sanitizers.
TEST(DCondAttente, NoWakeUpIsLostAndTheLastWaiterMayDestroyIt)
{
    CasReveil const cas[] = {
        {"waiting first, all, under the mutex", Ordre::AttenteDabord, Reveil::Tous, 1, true, false, 0.0f},
        {"waiting first, all, after the mutex", Ordre::AttenteDabord, Reveil::Tous, 3, false, false, 0.0f},
        {"waiting first, one each, after the mutex", Ordre::AttenteDabord, Reveil::Un, 3, false, false, 0.0f},
        {"waiting first, destroyed by the waiter", Ordre::AttenteDabord, Reveil::Tous, 3, true, true, 0.0f},
        {"waiting first, one, destroyed by the waiter", Ordre::AttenteDabord, Reveil::Un, 1, true, true, 0.0f},
        {"wake-up first, nobody waits", Ordre::ReveilDabord, Reveil::Tous, 2, true, false, 0.0f},
        {"wake-up first, one, nobody waits", Ordre::ReveilDabord, Reveil::Un, 1, false, false, 0.0f},
        {"race, all, under the mutex", Ordre::Course, Reveil::Tous, 3, true, false, 0.0f},
        {"race, all, after the mutex", Ordre::Course, Reveil::Tous, 2, false, false, 0.0f},
        {"race, one each, after the mutex", Ordre::Course, Reveil::Un, 3, false, false, 0.0f},
        {"race, destroyed by the waiter", Ordre::Course, Reveil::Tous, 2, true, true, 0.0f},
        {"race with timeouts, destroyed by the waiter", Ordre::Course, Reveil::Un, 2, true, true, 0.001f},
        {"race with long timeouts, after the mutex", Ordre::Course, Reveil::Tous, 2, false, false, 30.0f},
    };
    constexpr int kTours = 200;
    for (CasReveil const &c : cas) {
        int perdus = 0;
        for (int i = 0; i < kTours; ++i)
            if (!TourDeReveil(c))
                ++perdus;
        EXPECT_EQ(perdus, 0) << c.nom;
    }
}

// The condition's state is made by its first wait. Waiters that each hold a
// mutex of their own reach that first wait at the same moment: all must end
// up on the one state the notifier wakes (a waiter left on a state of its own
// sleeps through the wake-up), and a state made in vain must be freed (the
// leak checker sees it otherwise). Each round is a new condition.
TEST(DCondAttente, WaitersOnMutexesOfTheirOwnFirstWaitingAtOnceShareTheState)
{
    // The waits are timed, long enough that a wake-up that reached them ends
    // them well before; a waiter stranded on a state of its own then ends its
    // round through its timeout, after the round has been found late.
    constexpr float kDelaiAttente = 10.0f;
    constexpr auto kRetard = std::chrono::seconds(2);
    constexpr int kTours = 300;
    for (int nbAttente : {2, 4}) {
        int perdus = 0;
        for (int tour = 0; tour < kTours && perdus == 0; ++tour) {
            auto c = std::make_unique<DCondAttente>();
            std::vector<std::unique_ptr<DMutex>> mutex;
            std::vector<char> signal(static_cast<std::size_t>(nbAttente), 0);
            for (int i = 0; i < nbAttente; ++i)
                mutex.push_back(std::make_unique<DMutex>());
            std::atomic<int> prets{0};
            std::atomic<int> inscrits{0};
            Loquet fin(nbAttente);
            std::vector<std::thread> fils;
            for (int i = 0; i < nbAttente; ++i)
                fils.emplace_back([&, i] {
                    DMutex &m = *mutex[static_cast<std::size_t>(i)];
                    {
                        nbk::StVerrouilleDMutex g(&m);
                        ++prets;
                        while (prets.load() < nbAttente)
                            std::this_thread::yield();
                        ++inscrits;
                        while (signal[static_cast<std::size_t>(i)] == 0)
                            c->AttendsTemps(m, kDelaiAttente);
                    }
                    fin.Decompte();
                });
            // Each waiter counted itself under its mutex just before its first
            // wait: once the notifier holds that mutex, the waiter is inside it.
            while (inscrits.load() < nbAttente)
                std::this_thread::yield();
            for (int i = 0; i < nbAttente; ++i) {
                nbk::StVerrouilleDMutex g(mutex[static_cast<std::size_t>(i)].get());
                signal[static_cast<std::size_t>(i)] = 1;
            }
            c->ReveilTous();
            if (!fin.Attends(kRetard))
                ++perdus;
            for (std::thread &f : fils)
                f.join();
        }
        EXPECT_EQ(perdus, 0) << nbAttente << " waiters";
    }
}

// A condition that was never waited on and one destroyed right after its only
// wait: neither leaks nor reaches freed memory (under the sanitizers), and a
// wake-up on the first is a no-op.
TEST(DCondAttente, ConditionsNeverWaitedOnOrWaitedOnceAreDestroyedCleanly)
{
    {
        DCondAttente jamais;
        jamais.ReveilUn();
        jamais.ReveilTous();
    }
    DMutex m;
    for (int i = 0; i < 50; ++i) {
        auto c = std::make_unique<DCondAttente>();
        nbk::StVerrouilleDMutex g(&m);
        EXPECT_FALSE(c->AttendsTemps(m, 0.001f));
        c.reset();
    }
    // The mutexes live in the objects that hold them: many at once keep
    // their owners and levels apart.
    std::vector<std::unique_ptr<DMutex>> mutex;
    for (int i = 0; i < 8; ++i)
        mutex.push_back(std::make_unique<DMutex>(i % 2 == 0 ? DMutex::eMutexSimple : DMutex::eMutexRecursif));
    for (auto &x : mutex)
        x->Verrouille();
    for (std::size_t i = 0; i < mutex.size(); ++i) {
        bool pris = true;
        std::thread([&] { pris = mutex[i]->EssaieVerrouille(); }).join();
        EXPECT_FALSE(pris) << i;
        EXPECT_EQ(mutex[i]->EssaieVerrouille(), i % 2 == 1) << i;
    }
    for (std::size_t i = 0; i < mutex.size(); ++i) {
        if (i % 2 == 1)
            mutex[i]->Deverrouille();
        mutex[i]->Deverrouille();
    }
}

namespace {

class Messager : public nbk::DMessagerSurFilCourant {
public:
    Messager() = default;
    Messager(Messager const &autre) : nbk::DMessagerSurFilCourant(autre) {}
    void ExecuteSurFilCourant() override
    {
        ++appels;
        fil = QThread::currentThread();
    }
    std::atomic<int> appels{0};
    std::atomic<QThread *> fil{nullptr};
};

// Delivers every call already posted to the main thread's loop.
void VideLaBoucle()
{
    std::atomic<bool> vu{false};
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [&] { vu = true; }, Qt::QueuedConnection);
    ASSERT_TRUE(outils::PompeJusqua([&] { return vu.load(); }));
}

} // namespace

TEST(DMessagerSurFilCourant, EachLaunchDeliversOnceOnTheCreatingThread)
{
    Messager m;
    m.LanceExecution();
    std::thread([&] { m.LanceExecution(); }).join();
    EXPECT_EQ(m.appels.load(), 0) << "nothing runs inside the launch";
    VideLaBoucle();
    EXPECT_EQ(m.appels.load(), 2);
    EXPECT_EQ(m.fil.load(), QThread::currentThread());

    Messager copie(m);
    copie.LanceExecution();
    VideLaBoucle();
    EXPECT_EQ(copie.appels.load(), 1);
    EXPECT_EQ(m.appels.load(), 2) << "a copy shares nothing with its source";
}

TEST(DMessagerSurFilCourant, DestroyedBeforeDeliveryNeverRuns)
{
    std::atomic<int> appels{0};
    struct Compteur : nbk::DMessagerSurFilCourant {
        explicit Compteur(std::atomic<int> &a) : appels(a) {}
        void ExecuteSurFilCourant() override { ++appels; }
        std::atomic<int> &appels;
    };
    {
        Compteur c(appels);
        c.LanceExecution();
        c.LanceExecutionApresDelai(0.01);
    }
    VideLaBoucle();
    QThread::msleep(30);
    VideLaBoucle();
    EXPECT_EQ(appels.load(), 0);
}

TEST(DMessagerSurFilCourant, DelayedLaunchWaitsForItsDelay)
{
    Messager lent;
    lent.LanceExecutionApresDelai(60.0);
    VideLaBoucle();
    EXPECT_EQ(lent.appels.load(), 0) << "a long delay is not cut short";

    Messager court;
    std::thread([&] { court.LanceExecutionApresDelai(0.02); }).join();
    ASSERT_TRUE(outils::PompeJusqua([&] { return court.appels.load() == 1; }));
    EXPECT_EQ(court.fil.load(), QThread::currentThread());
    lent.InterrompsExecution();
}
