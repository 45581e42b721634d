// The proximity file of word pairs: opened on any bytes, then the scores of the
// seeds' pairs and of pairs it lacks asked for, in both orders.

#include "fuzz/FichierFuzz.h"
#include "fuzz/GraineFuzz.h"
#include "libcorekit/strings/UniChemin.h"
#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "modules/common/dicoml/EcrivainProximites.h"

namespace {

class Proximites : public DonneesProximites {
public:
    using DonneesProximites::DonneesProximites;
    nbk::DMutex *DonneMutex() const override { return nullptr; }
};

} // namespace

fuzz::Graines fuzz::FaisGraines()
{
    Graines graines;
    for (int32_t niveaux : {1, 255, 65535}) {
        EcrivainProximites e(-1.0, 1.0, niveaux);
        e.Ajoute(1, 2, 0.5);
        e.Ajoute(2, 1, -0.25);
        e.Ajoute(3, 3, 1.0);
        e.Ajoute(7, 4000000000u, -1.0);
        e.Ajoute(7, 8, 0.0);
        nbk::TamponMemoire t;
        e.Ecris(t);
        graines.emplace_back(reinterpret_cast<char const *>(t.PreteDonneesBrutes()), t.Taille());
    }
    return graines;
}

extern "C" int LLVMFuzzerTestOneInput(uint8_t const *donnees, std::size_t taille)
{
    UniChemin const chemin(fuzz::FichierDeOctets(std::string_view(reinterpret_cast<char const *>(donnees), taille)));
    try {
        Proximites const p(chemin);
        for (uint32_t a : {0u, 1u, 2u, 3u, 7u, 8u, 4000000000u})
            for (uint32_t b : {0u, 1u, 2u, 3u, 8u, 4000000000u})
                try {
                    p.DonneProximiteEntreMots(a, b);
                } catch (nbk::exceptions::Exception const &) {
                }
    } catch (nbk::exceptions::Exception const &) {
    }
    return 0;
}
