#pragma once

// The factory of the first-run personalisation window, which the settings
// window installs. Until one is installed it gives no window, and the
// personalisation controller skips its pages.

#include <functional>

#include "Quorvel/preferences/CtrlPersonnalisation.h"

using FabriqueFenetrePersonnalisation =
    std::function<CtrlPersonnalisation::FenetrePersonnalisationAbs *(CtrlPersonnalisation &controleur)>;

// A new window on the controller (owned by the caller), or null.
CtrlPersonnalisation::FenetrePersonnalisationAbs *CreeFenetrePersonnalisation(CtrlPersonnalisation &controleur);
// Installs the factory; an empty function removes it.
void InstalleFabriqueFenetrePersonnalisation(FabriqueFenetrePersonnalisation fabrique);
