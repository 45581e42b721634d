#pragma once

// What a detections-list row's composed texts are made from (see
// ElementLDD::DonneVersionTextes): two memos of a row's texts with equal
// versions hold equal texts.

#include <array>
#include <cstdint>

struct VersionTextesLDD {
    // The process-wide generation and the row's own one.
    uint64_t globale = 0;
    uint64_t propre = 0;
    // What the row reads of its neighbours, as the row lays it out.
    std::array<uint64_t, 10> lus{};
    bool operator==(VersionTextesLDD const &) const = default;
};
