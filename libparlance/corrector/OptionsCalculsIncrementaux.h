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
// No paragraph bookkeeping in the text statistics.
inline constexpr OptionsCalculsIncrementaux kSansParagraphes = 0x10;
// Set with bit 0x01: the statistics are kept for the whole text only, not per zone.
inline constexpr OptionsCalculsIncrementaux kSansZones = 0x40;

} // namespace correcteur::incremental
