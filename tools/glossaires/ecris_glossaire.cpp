// ecris_glossaire: writes a glossary file from a text source.
//   ecris_glossaire [--version <hex word>] <source.tsv> <sortie.glo>
// The source format is described in EcrivainGlossaire.h; --version writes an
// older layout (1000000, 1100000... in hexadecimal) or sets the language and
// index bits (1400004: English).

#include <charconv>
#include <cstdint>
#include <iostream>
#include <string>
#include <vector>

#include "tools/EcritureOutil.h"
#include "tools/OptionsOutil.h"
#include "tools/glossaires/EcrivainGlossaire.h"

int main(int argc, char **argv)
{
    glossaires::OptionsEcriture options;
    std::vector<std::string> fichiers;
    for (int i = 1; i < argc; ++i) {
        std::string const a = argv[i];
        if (EstOption(a, "version") && i + 1 < argc) {
            std::string const v = argv[++i];
            auto const [fin, ec] = std::from_chars(v.data(), v.data() + v.size(), options.version, 16);
            if (ec != std::errc() || fin != v.data() + v.size()) {
                std::cerr << "ecris_glossaire: bad version word \"" << v << "\"\n";
                return 2;
            }
        } else {
            fichiers.push_back(a);
        }
    }
    if (fichiers.size() != 2) {
        std::cerr << "usage: ecris_glossaire [--version <hex>] <source.tsv> <output.glo>\n";
        return 2;
    }
    return EcritDepuisSource(fichiers[0], fichiers[1],
                             [&](std::string const &texte) { return glossaires::EcrisGlossaire(texte, options); });
}
