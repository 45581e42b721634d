#pragma once

// sStats: the counts that the prism panels and the statistics bar show. Every
// sentence display adds its own counts into a record; the controller keeps one
// record for the whole text and, in a folder correction, one per document. When
// a sentence is analysed again only its difference is applied: the counts it
// gave before are taken off the targets and the counts it gives now are added.
//
// The tables are the foundation's open-addressing hash tables (113 slots at
// first, maximal load 0.8). Looking up a missing key inserts it at zero, and an
// entry whose counts fall back to zero stays: readers take a missing entry and a
// zero entry alike. Counts are signed, since a difference applied to a record
// that never held the counts leaves them below zero.
//
// GUI thread only.

#include <cstdint>

#include "libcorekit/foundation/TableHache.h"
#include "libparlance/models/MotPourPrismeMots.h"

class Filtre;

// The four counts of one prism: every counted item, those still to treat, the
// corrected ones and the ignored ones.
struct CompteursFiltre {
    int32_t total = 0;
    int32_t aTraiter = 0;
    int32_t corrigees = 0;
    int32_t ignorees = 0;

    // Adds (signe 1) or takes off (signe -1) the other's four counts.
    void Ajoute(CompteursFiltre const &autre, int32_t signe)
    {
        total += signe * autre.total;
        aTraiter += signe * autre.aTraiter;
        corrigees += signe * autre.corrigees;
        ignorees += signe * autre.ignorees;
    }

    bool operator==(CompteursFiltre const &) const = default;
};

// Prisms hash by address: a prism lives as long as the engine's tables.
struct HacheFiltrePrisme {
    uint64_t operator()(Filtre const *filtre) const { return reinterpret_cast<uintptr_t>(filtre); }
};

// A words-prism key hashes through its word (0 for a null key).
struct HacheMotPrismeMots {
    uint64_t operator()(sMotPourPrismeMots const &mot) const { return mot.hash(); }
};

struct sStats {
    using TableCompteurs = nbk::TableHache<Filtre const *, CompteursFiltre, HacheFiltrePrisme>;
    using TableParFiltre = nbk::TableHache<Filtre const *, int32_t, HacheFiltrePrisme>;
    using TableParMot = nbk::TableHache<sMotPourPrismeMots, int32_t, HacheMotPrismeMots>;
    using TableParOrigine = nbk::TableHache<uint8_t, int32_t>;

    // Sentences that begin a real paragraph.
    int32_t nbParagraphes = 0;
    // Tokens whose language underline is an error of the language-errors prism.
    int32_t nbErreurs = 0;
    // The same less the ignored ones: what the statistics texts call errors.
    int32_t nbErreursNonIgnorees = 0;
    // The four counts per prism (the correction prisms and every grouping prism).
    TableCompteurs compteursParFiltre;
    // The prism intervals counted per prism, each also for every ancestor.
    TableParFiltre detectionsParFiltre;
    // Occurrences of each word key of the words and lexical-fields prisms.
    TableParMot motsPrismeMots;
    // Words per etymological origin key: [0] French words, [1] English words.
    TableParOrigine originesEtymologie[2];

    // Every count 0 and every table emptied (the slots stay allocated).
    void Vide();
    // Only the tables that a change of prism recomputes: the detections per
    // prism, the words and both origin tables.
    void VideTablesPrisme();

    // cible += apres - avant, count by count and entry by entry. The targets may
    // be one of the sources.
    static void AppliqueDifference(sStats const &avant, sStats const &apres, sStats &cible);
    // The same onto two targets at once (the whole text and the current
    // document): each gets exactly what AppliqueDifference would give it.
    static void AppliqueDifferenceDouble(sStats const &avant, sStats const &apres, sStats &cible1, sStats &cible2);
};
