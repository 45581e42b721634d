#pragma once

// The engine's localisation domains. The engine's catalogues are resources of
// the library, registered when it loads: "Ling" (its messages) and "LingL" (its
// linguistic messages). Each loaded language module carries its own, the domain
// "Ling" + the upper-case ISO code ("LingFR", "LingEN"), under the prefix
// ":/fichiers/Libparlance" + that code's first letter in upper case and last in
// lower case (":/fichiers/LibparlanceFr").
//
// A host registers the engine's domains before InitLib, the modules' after it.

#include <string>
#include <utility>
#include <vector>

#include "libparlance/ExportParlance.h"

class ContexteLocalisation;

// Adds "Ling" (":/fichiers/Libparlance_") and "LingL" (":/fichiers/Libparlance_ling_").
LIBPARLANCE_EXPORT void InitLocaleLibparlance(ContexteLocalisation &contexte);
// Adds the domain of each loaded module, in load order; none before InitLib.
LIBPARLANCE_EXPORT void InitLocaleLingML(ContexteLocalisation &contexte);

namespace libparlance {

// (domain, resource prefix) of each loaded module, in load order.
LIBPARLANCE_EXPORT std::vector<std::pair<std::string, std::string>> DonneCheminsDossiersTraductionModulesDeLangue();

} // namespace libparlance
