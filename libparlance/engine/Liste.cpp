/*
 * Keeps chains of untyped pointers, singly linked in Liste and doubly linked in ListeD, and
 * searches, merges, cuts and sorts them. Adding and removing go through AjouteCellule and
 * DetruisCellule, which keep premiere, derniere, nb and courante in step; ListeD has its own
 * versions to maintain the previous links. Cells come from the arena tas when there is one, else
 * from the heap; the items stay the caller's and are not freed. The searches walk with courante
 * itself, so AjouteIci continues from where the last search stopped. IterListe2 and Curseur hold
 * their own position instead.
 */
#include "libparlance/engine/Liste.h"

#include <cassert>
#include <memory>
#include <new>

#include "libcorekit/strings/QSortPlusPlus.h"
#include "libparlance/engine/IterListe.h"
#include "libparlance/engine/Tas.h"

namespace {

// What the comparison callbacks of qsortplusplus receive: the array and the
// caller's comparator.
struct ContexteTri {
    // Borrowed from the temporary array of TriRapide, which outlives the sort.
    void **elements;
    ComparateurListe compare;
};

} // namespace

// ---- Construction ----

Liste::Liste(void *item)
{
    Ajoute(item);
}

Liste::Liste(void *item1, void *item2)
{
    Ajoute(item1);
    Ajoute(item2);
}

// The copy takes its cells from the heap even when the source uses an arena.
Liste::Liste(Liste const &autre) : Liste(autre, nullptr) {}

Liste::Liste(Liste const &autre, Tas *tas_) : tas(tas_)
{
    for (Cellule *c = autre.premiere; c != nullptr; c = c->suivante)
        Ajoute(c->item);
}

Liste::~Liste()
{
    Vide();
}

Liste &Liste::operator=(Liste const &autre)
{
    if (this == &autre)
        return *this;
    // The list keeps its own tas, so only the items come from the other list. Without the
    // self-assignment test above, this call would empty the source too.
    Vide();
    for (Cellule *c = autre.premiere; c != nullptr; c = c->suivante)
        Ajoute(c->item);
    return *this;
}

void *Liste::operator new(std::size_t taille, Tas *tas)
{
    return tas != nullptr ? static_cast<void *>(tas->Donne(taille)) : ::operator new(taille);
}

// The language calls this form when a constructor throws after the matching operator new. Arena
// memory is left to the arena.
void Liste::operator delete(void *p, Tas *tas)
{
    if (tas == nullptr)
        ::operator delete(p);
}

// ---- Cells ----

void *Liste::NouvelleCellule(std::size_t taille)
{
    return tas != nullptr ? static_cast<void *>(tas->Donne(taille)) : ::operator new(taille);
}

void Liste::LibereCellule(Cellule *cellule)
{
    if (tas == nullptr)
        ::operator delete(cellule);
}

// Two heap lists match because both have a null tas. The kind must match too, since a Cellule has
// no room for the previous link that ListeD writes.
bool Liste::CellulesCompatibles(Liste const &autre) const
{
    return tas == autre.tas && EstDoublementChainee() == autre.EstDoublementChainee();
}

// Rebuilds the previous links from the next links in one pass, for operations that relink forward
// only. The casts hold only for a doubly linked list, so callers test EstDoublementChainee first.
void Liste::RefaisLiensPrecedents()
{
    CelluleD *precedente = nullptr;
    for (Cellule *c = premiere; c != nullptr; c = c->suivante) {
        static_cast<CelluleD *>(c)->precedente = precedente;
        precedente = static_cast<CelluleD *>(c);
    }
}

// Links a new cell between two neighbours, which must be adjacent: a null precedente means the
// head, a null suivante the tail. In an empty list both are null, and the cell becomes premiere
// and derniere. The memory comes raw, so every field must be set here.
Cellule *Liste::AjouteCellule(Cellule *precedente, void *item, Cellule *suivante)
{
    auto *const cellule = static_cast<Cellule *>(NouvelleCellule(sizeof(Cellule)));
    cellule->item = item;
    cellule->suivante = suivante;
    if (precedente)
        precedente->suivante = cellule;
    else
        premiere = cellule;
    if (suivante == nullptr)
        derniere = cellule;
    ++nb;
    courante = cellule;
    return cellule;
}

// precedente must be the real predecessor, null for the first cell. courante moves to the cell
// after the removed one, which lets the removal loops go on without advancing.
void Liste::DetruisCellule(Cellule *precedente, Cellule *cellule)
{
    Cellule *const suivante = cellule->suivante;
    if (precedente)
        precedente->suivante = suivante;
    else
        premiere = suivante;
    if (cellule == derniere)
        derniere = precedente;
    courante = suivante;
    LibereCellule(cellule);
    --nb;
}

void Liste::RemplaceItem(Cellule *cellule, void *item)
{
    if (cellule)
        cellule->item = item;
}

// Appends a cell already unlinked from its old list, without allocating and without moving
// courante.
void Liste::RecoisCellule(Cellule *cellule)
{
    cellule->suivante = nullptr;
    if (derniere)
        derniere->suivante = cellule;
    else
        premiere = cellule;
    derniere = cellule;
    ++nb;
}

// Moves the cell itself, so pointers to it stay valid. Reception comes last because it overwrites
// cellule->suivante, which the unlinking still reads.
void Liste::TransfereCellule(Cellule *precedente, Cellule *cellule, Liste *destination)
{
    assert(destination != nullptr && CellulesCompatibles(*destination) &&
           "cells move only between lists of one kind that take them from one place");
    if (destination == nullptr || !CellulesCompatibles(*destination))
        return;
    if (precedente)
        precedente->suivante = cellule->suivante;
    else
        premiere = cellule->suivante;
    if (cellule == derniere)
        derniere = precedente;
    // The source must not keep a current cell that now belongs to another list.
    if (courante == cellule)
        courante = nullptr;
    --nb;
    destination->RecoisCellule(cellule);
}

// ---- Adding ----

void Liste::Ajoute(void *item)
{
    AjouteCellule(derniere, item, nullptr);
}

void Liste::AjouteAuDebut(void *item)
{
    AjouteCellule(nullptr, item, premiere);
}

void Liste::AjouteIci(void *item)
{
    if (courante)
        AjouteCellule(courante, item, courante->suivante);
    else
        Ajoute(item);
}

// The search moves courante: on a duplicate it stays on the cell found, otherwise it ends on the
// new cell.
void Liste::AjouteUnique(void *item)
{
    if (!EstMembre(item))
        Ajoute(item);
}

// Starts at courante, not at the head, and precedente must be the cell just before it (null at the
// head). When no item passes the test, the new one goes to the end.
void Liste::InsereAvantTest(void *item, TestListe test, void *donnee, Cellule *precedente)
{
    for (Cellule *c = courante; c != nullptr && c->item != ElementFinListe; c = c->suivante) {
        courante = c;
        if (test(c->item, donnee)) {
            AjouteCellule(precedente, item, c);
            return;
        }
        precedente = c;
    }
    Ajoute(item);
}

void Liste::InsereAvantSucces(void *item, TestListe test, void *donnee)
{
    courante = premiere;
    InsereAvantTest(item, test, donnee, nullptr);
}

// Leaves the first n items out of the test. With n = 2 in a list of five, testing starts at the
// third cell and the second is passed as its predecessor. With n equal to nb nothing remains to
// test, and the item is appended.
void Liste::InsereAvantSuccesApresN(int n, void *item, TestListe test, void *donnee)
{
    if (n <= 0) {
        InsereAvantSucces(item, test, donnee);
        return;
    }
    if (n > nb) {
        Ajoute(item);
        return;
    }
    DonneNieme(n);
    Cellule *const apres = courante;
    if (apres == nullptr || apres->item == ElementFinListe) {
        Ajoute(item);
        return;
    }
    courante = apres->suivante;
    InsereAvantTest(item, test, donnee, apres);
}

// Puts the item before the given cell, or at the end for a null cell. Inserting X at B in A B C
// reuses B's cell for X and gives B a new cell, so the order is A X B C, but a pointer held to the
// old cell now sees X.
void Liste::InsereIci(void *item, Cellule *cellule)
{
    if (cellule == nullptr) {
        Ajoute(item);
    } else if (cellule == premiere) {
        AjouteAuDebut(item);
    } else {
        // Without a previous link, the new cell goes after the given one and takes
        // its item, and the given cell takes the new item.
        AjouteCellule(cellule, cellule->item, cellule->suivante);
        cellule->item = item;
        // AjouteCellule left courante on the displaced item; it must designate the inserted one.
        courante = cellule;
    }
}

void Liste::InsereIci(void *item, IterListe2 &iterateur)
{
    InsereIci(item, iterateur.Courant());
}

// ---- Reading ----

void *Liste::DonnePremier()
{
    courante = premiere;
    return courante ? courante->item : ElementFinListe;
}

void *Liste::DonneDernier()
{
    courante = derniere;
    return courante ? courante->item : ElementFinListe;
}

// Positions count from 1, unlike IndexMembre, which counts from 0. Out of range, courante keeps
// its place; a stored ElementFinListe met on the way ends the walk there.
void *Liste::DonneNieme(int n)
{
    if (n <= 0 || n > nb)
        return ElementFinListe;
    Cellule *c = premiere;
    for (int i = 1; i < n && c->item != ElementFinListe; ++i)
        c = c->suivante;
    courante = c;
    return c->item;
}

// Compares pointers, not what they point to. courante ends on the match, or null when the list was
// walked to its end without one.
bool Liste::EstMembre(void *item)
{
    for (courante = premiere; courante != nullptr && courante->item != ElementFinListe;
         courante = courante->suivante)
        if (courante->item == item)
            return true;
    return false;
}

int Liste::IndexMembre(void *item)
{
    int i = 0;
    for (courante = premiere; courante != nullptr && courante->item != ElementFinListe;
         courante = courante->suivante, ++i)
        if (courante->item == item)
            return i;
    return -1;
}

// A failed search gives nullptr here, whereas the reading and removing methods give
// ElementFinListe.
void *Liste::TrouveTest(TestListe test, void *donnee)
{
    for (courante = premiere; courante != nullptr && courante->item != ElementFinListe;
         courante = courante->suivante)
        if (test(courante->item, donnee))
            return courante->item;
    return nullptr;
}

// The walk uses courante, so an action that calls a method of this list moving courante changes
// where the walk resumes.
void Liste::ExecuteSurChacun(ActionListe action, void *donnee)
{
    courante = premiere;
    while (courante != nullptr && courante->item != ElementFinListe) {
        action(courante->item, donnee);
        // The action may have emptied the list or removed its last cell, leaving no cell to
        // advance from.
        if (courante == nullptr)
            break;
        courante = courante->suivante;
    }
}

// ---- Removing ----

void *Liste::Enleve(void *item)
{
    Cellule *precedente = nullptr;
    for (courante = premiere; courante != nullptr && courante->item != ElementFinListe;
         precedente = courante, courante = courante->suivante) {
        if (courante->item == item) {
            DetruisCellule(precedente, courante);
            return item;
        }
    }
    return ElementFinListe;
}

void *Liste::EnlevePremier()
{
    if (premiere == nullptr)
        return ElementFinListe;
    void *const item = premiere->item;
    DetruisCellule(nullptr, premiere);
    return item;
}

void *Liste::EnleveAuPremierSucces(TestListe test, void *donnee)
{
    Cellule *precedente = nullptr;
    for (courante = premiere; courante != nullptr && courante->item != ElementFinListe;
         precedente = courante, courante = courante->suivante) {
        if (test(courante->item, donnee)) {
            // Read before the cell is freed; the caller gets the item back.
            void *const item = courante->item;
            DetruisCellule(precedente, courante);
            return item;
        }
    }
    return ElementFinListe;
}

void Liste::EnleveAChaqueSucces(TestListe test, void *donnee)
{
    Cellule *precedente = nullptr;
    courante = premiere;
    while (courante != nullptr && courante->item != ElementFinListe) {
        if (test(courante->item, donnee)) {
            // precedente stays as it is: the cell it names is now followed by the new courante,
            // which is tested next.
            DetruisCellule(precedente, courante);
        } else {
            precedente = courante;
            courante = courante->suivante;
        }
    }
}

void Liste::EnleveAChaqueSucces(TestListe2 test, void *donnee1, void *donnee2)
{
    Cellule *precedente = nullptr;
    courante = premiere;
    while (courante != nullptr && courante->item != ElementFinListe) {
        if (test(courante->item, donnee1, donnee2)) {
            DetruisCellule(precedente, courante);
        } else {
            precedente = courante;
            courante = courante->suivante;
        }
    }
}

// Frees the cells strictly between apres and limite; a null apres cuts from the head and a null
// limite to the end. In a list of five, cutting between the second and the fifth frees two cells
// and leaves nb at 3.
void Liste::CoupeLaListeIci(Cellule *apres, Cellule *limite)
{
    Cellule *const debut = apres ? apres->suivante : premiere;
    // limite must lie after apres: checked before anything is freed.
    if (limite != nullptr) {
        Cellule *c = debut;
        while (c != nullptr && c != limite)
            c = c->suivante;
        assert(c == limite && "the limit of a cut follows its start");
        if (c != limite)
            return;
    }
    for (Cellule *c = debut; c != limite;) {
        Cellule *const suivante = c->suivante;
        LibereCellule(c);
        --nb;
        c = suivante;
    }
    if (apres)
        apres->suivante = limite;
    else
        premiere = limite;
    // With a limit, the tail of the list survives and derniere is still right; only the limit's
    // previous link has to jump over the gap.
    if (limite == nullptr)
        derniere = apres;
    else if (EstDoublementChainee())
        static_cast<CelluleD *>(limite)->precedente = static_cast<CelluleD *>(apres);
    courante = apres;
}

void Liste::Vide()
{
    // Arena cells are simply forgotten, their memory staying with the arena. The loop reads the
    // next link before freeing the cell that holds it.
    if (tas == nullptr) {
        for (Cellule *c = premiere; c != nullptr;) {
            Cellule *const suivante = c->suivante;
            ::operator delete(c);
            c = suivante;
        }
    }
    premiere = derniere = courante = nullptr;
    nb = 0;
}

// ---- Whole lists ----

void Liste::ConcateneAuDebut(Liste *autre)
{
    if (autre == nullptr || autre->premiere == nullptr)
        return;
    // Counted first, so that a list put in front of itself is copied once.
    int32_t reste = autre->nb;
    Cellule *precedente = nullptr;
    for (Cellule *c = autre->premiere; c != nullptr && reste > 0; c = c->suivante, --reste)
        precedente = AjouteCellule(precedente, c->item, precedente ? precedente->suivante : premiere);
}

// Each item is checked against the growing list, so a repeat inside the other list is added once
// too. Repeats already present here remain.
void Liste::ConcateneSansDouble(Liste *autre)
{
    if (autre == nullptr || autre == this)
        return;
    for (Cellule *c = autre->premiere; c != nullptr; c = c->suivante)
        AjouteUnique(c->item);
}

Liste &Liste::operator+=(Liste const &autre)
{
    // The count is taken before adding: when a list is added to itself, each new cell lengthens
    // the chain being walked, and the null test alone would never stop it.
    int32_t reste = autre.nb;
    for (Cellule *c = autre.premiere; c != nullptr && reste > 0; c = c->suivante, --reste)
        Ajoute(c->item);
    return *this;
}

// Each item of the other list takes away one occurrence: 1 1 2 minus 1 leaves 1 2.
Liste &Liste::operator-=(Liste const &autre)
{
    // Removing item by item would free the very cells being walked.
    if (&autre == this) {
        Vide();
        return *this;
    }
    for (Cellule *c = autre.premiere; c != nullptr; c = c->suivante)
        Enleve(c->item);
    return *this;
}

// Ignores order and checks membership both ways, without counting repeats: 1 1 2 and 1 2 2 compare
// equal. Both lists have their courante moved, which is why neither is const.
bool Liste::operator==(Liste &autre)
{
    if (nb != autre.nb)
        return false;
    for (Cellule *c = autre.premiere; c != nullptr; c = c->suivante)
        if (!EstMembre(c->item))
            return false;
    for (Cellule *c = premiere; c != nullptr; c = c->suivante)
        if (!autre.EstMembre(c->item))
            return false;
    return true;
}

// Requires the same pointers in the same order, and leaves courante alone in both lists.
bool Liste::Identique(Liste &autre) const
{
    if (nb != autre.nb)
        return false;
    for (Cellule *a = premiere, *b = autre.premiere; a != nullptr && b != nullptr; a = a->suivante, b = b->suivante)
        if (a->item != b->item)
            return false;
    return true;
}

// Swaps the items at two positions counted from 1 and leaves the cells linked as they were. A
// position out of range changes nothing.
void Liste::Permute(int i, int j)
{
    if (i == j || i <= 0 || j <= 0 || i > nb || j > nb)
        return;
    Cellule *a = premiere;
    for (int k = 1; k < i; ++k)
        a = a->suivante;
    Cellule *b = premiere;
    for (int k = 1; k < j; ++k)
        b = b->suivante;
    void *const item = a->item;
    a->item = b->item;
    b->item = item;
}

// ---- Merging and sorting ----

void Liste::Fusionne(Liste *autre, ComparateurListe compare)
{
    if (autre == nullptr || autre == this)
        return;
    // Taking cells from another place would later free arena cells or leak heap
    // ones; a ListeD linked into a Liste would lose its previous links.
    assert(CellulesCompatibles(*autre) && "merged lists take their cells from one place and are of one kind");
    if (!CellulesCompatibles(*autre))
        return;
    Cellule *precedente = nullptr;
    Cellule *t = premiere;
    Cellule *o = autre->premiere;
    while (t != nullptr && o != nullptr) {
        if (compare(o->item, t->item) < 0) {
            Cellule *const suivante = o->suivante;
            o->suivante = t;
            if (precedente)
                precedente->suivante = o;
            else
                premiere = o;
            precedente = o;
            o = suivante;
        } else {
            precedente = t;
            t = t->suivante;
        }
    }
    // What remains of the other list is not smaller than anything placed, so it is attached whole
    // and brings its own tail. Otherwise the tail of this list has not changed.
    if (o != nullptr) {
        if (precedente)
            precedente->suivante = o;
        else
            premiere = o;
        derniere = autre->derniere;
    }
    nb += autre->nb;
    autre->premiere = autre->derniere = autre->courante = nullptr;
    autre->nb = 0;
    if (EstDoublementChainee())
        RefaisLiensPrecedents();
}

// Bubble sort that relinks cells, so each cell keeps its item. The predicate answers true when its
// two items are already in order; it must be true for equal items if they are to keep their order.
template <typename Predicat>
void Liste::TriBulles(Predicat &&predicat)
{
    if (premiere == nullptr)
        return;
    // First cell of the part already in its final place. For 3 1 2, the first pass carries 3 to
    // the end and fin becomes its cell; the second pass compares only 1 and 2, moves nothing and
    // ends the sort.
    Cellule *fin = nullptr;
    for (;;) {
        bool deplace = false;
        Cellule *precedente = nullptr;
        Cellule *mobile = premiere;
        while (mobile->suivante != fin) {
            Cellule *const suivante = mobile->suivante;
            if (predicat(mobile->item, suivante->item)) {
                precedente = mobile;
                mobile = suivante;
            } else {
                // Exchanges two neighbours by their next links. mobile stays the cell being
                // carried, now one place further on.
                mobile->suivante = suivante->suivante;
                suivante->suivante = mobile;
                if (precedente)
                    precedente->suivante = suivante;
                else
                    premiere = suivante;
                if (mobile->suivante == nullptr)
                    derniere = mobile;
                precedente = suivante;
                deplace = true;
            }
        }
        if (!deplace)
            break;
        fin = mobile;
    }
    if (EstDoublementChainee())
        RefaisLiensPrecedents();
}

void Liste::Tri(PredicatTriListe predicat)
{
    TriBulles([predicat](void *a, void *b) { return predicat(a, b); });
}

void Liste::Tri(PredicatTriListe1 predicat, void *donnee)
{
    TriBulles([predicat, donnee](void *a, void *b) { return predicat(a, b, donnee); });
}

void Liste::Tri(PredicatTriListe2 predicat, void *donnee1, void *donnee2)
{
    TriBulles([predicat, donnee1, donnee2](void *a, void *b) { return predicat(a, b, donnee1, donnee2); });
}

// Insertion sort by relinking: the cells before r are in order, and r goes before the first one
// the predicate does not place ahead of it. A list already sorted costs one predicate call per
// cell after the first.
void Liste::TriInsertion(PredicatTriListe predicat)
{
    if (premiere == nullptr)
        return;
    Cellule *dernierPlace = premiere;
    // Last cell of the sorted part, hence the one just before r. It changes only when r stays in
    // place; when r moves forward, the same cell precedes the next r.
    Cellule *precedenteR = premiere;
    for (Cellule *r = premiere->suivante; r != nullptr;) {
        Cellule *const suivanteR = r->suivante;
        Cellule *precedenteP = nullptr;
        Cellule *p = premiere;
        if (predicat(dernierPlace->item, r->item)) {
            // r goes somewhere after the cell placed last.
            precedenteP = dernierPlace;
            p = dernierPlace->suivante;
        }
        while (p != r && predicat(p->item, r->item)) {
            precedenteP = p;
            p = p->suivante;
        }
        if (p == r) {
            precedenteR = r;
        } else {
            precedenteR->suivante = suivanteR;
            if (r == derniere)
                derniere = precedenteR;
            r->suivante = p;
            if (precedenteP) {
                precedenteP->suivante = r;
            } else {
                premiere = r;
                courante = r;
            }
        }
        dernierPlace = r;
        r = suivanteR;
    }
    if (EstDoublementChainee())
        RefaisLiensPrecedents();
}

// Callback for qsortplusplus, which works by index; donnee1 is the ContexteTri built by TriRapide.
int Liste::Compare(uint64_t i, uint64_t j, void *donnee1, void *)
{
    if (i == j)
        return 0;
    auto const *contexte = static_cast<ContexteTri const *>(donnee1);
    return contexte->compare(contexte->elements[i], contexte->elements[j]);
}

void Liste::Echange(uint64_t i, uint64_t j, void *donnee1, void *)
{
    void **const elements = static_cast<ContexteTri *>(donnee1)->elements;
    void *const e = elements[i];
    elements[i] = elements[j];
    elements[j] = e;
}

// Sorts a temporary array of items, then writes them back into the cells in chain order. The links
// never change, so a ListeD needs no repair, but a pointer held to a cell may see another item
// afterwards.
void Liste::TriRapide(ComparateurListe compare)
{
    if (premiere == nullptr)
        return;
    std::unique_ptr<void *[]> const elements(new void *[static_cast<std::size_t>(nb)]);
    std::size_t n = 0;
    for (Cellule *c = premiere; c != nullptr; c = c->suivante)
        elements[n++] = c->item;
    ContexteTri contexte{elements.get(), compare};
    // Constructing the object runs the sort; the array is read back right after.
    qsortplusplus const tri(n, &Liste::Compare, &Liste::Echange, &contexte, nullptr);
    n = 0;
    for (Cellule *c = premiere; c != nullptr; c = c->suivante)
        c->item = elements[n++];
}

// ---- ListeD ----

ListeD::ListeD(ListeD const &autre) : Liste()
{
    for (Cellule *c = autre.premiere; c != nullptr; c = c->suivante)
        Ajoute(c->item);
}

ListeD::ListeD(ListeD const &autre, Tas *tas_) : Liste(tas_)
{
    for (Cellule *c = autre.premiere; c != nullptr; c = c->suivante)
        Ajoute(c->item);
}

ListeD &ListeD::operator=(ListeD const &autre)
{
    // The object is complete here, so the Ajoute calls of the base make doubly linked cells.
    Liste::operator=(autre);
    return *this;
}

ListeD::~ListeD() = default;

// Same contract as in Liste, with a larger cell and both neighbours updated. The new cell's own
// previous link is null at the head.
Cellule *ListeD::AjouteCellule(Cellule *precedente, void *item, Cellule *suivante)
{
    auto *const cellule = static_cast<CelluleD *>(NouvelleCellule(sizeof(CelluleD)));
    cellule->item = item;
    cellule->suivante = suivante;
    cellule->precedente = static_cast<CelluleD *>(precedente);
    if (precedente)
        precedente->suivante = cellule;
    else
        premiere = cellule;
    if (suivante)
        static_cast<CelluleD *>(suivante)->precedente = cellule;
    else
        derniere = cellule;
    ++nb;
    courante = cellule;
    return cellule;
}

// The predecessor given is ignored, since the cell knows its own.
void ListeD::DetruisCellule(Cellule *, Cellule *cellule)
{
    DetruisCellule(cellule);
}

void ListeD::DetruisCellule(Cellule *cellule)
{
    auto *const c = static_cast<CelluleD *>(cellule);
    // The following cell is repaired first, because the base version frees c.
    if (c->suivante)
        static_cast<CelluleD *>(c->suivante)->precedente = c->precedente;
    Liste::DetruisCellule(c->precedente, c);
}

void ListeD::RecoisCellule(Cellule *cellule)
{
    // derniere is still the old tail at this point; the base version replaces it.
    static_cast<CelluleD *>(cellule)->precedente = static_cast<CelluleD *>(derniere);
    Liste::RecoisCellule(cellule);
}

void ListeD::TransfereCellule(Cellule *, Cellule *cellule, Liste *destination)
{
    TransfereCellule(cellule, destination);
}

void ListeD::TransfereCellule(Cellule *cellule, Liste *destination)
{
    auto *const c = static_cast<CelluleD *>(cellule);
    assert(destination != nullptr && CellulesCompatibles(*destination) &&
           "cells move only between lists of one kind that take them from one place");
    // Tested here as well as in the base, since a refusal there would come after the previous link
    // below had been changed.
    if (destination == nullptr || !CellulesCompatibles(*destination))
        return;
    if (c->suivante)
        static_cast<CelluleD *>(c->suivante)->precedente = c->precedente;
    Liste::TransfereCellule(c->precedente, c, destination);
}

// The previous link gives the new tail without walking the chain. courante is null afterwards, as
// nothing follows the removed cell.
void *ListeD::EnleveDernier()
{
    if (derniere == nullptr)
        return ElementFinListe;
    void *const item = derniere->item;
    DetruisCellule(derniere);
    return item;
}

void ListeD::InsereIci(void *item, Curseur &curseur)
{
    Liste::InsereIci(item, curseur.Courant());
}

void ListeD::Fusionne(ListeD *autre, ComparateurListe compare)
{
    Liste::Fusionne(autre, compare);
}

// donnee1 is the array of cells and donnee2 the comparator itself, passed as a data pointer; this
// relies on a platform where a function pointer survives that conversion.
int ListeD::CompareGardeCellules(uint64_t i, uint64_t j, void *donnee1, void *donnee2)
{
    if (i == j)
        return 0;
    auto **const cellules = static_cast<Cellule **>(donnee1);
    return reinterpret_cast<ComparateurListe>(donnee2)(cellules[i]->item, cellules[j]->item);
}

void ListeD::EchangeGardeCellules(uint64_t i, uint64_t j, void *donnee1, void *)
{
    // The chain is relinked once, in array order, when the sort ends: the same
    // chain as relinking both cells at every exchange.
    auto **const cellules = static_cast<Cellule **>(donnee1);
    Cellule *const c = cellules[i];
    cellules[i] = cellules[j];
    cellules[j] = c;
}

// Sorts the cells instead of their items, so a pointer or courante set on a cell still finds the
// same item after the sort.
void ListeD::TriRapideGardeCellules(ComparateurListe compare)
{
    if (premiere == nullptr)
        return;
    std::unique_ptr<Cellule *[]> const cellules(new Cellule *[static_cast<std::size_t>(nb)]);
    std::size_t n = 0;
    for (Cellule *c = premiere; c != nullptr; c = c->suivante)
        cellules[n++] = c;
    qsortplusplus const tri(n, &ListeD::CompareGardeCellules, &ListeD::EchangeGardeCellules, cellules.get(),
                  reinterpret_cast<void *>(compare));
    // The list is not empty, so n is at least 1 and both ends exist. The loop then rewrites both
    // links of each cell from its neighbours in the array.
    premiere = cellules[0];
    derniere = cellules[n - 1];
    for (std::size_t i = 0; i < n; ++i) {
        auto *const c = static_cast<CelluleD *>(cellules[i]);
        c->precedente = i == 0 ? nullptr : static_cast<CelluleD *>(cellules[i - 1]);
        c->suivante = i + 1 == n ? nullptr : cellules[i + 1];
    }
}

// ---- Pile ----

Pile::~Pile()
{
    Vide();
}

// ---- Iterators ----

IterListe2::IterListe2(Liste &liste_) : IterListe2(&liste_) {}

// The next cell is read ahead, so the current one can be removed without losing the way. A null
// list gives an empty walk.
IterListe2::IterListe2(Liste *liste_) : suivante(liste_ ? liste_->DonnePremiereCellule() : nullptr), liste(liste_) {}

IterListe2::IterListe2(Liste *liste_, unsigned debut) : IterListe2(liste_)
{
    Saute(debut);
}

// Both positions count from 1 and are included: from 2 to 3 gives the second and third items.
IterListe2::IterListe2(Liste *liste_, unsigned debut, unsigned derniere)
    : suivante(liste_ ? liste_->DonnePremiereCellule() : nullptr), liste(liste_), dernierePosition(derniere),
      avecDernierePosition(true)
{
    Saute(debut);
}

IterListe2::~IterListe2() = default;

// Passes over debut - 1 cells, so 0 and 1 both start at the first. position is the number of the
// item the next Suivant will give.
void IterListe2::Saute(unsigned debut)
{
    courantRetire = false;
    position = 1;
    while (position < debut && suivante != nullptr && !(avecDernierePosition && position > dernierePosition)) {
        precedente = courante;
        courante = suivante;
        suivante = suivante->suivante;
        ++position;
    }
    // The list or the range ended before the start position, so there is no current cell.
    if (position < debut) {
        precedente = courante;
        courante = nullptr;
    }
}

// At the end it returns false and leaves *item untouched, unlike Curseur, which sets it to null.
bool IterListe2::Suivant(void **item)
{
    courantRetire = false;
    if (suivante == nullptr || (avecDernierePosition && position > dernierePosition)) {
        precedente = courante;
        courante = nullptr;
        return false;
    }
    ++position;
    precedente = courante;
    courante = suivante;
    *item = courante->item;
    suivante = suivante->suivante;
    return true;
}

// Reads lists whose items are integers stored in the pointer itself, keeping the low 32 bits:
// 0xFFFFFFFF comes back as -1.
bool IterListe2::SuivantEnt4(int *valeur)
{
    void *item = nullptr;
    if (!Suivant(&item))
        return false;
    *valeur = static_cast<int>(static_cast<uint32_t>(reinterpret_cast<std::uintptr_t>(item)));
    return true;
}

void IterListe2::Enleve()
{
    if (courante == nullptr || liste == nullptr || courantRetire)
        return;
    liste->DetruisCellule(precedente, courante);
    // Stepping back makes the next Suivant take the right predecessor: after removing B from A B
    // C, courante is A, then Suivant gives C with A as precedente. The flag stops a second call
    // from removing A.
    courante = precedente;
    courantRetire = true;
}

void IterListe2::RemplaceItem(void *item)
{
    // After a removal courante designates the predecessor, whose item must not be overwritten.
    if (courante != nullptr && liste != nullptr && !courantRetire)
        liste->RemplaceItem(courante, item);
}

void IterListe2::Transfere(Liste *destination)
{
    if (courante == nullptr || liste == nullptr || courantRetire)
        return;
    liste->TransfereCellule(precedente, courante, destination);
    courante = precedente;
    courantRetire = true;
}

void Curseur::PrendsListe(ListeD *liste_, bool depuisDebut)
{
    liste = liste_;
    cellule = liste == nullptr ? nullptr
                               : (depuisDebut ? liste->DonnePremiereCelluleD() : liste->DonneDerniereCelluleD());
    // The starting cell has not been given yet, so the first Suivant or Precedent returns it
    // instead of moving off it.
    nonLu = true;
}

bool Curseur::Suivant(void **item)
{
    if (cellule == nullptr) {
        *item = nullptr;
        return false;
    }
    if (nonLu) {
        nonLu = false;
        *item = cellule->item;
        return true;
    }
    // At the end the cursor stays on the last cell. On A B, after Suivant has given A, B and then
    // false, Precedent gives A.
    if (cellule->suivante == nullptr) {
        *item = nullptr;
        return false;
    }
    cellule = static_cast<CelluleD *>(cellule->suivante);
    *item = cellule->item;
    return true;
}

bool Curseur::Precedent(void **item)
{
    if (cellule == nullptr) {
        *item = nullptr;
        return false;
    }
    if (nonLu) {
        nonLu = false;
        *item = cellule->item;
        return true;
    }
    if (cellule->precedente == nullptr) {
        *item = nullptr;
        return false;
    }
    cellule = cellule->precedente;
    *item = cellule->item;
    return true;
}

// Unlike PrendsListe, gives the first item at once and marks it read, so the next Suivant gives
// the second. *item is null for an empty list.
void Curseur::Raz(void **item)
{
    cellule = liste ? liste->DonnePremiereCelluleD() : nullptr;
    nonLu = cellule == nullptr;
    *item = cellule ? cellule->item : nullptr;
}

// The same from the other end: the last item is given here, and the next Precedent gives the one
// before it.
void Curseur::RazFin(void **item)
{
    cellule = liste ? liste->DonneDerniereCelluleD() : nullptr;
    nonLu = cellule == nullptr;
    *item = cellule ? cellule->item : nullptr;
}
