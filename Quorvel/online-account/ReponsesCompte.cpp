#include "Quorvel/online-account/ReponsesCompte.h"

#include <string>

#include <QString>

#include "Quorvel/online-account/JsonCompte.h"

std::optional<InfosSessionNuvaris> LisInfosSessionNuvaris(UniChaine const &texte)
{
    std::string const octets = QString(texte).toStdString();
    std::optional<nlohmann::json> const document = json_compte::Lis(octets);
    if (!document.has_value() || !document->is_object())
        return std::nullopt;
    InfosSessionNuvaris infos;
    if (auto const i = document->find("estRedacteur"); i != document->end()) {
        if (!i->is_boolean())
            return std::nullopt;
        infos.estRedacteur = i->get<bool>();
    }
    if (auto const i = document->find("identifiant"); i != document->end()) {
        std::optional<int32_t> const n = json_compte::EntierDe32Bits(*i);
        if (!n.has_value())
            return std::nullopt;
        infos.identifiant = UniChaine(QString::number(*n));
    }
    QString noms[2];
    char const *const membres[2] = {"prenom", "nom"};
    for (int k = 0; k < 2; ++k) {
        auto const i = document->find(membres[k]);
        if (i == document->end())
            continue;
        if (!i->is_string())
            return std::nullopt;
        noms[k] = QString::fromStdString(i->get<std::string>());
    }
    if (!noms[0].isEmpty() || !noms[1].isEmpty())
        infos.nomAffiche = UniChaine(noms[0] + u' ' + noms[1]);
    return infos;
}
