#pragma once

// French phonetic alphabets: the international alphabet as espeak-ng writes it
// and the house notation of the French data (one character per sound; the
// table is libparlance/phonetics/NOTATION.md's). The module's converters and
// the data tools share this one table, so the stored transcriptions and what
// the module shows of them cannot disagree.

#include <string>
#include <string_view>

namespace alphabet_fr {

// The outcome of a conversion to the house notation. On a sound the table does
// not hold, ok is false and inconnu is that character (the caller reports the
// word; nothing is guessed).
struct ConversionMaison {
    std::u16string texte;
    bool ok = true;
    char16_t inconnu = 0;
};

// IPA → house. Stress marks and length marks are dropped (French stress falls on
// the last syllable and is never stored); a space stays a word boundary and a
// hyphen that espeak writes after a clitic ("də- ") is dropped. The sounds of
// other languages that espeak uses inside a French form (English names, Greek
// letters) become the nearest French sound, so that such forms still get a
// transcription. "y" before a vowel is the glide ɥ ("huit", "nuit"): espeak
// writes both with one symbol.
ConversionMaison IpaVersMaison(std::u16string_view ipa);

// House → IPA, for display. Marks of the notation (syllable "_", optional
// brackets, word boundaries) are kept as they are; a character outside the
// house alphabet is copied unchanged.
std::u16string MaisonVersIpa(std::u16string_view maison);

// The IPA of one house character; empty when it is not a sound of the notation.
std::u16string_view IpaDuSon(char16_t son);

// Whether the character is a sound of the house notation (vowel or consonant).
bool EstSonMaison(char16_t c);
// Whether it is one of the 20 vowels of the house notation.
bool EstVoyelleMaison(char16_t c);

} // namespace alphabet_fr
