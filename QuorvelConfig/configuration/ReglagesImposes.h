#pragma once

// What the resident parental-control mode does with a settings file the main
// program wrote: the file must be a regular file of the served user in that
// user's runtime folder, not writable by group or others, at most 1 MiB; it is
// read from one descriptor opened without following a link, parsed from a
// private copy, and only its keys "<account>/<setting path>" are copied into
// the machine's version key. Then only that file is deleted, once its path is
// checked to still name what was read.

#include <sys/types.h>

#include <QString>
#include <QStringList>

#include "libcorekit/strings/UniChaine.h"

namespace reglages_imposes {

inline constexpr qint64 kTailleFichierMax = 1024 * 1024;

struct ResultatCopie {
    bool succes = false;
    // The file was missing: nothing to copy (a success).
    bool absent = false;
    int copiees = 0;
    // The keys left out, and why the copy failed (empty on success).
    QStringList refusees;
    QString raison;
};

struct DemandeCopie {
    QString fichier;        // the settings file, absolute
    QString utilisateur;    // "S-1-22-1-<uid>": the account whose settings are locked
    QString dossierExecution; // the served user's runtime folder
    uid_t uidServi = 0;
    UniChaine cleMachine;   // the machine's version key, where the keys go
};

ResultatCopie CopieFichierReglages(DemandeCopie const &demande);

} // namespace reglages_imposes
