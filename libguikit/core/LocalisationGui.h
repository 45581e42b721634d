#pragma once

// The toolkit's own texts: every user-visible text of libguikit is written in
// French in the code and looked up, under the application's locale, in the
// library's localisation context, domain "GUI", whose catalogues are compiled
// into the library's resources (":/fichiers/GUIFr.mo", "GUIEn.mo", "GUIEn_CA.mo").
// A text the catalogues lack comes back as written.
//
//   label->setText(LocaliserPourGui(ChaineLocalisable("Vider", "", "GUI")));

#include <cstdint>

#include "libcorekit/foundation/ChaineLocalisable.h"
#include "libcorekit/settings/DLocale.h"
#include "libcorekit/settings/Localisation.h"
#include "libguikit/ExportGuikit.h"

// Registers the library's resources and adds the domains "Noyau" and "GUI" to the
// toolkit's context. Run once while the library is loaded; later calls do nothing.
LIBGUIKIT_EXPORT void InitialiseLocalisationGui();

// The toolkit's context: created on the first call (thread-safely), alive until
// the library is unloaded, never null. Before InitialiseLocalisationGui it holds
// no domain, and every text comes back as written.
LIBGUIKIT_EXPORT ContexteLocalisation &DonneContexteLocalisationGui();

// The application's locale (Traductions::DonneLocalePourApplicationCourante).
LIBGUIKIT_EXPORT DLocale DonneLocaleGui();

// A text of the toolkit, bound to its context and the application's locale;
// convert it at once to QString or UniChaine.
LIBGUIKIT_EXPORT LocalisateurContextuel LocaliserPourGui(ChaineLocalisable texte);
LIBGUIKIT_EXPORT LocalisateurContextuel LocaliserPourGuiPluriel(ChaineLocalisablePluriel texte, uint64_t nombre);
