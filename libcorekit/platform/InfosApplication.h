#pragma once

#include "libcorekit/strings/UniChaine.h"
#include "libcorekit/strings/UniChemin.h"

class JournalAbs;

// Where the system runs and with what. None of these routines throws: a failed
// query answers an empty text, 0 or false.
namespace RoutinesGeneralesQt {

// The permanent black-box journal: made once at start-up (active, with the
// override limits), lent to the callers of Journalisation, destroyed at
// shut-down (a second destruction does nothing). Set and cleared on the main
// thread; other threads only borrow it in between.
void InitBoiteNoirePermanenteAvecChemin(UniChemin const &chemin);
JournalAbs *PreteBoiteNoirePermanente();
void DetruitBoiteNoirePermanente();

} // namespace RoutinesGeneralesQt
