#pragma once

// The French rules beyond spelling (ReglesLangue.h), registered for French
// when this folder's code is loaded.

#include "modules/common/regles/ReglesLangue.h"

namespace regles::fr {

ReglesLangue const &DonneReglesFR();

} // namespace regles::fr
