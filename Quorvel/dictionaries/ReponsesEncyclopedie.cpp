/*
 * Takes an answer's raw bytes down to one checked string, or to an empty one as soon as a step
 * meets another shape than it needs. Lis bounds the size and the nesting and gives a JSON tree or
 * nothing. The two readers walk that tree and test each type before they use it, and the
 * open-search one passes its address through EstAdresseDesHotes before returning it.
 */
#include "Quorvel/dictionaries/ReponsesEncyclopedie.h"

#include <optional>
#include <string>

#include <QString>
#include <QUrl>

#include <nlohmann/json.hpp>

#include "libcorekit/markup/DocumentJSON.h"

namespace encyclopedie {
namespace {

// The document builder with the nesting cap of outside JSON.
class Constructeur : public nlohmann::detail::json_sax_dom_parser<nlohmann::json> {
    using Base = nlohmann::detail::json_sax_dom_parser<nlohmann::json>;

public:
    // The false keeps the base from throwing on bad JSON: it records the error, which is_errored
    // then reports.
    explicit Constructeur(nlohmann::json &racine) : Base(racine, false) {}
    // Objects and arrays share one counter, raised before the level opens; a false return ends the
    // parse. With a cap of 2, [[1]] would pass and [[[1]]] would stop at its third bracket.
    bool start_object(std::size_t n) { return ++profondeur <= DocumentJSON::kProfondeurMax && Base::start_object(n); }
    bool end_object()
    {
        --profondeur;
        return Base::end_object();
    }
    bool start_array(std::size_t n) { return ++profondeur <= DocumentJSON::kProfondeurMax && Base::start_array(n); }
    bool end_array()
    {
        --profondeur;
        return Base::end_array();
    }

private:
    unsigned profondeur = 0;
};

std::optional<nlohmann::json> Lis(QByteArray const &octets)
{
    if (octets.size() > kTailleMaxReponse)
        return std::nullopt;
    try {
        nlohmann::json valeur;
        Constructeur constructeur(valeur);
        // The parser is a template on the handler's type, so it calls the counting methods above
        // although they are not virtual. The true refuses text left after the value.
        bool const lu = nlohmann::json::sax_parse(octets.begin(), octets.end(), &constructeur,
                                                  nlohmann::json::input_format_t::json, true, false);
        if (!lu || constructeur.is_errored())
            return std::nullopt;
        return valeur;
    } catch (...) {
        return std::nullopt;
    }
}

} // namespace

bool EstAdresseDesHotes(UniChaine const &adresse, std::vector<UniChaine> const &hotes)
{
    QUrl const url(QString(adresse), QUrl::StrictMode);
    if (!url.isValid() || url.scheme() != QLatin1String("https") || url.host().isEmpty() || !url.userInfo().isEmpty())
        return false;
    QString autorite = url.host();
    // Qt gives -1 when the address writes no port. A written port joins the comparison: host:8443
    // matches a listed host:8443, not a listed host.
    if (url.port() != -1)
        autorite += QLatin1Char(':') + QString::number(url.port());
    for (UniChaine const &hote : hotes)
        if (!hote.EstVide() && autorite.compare(QString(hote), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

UniChaine LisReponseRechercheOuverte(QByteArray const &reponse, UniChaine const &hote)
{
    std::optional<nlohmann::json> const valeur = Lis(reponse);
    if (!valeur || !valeur->is_array() || valeur->empty())
        return {};
    nlohmann::json const &derniere = valeur->back();
    if (!derniere.is_array() || derniere.empty() || !derniere.front().is_string())
        return {};
    UniChaine const adresse(QString::fromStdString(derniere.front().get<std::string>()));
    return EstAdresseDesHotes(adresse, {hote}) ? adresse : UniChaine();
}

UniChaine LisReponseLiensLangues(QByteArray const &reponse, QString const &code)
{
    std::optional<nlohmann::json> const valeur = Lis(reponse);
    if (!valeur || !valeur->is_object())
        return {};
    auto const requete = valeur->find("query");
    if (requete == valeur->end() || !requete->is_object())
        return {};
    auto const pages = requete->find("pages");
    if (pages == requete->end() || !pages->is_object())
        return {};
    std::string const langue = code.toStdString();
    for (auto const &page : pages->items()) {
        if (!page.value().is_object())
            continue;
        auto const liens = page.value().find("langlinks");
        if (liens == page.value().end() || !liens->is_array())
            continue;
        for (nlohmann::json const &lien : *liens) {
            if (!lien.is_object())
                continue;
            auto const l = lien.find("lang");
            auto const titre = lien.find("*");
            // The code is compared exactly, case included. A link with the right code but no
            // string title is passed over and the search goes on, through the later pages too.
            if (l != lien.end() && l->is_string() && l->get<std::string>() == langue && titre != lien.end() &&
                titre->is_string())
                return UniChaine(QString::fromStdString(titre->get<std::string>()));
        }
    }
    return {};
}

} // namespace encyclopedie
