#pragma once

// The rules by which the marks of the corrected text follow its edits, how a
// new highlight cuts the ones it lies in, and how an attributed text is cut
// into runs of one format. Pure functions on plain integers, so that the view
// and the fuzzing harness share them and every rule is tested alone.

#include <cstdint>
#include <optional>
#include <vector>

namespace regles_marques {

// A range of text positions; debut <= fin once normalised.
struct Intervalle {
    int debut = 0;
    int fin = 0;
    constexpr bool operator==(Intervalle const &) const = default;
};

// The edit at position of delta characters (inserted when positive, removed
// [position, position - delta) when negative) on a text of longueur characters,
// brought inside the text: the position into [0, longueur], a removal to what
// the text holds after the position, an insertion so that the length stays
// representable.
struct Edition {
    int position = 0;
    int delta = 0;
};
Edition BorneEdition(int longueur, int position, int delta);

// A mark's range after the edit (already bounded by BorneEdition). Insertion:
// a mark starting at or after the position moves whole; one that only ends
// after it grows. Removal: each bound after the removed range moves left by its
// length, a bound inside it goes to its start, so that a mark never covers text
// it did not cover.
Intervalle DecaleIntervalle(Intervalle marque, Edition edition);
// A separator's position after the edit: one exactly at the position stays.
int DecalePosition(int position, Edition edition);
// How a mark follows one edit: empty when it ends before the edit (it keeps
// its place), otherwise DecaleIntervalle.
std::optional<Intervalle> SuitEdition(Intervalle marque, Edition edition);
// How a separator follows one edit: empty when it stands at or before the
// edit, otherwise DecalePosition.
std::optional<int> SuitEditionSeparateur(int position, Edition edition);

// Edits made one after the other, each in the text the one before left and
// none before the one before it (a replace-all's turn): a mark is taken
// through all of them at once, exactly as through SuitEdition applied to each
// in turn, but in a time that grows with the log of their number for the
// marks that they only move. Each edit is bounded already (BorneEdition).
class SuiteEditions {
public:
    // False, and nothing kept, for an edit before the last one kept: the
    // marks must take the run first.
    bool Ajoute(Edition edition);
    bool EstVide() const { return pas.empty(); }
    void Vide() { pas.clear(); }
    // The mark through every edit of the run in turn.
    Intervalle DecaleMarque(Intervalle marque) const;
    // The separator through every edit in turn; empty when none moved it (as
    // SuitEditionSeparateur answers for each).
    std::optional<int> DecaleSeparateur(int position) const;

private:
    struct Pas {
        Edition edition;
        // The sum of the deltas up to this edit, and its greatest value on
        // the way.
        int64_t cumul = 0;
        int64_t cumulMax = 0;
        // The least start (position) in the text before the run from which
        // a mark (a separator) is only moved, by each edit up to this one.
        int64_t seuilMarque = 0;
        int64_t seuilSeparateur = 0;
    };
    // How many leading edits only move a bound at position (up to fin):
    // it then moves by their cumulated delta.
    std::size_t PasTranslation(int position, int fin, bool separateur) const;
    std::vector<Pas> pas;
};

// A mark's range after [remplace.debut, remplace.fin) was replaced by a text of
// longueur characters (a range already inside the text): bounds after the range
// follow the change of length; a bound inside it goes to the new text's start
// (a start) or end (an end), so that a mark over the old text covers the new.
Intervalle DecaleRemplacement(Intervalle marque, Intervalle remplace, int longueur);

// A range brought into [0, longueur]; reversed bounds are put in order.
Intervalle BorneIntervalle(Intervalle intervalle, int longueur);

// Cutting the highlights a new one lies in, so that it is not drawn over them:
// the existing ranges in list order are changed in place; a highlight that the
// new one lies strictly inside is split, and its second part is appended to
// morceaux with the index of the highlight it comes from.
struct Morceau {
    std::size_t source = 0;
    Intervalle intervalle;
};
void CoupeSurlignements(std::vector<Intervalle> &existants, Intervalle nouveau, std::vector<Morceau> &morceaux);

// An attributed interval as the attribute map gives it: its two bounds and
// whether each is included (the interval bounds of the map: bit 1 the lower
// bound closed, bit 0 the upper bound closed).
struct IntervalleAttribue {
    int64_t basse = 0;
    int64_t haute = 0;
    uint8_t bornes = 2;
    unsigned int attributs = 0;
};
// A run of characters of one attribute set: [debut, fin).
struct Troncon {
    int debut = 0;
    int fin = 0;
    unsigned int attributs = 0;
    constexpr bool operator==(Troncon const &) const = default;
};
// The runs of a text of longueur characters: every character belongs to
// exactly one run, in text order; characters outside every interval have the
// set 0. Intervals outside the text are cut to it; where two overlap, the one
// starting first keeps the characters; empty ones are dropped.
std::vector<Troncon> DecoupeEnTroncons(int longueur, std::vector<IntervalleAttribue> const &intervalles);

} // namespace regles_marques
