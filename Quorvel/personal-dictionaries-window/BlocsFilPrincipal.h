#pragma once

#include <functional>
#include <utility>

#include "libcorekit/foundation/FileOperations.h"

namespace dico_perso {

// Runs the block on the main queue, where the personal dictionaries window, its
// dialogs and the managers live; nothing when there is none (the program is
// ending), so that a late cloud answer never touches a window already gone.
inline void SurFilPrincipal(std::function<void()> bloc)
{
    if (nbk::FileOperations *file = nbk::FileOperations::Principale())
        file->LanceBlocOperation(std::move(bloc));
}

} // namespace dico_perso
