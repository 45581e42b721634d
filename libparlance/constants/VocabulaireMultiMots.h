#pragma once

// The XML vocabulary of the multi-word search article (the words, synonyms,
// locutions, definitions, co-occurrences and translations that contain a group of
// typed words, with filters, sorts and options), the names of its element and list
// types, and the options that travel between its page and the engine.
//
// Every constant is a UniChaine built while the library loads and read-only
// afterwards (any thread); the templates are filled with UniChaine::Format (%s a
// UniChaine pointer, %d an integer). The full list is VocabulaireMultiMots.inc.

#include <cstdint>

#include "libcorekit/foundation/TableTriee.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/ExportParlance.h"

namespace xmlmm {

#define GABARIT(nom, texte) extern LIBPARLANCE_TEST_EXPORT UniChaine const nom;
#define TEXTE(nom, texte) extern LIBPARLANCE_TEST_EXPORT UniChaine const nom;
#include "libparlance/constants/VocabulaireMultiMots.inc"
#undef GABARIT
#undef TEXTE

// Element types: 1 "mot", 2 "synonyme", 3 "locution", 4 "locution_fautive", 5 to 7
// "definition", 8 "definition_locution_fautive", 9 "combi", 10 "traduction".
enum eTypeElementMultiMots : int32_t {};
// Element sub-types: 1 "synonyme", 2 "hyperonyme", 3 "hyponyme", 4 "antonyme", 5
// "traductionLoc", 6 "traductionCombi".
enum eSousTypeElementMultiMots : int32_t {};
// List types: 1 "mot", 2 "definition", 3 "locution", 4 "synonyme", 5 "analogie", 6
// "combi", 7 "traduction".
enum eTypeListeMultiMots : int32_t {};
// List sub-types: 1 "synonyme", 2 "hyperonyme", 3 "hyponyme", 4 "antonyme", 5 and 6
// "traduction".
enum eSousTypeListeMultiMots : int32_t {};

// The name of each kind; any other value gives an empty text.
LIBPARLANCE_TEST_EXPORT UniChaine const &CstPourTypeElement(eTypeElementMultiMots type);
LIBPARLANCE_TEST_EXPORT UniChaine const &CstPourSousTypeElement(eSousTypeElementMultiMots sousType);
LIBPARLANCE_TEST_EXPORT UniChaine const &CstPourTypeListe(eTypeListeMultiMots type);
LIBPARLANCE_TEST_EXPORT UniChaine const &CstPourSousTypeListe(eSousTypeListeMultiMots sousType);

using TableOptionsMultiMots = nbk::TableTriee<UniChaine, UniChaine>;

// The sort and order of the page options: the sort is "par pertinence", "par
// catégorie" or "alphabétique" ("par pertinence" when absent or another text); the
// order "croissant" or "decroissant" as given, else "decroissant" for relevance and
// "croissant" for the others.
struct LIBPARLANCE_TEST_EXPORT TriMultiMots {
    UniChaine tri;
    UniChaine ordre;
};
LIBPARLANCE_TEST_EXPORT TriMultiMots LisTriMultiMots(TableOptionsMultiMots const &options);

// The generator's options from the page's map: "MotsTrouves", "TypeDeResultats",
// "AfficherTrad" and the column and header options, each only when not empty.
LIBPARLANCE_TEST_EXPORT TableOptionsMultiMots CopieOptionsMultiMots(TableOptionsMultiMots const &page);

// A French summary that ends neither with "." nor with "…" gets "…" appended; an
// empty one stays empty.
LIBPARLANCE_TEST_EXPORT UniChaine TermineResumeFrancais(UniChaine resume);

} // namespace xmlmm
