#include "Quorvel/online-account/JsonCompte.h"

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "libcorekit/markup/DocumentJSON.h"

namespace json_compte {

namespace {

// Counts the levels and refuses a member twice in one object; false stops the
// parse.
class Verificateur {
public:
    bool operator()(int profondeur, nlohmann::json::parse_event_t evenement, nlohmann::json &valeur)
    {
        using Evenement = nlohmann::json::parse_event_t;
        if (profondeur > static_cast<int>(DocumentJSON::kProfondeurMax)) {
            refuse = true;
            throw std::length_error("trop profond");
        }
        switch (evenement) {
        case Evenement::object_start:
            cles.emplace_back();
            break;
        case Evenement::object_end:
            if (!cles.empty())
                cles.pop_back();
            break;
        case Evenement::key:
            if (!cles.empty() && !cles.back().insert(valeur.get<std::string>()).second) {
                refuse = true;
                throw std::invalid_argument("membre en double");
            }
            break;
        default:
            break;
        }
        return true;
    }

    bool refuse = false;

private:
    std::vector<std::set<std::string>> cles;
};

} // namespace

std::optional<nlohmann::json> Lis(std::string_view octets)
{
    if (octets.size() >= 3 && octets.substr(0, 3) == "\xEF\xBB\xBF")
        return std::nullopt;
    try {
        Verificateur verificateur;
        nlohmann::json valeur = nlohmann::json::parse(
            octets.begin(), octets.end(),
            [&verificateur](int profondeur, nlohmann::json::parse_event_t evenement, nlohmann::json &v) {
                return verificateur(profondeur, evenement, v);
            },
            true, false);
        if (valeur.is_discarded())
            return std::nullopt;
        return valeur;
    } catch (...) {
        return std::nullopt;
    }
}

std::optional<int32_t> EntierDe32Bits(nlohmann::json const &valeur)
{
    if (valeur.is_boolean())
        return valeur.get<bool>() ? 1 : 0;
    if (valeur.is_number_integer()) {
        if (valeur.is_number_unsigned()) {
            uint64_t const n = valeur.get<uint64_t>();
            if (n > static_cast<uint64_t>(INT32_MAX))
                return std::nullopt;
            return static_cast<int32_t>(n);
        }
        int64_t const n = valeur.get<int64_t>();
        if (n < INT32_MIN || n > INT32_MAX)
            return std::nullopt;
        return static_cast<int32_t>(n);
    }
    if (valeur.is_number_float()) {
        double const d = std::trunc(valeur.get<double>());
        if (!std::isfinite(d) || d < static_cast<double>(INT32_MIN) || d > static_cast<double>(INT32_MAX))
            return std::nullopt;
        return static_cast<int32_t>(d);
    }
    return std::nullopt;
}

} // namespace json_compte
