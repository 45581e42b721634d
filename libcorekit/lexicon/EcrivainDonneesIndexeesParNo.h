#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "libcorekit/foundation/TamponMemoire.h"

namespace nbk {

class FluxSortie;

// The one writer of the block that DonneesIndexeesParNo reads, used by every
// writer of that framing (the automaton compiler's per-word block, the engine's
// data tools). Layout (little-endian):
//   4 version bytes, W (1 byte), N (4 bytes), D (4 bytes),
//   N offsets of W bytes, D data bytes.
// W is the least number of bytes that holds the largest offset (0 when there is
// no record). Record k starts at the k-th offset of the data area.
//
// Records are gathered in memory in number order, then the block is written in
// one go. Two ways of adding a record, which may be mixed:
// - Ajoute copies the record's bytes at the end of the data area;
// - a caller that lays its records out itself writes into Zone() and gives each
//   record's start with AjouteDebut (several records may share one start).
// The framing says nothing of a record's content; DonneesIndexeesParNo's
// readers expect an item count (VarElias) followed by the items, which
// AjouteInfos and EcrisInfos write.
//
// Ecris checks everything before writing a byte: more than 2^32 - 1 records,
// a data area of 4 GiB or more, or a start past the end of the data area throw
// exceptions::Exception and leave the output untouched.
class EcrivainDonneesIndexeesParNo {
public:
    using Version = std::array<unsigned char, 4>;
    static constexpr Version kVersionDefaut{1, 0, 0, 0};
    static constexpr uint64_t kTailleEntete = 13;

    explicit EcrivainDonneesIndexeesParNo(Version version = kVersionDefaut);
    EcrivainDonneesIndexeesParNo(EcrivainDonneesIndexeesParNo const &) = delete;
    EcrivainDonneesIndexeesParNo &operator=(EcrivainDonneesIndexeesParNo const &) = delete;

    // The data area being built; what is written there stays in it. Its position
    // is always at its end.
    FluxSortie &Zone() { return zone; }
    // Records a start offset in the data area for the next number; returns it.
    uint64_t AjouteDebut(uint64_t offset);
    // Appends a record made of these bytes; returns its number.
    uint64_t Ajoute(unsigned char const *octets, uint64_t n);
    uint64_t Ajoute(TamponMemoire const &enregistrement);
    // Appends a record of numbered items as the readers expect it: the item
    // count, then each item, all VarElias; returns its number.
    uint64_t AjouteInfos(std::span<uint32_t const> infos);

    // Writes an item count and the items (VarElias) at the stream's position, for
    // callers that build a record of their own layout after the items or in
    // Zone(); returns the position where the count starts.
    static uint64_t EcrisInfos(FluxSortie &flux, std::span<uint32_t const> infos);
    // Writes the item count alone; the caller writes its items after it.
    static uint64_t EcrisNbInfos(FluxSortie &flux, uint64_t nbInfos);

    uint64_t NbEntrees() const { return debuts.size(); }
    uint64_t TailleDonnees() const { return zone.Taille(); }
    // W: the width of an index entry in bytes.
    uint8_t Largeur() const;
    // 13 + N x W + D, what Ecris writes.
    uint64_t TailleTotale() const;

    // Writes the block at the stream's position and returns that position.
    uint64_t Ecris(FluxSortie &sortie) const;

private:
    void Verifie() const;

    Version version;
    TamponMemoire zone{256};
    std::vector<uint64_t> debuts;
    uint64_t plusGrandDebut = 0;
};

} // namespace nbk
