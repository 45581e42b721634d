// The shared objects of the advanced search under concurrent first calls: one empty
// value per kind, and the criteria catalogue as a personal context sees it.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "libcorekit/foundation/OperationUnique.h"
#include "libparlance/constants/CriteresRechercheAvancee.h"
#include "libparlance/constants/ValeursVidesRechercheAvancee.h"
#include "libparlance/searchcriteria/CritereRechercheAvancee.h"
#include "libparlance/searchcriteria/DescriptionCritere.h"
#include "libparlance/tests/fixture/ContextePersoFixture.h"
#include "libparlance/tests/fixture/ModulesFixture.h"

namespace {

// A kind whose construction is slow and counted, so that concurrent first callers
// overlap with it.
struct GenreCompte {
    // The counter covers the whole program. The test that expects exactly 1 therefore needs to run
    // before any other GenreCompte is built; the test of the run-once slot builds one too and
    // keeps its own count.
    static inline std::atomic<int> constructions{0};
    GenreCompte()
    {
        ++constructions;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    int valeur = 0;
};

TEST(ValeursPartageesRechercheAvancee, OneEmptyValuePerKindForConcurrentCallers)
{
    constexpr int kNbFils = 8;
    std::vector<GenreCompte const *> vus(kNbFils);
    std::vector<std::thread> fils;
    // Each thread writes only its own element, with i captured by value, so the vector needs no
    // lock. The joins come before any element is read.
    for (int i = 0; i < kNbFils; ++i)
        fils.emplace_back([&, i] { vus[i] = &ValeurVideRechercheAvancee<GenreCompte>(); });
    for (std::thread &f : fils)
        f.join();
    EXPECT_EQ(GenreCompte::constructions.load(), 1);
    for (GenreCompte const *v : vus)
        EXPECT_EQ(v, vus[0]);
    EXPECT_EQ(vus[0]->valeur, 0);
}

TEST(ValeursPartageesRechercheAvancee, RunOnceSlotCreatesOnceForConcurrentCallers)
{
    std::atomic<int> creations{0};
    // The creator fills the unique_ptr it is handed, and Donne gives callers the bare pointer,
    // which they do not delete.
    nbk::VariableParesseuse<GenreCompte *> emplacement([&](std::unique_ptr<GenreCompte> &p) {
        ++creations;
        p = std::make_unique<GenreCompte>();
    });
    constexpr int kNbFils = 8;
    std::vector<GenreCompte *> vus(kNbFils);
    std::vector<std::thread> fils;
    for (int i = 0; i < kNbFils; ++i)
        fils.emplace_back([&, i] { vus[i] = emplacement.Donne(); });
    for (std::thread &f : fils)
        f.join();
    EXPECT_EQ(creations.load(), 1);
    for (GenreCompte *v : vus)
        EXPECT_EQ(v, vus[0]);
}

TEST(ValeursPartageesRechercheAvancee, CatalogueOfAPersonalContext)
{
    fixture::EnregistreModulesFixture();
    // The catalogues are rebuilt after the modules are registered, and again after their removal,
    // so that no later test sees criteria built with the fixture modules.
    ReconstruisCataloguesCriteresPourTests();
    ::testing::NiceMock<fixture::ContextePersoFake> contexte;
    // Comparing addresses shows that the context receives the common catalogue of its locale and
    // not a copy.
    EXPECT_EQ(&PreteDescriptionsCritere(contexte), &PreteDescriptionsCritereCommun(DLocale(DLocale::kFrancaisCanada)));
    EXPECT_EQ(PreteDescriptionsCritere(contexte, kCritereTraduction).Ident(), kCritereTraduction);
    // The criterion "X" is not in the catalogue, and it must answer false rather than fail.
    CritereSimpleRechercheAvancee const traduction(kCritereTraduction), mot(kCritereMot), inconnu(UniChaine(u"X"));
    EXPECT_TRUE(traduction.DoitChangerLangue(contexte));
    EXPECT_FALSE(mot.DoitChangerLangue(contexte));
    EXPECT_FALSE(inconnu.DoitChangerLangue(contexte));
    contexte.locale = DLocale(DLocale::kAnglaisCanada);
    // Canadian English is served by the catalogue of United States English, again the very same
    // object.
    EXPECT_EQ(&PreteDescriptionsCritere(contexte), &PreteDescriptionsCritereCommun(DLocale(DLocale::kAnglaisEtatsUnis)));
    EXPECT_TRUE(traduction.DoitChangerLangue(contexte));
    fixture::RetireModulesFixture();
    ReconstruisCataloguesCriteresPourTests();
}

} // namespace
