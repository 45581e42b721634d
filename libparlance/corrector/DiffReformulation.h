#pragma once

// The difference between a text and its rephrasing, as a list of blocks of whole
// sentences: each block says which run of sentences of the source is replaced by
// which run of sentences of the rephrasing, with the character stretches that
// differ inside it. Both texts are cut into sentences and tokens, the two token
// sequences are aligned by a longest common subsequence, lone insertions and
// deletions are widened to a neighbouring token, and the aligned records are
// walked in order through the block step and the difference step.
//
// The grouping of several rephrasings of one text aligns each with the source and
// brings their block lists to common blocks, so that the caller can show the
// source block by block with what each rephrasing puts in its place.
//
// Plain values and pure computations; each call creates its own lexical
// interface, so separate calls may run on separate threads.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "libcorekit/strings/ChaineN.h"
#include "libparlance/ExportParlance.h"

class ContextePerso;
class UniChaine;
enum eTypeReformulation : int32_t;
namespace nbk {
class MapPos;
}

namespace DiffReformulation {

// Half-open interval of character positions (UTF-16 units); also of sentence or
// word numbers while blocks are being built.
struct Intervalle {
    int32_t debut = 0;
    int32_t fin = 0;

    int32_t Longueur() const { return fin - debut; }
    bool operator==(Intervalle const &) const = default;
    bool operator<(Intervalle const &autre) const
    {
        return debut != autre.debut ? debut < autre.debut : fin < autre.fin;
    }
};

// One stretch that differs, in absolute positions: the stretch of the source and
// the stretch of the rephrasing that replaces it (either may be empty).
struct Difference {
    Intervalle orig;
    Intervalle reformulation;

    bool operator==(Difference const &) const = default;
};

// A run of whole sentences of the source and the run of the rephrasing that
// replaces it, with the differing stretches inside, in text order. A block
// without differences is a run the rephrasing left unchanged.
struct LIBPARLANCE_EXPORT Bloc {
    Intervalle orig;
    Intervalle reformulation;
    std::vector<Difference> differences;

    bool operator==(Bloc const &) const = default;
};

// One token of a text: its normalised text (compared exactly by the alignment),
// the end of the previous token (0 for the first), its start and end, the start
// of the next token (the text's length after the last), and the number of the
// sentence that holds it.
template <typename Chaine>
struct Mot {
    Chaine texte;
    int32_t finPrecedent = 0;
    int32_t debut = 0;
    int32_t fin = 0;
    int32_t debutSuivant = 0;
    int32_t noSegment = 0;
};

// Aligned tokens: [g0, g1) of the source and [d0, d1) of the rephrasing (either
// may be empty), and whether they are matched one for one.
struct Segment {
    std::size_t g0 = 0;
    std::size_t g1 = 0;
    std::size_t d0 = 0;
    std::size_t d1 = 0;
    bool identique = false;

    bool operator==(Segment const &) const = default;
};

// ---- The difference of one rephrasing ----

// The blocks of the rephrasing against the source, in text order. With
// sansDecoupagePhrases each whole text counts as one sentence, so there is at
// most one block. perso only serves the sentence cutter's lexical interface.
// Two texts without a token give no block.
template <typename Chaine>
LIBPARLANCE_EXPORT std::vector<Bloc> CalculeDiff(ContextePerso const &perso, Chaine const &orig,
                                                 Chaine const &reformulation, bool sansDecoupagePhrases);

// Prints a block list on the standard output, for diagnosis: each block as
// "[a-b] → [c-d]", then each difference as its intervals and its two texts.
template <typename Chaine>
LIBPARLANCE_EXPORT void Trace(Chaine const &orig, Chaine const &reformulation, std::vector<Bloc> const &blocs);

// ---- The steps, reachable for the tests ----

// The tokens of a text cut into the given sentences (each token knows its
// sentence's number). An empty text has none.
template <typename Chaine>
LIBPARLANCE_TEST_EXPORT std::vector<Mot<Chaine>> Jetonise(Chaine const &texte,
                                                           std::vector<Intervalle> const &phrases);

// The records of the alignment of the two token sequences: a run of matched
// tokens, or the unmatched tokens between two runs.
template <typename Chaine>
LIBPARLANCE_TEST_EXPORT nbk::MapPos SynchroniseLesMots(std::vector<Mot<Chaine>> const &mots1,
                                                       std::vector<Mot<Chaine>> const &mots2);
LIBPARLANCE_TEST_EXPORT std::vector<Segment> SegmentsDeLaMap(nbk::MapPos const &map);

// Shows a lone insertion or deletion as the replacement of a neighbouring token:
// "A B" rephrased "A, B" gives the change "A" -> "A,". Runs emptied by the
// widening disappear, and a change that reaches the next (or previous) one takes
// it in.
template <typename Chaine>
LIBPARLANCE_TEST_EXPORT void ElargisInsertions(std::vector<Mot<Chaine>> const &mots1,
                                               std::vector<Mot<Chaine>> const &mots2,
                                               std::vector<Segment> &segments);

// Adds or widens blocks for one record, counted in sentences. Sentence pairs of
// a run with as many sentences on each side open blocks of their own where the
// last block ends exactly before them and widen it elsewhere; any other record
// opens one block where the last block ends exactly before it (or when there is
// none) and widens the last block elsewhere.
template <typename Chaine>
LIBPARLANCE_TEST_EXPORT void EtapeBloc(std::vector<Mot<Chaine>> const &mots1, std::vector<Mot<Chaine>> const &mots2,
                                       Segment const &segment, std::vector<Bloc> &blocs);

// For a change, after the block step: appends to the last block the character
// stretches of the record on each side. Both start at the tokens when both sides
// or neither have a gap before them, at the gaps otherwise; likewise for the
// ends. Does nothing for a run or without a block.
template <typename Chaine>
LIBPARLANCE_TEST_EXPORT void EtapeDifference(std::vector<Mot<Chaine>> const &mots1,
                                             std::vector<Mot<Chaine>> const &mots2, Segment const &segment,
                                             std::vector<Bloc> &blocs);

// Turns the sentence numbers of the blocks into character positions, and clamps
// every difference into its block.
LIBPARLANCE_TEST_EXPORT void PositionsDesBlocs(std::vector<Intervalle> const &phrases1,
                                               std::vector<Intervalle> const &phrases2, std::vector<Bloc> &blocs);

// ---- Rephrasings grouped by block ----

// A differing stretch relative to its block: from the start of the source block
// and from the start of the rephrasing's text for the block.
struct DifferenceRelative {
    Intervalle orig;
    Intervalle reformulation;

    bool operator==(DifferenceRelative const &) const = default;
};

struct NbMotsEtCars {
    uint64_t nbMots = 0;
    uint64_t nbCars = 0;

    bool operator==(NbMotsEtCars const &) const = default;
};

// One rephrasing of one block: its text for the block and the differences; for
// shortening, the counts of the source block once rewritten, the difference of
// characters with the source block and the label of both differences.
struct LIBPARLANCE_EXPORT ReformulationEtDiff {
    nbk::ChaineN reformulation;
    std::vector<DifferenceRelative> differences;
    nbk::ChaineN statistiques;
    NbMotsEtCars nbMotsEtCars;
    int64_t ecartCars = 0;

    bool operator==(ReformulationEtDiff const &) const = default;
};

// One block of the source with one entry per chosen rephrasing, in the chosen
// order. An entry is empty when that rephrasing has no block with exactly this
// interval, when its text repeats one already kept for the block, or when its
// differences do not fit the block.
struct LIBPARLANCE_EXPORT ReformulationsParBloc {
    Intervalle intervalle;
    std::vector<std::optional<ReformulationEtDiff>> reformulations;

    bool operator==(ReformulationsParBloc const &) const = default;
};

using Candidats = std::vector<std::pair<nbk::ChaineN, double>>;

// Lets the rephrasing controller choose the best candidates, aligns each chosen
// one with the source and returns the source block by block. The doubles of the
// candidates and the int pairs play no part here (the pairs go to the choice).
// Exceptions of the layers below propagate.
LIBPARLANCE_EXPORT std::vector<ReformulationsParBloc>
DonneReformulationsParBloc(ContextePerso &perso, nbk::ChaineN const &orig, eTypeReformulation type,
                           Candidats const &candidats, std::vector<std::pair<int, int>> const &paires);

// The same from rephrasings already chosen, in order (the second one, when there
// are several, gives the blocks).
LIBPARLANCE_EXPORT std::vector<ReformulationsParBloc> RegroupeParBloc(ContextePerso const &perso,
                                                                      nbk::ChaineN const &orig,
                                                                      eTypeReformulation type,
                                                                      std::vector<nbk::ChaineN> const &choisis);

// Brings block lists of one source to common blocks: blocks that overlap across
// the lists are joined; blocks that only touch stay apart.
LIBPARLANCE_TEST_EXPORT void HarmoniseBlocs(std::vector<std::vector<Bloc>> &listes);

// The label of a shortening: " [−3 mots, −12 caractères]" (no-break spaces
// inside), localised through the context.
LIBPARLANCE_TEST_EXPORT nbk::ChaineN DonneStatistiquesReformulation(ContextePerso const &perso,
                                                                    NbMotsEtCars const &source,
                                                                    NbMotsEtCars const &nouveau);

} // namespace DiffReformulation
