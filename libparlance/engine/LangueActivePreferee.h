#pragma once

// The preferred active language of a personal context, which the engine's entry
// functions, the settings, the filters and the analysis all ask for.

#include "libcorekit/settings/DLocale.h"
#include "libparlance/ExportParlance.h"

class ContextePerso;

namespace libparlance {

// The language of the context's locale when the preferences make it active;
// else the first loaded module's language; else 0.
LIBPARLANCE_EXPORT eLangue DonneLangueActivePreferee(ContextePerso const &contexte);

} // namespace libparlance
