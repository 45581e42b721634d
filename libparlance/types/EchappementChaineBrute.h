#pragma once

// Raw dictionary text made fit for the engine's XML, in this order: an "&" that
// does not start a known HTML entity or a character reference becomes "&amp;";
// U+0007 is removed; "\<" and "\>" become "&lt;" and "&gt;"; with the first or
// the second flag, or for a one-character text, "<" and ">" become "&lt;" and
// "&gt;"; with the third flag a double quote becomes "&#34;".
// Meant for the engine's own data, whose markup it keeps: text from outside the
// engine goes through EchappeTexteExterneXML instead. The article pages reach it
// as XMLGenerateurOuvrageImpl::EchappeChaineBrute.

#include "libcorekit/strings/UniChaine.h"
#include "libparlance/ExportParlance.h"

LIBPARLANCE_EXPORT UniChaine EchappeChaineBruteXML(UniChaine const &texte, bool echappeChevrons,
                                                   bool echappeChevrons2, bool echappeGuillemets);
