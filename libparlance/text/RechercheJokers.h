#pragma once

// Search strings with wildcards, braces or anagrams: recognising them and turning
// them into the patterns that the lexicon automata understand.
//
// Wildcards: "#" one consonant, "&" one vowel, "?" and "_" any one character, "*" any
// sequence. Braces: a string of more than two characters between "{" and "}" asks
// for the forms that differ from its core in one character per level of braces.
// Pure functions of their arguments: any thread.

#include <vector>

#include "libcorekit/lexicon/AutomateAcycliqueMin.h"
#include "libcorekit/strings/ChaineN.h"
#include "libparlance/ExportParlance.h"

namespace rdico {

// One pattern built from a search string; plain when the string as typed allows no
// wildcard search, so that the pattern is looked up as an ordinary string.
struct LIBPARLANCE_EXPORT MotifJoker {
    nbk::ChaineN motif;
    bool simple = false;

    bool operator==(MotifJoker const &) const = default;
};

// True for a string of more than two characters between "{" and "}", or holding one
// of "#", "&", "*", "?" and "_".
LIBPARLANCE_EXPORT bool ChaineContientJokers(nbk::ChaineN const &chaine);
// Every run of several "*" made one "*".
LIBPARLANCE_EXPORT nbk::ChaineN ReduisEtoilesMultiples(nbk::ChaineN const &chaine);
// False for the empty string and for a string that reduces to a lone "*".
LIBPARLANCE_EXPORT bool ChaineNEstPasEtoileSeule(nbk::ChaineN const &chaine);
// The string starts a wildcard search: it holds wildcards and is not only stars.
LIBPARLANCE_EXPORT bool ChainePermetRechercheJokers(nbk::ChaineN const &chaine);
// The string without its "#", "&", "*", "?" and "_" (braces stay).
LIBPARLANCE_EXPORT nbk::ChaineN EnleveCaracteresJoker(nbk::ChaineN const &chaine);
// Appends the patterns of the string: for n levels of braces around a core of L
// characters (its "*" turned into "?"), one pattern per choice of n positions made
// "?", the choices in lexicographic order of a mask of L booleans from the one whose
// n last values are set to the one whose n first are ("{abc}" gives "ab?", "a?c",
// "?bc"); a string with more levels than characters in its core gives no pattern.
// Any other string gives itself with its runs of stars reduced.
LIBPARLANCE_EXPORT void DonneMotifsRechercheJokers(nbk::ChaineN const &chaine, std::vector<MotifJoker> &motifs);
// Appends to formes the forms of the automaton that match the string, its wildcards
// and braces: for each of its patterns in order, a plain pattern is looked up as an
// ordinary string (search options drapeaux), another as a wildcard pattern (the
// options, the number of forms still wanted, the delegate); a form already held with
// the same number and text is not appended twice. With a maximum (0: none), stops
// after the pattern that brings the list to the maximum or beyond.
LIBPARLANCE_EXPORT void TrouveFormeDansAutomate(nbk::AutomateAcycliqueMin const *automate, nbk::ChaineN const &chaine,
                                               uint32_t drapeaux, std::size_t maximum,
                                               nbk::AutomateAcycliqueMin::ListeFormes &formes,
                                               nbk::DelegueInterruptionAutomateAcycliqueMin *delegue = nullptr);
// The anagram key: ligatures split, then the characters sorted by lower-case letter
// without accent, then without accent with case (capitals first), then lower case
// with accent, then code.
LIBPARLANCE_EXPORT nbk::ChaineN TrierLaChainePourAnagrammes(nbk::ChaineN const &chaine);

} // namespace rdico
