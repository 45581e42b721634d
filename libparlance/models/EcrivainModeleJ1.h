#pragma once

// Writes J1 n-gram model files (FORMAT-J1.md) from sentences or from counts.
//
// From sentences: each is framed by "<s>" and "</s>", words seen at most
// seuilInconnu times count as "<UNK>", n-grams of orders 1 to ordre are
// counted, and those of order 2 and more seen at most seuilElagage times are
// dropped. Counts may also be given directly (tests), whole prefixes included.
//
// The bytes depend only on what was added: the same inputs give the same file.
// Files are written to a temporary file and renamed over the target.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include <QString>

#include "libparlance/ExportParlance.h"

class LIBPARLANCE_EXPORT EcrivainModeleJ1 {
public:
    // "J1" then the format version (1) and 0, as a little-endian word.
    static constexpr uint32_t kEnteteJ1 = 0x0001314Au;
    static constexpr unsigned kOrdreMax = 3;

    struct Statistiques {
        uint64_t nbFormes = 0;
        uint64_t nbNgrams[kOrdreMax] = {};
        uint64_t total = 0;
        uint64_t nbPhrases = 0;
        uint64_t nbFrequences = 0;
    };

    // ordre from 1 to kOrdreMax.
    explicit EcrivainModeleJ1(unsigned ordre = kOrdreMax);

    uint64_t seuilInconnu = 1;
    uint64_t seuilElagage = 1;

    // One sentence of words (without the markers).
    void AjoutePhrase(std::vector<std::u16string> const &mots);
    // Adds compte to one n-gram of 1 to ordre words, as it is.
    void AjouteNgram(std::vector<std::u16string> const &mots, uint64_t compte);
    // The count of the empty context; by default the sum of the one-word counts.
    void MetsTotal(uint64_t total) { totalDonne = total; }

    // The file's bytes. Throws nbk::exceptions::Exception when a given n-gram
    // lacks its prefix or a word of its own count, or the vocabulary is too large.
    std::string Construis();
    // Construis, then the file through a temporary and a rename; false with a
    // message on failure, the target untouched.
    bool Ecris(QString const &chemin, QString *erreur = nullptr);
    // The same counts as an ARPA file (log10 probabilities, one back-off weight).
    bool EcrisARPA(QString const &chemin, double poidsRepli, QString *erreur = nullptr);

    Statistiques const &DonneStatistiques() const { return stats; }

private:
    struct Tables;
    uint32_t Identifiant(std::u16string const &mot);
    // Counts of every order over the words' identifiers, sentences included.
    void CalculeComptes(std::vector<std::unordered_map<uint64_t, uint64_t>> &comptes);

    unsigned ordre;
    std::unordered_map<std::u16string, uint32_t> identifiants;
    std::vector<std::u16string> mots;
    std::vector<uint32_t> phrases; // identifiers, each sentence ended by kFinPhraseInterne
    std::vector<std::unordered_map<uint64_t, uint64_t>> donnes;
    uint64_t totalDonne = 0;
    Statistiques stats;
};
