#pragma once

// The answers of the advanced search over a dictionary: (form key, word number)
// pairs that the query execution combines criterion after criterion, and the
// container that carries them with the dictionary structure they refer to.
//
// A form key holds a form number in its low bits (the dictionary says how many)
// and, above them, the position of the word in that form's word list, so that a
// result can be told apart from the other words of the same form. The key
// kCleNonResolue stands for a key kept in the dictionary's form-key table, at the
// entry of the word number.

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <vector>

#include "libcorekit/foundation/ListeT.h"
#include "libparlance/ExportParlance.h"

namespace rdico {
class InterfaceRechercheDicoStructure;
} // namespace rdico

struct LIBPARLANCE_EXPORT PaireNoFormeNoMot {
    static constexpr uint64_t kCleNonResolue = 0xFFFFFF;
    static constexpr uint64_t kMasqueCle = (uint64_t(1) << 48) - 1;
    // Handed to the result as its mark: every pair made from a dictionary's own
    // tables carries it.
    static constexpr uint8_t kIndiceDefaut = 255;

    PaireNoFormeNoMot() = default;
    PaireNoFormeNoMot(uint64_t cle, uint16_t rang, uint8_t indice, uint32_t noMot)
        : cleEtRang((cle & kMasqueCle) | (uint64_t(rang) << 48)), indice(indice), noMot(noMot)
    {
    }

    // The form key: the low 48 bits.
    uint64_t Cle() const { return cleEtRang & kMasqueCle; }
    void MetsCle(uint64_t cle) { cleEtRang = (cleEtRang & ~kMasqueCle) | (cle & kMasqueCle); }
    // The rank: the high 16 bits, combined into the result's score.
    uint16_t Rang() const { return static_cast<uint16_t>(cleEtRang >> 48); }

    // No form: the pair names a word only (a word-level criterion answered it).
    bool EstSansForme() const { return Cle() == kCleNonResolue; }

    bool operator==(PaireNoFormeNoMot const &) const = default;

    uint64_t cleEtRang = 0;
    // The meaning (sense) number of the word; kIndiceDefaut is any meaning.
    uint8_t indice = kIndiceDefaut;
    uint32_t noMot = 0;
    // One-based position, in the query's match table, of the first record of
    // this pair's chain of matches; 0 when it has none.
    uint64_t chaine = 0;
};

// "(word,meaning,form)", numbers in decimal.
LIBPARLANCE_EXPORT std::ostream &operator<<(std::ostream &flux, PaireNoFormeNoMot const &paire);

// One record of a query's match table: which criterion matched, with which
// value. The link word holds the criterion byte (bits 0-7), bit 8 always set,
// and above it the one-based position of the chain's next record (0 at its end).
struct LIBPARLANCE_EXPORT CorrespondanceCritere {
    static constexpr uint64_t kBitPresent = 0x100;
    uint8_t Critere() const { return static_cast<uint8_t>(lien & 0xFF); }
    uint64_t Suivant() const { return lien >> 9; }
    void MetsSuivant(uint64_t position) { lien = (lien & 0x1FF) | (position << 9); }

    uint64_t lien = kBitPresent;
    uint64_t valeur = 0;
};

// Shared by every set of one query, so that chain positions stay valid when
// pairs move from one set to another; it only grows.
using TableCorrespondances = nbk::ListeT<CorrespondanceCritere>;

// An item of side information attached to a set of pairs: a descriptor and an
// array it owns, unless bit kSansTableau of the descriptor says it owns none.
struct LIBPARLANCE_EXPORT InfoPaireNoFormeNoMot {
    static constexpr uint32_t kSansTableau = 0x100;
    uint32_t descripteur = kSansTableau;
    uint32_t *tableau = nullptr;
};

// Deletes the arrays its items own when it is destroyed.
class LIBPARLANCE_EXPORT ListeInfoPaireNoFormeNoMot : public nbk::ListeT<InfoPaireNoFormeNoMot> {
public:
    ListeInfoPaireNoFormeNoMot() = default;
    ListeInfoPaireNoFormeNoMot(ListeInfoPaireNoFormeNoMot const &) = delete;
    ListeInfoPaireNoFormeNoMot &operator=(ListeInfoPaireNoFormeNoMot const &) = delete;
    virtual ~ListeInfoPaireNoFormeNoMot();
};

// The pairs a query gives over one dictionary. The structure is the
// dictionary's and is not owned. A set whose first pair has a form is a form
// set, otherwise a word set; the shape decides how two sets are combined.
class LIBPARLANCE_EXPORT ConteneurPaireNoFormeNoMot {
public:
    using ListePaires = nbk::ListeT<PaireNoFormeNoMot>;

    // Without a match table, the set makes its own.
    explicit ConteneurPaireNoFormeNoMot(rdico::InterfaceRechercheDicoStructure *structure = nullptr,
                                        std::shared_ptr<ListeInfoPaireNoFormeNoMot> infos = nullptr,
                                        std::shared_ptr<TableCorrespondances> correspondances = nullptr);
    ConteneurPaireNoFormeNoMot(ConteneurPaireNoFormeNoMot const &) = default;
    ConteneurPaireNoFormeNoMot(ConteneurPaireNoFormeNoMot &&) noexcept = default;
    ConteneurPaireNoFormeNoMot &operator=(ConteneurPaireNoFormeNoMot const &) = default;
    ConteneurPaireNoFormeNoMot &operator=(ConteneurPaireNoFormeNoMot &&) noexcept = default;
    ~ConteneurPaireNoFormeNoMot();

    ListePaires &Paires() { return paires; }
    ListePaires const &Paires() const { return paires; }
    std::shared_ptr<ListeInfoPaireNoFormeNoMot> const &Infos() const { return infos; }
    rdico::InterfaceRechercheDicoStructure *Structure() const { return structure; }
    std::shared_ptr<TableCorrespondances> const &Correspondances() const { return correspondances; }
    // An empty set with this one's structure, side information and match table:
    // the pairs it gets can be merged into this one.
    ConteneurPaireNoFormeNoMot Apparente() const;
    bool EstEnsembleDeFormes() const { return !paires.EstVide() && !paires[0].EstSansForme(); }

    void Ajoute(PaireNoFormeNoMot const &paire) { paires.Ajoute(paire); }
    // Swaps two pairs whole; a position past the count raises the containers'
    // out-of-bounds error.
    void Echange(uint64_t i, uint64_t j);

private:
    ListePaires paires{16};
    std::shared_ptr<ListeInfoPaireNoFormeNoMot> infos;
    std::shared_ptr<TableCorrespondances> correspondances;
    rdico::InterfaceRechercheDicoStructure *structure = nullptr;
};

// Combines b into a, whose list receives the outcome: the union or the
// intersection. Two form sets meet on their form numbers; otherwise pairs meet
// on their word number and meaning, a meaning of kIndiceDefaut meeting every
// meaning of the same word (a form set against a word set keeps the form set's
// pairs). Met pairs are merged: the tag, a specific meaning and the match
// chains of both go to the pair kept. Both lists are sorted first if they are
// not in order; b must share a's match table.
LIBPARLANCE_EXPORT void CombinePaires(ConteneurPaireNoFormeNoMot &a, ConteneurPaireNoFormeNoMot &b, bool unis);

// Unites the lists into the set, the lists left empty. Form lists are united
// in one walk of all of them (each sorted by form first unless in order),
// other lists pairwise; the outcome is that of uniting them one after the
// other with CombinePaires, the first list's pairs kept where pairs meet.
LIBPARLANCE_EXPORT void UnisListes(ConteneurPaireNoFormeNoMot &cible,
                                   std::vector<ConteneurPaireNoFormeNoMot::ListePaires> &listes);

// Sorts by form number, or by (word number, meaning), unless already in order.
LIBPARLANCE_EXPORT void TriePairesSelonForme(ConteneurPaireNoFormeNoMot::ListePaires &paires);
LIBPARLANCE_EXPORT void TriePairesSelonMot(ConteneurPaireNoFormeNoMot::ListePaires &paires);

// Inserts the pair at its place in a set sorted by (form, word, meaning) unless
// an equal pair is there, then records the match (criterion byte, value) in that
// pair's chain unless the chain already holds it.
LIBPARLANCE_EXPORT void InsereUniqueTrie(ConteneurPaireNoFormeNoMot &conteneur, PaireNoFormeNoMot const &paire,
                                         uint8_t critere, uint64_t valeur);

// The (criterion, value) records of a pair's chain, in chain order.
LIBPARLANCE_EXPORT nbk::ListeT<CorrespondanceCritere> DonneChaine(ConteneurPaireNoFormeNoMot const &conteneur,
                                                                 PaireNoFormeNoMot const &paire);

// Unites the lists read from a dictionary's data into one set. The lists come
// in the order the set needs, so nothing is sorted here.
class LIBPARLANCE_EXPORT CollecteurNombre {
public:
    explicit CollecteurNombre(ConteneurPaireNoFormeNoMot *conteneur) : conteneur(conteneur) {}
    // Takes the list's storage; the list is left empty, ready to be filled again.
    void Ajoute(ConteneurPaireNoFormeNoMot::ListePaires &liste);

private:
    ConteneurPaireNoFormeNoMot *conteneur;
};
