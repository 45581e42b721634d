#pragma once

// The walk that splits a text into the pieces SepareEnMorceaux gives, for
// the callers that test each piece in place: a search over many sentences
// then calls no function per piece.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "libcorekit/strings/UniCaractere.h"

namespace chaineling::detail {

enum : int { kAlnum = 0, kTiret = 1, kApostrophe = 2, kPonctuation = 3, kTransparent = 4, kAutre = 5 };

inline int ClasseCalculee(char16_t c, bool attaches)
{
    using UC = UniCaractere;
    if (UC::EstAlphaNumerique(c))
        return kAlnum;
    if (attaches && UC::EstApostrophe(c))
        return kApostrophe;
    if (attaches && UC::EstTDU(c))
        return kTiret;
    if (UC::EstPonctuation(c))
        return kPonctuation;
    if (UC::EstTransparent(c))
        return kTransparent;
    return kAutre;
}

// The classes of Latin-1 from a table made once (both ways of treating
// hyphens and apostrophes): the units of most texts, each read once per piece
// search.
inline std::array<std::array<int8_t, 256>, 2> const &ClassesLatin1()
{
    static std::array<std::array<int8_t, 256>, 2> const classes = [] {
        std::array<std::array<int8_t, 256>, 2> t{};
        for (int a = 0; a < 2; ++a)
            for (int c = 0; c < 256; ++c)
                t[a][c] = static_cast<int8_t>(ClasseCalculee(static_cast<char16_t>(c), a == 1));
        return t;
    }();
    return classes;
}

// The pieces of v[d, f), each given to voit in order until it answers true;
// true when it did.
template <typename Voit>
bool ParcoursMorceaux(std::u16string_view v, bool attaches, std::size_t d, std::size_t f, Voit &&voit)
{
    std::array<int8_t, 256> const &latin1 = ClassesLatin1()[attaches ? 1 : 0];
    auto classe = [&latin1, attaches](char16_t c) -> int {
        return c < 256 ? int(latin1[c]) : ClasseCalculee(c, attaches);
    };
    char16_t const *const t = v.data();
    std::size_t debutMorceau = d;
    int precedente = kAutre;
    for (std::size_t i = d; i < f; ++i) {
        int const c = classe(t[i]);
        if (i == debutMorceau) {
            precedente = c;
        } else if (c == kTiret || c == kApostrophe) {
            if (precedente == kTransparent) {
                debutMorceau = i;
            } else {
                // The hyphen or apostrophe stays with the word before it; a hyphen
                // also begins the next piece (porte- and -monnaie).
                if (voit(v.substr(debutMorceau, i + 1 - debutMorceau)))
                    return true;
                debutMorceau = c == kTiret ? i : i + 1;
            }
            precedente = c;
            continue;
        } else if (precedente == kTiret && c == kAlnum) {
            precedente = c;
        } else if (c != precedente) {
            if (precedente != kTransparent && voit(v.substr(debutMorceau, i - debutMorceau)))
                return true;
            debutMorceau = i;
            precedente = c;
        }
        // A unit of the class just seen, unless it is a hyphen or an
        // apostrophe (each of those ends a piece), changes nothing: the run
        // it continues is passed over in one loop.
        if (precedente != kTiret && precedente != kApostrophe)
            while (i + 1 < f && classe(t[i + 1]) == precedente)
                ++i;
    }
    return debutMorceau < f && precedente != kTransparent && voit(v.substr(debutMorceau, f - debutMorceau));
}

} // namespace chaineling::detail
