#pragma once

// The dictionary's phonetic blocks, made from the staged transcriptions
// (LectureTranscriptions.h) by ecris_donnees_phonetiques:
//
// - the phonetic index (Merlace.11.psi, Merlace.11.EN.psi): libparlance's index
//   keyed by (word number, form index, region), each key to the numbers of its
//   transcriptions in the form table that follows the index. An English form
//   whose two voices agree is stored once under the neutral region 0, otherwise
//   once per region (1 US, 2 UK); French forms keep their region 1 (France).
//
// - the homophones (Merlace.26.FR.psi, Merlace.26.EN.psi): libparlance's
//   homophones file. A phonetic number is the rank, in code-unit order, of a
//   sound key (phonetique::CleDeTranscription: no stress, syllable or word
//   marks, no optional sounds) that at least two words share. Its record lists
//   each (word, form) of that key: octet1 0 (the list of the word's forms in
//   the lexicon's order), position the form's index in it, octet3 the regions in
//   which the form has that key (bit r for region r, bit 0 neutral: every
//   region), drapeau true for the word's own form. The word index gives, for
//   each form of a word that has homophones, the pair (form index, regions)
//   and its phonetic numbers.
//
// Both writers refuse, with the word, what the formats cannot hold (22-bit
// words, 8-bit form indexes, 19-bit form-table numbers); nothing is written then.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/phonetique/TranscriptionEspeak.h"

namespace nbk {
class FluxSortie;
} // namespace nbk

namespace phonetique_outils {

class ErreurDonneesPhonetiques : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One form's transcription once the regions are merged.
struct Prononciation {
    uint32_t noMot = 0;
    uint8_t indiceForme = 0;
    uint8_t region = 0;
    std::u16string transcription;
    std::string forme;

    friend bool operator==(Prononciation const &, Prononciation const &) = default;
};

// The lines, one pronunciation per (word, form, region) with the English voices
// merged to the neutral region where they agree; sorted by word, form, region.
// A form index above 255 raises ErreurDonneesPhonetiques.
std::vector<Prononciation> FusionneRegions(std::vector<Ligne> const &lignes);

struct BilanIndex {
    uint64_t clefs = 0;
    uint64_t transcriptions = 0; // distinct: the form table's size
    uint64_t octets = 0;
};
// Writes the phonetic index and its form table at the output's position.
BilanIndex EcrisIndexPhonetique(std::vector<Prononciation> const &prononciations, nbk::FluxSortie &sortie);

struct BilanHomophones {
    uint64_t clesPartagees = 0; // phonetic numbers
    uint64_t mots = 0;          // words that have homophones
    uint64_t octets = 0;
};
BilanHomophones EcrisHomophones(std::vector<Prononciation> const &prononciations, nbk::FluxSortie &sortie);

} // namespace phonetique_outils
