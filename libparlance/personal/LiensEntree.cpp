/*
 * Keeps one process-wide set of links, filled at first with functions that ask the running engine
 * and swapped whole on request. Readers get a reference to that one object, so a later replacement
 * shows through references already handed out.
 */
#include "libparlance/personal/LiensEntree.h"

#include "libparlance/engine/LibparlanceAbs.h"
#include "libparlance/engine/RegistreModulesDeLangue.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/personal/PrefsLing.h"

namespace libparlance {

namespace {

LiensEntree &Liens()
{
    static LiensEntree liens = LiensEntreeParDefaut();
    return liens;
}

} // namespace

LiensEntree LiensEntreeParDefaut()
{
    LiensEntree liens;
    liens.arborescenceDeLangue = [](eLangue langue) -> ArborescenceGuide * {
        LibparlanceAbs *module = DonneModuleDeLangue(langue);
        return module != nullptr ? module->DonneArborescenceGuide() : nullptr;
    };
    liens.estMultilingue = [](ContextePerso const &contexte) {
        return contexte.DonnePrefsPrivees().DonneEstMultilingue();
    };
    liens.cheminModuleVisuel = [](ContextePerso const &contexte) {
        return contexte.DonnePrefsPrivees().CheminModuleVisuel();
    };
    liens.moduleVisuelDesactive = [](ContextePerso const &contexte) {
        return contexte.DonnePrefsPrivees().DesactiveModuleVisuelQuorvel();
    };
    // creeDonneesVisuel and donneesVisuel stay empty here. Calling an empty std::function throws,
    // so a user has to test them first.
    return liens;
}

void MetsLiensEntree(LiensEntree liens)
{
    Liens() = std::move(liens);
}

LiensEntree const &DonneLiensEntree()
{
    return Liens();
}

} // namespace libparlance
