#pragma once

// The controller of the analysis worker threads, one for the whole process,
// shared by every corrector and by the scheduler of analysis tasks. It is built
// on the first call of Commun (the first callers wait meanwhile, later calls
// return it without locking) and destroyed at unload. Its work (starting,
// feeding and stopping the threads) belongs to the scheduler.

#include <cstdint>

#include "libcorekit/foundation/Fil.h"
#include "libcorekit/foundation/ListeT.h"
#include "libparlance/ExportParlance.h"

class LIBPARLANCE_EXPORT CtrlFilsAnalyse {
public:
    CtrlFilsAnalyse();
    CtrlFilsAnalyse(CtrlFilsAnalyse const &) = delete;
    CtrlFilsAnalyse &operator=(CtrlFilsAnalyse const &) = delete;
    ~CtrlFilsAnalyse();

    static CtrlFilsAnalyse *Commun();

    uint64_t NbTachesEnAttente() const { return taches.size(); }
    uint64_t CapaciteTaches() const { return taches.Capacite(); }
    int32_t NbFilsActifs() const { return nbFilsActifs; }

private:
    nbk::ListeT<void *> taches;
    nbk::DMutex mutex;
    nbk::DCondAttente condTache;
    nbk::DCondAttente condFinTache;
    nbk::DCondAttente condArret;
    int32_t nbFilsActifs = 0;
    int32_t nbTachesEnCours = 0;
    int32_t nbAnalyseursFixe = 0;
};
