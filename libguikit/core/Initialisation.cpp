// What libguikit does when it is loaded, in this order: the loading thread is
// recorded as the GUI thread, then the toolkit's resources are registered and its
// localisation context gets the domains "Noyau" and "GUI".

#include "libguikit/core/Initialisation_p.h"
#include "libguikit/core/LocalisationGui.h"

namespace {

struct MiseEnPlaceGuikit {
    MiseEnPlaceGuikit()
    {
        guikit_interne::MemoriseThreadGraphique();
        InitialiseLocalisationGui();
    }
};

MiseEnPlaceGuikit const sMiseEnPlaceGuikit;

} // namespace
