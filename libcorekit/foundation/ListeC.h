/*
 * Holds values in a singly linked chain with a tail pointer, so that appending takes constant time
 * while reaching an index or removing the last value walks from the head. Additions go through
 * _AjouteNouveauNoeud and removals other than Vide through _RetireNoeudCourant, which keep tete,
 * queue and nombre in step; their callers supply the right predecessor because nodes have no back
 * link. The sorts relink nodes without moving values, so pointers to values survive them. There is
 * no locking.
 */
#pragma once

#include <cstddef>
#include <cstdint>
#include <concepts>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <type_traits>
#include <utility>

#include "libcorekit/foundation/FonctionPlusPetit.h"

namespace nbk {

namespace exceptions {
// Must not return: the accessors below go on to use the pointer they have just found null.
[[noreturn]] void LanceIndexHorsBorne(uint64_t index, uint64_t minimum, uint64_t maximum);
} // namespace exceptions

// The singly linked list: head, tail and count. Each value lives in its own
// node, made when the value is added and freed when it is removed.
//
// Three ways to walk it: begin()/end() (IterateurStd) for range loops and the
// standard algorithms; Iter() (Iterateur), which also counts the index; IterS()
// (IterateurS), which remembers the two nodes it returned last so that values
// can be inserted around the one just visited (Insere, InsereAvant).
template <typename T>
class ListeC {
    struct Noeud {
        template <typename... A>
        explicit Noeud(A &&...a) : valeur(std::forward<A>(a)...)
        {
        }
        T valeur;
        Noeud *suivant = nullptr;
    };

public:
    using value_type = T;
    using size_type = uint64_t;
    static constexpr uint64_t kIntrouvable = static_cast<uint64_t>(-1);

    template <bool kConst>
    class IterateurStd {
        using NoeudP = std::conditional_t<kConst, Noeud const *, Noeud *>;

    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = std::conditional_t<kConst, T const *, T *>;
        using reference = std::conditional_t<kConst, T const &, T &>;

        IterateurStd() = default;
        explicit IterateurStd(NoeudP n) : noeud(n) {}
        // Lets an iterator be passed or compared where a const_iterator is expected; the
        // constraint leaves out the const form, which would convert to itself.
        operator IterateurStd<true>() const
            requires(!kConst)
        {
            return IterateurStd<true>(noeud);
        }
        reference operator*() const { return noeud->valeur; }
        pointer operator->() const { return &noeud->valeur; }
        IterateurStd &operator++()
        {
            noeud = noeud->suivant;
            return *this;
        }
        IterateurStd operator++(int)
        {
            IterateurStd t = *this;
            noeud = noeud->suivant;
            return t;
        }
        // end() holds a null node, so walking off the tail compares equal to it, and end() stays
        // the same when values are appended.
        friend bool operator==(IterateurStd const &a, IterateurStd const &b) { return a.noeud == b.noeud; }

    private:
        NoeudP noeud = nullptr;
    };
    using iterator = IterateurStd<false>;
    using const_iterator = IterateurStd<true>;

    // Walk with a running index: while (T *v = it.Suivant()) { ... it.Index() ... }
    template <bool kConst>
    class Iterateur {
        using NoeudP = std::conditional_t<kConst, Noeud const *, Noeud *>;
        using pointer = std::conditional_t<kConst, T const *, T *>;

    public:
        explicit Iterateur(NoeudP tete) : prochain(tete) {}
        // The next value and advance, or null at the end.
        pointer Suivant()
        {
            // The end is answered before index moves, so further calls change nothing. After a
            // full walk of 3 values NombreVisites gives 3 and Index 2; before the first call Index
            // wraps to all ones.
            if (!prochain)
                return nullptr;
            pointer v = &prochain->valeur;
            prochain = prochain->suivant;
            ++index;
            return v;
        }
        bool EstALaFin() const { return prochain == nullptr; }
        // The index of the value Suivant returned last (the number returned minus one).
        uint64_t Index() const { return index - 1; }
        uint64_t NombreVisites() const { return index; }

    private:
        NoeudP prochain;
        uint64_t index = 0;
    };

    // Between calls avantDernier, dernier and prochain are neighbours in the list, or null at its
    // ends. The Insere and InsereAvant that take this walk keep that true. Other changes to the
    // list around these nodes, removals above all, invalidate the walk.
    class IterateurS {
    public:
        explicit IterateurS(ListeC &l) : liste(&l), prochain(l.tete) {}
        T *Suivant()
        {
            if (!prochain)
                return nullptr;
            avantDernier = dernier;
            dernier = prochain;
            prochain = prochain->suivant;
            return &dernier->valeur;
        }
        bool EstALaFin() const { return prochain == nullptr; }

    private:
        friend class ListeC;
        ListeC *liste;
        Noeud *prochain;
        Noeud *dernier = nullptr;
        Noeud *avantDernier = nullptr;
    };

    // Construction ---------------------------------------------------------

    ListeC() = default;
    ListeC(T const *valeurs, uint64_t nb)
    {
        for (uint64_t i = 0; i < nb; ++i)
            Ajoute(valeurs[i]);
    }
    ListeC(std::initializer_list<T> valeurs)
    {
        for (T const &v : valeurs)
            Ajoute(v);
    }
    template <bool kConst>
    ListeC(IterateurStd<kConst> premier, IterateurStd<kConst> fin)
    {
        for (; premier != fin; ++premier)
            Ajoute(*premier);
    }
    ListeC(ListeC const &autre)
    {
        for (Noeud const *n = autre.tete; n; n = n->suivant)
            Ajoute(n->valeur);
    }
    // The source is left empty and usable; the nodes change owner without being copied.
    ListeC(ListeC &&autre) noexcept
        : tete(std::exchange(autre.tete, nullptr)), queue(std::exchange(autre.queue, nullptr)),
          nombre(std::exchange(autre.nombre, 0))
    {
    }
    ~ListeC() { Vide(); }

    ListeC &operator=(ListeC const &autre)
    {
        if (this != &autre) {
            // The copy is built aside first, so a value whose copy throws leaves this list as it
            // was; the old nodes go with copie at the end of the block.
            ListeC copie(autre);
            Echange(copie);
        }
        return *this;
    }
    ListeC &operator=(ListeC &&autre) noexcept
    {
        // Without this test a self-move would free the nodes and lose the values.
        if (this != &autre) {
            Vide();
            tete = std::exchange(autre.tete, nullptr);
            queue = std::exchange(autre.queue, nullptr);
            nombre = std::exchange(autre.nombre, 0);
        }
        return *this;
    }

    void Echange(ListeC &autre) noexcept
    {
        std::swap(tete, autre.tete);
        std::swap(queue, autre.queue);
        std::swap(nombre, autre.nombre);
    }

    // Reading -------------------------------------------------------------------

    uint64_t Taille() const { return nombre; }
    uint64_t size() const { return nombre; }
    bool EstVide() const { return nombre == 0; }

    // On an empty list these raise the index error rather than read through null.
    T &Premier()
    {
        if (!tete)
            exceptions::LanceIndexHorsBorne(0, 0, 0);
        return tete->valeur;
    }
    T const &Premier() const { return const_cast<ListeC &>(*this).Premier(); }
    T &Dernier()
    {
        if (!queue)
            exceptions::LanceIndexHorsBorne(0, 0, 0);
        return queue->valeur;
    }
    T const &Dernier() const { return const_cast<ListeC &>(*this).Dernier(); }

    T const &operator[](uint64_t i) const
    {
        Noeud *precedent;
        Noeud *n = _TrouveNiemeNoeud(i, precedent);
        if (!n)
            exceptions::LanceIndexHorsBorne(i, 0, nombre - 1);
        return n->valeur;
    }
    T &operator[](uint64_t i) { return const_cast<T &>(static_cast<ListeC const &>(*this)[i]); }

    uint64_t Trouve(T const &valeur) const
    {
        uint64_t i = 0;
        for (Noeud const *n = tete; n; n = n->suivant, ++i)
            if (n->valeur == valeur)
                return i;
        return kIntrouvable;
    }
    bool Contient(T const &valeur) const { return Trouve(valeur) != kIntrouvable; }
    template <typename Predicat>
        requires std::predicate<Predicat const &, T const &>
    bool Contient(Predicat const &predicat) const
    {
        for (Noeud const *n = tete; n; n = n->suivant)
            if (predicat(n->valeur))
                return true;
        return false;
    }

    bool ElementsSontTousEquivalents() const
    {
        // An empty or one-value list answers true. Comparing with the head alone is enough as long
        // as == is transitive.
        for (Noeud const *n = tete ? tete->suivant : nullptr; n; n = n->suivant)
            if (!(n->valeur == tete->valeur))
                return false;
        return true;
    }

    friend bool operator==(ListeC const &a, ListeC const &b)
    {
        // Equal counts guarantee that y is non-null whenever x is, so the loop tests only x.
        if (a.nombre != b.nombre)
            return false;
        for (Noeud const *x = a.tete, *y = b.tete; x; x = x->suivant, y = y->suivant)
            if (!(x->valeur == y->valeur))
                return false;
        return true;
    }
    friend bool operator!=(ListeC const &a, ListeC const &b) { return !(a == b); }

    // Lexicographic by the values' <, a proper prefix being smaller; the other
    // three are derived from it so that they form an order together.
    friend bool operator<(ListeC const &a, ListeC const &b)
    {
        Noeud const *x = a.tete, *y = b.tete;
        for (; x && y; x = x->suivant, y = y->suivant) {
            if (x->valeur < y->valeur)
                return true;
            if (y->valeur < x->valeur)
                return false;
        }
        // Reached when a list ran out with no difference found: {1,2} against {1,2,3} gives true,
        // equal lists give false, since both pointers are then null.
        return !x && y;
    }
    friend bool operator>(ListeC const &a, ListeC const &b) { return b < a; }
    friend bool operator<=(ListeC const &a, ListeC const &b) { return !(b < a); }
    friend bool operator>=(ListeC const &a, ListeC const &b) { return !(a < b); }

    iterator begin() { return iterator(tete); }
    iterator end() { return iterator(); }
    const_iterator begin() const { return const_iterator(tete); }
    const_iterator end() const { return const_iterator(); }
    Iterateur<true> Iter() const { return Iterateur<true>(tete); }
    Iterateur<false> Iter() { return Iterateur<false>(tete); }
    IterateurS IterS() { return IterateurS(*this); }

    // Adding --------------------------------------------------------------------

    void Ajoute(T const &valeur) { _AjouteNouveauNoeud(queue, nullptr, valeur); }
    void Ajoute(T &&valeur) { _AjouteNouveauNoeud(queue, nullptr, std::move(valeur)); }
    void push_back(T const &valeur) { Ajoute(valeur); }

    // Before node i; at the count, appends; beyond it, does nothing.
    void Insere(uint64_t i, T const &valeur)
    {
        if (i > nombre)
            return;
        // The append is a separate case because _TrouveNiemeNoeud gives a null precedent at the
        // count, which would make the new node the head and drop the rest of the chain.
        if (i == nombre) {
            Ajoute(valeur);
            return;
        }
        Noeud *precedent;
        Noeud *n = _TrouveNiemeNoeud(i, precedent);
        _AjouteNouveauNoeud(precedent, n, valeur);
    }

    // Between the node the walk returned last and the one it returns next; the
    // new node counts as returned last, so the walk goes on unchanged.
    void Insere(IterateurS &it, T const &valeur)
    {
        // Before the first Suivant, dernier is null and the node becomes the head; at the end,
        // prochain is null and it becomes the tail.
        Noeud *n = _AjouteNouveauNoeud(it.dernier, it.prochain, valeur);
        it.avantDernier = it.dernier;
        it.dernier = n;
    }

    // Just before the node the walk returned last, which must exist.
    void InsereAvant(IterateurS &it, T const &valeur)
    {
        if (!it.dernier)
            exceptions::LanceIndexHorsBorne(0, 0, 0);
        // dernier does not move, so repeated calls keep their order: with A C and C just visited,
        // inserting B then D gives A B D C.
        it.avantDernier = _AjouteNouveauNoeud(it.avantDernier, it.dernier, valeur);
    }

    // Removing ------------------------------------------------------------------

    // An index at or past the count does nothing.
    void Enleve(uint64_t i)
    {
        Noeud *precedent;
        if (Noeud *n = _TrouveNiemeNoeud(i, precedent))
            _RetireNoeudCourant(precedent, n);
    }

    void EnlevePremier()
    {
        if (!tete)
            exceptions::LanceIndexHorsBorne(0, 0, 0);
        _RetireNoeudCourant(nullptr, tete);
    }

    void EnleveDernier()
    {
        if (!queue)
            exceptions::LanceIndexHorsBorne(kIntrouvable, 0, kIntrouvable);
        // The predecessor can only be found by walking the whole list; with one node it stays null
        // and the list becomes empty.
        Noeud *precedent = nullptr;
        for (Noeud *n = tete; n != queue; n = n->suivant)
            precedent = n;
        _RetireNoeudCourant(precedent, queue);
    }

    void EnleveElement(T const &valeur)
    {
        EnleveSi([&](T const &v) { return v == valeur; });
    }
    template <typename Predicat>
        requires std::predicate<Predicat const &, T const &>
    void EnleveElement(Predicat const &predicat)
    {
        EnleveSi(predicat);
    }

    // nb nodes from node debut on (all ones: up to the end).
    void EnleveIntervalle(uint64_t debut, uint64_t nb)
    {
        Noeud *precedent;
        Noeud *n = _TrouveNiemeNoeud(debut, precedent);
        // precedent stays put, as each removal brings the next node right behind it: from A B C D,
        // debut 1 and nb 2 leave A D. A debut at or past the count gives a null n and nothing
        // happens.
        for (; n && nb > 0; --nb) {
            Noeud *suivant = n->suivant;
            _RetireNoeudCourant(precedent, n);
            n = suivant;
        }
    }

    void Vide()
    {
        // The members are reset before any node is freed, so a value's destructor that looks at
        // the list finds it empty. The loop frees nodes without recursion, whatever the length.
        Noeud *n = tete;
        tete = queue = nullptr;
        nombre = 0;
        while (n) {
            Noeud *suivant = n->suivant;
            delete n;
            n = suivant;
        }
    }

    // Sorting, ascending --------------------------------------------------------

    // Stable merge sort of the nodes.
    void TriQ() { TriQ(FonctionPlusPetit<T>()); }
    // Works bottom-up: each pass merges neighbouring runs of longueur nodes, then the length
    // doubles, until a pass makes a single merge. 5 3 8 1 2 becomes 3 5 1 8 2, then 1 3 5 8 2,
    // then 1 2 3 5 8. avant must be a strict order such as <, and must not throw or use the list,
    // whose links are in flux during a pass.
    template <typename Comparateur>
    void TriQ(Comparateur avant)
    {
        if (nombre < 2)
            return;
        for (uint64_t longueur = 1;; longueur *= 2) {
            Noeud *entree = tete;
            Noeud *sortie = nullptr;
            // fin points at the link to fill next, at first sortie itself, so the first node needs
            // no special case.
            Noeud **fin = &sortie;
            Noeud *derniere = nullptr;
            uint64_t fusions = 0;
            while (entree) {
                ++fusions;
                Noeud *gauche = entree;
                uint64_t nbGauche = 0;
                // entree walks past both runs before their links are rewritten, so it still leads
                // to the rest of the list afterwards. The counts, not null, end the runs, and the
                // last ones may be shorter than longueur.
                while (entree && nbGauche < longueur) {
                    entree = entree->suivant;
                    ++nbGauche;
                }
                Noeud *droite = entree;
                uint64_t nbDroite = 0;
                while (entree && nbDroite < longueur) {
                    entree = entree->suivant;
                    ++nbDroite;
                }
                while (nbGauche > 0 || nbDroite > 0) {
                    Noeud *pris;
                    // The left node wins ties, which keeps equal values in order.
                    if (nbDroite == 0 || (nbGauche > 0 && !avant(droite->valeur, gauche->valeur))) {
                        pris = gauche;
                        // gauche must step on first: the next round overwrites pris->suivant
                        // through fin.
                        gauche = gauche->suivant;
                        --nbGauche;
                    } else {
                        pris = droite;
                        droite = droite->suivant;
                        --nbDroite;
                    }
                    *fin = pris;
                    fin = &pris->suivant;
                    derniere = pris;
                }
            }
            *fin = nullptr;
            tete = sortie;
            queue = derniere;
            if (fusions <= 1)
                return;
        }
    }

    // Bubble sort of the nodes; not stable (equal neighbours are swapped).
    void TriB() { TriB(FonctionPlusPetit<T>()); }
    template <typename Comparateur>
    void TriB(Comparateur avant)
    {
        // limite: number of leading nodes still to be compared.
        uint64_t limite = nombre;
        while (limite > 1) {
            // Nodes from the last swap's position on are in place, so the next pass stops there. 3
            // 1 2 4 becomes 1 2 3 4 with the last swap at i = 2, and one comparison remains. The
            // bound shrinks on every pass, so equal neighbours, which are swapped each time,
            // cannot keep the loop going.
            uint64_t dernierEchange = 0;
            Noeud *precedent = nullptr;
            Noeud *a = tete;
            for (uint64_t i = 1; i < limite; ++i) {
                Noeud *b = a->suivant;
                if (avant(a->valeur, b->valeur)) {
                    precedent = a;
                    a = b;
                    continue;
                }
                // Swap a and b: precedent -> b -> a -> (b's old successor).
                a->suivant = b->suivant;
                b->suivant = a;
                (precedent ? precedent->suivant : tete) = b;
                // a now stands after b: it becomes the tail if b was, and stays the node to
                // compare in the next step.
                if (queue == b)
                    queue = a;
                precedent = b;
                dernierEchange = i;
            }
            if (dernierEchange == 0)
                return;
            limite = dernierEchange;
        }
    }

protected:
    template <typename V>
    Noeud *_AjouteNouveauNoeud(Noeud *precedent, Noeud *suivant, V &&valeur)
    {
        // The node is made before any link changes, so a failed allocation or copy leaves the list
        // intact.
        Noeud *n = new Noeud(std::forward<V>(valeur));
        n->suivant = suivant;
        if (precedent)
            precedent->suivant = n;
        else
            tete = n;
        if (!suivant)
            queue = n;
        ++nombre;
        return n;
    }

    // precedent must be the node just before n, or null when n is the head; a wrong one cuts other
    // nodes out of the chain. n is passed by value, so callers may hand in tete or queue
    // themselves.
    void _RetireNoeudCourant(Noeud *precedent, Noeud *n)
    {
        if (precedent)
            precedent->suivant = n->suivant;
        else
            tete = n->suivant;
        if (queue == n)
            queue = precedent;
        --nombre;
        delete n;
    }

    // Node n and its predecessor; null when n is at or past the count.
    Noeud *_TrouveNiemeNoeud(uint64_t n, Noeud *&precedent) const
    {
        precedent = nullptr;
        if (n >= nombre)
            return nullptr;
        Noeud *courant = tete;
        for (; n > 0; --n) {
            precedent = courant;
            courant = courant->suivant;
        }
        return courant;
    }

    // The first node the predicate accepts, with its predecessor and index.
    template <typename Predicat>
    bool _TrouveNoeudAvecFonction(Predicat const &predicat, Noeud *&noeud, Noeud *&precedent,
                                  uint64_t *index = nullptr) const
    {
        precedent = nullptr;
        uint64_t i = 0;
        for (Noeud *n = tete; n; precedent = n, n = n->suivant, ++i)
            if (predicat(n->valeur)) {
                noeud = n;
                if (index)
                    *index = i;
                return true;
            }
        // On failure precedent is left at the tail, or null for an empty list, and *index is not
        // written.
        noeud = nullptr;
        return false;
    }

private:
    template <typename Predicat>
    void EnleveSi(Predicat const &predicat)
    {
        Noeud *precedent = nullptr;
        for (Noeud *n = tete; n;) {
            // Read before n may be freed. precedent advances only past kept nodes, so runs of
            // matches go in one walk: 1 2 2 3 without 2 becomes 1 3.
            Noeud *suivant = n->suivant;
            if (predicat(n->valeur))
                _RetireNoeudCourant(precedent, n);
            else
                precedent = n;
            n = suivant;
        }
    }

    // The three fields change together: an empty list has both pointers null and nombre 0,
    // otherwise queue is the last node and its suivant is null.
    Noeud *tete = nullptr;
    Noeud *queue = nullptr;
    uint64_t nombre = 0;
};

} // namespace nbk
