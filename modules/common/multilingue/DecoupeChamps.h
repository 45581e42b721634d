#pragma once

#include <string_view>
#include <vector>

namespace multilingue {

// The fields of a source line, split at each separator: n separators give n + 1
// fields, empty ones included. The fields point into the line.
inline std::vector<std::string_view> Decoupe(std::string_view ligne, char separateur)
{
    std::vector<std::string_view> champs;
    std::size_t debut = 0;
    while (true) {
        std::size_t const fin = ligne.find(separateur, debut);
        champs.push_back(ligne.substr(debut, fin == std::string_view::npos ? std::string_view::npos : fin - debut));
        if (fin == std::string_view::npos)
            return champs;
        debut = fin + 1;
    }
}

} // namespace multilingue
