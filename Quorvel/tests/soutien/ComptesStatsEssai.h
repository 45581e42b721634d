#pragma once

// A statistics record's counts in a form tests compare and print. With
// sansZeros, an entry at zero reads as a missing one, as it does for the
// record's readers (a record that lived through prism changes keeps entries
// at zero that a fresh count never makes).

#include <cstdint>
#include <map>
#include <vector>

#include "Quorvel/detections/StatsPrismes.h"

namespace soutien_quorvel {

struct ComptesStats {
    int32_t paragraphes = 0, erreurs = 0, erreursNonIgnorees = 0;
    std::map<Filtre const *, std::vector<int32_t>> compteurs;
    std::map<Filtre const *, int32_t> detections;
    bool operator==(ComptesStats const &) const = default;
};

inline ComptesStats LisComptes(sStats const &s, bool sansZeros = false)
{
    ComptesStats c{s.nbParagraphes, s.nbErreurs, s.nbErreursNonIgnorees, {}, {}};
    for (auto const &e : s.compteursParFiltre)
        if (!sansZeros || e.second != CompteursFiltre{})
            c.compteurs[e.first] = {e.second.total, e.second.aTraiter, e.second.corrigees, e.second.ignorees};
    for (auto const &e : s.detectionsParFiltre)
        if (!sansZeros || e.second != 0)
            c.detections[e.first] = e.second;
    return c;
}

} // namespace soutien_quorvel
