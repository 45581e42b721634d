#pragma once

#include "libcorekit/strings/UniChaine.h"
#include "libcorekit/strings/UniChemin.h"

// Shortcuts through which users start the programs, as desktop entry files:
// Internet shortcuts ("Type=Link" with "URL=") and program shortcuts
// ("Type=Application") in the programs folder, the user's menu entries
// (XDG_DATA_HOME, else ~/.local/share, then "applications"). A program
// shortcut's application identifier is its "StartupWMClass", which is how the
// desktop ties a program's windows and notifications to it.
//
// Shortcut file names are given as on other systems ("Quorvel.lnk",
// "Site.url"): the extensions ".lnk" and ".url" become ".desktop", and a name
// without ".desktop" gets it, since the desktop reads no other file. Names and
// sub-folders must stay inside their folder: a name with "/", or a sub-folder
// that is absolute or has a ".." component, is refused. The routines fail
// silently, as the callers expect; nothing throws.
namespace Raccourci {

struct InfosPourRaccourci {
    UniChaine idApplication;
    UniChaine cible;         // the program's path
    UniChaine cheminRelatif; // the shortcut's path relative to the programs folder
    UniChaine description;
    UniChaine icone;
};

// "Quorvel.lnk" → "Quorvel.desktop" (see above).
UniChaine NomFichierRaccourci(UniChaine const &nom);

// A link to the URL in the folder (created when missing).
void CreerRaccourciInternet(UniChaine const &url, UniChaine const &dossier, UniChaine const &nomFichier,
                            UniChaine const &description);
// A menu entry starting the program, in the sub-folder of the programs folder;
// nothing when the program does not exist. An empty identifier writes no
// "StartupWMClass".
void CreerRaccourciProgrammes(UniChaine const &cible, UniChaine const &sousDossier, UniChaine const &nomFichier,
                              UniChaine const &description, UniChaine const &idApplication);
// Deletes the files of the sub-folder that match the pattern ("*" and "?"
// allowed); the sub-folder stays.
void DetruisRaccourciProgrammes(UniChaine const &sousDossier, UniChaine const &motif);
UniChaine DonneDossierMenuDemarrerProgrammes();
bool RaccourciProgrammesExiste(InfosPourRaccourci infos);
// Whether the shortcut starts the expected program with the expected description
// and identifier (exact comparisons). A shortcut that cannot be read answers
// true: trouve tells a missing or unreadable one (false) from one that was read.
bool VerifierRaccourci(UniChemin const &cible, UniChaine const &cheminRelatif, UniChaine const &description,
                       UniChaine const &idApplication, bool &trouve);

} // namespace Raccourci
