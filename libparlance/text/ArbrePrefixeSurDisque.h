#pragma once

// A prefix tree keyed by numbers, read in place from stored bytes: each edge is a
// key (the number of one atom of a dictionary's automata), each path from the root
// spells a sequence, and a terminal node names a value stored apart (the numbers of
// the dictionary entries that the sequence spells). The tree is never loaded whole:
// a diver (Plongeur) reads one node header per descent, bisects explicit child
// tables in place and reads a value only when asked.
//
// Stored form, inside one stream:
// - an encoded address A: odd, a terminal leaf without children stored inline, its
//   value A >> 1; even, a node stored at baseNoeuds + A / 2;
// - a node: header h (VarElias: bit 0 explicit keys, bit 1 terminal, h >> 2 the
//   value), the child count n (VarElias), then the child table: with explicit keys n
//   entries sorted by key, each a key on largeurCle bytes then an address on
//   largeurAdresse bytes; otherwise n addresses, the key of a child being its index,
//   an absent child written as the absence marker (all ones for widths 1 to 3, 0
//   from width 4 on: so that a node's address is never 0, nothing is stored at
//   offset 0 of the node area);
// - a value, at baseListes + value, in the form of the value's serialiser.
// Numbers on a given width are little-endian.
//
// The stored bytes are outside data: every address, count and table is held
// against the size of the stream before it is read. Damaged data raises
// nbk::exceptions::TableNonValide (or the serialisers' ErreurDeserialisation); it is
// never read past. A diver only moves down when asked, so no damage makes it loop.
//
// Each diver reads through a buffer of its own lending the source's bytes, so
// divers of one tree may be used on different threads; the source and the tree
// must outlive their divers.

#include <cstdint>

#include "libcorekit/foundation/Flux.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "libparlance/ExportParlance.h"

namespace nbk {

// Where a tree lies in its stream and the widths of its child tables.
struct DescripteurArbrePrefixe {
    uint64_t racine = 0;     // encoded address of the root
    uint64_t baseNoeuds = 0; // offset of the node area
    uint64_t baseListes = 0; // offset of the value area
    uint8_t largeurAdresse = 4;
    uint8_t largeurCle = 4;
};

// The part of a tree that does not depend on its value type.
class LIBPARLANCE_EXPORT ArbrePrefixeSurDisqueBase {
public:
    // Widths outside 1 to 8 and areas that start past the end of the stream throw
    // exceptions::TableNonValide. source is not owned.
    ArbrePrefixeSurDisqueBase(FluxEntreeMemoire *source, DescripteurArbrePrefixe const &descripteur);

    DescripteurArbrePrefixe const &Descripteur() const { return descripteur; }
    uint64_t Taille() const { return taille; }
    // The marker of an absent child in an implicit table of that address width.
    static uint64_t MarqueAbsence(uint8_t largeurAdresse);

    // The node-reading part of a diver.
    class LIBPARLANCE_EXPORT PlongeurBase {
    public:
        // Descends to the child of that key; false, and the diver unchanged, when
        // there is none. Damaged data throws (see above) and leaves the diver unchanged.
        bool DescendVers(uint64_t cle);
        bool PeutDescendre() const { return peutDescendre; }
        bool EstTerminal() const { return estTerminal; }
        uint64_t NbEnfants() const { return nbEnfants; }
        uint64_t Valeur() const { return valeur; }
        bool ClesExplicites() const { return clesExplicites; }
        // The keys of the children in stored order (absent children left out).
        template <typename F>
        void PourChaqueEnfant(F &&f)
        {
            for (uint64_t i = 0; i < nbEnfants; ++i) {
                uint64_t cle = 0;
                if (LisEnfant(i, cle))
                    f(cle);
            }
        }

    protected:
        explicit PlongeurBase(ArbrePrefixeSurDisqueBase const &arbre);
        // Reads the node at adresse into the diver.
        void LisNoeud();
        // Positions the diver's buffer on the value of the node (checked).
        void PositionneSurValeur();
        // The key of child i of the table; false for an absent child.
        bool LisEnfant(uint64_t i, uint64_t &cle);

        uint64_t adresse = 0;
        ArbrePrefixeSurDisqueBase const *arbre = nullptr;
        TamponMemoire flux;
        uint64_t valeur = 0;
        uint64_t nbEnfants = 0;
        bool peutDescendre = true;
        bool estTerminal = false;
        bool clesExplicites = false;
        bool valeursLues = false;
    };

protected:
    FluxEntreeMemoire *source = nullptr;
    DescripteurArbrePrefixe descripteur;
    uint64_t taille = 0;
};

// TSerialiseur::Lis(FluxEntree &, TValeur *) reads one value.
template <typename TCle, typename TValeur, typename TSerialiseur>
class ArbrePrefixeSurDisque : public ArbrePrefixeSurDisqueBase {
public:
    using ArbrePrefixeSurDisqueBase::ArbrePrefixeSurDisqueBase;

    // A diver, created at the root. Copies walk independently (each has its own
    // buffer and position).
    class Plongeur : public ArbrePrefixeSurDisqueBase::PlongeurBase {
    public:
        explicit Plongeur(ArbrePrefixeSurDisque const &a) : PlongeurBase(a) {}

        bool DescendVers(TCle cle)
        {
            if (!PlongeurBase::DescendVers(static_cast<uint64_t>(cle)))
                return false;
            valeurs = TValeur();
            return true;
        }
        // The value of a terminal node, read on first use; the empty value for a
        // node that is not terminal.
        TValeur const &DonneValeurs()
        {
            if (!valeursLues && estTerminal) {
                PositionneSurValeur();
                TValeur lue;
                TSerialiseur::Lis(flux, &lue);
                valeurs = std::move(lue);
                valeursLues = true;
            }
            return valeurs;
        }

    private:
        TValeur valeurs{};
    };

    Plongeur DonnePlongeur() const { return Plongeur(*this); }
};

} // namespace nbk
