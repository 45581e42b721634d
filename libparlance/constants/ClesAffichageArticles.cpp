/*
 * Defines the option keys and values that the header declares for synonyms, conjugation and
 * multi-word pages. Keys take their text from their identifier, values from an explicit literal.
 */
#include "libparlance/constants/ClesAffichageArticles.h"

#include "libcorekit/strings/UniChaine.h"

// The text is the identifier itself, so renaming a constant also renames the link parameter, and
// links carrying the old name no longer match.
#define CLE(nom) UniChaine const nom(#nom, UniChaine::kCodageUTF8, -1)
#define VALEUR(nom, texte) UniChaine const nom(texte, UniChaine::kCodageUTF8, -1)

CLE(kOptionAffichageSynsTri);
VALEUR(kOptionAffichageSynsTriAlphabetique, "Alphabetique");
VALEUR(kOptionAffichageSynsTriLongueur, "Longueur");
VALEUR(kOptionAffichageSynsTriPertinence, "Pertinence");
VALEUR(kOptionAffichageSynsTriFrequence, "Frequence");
CLE(kOptionAffichageSynsIntensite);
VALEUR(kOptionAffichageSynsIntensiteFaible, "Faible");
VALEUR(kOptionAffichageSynsIntensiteNeutre, "Neutre");
VALEUR(kOptionAffichageSynsIntensiteForte, "Forte");
VALEUR(kOptionAffichageSynsIntensiteToute, "Toute");
CLE(kOptionAffichageSynsMarque);
VALEUR(kOptionAffichageSynsMarqueNeutreSeulement, "NeutreSeulement");
// Same text as kOptionAffichageSynsIntensiteToute, so a value can be interpreted only together
// with its key.
VALEUR(kOptionAffichageSynsMarqueToute, "Toute");

CLE(kOptionConjugaisonAfficherPhonetique);
CLE(kOptionConjugaisonVariantePhonetique);
CLE(kOptionConjugaisonEstCondensay);
CLE(kOptionConjugaisonEstFormePronominale);
CLE(kOptionConjugaisonAuxiliaireCourant);
CLE(kOptionConjugaisonAuxiliaireAvecFocus);
CLE(kOptionConjugaisonMasqueOptionAccordAvecAvoir);
CLE(kOptionConjugaisonMasqueOptionAccordAvecEtre);

CLE(kOptionMultiMotsFusionnerFlexions);
CLE(kOptionMultiMotsPasDeCacheIntegree);
CLE(kOptionMultiMotsTri);
CLE(kOptionMultiMotsOrdreTri);
