#pragma once

// The program's translations: one localisation context for the whole program
// (libcorekit's domains, then the domain "Quorvel" served from the program's
// catalogues ":/fichiers/Quorvel" + Fr, En or En_CA + ".mo"), read under the
// running application's locale. A text the catalogues lack comes back as
// written (the French identifier).

#include <string_view>

#include "libcorekit/foundation/ChaineLocalisable.h"
#include "libcorekit/settings/DLocale.h"
#include "libcorekit/settings/Localisation.h"

// The program's context: filled on first use under a run-once guard, then only
// read (from any thread); lives to the end of the process.
ContexteLocalisation const &DonneContexteLocalisationApplication();

// The current application locale.
DLocale DonneLocaleApplication();

// The text translated with the program's context and the application locale.
// The views of the text must outlive the result: pass literals.
LocalisateurContextuel LocaliserPourApplication(ChaineLocalisable const &texte);

// A message identifier of the domain "Quorvel", without or with a message
// context, translated as above.
LocalisateurContextuel TraduisPourApplication(std::string_view identifiant, std::string_view contexte = {});
