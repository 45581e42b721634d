#pragma once

// The keyed index shared by the small dictionary data files (word families,
// homophones, word senses): a header, a table of (key, offset) entries sorted by
// key, and a data area holding one record per entry.
//
//   header      VarElias entry count N; uint8 key width K; uint8 offset width W;
//               VarElias data-area size S in bytes
//   entries     N times (key on K bytes, offset on W bytes), little-endian, keys
//               strictly increasing
//   data area   S bytes; an entry's record starts at the area's start + its offset
//
// The reader does not own the bytes it reads. Its header is checked against the
// data when it is read: widths of 1 to 8 bytes, an entry table and a data area
// that lie inside the data; otherwise nbk::exceptions::TableNonValide. A look-up
// takes its own position (a buffer lending the bytes), so several threads may look
// up one index at once. EcrivainIndexParCle writes the same layout.

#include <cstdint>
#include <map>

#include "libcorekit/foundation/TamponMemoire.h"
#include "libparlance/ExportParlance.h"

namespace nbk {
class FluxEntree;
class FluxEntreeMemoire;
class FluxSortie;
} // namespace nbk

class LIBPARLANCE_EXPORT IndexParCle {
public:
    IndexParCle() = default;

    // Reads the header that starts at debut of the data; the data must outlive the
    // index. TableNonValide when the header or the areas it announces do not fit.
    void LisEntete(nbk::FluxEntreeMemoire &donnees, uint64_t debut);

    // The record of a key: a buffer over the data positioned at the start of the
    // key's record and limited to the end of the data area, so that a damaged record
    // cannot be read past its area (ErreurDeserialisation). False when the key is
    // absent.
    bool Cherche(uint64_t cle, nbk::TamponMemoire &enregistrement) const;
    // The same record as the bytes from its start to the end of the data area,
    // for readers that decode in place (a bounded cursor over them).
    bool ChercheOctets(uint64_t cle, unsigned char const *&debut, uint64_t &nb) const;
    // The stored address of a key as it is, unchecked: for tables whose addresses
    // may hold a value of their own instead of an offset (the caller tells them
    // apart, and checks an offset against TailleDonnees). False when the key is
    // absent.
    bool ChercheAdresse(uint64_t cle, uint64_t &adresse) const;

    // The key of the i-th entry of the table (i < NbEntrees()), and its record
    // as Cherche gives it: a walk over every entry in the table's order reads
    // each once, where a look-up of each key searches the table again.
    uint64_t CleEntree(uint64_t i) const;
    void EnregistrementEntree(uint64_t i, nbk::TamponMemoire &enregistrement) const;

    uint64_t NbEntrees() const { return nbEntrees; }
    unsigned LargeurCle() const { return largeurCle; }
    unsigned LargeurDecalage() const { return largeurDecalage; }
    uint64_t TailleDonnees() const { return tailleDonnees; }
    uint64_t DebutTable() const { return debutTable; }
    uint64_t LongueurEntete() const { return longueurEntete; }
    uint64_t DebutDonnees() const { return debutDonnees; }
    // The position just after the data area, where a following index starts.
    uint64_t Fin() const { return debutDonnees + tailleDonnees; }

private:
    uint64_t LisNombre(uint64_t position, unsigned largeur) const;
    // The position of the key's entry in the table; false when it is absent.
    bool TrouveEntree(uint64_t cle, uint64_t &position) const;
    // The record's offset of the entry at position in the table, checked
    // against the data area.
    uint64_t DecalageA(uint64_t position) const;
    // The record of the entry at position in the table.
    void EnregistrementA(uint64_t position, nbk::TamponMemoire &enregistrement) const;

    unsigned char const *octets = nullptr; // the whole data, lent
    uint64_t taille = 0;
    uint64_t nbEntrees = 0;
    unsigned largeurCle = 0;
    unsigned largeurDecalage = 0;
    uint64_t tailleDonnees = 0;
    uint64_t debutTable = 0;
    uint64_t longueurEntete = 0;
    uint64_t debutDonnees = 0;
};

// Writes a keyed index: records are added under their key (a key given twice keeps
// its last record), then Ecris writes the header, the entries in increasing key
// order and the data area. The widths are the smallest that hold the largest key
// and the largest offset (at least 1 byte each).
class LIBPARLANCE_EXPORT EcrivainIndexParCle {
public:
    // The record's bytes are everything written to the buffer (from its start).
    void Ajoute(uint64_t cle, nbk::TamponMemoire const &enregistrement);
    // An entry whose address is the value given, written as it is, with no record
    // in the data area (a value held in the entry itself); it replaces a record
    // of the same key, and a later record replaces it. The address width grows to
    // hold it.
    void AjouteAdresse(uint64_t cle, uint64_t adresse);
    // Returns the number of bytes written.
    uint64_t Ecris(nbk::FluxSortie &sortie) const;

private:
    std::map<uint64_t, nbk::TamponMemoire> enregistrements;
    std::map<uint64_t, uint64_t> adresses;
};
