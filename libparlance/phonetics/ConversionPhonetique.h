#pragma once

// What turns a transcription of the internal notation (libparlance/phonetics/
// NOTATION.md) into what a reader sees: the display options, the displayed form
// with its syllable dots, reversal for the rhyme order, and the alphabet choice
// of the preferences. The converters between alphabets are the language
// modules' (dicophono::ConvertisseurPhonetique, libparlance/personal/Phonetique.h);
// the clean-up of optional parts is NettoiePhonetique
// (libparlance/phonetics/Syllabation.h). Every function here is pure.

#include <cstdint>

#include "libcorekit/strings/ChaineN.h"
#include "libparlance/ExportParlance.h"

class PrefsLingPub;

namespace dicophono {

// A bit set: 1 writes "[" and "{" as "(", "]" and "}" as ")"; 2 drops the spaces
// and hyphens between words. 0 only rewrites the syllable marks.
enum OptionConversionPhonetique : uint32_t {
    kOptionConversionAucune = 0,
    kOptionConversionParentheses = 1,
    kOptionConversionSansSeparateurs = 2,
};

// The displayed form: each "_" becomes "." unless it ends the text or comes
// before a stress mark (ˈ U+02C8, ˌ U+02CC), which already shows the boundary.
// avecMarques, when given, receives the same text with the "_" kept.
LIBPARLANCE_EXPORT nbk::ChaineN ConvertisPhonetiqueSelonOptions(nbk::ChaineN const &phonetique, uint32_t options,
                                                                nbk::ChaineN *avecMarques = nullptr);
// The characters in reverse order (UTF-16 units, as the rhyme order reads them).
LIBPARLANCE_EXPORT nbk::ChaineN InversePhonetique(nbk::ChaineN const &phonetique);
// InversePhonetique of NettoiePhonetique.
LIBPARLANCE_EXPORT nbk::ChaineN NettoieInverseePhonetique(nbk::ChaineN const &phonetique, bool garderSeparateurs);
// Whether the preferences show the international alphabet (preference value 2).
LIBPARLANCE_EXPORT bool UtiliseAlhabetAPI(PrefsLingPub const &prefs);

} // namespace dicophono
