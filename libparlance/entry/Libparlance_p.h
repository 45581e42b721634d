#pragma once

// Internal to the engine and its tests: not for other libraries or modules.

#include "libparlance/ExportParlance.h"
#include "libparlance/engine/OperationsMoteur.h"

namespace libparlance {

// Tests only: clears the first-start flag, so that the next InitLib runs the
// first-start steps again.
LIBPARLANCE_TEST_EXPORT void OublieDemarrage();

} // namespace libparlance
