#pragma once

// Values the connection routines and the connector agent report about the desktop
// program.

#include <cstdint>

namespace CstConnexionQuorvel {

// The installation state of the desktop program, carried as a JSON number. The
// agent's answer is passed on as it comes, so other numbers may be held too.
enum eEtatInstallationQuorvel : int32_t {
    // Installed and its last launch succeeded; also the answer given without
    // asking when the query is not forced and the agent is not running.
    kInstallayLancementReussi = 0,
    // The program folder holds no main program executable.
    kExecutableIntrouvable = 1,
    // Installed, but its last launch did not succeed.
    kInstallayLancementEchouay = 2,
    // No state to report: the program file or the launch state could not be
    // read, or the agent gave no answer.
    kAucunEtat = 3,
};

} // namespace CstConnexionQuorvel
