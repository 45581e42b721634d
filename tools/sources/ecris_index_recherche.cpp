// Writes the advanced-search index of a language from its staged lexicon
// (layout in modules/common/recherche/FORMAT.md).
//
//   ecris_index_recherche --source <lexique.xx.qlx> --sortie <Merlace.10...psi>
//
// A lexicon the index cannot describe (an entry number beyond it, a number
// beyond 24 bits) stops the tool with the item at fault, and nothing is written.

#include <cstdio>
#include <stdexcept>
#include <string>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "libcorekit/strings/UniChemin.h"
#include "modules/common/lexique/Lexique.h"
#include "modules/common/recherche/IndexRechercheLexique.h"
#include "tools/EcritureOutil.h"
#include "tools/OptionsOutil.h"

int main(int argc, char **argv)
{
    std::string source;
    std::string sortie;
    if (!LisSourceEtSortie(argc, argv, "ecris_index_recherche", source, sortie))
        return 2;
    try {
        lexique::Lexique const lexique(UniChemin(UniChaine(source.c_str(), UniChaine::kCodageUTF8)));
        nbk::TamponMemoire donnees;
        recherche::EcrisIndexRecherche(lexique, donnees);
        if (!EcritFichierEnEntier(sortie, donnees.PreteDonneesBrutes(), donnees.Taille())) {
            std::fprintf(stderr, "ecris_index_recherche: %s: cannot be written\n", sortie.c_str());
            return 1;
        }
    } catch (std::invalid_argument const &e) {
        std::fprintf(stderr, "ecris_index_recherche: %s: %s\n", source.c_str(), e.what());
        return 1;
    } catch (nbk::exceptions::Exception const &e) {
        std::fprintf(stderr, "ecris_index_recherche: %s: %s\n", source.c_str(), e.MessageComplet().DonneUTF8().get());
        return 1;
    }
    return 0;
}
