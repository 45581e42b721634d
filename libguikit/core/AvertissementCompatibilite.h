#pragma once

// The start-up warning about programs run in a compatibility mode: the program
// folders are scanned for executable files that the registry's compatibility
// layers name, and the user is warned for each, with three answers: ignore it
// (the scan goes on), quit, or open the program's folder and quit. The warning
// carries the don't-ask-again box; once ticked, later calls with the same key
// show nothing. GUI thread only: the warning is modal.

#include <functional>
#include <list>

#include "libcorekit/strings/UniChaine.h"
#include "libguikit/ExportGuikit.h"

namespace RoutinesGeneralesQt {

// May end the process (through the exit hook). The list is emptied.
LIBGUIKIT_EXPORT void InformerUtilisationAppCompatFlags(std::list<UniChaine> dossiers, UniChaine const &cle);
// How the warning ends the process (exit code 0); null puts std::exit back.
LIBGUIKIT_EXPORT void MetsCrochetSortieAppCompat(std::function<void(int)> crochet);

} // namespace RoutinesGeneralesQt
