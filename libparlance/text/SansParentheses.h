#pragma once

// A text with its parenthesised remarks left out, nested ones included; a
// closing parenthesis without its opening one is kept as text.

#include <string>
#include <string_view>

namespace chaineling {

inline std::u16string SansParentheses(std::u16string_view texte)
{
    std::u16string sans;
    sans.reserve(texte.size());
    int profondeur = 0;
    for (char16_t const c : texte) {
        if (c == u'(')
            ++profondeur;
        else if (c == u')' && profondeur > 0)
            --profondeur;
        else if (profondeur == 0)
            sans += c;
    }
    return sans;
}

} // namespace chaineling
