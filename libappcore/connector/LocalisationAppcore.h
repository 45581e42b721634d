#pragma once

// libappcore's own texts: every message of the library is written in French in
// the code and looked up, under the application's locale, in the library's
// localisation context, domain "Quorvel", whose catalogues are compiled into the
// library's resources (":/fichiers/libappcoreFr.mo", "libappcoreEn.mo",
// "libappcoreEn_CA.mo"); libcorekit's domains are in the same context. A text
// the catalogues lack comes back as written.

#include "libappcore/ExportAppcore.h"
#include "libcorekit/foundation/ChaineLocalisable.h"
#include "libcorekit/settings/Localisation.h"
#include "libcorekit/strings/UniChaine.h"

// The library's context, created on first use (thread-safely) and kept until
// the process exits; never null. Before InitialiseLocalisationLib it holds no
// domain.
LIBAPPCORE_EXPORT ContexteLocalisation *DonneContexteLocalisationLib();
// Registers the library's catalogues and fills its context; run once while the
// library is loaded (later calls do nothing).
LIBAPPCORE_EXPORT void InitialiseLocalisationLib();
// A text of the library in the application's current language.
LIBAPPCORE_EXPORT LocalisateurContextuel LocaliseDansLib(ChaineLocalisable texte);

namespace RoutinesLocalisationAppcore {
// The translation with its placeholders {1} and {2} replaced by the values
// (the values themselves are not scanned again).
LIBAPPCORE_EXPORT UniChaine Formate(ChaineLocalisable texte, UniChaine const &valeur1,
                                    UniChaine const &valeur2 = UniChaine());
} // namespace RoutinesLocalisationAppcore
