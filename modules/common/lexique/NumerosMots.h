#pragma once

// The word number of a lexicon reading, as every data writer and the modules'
// word results give it, so that the stored data and the look-ups agree: the
// number of the reading's lemma, from 1 (0 means "no word" in the combinations
// data, and the lexicon numbers its lemmas from 0).

#include <cstdint>

#include "modules/common/lexique/Lexique.h"

namespace lexique {

inline int32_t NoMotDeLecture(Lexique::Lecture const &lecture)
{
    return static_cast<int32_t>(lecture.noLemme) + 1;
}

} // namespace lexique
