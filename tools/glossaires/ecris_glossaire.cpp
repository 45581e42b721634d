// ecris_glossaire: writes a glossary file from a text source.
//   ecris_glossaire [--version <hex word>] <source.tsv> <sortie.glo>
// The source format is described in EcrivainGlossaire.h; --version writes an
// older layout (0x1000000, 0x1100000...) or sets the language and index bits. A malformed source
// stops the tool with its line and reason; nothing is written then.

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>
#include <cstdint>

#include "tools/glossaires/EcrivainGlossaire.h"

int main(int argc, char **argv)
{
    glossaires::OptionsEcriture options;
    std::vector<std::string> fichiers;
    for (int i = 1; i < argc; ++i) {
        std::string const a = argv[i];
        if (a == "--version" && i + 1 < argc)
            options.version = static_cast<uint32_t>(std::stoul(argv[++i], nullptr, 16));
        else
            fichiers.push_back(a);
    }
    if (fichiers.size() != 2) {
        std::cerr << "usage: ecris_glossaire [--version <hex>] <source.tsv> <output.glo>\n";
        return 2;
    }
    std::ifstream entree(fichiers[0], std::ios::binary);
    if (!entree) {
        std::cerr << fichiers[0] << ": cannot be read\n";
        return 1;
    }
    std::ostringstream texte;
    texte << entree.rdbuf();
    try {
        std::vector<unsigned char> const octets = glossaires::EcrisGlossaire(texte.str(), options);
        std::ofstream sortie(fichiers[1], std::ios::binary | std::ios::trunc);
        sortie.write(reinterpret_cast<char const *>(octets.data()), std::streamsize(octets.size()));
        if (!sortie) {
            std::cerr << fichiers[1] << ": cannot be written\n";
            return 1;
        }
    } catch (std::exception const &e) {
        std::cerr << fichiers[0] << ": " << e.what() << "\n";
        return 1;
    }
    return 0;
}
