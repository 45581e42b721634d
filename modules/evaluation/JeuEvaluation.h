#pragma once

// The held-out quality set as the tests and the benchmark read it: the lines of
// running text, and the table of misspellings "faute<TAB>attendu<TAB>genre"
// ("#" starts a comment line). Standard library only, so that the benchmark
// and the tests share it without linking anything.

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace evaluation {

struct Faute {
    std::string faute;    // as typed, UTF-8
    std::string attendu;  // the correct word
    std::string genre;    // inversion, omission, doublement, erreur, voisine, accent
};

inline std::string LisFichierEvaluation(std::string const &chemin)
{
    std::ifstream f(chemin, std::ios::binary);
    if (!f)
        throw std::runtime_error(chemin + " : illisible");
    std::ostringstream o;
    o << f.rdbuf();
    return o.str();
}

// The non-empty lines of a text, without their line ends.
inline std::vector<std::string> LignesTexte(std::string_view texte)
{
    std::vector<std::string> lignes;
    while (!texte.empty()) {
        std::size_t const fin = texte.find('\n');
        std::string_view l = texte.substr(0, fin);
        if (!l.empty() && l.back() == '\r')
            l.remove_suffix(1);
        if (!l.empty())
            lignes.emplace_back(l);
        if (fin == std::string_view::npos)
            break;
        texte.remove_prefix(fin + 1);
    }
    return lignes;
}

// The table's lines; a line that is not three non-empty fields (a cut or
// damaged file) raises std::runtime_error with its number, so that a damaged
// table cannot quietly shrink the measure.
inline std::vector<Faute> LisFautes(std::string_view texte)
{
    std::vector<Faute> fautes;
    std::size_t numero = 0;
    for (std::string const &l : LignesTexte(texte)) {
        ++numero;
        if (l[0] == '#')
            continue;
        std::vector<std::string> champs(1);
        for (char c : l) {
            if (c == '\t')
                champs.emplace_back();
            else
                champs.back().push_back(c);
        }
        if (champs.size() != 3 || champs[0].empty() || champs[1].empty() || champs[2].empty())
            throw std::runtime_error("ligne " + std::to_string(numero) + " : trois champs attendus");
        fautes.push_back(Faute{champs[0], champs[1], champs[2]});
    }
    return fautes;
}

} // namespace evaluation
