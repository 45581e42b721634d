#pragma once

#include <istream>
#include <string>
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

// Reads into ligne the next line of a text source that is neither empty nor a
// comment ("#" first), without its "\r" of a Windows line end, counting in
// numero every line read; false at the end of the source.
template <typename Numero>
bool LigneSuivante(std::istream &source, std::string &ligne, Numero &numero)
{
    while (std::getline(source, ligne)) {
        ++numero;
        if (!ligne.empty() && ligne.back() == '\r')
            ligne.pop_back();
        if (!ligne.empty() && ligne[0] != '#')
            return true;
    }
    return false;
}

} // namespace multilingue
