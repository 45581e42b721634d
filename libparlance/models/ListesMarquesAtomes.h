#pragma once

// The stored lists of the dictionary records: marks (usage, domain or register
// label codes) and atom numbers. Both are a VarElias count n followed by n VarElias
// values; a mark keeps the low 16 bits of its value.
//
// The readers append to the list (they do not empty it first). The count is
// outside data: one that the bytes left in the stream cannot hold (every value
// takes at least one byte) throws nbk::exceptions::ErreurDeserialisation before
// anything is read, as does a stream that ends early.

#include <cstdint>

#include "libcorekit/foundation/ListeC.h"
#include "libparlance/ExportParlance.h"

namespace nbk {
class FluxEntree;
class FluxSortie;
} // namespace nbk

LIBPARLANCE_EXPORT void LisListeMarques(nbk::FluxEntree &flux, nbk::ListeC<uint16_t> &marques);
// Writes the list; returns the position where it begins.
LIBPARLANCE_EXPORT uint64_t EcrisListeMarques(nbk::FluxSortie &flux, nbk::ListeC<uint16_t> const &marques);
LIBPARLANCE_EXPORT void LisListeNosAtomes(nbk::FluxEntree &flux, nbk::ListeC<uint32_t> &atomes);
