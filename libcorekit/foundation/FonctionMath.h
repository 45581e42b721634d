#pragma once

#include <cstdint>

namespace nbk {

// Small numeric helpers; no state.
class FonctionMath {
public:
    static int32_t Minimum(int32_t a, int32_t b) { return a < b ? a : b; }
    static int32_t Minimum(int32_t a, int32_t b, int32_t c) { return Minimum(Minimum(a, b), c); }
    static uint64_t Minimum(uint64_t a, uint64_t b) { return a < b ? a : b; }
    static uint64_t Minimum(uint64_t a, uint64_t b, uint64_t c) { return Minimum(Minimum(a, b), c); }

    // The number of bits needed to write the value: 1 for 0, else the position
    // of its highest set bit plus one (1 to 64).
    static uint64_t NbBitsPourCoder(uint64_t valeur);
    // That number of bits in whole bytes (1 to 8).
    static uint64_t NbOctetPourCoder(uint64_t valeur);

    // The square root; not a number for a negative argument. Other libraries
    // call it, so it is public here.
    static double monSqrt(double x);
};

} // namespace nbk
