#pragma once

// The class keys of the product's files and of the main program's automation
// server, in the group "SOFTWARE\Classes" of a hive (HKEY_CLASSES_ROOT here):
// the machine's in an elevated process, the user's otherwise. The desktop reads
// its own association (the MIME package and entries); these keys keep what
// other programs of the product look up.

#include <QString>
#include <QStringList>

namespace cles_classes {

inline constexpr char kClsidApplication[] = "{AD630E0F-BF29-4791-AD3B-A289E884E37D}";

// Extensions, ProgIDs with their description, icon and edit verb; the
// obsolete keys of earlier versions go first.
void EnregistreTypesFichiers(bool machine, QString const &programme);
// At a machine-wide removal only (pourUtilisateur false).
void DetruitTypesFichiers(bool machine, bool pourUtilisateur);

// The machine's ProgID keys of "Quorvel.Application" that are missing are
// made; existing ones are never rewritten.
void VerifieClesServeurCOM();
// The main program run with "/regserver" or "/unregserver", 60 s at most;
// false when it did not end in time (it is then stopped).
bool EnregistreServeurCOM(bool enregistre, QString const &programme);
// Removes the user's registration of "Quorvel.Application" when it names
// another class identifier (compared exactly).
void NettoieServeurCOMUtilisateur();

} // namespace cles_classes
