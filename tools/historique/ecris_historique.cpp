// ecris_historique: writes the historical dictionary file from a text source.
//   ecris_historique [--siecle-seulement] <source.txt> <sortie.psi>
// The source format is described in EcrivainHistorique.h. A malformed source
// stops the tool with its line and reason; nothing is written then.

#include <iostream>
#include <string>
#include <vector>

#include "tools/EcritureOutil.h"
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
    return EcritDepuisSource(fichiers[0], fichiers[1], [&options](std::string const &texte) {
        return historique::EcrisDicoHistorique(texte, options);
    });
}
