#pragma once

// The log texts of settings lists, as the corrector and its hosts write them
// when settings change.

#include <string>

#include "LibQuorvel/ExportQuorvel.h"
#include "LibQuorvel/settings/ValeursReglages.h"

namespace correcteur::async {

// "key: value" in UTF-8, without a line end: a boolean as "vrai" or "faux", a
// list of texts as "[« a », « b »]", a list of flagged texts as "[« a »: vrai]".
// Lone surrogates become U+FFFD; other characters, line feeds and quotes
// included, are written as they are. A value left without an alternative raises
// std::bad_variant_access.
LIBQUORVEL_EXPORT std::string DonneTracePaireCleValeurReglage(PaireReglage const &reglage);

// Each setting's text followed by "\n", in list order; empty for an empty list.
LIBQUORVEL_EXPORT std::string DonneTraceListeReglages(ValeursReglages const &reglages);

} // namespace correcteur::async
