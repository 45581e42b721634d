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
#include <memory>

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

    bool operator==(PaireNoFormeNoMot const &) const = default;

    uint64_t cleEtRang = 0;
    uint8_t indice = kIndiceDefaut;
    uint32_t noMot = 0;
};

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

// The pairs a query gives over one dictionary, in the order they were found. The
// structure is the dictionary's and is not owned.
class LIBPARLANCE_EXPORT ConteneurPaireNoFormeNoMot {
public:
    using ListePaires = nbk::ListeT<PaireNoFormeNoMot>;

    explicit ConteneurPaireNoFormeNoMot(rdico::InterfaceRechercheDicoStructure *structure = nullptr,
                                        std::shared_ptr<ListeInfoPaireNoFormeNoMot> infos = nullptr);
    ConteneurPaireNoFormeNoMot(ConteneurPaireNoFormeNoMot const &) = default;
    ConteneurPaireNoFormeNoMot(ConteneurPaireNoFormeNoMot &&) noexcept = default;
    ConteneurPaireNoFormeNoMot &operator=(ConteneurPaireNoFormeNoMot const &) = default;
    ConteneurPaireNoFormeNoMot &operator=(ConteneurPaireNoFormeNoMot &&) noexcept = default;
    ~ConteneurPaireNoFormeNoMot();

    ListePaires &Paires() { return paires; }
    ListePaires const &Paires() const { return paires; }
    std::shared_ptr<ListeInfoPaireNoFormeNoMot> const &Infos() const { return infos; }
    rdico::InterfaceRechercheDicoStructure *Structure() const { return structure; }

    void Ajoute(PaireNoFormeNoMot const &paire) { paires.Ajoute(paire); }
    // Swaps two pairs whole; a position past the count raises the containers'
    // out-of-bounds error.
    void Echange(uint64_t i, uint64_t j);

private:
    ListePaires paires{16};
    std::shared_ptr<ListeInfoPaireNoFormeNoMot> infos;
    rdico::InterfaceRechercheDicoStructure *structure = nullptr;
};
