#pragma once

// The analyser's lists of untyped pointers. A Liste is singly linked; its cells
// come from an arena (Tas), which frees them only when it is reset or destroyed,
// or from the general heap, in which case the list frees them itself. A list
// never owns the items it points to.
//
// ListeD is doubly linked: its cells can be handed from list to list, merged and
// sorted without reallocation, so a pointer to a cell (a Curseur) keeps
// designating the same item. Pile is a stack on a Liste (top at the first cell).
//
// ElementFinListe, the pointer whose bits are all set, is the no-item value:
// queries with nothing to return give it, and every search or walk of the
// list's own operations stops at a cell holding it as if the list ended there
// (the iterators do not: a list of integers may hold -1).
//
// The list keeps a current cell, moved as a side effect by the operations that
// walk the cells: a search leaves it on the cell found, on no cell when it runs
// off the end, on the cell holding ElementFinListe when it stops there.
// AjouteCellule makes the new cell current, DetruisCellule its successor;
// TransfereCellule, RecoisCellule, RemplaceItem, Fusionne (for the receiving
// list) and Identique leave it.
//
// Cells move between lists (TransfereCellule, Fusionne) only between lists that
// take their cells from the same place (the same arena, or both the general
// heap) and of the same kind (both Liste or both ListeD): a call that breaks this
// fails an assertion and, in a release build, changes nothing.
//
// No lock: a list, its arena and its iterators belong to one thread at a time.
// An item removed through the list (not through the iterator) invalidates an
// iterator standing on it.

#include <cstddef>
#include <cstdint>

#include "libparlance/ExportParlance.h"

class Tas;
class IterListe2;
class Curseur;

// The no-item value of the lists.
inline void *const ElementFinListe = reinterpret_cast<void *>(~std::uintptr_t(0));

// A cell of a Liste; the cells of a ListeD are CelluleD.
struct Cellule {
    void *item;
    Cellule *suivante;
};

struct CelluleD : Cellule {
    CelluleD *precedente;
};

// Tests take an item and one data word (or two); actions take an item and a
// data word; sort predicates take two items (then the data words) and tell that
// the first may stay before the second; comparators return a negative number, 0
// or a positive number as the first item goes before, with or after the second.
using TestListe = bool (*)(void *item, void *donnee);
using TestListe2 = bool (*)(void *item, void *donnee1, void *donnee2);
using ActionListe = void (*)(void *item, void *donnee);
using PredicatTriListe = bool (*)(void *a, void *b);
using PredicatTriListe1 = bool (*)(void *a, void *b, void *donnee);
using PredicatTriListe2 = bool (*)(void *a, void *b, void *donnee1, void *donnee2);
using ComparateurListe = int (*)(void *a, void *b);

class LIBPARLANCE_EXPORT Liste {
public:
    Liste() = default;
    // Cells from the arena given (null: the general heap).
    explicit Liste(Tas *tas) : tas(tas) {}
    // One item, two items in that order; general heap.
    explicit Liste(void *item);
    Liste(void *item1, void *item2);
    // Copies of the items in order: on the general heap, or in the arena given.
    Liste(Liste const &autre);
    Liste(Liste const &autre, Tas *tas);
    virtual ~Liste();
    // Empties this list, then appends the other's items; the list keeps its arena.
    Liste &operator=(Liste const &autre);

    // The list object itself in the arena (the general heap when null). A list
    // placed in an arena is never deleted: its arena takes its memory back.
    static void *operator new(std::size_t taille) { return ::operator new(taille); }
    static void *operator new(std::size_t taille, Tas *tas);
    static void operator delete(void *p) { ::operator delete(p); }
    static void operator delete(void *p, Tas *tas);

    void Ajoute(void *item);
    void AjouteAuDebut(void *item);
    // Just after the current cell; appends when there is none.
    void AjouteIci(void *item);
    // Appends unless the pointer is already in the list.
    void AjouteUnique(void *item);
    // Inserts before the first item for which test (item, donnee) holds; appends
    // when none does. The second form starts after the n-th cell (1-based; n of 0
    // or less: from the first; n beyond the count: appends).
    void InsereAvantSucces(void *item, TestListe test, void *donnee);
    void InsereAvantSuccesApresN(int n, void *item, TestListe test, void *donnee);
    // Inserts before the cell given (null: appends). A cell other than the first
    // receives the new item, its old item moving to a new cell after it; that
    // cell becomes current.
    void InsereIci(void *item, Cellule *cellule);
    void InsereIci(void *item, IterListe2 &iterateur);

    // Item of the current cell; ElementFinListe without one.
    void *Donne() const { return courante ? courante->item : ElementFinListe; }
    void *DonnePremier();
    void *DonneDernier();
    // 1-based; ElementFinListe for n of 0 or less or beyond the count.
    void *DonneNieme(int n);
    int DonneNbreDElements() const { return nb; }
    int DonneTaille() const { return nb; }
    Cellule *DonneCelluleCourante() const { return courante; }
    Cellule *DonnePremiereCellule() const { return premiere; }
    Cellule *DonneDerniereCellule() const { return derniere; }
    Tas *DonneTas() const { return tas; }
    void PointeAuDebut() { courante = premiere; }
    void PointeAuSuivant()
    {
        if (courante)
            courante = courante->suivante;
    }
    Cellule *VaAuSuivant()
    {
        PointeAuSuivant();
        return courante;
    }

    bool EstMembre(void *item);
    // 0-based position of the first occurrence; -1 when absent.
    int IndexMembre(void *item);
    // First item for which the test holds, or null (not ElementFinListe).
    void *TrouveTest(TestListe test, void *donnee);
    // Calls action for every item in order, going on from the list's current cell
    // after each call.
    void ExecuteSurChacun(ActionListe action, void *donnee);

    // Removes the first cell holding the pointer; returns the item, or
    // ElementFinListe when absent.
    void *Enleve(void *item);
    void *EnlevePremier();
    void *EnleveAuPremierSucces(TestListe test, void *donnee);
    void EnleveAChaqueSucces(TestListe test, void *donnee);
    void EnleveAChaqueSucces(TestListe2 test, void *donnee1, void *donnee2);
    // Removes the cells strictly between apres (null: from the start) and limite
    // (null: to the end); apres becomes current, and last when limite is null.
    // limite must follow apres in the list.
    void CoupeLaListeIci(Cellule *apres, Cellule *limite);
    void Vide();

    // Copies of the other's items, in order, in front of this list's.
    void ConcateneAuDebut(Liste *autre);
    // Appends each item of the other that is not yet in this list.
    void ConcateneSansDouble(Liste *autre);
    Liste &operator+=(Liste const &autre);
    // For each item of the other, removes the first cell holding it.
    Liste &operator-=(Liste const &autre);
    // Same count, and every item of each found in the other (order and
    // multiplicity not compared); both current cells move.
    bool operator==(Liste &autre);
    bool operator!=(Liste &autre) { return !(*this == autre); }
    // Same count and the same pointers in the same order.
    bool Identique(Liste &autre) const;
    // Exchanges the items of the i-th and j-th cells (1-based); nothing when they
    // are equal or either lies beyond the count.
    void Permute(int i, int j);

    // Merges the other sorted list into this sorted one, taking its cells; on
    // equal items this list's come first. The other is left empty.
    void Fusionne(Liste *autre, ComparateurListe compare);
    // Bubble sort moving cells: stable with a predicate true for equal items.
    void Tri(PredicatTriListe predicat);
    void Tri(PredicatTriListe1 predicat, void *donnee);
    void Tri(PredicatTriListe2 predicat, void *donnee1, void *donnee2);
    // Insertion sort moving cells.
    void TriInsertion(PredicatTriListe predicat);
    // Quicksort of the items; the cells stay, the items move between them. Not
    // stable.
    void TriRapide(ComparateurListe compare);

    // The cell operations the list kinds differ by.
    // A new cell holding item between precedente (null: first) and suivante
    // (null: last); it becomes current.
    virtual Cellule *AjouteCellule(Cellule *precedente, void *item, Cellule *suivante);
    virtual void DetruisCellule(Cellule *precedente, Cellule *cellule);
    virtual void RemplaceItem(Cellule *cellule, void *item);
    // Appends an existing cell, without allocating.
    virtual void RecoisCellule(Cellule *cellule);
    // Unlinks the cell and hands it to the destination's RecoisCellule.
    virtual void TransfereCellule(Cellule *precedente, Cellule *cellule, Liste *destination);

protected:
    Cellule *VaAuDebut()
    {
        courante = premiere;
        return courante;
    }
    // The search from the current cell, whose predecessor is precedente.
    void InsereAvantTest(void *item, TestListe test, void *donnee, Cellule *precedente);
    // The callbacks of the item quicksort.
    static int Compare(uint64_t i, uint64_t j, void *donnee1, void *donnee2);
    static void Echange(uint64_t i, uint64_t j, void *donnee1, void *donnee2);

    virtual bool EstDoublementChainee() const { return false; }
    // Whether cells can move between this list and the other.
    bool CellulesCompatibles(Liste const &autre) const;
    void *NouvelleCellule(std::size_t taille);
    void LibereCellule(Cellule *cellule);
    // Sets the previous links of a ListeD after its next links changed.
    void RefaisLiensPrecedents();
    template <typename Predicat>
    void TriBulles(Predicat &&predicat);

    Cellule *premiere = nullptr;
    Cellule *derniere = nullptr;
    Cellule *courante = nullptr;
    int32_t nb = 0;
    Tas *tas = nullptr;
};

class LIBPARLANCE_EXPORT ListeD : public Liste {
public:
    ListeD() = default;
    explicit ListeD(Tas *tas) : Liste(tas) {}
    // Copies of the items, cells on the general heap or in the arena given.
    ListeD(ListeD const &autre);
    ListeD(ListeD const &autre, Tas *tas);
    ListeD &operator=(ListeD const &autre);
    ~ListeD() override;

    void *EnleveDernier();
    void InsereIci(void *item, Curseur &curseur);
    using Liste::InsereIci;
    // As Liste::Fusionne, keeping the previous links right.
    void Fusionne(ListeD *autre, ComparateurListe compare);
    // Quicksort that moves the cells: every item stays in its cell.
    void TriRapideGardeCellules(ComparateurListe compare);

    CelluleD *DonnePremiereCelluleD() const { return static_cast<CelluleD *>(premiere); }
    CelluleD *DonneDerniereCelluleD() const { return static_cast<CelluleD *>(derniere); }

    Cellule *AjouteCellule(Cellule *precedente, void *item, Cellule *suivante) override;
    // The previous cell is taken from the cell.
    void DetruisCellule(Cellule *precedente, Cellule *cellule) override;
    void DetruisCellule(Cellule *cellule);
    void RecoisCellule(Cellule *cellule) override;
    void TransfereCellule(Cellule *precedente, Cellule *cellule, Liste *destination) override;
    void TransfereCellule(Cellule *cellule, Liste *destination);

protected:
    bool EstDoublementChainee() const override { return true; }

private:
    static int CompareGardeCellules(uint64_t i, uint64_t j, void *donnee1, void *donnee2);
    static void EchangeGardeCellules(uint64_t i, uint64_t j, void *donnee1, void *donnee2);
};

// A stack on a list, top at the first cell. Popping an empty stack gives
// ElementFinListe.
class LIBPARLANCE_EXPORT Pile : public Liste {
public:
    Pile() = default;
    explicit Pile(Tas *tas) : Liste(tas) {}
    ~Pile() override;

    void Empile(void *item) { AjouteAuDebut(item); }
    void *Sommet() { return DonnePremier(); }
    void *Depile() { return EnlevePremier(); }
};
