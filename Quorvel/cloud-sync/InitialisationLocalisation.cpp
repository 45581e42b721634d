// Apart from LocalisationApplication.cpp, which readers compiled without the
// engine (the fuzz harnesses of the settings files) also use: these two reach
// the engine's catalogues.

#include <atomic>

#include "Quorvel/application-core/LocalisationQuorvel.h"
#include "Quorvel/cloud-sync/LocalisationApplication.h"
#include "libparlance/engine/LocaleLibparlance.h"

void InitialiseLocalisation()
{
    // Once per process: the engine's texts join the program's own, which the
    // context holds from its creation.
    static std::atomic<bool> fait{false};
    if (fait.exchange(true))
        return;
    CompleteContexteLocalisationQuorvel([](ContexteLocalisation &contexte) { InitLocaleLibparlance(contexte); });
}

void InitialiseLocalisationLingML()
{
    // The modules' catalogues are known once they are loaded; a domain added
    // again keeps its first path, so a second call after another loading only
    // adds the new modules' catalogues.
    CompleteContexteLocalisationQuorvel([](ContexteLocalisation &contexte) { InitLocaleLingML(contexte); });
}
