#pragma once

// The rules of the lexical error transitions as ecris_transitions gathers them:
// the project's own text source (format in ecris_transitions.cpp), then the REP
// pairs of a Hunspell affix file, then the file the engine reads.

#include <cstddef>
#include <istream>
#include <vector>

#include "libcorekit/strings/ChaineN.h"

namespace nbk {
class FluxSortie;
namespace affixes {
struct PaireRemplacement;
}
} // namespace nbk

namespace recuperation {

struct RegleTransition {
    nbk::ChaineN source;
    nbk::ChaineN remplacement;
    double logProbabilite = 0.0;
};

struct SourceTransitions {
    bool marqueurs = false;
    char16_t debut = 0;
    char16_t fin = 0;
    std::vector<RegleTransition> regles;  // in source order
};

// Reads the text source; a faulty line raises std::runtime_error "ligne N : raison".
SourceTransitions LisSourceTransitions(std::istream &entree);

// Appends the REP pairs, each at the given log-probability, after the rules
// already there. Hunspell applies an unbound pair anywhere in a word, its ends
// included, so it gives an inner rule and its forms bound to the start, to the
// end and to both; "^" and "$" become the source's markers. A pair already present keeps the project's
// probability; a pair bound to a marker is left out when the source declares no
// markers, and so is a pair whose correction holds a space (the transitions
// rewrite within one word and cannot split it). Returns the number of rules added.
std::size_t AjoutePairesRep(SourceTransitions &source, std::vector<nbk::affixes::PaireRemplacement> const &paires,
                            double logProbabilite);

// The transitions file of the rules (its own checks raise TableNonValide).
void EcrisTransitions(SourceTransitions const &source, nbk::FluxSortie &flux);

} // namespace recuperation
