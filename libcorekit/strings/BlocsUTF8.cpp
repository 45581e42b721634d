// The SSSE3 forms of the block UTF-8 decoder and encoder: the same bytes as the
// SSE2 forms of BlocsUTF8.h, compacted by a byte shuffle from a table instead
// of one position at a time. Built for SSSE3 function by function, and called
// only when the processor has it, so the library still runs on any x86-64.

#include "libcorekit/strings/BlocsUTF8.h"

#if defined(__SSE2__)

#include <tmmintrin.h>

namespace nbk::detail {

namespace {

// For each mask of the eight 16-bit lanes to keep: the shuffle that packs them
// at the start, and how many.
struct TableGardeUnites {
    alignas(16) unsigned char ordre[256][16];
    unsigned char nb[256];
    constexpr TableGardeUnites() : ordre{}, nb{}
    {
        for (int m = 0; m < 256; ++m) {
            int c = 0;
            for (int l = 0; l < 8; ++l)
                if ((m >> l) & 1) {
                    ordre[m][2 * c] = static_cast<unsigned char>(2 * l);
                    ordre[m][2 * c + 1] = static_cast<unsigned char>(2 * l + 1);
                    ++c;
                }
            for (int r = 2 * c; r < 16; ++r)
                ordre[m][r] = 0x80;
            nb[m] = static_cast<unsigned char>(c);
        }
    }
};
constexpr TableGardeUnites kGardeUnites;

// For eight units below U+0800 held two bytes a lane: the shuffle keeping the
// first byte of each and the second of those not ASCII (bit set), and the bytes kept.
struct TableDeuxOctets {
    alignas(16) unsigned char ordre[256][16];
    unsigned char nb[256];
    constexpr TableDeuxOctets() : ordre{}, nb{}
    {
        for (int m = 0; m < 256; ++m) {
            int c = 0;
            for (int l = 0; l < 8; ++l) {
                ordre[m][c++] = static_cast<unsigned char>(2 * l);
                if ((m >> l) & 1)
                    ordre[m][c++] = static_cast<unsigned char>(2 * l + 1);
            }
            for (int r = c; r < 16; ++r)
                ordre[m][r] = 0x80;
            nb[m] = static_cast<unsigned char>(c);
        }
    }
};
constexpr TableDeuxOctets kDeuxOctets;

// For four units held one to three bytes in 32-bit lanes, indexed by the sum of
// (length - 1) << 2k: the shuffle packing their bytes, and how many. The
// lengths are spread from two 4-bit masks (not ASCII, not below U+0800).
struct TableMots {
    alignas(16) unsigned char ordre[256][16];
    unsigned char nb[256];
    unsigned char etale[16];
    constexpr TableMots() : ordre{}, nb{}, etale{}
    {
        for (int m = 0; m < 256; ++m) {
            int c = 0;
            for (int l = 0; l < 4; ++l) {
                int const longueur = ((m >> (2 * l)) & 3) + 1;
                for (int k = 0; k < longueur && k < 3; ++k)
                    ordre[m][c++] = static_cast<unsigned char>(4 * l + k);
            }
            for (int r = c; r < 16; ++r)
                ordre[m][r] = 0x80;
            nb[m] = static_cast<unsigned char>(c);
        }
        for (int x = 0; x < 16; ++x) {
            int e = 0;
            for (int b = 0; b < 4; ++b)
                if ((x >> b) & 1)
                    e |= 1 << (2 * b);
            etale[x] = static_cast<unsigned char>(e);
        }
    }
};
constexpr TableMots kMots;

inline __m128i Ordre(unsigned char const (&o)[16])
{
    return _mm_load_si128(reinterpret_cast<__m128i const *>(o));
}

} // namespace

bool AvecSSSE3()
{
    static bool const oui = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("ssse3") != 0;
    }();
    return oui;
}

__attribute__((target("ssse3"))) std::size_t DecodeBlocsUTF8SSSE3(unsigned char const *p, std::size_t n, char16_t *q,
                                                                   std::size_t *lus)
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
        // Eight units stored at a time, of which only the kept ones count: the
        // rest is written over next, and stays within the units of the bytes read.
        unsigned const bas = b.debuts & 0xFFu;
        unsigned const haut = b.debuts >> 8;
        _mm_storeu_si128(reinterpret_cast<__m128i *>(q + j), _mm_shuffle_epi8(b.bas, Ordre(kGardeUnites.ordre[bas])));
        j += kGardeUnites.nb[bas];
        _mm_storeu_si128(reinterpret_cast<__m128i *>(q + j), _mm_shuffle_epi8(b.haut, Ordre(kGardeUnites.ordre[haut])));
        j += kGardeUnites.nb[haut];
        i += b.avance;
    }
    *lus = i;
    return j;
}

__attribute__((target("ssse3"))) std::size_t EncodeBlocsUTF8SSSE3(char16_t const *d, std::size_t n, unsigned char *s,
                                                                   std::size_t *lus)
{
    std::size_t i = 0;
    std::size_t o = 0;
    __m128i const zero = _mm_setzero_si128();
    while (i + 16 <= n) {
        unsigned const hors = EcritSeizeUnites(d + i, s + o);
        if (hors == 0) {
            // ASCII runs in a loop of their own, as short as can be.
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
        __m128i const ascii = _mm_cmpeq_epi16(_mm_and_si128(a, _mm_set1_epi16(static_cast<short>(0xFF80))), zero);
        __m128i const court = _mm_cmpeq_epi16(hors2, zero);
        unsigned const horsASCII = hors & 0xFFu;
        if (_mm_movemask_epi8(court) == 0xFFFF) {
            _mm_storeu_si128(reinterpret_cast<__m128i *>(s + o),
                             _mm_shuffle_epi8(DeuxOctetsUTF8(a, ascii), Ordre(kDeuxOctets.ordre[horsASCII])));
            o += kDeuxOctets.nb[horsASCII];
            i += 8;
            continue;
        }
        if (_mm_movemask_epi8(_mm_cmpeq_epi16(hors2, _mm_set1_epi16(static_cast<short>(0xD800)))) != 0)
            break;
        unsigned const longs = static_cast<unsigned>(_mm_movemask_epi8(_mm_packs_epi16(court, zero))) ^ 0xFFu;
        unsigned const k0 = kMots.etale[horsASCII & 15u] + kMots.etale[longs & 15u];
        unsigned const k1 = kMots.etale[horsASCII >> 4] + kMots.etale[longs >> 4];
        __m128i const bas = MotsUTF8(_mm_unpacklo_epi16(a, zero), _mm_unpacklo_epi16(ascii, ascii), _mm_unpacklo_epi16(court, court));
        __m128i const haut = MotsUTF8(_mm_unpackhi_epi16(a, zero), _mm_unpackhi_epi16(ascii, ascii), _mm_unpackhi_epi16(court, court));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(s + o), _mm_shuffle_epi8(bas, Ordre(kMots.ordre[k0])));
        o += kMots.nb[k0];
        _mm_storeu_si128(reinterpret_cast<__m128i *>(s + o), _mm_shuffle_epi8(haut, Ordre(kMots.ordre[k1])));
        o += kMots.nb[k1];
        i += 8;
    }
    *lus = i;
    return o;
}

} // namespace nbk::detail

#endif
