/*
 * Answers questions about language modules through one shared source: the product form, which
 * forwards to the engine and the application object, or a replacement held in a static slot. The
 * slot is looked up at each call, so a replacement is seen by the next caller, while a reference
 * taken earlier still points to the former source.
 */
#include "Quorvel/shell-windows/SourceEtatModules.h"

#include "Quorvel/application-core/Appli.h"
#include "libparlance/entry/Libparlance.h"
#include "libparlance/engine/RegistreModulesDeLangue.h"

SourceEtatModules::~SourceEtatModules() = default;

namespace {

// The engine answers for the modules; the application object keeps the load
// errors of the engine's start.
class SourceEtatModulesProduit : public SourceEtatModules {
public:
    bool EstInstallay(eLangue langue) const override { return libparlance::LibparlanceEstInstallay(langue); }
    _typVersion DonneVersionModule(eLangue langue) const override
    {
        return libparlance::VersionModuleLangue(langue);
    }
    _typVersion DonneVersionMoteur() const override { return libparlance::VersionLibparlance(); }
    libparlance::TableErreursChargement DonneErreursChargement() const override;
};

libparlance::TableErreursChargement SourceEtatModulesProduit::DonneErreursChargement() const
{
    // Before the application object exists (or after it is gone) the engine has
    // reported nothing.
    if (Appli const *appli = Appli::Instance())
        return appli->DonneErreursChargement();
    return libparlance::TableErreursChargement();
}

std::unique_ptr<SourceEtatModules> &RemplacementSourceEtatModules()
{
    static std::unique_ptr<SourceEtatModules> remplacement;
    return remplacement;
}

} // namespace

SourceEtatModules const &DonneSourceEtatModules()
{
    // Built on the first call and kept afterwards, even while a replacement is in use, so
    // references to it outlive any swap.
    static SourceEtatModulesProduit const produit;
    std::unique_ptr<SourceEtatModules> const &remplacement = RemplacementSourceEtatModules();
    if (remplacement)
        return *remplacement;
    return produit;
}

std::unique_ptr<SourceEtatModules> RemplaceSourceEtatModules(std::unique_ptr<SourceEtatModules> source)
{
    // Ownership of the former replacement passes to the caller: dropping the result destroys that
    // object, and references to it with it.
    std::unique_ptr<SourceEtatModules> ancien = std::move(RemplacementSourceEtatModules());
    RemplacementSourceEtatModules() = std::move(source);
    return ancien;
}
