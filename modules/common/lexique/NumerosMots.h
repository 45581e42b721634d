#pragma once

// The word number of a lexicon reading, as every data writer and the modules'
// word results give it, so that the stored data and the look-ups agree: the
// number of the reading's dictionary entry (its lemma and category), from 1 (0
// means "no word" in the data files). A lexicon without entries section gives
// its lemma number + 1. A form number is another thing: the automaton's, for
// form look-ups only.

#include <cstdint>

#include "modules/common/lexique/Lexique.h"

namespace lexique {

inline int32_t NoMotDeLecture(Lexique::Lecture const &lecture)
{
    return static_cast<int32_t>(lecture.noEntree);
}

} // namespace lexique
