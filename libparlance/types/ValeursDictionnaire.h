#pragma once

// Small value types of the dictionary side: personal-dictionary import errors and
// inflections, inflection regions, rhyme sort options, diachronic index entries and
// the records of the word-number and proximity serialisers, the senses record of a
// word. Every field has a value from construction (0 or empty).

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "libcorekit/foundation/ListeT.h"
#include "libcorekit/strings/ChaineN.h"
#include "libparlance/ExportParlance.h"

namespace nbk {
class FluxEntree;
class FluxSortie;
} // namespace nbk
class DonneesSensML;
class StructureSensML;

namespace dicoperso {

struct LIBPARLANCE_EXPORT ErreurImportation {
    int32_t valeur = 0;
    nbk::ChaineN chaine;
};

// An inflected form of a personal dictionary's word is dicoperso::Flexion, with
// the personal dictionaries' values (personal/ValeursDicoPerso.h).

} // namespace dicoperso

namespace rdico {

// One inflected form of a personal-dictionary entry: its type (1 masculine
// singular, 2 masculine plural, 3 feminine singular, 4 feminine plural for the
// engine's panels; the language modules number their own) and its text. Equal
// when both the type and the text are.
class LIBPARLANCE_EXPORT InfoFormeFlechieDicoPerso {
public:
    InfoFormeFlechieDicoPerso() = default;
    InfoFormeFlechieDicoPerso(uint8_t type, nbk::ChaineN forme) : type(type), forme(std::move(forme)) {}

    uint8_t Type() const { return type; }
    void MetsType(uint8_t const &t) { type = t; }
    nbk::ChaineN const &Forme() const { return forme; }
    // The form becomes the text, normalised when asked (the personal-dictionary
    // normalisation of headwords).
    void MetsForme(nbk::ChaineN const &texte, bool normaliser);

    bool operator==(InfoFormeFlechieDicoPerso const &autre) const
    {
        return type == autre.type && forme == autre.forme;
    }

protected:
    void NettoieForme();

private:
    uint8_t type = 0;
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

// A form number with the set of regions (one bit each) where that form is used.
struct LIBPARLANCE_EXPORT PaireNoFormeRegions {
    PaireNoFormeRegions() = default;
    PaireNoFormeRegions(int32_t noForme, uint8_t regions) : noForme(noForme), regions(regions) {}

    bool operator==(PaireNoFormeRegions const &) const = default;

    int32_t noForme = 0;
    uint8_t regions = 0;
};

struct LIBPARLANCE_EXPORT TriPaireNoFormeNoMotSelonNoFormeSansIndice {
    uint64_t valeur = 0;
};


// A variant or synonym word number of a word's senses record: one unsigned 32-bit
// word number, stored as a VarElias number.
class LIBPARLANCE_EXPORT NoMotVarSyn {
public:
    NoMotVarSyn() = default;
    NoMotVarSyn(uint32_t noMot) : noMot(noMot) {}
    operator uint32_t() const { return noMot; }

    bool operator==(NoMotVarSyn const &autre) const { return noMot == autre.noMot; }

    // Returns the position of the output at which the value begins.
    uint64_t Ecris(nbk::FluxSortie &sortie) const;
    // ErreurDeserialisation for a malformed or truncated value.
    void Lis(nbk::FluxEntree &entree);

private:
    uint32_t noMot = 0;
};

// The senses of a word as the word-sense file keeps them: its (sense number, sense
// identifier) pairs and its variant and synonym word numbers, both in file order.
// Stored as: VarElias sense count, per sense uint8 number then uint32 identifier,
// VarElias variant count, each variant as VarElias. Copies are deep; moves take the
// lists over.
class LIBPARLANCE_EXPORT StructureMotNoSens {
public:
    struct PaireSens {
        uint8_t noSens = 0;
        uint32_t idSens = 0;

        bool operator==(PaireSens const &) const = default;
    };

    nbk::ListeT<PaireSens> sens;
    nbk::ListeT<NoMotVarSyn> varSyn;

    // Replaces both lists with the record read. Every count is checked against the
    // bytes that remain (TableNonValide); a truncated or malformed value throws
    // ErreurDeserialisation. On an exception the structure keeps its former lists.
    void Lis(nbk::FluxEntree &entree);
    // Returns the position of the output at which the record begins.
    uint64_t Ecris(nbk::FluxSortie &sortie) const;
    // For each pair in order, the senses data's sense of that identifier; senses the
    // data does not hold are skipped.
    std::vector<std::shared_ptr<StructureSensML>> Sens(DonneesSensML const &donnees) const;

    bool operator==(StructureMotNoSens const &) const = default;
};
