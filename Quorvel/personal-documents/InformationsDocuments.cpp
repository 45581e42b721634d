/*
 * Holds a map from document identifier to a record and mirrors it in a JSON array file. Charge
 * fills the map from the file's sound elements, and the table's setters and Retire then change it
 * and call Sauvegarde, while RetirePourGuid touches memory alone. Sauvegarde reads the file again
 * and has DonneJson lay the map over what it finds before writing. Charge has to come before the
 * first change: a save writes sound elements for the identifiers in the map, so those not loaded
 * would drop out of the file. Records guard their own JSON, as it may come from elsewhere with
 * unexpected types.
 */
#include "Quorvel/personal-documents/InformationsDocuments.h"

#include <cmath>
#include <limits>
#include <unordered_map>

#include "Quorvel/personal-documents/FichiersJsonDocuments.h"
#include "libparlance/personal/InfosDicos.h"

namespace {

using nlohmann::json;

// Member names in the JSON. Changing one that the file holds would make existing files read as if
// that member were absent; with kIdentificateur, every old element would fail EstElementSain.
constexpr char const kDescription[] = "description";
constexpr char const kNom[] = "nom";
constexpr char const kDateCreation[] = "dateCreation";
constexpr char const kDateModification[] = "dateModification";
constexpr char const kDatePublication[] = "datePublication";
constexpr char const kDatePublicationInitiale[] = "datePublicationInitiale";
constexpr char const kIdentificateur[] = "identificateur";
constexpr char const kGuid[] = "guid";
constexpr char const kInformations[] = "informations";
constexpr char const kGardeLocal[] = "gardeLocal";
// The members the file keeps, in the order the merge copies them.
constexpr char const *const kClesStockees[] = {kDateCreation, kDateModification, kDatePublication,
                                               kDatePublicationInitiale, kDescription};

std::string U8(UniChaine const &texte)
{
    return to_string(texte);
}

UniChaine DepuisU8(std::string const &texte)
{
    return UniChaine(texte, UniChaine::kCodageUTF8);
}

// An element the table can take: an object with a string identifier, a
// string or absent cloud identifier, and information that is an object or null.
bool EstElementSain(json const &element)
{
    if (!element.is_object())
        return false;
    auto const id = element.find(kIdentificateur);
    if (id == element.end() || !id->is_string())
        return false;
    // A null cloud identifier passes just as an absent one does, and Charge reads both as a
    // default UniChaine.
    auto const guid = element.find(kGuid);
    if (guid != element.end() && !guid->is_string() && !guid->is_null())
        return false;
    // The member itself is required: null is accepted, a missing one makes the element bad.
    auto const informations = element.find(kInformations);
    return informations != element.end() && (informations->is_object() || informations->is_null());
}

} // namespace

// ---- One record ----

InformationsDocument::InformationsDocument() : informations(json::object()) {}

// Null information becomes an empty object, but another non-object value is stored as given. That
// is why the getters test the type and the setters call RendsObjet first.
InformationsDocument::InformationsDocument(UniChaine guid, json informations)
    : guid(std::move(guid)), informations(informations.is_null() ? json::object() : std::move(informations))
{
}

InformationsDocument::~InformationsDocument() = default;

void InformationsDocument::RendsObjet()
{
    // Erasing or indexing by a text key throws in nlohmann::json when the value is, for instance,
    // an array or a number.
    if (!informations.is_object())
        informations = json::object();
}

void InformationsDocument::MetsTexte(char const *cle, UniChaine const &texte)
{
    RendsObjet();
    if (texte.EstVide()) {
        informations.erase(cle);
        return;
    }
    std::string const valeur = U8(texte);
    auto const existant = informations.find(cle);
    // The type is tested before get, which would throw on a value that is not a string. A member
    // of another type is overwritten.
    if (existant == informations.end() || !existant->is_string() || existant->get<std::string>() != valeur)
        informations[cle] = valeur;
}

void InformationsDocument::MetsDescription(UniChaine const &texte)
{
    MetsTexte(kDescription, texte);
}

// An absent description, one that is not a string and information that is not an object all give
// the default UniChaine.
UniChaine InformationsDocument::DonneDescription() const
{
    if (!informations.is_object())
        return {};
    auto const description = informations.find(kDescription);
    if (description == informations.end() || !description->is_string())
        return {};
    return DepuisU8(description->get<std::string>());
}

// The name sits in the same object as the stored members. DonneJson leaves it out of the file
// because kClesStockees does not list it, so adding it there would start storing it.
void InformationsDocument::MetsNom(UniChaine const &texte)
{
    MetsTexte(kNom, texte);
}

void InformationsDocument::MetsDate(char const *cle, int64_t date)
{
    RendsObjet();
    auto const existant = informations.find(cle);
    // A floating-point member is rewritten as an integer even when the values are equal: 5.0 with
    // date 5 becomes 5.
    if (existant == informations.end() || !existant->is_number_integer() || existant->get<int64_t>() != date)
        informations[cle] = date;
}

// Takes a date stored as an unsigned, signed or floating-point number, since a file written by
// others may use any of them. Whatever does not fit an int64_t is reported as absent instead of
// being wrapped.
std::optional<int64_t> InformationsDocument::DonneDate(char const *cle) const
{
    if (!informations.is_object())
        return std::nullopt;
    auto const date = informations.find(cle);
    if (date == informations.end())
        return std::nullopt;
    // Unsigned is tested first because is_number_integer is also true for unsigned values. Without
    // this branch 9223372036854775808 would reach the signed conversion below and come out
    // negative; here it is over the maximum and gives nullopt.
    if (date->is_number_unsigned()) {
        auto const valeur = date->get<uint64_t>();
        if (valeur > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
            return std::nullopt;
        return static_cast<int64_t>(valeur);
    }
    if (date->is_number_integer())
        return date->get<int64_t>();
    if (date->is_number_float()) {
        // Drops the fraction towards zero: 1500.9 gives 1500 and -1.5 gives -1. The range is
        // checked before the cast, as converting a double outside the target's range is undefined
        // behaviour.
        double const valeur = std::trunc(date->get<double>());
        // 2^63 itself does not fit: the bound is exclusive.
        if (!std::isfinite(valeur) || valeur < -9223372036854775808.0 || valeur >= 9223372036854775808.0)
            return std::nullopt;
        return static_cast<int64_t>(valeur);
    }
    return std::nullopt;
}

void InformationsDocument::MetsDateCreation(int64_t date)
{
    MetsDate(kDateCreation, date);
}

void InformationsDocument::MetsDateModification(int64_t date)
{
    MetsDate(kDateModification, date);
}

void InformationsDocument::MetsDatePublication(int64_t date)
{
    MetsDate(kDatePublication, date);
}

void InformationsDocument::MetsDatePublicationInitiale(int64_t date)
{
    MetsDate(kDatePublicationInitiale, date);
}

std::optional<int64_t> InformationsDocument::DonneDateCreation() const
{
    return DonneDate(kDateCreation);
}

std::optional<int64_t> InformationsDocument::DonneDateModification() const
{
    return DonneDate(kDateModification);
}

std::optional<int64_t> InformationsDocument::DonneDatePublication() const
{
    return DonneDate(kDatePublication);
}

std::optional<int64_t> InformationsDocument::DonneDatePublicationInitiale() const
{
    return DonneDate(kDatePublicationInitiale);
}

// The result has its informations set even when nothing is known; the members inside then stay
// unset.
dicoperso::InfoDico InformationsDocument::DonneInfoDico() const
{
    dicoperso::Informations infos;
    // An empty description is left unset, so that the receiver can tell "none" from a text.
    UniChaine const description = DonneDescription();
    if (!description.EstVide())
        infos.description = description;
    infos.dateCreation = DonneDateCreation();
    infos.dateModification = DonneDateModification();
    infos.datePublication = DonneDatePublication();
    infos.datePublicationInitiale = DonneDatePublicationInitiale();
    dicoperso::InfoDico info;
    info.informations = infos;
    return info;
}

// The reverse of DonneInfoDico. The record's guid and gardeLocal keep their defaults, as the
// source gives neither here, and an empty description adds no member because MetsTexte erases on
// empty text.
InformationsDocument InformationsDocumentDepuisInfoDico(std::optional<dicoperso::InfoDico> const &info)
{
    InformationsDocument record;
    if (!info || !info->informations)
        return record;
    dicoperso::Informations const &infos = *info->informations;
    if (infos.description)
        record.MetsDescription(*infos.description);
    if (infos.dateCreation)
        record.MetsDateCreation(*infos.dateCreation);
    if (infos.dateModification)
        record.MetsDateModification(*infos.dateModification);
    if (infos.datePublication)
        record.MetsDatePublication(*infos.datePublication);
    if (infos.datePublicationInitiale)
        record.MetsDatePublicationInitiale(*infos.datePublicationInitiale);
    return record;
}

// ---- The table ----

InformationsDocuments::InformationsDocuments(UniChemin fichier) : fichier(std::move(fichier)) {}

void InformationsDocuments::Charge()
{
    // Cleared before reading, so a file that gives no array leaves an empty table and not the
    // previous content.
    table.clear();
    fichiers_json_documents::Lecture const lecture = fichiers_json_documents::Lis(fichier);
    if (!lecture.valeur.is_array())
        return;
    for (json const &element : lecture.valeur) {
        // A bad element is passed over (the save keeps it as it was); the
        // others are read.
        if (!EstElementSain(element))
            continue;
        auto const guid = element.find(kGuid);
        UniChaine const texteGuid =
            guid != element.end() && guid->is_string() ? DepuisU8(guid->get<std::string>()) : UniChaine();
        nbk::ChaineN const identifiant(T(DepuisU8(element.at(kIdentificateur).get<std::string>())));
        InformationsDocument record(texteGuid, element.at(kInformations));
        // Only a true boolean keeps a document local: a missing or damaged
        // mark leaves it to the kind's setting, as before the mark existed.
        auto const garde = element.find(kGardeLocal);
        record.gardeLocal = garde != element.end() && garde->is_boolean() && garde->get<bool>();
        // When two elements share an identifier, the later one's record replaces the earlier
        // one's.
        table.insert_or_assign(identifiant, std::move(record));
    }
}

// Builds the array in two parts: one element per record in the map's order, then the unsound
// elements of existant unchanged. A sound element whose identifier is no longer in the table is
// left out, which is how a removal reaches the file. For example, stored information
// {"description": "x", "z": 1} merged with a record whose description is "y" gives {"description":
// "y", "z": 1}.
json InformationsDocuments::DonneJson(json const &existant) const
{
    json resultat = json::array();
    bool const tableau = existant.is_array();
    // The first sound element of each identifier, found once: a search of the
    // whole array per record would make a large file's save quadratic.
    std::unordered_map<std::string, json const *> premiers;
    // emplace keeps the first element of an identifier and ignores later ones. The pointers lead
    // into existant, which must stay unchanged while the map is in use.
    if (tableau)
        for (json const &e : existant)
            if (EstElementSain(e))
                premiers.emplace(e.at(kIdentificateur).get<std::string>(), &e);
    for (auto const &[identifiant, record] : table) {
        std::string const id = nbk::to_string(identifiant);
        json element;
        json informations;
        auto const premier = premiers.find(id);
        json const *trouve = premier == premiers.end() ? nullptr : premier->second;
        if (trouve != nullptr) {
            // Starting from a copy of the whole element keeps the members this code does not know.
            element = *trouve;
            informations = trouve->at(kInformations);
        } else {
            element = json::object();
            element[kIdentificateur] = id;
        }
        element[kGuid] = U8(record.guid);
        // The erase matters for a copied element, which may still carry the mark from an earlier
        // save.
        if (record.gardeLocal)
            element[kGardeLocal] = true;
        else
            element.erase(kGardeLocal);
        if (record.informations.is_object())
            for (char const *cle : kClesStockees) {
                auto const valeur = record.informations.find(cle);
                if (valeur == record.informations.end())
                    continue;
                // Null here for a new element, or for one whose stored information was null.
                if (!informations.is_object())
                    informations = json::object();
                informations[cle] = *valeur;
            }
        // A record with no known information is an empty object, as it reads back.
        element[kInformations] = informations.is_null() ? json::object() : informations;
        resultat.push_back(std::move(element));
    }
    // What could not be read is kept as it was, so that a damaged element
    // never takes the sound ones with it.
    if (tableau)
        for (json const &e : existant)
            if (!EstElementSain(e))
                resultat.push_back(e);
    return resultat;
}

bool InformationsDocuments::Sauvegarde()
{
    // Reads the file as it is now and not as Charge saw it, so members that others added since are
    // merged too.
    fichiers_json_documents::Lecture const lecture = fichiers_json_documents::Lis(fichier);
    // The copy is made before Ecris replaces the file. A value that was read but is neither null
    // nor an array counts as unreadable too, since DonneJson would keep nothing of it; a null one
    // holds nothing to copy.
    if (lecture.etat == fichiers_json_documents::eEtatLecture::kIllisible ||
        (lecture.etat == fichiers_json_documents::eEtatLecture::kLu && !lecture.valeur.is_null() &&
         !lecture.valeur.is_array()))
        fichiers_json_documents::GardeCopieIllisible(fichier);
    return fichiers_json_documents::Ecris(fichier, DonneJson(lecture.valeur));
}

std::optional<InformationsDocument> InformationsDocuments::DonneInformations(nbk::ChaineN const &identifiant) const
{
    auto const trouve = table.find(identifiant);
    if (trouve == table.end())
        return std::nullopt;
    return trouve->second;
}

// Replaces the whole record, cloud identifier and local mark included. A caller that wants to keep
// these must start from the existing record.
void InformationsDocuments::MetsInformations(nbk::ChaineN const &identifiant, InformationsDocument const &informations)
{
    table.insert_or_assign(identifiant, informations);
    Sauvegarde();
}

void InformationsDocuments::MetsDescription(nbk::ChaineN const &identifiant, UniChaine const &texte)
{
    // Indexing makes an empty record when the identifier has none.
    table[identifiant].MetsDescription(texte);
    Sauvegarde();
}

void InformationsDocuments::MetsGuid(nbk::ChaineN const &identifiant, UniChaine const &guid)
{
    auto const trouve = table.find(identifiant);
    if (trouve == table.end())
        return;
    trouve->second.guid = guid;
    Sauvegarde();
}

// nullopt means that there is no record; an empty text means a record without a usable
// description.
std::optional<UniChaine> InformationsDocuments::DonneDescription(nbk::ChaineN const &identifiant) const
{
    auto const trouve = table.find(identifiant);
    if (trouve == table.end())
        return std::nullopt;
    return trouve->second.DonneDescription();
}

void InformationsDocuments::MetsGardeLocal(nbk::ChaineN const &identifiant, bool garde)
{
    auto trouve = table.find(identifiant);
    if (trouve == table.end()) {
        // A missing record already reads as not kept local, so clearing the mark needs neither a
        // record nor a write.
        if (!garde)
            return;
        trouve = table.emplace(identifiant, InformationsDocument()).first;
    }
    // Spares a file write when nothing changes. A record just made above has the mark false and
    // garde is true, so it goes on to be saved.
    if (trouve->second.gardeLocal == garde)
        return;
    trouve->second.gardeLocal = garde;
    Sauvegarde();
}

bool InformationsDocuments::EstGardeLocal(nbk::ChaineN const &identifiant) const
{
    auto const trouve = table.find(identifiant);
    return trouve != table.end() && trouve->second.gardeLocal;
}

void InformationsDocuments::Retire(nbk::ChaineN const &identifiant)
{
    if (table.erase(identifiant) > 0)
        Sauvegarde();
}

void InformationsDocuments::RetirePourGuid(UniChaine const &guid)
{
    // Records without a cloud identifier would match an empty one, and the first of them would be
    // removed by mistake.
    if (guid.EstVide())
        return;
    for (auto it = table.begin(); it != table.end(); ++it)
        if (it->second.guid == guid) {
            // Erasing invalidates the iterator, so the loop has to end here and not advance it.
            table.erase(it);
            return;
        }
}
