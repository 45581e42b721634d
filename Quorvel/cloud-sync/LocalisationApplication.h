#pragma once

// The program's translations as the services and windows ask for them: the
// program's one localisation context (ContexteLocalisationQuorvel), read under
// the running application's locale, with a message context where the text
// needs one. A text the catalogues lack comes back as written (the French
// identifier).

#include <memory>
#include <string_view>

#include "libcorekit/foundation/ChaineLocalisable.h"
#include "libcorekit/settings/DLocale.h"
#include "libcorekit/settings/Localisation.h"

// The program's context (created on first use, then only read, from any thread).
ContexteLocalisation const &DonneContexteLocalisationApplication();
// The same context, under the names the online services' code uses, and as
// the shared pointer that keeps it alive.
ContexteLocalisation const &DonneContexteLocalisation();
std::shared_ptr<ContexteLocalisation> DonneContexteLocalisationPartage();

// Adds the engine's catalogues (domains "Ling" and "LingL") to the program's
// context; later calls do nothing. The application calls it when it builds
// its application object.
void InitialiseLocalisation();
// Adds the catalogues of the language modules loaded now (domains "LingFR",
// "LingEN"); called once the engine has loaded them.
void InitialiseLocalisationLingML();

// The current application locale.
DLocale DonneLocaleApplication();

// The text translated with the program's context and the application locale.
// The views of the text must outlive the result: pass literals.
LocalisateurContextuel LocaliserPourApplication(ChaineLocalisable const &texte);
// The form of a text with a singular and a plural that the application
// language chooses for that number (French takes the singular for 0).
LocalisateurContextuel LocaliserPourApplicationPluriel(ChaineLocalisablePluriel const &texte, uint64_t nombre);

// A message identifier of the domain "Quorvel", without or with a message
// context, translated as above.
LocalisateurContextuel TraduisPourApplication(std::string_view identifiant, std::string_view contexte = {});
