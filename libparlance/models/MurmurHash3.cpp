/*
 * Hashes a byte buffer to 32 bits: whole four-byte blocks are mixed into the seed, then the one to
 * three bytes left over, then the length, and a last series of shifts and multiplications spreads
 * the result.
 */
#include "libparlance/models/MurmurHash3.h"

namespace modele_langue {

namespace {

constexpr uint32_t RotationMurmur(uint32_t x, int r)
{
    return (x << r) | (x >> (32 - r));
}

} // namespace

uint32_t MurmurHash3_x86_32(void const *donnees, std::size_t longueur, uint32_t graine)
{
    auto const *octets = static_cast<unsigned char const *>(donnees);
    std::size_t const nbBlocs = longueur / 4;
    uint32_t h = graine;
    constexpr uint32_t c1 = 0xcc9e2d51u;
    constexpr uint32_t c2 = 0x1b873593u;
    for (std::size_t i = 0; i < nbBlocs; ++i) {
        unsigned char const *p = octets + 4 * i;
        // Assembled byte by byte, so the hash depends neither on the machine's byte order nor on
        // alignment: 01 02 03 04 gives 0x04030201.
        uint32_t k = uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
        k *= c1;
        k = RotationMurmur(k, 15);
        k *= c2;
        h ^= k;
        h = RotationMurmur(h, 13);
        h = h * 5 + 0xe6546b64u;
    }
    unsigned char const *queue = octets + 4 * nbBlocs;
    uint32_t k = 0;
    // Seven bytes make one block and a tail of three, which enters at case 3 and falls through.
    switch (longueur & 3) {
    case 3:
        k ^= uint32_t(queue[2]) << 16;
        [[fallthrough]];
    case 2:
        k ^= uint32_t(queue[1]) << 8;
        [[fallthrough]];
    case 1:
        k ^= uint32_t(queue[0]);
        k *= c1;
        k = RotationMurmur(k, 15);
        k *= c2;
        h ^= k;
        break;
    default:
        break;
    }
    h ^= static_cast<uint32_t>(longueur);
    h ^= h >> 16;
    h *= 0x85ebca6bu;
    h ^= h >> 13;
    h *= 0xc2b2ae35u;
    h ^= h >> 16;
    return h;
}

} // namespace modele_langue
