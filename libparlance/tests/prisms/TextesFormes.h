#pragma once

// The texts of the forms found, in order, joined by commas: what the tests of
// dictionary searches compare.

#include <string>

#include "libparlance/text/InterfaceRechercheDico.h"

namespace essais {

inline std::u16string TextesFormes(rdico::ListeInfoFormes const &formes)
{
    std::u16string r;
    for (std::size_t i = 0; i < formes.Taille(); ++i) {
        if (!r.empty())
            r += u',';
        r += std::u16string(formes[i]->DonneChaine().Prete());
    }
    return r;
}

} // namespace essais
