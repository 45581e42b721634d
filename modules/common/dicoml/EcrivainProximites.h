#pragma once

// Writes a proximity data file (the layout DonneesProximites reads): the
// quantisation header, then a keyed index whose record for word w is the list of
// pairs (w, o) with w < o. A pair is stored once, under its smaller word number,
// whatever order it is given in; a pair given twice keeps its last score. A pair of
// a word with itself is stored under that word.

#include <cstdint>
#include <map>

#include "libparlance/readers/DonneesProximites.h"

namespace nbk {
class FluxSortie;
}

class EcrivainProximites {
public:
    // Refuses bad quantisation as SerialiseurProximite does.
    EcrivainProximites(double min, double max, int32_t niveaux);

    void Ajoute(uint32_t a, uint32_t b, double score);
    uint64_t NbPaires() const;
    double Min() const { return serialiseur.Min(); }
    double Max() const { return serialiseur.Max(); }

    // Returns the number of bytes written.
    uint64_t Ecris(nbk::FluxSortie &sortie) const;

private:
    SerialiseurProximite serialiseur;
    std::map<uint32_t, std::map<uint32_t, double>> paires;
};
