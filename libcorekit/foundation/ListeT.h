#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <concepts>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <new>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "libcorekit/foundation/FonctionPlusPetit.h"

namespace nbk {

namespace exceptions {
// Declared again here rather than through Exceptions.h, which pulls in the
// string classes: those may themselves hold lists.
[[noreturn]] void LanceIndexHorsBorne(uint64_t index, uint64_t minimum, uint64_t maximum);
} // namespace exceptions

// The growable array list. The block of elements is allocated lazily, by the
// first operation that stores an element, at the capacity the list was built
// with; it grows by kCroissance (or to kIncrement from an empty capacity).
// Only the first Taille() slots of the block hold live elements.
//
// Iterators carry a 1-based position: position p designates element p - 1,
// begin() is position 1, end() is Taille() + 1, Iter() is position 0 (before
// the first element). Reading through an iterator checks the position.
template <typename T, int kCroissance = 2, int kIncrement = 1, typename TailleT = uint64_t,
          typename Alloc = std::allocator<T>>
class ListeT {
    using Traits = std::allocator_traits<Alloc>;

public:
    using value_type = T;
    using size_type = TailleT;
    using allocator_type = Alloc;

    static constexpr TailleT kIntrouvable = static_cast<TailleT>(-1);
    static constexpr TailleT kCapaciteDefaut = 16;

    template <bool kConst>
    class Iterateur {
        using ListeP = std::conditional_t<kConst, ListeT const *, ListeT *>;

    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = std::conditional_t<kConst, T const *, T *>;
        using reference = std::conditional_t<kConst, T const &, T &>;

        Iterateur() = default;
        Iterateur(ListeP l, TailleT p) : liste(l), position(p) {}
        operator Iterateur<true>() const
            requires(!kConst)
        {
            return Iterateur<true>(liste, position);
        }

        reference operator*() const
        {
            if (position == 0 || position > liste->nombre)
                exceptions::LanceIndexHorsBorne(position - 1, 0, liste->nombre);
            return liste->elements[position - 1];
        }
        pointer operator->() const { return std::addressof(**this); }
        reference operator[](difference_type n) const { return *(*this + n); }

        // Moves to the next position and returns its element, or null past the end:
        // while (auto *v = it.Suivant()) ...
        pointer Suivant()
        {
            if (position <= liste->nombre)
                ++position;
            return position <= liste->nombre ? &liste->elements[position - 1] : nullptr;
        }
        TailleT Position() const { return position; }
        // The index of the element designated (position - 1).
        TailleT Index() const { return position - 1; }

        Iterateur &operator++() { ++position; return *this; }
        Iterateur operator++(int) { Iterateur t = *this; ++position; return t; }
        Iterateur &operator--() { --position; return *this; }
        Iterateur operator--(int) { Iterateur t = *this; --position; return t; }
        Iterateur &operator+=(difference_type n) { position += n; return *this; }
        Iterateur &operator-=(difference_type n) { position -= n; return *this; }
        friend Iterateur operator+(Iterateur i, difference_type n) { return i += n; }
        friend Iterateur operator+(difference_type n, Iterateur i) { return i += n; }
        friend Iterateur operator-(Iterateur i, difference_type n) { return i -= n; }
        friend difference_type operator-(Iterateur const &a, Iterateur const &b)
        {
            return static_cast<difference_type>(a.position) - static_cast<difference_type>(b.position);
        }
        friend bool operator==(Iterateur const &a, Iterateur const &b) { return a.position == b.position && a.liste == b.liste; }
        friend auto operator<=>(Iterateur const &a, Iterateur const &b) { return a.position <=> b.position; }

    private:
        ListeP liste = nullptr;
        TailleT position = 0;
    };
    using iterator = Iterateur<false>;
    using const_iterator = Iterateur<true>;

    // Construction ---------------------------------------------------------

    explicit ListeT(TailleT capacite_ = kCapaciteDefaut, Alloc const &a = Alloc()) : alloc(a), capacite(capacite_) {}

    ListeT(T const *source, TailleT nb, TailleT supplement = 0, Alloc const &a = Alloc())
        : alloc(a), capacite(nb + supplement)
    {
        elements = Alloue(capacite);
        CopieDans(source, nb);
    }

    ListeT(std::initializer_list<T> valeurs) : capacite(valeurs.size())
    {
        if (capacite != 0)
            elements = Alloue(capacite);
        CopieDans(valeurs.begin(), valeurs.size());
    }

    template <bool kConst>
    ListeT(Iterateur<kConst> premier, Iterateur<kConst> dernier, Alloc const &a = Alloc())
        : alloc(a), capacite(kCapaciteDefaut)
    {
        elements = Alloue(capacite);
        for (; premier != dernier; ++premier)
            Ajoute(*premier);
    }

    ListeT(ListeT const &autre)
        : alloc(Traits::select_on_container_copy_construction(autre.alloc)), capacite(autre.capacite)
    {
        if (autre.elements) {
            elements = Alloue(capacite);
            CopieDans(autre.elements, autre.nombre);
        }
    }

    ListeT(ListeT &&autre) noexcept
        : alloc(std::move(autre.alloc)), elements(std::exchange(autre.elements, nullptr)),
          nombre(std::exchange(autre.nombre, 0)), capacite(std::exchange(autre.capacite, 0))
    {
    }

    ~ListeT() { Libere(elements, nombre, capacite); }

    ListeT &operator=(ListeT const &autre)
    {
        if (this != &autre) {
            // Build the copy first so that a throwing element copy leaves this list intact.
            ListeT copie(autre);
            Echange(copie);
        }
        return *this;
    }

    ListeT &operator=(ListeT &&autre) noexcept
    {
        if (this != &autre) {
            Libere(elements, nombre, capacite);
            elements = std::exchange(autre.elements, nullptr);
            nombre = std::exchange(autre.nombre, 0);
            capacite = std::exchange(autre.capacite, 0);
        }
        return *this;
    }

    // Takes the other list's block; the other is left empty with a fresh block
    // of the default capacity, ready to be filled again.
    void PrendsContenu(ListeT &autre)
    {
        if (this == &autre)
            return;
        T *nouveau = Alloue(kCapaciteDefaut);
        Libere(elements, nombre, capacite);
        elements = std::exchange(autre.elements, nouveau);
        nombre = std::exchange(autre.nombre, 0);
        capacite = std::exchange(autre.capacite, kCapaciteDefaut);
    }

    // Reading ---------------------------------------------------------------

    TailleT Taille() const { return nombre; }
    TailleT size() const { return nombre; }
    bool EstVide() const { return nombre == 0; }
    TailleT Capacite() const { return capacite; }
    // The block, null while none is allocated.
    T *Donnees() { return elements; }
    T const *Donnees() const { return elements; }

    T &operator[](TailleT i)
    {
        if (i >= nombre)
            exceptions::LanceIndexHorsBorne(i, 0, nombre - 1);
        return elements[i];
    }
    T const &operator[](TailleT i) const { return const_cast<ListeT &>(*this)[i]; }

    T &Premier()
    {
        if (nombre == 0)
            exceptions::LanceIndexHorsBorne(0, 0, 0);
        return elements[0];
    }
    T const &Premier() const { return const_cast<ListeT &>(*this).Premier(); }
    T &Dernier()
    {
        if (nombre == 0)
            exceptions::LanceIndexHorsBorne(0, 0, 0);
        return elements[nombre - 1];
    }
    T const &Dernier() const { return const_cast<ListeT &>(*this).Dernier(); }

    TailleT Trouve(T const &valeur) const
    {
        for (TailleT i = 0; i < nombre; ++i)
            if (elements[i] == valeur)
                return i;
        return kIntrouvable;
    }
    template <typename Predicat>
        requires std::predicate<Predicat const &, T const &>
    TailleT Trouve(Predicat const &predicat) const
    {
        for (TailleT i = 0; i < nombre; ++i)
            if (predicat(elements[i]))
                return i;
        return kIntrouvable;
    }
    bool Contient(T const &valeur) const { return Trouve(valeur) != kIntrouvable; }
    template <typename Predicat>
        requires std::predicate<Predicat const &, T const &>
    bool Contient(Predicat const &predicat) const
    {
        return Trouve(predicat) != kIntrouvable;
    }

    bool ElementsSontTousEquivalents() const
    {
        for (TailleT i = 1; i < nombre; ++i)
            if (!(elements[i] == elements[0]))
                return false;
        return true;
    }

    ListeT SousListe(TailleT debut, TailleT nb) const
    {
        if (debut > nombre)
            exceptions::LanceIndexHorsBorne(debut, 0, nombre);
        if (nb > nombre - debut)
            exceptions::LanceIndexHorsBorne(debut + nb, debut, nombre);
        ListeT resultat(nb);
        if (nb != 0) {
            resultat.elements = resultat.Alloue(nb);
            resultat.CopieDans(elements + debut, nb);
        }
        return resultat;
    }

    friend bool operator==(ListeT const &a, ListeT const &b)
    {
        if (a.nombre != b.nombre)
            return false;
        for (TailleT i = 0; i < a.nombre; ++i)
            if (!(a.elements[i] == b.elements[i]))
                return false;
        return true;
    }
    friend bool operator!=(ListeT const &a, ListeT const &b) { return !(a == b); }

    // Lexicographic by the elements' <, a proper prefix being smaller. The other
    // three are derived from it so that they form an order together.
    friend bool operator<(ListeT const &a, ListeT const &b)
    {
        for (TailleT i = 0; i < a.nombre && i < b.nombre; ++i) {
            if (a.elements[i] < b.elements[i])
                return true;
            if (b.elements[i] < a.elements[i])
                return false;
        }
        return a.nombre < b.nombre;
    }
    friend bool operator>(ListeT const &a, ListeT const &b) { return b < a; }
    friend bool operator<=(ListeT const &a, ListeT const &b) { return !(b < a); }
    friend bool operator>=(ListeT const &a, ListeT const &b) { return !(a < b); }

    iterator begin() { return iterator(this, 1); }
    iterator end() { return iterator(this, nombre + 1); }
    const_iterator begin() const { return const_iterator(this, 1); }
    const_iterator end() const { return const_iterator(this, nombre + 1); }
    // Before the first element: walk with Suivant().
    iterator Iter() { return iterator(this, 0); }
    const_iterator CIter() const { return const_iterator(this, 0); }
    const_iterator Iter() const { return CIter(); }

    // Adding and replacing ----------------------------------------------------

    void Ajoute(T const &valeur)
    {
        if (nombre == capacite) {
            // The value may live in this very block: copy it before growing.
            T copie(valeur);
            PrepareAjout();
            Traits::construct(alloc, elements + nombre, std::move(copie));
        } else {
            PrepareAjout();
            Traits::construct(alloc, elements + nombre, valeur);
        }
        ++nombre;
    }
    void Ajoute(T &&valeur)
    {
        if (nombre == capacite) {
            T copie(std::move(valeur));
            PrepareAjout();
            Traits::construct(alloc, elements + nombre, std::move(copie));
        } else {
            PrepareAjout();
            Traits::construct(alloc, elements + nombre, std::move(valeur));
        }
        ++nombre;
    }
    // Moves the values from premier up to dernier (outside this list) to its
    // end, the block grown at most once, to the exact size needed: a run of
    // values leaving their source for good costs a move each.
    void AjouteDeplaces(T *premier, T *dernier)
    {
        TailleT const n = static_cast<TailleT>(dernier - premier);
        if (n == 0)
            return;
        if (capacite - nombre < n)
            Reallouer(nombre + n);
        if (!elements)
            elements = Alloue(capacite);
        if constexpr (std::is_nothrow_move_constructible_v<T>) {
            // No move can throw: the count is written once at the end, not
            // read and written again after each value, which the compiler
            // must otherwise assume a value written may overlap.
            T *cible = elements + nombre;
            for (; premier != dernier; ++premier, ++cible)
                Traits::construct(alloc, cible, std::move(*premier));
            nombre += n;
        } else {
            for (; premier != dernier; ++premier) {
                Traits::construct(alloc, elements + nombre, std::move(*premier));
                ++nombre;
            }
        }
    }
    // For the standard algorithms (std::back_inserter).
    void push_back(T const &valeur) { Ajoute(valeur); }
    void push_back(T &&valeur) { Ajoute(std::move(valeur)); }

    void AjouteUnique(T const &valeur)
    {
        if (!Contient(valeur))
            Ajoute(valeur);
    }

    T &AjouteVide()
    {
        PrepareAjout();
        Traits::construct(alloc, elements + nombre);
        return elements[nombre++];
    }

    void Insere(TailleT i, T const &valeur) { Insere(i, T(valeur)); }
    void Insere(TailleT i, T &&valeur)
    {
        T v(std::move(valeur));
        while (capacite <= nombre + 1 || capacite <= i)
            AgrandirParMove();
        if (!elements)
            elements = Alloue(capacite);
        if (i < nombre) {
            Traits::construct(alloc, elements + nombre, std::move(elements[nombre - 1]));
            for (TailleT j = nombre - 1; j > i; --j)
                elements[j] = std::move(elements[j - 1]);
            elements[i] = std::move(v);
            ++nombre;
        } else {
            while (nombre < i) {
                Traits::construct(alloc, elements + nombre);
                ++nombre;
            }
            Traits::construct(alloc, elements + nombre, std::move(v));
            ++nombre;
        }
    }
    void InsereDebut(T const &valeur) { Insere(0, valeur); }
    void InsereDebut(T &&valeur) { Insere(0, std::move(valeur)); }

    void Mets(TailleT i, T const &valeur)
    {
        if (i < nombre) {
            elements[i] = valeur;
            return;
        }
        T v(valeur);
        while (capacite <= i)
            AgrandirParMove();
        if (!elements)
            elements = Alloue(capacite);
        while (nombre < i) {
            Traits::construct(alloc, elements + nombre);
            ++nombre;
        }
        Traits::construct(alloc, elements + nombre, std::move(v));
        ++nombre;
    }

    // Replaces the nb elements from debut by all the elements of autre. The new
    // content is built aside, so a throwing copy leaves the list unchanged.
    void Remplace(TailleT debut, TailleT nb, ListeT const &autre)
    {
        if (debut > nombre)
            exceptions::LanceIndexHorsBorne(debut, 0, nombre);
        if (nb > nombre - debut)
            exceptions::LanceIndexHorsBorne(debut + nb, debut, nombre);
        ListeT resultat(capacite);
        TailleT nouveauNombre = nombre - nb + autre.nombre;
        while (resultat.capacite < nouveauNombre)
            resultat.AgrandirParMove();
        if (resultat.capacite != 0)
            resultat.elements = resultat.Alloue(resultat.capacite);
        resultat.CopieDans(elements, debut);
        resultat.CopieDans(autre.elements, autre.nombre);
        resultat.CopieDans(elements + debut + nb, nombre - debut - nb);
        Echange(resultat);
    }

    void Echange(TailleT i, TailleT j)
    {
        if (i >= nombre)
            exceptions::LanceIndexHorsBorne(i, 0, nombre - 1);
        if (j >= nombre)
            exceptions::LanceIndexHorsBorne(j, 0, nombre - 1);
        using std::swap;
        swap(elements[i], elements[j]);
    }

    // The whole content of two lists.
    void Echange(ListeT &autre) noexcept
    {
        using std::swap;
        swap(elements, autre.elements);
        swap(nombre, autre.nombre);
        swap(capacite, autre.capacite);
    }

    // n value-initialised elements in a new block of capacity n.
    void Remplis(TailleT n)
    {
        Init(n);
        while (nombre < n) {
            Traits::construct(alloc, elements + nombre);
            ++nombre;
        }
    }
    void VideEtRemplis(TailleT n) { Remplis(n); }
    // For elements that need no construction: the count becomes n, the block
    // growing to n if it is smaller. The first elements are kept; the new ones
    // hold whatever the block held, for a caller that writes each of them
    // through Donnees() before reading it and then cuts the list to what it
    // wrote (RapetisseListe), so that no slot is written twice.
    void MetsTailleSansInitialiser(TailleT n)
        requires(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>)
    {
        if (n > capacite)
            Reallouer(n);
        else if (!elements && n != 0)
            elements = Alloue(capacite);
        nombre = n;
    }

    // Removing ----------------------------------------------------------------

    void Enleve(TailleT i)
    {
        if (i >= nombre)
            exceptions::LanceIndexHorsBorne(i, 0, nombre - 1);
        for (TailleT j = i; j + 1 < nombre; ++j)
            elements[j] = std::move(elements[j + 1]);
        Traits::destroy(alloc, elements + --nombre);
    }

    void EnleveDernier()
    {
        if (nombre == 0)
            exceptions::LanceIndexHorsBorne(kIntrouvable, 0, kIntrouvable);
        Traits::destroy(alloc, elements + --nombre);
    }

    void EnleveElement(T const &valeur)
    {
        EnleveSi([&](T const &e) { return e == valeur; });
    }
    template <typename Predicat>
        requires std::predicate<Predicat const &, T const &>
    void EnleveElement(Predicat const &predicat)
    {
        EnleveSi(predicat);
    }

    // Of every run of equal neighbours, keeps the first.
    void ElimineDoublesConsecutifs()
    {
        if (nombre < 2)
            return;
        TailleT ecrit = 1;
        for (TailleT i = 1; i < nombre; ++i)
            if (!(elements[i] == elements[ecrit - 1])) {
                if (i != ecrit)
                    elements[ecrit] = std::move(elements[i]);
                ++ecrit;
            }
        RapetisseListe(ecrit);
    }

    // Removes the elements of autre, which is expected to be a sorted sub-list
    // of this list: a cursor on autre advances only on a match.
    void DifferenceListesTriees(ListeT const &autre)
    {
        TailleT curseur = 0, ecrit = 0;
        for (TailleT i = 0; i < nombre; ++i) {
            if (curseur < autre.nombre && elements[i] == autre.elements[curseur]) {
                ++curseur;
                continue;
            }
            if (i != ecrit)
                elements[ecrit] = std::move(elements[i]);
            ++ecrit;
        }
        RapetisseListe(ecrit);
    }

    // Keeps the first n elements; the others are destroyed at once.
    void RapetisseListe(TailleT n)
    {
        if (n > nombre)
            exceptions::LanceIndexHorsBorne(n, 0, nombre);
        while (nombre > n)
            Traits::destroy(alloc, elements + --nombre);
    }

    // Count 0; the block and the capacity stay for the next filling.
    void Vide() { RapetisseListe(0); }
    // A new empty block of capacity n.
    void Vide(TailleT n) { Init(n); }

    // Shrinks the capacity to the count; an empty list gives its block back.
    void Optimise()
    {
        if (nombre == 0) {
            Libere(elements, 0, capacite);
            elements = nullptr;
            capacite = 0;
        } else if (nombre != capacite) {
            Reallouer(nombre);
        }
    }

    // Sorting, ascending by the elements' < ------------------------------------

    void TriQ() { TriQ(FonctionPlusPetit<T>()); }
    template <typename Comparateur>
    void TriQ(Comparateur plusPetit)
    {
        if (nombre > 1)
            TriRapide(0, nombre - 1, plusPetit);
    }

    // Stable.
    void TriInsertion() { TriInsertion(FonctionPlusPetit<T>()); }
    template <typename Comparateur>
    void TriInsertion(Comparateur plusPetit)
    {
        TriInsertionIntervalle(0, nombre, plusPetit);
    }

protected:
    // A new empty block of the given capacity.
    void Init(TailleT nouvelleCapacite)
    {
        T *nouveau = nouvelleCapacite ? Alloue(nouvelleCapacite) : nullptr;
        Libere(elements, nombre, capacite);
        elements = nouveau;
        nombre = 0;
        capacite = nouvelleCapacite;
    }

    // One growth step: twice the capacity, or the increment from 0. Once a
    // block exists the elements move into a new one.
    void AgrandirParMove()
    {
        TailleT nouvelle = capacite == 0 ? static_cast<TailleT>(kIncrement) : capacite * kCroissance;
        if (nouvelle <= capacite)
            throw std::length_error("nbk::ListeT");
        if (elements)
            Reallouer(nouvelle);
        else
            capacite = nouvelle;
    }

    void Libere(T *bloc, TailleT nb, TailleT cap)
    {
        if (!bloc)
            return;
        while (nb > 0)
            Traits::destroy(alloc, bloc + --nb);
        Traits::deallocate(alloc, bloc, cap);
    }

private:
    T *Alloue(TailleT n)
    {
        if (n > Traits::max_size(alloc))
            throw std::length_error("nbk::ListeT");
        return Traits::allocate(alloc, n);
    }

    // Copies nb values into the empty block (count 0); on a throwing copy the
    // ones already made are destroyed and the block freed by the destructor.
    template <typename Source>
    void CopieDans(Source source, TailleT nb)
    {
        for (TailleT i = 0; i < nb; ++i, ++source) {
            Traits::construct(alloc, elements + nombre, *source);
            ++nombre;
        }
    }

    void PrepareAjout()
    {
        if (nombre == capacite)
            AgrandirParMove();
        if (!elements)
            elements = Alloue(capacite);
    }

    void Reallouer(TailleT nouvelle)
    {
        T *nouveau = nouvelle ? Alloue(nouvelle) : nullptr;
        TailleT i = 0;
        try {
            for (; i < nombre; ++i)
                Traits::construct(alloc, nouveau + i, std::move_if_noexcept(elements[i]));
        } catch (...) {
            Libere(nouveau, i, nouvelle);
            throw;
        }
        Libere(elements, nombre, capacite);
        elements = nouveau;
        capacite = nouvelle;
    }

    template <typename Predicat>
    void EnleveSi(Predicat const &predicat)
    {
        TailleT ecrit = 0;
        for (TailleT i = 0; i < nombre; ++i) {
            if (predicat(elements[i]))
                continue;
            if (i != ecrit)
                elements[ecrit] = std::move(elements[i]);
            ++ecrit;
        }
        RapetisseListe(ecrit);
    }

    template <typename Comparateur>
    void TriInsertionIntervalle(TailleT debut, TailleT fin, Comparateur &plusPetit)
    {
        for (TailleT i = debut + 1; i < fin; ++i) {
            if (!plusPetit(elements[i], elements[i - 1]))
                continue;
            T v(std::move(elements[i]));
            TailleT j = i;
            for (; j > debut && plusPetit(v, elements[j - 1]); --j)
                elements[j] = std::move(elements[j - 1]);
            elements[j] = std::move(v);
        }
    }

    // Quicksort of [premier, dernier] with the middle element as pivot; ranges
    // of at most 16 elements are finished by insertion. The smaller side is
    // sorted recursively and the larger one by the loop, so the depth of
    // recursion stays logarithmic whatever the input.
    template <typename Comparateur>
    void TriRapide(TailleT premier, TailleT dernier, Comparateur &plusPetit)
    {
        while (dernier - premier > 15) {
            TailleT p = Partitionne(premier, dernier, plusPetit);
            if (p - premier < dernier - p) {
                if (p > premier + 1)
                    TriRapide(premier, p - 1, plusPetit);
                premier = p + 1;
            } else {
                if (dernier > p + 1)
                    TriRapide(p + 1, dernier, plusPetit);
                dernier = p - 1;
            }
        }
        TriInsertionIntervalle(premier, dernier + 1, plusPetit);
    }

    // Puts the middle element in its final place and returns that place: the
    // elements before it are not above it, those after it not below. Two
    // cursors walk towards each other, so runs of equal elements split evenly.
    template <typename Comparateur>
    TailleT Partitionne(TailleT a, TailleT b, Comparateur &plusPetit)
    {
        using std::swap;
        swap(elements[(a + b) / 2], elements[b]);
        T const &pivot = elements[b];
        TailleT i = a, j = b;
        for (;;) {
            while (i < j && plusPetit(elements[i], pivot))
                ++i;
            do {
                --j;
                if (j <= i)
                    goto place;
            } while (plusPetit(pivot, elements[j]));
            swap(elements[i], elements[j]);
            if (++i >= j)
                break;
        }
    place:
        swap(elements[i], elements[b]);
        return i;
    }

    [[no_unique_address]] Alloc alloc;
    T *elements = nullptr;
    TailleT nombre = 0;
    TailleT capacite = kCapaciteDefaut;
};

} // namespace nbk
