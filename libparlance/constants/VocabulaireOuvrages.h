#pragma once

// The XML vocabulary of four smaller works: the conjugation tables, the citations and translation examples, the lexical field and the guide pages.
//
// Every constant is a UniChaine built while the library loads and read-only
// afterwards (any thread, no lock); the templates are filled with UniChaine::Format
// (%s a UniChaine pointer, %d an integer, %f a real). They are written exactly as the
// style sheet expects them, deliberate spaces and final line feeds included. The full
// list, with each text, is VocabulaireOuvrages.inc.

#include "libparlance/ExportParlance.h"

class UniChaine;

namespace xmlouv {

#define GABARIT(nom, texte) extern LIBPARLANCE_TEST_EXPORT UniChaine const nom;
#define TEXTE(nom, texte) extern LIBPARLANCE_TEST_EXPORT UniChaine const nom;
#include "libparlance/constants/VocabulaireOuvrages.inc"
#undef GABARIT
#undef TEXTE

} // namespace xmlouv

// A mood of the conjugation tables: "<mode ident=\"%s\" type=\"%s\" guide=\"%d\">"
// (identifier, type, guide article) and "</mode>\n"; the end of a tense "</temps>\n".
extern LIBPARLANCE_EXPORT UniChaine const kDebutMode;
extern LIBPARLANCE_EXPORT UniChaine const kFinMode;
extern LIBPARLANCE_EXPORT UniChaine const kFinTemps;
