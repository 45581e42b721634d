/*
 * Translates between the program's structures and the JSON of the rephrasing service, in both
 * directions and without any state between calls. CorpsRequete writes the request; LisReponse
 * reads a successful answer, and ErreurReponse turns a failed one into a DErreur. Bodies over
 * kTailleMaxCorps are refused before any parsing, and member types are tested before their values
 * are read, so a malformed answer ends in an empty optional or an error code. ReduitInfosConnexion
 * and JetonTransportable stand apart and deal with connection data and tokens.
 */
#include "Quorvel/rephrasing/ReponsesReformulation.h"

#include <cmath>
#include <limits>

#include <QString>

#include <nlohmann/json.hpp>

#include "Quorvel/online-account/JsonCompte.h"

namespace reponses_reformulation {

namespace {

using Json = nlohmann::json;

// The array is taken by value and extended, so a call can continue the list made by another one.
// An interval from 3 to 7 becomes {"borneDebut":3,"borneFin":7}.
Json Intervalles(std::vector<IntervallePos> const &liste, Json tableau = Json::array())
{
    for (IntervallePos const &i : liste)
        tableau.push_back(Json{{"borneDebut", i.debut}, {"borneFin", i.fin}});
    return tableau;
}

// For the other types CorpsRequete leaves out detections and context even when they are filled in.
bool AgitSurDetections(eTypeReformulation type)
{
    switch (static_cast<int>(type)) {
    case 3: case 4: case 5: case 8: case 9:
        return true;
    default:
        return false;
    }
}

std::string Utf8(UniChaine const &texte) { return QString(texte).toStdString(); }

// A number's integer value for the count of parallel requests: truncated
// toward zero; absent when it is no positive 32-bit value.
std::optional<int> Compte(Json const &valeur)
{
    double d = 0;
    // The unsigned test comes first because is_number_integer is true for unsigned values as well.
    // Negative integers go through the second branch and fall to the d <= 0 test.
    if (valeur.is_number_unsigned()) {
        uint64_t const n = valeur.get<uint64_t>();
        if (n > static_cast<uint64_t>(std::numeric_limits<int>::max()))
            return std::nullopt;
        d = static_cast<double>(n);
    } else if (valeur.is_number_integer()) {
        d = static_cast<double>(valeur.get<int64_t>());
    } else {
        // 2.9 gives 2, while 0.5 gives 0 and is therefore absent. The range is checked before the
        // cast to int, which is undefined for a value that does not fit.
        d = std::trunc(valeur.get<double>());
        if (!std::isfinite(d))
            return std::nullopt;
    }
    if (d <= 0 || d > static_cast<double>(std::numeric_limits<int>::max()))
        return std::nullopt;
    return static_cast<int>(d);
}

// Gives nothing when there is no document or a known member has the wrong type, even if others
// were already read: a numeric statusCode discards everything, whereas "400" as a string is kept.
// JSON that is no object yields just the raw body.
std::optional<DErreur::Details> Details(Json const *document, std::string_view corps)
{
    if (document == nullptr || document->is_null())
        return std::nullopt;
    DErreur::Details details;
    if (!document->is_object()) {
        details[eCleJsonErreur] = UniChaine(QString::fromUtf8(corps.data(), static_cast<qsizetype>(corps.size())));
        return details;
    }
    auto const statusCode = document->find("statusCode");
    if (statusCode != document->end()) {
        if (!statusCode->is_string())
            return std::nullopt;
        details[eCleErreurSousJacente] = UniChaine(QString::fromStdString(statusCode->get<std::string>()));
    }
    auto const erreurs = document->find("erreurs");
    if (erreurs != document->end()) {
        if (!erreurs->is_string())
            return std::nullopt;
        details[eCleMessage] = UniChaine(QString::fromStdString(erreurs->get<std::string>()));
    }
    auto const ttl = document->find("ttl");
    if (ttl != document->end()) {
        // Unsigned first again, so that values above the int64_t range keep their digits. A
        // fractional ttl rejects the details.
        if (ttl->is_number_unsigned())
            details[eCleTtl] = UniChaine(QString::number(ttl->get<uint64_t>()));
        else if (ttl->is_number_integer())
            details[eCleTtl] = UniChaine(QString::number(ttl->get<int64_t>()));
        else
            return std::nullopt;
    }
    details[eCleJsonErreur] = UniChaine(QString::fromUtf8(corps.data(), static_cast<qsizetype>(corps.size())));
    return details;
}

DErreur Erreur(int64_t code, std::optional<DErreur::Details> details = std::nullopt)
{
    return DErreur(kDomaineServicesBrenmar, code, std::move(details));
}

} // namespace

std::string CorpsRequete(InformationPourRequete const &info)
{
    Json corps = Json::object();
    corps["texte"] = Utf8(info.texte);
    corps["type"] = static_cast<int>(info.type);
    if (AgitSurDetections(info.type)) {
        if (!info.detections.empty())
            corps["detections"] = Intervalles(info.detections);
        if (!info.contexte.EstVide())
            corps["contexte"] = Utf8(info.contexte);
    }
    // Both lists of words go into one array, the personal words first; the member is left out when
    // both are empty.
    Json const mots = Intervalles(info.motsNonReconnus, Intervalles(info.motsPerso));
    if (!mots.empty())
        corps["motsPerso"] = mots;
    // The object's members are kept sorted by name; a fault in a text is
    // replaced rather than thrown.
    return corps.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::optional<ReponseLue> LisReponse(std::string_view corps)
{
    if (static_cast<int64_t>(corps.size()) > kTailleMaxCorps)
        return std::nullopt;
    std::optional<Json> const document = json_compte::Lis(corps);
    if (!document || !document->is_object())
        return std::nullopt;
    auto const resultat = document->find("resultat");
    if (resultat == document->end() || !(resultat->is_array() || resultat->is_object()))
        return std::nullopt;
    ReponseLue lue;
    lue.propositions.reserve(resultat->size());
    // An object is accepted like an array: the loop then goes over its values and ignores the
    // keys. One bad element rejects the whole answer, not just itself.
    for (Json const &element : *resultat) {
        if (!element.is_object())
            return std::nullopt;
        auto const texte = element.find("text");
        auto const score = element.find("score");
        if (texte == element.end() || !texte->is_string() || score == element.end() || !score->is_number())
            return std::nullopt;
        double const valeur = score->get<double>();
        if (!std::isfinite(valeur))
            return std::nullopt;
        lue.propositions.emplace_back(T(UniChaine(QString::fromStdString(texte->get<std::string>()))), valeur);
    }
    auto const nb = document->find("nbRequetesParalleles");
    if (nb != document->end()) {
        // A count of the wrong type rejects the answer, but a number that Compte refuses, such as
        // 0, only leaves the count absent.
        if (!nb->is_number())
            return std::nullopt;
        lue.nbRequetesParalleles = Compte(*nb);
    }
    return lue;
}

// The returned codes are not HTTP statuses: HTTP 429 gives code 401 or 402, and HTTP 401 without
// details gives 501. The order of the tests matters, as each one assumes that the earlier ones did
// not apply.
DErreur ErreurReponse(EtatReponse const &etat)
{
    if (!etat.avecEtat)
        return Erreur(101);
    // A body beyond the cap is not read at all.
    bool const lisible = static_cast<int64_t>(etat.corps.size()) <= kTailleMaxCorps;
    std::optional<Json> document;
    if (lisible && !etat.corps.empty())
        document = json_compte::Lis(etat.corps);
    std::optional<DErreur::Details> details = Details(document ? &*document : nullptr, etat.corps);
    if (etat.statut == 429) {
        // Searched in the raw body, so the monthly quota is recognised even when the body is not
        // JSON.
        bool const mensuel = lisible && etat.corps.find("Monthly quota exceeded") != std::string_view::npos;
        return Erreur(mensuel ? 402 : 401, std::move(details));
    }
    QString const statut = QString::number(etat.statut);
    // Details from the body take precedence over the status, so 501 is returned only when there
    // are none.
    if (details) {
        (*details)[eCleHttpStatusCode] = UniChaine(statut);
        auto const sousJacente = details->find(eCleErreurSousJacente);
        if (sousJacente == details->end())
            return Erreur(500, std::move(details));
        bool lu = false;
        // " 400 " reads as 400. Any other number, or text that is no number, gives 500 with the
        // HTTP status as sole detail.
        int const code = QString(std::get<UniChaine>(sousJacente->second)).trimmed().toInt(&lu);
        if (lu && code == 400)
            return Erreur(400, std::move(details));
        if (lu && code == 500)
            return Erreur(500, std::move(details));
        return Erreur(500, DErreur::Details{{eCleHttpStatusCode, UniChaine(statut)}});
    }
    if (etat.statut == 401 || etat.statut == 403)
        return Erreur(501);
    if (etat.statut != 0)
        return Erreur(500);
    // Status 0 without details: the transport error decides between 100 and 500.
    if (!etat.erreurTransport)
        return Erreur(500, DErreur::Details{{eCleHttpStatusCode, UniChaine(u"0")}});
    return Erreur(100);
}

std::optional<std::string> ReduitInfosConnexion(std::string_view corps)
{
    if (static_cast<int64_t>(corps.size()) > kTailleMaxCorps)
        return std::nullopt;
    std::optional<Json> const document = json_compte::Lis(corps);
    if (!document || !document->is_object())
        return std::nullopt;
    Json reduit = Json::object();
    // The two members are copied whatever their type, and the rest is dropped:
    // {"idUtilisateur":"u1","nom":"x"} becomes {"idUtilisateur":"u1"}. With neither present there
    // is no result.
    for (char const *membre : {"idUtilisateur", "idOrganisation"}) {
        auto const i = document->find(membre);
        if (i != document->end())
            reduit[membre] = *i;
    }
    if (reduit.empty())
        return std::nullopt;
    return reduit.dump(-1, ' ', false, Json::error_handler_t::replace);
}

bool JetonTransportable(UniChaine const &jeton)
{
    QString const texte = jeton;
    if (texte.isEmpty())
        return false;
    for (QChar const c : texte) {
        char16_t const u = c.unicode();
        // Leaves printable ASCII without space, quote, backslash, comma and semicolon: "ab-12"
        // passes, "a b" does not. Surrogates lie above 0x7F, so testing unit by unit is enough.
        if (u <= 0x20 || u >= 0x7F || u == u'"' || u == u'\\' || u == u',' || u == u';')
            return false;
    }
    return true;
}

} // namespace reponses_reformulation
