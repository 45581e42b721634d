#pragma once

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace nbk {
class FluxSortie;
}

// The default language-identification model and how it is written: character
// n-grams counted over word lists and sentences, one table per model language,
// and the frequent-word sets drawn from the project's own sentences.
//
// "Merlace.01.CM.psi", the n-gram table (every number as libcorekit stores it):
//   N        VarElias, the number of entries
//   M        VarElias, the byte size of the lengths that follow
//   lengths  N VarElias numbers, each entry's length in UTF-16 code units
//   texts    N times: the entry's code units (2 bytes, little-endian) and one 0 unit
//   records  N times: the model language (2 bytes) and the base-10 log probability
//            (4-byte IEEE float), little-endian
// Entries are sorted by text, code unit by code unit from the first (a prefix
// before the longer text), then by language; the identifier searches them by
// bisection in place, so the order is part of the format.
//
// "Merlace.02.CM.psi", the frequent-word sets: K as a VarElias number, then K
// sets in nbk::EnsembleHache's stored form. Set 0 is English, set 1 French.
namespace merlaces {

constexpr unsigned kNbLangues = 20;
constexpr uint16_t kLangueAnglais = 2;
constexpr uint16_t kLangueFrancais = 8;
// The identifier looks at windows of at most this many characters.
constexpr unsigned kTailleNgramme = 4;

// A source that cannot be used: its text names the file, the line when there is
// one, and the reason.
class ErreurSource : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Strict UTF-8: false (and the output left partial) for an invalid sequence,
// an overlong form, a surrogate or a code point above U+10FFFF. Code points
// above U+FFFF become surrogate pairs.
bool DecodeUTF8(std::string_view octets, std::u16string &sortie);

// Calls f with each n-gram of the text as the identifier extracts them from a
// cleaned text: apostrophes become U+0027, each word is framed by "_", letters
// are lowercased, and every window of up to kTailleNgramme characters that ends
// on a word character or on the closing "_" is given, the word "chat" giving
// "_c", "_ch", "_cha", "chat", "hat_". Separators are punctuation, blanks,
// digits and symbols, but not the apostrophe nor a hyphen before a letter.
void PourChaqueNgramme(std::u16string_view texte, std::function<void(std::u16string_view)> const &f);

// What the identifier would keep of a sentence for its model: the pieces
// between spaces that hold no digit, with the punctuation around the sentence
// removed. Training on the same kind of text it will score.
std::u16string NettoiePhrase(std::u16string_view phrase);

// One entry of the written table. The count is the evidence behind it; it is
// not written.
struct EntreeNgramme {
    std::u16string texte;
    uint16_t langue = 0;
    float logProba = 0.0f;
    uint32_t compte = 0;
};

// Counts the n-grams of each model language and turns them into conditional
// probabilities: an n-gram's log probability is log10 of its count over the
// count of the window it extends (its text without its last character), the
// probability of its last character after the ones before it. Over a word the
// sum is the word's log-likelihood under a character model of that language.
class CompteurNgrammes {
public:
    // Adds one occurrence of each n-gram of the text to the language.
    // Throws std::out_of_range for a language outside 0 to kNbLangues - 1.
    void AjouteTexte(unsigned langue, std::u16string_view texte);

    bool LangueEstVide(unsigned langue) const;

    // Every n-gram seen at least compteMin times in its language, in the
    // table's order.
    std::vector<EntreeNgramme> Table(uint32_t compteMin) const;

private:
    // A window of at most four non-zero code units packed into one number,
    // the first unit in the high bits: counting stays cheap on long lists.
    std::unordered_map<uint64_t, uint32_t> ngrammes[kNbLangues];
    std::unordered_map<uint64_t, uint32_t> contextes[kNbLangues];
};

// True when a precedes b in the table's order.
bool PrecedeDansTable(EntreeNgramme const &a, EntreeNgramme const &b);

// Byte offset of the first text in the table file for n entries of the given
// lengths: the identifier points at the texts in place, so the writer keeps
// this even (UTF-16 code units aligned).
uint64_t DecalageTextes(std::vector<EntreeNgramme> const &entrees);

// Drops the weakest entries (fewest occurrences, the latest in order among
// equals) until the texts start at an even offset. At most a few entries go.
void AligneTextes(std::vector<EntreeNgramme> &entrees);

// Writes the table. Throws std::invalid_argument, writing nothing, when the
// entries are not in the table's order, when a text is empty, longer than
// 127 code units or holds a 0 unit, when a language is outside 0 to 19, or
// when a log probability is above 0 or not a number.
void EcrisTableNgrammes(nbk::FluxSortie &flux, std::vector<EntreeNgramme> const &entrees);

// The words of sentences as the identifier looks them up among the frequent
// words, lowercased: in French an elided word runs on over its apostrophe
// ("l'homme" is one word); in English a clitic after an apostrophe is a word
// of its own with the apostrophe ("don't" gives "don" and "'t").
std::vector<std::u16string> MotsPourFrequences(std::u16string_view phrase, bool francais);

// The nb most frequent words of the sentences (seen at least compteMin times),
// most frequent first, equal counts in text order. A word written with an
// apostrophe is given with U+0027 and with U+2019, the identifier meeting both.
std::vector<std::u16string> MotsFrequents(std::vector<std::u16string> const &phrases, bool francais, std::size_t nb,
                                          uint32_t compteMin);

// Writes K sets of words. Throws std::invalid_argument for an empty word.
void EcrisEnsemblesMots(nbk::FluxSortie &flux, std::vector<std::vector<std::u16string>> const &ensembles);

// Lines of a UTF-8 file: a byte-order mark at the start is dropped, and so are
// "\r" before line ends. Blank lines and lines that start with "#" are skipped
// when commentaires is true. Throws ErreurSource ("<file>: cannot be read",
// "<file>:<line>: invalid UTF-8", "<file>:<line>: NUL character").
// With a limite above 0, at most that many lines are taken, evenly through
// the file (every k-th line of the file, counted before skipping), so that a
// long word list costs no more than a short one; only those are decoded.
std::vector<std::u16string> LisLignes(std::string const &chemin, bool commentaires, std::size_t limite = 0);

} // namespace merlaces
