#pragma once

// Identification of words in their context: the dictionaries side (look-ups,
// multi-word search) asks which word the corrector reads at a place of a
// sentence, instead of looking up a bare string, so that the word result it gets
// is the one the analysis chose (category, inflection, homograph). Both functions
// run a simple corrector controller of their own on the text and hand back word
// results that the caller owns. Calls from different threads share only the
// personal context, which the controller reads.

#include <cstdint>
#include <memory>
#include <vector>

#include "libparlance/ExportParlance.h"

class ContextePerso;
class InterfaceRovavo_MotResultat;
class UniChaine;
enum class eLangue : int32_t;

namespace libparlance {

// The word result of the word between debut and fin in texte (a sentence or a
// short passage), as the analysis identified it, to be deleted by the caller;
// null when the analysis gives none or no controller can be made. debut and fin
// may be adjusted by the identification. The last argument is not used.
// Exceptions of the controller reach the caller once the controller is gone.
LIBPARLANCE_EXPORT InterfaceRovavo_MotResultat *IdentifieMotDansContexte(ContextePerso const &contexte,
                                                                          UniChaine const &texte, int &debut,
                                                                          int &fin, eLangue langue,
                                                                          InterfaceRovavo_MotResultat *inutilise);

// Appends to mots the word results of texte that a multi-word search keeps, in
// text order, numbered 1, 2, 3... (their start, MetsDebut); the
// other results are destroyed. Nothing is appended when the analysis throws: the
// exception reaches the caller once every collected result and the controller
// are released.
LIBPARLANCE_EXPORT void
IdentifieMotsDansContextePourRechercheMultimot(ContextePerso const &contexte, UniChaine const &texte, eLangue langue,
                                               std::vector<std::unique_ptr<InterfaceRovavo_MotResultat>> &mots);

} // namespace libparlance
