// ecris_diacro: writes the etymology dictionary file from a text source.
//   ecris_diacro <source.txt> <sortie.psi>
// The source format is described in EcrivainDiacro.h. A malformed source stops
// the tool with its line and reason; nothing is written then.

#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/etymologie/EcrivainDiacro.h"

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::cerr << "usage: ecris_diacro <source.txt> <output.psi>\n";
        return 2;
    }
    std::ifstream entree(argv[1], std::ios::binary);
    if (!entree) {
        std::cerr << argv[1] << ": cannot be read\n";
        return 1;
    }
    std::ostringstream texte;
    texte << entree.rdbuf();
    try {
        std::vector<unsigned char> const octets = diacro::EcrisDicoDiacro(texte.str());
        std::ofstream sortie(argv[2], std::ios::binary | std::ios::trunc);
        sortie.write(reinterpret_cast<char const *>(octets.data()), std::streamsize(octets.size()));
        if (!sortie) {
            std::cerr << argv[2] << ": cannot be written\n";
            return 1;
        }
    } catch (std::exception const &e) {
        std::cerr << argv[1] << ": " << e.what() << "\n";
        return 1;
    }
    return 0;
}
