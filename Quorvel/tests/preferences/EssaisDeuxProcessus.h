#pragma once

// The preferences tests that start a second process (the fake component as
// the configuration program or the connector agent): the program-link tests'
// private environment (both hives, the channel's runtime folder, temporary
// installations), then the preferences tests' fresh store and settings-sets
// controller inside it.

#include "Quorvel/preferences/CtrlJeuxDeReglages.h"
#include "Quorvel/preferences/PrefsQt.h"
#include "Quorvel/tests/preferences/EssaisPreferences.h"
#include "libappcore/tests/connector/SoutienComposant.h"

namespace essais_preferences {

class EssaiDeuxProcessus : public soutien::EnvironnementComposant {
protected:
    void SetUp() override
    {
        soutien::EnvironnementComposant::SetUp();
        PrepareEssaiPreferences();
        PrefsQt::Cree(ContexteEssais());
        CtrlJeuxDeReglages::Cree(ContexteEssais());
    }
    void TearDown() override
    {
        TermineEssaiPreferences();
        soutien::EnvironnementComposant::TearDown();
    }
};

} // namespace essais_preferences
