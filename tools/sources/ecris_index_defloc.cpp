// Writes the index of definitions and locutions of a language from its staged
// lexicon and dictionary sources (layout in modules/common/dicoml/FORMAT.md,
// what goes in: modules/common/indexdefloc/SourcesIndexDefLoc.h).
//
//   ecris_index_defloc --lexique <lexique.xx.qlx> --sortie <Merlace.07...psi>
//                      [--definitions <definitions source>]...
//                      [--synonymes <synonyms source>]...
//
// The multi-word entries of the lexicon always go in. A source that cannot be
// read or is not of its format stops the tool with the file and line, and
// nothing is written. The counts go to the standard output.

#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/strings/UniChemin.h"
#include "modules/common/indexdefloc/IndexDefLoc.h"
#include "modules/common/indexdefloc/SourcesIndexDefLoc.h"
#include "modules/common/lexique/Lexique.h"
#include "tools/EcritureOutil.h"
#include "tools/OptionsOutil.h"

int main(int argc, char **argv)
{
    std::string lexique, sortie;
    std::vector<std::string> definitions, synonymes;
    bool valide = argc % 2 == 1;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (EstOption(argv[i], "lexique"))
            lexique = argv[i + 1];
        else if (EstOption(argv[i], "sortie"))
            sortie = argv[i + 1];
        else if (EstOption(argv[i], "definitions"))
            definitions.emplace_back(argv[i + 1]);
        else if (EstOption(argv[i], "synonymes"))
            synonymes.emplace_back(argv[i + 1]);
        else
            valide = false;
    }
    if (!valide || lexique.empty() || sortie.empty()) {
        std::fprintf(stderr, "usage: ecris_index_defloc --lexique <lexicon> --sortie <file> "
                             "[--definitions <text>]... [--synonymes <text>]...\n");
        return 2;
    }
    try {
        lexique::Lexique const lex(UniChemin(UniChaine(lexique.c_str(), UniChaine::kCodageUTF8)));
        defloc::ConstructionIndex construction(lex);
        auto const lis = [](std::string const &chemin, auto &&ajoute) {
            std::ifstream flux(chemin, std::ios::binary);
            if (!flux)
                throw std::invalid_argument(chemin + ": cannot be read");
            ajoute(flux, chemin);
        };
        for (std::string const &d : definitions)
            lis(d, [&](std::istream &f, std::string const &n) { construction.AjouteDefinitions(f, n); });
        for (std::string const &s : synonymes)
            lis(s, [&](std::istream &f, std::string const &n) { construction.AjouteSynonymes(f, n); });
        construction.AjouteLocutions();
        uint8_t const langue = lex.Langue() == "fr" ? 1 : 2;
        uint64_t const nb = construction.NbOccurrences();
        std::vector<unsigned char> const octets =
            defloc::EcrisIndexDefLoc(langue, construction.NbEntrees(), construction.PrendsListes());
        if (!EcritFichierEnEntier(sortie, octets.data(), octets.size())) {
            std::fprintf(stderr, "ecris_index_defloc: %s: cannot be written\n", sortie.c_str());
            return 1;
        }
        std::printf("ecris_index_defloc: %s: %llu places of %u entries, %llu bytes\n", sortie.c_str(),
                    static_cast<unsigned long long>(nb), construction.NbEntrees(),
                    static_cast<unsigned long long>(octets.size()));
    } catch (std::invalid_argument const &e) {
        std::fprintf(stderr, "ecris_index_defloc: %s\n", e.what());
        return 1;
    } catch (nbk::exceptions::Exception const &e) {
        std::fprintf(stderr, "ecris_index_defloc: %s: %s\n", lexique.c_str(), e.MessageComplet().DonneUTF8().get());
        return 1;
    }
    return 0;
}
