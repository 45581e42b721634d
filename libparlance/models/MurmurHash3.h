#pragma once

// MurmurHash3, x86 32-bit variant (Austin Appleby's public-domain algorithm),
// written here from its description: the probability cache of the n-gram model
// hashes form numbers with it.

#include <cstddef>
#include <cstdint>

#include "libparlance/ExportParlance.h"

namespace modele_langue {

LIBPARLANCE_EXPORT uint32_t MurmurHash3_x86_32(void const *donnees, std::size_t longueur, uint32_t graine);

} // namespace modele_langue
