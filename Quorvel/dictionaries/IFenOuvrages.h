#pragma once

// What a work controller and a work's page reach of the window that hosts the
// works (the dictionaries window), as far as the link routing goes.

#include "libcorekit/settings/ParametresLien.h"
#include "libparlance/constants/ParametresPage.h"

class CtrlDictionnaires;
class ObjetMonoplateforme;

class IFenOuvrages {
public:
    IFenOuvrages() = default;
    IFenOuvrages(IFenOuvrages const &) = delete;
    IFenOuvrages &operator=(IFenOuvrages const &) = delete;
    virtual ~IFenOuvrages();

    // An internal link of a page of the controller's work; source is the
    // wrapper of the viewer it came from (not owned here). True when the
    // window handled it.
    virtual bool TraiteLienInterne(CtrlDictionnaires *ctrl, TypeAction action, ParametresLien const &parametres,
                                   ObjetMonoplateforme *source) = 0;
};
