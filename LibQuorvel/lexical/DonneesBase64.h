#pragma once

// The Base64 text form in which stored documents (settings sets, personal
// dictionaries) travel to and from the online account: standard Base64 (the
// "+/" alphabet, "=" padding, no line breaks) of the document's bytes.

#include "LibQuorvel/ExportQuorvel.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "libcorekit/strings/UniChaine.h"

namespace dicoperso {

// The Base64 text of every byte the buffer holds, whatever its position.
LIBQUORVEL_EXPORT UniChaine EncodeDonneesBase64(nbk::TamponMemoire const &donnees);

// The decoded bytes, positioned at 0. A text that is not valid Base64 (a
// character outside the alphabet, a cut group, misplaced padding) gives an empty
// buffer, and false through valide when it is given.
LIBQUORVEL_EXPORT nbk::TamponMemoire DecodeDonneesBase64(UniChaine const &texte, bool *valide = nullptr);

} // namespace dicoperso
