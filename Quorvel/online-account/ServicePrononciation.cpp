#include "Quorvel/online-account/ServicePrononciation.h"

namespace {

UniChaine &UrlServicePrononciationConfiguree()
{
    static UniChaine url;
    return url;
}

} // namespace

UniChaine DonneUrlServicePrononciation()
{
    UniChaine const &configuree = UrlServicePrononciationConfiguree();
    return configuree.Longueur() > 0 ? configuree : UniChaine(kSchemeVoixLocale);
}

void MetsUrlServicePrononciation(UniChaine const &url)
{
    UrlServicePrononciationConfiguree() = url;
}
