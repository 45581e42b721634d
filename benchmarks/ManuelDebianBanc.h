#pragma once

// The text of Debian's reference manual (debian-reference-fr, -en) for the
// benchmarks that correct real prose: the pages of one language in name order,
// tags stripped by the HTML converter.

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include "libcorekit/strings/ChaineN.h"
#include "libtextfilters/converters/Convertisseur.h"
#include "libtextfilters/converters/ConvertisseurHTML.h"

namespace bancs {

// The pages of one language ("fr" or "en"), up to longueur characters cut at a
// line's end, so that no sentence is cut in two; empty when the manual is missing.
inline std::u16string TexteManuelDebian(char const *langue, std::size_t longueur)
{
    std::vector<std::filesystem::path> chemins;
    std::error_code erreur;
    std::string const suffixe = std::string(".") + langue + ".html";
    for (auto const &e : std::filesystem::directory_iterator("/usr/share/debian-reference", erreur)) {
        std::string const nom = e.path().filename().string();
        if (nom.size() > suffixe.size() && nom.compare(nom.size() - suffixe.size(), suffixe.size(), suffixe) == 0)
            chemins.push_back(e.path());
    }
    std::sort(chemins.begin(), chemins.end());
    std::u16string texte;
    for (std::filesystem::path const &chemin : chemins) {
        if (texte.size() >= longueur)
            break;
        std::ifstream f(chemin, std::ios::binary);
        std::string const octets((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
        ConvertisseurHTML html;
        SuiteMapFiltres suite(MapFiltres::ModeNormal);
        suite.AjouteConvertisseur(&html);
        texte += suite.ConvertisExterneAInterne(nbk::ChaineNAvecAttributs(nbk::ChaineN(octets, nbk::ChaineN::kCodageUTF8)))
                     .Chaine()
                     .Prete();
        texte += u"\n";
    }
    if (texte.size() > longueur) {
        std::size_t const fin = texte.rfind(u'\n', longueur);
        texte.resize(fin == std::u16string::npos ? longueur : fin + 1);
    }
    return texte;
}

} // namespace bancs
