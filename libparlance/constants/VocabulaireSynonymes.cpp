/*
 * Turns each entry of the shared .inc list into the definition that matches the header's extern
 * declaration.
 */
#include "libparlance/constants/VocabulaireSynonymes.h"

#include "libcorekit/strings/UniChaine.h"

namespace xmlsyn {

#define GABARIT(nom, texte) UniChaine const nom(texte, -1, TagStatique{});
#define TEXTE(nom, texte) UniChaine const nom(texte, -1, TagStatique{});
#include "libparlance/constants/VocabulaireSynonymes.inc"
#undef GABARIT
#undef TEXTE

} // namespace xmlsyn
