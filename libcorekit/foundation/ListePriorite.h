#pragma once

#include <cstdint>
#include <utility>

#include "libcorekit/foundation/ListeT.h"

namespace nbk {

// A bounded priority list: the searches keep the best N candidates they meet
// without sorting everything they meet.
//
// The order is a comparison object `plusTot(a, b)`, true when a ranks before b
// (a is the better element); it must be a strict weak ordering. The list is a
// binary heap kept in a ListeT: the element at index 0, the top, is the element
// kept that ranks last, and every parent ranks after or ties with its children
// (children of i at 2i + 1 and 2i + 2). Ajoute moves the new element up while its
// parent ranks before it; EnleveSommet puts the last element in the top's place
// and moves it down below its child that ranks last while that child ranks after it.
//
// Tie rule of AjouteBorne, for a full list: a candidate that ties with the top
// (the worst element kept) evicts it (the top is removed, then the candidate added);
// only a candidate that ranks strictly after the top is refused.
//
// The list owns a copy of the comparison object, declared after the elements so
// that it is destroyed first. Reading the top of an empty list, or removing it,
// raises IndexHorsBorne. Not synchronised: one thread at a time.
template <typename T, typename Comparateur>
class ListePriorite {
public:
    using Taille_t = uint64_t;

    explicit ListePriorite(Comparateur comparateur, Taille_t capacite = ListeT<T>::kCapaciteDefaut)
        : elements(capacite), plusTot(std::move(comparateur))
    {
    }

    Taille_t Taille() const { return elements.Taille(); }
    bool EstVide() const { return elements.EstVide(); }
    // Room for at least `capacite` elements; the elements kept stay in place.
    void Reserve(Taille_t capacite)
    {
        if (capacite <= elements.Capacite())
            return;
        ListeT<T> plusGrande(capacite);
        for (Taille_t i = 0; i < elements.Taille(); ++i)
            plusGrande.Ajoute(std::move(elements[i]));
        elements = std::move(plusGrande);
    }
    Taille_t Capacite() const { return elements.Capacite(); }
    void Vide() { elements.Vide(); }

    Comparateur const &DonneComparateur() const { return plusTot; }
    // The elements in heap order (index 0 is the top).
    ListeT<T> const &DonneElements() const { return elements; }

    // The element kept that ranks last.
    T const &Sommet() const { return elements[0]; }

    void Ajoute(T valeur)
    {
        elements.Ajoute(std::move(valeur));
        Monte(elements.Taille() - 1);
    }

    // Removes the top and returns it.
    T EnleveSommet()
    {
        T sommet = std::move(elements[0]);
        Taille_t const dernier = elements.Taille() - 1;
        if (dernier != 0)
            elements[0] = std::move(elements[dernier]);
        elements.EnleveDernier();
        Descends(0);
        return sommet;
    }

    // Bounded insertion: keeps at most `limite` elements, the best ones. Returns
    // false when the candidate was refused. With a limit of 0 nothing is kept. A
    // refused candidate is not copied.
    bool AjouteBorne(T const &valeur, Taille_t limite) { return AjouteBorneDe(valeur, limite); }
    bool AjouteBorne(T &&valeur, Taille_t limite) { return AjouteBorneDe(std::move(valeur), limite); }

    // Empties the list into a list ordered from the best element to the worst.
    ListeT<T> VideDuMeilleurAuPire()
    {
        Taille_t const n = elements.Taille();
        ListeT<T> resultat(n == 0 ? 1 : n);
        resultat.Remplis(n);
        for (Taille_t i = n; i > 0; --i)
            resultat[i - 1] = EnleveSommet();
        return resultat;
    }

private:
    template <typename U>
    bool AjouteBorneDe(U &&valeur, Taille_t limite)
    {
        if (limite == 0) {
            // A list asked to keep nothing keeps nothing, even what it held.
            elements.Vide();
            return false;
        }
        while (elements.Taille() > limite)
            EnleveSommet();
        if (elements.Taille() < limite) {
            Ajoute(T(std::forward<U>(valeur)));
            return true;
        }
        if (plusTot(elements[0], valeur))
            return false;
        // A pop followed by a push rather than a replacement of the top: the two
        // keep the same elements but may place them differently, and with ties
        // the placement decides which element a later candidate evicts.
        EnleveSommet();
        Ajoute(T(std::forward<U>(valeur)));
        return true;
    }

    void Monte(Taille_t i)
    {
        while (i > 0) {
            Taille_t const parent = (i - 1) / 2;
            if (!plusTot(elements[parent], elements[i]))
                break;
            elements.Echange(parent, i);
            i = parent;
        }
    }

    void Descends(Taille_t i)
    {
        Taille_t const n = elements.Taille();
        for (;;) {
            Taille_t const gauche = 2 * i + 1;
            if (gauche >= n)
                break;
            Taille_t pire = gauche;
            Taille_t const droite = gauche + 1;
            if (droite < n && plusTot(elements[gauche], elements[droite]))
                pire = droite;
            if (!plusTot(elements[i], elements[pire]))
                break;
            elements.Echange(i, pire);
            i = pire;
        }
    }

    ListeT<T> elements;
    Comparateur plusTot;
};

} // namespace nbk
