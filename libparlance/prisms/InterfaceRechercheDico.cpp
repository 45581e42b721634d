#include "libparlance/prisms/InterfaceRechercheDico.h"

#include "libcorekit/strings/ChaineN.h"

namespace rdico {

DetectionFormesSpeciales::~DetectionFormesSpeciales() = default;
InterfaceRechercheDicoStructure::~InterfaceRechercheDicoStructure() = default;
InterfaceRechercheDico::~InterfaceRechercheDico() = default;

nbk::ChaineN InterfaceRechercheDico::DonneIdentDico() const
{
    return nbk::ChaineN();
}

uint32_t InterfaceRechercheDico::DonneMasqueLangues() const
{
    return 0;
}

bool InterfaceRechercheDico::EstDicoMerlace() const
{
    return false;
}

void InterfaceRechercheDico::DonneMots(nbk::ChaineN const &, TableOptions const &, ListeInfoFormes &,
                                       DelegueInterruptionRecherche *)
{
}

} // namespace rdico

namespace rdico {

bool InterfaceRechercheDico::VerifieValiditeMotResultat(InterfaceRovavo_MotResultat const &) const
{
    return true;
}

nbk::ChaineN InterfaceRechercheDico::DonneResume(eLangue, InterfaceRovavo *, unsigned int, ResumesDicos::eTypeDictionnaire,
                                                bool, uint16_t)
{
    return nbk::ChaineN();
}

bool InterfaceRechercheDico::DonneResumes(eLangue, InterfaceRovavo *, unsigned int, nbk::ListeT<ResumesDicos::Resume> *,
                                          bool)
{
    return false;
}

} // namespace rdico
