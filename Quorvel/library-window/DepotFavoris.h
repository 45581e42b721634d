#pragma once

// The favourite a drop onto the dictionaries window carries, in the favourites
// window's drag format ("application/favorisDictionnaires"). The bytes come
// from another program as well as from ours, so the reader is bounded: at most
// kMaxOctets are read (a larger payload is refused whole, before any parsing),
// the JSON is parsed iteratively with the favourites' nesting cap, and only
// the first value is taken. Pure function; reentrant.

#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

namespace DepotFavoris {

inline constexpr int kMaxOctets = 64 * 1024;

// The first favourite object of the payload: the array's first value, the
// object itself when it has "typeFavori", else the object's first value; it
// must be an object with a "typeFavori". nullopt for anything else.
std::optional<nlohmann::json> Lis(std::string_view octets);

} // namespace DepotFavoris
