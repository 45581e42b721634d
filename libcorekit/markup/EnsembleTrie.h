#pragma once

#include <cstdint>
#include <string_view>

#include "libcorekit/foundation/BlocDeMemoire.h"
#include "libcorekit/foundation/ListeT.h"
#include "libcorekit/foundation/Serialiseur.h"
#include "libcorekit/strings/UniChaine.h"

namespace nbk {

class TamponMemoire;

// A set of strings kept as a radix tree: each edge carries a fragment, and a
// member is spelt by the fragments from the root down to a node marked as one.
// Strings compare by UTF-16 code units. The children of a node are a linked list
// ordered by their first unit, and no two siblings share a first unit, so a
// pre-order walk gives the members in ascending order, a prefix before its
// extensions. Nodes come from a pool owned by the set.
class EnsembleTrie {
public:
    static constexpr unsigned char kDrapeauMembre = 2;
    // Set only in the stored form: the record names a child, a next sibling.
    static constexpr unsigned char kDrapeauEnfant = 4;
    static constexpr unsigned char kDrapeauSuivant = 8;

    class Noeud {
    public:
        UniChaine monFragment;
        Noeud *monPremierEnfant = nullptr;
        Noeud *monSuivant = nullptr;
        unsigned char mesDrapeaux = 0;

        bool EstMembre() const { return (mesDrapeaux & kDrapeauMembre) != 0; }
    };

    // Walks the members in ascending order. It does not own the set, which must
    // outlive it and stay unchanged while it is used.
    class Iterateur {
    public:
        explicit Iterateur(EnsembleTrie *ensemble);
        Iterateur(Iterateur const &) = default;
        Iterateur(Iterateur &&) noexcept = default;
        Iterateur &operator=(Iterateur const &) = default;
        Iterateur &operator=(Iterateur &&) noexcept = default;
        ~Iterateur() = default;

        // Moves to the next member; false when there is none (and ever after).
        bool Prochain();
        // The current member, or the empty string when the iterator is at no node.
        UniChaine const &PreteClef();

    private:
        UniChaine monPrefixe;
        UniChaine maClef;
        Noeud *monCourant = nullptr;
        ListeT<Noeud *> maPile{16};
    };

    explicit EnsembleTrie(int tailleBloc = BlocDeMemoire<Noeud>::kTailleBlocDefaut);
    EnsembleTrie(EnsembleTrie const &autre, int tailleBloc);
    EnsembleTrie(EnsembleTrie const &autre);
    // Keeps this set's pool (and its block size).
    EnsembleTrie &operator=(EnsembleTrie const &autre);
    ~EnsembleTrie();

    // True when the string was not a member before. The empty string is never
    // stored: adding it answers false.
    bool Ajoute(UniChaine const &chaine);
    // The empty string is reported present.
    bool Possede(UniChaine const &chaine) const;
    uint64_t Taille() const { return monNbElements; }
    bool EstVide() const { return monNbElements == 0; }
    Iterateur Iter() { return Iterateur(this); }

protected:
    static constexpr short kVersionTableTrie = 100;

    bool TrouveEmplacement(UniChaine const &chaine, bool inserer);
    Noeud *InsereNouveauNoeud(UniChaine const &chaine, int nbApparies, Noeud *precedent, Noeud *suivant,
                              Noeud *parent);
    // a comes before b: their first differing unit is lower in a, or b is a
    // proper prefix of a. False when a is empty or a prefix of b.
    static bool EstAvant(std::u16string_view a, std::u16string_view b);
    static bool EstAvant(UniChaine const &a, UniChaine const &b)
    {
        return EstAvant(std::u16string_view(a.Texte()), std::u16string_view(b.Texte()));
    }
    static bool EstVersionValide(short version) { return version == kVersionTableTrie; }
    // Throws the plain integer 1 when the condition is false.
    static void LanceValeurIndefinieExceptionSiFaux(bool condition);

private:
    friend class Serialiseur<EnsembleTrie>;

    Noeud *NouveauNoeud(std::u16string_view fragment);
    // Gives the node, its descendants and its following siblings back to the pool.
    void RendsArbre(Noeud *noeud);
    // Fills destination (already taken from the pool) with a deep copy of source,
    // its descendants and its following siblings.
    void CopieArbre(Noeud const *source, Noeud *destination);

    BlocDeMemoire<Noeud> monBloc;
    uint64_t monNbElements = 0;
    Noeud *maRacine = nullptr;
};

// The stored form of a set: the version 100, the widths 8 and 1 (2 bytes each),
// the member count on 8 bytes, the root record's offset and the length of the
// node records as VarElias numbers, then the records. Records are written in
// post-order (a node after its children and its following siblings), so every
// offset a record names is below its own; the reader holds stored data to that.
template <>
class Serialiseur<EnsembleTrie> {
public:
    static uint64_t Ecris(FluxSortie &flux, EnsembleTrie const &ensemble);
    // Replaces the set's members by those read. Damaged data throws
    // exceptions::TableNonValide or exceptions::ErreurDeserialisation and leaves
    // the set as it was.
    static void Lis(FluxEntree &flux, EnsembleTrie *ensemble);

    static uint32_t SerialiseDansTampon(EnsembleTrie::Noeud const *noeud, TamponMemoire *tampon);
    static void DeserialiseDuTampon(EnsembleTrie::Noeud *noeud, TamponMemoire *tampon, uint32_t offset,
                                    BlocDeMemoire<EnsembleTrie::Noeud> &bloc);
    static void LanceTableNonValideExceptionSiFaux(bool condition, UniChaine const &explication);
};

} // namespace nbk
