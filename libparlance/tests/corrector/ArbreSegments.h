#pragma once

// A segment tree as text, for tables of expected trees: kind[first,end) with "c"
// for a coordinated part, the daughters in braces.

#include <string>

#include "libparlance/corrector/Segment.h"

namespace arbresegments {

inline std::string Arbre(Segment const *s)
{
    std::string r = std::to_string(static_cast<int>(s->DonneType())) + "[" + std::to_string(s->JetonDebut()) + "," +
                    std::to_string(s->JetonFin()) + ")";
    if (s->EstCoordonne())
        r += "c";
    if (Segment::Filles const *f = s->DonneFilles()) {
        r += "{";
        bool premier = true;
        for (Segment const *d : *f) {
            if (!premier)
                r += " ";
            r += Arbre(d);
            premier = false;
        }
        r += "}";
    }
    return r;
}

} // namespace arbresegments
