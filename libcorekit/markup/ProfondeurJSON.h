#pragma once

// The nesting of a JSON text counted before it is parsed, for readers that cap
// it (a deeper text would make a recursive reader or a later walk overflow).

#include <cstddef>
#include <string>
#include <string_view>

// The offset just past the bracket that opens the first level of arrays and
// objects deeper than profondeurMax, strings skipped with their escapes; npos
// when the text never goes that deep. A closing bracket without its opening one
// counts nothing.
inline std::size_t PositionJSONTropProfond(std::string_view texte, int profondeurMax)
{
    int profondeur = 0;
    bool dansChaine = false;
    for (std::size_t i = 0; i < texte.size(); ++i) {
        char const c = texte[i];
        if (dansChaine) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                dansChaine = false;
        } else if (c == '"') {
            dansChaine = true;
        } else if (c == '[' || c == '{') {
            if (++profondeur > profondeurMax)
                return i + 1;
        } else if ((c == ']' || c == '}') && profondeur > 0) {
            --profondeur;
        }
    }
    return std::string_view::npos;
}
