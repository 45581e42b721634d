#pragma once

// Eight UTF-16 units classed at once, for the scans that pass over a text's
// plain words: most units of a text are ASCII letters, digits and single
// blanks, which none of those scans stops at.

#include <cstdint>

#include "libparlance/ExportParlance.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace unites_ascii {

// Whether the scans of this thread read every unit one at a time: the plain
// form that the tests compare the eight-unit one against.
LIBPARLANCE_EXPORT bool UnParUn();

// While it lives, the scans of its thread read every unit one at a time.
class LIBPARLANCE_EXPORT UnParUnSurCeFil {
public:
    UnParUnSurCeFil();
    ~UnParUnSurCeFil();
    UnParUnSurCeFil(UnParUnSurCeFil const &) = delete;
    UnParUnSurCeFil &operator=(UnParUnSurCeFil const &) = delete;

private:
    bool avant;
};

// Bit k set when p[k] (k < 8) is an ASCII letter, A to Z or a to z.
inline unsigned MasqueLettres8Simple(char16_t const *p)
{
    unsigned m = 0;
    for (unsigned k = 0; k < 8; ++k)
        m |= (char16_t((p[k] | 0x20) - u'a') < 26 ? 1u : 0u) << k;
    return m;
}

// Bit k set when p[k] (k < 8) is an ASCII letter (A to Z, a to z) or digit.
inline unsigned MasqueAlnum8Simple(char16_t const *p)
{
    unsigned m = 0;
    for (unsigned k = 0; k < 8; ++k) {
        char16_t const c = p[k];
        bool const lettre = char16_t((c | 0x20) - u'a') < 26;
        bool const chiffre = char16_t(c - u'0') < 10;
        m |= (lettre || chiffre ? 1u : 0u) << k;
    }
    return m;
}

// Bit k set when p[k] (k < 8) is an ASCII space (U+0020).
inline unsigned MasqueEspace8Simple(char16_t const *p)
{
    unsigned m = 0;
    for (unsigned k = 0; k < 8; ++k)
        m |= (p[k] == u' ' ? 1u : 0u) << k;
    return m;
}

// The plain form of MasqueMots8: reads p[0] to p[8].
inline unsigned MasqueMots8Simple(char16_t const *p)
{
    return MasqueAlnum8Simple(p) | (MasqueEspace8Simple(p) & MasqueAlnum8Simple(p + 1));
}

#if defined(__SSE2__)
namespace detail {

// One bit per unit from a comparison's 16-bit lanes.
inline unsigned BitsParUnite(__m128i lanes)
{
    unsigned const octets = unsigned(_mm_movemask_epi8(_mm_packs_epi16(lanes, _mm_setzero_si128())));
    return octets & 0xFFu;
}

inline __m128i Lettre(__m128i x)
{
    // (c | 0x20) - 'a' in [0, 26) exactly for the letters of either case; the
    // signed comparison also sends every unit from 0x8000 up below 0.
    __m128i const l = _mm_sub_epi16(_mm_or_si128(x, _mm_set1_epi16(0x20)), _mm_set1_epi16(u'a'));
    return _mm_and_si128(_mm_cmpgt_epi16(l, _mm_set1_epi16(-1)), _mm_cmplt_epi16(l, _mm_set1_epi16(26)));
}

inline __m128i Alnum(__m128i x)
{
    __m128i const d = _mm_sub_epi16(x, _mm_set1_epi16(u'0'));
    __m128i const chiffre =
        _mm_and_si128(_mm_cmpgt_epi16(d, _mm_set1_epi16(-1)), _mm_cmplt_epi16(d, _mm_set1_epi16(10)));
    return _mm_or_si128(Lettre(x), chiffre);
}

} // namespace detail
#endif

inline unsigned MasqueLettres8(char16_t const *p)
{
#if defined(__SSE2__)
    __m128i const x = _mm_loadu_si128(reinterpret_cast<__m128i const *>(p));
    return detail::BitsParUnite(detail::Lettre(x));
#else
    return MasqueLettres8Simple(p);
#endif
}

inline unsigned MasqueAlnum8(char16_t const *p)
{
#if defined(__SSE2__)
    __m128i const x = _mm_loadu_si128(reinterpret_cast<__m128i const *>(p));
    return detail::BitsParUnite(detail::Alnum(x));
#else
    return MasqueAlnum8Simple(p);
#endif
}

// Bit k set when p[k] is an ASCII letter or digit, or a space followed by
// one (p[k + 1]): reads p[0] to p[8].
inline unsigned MasqueMots8(char16_t const *p)
{
#if defined(__SSE2__)
    __m128i const x = _mm_loadu_si128(reinterpret_cast<__m128i const *>(p));
    __m128i const suivants = _mm_loadu_si128(reinterpret_cast<__m128i const *>(p + 1));
    __m128i const espace = _mm_cmpeq_epi16(x, _mm_set1_epi16(u' '));
    __m128i const mots = _mm_or_si128(detail::Alnum(x), _mm_and_si128(espace, detail::Alnum(suivants)));
    return detail::BitsParUnite(mots);
#else
    return MasqueMots8Simple(p);
#endif
}

// Bit k set when p[k] (k < 8) is an ASCII letter, digit or space.
inline unsigned MasqueAlnumEspace8(char16_t const *p)
{
#if defined(__SSE2__)
    __m128i const x = _mm_loadu_si128(reinterpret_cast<__m128i const *>(p));
    return detail::BitsParUnite(_mm_or_si128(detail::Alnum(x), _mm_cmpeq_epi16(x, _mm_set1_epi16(u' '))));
#else
    return MasqueAlnum8Simple(p) | MasqueEspace8Simple(p);
#endif
}

// Bit k set when p[k] (k < 8) is an ASCII unit other than a capital A to Z.
inline unsigned MasqueSansCapitale8Simple(char16_t const *p)
{
    unsigned m = 0;
    for (unsigned k = 0; k < 8; ++k)
        m |= (p[k] < 0x80 && char16_t(p[k] - u'A') >= 26 ? 1u : 0u) << k;
    return m;
}

inline unsigned MasqueSansCapitale8(char16_t const *p)
{
#if defined(__SSE2__)
    __m128i const x = _mm_loadu_si128(reinterpret_cast<__m128i const *>(p));
    // Below 0x80 as signed lanes: from 0 to 0x7F (the units from 0x8000 up
    // are negative).
    __m128i const ascii =
        _mm_and_si128(_mm_cmpgt_epi16(x, _mm_set1_epi16(-1)), _mm_cmplt_epi16(x, _mm_set1_epi16(0x80)));
    __m128i const c = _mm_sub_epi16(x, _mm_set1_epi16(u'A'));
    __m128i const capitale =
        _mm_and_si128(_mm_cmpgt_epi16(c, _mm_set1_epi16(-1)), _mm_cmplt_epi16(c, _mm_set1_epi16(26)));
    return detail::BitsParUnite(_mm_andnot_si128(capitale, ascii));
#else
    return MasqueSansCapitale8Simple(p);
#endif
}

} // namespace unites_ascii
