// The bridge's rephrasing client's error category, journal lines and answer
// readers: apart from the transport so that the fuzz harness reaches them.

#include <cmath>

#include <QString>

#include <nlohmann/json.hpp>

#include "Quorvel/online-account/JsonCompte.h"
#include "Quorvel/simple-corrector/ClientServiceReformulation.h"

namespace reformulation {

namespace detail {

namespace {

// Gives the client's error numbers a name and a text for std::error_code. A number outside the
// enumeration is not refused: it falls to the default text.
class Categorie final : public std::error_category {
public:
    char const *name() const noexcept override { return "erreur_client_refomulation"; }
    std::string message(int valeur) const override
    {
        switch (static_cast<eErreurClientReformulation>(valeur)) {
        case eErreurClientReformulation::NonAuthentifie: return "(utilisateur doit être authentifié)";
        case eErreurClientReformulation::RecuperationReformulations: return "(récupération de reformulations a échoué)";
        case eErreurClientReformulation::JetonConsommable: return "(récupération du jeton consommable a échoué)";
        case eErreurClientReformulation::AuthentificationServices:
            return "(authentification aux services Brenmar a échoué)";
        case eErreurClientReformulation::AuthentificationReformulation:
            return "(authentification au service de reformulation a échoué)";
        case eErreurClientReformulation::CommunicationServices: return "(impossible de communiquer avec services brenmar)";
        case eErreurClientReformulation::CommunicationReformulation:
            return "(impossible de communiquer avec service reformulation)";
        default: return "(erreur indéterminée)";
        }
    }
};

} // namespace

std::error_category const &CategorieErreurReformulation()
{
    // Error codes compare their categories by address, so a single instance must serve them all.
    // The local static is built on the first call and lives to the end of the program.
    static Categorie const categorie;
    return categorie;
}

std::error_code FaisErreur(eErreurClientReformulation code)
{
    // An std::error_code tests as false when its value is 0, so an enumerator equal to 0 would
    // read as no error.
    return {static_cast<int>(code), CategorieErreurReformulation()};
}

std::string DecritErreur(char const *tag, std::error_code const &erreur)
{
    // For a tag "x" the line reads (x) (categorie: ..., erreur: ..., message: (...)), the inner
    // parentheses coming from the category's own texts. The tag must not be null, as it is
    // appended to a std::string.
    return std::string("(") + tag + ") (categorie: " + erreur.category().name() +
           ", erreur: " + std::to_string(erreur.value()) + ", message: " + erreur.message() + ")";
}

std::string DonneJetonCookie(std::vector<std::string> const &setCookies)
{
    for (std::string const &valeur : setCookies) {
        std::string_view paire(valeur);
        // Cuts off the cookie's attributes. Without a semicolon, find gives npos and substr keeps
        // the whole text.
        paire = paire.substr(0, paire.find(';'));
        // The first equals sign parts name from value, so a value may itself contain others. In
        // __Secure-jeton="abc"; Path=/ it stands at index 14 and the result is abc.
        std::size_t const egal = paire.find('=');
        if (egal == std::string_view::npos)
            continue;
        auto rogne = [](std::string_view t) {
            while (!t.empty() && (t.front() == ' ' || t.front() == '\t'))
                t.remove_prefix(1);
            while (!t.empty() && (t.back() == ' ' || t.back() == '\t'))
                t.remove_suffix(1);
            return t;
        };
        if (rogne(paire.substr(0, egal)) != "__Secure-jeton")
            continue;
        std::string_view jeton = rogne(paire.substr(egal + 1));
        // The length test comes first because front and back need a non-empty view, and because a
        // lone quote would otherwise count as both ends of a pair.
        if (jeton.size() >= 2 && jeton.front() == '"' && jeton.back() == '"')
            jeton = jeton.substr(1, jeton.size() - 2);
        return std::string(jeton);
    }
    // An empty result stands for both a missing cookie and one whose value is empty.
    return {};
}

correcteur::async::Reformulations LisReformulations(std::string_view corps)
{
    correcteur::async::Reformulations liste;
    std::optional<nlohmann::json> const document = json_compte::Lis(corps);
    if (!document || !document->is_object())
        return liste;
    auto const resultat = document->find("resultat");
    if (resultat == document->end() || !(resultat->is_array() || resultat->is_object()))
        return liste;
    // Iterating over a JSON object visits its values, so the keys play no part when the result is
    // an object.
    for (nlohmann::json const &element : *resultat) {
        if (!element.is_object())
            continue;
        auto const texte = element.find("text");
        auto const score = element.find("score");
        // An element lacking either member is skipped, while one with a member of the wrong type
        // ends the reading below. What was read before is kept in both cases.
        if (texte == element.end() || score == element.end())
            continue;
        if (!texte->is_string() || !score->is_number() || !std::isfinite(score->get<double>()))
            break;
        liste.emplace_back(T(UniChaine(QString::fromStdString(texte->get<std::string>()))), score->get<double>());
    }
    return liste;
}

namespace {

// The object, when its "code" is absent or 200.
std::optional<nlohmann::json> ObjetReussi(std::string_view corps)
{
    std::optional<nlohmann::json> document = json_compte::Lis(corps);
    if (!document || !document->is_object())
        return std::nullopt;
    auto const code = document->find("code");
    // The code must be an integer: 200 passes, while 200.0 or "200" makes the whole answer count
    // as failed.
    if (code != document->end() && (!code->is_number_integer() || code->get<int64_t>() != 200))
        return std::nullopt;
    return document;
}

std::optional<std::string> Chaine(nlohmann::json const &document, std::initializer_list<char const *> chemin)
{
    nlohmann::json const *courant = &document;
    for (char const *membre : chemin) {
        if (!courant->is_object())
            return std::nullopt;
        auto const i = courant->find(membre);
        if (i == courant->end())
            return std::nullopt;
        // The pointer refers into the caller's document, so no subtree is copied on the way down.
        // Only the final string is copied, which lets the callers' local documents die on return.
        courant = &*i;
    }
    if (!courant->is_string())
        return std::nullopt;
    return courant->get<std::string>();
}

} // namespace

// Reports whatever code the answer holds, success or not. An absent code yields nothing here,
// whereas ObjetReussi takes its absence as success.
std::optional<int> LisCodeReponse(std::string_view corps)
{
    std::optional<nlohmann::json> const document = json_compte::Lis(corps);
    if (!document || !document->is_object())
        return std::nullopt;
    auto const code = document->find("code");
    if (code == document->end())
        return std::nullopt;
    std::optional<int32_t> const valeur = code->is_number_integer() ? json_compte::EntierDe32Bits(*code) : std::nullopt;
    if (!valeur)
        return std::nullopt;
    return *valeur;
}

std::optional<std::string> LisJetonConsommable(std::string_view corps)
{
    std::optional<nlohmann::json> const document = ObjetReussi(corps);
    // Any missing step of the path, or a last value that is not a string, gives nothing, just as a
    // failed answer does.
    return document ? Chaine(*document, {"resultat", "codesConsommables", "reformulation"}) : std::nullopt;
}

std::optional<std::string> LisJetonRenouvele(std::string_view corps)
{
    std::optional<nlohmann::json> const document = ObjetReussi(corps);
    return document ? Chaine(*document, {"resultat", "jeton"}) : std::nullopt;
}

} // namespace detail

} // namespace reformulation
