#pragma once

// The data a folder correction keeps inside the corrected folder: the hidden
// folder ".Quorvel.multidoc" and its JSON file "QuorvelMetainfo", which remembers
// the documents the user leaves out (the exclusion filter) and the encodings the
// user chose for single documents. The folder comes from wherever the user
// opened it: the file is read with a size cap, names of documents are checked
// before they are joined to the folder, and every write is atomic and answered.

#include <map>
#include <optional>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "libcorekit/strings/UniChaine.h"
#include "libcorekit/strings/UniChemin.h"

struct CheminFichierMultiDoc {
    UniChemin chemin; // the data folder
    bool cache = true;
};

struct FiltreExclusionMultiDoc {
    bool exclureTypesDocumentsInconnus = true;
    std::vector<UniChaine> chainesExclues; // in canonical composition
};

using EncodagesMultiDoc = std::map<UniChaine, int32_t>;

// The largest "QuorvelMetainfo" read; a larger one reads as no choice.
inline constexpr long long kTailleMaxMetaInfoMultiDoc = 1 << 20;

class MetaInfoMultiDoc {
public:
    // Reads the file of the data folder at once.
    explicit MetaInfoMultiDoc(UniChemin const &dossierDonnees);

    void Charge();
    // Atomic; false when the file could not be written (the file stays as it was).
    bool Sauve();
    void MetsEncodage(UniChaine const &cheminRelatif, int code);
    void MetsFiltre(FiltreExclusionMultiDoc const &nouveau);
    void RetireEncodage(UniChaine const &cheminRelatif);

    UniChemin const &DonneDossierDonnees() const { return dossierDonnees; }
    UniChemin const &DonneDossierCorrige() const { return dossierCorrige; }
    FiltreExclusionMultiDoc const &DonneFiltre() const { return filtre; }
    EncodagesMultiDoc const &DonneEncodages() const { return encodages; }
    // False when an existing file could not be read whole (too large, unreadable,
    // damaged JSON or members of the wrong type): a write then sets the old file
    // aside instead of merging into what was half read.
    bool LectureComplete() const { return lectureComplete; }
    UniChemin DonneCheminFichier() const;

private:
    UniChemin dossierDonnees;
    UniChemin dossierCorrige;
    FiltreExclusionMultiDoc filtre;
    EncodagesMultiDoc encodages;
    bool lectureComplete = true;
};

// Whether a member name of "encodage" may be joined to the corrected folder: a
// relative path without "." or ".." components, NUL or a drive.
bool CheminRelatifMultiDocEstSur(UniChaine const &cheminRelatif);

// Folder "Quorvel.multidoc" in dossier, with a leading "." when cache. Touches nothing.
UniChemin ConstruisCheminFichierMultiDoc(UniChemin const &dossier, bool cache);
// The asked variant, after moving the other variant to it when only the other
// exists (an existing data folder is never replaced).
CheminFichierMultiDoc DonneCheminFichierMultiDoc(UniChemin const &dossier, bool cache);

FiltreExclusionMultiDoc LisFiltreExclusionMultiDoc(CheminFichierMultiDoc const &chemin);
// Creates the data folder; whether the filter was written.
bool SauveFiltreExclusionMultiDoc(CheminFichierMultiDoc const &chemin, FiltreExclusionMultiDoc const &filtre);
EncodagesMultiDoc LisEncodagesMultiDoc(CheminFichierMultiDoc const &chemin);
// Does not create the data folder: false, nothing written, when it is missing.
bool MetsEncodageMultiDoc(CheminFichierMultiDoc const &chemin, UniChaine const &cheminRelatif, int code);
bool OublieEncodageMultiDoc(CheminFichierMultiDoc const &chemin, UniChaine const &cheminRelatif);

// JSON conversions of the two parts of the file. An empty encodings map is
// written as "encodage": null, and null reads back as an empty map (present);
// a code must be a number within 32 bits (a fraction dropped), or the whole
// map is refused.
std::optional<FiltreExclusionMultiDoc> LisFiltreExclusionJson(nlohmann::json const &document);
std::optional<FiltreExclusionMultiDoc> LisFiltreExclusionJson(UniChaine const &texte);
nlohmann::json FiltreExclusionEnJson(FiltreExclusionMultiDoc const &filtre);
std::optional<EncodagesMultiDoc> LisEncodagesJson(nlohmann::json const &document);
std::optional<EncodagesMultiDoc> LisEncodagesJson(UniChaine const &texte);
nlohmann::json EncodagesEnJson(EncodagesMultiDoc const &encodages);

// Loads the settings set kept in the data folder ("QuorvelConfig") through the
// preferences store; false when there is no store, or the file is missing or
// cannot be read (nothing else changes then).
bool ChargeJeuDeReglagesMultiDoc(CheminFichierMultiDoc const &chemin);
// Keeps the settings set with the folder: creates the data folder (hidden as
// the path says), then the preferences store finishes the folder's set there,
// the current settings replacing the folder's own only with remplacer, and
// reapplies the current set. False when there is no store, the data folder
// cannot be made (a file in its place, a read-only folder) or the set was not
// written.
bool EnregistreJeuDeReglagesMultiDoc(CheminFichierMultiDoc const &chemin, bool remplacer);
