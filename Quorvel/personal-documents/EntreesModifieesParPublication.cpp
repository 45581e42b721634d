/*
 * Keeps, per dictionary, the set of entry numbers changed since its last publication, and stores
 * it as one member of a JSON file shared with other data. Each change is noted in memory and saved
 * at once; saving reads the file again and merges, so that what this code does not understand
 * survives. During a publication, changes also go to a second table. For a successful one,
 * OublieDictionnaires clears the published marks before TerminePublication puts back those made
 * meanwhile.
 */
#include "Quorvel/personal-documents/EntreesModifieesParPublication.h"

#include <cmath>
#include <limits>
#include <optional>

#include "Quorvel/personal-documents/FichiersJsonDocuments.h"

namespace {

using nlohmann::json;

constexpr char const kMembre[] = "identsEntreesModifieesParPublication";

// An entry number as the file holds it: its 32 bits read as unsigned. A value
// that fits in no 32 bits, or is no number, is no entry.
std::optional<int32_t> LisEntree(json const &valeur)
{
    // JSON true counts as entry 1 and false as entry 0.
    if (valeur.is_boolean())
        return valeur.get<bool>() ? 1 : 0;
    // Tested before the signed case, because is_number_integer is also true for unsigned values.
    // Read as int64_t, 18446744073709551615 would become -1 and pass for an entry.
    if (valeur.is_number_unsigned()) {
        auto const n = valeur.get<uint64_t>();
        if (n > std::numeric_limits<uint32_t>::max())
            return std::nullopt;
        // 4294967295 becomes -1, the number the program uses in memory; 4294967296 is refused
        // above.
        return static_cast<int32_t>(static_cast<uint32_t>(n));
    }
    if (valeur.is_number_integer()) {
        auto const n = valeur.get<int64_t>();
        // Accepts -2147483648 to 4294967295, so an entry may be written either signed or unsigned:
        // -1 and 4294967295 give the same entry.
        if (n < std::numeric_limits<int32_t>::min() || n > std::numeric_limits<uint32_t>::max())
            return std::nullopt;
        return n < 0 ? static_cast<int32_t>(n) : static_cast<int32_t>(static_cast<uint32_t>(n));
    }
    if (valeur.is_number_float()) {
        // The fraction is dropped before the range test: 7.9 is entry 7. The test must precede the
        // casts, since converting a double outside the target's range is undefined.
        double const d = std::trunc(valeur.get<double>());
        if (!std::isfinite(d) || d < std::numeric_limits<int32_t>::min() || d > std::numeric_limits<uint32_t>::max())
            return std::nullopt;
        return d < 0 ? static_cast<int32_t>(d) : static_cast<int32_t>(static_cast<uint32_t>(d));
    }
    return std::nullopt;
}

std::string U8(nbk::ChaineN const &c)
{
    return nbk::to_string(c);
}

nbk::ChaineN DepuisU8(std::string const &texte)
{
    return T(UniChaine(texte, UniChaine::kCodageUTF8));
}

} // namespace

EntreesModifieesParPublication::EntreesModifieesParPublication(UniChemin fichier) : fichier(std::move(fichier)) {}

UniChemin EntreesModifieesParPublication::DonneFichier() const
{
    // Asked at each read and save, so an object built with the empty path follows the account's
    // folder as it is at that moment.
    return fichier.EstVide() ? DonneFichierMetadonneesLocales() : fichier;
}

void EntreesModifieesParPublication::Charge()
{
    // Emptied before anything can fail: with no account, or a file that gives no object, the table
    // ends up empty and holds no marks from an earlier load.
    entreesModifiees.clear();
    UniChemin const chemin = DonneFichier();
    if (chemin.EstVide())
        return;
    fichiers_json_documents::Lecture const lecture = fichiers_json_documents::Lis(chemin);
    if (!lecture.valeur.is_object())
        return;
    auto const membre = lecture.valeur.find(kMembre);
    if (membre == lecture.valeur.end() || !membre->is_object())
        return;
    for (auto const &[nom, valeur] : membre->items()) {
        // A dictionary whose value is no list is passed over; the others load.
        if (!valeur.is_array())
            continue;
        Entrees entrees;
        for (json const &element : valeur)
            if (std::optional<int32_t> const entree = LisEntree(element))
                entrees.insert(*entree);
        entreesModifiees[DepuisU8(nom)] = std::move(entrees);
    }
}

json EntreesModifieesParPublication::DonneJson() const
{
    json objet = json::object();
    for (auto const &[identifiant, entrees] : entreesModifiees) {
        json tableau = json::array();
        // The inverse of LisEntree: entry -1 is written as 4294967295 and read back as -1.
        for (int32_t const entree : entrees)
            tableau.push_back(static_cast<uint32_t>(entree));
        objet[U8(identifiant)] = std::move(tableau);
    }
    return objet;
}

bool EntreesModifieesParPublication::Sauvegarde()
{
    UniChemin const chemin = DonneFichier();
    if (chemin.EstVide())
        return true;
    fichiers_json_documents::Lecture const lecture = fichiers_json_documents::Lis(chemin);
    json racine = json::object();
    // An unreadable file is copied aside first, then the save starts again from an empty object.
    if (lecture.etat == fichiers_json_documents::eEtatLecture::kIllisible) {
        fichiers_json_documents::GardeCopieIllisible(chemin);
    } else if (lecture.valeur.is_object()) {
        racine = lecture.valeur;
    } else if (!lecture.valeur.is_null()) {
        // A top value another writer made that is no object cannot take the
        // member: the save is abandoned and the file kept.
        return false;
    }
    // The table in memory decides which entries are written; the loop below adds back only what
    // the reader skipped.
    json membre = DonneJson();
    auto const existant = racine.find(kMembre);
    if (existant != racine.end() && existant->is_object())
        for (auto const &[nom, valeur] : existant->items()) {
            if (!valeur.is_array()) {
                // What could not be read is written back as it was.
                if (!entreesModifiees.count(DepuisU8(nom)))
                    membre[nom] = valeur;
                continue;
            }
            // A list in the file whose dictionary is no longer in memory is dropped. This is how a
            // forgotten dictionary leaves the file.
            if (!membre.contains(nom))
                continue;
            // Elements that are no entry are carried over: with [5, "x"] in the file and 5 and 9
            // in memory, the list written holds 5, 9 and "x".
            for (json const &element : valeur)
                if (!LisEntree(element))
                    membre[nom].push_back(element);
        }
    // Only this member is replaced; the other members of the top object go back as they were read.
    racine[kMembre] = std::move(membre);
    return fichiers_json_documents::Ecris(chemin, racine);
}

void EntreesModifieesParPublication::NoteEntreeSuivie(nbk::ChaineN const &identDico, int32_t entree)
{
    // Recorded in both tables: the main one keeps the mark if the publication fails, the second
    // one if it succeeds and the main one is cleared.
    if (publicationsEnCours.count(identDico))
        entreesModifieesPendantPublication[identDico].insert(entree);
    entreesModifiees[identDico].insert(entree);
    Sauvegarde();
}

bool EntreesModifieesParPublication::EstEntreeModifiee(nbk::ChaineN const &identDico, int32_t entree) const
{
    // A plain lookup, since operator[] would add an empty set for each dictionary asked about.
    auto const trouve = entreesModifiees.find(identDico);
    return trouve != entreesModifiees.end() && trouve->second.count(entree) > 0;
}

void EntreesModifieesParPublication::OublieDictionnaires(std::vector<nbk::ChaineN> const &identifiants)
{
    if (identifiants.empty())
        return;
    for (nbk::ChaineN const &identifiant : identifiants)
        entreesModifiees.erase(identifiant);
    Sauvegarde();
}

void EntreesModifieesParPublication::DebutePublication(std::vector<nbk::ChaineN> const &identifiants)
{
    for (nbk::ChaineN const &identifiant : identifiants) {
        // Anything left from an earlier publication of the same dictionary is dropped, so the new
        // one collects only its own changes.
        entreesModifieesPendantPublication.erase(identifiant);
        publicationsEnCours.insert(identifiant);
    }
}

void EntreesModifieesParPublication::TerminePublication(std::vector<nbk::ChaineN> const &identifiants, bool reussie)
{
    if (reussie) {
        bool ajoute = false;
        for (nbk::ChaineN const &identifiant : identifiants) {
            auto const pendant = entreesModifieesPendantPublication.find(identifiant);
            // When the main table still has the dictionary, its marks were not cleared and already
            // include those noted meanwhile, so there is nothing to restore.
            if (pendant == entreesModifieesPendantPublication.end() || entreesModifiees.count(identifiant))
                continue;
            entreesModifiees[identifiant] = pendant->second;
            ajoute = true;
        }
        if (ajoute)
            Sauvegarde();
    }
    // Done after a failure too: tracking ends either way, and the main table still holds the
    // marks.
    for (nbk::ChaineN const &identifiant : identifiants) {
        entreesModifieesPendantPublication.erase(identifiant);
        publicationsEnCours.erase(identifiant);
    }
}
