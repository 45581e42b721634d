#pragma once

// The user-facing etymology records of the historical (diacritics) dictionary: the
// words and etymons of a record as the engine copies and frees them. The dictionary
// reader fills them; it completes the word and etymon records with what it reads.

#include <cstdint>

#include "libcorekit/foundation/ListeC.h"
#include "libcorekit/strings/ChaineN.h"
#include "libparlance/ExportParlance.h"

namespace diacro {

// A simple word of an etymology record.
struct LIBPARLANCE_EXPORT MotSimple {
    nbk::ChaineN mot;

    bool operator==(MotSimple const &) const = default;
};

// An etymon (a parent word) of an etymology record.
struct LIBPARLANCE_EXPORT Parrain {
    nbk::ChaineN forme;

    bool operator==(Parrain const &) const = default;
};

// One etymology record: its words, three lists of etymons, two integers and two
// 16-bit values (bit 0 of the first is one of the tests of the long form). Copies
// duplicate every list and word, in order.
struct LIBPARLANCE_EXPORT InfoEtymologieUtilisateur {
    nbk::ListeC<MotSimple> mots;
    nbk::ListeC<Parrain> parrains;
    nbk::ListeC<Parrain> parrains2;
    nbk::ListeC<Parrain> parrains3;
    int32_t entier1 = 0;
    int32_t entier2 = 0;
    int16_t valeur1 = 0;
    int16_t valeur2 = 0;

    bool operator==(InfoEtymologieUtilisateur const &) const = default;
};

// The records of a word, in order.
using ListeInfoEtymologieUtilisateur = nbk::ListeC<InfoEtymologieUtilisateur>;

// An etymological remark: a leading value and its text lines.
struct LIBPARLANCE_EXPORT Remarque {
    int64_t valeur = 0;
    nbk::ListeC<nbk::ChaineN> lignes;
};

} // namespace diacro
