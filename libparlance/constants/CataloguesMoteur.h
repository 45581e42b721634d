#pragma once

// The engine's message catalogues, carried inside the library as a compiled
// resource tree registered when it loads: one folder, "fichiers", holding six
// compiled gettext catalogues. The localisation layer opens them by resource
// path (":/fichiers/<name>").

#include "libparlance/ExportParlance.h"

namespace catalogues_moteur {

inline constexpr char kDossierRessources[] = "fichiers";
inline constexpr int kNbCatalogues = 6;
// Engine messages (French, English, Canadian English interface), then the
// linguistic messages in the same three languages. The language part is written
// as the localisation layer forms it from a domain's prefix ("Fr", "En", "En_CA").
inline constexpr char const *kCatalogues[kNbCatalogues] = {
    "Libparlance_Fr.mo",      "Libparlance_En.mo",      "Libparlance_En_CA.mo",
    "Libparlance_ling_fr.mo", "Libparlance_ling_en.mo", "Libparlance_ling_en_CA.mo",
};

} // namespace catalogues_moteur
