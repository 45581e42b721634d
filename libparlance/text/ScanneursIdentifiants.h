#pragma once

// Recognisers of technical identifiers (file names, paths, codes mixing letters and
// digits) and of presumed proper nouns written as compounds (Jean-Paul, Coca-Cola®),
// so that the analysers treat them as one token. Each takes the range [debut, fin)
// and returns the number of units recognised from debut, 0 when nothing is. No
// state; any thread.

#include <cstdint>

#include "libparlance/ExportParlance.h"

// A presumed proper noun; a final registered sign is left out of the length.
LIBPARLANCE_EXPORT int64_t BouffeNPPresumay(char16_t const *debut, char16_t const *fin);
// The text (n units) may begin a proper noun: a capital, e or i then a capital
// (eBay), al- or o' then a capital.
LIBPARLANCE_EXPORT bool ChainePeutEtreUnNP(char16_t const *texte, int n);
// A technical identifier in the lowercased text [debut, fin); typay is the same text
// in its typed case.
LIBPARLANCE_EXPORT int64_t ChaineAIdentificateur(char16_t const *debut, char16_t const *fin, char16_t const *typay);
