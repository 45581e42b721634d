#pragma once

// The XML vocabulary of the etymology block (origin language, etymons and their relations, foreign decomposition and inflection) and of the history work (evolution of forms, dated citations, etymological groups, derivation tree, etymological remark).
//
// Every constant is a UniChaine built while the library loads and read-only
// afterwards (any thread, no lock); the templates are filled with UniChaine::Format
// (%s a UniChaine pointer, %d an integer, %f a real). They are written exactly as the
// style sheet expects them, deliberate spaces and final line feeds included. The full
// list, with each text, is VocabulaireHistorique.inc.

#include "libparlance/ExportParlance.h"

class UniChaine;

namespace xmlhist {

#define GABARIT(nom, texte) extern LIBPARLANCE_TEST_EXPORT UniChaine const nom;
#define TEXTE(nom, texte) extern LIBPARLANCE_TEST_EXPORT UniChaine const nom;
#include "libparlance/constants/VocabulaireHistorique.inc"
#undef GABARIT
#undef TEXTE

} // namespace xmlhist
