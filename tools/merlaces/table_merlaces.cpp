// Writes the C++ table of the installation data files the engine checks at
// start-up: for each file of the staged common data folder, its name, size and
// sample as they are now.
//
//   table_merlaces <data folder> <output header> <table name> <file>...

#include <cstdio>
#include <string>
#include <vector>

#include "libcorekit/strings/VerificationMerlaces.h"
#include "tools/EcritureOutil.h"

int main(int argc, char **argv)
{
    if (argc < 5) {
        std::fprintf(stderr, "usage: table_merlaces <data folder> <output header> <table name> <file>...\n");
        return 2;
    }
    UniChemin const dossier(std::string(argv[1]), UniChaine::kCodageUTF8);
    std::vector<std::string> fichiers(argv + 4, argv + argc);
    std::string const texte = "#pragma once\n\n#include \"libcorekit/strings/VerificationMerlaces.h\"\n\n" +
                              VerificationMerlaces::TexteTableCpp(argv[3], dossier, fichiers);
    if (!EcritFichierEnEntier(argv[2], texte.data(), texte.size())) {
        std::fprintf(stderr, "table_merlaces: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
