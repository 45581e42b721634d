#pragma once

// The one escaper of every attribute value the advanced-search page writes.
// Labels, identifiers and phonetics come from the dictionaries, the modules,
// the catalogues and the user's own query: none of them may close the
// attribute, open an element or leave a character the XML parser refuses.
//
// Kept: the character and entity references the engine's data already carries
// (the page transformation knows the HTML entities), so that a label escaped
// at its source is not escaped twice. Escaped: any other "&", every "<", ">"
// and double quote. Dropped: the characters XML 1.0 does not allow (controls
// but tab, line feed and carriage return; U+FFFE, U+FFFF; a lone surrogate).

#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/ExportParlance.h"

LIBPARLANCE_EXPORT UniChaine EchappeAttributRA(UniChaine const &texte);
LIBPARLANCE_EXPORT UniChaine EchappeAttributRA(nbk::ChaineN const &texte);
