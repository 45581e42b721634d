#pragma once

// Private to the ChaineN sources: the unit routines its storage and its edits
// share. Not for other files.

#include <cstddef>
#include <cstring>

namespace nbk::detail {

// The units before the terminator.
inline std::size_t LongueurTexte(char16_t const *texte)
{
    std::size_t n = 0;
    while (texte[n] != 0)
        ++n;
    return n;
}

// Unit copies that stay correct when the source and the destination overlap; no
// unit, no access (either pointer may then be null).
inline void CopieUnites(char16_t *destination, char16_t const *source, std::size_t n)
{
    if (n > 0)
        std::memmove(destination, source, n * sizeof(char16_t));
}

} // namespace nbk::detail
