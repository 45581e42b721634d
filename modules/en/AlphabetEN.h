#pragma once

// English phonetic alphabets: the international alphabet of the English data
// (syllables separated by "_", stress marks at the start of their syllable; see
// libparlance/phonetics/NOTATION.md) and the respelling shown as the English
// house alphabet. The data tools turn espeak-ng's output into the data's
// notation with SyllabeIpa; the module shows it with IpaVersRespelling.

#include <string>
#include <string_view>

namespace alphabet_en {

// The outcome of a conversion. On a symbol the tables do not hold, ok is false
// and inconnu is that character: the caller reports the word, nothing is guessed.
struct Conversion {
    std::u16string texte;
    bool ok = true;
    char16_t inconnu = 0;
};

// espeak-ng's IPA (stress marks before the stressed vowel, no syllable marks) →
// the data's notation: the symbols normalised (espeak's ᵻ is ɪ, its ɐ is ə),
// syllables cut by maximal onset over the onsets of English, each stress mark
// moved to the start of its syllable and "_" between the other syllables. A
// space stays a word boundary; each word is cut on its own.
Conversion SyllabeIpa(std::u16string_view ipa);

// Whether a run of consonant phonemes (one character each, affricates as the
// two characters tʃ and dʒ) can begin an English syllable: the table the
// syllabifier cuts by.
bool EstAttaqueAnglaise(std::u16string_view consonnes);

// The data's notation → the respelling of the house alphabet ("ch" for tʃ,
// "ee" for iː, "uh" for ə...), syllables joined by "-", the primary-stressed one
// in capitals and a secondary-stressed one between <syllabe_sec> and
// </syllabe_sec>. A symbol without respelling is copied unchanged.
std::u16string IpaVersRespelling(std::u16string_view ipa);

// The notation without stress nor syllable marks: what two transcriptions must
// share to be homophones (espeak stresses "there" and not "their", and a
// syllable written after a stress mark has no "_").
std::u16string ClefSonore(std::u16string_view ipa);

// Whether the pronunciation opens on a vowel sound (stress, syllable and
// optional-sound marks skipped): what chooses "an" over "a" ("an hour", "a
// university"). False for an empty one.
bool CommenceParVoyelle(std::u16string_view ipa);

// Whether a guessed pronunciation (without stress nor syllable marks) can be
// English: a vowel somewhere, and only English sounds, length marks and
// nasality marks.
bool EstPrononciationPossible(std::u16string_view ipa);

} // namespace alphabet_en
