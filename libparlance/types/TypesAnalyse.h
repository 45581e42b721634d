#pragma once

// Enumerations of the analysis results that the engine's value records store: the
// kinds of error, the underline styles and the mask of marker types. The analysis
// results define their values; the records only carry them, as 32-bit integers.

#include <cstdint>

namespace correcteur::analyse {

enum class TypeErreur : int32_t {};
enum class TypeSoulignement : int32_t {};
enum class MasqueTypeMarqueur : uint32_t {};
// Passed through every extraction of errors: 0 keeps the errors the profile
// silences only when the settings ask to mark silenced words; any other value
// keeps them.
enum InclureMotsIgnores : int32_t { kInclureSelonReglages = 0, kInclureMotsIgnores = 1 };

// The panes of the correction window, by the prism that groups their error types.
enum class Volet : int32_t {
    Langue = 0,
    Typographie = 1,
    Vigimel = 2,
    Repetitions = 3,
    Tournures = 4,
    Vocabulaire = 5,
    Lisibilite = 6,
    Inclusivite = 7,
    Pragmatique = 8,
    Semantique = 9,
    Logique = 10,
    Inspection = 11,
};

} // namespace correcteur::analyse
