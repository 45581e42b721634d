/*
 * Computes 32-bit hashes of word arrays and byte strings on three running words, a, b and c. The
 * entry points seed them from the length and the caller's seed, then HashMots or HashOctets adds
 * the key twelve bytes at a time, with Mix between blocks and Final after the last. The result is
 * c; the two-result forms also give b. Changing a constant, a rotation or the order of the steps
 * changes the hashes.
 */
#include "libcorekit/foundation/HashLookup3.h"

namespace {

// k must stay between 1 and 31: at 0 the right shift would be by 32, which is undefined. The
// callers here pass 4 to 25.
inline uint32_t Rot(uint32_t x, int k)
{
    return (x << k) | (x >> (32 - k));
}

inline void Mix(uint32_t &a, uint32_t &b, uint32_t &c)
{
    a -= c; a ^= Rot(c, 4);  c += b;
    b -= a; b ^= Rot(a, 6);  a += c;
    c -= b; c ^= Rot(b, 8);  b += a;
    a -= c; a ^= Rot(c, 16); c += b;
    b -= a; b ^= Rot(a, 19); a += c;
    c -= b; c ^= Rot(b, 4);  b += a;
}

inline void Final(uint32_t &a, uint32_t &b, uint32_t &c)
{
    c ^= b; c -= Rot(b, 14);
    a ^= c; a -= Rot(c, 11);
    b ^= a; b -= Rot(a, 25);
    c ^= b; c -= Rot(b, 16);
    a ^= c; a -= Rot(c, 4);
    b ^= a; b -= Rot(a, 14);
    c ^= b; c -= Rot(b, 24);
}

// Hashes words; returns false (state unmixed) for an empty key.
bool HashMots(uint32_t const *k, size_t length, uint32_t &a, uint32_t &b, uint32_t &c)
{
    // The test is strict so that the last one to three words stay for the switch and get Final
    // instead of Mix: 6 words make one Mix round, then case 3.
    while (length > 3) {
        a += k[0];
        b += k[1];
        c += k[2];
        Mix(a, b, c);
        length -= 3;
        k += 3;
    }
    switch (length) {
    case 3:
        c += k[2];
        [[fallthrough]];
    case 2:
        b += k[1];
        [[fallthrough]];
    case 1:
        a += k[0];
        Final(a, b, c);
        return true;
    default:
        return false;
    }
}

inline uint32_t Petit(unsigned char const *k)
{
    return uint32_t(k[0]) | (uint32_t(k[1]) << 8) | (uint32_t(k[2]) << 16) | (uint32_t(k[3]) << 24);
}

inline uint32_t Grand(unsigned char const *k)
{
    return (uint32_t(k[0]) << 24) | (uint32_t(k[1]) << 16) | (uint32_t(k[2]) << 8) | uint32_t(k[3]);
}

// The byte form: words of the key in the chosen order, the last 1 to 12 bytes
// placed in the three words as lookup3 places them. False for an empty key.
template <bool GrandBoutiste>
bool HashOctets(unsigned char const *k, size_t length, uint32_t &a, uint32_t &b, uint32_t &c)
{
    auto mot = [](unsigned char const *p) { return GrandBoutiste ? Grand(p) : Petit(p); };
    while (length > 12) {
        a += mot(k);
        b += mot(k + 4);
        c += mot(k + 8);
        Mix(a, b, c);
        length -= 12;
        k += 12;
    }
    if (length == 0)
        return false;
    // The tail, zero-padded to 12 bytes, read as three words.
    unsigned char reste[12] = {};
    for (size_t i = 0; i < length; ++i)
        reste[i] = k[i];
    // One leftover byte 0x61 adds 0x61 to a in little-endian order and 0x61000000 in big-endian
    // order.
    a += mot(reste);
    if (length > 4)
        b += mot(reste + 4);
    if (length > 8)
        c += mot(reste + 8);
    Final(a, b, c);
    return true;
}

} // namespace

extern "C" {

uint32_t hashword(uint32_t const *k, size_t length, uint32_t initval)
{
    uint32_t a, b, c;
    // length counts words here, and the shift turns it into bytes, so the seed equals that of
    // hashlittle for the same data.
    a = b = c = 0xdeadbeef + (static_cast<uint32_t>(length) << 2) + initval;
    HashMots(k, length, a, b, c);
    return c;
}

void hashword2(uint32_t const *k, size_t length, uint32_t *pc, uint32_t *pb)
{
    uint32_t a, b, c;
    a = b = c = 0xdeadbeef + static_cast<uint32_t>(length << 2) + *pc;
    // With *pb at 0, *pc ends as the result of hashword for the same initial value.
    c += *pb;
    HashMots(k, length, a, b, c);
    *pc = c;
    *pb = b;
}

uint32_t hashlittle(void const *key, size_t length, uint32_t initval)
{
    uint32_t a, b, c;
    a = b = c = 0xdeadbeef + static_cast<uint32_t>(length) + initval;
    HashOctets<false>(static_cast<unsigned char const *>(key), length, a, b, c);
    return c;
}

void hashlittle2(void const *key, size_t length, uint32_t *pc, uint32_t *pb)
{
    uint32_t a, b, c;
    a = b = c = 0xdeadbeef + static_cast<uint32_t>(length) + *pc;
    c += *pb;
    HashOctets<false>(static_cast<unsigned char const *>(key), length, a, b, c);
    *pc = c;
    *pb = b;
}

uint32_t hashbig(void const *key, size_t length, uint32_t initval)
{
    uint32_t a, b, c;
    a = b = c = 0xdeadbeef + static_cast<uint32_t>(length) + initval;
    HashOctets<true>(static_cast<unsigned char const *>(key), length, a, b, c);
    return c;
}

} // extern "C"
