#pragma once

// The French content of the combinations (modules/common/combinaisons).

#include <string>

namespace combinaisons {
struct LangueCombi;
}

namespace modules::fr {

// The lexical field's scores are stored above this logDice, in hundredths.
inline constexpr float kBaseChampLexicalCombiFR = 4.0f;

combinaisons::LangueCombi const &DonneLangueCombiFR();

// A preposition before its word: "d’" for "d'" and for "de" before a vowel or a
// mute h, "du", "des", "au", "aux" before a word with "le" or "les".
std::u16string PrefixeCombiFR(std::u16string const &preposition, std::u16string const &mot);

} // namespace modules::fr
