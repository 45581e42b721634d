#pragma once

// The catalogue of linguistic settings of a personal context. Only the operation
// the engine's start calls is declared so far; the catalogue's subsystem adds the
// rest and the implementation.

#include "libparlance/ExportParlance.h"

class LIBPARLANCE_EXPORT ReglagesLinguistiques {
public:
    ReglagesLinguistiques() = default;
    ReglagesLinguistiques(ReglagesLinguistiques const &) = default;
    ReglagesLinguistiques &operator=(ReglagesLinguistiques const &) = default;
    virtual ~ReglagesLinguistiques();

    // Builds the key indexes of the settings sets.
    virtual void InitialisationEnsembleReglages() = 0;
};
