#pragma once

// Text from outside the engine's data (a user's headword, search string,
// personal-dictionary word, search complement) made fit for an element or an
// attribute of the engine's XML: every "&", "<", ">", '"' and "'" becomes its
// reference, so that it can add no markup and no entity. The article pages reach
// it as XMLGenerateurOuvrageImpl::EchappeTexteExterne.

#include "libcorekit/strings/UniChaine.h"
#include "libparlance/ExportParlance.h"

LIBPARLANCE_EXPORT UniChaine EchappeTexteExterneXML(UniChaine const &texte);
