#pragma once

// What a controller's language statistics hold of one sentence: the share of
// each language it counted (index 0: their sum), and whether in the first
// half of the text and of the sentence's zone. The controller keeps one per
// sentence, so that a take adds to its statistics only what changed.

#include <array>
#include <cstdint>

struct PartLanguesComptee {
    // The sentence's segments version the share was read at: while it holds,
    // the share does not need summing again.
    uint64_t version = 0;
    // The zone whose statistics hold the share; -1 when no zone's do.
    int32_t zone = -1;
    // The share is in the whole text's statistics (and, with a zone, in its).
    bool comptee = false;
    bool moitieTexte = false;
    bool moitieZone = false;
    // Last: a take reads the rest of the record of every kept sentence, the
    // share only where the count changes.
    std::array<int64_t, 4> part{};
    bool operator==(PartLanguesComptee const &) const = default;
};
