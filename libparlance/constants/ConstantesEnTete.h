#pragma once

// Texts shared by the article generators and by the link dispatcher: the values of
// the "typeGen" link parameter that select a generator, the XML fragments that
// several generators write, and the separator of the primary-key builder.
//
// The constants are built while the library loads (group kOrdreConstantesEnTete)
// and read-only afterwards: any thread may read them without a lock. Compare them
// by value (UniChaine::Egal, ==), never by address. Comparisons with link values
// are exact: case and accents count.

#include "libparlance/ExportParlance.h"

class UniChaine;

// "typeGen" values, one per generator of article content.
extern LIBPARLANCE_EXPORT UniChaine const kGenConjugaisons;    // "genConjugaisons"
extern LIBPARLANCE_EXPORT UniChaine const kGenDefinitions;     // "genDefinitions"
extern LIBPARLANCE_EXPORT UniChaine const kGenHistorique;      // "genHistorique"
extern LIBPARLANCE_EXPORT UniChaine const kGenMultiMots;       // "genMultiMots"
extern LIBPARLANCE_EXPORT UniChaine const kGenOuvrage;         // "genOuvrage"
extern LIBPARLANCE_EXPORT UniChaine const kGenRechercheAvancee; // "genRechercheAvancee"
extern LIBPARLANCE_EXPORT UniChaine const kGenSynonymes;       // "genSynonymes"

// The seven "typeGen" values above, in that order; kNbGenerateurs entries.
inline constexpr int kNbGenerateurs = 7;
LIBPARLANCE_EXPORT UniChaine const *const *DonneNomsGenerateurs();
// The index in DonneNomsGenerateurs() of the generator that a "typeGen" value
// selects, or -1 when it names none (the link then yields no article content).
LIBPARLANCE_EXPORT int DonneIndexGenerateur(UniChaine const &typeGen);

// Element written at the start of a work's content and into advanced-search
// results; %d is 1 when the user asks for the International Phonetic Alphabet.
extern LIBPARLANCE_EXPORT UniChaine const kBasculeApiApf; // "<bascule_api_apf est_api=\"%d\" />"
// A usage mark: its long form, then its short form.
extern LIBPARLANCE_EXPORT UniChaine const kDebutMarqueChaine;  // "<marque_chaine>"
extern LIBPARLANCE_EXPORT UniChaine const kFinMarqueChaine;    // "</marque_chaine>"
extern LIBPARLANCE_EXPORT UniChaine const kDebutChaineLongue;  // "<chaine_longue>"
extern LIBPARLANCE_EXPORT UniChaine const kFinChaineLongue;    // "</chaine_longue>"
extern LIBPARLANCE_EXPORT UniChaine const kDebutChaineCourte;  // "<chaine_courte>"
extern LIBPARLANCE_EXPORT UniChaine const kFinChaineCourte;    // "</chaine_courte>"
// A list of translations: %s the type, then the display.
extern LIBPARLANCE_EXPORT UniChaine const kDebutTraductions; // "<traductions type=\"%s\" affichage=\"%s\">"
extern LIBPARLANCE_EXPORT UniChaine const kFinTraductions;   // "</traductions>"
extern LIBPARLANCE_EXPORT UniChaine const kAffichageDefinition; // "definition": inside the definitions article
extern LIBPARLANCE_EXPORT UniChaine const kAffichageEntete;     // "entete": in the head of a work's page
extern LIBPARLANCE_EXPORT UniChaine const kTypeComplementaire;  // "complementaire": the second list
extern LIBPARLANCE_EXPORT UniChaine const kTypeEssentiel;       // "essentiel": the first list, or no translation

// U+F1F7 alone: the primary-key builder puts it before each part, unless the key
// built so far is empty.
extern LIBPARLANCE_EXPORT UniChaine const kSeparateurClePrimaire;
