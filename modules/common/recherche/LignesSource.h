#pragma once

// The reading of the tab-separated text sources the index writer takes (the
// translation and WordNet sources): their lines, fields and numbers, each
// fault thrown as std::invalid_argument naming the source and the line.

#include <charconv>
#include <cstdint>
#include <istream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "modules/common/multilingue/DecoupeChamps.h"

namespace recherche::lignes {

// The fields of a line, cut at each separator.
inline std::vector<std::string_view> Champs(std::string const &ligne, char separateur = '\t')
{
    return multilingue::Decoupe(ligne, separateur);
}

// Calls lis(line, fault) on each line that is neither empty nor a comment;
// fault(reason) throws, naming the source and the line.
template <typename Lis>
void PourChaqueLigne(std::istream &source, std::string const &nom, Lis &&lis)
{
    std::string ligne;
    uint64_t numero = 0;
    auto const faute = [&](std::string const &raison) {
        throw std::invalid_argument(nom + ", line " + std::to_string(numero) + ": " + raison);
    };
    while (multilingue::LigneSuivante(source, ligne, numero))
        lis(ligne, faute);
    if (source.bad())
        throw std::invalid_argument(nom + ": read error");
}

// A whole decimal field.
template <typename Faute>
uint64_t Nombre(std::string_view v, Faute const &faute)
{
    uint64_t n = 0;
    auto const [fin, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
    if (v.empty() || ec != std::errc() || fin != v.data() + v.size())
        faute("\"" + std::string(v) + "\" is not a number");
    return n;
}

} // namespace recherche::lignes
