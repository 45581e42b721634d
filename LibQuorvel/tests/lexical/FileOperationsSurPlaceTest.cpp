// The in-place queue: every block runs on the submitting thread before the
// call returns, in order, and an empty block or a throwing one reaches the
// submitter.

#include <chrono>
#include <functional>
#include <stdexcept>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "LibQuorvel/lexical/FileOperationsSurPlace.h"

namespace {

TEST(FileOperationsSurPlace, LesBlocsTournentSurLeFilAppelantAvantLeRetour)
{
    FileOperationsSurPlace file;
    std::thread::id const appelant = std::this_thread::get_id();
    std::vector<int> ordre;
    file.LanceBlocOperation([&] {
        EXPECT_EQ(std::this_thread::get_id(), appelant);
        ordre.push_back(1);
    });
    file.LanceBlocOperationSync([&] {
        EXPECT_EQ(std::this_thread::get_id(), appelant);
        ordre.push_back(2);
    });
    // A block that submits another: the inner one runs inside the outer one.
    file.LanceBlocOperation([&] {
        ordre.push_back(3);
        file.LanceBlocOperationSync([&] { ordre.push_back(4); });
        ordre.push_back(5);
    });
    EXPECT_EQ(ordre, (std::vector<int>{1, 2, 3, 4, 5}));
}

TEST(FileOperationsSurPlace, NFoisDonneLesIndicesDansLOrdre)
{
    FileOperationsSurPlace file;
    std::vector<uint64_t> indices;
    file.LanceBlocOperationNFois(3, [&](uint64_t i) { indices.push_back(i); });
    EXPECT_EQ(indices, (std::vector<uint64_t>{0, 1, 2}));
    indices.clear();
    file.LanceBlocOperationNFois(0, [&](uint64_t i) { indices.push_back(i); });
    EXPECT_TRUE(indices.empty());
    // Nothing to call, so an empty block is no error with no index.
    EXPECT_NO_THROW(file.LanceBlocOperationNFois(0, {}));
}

TEST(FileOperationsSurPlace, BlocVideEtExceptionRemontentAuSoumetteur)
{
    FileOperationsSurPlace file;
    EXPECT_THROW(file.LanceBlocOperation({}), std::bad_function_call);
    EXPECT_THROW(file.LanceBlocOperationSync({}), std::bad_function_call);
    EXPECT_THROW(file.LanceBlocOperationApresTemps(0.0, {}), std::bad_function_call);
    EXPECT_THROW(file.LanceBlocOperationNFois(2, {}), std::bad_function_call);

    std::vector<uint64_t> indices;
    EXPECT_THROW(file.LanceBlocOperationNFois(5,
                                              [&](uint64_t i) {
                                                  indices.push_back(i);
                                                  if (i == 1)
                                                      throw std::runtime_error("arrêt");
                                              }),
                 std::runtime_error);
    EXPECT_EQ(indices, (std::vector<uint64_t>{0, 1})) << "no index after the one that threw";
}

TEST(FileOperationsSurPlace, LeDelaiCompteEnSecondesEntieres)
{
    using Horloge = std::chrono::steady_clock;
    FileOperationsSurPlace file;
    std::thread::id const appelant = std::this_thread::get_id();
    struct Cas {
        double secondes;
        std::chrono::milliseconds auMoins;
        std::chrono::milliseconds auPlus;
    };
    for (Cas const cas : {Cas{0.5, std::chrono::milliseconds(0), std::chrono::milliseconds(400)},
                          Cas{-3.0, std::chrono::milliseconds(0), std::chrono::milliseconds(400)},
                          Cas{1.9, std::chrono::milliseconds(1000), std::chrono::milliseconds(1800)}}) {
        SCOPED_TRACE(cas.secondes);
        bool appele = false;
        Horloge::time_point const debut = Horloge::now();
        file.LanceBlocOperationApresTemps(cas.secondes, [&] {
            EXPECT_EQ(std::this_thread::get_id(), appelant);
            appele = true;
        });
        auto const ecoule = std::chrono::duration_cast<std::chrono::milliseconds>(Horloge::now() - debut);
        EXPECT_TRUE(appele);
        EXPECT_GE(ecoule, cas.auMoins);
        EXPECT_LE(ecoule, cas.auPlus);
    }
}

TEST(FileOperationsSurPlace, CopiesIndependantes)
{
    auto *premiere = new FileOperationsSurPlace;
    FileOperationsSurPlace copie(*premiere);
    FileOperationsSurPlace deplacee(std::move(*premiere));
    delete premiere;
    EXPECT_EQ(copie.DonneRepartiteur(), nullptr);
    EXPECT_EQ(deplacee.DonneRepartiteur(), nullptr);
    int n = 0;
    copie.LanceBlocOperation([&] { ++n; });
    deplacee.LanceBlocOperationSync([&] { ++n; });
    copie = deplacee;
    EXPECT_EQ(n, 2);
}

} // namespace
