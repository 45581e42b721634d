#include "libcorekit/foundation/EnsembleHache.h"

namespace nbk {

// The string sets of the engine are made once here.
template class EnsembleHache<ChaineN>;

} // namespace nbk
