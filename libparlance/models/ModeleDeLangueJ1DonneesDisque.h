#pragma once

// The data file of the J1 n-gram model, memory-mapped (layout in FORMAT-J1.md):
// a header word, the levels' bit widths and sizes, the total count, a table of
// distinct counts, the automaton of the word forms and one bit-packed array of
// records per level.
//
// Every size, width and offset of the header is checked against the file when
// it is opened, so that the reads that follow stay inside the mapping; a file
// that does not hold together throws nbk::exceptions::TableNonValide.
//
// The page cache can be warmed by reading every page of the mapping
// (MettreEnCache, on the calling thread). A cancellation (AnnuleMettreEnCache,
// from the engine's shutdown) is never lost: it holds until the engine starts
// again (RearmeMettreEnCache), and EnTrainDeMettreEnCache stays true while any
// warming runs.

#include <atomic>
#include <cstdint>
#include <memory>

#include "libcorekit/foundation/ListeT.h"
#include "libcorekit/strings/UniChemin.h"
#include "libparlance/ExportParlance.h"

namespace nbk {
class FichierMMap;
}

class LIBPARLANCE_EXPORT ModeleDeLangueJ1DonneesDisque {
public:
    // One level of the file: the n-grams of (its index + 1) words.
    struct typInfoNGram {
        uint64_t taille = 0;       // bytes of the level's bit array
        uint64_t masqueEnfant = 0; // all bitsEnfant bits set: no children
        uint64_t debut = 0;        // file offset of the array
        uint8_t bitsForme = 0;
        uint8_t bitsFrequence = 0;
        uint8_t bitsEnfant = 0;
        // Records the array holds: floor(taille * 8 / record size).
        uint64_t nbEnregistrements = 0;
    };

    static constexpr uint32_t kNoFormeInconnue = 0xFFFFFFFEu;
    static constexpr uint8_t kNbNiveauxMax = 32;

    // Maps the file and reads its header. Throws nbk::exceptions::OuvertureEchouee
    // when it cannot be opened, TableNonValide when its header does not fit it.
    explicit ModeleDeLangueJ1DonneesDisque(UniChemin chemin);
    ModeleDeLangueJ1DonneesDisque(ModeleDeLangueJ1DonneesDisque &&autre) noexcept;
    ModeleDeLangueJ1DonneesDisque &operator=(ModeleDeLangueJ1DonneesDisque &&autre) noexcept;
    ModeleDeLangueJ1DonneesDisque(ModeleDeLangueJ1DonneesDisque const &) = delete;
    ModeleDeLangueJ1DonneesDisque &operator=(ModeleDeLangueJ1DonneesDisque const &) = delete;
    ~ModeleDeLangueJ1DonneesDisque();

    UniChemin const &Chemin() const { return chemin; }
    bool EnMemoire() const { return enMemoire; }
    uint32_t Entete() const { return entete; }
    uint64_t DebutAutomate() const { return debutAutomate; }
    uint64_t TailleAutomate() const { return tailleAutomate; }
    uint8_t NbNiveaux() const { return nbNiveaux; }
    typInfoNGram const &Niveau(uint8_t l) const { return niveaux[l]; }
    uint64_t TotalOccurrences() const { return totalOccurrences; }
    uint32_t NoFormeInconnue() const { return noFormeInconnue; }
    void MetsNoFormeInconnue(uint32_t no) { noFormeInconnue = no; }
    nbk::ListeT<uint64_t> const &Frequences() const { return frequences; }
    // The count at a frequency index; LanceIndexHorsBorne past the table.
    uint64_t Frequence(uint64_t index) const;
    nbk::FichierMMap &Fichier() const { return *fichier; }
    unsigned char const *Octets() const { return octets; }
    uint64_t TailleFichier() const { return tailleFichier; }

    // Reads every page of the mapping, when warming is worth it and has not been
    // cancelled since the engine started.
    void MettreEnCache();
    static void AnnuleMettreEnCache();
    static bool EnTrainDeMettreEnCache();
    // The engine starts again: a new warming may run.
    static void RearmeMettreEnCache();
    static bool MiseEnCacheAnnulee();

    // Decided at the first call, from the model file's location; the same answer
    // afterwards, whatever the file.
    static bool VautLaPeineDessayerDeMettreEnCacheLeModele(UniChemin const &fichierModele);
    // Tests only: forgets the decision.
    static void OublieDecision();

private:
    void LisEntete();

    UniChemin chemin;
    bool enMemoire = false;
    std::unique_ptr<nbk::FichierMMap> fichier;
    unsigned char const *octets = nullptr;
    uint64_t tailleFichier = 0;
    uint32_t entete = 0;
    uint64_t debutAutomate = 0;
    uint64_t tailleAutomate = 0;
    uint8_t nbNiveaux = 0;
    std::unique_ptr<typInfoNGram[]> niveaux;
    uint32_t noFormeInconnue = kNoFormeInconnue;
    uint64_t totalOccurrences = 0;
    nbk::ListeT<uint64_t> frequences;
};
