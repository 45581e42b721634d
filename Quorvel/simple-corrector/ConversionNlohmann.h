#pragma once

// A finished message as the value the host sends: the RapidJSON value walked
// into nlohmann-json (whose objects keep their members sorted by key), never
// written out and parsed again.

#include <nlohmann/json_fwd.hpp>

#include "Quorvel/simple-corrector/EncodagesJSON.h"

namespace correcteur::simple::json {

// Null when the value cannot be carried: a string of invalid UTF-8, which
// nlohmann-json could not write out.
nlohmann::json VersNlohmann(Valeur const &valeur);

} // namespace correcteur::simple::json
