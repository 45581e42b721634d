/*
 * Holds a per-thread flag that a scope object raises and then restores, so nested scopes work.
 */
#include "libparlance/text/UnitesASCII.h"

namespace unites_ascii {

namespace {
thread_local bool gUnParUn = false;
} // namespace

bool UnParUn()
{
    return gUnParUn;
}

UnParUnSurCeFil::UnParUnSurCeFil() : avant(gUnParUn)
{
    gUnParUn = true;
}

UnParUnSurCeFil::~UnParUnSurCeFil()
{
    gUnParUn = avant;
}

} // namespace unites_ascii
