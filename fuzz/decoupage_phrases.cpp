// The sentence cutter on arbitrary text (UTF-16 from the bytes, lone surrogates
// included), with and without line breaks ending sentences: every sentence lies
// in the text, and each call moves forward, so that cutting a text of n units
// takes at most n calls.

#include <cstdlib>
#include <optional>

#include "fuzz/GraineFuzz.h"
#include "fuzz/TexteFuzz.h"
#include "libcorekit/strings/ChaineN.h"
#include "libparlance/text/DecoupagePhrases.h"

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
    int const longueur = int(texte.size());
    for (bool retourEstFin : {false, true}) {
        int position = 0;
        for (int appels = 0; position < longueur; ++appels) {
            if (appels > longueur)
                std::abort(); // no progress
            int const avant = position;
            nbk::ChaineN phrase;
            int debut = 0;
            int16_t nbRetours = 0;
            std::optional<int> decalageBlanc;
            bool coupee = false;
            int const n = finphrase::DecoupePhraseSuivante(nullptr, texte.data(), longueur, position, phrase, debut,
                                                           nbRetours, retourEstFin, decalageBlanc, &coupee);
            if (n == 0)
                break;
            if (debut < avant || debut > longueur || n > finphrase::kLongueurMaxPhrase ||
                (!coupee && n > longueur - debut) || position <= avant || position > longueur)
                std::abort(); // a sentence outside the text, or a step back
            if (decalageBlanc && (*decalageBlanc < 0 || *decalageBlanc > longueur - debut))
                std::abort();
        }
    }
    return 0;
}
