// The conjugation options taken from a link.

#include <array>
#include <exception>
#include <iterator>
#include <string>

#include "libparlance/articles/XMLGenerateursSecondaires.h"
#include "libparlance/constants/ClesAffichageArticles.h"

XMLGenerateurConjugaisons::OptionsConjugaison
XMLGenerateurConjugaisons::DonneOptionsAvecParametres(ParametresLien const &parametres)
{
    UniChaine const *const cles[] = {
        &kOptionConjugaisonAfficherPhonetique,        &kOptionConjugaisonVariantePhonetique,
        &kOptionConjugaisonEstCondensay,              &kOptionConjugaisonEstFormePronominale,
        &kOptionConjugaisonAuxiliaireCourant,         &kOptionConjugaisonAuxiliaireAvecFocus,
        &kOptionConjugaisonMasqueOptionAccordAvecAvoir, &kOptionConjugaisonMasqueOptionAccordAvecEtre,
    };
    constexpr std::size_t kNbCles = std::size(cles);
    // The keys as a link holds them (UTF-8), converted once: every conjugation
    // article reads its options, most often from a link that has none.
    static std::array<std::string, kNbCles> const clesUTF8 = [&cles] {
        std::array<std::string, kNbCles> c;
        for (std::size_t i = 0; i < kNbCles; ++i)
            c[i] = cles[i]->DonneUTF8().get();
        return c;
    }();
    OptionsConjugaison options;
    for (std::size_t i = 0; i < kNbCles; ++i) {
        UniChaine const *const cle = cles[i];
        std::optional<UniChaine> const valeur = TrouveValeurParametreDeLien(parametres, clesUTF8[i]);
        // Link parameters come from a page: only a plain unsigned number is an
        // option value (no sign, which the reader would wrap around).
        if (!valeur || valeur->EstVide() || (*valeur)[0] < u'0' || (*valeur)[0] > u'9')
            continue;
        try {
            options[*cle] = valeur->DonneEntierss();
        } catch (std::exception const &) {
            // Beyond 32 bits: left out.
        }
    }
    return options;
}
