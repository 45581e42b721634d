/*
 * Translates texts for the services and windows by joining the program's single context to the
 * current application locale. Each Localiser function ends in a LocalisateurContextuel built from
 * those two, and TraduisPourApplication goes through LocaliserPourApplication.
 */
#include "Quorvel/cloud-sync/LocalisationApplication.h"

#include "Quorvel/application-core/LocalisationQuorvel.h"
#include "libcorekit/strings/LanguesEtLocales.h"

ContexteLocalisation const &DonneContexteLocalisationApplication()
{
    // The program has one context; this is its view for the services' code.
    return *ContexteLocalisationQuorvel();
}

ContexteLocalisation const &DonneContexteLocalisation() { return DonneContexteLocalisationApplication(); }

std::shared_ptr<ContexteLocalisation> DonneContexteLocalisationPartage() { return ContexteLocalisationQuorvel(); }

DLocale DonneLocaleApplication()
{
    // Asked anew at each call and not stored here, so a translation uses the locale in force when
    // it is requested.
    return Traductions::DonneLocalePourApplicationCourante();
}

LocalisateurContextuel LocaliserPourApplication(ChaineLocalisable const &texte)
{
    return LocalisateurContextuel(texte, DonneContexteLocalisationApplication(), DonneLocaleApplication());
}

LocalisateurContextuel LocaliserPourApplicationPluriel(ChaineLocalisablePluriel const &texte, uint64_t nombre)
{
    return LocalisateurContextuel(texte, nombre, DonneContexteLocalisationApplication(), DonneLocaleApplication());
}

LocalisateurContextuel TraduisPourApplication(std::string_view identifiant, std::string_view contexte)
{
    // The domain is fixed to "Quorvel"; texts of other domains need a ChaineLocalisable of their
    // own.
    return LocaliserPourApplication(ChaineLocalisable(identifiant, contexte, "Quorvel"));
}
