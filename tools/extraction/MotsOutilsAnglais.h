#pragma once

#include <cstddef>

namespace quorvel::extraction {

// One reading of an English function word, written by the project: the
// determiners, pronouns, prepositions, conjunctions and auxiliaries (be, have,
// do with their forms and contractions, the modals), which WordNet leaves out.
struct MotOutil {
    char const *forme;
    char const *lemme;
    char const *categorie;
    char const *traits;
};

extern MotOutil const kMotsOutilsAnglais[];
extern std::size_t const kNombreMotsOutilsAnglais;

} // namespace quorvel::extraction
