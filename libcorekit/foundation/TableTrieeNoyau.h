#pragma once

#include <cstdint>

namespace nbk {

// The untyped core of the sorted tables and sets: a red-black tree whose nodes
// keep their parent link with the colour in its lowest bit (set: red), and the
// count. The typed containers derive from it, allocate and free the nodes and
// decide where a new node goes; linking, unlinking, rebalancing and walking are
// done here, once for every instance.
class TableTrieeNoyau {
public:
    struct NoeudBase {
        uintptr_t parentEtCouleur = 0;
        NoeudBase *gauche = nullptr;
        NoeudBase *droite = nullptr;

        NoeudBase *Parent() const { return reinterpret_cast<NoeudBase *>(parentEtCouleur & ~uintptr_t(1)); }
        bool EstRouge() const { return parentEtCouleur & 1; }
        void MetsParent(NoeudBase *p) { parentEtCouleur = reinterpret_cast<uintptr_t>(p) | (parentEtCouleur & 1); }
        void MetsRouge(bool rouge) { parentEtCouleur = (parentEtCouleur & ~uintptr_t(1)) | (rouge ? 1 : 0); }
    };
    static_assert(alignof(NoeudBase) >= 2, "the colour needs the lowest bit of a node address");

    // Nothing to run: a static instance is initialised without code.
    constexpr TableTrieeNoyau() = default;
    virtual ~TableTrieeNoyau();

    uint64_t Taille() const { return nombre; }
    uint64_t size() const { return nombre; }
    bool EstVide() const { return nombre == 0; }

    // Bits of the flags byte that describes one node in the stored form of a tree.
    static constexpr uint8_t kDrapeauRouge = 1;
    static constexpr uint8_t kDrapeauGauche = 2;
    static constexpr uint8_t kDrapeauDroite = 4;

protected:
    TableTrieeNoyau(TableTrieeNoyau const &) {}
    TableTrieeNoyau &operator=(TableTrieeNoyau const &) { return *this; }

    // Links n as the left or right child of parent (as the root when parent is
    // null), rebalances and counts it.
    void InsereEtEquilibre(NoeudBase *n, NoeudBase *parent, bool aGauche);
    // Unlinks n and rebalances; the caller frees it.
    void Retire(NoeudBase *n);

    NoeudBase *PremierNoeud() const;
    NoeudBase *DernierNoeud() const;
    static NoeudBase *Suivant(NoeudBase const *n);
    static NoeudBase *Precedent(NoeudBase const *n);

    void EchangeNoyau(TableTrieeNoyau &autre) noexcept;

    // Whether a tree rebuilt from its stored form keeps the red-black rules
    // (black root, no red child of a red node, the same number of black nodes
    // on every path), so that every look-up stays logarithmic.
    static bool EstEquilibre(NoeudBase const *racine);

    [[noreturn]] static void LanceFormeInvalide(char const *raison);

    NoeudBase *racine = nullptr;
    uint64_t nombre = 0;

private:
    void RotationGauche(NoeudBase *x);
    void RotationDroite(NoeudBase *x);
    void RemplaceEnfant(NoeudBase *parent, NoeudBase *ancien, NoeudBase *nouveau);
};

} // namespace nbk
