/*
 * Keeps one process-wide set of entry links, built on first use, replaced whole, read by
 * reference.
 */
#include "libparlance/entry/LiensEntree.h"

namespace libparlance {

namespace {

LiensEntree &Liens()
{
    static LiensEntree liens;
    return liens;
}

} // namespace

void MetsLiensEntree(LiensEntree liens)
{
    Liens() = std::move(liens);
}

LiensEntree const &DonneLiensEntree()
{
    return Liens();
}

} // namespace libparlance
