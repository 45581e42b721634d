#pragma once

namespace nbk {

// The order and the equality of the sorted containers: by default the values'
// own < and ==. Specialise them, or pass other function objects, for keys
// whose order is not their <.
template <typename T>
struct FonctionPlusPetit {
    bool operator()(T const &a, T const &b) const { return a < b; }
};

template <typename T>
struct FonctionEgalite {
    bool operator()(T const &a, T const &b) const { return a == b; }
};

} // namespace nbk
