#pragma once

// The test of a quoted e-mail header: whether a text begins with a header line
// such as "De : ..." or "From: ...". The corrector uses it to leave out of the
// analysis the earlier messages that an e-mail quotes.

#include "libparlance/ExportParlance.h"

namespace nbk {
class ChaineN;
}

namespace finphrase {

// The text begins, after optional blanks, with a word of one to five letters
// that is one of the header-field names of the sentence cutter's list, followed
// by optional blanks (no line break) and a colon. Case does not count.
LIBPARLANCE_EXPORT bool EstDebutEnteteCourriel(nbk::ChaineN const &texte);

} // namespace finphrase
