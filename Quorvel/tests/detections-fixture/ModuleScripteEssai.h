#pragma once

// The fixture module of a language, whose analyses and rules a suite scripts
// before its tests; null when the test engine did not start.

#include "Quorvel/tests/soutien/MoteurCorrecteur.h"
#include "libparlance/entry/Libparlance.h"
#include "libparlance/engine/RegistreModulesDeLangue.h"
#include "libparlance/tests/fixture/ModulesFixture.h"

namespace essai_fixture {

inline fixture::ModuleFixture *ModuleScriptable(eLangue langue)
{
    using soutien_quorvel::MoteurCorrecteur;
    if (MoteurCorrecteur::Contexte() == nullptr || MoteurCorrecteur::CodeDemarrage() != libparlance::kChargementReussi)
        return nullptr;
    return static_cast<fixture::ModuleFixture *>(DonneModuleDeLangue(langue));
}

} // namespace essai_fixture
