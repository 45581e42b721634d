#pragma once

// A test over the multilingual lexical interface of the two fixture modules,
// loaded through the registry and unloaded after each test.

#include <memory>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "libparlance/constants/OptionsRechercheDico.h"
#include "libparlance/engine/RegistreModulesDeLangue.h"
#include "libparlance/lexical/InterfaceRovavoML.h"
#include "libparlance/tests/fixture/ContextePersoLexique.h"
#include "libparlance/tests/fixture/ModulesFixture.h"
#include "libparlance/types/CtrlCorrSimple.h"

namespace fixture {

class InterfaceModulesFixture : public testing::Test {
protected:
    void SetUp() override
    {
        libparlance::DechargeLib();
        // The mock context holds no linguistic settings, which the engine's
        // corrector needs: the look-ups that would analyse a phrase go without
        // a simple corrector here, as when no language module can correct.
        fabriqueAvant = CtrlCorrSimple::MetsFabrique(
            [](ContextePerso const &, eLangue) { return std::unique_ptr<CtrlCorrSimple>(); });
        EnregistreModulesFixture();
        ModuleFixtureFR().PrendsContextePerso(contexte);
        ModuleFixtureEN().PrendsContextePerso(contexte);
        interface.reset(InterfaceRovavoImpl::CreeInstance(contexte));
        ASSERT_NE(dynamic_cast<InterfaceRovavoML *>(interface.get()), nullptr);
    }
    void TearDown() override
    {
        interface.reset();
        RetireModulesFixture();
        libparlance::DechargeLib();
        CtrlCorrSimple::MetsFabrique(std::move(fabriqueAvant));
    }

    // The word number of a form of a fixture lexicon, 0 when it has none.
    uint32_t No(char16_t const *texte, eLangue langue)
    {
        rdico::TableOptionsRecherche options;
        options[rdico::NePasInclureFormesSpeciales] = 1;
        rdico::GestionnaireRechercheDico::ListeFormes trouvees;
        contexte.gestionnaire.Cherche(nbk::ChaineN(texte), options, trouvees, langue);
        for (auto const &f : trouvees)
            if (f && f->DonneChaine() == nbk::ChaineN(texte) && f->Langue() == langue)
                return f->DonneNoMot();
        return 0;
    }

    testing::NiceMock<ContextePersoLexique> contexte;
    std::unique_ptr<InterfaceRovavoImpl> interface;
    CtrlCorrSimple::Fabrique fabriqueAvant;
};

} // namespace fixture
