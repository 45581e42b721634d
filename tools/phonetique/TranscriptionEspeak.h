#pragma once

// The transcription of a language's forms into the phonetic data's notation,
// from espeak-ng's IPA: what transcrit_espeak does once espeak has spoken. The
// steps are apart from the library calls so that they are tested without it.
//
// The output, phonetique_<langue>.tsv, is one line per (form, word):
//   forme<TAB>noMot<TAB>indiceForme<TAB>region<TAB>transcription
// after a header line "# espeak-ng <version> <voices>". noMot is the word number
// of lexique::NoMotDeLecture, indiceForme the form's rank among its word's
// forms (the word's own form first, as the lexicon lists them), region the
// voice's region (1 France for French; 1 US and 2 UK for English). Lines are
// sorted by form (bytes), word, index and region, so that two runs over the
// same input give the same bytes.

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace phonetique_outils {

enum class Langue { Francais, Anglais };

// A symbol espeak gave that the language's table does not hold: the writer
// stops with the word rather than store a guess.
class ErreurSymbole : public std::runtime_error {
public:
    ErreurSymbole(std::string forme, std::string ipa, char16_t symbole);
    std::string const &Forme() const { return forme; }
    char16_t Symbole() const { return symbole; }

private:
    std::string forme;
    char16_t symbole;
};

// Removes espeak's language-switch marks ("(en)", "(fr)", "(el)"...) and keeps
// what they surround. True when there were some.
bool RetireChangementsLangue(std::string &ipa);

// espeak's IPA of one form → the data's notation (UTF-8); raises ErreurSymbole.
std::string VersNotation(Langue langue, std::string const &forme, std::string const &ipa);

struct Ligne {
    std::string forme;
    uint32_t noMot = 0;
    uint32_t indiceForme = 0;
    uint8_t region = 0;
    std::string transcription;

    friend bool operator<(Ligne const &a, Ligne const &b);
    friend bool operator==(Ligne const &, Ligne const &) = default;
};

struct Bilan {
    uint64_t formes = 0;             // distinct forms read
    uint64_t lignes = 0;             // lines written
    uint64_t changementsLangue = 0;  // forms whose IPA had switch marks
    uint64_t vides = 0;              // forms espeak gave no sound for
    uint64_t sansMot = 0;            // forms the lexicon does not number
};

// One voice: its region and the call that transcribes a form (UTF-8 in, IPA out).
struct Voix {
    uint8_t region = 0;
    std::function<std::string(std::string const &)> transcris;
};
// The words of a form: (word number, index of the form among the word's forms).
using Numerotation = std::function<std::vector<std::pair<uint32_t, uint32_t>>(std::string const &)>;

// The lines of the distinct forms (any order, duplicates ignored), sorted.
std::vector<Ligne> Transcris(Langue langue, std::vector<std::string> formes, std::vector<Voix> const &voix,
                             Numerotation const &numerote, Bilan &bilan);

// The file's text: the header line, then the lines.
std::string TexteTSV(std::string const &entete, std::vector<Ligne> const &lignes);

} // namespace phonetique_outils
