#pragma once

// Block-at-a-time pieces of the UTF-8 exchange shared by the two string classes:
// ASCII runs checked several units at once, and the UTF-8 size of UTF-16 text.
// Private to libcorekit's conversions.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace nbk::detail {

// Writes the eight units at d as eight bytes at s when they are all ASCII;
// false, and nothing written, otherwise.
inline bool HuitUnitesASCII(char16_t const *d, unsigned char *s)
{
#if defined(__SSE2__)
    __m128i const v = _mm_loadu_si128(reinterpret_cast<__m128i const *>(d));
    if (_mm_movemask_epi8(_mm_cmpeq_epi16(_mm_and_si128(v, _mm_set1_epi16(static_cast<short>(0xFF80))),
                                          _mm_setzero_si128())) != 0xFFFF)
        return false;
    _mm_storel_epi64(reinterpret_cast<__m128i *>(s), _mm_packus_epi16(v, v));
    return true;
#else
    uint64_t a, b;
    std::memcpy(&a, d, 8);
    std::memcpy(&b, d + 4, 8);
    if (((a | b) & 0xFF80FF80FF80FF80ULL) != 0)
        return false;
    for (std::size_t k = 0; k < 8; ++k)
        s[k] = static_cast<unsigned char>(d[k]);
    return true;
#endif
}

// True when the sixteen bytes at p are all ASCII.
inline bool SeizeOctetsASCII(unsigned char const *p)
{
    uint64_t a, b;
    std::memcpy(&a, p, 8);
    std::memcpy(&b, p + 8, 8);
    return ((a | b) & 0x8080808080808080ULL) == 0;
}

// The UTF-8 size of nb units: each alone takes 1, 2 or 3 bytes (an unpaired
// surrogate takes 3 in both classes: written as itself or as U+FFFD), a pair 4
// instead of 3 + 3. Branch-free sums the compiler vectorises, with 16-bit
// counters over blocks short enough not to overflow them.
inline std::size_t TailleUTF8Unites(char16_t const *d, std::size_t nb)
{
    constexpr std::size_t kBloc = 16384;
    std::size_t taille = nb;
    for (std::size_t debut = 0; debut < nb; debut += kBloc) {
        std::size_t const fin = std::min(nb, debut + kBloc);
        uint16_t plus = 0;
        for (std::size_t i = debut; i < fin; ++i)
            plus = static_cast<uint16_t>(plus + (d[i] >= 0x80) + (d[i] >= 0x800));
        uint16_t paires = 0;
        std::size_t const finPaires = std::min(fin, nb - 1);
        for (std::size_t i = debut; i < finPaires; ++i)
            paires = static_cast<uint16_t>(paires + (((d[i] & 0xFC00) == 0xD800) & ((d[i + 1] & 0xFC00) == 0xDC00)));
        taille += plus;
        taille -= 2 * static_cast<std::size_t>(paires);
    }
    return taille;
}

} // namespace nbk::detail
