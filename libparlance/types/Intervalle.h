#pragma once

// A half-open interval of a sentence, in units that the tag names (char: character
// offsets; int: any other count). Both bounds are 0 by default.

#include <cstdint>

namespace correcteur::analyse {

template <typename Unite>
struct Intervalle {
    int32_t borneDebut = 0;
    int32_t borneFin = 0;

    bool operator==(Intervalle const &) const = default;
    // By start, then end.
    bool operator<(Intervalle const &autre) const
    {
        return borneDebut != autre.borneDebut ? borneDebut < autre.borneDebut : borneFin < autre.borneFin;
    }
};

} // namespace correcteur::analyse
