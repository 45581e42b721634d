#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <new>
#include <type_traits>
#include <utility>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define NBK_ARBRE_EMPOISONNE(p, n) ASAN_POISON_MEMORY_REGION((p), (n))
#define NBK_ARBRE_DESEMPOISONNE(p, n) ASAN_UNPOISON_MEMORY_REGION((p), (n))
#else
#define NBK_ARBRE_EMPOISONNE(p, n) ((void)(p), (void)(n))
#define NBK_ARBRE_DESEMPOISONNE(p, n) ((void)(p), (void)(n))
#endif

#include "libcorekit/foundation/ListeT.h"
#include "libcorekit/foundation/TableTrieeNoyau.h"

namespace nbk {

// The typed layer shared by the sorted tables and sets: nodes holding one
// element E, ordered by the key that CleDe extracts from it.
//
// A look-up starts at the root and stops at the first node whose key is equal
// (by Egal) to the one sought; otherwise it goes left when the key sought comes
// before the node's (by PlusPetit) and right when not. A new element becomes a
// leaf where the look-up ended. Copies keep the tree's shape.
//
// Each tree takes its nodes from blocks of its own (1, 2, 4... up to
// kNoeudsParBlocMax nodes), not from the heap one by one: a table of tens of
// thousands of elements is built with a few hundred allocations, and nodes
// made one after the other lie side by side for the walks. A removed node's
// place is kept for the next one; the blocks are freed when the tree is
// emptied or destroyed. The blocks move with the nodes (moves, swaps). Under
// AddressSanitizer the free places are poisoned, so that a use after removal
// is still reported.
template <typename E, typename Cle, typename CleDe, typename PlusPetit, typename Egal>
class ArbreTrie : public TableTrieeNoyau {
protected:
    struct Noeud : NoeudBase {
        template <typename... A>
        explicit Noeud(A &&...a) : element(std::forward<A>(a)...)
        {
        }
        static E const &ElementDe(NoeudBase const *n) { return static_cast<Noeud const *>(n)->element; }
        E element;
    };
    template <typename, typename, typename, typename, typename>
    friend class ArbreTrie;
    static Noeud *N(NoeudBase *n) { return static_cast<Noeud *>(n); }
    static Noeud const *N(NoeudBase const *n) { return static_cast<Noeud const *>(n); }

public:
    template <bool kConst>
    class Iterateur {
        using ArbreP = std::conditional_t<kConst, ArbreTrie const *, ArbreTrie *>;

    public:
        using iterator_category = std::bidirectional_iterator_tag;
        using value_type = E;
        using difference_type = std::ptrdiff_t;
        using pointer = std::conditional_t<kConst, E const *, E *>;
        using reference = std::conditional_t<kConst, E const &, E &>;

        Iterateur() = default;
        Iterateur(ArbreP a, NoeudBase *n) : arbre(a), noeud(n) {}
        operator Iterateur<true>() const
            requires(!kConst)
        {
            return Iterateur<true>(arbre, noeud);
        }

        reference operator*() const { return N(noeud)->element; }
        pointer operator->() const { return &N(noeud)->element; }
        Iterateur &operator++()
        {
            noeud = Suivant(noeud);
            return *this;
        }
        Iterateur operator++(int)
        {
            Iterateur t = *this;
            ++*this;
            return t;
        }
        // From end() back to the last element.
        Iterateur &operator--()
        {
            noeud = noeud ? Precedent(noeud) : arbre->DernierNoeud();
            return *this;
        }
        Iterateur operator--(int)
        {
            Iterateur t = *this;
            --*this;
            return t;
        }
        friend bool operator==(Iterateur const &a, Iterateur const &b) { return a.noeud == b.noeud; }

    private:
        friend class ArbreTrie;
        ArbreP arbre = nullptr;
        NoeudBase *noeud = nullptr;
    };
    using iterator = Iterateur<false>;
    using const_iterator = Iterateur<true>;

    constexpr ArbreTrie() = default;
    ArbreTrie(ArbreTrie const &autre) : TableTrieeNoyau(autre)
    {
        try {
            racine = Clone(autre.racine, nullptr);
        } catch (...) {
            LibereBlocs();
            throw;
        }
        nombre = autre.nombre;
    }
    ArbreTrie(ArbreTrie &&autre) noexcept : TableTrieeNoyau(autre) { EchangeTout(autre); }
    ~ArbreTrie() override
    {
        LibereSousArbre(racine);
        LibereBlocs();
    }

    ArbreTrie &operator=(ArbreTrie const &autre)
    {
        if (this != &autre) {
            ArbreTrie copie(autre);
            EchangeTout(copie);
        }
        return *this;
    }
    ArbreTrie &operator=(ArbreTrie &&autre) noexcept
    {
        if (this != &autre) {
            Vide();
            EchangeTout(autre);
        }
        return *this;
    }

    void Echange(ArbreTrie &autre) noexcept { EchangeTout(autre); }

    void Vide()
    {
        LibereSousArbre(racine);
        racine = nullptr;
        nombre = 0;
        LibereBlocs();
    }

    iterator begin() { return iterator(this, PremierNoeud()); }
    iterator end() { return iterator(this, nullptr); }
    const_iterator begin() const { return const_iterator(this, PremierNoeud()); }
    const_iterator end() const { return const_iterator(this, nullptr); }

    // The element of rank i in order; outside the table, the index error.
    E const &ElementA(uint64_t i) const
    {
        if (i >= nombre)
            exceptions::LanceIndexHorsBorne(i, 0, nombre - 1);
        NoeudBase const *n = PremierNoeud();
        while (i-- > 0)
            n = Suivant(n);
        return N(n)->element;
    }

    // The elements in order, copied into a list.
    ListeT<E> DonneListe() const
    {
        ListeT<E> liste(nombre);
        for (E const &e : *this)
            liste.Ajoute(e);
        return liste;
    }

    // Replaces the content by a tree of the shape and colours of another one,
    // of any element type, each element made by f from the other's: the tree
    // that the other's insertions and removals would have made here, built in
    // one walk instead of a descent per element. f must keep the keys and
    // their order.
    template <typename A, typename F>
    void CopieFormeDe(A const &autre, F &&f)
    {
        ArbreTrie copie;
        try {
            copie.racine = copie.CloneDe(static_cast<typename A::Noeud const *>(autre.racine), nullptr, f);
        } catch (...) {
            copie.LibereBlocs();
            throw;
        }
        copie.nombre = autre.nombre;
        EchangeTout(copie);
    }

    // Stored form of the tree, node by node from the root: for each node its
    // flags byte (kDrapeauRouge, kDrapeauGauche, kDrapeauDroite), then its left
    // subtree, then its right subtree, then its element. Reading it back gives
    // the same shape, so nothing is sorted or rebalanced on loading.
    template <typename EcrisDrapeaux, typename EcrisElement>
    void EcrisForme(EcrisDrapeaux ecrisDrapeaux, EcrisElement ecrisElement) const
    {
        EcrisNoeud(racine, ecrisDrapeaux, ecrisElement);
    }

    // Replaces the content by the tree of nb elements read back: lisDrapeaux()
    // gives a flags byte, lisElement() an element. A form that does not describe
    // a valid tree of exactly nb elements in strictly ascending order raises
    // nbk::exceptions::ErreurDeserialisation and leaves the container unchanged;
    // so does an exception of the readers (a truncated stream).
    template <typename LisDrapeaux, typename LisElement>
    void LisForme(uint64_t nb, LisDrapeaux lisDrapeaux, LisElement lisElement)
    {
        ArbreTrie lu;
        if (nb != 0) {
            uint64_t nbLus = 0;
            lu.racine = lu.LisNoeud(nullptr, 0, nb, nbLus, lisDrapeaux, lisElement);
            lu.nombre = nbLus;
            if (nbLus != nb)
                LanceFormeInvalide("arbre : nombre d'éléments incorrect");
            if (!EstEquilibre(lu.racine))
                LanceFormeInvalide("arbre : couleurs non valides");
            PlusPetit plusPetit;
            NoeudBase const *precedent = nullptr;
            for (NoeudBase const *n = lu.PremierNoeud(); n; precedent = n, n = Suivant(n))
                if (precedent && !plusPetit(CleDe()(N(precedent)->element), CleDe()(N(n)->element)))
                    LanceFormeInvalide("arbre : éléments dans le désordre");
        }
        EchangeTout(lu);
    }

protected:
    // The node of an equal key, or null; parent and aGauche tell where a new
    // node for that key would be linked.
    NoeudBase *Cherche(Cle const &cle, NoeudBase *&parent, bool &aGauche) const
    {
        PlusPetit plusPetit;
        Egal egal;
        parent = nullptr;
        aGauche = false;
        for (NoeudBase *n = racine; n;) {
            Cle const &c = CleDe()(N(n)->element);
            if (egal(cle, c))
                return n;
            parent = n;
            aGauche = plusPetit(cle, c);
            n = aGauche ? n->gauche : n->droite;
        }
        return nullptr;
    }
    NoeudBase *Cherche(Cle const &cle) const
    {
        NoeudBase *parent;
        bool aGauche;
        return Cherche(cle, parent, aGauche);
    }

    // The node of the key, made from the arguments when absent.
    template <typename... A>
    NoeudBase *TrouveOuCree(Cle const &cle, bool &existait, A &&...a)
    {
        NoeudBase *parent;
        bool aGauche;
        if (NoeudBase *n = Cherche(cle, parent, aGauche)) {
            existait = true;
            return n;
        }
        existait = false;
        Noeud *n = NouveauNoeud(std::forward<A>(a)...);
        InsereEtEquilibre(n, parent, aGauche);
        return n;
    }

    // A node of this tree's blocks holding the element made from the
    // arguments, not yet linked.
    template <typename... A>
    Noeud *NouveauNoeud(A &&...a)
    {
        void *place = PlaceLibre();
        try {
            return ::new (place) Noeud(std::forward<A>(a)...);
        } catch (...) {
            RendsPlace(place);
            throw;
        }
    }

    void Detruis(NoeudBase *n)
    {
        Retire(n);
        LibereNoeud(N(n));
        if (nombre == 0)
            LibereBlocs();
    }

    static E &Element(NoeudBase *n) { return N(n)->element; }
    static NoeudBase *NoeudDe(iterator it) { return it.noeud; }

    friend bool operator==(ArbreTrie const &a, ArbreTrie const &b)
    {
        if (a.nombre != b.nombre)
            return false;
        for (auto x = a.begin(), y = b.begin(); x != a.end(); ++x, ++y)
            if (!(*x == *y))
                return false;
        return true;
    }

private:
    static constexpr std::size_t kNoeudsParBlocMax = 256;

    // A block: its header, then its places for nodes.
    struct alignas(std::max_align_t) Bloc {
        Bloc *suivant;
        std::size_t nbPlaces;
    };
    static_assert(alignof(Noeud) <= alignof(std::max_align_t), "a node must fit the blocks' alignment");
    struct PlaceVide {
        PlaceVide *suivante;
    };
    static constexpr std::size_t kTaillePlace = sizeof(Noeud) > sizeof(PlaceVide) ? sizeof(Noeud) : sizeof(PlaceVide);

    void *PlaceLibre()
    {
        if (libres != nullptr) {
            PlaceVide *p = libres;
            NBK_ARBRE_DESEMPOISONNE(p, kTaillePlace);
            libres = p->suivante;
            return p;
        }
        if (nbRestantes == 0) {
            std::size_t nb = 1;
            if (blocs != nullptr)
                nb = blocs->nbPlaces * 2 < kNoeudsParBlocMax ? blocs->nbPlaces * 2 : kNoeudsParBlocMax;
            Bloc *b = static_cast<Bloc *>(::operator new(sizeof(Bloc) + nb * kTaillePlace));
            b->suivant = blocs;
            b->nbPlaces = nb;
            blocs = b;
            prochaine = reinterpret_cast<unsigned char *>(b + 1);
            nbRestantes = nb;
            NBK_ARBRE_EMPOISONNE(prochaine, nb * kTaillePlace);
        }
        void *p = prochaine;
        NBK_ARBRE_DESEMPOISONNE(p, kTaillePlace);
        prochaine += kTaillePlace;
        --nbRestantes;
        return p;
    }

    void RendsPlace(void *place)
    {
        PlaceVide *p = static_cast<PlaceVide *>(place);
        p->suivante = libres;
        libres = p;
        NBK_ARBRE_EMPOISONNE(p, kTaillePlace);
    }

    void LibereNoeud(Noeud *n)
    {
        n->~Noeud();
        RendsPlace(n);
    }

    // Every block; no node may be left in them.
    void LibereBlocs()
    {
        while (blocs != nullptr) {
            Bloc *b = blocs;
            blocs = b->suivant;
            NBK_ARBRE_DESEMPOISONNE(b + 1, b->nbPlaces * kTaillePlace);
            ::operator delete(b);
        }
        libres = nullptr;
        prochaine = nullptr;
        nbRestantes = 0;
    }

    void EchangeTout(ArbreTrie &autre) noexcept
    {
        EchangeNoyau(autre);
        std::swap(blocs, autre.blocs);
        std::swap(libres, autre.libres);
        std::swap(prochaine, autre.prochaine);
        std::swap(nbRestantes, autre.nbRestantes);
    }

    void LibereSousArbre(NoeudBase *n)
    {
        // Iterative, down the left spine, so that no tree shape can exhaust the stack.
        while (n) {
            if (n->gauche) {
                NoeudBase *g = n->gauche;
                n->gauche = g->droite;
                g->droite = n;
                n = g;
            } else {
                NoeudBase *d = n->droite;
                LibereNoeud(N(n));
                n = d;
            }
        }
    }

    // A copy of the subtree, colours and shape included; on a throwing copy the
    // part already made is freed.
    NoeudBase *Clone(NoeudBase const *n, NoeudBase *parent)
    {
        if (!n)
            return nullptr;
        Noeud *c = NouveauNoeud(N(n)->element);
        c->parentEtCouleur = n->parentEtCouleur & 1;
        c->MetsParent(parent);
        try {
            c->gauche = Clone(n->gauche, c);
            c->droite = Clone(n->droite, c);
        } catch (...) {
            LibereSousArbre(c);
            throw;
        }
        return c;
    }

    // The same from a node of another kind of tree, each element made by f.
    template <typename NoeudAutre, typename F>
    NoeudBase *CloneDe(NoeudAutre const *n, NoeudBase *parent, F &f)
    {
        if (!n)
            return nullptr;
        Noeud *c = NouveauNoeud(f(NoeudAutre::ElementDe(n)));
        c->parentEtCouleur = n->parentEtCouleur & 1;
        c->MetsParent(parent);
        try {
            c->gauche = CloneDe(static_cast<NoeudAutre const *>(n->gauche), c, f);
            c->droite = CloneDe(static_cast<NoeudAutre const *>(n->droite), c, f);
        } catch (...) {
            LibereSousArbre(c);
            throw;
        }
        return c;
    }

    template <typename EcrisDrapeaux, typename EcrisElement>
    static void EcrisNoeud(NoeudBase const *n, EcrisDrapeaux &ecrisDrapeaux, EcrisElement &ecrisElement)
    {
        if (!n)
            return;
        uint8_t drapeaux = (n->EstRouge() ? kDrapeauRouge : 0) | (n->gauche ? kDrapeauGauche : 0) |
                           (n->droite ? kDrapeauDroite : 0);
        ecrisDrapeaux(drapeaux);
        EcrisNoeud(n->gauche, ecrisDrapeaux, ecrisElement);
        EcrisNoeud(n->droite, ecrisDrapeaux, ecrisElement);
        ecrisElement(N(n)->element);
    }

    // A balanced tree of 2^64 elements is at most 128 levels deep: a deeper
    // form is damaged, and refusing it bounds the recursion.
    static constexpr int kProfondeurMax = 128;

    template <typename LisDrapeaux, typename LisElement>
    NoeudBase *LisNoeud(NoeudBase *parent, int profondeur, uint64_t nb, uint64_t &nbLus, LisDrapeaux &lisDrapeaux,
                        LisElement &lisElement)
    {
        if (profondeur >= kProfondeurMax)
            LanceFormeInvalide("arbre : trop profond");
        if (nbLus >= nb)
            LanceFormeInvalide("arbre : nombre d'éléments incorrect");
        ++nbLus;
        uint8_t drapeaux = static_cast<uint8_t>(lisDrapeaux());
        if (drapeaux & ~(kDrapeauRouge | kDrapeauGauche | kDrapeauDroite))
            LanceFormeInvalide("arbre : drapeaux non valides");
        // The children are read before the element that owns them; each part
        // already read is freed if a later one fails.
        struct Garde {
            ArbreTrie *arbre;
            NoeudBase *n = nullptr;
            ~Garde() { arbre->LibereSousArbre(n); }
        } gauche{this}, droite{this};
        if (drapeaux & kDrapeauGauche)
            gauche.n = LisNoeud(nullptr, profondeur + 1, nb, nbLus, lisDrapeaux, lisElement);
        if (drapeaux & kDrapeauDroite)
            droite.n = LisNoeud(nullptr, profondeur + 1, nb, nbLus, lisDrapeaux, lisElement);
        Noeud *n = NouveauNoeud(lisElement());
        n->MetsParent(parent);
        n->MetsRouge(drapeaux & kDrapeauRouge);
        n->gauche = std::exchange(gauche.n, nullptr);
        n->droite = std::exchange(droite.n, nullptr);
        if (n->gauche)
            n->gauche->MetsParent(n);
        if (n->droite)
            n->droite->MetsParent(n);
        return n;
    }

    Bloc *blocs = nullptr;
    PlaceVide *libres = nullptr;
    unsigned char *prochaine = nullptr;
    std::size_t nbRestantes = 0;
};

} // namespace nbk

#undef NBK_ARBRE_EMPOISONNE
#undef NBK_ARBRE_DESEMPOISONNE
