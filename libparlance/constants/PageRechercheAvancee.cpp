/*
 * Turns the shared list of names and texts into UniChaine definitions, one for each entry of
 * either kind.
 */
#include "libparlance/constants/PageRechercheAvancee.h"

#include "libcorekit/strings/UniChaine.h"

namespace xmlra {

#define GABARIT(nom, texte) UniChaine const nom(texte, -1, TagStatique{});
#define TEXTE(nom, texte) UniChaine const nom(texte, -1, TagStatique{});
#include "libparlance/constants/PageRechercheAvancee.inc"
#undef GABARIT
#undef TEXTE

} // namespace xmlra
