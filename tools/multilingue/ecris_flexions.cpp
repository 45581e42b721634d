// Writes an inflections and variants file from its text source (the format is
// described in modules/common/multilingue/SourceFlexions.h and FORMAT.md).
//
//   ecris_flexions --source <source.tsv> --sortie <fichier.psi>
//
// Exit status 0 on success, 1 with a message on the error output otherwise.

#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "modules/common/multilingue/SourceFlexions.h"
#include "tools/OptionsOutil.h"

int main(int argc, char **argv)
{
    std::string source;
    std::string sortie;
    for (int i = 1; i < argc; ++i) {
        std::string_view const a = argv[i];
        if (EstOption(a, "source") && i + 1 < argc)
            source = argv[++i];
        else if (EstOption(a, "sortie") && i + 1 < argc)
            sortie = argv[++i];
        else {
            std::fprintf(stderr, "usage : ecris_flexions --source <source.tsv> --sortie <fichier.psi>\n");
            return 1;
        }
    }
    if (source.empty() || sortie.empty()) {
        std::fprintf(stderr, "usage : ecris_flexions --source <source.tsv> --sortie <fichier.psi>\n");
        return 1;
    }
    std::ifstream entree(source, std::ios::binary);
    if (!entree) {
        std::fprintf(stderr, "%s : source illisible\n", source.c_str());
        return 1;
    }
    try {
        multilingue::EcrivainFlexionsVariantes ecrivain;
        multilingue::LisSourceFlexions(entree, ecrivain);
        nbk::TamponMemoire tampon;
        ecrivain.Ecris(tampon);
        std::ofstream fichier(sortie, std::ios::binary | std::ios::trunc);
        fichier.write(reinterpret_cast<char const *>(tampon.PreteDonneesBrutes()),
                      static_cast<std::streamsize>(tampon.Taille()));
        fichier.close();
        if (!fichier) {
            std::fprintf(stderr, "%s : écriture impossible\n", sortie.c_str());
            return 1;
        }
    } catch (std::exception const &e) {
        std::fprintf(stderr, "%s : %s\n", source.c_str(), e.what());
        return 1;
    } catch (nbk::exceptions::Exception const &e) {
        std::fprintf(stderr, "%s : %s\n", source.c_str(), e.MessageComplet().PreteUTF8());
        return 1;
    }
    return 0;
}
