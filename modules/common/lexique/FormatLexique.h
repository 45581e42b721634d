#pragma once

// Constants of the lexicon file layout shared by its writer and its reader;
// FORMAT.md beside this header describes the layout in full.

#include <cstdint>

namespace lexique {

inline constexpr unsigned char kMagique[4] = {'Q', 'V', 'L', 'X'};
inline constexpr uint16_t kVersionMajeure = 1; // a reader refuses another major version
// Additions a reader of the same major may ignore. 1: the feature "invje";
// 2: the entries section (its place in a longer header).
inline constexpr uint16_t kVersionMineure = 2;
inline constexpr uint64_t kTailleLangue = 4;
// The header of minor versions 0 and 1, and the one of minor version 2, which
// adds the entries section's position and size.
inline constexpr uint64_t kTailleEntete = 48;
inline constexpr uint64_t kTailleEnteteEntrees = 64;
inline constexpr uint16_t kMineureEntrees = 2;
// One entry: lemma number (4 bytes), category (1), a zero byte, the verb
// properties (2).
inline constexpr uint64_t kTailleEntree = 8;
// A form's record: its frequency class, then per reading this many items
// (lemma number, category, features, region).
inline constexpr uint32_t kNbItemsLecture = 4;

} // namespace lexique
