#include "libparlance/prisms/InterfaceRechercheDico.h"

namespace rdico {

InterfaceRechercheDico::~InterfaceRechercheDico() = default;

} // namespace rdico
