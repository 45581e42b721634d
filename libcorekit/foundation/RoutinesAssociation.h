#pragma once

#include <cstddef>
#include <cstdint>

namespace nbk {
class ChaineN;
}

// Look-ups in tables of nbk::ChaineN.
// The element at an index (no bounds test: the caller's tables are constant).
nbk::ChaineN const &ChnAssoc(nbk::ChaineN const *tableau, int index);
// The index of the first of the first n elements equal to the key, or -1.
int ValAssoc(nbk::ChaineN const *tableau, int n, nbk::ChaineN const &cle);
// In a table ended by an empty string, the index of the first element of that
// length equal to the first longueur characters of texte, or -1.
int ValAssocLg(nbk::ChaineN const *tableau, nbk::ChaineN const &texte, std::size_t longueur);

// Bit fields, bits numbered from the most significant bit of the first byte.
// Copies count bits from source (from bit debutSource) into destination (from bit
// debutDestination); other destination bits stay. Nothing for count <= 0.
void CopieBitsDansMots(unsigned char const *source, int64_t debutSource, unsigned char *destination,
                       int64_t debutDestination, int64_t count);

// Reads an n-bit field (1 to 32) at *position and moves the position past it.
// Big-endian: the array is a most-significant-first bit stream. Otherwise the
// array is a sequence of little-endian 32-bit words whose bits are numbered from
// each word's most significant bit. Only the bytes that hold the field are read.
uint32_t DonneBitsDansMots(unsigned char const *octets, uint64_t *position, unsigned int n, bool grandBoutiste);
