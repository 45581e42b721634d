#include "QuorvelConfig/configuration/LocalisationConfig.h"

#include <memory>
#include <mutex>

#include "libcorekit/foundation/ChaineLocalisable.h"
#include "libcorekit/strings/LanguesEtLocales.h"

// Outside any namespace, as the resource macro requires.
static void EnregistreCataloguesConfig()
{
    Q_INIT_RESOURCE(quorvelconfig_catalogues);
}

namespace {

ContexteLocalisation const &ContexteConfig()
{
    static std::once_flag fait;
    static std::unique_ptr<ContexteLocalisation> contexte;
    std::call_once(fait, [] {
        EnregistreCataloguesConfig();
        contexte = std::make_unique<ContexteLocalisation>();
        InitLocaleLibNoyau(*contexte);
        contexte->AjouteDomaine("Quorvel", ":/fichiers/QuorvelConfig");
    });
    return *contexte;
}

} // namespace

LocalisateurContextuel TraduisTexteConfig(std::string_view identifiantFrancais)
{
    return LocalisateurContextuel(ChaineLocalisable(identifiantFrancais, std::string_view(), "Quorvel"), ContexteConfig(),
                                  Traductions::DonneLocalePourApplicationCourante());
}
