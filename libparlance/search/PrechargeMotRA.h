#pragma once

// The passes of a result set walk thousands of words that sit far apart in
// memory, in an order (sorted, grouped) unrelated to where they were made: each
// word's first read waits for memory. Asking for a word a few places ahead while
// the current one is handled hides most of that wait.

#include <cstdint>

#include "libparlance/searchcriteria/MotRechercheAvancee.h"

namespace resultats_ra {

// How far ahead a pass asks for its words.
inline constexpr uint64_t kDistancePrechargement = 8;

// Asks for the start of the word (its counters, its table of functions and its
// first fields), where the accessors the passes call read. Three lines: asking
// for more fills the memory queue with lines most passes never read, and was
// slower.
inline void PrechargeMot(MotRechercheAvancee const *mot)
{
    if (mot == nullptr)
        return;
    char const *debut = reinterpret_cast<char const *>(mot);
#if defined(__GNUC__) || defined(__clang__)
    // The shared counters sit just before the word.
    __builtin_prefetch(debut - 16);
    for (int ligne = 0; ligne < 3; ++ligne)
        __builtin_prefetch(debut + 64 * ligne);
#else
    (void)debut;
#endif
}

} // namespace resultats_ra
