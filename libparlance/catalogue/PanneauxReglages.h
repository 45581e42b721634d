#pragma once

// The panels of the settings window as the window, the preferences and the
// language modules name them: the panel identifiers exchanged with the window
// (IdPanneauReglages) and their correspondence with the kinds of panel the
// preferences and the language modules use (eTypePrefsLing).

#include <cstdint>
#include <optional>

#include "libcorekit/settings/JeuxDeReglages.h"
#include "libparlance/ExportParlance.h"
#include "libparlance/catalogue/PanneauPrefsLing.h"

// The shared panels' identifiers; 7 and 12 are panels of the language modules.
enum IdPanneauReglages : int32_t {
    kPanneauCorrecteurGeneral = 1,
    kPanneauCorrecteurExclusions = 2,
    kPanneauCorrecteurVigimel = 3,
    kPanneauCorrecteurAlertesMasquees = 4,
    kPanneauLangueGeneral = 5,
    kPanneauLangueAuteur = 6,
    kPanneauLangueModule7 = 7,
    kPanneauLangueLangage = 8,
    kPanneauLangueConfusions = 9,
    kPanneauLangueMajuscules = 10,
    kPanneauLanguePonctuation = 11,
    kPanneauLangueModule12 = 12,
    kPanneauTypoGeneral = 13,
    kPanneauTypoEspaces = 14,
    kPanneauTypoConventions = 15,
    kPanneauApparenceQW = 16,
};

// The identifier of a kind of panel: kinds 1 to 13 have one, any other none.
LIBPARLANCE_EXPORT std::optional<IdPanneauReglages> IdPanneauPourType(eTypePrefsLing type);
// The kind of panel of an identifier; 0 for an identifier without kind (1, 3,
// 16 and every value outside the correspondence).
LIBPARLANCE_EXPORT eTypePrefsLing TypePourIdPanneau(IdPanneauReglages id);
