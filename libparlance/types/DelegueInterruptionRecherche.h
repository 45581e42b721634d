#pragma once

// The delegate that the dictionary searches poll to know whether to stop.

#include "libcorekit/lexicon/AutomateAcycliqueMin.h"
#include "libparlance/ExportParlance.h"

namespace rdico {

// DoitInterrompre (inherited) asks whether the running search must stop now,
// EstInterrompuParLUtilisateur whether the user asked for the stop.
class LIBPARLANCE_EXPORT DelegueInterruptionRecherche : public nbk::DelegueInterruptionAutomateAcycliqueMin {
public:
    DelegueInterruptionRecherche() = default;
    DelegueInterruptionRecherche(DelegueInterruptionRecherche const &) = default;
    DelegueInterruptionRecherche &operator=(DelegueInterruptionRecherche const &) = default;
    ~DelegueInterruptionRecherche() override;

    virtual bool EstInterrompuParLUtilisateur() = 0;
};

} // namespace rdico
