#pragma once

// Recognisers of numbers, times and forms at a place of a text. Each takes the
// range [debut, fin) of UTF-16 units and returns the number of units recognised
// from debut, 0 when nothing is; none allocates, keeps state or fails. A null or
// empty range recognises nothing. "ASCII digit" means U+0030 to U+0039 only.

#include <cstdint>

#include "libparlance/ExportParlance.h"

namespace nbk {
class ChaineN;
}

// 2 to the power 62: the value of a number with too many digits.
inline constexpr int64_t kEntierDebordement = int64_t(1) << 62;
// The characters that end a sentence: ".!?…".
LIBPARLANCE_EXPORT extern char16_t const kCarsPoints[5];

// An integer grouped by thousands (1 234, 12'345, 1.234.567). separateur: the
// grouping separator, in and out ("?" when not yet known); decimal receives the
// comma or period that follows the number (0 if none); refuseFin: a comma or period
// grouping may not end the range.
LIBPARLANCE_EXPORT int64_t BouffeGrandEntier(char16_t const *debut, char16_t const *fin, char16_t *separateur,
                                             char16_t *decimal, bool refuseFin);
// Decimal digits grouped by three (after the decimal separator). separateur: in
// and out, 0 when not yet known; virgule: a comma may group.
LIBPARLANCE_EXPORT int64_t BouffeGrandeDecimale(char16_t const *debut, char16_t const *fin, char16_t &separateur,
                                                bool virgule);
// 3/4: numerator of 1 to 3 digits, denominator of 1 to 4 digits at least as large.
LIBPARLANCE_EXPORT int64_t ChaineAFraction(char16_t const *debut, char16_t const *fin);
// 14-18, 39-45, 1914-1918 at the start of the string.
LIBPARLANCE_EXPORT int64_t ChaineAIntervalleAnnee(nbk::ChaineN const &texte);
// 3-12: two numbers of 1 to 4 digits, the first the smaller; both written out.
LIBPARLANCE_EXPORT int64_t ChaineAIntervalleNombres(char16_t const *debut, char16_t const *fin, int64_t *premier,
                                                    int64_t *second);
// A telephone number written partly with capitals (800-FLOWERS style).
LIBPARLANCE_EXPORT int64_t ChaineANoTelAvecLettres(char16_t const *debut, char16_t const *fin, bool troisChiffres);
// A Roman numeral in the lowercased text [debut, fin); typay is the same text in
// its typed case. valeur receives the value.
LIBPARLANCE_EXPORT int64_t ChaineANombreRomain(char16_t const *debut, char16_t const *fin, char16_t const *typay,
                                               int64_t &valeur);
// A reference number: digits joined by hyphens or periods (12-34, 0123).
LIBPARLANCE_EXPORT int64_t ChaineANumero(char16_t const *debut, char16_t const *fin);
// The run of characters of kCarsPoints.
LIBPARLANCE_EXPORT int64_t ChaineAPoints(char16_t const *debut, char16_t const *fin);
// The run of one repeated character; 0 when the first is one of kCarsPoints.
LIBPARLANCE_EXPORT int64_t ChaineACaracteresConsecutifs(char16_t const *debut, char16_t const *fin);
// A time unit of initial h, m or s (heures, min., s ...); *abreviation is true for an
// abbreviation, false for a full word.
LIBPARLANCE_EXPORT int64_t DonneMarqueTemps(char16_t const *debut, char16_t const *fin, char16_t initiale,
                                            bool *abreviation);
// The run of ASCII digits.
LIBPARLANCE_EXPORT int64_t DonneNbChiffres(char16_t const *debut, char16_t const *fin);

// The decimal value of the ASCII digits of the text, every other character
// skipped; a nineteenth digit gives kEntierDebordement.
LIBPARLANCE_EXPORT int64_t ChaineAEntier(nbk::ChaineN const &texte);
LIBPARLANCE_EXPORT int64_t ChaineAEntier(char16_t const *texte, int n);
// The value of the hexadecimal digits of the text, every other character skipped;
// a sixteenth digit gives kEntierDebordement.
LIBPARLANCE_TEST_EXPORT int64_t ChaineHexadecimaleAEntier(nbk::ChaineN const &texte);
