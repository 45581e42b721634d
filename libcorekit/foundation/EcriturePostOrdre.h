#pragma once

#include <cstdint>
#include <vector>

namespace nbk {

// Writes a first-child / next-sibling tree in post-order: a node's child
// subtree, then its chain of following siblings, then the node itself, which
// can then name both by the offsets of their records. The walk keeps its own
// stack, so a long sibling chain or a deep tree cannot exhaust the call stack.
//
// premierEnfant(noeud) and suivant(noeud) give a node's first child and next
// sibling (null where absent). ecris(noeud, enfant, suivant) writes one node's record, given the offsets of
// its child's and its sibling's records (0 where absent), and returns the
// offset of the record it wrote. The result is the offset of the root's record.
template <typename Noeud, typename PremierEnfant, typename Suivant, typename EcrisNoeud>
uint64_t EcrisEnPostOrdre(Noeud const *racine, PremierEnfant &&premierEnfant, Suivant &&suivant, EcrisNoeud &&ecris)
{
    struct Cadre {
        Noeud const *noeud;
        int etape;
        uint64_t enfant;
        uint64_t suivant;
    };
    std::vector<Cadre> pile;
    pile.push_back({racine, 0, 0, 0});
    uint64_t resultat = 0;
    while (!pile.empty()) {
        Cadre &cadre = pile.back();
        if (cadre.etape == 0) {
            cadre.etape = 1;
            if (Noeud const *enfant = premierEnfant(cadre.noeud)) {
                pile.push_back({enfant, 0, 0, 0});
                continue;
            }
        }
        if (cadre.etape == 1) {
            cadre.etape = 2;
            if (Noeud const *frere = suivant(cadre.noeud)) {
                pile.push_back({frere, 0, 0, 0});
                continue;
            }
        }
        uint64_t const offset = ecris(cadre.noeud, cadre.enfant, cadre.suivant);
        pile.pop_back();
        if (pile.empty())
            resultat = offset;
        else if (pile.back().etape == 1)
            pile.back().enfant = offset;
        else
            pile.back().suivant = offset;
    }
    return resultat;
}

} // namespace nbk
