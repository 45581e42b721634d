#pragma once

// The engine's queued operations: the refresh of the modules' data files, run
// on libcorekit's default global queue. The engine's stop and the registry's
// deletion wait for them, since they walk the loaded modules.

#include <cstdint>

#include "libparlance/ExportParlance.h"

namespace libparlance {

// Queues, on libcorekit's default global queue, the data-file refresh of the
// loaded modules whose language bit is in the mask.
LIBPARLANCE_EXPORT void RechargeFichiersSurDisque(uint32_t masqueLangues);

// Internal to the engine: waits until the engine's queued operations are done.
void AttendsOperationsMoteur();

} // namespace libparlance
