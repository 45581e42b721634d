#pragma once

// The command line of the converters: "--name value" options, the staged
// lexicons opened, the counts printed, and the exit status (0 done, 1 a fault
// of the sources, printed as "file:line: reason", 2 a bad command line).

#include <cstdio>
#include <exception>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/strings/UniChemin.h"
#include "modules/common/lexique/Lexique.h"
#include "tools/OptionsOutil.h"

namespace sources {

// The options given; false (usage printed) for an unknown or valueless one, or
// a required one missing.
inline bool LisOptionsConversion(int argc, char **argv, std::vector<std::string> const &noms,
                                 std::map<std::string, std::string> &valeurs, char const *usage)
{
    for (int i = 1; i < argc; ++i) {
        bool connu = false;
        for (std::string const &n : noms)
            if (EstOption(argv[i], n) && i + 1 < argc) {
                valeurs[n] = argv[++i];
                connu = true;
                break;
            }
        if (!connu) {
            std::fprintf(stderr, "%s\n", usage);
            return false;
        }
    }
    for (std::string const &n : noms)
        if (valeurs[n].empty()) {
            std::fprintf(stderr, "%s\n", usage);
            return false;
        }
    return true;
}

inline std::unique_ptr<lexique::Lexique> OuvreLexiqueConversion(std::string const &chemin)
{
    return std::make_unique<lexique::Lexique>(UniChemin(chemin, UniChaine::kCodageUTF8));
}

// Runs the conversion and reports its fault.
template <typename Fonction>
int ExecuteConversion(char const *nom, Fonction &&fonction)
{
    try {
        fonction();
        return 0;
    } catch (nbk::exceptions::Exception const &e) {
        std::fprintf(stderr, "%s: %s\n", nom, e.MessageComplet().DonneUTF8().get());
    } catch (std::exception const &e) {
        std::fprintf(stderr, "%s: %s\n", nom, e.what());
    }
    return 1;
}

} // namespace sources
