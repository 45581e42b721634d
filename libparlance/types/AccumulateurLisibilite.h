#pragma once

// The readability accumulator of the text statistics: the raw counts from which the
// readability indices are computed, for the whole text and, when asked, per zone.
// The counting and the index computation belong to the engine entry; this holds
// the counts.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "libparlance/ExportParlance.h"
#include "libparlance/types/Statistiques.h"

class ContextePerso;

class LIBPARLANCE_EXPORT AccumulateurLisibilite {
public:
    // A table of 32-bit counters and their total.
    struct TableCompteurs {
        std::vector<uint32_t> compteurs;
        uint64_t total = 0;
    };

    // contexte is not owned and must outlive the accumulator.
    AccumulateurLisibilite(bool parZone, ContextePerso *contexte);

    bool parZone;
    DonneesPourLisibititeParZone donnees;
    // 50, 50 and 101 counters, all 0.
    TableCompteurs tables[3];
    std::unordered_map<int32_t, DonneesPourLisibititeParZone> donneesParZone;
    ContextePerso *contexte;
};
