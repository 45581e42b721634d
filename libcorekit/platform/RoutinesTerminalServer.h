#pragma once

#include <cstdint>
#include <functional>

#include "libcorekit/platform/ExecuteurCommande.h"
#include "libcorekit/strings/UniChaine.h"

// Whether the machine is a terminal server, serves remote administration only,
// or has its application install mode on. There are no terminal services here:
// the answers come from the override file ("TerminalServer" and
// "TerminalServerInstallation" of "Choix"; the phrases of "ModeAdminDist" and
// "ModeInstallation" of "SystemeTerminalServer") and from the output of the
// session query "change.exe user /query", run through a runner that runs nothing
// by default, so the machine counts as remotely administered and never as a
// terminal server. The query's output is read at most once a second and kept
// normalised: every character with bit 7 set becomes a space, then the text is
// upper-cased; the phrases looked for are normalised alike. The statics are not
// locked: ask from one thread at a time.
class RoutinesTerminalServer {
public:
    RoutinesTerminalServer() = delete;

    static bool EstUnTerminalServer();
    // True when the query cannot run.
    static bool EstRemoteAdmin();
    static bool EstEnInstallMode();

    // The runner of the session query (null: none, the default) and the clock in
    // whole seconds since 1970 (null: the system's). Both also forget the cached
    // answers and the stored output.
    static void MetsExecuteur(ExecuteurCommande executeur);
    static void MetsHorloge(std::function<int64_t()> horloge);

    // The output normalisation.
    static void RemplaceCaracteresNonASCIIParBlanc(UniChaine &texte);
    static UniChaine Normalise(UniChaine texte);

private:
    static bool LisCmd();
    // The override phrases of the key, when the override file is valid.
    static bool ChercheSelonContournement(char16_t const *cle, bool &trouve);

    static UniChaine derniereLectureCmdStr;
    static int64_t derniereLectureCmdTemps;
};
