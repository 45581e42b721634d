/*
 * Reads a client's state without changing it and returns at the first broken rule, so a later
 * break stays hidden until the earlier one is gone. The sentence vector is compared with its map
 * first, then come the applied corrections and the graph's nodes, roots and links.
 */
#pragma once

// The invariants both client mirrors keep, checked by the table, property and fuzz
// tests after each step. Gives an empty text when they hold, else what broke.

#include <algorithm>
#include <string>

namespace essais_protocole {

template <typename Ordre, typename ParId>
std::string VerifieDecoupage(Ordre const &ordre, ParId const &parId)
{
    if (ordre.size() != parId.size())
        return "the vector and the map differ in size";
    for (std::size_t i = 0; i < ordre.size(); ++i) {
        // Equal starts are accepted, and so is an empty interval below; only a step backwards or a
        // reversed interval is an error.
        if (i > 0 && ordre[i].debut.position < ordre[i - 1].debut.position)
            return "the vector is not sorted by start at " + std::to_string(i);
        if (ordre[i].fin.position < ordre[i].debut.position)
            return "a sentence interval is reversed at " + std::to_string(i);
        auto it = parId.find(ordre[i].idPhrase);
        if (it == parId.end() || !(it->second == ordre[i]))
            return "an element has no equal twin in the map at " + std::to_string(i);
    }
    return {};
}

template <typename Client>
std::string VerifieMiroir(Client const &c)
{
    if (auto erreur = VerifieDecoupage(c.decoupageSelonOrdre, c.decoupageSelonIdentificateur); !erreur.empty())
        return erreur;
    if (!std::is_sorted(c.correctionsAppliquees.begin(), c.correctionsAppliquees.end()))
        return "correctionsAppliquees is not sorted";
    auto const &g = c.graphe;
    if (!std::is_sorted(g.noeuds.begin(), g.noeuds.end(), [](auto const &a, auto const &b) { return a.ident < b.ident; }))
        return "the graph's nodes are not sorted";
    // Comparing neighbours is enough to find a shared uuid because the nodes were found sorted by
    // ident just above. Roots and links get no such check, so equal ones pass.
    for (std::size_t i = 1; i < g.noeuds.size(); ++i)
        if (g.noeuds[i].ident == g.noeuds[i - 1].ident)
            return "two graph nodes share a uuid";
    if (!std::is_sorted(g.racines.begin(), g.racines.end()))
        return "the graph's roots are not sorted";
    if (!std::is_sorted(g.liens.begin(), g.liens.end()))
        return "the graph's links are not sorted";
    return {};
}

} // namespace essais_protocole
