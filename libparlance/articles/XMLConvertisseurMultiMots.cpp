#include "libparlance/articles/XMLConvertisseurMultiMots.h"

namespace {

XMLConvertisseurMultiMots::Conversion &ConversionInstallee()
{
    static XMLConvertisseurMultiMots::Conversion conversion;
    return conversion;
}

} // namespace

XMLConvertisseurMultiMots::XMLConvertisseurMultiMots(ContextePerso const &contexte, InterfaceRovavoImpl *interface,
                                                     InterfaceRovavo_ContexteProgressionRechercheMultiMots *progression)
    : XMLConvertisseurMultiMots(contexte, interface, progression, false)
{
}

XMLConvertisseurMultiMots::XMLConvertisseurMultiMots(ContextePerso const &contexte, InterfaceRovavoImpl *interface,
                                                     InterfaceRovavo_ContexteProgressionRechercheMultiMots *progression,
                                                     bool fusionnerFlexions)
    : contexte(contexte), interface(interface), progression(progression), fusionnerFlexions(fusionnerFlexions)
{
}

void XMLConvertisseurMultiMots::MetsConversion(Conversion conversion)
{
    ConversionInstallee() = std::move(conversion);
}

XMLGenerateurMultiMotsImpl *XMLConvertisseurMultiMots::Conv(UniChaine const &texte,
                                                            std::list<InterfaceRovavo_MotResultat *> const &mots,
                                                            bool nonTrouve, bool casseSeulement,
                                                            InterfaceRovavo_OptionRecherche option,
                                                            unsigned masqueLangues,
                                                            OptionsAffichage const &optionsAffichage) const
{
    Conversion const &conversion = ConversionInstallee();
    if (!conversion)
        return nullptr;
    return conversion(Demande{contexte, interface, progression, fusionnerFlexions, texte, mots, nonTrouve,
                              casseSeulement, option, masqueLangues, optionsAffichage});
}
