#pragma once

#include <cstdint>

#include "libcorekit/strings/UniChaine.h"

namespace nbk {

// CRC-32 of ISO 3309 / IEEE 802.3 (reflected polynomial 0xEDB88320, register
// inverted before and after), the same function as zlib's: every form continues
// from a running value (0 to start), so crc32(crc32(0, A), B) is the checksum of A
// followed by B. A null pointer gives 0.
uint32_t crc32(uint32_t courant, unsigned char const *octets, uint32_t n);
// The segment of at most longueur bytes from debut. fin tells whether the segment
// reaches the end of the file. A missing file sets fin and gives 0, an empty file
// gives 0, a start at or past the end gives the running value unchanged.
uint32_t crc32(uint32_t courant, uint64_t debut, uint64_t longueur, bool &fin, UniChaine const &chemin);
// The whole file, read 2 MiB at a time; a missing or empty file gives 0.
uint32_t crc32(uint32_t courant, UniChaine const &chemin);

// a when b divides it, else a minus the remainder (of truncating division) plus b:
// the smallest multiple of b not below a, for a positive a. b must not be 0.
int32_t PlafondModulo(int32_t a, int32_t b);
int64_t PlafondModulo(int64_t a, int64_t b);

// a to the power n with 64-bit wrap-around; 1 when n is 0 or negative.
int64_t Puissance(int64_t a, int64_t n);

} // namespace nbk
