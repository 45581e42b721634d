#pragma once

// A correction that the corrector controller made in a sentence, as other
// components query it. The controller implements it (CorrectionImpl).

#include "libparlance/ExportParlance.h"

class LIBPARLANCE_EXPORT Correction {
public:
    Correction() = default;
    Correction(Correction const &) = default;
    virtual ~Correction();

    virtual bool CorrigeEspacesPrec() const = 0;
    virtual bool CorrigeEspacesSuiv() const = 0;
    virtual bool EstCorrigee() const = 0;
};
