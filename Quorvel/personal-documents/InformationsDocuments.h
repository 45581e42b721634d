#pragma once

// The information kept beside every personal document that takes part in
// synchronisation: a description and four dates, with the document's cloud
// identifier, in one table for all kinds keyed by document identifier, stored
// as ".informations_documents" (a JSON array, 4-space indented, then a line
// end) in the cloud service's local folder. The file is a cache of what the
// cloud service also holds: no failure of it reaches the caller, but nothing
// the file held is lost by reading it back and saving.
//
// Reading keeps every sound element and passes over a bad one (which the next
// save writes back as it was); a file that cannot be read at all is kept as
// "<name>.bak" before a save replaces it. Saving merges the table into what
// the file holds, so that members written by others survive. GUI thread only.

#include <cstdint>
#include <map>
#include <optional>

#include <nlohmann/json.hpp>

#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChaine.h"
#include "libcorekit/strings/UniChemin.h"

namespace dicoperso {
struct InfoDico;
}

// One record: the cloud identifier (null while there is none) and a JSON
// object whose members are present only when known.
class InformationsDocument {
public:
    InformationsDocument();
    InformationsDocument(UniChaine guid, nlohmann::json informations);
    InformationsDocument(InformationsDocument const &) = default;
    InformationsDocument &operator=(InformationsDocument const &) = default;
    InformationsDocument(InformationsDocument &&) = default;
    InformationsDocument &operator=(InformationsDocument &&) = default;
    ~InformationsDocument();

    // The empty text removes the member.
    void MetsDescription(UniChaine const &texte);
    UniChaine DonneDescription() const;
    // Only sent to the cloud service; never stored in the file.
    void MetsNom(UniChaine const &texte);
    void MetsDateCreation(int64_t date);
    void MetsDateModification(int64_t date);
    void MetsDatePublication(int64_t date);
    void MetsDatePublicationInitiale(int64_t date);
    // Milliseconds since 1970-01-01 UTC; absent when unknown or not a number
    // that fits.
    std::optional<int64_t> DonneDateCreation() const;
    std::optional<int64_t> DonneDateModification() const;
    std::optional<int64_t> DonneDatePublication() const;
    std::optional<int64_t> DonneDatePublicationInitiale() const;

    dicoperso::InfoDico DonneInfoDico() const;

    UniChaine guid;
    nlohmann::json informations;
    // The user took this document out of the cloud by itself: the kind's
    // synchronisation, turned on or applied again, leaves it on the device.
    // Stored as "gardeLocal" only while true, so that files written before
    // it read as not kept local.
    bool gardeLocal = false;

private:
    void MetsTexte(char const *cle, UniChaine const &texte);
    void MetsDate(char const *cle, int64_t date);
    std::optional<int64_t> DonneDate(char const *cle) const;
    // A record whose value is not an object (read from elsewhere) becomes an
    // empty object before a setter writes into it.
    void RendsObjet();
};

InformationsDocument InformationsDocumentDepuisInfoDico(std::optional<dicoperso::InfoDico> const &info);

class InformationsDocuments {
public:
    // The table of that file; empty until Charge.
    explicit InformationsDocuments(UniChemin fichier);

    // Replaces the table by the file's sound elements.
    void Charge();
    // Merges the table into the file; false when the file could not be
    // written (the old file stays, the journal says why).
    bool Sauvegarde();
    // The table merged into an existing array.
    nlohmann::json DonneJson(nlohmann::json const &existant) const;

    std::optional<InformationsDocument> DonneInformations(nbk::ChaineN const &identifiant) const;
    void MetsInformations(nbk::ChaineN const &identifiant, InformationsDocument const &informations);
    void MetsDescription(nbk::ChaineN const &identifiant, UniChaine const &texte);
    // Only an identifier that has a record; nothing is written otherwise.
    void MetsGuid(nbk::ChaineN const &identifiant, UniChaine const &guid);
    std::optional<UniChaine> DonneDescription(nbk::ChaineN const &identifiant) const;
    // The user's own choice to keep a document out of the cloud; setting it
    // makes the record when there is none, clearing it writes nothing when
    // there is none.
    void MetsGardeLocal(nbk::ChaineN const &identifiant, bool garde);
    bool EstGardeLocal(nbk::ChaineN const &identifiant) const;
    void Retire(nbk::ChaineN const &identifiant);
    // Removes the first record of that cloud identifier without saving.
    void RetirePourGuid(UniChaine const &guid);

    std::map<nbk::ChaineN, InformationsDocument> const &DonneTable() const { return table; }
    UniChemin const &DonneFichier() const { return fichier; }

private:
    UniChemin fichier;
    std::map<nbk::ChaineN, InformationsDocument> table;
};

// The program's table, in the cloud service's local folder, loaded on first use.
InformationsDocuments &DonneInformationsDocuments();

// The file's name.
inline constexpr char16_t const kNomFichierInformationsDocuments[] = u".informations_documents";
