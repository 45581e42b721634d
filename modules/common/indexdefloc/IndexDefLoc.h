#pragma once

// The index of definitions and locutions of a language ("Merlace.07.psi",
// "Merlace.07.EN.psi"): for every dictionary entry, the places where it occurs
// in the articles of other entries (a definition, the entry's being a word of a
// multi-word entry, a synonym group, a history entry). The multi-word search
// cross-matches query words through it. Layout in
// modules/common/dicoml/FORMAT.md ("Index of definitions and locutions").
//
// The writer encodes the lists it is given; the reader reads them in place.
// Every offset, count and number read is checked against the file: a damaged
// or truncated file raises nbk::exceptions::TableNonValide, when it is opened
// or at the look-up that meets the damage, never a read outside the bytes.
// Look-ups are const and may run on any number of threads at once.

#include <cstdint>
#include <memory>
#include <vector>

namespace nbk {
class FichierMMap;
} // namespace nbk
class UniChemin;

namespace defloc {

inline constexpr char kMagie[4] = {'Q', 'I', 'D', 'L'};
inline constexpr uint16_t kVersion = 1;
inline constexpr uint64_t kTailleEntete = 24;

// Where the entry occurs.
enum Genre : uint8_t {
    kDefinition = 1,
    kLocution = 2,
    kSynonyme = 3,
    kHyperonyme = 4,
    kHyponyme = 5,
    kAntonyme = 6,
    kHistorique = 7,
};

// One place an entry occurs in the article of another entry.
struct Occurrence {
    // The entry of the article.
    uint32_t numero = 0;
    Genre genre = kDefinition;
    // The entry's position among the words of that place (255 for every word
    // beyond).
    uint8_t position = 0;
    // 0x4: the place is subject to the filtering of offensive words; 0x8: it
    // belongs to the world heritage entries.
    uint8_t indicateurs = 0;
    // The number of the place in its article, from 0: the definition, the
    // synonym group (of the synonyms, or of the antonyms for kAntonyme), the
    // history entry; 0 for a multi-word entry.
    uint16_t indice = 0;
    // When the place lies in a locution of the article: the locution's marker
    // (non-zero), a second number, the locution's index over the forms of the
    // article's locutions, and its flags (0x1: a faulty locution).
    uint32_t locution = 0;
    uint32_t secondLocution = 0;
    uint16_t indiceLocution = 0;
    uint8_t indicateursLocution = 0;

    // The order of the lists: article, kind, flags, place, position.
    bool operator<(Occurrence const &autre) const;
    bool operator==(Occurrence const &autre) const = default;
};

// The file for a language (1 French, 2 English) whose entries are numbered 1
// to nbEntrees; listes[n] holds the occurrences of entry n (listes[0] and
// entries beyond the vector have none). Each list is sorted and made unique.
// Refuses (std::invalid_argument, naming the entry) an occurrence whose
// article number is 0 or beyond nbEntrees, or whose kind is not 1 to 7.
std::vector<unsigned char> EcrisIndexDefLoc(uint8_t langue, uint32_t nbEntrees,
                                            std::vector<std::vector<Occurrence>> listes);

class IndexDefLoc {
public:
    // Over bytes the caller keeps alive. nbEntreesAttendu (when not 0) is the
    // entry count of the language's lexicon; an index made for another one is
    // refused.
    IndexDefLoc(unsigned char const *octets, uint64_t taille, uint32_t nbEntreesAttendu = 0);
    // Maps the file (nbk::exceptions::OuvertureEchouee when it cannot be read).
    static std::unique_ptr<IndexDefLoc> Ouvre(UniChemin const &chemin, uint32_t nbEntreesAttendu = 0);
    ~IndexDefLoc();
    IndexDefLoc(IndexDefLoc const &) = delete;
    IndexDefLoc &operator=(IndexDefLoc const &) = delete;

    uint8_t Langue() const { return langue; }
    uint32_t NbEntrees() const { return nbEntrees; }
    uint64_t NbOccurrences() const { return nbOccurrences; }
    // Appends the occurrences of the entry, in the file's order; nothing for 0
    // or a number beyond the index.
    void Occurrences(uint32_t noEntree, std::vector<Occurrence> &occurrences) const;
    // Appends the multi-word entries (kLocution) holding the entry, each once,
    // in increasing order.
    void Locutions(uint32_t noEntree, std::vector<uint32_t> &numeros) const;

private:
    IndexDefLoc() = default;
    void Lis(unsigned char const *octets, uint64_t taille, uint32_t nbEntreesAttendu);

    std::unique_ptr<nbk::FichierMMap> fichier;
    unsigned char const *decalages = nullptr;
    unsigned char const *donnees = nullptr;
    uint64_t tailleDonnees = 0;
    uint32_t nbEntrees = 0;
    uint64_t nbOccurrences = 0;
    uint8_t langue = 0;
};

} // namespace defloc
