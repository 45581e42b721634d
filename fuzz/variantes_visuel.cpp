// The variant sets and the visual dictionary's records read from a stream: the
// first byte chooses the reader (a variant set, a point, a hook, a screen
// identifier, a sub-image), the rest is the stream. A refusal must be the
// stream's ErreurDeserialisation; anything else, or a read or an allocation
// beyond the bytes, is a finding.

#include <memory>

#include "fuzz/GraineFuzz.h"
#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "libcorekit/strings/ChaineN.h"
#include "libparlance/definitions/JeuDeVariantesImpl.h"
#include "libparlance/types/Visuel.h"

namespace {

std::string Ecrit(char genre, auto const &valeur)
{
    nbk::TamponMemoire flux;
    valeur.Ecris(flux);
    return std::string(1, genre) +
           std::string(reinterpret_cast<char const *>(flux.PreteDonneesBrutes()), static_cast<std::size_t>(flux.Taille()));
}

} // namespace

fuzz::Graines fuzz::FaisGraines()
{
    visuel::SousImage::Parties parties;
    for (uint32_t k = 0; k < 5; ++k)
        parties.Ajoute(k * 3);
    visuel::SousImage const sous(7, parties);
    visuel::Coordonnee const p(1.5, -2.0);
    return {
        Ecrit(0, JeuDeVariantesImpl(eLangue::Francais, 12, 1, nbk::ChaineN(u"clé/clef"))),
        Ecrit(0, JeuDeVariantesImpl(eLangue::Anglais, 0, 3, nbk::ChaineN())),
        Ecrit(1, p),
        Ecrit(2, visuel::Crochet(p, p, visuel::Coordonnee(0, 0), visuel::Coordonnee(3, 4), visuel::eTypePoint(2))),
        Ecrit(3, visuel::IdEcran(4, -1)),
        Ecrit(4, sous),
        Ecrit(4, visuel::SousImage()),
    };
}

extern "C" int LLVMFuzzerTestOneInput(uint8_t const *donnees, std::size_t taille)
{
    if (taille == 0)
        return 0;
    std::string octets(reinterpret_cast<char const *>(donnees) + 1, taille - 1);
    nbk::TamponMemoire flux(octets.data(), octets.size(), false);
    try {
        switch (donnees[0] % 5) {
        case 0: {
            std::unique_ptr<JeuDeVariantesImpl> lu(JeuDeVariantesImpl::Lis(flux));
            break;
        }
        case 1: {
            visuel::Coordonnee c;
            c.Lis(flux);
            break;
        }
        case 2: {
            visuel::Crochet c;
            c.Lis(flux);
            break;
        }
        case 3: {
            visuel::IdEcran c;
            c.Lis(flux);
            break;
        }
        default: {
            visuel::SousImage c;
            c.Lis(flux);
            break;
        }
        }
    } catch (nbk::exceptions::ErreurDeserialisation const &) {
    }
    return 0;
}
