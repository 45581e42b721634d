#pragma once

// The command line both multilingual writers share:
//
//   <nom> --source <source.tsv> --sortie <fichier.psi>
//
// reads the text source into a writer of type Ecrivain with `lis`, writes the
// file, and answers the exit status: 0 on success, 1 with a message on the error
// output otherwise.

#include <cstdio>
#include <exception>
#include <fstream>
#include <string>
#include <string_view>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "tools/EcritureOutil.h"
#include "tools/OptionsOutil.h"

namespace multilingue {

// Fills a buffer with ecris(tampon) and writes it whole to sortie. A writer's
// error is reported under the source's name, a failed write under the output's;
// nothing is written then. The exit status: 0 on success, 1 otherwise.
template <typename Ecris>
int EcritTamponDepuisSource(std::string const &source, std::string const &sortie, Ecris const &ecris)
{
    try {
        nbk::TamponMemoire tampon;
        ecris(tampon);
        if (!EcritFichierEnEntier(sortie, tampon.PreteDonneesBrutes(), tampon.Taille())) {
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

template <typename Ecrivain, typename Lecture>
int EcritDepuisSource(int argc, char **argv, char const *nom, Lecture lis)
{
    std::string source;
    std::string sortie;
    bool usage = false;
    for (int i = 1; i < argc && !usage; ++i) {
        std::string_view const a = argv[i];
        if (EstOption(a, "source") && i + 1 < argc)
            source = argv[++i];
        else if (EstOption(a, "sortie") && i + 1 < argc)
            sortie = argv[++i];
        else
            usage = true;
    }
    if (usage || source.empty() || sortie.empty()) {
        std::fprintf(stderr, "usage : %s --source <source.tsv> --sortie <fichier.psi>\n", nom);
        return 1;
    }
    std::ifstream entree(source, std::ios::binary);
    if (!entree) {
        std::fprintf(stderr, "%s : source illisible\n", source.c_str());
        return 1;
    }
    return EcritTamponDepuisSource(source, sortie, [&](nbk::TamponMemoire &tampon) {
        Ecrivain ecrivain;
        lis(entree, ecrivain);
        ecrivain.Ecris(tampon);
    });
}

} // namespace multilingue
