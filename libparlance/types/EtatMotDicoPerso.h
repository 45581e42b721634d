#pragma once

// The state of a personal entry: a 32-bit set whose bits 0x01 to 0x40 are read.
// Personal alert rules use two of them for their words that the lexicon no longer
// has.

#include <cstdint>

namespace rdico {

using EtatMotDicoPerso = uint32_t;

inline constexpr EtatMotDicoPerso kEtatDeclencheurIntrouvable = 0x10;
inline constexpr EtatMotDicoPerso kEtatCorrectionIntrouvable = 0x20;

} // namespace rdico
