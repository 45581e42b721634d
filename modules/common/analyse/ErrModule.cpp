#include "modules/common/analyse/ErrModule.h"

#include "modules/common/regles/ReglesLangue.h"

namespace analyseur {

nbk::ChaineN ErrModule::TitreExplicationModule(IdPrisme) const
{
    return nbk::ChaineN(regles::DonneTitreDetection(langue, DonneCode()));
}

} // namespace analyseur
