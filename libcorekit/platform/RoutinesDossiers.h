#pragma once

#include <functional>

#include "libcorekit/strings/UniChaine.h"
#include "libcorekit/strings/UniChemin.h"

namespace nbk {

// Creates the folder; recursive: component by component, each existing prefix
// having to be a folder. Whether the folder exists afterwards.
bool CreeDossier(UniChemin const &chemin, bool recursif);

// Removes the folder and everything in it, only when its last component equals
// nomAttendu (a safety check) and it is not a bare name or a root; up to 4 tries,
// 1 s apart. True when no folder is left (also when there was none).
bool DetruisDossier(UniChemin chemin, UniChaine const &nomAttendu);

// Calls rappel with the name of each entry (file or folder) of the folder, until
// budget entries have been handed over; budget keeps what is left. Failures and
// exceptions of the callback end the walk quietly.
void PourChaqueFichier(UniChemin const &dossier, unsigned int &budget, std::function<void(UniChemin const &)> rappel);

struct FctAccepteTous {
    bool operator()(UniChemin const &, UniChemin const &) const { return true; }
};

// Entries that exist and are not folders.
struct FctAccepteFichierSlmt {
    bool operator()(UniChemin const &dossier, UniChemin const &nom) const;
};

// Names whose last component does not start with a full stop.
struct FctAccepteFichiersNonCaches {
    bool operator()(UniChemin const &dossier, UniChemin const &nom) const;
};

} // namespace nbk
