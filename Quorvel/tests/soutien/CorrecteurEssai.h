#pragma once

// A corrector controller as the controller tests open one: on the personal
// context, with the recording window both ways, known to the corrector
// manager; taken out of the manager before it goes.

#include <memory>

#include "Quorvel/application-core/GestionnaireDeCorrecteurs.h"
#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/tests/soutien/FenCorrecteurEnregistreuse.h"

namespace soutien_quorvel {

inline std::unique_ptr<CtrlCorrecteur> CreeCorrecteur(ContextePerso &contexte, FenCorrecteurEnregistreuse &fenetre,
                                                      bool multiDocument = false)
{
    auto ctrl = std::make_unique<CtrlCorrecteur>(contexte, multiDocument);
    ctrl->fenetre = &fenetre;
    fenetre.MetsCtrlCorrecteur(ctrl.get());
    GestionnaireDeCorrecteurs::Instance()->AjouteCtrlCorrecteur(ctrl.get());
    return ctrl;
}

inline void DetruisCorrecteur(std::unique_ptr<CtrlCorrecteur> &ctrl)
{
    if (ctrl != nullptr)
        GestionnaireDeCorrecteurs::Instance()->RetireCtrlCorrecteur(ctrl.get());
    ctrl.reset();
}

} // namespace soutien_quorvel
