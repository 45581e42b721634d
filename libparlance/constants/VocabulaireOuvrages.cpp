/*
 * Defines the constants that the header declares, by reading the same .inc list with macros that
 * expand to definitions: an entry added there is declared and defined together.
 */
#include "libparlance/constants/VocabulaireOuvrages.h"

#include "libcorekit/strings/UniChaine.h"

namespace xmlouv {

#define GABARIT(nom, texte) UniChaine const nom(texte, -1, TagStatique{});
#define TEXTE(nom, texte) UniChaine const nom(texte, -1, TagStatique{});
#include "libparlance/constants/VocabulaireOuvrages.inc"
#undef GABARIT
#undef TEXTE

} // namespace xmlouv

UniChaine const kDebutMode(u"<mode ident=\"%s\" type=\"%s\" guide=\"%d\">", -1, TagStatique{});
UniChaine const kFinMode(u"</mode>\n", -1, TagStatique{});
UniChaine const kFinTemps(u"</temps>\n", -1, TagStatique{});
