// ecris_historique: writes the historical dictionary file from a text source.
//   ecris_historique [--siecle-seulement] <source.txt> <sortie.psi>
// The source format is described in EcrivainHistorique.h. A malformed source
// stops the tool with its line and reason; nothing is written then.

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/historique/EcrivainHistorique.h"

int main(int argc, char **argv)
{
    historique::OptionsEcriture options;
    std::vector<std::string> fichiers;
    for (int i = 1; i < argc; ++i) {
        std::string const a = argv[i];
        if (a == "--siecle-seulement")
            options.siecleSeulement = true;
        else
            fichiers.push_back(a);
    }
    if (fichiers.size() != 2) {
        std::cerr << "usage: ecris_historique [--siecle-seulement] <source.txt> <output.psi>\n";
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
        std::vector<unsigned char> const octets = historique::EcrisDicoHistorique(texte.str(), options);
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
