#include "libparlance/prisms/InterfaceRechercheDico.h"

namespace rdico {

DetectionFormesSpeciales::~DetectionFormesSpeciales() = default;
InterfaceRechercheDicoStructure::~InterfaceRechercheDicoStructure() = default;
InterfaceRechercheDico::~InterfaceRechercheDico() = default;

} // namespace rdico

namespace rdico {

void InterfaceRechercheDico::DonneMots(nbk::ChaineN const &, TableOptions const &, ListeInfoFormes &,
                                       DelegueInterruptionRecherche *)
{
}

bool InterfaceRechercheDico::EstDicoMerlace() const
{
    return false;
}

nbk::ChaineN InterfaceRechercheDico::IdentDico() const
{
    return nbk::ChaineN();
}

uint32_t InterfaceRechercheDico::MasqueLangues() const
{
    return 6;
}

bool InterfaceRechercheDico::VerifieValiditeMotResultat(InterfaceRovavo_MotResultat const &) const
{
    return true;
}

} // namespace rdico
