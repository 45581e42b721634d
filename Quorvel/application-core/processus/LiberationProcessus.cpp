/*
 * Releases process-wide singletons through a fixed run of static calls; the second function only
 * forwards to the first, so a release added there serves both names.
 */
#include "Quorvel/application-core/processus/LiberationProcessus.h"

#include "libcorekit/foundation/FileOperations.h"
#include "libcorekit/markup/Contournement.h"
#include "libcorekit/settings/ExecutionSilencieuse.h"
#include "libcorekit/settings/ReseauIni.h"
#include "libguikit/composites/JumpList.h"
#include "libguikit/composites/StockageReponse.h"
#include "libguikit/core/ModulateurFont.h"

void LibereSingletonsProcessus()
{
    ReseauIni::LibereSingleton();
    Contournement::DetruitContournement();
    JumpList::LibereInstance();
    ExecutionSilencieuse::LibereSingleton();
    StockageReponse::LibereSingletons();
    RoutinesGeneralesQt::ModulateurFont::LibereInstance();
    // Kept last: the operation queues and worker pool are not torn down until the releases above
    // have returned.
    nbk::FileOperations::LibereTout();
}

void LibereSingletonsFinProcessus()
{
    LibereSingletonsProcessus();
}
