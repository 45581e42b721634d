#pragma once

// Where a sentence holds dialogue or quoted speech, from its own tokens.
//
// Two forms count:
// - a line of dialogue: the sentence opens with a dialogue dash (— ― –) and
//   ends as a sentence ends (. ! ? … or a closing quotation mark). A line
//   that opens with a dash and ends on a letter, a digit, ";" or ":" is an
//   item of a list, not speech;
// - a quoted passage (« » “ ” „ or straight double quotes) that reads as
//   speech or a citation: it holds a sentence's punctuation (. ! ? … or a
//   comma right before the closing mark, as in “Hello,” she said), it is
//   introduced by a colon, a speech verb stands next to it (« Je viens »,
//   dit-il; she whispered “now”), or it runs over from or into a
//   neighbouring sentence (an opening mark never closed, a closing mark never
//   opened). A quoted word or title («bug», the so-called “smart” phones) is
//   none of these and stays out.
//
// The zones cover the marks and the dashes themselves, so that consecutive
// lines of dialogue join into one run of the text.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <utility>
#include <vector>

class PhraseImpl;

namespace analyseur {

// Token ranges [first, last], both included, in token order.
using ZonesDialogue = std::vector<std::pair<int32_t, int32_t>>;

// On the tokens' texts, in order (blank tokens are allowed and skipped).
ZonesDialogue TrouveZonesDialogue(std::vector<std::u16string_view> const &jetons);
// On a sentence's tokens as analysed.
ZonesDialogue TrouveZonesDialogue(PhraseImpl const &phrase);

// Whether one of the sixteen units at t is the straight double quote or a
// unit from U+00AB on: two wide compares of eight units each.
inline bool BlocACandidat(char16_t const *t)
{
#if defined(__SSE2__)
    __m128i const a = _mm_loadu_si128(reinterpret_cast<__m128i const *>(t));
    __m128i const b = _mm_loadu_si128(reinterpret_cast<__m128i const *>(t + 8));
    __m128i const guillemet = _mm_set1_epi16(static_cast<short>(u'"'));
    // A unit less U+00AA, saturated: zero up to U+00AA, non-zero from U+00AB on.
    __m128i const seuil = _mm_set1_epi16(static_cast<short>(0x00AA));
    __m128i const candidats =
        _mm_or_si128(_mm_or_si128(_mm_subs_epu16(a, seuil), _mm_subs_epu16(b, seuil)),
                     _mm_or_si128(_mm_cmpeq_epi16(a, guillemet), _mm_cmpeq_epi16(b, guillemet)));
    return _mm_movemask_epi8(_mm_cmpeq_epi16(candidats, _mm_setzero_si128())) != 0xFFFF;
#else
    bool candidat = false;
    for (std::size_t k = 0; k < 16; ++k)
        candidat = candidat || t[k] == u'"' || t[k] >= u'\u00AB';
    return candidat;
#endif
}

// Whether some unit of texte is one that signe accepts, signe accepting only
// the straight double quote and units from U+00AB on (« and all the curly
// quotation marks and dashes come after it). Most sentences hold neither: the
// units are sifted sixteen at a time for those two kinds, and signe is asked
// only within a block that holds one. The same answer as
// std::any_of(texte, signe).
template <class Signe>
bool ContientSigne(std::u16string_view texte, Signe &&signe)
{
    constexpr std::size_t kBloc = 16;
    std::size_t const n = texte.size();
    std::size_t p = 0;
    while (p < n) {
        if (n - p >= kBloc && !BlocACandidat(texte.data() + p)) {
            p += kBloc;
            continue;
        }
        // A block that holds a candidate, or the last units: one by one.
        for (std::size_t const fin = std::min(n, p + kBloc); p < fin; ++p)
            if (signe(texte[p]))
                return true;
    }
    return false;
}

// The units a dialogue zone starts or ends at: a line's dash, a quotation mark.
bool EstSigneDeDialogue(char16_t c);

// Whether a word (any case, with or without an elided "s'") is a form of a
// verb that reports speech, in French or in English.
bool EstVerbeDeParole(std::u16string_view mot);

} // namespace analyseur
