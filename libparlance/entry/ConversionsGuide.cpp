// The guide converter's conversions, reached through the conversion that the
// guide pages' writer installs.

#include <utility>

#include "libparlance/entry/PagesGuide.h"

namespace {

// The static is built on first use, so a conversion can be installed during static initialisation
// whatever order the files are initialised in. It starts empty.
XMLConvertisseurGuide::Conversion &ConversionInstallee()
{
    static XMLConvertisseurGuide::Conversion conversion;
    return conversion;
}

} // namespace

// A later call replaces the earlier conversion; installing an empty one makes every Conv return
// null again.
void XMLConvertisseurGuide::MetsConversion(Conversion conversion)
{
    ConversionInstallee() = std::move(conversion);
}

std::unique_ptr<XMLGenerateurGuide>
XMLConvertisseurGuide::Conv(std::shared_ptr<RechercheGuidesPropositions::Resultat> resultat)
{
    Conversion const &conversion = ConversionInstallee();
    if (!conversion)
        return nullptr;
    // The request takes over the caller's share of the result; the fields this kind of conversion
    // does not use stay null.
    return conversion(Demande{*this, TypeConversion::Resultat, std::move(resultat), nullptr, nullptr, nullptr, nullptr});
}

std::unique_ptr<XMLGenerateurGuide> XMLConvertisseurGuide::Conv(int &noArticle,
                                                                RechercheGuidesPropositions::EnsembleFormes const &formes)
{
    Conversion const &conversion = ConversionInstallee();
    if (!conversion)
        return nullptr;
    // The article number goes by address, so the conversion can change the caller's variable. The
    // forms are borrowed too: neither pointer may be kept beyond the lifetime of what the caller
    // passed.
    return conversion(Demande{*this, TypeConversion::Formes, nullptr, &noArticle, &formes, nullptr, nullptr});
}

std::unique_ptr<XMLGenerateurGuide> XMLConvertisseurGuide::Conv(int &noArticle, UniChaine const &nom,
                                                                InterfaceRovavo *interface)
{
    Conversion const &conversion = ConversionInstallee();
    if (!conversion)
        return nullptr;
    return conversion(Demande{*this, TypeConversion::Nom, nullptr, &noArticle, nullptr, &nom, interface});
}
