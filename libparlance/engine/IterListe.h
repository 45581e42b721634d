#pragma once

// The three ways to walk the analyser's lists: IterListe (forward only),
// IterListe2 (forward, with removal, replacement and transfer of the item just
// returned, and optional start and last positions) and Curseur (both ways over a
// ListeD). They hold cells of their list: an item removed through the list itself
// invalidates an iterator standing on it. The iterators do not stop at
// ElementFinListe. A null list is an empty one.

#include <cstdint>

#include "libparlance/ExportParlance.h"
#include "libparlance/engine/Liste.h"

class LIBPARLANCE_EXPORT IterListe {
public:
    explicit IterListe(Liste const &liste) : suivante(liste.DonnePremiereCellule()) {}
    explicit IterListe(Liste const *liste) : suivante(liste ? liste->DonnePremiereCellule() : nullptr) {}

    // False at the end; else gives the next item and advances.
    bool Suivant(void **item)
    {
        if (suivante == nullptr)
            return false;
        *item = suivante->item;
        suivante = suivante->suivante;
        return true;
    }
    // The same for lists of 32-bit integers stored in the item: the low 32 bits.
    bool SuivantEnt4(int *valeur)
    {
        if (suivante == nullptr)
            return false;
        *valeur = static_cast<int>(static_cast<uint32_t>(reinterpret_cast<std::uintptr_t>(suivante->item)));
        suivante = suivante->suivante;
        return true;
    }

private:
    Cellule *suivante;
};

class LIBPARLANCE_EXPORT IterListe2 {
public:
    // From the first item; no last position.
    explicit IterListe2(Liste &liste);
    explicit IterListe2(Liste *liste);
    // From the debut-th item (1-based): the items before it count as visited.
    IterListe2(Liste *liste, unsigned debut);
    // The same, stopping after the derniere-th item.
    IterListe2(Liste *liste, unsigned debut, unsigned derniere);
    IterListe2(IterListe2 const &) = default;
    IterListe2 &operator=(IterListe2 const &) = default;
    virtual ~IterListe2();

    virtual bool Suivant(void **item);
    virtual bool SuivantEnt4(int *valeur);
    // Each of these acts on the item returned last, once: removes it from the
    // list, hands its cell to the destination, or replaces it. Nothing before the
    // first Suivant or after the end.
    virtual void Enleve();
    virtual Cellule *Courant() { return courante; }
    virtual Cellule *Precedent() { return precedente; }
    virtual void RemplaceItem(void *item);
    virtual void Transfere(Liste *destination);
    // The walk starts again at the list's first cell (position and current cell
    // are left as they are).
    void MetsDebut() { suivante = liste ? liste->DonnePremiereCellule() : nullptr; }

private:
    void Saute(unsigned debut);

    Cellule *suivante = nullptr;
    Cellule *precedente = nullptr;
    Cellule *courante = nullptr;
    Liste *liste = nullptr;
    uint32_t position = 0;
    uint32_t dernierePosition = 0;
    bool avecDernierePosition = false;
    // The item returned last was removed or handed over: the current cell is
    // then its predecessor, which a second removal must not take for it.
    bool courantRetire = false;
};

// A cursor over a ListeD, either way. The cell under the cursor is "unread" until
// a move returns it: the first Suivant (or Precedent) gives it without moving.
class LIBPARLANCE_EXPORT Curseur {
public:
    Curseur() = default;
    // Under the first (depuisDebut) or the last cell.
    Curseur(ListeD *liste, bool depuisDebut) { PrendsListe(liste, depuisDebut); }
    Curseur(Curseur const &) = default;
    Curseur &operator=(Curseur const &) = default;

    void PrendsListe(ListeD *liste, bool depuisDebut);
    // Gives the next (previous) item: the unread one without moving, else moves.
    // Without cell, or at the end, gives null and returns false without moving.
    bool Suivant(void **item);
    bool Precedent(void **item);
    // Moves to the first (last) cell and gives its item as read; on an empty list
    // gives null, no cell, unread.
    void Raz(void **item);
    void RazFin(void **item);
    bool Debut() const { return cellule == nullptr || cellule->precedente == nullptr; }
    bool Fin() const { return cellule == nullptr || cellule->suivante == nullptr; }
    // Null while unread or without cell.
    void *ItemCourant() const { return nonLu || cellule == nullptr ? nullptr : cellule->item; }
    CelluleD *Courant() const { return cellule; }

private:
    ListeD *liste = nullptr;
    CelluleD *cellule = nullptr;
    bool nonLu = true;
};
