#include "libparlance/prisms/InterfaceRechercheDico.h"

namespace rdico {

DelegueInterruptionRecherche::~DelegueInterruptionRecherche() = default;
InterfaceRechercheDico::~InterfaceRechercheDico() = default;

} // namespace rdico
