#pragma once

// The language of a free text, as the engine's hosts and the suggestions ask for
// it.

#include "libcorekit/settings/DLocale.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/ExportParlance.h"
#include "libparlance/text/EnregistrementsIdentificationLangue.h"

class ContextePerso;

namespace libparlance {

// The language of a free text under the context's active languages (0 for an
// empty text, 3 for a text in another script).
LIBPARLANCE_EXPORT LangueIdentifiee DonneLangueIdentifiee(ContextePerso const &contexte, UniChaine const &texte);
// Whether the language identified for the text differs from the given one.
LIBPARLANCE_EXPORT bool LangueIdentifieeNeCorrespondPas(ContextePerso const &contexte, UniChaine const &texte,
                                                        eLangue langue);

} // namespace libparlance
