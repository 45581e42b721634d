// The members the connector links read of their requests and answers.

#include "libappcore/connector/LiensConnecteur_p.h"

#include <exception>

#include <QJsonArray>
#include <QJsonDocument>

#include <nlohmann/json.hpp>

#include "libappcore/connector/CommandesJson_p.h"
#include "libappcore/connector/ReponsesConnecteur_p.h"
#include "libcorekit/platform/CanalLocal.h"
#include "libcorekit/platform/CanalTrames.h"

namespace appcore::liens {

namespace {

// A request's value: one JSON value, which must be an object for its members to
// be read (value() raises type_error 306 on anything else, as the Parts' readers
// do).
nlohmann::json LisRequeteLiens(std::string_view utf8)
{
    nlohmann::json j = LisJsonStrict(utf8);
    if (!j.is_object())
        (void)j.value(kMembrePrendFocus, false);
    return j;
}

} // namespace

MembresRequeteAgent LisMembresRequeteAgent(std::string_view utf8, bool prendFocusParDefaut)
{
    nlohmann::json const j = LisRequeteLiens(utf8);
    MembresRequeteAgent m;
    m.prendFocus = j.value(kMembrePrendFocus, prendFocusParDefaut);
    m.verifieConnexion = j.value(kMembreVerifieConnexion, true);
    return m;
}

MembresRequeteBureau LisMembresRequeteBureau(std::string_view utf8)
{
    nlohmann::json const j = LisRequeteLiens(utf8);
    MembresRequeteBureau m;
    m.lanceApplication = j.value("LanceApplication", true);
    m.prendFocus = j.value(kMembrePrendFocus, true);
    m.message = j.value(kMembreMessage, std::string());
    if (m.message == "LanceOutil")
        m.moduleQuorvel = j.value("moduleQuorvel", int64_t{0});
    return m;
}

bool LisReponseLanceOutil(UniChaine const &reponse)
{
    return LisBooleen(reponse, false, false);
}

UniChaine LisReponseTexte(UniChaine const &reponse)
{
    return LisTexte(reponse);
}

bool LisReponseEstCachay(UniChaine const &reponse) noexcept
{
    try {
        return LisBooleen(reponse, false, false);
    } catch (std::exception const &) {
        // Not JSON, not an object, another type, or a text that is not UTF-16.
        return false;
    }
}

std::size_t TailleMaxRequete()
{
    return canal::kTailleMaxTrame;
}

void VerifieTailleRequete(UniChaine const &requete)
{
    if (UniChaine::ConvertisseurUTF8::TailleUTF8(requete.Texte()) > TailleMaxRequete())
        throw canal::ErreurAutomatisation(canal::codes::kArgumentInvalide,
                                          QStringLiteral("Requête trop longue (%1 octets au plus)").arg(TailleMaxRequete()));
}

UniChaine TexteReponseAppel(QJsonValue const &valeur)
{
    if (valeur.isString())
        return UniChaine(valeur.toString());
    if (valeur.isNull() || valeur.isUndefined())
        return UniChaine();
    QByteArray const texte = QJsonDocument(QJsonArray{valeur}).toJson(QJsonDocument::Compact);
    // Without the enveloping brackets.
    return UniChaine(QString::fromUtf8(texte.mid(1, texte.size() - 2)));
}

} // namespace appcore::liens
