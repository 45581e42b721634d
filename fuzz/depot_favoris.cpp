// The dictionaries window's reader of a favourite dropped onto it
// ("application/favorisDictionnaires"): any bytes. Nothing may throw; at most
// one favourite is built from a payload; a payload past the cap is refused
// whole, whatever it begins with; and what is taken is the first favourite's
// own object, which makes a favourite of a known kind or none.

#include <optional>
#include <string>

#include "Quorvel/favourites-model/Favori.h"
#include "Quorvel/library-window/DepotFavoris.h"
#include "fuzz/FavorisFuzz.h"
#include "fuzz/GraineFuzz.h"

namespace {

void Verifie(bool condition)
{
    if (!condition)
        __builtin_trap();
}

} // namespace

fuzz::Graines fuzz::FaisGraines()
{
    // What the favourites window drags: one favourite's object or the array of
    // the selected ones, written by the items themselves.
    auto mot = std::make_shared<MotFavori>(nullptr);
    mot->type = kFavoriMot;
    mot->langue = eLangue::Francais;
    mot->idMot = UniChaine(u"m:maison");
    mot->graphie = UniChaine(u"maison");
    mot->ouvrage = 17;
    FavoriPtr const article = std::make_shared<ArticleFavori>(nullptr, eLangue::Anglais, 7, UniChaine(u"Commas"),
                                                              UniChaine(u"Punctuation guide"));
    nlohmann::json tableau = nlohmann::json::array();
    tableau.push_back(mot->DonneJson());
    tableau.push_back(article->DonneJson());
    return {
        json_favoris::Ecris(mot->DonneJson()).toStdString(),
        json_favoris::Ecris(tableau).toStdString(),
        R"({"liste":{"typeFavori":3,"langue":2,"noArticle":7,"titre":"t"}})",
        R"([{"typeFavori":"x"}])",
        "[[[[[[[[[[",
    };
}

extern "C" int LLVMFuzzerTestOneInput(uint8_t const *donnees, std::size_t taille)
{
    std::string_view const octets(reinterpret_cast<char const *>(donnees), taille);
    std::optional<nlohmann::json> const valeur = DepotFavoris::Lis(octets);
    if (valeur) {
        Verifie(taille <= static_cast<std::size_t>(DepotFavoris::kMaxOctets));
        Verifie(valeur->is_object() && valeur->contains("typeFavori"));
        // One object makes one favourite at most, whatever the payload held.
        FavoriPtr const favori = CreeFavoriDepuisJson(nullptr, *valeur);
        if (favori)
            (void)favori->DonneLibelle();
    }
    // The same bytes past the cap are never parsed.
    std::string long_(octets);
    long_.resize(static_cast<std::size_t>(DepotFavoris::kMaxOctets) + 1, ' ');
    Verifie(!DepotFavoris::Lis(long_).has_value());
    return 0;
}
