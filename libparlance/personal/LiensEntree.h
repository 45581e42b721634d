#pragma once

// What the guide trees and the visual dictionary ask of the language-module
// registry and of a personal context's preferences, as replaceable functions. The
// engine's start sets them before any reader thread runs; tests set fakes. An
// unset function answers the neutral value given beside it.

#include <functional>

#include "libcorekit/strings/UniChaine.h"
#include "libparlance/ExportParlance.h"

class ArborescenceGuide;
class ContextePerso;
enum class eLangue : int32_t;

namespace visuel {
class DonneesVisuelFormatQuorvel;
}

namespace libparlance {

struct LIBPARLANCE_EXPORT LiensEntree {
    // The guide tree of the loaded module of a language (its DonneArborescenceGuide);
    // null when no module of that language is loaded. Unset: null.
    std::function<ArborescenceGuide *(eLangue)> arborescenceDeLangue;
    // The context's preferences have French and English both active. Unset: false.
    std::function<bool(ContextePerso const &)> estMultilingue;
    // The visual dictionary's folder in the context's private preferences, as
    // stored (possibly empty). Unset: empty.
    std::function<UniChaine(ContextePerso const &)> cheminModuleVisuel;
    // The context's preferences switch the visual dictionary off. Unset: false.
    std::function<bool(ContextePerso const &)> moduleVisuelDesactive;
    // Has the loaded French module create its shared visual-data instance for the
    // context; does nothing without that module. Unset: nothing.
    std::function<void(ContextePerso &)> creeDonneesVisuel;
    // The French module's shared visual-data instance; null without that module.
    // Unset: null.
    std::function<visuel::DonneesVisuelFormatQuorvel *()> donneesVisuel;
};

// The links of a running engine: the guide trees of the modules in the
// language-module registry, and the context's private preferences. The visual
// dictionary's instance stays unset until a module provides one. These are the
// links in force until MetsLiensEntree replaces them.
LIBPARLANCE_EXPORT LiensEntree LiensEntreeParDefaut();

// Replaces every link at once. Not to be called while another thread uses them.
LIBPARLANCE_EXPORT void MetsLiensEntree(LiensEntree liens);
LIBPARLANCE_EXPORT LiensEntree const &DonneLiensEntree();

} // namespace libparlance
