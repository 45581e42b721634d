#pragma once

#include <functional>

#include "libcorekit/strings/UniChaine.h"

namespace nbk {

// Creates the folder; recursive: component by component, each existing prefix
// having to be a folder. Whether the folder exists afterwards.
bool CreeDossier(UniChaine const &chemin, bool recursif);

// Removes the folder and everything in it, only when its last component equals
// nomAttendu (a safety check) and it is not a bare name or a root; up to 4 tries,
// 1 s apart. True when no folder is left (also when there was none).
bool DetruisDossier(UniChaine chemin, UniChaine const &nomAttendu);

// Calls rappel with the name of each entry (file or folder) of the folder, until
// budget entries have been handed over; budget keeps what is left. Failures and
// exceptions of the callback end the walk quietly.
void PourChaqueFichier(UniChaine const &dossier, unsigned int &budget, std::function<void(UniChaine const &)> rappel);

struct FctAccepteTous {
    bool operator()(UniChaine const &, UniChaine const &) const { return true; }
};

// Entries that exist and are not folders.
struct FctAccepteFichierSlmt {
    bool operator()(UniChaine const &dossier, UniChaine const &nom) const;
};

// Names whose last component does not start with a full stop.
struct FctAccepteFichiersNonCaches {
    bool operator()(UniChaine const &dossier, UniChaine const &nom) const;
};

} // namespace nbk
