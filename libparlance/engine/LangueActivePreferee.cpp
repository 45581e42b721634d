/*
 * Asks the context first and the loaded modules second, so a caller gets eLangue::Invalide only
 * when the locale's language is inactive and no module is loaded.
 */
#include "libparlance/engine/LangueActivePreferee.h"

#include <vector>

#include "libparlance/engine/LibparlanceAbs.h"
#include "libparlance/engine/RegistreModulesDeLangue.h"
#include "libparlance/engine/ContextePerso.h"

namespace libparlance {

eLangue DonneLangueActivePreferee(ContextePerso const &contexte)
{
    eLangue const langue = contexte.DonneLocale().Langue();
    if (contexte.LangueEstActive(langue))
        return langue;
    std::vector<LibparlanceAbs *> const &modules = DonneModulesDeLangueCharges();
    return modules.empty() ? eLangue::Invalide : modules.front()->DonneLangue();
}

} // namespace libparlance
