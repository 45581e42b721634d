#pragma once

// The rules by which the marks of the corrected text follow its edits, how a
// new highlight cuts the ones it lies in, and how an attributed text is cut
// into runs of one format. Pure functions on plain integers, so that the view
// and the fuzzing harness share them and every rule is tested alone.

#include <cstdint>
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
