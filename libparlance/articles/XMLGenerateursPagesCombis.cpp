// The conjugation options taken from a link.

#include <exception>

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
    OptionsConjugaison options;
    for (UniChaine const *cle : cles) {
        std::optional<UniChaine> const valeur = TrouveValeurParametreDeLien(parametres, *cle);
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
