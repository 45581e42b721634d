#pragma once

// Text from outside the engine's data (a user's headword, search string,
// personal-dictionary word, search complement) made fit for an element or an
// attribute of the engine's XML: every "&", "<", ">", '"' and "'" becomes its
// reference, so that it can add no markup and no entity. The article pages reach
// it as XMLGenerateurOuvrageImpl::EchappeTexteExterne.

#include "libcorekit/strings/UniChaine.h"
#include "libparlance/ExportParlance.h"

#include <string>
#include <string_view>

LIBPARLANCE_EXPORT UniChaine EchappeTexteExterneXML(UniChaine const &texte);

// Appends texte to sortie with every "&", "<", ">" and '"' made a reference, and
// every "'" replaced by apostrophe unless that is empty: an apostrophe needs no
// reference inside an element or a double-quoted attribute.
LIBPARLANCE_EXPORT void AjouteEchappeXML(std::u16string &sortie, std::u16string_view texte,
                                         std::u16string_view apostrophe = {});
