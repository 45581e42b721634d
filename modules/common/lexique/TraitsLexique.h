#pragma once

// The closed vocabulary of the lexicons: categories, inflection features and
// regions, with their tokens in the forms TSV and their codes in the lexicon
// file. The codes are stored: never renumber them, only append.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace lexique {

// Grammatical category of a reading (one per reading).
enum class Categorie : uint8_t {
    Nom = 0,      // "nom": common noun
    NomPropre,    // "nompr"
    Adjectif,     // "adj"
    Verbe,        // "verbe"
    Auxiliaire,   // "aux"
    Adverbe,      // "adv"
    Preposition,  // "prep"
    Conjonction,  // "conj"
    Determinant,  // "det"
    Pronom,       // "pron"
    Interjection, // "interj"
    Numeral,      // "num"
    Abreviation,  // "abrev": abbreviation, symbol
    Autre,        // "autre": category unknown
};
inline constexpr uint32_t kNbCategories = 14;

// Where a written form is used.
enum class Region : uint8_t {
    Partout = 0, // "*"
    US = 1,      // "us": American only
    GB = 2,      // "gb": British only
};
inline constexpr uint32_t kNbRegions = 3;

// Inflection features: one bit each, combined in a 32-bit mask. A reading's mask
// holds any number of them (a form without features has 0).
namespace traits {
inline constexpr uint32_t kMasculin = 1u << 0;    // "m"
inline constexpr uint32_t kFeminin = 1u << 1;     // "f"
inline constexpr uint32_t kEpicene = 1u << 2;     // "epi": either gender
inline constexpr uint32_t kSingulier = 1u << 3;   // "sg"
inline constexpr uint32_t kPluriel = 1u << 4;     // "pl"
inline constexpr uint32_t kInvariable = 1u << 5;  // "inv"
inline constexpr uint32_t kInfinitif = 1u << 6;   // "inf"
inline constexpr uint32_t kParticipePresent = 1u << 7; // "ppr" (English -ing)
inline constexpr uint32_t kParticipePasse = 1u << 8;   // "ppa"
inline constexpr uint32_t kIndicatifPresent = 1u << 9; // "ipre"
inline constexpr uint32_t kImparfait = 1u << 10;       // "iimp"
inline constexpr uint32_t kPasseSimple = 1u << 11;     // "ipsi" (English preterite)
inline constexpr uint32_t kFutur = 1u << 12;           // "ifut"
inline constexpr uint32_t kConditionnel = 1u << 13;    // "cpre"
inline constexpr uint32_t kSubjonctifPresent = 1u << 14; // "spre"
inline constexpr uint32_t kSubjonctifImparfait = 1u << 15; // "simp"
inline constexpr uint32_t kImperatif = 1u << 16;       // "impe"
inline constexpr uint32_t kPremierePersonne = 1u << 17; // "1"
inline constexpr uint32_t kDeuxiemePersonne = 1u << 18; // "2"
inline constexpr uint32_t kTroisiemePersonne = 1u << 19; // "3"
inline constexpr uint32_t kComparatif = 1u << 20;       // "cmp"
inline constexpr uint32_t kSuperlatif = 1u << 21;       // "sup"
// "invje": a first person that is only written before an inverted "je"
// ("aimè-je", "eussé-je", "puissé-je"); alone it is no word. Files of minor
// version 1 on.
inline constexpr uint32_t kAvantJe = 1u << 22;
// Every bit that names a feature; a stored mask with another bit is damaged.
inline constexpr uint32_t kTous = (1u << 23) - 1;
// The features of the files of minor version 0.
inline constexpr uint32_t kTousVersion0 = (1u << 22) - 1;
} // namespace traits

// Token ↔ code. The readers answer nothing for an unknown token.
std::optional<Categorie> CategoriePourJeton(std::string_view jeton);
std::string_view JetonCategorie(Categorie categorie);
std::optional<Region> RegionPourJeton(std::string_view jeton);
std::string_view JetonRegion(Region region);
// One feature token → its bit, 0 when unknown.
uint32_t TraitPourJeton(std::string_view jeton);
// A whole field: tokens separated by exactly one space, the empty field giving 0.
// Nothing for an unknown token, a doubled, leading or trailing space.
std::optional<uint32_t> TraitsPourChamp(std::string_view champ);
// The field of a mask, tokens separated by one space in the order verb form,
// person, gender, number, degree ("ipre 3 sg"); bits that name no feature are
// left out.
std::string ChampTraits(uint32_t masque);

} // namespace lexique
