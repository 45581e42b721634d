#pragma once

// Constants of the lexicon file layout shared by its writer and its reader;
// FORMAT.md beside this header describes the layout in full.

#include <cstdint>

namespace lexique {

inline constexpr unsigned char kMagique[4] = {'Q', 'V', 'L', 'X'};
inline constexpr uint16_t kVersionMajeure = 1; // a reader refuses another major version
// Additions a reader of the same major may ignore. 1: the feature "invje".
inline constexpr uint16_t kVersionMineure = 1;
inline constexpr uint64_t kTailleLangue = 4;
inline constexpr uint64_t kTailleEntete = 48;
// A form's record: its frequency class, then per reading this many items
// (lemma number, category, features, region).
inline constexpr uint32_t kNbItemsLecture = 4;

} // namespace lexique
