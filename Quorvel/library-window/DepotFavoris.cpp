#include "Quorvel/library-window/DepotFavoris.h"

#include "Quorvel/favourites-model/Favori.h"

namespace DepotFavoris {

std::optional<nlohmann::json> Lis(std::string_view octets)
{
    // More than a favourite can hold is no favourite: nothing past the cap
    // is read.
    if (octets.empty() || octets.size() > static_cast<std::size_t>(kMaxOctets))
        return std::nullopt;
    std::optional<nlohmann::json> const document = json_favoris::Lis(octets);
    if (!document)
        return std::nullopt;
    nlohmann::json valeur;
    if (document->is_array()) {
        if (document->empty())
            return std::nullopt;
        valeur = document->front();
    } else if (document->is_object()) {
        if (document->empty())
            return std::nullopt;
        // One favourite's own object, or a map whose first value is one.
        valeur = document->contains("typeFavori") ? *document : document->begin().value();
    } else {
        return std::nullopt;
    }
    if (!valeur.is_object() || !valeur.contains("typeFavori"))
        return std::nullopt;
    return valeur;
}

} // namespace DepotFavoris
