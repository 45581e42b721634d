#pragma once

// The hash functor of the tables keyed by nbk::ChaineN: the text's own hash.
// Kept out of ChaineN.h so that the many files that only hold texts do not
// depend on the hash tables' header.

#include <cstdint>

#include "libcorekit/foundation/FonctionDeHache.h"
#include "libcorekit/strings/ChaineN.h"

namespace nbk {

template <>
struct FonctionDeHache<ChaineN> {
    uint64_t operator()(ChaineN const &texte) const { return texte.hash(); }
};

} // namespace nbk
