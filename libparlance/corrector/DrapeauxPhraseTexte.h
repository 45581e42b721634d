#pragma once

// The flags the incremental text keeps with each sentence (DonneesPhrase::drapeaux),
// computed when the sentence's result arrives, and read by the groupings that
// measure distances in sentences.

#include <cstdint>

namespace correcteur::incremental {

// Never set by the text: a sentence starting a paragraph is told by the line
// breaks ending the one before it.
inline constexpr uint32_t kDrapeauPhraseDebutParagraphe = 0x01;
// The sentence ends with line breaks.
inline constexpr uint32_t kDrapeauPhraseAvecRC = 0x02;
// The sentence is a title.
inline constexpr uint32_t kDrapeauPhraseTitre = 0x04;
// The sentence is the last of its block and another sentence follows.
inline constexpr uint32_t kDrapeauPhraseFinDeBloc = 0x08;

} // namespace correcteur::incremental
