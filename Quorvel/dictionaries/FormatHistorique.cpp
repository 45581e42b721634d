/*
 * Turns the four navigation lists into JSON text and back. Serialise writes an object with the
 * names in kMembres, in that order, and Deserialise looks the same names up, so both must use the
 * same index for the same list. An empty list is written as null, and null or a missing member
 * reads as an empty list. Reading appends as it goes and stops at the first bad value, so after
 * false the Contenu may hold part of the data.
 */
#include "Quorvel/dictionaries/StockageHistoriqueNavigation.h"

#include <limits>

#include <nlohmann/json.hpp>

#include "libcorekit/markup/ProfondeurJSON.h"

// The text form of the histories' file, apart from the store so that the
// fuzz harness reads and writes it with nothing else of the program.

namespace {

char const *const kMembres[4] = {"historiqueDictionnaires", "historiqueFlechesDictionnaires", "historiqueGuides",
                                 "historiqueFlechesGuides"};

// One history member: strings, one string standing for a list of one.
bool LisTextes(nlohmann::json const &valeur, std::vector<UniChaine> &sortie)
{
    if (valeur.is_null())
        return true;
    auto const lisUn = [&sortie](nlohmann::json const &v) {
        if (!v.is_string())
            return false;
        sortie.emplace_back(v.get_ref<std::string const &>(), UniChaine::kCodageUTF8);
        return true;
    };
    if (!valeur.is_array())
        return lisUn(valeur);
    for (nlohmann::json const &v : valeur)
        if (!lisUn(v))
            return false;
    return true;
}

// One arrow member: numbers that an arrow can be (32 bits, whole).
bool LisFleches(nlohmann::json const &valeur, std::vector<int32_t> &sortie)
{
    if (valeur.is_null())
        return true;
    auto const lisUn = [&sortie](nlohmann::json const &v) {
        if (v.is_number_integer()) {
            // The parser stores a number without a minus sign as unsigned. It is compared as such
            // because 18446744073709551615 taken as an int64 would come out as -1 and pass for an
            // arrow.
            if (v.is_number_unsigned()) {
                auto const n = v.get<std::uint64_t>();
                if (n > static_cast<std::uint64_t>(std::numeric_limits<int32_t>::max()))
                    return false;
                sortie.push_back(static_cast<int32_t>(n));
                return true;
            }
            auto const n = v.get<std::int64_t>();
            if (n < std::numeric_limits<int32_t>::min() || n > std::numeric_limits<int32_t>::max())
                return false;
            sortie.push_back(static_cast<int32_t>(n));
            return true;
        }
        if (v.is_number_float()) {
            double const d = v.get<double>();
            // The range test comes first because casting a double outside the int32 range is
            // undefined; written as a negation, it also refuses NaN. Then 2.0 passes, and 2.5
            // fails since its cast gives 2.
            if (!(d >= std::numeric_limits<int32_t>::min() && d <= std::numeric_limits<int32_t>::max()) ||
                d != static_cast<double>(static_cast<int32_t>(d)))
                return false;
            sortie.push_back(static_cast<int32_t>(d));
            return true;
        }
        return false;
    };
    if (!valeur.is_array())
        return lisUn(valeur);
    for (nlohmann::json const &v : valeur)
        if (!lisUn(v))
            return false;
    return true;
}

nlohmann::ordered_json EnJson(std::vector<UniChaine> const &textes)
{
    if (textes.empty())
        return nullptr;
    nlohmann::ordered_json tableau = nlohmann::ordered_json::array();
    for (UniChaine const &t : textes)
        tableau.push_back(to_string(t));
    return tableau;
}

nlohmann::ordered_json EnJson(std::vector<int32_t> const &fleches)
{
    if (fleches.empty())
        return nullptr;
    nlohmann::ordered_json tableau = nlohmann::ordered_json::array();
    for (int32_t const f : fleches)
        tableau.push_back(f);
    return tableau;
}

} // namespace

std::string StockageHistoriqueNavigation::Serialise(Contenu const &c)
{
    // The ordered type keeps insertion order; the plain json type would sort the members by name.
    nlohmann::ordered_json objet = nlohmann::ordered_json::object();
    objet[kMembres[0]] = EnJson(c.historiqueDictionnaires);
    objet[kMembres[1]] = EnJson(c.flechesDictionnaires);
    objet[kMembres[2]] = EnJson(c.historiqueGuides);
    objet[kMembres[3]] = EnJson(c.flechesGuides);
    // Bytes that are not UTF-8 become U+FFFD: one bad text must not stop
    // every later save.
    std::string texte = objet.dump(4, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    texte.push_back('\n');
    return texte;
}

bool StockageHistoriqueNavigation::Deserialise(std::string_view texte, Contenu &c)
{
    // Nesting is measured on the raw text, before a tree is built from it.
    if (PositionJSONTropProfond(texte, kProfondeurMax) != std::string_view::npos)
        return false;
    // The last argument turns exceptions off: malformed text, an empty one included, gives a
    // discarded value.
    nlohmann::json const racine = nlohmann::json::parse(texte.begin(), texte.end(), nullptr, false);
    if (racine.is_discarded())
        return false;
    // null, [] and {} all stand for no history and succeed without touching c; a non-empty array,
    // a string or a number is refused just below.
    if (racine.is_null() || (racine.is_array() && racine.empty()) || (racine.is_object() && racine.empty()))
        return true;
    if (!racine.is_object())
        return false;
    auto const membre = [&racine](char const *nom) -> nlohmann::json const & {
        // Static because a reference to it is returned; default-built, it is null, which both
        // readers take as an empty list.
        static nlohmann::json const absent;
        auto const it = racine.find(nom);
        return it == racine.end() ? absent : *it;
    };
    return LisTextes(membre(kMembres[0]), c.historiqueDictionnaires) &&
           LisFleches(membre(kMembres[1]), c.flechesDictionnaires) &&
           LisTextes(membre(kMembres[2]), c.historiqueGuides) && LisFleches(membre(kMembres[3]), c.flechesGuides);
}

