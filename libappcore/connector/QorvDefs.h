#pragma once

// Codes of the desktop program's tools, as requests and windows carry them.

#include <cstdint>

namespace QorvDefs {

// A tool of the desktop program. Other values may travel; 0 also means no tool.
enum eTypeModule : int32_t {
    kModuleAnalyseDetaillee = 0,
    kModuleCorrecteur = 1,
    kModuleDictionnaires = 2,
    kModuleGuides = 3,
    kModuleDicoPerso = 5,
    kModuleEditeurInterne = 6,
    kModulePreferences = 7,
    kModuleFavoris = 8,
    kModuleDossier = 10, // a multi-document correction
};

} // namespace QorvDefs
