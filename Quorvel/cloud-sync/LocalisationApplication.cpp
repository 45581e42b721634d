#include "Quorvel/cloud-sync/LocalisationApplication.h"

#include <memory>
#include <mutex>

#include "libcorekit/strings/LanguesEtLocales.h"

ContexteLocalisation const &DonneContexteLocalisationApplication()
{
    static std::once_flag fait;
    static std::unique_ptr<ContexteLocalisation> contexte;
    std::call_once(fait, [] {
        auto nouveau = std::make_unique<ContexteLocalisation>();
        InitLocaleLibNoyau(*nouveau);
        nouveau->AjouteDomaine("Quorvel", ":/fichiers/Quorvel");
        contexte = std::move(nouveau);
    });
    return *contexte;
}

DLocale DonneLocaleApplication()
{
    return Traductions::DonneLocalePourApplicationCourante();
}

LocalisateurContextuel LocaliserPourApplication(ChaineLocalisable const &texte)
{
    return LocalisateurContextuel(texte, DonneContexteLocalisationApplication(), DonneLocaleApplication());
}

LocalisateurContextuel TraduisPourApplication(std::string_view identifiant, std::string_view contexte)
{
    return LocaliserPourApplication(ChaineLocalisable(identifiant, contexte, "Quorvel"));
}
