#include "libparlance/corrector/InfoEncyclopedique.h"

// The index keeps the code in a byte, but the whole value is compared here: a
// code of 256 or more is not one of these codes wrapped round.

bool EstInfoEncyclopediqueNumerique(int code)
{
    return code == 1 || code == 4 || code == 254;
}

bool EstInfoEncyclopediqueListe(int code)
{
    return code == 12 || code == 13 || code == 255;
}
