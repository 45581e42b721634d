#pragma once

#include <cstdint>

#include "libcorekit/foundation/Serialiseur.h"
#include "libcorekit/lexicon/TableChaineNoyau.h"
#include "libcorekit/strings/ChaineN.h"

namespace nbk {

class FluxEntreeMemoire;
class TamponMemoire;

// The stored form of a string table (little-endian):
//   version u16 (written 110; 100 and 110 are read), key count u32 (the low 32
//   bits), root record offset (VarElias), node area size (VarElias), then the
//   node area.
// A node record, at an offset from the start of the area: its run in the
// stream form of ChaineN (UTF-8 then one zero byte), a flags byte (2 a key
// ends here, 4 a child offset follows, 8 a sibling offset follows), the first
// child's offset, the next sibling's offset (VarElias since version 110, 8
// bytes in version 100), then, for a key, the data its typed node writes.
// Records are written children first, then the sibling chain, then the node,
// so every offset points backwards and the root's record comes last.
//
// Stored tables may be user files: the readers take every offset only when it
// lies below the record that names it (so no walk can loop), read each record
// once, check each record against the area and raise
// exceptions::TableNonValide on anything else; a stream too short for the
// header or the area raises exceptions::ErreurDeserialisation.
template <>
class Serialiseur<TableChaineNoyau> {
public:
    static constexpr uint16_t kVersionTableTrie = 110;
    static constexpr uint16_t kVersionTableTrieOffsetsFixes = 100;

    // Writes the table; returns the position at which it begins. A run that
    // the stream form cannot carry exactly (a zero unit, half a surrogate
    // pair, which only an ill-formed key brings) raises
    // exceptions::TableNonValide before anything reaches the stream.
    static uint64_t Ecris(FluxSortie &flux, TableChaineNoyau const &table);
    // Replaces the table's keys by those read. Damaged data raises and leaves
    // the table as it was.
    static void Lis(FluxEntree &flux, TableChaineNoyau *table);

protected:
    // Writes the records of the node, its subtree and its sibling chain;
    // returns the offset of the node's record.
    static uint64_t SerialiseDansTampon(TableChaineNoyau::Noeud const *noeud, TamponMemoire &tampon);
    // Fills the node from the record at the offset of the area, and builds its
    // subtree and sibling chain; nbClefs counts the keys read.
    static void DeserialiseDuTampon(TableChaineNoyau::Noeud *noeud, TamponMemoire &zone, uint64_t offset,
                                    bool varElias, uint64_t &nbClefs);
};

// Look-ups in a stored table without building it: only the records on the way
// to the key are read. The stream stays the caller's; it must outlive this
// object and keep its bytes. Look-ups read through buffers of their own, so
// any number of threads may look up at once.
class TableChaineSurDisqueNoyau {
public:
    TableChaineSurDisqueNoyau() = default;
    TableChaineSurDisqueNoyau(FluxEntreeMemoire *flux, uint64_t base);
    TableChaineSurDisqueNoyau(TableChaineSurDisqueNoyau const &) = default;
    TableChaineSurDisqueNoyau(TableChaineSurDisqueNoyau &&) noexcept = default;
    TableChaineSurDisqueNoyau &operator=(TableChaineSurDisqueNoyau const &) = default;
    TableChaineSurDisqueNoyau &operator=(TableChaineSurDisqueNoyau &&) noexcept = default;
    virtual ~TableChaineSurDisqueNoyau();

    // Reads the header of the table stored at base; the node area follows it.
    void Init(FluxEntreeMemoire *flux, uint64_t base);

    uint64_t Taille() const { return monNombre; }
    // Header and node area, in bytes.
    uint64_t DonneTailleTotal() const { return monDebutZone - maBase + maTailleZone; }
    bool Possede(ChaineN const &clef) const;
    // Whether the key is stored; if so tampon reads the stream's bytes and
    // stands at the key's data.
    bool PlacePourChaine(ChaineN const &clef, TamponMemoire &tampon) const;

protected:
    bool PlacePourChaine(ChaineN const &clef, uint64_t offset, TamponMemoire &tampon) const;

private:
    FluxEntreeMemoire *monFlux = nullptr;
    uint64_t monDebutZone = 0;
    uint64_t monNombre = 0;
    uint64_t maTailleZone = 0;
    uint64_t monOffsetRacine = 0;
    bool mesOffsetsVarElias = true;
    uint64_t maBase = 0;
};

} // namespace nbk
