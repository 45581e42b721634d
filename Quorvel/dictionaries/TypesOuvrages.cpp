/*
 * Translates between work types and saved codes through one table, in which the index is the code
 * and the value is the type.
 */
#include "Quorvel/dictionaries/TypesOuvrages.h"

#include <array>

namespace {

// Saved files keep these codes: the table only ever grows at its end.
constexpr std::array<int32_t, 26> kTypesParCode = {0, 1,  2,  3, 4, 5, 6, 7,  8,  9,  10, 11, 12,
                                                   0, 13, 0, 15, 17, 0, 0, 0, 19, 16, 14, 18, 20};

} // namespace

int32_t DonneCodeSauvegardeTypeDictionnaire(int32_t type)
{
    // The first match wins: type 0 gives code 0, never 13 or 15, while type 13 gives code 14,
    // which reads back as 13.
    for (std::size_t code = 0; code < kTypesParCode.size(); ++code)
        if (kTypesParCode[code] == type)
            return static_cast<int32_t>(code);
    return -1;
}

int32_t DonneTypeDictionnairePourCodeSauvegarde(int32_t code)
{
    if (code < 0 || code >= static_cast<int32_t>(kTypesParCode.size()))
        return 0;
    return kTypesParCode[static_cast<std::size_t>(code)];
}
