/*
 * Parses JSON text through a reader that can refuse it midway, and narrows JSON numbers to 32
 * bits. Lis runs the library's SAX parser, which calls Constructeur at each opening, key and
 * closing; a handler that returns false stops the parse, and Lis then drops the partly built
 * value. EntierDe32Bits works on a value already parsed.
 */
#include "Quorvel/online-account/JsonCompte.h"

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "libcorekit/markup/DocumentJSON.h"

namespace json_compte {

namespace {

// The document builder with the two rules added: no member twice in one
// object, no nesting past the cap. A SAX reader rather than the parse
// callback, which scans the parent container again at every closing and so
// takes quadratic time on a long array of objects.
class Constructeur : public nlohmann::detail::json_sax_dom_parser<nlohmann::json> {
    using Base = nlohmann::detail::json_sax_dom_parser<nlohmann::json>;

public:
    // With false, the base records a syntax error instead of throwing it, which is why Lis also
    // asks is_errored().
    explicit Constructeur(nlohmann::json &racine) : Base(racine, false) {}

    bool start_object(std::size_t n)
    {
        if (!Ouvre())
            return false;
        cles.emplace_back();
        return Base::start_object(n);
    }
    bool end_object()
    {
        --profondeur;
        if (!cles.empty())
            cles.pop_back();
        return Base::end_object();
    }
    bool start_array(std::size_t n) { return Ouvre() && Base::start_array(n); }
    bool end_array()
    {
        --profondeur;
        return Base::end_array();
    }
    bool key(std::string &cle)
    {
        // Arrays push no set, so back() belongs to the innermost open object: {"a":[{"a":1}]}
        // passes, {"a":1,"a":2} stops at the second key.
        if (!cles.empty() && !cles.back().insert(cle).second)
            return false;
        return Base::key(cle);
    }

private:
    bool Ouvre() { return ++profondeur <= DocumentJSON::kProfondeurMax; }

    unsigned profondeur = 0;
    std::vector<std::set<std::string>> cles;
};

} // namespace

std::optional<nlohmann::json> Lis(std::string_view octets)
{
    // The library's lexer would skip a leading mark, so it has to be refused before the parse.
    if (octets.size() >= 3 && octets.substr(0, 3) == "\xEF\xBB\xBF")
        return std::nullopt;
    try {
        nlohmann::json valeur;
        Constructeur constructeur(valeur);
        bool const lu = nlohmann::json::sax_parse(octets.begin(), octets.end(), &constructeur,
                                                  nlohmann::json::input_format_t::json, true, false);
        if (!lu || constructeur.is_errored())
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
        // The parser stores non-negative integers as unsigned; one above INT64_MAX would turn
        // negative if read as int64_t and could then pass the range test.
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
        // Truncation comes before the range test, so 2147483647.5 gives 2147483647 and -2.9 gives
        // -2, while 2147483648.0 gives none.
        double const d = std::trunc(valeur.get<double>());
        if (!std::isfinite(d) || d < static_cast<double>(INT32_MIN) || d > static_cast<double>(INT32_MAX))
            return std::nullopt;
        return static_cast<int32_t>(d);
    }
    return std::nullopt;
}

} // namespace json_compte
