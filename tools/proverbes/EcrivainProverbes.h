#pragma once

// The writer of the proverbs data file: the proverb themes, each with its 16-bit
// identifier, and the words of the proverbs, compiled into the three structures
// the engine maps (the themes automaton, the theme identifiers indexed by the
// themes' entry numbers, the sub-words automaton), back to back.
//
// Sources, UTF-8 (a leading byte-order mark is skipped; blank lines and lines
// starting with "#" are comments):
// - themes: one "theme<TAB>identifier" per line, the identifier a decimal number
//   from 0 to 65535, each theme once;
// - proverbs: one proverb per line.
// Texts are stored in Unicode composed form (NFC), as written: the look-ups fold
// case and accents themselves.
//
// Every fault of a source raises ErreurSource naming the file, the line and the
// reason; nothing is written then.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace proverbes {

class ErreurSource : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct ThemeSource {
    std::u16string texte;
    uint32_t id = 0;
};

inline constexpr uint32_t kIdMax = 65535;

// The themes of a source, in their order.
std::vector<ThemeSource> LisThemes(std::string_view octets, std::string const &nomFichier);
// The proverbs of a source, in their order.
std::vector<std::u16string> LisProverbes(std::string_view octets, std::string const &nomFichier);

// The words of the proverbs, each once, sorted: runs of letters and digits (a
// hyphen between two of them stays inside the word; apostrophes and everything
// else separate), at least two code units long. A word keeps the spelling it has
// inside proverbs (the most frequent one); one met only at the start of a proverb
// is put in small letters, since its capital is the sentence's.
std::vector<std::u16string> SousMots(std::vector<std::u16string> const &proverbes);

// The bytes of the data file. Refuses (ErreurSource) an identifier above kIdMax
// or a theme given twice, which the sources' readers already refuse, for callers
// that build their lists themselves.
std::vector<unsigned char> Compile(std::vector<ThemeSource> const &themes, std::vector<std::u16string> const &sousMots);

} // namespace proverbes
