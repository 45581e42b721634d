#pragma once

// The XML vocabulary of the definitions article and of its converter: the body, the
// levels of senses, locutions, remarks, proper nouns, maps, illustrations,
// translations of examples, inflections, pronunciations, phonetic legends, variants
// and frequencies, the notes of personal alerts and the world-heritage entries.
//
// Every constant is a UniChaine built while the library loads and read-only
// afterwards (any thread, no lock); the templates are filled with UniChaine::Format
// (%s a UniChaine pointer, %d and %u an integer). They are written exactly as the
// style sheet expects them, deliberate double spaces and final line feeds included.
// The full list, with each text, is VocabulaireDefinitions.inc.

#include "libparlance/ExportParlance.h"

class UniChaine;

namespace xmldef {

#define GABARIT(nom, texte) extern LIBPARLANCE_TEST_EXPORT UniChaine const nom;
#define TEXTE(nom, texte) extern LIBPARLANCE_TEST_EXPORT UniChaine const nom;
#include "libparlance/constants/VocabulaireDefinitions.inc"
#undef GABARIT
#undef TEXTE

// A single definition that holds "</i>" and starts with one of these determiners
// (tried in this order) gives, as a map's label, the text between the determiner
// and "</i>": "Le <i>", "L’<i>", "Les <i>", "La <i>".
inline constexpr int kNbDeterminantsItaliques = 4;
extern LIBPARLANCE_TEST_EXPORT UniChaine const kDeterminantsItaliques[kNbDeterminantsItaliques];
// Sought in this order in a map's label to prepare its title: "de ", "d’", "des ",
// "du ", "de la ".
inline constexpr int kNbPrepositionsCarte = 5;
extern LIBPARLANCE_TEST_EXPORT UniChaine const kPrepositionsCarte[kNbPrepositionsCarte];
// Labels of senses, used when translations of senses are merged into equivalents:
// "Courant", "Moderne", "Absolument", "Figuré", "Par analogie", "Par extension",
// "Spécialement".
inline constexpr int kNbEtiquettesSens = 7;
extern LIBPARLANCE_TEST_EXPORT UniChaine const kEtiquettesSens[kNbEtiquettesSens];

} // namespace xmldef
