// ecris_diacro: writes the etymology dictionary file from a text source.
//   ecris_diacro <source.txt> <sortie.psi>
// The source format is described in EcrivainDiacro.h. A malformed source stops
// the tool with its line and reason; nothing is written then.

#include <iostream>
#include <string>

#include "tools/EcritureOutil.h"
#include "tools/etymologie/EcrivainDiacro.h"

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::cerr << "usage: ecris_diacro <source.txt> <output.psi>\n";
        return 2;
    }
    return EcritDepuisSource(argv[1], argv[2],
                             [](std::string const &texte) { return diacro::EcrisDicoDiacro(texte); });
}
