#include "libparlance/text/ResultatAyantCommeTraduction.h"

#include "libparlance/text/InterfaceRechercheDico.h"

namespace rdico {

void InterfaceRechercheDico::DonneMotsAyantCommeTraduction(std::pair<nbk::ChaineN, unsigned int> const &,
                                                           nbk::ListeT<ResultatAyantCommeTraduction> &,
                                                           DelegueInterruptionRecherche *) const
{
}

} // namespace rdico
