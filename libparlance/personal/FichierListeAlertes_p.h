#pragma once

// Private to libparlance: reading the content of alert-rule list files and
// streams. Lists come from other users and from the online account, so what is
// read is capped: a larger content is refused before it is loaded.

#include <cstdint>

#include "libcorekit/foundation/TamponMemoire.h"
#include "libcorekit/strings/UniChaine.h"
#include "libcorekit/strings/UniChemin.h"

namespace nbk {
class FluxEntree;
}

namespace personnel {

// The largest list content read, in bytes: far above any list a user writes
// (a rule takes well under a kilobyte).
inline constexpr uint64_t kTailleMaxListeAlertes = uint64_t(32) * 1024 * 1024;

// The whole file. A file that cannot be opened raises
// nbk::exceptions::OuvertureEchouee; a larger one than the cap raises
// nbk::exceptions::ErreurDeserialisation before anything is read.
nbk::TamponMemoire LisContenuListeAlertes(UniChemin const &chemin);
// The whole stream from its start, with the same cap (ErreurDeserialisation).
nbk::TamponMemoire LisContenuListeAlertes(nbk::FluxEntree &flux);

// The "Nom" of the list file at chemin; empty when the file is missing, too
// large, not a JSON object or has no such string. Raises nothing.
UniChaine LisNomListeAlertes(UniChemin const &chemin);

} // namespace personnel
