#pragma once

// The types that travel in the signals between the dictionaries window and
// its works: the work types, the program's integer in signal signatures, and
// a link's parameters as a queued signal carries them.

#include <cstdint>

#include <QMetaType>

#include "libcorekit/settings/ParametresLien.h"

namespace QorvDefs {

// The works of the dictionaries window. Other values may travel.
enum eTypeDictionnaire : int32_t {
    kDicoDefinitionsLocutions = 1,
    kDicoSynonymes = 2,
    kDicoAntonymes = 3,
    kDicoLocutions = 4,
    kDicoCooccurrences = 5,
    kDicoFamille = 6,
    kDicoCitations = 8,
    kDicoHistoire = 9,
    kDicoEncyclopedie = 10,
    kDicoIllustrations = 12,
    kDicoConjugaison = 13,
    kDicoChampLexical = 14,
    kDicoMotInconnu = 15,
    kDicoRechercheAvancee = 16,
    kDicoDefinitions = 17,
    kDicoRimes = 20,
};

} // namespace QorvDefs

// The program's integer in signal and slot signatures.
using entier = int;

// A link's parameters (key to value), as signals carry them.
using ParametresQueryString = ParametresLien;

Q_DECLARE_METATYPE(ParametresQueryString)

// The stable code under which a work type is saved (the index of its first
// place in a fixed table; -1 for a type the table lacks), and the type a saved
// code stands for (0, no work, for a code outside the table).
int32_t DonneCodeSauvegardeTypeDictionnaire(int32_t type);
int32_t DonneTypeDictionnairePourCodeSauvegarde(int32_t code);
