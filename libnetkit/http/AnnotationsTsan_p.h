#pragma once

// Private to libnetkit and its tests: the hand-overs between threads that
// ThreadSanitizer cannot see, as libcorekit declares them.

#include "libcorekit/foundation/PassagesFils.h"

namespace netkit::interne {

using nbk::fils::Passage;
using nbk::fils::Recois;
using nbk::fils::Remets;
using nbk::fils::SansSuivi;

} // namespace netkit::interne
