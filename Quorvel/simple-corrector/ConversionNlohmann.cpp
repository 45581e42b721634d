/*
 * Copies a RapidJSON tree into nlohmann-json by recursion: each call fills the slot its caller
 * hands it, so children are built in place inside their parent. A string value that is not valid
 * UTF-8 makes its call return false. Every enclosing level passes that on at once, and the public
 * function then drops the partly built tree.
 */
#include "Quorvel/simple-corrector/ConversionNlohmann.h"

#include <nlohmann/json.hpp>

namespace correcteur::simple::json {

namespace {

bool Convertit(Valeur const &v, nlohmann::json &sortie)
{
    switch (v.GetType()) {
    case rapidjson::kNullType: sortie = nullptr; return true;
    case rapidjson::kFalseType: sortie = false; return true;
    case rapidjson::kTrueType: sortie = true; return true;
    case rapidjson::kStringType: {
        std::string_view const s(v.GetString(), v.GetStringLength());
        if (!EstUTF8Valide(s))
            return false;
        sortie = std::string(s);
        return true;
    }
    case rapidjson::kNumberType:
        // RapidJSON reports a small integer such as 5 as both signed and unsigned, and it is
        // stored signed. Only values above the signed 64-bit maximum, such as 9223372036854775808,
        // take the unsigned branch.
        if (v.IsUint64() && !v.IsInt64())
            sortie = v.GetUint64();
        else if (v.IsInt64())
            sortie = v.GetInt64();
        else
            sortie = v.GetDouble();
        return true;
    case rapidjson::kArrayType: {
        sortie = nlohmann::json::array();
        auto &tableau = sortie.get_ref<nlohmann::json::array_t &>();
        tableau.reserve(v.Size());
        for (Valeur const &e : v.GetArray()) {
            tableau.emplace_back();
            if (!Convertit(e, tableau.back()))
                return false;
        }
        return true;
    }
    case rapidjson::kObjectType: {
        sortie = nlohmann::json::object();
        auto &objet = sortie.get_ref<nlohmann::json::object_t &>();
        for (auto const &m : v.GetObject()) {
            // The first occurrence of a repeated key counts, as for the readers.
            auto const [position, nouvelle] =
                objet.emplace(std::string(m.name.GetString(), m.name.GetStringLength()), nullptr);
            // {"a":1,"a":2} keeps 1: the second emplace inserts nothing, and its value is not even
            // converted.
            if (nouvelle && !Convertit(m.value, position->second))
                return false;
        }
        return true;
    }
    }
    return false;
}

} // namespace

nlohmann::json VersNlohmann(Valeur const &valeur)
{
    nlohmann::json sortie;
    // A JSON null converts to null as well, so the result alone does not tell it from a refusal.
    if (!Convertit(valeur, sortie))
        return nullptr;
    return sortie;
}

} // namespace correcteur::simple::json
