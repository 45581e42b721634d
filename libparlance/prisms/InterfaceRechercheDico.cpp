#include "libparlance/prisms/InterfaceRechercheDico.h"

namespace rdico {

DetectionFormesSpeciales::~DetectionFormesSpeciales() = default;
InterfaceRechercheDicoStructure::~InterfaceRechercheDicoStructure() = default;
InterfaceRechercheDico::~InterfaceRechercheDico() = default;

} // namespace rdico
