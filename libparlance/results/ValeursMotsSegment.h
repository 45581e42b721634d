#pragma once

// Values that a segment result hands out about the words of its current tree:
// the repetition trigger of one word and the numbering of the analyses.

#include <cstdint>
#include <set>

#include "libparlance/ExportParlance.h"
#include "libparlance/types/Correction.h"

namespace correcteur::incremental {

// A word that can start or join a repetition: its keys (a repetition of the
// word is an occurrence of one of them), its first token, and four marks that
// the repetition grouping reads.
struct LIBPARLANCE_EXPORT ElementDeclencheurLocal {
    std::set<CleRepetition> cles;
    int32_t debut = 0;
    // Marked by the smart filter.
    bool marque = false;
    // The word's own repetition indicator, asked whatever the filter.
    bool indicateur = false;
    // A repetition of the word counts only within its sentence, its paragraph.
    bool limiteePhrase = false;
    bool limiteeParagraphe = false;

    bool operator==(ElementDeclencheurLocal const &) const = default;
};

} // namespace correcteur::incremental

namespace correcteur::analyse {

// The rank of the initial analysis among the analyses offered to the user,
// and how many are offered.
struct LIBPARLANCE_EXPORT StatsAnalyse {
    int32_t noAnalyse = 0;
    int32_t nbAnalyses = 0;

    bool operator==(StatsAnalyse const &) const = default;
};

} // namespace correcteur::analyse
