#pragma once

// An on-disk table of unsigned integer keys in ascending order, each with the
// position of its data: the entry count (VarElias), the key width and the
// position width (one byte each, in bytes), the size of the data area
// (VarElias), then the entries, then the data. The table reads a stream it does
// not own, whose bytes must all be addressable (a mapped file or a memory
// buffer); it never moves that stream's position, so any number of threads may
// read one table at once.
//
// The table comes from a file: its header is held against the stream when it is
// opened, and every entry and data position against the stream when it is read
// (nbk::exceptions::TableNonValide, never a read outside the bytes). Keys out
// of order are refused when the table is opened: a search by bisection would
// silently miss entries.

#include <cstdint>
#include <utility>
#include <vector>

#include "libcorekit/foundation/TamponMemoire.h"
#include "libparlance/ExportParlance.h"

namespace nbk {

class FluxEntree;
class FluxSortie;

class LIBPARLANCE_EXPORT DonneesClefsEntierTriesSurDisque {
public:
    // Unopened: no stream, no entry.
    DonneesClefsEntierTriesSurDisque() = default;

    // Reads the header at that position of the stream; the stream must outlive
    // the table.
    void Ouvre(FluxEntree &flux, uint64_t position);
    bool EstOuvert() const { return octets != nullptr; }

    uint64_t DonneNombre() const { return nombre; }
    uint8_t DonneLargeurCle() const { return largeurCle; }
    uint8_t DonneLargeurPosition() const { return largeurPosition; }
    uint64_t DonneBaseCles() const { return baseCles; }
    uint64_t DonneBaseDonnees() const { return baseDonnees; }
    // The size of the data area as the header gives it (not checked against the
    // stream): where a file's next part starts, from DonneBaseDonnees().
    uint64_t DonneTailleDonnees() const { return tailleDonnees; }

    // The key and the data position of entry i (i < DonneNombre()).
    uint64_t Cle(uint64_t i) const;
    uint64_t Position(uint64_t i) const;
    // The bytes from data base + position to the end of the stream, lent.
    TamponMemoire VueDonnees(uint64_t position) const;

private:
    uint64_t Nombre(uint64_t debut, uint8_t largeur) const;

    unsigned char const *octets = nullptr;
    uint64_t taille = 0;
    uint64_t nombre = 0;
    uint8_t largeurCle = 0;
    uint8_t largeurPosition = 0;
    uint64_t baseCles = 0;
    uint64_t baseDonnees = 0;
    uint64_t tailleDonnees = 0;
};

// Writes a table that DonneesClefsEntierTriesSurDisque opens: the key and
// position widths are the least that hold the largest key and position.
class LIBPARLANCE_EXPORT EcrivainClefsEntierTriesSurDisque {
public:
    // The keys come in strictly increasing order (std::invalid_argument
    // otherwise, and nothing is added); the list is the bytes the key's data
    // position points at.
    void Ajoute(uint64_t cle, TamponMemoire const &liste);
    uint64_t DonneNombre() const { return entrees.size(); }
    // Writes the table at the stream's position; returns that position.
    uint64_t Ecris(FluxSortie &flux) const;

private:
    std::vector<std::pair<uint64_t, uint64_t>> entrees;
    TamponMemoire donnees;
};

} // namespace nbk
