#pragma once

// The kinds of preferences panel: the panel that governs a prism (its filter record
// names one) and the panels of the settings window that the language modules fill.
// Below the prisms so that the settings catalogue can name a panel without them.

#include <cstdint>

// The preferences panel that governs a prism (0: none).
enum eTypePrefsLing : uint32_t {
    kPrefsLingAucun = 0,
    kPrefsLingRegionalismes = 1,
    kPrefsLingNiveauDeLangue = 4,
    kPrefsLingPleonasmes = 5,
    kPrefsLingMotsInconnus = 6,
    kPrefsLingTypographie = 9,
};
