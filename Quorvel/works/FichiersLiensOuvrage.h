#pragma once

// What a dictionaries page may open on the user's machine. Pages link to local
// files ("file" links, resource paths), and the system opener runs desktop
// entries and scripts, so a page's link is checked before it is opened: a file
// opens directly only when it is a regular, non-executable file inside one of
// the program's resource folders, and is neither a desktop entry nor a script.
// An executable, a script or a desktop entry is never opened; any other
// existing file is opened only once the user has been told its name and
// agreed. Reentrant.

#include <QString>
#include <QStringList>
#include <QUrl>

namespace FichiersLiensOuvrage {

enum class eOuverture : int {
    Ouvrir = 0,   // inside the resource folders and harmless
    Demander = 1, // harmless but elsewhere: name it to the user first
    Refuser = 2,  // missing, unreadable, executable, a script or a desktop entry
};

// The decision for the file at chemin (a local path; symbolic links are
// followed) against the given folders.
eOuverture DecideOuverture(QString const &chemin, QStringList const &dossiersRessources);

// Whether the file runs something when opened: an executable bit, a "#!"
// start, a desktop entry, or a type the system knows as executable.
bool EstExecutableOuScript(QString const &chemin);

// The address of a page's resource as the engine resolved it: "file://" and
// a local path, taken as that path whatever characters it holds (a "%2e%2e",
// "?" or "#" in a name stays part of the name), or a web address; empty for
// anything else.
QUrl UrlRessource(QString const &chemin);

// The program's resource folders: the dictionaries' display folder, the
// linguistic data folder "Ling/" and the documentation folder.
QStringList DonneDossiersRessources();

} // namespace FichiersLiensOuvrage
