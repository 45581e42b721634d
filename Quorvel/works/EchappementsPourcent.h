#pragma once

#include <string>
#include <string_view>

#include "libcorekit/strings/NombresTexte.h"

// "%XX" (either case) becomes that byte; any other "%" stays as it is. One
// reading only: an escape that the decoding itself makes ("%256A" gives "%6A")
// is left for the caller to decide about.
inline std::string DecodeEchappementsPourcent(std::string_view texte)
{
    std::string sortie;
    sortie.reserve(texte.size());
    for (std::size_t i = 0; i < texte.size(); ++i) {
        if (texte[i] == '%' && i + 2 < texte.size()) {
            int const fort = nbk::nombres::ValeurHex(static_cast<unsigned char>(texte[i + 1]));
            int const faible = nbk::nombres::ValeurHex(static_cast<unsigned char>(texte[i + 2]));
            if (fort >= 0 && faible >= 0) {
                sortie.push_back(static_cast<char>(fort * 16 + faible));
                i += 2;
                continue;
            }
        }
        sortie.push_back(texte[i]);
    }
    return sortie;
}
