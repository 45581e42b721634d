#include "modules/common/definitions/ConvertisseurDefinitionsModule.h"

#include "libparlance/lexical/InterfaceRovavoImpl.h"
#include "libparlance/lexical/MotResultat.h"
#include "modules/common/module/ModuleLangue.h"
#include "modules/common/multilingue/DefinitionsCommun.h"

namespace modules {

ConvertisseurDefinitionsModule::ConvertisseurDefinitionsModule(ContextePerso const &contexte, ModuleLangue &module,
                                                               InterfaceRovavoImpl *interface, MotResultatImpl *mot,
                                                               XMLGenerateurDefinitionsImpl *cible)
    : XMLConvertisseurOuvrageML(&mot, interface, nullptr), contexte(contexte), module(module), interface(interface)
{
    XMLConvertisseurDefinitionsML::generateur = cible;
}

void ConvertisseurDefinitionsModule::Convertis()
{
    MotResultatImpl *mot = _MotResultat();
    if (!mot || !Generateur())
        return;
    if (DonneesDefinitionsML *donnees = DonneDonneesDefinitions())
        structureMot = donnees->DonneStructureDefsMot(static_cast<unsigned>(mot->NoMot()));
    CorpsConv();
    RemplisNotesHomonymes();
}

ContextePerso *ConvertisseurDefinitionsModule::DonneContexte()
{
    // The converter reads the context only.
    return const_cast<ContextePerso *>(&contexte);
}

InterfaceRovavo_MotResultat *ConvertisseurDefinitionsModule::CreeMotResultat(unsigned noMot)
{
    if (!interface || noMot == 0)
        return nullptr;
    eLangue const langue = DonneLangue() == 2 ? eLangue::Anglais : eLangue::Francais;
    return interface->DonneMotResultatPourNoMot(static_cast<int>(noMot), langue, false, false);
}

DonneesDefinitionsML *ConvertisseurDefinitionsModule::DonneDonneesDefinitions()
{
    return module.DonneDefinitions();
}

XMLConvertisseurDefinitionsML::Marque ConvertisseurDefinitionsModule::DonneMarque(uint16_t noMarque)
{
    Marque marque;
    marque.noMarque = noMarque;
    module.RemplisMarque(contexte, marque, noMarque);
    return marque;
}

int ConvertisseurDefinitionsModule::DonneLangue()
{
    MotResultatImpl const *mot = _MotResultat();
    return mot && mot->DonneLangue() == eLangue::Anglais ? 2 : 1;
}

DonneesHomophones const *ConvertisseurDefinitionsModule::DonneHomophones()
{
    return module.DonneHomophones();
}

} // namespace modules
