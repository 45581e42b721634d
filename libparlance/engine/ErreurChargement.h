#pragma once

// The engine's load result and the table of the languages that failed to load.

#include <cstdint>
#include <iosfwd>

#include "libcorekit/foundation/ListeC.h"
#include "libcorekit/foundation/TableTriee.h"
#include "libcorekit/settings/DLocale.h"
#include "libparlance/ExportParlance.h"

namespace libparlance {

// Ordered by gravity for the report: a start reports the highest code present
// (400, then 200, then 300).
enum ErreurChargement : int32_t {
    kChargementReussi = 0,
    // The installation data check failed; no module was tried.
    kErreurVerificationDonnees = 100,
    // A module file exists but cannot be used: not loadable, an export missing,
    // another version.
    kErreurModuleInutilisable = 200,
    // A module file is absent.
    kErreurModuleAbsent = 300,
    // A module refused itself or failed its data check.
    kErreurModuleRefuse = 400,
};

// Writes the code as an integer.
LIBPARLANCE_EXPORT std::ostream &operator<<(std::ostream &flux, ErreurChargement erreur);

// For each code, the languages that failed with it, in the order they were tried;
// codes ascending.
using TableErreursChargement = nbk::TableTriee<ErreurChargement, nbk::ListeC<eLangue>>;

// Appends the language to the list of the code (the code is added when absent).
LIBPARLANCE_EXPORT void AjouteErreurChargement(TableErreursChargement &table, ErreurChargement erreur,
                                               eLangue langue);

} // namespace libparlance
