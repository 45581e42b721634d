#pragma once

// Small linguistic questions about a string (namespace chaineling): here, the
// values of a geographic position written in degrees, minutes and seconds. No
// state; any thread.

#include <cstdint>

#include "libcorekit/foundation/ListeT.h"
#include "libcorekit/strings/ChaineN.h"
#include "libparlance/ExportParlance.h"

namespace chaineling {

// The degrees, minutes and seconds written in texte, in that order, each -1 when
// absent; an empty list for an empty text. Read from the left: a run of one to
// three ASCII digits followed, directly or after exactly one blank (U+0020,
// U+00A0, U+1680, U+2000 to U+200A, U+202F, U+205F, U+3000), by a mark sets the
// slot of the mark, and reading goes on after the mark: U+00B0 the degrees;
// U+0027, U+0060, U+00B4, U+2018, U+2032, and U+2019 not followed by another
// U+2019, the minutes; U+0022, U+201C, U+201D, U+2033 and the pair U+2019 U+2019
// the seconds. A later group replaces an earlier one of the same slot. Anywhere
// else reading moves on by one unit: of four digits or more before a mark only
// the last three count ("1234°" gives 234 degrees), and a number two blanks away
// from its mark sets nothing. No failure.
LIBPARLANCE_EXPORT nbk::ListeT<int64_t> DonneValeursPosGeo(nbk::ChaineN texte);

} // namespace chaineling
