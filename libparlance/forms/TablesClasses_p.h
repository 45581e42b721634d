#pragma once

// Filling a table of character classes of the form languages (one class for
// each code unit below 256): a run of code units, or a list of them.

#include <array>
#include <string_view>

#include "libparlance/forms/MoteurFormes.h"

namespace formes {

inline void MetsClasse(std::array<Classe, 256> &t, char16_t premier, char16_t dernier, Classe c)
{
    for (char16_t u = premier; u <= dernier; ++u)
        t[u] = c;
}

inline void MetsClasse(std::array<Classe, 256> &t, std::u16string_view unites, Classe c)
{
    for (char16_t u : unites)
        t[u] = c;
}

} // namespace formes
