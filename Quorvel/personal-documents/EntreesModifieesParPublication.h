#pragma once

// Which entries of each dictionary the user published (and owns) changed
// since its last publication, kept across starts in ".metadonnees_locales" of
// the account's cloud folder, so that the word list can mark them and the
// next publication be offered. Entries changed while a publication is under
// way are also collected apart, so that they stay marked after it.
//
// Only documents shared and owned are tracked; none is before the kinds are
// synchronised. While the account's folder is empty (no account) nothing is
// read or written. Reading keeps every sound dictionary and passes over a bad
// one (kept as it was by the next save); a file that cannot be read at all is
// kept as "<name>.bak" before a save replaces it. One object for the program,
// created under a run-once guard; everything else on the GUI thread.

#include <cstdint>
#include <memory>
#include <set>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <nlohmann/json.hpp>

#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChemin.h"

class MotModifiable;

class EntreesModifieesParPublication {
public:
    struct HacheChaineN {
        std::size_t operator()(nbk::ChaineN const &c) const { return std::hash<std::u16string_view>()(c.Prete()); }
    };
    using Entrees = std::unordered_set<int32_t>;
    using Table = std::unordered_map<nbk::ChaineN, Entrees, HacheChaineN>;

    // The file at that path; the empty path: the account's folder's, when there
    // is one.
    explicit EntreesModifieesParPublication(UniChemin fichier = {});

    void Charge();
    // False when the file could not be written (journal told); true when
    // there was nothing to write to.
    bool Sauvegarde();
    nlohmann::json DonneJson() const;

    void NoteEntreeModifiee(int type, nbk::ChaineN const &identDico, int32_t entree);
    bool EstEntreeModifiee(std::shared_ptr<MotModifiable> const &mot) const;
    bool EstEntreeModifiee(nbk::ChaineN const &identDico, int32_t entree) const;
    // Entries of one dictionary (the first entry's).
    void OublieEntrees(std::vector<std::shared_ptr<MotModifiable>> const &mots);
    void OublieDictionnaires(std::vector<nbk::ChaineN> const &identifiants);
    void DebutePublication(std::vector<nbk::ChaineN> const &identifiants);
    void TerminePublication(std::vector<nbk::ChaineN> const &identifiants, bool reussie);

    Table const &DonneEntreesModifiees() const { return entreesModifiees; }
    // For the tests: records an entry as the tracking of a published
    // dictionary does, without asking the managers.
    void NoteEntreeSuivie(nbk::ChaineN const &identDico, int32_t entree);

private:
    UniChemin DonneFichier() const;

    UniChemin fichier;
    Table entreesModifiees;
    Table entreesModifieesPendantPublication;
    std::set<nbk::ChaineN> publicationsEnCours;
};

EntreesModifieesParPublication &DonneEntreesModifieesParPublication();
// The program's file: ".metadonnees_locales" in the account's cloud folder
// (the empty path without one).
UniChemin DonneFichierMetadonneesLocales();
void LibereEntreesModifieesParPublication();

inline constexpr char16_t const kNomFichierMetadonneesLocales[] = u".metadonnees_locales";
