/*
 * Defines the delegate's destructor, defaulted, in a single translation unit.
 */
#include "libparlance/prisms/DelegueInterruptionRecherche.h"

namespace rdico {

DelegueInterruptionRecherche::~DelegueInterruptionRecherche() = default;

} // namespace rdico
