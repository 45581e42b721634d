#pragma once

// Regional written forms inside a stored text. A text may hold, in a
// "graphie_region" element, one written form per region or spelling system (child
// elements "trad", "rect", "canada", "usa", "uk", "oxford"); ChoisisGraphiesSelonRegion
// keeps the one that suits the user and drops the others, leaving the rest of the
// text as it stands.

#include "libparlance/ExportParlance.h"

class UniChaine;
namespace nbk {
class ChaineN;
}

namespace balisesRegions {

// Before parsing, "\<" becomes "&lt;", "\>" becomes "&gt;" and a thin space (U+2009)
// "<nnbsp/>". Inside a block, the variant whose tag equals the region is kept
// (parOrigine false), or the one marked "est_orig" (parOrigine true); with an empty
// region and parOrigine false, the block's first variant. A block with no matching
// variant gives nothing. Other tags are copied as written, texts outside blocks too.
// Malformed markup is taken as the tolerant reader hands it out; nothing throws.
LIBPARLANCE_EXPORT UniChaine ChoisisGraphiesSelonRegion(UniChaine const &texte, nbk::ChaineN const &region,
                                                        bool parOrigine);

} // namespace balisesRegions
