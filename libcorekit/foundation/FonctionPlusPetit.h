#pragma once

#include <type_traits>

#include "libcorekit/foundation/Objet.h"

namespace nbk {

// Whether T's == is nothing but Objet's, which takes every two objects for
// equal: T derives from Objet (or is it), its member == is the inherited one,
// and no function outside the class compares two T.
template <typename T>
concept EgaliteHeriteeDObjet =
    std::is_base_of_v<Objet, T> && requires { &T::operator==; } &&
    std::is_same_v<decltype(&T::operator==), bool (Objet::*)(Objet const &) const> &&
    !requires(T const &a, T const &b) { operator==(a, b); };

// Whether the values of T can be told apart by ==: anything but an Objet
// without an == of its own.
template <typename T>
inline constexpr bool kEgaliteDeSaClasse = !EgaliteHeriteeDObjet<T>;

// The order and the equality of the sorted containers: by default the values'
// own < and ==. Specialise them, or pass other function objects, for keys
// whose order is not their <.
template <typename T>
struct FonctionPlusPetit {
    bool operator()(T const &a, T const &b) const { return a < b; }
};

// A container keyed by objects that all compare equal would take every two of
// them for one: such a class must give its own == first.
template <typename T>
struct FonctionEgalite {
    static_assert(kEgaliteDeSaClasse<T>,
                  "FonctionEgalite over an Objet subclass with no operator== of its own: every two objects "
                  "would compare equal");
    bool operator()(T const &a, T const &b) const { return a == b; }
};

} // namespace nbk
