#pragma once

// The French sound classes of the rhymes, shared by the module and by the data
// tools that count rhymes, so that both cut a key into the same sounds.

#include "modules/common/lexical/ServicesPhonetiquesModule.h"

namespace modules {
LanguePhonetique::ClassesRimes const &ClassesRimesFR();
} // namespace modules
