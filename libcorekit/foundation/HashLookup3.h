#pragma once

#include <cstddef>
#include <cstdint>

// Bob Jenkins' lookup3 hash functions (May 2006), with their published results.
// Bytes are combined one at a time, so the results do not depend on alignment:
// hashlittle gives lookup3's little-endian result on every machine and hashbig
// its big-endian one. An empty key gives the initial state unmixed.
extern "C" {
uint32_t hashword(uint32_t const *k, size_t length, uint32_t initval);
// *pc is the primary seed and receives the primary hash, *pb the secondary.
void hashword2(uint32_t const *k, size_t length, uint32_t *pc, uint32_t *pb);
uint32_t hashlittle(void const *key, size_t length, uint32_t initval);
void hashlittle2(void const *key, size_t length, uint32_t *pc, uint32_t *pb);
uint32_t hashbig(void const *key, size_t length, uint32_t initval);
}
