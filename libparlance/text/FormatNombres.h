#pragma once

// Writing numbers, times and angles in the typographic form of the text they
// replace: the analysis of a written number (its separators and suffix), its
// rebuilding, shifts by powers of a thousand, and the writing of times and angles.
// No state; any thread.

#include <cstdint>
#include <memory>

#include "libparlance/ExportParlance.h"

namespace nbk {
class ChaineN;
template <typename T, int kCroissance, int kIncrement, typename TailleT, typename Alloc>
class ListeT;
} // namespace nbk

// The spacing of a written time: none, ordinary spaces, or no-break spaces (any
// other value).
enum typEspaces : int {
    kEspacesAucun = 0,
    kEspacesSimples = 1,
    kEspacesInsecables = 2,
};

using ListeValeursTemps = nbk::ListeT<int64_t, 2, 1, uint64_t, std::allocator<int64_t>>;

// The written form of the number in texte: whether thousands are grouped, the
// thousands separator ("?" while undetermined, 0 for none), the decimal separator,
// the first letter of a letter suffix (a pointer into texte, null when none), whether
// digits are present and the separator grouping the decimals (0 for none).
// virguleGroupeDecimales: a comma may group decimals; refuseFin: a comma or period
// grouping may not end the text.
LIBPARLANCE_EXPORT void DetermineFormatNombre(nbk::ChaineN const &texte, bool &groupe, char16_t &separateurMilliers,
                                              char16_t &separateurDecimal, char16_t const *&suffixe, bool &chiffres,
                                              char16_t &separateurDecimales, bool virguleGroupeDecimales,
                                              bool refuseFin);
// A number rebuilt from the text it replaces (its characters before the first
// digit), the integer and decimal digits, the separators, the suffix (up to its zero
// unit, may be null), whether an empty integer part is written "0", the decimal
// grouping separator of the replaced text, and whether to group integer and decimals.
LIBPARLANCE_EXPORT nbk::ChaineN FormateNombre(nbk::ChaineN const &remplace, nbk::ChaineN const &entier,
                                              nbk::ChaineN const &decimales, char16_t separateurMilliers,
                                              char16_t separateurDecimal, char16_t const *&suffixe, bool zeroSiVide,
                                              char16_t separateurDecimalesRemplace, bool grouperEntier,
                                              bool grouperDecimales);
// Moves the last 3n digits of entier into decimales (emptied first, padded with
// leading zeros when entier is shorter), trailing zeros removed.
LIBPARLANCE_EXPORT void DecaleNombre(nbk::ChaineN &entier, nbk::ChaineN &decimales, int n);
LIBPARLANCE_EXPORT bool DecimalesEgales(nbk::ChaineN const &a, nbk::ChaineN const &b);
LIBPARLANCE_EXPORT uint64_t DonneLgSansZerosFinaux(nbk::ChaineN const &texte);
// After its first comma (or first period when it has none) only groups of three
// zeros separated by commas.
LIBPARLANCE_EXPORT bool ChaineASlmtTroisZerosApresChqVirguleOuPoint(nbk::ChaineN const &texte);
LIBPARLANCE_EXPORT bool ChaineTermineParPointEtDeuxChiffres(nbk::ChaineN const &texte);
// The number of decimal digits of the value (0 for 0), counted exactly.
LIBPARLANCE_EXPORT int DonneNbCarsPourEcrireChiffre(int64_t valeur);
// Inserts aInserer before every occurrence of avant.
LIBPARLANCE_EXPORT void InsereUnCarAvantTousCar(nbk::ChaineN &texte, char16_t aInserer, char16_t avant);
// Appends the ASCII digits among the n units.
LIBPARLANCE_EXPORT void CopieChiffres(char16_t const *texte, uint64_t n, nbk::ChaineN &sortie);

// Appends a time of hours, minutes and seconds (valeurs[0..2]); uniteMinutes shows
// "min"; heures2 and minutes2 write those fields on two digits. A negative hour
// starts the time at the minutes. The int argument is not used.
LIBPARLANCE_EXPORT void FormateHeure(nbk::ChaineN &texte, int inutilise, int64_t const *valeurs, bool uniteMinutes,
                                     bool heures2, bool minutes2, typEspaces espaces);
// The same over a list, which must hold three values (else
// nbk::exceptions::IndexHorsBorne).
LIBPARLANCE_EXPORT void FormateHeure(nbk::ChaineN &texte, int inutilise, ListeValeursTemps const &valeurs,
                                     bool uniteMinutes, bool heures2, bool minutes2, typEspaces espaces);
// Replaces the text by an angle: 45° 30' 15" (or 45° 30' when the seconds are 0).
LIBPARLANCE_EXPORT void FormateDegre(nbk::ChaineN &texte, int64_t const *valeurs);
LIBPARLANCE_EXPORT void FormateDegre(nbk::ChaineN &texte, ListeValeursTemps const &valeurs);

namespace chaineling {

LIBPARLANCE_EXPORT nbk::ChaineN SupprimeZerosInitiaux(nbk::ChaineN const &texte);
LIBPARLANCE_EXPORT nbk::ChaineN SupprimeNonNumeriques(nbk::ChaineN const &texte);

} // namespace chaineling
