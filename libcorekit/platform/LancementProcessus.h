#pragma once

#include <functional>
#include <memory>
#include <string>

#include <QList>
#include <QString>

#include "libcorekit/strings/UniChaine.h"
#include "libcorekit/strings/UniChemin.h"

class QProcess;

// Starting other programs and knowing who runs them. Programs always get an
// argument vector: nothing here goes through a shell, so a text given as an
// argument can never become a command. None of these routines throws.
namespace RoutinesGeneralesQt {

// A QProcess without parent, started (read-write) without waiting: the working
// folder set when not empty, then the program and arguments, then the
// preparation (when given) called on it. The caller owns it; a program that
// could not start gives a process in Qt's error state.
std::unique_ptr<QProcess> LanceProcessus(UniChaine const &programme, QList<QString> const &arguments,
                                         std::function<void(QProcess *)> const &preparation,
                                         UniChemin const &dossierTravail);

// Starts the program detached; it inherits none of this process's descriptors
// beyond the standard three. Whether it started.
bool LanceProcessusDetachay(UniChaine const &programme, QList<QString> const &arguments);
// The command line split by QProcess::splitCommand (double quotes group words,
// no shell runs); the first word is the program. An empty line answers false.
bool LanceProcessusDetachay(UniChaine const &ligneCommande);

// The time an ExecuteCommande may take before the program is stopped.
inline constexpr int kDelaiExecuteCommandeMs = 120000;
// Runs the program with its arguments (each one whole) in the working folder
// (when not empty) with the system environment, and gives its standard output
// as bytes. A program that outlives the time-out is killed and what it wrote so
// far is given; a program that cannot start gives the empty text.
std::string ExecuteCommande(QString const &programme, QList<QString> const &arguments,
                            UniChemin const &dossierTravail, int delaiMs = kDelaiExecuteCommandeMs);

// The process's arguments, the program first: the application object's when
// there is one, else those of /proc/self/cmdline.
QList<QString> DonneCmdLine();

// The account running this process ("S-1-22-1-<uid>"); empty when unknown.
QString DonneIdentifiantUtilisateur();
// The same for another process; empty when it does not exist or cannot be read.
QString DonneIdentifiantUtilisateurPourPid(unsigned long pid);
bool DonneUtilisateurPeutExecuterElevay();

} // namespace RoutinesGeneralesQt
