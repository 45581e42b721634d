/*
 * Turns JSON texts into typed records, all or nothing. The stored session information is read step
 * by step with early returns; the web service's answers go through the local template Lis, which
 * parses the body and hands the document to a lambda that fills the record. Those lambdas and
 * their helpers report trouble by throwing Malforme or Issue, and Lis catches everything, so the
 * helpers belong only inside such a lambda.
 */
#include "Quorvel/online-account/ReponsesCompte.h"

#include <string>

#include <QString>

#include "Quorvel/online-account/JsonCompte.h"
#include "libcorekit/platform/Journalisation.h"

namespace {
// The length is tested first, so an empty text never reaches texte[0].
bool CommenceParMarque(UniChaine const &texte) { return texte.Longueur() > 0 && texte[0] == u'\uFEFF'; }
} // namespace

// Absent members keep the defaults of the struct, but one present member of the wrong kind
// discards the whole record. Unlike the answer readers below, this one writes no journal line.
std::optional<InfosSessionNuvaris> LisInfosSessionNuvaris(UniChaine const &texte)
{
    if (CommenceParMarque(texte))
        return std::nullopt;
    std::optional<nlohmann::json> const document = json_compte::Lis(QString(texte).toStdString());
    if (!document.has_value() || !document->is_object())
        return std::nullopt;
    InfosSessionNuvaris infos;
    if (auto const i = document->find("estRedacteur"); i != document->end()) {
        if (!i->is_boolean())
            return std::nullopt;
        infos.estRedacteur = i->get<bool>();
    }
    if (auto const i = document->find("identifiant"); i != document->end()) {
        // The number is rewritten as plain decimal text: 42 and 42.9 both give "42", and true
        // gives "1".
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
        // A JSON null is not a string either, so "nom": null refuses the record, whereas leaving
        // "nom" out does not.
        if (!i->is_string())
            return std::nullopt;
        noms[k] = QString::fromStdString(i->get<std::string>());
    }
    // When both names are absent or empty the field stays empty instead of holding a lone space.
    if (!noms[0].isEmpty() || !noms[1].isEmpty())
        infos.nomAffiche = UniChaine(noms[0] + u' ' + noms[1]);
    return infos;
}

namespace {

using Json = nlohmann::json;

DJournalisation const kCategorieCompte(u"Compte brenmar");

// A member of another kind than stated, a required one absent: the reader
// gives nothing and writes its line.
struct Malforme {};

// How one reading ended before it gave a record.
enum class Issue { Rien, Malforme };

// Callers test is_string() first; on another kind get() throws the library's own type error.
UniChaine Texte(Json const &valeur) { return UniChaine(QString::fromStdString(valeur.get<std::string>())); }

// The reference points into the parsed document, which Lis keeps alive while the lambda runs. A
// member that is present but null is returned like another, so accepting or refusing null is left
// to the caller.
Json const &Requis(Json const &objet, char const *nom)
{
    if (!objet.is_object())
        throw Malforme{};
    auto const i = objet.find(nom);
    if (i == objet.end())
        throw Malforme{};
    return *i;
}

// nullptr means the member is absent; a JSON null comes back as a valid pointer to a null value.
Json const *Optionnel(Json const &objet, char const *nom)
{
    if (!objet.is_object())
        throw Malforme{};
    auto const i = objet.find(nom);
    return i == objet.end() ? nullptr : &*i;
}

// Null is refused here, but an empty string counts as present and is accepted.
UniChaine TexteRequis(Json const &objet, char const *nom)
{
    Json const &v = Requis(objet, nom);
    if (!v.is_string())
        throw Malforme{};
    return Texte(v);
}

// Absent: the default; present: a text (null too when nullable).
void TexteOptionnel(Json const &objet, char const *nom, UniChaine &champ, bool nullable)
{
    Json const *v = Optionnel(objet, nom);
    if (v == nullptr || (nullable && v->is_null()))
        return;
    if (!v->is_string())
        throw Malforme{};
    champ = Texte(*v);
}

// Parses the body and runs the reading; the journal line for a malformed
// body, none for the JSON null or when the reading asks for nothing.
template <typename Resultat, typename Lecture>
std::optional<Resultat> Lis(UniChaine const &corps, char const *ligne, Lecture lecture)
{
    // A byte-order mark is not JSON; Qt's conversions would drop it silently.
    std::optional<Json> const document =
        CommenceParMarque(corps) ? std::nullopt : json_compte::Lis(QString(corps).toStdString());
    // Null is a well-formed answer that says nothing, so it leaves before the reading, whose
    // helpers would throw on it and cause a journal line.
    if (document.has_value() && document->is_null())
        return std::nullopt;
    if (document.has_value()) {
        try {
            // The record reaches the caller only if the lambda returns; a throw halfway destroys
            // what it had filled so far.
            return lecture(*document);
        } catch (Issue) {
            // Issue::Rien comes from a reading that found the answer well formed but without the
            // thing asked for, hence no line.
            return std::nullopt;
        } catch (...) {
            // Malformed, or a value the JSON library refused to convert.
        }
    }
    // Both failures meet here: a text that did not parse, which skipped the reading, and a reading
    // that threw.
    Journalisation::AjouteEntree(kCategorieCompte, NiveauErreur, ligne);
    return std::nullopt;
}

// Unwraps the envelope shared by the successful answers. Only the outer object is checked:
// "resultat" itself may be null, a list or a text, and each reader settles what that means.
Json const &Resultat(Json const &document)
{
    if (!document.is_object())
        throw Malforme{};
    return Requis(document, "resultat");
}

} // namespace

// The last argument of TexteOptionnel is false for both optional members, so "societe" or "jeton"
// may be left out but a null there fails the whole answer. "nomUtilisateur" and "organisation" are
// not read here and keep their defaults.
std::optional<ResultatAuthentification> LisResultatAuthentification(UniChaine const &corps)
{
    return Lis<ResultatAuthentification>(corps, "Erreur désérialisation authentification", [](Json const &document) {
        Json const &resultat = Resultat(document);
        if (!resultat.is_object())
            throw Malforme{};
        ResultatAuthentification r;
        r.infos.nom = TexteRequis(resultat, "nom");
        r.infos.prenom = TexteRequis(resultat, "prenom");
        r.infos.courriel = TexteRequis(resultat, "courriel");
        TexteOptionnel(resultat, "societe", r.infos.societe, false);
        TexteOptionnel(resultat, "jeton", r.jeton, false);
        return r;
    });
}

std::optional<InfosCompteBrenmar> LisInfosCompteBrenmar(UniChaine const &corps)
{
    return Lis<InfosCompteBrenmar>(corps, "Erreur désérialisation infos compte brenmar", [](Json const &document) {
        Json const &resultat = Resultat(document);
        if (!resultat.is_object())
            throw Malforme{};
        InfosCompteBrenmar infos;
        infos.nom = TexteRequis(resultat, "nom");
        infos.prenom = TexteRequis(resultat, "prenom");
        // Looser than in the sign-in answer: the member must be there, but null is allowed and
        // leaves the address empty.
        Json const &courriel = Requis(resultat, "courriel");
        if (!courriel.is_null()) {
            if (!courriel.is_string())
                throw Malforme{};
            infos.courriel = Texte(courriel);
        }
        TexteOptionnel(resultat, "societe", infos.societe, false);
        TexteOptionnel(resultat, "nomUtilisateur", infos.nomUtilisateur, true);
        // An "organisation" that is null or otherwise not an object counts as absent. Once it is
        // an object, a "nom" that is not text is an error, and a missing "nom" leaves the optional
        // without a value.
        if (Json const *organisation = Optionnel(resultat, "organisation");
            organisation != nullptr && organisation->is_object()) {
            if (auto const nom = organisation->find("nom"); nom != organisation->end()) {
                if (!nom->is_string())
                    throw Malforme{};
                infos.organisation = Texte(*nom);
            }
        }
        return infos;
    });
}

std::optional<std::map<UniChaine, UniChaine>> LisJetonsConsommables(UniChaine const &corps)
{
    using Table = std::map<UniChaine, UniChaine>;
    return Lis<Table>(corps, "Erreur désérialisation jeton consommable", [](Json const &document) {
        Json const &codes = Requis(Resultat(document), "codesConsommables");
        if (codes.is_null())
            throw Issue::Rien;
        Table jetons;
        // Every code passes through here whatever the shape of the answer, so a single one that is
        // not text rejects the whole table.
        auto ajoute = [&jetons](UniChaine const &nom, Json const &valeur) {
            if (!valeur.is_string())
                throw Malforme{};
            jetons[nom] = Texte(valeur);
        };
        // Three shapes are taken: an object is keyed by its member names, an array by position,
        // and a single text by the empty name. So ["a","b"] gives "0" to "a" and "1" to "b", and
        // "a" alone gives "" to "a". An empty object or array gives an empty table, which differs
        // from the nothing given for null.
        if (codes.is_object()) {
            for (auto const &[nom, valeur] : codes.items())
                ajoute(UniChaine(QString::fromStdString(nom)), valeur);
        } else if (codes.is_array()) {
            for (std::size_t i = 0; i < codes.size(); ++i)
                ajoute(UniChaine(QString::number(i)), codes[i]);
        } else {
            ajoute(UniChaine(), codes);
        }
        return jetons;
    });
}

std::optional<std::vector<AuthentificationServiceExterne>> LisServicesExternes(UniChaine const &corps)
{
    using Liste = std::vector<AuthentificationServiceExterne>;
    return Lis<Liste>(corps, "Erreur désérialisation services externes", [](Json const &document) {
        Json const &liste = Requis(Resultat(document), "liste");
        Liste services;
        // Null here means no services, an empty list that is still a successful reading; a null
        // "codesConsommables" gives nothing instead.
        if (liste.is_null())
            return services;
        if (!liste.is_array() && !liste.is_object())
            throw Malforme{};
        // An object's members come in the byte order of their names.
        for (Json const &element : liste) {
            // One bad element loses the entire list, the elements already read included.
            if (!element.is_object())
                throw Malforme{};
            AuthentificationServiceExterne service;
            service.cle = TexteRequis(element, "cle");
            service.nom = TexteRequis(element, "nom");
            service.url = TexteRequis(element, "url");
            TexteOptionnel(element, "icone", service.icone, false);
            // The icon comes in the URL-safe alphabet; it is kept in the standard one.
            QString icone = service.icone;
            // For example "ab-_" becomes "ab+/"; an absent icon is an empty text and stays so.
            icone.replace(u'-', u'+').replace(u'_', u'/');
            service.icone = UniChaine(icone);
            services.push_back(std::move(service));
        }
        return services;
    });
}

// Separates three cases: no type given, which ends quietly; a type that is not text, which is
// journalled; and a text that is not recognised, which is a valid result, kAuthentificationAutre.
// The comparison is exact, so "SAML" in capitals falls in the last case.
std::optional<TypeAuthentification> LisTypeAuthentification(UniChaine const &corps)
{
    return Lis<TypeAuthentification>(corps, "Erreur désérialisation type authentification", [](Json const &document) {
        Json const &resultat = Resultat(document);
        if (!resultat.is_object())
            throw Issue::Rien;
        auto const type = resultat.find("typeConnexion");
        if (type == resultat.end())
            throw Issue::Rien;
        if (!type->is_string())
            throw Malforme{};
        std::string const texte = type->get<std::string>();
        if (texte == "standard")
            return kAuthentificationStandard;
        if (texte == "saml")
            return kAuthentificationSaml;
        return kAuthentificationAutre;
    });
}

std::optional<UniChaine> LisJetonRenouvele(UniChaine const &corps)
{
    return Lis<UniChaine>(corps, "Erreur désérialisation renouvellement jeton", [](Json const &document) {
        // A "resultat" that is not an object is caught by the check inside Requis, so it is
        // journalled like a missing token.
        return TexteRequis(Resultat(document), "jeton");
    });
}

std::optional<DErreur::Details> LisDetailsErreur(UniChaine const &corps)
{
    // An empty body is not valid JSON and would otherwise be journalled as malformed.
    if (corps.EstVide())
        return std::nullopt;
    return Lis<DErreur::Details>(corps, "Erreur désérialisation erreur", [](Json const &document) {
        if (!document.is_object())
            throw Malforme{};
        // Error bodies carry their members at the top level, so Resultat() is not used. A code of
        // 12.0 is accepted and stored as "12"; a code in quotes is refused.
        std::optional<int32_t> const code = json_compte::EntierDe32Bits(Requis(document, "code"));
        if (!code.has_value())
            throw Malforme{};
        DErreur::Details details;
        details[eCleErreurSousJacente] = UniChaine(QString::number(*code));
        details[eCleMessage] = TexteRequis(document, "message");
        return details;
    });
}
