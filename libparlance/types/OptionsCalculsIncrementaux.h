#pragma once

// The options of the incremental text container, as its incremental computations
// read them: a 32-bit bit set given at the container's construction.

#include <cstdint>

namespace correcteur::incremental {

using OptionsCalculsIncrementaux = uint32_t;

// Bit values.
inline constexpr OptionsCalculsIncrementaux kCalculsIncrementauxActifs = 0x01;
// No multiple-detections computation.
inline constexpr OptionsCalculsIncrementaux kSansDetectionsMultiples = 0x02;
// No revision and prism multiple detections.
inline constexpr OptionsCalculsIncrementaux kSansDetectionsMultiplesPrismes = 0x04;
// The words prism, the linguistic search and the grouping by language and prism
// are not told of insertions (nor of liberations, but for the grouping).
inline constexpr OptionsCalculsIncrementaux kSansPrismesEtRecherche = 0x08;
// No paragraph bookkeeping in the text statistics.
inline constexpr OptionsCalculsIncrementaux kSansParagraphes = 0x10;
// Set with bit 0x01: the statistics are kept for the whole text only, not per zone.
inline constexpr OptionsCalculsIncrementaux kSansZones = 0x40;
// Heaviness by repetition is not told of insertions and liberations.
inline constexpr OptionsCalculsIncrementaux kSansLourdeursParRepetition = 0x20;
// Results handed over by the analysis threads are ignored.
inline constexpr OptionsCalculsIncrementaux kSansFileAnalyses = 0x80;

} // namespace correcteur::incremental
