#pragma once

// Where the modules list learns the state of the language modules: whether a
// module is installed, the version it declares, the engine's version and the
// table of engine load errors kept by the application object. The product
// form asks the engine and the application object; tests install a fake.

#include <memory>

#include "libcorekit/platform/InfoVersion.h"
#include "libcorekit/settings/DLocale.h"
#include "libparlance/engine/ErreurChargement.h"

class SourceEtatModules {
public:
    virtual ~SourceEtatModules();

    virtual bool EstInstallay(eLangue langue) const = 0;
    // {0, 0, 0} when the module declares none.
    virtual _typVersion DonneVersionModule(eLangue langue) const = 0;
    virtual _typVersion DonneVersionMoteur() const = 0;
    // A copy of the table; empty before the engine has started.
    virtual libparlance::TableErreursChargement DonneErreursChargement() const = 0;
};

// The installed source: the product form unless a test replaced it.
SourceEtatModules const &DonneSourceEtatModules();
// Replaces the source; null puts the product form back. Returns the previous
// replacement, if any.
std::unique_ptr<SourceEtatModules> RemplaceSourceEtatModules(std::unique_ptr<SourceEtatModules> source);
