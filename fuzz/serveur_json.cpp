// The server-selection file's readers from any bytes.
//
// Properties: a server value, or a member of an object value, is never empty
// when given and, when it is a URL, uses https; a member comes only from an
// object; a delay is within 0 to 2^31-1; any text that is not one strict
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
    // Between them the seeds hold bare names, https and http addresses, a delay written as an
    // integer, a fraction and a boolean, an empty object, and a nested object for the member
    // reader.
    return {DocumentServeur({{QStringLiteral("ServiceNuvaris"), QStringLiteral("test.nuvaris")},
                             {QStringLiteral("DelaiSynchroNuvaris"), 90},
                             {QStringLiteral("ServicePrononciation"), QStringLiteral("https://voix.exemple/api")},
                             {QStringLiteral("ServiceReformulation"), QStringLiteral("reformulation.exemple")},
                             {QStringLiteral("SiteWebCompteBrenmar"), QStringLiteral("http://compte.exemple")}}),
            DocumentServeur({}),
            DocumentServeur({{QStringLiteral("ServiceNuvaris"), QStringLiteral("prod.nuvaris")},
                             {QStringLiteral("DelaiSynchroNuvaris"), 12.5}}),
            std::string("{\"ServiceNuvaris\":\"test.nuvaris\",\"DelaiSynchroNuvaris\":true}"),
            DocumentServeur({{QStringLiteral("Encyclopedie"),
                              QJsonObject{{QStringLiteral("fr"), QStringLiteral("fr.essai")},
                                          {QStringLiteral("en"), QStringLiteral("https://en.essai")},
                                          {QStringLiteral("complements"), QStringLiteral("http://c.essai")}}}})};
}

extern "C" int LLVMFuzzerTestOneInput(uint8_t const *donnees, size_t taille)
{
    QByteArray const octets(reinterpret_cast<char const *>(donnees), static_cast<qsizetype>(taille));
    // The delay's key is asked for as well, although the seeds give it a number or a boolean:
    // whatever text comes back must pass the same test.
    for (char16_t const *cle : {u"ServiceNuvaris", u"ServicePrononciation", u"ServiceReformulation",
                                u"SiteWebCompteBrenmar", u"DelaiSynchroNuvaris"}) {
        QString const valeur = serveur_json::LisValeur(octets, UniChaine(cle));
        qsizetype const schema = valeur.indexOf(QStringLiteral("://"));
        if (schema >= 0 && valeur.left(schema).compare(QStringLiteral("https"), Qt::CaseInsensitive) != 0)
            std::abort();
    }
    // No seed has a "medias" member, so an absent one is asked for too.
    for (char16_t const *membre : {u"fr", u"en", u"medias", u"complements"}) {
        QString const valeur = serveur_json::LisMembreObjet(octets, UniChaine(u"Encyclopedie"), UniChaine(membre));
        qsizetype const schema = valeur.indexOf(QStringLiteral("://"));
        if (schema >= 0 && valeur.left(schema).compare(QStringLiteral("https"), Qt::CaseInsensitive) != 0)
            std::abort();
        // Qt parses the bytes again as a second opinion. Broken text gives a null document, whose
        // object is empty and whose missing value is not an object, so this one expression covers
        // bad text, an absent key and a value of another type.
        if (!valeur.isEmpty() && !QJsonDocument::fromJson(octets).object().value(QStringLiteral("Encyclopedie")).isObject())
            std::abort();
    }
    // No delay is an accepted answer, so the checks below apply to a given one.
    std::optional<int32_t> const delai =
        serveur_json::LisDelaiSynchro(octets, {UniChaine(u"test.nuvaris"), UniChaine(u"prod.nuvaris")});
    // The upper bound needs no test, since int32_t cannot hold more than 2^31-1.
    if (delai && *delai < 0)
        std::abort();
    // isObject is false for an array as well as for text that does not parse.
    if (delai && !QJsonDocument::fromJson(octets).isObject())
        std::abort();
    return 0;
}
