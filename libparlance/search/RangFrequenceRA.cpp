/*
 * Ranks a frequency by testing bounds from the top: 50 fails 70, gives 5.
 */
#include "libparlance/search/RangFrequenceRA.h"

unsigned int RangFrequenceRAPourFreq(int32_t freq)
{
    if (freq >= 70)
        return 6;
    if (freq >= 46)
        return 5;
    if (freq >= 30)
        return 4;
    if (freq >= 21)
        return 3;
    if (freq >= 6)
        return 2;
    return 1;
}
