#pragma once

// The spelling variants written in a combination's text, and the marks around
// its marked parts. A segment between two "◊" (U+25CA) holds alternatives
// separated by "÷" (U+00F7), one per spelling variant of the other language's
// guide, in the order of its variant list: French combinations follow the
// English variants ("canada", "usa", "uk", "oxford"), English combinations the
// French ones ("trad", "rect").

#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/ExportParlance.h"

namespace combi {

inline constexpr int kNbVariantesFrancaises = 2;
inline constexpr int kNbVariantesAnglaises = 4;
extern LIBPARLANCE_EXPORT nbk::ChaineN const kVariantesFrancaises[kNbVariantesFrancaises]; // "trad", "rect"
extern LIBPARLANCE_EXPORT nbk::ChaineN const kVariantesAnglaises[kNbVariantesAnglaises]; // "canada", "usa", "uk", "oxford"
extern LIBPARLANCE_EXPORT nbk::ChaineN const kDebutPartieMarquee; // "<v>"
extern LIBPARLANCE_EXPORT nbk::ChaineN const kFinPartieMarquee;   // "</v>"
inline constexpr char16_t kMarqueVariantes = u'\u25CA';
inline constexpr char16_t kSeparateurVariantes = u'\u00F7';

// Replaces each variant segment of a combination text of the language (1
// French, 2 English) by the alternative of the variant chosen in the other
// language's guide (exact comparison), or by the first alternative when that
// variant is unknown or the segment has fewer alternatives. A "◊" without its
// pair stays as written.
LIBPARLANCE_EXPORT UniChaine ChoisisVariantes(UniChaine const &texte, int langueCombi,
                                              nbk::ChaineN const &varianteChoisie);

} // namespace combi
