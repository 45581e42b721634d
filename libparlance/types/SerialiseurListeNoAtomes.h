#pragma once

// The stored form of the entry list of a terminal node of a dictionary's prefix
// tree of atom sequences: a VarElias count n, then n VarElias entry numbers.

#include <cstdint>

#include "libcorekit/foundation/ListeC.h"
#include "libparlance/ExportParlance.h"

namespace nbk {
class FluxEntree;
class FluxSortie;
} // namespace nbk

namespace rdico {

class LIBPARLANCE_EXPORT SerialiseurListeNoAtomes {
public:
    // Writes the list; returns the position where it begins.
    static uint64_t Ecris(nbk::FluxSortie &flux, nbk::ListeC<unsigned int> const &liste);
    // Empties the list, then reads one. The count is outside data: one larger than
    // the bytes left in the stream, or a number above 32 bits, throws
    // nbk::exceptions::TableNonValide; a stream that ends early throws
    // nbk::exceptions::ErreurDeserialisation.
    static void Lis(nbk::FluxEntree &flux, nbk::ListeC<unsigned int> *liste);
};

} // namespace rdico
