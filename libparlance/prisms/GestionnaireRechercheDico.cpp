#include "libparlance/prisms/GestionnaireRechercheDico.h"

namespace rdico {

GestionnaireRechercheDico::~GestionnaireRechercheDico() = default;

} // namespace rdico
