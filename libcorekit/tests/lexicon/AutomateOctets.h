#pragma once

// Small automata for the tests, laid out byte by byte. The main word list is
// written out literally; the helper below only lays out variants (address
// widths, parent links) of graphs that the tests describe node by node.

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "libcorekit/foundation/TamponMemoire.h"
#include "libcorekit/lexicon/AutomateAcycliqueMin.h"

namespace testautomate {

using Octets = std::vector<unsigned char>;

// "la" 0, "las" 1, "le" 2, "les" 3, "lu" 4; version 2.0.0.0, addresses of 3 bytes.
//   @0  root: 'l' count 0 -> @10
//   @10 three transitions in decreasing count: 'u' 4 -> @46, 'e' 2 -> @36, 'a' 0 -> @36
//   @36 final: 's' 1 -> @46
//   @46 final, no transition
inline Octets MotsEnL()
{
    return {
        2, 0, 0, 0,             // version 2.0.0.0
        0, 0, 0, 0,             // root address
        48, 0, 0, 0,            // node-data size
        0, 0, 0, 0,             // compile options
        // @0
        0x02, 0x00, 'l', 0, 0, 0, 0, 10, 0, 0,
        // @10
        0x06, 0x00, 'u', 0, 4, 0, 0, 46, 0, 0, 'e', 0, 2, 0, 0, 36, 0, 0, 'a', 0, 0, 0, 0, 36, 0, 0,
        // @36
        0x03, 0x00, 's', 0, 1, 0, 0, 46, 0, 0,
        // @46
        0x01, 0x00,
    };
}

struct Lien {
    char16_t car;
    uint32_t compte;
    int noeud; // index in the node list
};
struct Noeud {
    bool final = false;
    std::vector<Lien> transitions;
    std::vector<Lien> parents;
};

inline void Ecris(Octets &o, uint64_t v, int n)
{
    for (int i = 0; i < n; ++i)
        o.push_back(static_cast<unsigned char>(v >> (8 * i)));
}

// Lays the nodes out in list order; the root is node 0. W = 4 writes version
// 2.1.0.0 with its width byte, W = 3 version 2.0.0.0.
inline Octets Construis(std::vector<Noeud> const &noeuds, int largeur, bool avecParents)
{
    std::vector<uint64_t> adresses;
    uint64_t a = 0;
    for (Noeud const &n : noeuds) {
        adresses.push_back(a);
        a += 2 + n.transitions.size() * (largeur + 5);
        if (avecParents)
            a += 2 + n.parents.size() * (largeur + 5);
    }
    Octets o = {2, static_cast<unsigned char>(largeur == 4 ? 1 : 0), 0, 0};
    Ecris(o, 0, 4);
    Ecris(o, a, 4);
    Ecris(o, avecParents ? 1 : 0, 4);
    if (largeur == 4)
        o.push_back(4);
    auto liens = [&](std::vector<Lien> const &l) {
        for (Lien const &t : l) {
            Ecris(o, t.car, 2);
            Ecris(o, t.compte, 3);
            Ecris(o, adresses[t.noeud], largeur);
        }
    };
    for (Noeud const &n : noeuds) {
        Ecris(o, (n.transitions.size() << 1) | (n.final ? 1 : 0), 2);
        liens(n.transitions);
        if (avecParents) {
            Ecris(o, n.parents.size(), 2);
            liens(n.parents);
        }
    }
    return o;
}

// A trie of the words (sound for the reader, though not minimal): words are
// numbered in the order of their code units, a node's transitions stored in
// decreasing order of count. For the search tests, whose subject is the walk.
inline std::vector<Noeud> Trie(std::vector<std::u16string> mots)
{
    std::sort(mots.begin(), mots.end());
    std::vector<Noeud> noeuds(1);
    std::vector<std::map<char16_t, int>> enfants(1);
    std::vector<uint32_t> nbMots(1, 0);
    for (std::u16string const &m : mots) {
        int n = 0;
        for (char16_t c : m) {
            auto it = enfants[n].find(c);
            if (it == enfants[n].end()) {
                noeuds.emplace_back();
                enfants.emplace_back();
                nbMots.push_back(0);
                it = enfants[n].emplace(c, int(noeuds.size()) - 1).first;
            }
            n = it->second;
        }
        noeuds[n].final = true;
    }
    // Words below each node, leaves first (children have larger indexes).
    for (int n = int(noeuds.size()) - 1; n >= 0; --n) {
        nbMots[n] = noeuds[n].final ? 1 : 0;
        for (auto const &[c, e] : enfants[n])
            nbMots[n] += nbMots[e];
    }
    for (std::size_t n = 0; n < noeuds.size(); ++n) {
        uint32_t compte = noeuds[n].final ? 1 : 0;
        std::vector<Lien> l;
        for (auto const &[c, e] : enfants[n]) {
            l.push_back({c, compte, e});
            noeuds[e].parents.push_back({c, compte, int(n)});
            compte += nbMots[e];
        }
        std::reverse(l.begin(), l.end());
        noeuds[n].transitions = l;
    }
    return noeuds;
}

// A borrowed in-memory stream over the bytes, which must outlive it.
inline nbk::TamponMemoire Flux(Octets &o)
{
    return nbk::TamponMemoire(reinterpret_cast<char *>(o.data()), o.size(), false);
}

inline std::u16string Texte(nbk::ChaineN const &c)
{
    return std::u16string(c.Prete());
}

} // namespace testautomate
