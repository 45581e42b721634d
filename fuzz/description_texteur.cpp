// A text source's description, from any bytes read as UTF-16: the parser
// that takes the window identifier from the "Id" piece. It must not read
// outside the description, and the identifier it gives is 0 or a number whose
// decimal digits are in the description.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "Quorvel/application-core/InterfacesTexteur.h"
#include "fuzz/GraineFuzz.h"

namespace {

// The pieces the personal dictionaries window's launcher writes.
std::string Utf16(std::u16string const &texte)
{
    return std::string(reinterpret_cast<char const *>(texte.data()), texte.size() * sizeof(char16_t));
}

} // namespace

fuzz::Graines fuzz::FaisGraines()
{
    return {
        Utf16(u"Application=\"Quorvel\";Classe=\"FenDicoPersoQt\";TexteFenetre=\"Données personnalisées – "
              u"Quorvel\";Id=\"94371840\";TypePanneau=\"PanneauDicoPerso\";"),
        Utf16(u"Application=\"Quorvel\";Classe=\"FenDicoPersoQt\";TexteFenetre=\"Mes règles\";Id=\"7\";"
              u"TypePanneau=\"PanneauDicoPersoAlertes\";"),
        Utf16(u"Application=\"Quorvel\";Classe=\"FenDicoPersoQt\";TexteFenetre=\"\";Id=\"0\";"
              u"TypePanneau=\"PanneauDicoPersoVide\";"),
        Utf16(u"Id=\"18446744073709551615\";Id=\"18446744073709551616\";"),
        Utf16(u"Id=\"\";Id=\"4"),
    };
}

extern "C" int LLVMFuzzerTestOneInput(uint8_t const *donnees, size_t taille)
{
    std::u16string texte(taille / 2, u'\0');
    for (std::size_t i = 0; i < texte.size(); ++i)
        texte[i] = static_cast<char16_t>(donnees[2 * i] | (donnees[2 * i + 1] << 8));
    UniChaine const description(texte);
    InterfaceTexteur const texteur(description);
    uint64_t const fenetre = texteur.DonneFenetreHote();
    if (fenetre != 0) {
        std::string const chiffres = std::to_string(fenetre);
        std::u16string const attendu(chiffres.begin(), chiffres.end());
        if (texte.find(attendu) == std::u16string::npos)
            std::abort();
    }
    if (texteur.DonneIdentification() != description)
        std::abort();
    return 0;
}
