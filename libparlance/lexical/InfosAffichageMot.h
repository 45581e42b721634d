#pragma once

// What the dictionaries' lists show of a word result: its text and its short
// and long categories. The language modules' results carry both categories
// (the long one through MotResultatImpl::ChaineCategAuLong); a result of
// another kind gives its category token for both.

#include "libcorekit/strings/UniChaine.h"
#include "libparlance/ExportParlance.h"

class InterfaceRovavo;
class InterfaceRovavo_MotResultat;

namespace libparlance {

// Fills the display text, the long category and the short category in one call.
LIBPARLANCE_EXPORT void DonneInfosAffichageMot(InterfaceRovavo &interface, InterfaceRovavo_MotResultat const *mot,
                                               UniChaine &texte, UniChaine &categorieLongue,
                                               UniChaine &categorieCourte);
// The short category (the word's category token); empty for null.
LIBPARLANCE_EXPORT UniChaine DonneCategorieMot(InterfaceRovavo &interface, InterfaceRovavo_MotResultat const *mot,
                                               bool drapeau1, bool drapeau2, bool drapeau3);
// The long category: the module's label when it gives one, else the result's
// long category; empty for null.
LIBPARLANCE_EXPORT UniChaine DonneCategorieLongueMot(InterfaceRovavo &interface,
                                                     InterfaceRovavo_MotResultat const *mot, bool drapeau1,
                                                     bool drapeau2, bool drapeau3);

} // namespace libparlance
