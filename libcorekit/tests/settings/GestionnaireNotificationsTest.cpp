/*
 * Drives the notification hub through its public calls, with small receivers that count and log
 * what reaches them. The tests obtain the hub from Instance() and register the addresses of
 * receivers they own. Each registering test therefore has its receivers removed before they are
 * destroyed, or the hub would keep dangling pointers. Single-threaded cases fix order, topic
 * matching and changes made during a publication, while the threaded ones start together on a
 * barrier. Work that could deadlock runs under FiniAvant, which turns a hang into a failure.
 */
#include "libcorekit/settings/GestionnaireNotifications.h"

#include <atomic>
#include <barrier>
#include <chrono>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

// Records the topics it receives, in order.
class Enregistreur : public ReceveurNotifications {
public:
    // With no journal a receiver just counts and keeps the last topic. The journal is borrowed and
    // must outlive the receiver.
    explicit Enregistreur(std::vector<std::string> *journal = nullptr, char const *nom = "") : journal(journal), nom(nom) {}
    void RecoisNotification(UniChaine const &sujet) override
    {
        // The counter is atomic, so it can go up outside the lock when several publishers call at
        // once.
        recus.fetch_add(1);
        // Guards dernier, a string that concurrent publishers would otherwise write together. The
        // mutex belongs to one receiver, so it does not protect a journal shared by several of
        // them; such a journal is used from one thread only.
        std::lock_guard verrouillage(verrou);
        dernier = sujet;
        if (journal)
            journal->push_back(nom);
    }
    std::atomic<int> recus{0};
    std::mutex verrou;
    UniChaine dernier;
    std::vector<std::string> *journal;
    char const *nom;
};

// Runs f on its own thread and waits a bounded time: a deadlock fails the test
// instead of hanging it.
bool FiniAvant(std::function<void()> f, std::chrono::seconds limite = 30s)
{
    // Held by a shared_ptr because after a timeout the detached thread may still reach set_value
    // when this function has already returned.
    auto promesse = std::make_shared<std::promise<void>>();
    auto futur = promesse->get_future();
    std::thread fil([f = std::move(f), promesse] {
        f();
        promesse->set_value();
    });
    if (futur.wait_for(limite) != std::future_status::ready) {
        // Destroying a std::thread that is still joinable calls std::terminate, so the stuck
        // thread is let go before returning false.
        fil.detach();
        return false;
    }
    // The promise is set as the thread's last step, so this join is brief. It also lets the caller
    // read plain variables written by f without a lock.
    fil.join();
    return true;
}

TEST(GestionnaireNotifications, InstanceGivesOwnersOfTheSameHub)
{
    auto a = GestionnaireNotifications::Instance();
    auto b = GestionnaireNotifications::Instance();
    EXPECT_EQ(a.get(), b.get());
    EXPECT_NE(a, nullptr);
}

TEST(GestionnaireNotifications, RegistrationOrderTopicsAndRemoval)
{
    auto hub = GestionnaireNotifications::Instance();
    std::vector<std::string> journal;
    Enregistreur a(&journal, "A"), b(&journal, "B"), c(&journal, "C");
    hub->AjouteReceveur(&a, u"ordre");
    hub->AjouteReceveur(&b, u"ordre");
    hub->AjouteReceveur(&c, u"ordre");
    // A second registration of the same receiver on the same topic adds nothing, and a null
    // receiver is ignored: the journal below holds A once.
    hub->AjouteReceveur(&a, u"ordre");
    hub->AjouteReceveur(nullptr, u"ordre");
    hub->PublieNotification(u"ordre");
    EXPECT_EQ(journal, (std::vector<std::string>{"A", "B", "C"})) << "once each, in registration order";

    journal.clear();
    hub->PublieNotification(u"ORDRE");
    hub->PublieNotification(u"personne");
    hub->PublieNotification(u"");
    EXPECT_TRUE(journal.empty()) << "topics compare exactly; the empty topic calls nobody";

    // a now listens to two topics. The removal without a topic further down must drop both, which
    // leaves only C on "ordre" and nobody on "autre".
    hub->AjouteReceveur(&a, u"autre");
    hub->SupprimeReceveur(&b, u"ordre");
    hub->PublieNotification(u"ordre");
    EXPECT_EQ(journal, (std::vector<std::string>{"A", "C"}));
    hub->SupprimeReceveur(&a);
    journal.clear();
    hub->PublieNotification(u"ordre");
    hub->PublieNotification(u"autre");
    EXPECT_EQ(journal, (std::vector<std::string>{"C"}));
    hub->SupprimeReceveur(&c);
    // Removing a receiver that is no longer there, or a null one, is accepted and does nothing.
    hub->SupprimeReceveur(&c, u"absent");
    hub->SupprimeReceveur(nullptr);
}

// A receiver that removes itself from inside the call used to wait for the
// shared lock its own publication held.
class SeRetire : public ReceveurNotifications {
public:
    explicit SeRetire(GestionnaireNotifications &hub) : hub(hub) {}
    void RecoisNotification(UniChaine const &sujet) override
    {
        ++recus;
        // Removes only the topic being delivered, then registers another receiver, so the hub's
        // list changes both ways while a publication is running.
        hub.SupprimeReceveur(this, sujet);
        hub.AjouteReceveur(&ajoute, u"ajoute");
    }
    GestionnaireNotifications &hub;
    // A member, so its address stays valid until the test removes it from the hub.
    Enregistreur ajoute;
    int recus = 0;
};

TEST(GestionnaireNotifications, AReceiverMayUnregisterItselfDuringTheCall)
{
    auto hub = GestionnaireNotifications::Instance();
    SeRetire receveur(*hub);
    Enregistreur apres;
    hub->AjouteReceveur(&receveur, u"une-fois");
    hub->AjouteReceveur(&apres, u"une-fois");
    // The first publication reaches both receivers, the second only apres, and the third the
    // receiver added during the first: counts of 1, 2 and 1.
    ASSERT_TRUE(FiniAvant([&] {
        hub->PublieNotification(u"une-fois");
        hub->PublieNotification(u"une-fois");
        hub->PublieNotification(u"ajoute");
    }));
    EXPECT_EQ(receveur.recus, 1);
    EXPECT_EQ(apres.recus.load(), 2) << "the receivers after it in the copy are still called";
    EXPECT_EQ(receveur.ajoute.recus.load(), 1);
    hub->SupprimeReceveur(&apres);
    hub->SupprimeReceveur(&receveur.ajoute);
}

// A receiver that removes and destroys a later one (a window it closes)
// during the call: the removed one is no longer reached by that publication.
TEST(GestionnaireNotifications, AReceiverRemovedByAnEarlierOneIsNotCalled)
{
    auto hub = GestionnaireNotifications::Instance();
    auto victime = std::make_unique<Enregistreur>();
    struct Liberateur : ReceveurNotifications {
        void RecoisNotification(UniChaine const &sujet) override
        {
            ++recus;
            // The victim is unregistered before it is destroyed, so the hub never holds a pointer
            // to a dead object. The test guards against a later publication, when the victim is
            // already gone.
            if (*victime) {
                hub->SupprimeReceveur(victime->get(), sujet);
                victime->reset();
            }
        }
        GestionnaireNotifications *hub = nullptr;
        std::unique_ptr<Enregistreur> *victime = nullptr;
        int recus = 0;
    } liberateur;
    liberateur.hub = hub.get();
    liberateur.victime = &victime;
    Enregistreur apres;
    // Registration order matters: liberateur has to be called before the victim for the removal to
    // come in time.
    hub->AjouteReceveur(&liberateur, u"liberation");
    hub->AjouteReceveur(victime.get(), u"liberation");
    hub->AjouteReceveur(&apres, u"liberation");
    hub->PublieNotification(u"liberation");
    EXPECT_EQ(victime, nullptr);
    EXPECT_EQ(liberateur.recus, 1);
    EXPECT_EQ(apres.recus.load(), 1) << "the receivers still registered are called";
    hub->SupprimeReceveur(&liberateur);
    hub->SupprimeReceveur(&apres);
}

TEST(GestionnaireNotifications, ConcurrentPublishersAndRegistrations)
{
    auto hub = GestionnaireNotifications::Instance();
    constexpr int kEditeurs = 6;
    constexpr int kPublications = 400;
    // Registered before the threads start and removed after they end, so it must receive
    // everything, unlike volage, which comes and goes.
    Enregistreur stable;
    Enregistreur volage;
    hub->AjouteReceveur(&stable, u"concurrent");
    // Six publishers plus the registration thread: seven arrivals release them together.
    std::barrier depart(kEditeurs + 1);
    std::atomic<bool> fini{false};
    ASSERT_TRUE(FiniAvant([&] {
        std::vector<std::thread> fils;
        for (int i = 0; i < kEditeurs; ++i)
            fils.emplace_back([&] {
                depart.arrive_and_wait();
                for (int k = 0; k < kPublications; ++k)
                    hub->PublieNotification(u"concurrent");
            });
        std::thread inscriptions([&] {
            depart.arrive_and_wait();
            while (!fini.load()) {
                hub->AjouteReceveur(&volage, u"concurrent");
                hub->SupprimeReceveur(&volage);
            }
        });
        for (auto &f : fils)
            f.join();
        // Set only once the publishers are joined, so registrations keep changing during the whole
        // publication. Joining inscriptions before this line would wait forever.
        fini = true;
        inscriptions.join();
    }));
    // 6 × 400 = 2400 calls exactly. What volage receives depends on timing, so it only has an
    // upper bound.
    EXPECT_EQ(stable.recus.load(), kEditeurs * kPublications);
    EXPECT_LE(volage.recus.load(), kEditeurs * kPublications);
    EXPECT_EQ(stable.dernier, UniChaine(u"concurrent"));
    hub->SupprimeReceveur(&stable);
    // The flag is read between complete add and remove pairs, so volage is already out and this
    // call finds nothing.
    hub->SupprimeReceveur(&volage);
}

TEST(GestionnaireNotifications, FirstInstanceCallsFromManyThreadsMakeOneHub)
{
    constexpr int kFils = 8;
    std::barrier depart(kFils);
    std::vector<GestionnaireNotifications *> vus(kFils);
    std::vector<std::thread> fils;
    for (int i = 0; i < kFils; ++i)
        fils.emplace_back([&, i] {
            depart.arrive_and_wait();
            // Each thread writes its own element, so no lock is needed. The raw pointers are
            // compared, never dereferenced.
            vus[i] = GestionnaireNotifications::Instance().get();
        });
    for (auto &f : fils)
        f.join();
    for (auto *v : vus)
        EXPECT_EQ(v, vus[0]);
}

} // namespace
