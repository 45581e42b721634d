#pragma once

#include "libcorekit/strings/UniCaractere.h"

namespace nbk {

// Expands the character table from its compact form (runs of flag words and of mapping
// deltas) into the 65,536 records of table. libcorekit does this once into
// gInfoUniCaractere while it loads; it is exposed to measure and check the expansion.
void DeploieTableUniCaractere(InfoUniCaractere *table);

} // namespace nbk
