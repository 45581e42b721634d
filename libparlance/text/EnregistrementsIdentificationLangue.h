#pragma once

// The records the language identifier shares between its model, its dictionary
// evidence and its decisions: the score lists, the working record of one piece
// of text, the context that the segments of one level of a sentence share, and
// the answer given for a free text.
//
// Language codes: the identifier answers with eLangue (0 none could be told, 1
// French, 2 English, 3 another language). The n-gram model numbers its 20
// languages 0 to 19; model language 8 is French, 2 is English, and every other
// number stands for "another language".
//
// Plain values: no record is shared between threads; each identification builds
// its own.

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "libcorekit/foundation/ListeT.h"
#include "libcorekit/settings/DLocale.h"
#include "libcorekit/strings/ChaineN.h"
#include "libparlance/ExportParlance.h"

class ContextePerso;
class PhraseImpl;

namespace identlangue {

// The model's languages that the engine knows by name, and their number.
inline constexpr int kLangueModeleAnglais = 2;
inline constexpr int kLangueModeleFrancais = 8;
inline constexpr int kNbLanguesModele = 20;

// 1 for model language 8, 2 for model language 2, 3 for every other number.
LIBPARLANCE_EXPORT eLangue LangueSelonModele(int langueModele);

} // namespace identlangue

// One entry of a score list. The score is a sum of base-10 log probabilities
// and priors (0 or below); the normalised score lies between 0 and 1 once the
// list is normalised (1 for the best language).
struct ScoreLangue {
    float score = 0.0f;
    float scoreNormalise = 0.0f;
    int32_t langue = 0; // model language
};

// 20 entries, built in model-language order (entry k is model language k) and
// sorted in place by the decisions.
using ScoresLangues = nbk::ListeT<ScoreLangue>;

// A new list: entry k holds model language k, both scores 0.
LIBPARLANCE_EXPORT ScoresLangues NouveauxScoresLangues();

// Whether a text holds a blank other than a space, or two spaces in a row:
// what a unit to identify normalises in its text (most texts hold neither).
LIBPARLANCE_EXPORT bool ABlancsANormaliser(std::u16string_view texte);

// The working record of one piece of text to identify.
struct LIBPARLANCE_EXPORT UnSegmentAIdentifier {
    // Marks.
    static constexpr uint8_t kMarqueReference = 1;     // a bibliographic reference
    static constexpr uint8_t kMarqueInsertion = 2;     // the segment is an insert
    static constexpr uint8_t kMarqueCasseNeutre = 4;   // capitals are no evidence (title, free text)
    static constexpr uint8_t kMarqueAffixe = 8;        // a word with a leading or trailing hyphen
    // Options.
    static constexpr uint32_t kOptionFrancais = 1;     // French is active
    static constexpr uint32_t kOptionAnglais = 2;      // English is active
    static constexpr uint32_t kOptionContexte = 4;     // the neighbouring text's score was used
    static constexpr uint32_t kOptionMotsCourts = 8;   // the model's short-word adjustments apply

    // The text is trimmed, every blank made a space and runs of spaces merged;
    // mark 4 follows titre; options 1 and 2 are added as the context's
    // preferences make French and English active.
    UnSegmentAIdentifier(ContextePerso const &contexte, nbk::ChaineN const &texte, bool titre, uint32_t optionsInitiales);

    bool A(uint8_t marque) const { return (marques & marque) != 0; }
    bool AOption(uint32_t option) const { return (options & option) != 0; }

    uint8_t marques = 0;
    nbk::ChaineN texte;
    // The text prepared for dictionary look-ups, from which the personal
    // dictionaries' words are then removed.
    nbk::ChaineN texteNettoye;
    PhraseImpl *phrase = nullptr; // not owned; null for a free text
    uint32_t options = 0;
    float nbAnglais = 0.0f;  // words recognised as English
    float nbFrancais = 0.0f; // words recognised as French
    int32_t nbMots = -1;     // -1 until the dictionary evidence is computed
    // Empty, or one entry per character of the cleaned text: the form
    // recognised there and its frequency.
    std::vector<std::pair<nbk::ChaineN, int32_t>> formesAnglaises;
    std::vector<std::pair<nbk::ChaineN, int32_t>> formesFrancaises;
    int32_t motsFrequentsAnglais = -1; // -1 until counted
    int32_t motsFrequentsFrancais = -1;
    bool texteCourt = false; // at most two words
    int32_t poidsNgrammes = 0; // weighted number of n-grams scored: "enough text" from 50
    uint32_t indicesAnglais = 0;
    uint32_t indicesFrancais = 0;
    // The text as the n-gram model reads it, kept with the text it was made
    // from: the scores and their adjustments both read it, and a neighbour's
    // text is scored again for every sentence it stands beside.
    nbk::ChaineN texteModele;
    nbk::ChaineN texteModeleSource;
    bool texteModeleFait = false;
};

// The texts of one level of a sentence, which all its segments of that level
// take as context for their language identification: gathered once while the
// sentence's languages are identified, and scored once, by the first
// identification that uses them.
struct LIBPARLANCE_EXPORT ContextePartageIdentification {
    nbk::ListeT<UnSegmentAIdentifier> unites;
    int64_t nbLettres = 0;
    // The n-gram scores of the units and the sum of their weights, once scored.
    bool scoree = false;
    ScoresLangues scores;
    int32_t poids = 0;
};

// The answer for a free text. The ambiguity flag and the two frequencies are
// set only for one word recognised in both languages.
struct LangueIdentifiee {
    eLangue langue = eLangue::Invalide;
    bool ambigu = false;
    int32_t frequenceAnglais = 0;
    int32_t frequenceFrancais = 0;
};
