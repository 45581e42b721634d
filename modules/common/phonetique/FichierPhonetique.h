#pragma once

// The module's phonetic file (FORMAT.md beside this header): transcriptions to
// the words that have them, and the same keys reversed for the rhymes. The
// reader owns the file's bytes, checks every count when it opens them and is
// read-only afterwards: any number of threads may look up at once.
// EcrivainFichierPhonetique writes the layout.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class UniChemin;

namespace nbk {
class AutomateAcycliqueMin;
class TamponMemoire;
} // namespace nbk

namespace phonetique {

// One word that has a transcription: the form's index among its word's forms
// and the region of the transcription (0 neutral).
struct EntreePhonetique {
    uint32_t noMot = 0;
    uint8_t region = 0;
    uint8_t indiceForme = 0;

    friend bool operator==(EntreePhonetique const &, EntreePhonetique const &) = default;
    friend auto operator<=>(EntreePhonetique const &, EntreePhonetique const &) = default;
};

// The key of a transcription, as the file stores it and a search compares it:
// the data's notation without its optional sounds ([…], {…}, (…)), word
// boundaries (space, "-"), stress marks (ˈ ˌ) nor syllable marks ("_", ".").
std::u16string CleDeTranscription(std::u16string_view transcription);

class FichierPhonetique {
public:
    static constexpr uint32_t kNoMotMax = 0x3FFFFF;
    static constexpr uint8_t kRegionMax = 3;

    // Reads the whole file. One that cannot be read raises
    // nbk::exceptions::OuvertureEchouee; a damaged one TableNonValide.
    explicit FichierPhonetique(UniChemin const &chemin);
    // The bytes are copied.
    FichierPhonetique(unsigned char const *octets, uint64_t taille);
    FichierPhonetique(FichierPhonetique const &) = delete;
    FichierPhonetique &operator=(FichierPhonetique const &) = delete;
    ~FichierPhonetique();

    uint8_t Langue() const { return langue; }
    uint32_t NbCles() const { return nbCles; }
    uint32_t NbEntrees() const { return nbEntrees; }

    // The words of a key; false (nothing appended) when the file has none.
    bool Entrees(std::u16string_view cle, std::vector<EntreePhonetique> &entrees) const;
    // Every key that ends with the sounds (the key itself included), in the
    // order of the reversed keys, at most maximum (0: no limit): the callback
    // receives the key and its words, and stops the walk by returning false.
    // True when the bound left keys out, so that a caller can tell the user
    // that a list is incomplete.
    bool ClesFinissantPar(std::u16string_view fin, uint64_t maximum,
                          std::function<bool(std::u16string const &, std::vector<EntreePhonetique> const &)> const
                              &rappel) const;
    // For each character of avants in turn, the keys that end with it followed
    // by fin, each walk as ClesFinissantPar(avant + fin, maximum, rappel) gives
    // them; the keys ending with fin are reached once for all. A false from the
    // callback ends every walk. True when the bound left keys out of a walk.
    bool ClesFinissantParChacun(
        std::u16string_view fin, std::u16string_view avants, uint64_t maximum,
        std::function<bool(std::u16string const &, std::vector<EntreePhonetique> const &)> const &rappel) const;

private:
    class AutomateInverse;
    AutomateInverse const &Inverses() const;
    void Ouvre();
    void ListeDe(uint32_t k, std::vector<EntreePhonetique> &entrees) const;
    uint32_t Lis32(uint64_t position) const;

    std::unique_ptr<nbk::TamponMemoire> tampon;
    std::unique_ptr<nbk::AutomateAcycliqueMin> cles, inverses;
    unsigned char const *octets = nullptr;
    uint64_t taille = 0;
    uint8_t langue = 0;
    uint32_t nbCles = 0;
    uint32_t nbEntrees = 0;
    uint64_t debutR = 0, debutD = 0, debutEntrees = 0;
    // The root of the reversed keys' automaton, from its header.
    uint32_t racineInverses = 0;
};

// Collects (key, entry) pairs, then writes the file at once. The bytes depend
// only on the set of pairs.
class EcrivainFichierPhonetique {
public:
    // Refuses (std::invalid_argument, with the word) a word number above 22 bits,
    // a region above 3, an empty key or one with the unit 0.
    void Ajoute(std::u16string const &cle, EntreePhonetique const &entree);
    uint64_t NbCles() const;
    // The file's bytes; std::invalid_argument when nothing was added.
    std::vector<unsigned char> Ecris(uint8_t langue) const;

private:
    std::vector<std::pair<std::u16string, EntreePhonetique>> paires;
};

} // namespace phonetique
