#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>

#include <QList>
#include <QString>

#include "libcorekit/platform/SystemeFenetres.h"
#include "libcorekit/settings/DLocale.h"
#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChaine.h"

class ContexteLocalisation;

// Starting and stopping other programs for the whole system. Programs get an
// argument vector, never a shell line; commands that must end are killed when
// they outlive their time; documents and URLs go to the user's default program
// through the opener (Ouvreur), and only local files (by path) and the URL
// schemes of kSchemasOuvrables reach it. Everything runs on the caller's
// thread and blocks it; nothing throws.

// The result of a launch through the desktop. Callers treat 2 and 3 alike.
enum typValRetourShellExecute : int {
    ValRetourLancay = 1,              // started, with a process to wait for
    ValRetourAnnulay = 2,             // the user refused the administrator prompt
    ValRetourElevationImpossible = 3, // elevation asked for, not available: nothing started
    ValRetourLancaySansProcessus = 4, // handed to the default program, no process of ours
    ValRetourEchec = 5,
};

// The URL schemes handed to the default program; any other text is refused.
inline constexpr char const *kSchemasOuvrables[] = {"http", "https", "ftp", "mailto"};
// What the opener is given for a text: the path of an existing local file or
// folder (an absolute path or a file: URL), or the URL of an allowed scheme;
// empty when the text is neither.
QString DonneCibleOuvrable(QString const &texte);

// The exit code given while the process still runs.
inline constexpr unsigned long kCodeEncoreActif = 259;

namespace LancementWin {

// Runs the program with the arguments: its standard output (kind 2: its
// standard error; any other kind: standard output) decoded as UTF-8 into
// sortie when given. True when it ended within the time (-1: no limit); a
// program that outlives it is killed and the answer is false.
bool LanceCommande(UniChaine const &programme, QList<QString> const &arguments, int delaiMs, UniChaine *sortie,
                   int typeSortie);
// The same with the parameters as one text, split into words as a command line
// is (quotes group words, no shell runs).
bool LanceCommandeDOS(UniChaine commande, UniChaine parametres, int delaiMs, UniChaine *sortie, int typeSortie);

// Opens the file: a program is started with its parameters (split into words),
// through "pkexec" when elevation is asked for and this process is not root;
// anything else goes to the default program. With a process and a wait other
// than 0, waits that long (-1: no limit) and gives the exit code (259 while it
// runs; the program is left running). "pkexec" ending with 126 or 127 means the
// user cancelled.
typValRetourShellExecute LanceParShellSurFilCOM(bool eleve, IdFenetre fenetre, UniChaine const &fichier,
                                                UniChaine const &parametres, int attenteMs,
                                                unsigned long *codeSortie, UniChaine const &dossier);
// Starts the running program again; ValRetourEchec when its path is unknown.
typValRetourShellExecute LanceMoiSurFilCOM(bool eleve, UniChaine const &parametres, int attenteMs);
// Opens with the default program; never answers ValRetourLancaySansProcessus.
typValRetourShellExecute LanceProgrammeDefautSurFilCOM(UniChaine const &fichier);
// Runs the program with its output captured (stream 1 standard output, 2
// standard error, decoded as UTF-8); the result is whether it finished within
// the time. A program that outlives it is killed (what it wrote is still
// given). Another stream value reads nothing and answers false.
bool LanceQProcessAvecRetourCommande(UniChaine const &programme, QList<QString> const &arguments, int delaiMs,
                                     UniChaine &sortie, int const &flux);
// Hands the URL (or the program and its parameters) to the desktop: there is no
// separate desktop process here, so it is the opener, the URL whole.
typValRetourShellExecute LanceUrlParExplorer(UniChaine url, UniChaine parametres);
typValRetourShellExecute LanceUrlParExplorer(UniChaine url);

} // namespace LancementWin

// Escapes for the Windows command interpreter: "^" → "^^", then "&" → "^&".
void NettoyerChainePourTourneCmdSilencieusement(UniChaine &texte);

// Opens the document with its default program; on failure a translated
// explanation in message and false (a missing file is not tried).
bool OuvreDocAvecLogicielExterne(ContexteLocalisation const &contexte, DLocale locale, UniChaine const &fichier,
                                 UniChaine &message);

// The longest a filter may take.
inline constexpr int kDelaiFiltreExterneMs = 30000;
// Passes the text, encoded in the code page, through the program (standard
// input to standard output and error, written and read together so that no
// pipe fills up) and takes the output, decoded, when it has exactly the input's
// byte length; otherwise (or when the filter fails or outlives its time, and is
// killed) false and the text unchanged.
bool FiltreExterneMemeLongueur(UniChaine const &programme, nbk::ChaineN::Codage codage, nbk::ChaineN &texte);

// COM registration does not exist here: always false.
bool EnregistreDLLCOM(UniChaine const &dll, bool enregistrer, UniChaine const &dossier);

namespace RoutinesGeneralesWin {

// The process has ended (gone, or a zombie waiting for its parent), as
// /proc/<pid>/stat tells it.
bool ProcessusTermine(pid_t pid);

// Kills (SIGKILL) every process whose program file name is nomFichier (exact,
// when given) and that owns a top-level window titled titre (exact, when
// given), sparing pidEpargne; waits at most 5 s for each to end. Both empty:
// nothing.
void TuerApplicationsViolemment(UniChaine const &titre, UniChaine const &nomFichier, unsigned long pidEpargne);

// What restarts the computer: a program and its arguments started detached.
using ExecuteurRedemarrage = std::function<bool(QString const &programme, QList<QString> const &arguments)>;
// Replaces it (tests); empty puts back the detached launch.
void MetsExecuteurRedemarrage(ExecuteurRedemarrage executeur);
// "shutdown -r +<minutes>" (the delay rounded up to whole minutes; "now" for 0).
void RedemarrerLePoste(std::chrono::seconds delai);

} // namespace RoutinesGeneralesWin
