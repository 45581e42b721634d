#pragma once

// Internal to libappcore's program links: registry reads that keep each value's
// type, folder texts, and the forced end of a component's processes. Not for
// other libraries.

#include <cstdint>
#include <optional>

#include <QString>

#include "libcorekit/strings/UniChaine.h"

namespace outils_connexion {

// A string value of a store path (PrefsGeneralesQt, direct mode, read only);
// empty when it is missing or of another type.
QString LisChaine(UniChaine const &cle, QString const &nom);
// An integer value: an integer type, or a text that is a whole decimal number;
// nullopt when it is missing; present but unreadable gives nullopt in *lisible
// false (when given).
std::optional<int64_t> LisEntier(UniChaine const &cle, QString const &nom, bool *lisible = nullptr);
// Writes an integer (32-bit) in a store path; whether it was written.
bool EcrisEntier(UniChaine const &cle, QString const &nom, int32_t valeur);

// A folder value made usable: an absolute path ended with "/"; empty for an
// empty or relative text (a relative folder would be looked for in the working
// folder).
QString DossierAbsolu(QString dossier);
// The folder without its last component (after a trailing "/" is removed);
// empty when there is no inner separator.
QString Parent(QString dossier);
// The two joined by one "/"; the name alone when the folder is empty.
QString Joins(QString const &dossier, QString const &nom);

// Ends the processes of this real user whose program file is nomFichier in the
// folder dossier (compared after resolving links): SIGTERM, up to 5 s for them
// to end, then SIGKILL for those left, up to 5 s again. This process is spared.
// How many were signalled.
int TueProcessusDuDossier(QString const &dossier, QString const &nomFichier);

} // namespace outils_connexion
