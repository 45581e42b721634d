#pragma once

// Texts of the explanation of a detection: the suggestion and the very brief
// note written into the explanation markup, and the link parameters of a
// detection's personal alert and dictionary article. A detection stores the
// parts of its links as one text, separated by single spaces: "alert dictionary"
// for a personal alert, "fragment word inflection" for a dictionary word.
//
// Every value put into markup is escaped: the suggestion for text, the link
// parts for a double-quoted attribute.

#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/ExportParlance.h"

namespace explication {

extern LIBPARLANCE_EXPORT nbk::ChaineN const kDebutProposition; // "<proposition>"
extern LIBPARLANCE_EXPORT nbk::ChaineN const kFinProposition;   // "</proposition>"
extern LIBPARLANCE_EXPORT nbk::ChaineN const kDebutSuperBref;   // "<superbref>"
extern LIBPARLANCE_EXPORT nbk::ChaineN const kFinSuperBref;     // "</superbref>"
extern LIBPARLANCE_EXPORT nbk::ChaineN const kParamsLienAlertePerso; // "identAlerte=\"%s\" identDico=\"%s\""
extern LIBPARLANCE_EXPORT nbk::ChaineN const kSeparateurParties;     // " "
extern LIBPARLANCE_EXPORT nbk::ChaineN const kParamsLienDico; // "fragment=\"%s\" idMot=\"%s\" idMotFlexion=\"%s\" ouvrage=\"%s\""
extern LIBPARLANCE_EXPORT nbk::ChaineN const kParamsLienLangue; // "langue=\"%s\" ouvrage=\"%s\""

// "<proposition>" + the suggestion with its reserved characters encoded + "</proposition>".
LIBPARLANCE_EXPORT UniChaine DonneSuggestionPourAffichage(UniChaine const &suggestion);
// "<superbref>" + texte + "</superbref>" (texte is markup already).
LIBPARLANCE_EXPORT UniChaine EntoureSuperBref(UniChaine const &texte);
// The alert's link parameters from its two stored parts; empty when the text
// does not hold exactly two non-empty parts.
LIBPARLANCE_EXPORT UniChaine DonneParamsLienAlertePerso(UniChaine const &partiesStockees);
// The dictionary link parameters from the three stored parts and the work name;
// empty when the text does not hold exactly three parts.
LIBPARLANCE_EXPORT UniChaine DonneParamsLienDico(UniChaine const &partiesStockees, nbk::ChaineN const &ouvrage);
// For a detection without a stored word: its language's ISO code and the work.
LIBPARLANCE_EXPORT UniChaine DonneParamsLienLangue(UniChaine const &codeISO, nbk::ChaineN const &ouvrage);

} // namespace explication
