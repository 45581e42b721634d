#pragma once

// The order of names as a user reads them: runs of digits compare as numbers
// ("Liste 9" before "Liste 10"), the other runs as text, so that the list of
// dictionaries follows the numbers people put in names. A total order on the
// strings: names that only differ by leading zeros ("a01", "a1") are ordered by
// their code units at the end, so that no two different names are equivalent.

#include <string_view>

#include "libcorekit/strings/UniChaine.h"

// Below, equal to or above 0 as a sorts before, with or after b.
int CompareNaturel(std::u16string_view a, std::u16string_view b);
inline int CompareNaturel(UniChaine const &a, UniChaine const &b)
{
    return CompareNaturel(std::u16string_view(a.Texte()), std::u16string_view(b.Texte()));
}
