// The load-time installation of the crash handler. This file holds nothing a
// caller needs, so a program keeps it only by asking for its anchor: the link
// option --undefined=quorvel_ancre_gestionnaire_crash or a call of
// ReferenceInitialiseurGestionnaireCrash. The tests that link the library
// without either install nothing behind their own back.
#include "Quorvel/application-core/processus/GestionnaireCrash.h"

extern "C" {
// Referenced by name from the programs' link lines.
extern int const quorvel_ancre_gestionnaire_crash;
__attribute__((used)) int const quorvel_ancre_gestionnaire_crash = 1;
}

namespace initialiseur_crash_detail {

struct InitialiseurGestionnaireCrash {
    InitialiseurGestionnaireCrash() { InstalleGestionnaireCrash(); }
};

// Built with the program's other load-time globals, before main.
InitialiseurGestionnaireCrash const initialiseurGestionnaireCrash;

} // namespace initialiseur_crash_detail

void ReferenceInitialiseurGestionnaireCrash()
{
    // The anchor is read, so the linker keeps this file and its initialiser.
    static_cast<void>(*static_cast<int const volatile *>(&quorvel_ancre_gestionnaire_crash));
}
