/*
 * Holds one replacement address for the process and, while it is empty, works out the address
 * again at each call.
 */
#include "Quorvel/online-account/ServicePrononciation.h"

#include "Quorvel/online-account/LiensCompte.h"

namespace {

UniChaine &UrlServicePrononciationConfiguree()
{
    // Built on first use, so it is ready even for a call made during static initialisation.
    static UniChaine url;
    return url;
}

} // namespace

UniChaine DonneUrlServicePrononciation()
{
    UniChaine const &configuree = UrlServicePrononciationConfiguree();
    if (configuree.Longueur() > 0)
        return configuree;
    UniChaine const service = DonneAdresseServiceEnLigne(adresses_services::eServiceEnLigne::Prononciation);
    return service.Longueur() > 0 ? service : UniChaine(kSchemeVoixLocale);
}

void MetsUrlServicePrononciation(UniChaine const &url)
{
    UrlServicePrononciationConfiguree() = url;
}
