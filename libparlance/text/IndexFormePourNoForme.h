#pragma once

// The form-number index: dictionary data refers to written forms by number, and
// this compact table, stored in a mapped data file, turns a form number into its
// text.
//
// Stored form, from the given offset of the stream:
//   index width (1 byte: bytes per character index), entry width (1 byte: bytes
//   per entry), a reserved byte (kept, unused), length bits (1 byte), size of the
//   character area (VarElias), alphabet size (on index-width bytes), the alphabet
//   (that many UTF-16 units, 2 bytes each), form count (VarElias), the entry table
//   (form count x entry width bytes), the character area.
// An entry is a number on entry-width bytes: its low length-bits bits are the
// form's length in characters, the rest the byte offset of its first character
// index in the character area. A form is that many character indices on
// index-width bytes, each a position in the alphabet. Numbers are little-endian.
//
// The stored bytes are outside data: widths, counts, sizes and offsets are held
// against the stream before they are used, and damaged data raises
// nbk::exceptions::TableNonValide (a character index outside the alphabet raises
// nbk::exceptions::IndexHorsBorne) instead of being read past.
//
// Creation reads through the stream's own position; each look-up reads through a
// buffer of its own and leaves the stream untouched, so look-ups may run
// concurrently once the index is created. The stream is not owned and must outlive
// the index.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "libcorekit/strings/ChaineN.h"
#include "libparlance/ExportParlance.h"

namespace nbk {
class FluxEntreeMemoire;
class FluxSortie;
} // namespace nbk

class LIBPARLANCE_EXPORT IndexFormePourNoForme {
public:
    IndexFormePourNoForme() = default;
    IndexFormePourNoForme(IndexFormePourNoForme const &) = default;
    virtual ~IndexFormePourNoForme();

    // Reads the header, the alphabet and the counts at that offset; the new index is
    // owned by the caller. Damaged headers throw (see above).
    static IndexFormePourNoForme *Cree(nbk::FluxEntreeMemoire *flux, uint64_t decalage);

    // The text of form n; the null string for a number not below the form count.
    virtual nbk::ChaineN DonneForme(uint64_t n) const = 0;
};

class LIBPARLANCE_EXPORT IndexFormePourNoFormeImpl : public IndexFormePourNoForme {
public:
    IndexFormePourNoFormeImpl(nbk::FluxEntreeMemoire *flux, uint64_t decalage);

    nbk::ChaineN DonneForme(uint64_t n) const override;

    uint64_t NbFormes() const { return nbFormes; }
    // From the starting offset to the end of the character area.
    uint64_t TailleTotale() const { return tailleTotale; }
    unsigned char const (&Entete() const)[4] { return entete; }

private:
    nbk::FluxEntreeMemoire *flux;
    unsigned char entete[4] = {}; // index width, entry width, reserved, length bits
    uint64_t tailleCaracteres = 0;
    uint64_t nbFormes = 0;
    uint64_t debutEntrees = 0;
    uint64_t debutCaracteres = 0;
    uint64_t tailleTotale = 0;
    std::vector<char16_t> alphabet;
};

// Writes the stored form of the index of a list of forms (form i numbered i).
class LIBPARLANCE_EXPORT EcrivainIndexFormePourNoForme {
public:
    // Writes at the stream's position and returns that position. Identical forms
    // share their characters.
    static uint64_t Ecris(nbk::FluxSortie &flux, std::vector<std::u16string> const &formes);
};
