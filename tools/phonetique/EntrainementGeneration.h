#pragma once

// The training of the pronunciation guesser (libparlance's generation data,
// GenerationPhonetique.h) over the staged transcriptions, for
// entraine_generation.
//
// 1. Every form of a trained word becomes an example: its lower-case letters
//    and the sound symbols of its transcription in the model's notation (French
//    as staged; English without syllable and stress marks, ʒ written "Z", since
//    the search lets a unit holding "j" take only a sound holding "Z"). A
//    deterministic tenth of the words (by a hash of the word number) is held
//    out for the quality measure and never trained on.
// 2. An expectation-maximisation alignment of graphic units (1 to 3 letters) to
//    pieces of 0 to 2 sounds (a unit of 2 or 3 letters takes at most one)
//    estimates how often each unit sounds each way, on an evenly spread sample.
// 3. Each example is cut as the search cuts a word (the longest known unit
//    first, "$" on the unit that reaches the end, "_" before a word shorter
//    than the first unit size) and aligned on that cut. A longer unit the cut
//    mostly fails to align is dropped and the examples are cut again; an
//    example whose cut still allows no alignment is not counted.
// 4. Each unit counts its sound under the graphic and phonetic contexts of
//    lengths 3, 2, 1 and 0, built exactly as the search builds them. A context
//    of length 2 or 3 seen only once is dropped: the shorter ones cover it.
//
// The trainer writes the rows as text; ecris_generation, which links the
// engine, writes the generation data from them.
//
// Everything is deterministic: the same lines give the same rows.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tools/phonetique/TranscriptionEspeak.h"

namespace phonetique_outils {

struct ExempleGeneration {
    std::u16string lettres;
    std::vector<std::u16string> sons;
    uint32_t noMot = 0;
};

// A staged transcription in the model's notation; empty when it cannot be
// trained on (several words, an empty sound).
std::u16string NotationGeneration(Langue langue, std::u16string_view transcription);
// The model's notation back to the staged one (English "Z" to ʒ).
std::u16string DepuisNotationGeneration(Langue langue, std::u16string_view notation);
// The sound symbols of a notation: a character with its length mark and its
// combining marks.
std::vector<std::u16string> Symboles(std::u16string_view notation);
// Whether the word is held out (about one word in ten).
bool EstReserve(uint32_t noMot);

struct Preparation {
    std::vector<ExempleGeneration> entrainement;
    std::vector<Ligne> reserve; // the held-out lines, as staged
    uint64_t ignorees = 0;      // lines of no trainable form or sound
};
// The examples of the lines: English from the US voice only (one model per
// language); equal (form, sound) pairs once.
Preparation PrepareExemples(Langue langue, std::vector<Ligne> const &lignes);

// The contexts of the search: the processed units' letters (or the chosen
// sounds), the last l characters, "!" when empty and "_" before, up to l.
std::u16string ContexteGraphique(std::u16string_view unitesTraitees, uint8_t l);
std::u16string ContextePhonetique(std::u16string_view sonsChoisis, uint8_t l);

// One row of the tables: a unit, its contexts, a sound ("" silent) and its count.
struct LigneModele {
    std::u16string unite, graphique, phonetique, son;
    uint64_t frequence = 0;
};

struct Modele {
    // (unit size, context lengths in the order tried), in the order tried.
    std::vector<std::pair<uint8_t, std::vector<uint8_t>>> regroupements;
    std::vector<LigneModele> lignes; // sorted
};

struct BilanEntrainement {
    uint64_t exemples = 0;
    uint64_t echantillon = 0;     // examples of the expectation-maximisation
    uint64_t iterations = 0;
    uint64_t sansAlignement = 0;  // the search's cut allowed no alignment: not counted
    uint64_t unites = 0;
    uint64_t contextesRetires = 0;
};

// The unit sizes of the groupings, largest first.
inline constexpr uint8_t kTailleUniteMax = 3;

Modele Entraine(std::vector<ExempleGeneration> const &exemples, BilanEntrainement &bilan);

// The model as text (generation_<langue>.tsv): a header line "# …", one line
// per grouping ("=", the unit size, the context lengths), then one line per
// row: unit, graphic context, phonetic context, sound, count, tab-separated.
// The trainer runs without libparlance; ecris_generation writes the data.
std::string TexteModele(std::string const &entete, Modele const &modele);

class ErreurModele : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
// Every field is checked: a line of another number of fields, a count that is
// not one or is 0, an empty unit, more than 16 groupings or context lengths, a
// size or a length above 8, ill-formed UTF-8 or a missing end of line stops the
// reading with the line's number.
Modele LisModele(std::string_view texte, std::string const &nomFichier);

} // namespace phonetique_outils
