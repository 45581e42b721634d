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

// Widens the ASCII bytes at the start of p[0..n) into q; returns how many. q has
// room for n units: sixteen bytes are widened and stored whole, and the count
// stops at the first byte that is not ASCII (the caller writes over what was
// stored past it), so mixed text needs no byte-by-byte loop between its accents.
// *fin receives where the caller's character-by-character decoding may stop
// before trying this again: past the last non-ASCII byte of the sixteen looked
// at, so that a stretch dense in accents is not looked at twice.
inline std::size_t CopieASCII(unsigned char const *p, std::size_t n, char16_t *q, std::size_t *fin)
{
    std::size_t i = 0;
#if defined(__SSE2__)
    __m128i const zero = _mm_setzero_si128();
    while (i + 16 <= n) {
        __m128i const v = _mm_loadu_si128(reinterpret_cast<__m128i const *>(p + i));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(q + i), _mm_unpacklo_epi8(v, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(q + i + 8), _mm_unpackhi_epi8(v, zero));
        auto const masque = static_cast<unsigned>(_mm_movemask_epi8(v));
        if (masque != 0) {
            *fin = i + 32 - static_cast<std::size_t>(__builtin_clz(masque));
            return i + static_cast<std::size_t>(__builtin_ctz(masque));
        }
        i += 16;
    }
#else
    while (i + 16 <= n && SeizeOctetsASCII(p + i)) {
        for (std::size_t k = 0; k < 16; ++k)
            q[i + k] = p[i + k];
        i += 16;
    }
#endif
    while (i < n && p[i] < 0x80) {
        q[i] = p[i];
        ++i;
    }
    *fin = i + 1;
    return i;
}

// Narrows the ASCII units at the start of d[0..n) into s; returns how many. s
// has room for n bytes: sixteen units are packed and stored whole, and the
// count stops at the first unit that is not ASCII. *fin as for CopieASCII.
inline std::size_t EcritASCII(char16_t const *d, std::size_t n, unsigned char *s, std::size_t *fin)
{
    std::size_t i = 0;
#if defined(__SSE2__)
    __m128i const zero = _mm_setzero_si128();
    __m128i const horsASCII = _mm_set1_epi16(static_cast<short>(0xFF80));
    while (i + 16 <= n) {
        __m128i const a = _mm_loadu_si128(reinterpret_cast<__m128i const *>(d + i));
        __m128i const b = _mm_loadu_si128(reinterpret_cast<__m128i const *>(d + i + 8));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(s + i), _mm_packus_epi16(a, b));
        __m128i const ascii = _mm_packs_epi16(_mm_cmpeq_epi16(_mm_and_si128(a, horsASCII), zero),
                                              _mm_cmpeq_epi16(_mm_and_si128(b, horsASCII), zero));
        auto const masque = ~static_cast<unsigned>(_mm_movemask_epi8(ascii)) & 0xFFFFu;
        if (masque != 0) {
            *fin = i + 32 - static_cast<std::size_t>(__builtin_clz(masque));
            return i + static_cast<std::size_t>(__builtin_ctz(masque));
        }
        i += 16;
    }
#else
    while (i + 8 <= n && HuitUnitesASCII(d + i, s + i))
        i += 8;
#endif
    while (i < n && d[i] < 0x80) {
        s[i] = static_cast<unsigned char>(d[i]);
        ++i;
    }
    *fin = i + 1;
    return i;
}

// The UTF-8 size of nb units: each alone takes 1, 2 or 3 bytes (an unpaired
// surrogate takes 3 in both classes: written as itself or as U+FFFD), a pair 4
// instead of 3 + 3. Eight units at a time with SSE2 (the same at -O2 as at -O3,
// where the compiler's own vectorising differs), 16-bit lane counters flushed
// before they can overflow; the sums without it.
inline std::size_t TailleUTF8Unites(char16_t const *d, std::size_t nb)
{
    std::size_t taille = nb;
    std::size_t i = 0;
#if defined(__SSE2__)
    // Per lane and block of eight: -1 for a unit from U+0080, -1 more from U+0800,
    // -2 for a pair (its two units counted 3 + 3 above, 4 in all): never below
    // -4, so 8,000 blocks fit a signed 16-bit lane.
    __m128i const zero = _mm_setzero_si128();
    __m128i const masque80 = _mm_set1_epi16(static_cast<short>(0xFF80));
    __m128i const masque800 = _mm_set1_epi16(static_cast<short>(0xF800));
    __m128i const masqueSur = _mm_set1_epi16(static_cast<short>(0xFC00));
    __m128i const haut = _mm_set1_epi16(static_cast<short>(0xD800));
    __m128i const bas = _mm_set1_epi16(static_cast<short>(0xDC00));
    __m128i const uns = _mm_set1_epi16(1);
    while (i + 9 <= nb) {
        __m128i acc = zero;
        for (int bloc = 0; bloc < 8000 && i + 9 <= nb; ++bloc, i += 8) {
            __m128i const v = _mm_loadu_si128(reinterpret_cast<__m128i const *>(d + i));
            __m128i const w = _mm_loadu_si128(reinterpret_cast<__m128i const *>(d + i + 1));
            // cmpeq(u & mask, 0) is -1 below the threshold: count the units above.
            __m128i const ascii = _mm_cmpeq_epi16(_mm_and_si128(v, masque80), zero);
            __m128i const court = _mm_cmpeq_epi16(_mm_and_si128(v, masque800), zero);
            __m128i const paire = _mm_and_si128(_mm_cmpeq_epi16(_mm_and_si128(v, masqueSur), haut),
                                                _mm_cmpeq_epi16(_mm_and_si128(w, masqueSur), bas));
            // (1 + ascii) + (1 + court) + 2 * paire, less the constant 2 added back below.
            acc = _mm_add_epi16(acc, _mm_add_epi16(_mm_add_epi16(ascii, court), _mm_add_epi16(paire, paire)));
            taille += 16;
        }
        __m128i const s32 = _mm_madd_epi16(acc, uns);
        alignas(16) int32_t sommes[4];
        _mm_store_si128(reinterpret_cast<__m128i *>(sommes), s32);
        taille = static_cast<std::size_t>(static_cast<int64_t>(taille) + sommes[0] + sommes[1] + sommes[2] + sommes[3]);
    }
#endif
    for (; i < nb; ++i) {
        taille += static_cast<std::size_t>(d[i] >= 0x80) + static_cast<std::size_t>(d[i] >= 0x800);
        if (i + 1 < nb && (d[i] & 0xFC00) == 0xD800 && (d[i + 1] & 0xFC00) == 0xDC00)
            taille -= 2;
    }
    return taille;
}

// Room for the UTF-8 form of n units in one pass for most text: each unit once,
// an eighth more for accented letters and typographic marks, and a little. Text
// that needs more is finished into a buffer of its exact size.
constexpr std::size_t PlaceUTF8Optimiste(std::size_t n)
{
    return n + n / 8 + 16;
}

} // namespace nbk::detail
