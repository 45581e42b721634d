#include "modules/common/analyse/ErrModule.h"

#include "modules/common/regles/ReglesLangue.h"

namespace analyseur {

nbk::ChaineN ErrModule::TitreExplicationModule(IdPrisme) const
{
    if (titre != nullptr)
        return Texte(titre);
    return nbk::ChaineN(regles::DonneTitreDetection(langue, DonneCode()));
}

void ErrModule::MetsTitre(Tas *tas, nbk::ChaineN const &texte)
{
    // The language's own title is read from its table, not copied into
    // every error.
    bool const propre = texte.Prete() == regles::DonneTitreDetection(langue, DonneCode());
    titre = texte.EstVide() || propre || tas == nullptr ? nullptr : tas->MetsChaine(texte);
}

} // namespace analyseur
