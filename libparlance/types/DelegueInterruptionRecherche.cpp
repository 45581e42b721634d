#include "libparlance/types/DelegueInterruptionRecherche.h"

namespace rdico {

DelegueInterruptionRecherche::~DelegueInterruptionRecherche() = default;

} // namespace rdico
