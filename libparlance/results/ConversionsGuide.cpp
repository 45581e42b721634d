// The guide converter's conversions: the installed one when a caller replaced
// them (tests of the factories), else the converter's own.

#include <utility>

#include "libparlance/results/PagesGuide.h"

namespace {

// Holds the one conversion slot that MetsConversion writes and the three Conv overloads read.
// Being a static local, it is built empty on the first call, whichever function makes it.
XMLConvertisseurGuide::Conversion &ConversionInstallee()
{
    static XMLConvertisseurGuide::Conversion conversion;
    return conversion;
}

} // namespace

// Replaces the conversion for every converter, since the slot belongs to none of them. Installing
// an empty one brings the converter's own conversions back, because Conv tests the slot at each
// call.
void XMLConvertisseurGuide::MetsConversion(Conversion conversion)
{
    ConversionInstallee() = std::move(conversion);
}

std::unique_ptr<XMLGenerateurGuide>
XMLConvertisseurGuide::Conv(std::shared_ptr<RechercheGuidesPropositions::Resultat> resultat)
{
    Conversion const &conversion = ConversionInstallee();
    if (!conversion)
        return ConvResultat(resultat);
    // The request names its kind and carries null for the arguments of the other kinds.
    return conversion(Demande{*this, TypeConversion::Resultat, std::move(resultat), nullptr, nullptr, nullptr, nullptr});
}

std::unique_ptr<XMLGenerateurGuide> XMLConvertisseurGuide::Conv(int &noArticle,
                                                                RechercheGuidesPropositions::EnsembleFormes const &formes)
{
    Conversion const &conversion = ConversionInstallee();
    if (!conversion)
        return ConvFormes(noArticle, formes);
    // The article number goes by address, so the installed conversion can change the caller's
    // variable, as ConvFormes can through its reference.
    return conversion(Demande{*this, TypeConversion::Formes, nullptr, &noArticle, &formes, nullptr, nullptr});
}

std::unique_ptr<XMLGenerateurGuide> XMLConvertisseurGuide::Conv(int &noArticle, UniChaine const &nom,
                                                                InterfaceRovavo *interface)
{
    Conversion const &conversion = ConversionInstallee();
    if (!conversion)
        return ConvRequete(noArticle, nom, interface);
    return conversion(Demande{*this, TypeConversion::Nom, nullptr, &noArticle, nullptr, &nom, interface});
}
