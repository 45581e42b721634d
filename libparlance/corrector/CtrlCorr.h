#pragma once

// A corrector controller as the rest of the engine sees it. Only the operations
// that other components call so far are declared; the corrector adds the rest.

#include "libparlance/ExportParlance.h"

class InterfaceRovavoImpl;

class LIBPARLANCE_EXPORT CtrlCorr {
public:
    CtrlCorr() = default;
    CtrlCorr(CtrlCorr const &) = default;
    CtrlCorr &operator=(CtrlCorr const &) = default;
    virtual ~CtrlCorr();

    // The controller's lexical interface, which the controller owns.
    virtual InterfaceRovavoImpl *DonneInterfaceRovavo() const = 0;
};
