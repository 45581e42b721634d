// The readers of the encyclopedia service's answers (the open search that
// finds a word's article, the language links that find the other edition's
// title), from any bytes.
//
// Properties: no reader throws or reads out of bounds; an address found is an
// https address of the asked host; a title is given only for a text that
// parses as one strict JSON value.

#include <cstdlib>
#include <string>

#include <QByteArray>
#include <QString>

#include <nlohmann/json.hpp>

#include "Quorvel/dictionaries/ReponsesEncyclopedie.h"
#include "fuzz/GraineFuzz.h"

fuzz::Graines fuzz::FaisGraines()
{
    using Json = nlohmann::json;
    return {Json::array({"maison", {"Maison"}, {""}, {"https://fr.test/wiki/Maison"}}).dump(),
            Json::array({"a", Json::array(), Json::array(), {"https://fr.test/wiki/Caf\u00e9_(x)"}}).dump(),
            Json::array({"vide", Json::array(), Json::array(), Json::array()}).dump(),
            Json{{"query", {{"pages", {{"1", {{"langlinks", {{{"lang", "fr"}, {"*", "Chat"}}}}}}}}}}}.dump(),
            Json{{"query", {{"pages", {{"1", {{"langlinks", {{{"lang", "de"}, {"*", "K"}}, {{"lang", "en"}, {"*", "Cat"}}}}}}}}}}}.dump(),
            "null"};
}

extern "C" int LLVMFuzzerTestOneInput(uint8_t const *donnees, size_t taille)
{
    QByteArray const octets(reinterpret_cast<char const *>(donnees), static_cast<qsizetype>(taille));
    UniChaine const hote(u"fr.test");
    UniChaine const adresse = encyclopedie::LisReponseRechercheOuverte(octets, hote);
    if (!adresse.EstVide() && !encyclopedie::EstAdresseDesHotes(adresse, {hote}))
        std::abort();
    for (char const *code : {"fr", "en"}) {
        UniChaine const titre = encyclopedie::LisReponseLiensLangues(octets, QString::fromLatin1(code));
        if (!titre.EstVide() && !nlohmann::json::accept(octets.begin(), octets.end()))
            std::abort();
    }
    return 0;
}
