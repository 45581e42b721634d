#include "libcorekit/foundation/FonctionMath.h"

#include <bit>
#include <cmath>

namespace nbk {

uint64_t FonctionMath::NbBitsPourCoder(uint64_t valeur)
{
    return valeur == 0 ? 1 : static_cast<uint64_t>(std::bit_width(valeur));
}

uint64_t FonctionMath::NbOctetPourCoder(uint64_t valeur)
{
    return (NbBitsPourCoder(valeur) + 7) / 8;
}

double FonctionMath::monSqrt(double x)
{
    return std::sqrt(x);
}

} // namespace nbk
