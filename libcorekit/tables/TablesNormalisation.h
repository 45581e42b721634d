#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

// The canonical normalisation tables of the Basic Multilingual Plane, built while
// libcorekit loads and read-only afterwards. They work on single UTF-16 code units:
// surrogate pairs and the Hangul syllables U+AC00 to U+D7A3 have no entry, and no
// compatibility mapping is used.

// Hashes an ordered pair of code units with the pairing function
// a*a + a + b when a >= b, b*b + a otherwise (distinct pairs give distinct values).
struct HachePaireCodes {
    std::size_t operator()(std::pair<char16_t, char16_t> const &p) const noexcept
    {
        uint64_t const a = p.first;
        uint64_t const b = p.second;
        return static_cast<std::size_t>(a >= b ? a * a + a + b : b * b + a);
    }
};

using TableClassesCombinaison = std::unordered_map<char16_t, uint8_t>;
using TableCompositionsCanoniques =
    std::unordered_map<std::pair<char16_t, char16_t>, char16_t, HachePaireCodes>;
using TableDecompositionsCanoniques = std::unordered_map<char16_t, std::vector<char16_t>>;
using EnsembleExclusionsComposition = std::unordered_set<char16_t>;

// Every code unit of non-zero canonical combining class, with its class (707 entries).
extern TableClassesCombinaison const gClassesCombinaison;
// Every two-unit canonical mapping, keyed by its two units (1,000 entries). Composites
// that composition must not produce are in it too: gExclusionsComposition turns them away.
extern TableCompositionsCanoniques const gCompositionsCanoniques;
// The full canonical decomposition, in canonical order, of every code unit that has one
// (1,486 entries).
extern TableDecompositionsCanoniques const gDecompositionsCanoniques;
// The composites that canonical composition never produces (72 code units).
extern EnsembleExclusionsComposition const gExclusionsComposition;
inline EnsembleExclusionsComposition const &kExclusionsComposition = gExclusionsComposition;

namespace nbk {

// The canonical combining class of c; 0 when it has none.
inline uint8_t ClasseCombinaison(char16_t c)
{
    auto it = gClassesCombinaison.find(c);
    return it == gClassesCombinaison.end() ? 0 : it->second;
}

// The composite of the pair (a, b), or 0 when the pair does not compose.
inline char16_t CompositionCanonique(char16_t a, char16_t b)
{
    auto it = gCompositionsCanoniques.find({a, b});
    return it == gCompositionsCanoniques.end() ? 0 : it->second;
}

// The full canonical decomposition of c, empty when it has none.
inline std::u16string_view DecompositionCanonique(char16_t c)
{
    auto it = gDecompositionsCanoniques.find(c);
    if (it == gDecompositionsCanoniques.end())
        return {};
    return {it->second.data(), it->second.size()};
}

// Whether canonical composition must leave the composite c unformed.
inline bool EstExclusionComposition(char16_t c)
{
    return gExclusionsComposition.count(c) != 0;
}

} // namespace nbk
