#pragma once

// Private to the engine and its tests: the start of PhysicsFS under the guides
// archive, replaceable so that a failed start can be shown.

#include <functional>

#include "libparlance/ExportParlance.h"

namespace libparlance::guides {

// Starts PhysicsFS unless it runs already; true when it runs afterwards. Called
// under the archive's own lock.
using DemarreurPhysFS = std::function<bool()>;

// Replaces the start (an empty function restores the real one).
LIBPARLANCE_TEST_EXPORT void MetsDemarreurPhysFS(DemarreurPhysFS demarreur);

} // namespace libparlance::guides
