#include "setupkit/actions/LocalisationSetupkit.h"

#include <memory>
#include <mutex>

#include "libcorekit/foundation/ChaineLocalisable.h"
#include "libcorekit/settings/Localisation.h"
#include "libcorekit/strings/LanguesEtLocales.h"

// Outside any namespace, as the resource macros require.
static void EnregistreCataloguesInstallateur()
{
    Q_INIT_RESOURCE(setupkit_catalogues);
}
static void RetireCataloguesInstallateur()
{
    Q_CLEANUP_RESOURCE(setupkit_catalogues);
}

namespace {

std::mutex verrouLocalisation;
std::unique_ptr<ContexteLocalisation> contexte;

ContexteLocalisation const &ContexteInstallateur()
{
    std::lock_guard<std::mutex> garde(verrouLocalisation);
    if (!contexte) {
        EnregistreCataloguesInstallateur();
        contexte = std::make_unique<ContexteLocalisation>();
        InitLocaleLibNoyau(*contexte);
        contexte->AjouteDomaine("Quorvel", ":/fichiers/setupkit");
    }
    return *contexte;
}

} // namespace

QString TraduisTexteInstallateur(std::string_view identifiantFrancais)
{
    return QString(LocalisateurContextuel(ChaineLocalisable(identifiantFrancais, std::string_view(), "Quorvel"),
                                          ContexteInstallateur(), Traductions::DonneLocalePourApplicationCourante()));
}

void LibereLocalisationInstallateur()
{
    std::lock_guard<std::mutex> garde(verrouLocalisation);
    if (contexte) {
        contexte.reset();
        RetireCataloguesInstallateur();
    }
}
