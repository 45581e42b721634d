#pragma once

// The user a process works for. A process that runs as root after pkexec or
// sudo serves the user who started it: PKEXEC_UID, else SUDO_UID, when the
// value names an existing account; every other process serves its real user.
// The served user's runtime folder is where that user's programs publish
// their channel endpoints and write the files they hand over.

#include <sys/types.h>

#include <QString>


namespace utilisateur_servi {

// The uid the process serves (see above).
uid_t DonneUid();
// Whether the process serves another account than its effective one (root
// serving the user who elevated it).
bool ServitUnAutre();
// The served user's runtime folder: XDG_RUNTIME_DIR when it is set and a
// directory owned by that uid, else "/run/user/<uid>" when that is a directory
// owned by it with mode 0700; empty without one. No trailing separator.
QString DonneDossierExecution();
// The account identifier of the served user, "S-1-22-1-<uid>".
QString DonneIdentifiant();

} // namespace utilisateur_servi
