// The switches the corrector tests set on the fixture language modules: a
// module that cannot correct, the record of data-file refreshes, and the
// scripted neural corrector.

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <utility>
#include <string>
#include <thread>
#include <vector>

#include "libparlance/entry/Libparlance.h"
#include "libparlance/engine/RegistreModulesDeLangue.h"
#include "libparlance/tests/fixture/ContextePersoLexique.h"
#include "libparlance/tests/fixture/ModulesFixture.h"

namespace {

using namespace std::chrono_literals;

// Registers the in-process modules for one test and puts their switches back.
class ModulesCorrecteur : public ::testing::Test {
protected:
    ModulesCorrecteur()
    {
        libparlance::DechargeLib();
        fixture::EnregistreModulesFixture();
    }
    ~ModulesCorrecteur() override
    {
        for (fixture::ModuleFixture *m : {&fixture::ModuleFixtureFR(), &fixture::ModuleFixtureEN()}) {
            m->refuseCorrection = false;
            m->codeRefus.reset();
            m->avecServiceSegments = false;
            m->serviceSegments.propositions.clear();
            m->serviceSegments.RazDemandes();
            m->RazRecharges();
        }
        fixture::RetireModulesFixture();
        libparlance::DechargeLib();
    }

    ::testing::NiceMock<fixture::ContextePersoLexique> perso;
};

TEST_F(ModulesCorrecteur, AModuleThatCannotCorrectIsListedUnderItsCode)
{
    struct Cas {
        bool refuseFR;
        bool refuseEN;
        std::optional<libparlance::ErreurChargement> codeEN;
        bool attendu;
        std::vector<std::pair<libparlance::ErreurChargement, std::vector<eLangue>>> erreurs;
    };
    Cas const cas[] = {
        {false, false, std::nullopt, true, {}},
        // The code the registry preset stays when the module names none.
        {false, true, std::nullopt, true, {{libparlance::kErreurModuleRefuse, {eLangue::Anglais}}}},
        {false, true, libparlance::kErreurModuleInutilisable, true,
         {{libparlance::kErreurModuleInutilisable, {eLangue::Anglais}}}},
        {true, true, std::nullopt, false, {{libparlance::kErreurModuleRefuse, {eLangue::Francais, eLangue::Anglais}}}},
    };
    for (Cas const &c : cas) {
        fixture::ModuleFixtureFR().refuseCorrection = c.refuseFR;
        fixture::ModuleFixtureEN().refuseCorrection = c.refuseEN;
        fixture::ModuleFixtureEN().codeRefus = c.codeEN;
        libparlance::TableErreursChargement erreurs;
        EXPECT_EQ(VerifieModulesDeLangue(perso, &erreurs), c.attendu);
        std::vector<std::pair<libparlance::ErreurChargement, std::vector<eLangue>>> lues;
        for (auto const &entree : erreurs) {
            std::vector<eLangue> langues;
            for (eLangue const l : entree.second)
                langues.push_back(l);
            lues.emplace_back(entree.first, langues);
        }
        EXPECT_EQ(lues, c.erreurs) << c.refuseFR << c.refuseEN;
    }
}

TEST_F(ModulesCorrecteur, RefreshesOfTheDataFilesAreRecordedByLanguage)
{
    EXPECT_EQ(fixture::MasqueRecharges(), 0u);
    libparlance::RechargeFichiersSurDisque(4);
    ASSERT_TRUE(fixture::ModuleFixtureEN().AttendsRecharges(1, 10s));
    EXPECT_EQ(fixture::MasqueRecharges(), 4u);
    EXPECT_EQ(fixture::ModuleFixtureFR().NbRecharges(), 0);
    libparlance::RechargeFichiersSurDisque(6);
    ASSERT_TRUE(fixture::ModuleFixtureFR().AttendsRecharges(1, 10s));
    ASSERT_TRUE(fixture::ModuleFixtureEN().AttendsRecharges(2, 10s));
    EXPECT_EQ(fixture::MasqueRecharges(), 6u);
    // A wait for a refresh that does not come ends with the delay.
    EXPECT_FALSE(fixture::ModuleFixtureFR().AttendsRecharges(2, 10ms));
}

TEST_F(ModulesCorrecteur, TheNeuralCorrectorIsGivenOnlyWhenSwitchedOn)
{
    fixture::ModuleFixture &fr = fixture::ModuleFixtureFR();
    EXPECT_EQ(fr.DonneServiceSegments(), nullptr);
    fr.avecServiceSegments = true;
    ServiceSegments *service = DonneModuleDeLangue(eLangue::Francais)->DonneServiceSegments();
    ASSERT_EQ(service, &fr.serviceSegments);
    EXPECT_EQ(DonneModuleDeLangue(eLangue::Anglais)->DonneServiceSegments(), nullptr);

    fr.serviceSegments.propositions[u"Il mange des pomme."] = {{14, 19, u"pommes"}, {0, 2, u"Elle"}};
    // Asked from several workers at once, every text is recorded.
    std::vector<std::thread> fils;
    for (int i = 0; i < 4; ++i)
        fils.emplace_back([service] {
            for (int j = 0; j < 50; ++j)
                service->DonnePropositions(nbk::ChaineN(u"Autre texte."));
        });
    auto const propositions = service->DonnePropositions(nbk::ChaineN(u"Il mange des pomme."));
    for (std::thread &f : fils)
        f.join();
    ASSERT_EQ(propositions.Taille(), 2u);
    EXPECT_EQ(propositions[0].Debut(), 14);
    EXPECT_EQ(propositions[0].Fin(), 19);
    EXPECT_EQ(propositions[0].Chaine(), nbk::ChaineN(u"pommes"));
    EXPECT_EQ(propositions[1].Debut(), 0);
    EXPECT_EQ(fr.serviceSegments.Demandes().size(), 201u);
    EXPECT_TRUE(service->DonnePropositions(nbk::ChaineN(u"Autre texte.")).EstVide());
}

} // namespace
