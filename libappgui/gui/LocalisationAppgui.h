#pragma once

// libappgui's start-up and texts. Loading the library registers its resources
// (catalogues and images), fills its localisation context (libcorekit's domains,
// then the domain "Quorvel" served from ":/fichiers/Libappgui" + Fr, En or
// En_CA + ".mo"), asks libcorekit to build the launcher's task list once the
// application object exists, and gives the connector link its reader of the
// Shift key (the GUI application's keyboard state). Every text of the library is written in French in
// the code and translated through TraduisTexteLibrairie under the running
// application's locale; a text the catalogues lack comes back as written.

#include <memory>
#include <string_view>

#include "libappgui/ExportAppgui.h"
#include "libcorekit/settings/Localisation.h"
#include "libcorekit/strings/UniChaine.h"

// The library's context: created on first use under a run-once guard (safe from
// any thread), shared, released at process exit; never null.
LIBAPPGUI_EXPORT std::shared_ptr<ContexteLocalisation> ContexteLocalisationLibrairie();

// The start-up routine, run while the library loads; later calls do nothing.
LIBAPPGUI_EXPORT void InitialiseLibrairieAppgui();

// The translation of a French message identifier of the library (domain
// "Quorvel", no message context). The identifier must outlive the result: pass
// a literal.
LIBAPPGUI_EXPORT LocalisateurContextuel TraduisTexteLibrairie(std::string_view identifiantFrancais);

// The translation with its placeholders {1} and {2} replaced by the values
// (the values themselves are not scanned again).
LIBAPPGUI_EXPORT UniChaine FormateTexteLibrairie(std::string_view identifiantFrancais, UniChaine const &valeur1,
                                                 UniChaine const &valeur2 = UniChaine());
// The same replacement on a text that is not translated.
LIBAPPGUI_EXPORT QString RemplaceParametresNumerotes(QString const &modele, QString const &valeur1,
                                                     QString const &valeur2 = QString());
