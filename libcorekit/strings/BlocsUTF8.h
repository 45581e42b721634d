#pragma once

// Block-at-a-time pieces of the UTF-8 exchange shared by the two string classes:
// ASCII runs checked several units at once, the UTF-8 size of UTF-16 text, and
// the decoding and encoding of well-formed text a block at a time.
// Private to libcorekit's conversions.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace nbk::detail {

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

// Calls f(std::integral_constant<std::size_t, k>) for k = 0 .. N-1, written out
// in full: the compaction loops below must not depend on -O3 unrolling them.
template <std::size_t... k, class F>
inline void ChaqueIndice(std::index_sequence<k...>, F &&f)
{
    (f(std::integral_constant<std::size_t, k>()), ...);
}

// The block decoder and encoder below exist in two forms that give the same
// bytes: with SSE2 alone, where the characters of a block are compacted one
// position at a time without branches, and with SSSE3 (BlocsUTF8.cpp), where a
// byte shuffle from a table compacts them at once. DecodeBlocsUTF8 and
// EncodeBlocsUTF8 take the second when the processor has it. Without SSE2, the
// same characters one at a time.
//
// DecodeBlocsUTF8: decodes, sixteen bytes at a time, the well-formed text at the
// start of p[0..n) made of ASCII and of two- and three-byte characters (U+0080
// to U+FFFF less the surrogates): returns the units written at q, which has
// room for as many units as bytes read; *lus receives the bytes read, whole
// characters only. Stops at the first block holding anything else (a four-byte
// character, an ill-formed or truncated sequence) and when fewer than 32 bytes
// are left: the caller goes on character by character from *lus, with its own
// rules for ill-formed bytes, and may call this again past the block that
// stopped it. Nothing is written at q past the units of the bytes read.
//
// Each block of sixteen bytes (with up to two more that its last character may
// take) is classified at once; when its lead and continuation bytes agree, the
// unit of every position is computed in parallel as if a character started
// there, and the positions that are continuation bytes are dropped, so that
// accents scattered at random through the text cost no mispredicted branch.
//
// EncodeBlocsUTF8: writes, eight units at a time, the UTF-8 form of the text at
// the start of d[0..n) made of characters other than surrogates: returns the
// bytes written at s, which has room for three bytes for each unit of d[0..n)
// and one more; *lus receives the units read. Stops at the first block of eight
// holding a surrogate, paired or not, and when fewer than sixteen units are
// left: the caller goes on character by character from *lus (with its own rule
// for unpaired surrogates) and may call this again past that block. Bytes past
// those returned may have been written, within the room.
//
// ASCII runs are narrowed 32 units a pass; a block of eight characters below
// U+0800 has the one or two bytes of each unit computed in parallel, a block
// with longer ones the one to three bytes of each as a 32-bit word, and the
// bytes are compacted without a branch on the kind of character.

#if defined(__SSE2__)

// The helpers of the block loops are inlined at every optimisation level: at
// -O2 the compiler would otherwise call the block classifier through memory.
#define COREKIT_BLOCS_EN_LIGNE inline __attribute__((always_inline))

std::size_t DecodeBlocsUTF8SSSE3(unsigned char const *p, std::size_t n, char16_t *q, std::size_t *lus);
std::size_t EncodeBlocsUTF8SSSE3(char16_t const *d, std::size_t n, unsigned char *s, std::size_t *lus);
// True when the processor running this has SSSE3.
bool AvecSSSE3();

// One block of sixteen bytes classified and decoded in parallel: the unit of
// every position as if a character started there (bas: positions 0-7, haut:
// 8-15), which positions start one (debuts), and the bytes the block takes.
struct BlocDecodeUTF8 {
    __m128i bas, haut;
    uint32_t debuts;
    std::size_t avance;
};

// Fills *b for the block at p (32 bytes readable there, not all ASCII); false
// when the block holds anything that DecodeBlocsUTF8 leaves to its caller.
COREKIT_BLOCS_EN_LIGNE bool LisBlocUTF8(unsigned char const *p, BlocDecodeUTF8 *b)
{
    __m128i const zero = _mm_setzero_si128();
    __m128i const v = _mm_loadu_si128(reinterpret_cast<__m128i const *>(p));
    __m128i const v1 = _mm_loadu_si128(reinterpret_cast<__m128i const *>(p + 1));
    __m128i const v2 = _mm_loadu_si128(reinterpret_cast<__m128i const *>(p + 2));
    __m128i const w = _mm_loadu_si128(reinterpret_cast<__m128i const *>(p + 16));
    // As signed bytes: ASCII 0..127, continuation 80-BF -128..-65, C0-DF -64..-33,
    // E0-EF -32..-17, F0-FF -16..-1.
    auto const hors = static_cast<uint32_t>(_mm_movemask_epi8(v));
    uint32_t const suites = static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmplt_epi8(v, _mm_set1_epi8(-64)))) |
                            (static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmplt_epi8(w, _mm_set1_epi8(-64)))) << 16);
    __m128i const horsASCII = _mm_cmplt_epi8(v, zero);
    __m128i const tete3 = _mm_and_si128(_mm_cmpgt_epi8(v, _mm_set1_epi8(-33)), horsASCII);
    auto const t3 = static_cast<uint32_t>(_mm_movemask_epi8(tete3));
    // F0-FF, and C0-C1 (the bytes up to C1 that are not continuations): refused.
    uint32_t const refuses = (static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpgt_epi8(v, _mm_set1_epi8(-17)))) & hors) |
                             (static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmplt_epi8(v, _mm_set1_epi8(-62)))) & ~suites);
    // The continuation bytes the leads call for: exactly those of the block, and
    // those past it must be there.
    uint32_t const attendues = ((hors & ~suites) << 1) | (t3 << 2);
    if (refuses != 0 || ((attendues ^ suites) & 0xFFFFu) != 0 || ((attendues >> 16) & ~(suites >> 16)) != 0)
        return false;
    if (t3 != 0) {
        // E0 before 80-9F is overlong, ED before A0-BF a surrogate.
        __m128i const e0 = _mm_and_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8(static_cast<char>(0xE0))),
                                         _mm_cmplt_epi8(v1, _mm_set1_epi8(static_cast<char>(0xA0))));
        __m128i const ed = _mm_and_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8(static_cast<char>(0xED))),
                                         _mm_cmpgt_epi8(v1, _mm_set1_epi8(static_cast<char>(0x9F))));
        if (_mm_movemask_epi8(_mm_or_si128(e0, ed)) != 0)
            return false;
    }
    // The unit of every position as if a character started there, built as its
    // low and high bytes in byte lanes and interleaved at the end (the 16-bit
    // shifts carry no bit across bytes that the masks keep). Continuation
    // positions compute nonsense and are dropped.
    //   two bytes    110abcde 10fghijk           -> 00000abc defghijk
    //   three bytes  1110abcd 10efghij 10klmnop  -> abcdefgh ijklmnop
    __m128i const six = _mm_set1_epi8(0x3F);
    __m128i const deux = _mm_set1_epi8(0x03);
    __m128i const bas2 = _mm_or_si128(_mm_slli_epi16(_mm_and_si128(v, deux), 6), _mm_and_si128(v1, six));
    __m128i const haut2 = _mm_and_si128(_mm_srli_epi16(v, 2), _mm_set1_epi8(0x07));
    __m128i const bas3 = _mm_or_si128(_mm_slli_epi16(_mm_and_si128(v1, deux), 6), _mm_and_si128(v2, six));
    __m128i const haut3 = _mm_or_si128(_mm_slli_epi16(_mm_and_si128(v, _mm_set1_epi8(0x0F)), 4),
                                       _mm_and_si128(_mm_srli_epi16(v1, 2), _mm_set1_epi8(0x0F)));
    __m128i const basLong = _mm_or_si128(_mm_and_si128(tete3, bas3), _mm_andnot_si128(tete3, bas2));
    __m128i const hautLong = _mm_or_si128(_mm_and_si128(tete3, haut3), _mm_andnot_si128(tete3, haut2));
    __m128i const bas = _mm_or_si128(_mm_and_si128(horsASCII, basLong), _mm_andnot_si128(horsASCII, v));
    __m128i const haut = _mm_and_si128(horsASCII, hautLong);
    b->bas = _mm_unpacklo_epi8(bas, haut);
    b->haut = _mm_unpackhi_epi8(bas, haut);
    b->debuts = ~suites & 0xFFFFu;
    uint32_t const apres = attendues >> 16;
    b->avance = 16 + (apres == 0 ? 0 : static_cast<std::size_t>(32 - __builtin_clz(apres)));
    return true;
}

// Widens the ASCII bytes at p into q sixteen at a time, while a block of them is
// all ASCII and 32 bytes are readable from it; returns the bytes copied. A loop
// of its own, so that ASCII text runs through the shortest loop there is.
COREKIT_BLOCS_EN_LIGNE std::size_t CopieBlocsASCII(unsigned char const *p, std::size_t n, char16_t *q)
{
    std::size_t i = 0;
    __m128i const zero = _mm_setzero_si128();
    while (i + 32 <= n) {
        __m128i const v = _mm_loadu_si128(reinterpret_cast<__m128i const *>(p + i));
        if (_mm_movemask_epi8(v) != 0)
            break;
        _mm_storeu_si128(reinterpret_cast<__m128i *>(q + i), _mm_unpacklo_epi8(v, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(q + i + 8), _mm_unpackhi_epi8(v, zero));
        i += 16;
    }
    return i;
}

// Stores the sixteen units at d as bytes at s when they are all ASCII; stores
// something there in any case (sixteen bytes) and returns a mask with bit k set
// when unit k is not ASCII.
COREKIT_BLOCS_EN_LIGNE unsigned EcritSeizeUnites(char16_t const *d, unsigned char *s)
{
    __m128i const a = _mm_loadu_si128(reinterpret_cast<__m128i const *>(d));
    __m128i const b = _mm_loadu_si128(reinterpret_cast<__m128i const *>(d + 8));
    // Unsigned saturation flags 0080-7FFF, signed saturation 8000-FFFF.
    __m128i const t = _mm_packus_epi16(a, b);
    _mm_storeu_si128(reinterpret_cast<__m128i *>(s), t);
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(t, _mm_packs_epi16(a, b))));
}

// Narrows the ASCII units at d into s 32 a pass, while a block of them is all
// ASCII and 32 are readable from it; returns the units copied. Entered once a
// block of sixteen was found ASCII, so that ASCII text runs through a loop of
// half as many instructions a unit as the check of sixteen, while text with an
// accent every few words does not try it at every block.
COREKIT_BLOCS_EN_LIGNE std::size_t CopieUnitesASCII(char16_t const *d, std::size_t n, unsigned char *s)
{
    std::size_t i = 0;
    // A saturating add of 7F80 sets the top bit of every unit from U+0080 up.
    __m128i const seuil = _mm_set1_epi16(0x7F80);
    while (i + 32 <= n) {
        __m128i const a = _mm_loadu_si128(reinterpret_cast<__m128i const *>(d + i));
        __m128i const b = _mm_loadu_si128(reinterpret_cast<__m128i const *>(d + i + 8));
        __m128i const c = _mm_loadu_si128(reinterpret_cast<__m128i const *>(d + i + 16));
        __m128i const e = _mm_loadu_si128(reinterpret_cast<__m128i const *>(d + i + 24));
        __m128i const tous = _mm_or_si128(_mm_or_si128(a, b), _mm_or_si128(c, e));
        if ((_mm_movemask_epi8(_mm_adds_epu16(tous, seuil)) & 0xAAAA) != 0)
            break;
        _mm_storeu_si128(reinterpret_cast<__m128i *>(s + i), _mm_packus_epi16(a, b));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(s + i + 16), _mm_packus_epi16(c, e));
        i += 32;
    }
    return i;
}

// The bytes of eight units below U+0800, two a lane (the second dropped for ASCII).
COREKIT_BLOCS_EN_LIGNE __m128i DeuxOctetsUTF8(__m128i u, __m128i ascii)
{
    __m128i const w = _mm_or_si128(_mm_or_si128(_mm_srli_epi16(u, 6), _mm_set1_epi16(static_cast<short>(0x80C0))),
                                   _mm_slli_epi16(_mm_and_si128(u, _mm_set1_epi16(0x3F)), 8));
    return _mm_or_si128(_mm_and_si128(ascii, u), _mm_andnot_si128(ascii, w));
}

// The bytes of four units (no surrogate) in 32-bit lanes, one to three each.
COREKIT_BLOCS_EN_LIGNE __m128i MotsUTF8(__m128i u, __m128i ascii, __m128i court)
{
    __m128i const c0 = _mm_set1_epi32(0x80);
    __m128i const six = _mm_set1_epi32(0x3F);
    __m128i const dernier = _mm_or_si128(_mm_and_si128(u, six), c0);
    __m128i const milieu = _mm_or_si128(_mm_and_si128(_mm_srli_epi32(u, 6), six), c0);
    __m128i const m2 = _mm_or_si128(_mm_or_si128(_mm_srli_epi32(u, 6), _mm_set1_epi32(0xC0)), _mm_slli_epi32(dernier, 8));
    __m128i const m3 = _mm_or_si128(_mm_or_si128(_mm_srli_epi32(u, 12), _mm_set1_epi32(0xE0)),
                                    _mm_or_si128(_mm_slli_epi32(milieu, 8), _mm_slli_epi32(dernier, 16)));
    return _mm_or_si128(_mm_and_si128(ascii, u),
                        _mm_andnot_si128(ascii, _mm_or_si128(_mm_and_si128(court, m2), _mm_andnot_si128(court, m3))));
}

inline std::size_t DecodeBlocsUTF8SSE2(unsigned char const *p, std::size_t n, char16_t *q, std::size_t *lus)
{
    std::size_t i = 0;
    std::size_t j = 0;
    while (i + 32 <= n) {
        if (_mm_movemask_epi8(_mm_loadu_si128(reinterpret_cast<__m128i const *>(p + i))) == 0) {
            std::size_t const ascii = CopieBlocsASCII(p + i, n - i, q + j);
            i += ascii;
            j += ascii;
            continue;
        }
        BlocDecodeUTF8 b;
        if (!LisBlocUTF8(p + i, &b))
            break;
        alignas(16) char16_t unites[16];
        _mm_store_si128(reinterpret_cast<__m128i *>(unites), b.bas);
        _mm_store_si128(reinterpret_cast<__m128i *>(unites + 8), b.haut);
        ChaqueIndice(std::make_index_sequence<16>(), [&](auto k) {
            q[j] = unites[k];
            j += (b.debuts >> k) & 1u;
        });
        i += b.avance;
    }
    *lus = i;
    return j;
}

inline std::size_t EncodeBlocsUTF8SSE2(char16_t const *d, std::size_t n, unsigned char *s, std::size_t *lus)
{
    std::size_t i = 0;
    std::size_t o = 0;
    __m128i const zero = _mm_setzero_si128();
    while (i + 16 <= n) {
        unsigned const hors = EcritSeizeUnites(d + i, s + o);
        if (hors == 0) {
            i += 16;
            o += 16;
            std::size_t const ascii = CopieUnitesASCII(d + i, n - i, s + o);
            i += ascii;
            o += ascii;
            continue;
        }
        if ((hors & 0xFFu) == 0) {
            i += 8;
            o += 8;
            continue;
        }
        __m128i const a = _mm_loadu_si128(reinterpret_cast<__m128i const *>(d + i));
        __m128i const hors2 = _mm_and_si128(a, _mm_set1_epi16(static_cast<short>(0xF800)));
        if (_mm_movemask_epi8(_mm_cmpeq_epi16(hors2, _mm_set1_epi16(static_cast<short>(0xD800)))) != 0)
            break;
        __m128i const ascii = _mm_cmpeq_epi16(_mm_and_si128(a, _mm_set1_epi16(static_cast<short>(0xFF80))), zero);
        __m128i const court = _mm_cmpeq_epi16(hors2, zero);
        // 3 - 1 per mask: 1, 2 or 3 bytes per unit.
        alignas(16) unsigned char longueurs[16];
        _mm_store_si128(reinterpret_cast<__m128i *>(longueurs),
                        _mm_packs_epi16(_mm_add_epi16(_mm_set1_epi16(3), _mm_add_epi16(ascii, court)), zero));
        alignas(16) uint32_t mots[8];
        _mm_store_si128(reinterpret_cast<__m128i *>(mots), MotsUTF8(_mm_unpacklo_epi16(a, zero), _mm_unpacklo_epi16(ascii, ascii),
                                                                   _mm_unpacklo_epi16(court, court)));
        _mm_store_si128(reinterpret_cast<__m128i *>(mots + 4), MotsUTF8(_mm_unpackhi_epi16(a, zero), _mm_unpackhi_epi16(ascii, ascii),
                                                                       _mm_unpackhi_epi16(court, court)));
        ChaqueIndice(std::make_index_sequence<8>(), [&](auto k) {
            std::memcpy(s + o, &mots[k], 4);
            o += longueurs[k];
        });
        i += 8;
    }
    *lus = i;
    return o;
}

inline std::size_t DecodeBlocsUTF8(unsigned char const *p, std::size_t n, char16_t *q, std::size_t *lus)
{
    if (n >= 32 && AvecSSSE3())
        return DecodeBlocsUTF8SSSE3(p, n, q, lus);
    return DecodeBlocsUTF8SSE2(p, n, q, lus);
}

inline std::size_t EncodeBlocsUTF8(char16_t const *d, std::size_t n, unsigned char *s, std::size_t *lus)
{
    if (n >= 16 && AvecSSSE3())
        return EncodeBlocsUTF8SSSE3(d, n, s, lus);
    return EncodeBlocsUTF8SSE2(d, n, s, lus);
}

#undef COREKIT_BLOCS_EN_LIGNE

#else

inline std::size_t DecodeBlocsUTF8(unsigned char const *p, std::size_t n, char16_t *q, std::size_t *lus)
{
    std::size_t i = 0;
    std::size_t j = 0;
    while (i + 32 <= n) {
        unsigned char const b = p[i];
        if (b < 0x80) {
            q[j++] = b;
            ++i;
        } else if (b >= 0xC2 && b <= 0xDF && (p[i + 1] & 0xC0) == 0x80) {
            q[j++] = static_cast<char16_t>(((b & 0x1F) << 6) | (p[i + 1] & 0x3F));
            i += 2;
        } else if ((b & 0xF0) == 0xE0 && p[i + 1] >= (b == 0xE0 ? 0xA0 : 0x80) &&
                   p[i + 1] <= (b == 0xED ? 0x9F : 0xBF) && (p[i + 2] & 0xC0) == 0x80) {
            q[j++] = static_cast<char16_t>(((b & 0x0F) << 12) | ((p[i + 1] & 0x3F) << 6) | (p[i + 2] & 0x3F));
            i += 3;
        } else {
            break;
        }
    }
    *lus = i;
    return j;
}

inline std::size_t EncodeBlocsUTF8(char16_t const *d, std::size_t n, unsigned char *s, std::size_t *lus)
{
    std::size_t i = 0;
    std::size_t o = 0;
    while (i + 16 <= n) {
        char16_t const u = d[i];
        if (u < 0x80) {
            s[o++] = static_cast<unsigned char>(u);
        } else if (u < 0x800) {
            s[o++] = static_cast<unsigned char>(0xC0 | (u >> 6));
            s[o++] = static_cast<unsigned char>(0x80 | (u & 0x3F));
        } else if ((u & 0xF800) != 0xD800) {
            s[o++] = static_cast<unsigned char>(0xE0 | (u >> 12));
            s[o++] = static_cast<unsigned char>(0x80 | ((u >> 6) & 0x3F));
            s[o++] = static_cast<unsigned char>(0x80 | (u & 0x3F));
        } else {
            break;
        }
        ++i;
    }
    *lus = i;
    return o;
}

#endif

// Room for the UTF-8 form of n units in one pass for most text: each unit once,
// an eighth more for accented letters and typographic marks, and a little. Text
// that needs more is finished into a buffer of its exact size.
constexpr std::size_t PlaceUTF8Optimiste(std::size_t n)
{
    return n + n / 8 + 16;
}

} // namespace nbk::detail
