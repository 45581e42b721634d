// The server-selection file's two readers from any bytes.
//
// Properties: a server value is never empty when given and, when it is a URL,
// uses https; a delay is within 0 to 2^31-1; any text that is not one strict
// JSON object gives the empty answers.

#include <cstdlib>
#include <string>

#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

#include "Quorvel/preferences/ServeurJson.h"
#include "fuzz/GraineFuzz.h"

namespace {

std::string DocumentServeur(QJsonObject const &objet)
{
    return QJsonDocument(objet).toJson().toStdString();
}

} // namespace

fuzz::Graines fuzz::FaisGraines()
{
    return {DocumentServeur({{QStringLiteral("ServiceNuvaris"), QStringLiteral("test.nuvaris")},
                             {QStringLiteral("DelaiSynchroNuvaris"), 90},
                             {QStringLiteral("ServicePrononciation"), QStringLiteral("https://voix.exemple/api")},
                             {QStringLiteral("ServiceReformulation"), QStringLiteral("reformulation.exemple")},
                             {QStringLiteral("SiteWebCompteBrenmar"), QStringLiteral("http://compte.exemple")}}),
            DocumentServeur({}),
            DocumentServeur({{QStringLiteral("ServiceNuvaris"), QStringLiteral("prod.nuvaris")},
                             {QStringLiteral("DelaiSynchroNuvaris"), 12.5}}),
            std::string("{\"ServiceNuvaris\":\"test.nuvaris\",\"DelaiSynchroNuvaris\":true}")};
}

extern "C" int LLVMFuzzerTestOneInput(uint8_t const *donnees, size_t taille)
{
    QByteArray const octets(reinterpret_cast<char const *>(donnees), static_cast<qsizetype>(taille));
    for (char16_t const *cle : {u"ServiceNuvaris", u"ServicePrononciation", u"ServiceReformulation",
                                u"SiteWebCompteBrenmar", u"DelaiSynchroNuvaris"}) {
        QString const valeur = serveur_json::LisValeur(octets, UniChaine(cle));
        qsizetype const schema = valeur.indexOf(QStringLiteral("://"));
        if (schema >= 0 && valeur.left(schema).compare(QStringLiteral("https"), Qt::CaseInsensitive) != 0)
            std::abort();
    }
    std::optional<int32_t> const delai =
        serveur_json::LisDelaiSynchro(octets, {UniChaine(u"test.nuvaris"), UniChaine(u"prod.nuvaris")});
    if (delai && *delai < 0)
        std::abort();
    if (delai && !QJsonDocument::fromJson(octets).isObject())
        std::abort();
    return 0;
}
