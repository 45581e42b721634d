#pragma once

// Display options of three works, taken from the page that shows them: the synonyms
// and antonyms article, the conjugation table and the multi-word expression
// content. An option key's text is its own name, and it doubles as the name of the
// link parameter that carries the option; the synonyms options also have constants
// for their values. The options travel in an nbk::TableTriee keyed by these texts.
//
// Built from UTF-8 while the library loads, read-only afterwards.

#include "libparlance/ExportParlance.h"

class UniChaine;

// Synonyms and antonyms (values are texts).
extern LIBPARLANCE_EXPORT UniChaine const kOptionAffichageSynsTri;
extern LIBPARLANCE_EXPORT UniChaine const kOptionAffichageSynsTriAlphabetique; // "Alphabetique" (0)
extern LIBPARLANCE_EXPORT UniChaine const kOptionAffichageSynsTriLongueur;     // "Longueur" (1)
extern LIBPARLANCE_EXPORT UniChaine const kOptionAffichageSynsTriPertinence;   // "Pertinence" (2), the default
extern LIBPARLANCE_EXPORT UniChaine const kOptionAffichageSynsTriFrequence;    // "Frequence" (3)
extern LIBPARLANCE_EXPORT UniChaine const kOptionAffichageSynsIntensite;
extern LIBPARLANCE_EXPORT UniChaine const kOptionAffichageSynsIntensiteFaible;  // "Faible" (0)
extern LIBPARLANCE_EXPORT UniChaine const kOptionAffichageSynsIntensiteNeutre;  // "Neutre" (1)
extern LIBPARLANCE_EXPORT UniChaine const kOptionAffichageSynsIntensiteForte;   // "Forte" (2)
extern LIBPARLANCE_EXPORT UniChaine const kOptionAffichageSynsIntensiteToute;   // "Toute" (3), no filter, the default
extern LIBPARLANCE_EXPORT UniChaine const kOptionAffichageSynsMarque;
extern LIBPARLANCE_EXPORT UniChaine const kOptionAffichageSynsMarqueNeutreSeulement; // "NeutreSeulement"
extern LIBPARLANCE_EXPORT UniChaine const kOptionAffichageSynsMarqueToute; // "Toute": no filter, the default

// Conjugation table (values are unsigned integers, flags 0 or 1 unless said).
extern LIBPARLANCE_EXPORT UniChaine const kOptionConjugaisonAfficherPhonetique;
extern LIBPARLANCE_EXPORT UniChaine const kOptionConjugaisonVariantePhonetique; // an integer
extern LIBPARLANCE_EXPORT UniChaine const kOptionConjugaisonEstCondensay;
// The only option that decides whether two tables of options are equivalent.
extern LIBPARLANCE_EXPORT UniChaine const kOptionConjugaisonEstFormePronominale;
extern LIBPARLANCE_EXPORT UniChaine const kOptionConjugaisonAuxiliaireCourant;   // an integer
extern LIBPARLANCE_EXPORT UniChaine const kOptionConjugaisonAuxiliaireAvecFocus; // an integer
extern LIBPARLANCE_EXPORT UniChaine const kOptionConjugaisonMasqueOptionAccordAvecAvoir;
extern LIBPARLANCE_EXPORT UniChaine const kOptionConjugaisonMasqueOptionAccordAvecEtre;

// Multi-word expression content (values are texts).
// Merging of a word's inflected forms: on exactly when the value is "1".
extern LIBPARLANCE_EXPORT UniChaine const kOptionMultiMotsFusionnerFlexions;
// Present (whatever its value): the lexical interface does not use its built-in
// cache of multi-word results.
extern LIBPARLANCE_EXPORT UniChaine const kOptionMultiMotsPasDeCacheIntegree;
extern LIBPARLANCE_EXPORT UniChaine const kOptionMultiMotsTri;
extern LIBPARLANCE_EXPORT UniChaine const kOptionMultiMotsOrdreTri;
