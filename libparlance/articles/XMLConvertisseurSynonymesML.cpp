#include "libparlance/articles/XMLGenerateurSynonymes.h"

#include "libparlance/constants/ClesAffichageArticles.h"

XMLConvertisseurSynonymesML::XMLConvertisseurSynonymesML(MotResultatImpl **mot, InterfaceRovavoImpl *interfaceRovavo,
                                                         InterfaceRovavoML *interfaceML)
    : XMLConvertisseurOuvrageML(mot, interfaceRovavo, interfaceML)
{
}

XMLConvertisseurSynonymesML::~XMLConvertisseurSynonymesML() = default;

MotResultatImpl *XMLConvertisseurSynonymesML::_MotResultat() const
{
    return PreteMotResultat();
}

InterfaceRovavoImpl *XMLConvertisseurSynonymesML::_PreteInterfaceRovavo() const
{
    return PreteInterfaceRovavo();
}

bool XMLConvertisseurSynonymesML::AfficheMarquesNeutreSlmt()
{
    if (!generateurSynonymes)
        return false;
    UniChaine const *valeur = generateurSynonymes->DonneOptions().DonneValeur(kOptionAffichageSynsMarque);
    return valeur && *valeur == kOptionAffichageSynsMarqueNeutreSeulement;
}

void XMLConvertisseurSynonymesML::MetsGenerateurSynonymes(std::unique_ptr<XMLGenerateurSynonymesImpl> nouveau)
{
    generateurSynonymes = std::move(nouveau);
    MetsGenerateur(generateurSynonymes.get());
}
