#pragma once

// The product's notification alert, the opening of documentation files and the
// launcher's task list of the main program. GUI thread only.

#include <QString>

#include "libappcore/connector/RoutinesQuorvel.h"
#include "libappgui/ExportAppgui.h"
#include "libcorekit/strings/UniChaine.h"
#include "libcorekit/strings/UniChemin.h"
#include "libguikit/composites/DAlerteNotification.h"

namespace RoutinesQuorvelQtGui {

// The product's notification: the picture ":/Images/Quorvel64DialogueNotification.png"
// (written, when absent, as "Quorvel64DialogueNotification.png" in the user's
// local data folder of the product, for the notification centre to read), sent
// under the main program's menu entry: identifier "Brenmar.Quorvel_12", program
// "Quorvel" of the product's program folder, entry "Quorvel 12" (a desktop
// entry), name "Quorvel". The title is the notification's message, the message
// its explanation.
LIBAPPGUI_EXPORT DAlerteNotification DonneDAlerteNotification(UniChaine const &titre, UniChaine const &message);

// Opens a local documentation file: type 0 in the user's browser (as a file
// URL, after the administrator's rules), types 1 to 3 with the program the
// desktop associates with it, a failure then shown at once in a warning box
// with the opener's explanation; any other type does nothing.
LIBAPPGUI_EXPORT void LanceDocumentExterne(QString const &chemin, RoutinesQuorvelQt::eTypeDocumentExterne type);

// The main program's six launcher tasks, each starting the connector's service
// program with "/o <tool> /j": built only when the program's file name without
// extension is "Quorvel" (and on a system where task lists exist); published,
// then the list is emptied again. Whether a list was published.
LIBAPPGUI_EXPORT bool ConstruisJumpList(UniChemin const &cheminProgramme, UniChemin const &cheminService);
// The same for the running program and the installed connector (run once the
// application object exists).
LIBAPPGUI_EXPORT bool ConstruisJumpListDuProgramme();

} // namespace RoutinesQuorvelQtGui
