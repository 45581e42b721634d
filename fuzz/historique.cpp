// The historical dictionary, in both layouts (the first byte chooses): opened on
// any bytes, then every word's record read whole (with its alias chain), and its
// first numbers alone.

#include <fstream>
#include <sstream>

#include "fuzz/FichierFuzz.h"
#include "fuzz/GraineFuzz.h"
#include "libcorekit/strings/UniChemin.h"
#include "libcorekit/foundation/Exceptions.h"
#include "libparlance/readers/DicoHistorique.h"
#include "tools/historique/EcrivainHistorique.h"

fuzz::Graines fuzz::FaisGraines()
{
    // The writer's own test source, in both layouts.
    std::ifstream f(QUORVEL_FUZZ_SOURCES "/tools/historique/essais/historique.txt");
    std::stringstream source;
    source << f.rdbuf();
    Graines graines;
    for (bool siecle : {false, true}) {
        std::vector<unsigned char> const octets = historique::EcrisDicoHistorique(source.str(), {siecle});
        graines.push_back(std::string(1, char(siecle)) + std::string(octets.begin(), octets.end()));
    }
    return graines;
}

extern "C" int LLVMFuzzerTestOneInput(uint8_t const *donnees, std::size_t taille)
{
    if (taille == 0)
        return 0;
    bool const siecleSeulement = donnees[0] & 1;
    UniChemin const chemin(
        fuzz::FichierDeOctets(std::string_view(reinterpret_cast<char const *>(donnees) + 1, taille - 1)));
    try {
        DicoHistorique const dico(chemin, siecleSeulement);
        for (int noMot = -1; noMot < 40; ++noMot)
            try {
                InfoMotHistorique info;
                unsigned indicateur = 0, siecle = 0;
                dico.TrouveInfoPourNoMot(noMot, &info, &indicateur, &siecle);
                dico.TrouveInfoPourNoMot(noMot, nullptr, &indicateur, &siecle);
            } catch (nbk::exceptions::Exception const &) {
            }
    } catch (nbk::exceptions::Exception const &) {
    }
    return 0;
}
