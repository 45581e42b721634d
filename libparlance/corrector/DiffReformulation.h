#pragma once

// The difference between a text and its rephrasing, as a list of blocks: each
// block is a range of words in each text with the character ranges that differ
// inside it. The comparison cuts both texts into tokens, aligns the two token
// sequences into segments (identical or not), then walks the segments in order
// and applies to each the block step and, for a differing segment, the
// difference step declared here. Both steps read only the tokens' positions and
// word numbers, so one implementation serves the engine's two text types.
//
// Plain values; the steps keep no state between calls (any thread).

#include <cstddef>
#include <cstdint>
#include <vector>

#include "libparlance/ExportParlance.h"

class LIBPARLANCE_EXPORT DiffReformulation {
public:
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

    // One token of a text. Positions are character indexes in the text: the start
    // of the gap before the token (the previous token's end, 0 for the first), its
    // start and end, the end of the gap after it (the next token's start, or the
    // text's length after the last token), and the number of the word that holds it.
    template <typename Chaine>
    struct Jeton {
        Chaine forme; // normalised form, compared by the alignment
        int32_t debutEspace = 0;
        int32_t debut = 0;
        int32_t fin = 0;
        int32_t finEspace = 0;
        int32_t noMot = 0;
    };

    // Aligned tokens: [g0, g1) in the first text, [d0, d1) in the second (either
    // may be empty), and whether the tokens are the same on both sides.
    struct Segment {
        std::size_t g0 = 0;
        std::size_t g1 = 0;
        std::size_t d0 = 0;
        std::size_t d1 = 0;
        bool identique = false;
    };

    // A character range in the first text and one in the second.
    struct Difference {
        int32_t debut1 = 0;
        int32_t fin1 = 0;
        int32_t debut2 = 0;
        int32_t fin2 = 0;

        bool operator==(Difference const &) const = default;
    };

    // Word ranges [debut1, fin1) of the first text and [debut2, fin2) of the
    // second, with the differences found inside them, in order.
    struct Bloc {
        int32_t debut1 = 0;
        int32_t fin1 = 0;
        int32_t debut2 = 0;
        int32_t fin2 = 0;
        std::vector<Difference> differences;

        bool operator==(Bloc const &) const = default;
    };

    // Adds or widens blocks for one segment, counted in words. Word pairs of an
    // identical segment with as many words on each side open blocks of their own
    // where the last block ends exactly before them and widen it elsewhere; any
    // other segment opens one block where the last block ends exactly before it
    // (or when there is none) and widens the last block elsewhere.
    template <typename Chaine>
    static void EtapeBloc(std::vector<Jeton<Chaine>> const &jetons1, std::vector<Jeton<Chaine>> const &jetons2,
                          Segment const &segment, std::vector<Bloc> &blocs);

    // For a differing segment, after the block step: appends to the last block the
    // character ranges of the segment on each side. Both ranges start at the words
    // when both sides or neither have a gap before them, at the gaps otherwise;
    // likewise for the ends. Does nothing for an identical segment or without a block.
    template <typename Chaine>
    static void EtapeDifference(std::vector<Jeton<Chaine>> const &jetons1,
                                std::vector<Jeton<Chaine>> const &jetons2, Segment const &segment,
                                std::vector<Bloc> &blocs);
};
