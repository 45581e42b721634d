#include "libparlance/prisms/ReglagesPrismes.h"

InterfaceReglage const *ReglagesPrismes::Donne(std::size_t index) const
{
    return index < reglages.size() ? &reglages[index] : nullptr;
}

InterfaceReglage *ReglagesPrismes::Donne(std::size_t index)
{
    return index < reglages.size() ? &reglages[index] : nullptr;
}

std::vector<InterfaceReglage const *> ReglagesPrismes::DonneReglagesPourFiltre(IdPrisme filtre) const
{
    std::vector<InterfaceReglage const *> resultat;
    for (InterfaceReglage const &reglage : reglages)
        if (reglage.DonneFiltre() == filtre)
            resultat.push_back(&reglage);
    return resultat;
}
