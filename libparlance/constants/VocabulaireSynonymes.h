#pragma once

// The XML vocabulary of the synonyms and antonyms articles: the window contexts, the levels with their lines, senses and synonyms, the second level, the super-senses and the see-also words, and the separators used when levels are merged.
//
// Every constant is a UniChaine built while the library loads and read-only
// afterwards (any thread, no lock); the templates are filled with UniChaine::Format
// (%s a UniChaine pointer, %d an integer, %f a real). They are written exactly as the
// style sheet expects them, deliberate spaces and final line feeds included. The full
// list, with each text, is VocabulaireSynonymes.inc.

#include "libparlance/ExportParlance.h"

class UniChaine;

namespace xmlsyn {

#define GABARIT(nom, texte) extern LIBPARLANCE_TEST_EXPORT UniChaine const nom;
#define TEXTE(nom, texte) extern LIBPARLANCE_TEST_EXPORT UniChaine const nom;
#include "libparlance/constants/VocabulaireSynonymes.inc"
#undef GABARIT
#undef TEXTE

} // namespace xmlsyn
