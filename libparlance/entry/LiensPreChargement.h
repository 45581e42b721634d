#pragma once

// The steps of libparlance::PreChargement as replaceable functions, in the
// order it runs them. The engine fills each step whose service it has; a step
// left unset is skipped (its table is then built on first use, as without
// preloading). Tests replace them to watch the order. Set them before any
// thread preloads; not to be changed while one does.

#include <functional>
#include <vector>

#include "libparlance/ExportParlance.h"

class ContextePerso;
class LibparlanceAbs;

namespace libparlance {

struct LIBPARLANCE_EXPORT LiensPreChargement {
    // The data check of every loaded module; its result is not used.
    std::function<void(ContextePerso const &)> verifieModules;
    // The shared tables otherwise built on first use.
    std::function<void()> entitesHTML;
    std::function<void()> arborescencePrisme;
    std::function<void()> tablesResAnalyse;
    std::function<void()> dateLocale;
    std::function<void()> huffmanCombinaisons; // the two code tables of the combination data
    std::function<void()> huffmanDiacritiques; // the code table of the diacritics dictionary
    std::function<void()> formesPresumees;
    std::function<void()> identificationLangue;
    std::function<void()> structuresDicosPerso;
    // The modules, in load order, and each one's own preloading.
    std::function<std::vector<LibparlanceAbs *>()> modules;
    std::function<void(LibparlanceAbs &, ContextePerso const &)> prechargeModule;
};

// The steps the engine has today: the module check, the HTML entities, the
// prism tree, the local date, the presumed forms, the language-identification
// model, the shared personal-dictionary description, the loaded modules and their
// preloading.
LIBPARLANCE_EXPORT LiensPreChargement LiensPreChargementParDefaut();
// Replaces every step at once.
LIBPARLANCE_EXPORT void MetsLiensPreChargement(LiensPreChargement liens);
LIBPARLANCE_EXPORT LiensPreChargement const &DonneLiensPreChargement();

} // namespace libparlance
