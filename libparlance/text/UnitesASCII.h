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

// One bit per unit from two comparisons' 16-bit lanes (all ones or all
// zeros), a's eight units then b's.
inline unsigned Bits16(__m128i a, __m128i b)
{
    return unsigned(_mm_movemask_epi8(_mm_packs_epi16(a, b)));
}

// Lanes from bas to bas + n - 1 (n > 0), as unsigned values: moved by
// 0x8000 - bas, they are the n smallest signed values, and one signed
// comparison tells them.
inline __m128i DansIntervalle(__m128i x, short bas, short n)
{
    __m128i const decale = _mm_add_epi16(x, _mm_set1_epi16(short(0x8000 - bas)));
    return _mm_cmplt_epi16(decale, _mm_set1_epi16(short(-0x8000 + n)));
}

inline __m128i Lettre(__m128i x)
{
    // c | 0x20 in [a, z] exactly for the letters of either case.
    return DansIntervalle(_mm_or_si128(x, _mm_set1_epi16(0x20)), u'a', 26);
}

inline __m128i Alnum(__m128i x)
{
    return _mm_or_si128(Lettre(x), DansIntervalle(x, u'0', 10));
}

inline __m128i Mots(char16_t const *p)
{
    __m128i const x = _mm_loadu_si128(reinterpret_cast<__m128i const *>(p));
    __m128i const suivants = _mm_loadu_si128(reinterpret_cast<__m128i const *>(p + 1));
    __m128i const espace = _mm_cmpeq_epi16(x, _mm_set1_epi16(u' '));
    return _mm_or_si128(Alnum(x), _mm_and_si128(espace, Alnum(suivants)));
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
    return detail::BitsParUnite(detail::Mots(p));
#else
    return MasqueMots8Simple(p);
#endif
}

// The plain form of MasqueMots16: reads p[0] to p[16].
inline unsigned MasqueMots16Simple(char16_t const *p)
{
    return MasqueMots8Simple(p) | (MasqueMots8Simple(p + 8) << 8);
}

// MasqueMots8 of sixteen units, p[0] to p[15]: reads p[0] to p[16].
inline unsigned MasqueMots16(char16_t const *p)
{
#if defined(__SSE2__)
    // Whether the unit after a space is a letter or digit is the next bit of
    // the units' own mask: only p[16]'s is read apart.
    __m128i const a = _mm_loadu_si128(reinterpret_cast<__m128i const *>(p));
    __m128i const b = _mm_loadu_si128(reinterpret_cast<__m128i const *>(p + 8));
    __m128i const espace = _mm_set1_epi16(u' ');
    unsigned const alnum = detail::Bits16(detail::Alnum(a), detail::Alnum(b));
    unsigned const espaces = detail::Bits16(_mm_cmpeq_epi16(a, espace), _mm_cmpeq_epi16(b, espace));
    char16_t const c = p[16];
    unsigned const apres = char16_t((c | 0x20) - u'a') < 26 || char16_t(c - u'0') < 10 ? 1u : 0u;
    return alnum | (espaces & ((alnum >> 1) | (apres << 15)));
#else
    return MasqueMots16Simple(p);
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

// MasqueAlnumEspace8 of sixteen units, p[0] to p[15].
inline unsigned MasqueAlnumEspace16Simple(char16_t const *p)
{
    unsigned const bas = MasqueAlnum8Simple(p) | MasqueEspace8Simple(p);
    return bas | ((MasqueAlnum8Simple(p + 8) | MasqueEspace8Simple(p + 8)) << 8);
}

inline unsigned MasqueAlnumEspace16(char16_t const *p)
{
#if defined(__SSE2__)
    auto const classe = [](char16_t const *q) {
        __m128i const x = _mm_loadu_si128(reinterpret_cast<__m128i const *>(q));
        return _mm_or_si128(detail::Alnum(x), _mm_cmpeq_epi16(x, _mm_set1_epi16(u' ')));
    };
    return unsigned(_mm_movemask_epi8(_mm_packs_epi16(classe(p), classe(p + 8))));
#else
    return MasqueAlnumEspace16Simple(p);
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

// The classes of sixteen units that a scan of a text's line breaks, line
// reads and long runs needs. simples: bit k set when p[k] is a printable
// ASCII unit ('!' to '~') other than '-' and '/', or a space followed by
// one (p[k + 1]); minuscules: when p[k] is a to z; lettres: when p[k] is an
// ASCII letter of either case. Reads p[0] to p[16].
struct Masques16 {
    unsigned simples = 0;
    unsigned minuscules = 0;
    unsigned lettres = 0;
    bool operator==(Masques16 const &) const = default;
};

inline Masques16 MasquesReperes16Simple(char16_t const *p)
{
    auto const imprimable = [](char16_t c) { return c > 0x20 && c < 0x7F; };
    Masques16 m;
    for (unsigned k = 0; k < 16; ++k) {
        char16_t const c = p[k];
        bool const simple = (imprimable(c) && c != u'-' && c != u'/') || (c == u' ' && imprimable(p[k + 1]));
        m.simples |= (simple ? 1u : 0u) << k;
        m.minuscules |= (char16_t(c - u'a') < 26 ? 1u : 0u) << k;
        m.lettres |= (char16_t((c | 0x20) - u'a') < 26 ? 1u : 0u) << k;
    }
    return m;
}

inline Masques16 MasquesReperes16(char16_t const *p)
{
#if defined(__SSE2__)
    __m128i const a = _mm_loadu_si128(reinterpret_cast<__m128i const *>(p));
    __m128i const b = _mm_loadu_si128(reinterpret_cast<__m128i const *>(p + 8));
    auto const imprimable = [](__m128i x) { return detail::DansIntervalle(x, 0x21, 0x5E); };
    auto const tiretOuBarre = [](__m128i x) {
        return _mm_or_si128(_mm_cmpeq_epi16(x, _mm_set1_epi16(u'-')), _mm_cmpeq_epi16(x, _mm_set1_epi16(u'/')));
    };
    __m128i const espace = _mm_set1_epi16(u' ');
    unsigned const imprimables = detail::Bits16(imprimable(a), imprimable(b));
    unsigned const tirets = detail::Bits16(tiretOuBarre(a), tiretOuBarre(b));
    unsigned const espaces = detail::Bits16(_mm_cmpeq_epi16(a, espace), _mm_cmpeq_epi16(b, espace));
    // Whether the unit after a space is printable is the next bit of the
    // units' own mask: only p[16]'s is read apart.
    char16_t const c = p[16];
    unsigned const apres = c > 0x20 && c < 0x7F ? 1u : 0u;
    Masques16 m;
    m.simples = (imprimables & ~tirets) | (espaces & ((imprimables >> 1) | (apres << 15)));
    m.minuscules = detail::Bits16(detail::DansIntervalle(a, u'a', 26), detail::DansIntervalle(b, u'a', 26));
    m.lettres = detail::Bits16(detail::Lettre(a), detail::Lettre(b));
    return m;
#else
    return MasquesReperes16Simple(p);
#endif
}

} // namespace unites_ascii
