#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/Flux.h"

namespace nbk {

// The string of the engine is not part of the library yet: writing one fails
// loudly rather than writing nothing.
FluxSortie &FluxSortie::MetsChaineN(ChaineN const &, int)
{
    throw exceptions::OperationInvalide();
}

} // namespace nbk
