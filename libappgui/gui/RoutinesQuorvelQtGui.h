#pragma once

// The product's notification alert, the opening of documentation files and the
// launcher's task list of the main program. GUI thread only.

#include <QFont>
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

// The style sheets of the programs' windows, by kind of window (the values are
// fixed; see FeuilleDeStyle).
enum eFeuilleDeStyleQt : int {
    kFeuilleEuphonieAllumee = 0,
    kFeuilleConjugueur = 1,
    kFeuilleConjugaisonSelectionnee = 2,
    kFeuilleConjugaisonGraphieExacte = 3,
    kFeuilleDicoPerso = 4,
    kFeuillePreferences = 5,
    kFeuillePreferencesQt = 6,
    kFeuillePrismes = 8,
    kFeuilleDodavi = 9,
    kFeuilleVisuelImpression = 10,
    kFeuilleGenerale = 11,
    kFeuilleMinimale = 12,
    kFeuilleListeCorr = 13,
    kFeuilleLabelListeCorr = 14,
    kFeuilleInfobulleCorr = 16,
    kFeuilleSuiviFocus = 17,
    kFeuilleLabelListeCombi = 18,
    kFeuilleModules = 19,
    kFeuilleListePanneauPublication = 20,
};

// The sheet to apply for a kind of window: the kind's own sheet(s) under
// ":/Style/", the classic-theme sheet when that theme is in force, then the
// toolkit's and the web kit's general sheets, with every theme variable
// replaced. The font gives the editable lists' text size (one pixel smaller);
// the flag has no effect. A missing resource adds nothing; an unknown variable
// is left as written. Sheets with %1–%3 markers are filled by the caller.
// Each resource is read once per process. GUI thread only.
LIBAPPGUI_EXPORT QString FeuilleDeStyle(eFeuilleDeStyleQt type, QFont const &police, bool inutilise = true);
// Forgets the resources read (a test that replaces them).
LIBAPPGUI_EXPORT void OublieFeuillesDeStyleLues();

} // namespace RoutinesQuorvelQtGui
