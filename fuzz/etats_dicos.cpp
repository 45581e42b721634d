// Personal-dictionary state files through the settings service's reader: the
// small binary file that says which dictionaries of a folder are active, as it
// arrives from another device. A file that reads holds only identifiers that
// can name a file, once each; written again, it must read back the same.

#include <optional>
#include <string>
#include <string_view>

#include "LibQuorvel/settings/EtatsDicos_p.h"
#include "fuzz/GraineFuzz.h"

namespace {

using Service = ReglagesServiceLibparlance;

nbk::ChaineN N(char const *utf8)
{
    return nbk::ChaineN(utf8, nbk::ChaineN::kCodageUTF8);
}

} // namespace

fuzz::Graines fuzz::FaisGraines()
{
    fuzz::Graines graines;
    for (Service::EtatsDicosPersos const &etats :
         {Service::EtatsDicosPersos{},
          Service::EtatsDicosPersos{{N("5b0c1b3e-77a2-4a6c-9f1e-2b6f0d3c9a41"), true}},
          Service::EtatsDicosPersos{{N("Mes mots"), false}, {N("Liste d’été"), true}, {N("dico-\xF0\x9F\x93\x96"), false}}})
        if (std::optional<std::string> const octets = reglagesservice::SerialiseEtatsDicos(etats))
            graines.push_back(*octets);
    return graines;
}

extern "C" int LLVMFuzzerTestOneInput(uint8_t const *donnees, std::size_t taille)
{
    std::string_view const octets(reinterpret_cast<char const *>(donnees), taille);
    std::optional<Service::EtatsDicosPersos> const etats = reglagesservice::LisEtatsDicos(octets);
    if (!etats)
        return 0;
    for (Service::EtatDicoPerso const &etat : *etats)
        if (!reglagesservice::EstIdentifiantDicoSur(nbk::to_string(etat.identifiant)))
            __builtin_trap();
    // What was read can be written, and reads back whole.
    std::optional<std::string> const encore = reglagesservice::SerialiseEtatsDicos(*etats);
    if (!encore || reglagesservice::LisEtatsDicos(*encore) != etats)
        __builtin_trap();
    return 0;
}
