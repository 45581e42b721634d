// Reading the values of connector answers.

#include "libappcore/connector/ReponsesConnecteur_p.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include <nlohmann/json.hpp>

#include "libappcore/connector/CommandesJson.h"
#include "libappcore/connector/CommandesJson_p.h"

namespace appcore {

namespace {

// The answer's "_dib29", or null when the member is missing; an answer that is
// not an object raises the library's type_error 306, as its value() does.
nlohmann::json const *MembreValeur(nlohmann::json const &reponse)
{
    if (!reponse.is_object())
        (void)reponse.value(kMembreValeur, 0);
    auto const it = reponse.find(kMembreValeur);
    return it == reponse.end() ? nullptr : &*it;
}

} // namespace

std::string MembreEncode(UniChaine const &texte)
{
    return UniChaine::ConvertisseurUTF8DuFil().to_bytes(EncodeChainePourCommandeJson(texte).Texte());
}

bool LisBooleen(UniChaine const &reponse, bool defaut, bool sansReponse)
{
    if (reponse.EstVide())
        return sansReponse;
    nlohmann::json const j = LisReponse(reponse);
    return j.value(kMembreValeur, defaut);
}

int LisEntier(UniChaine const &reponse, int defaut, int sansReponse, bool booleens)
{
    if (reponse.EstVide())
        return sansReponse;
    nlohmann::json const j = LisReponse(reponse);
    nlohmann::json const *v = MembreValeur(j);
    if (v == nullptr)
        return defaut;
    constexpr int64_t kMin = std::numeric_limits<int>::min();
    constexpr int64_t kMax = std::numeric_limits<int>::max();
    if (v->is_number_unsigned()) {
        uint64_t const u = v->get<uint64_t>();
        return u <= static_cast<uint64_t>(kMax) ? static_cast<int>(u) : defaut;
    }
    if (v->is_number_integer()) {
        int64_t const i = v->get<int64_t>();
        return i >= kMin && i <= kMax ? static_cast<int>(i) : defaut;
    }
    if (v->is_number_float()) {
        double const d = std::trunc(v->get<double>());
        return std::isfinite(d) && d >= static_cast<double>(kMin) && d <= static_cast<double>(kMax)
                   ? static_cast<int>(d)
                   : defaut;
    }
    if (v->is_boolean() && booleens)
        return v->get<bool>() ? 1 : 0;
    // A text, a boolean where none is taken, an object, an array or null: the
    // library's own "type must be number, but is ...".
    if (v->is_boolean())
        throw nlohmann::json::type_error::create(302, "type must be number, but is boolean", v);
    return v->get<int>();
}

UniChaine LisTexte(UniChaine const &reponse)
{
    if (reponse.EstVide())
        return UniChaine();
    nlohmann::json const j = LisReponse(reponse);
    return UniChaine(j.value(kMembreValeur, std::string()), UniChaine::kCodageUTF8);
}

} // namespace appcore
