#pragma once

// Random identifiers and session times of LibQuorvel. Every identifier the
// library draws (trace scopes, quote pairs, margin markers, global detections,
// list nodes) is a version-4 UUID from one generator per thread, fed by the
// system's cryptographic random source (getrandom); drawing throws the
// generator's entropy error when that source fails.

#include <cstdint>
#include <string>

#include <boost/uuid/uuid.hpp>

#include "LibQuorvel/ExportQuorvel.h"

namespace libquorvel {

// A new random (version 4) identifier.
LIBQUORVEL_EXPORT boost::uuids::uuid NouvelUuid();

// The 36-character text of an identifier (8-4-4-4-12 lowercase hexadecimal
// digits); the nil identifier gives zeros and hyphens.
LIBQUORVEL_EXPORT std::string TexteUuid(boost::uuids::uuid const &id);

// The system time in ticks of 100 ns; only differences of two readings mean
// anything.
LIBQUORVEL_EXPORT int64_t Ticks100ns();

} // namespace libquorvel
