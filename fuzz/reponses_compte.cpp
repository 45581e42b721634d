// The readers of the account web service's answers and of the stored session
// information, from any bytes.
//
// Properties: no reader throws or reads out of bounds; a reader gives a record
// only for a text that parses as one strict JSON value; the error details
// hold exactly the service's code (decimal digits, an optional minus sign) and
// its message; a session's identifier is decimal digits.

#include <cstdlib>
#include <string>

#include <QString>

#include <nlohmann/json.hpp>

#include "Quorvel/online-account/JsonCompte.h"
#include "Quorvel/online-account/ReponsesCompte.h"
#include "fuzz/GraineFuzz.h"

namespace {

bool EstDecimal(QString const &texte)
{
    if (texte.isEmpty())
        return false;
    for (qsizetype i = 0; i < texte.size(); ++i)
        if (!(texte[i].isDigit() || (i == 0 && texte[i] == u'-' && texte.size() > 1)))
            return false;
    return true;
}

} // namespace

fuzz::Graines fuzz::FaisGraines()
{
    using Json = nlohmann::json;
    auto resultat = [](Json valeur) { return Json{{"resultat", std::move(valeur)}}.dump(); };
    return {resultat({{"nom", "Roy"}, {"prenom", "Anne"}, {"courriel", "a@r.essai"}, {"jeton", "j+1"}}),
            resultat({{"nom", "R"}, {"prenom", "A"}, {"courriel", nullptr}, {"organisation", {{"nom", "O"}}}}),
            resultat({{"codesConsommables", {{"nimbal", "code-1"}, {"reformulation", "code-2"}}}}),
            resultat({{"codesConsommables", Json::array({"a", "b"})}}),
            resultat({{"liste", Json::array({{{"cle", "k"}, {"nom", "N"}, {"url", "u"}, {"icone", "iV-B_Rw=="}}})}}),
            resultat({{"typeConnexion", "saml"}}),
            resultat({{"jeton", "neuf"}}),
            Json{{"code", 128.9}, {"message", "Jeton expiré"}}.dump(),
            Json{{"estRedacteur", true}, {"identifiant", 42}, {"prenom", "Anne"}, {"nom", "Roy"}}.dump(),
            "null"};
}

extern "C" int LLVMFuzzerTestOneInput(uint8_t const *donnees, size_t taille)
{
    std::string const octets(reinterpret_cast<char const *>(donnees), taille);
    UniChaine const corps(QString::fromUtf8(octets.data(), static_cast<qsizetype>(octets.size())));
    bool const analysable = json_compte::Lis(QString(corps).toStdString()).has_value();

    bool donne = false;
    donne |= LisResultatAuthentification(corps).has_value();
    donne |= LisInfosCompteBrenmar(corps).has_value();
    donne |= LisJetonsConsommables(corps).has_value();
    donne |= LisServicesExternes(corps).has_value();
    donne |= LisTypeAuthentification(corps).has_value();
    donne |= LisJetonRenouvele(corps).has_value();
    if (std::optional<DErreur::Details> const details = LisDetailsErreur(corps)) {
        donne = true;
        if (details->size() != 2 || !details->count(eCleErreurSousJacente) || !details->count(eCleMessage))
            std::abort();
        if (!EstDecimal(QString(std::get<UniChaine>(details->at(eCleErreurSousJacente)))))
            std::abort();
    }
    if (std::optional<InfosSessionNuvaris> const session = LisInfosSessionNuvaris(corps)) {
        donne = true;
        if (!session->identifiant.EstVide() && !EstDecimal(QString(session->identifiant)))
            std::abort();
    }
    if (donne && !analysable)
        std::abort();
    return 0;
}
