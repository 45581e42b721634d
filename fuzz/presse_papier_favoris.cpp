// The favourites window's paste and drop payloads: any bytes through the
// reader of the clipboard's two family formats. Nothing may throw; every
// favourite read writes the same text through the file's writer as through
// its JSON object, and a word, search or article written and read again is
// equal to itself.

#include <optional>
#include <string>

#include <QByteArray>

#include "Quorvel/favourites-model/Favori.h"
#include "fuzz/FavorisFuzz.h"
#include "fuzz/GraineFuzz.h"

namespace {

// The payload of a copy: the compact array of the favourites' objects.
std::string Charge(std::vector<FavoriPtr> const &favoris)
{
    nlohmann::json valeur;
    for (FavoriPtr const &f : favoris)
        valeur.push_back(f->DonneJson());
    return json_favoris::Ecris(valeur).toStdString();
}

bool SeRelit(Favori const &f)
{
    if (f.type == kFavoriInconnu || f.type == kFavoriMulticritere)
        return true;
    QByteArray const texte = json_favoris::Ecris(f.DonneJson());
    std::optional<nlohmann::json> const relu = json_favoris::Lis(texte.toStdString());
    if (!relu)
        return false;
    FavoriPtr const copie = CreeFavoriDepuisJson(nullptr, *relu);
    return copie && copie->EstEgal(f) && json_favoris::Ecris(copie->DonneJson()) == texte;
}

} // namespace

fuzz::Graines fuzz::FaisGraines()
{
    auto mot = std::make_shared<MotFavori>(nullptr);
    mot->type = kFavoriMot;
    mot->langue = eLangue::Francais;
    mot->idMot = UniChaine(u"m:élève");
    mot->graphie = UniChaine(u"élève");
    mot->categCourte = UniChaine(u"n.");
    mot->ouvrage = 1;
    FavoriPtr const resultat =
        std::make_shared<ResultatFavori>(nullptr, UniChaine(u"mais?n"), kResultatFavoriAvecVariables, eLangue::Francais);
    FavoriPtr const article = std::make_shared<ArticleFavori>(nullptr, eLangue::Anglais, 7, UniChaine(u"Commas"),
                                                              UniChaine(u"Punctuation guide"));
    fuzz::Graines graines;
    graines.push_back(Charge({mot}));
    graines.push_back(Charge({mot, resultat}));
    graines.push_back(Charge({article}));
    graines.push_back(json_favoris::Ecris(mot->DonneJson()).toStdString());
    graines.push_back("null");
    graines.push_back("{}");
    graines.push_back(R"({"a":{"typeFavori":3,"langue":2,"noArticle":true,"titre":"t","ouvrage":"g"}})");
    return graines;
}

extern "C" int LLVMFuzzerTestOneInput(uint8_t const *donnees, std::size_t taille)
{
    QByteArray const octets(reinterpret_cast<char const *>(donnees), static_cast<qsizetype>(taille));
    for (FavoriPtr const &f : LisFavorisPressePapier(nullptr, octets)) {
        if (!f)
            __builtin_trap();
        std::string ecrit;
        f->EcrisJson(ecrit);
        if (QByteArray::fromStdString(ecrit) != json_favoris::Ecris(f->DonneJson()))
            __builtin_trap();
        if (!SeRelit(*f))
            __builtin_trap();
        (void)f->DonneLibelle();
        (void)f->DonneDescription();
        (void)DonneHachageEgalite(*f);
    }
    return 0;
}
