#pragma once

#include <vector>

#include "libcorekit/strings/UniChaine.h"
#include "libparlance/ExportParlance.h"

namespace libparlance {

// The messages of the personal documents that did not open (told once per
// process when the documents are read), each given once: the personal
// dictionaries window shows them in its report of failed loads.
LIBPARLANCE_EXPORT std::vector<UniChaine> PrendsMessagesDocumentsNonOuverts();

} // namespace libparlance
