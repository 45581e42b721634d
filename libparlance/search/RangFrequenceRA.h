#pragma once

#include <cstdint>

#include "libparlance/ExportParlance.h"

// The frequency class of a word's frequency: 6 from 70, 5 from 46, 4 from 30, 3
// from 21, 2 from 6, else 1.
LIBPARLANCE_EXPORT unsigned int RangFrequenceRAPourFreq(int32_t freq);
