// The standard special-forms detector on arbitrary text (UTF-16 from the bytes,
// lone surrogates included): every form it finds lies in the text, and a second
// pass finds nothing new.

#include <cstdlib>

#include "fuzz/GraineFuzz.h"
#include "fuzz/TexteFuzz.h"
#include "modules/common/formes/DetecteurDeFormesStandard.h"

fuzz::Graines fuzz::FaisGraines()
{
    Graines graines;
    for (char16_t const *texte : kTextesGraines)
        graines.push_back(OctetsUtf16(texte));
    return graines;
}

extern "C" int LLVMFuzzerTestOneInput(uint8_t const *donnees, std::size_t taille)
{
    std::u16string const texte = fuzz::Utf16(std::string_view(reinterpret_cast<char const *>(donnees), taille));
    DetecteurFormesSpecialesStandard d{nbk::ChaineN(texte)};
    std::size_t const n = d.Detecte().Taille();
    for (DetecteurFormesSpeciales::_typForme const &f : d.FormesTrouvees())
        if (f.debut > texte.size() || f.longueur > texte.size() - f.debut)
            std::abort(); // a form outside the text
    if (d.Detecte().Taille() != n)
        std::abort(); // a second pass took new forms
    return 0;
}
