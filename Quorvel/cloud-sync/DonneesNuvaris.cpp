#include "Quorvel/cloud-sync/DonneesNuvaris.h"

#include <string>

#include <QString>

#include "Quorvel/cloud-sync/RequetesNuvaris.h"
#include "Quorvel/online-account/JsonCompte.h"

namespace {

using nlohmann::json;

// A reader's fault: caught once at each reader's top, never let out.
struct Illisible {};

std::optional<json> Analyse(UniChaine const &texte)
{
    if (texte.EstVide())
        return std::nullopt;
    QByteArray const octets = QString(texte).toUtf8();
    return json_compte::Lis(std::string_view(octets.constData(), static_cast<size_t>(octets.size())));
}

UniChaine Texte(json const &v) { return UniChaine(QString::fromStdString(v.get<std::string>())); }

json const &Membre(json const &objet, char const *cle)
{
    auto const i = objet.find(cle);
    if (i == objet.end())
        throw Illisible{};
    return *i;
}

json const *Optionnel(json const &objet, char const *cle)
{
    auto const i = objet.find(cle);
    return i == objet.end() ? nullptr : &*i;
}

UniChaine LisTexte(json const &v)
{
    if (!v.is_string())
        throw Illisible{};
    return Texte(v);
}

int32_t LisEntier(json const &v)
{
    if (v.is_boolean())
        throw Illisible{};
    std::optional<int32_t> const n = json_compte::EntierDe32Bits(v);
    if (!n.has_value())
        throw Illisible{};
    return *n;
}

bool LisBooleen(json const &v)
{
    if (!v.is_boolean())
        throw Illisible{};
    return v.get<bool>();
}

json const &Objet(json const &v)
{
    if (!v.is_object())
        throw Illisible{};
    return v;
}

json const &Tableau(json const &v)
{
    if (!v.is_array())
        throw Illisible{};
    return v;
}

// The top-level object of a text, or a fault.
json Racine(UniChaine const &texte)
{
    std::optional<json> valeur = Analyse(texte);
    if (!valeur.has_value() || !valeur->is_object())
        throw Illisible{};
    return std::move(*valeur);
}

template <typename Lecture>
auto Protege(Lecture &&lecture) -> decltype(std::optional(lecture()))
{
    try {
        return lecture();
    } catch (...) {
        return std::nullopt;
    }
}

InformationsDocument Informations(UniChaine const &guid, json const &valeur)
{
    return InformationsDocument(guid, valeur);
}

} // namespace

std::optional<std::vector<StructDonneesEtMetadonnees>> LisAbonnements(UniChaine const &texte)
{
    return Protege([&] {
        json const racine = Racine(texte);
        std::vector<StructDonneesEtMetadonnees> liste;
        for (json const &e : Tableau(Membre(racine, "abonnements"))) {
            Objet(e);
            StructDonneesEtMetadonnees d;
            synchro::Metadonnees &m = d.metadonnees;
            m.MetsGuid(LisTexte(Membre(e, "guid")));
            m.MetsVersion(LisEntier(Membre(e, "version")));
            m.MetsNom(LisTexte(Membre(e, "nom")));
            m.MetsType(LisEntier(Membre(e, "type")));
            json const *v = Optionnel(e, "estPartageay");
            m.MetsEstPartageay(v ? LisBooleen(*v) : true);
            v = Optionnel(e, "estProprietaire");
            m.MetsEstProprietaire(v ? LisBooleen(*v) : false);
            v = Optionnel(e, "estAbonnementPublic");
            m.MetsEstAbonnementPublic(v ? LisBooleen(*v) : true);
            if (json const *infos = Optionnel(e, "informations"))
                d.informations = Informations(m.DonneGuid(), *infos);
            d.donnees = LisTexte(Membre(e, "donnees"));
            liste.push_back(std::move(d));
        }
        return liste;
    });
}

std::optional<ReponseAttributionPublication> LisAttributionPublication(UniChaine const &texte)
{
    return Protege([&] {
        json const racine = Racine(texte);
        ReponseAttributionPublication reponse;
        if (racine.empty())
            return reponse;
        json const &etat = Membre(racine, "nouvelEtatDoc");
        Objet(etat);
        OptionsPublication options;
        options.idGroupe = LisTexte(Membre(etat, "idGroupe"));
        options.imposay = LisBooleen(Membre(etat, "imposay"));
        reponse.options = options;
        return reponse;
    });
}

std::optional<std::vector<InfosGroupe>> LisGroupesPourPublication(UniChaine const &texte)
{
    return Protege([&] {
        json const racine = Racine(texte);
        json const &infos = Objet(Membre(racine, "infosGroupes"));
        std::vector<InfosGroupe> liste;
        for (json const &e : Tableau(Membre(infos, "listeGroupes"))) {
            Objet(e);
            InfosGroupe g;
            g.idGroupe = LisTexte(Membre(e, "idGroupe"));
            g.nom = LisTexte(Membre(e, "nom"));
            liste.push_back(std::move(g));
        }
        return liste;
    });
}

std::vector<ErreurDocument> LisErreursGuid(UniChaine const &texte)
{
    std::vector<ErreurDocument> liste;
    try {
        json const racine = Racine(texte);
        json const &erreurs = Objet(Membre(racine, "erreursGuid"));
        // nlohmann's objects are ordered by their members' UTF-8 bytes.
        for (auto const &[cle, valeur] : erreurs.items()) {
            int32_t const code = LisEntier(valeur);
            liste.emplace_back(UniChaine(QString::fromStdString(cle)), code);
        }
    } catch (...) {
    }
    return liste;
}

std::optional<UniChaine> ExtraisInfosCompteNuvaris(UniChaine const &texte)
{
    return Protege([&]() -> UniChaine {
        std::optional<json> const valeur = Analyse(texte);
        if (!valeur.has_value() || !valeur->is_object())
            throw Illisible{};
        json reduit = json::object();
        for (char const *cle : {"estRedacteur", "identifiant", "nom", "prenom"})
            if (json const *v = Optionnel(*valeur, cle))
                reduit[cle] = *v;
        if (reduit.empty())
            throw Illisible{};
        return UniChaine(QString::fromStdString(reduit.dump(-1, ' ', false, json::error_handler_t::replace)));
    });
}

std::optional<std::vector<InfosEditeur>> LisListeEditeurs(UniChaine const &texte)
{
    return Protege([&] {
        json const racine = Racine(texte);
        std::vector<InfosEditeur> liste;
        for (json const &e : Tableau(Membre(racine, "redacteurs"))) {
            Objet(e);
            InfosEditeur r;
            r.courriel = LisTexte(Membre(e, "courriel"));
            r.idUtilisateur = LisEntier(Membre(e, "idUtilisateur"));
            r.nom = LisTexte(Membre(e, "nom"));
            r.nomUtilisateur = LisTexte(Membre(e, "nomUtilisateur"));
            liste.push_back(std::move(r));
        }
        return liste;
    });
}

std::optional<std::vector<OptionsPublication>> LisOptionsPublicationPourDocument(UniChaine const &texte)
{
    return Protege([&] {
        json const racine = Racine(texte);
        std::vector<OptionsPublication> liste;
        for (json const &e : Tableau(Membre(racine, "groupes"))) {
            Objet(e);
            OptionsPublication o;
            o.idGroupe = LisTexte(Membre(e, "idGroupe"));
            o.imposay = LisBooleen(Membre(e, "imposay"));
            liste.push_back(std::move(o));
        }
        return liste;
    });
}

std::optional<std::vector<DocumentOrphelin>> LisDocumentsOrphelins(UniChaine const &texte)
{
    return Protege([&] {
        json const racine = Racine(texte);
        std::vector<DocumentOrphelin> liste;
        for (json const &e : Tableau(Membre(racine, "documents"))) {
            Objet(e);
            DocumentOrphelin d;
            synchro::Metadonnees &m = d.first;
            m.MetsGuid(LisTexte(Membre(e, "guid")));
            m.MetsVersion(LisEntier(Membre(e, "version")));
            m.MetsNom(LisTexte(Membre(e, "nom")));
            m.MetsType(LisEntier(Membre(e, "type")));
            if (json const *v = Optionnel(e, "estSupprimay"))
                m.MetsEstSupprimay(LisBooleen(*v));
            m.MetsEstPartageay(LisBooleen(Membre(e, "estPartageay")));
            m.MetsEstProprietaire(LisBooleen(Membre(e, "estProprietaire")));
            m.MetsEstImposay(LisBooleen(Membre(e, "estImposay")));
            if (json const *v = Optionnel(e, "donnees"))
                d.second = LisTexte(*v);
            liste.push_back(std::move(d));
        }
        return liste;
    });
}

std::optional<std::vector<InfosDocumentsEnAbonnementLibre>> LisListeDocumentsAbonnementPublic(UniChaine const &texte)
{
    return Protege([&] {
        json const racine = Racine(texte);
        std::vector<InfosDocumentsEnAbonnementLibre> liste;
        for (json const &e : Tableau(Membre(racine, "documentsPublics"))) {
            Objet(e);
            InfosDocumentsEnAbonnementLibre d;
            d.idDocument = LisTexte(Membre(e, "idDocument"));
            d.nom = LisTexte(Membre(e, "nom"));
            d.type = LisEntier(Membre(e, "type"));
            d.estAbonnay = LisBooleen(Membre(e, "estAbonnay"));
            if (json const *v = Optionnel(e, "nomUtilisateur"))
                d.nomUtilisateur = LisTexte(*v);
            if (json const *infos = Optionnel(e, "informations"); infos != nullptr && infos->is_object()) {
                if (json const *v = Optionnel(*infos, "nom"))
                    d.informationsNom = LisTexte(*v);
                if (json const *v = Optionnel(*infos, "description"))
                    d.informationsDescription = LisTexte(*v);
            }
            liste.push_back(std::move(d));
        }
        return liste;
    });
}

std::optional<std::vector<DocumentOrphelin>> LisListeDocumentsOrphelins(UniChaine const &texte)
{
    return Protege([&] {
        json const racine = Racine(texte);
        std::vector<DocumentOrphelin> liste;
        for (json const &e : Tableau(Membre(racine, "orphelins"))) {
            Objet(e);
            DocumentOrphelin d;
            synchro::Metadonnees &m = d.first;
            m.MetsGuid(LisTexte(Membre(e, "guid")));
            m.MetsVersion(LisEntier(Membre(e, "version")));
            m.MetsNom(LisTexte(Membre(e, "nom")));
            m.MetsType(LisEntier(Membre(e, "type")));
            m.MetsEstSupprimay(LisBooleen(Membre(e, "estSupprimay")));
            d.second = LisTexte(Membre(e, "donnees"));
            liste.push_back(std::move(d));
        }
        return liste;
    });
}

std::optional<std::vector<StructDonneesEtMetadonnees>> LisReponsePull(UniChaine const &texte)
{
    return Protege([&] {
        json const racine = Racine(texte);
        std::vector<StructDonneesEtMetadonnees> liste;
        json const &documents = Membre(racine, "documents");
        if (documents.is_null())
            return liste;
        liste.reserve(Tableau(documents).size());
        for (json const &e : documents) {
            Objet(e);
            StructDonneesEtMetadonnees d;
            bool sain = true;
            d.metadonnees = synchro::GestionnaireMetadonnees::MetadonneesDepuisJson(e, &sain);
            if (!sain)
                throw Illisible{};
            if (json const *infos = Optionnel(e, "informations"))
                d.informations = Informations(d.metadonnees.DonneGuid(), *infos);
            else
                d.informations = InformationsDocument(UniChaine(), json::object());
            if (json const *v = Optionnel(e, "donnees"))
                d.donnees = LisTexte(*v);
            liste.push_back(std::move(d));
        }
        return liste;
    });
}

std::optional<std::vector<synchro::Metadonnees>> LisReponsePush(UniChaine const &texte)
{
    return Protege([&] {
        json const racine = Racine(texte);
        std::vector<synchro::Metadonnees> liste;
        json const &documents = Membre(racine, "documents");
        if (documents.is_null())
            return liste;
        for (json const &e : Tableau(documents)) {
            Objet(e);
            synchro::Metadonnees m;
            m.MetsGuid(LisTexte(Membre(e, "guid")));
            m.MetsVersion(LisEntier(Membre(e, "version")));
            if (json const *v = Optionnel(e, "nom"))
                m.MetsNom(LisTexte(*v));
            if (json const *v = Optionnel(e, "type"))
                m.MetsType(LisEntier(*v));
            liste.push_back(std::move(m));
        }
        return liste;
    });
}

// The error body's details sit with the readers, so that a reader of
// answers needs no network.
std::optional<DErreur::Details> LisDetailsErreurNuvaris(UniChaine const &corps)
{
    if (corps.EstVide())
        return std::nullopt;
    QByteArray const octets = QString(corps).toUtf8();
    std::optional<nlohmann::json> const valeur =
        json_compte::Lis(std::string_view(octets.constData(), static_cast<size_t>(octets.size())));
    if (!valeur.has_value() || valeur->is_null())
        return std::nullopt;
    DErreur::Details details;
    if (valeur->is_object()) {
        auto const texte = [](nlohmann::json const &v) { return UniChaine(QString::fromStdString(v.get<std::string>())); };
        if (auto const i = valeur->find("statusCode"); i != valeur->end()) {
            if (!i->is_string())
                return std::nullopt;
            details[eCleErreurSousJacente] = texte(*i);
        }
        if (auto const i = valeur->find("erreurs"); i != valeur->end()) {
            if (!i->is_string())
                return std::nullopt;
            details[eCleMessage] = texte(*i);
        }
        if (auto const i = valeur->find("nomDoublon"); i != valeur->end()) {
            std::vector<UniChaine> doublons;
            if (i->is_object()) {
                for (auto const &[cle, v] : i->items())
                    doublons.emplace_back(QString::fromStdString(cle));
            } else if (i->is_array()) {
                for (size_t k = 0; k < i->size(); ++k)
                    doublons.emplace_back(QString::number(k));
            } else if (!i->is_null()) {
                doublons.emplace_back();
            }
            details[eCleDoublons] = std::move(doublons);
        }
    }
    details[eCleJsonErreur] = corps;
    return details;
}
