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

// A host's work that reads the engine from threads of its own (its searches as
// the user types): FinaliseLib calls each stop first, on its own thread, in the
// order they were registered, so that nothing runs on the engine while it goes.
// A stop cancels what is queued and waits for what runs. Registering the same
// stop again does nothing. Any thread.
LIBPARLANCE_EXPORT void InscrisArretAvantFinalisation(void (*arret)());

// Internal to the engine: runs the registered stops.
void ArreteTravauxHotes();

} // namespace libparlance
