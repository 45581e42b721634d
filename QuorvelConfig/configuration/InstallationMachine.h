#pragma once

// What the configuration program writes to register the product: the
// installation values, the menu entries ("Quorvel 12" and the documents
// folder), the desktop's file types (a shared-mime-info package and one hidden
// entry per edit verb) in the machine's folders, and their removal. The
// machine's folders are values of the machine's product root key
// ("DossierApplications", "DossierDonnees", "DossierPolices",
// "DossierDemarrage") with the usual local defaults, and none in a test run
// (a relocated machine hive). Each step that fails is named in the list of failures; the
// others still run.

#include <QString>
#include <QStringList>

namespace installation_machine {

struct DossiersMachine {
    QString applications; // the menu entries' folder (its "Quorvel/" sub-folder is ours)
    QString donnees;      // holds "mime/"
    QString polices;
    QString demarrage;    // the machine's autostart entries
};
DossiersMachine DonneDossiersMachine();

// The program folder this configuration program belongs to (its own), and the
// main program in it.
QString DossierProgramme();
QString ProgrammePrincipal();

// The machine step of an installation (premiere: a first installation, which
// creates the menu entries; an update only repairs the ones still there) and
// of the copy installation (date: the installation date is written too).
bool ConfigureMachine(bool premiere, bool date, QStringList &echecs);
// Removes the entries, the file types, the old font and the installation
// values; the machine's private folder stays.
bool DeconfigureMachine(QStringList &echecs);

// The user's own step: the private folder in the user's key; its removal with
// the main program's cleanup of the account (at most 60 s).
bool ConfigureUtilisateur(QStringList &echecs);
bool DeconfigureUtilisateur(QStringList &echecs);

// The names this program writes, for the tests.
inline constexpr char kEntreeProgramme[] = "Quorvel 12.desktop";
inline constexpr char kEntreeDocuments[] = "Documents (Quorvel 12).desktop";
inline constexpr char kPaquetMime[] = "quorvel.xml";
inline constexpr char kSousDossier[] = "Quorvel";

} // namespace installation_machine
