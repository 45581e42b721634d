#include "libcorekit/foundation/OperationUnique.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

TEST(OperationUnique, RunsOnlyTheFirstBlockUntilReset)
{
    nbk::OperationUnique garde;
    int premier = 0, second = 0;
    garde([&] { ++premier; });
    garde([&] { ++second; });
    EXPECT_EQ(premier, 1);
    EXPECT_EQ(second, 0);
    EXPECT_TRUE(garde.EstFaite());

    garde.Reinitialise();
    EXPECT_FALSE(garde.EstFaite());
    garde([&] { ++second; });
    garde([&] { ++second; });
    EXPECT_EQ(second, 1);
}

TEST(OperationUnique, ThrowingBlockLeavesGuardNotDoneAndMutexFree)
{
    nbk::OperationUnique garde;
    EXPECT_THROW(garde([] { throw std::runtime_error("échec"); }), std::runtime_error);
    EXPECT_FALSE(garde.EstFaite());
    // Were the mutex still held, this call from the same thread would deadlock.
    int appels = 0;
    garde([&] { ++appels; });
    EXPECT_EQ(appels, 1);
    EXPECT_TRUE(garde.EstFaite());
}

TEST(OperationUnique, BlockIsReleasedWhetherItRunsOrNot)
{
    nbk::OperationUnique garde;
    auto temoin = std::make_shared<int>(0);
    std::weak_ptr<int> faible = temoin;
    garde([t = temoin] { ++*t; });
    garde([t = temoin] { ++*t; });
    EXPECT_EQ(*temoin, 1);
    temoin.reset();
    EXPECT_TRUE(faible.expired());
}

TEST(OperationUnique, ConcurrentFirstCallersWaitForTheOneRun)
{
    nbk::OperationUnique garde;
    std::atomic<int> executions{0};
    std::atomic<bool> termine{false};
    std::atomic<int> vuAvantFin{0};
    std::vector<std::thread> fils;
    for (int i = 0; i < 8; ++i) {
        fils.emplace_back([&] {
            garde([&] {
                ++executions;
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
                termine = true;
            });
            // Every caller returns only once the block has finished.
            if (!termine)
                ++vuAvantFin;
        });
    }
    for (auto &f : fils)
        f.join();
    EXPECT_EQ(executions, 1);
    EXPECT_EQ(vuAvantFin, 0);
}

TEST(OperationUnique, CopyTakesTheDoneFlag)
{
    nbk::OperationUnique faite;
    faite([] {});
    nbk::OperationUnique copie(faite);
    int appels = 0;
    copie([&] { ++appels; });
    EXPECT_EQ(appels, 0);

    nbk::OperationUnique neuve;
    nbk::OperationUnique copieNeuve(neuve);
    copieNeuve([&] { ++appels; });
    EXPECT_EQ(appels, 1);
    EXPECT_FALSE(neuve.EstFaite()); // the copy has its own state
}

struct Compteur {
    static inline int vivants = 0;
    int valeur = 42;
    Compteur() { ++vivants; }
    ~Compteur() { --vivants; }
};

TEST(VariableParesseuse, CreatesOnceOnFirstAccessAndDeletesWithHolder)
{
    {
        nbk::VariableParesseuse<Compteur *> variable;
        EXPECT_EQ(Compteur::vivants, 0);
        EXPECT_EQ(variable.DonneSiCree(), nullptr);
        Compteur *p = variable.Donne();
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->valeur, 42);
        EXPECT_EQ(variable.Donne(), p);
        EXPECT_EQ(Compteur::vivants, 1);
    }
    EXPECT_EQ(Compteur::vivants, 0);
}

TEST(VariableParesseuse, CustomCreationFunctionRunsOnce)
{
    int appels = 0;
    nbk::VariableParesseuse<int *> variable([&](std::unique_ptr<int> &p) {
        ++appels;
        p = std::make_unique<int>(7);
    });
    std::vector<std::thread> fils;
    std::atomic<int> mauvais{0};
    for (int i = 0; i < 6; ++i)
        fils.emplace_back([&] {
            if (*variable.Donne() != 7)
                ++mauvais;
        });
    for (auto &f : fils)
        f.join();
    EXPECT_EQ(appels, 1);
    EXPECT_EQ(mauvais, 0);
}

TEST(VariableParesseuse, EmptyCreationFunctionRaisesBadFunctionCall)
{
    nbk::VariableParesseuse<int *> variable{nbk::VariableParesseuse<int *>::FonctionCreation()};
    EXPECT_THROW(variable.Donne(), std::bad_function_call);
}

TEST(VariableParesseuse, ReleasedValueIsNotRebuilt)
{
    nbk::VariableParesseuse<Compteur *> avant;
    ASSERT_NE(avant.Donne(), nullptr);
    avant.Libere();
    EXPECT_EQ(Compteur::vivants, 0);
    EXPECT_EQ(avant.Donne(), nullptr);

    nbk::VariableParesseuse<Compteur *> jamaisCree;
    jamaisCree.Libere();
    EXPECT_EQ(jamaisCree.Donne(), nullptr);
    EXPECT_EQ(Compteur::vivants, 0);
}

} // namespace
