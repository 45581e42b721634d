// The index of definitions and locutions: opened on any bytes, then every
// entry's list read, and its multi-word entries.

#include <algorithm>
#include <memory>
#include <vector>

#include "fuzz/GraineFuzz.h"
#include "libcorekit/foundation/Exceptions.h"
#include "modules/common/indexdefloc/IndexDefLoc.h"

fuzz::Graines fuzz::FaisGraines()
{
    Graines graines;
    std::vector<std::vector<defloc::Occurrence>> listes(5);
    defloc::Occurrence o;
    o.numero = 1;
    o.genre = defloc::kDefinition;
    o.position = 3;
    o.indice = 2;
    listes[2].push_back(o);
    o.numero = 4;
    o.genre = defloc::kSynonyme;
    o.indicateurs = 0x8;
    o.indice = 700;
    listes[2].push_back(o);
    o.numero = 3;
    o.genre = defloc::kLocution;
    o.indicateurs = 0;
    o.indice = 0;
    o.locution = 1;
    o.indiceLocution = 5;
    o.indicateursLocution = 1;
    listes[1].push_back(o);
    listes[4].push_back(o);
    for (uint8_t langue : {1, 2}) {
        std::vector<unsigned char> const octets = defloc::EcrisIndexDefLoc(langue, 4, listes);
        graines.emplace_back(reinterpret_cast<char const *>(octets.data()), octets.size());
    }
    return graines;
}

extern "C" int LLVMFuzzerTestOneInput(uint8_t const *donnees, std::size_t taille)
{
    std::vector<unsigned char> const copie(donnees, donnees + taille);
    std::unique_ptr<defloc::IndexDefLoc> index;
    try {
        index = std::make_unique<defloc::IndexDefLoc>(copie.data(), copie.size());
    } catch (nbk::exceptions::Exception const &) {
        return 0;
    }
    // Each list on its own: damage met in one must not stop the others.
    uint32_t const dernier = std::min<uint32_t>(index->NbEntrees(), 4096) + 1;
    for (uint32_t n = 0; n <= dernier; ++n) {
        std::vector<defloc::Occurrence> occurrences;
        std::vector<uint32_t> locutions;
        try {
            index->Occurrences(n, occurrences);
        } catch (nbk::exceptions::Exception const &) {
        }
        try {
            index->Locutions(n, locutions);
        } catch (nbk::exceptions::Exception const &) {
        }
    }
    return 0;
}
