#pragma once

// A key of the dictionary of words: its intron character, the word it designates,
// its title and its rank. The dictionary readers fill it; these are its read-only
// accessors. The word and the title are not owned.

#include <cstdint>

#include "libparlance/ExportParlance.h"

class MotPourPrismeMots;

class LIBPARLANCE_EXPORT CleDM {
public:
    char16_t DonneIntron() const { return intron; }
    MotPourPrismeMots *PreteMot() const { return mot; }
    char const *PreteTitre() const { return titre; }
    int32_t DonneRang() const { return rang; }

protected:
    char16_t intron = 0;
    MotPourPrismeMots *mot = nullptr;
    char const *titre = nullptr;
    int32_t rang = 0;
};
