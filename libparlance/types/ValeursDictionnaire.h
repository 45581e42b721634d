#pragma once

// Small value types of the dictionary side: personal-dictionary import errors and
// inflections, inflection regions, rhyme sort options, diachronic index entries and
// the records of the word-number and proximity serialisers. Every field has a value
// from construction (0 or empty).

#include <cstdint>
#include <utility>

#include "libcorekit/strings/ChaineN.h"
#include "libparlance/ExportParlance.h"

namespace dicoperso {

struct LIBPARLANCE_EXPORT ErreurImportation {
    int32_t valeur = 0;
    nbk::ChaineN chaine;
};

struct LIBPARLANCE_EXPORT Flexion {
    int32_t valeur = 0;
    nbk::ChaineN chaine;
};

} // namespace dicoperso

namespace rdico {

class LIBPARLANCE_EXPORT InfoFormeFlechieDicoPerso {
public:
    InfoFormeFlechieDicoPerso() = default;
    InfoFormeFlechieDicoPerso(int32_t valeur, nbk::ChaineN forme) : valeur(valeur), forme(std::move(forme)) {}

    nbk::ChaineN const &Forme() const { return forme; }

    int32_t valeur = 0;

private:
    nbk::ChaineN forme;
};

struct LIBPARLANCE_EXPORT typFlexionRegion {
    uint8_t octets[4] = {};

    bool operator==(typFlexionRegion const &) const = default;
};

} // namespace rdico

// How the words of each rhyme group are sorted: a kind (1 to 4) and a direction
// (1, or another value for the other way), both read by the rhyme search. A
// default sort is kind 2, direction 2; a rhyme structure starts from (0, 0) so
// that any first sort is applied.
class LIBPARLANCE_EXPORT OptionsTriRimes {
public:
    enum eTypeTri : int32_t {};
    enum eSensTri : int32_t {};

    OptionsTriRimes() = default;
    OptionsTriRimes(eTypeTri type, eSensTri sens) : type(type), sens(sens) {}

    bool operator==(OptionsTriRimes const &) const = default;

    eTypeTri type{2};
    eSensTri sens{2};
};

namespace diacro {

struct LIBPARLANCE_EXPORT InfoLangueIndex {
    uint16_t valeur1 = 0;
    uint16_t valeur2 = 0;
    uint8_t valeur3 = 0;
};

} // namespace diacro

struct LIBPARLANCE_EXPORT PaireNoFormeRegions {
    int32_t noForme = 0;
    uint8_t regions = 0;
};

struct LIBPARLANCE_EXPORT TriPaireNoFormeNoMotSelonNoFormeSansIndice {
    uint64_t valeur = 0;
};

struct LIBPARLANCE_EXPORT SerialiseListeNoMotSens {
    uint8_t valeur = 0;
};

struct LIBPARLANCE_EXPORT SerialiseurProximite {
    uint64_t valeurs[3] = {};
};

struct LIBPARLANCE_EXPORT StructureMotNoSens {
    uint64_t valeurs[6] = {};
};
