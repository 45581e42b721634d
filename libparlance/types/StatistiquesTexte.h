#pragma once

// The counters of the incremental text statistics: what the sentences inserted
// into the text add up to, for the whole text and for each zone. Plain values,
// all 0 and without zone at construction; copies are deep.
//
// Counters are unsigned 32-bit. Adding wraps nowhere in practice (four billion
// words); taking away never goes below 0, so that a release that does not match
// what was counted cannot turn a count into four billion.

#include <cstdint>
#include <unordered_map>

#include "libparlance/ExportParlance.h"

// The eleven counters of the text or of one zone.
struct LIBPARLANCE_EXPORT CompteursTexte {
    uint32_t nbPhrases = 0;
    uint32_t nbMots = 0;
    uint32_t nbMotsFR = 0;                // words of French segments
    uint32_t nbMotsEN = 0;                // words of English segments
    uint32_t nbCaracteres = 0;            // displayed characters, blanks included
    uint32_t nbCaracteresSansBlancs = 0;  // displayed characters, blanks excluded
    uint32_t nbAlphanumeriquesFR = 0;     // letters and digits of French segments
    uint32_t nbAlphanumeriquesEN = 0;     // ... of English segments
    uint32_t nbAlphanumeriquesAutres = 0; // ... of segments of any other language
    uint32_t nbMotsCategPrincipale = 0;   // category detections under a main category
    uint32_t nbMotsVerbe = 0;             // category detections under a verb category

    // Adds each counter of the other.
    void Ajoute(CompteursTexte const &autre);
    // Takes each counter of the other away, stopping at 0.
    void Retire(CompteursTexte const &autre);
    // Words of segments that are neither French nor English (0 when the language
    // counts exceed the words).
    uint32_t DonneNbMotsAutres() const;

    bool operator==(CompteursTexte const &) const = default;
};

// The whole text's counters and, per zone number (the zone index of the
// sentences), the counters of that zone's sentences.
struct LIBPARLANCE_EXPORT StatistiquesTexte : CompteursTexte {
    using TableZones = std::unordered_map<int32_t, CompteursTexte>;

    TableZones parZone;

    // The counters of the zone, created at 0 when absent.
    CompteursTexte &Zone(int32_t zone) { return parZone[zone]; }

    bool operator==(StatistiquesTexte const &) const = default;
};
