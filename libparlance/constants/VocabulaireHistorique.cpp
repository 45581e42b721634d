/*
 * Defines the texts that the header declares, by including the same list with macros that
 * construct each constant.
 */
#include "libparlance/constants/VocabulaireHistorique.h"

#include "libcorekit/strings/UniChaine.h"

namespace xmlhist {

#define GABARIT(nom, texte) UniChaine const nom(texte, -1, TagStatique{});
#define TEXTE(nom, texte) UniChaine const nom(texte, -1, TagStatique{});
#include "libparlance/constants/VocabulaireHistorique.inc"
#undef GABARIT
#undef TEXTE

} // namespace xmlhist
