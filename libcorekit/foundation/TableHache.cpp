#include "libcorekit/foundation/TableHache.h"

namespace nbk {

uint64_t TableHacheNoyau::PremierApres(uint64_t n)
{
    if (n % 2 == 0)
        ++n;
    for (;; n += 2) {
        bool premier = true;
        for (uint64_t d = 3; d <= n / d; d += 2)
            if (n % d == 0) {
                premier = false;
                break;
            }
        if (premier)
            return n;
    }
}

uint64_t TableHacheNoyau::Pas(uint64_t hache, uint64_t taille)
{
    static constexpr uint64_t kPremiers[16] = {3, 5, 7, 11, 13, 17, 19, 23, 29, 31, 37, 41, 43, 47, 53, 59};
    uint64_t pas = kPremiers[hache % 16];
    if (pas == taille)
        pas = kPremiers[(hache + 1) % 16];
    return pas;
}

} // namespace nbk
