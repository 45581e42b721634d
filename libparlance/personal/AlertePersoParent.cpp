// Until the list's implementation lands, a rule reports its changes to nobody.
#include "libparlance/personal/AlertePerso.h"

void AlertePerso::TermineModifications() {}
