#pragma once

// The English rules beyond spelling (ReglesLangue.h), registered for English
// when this folder's code is loaded.

#include "modules/common/regles/ReglesLangue.h"

namespace regles::en {

ReglesLangue const &DonneReglesEN();

} // namespace regles::en
