#pragma once

#include <cstdint>
#include <iosfwd>
#include <memory>

#include "libcorekit/foundation/TamponMemoire.h"
#include "libcorekit/strings/ChaineN.h"

namespace nbk {

class FluxEntreeMemoire;
class FluxSortie;

// How the blocks are stored (one byte in the header). Other values are refused
// when a block is written or restored.
enum eTypeCompression : uint8_t {
    kCompressionAucune = 0, // the block's bytes as they are
    kCompressionZlib = 1,   // the zlib stream of zlib's compress
};

// Where an item lies: the position of its stored block, counted from the start
// of the encoder's output, and its byte offset in the uncompressed block.
struct _typPositionEncodageBloc {
    uint64_t positionBloc = 0;
    uint64_t offset = 0;

    bool operator==(_typPositionEncodageBloc const &) const = default;
};

// "(" block position "," offset ")".
std::ostream &operator<<(std::ostream &o, _typPositionEncodageBloc const &position);

// Stores many small items back to back in blocks of a fixed size, each full
// block compressed (or stored as it is), so that a reader restores only the
// block of the item it wants. Layout of the output:
//   VarElias(block size), the compression type (u8);
//   then each block: VarElias(stored length), the stored bytes.
// A string is the stream form of ChaineN in the code page given (its characters,
// then a zero character); a byte run is its bytes alone, its length being the
// caller's to keep. An item's room in a block is the size of what is written.
//
// Block positions count from where the output stood when the encoder was made
// (the start of the output in the usual case). An item whose room exceeds the
// block size is refused (exceptions::Exception), nothing written. The last
// block is written only by TermineEncodage, never by the destructor. The output
// stream stays the caller's and must outlive the encoder.
class EncodageParBlocCompresse {
public:
    EncodageParBlocCompresse(FluxSortie &sortie, uint32_t tailleBloc, eTypeCompression type);
    EncodageParBlocCompresse(EncodageParBlocCompresse const &autre);
    EncodageParBlocCompresse &operator=(EncodageParBlocCompresse const &autre);
    virtual ~EncodageParBlocCompresse();

    _typPositionEncodageBloc EncodeChaine(ChaineN chaine, ChaineN::Codage codage);
    _typPositionEncodageBloc EncodeOctets(unsigned char const *octets, uint64_t n);
    // Writes the current block, even when empty. Call it once after the last item.
    void TermineEncodage();

    uint32_t DonneTailleBloc() const { return tailleBloc; }

protected:
    // Writes the current block (compressed for type 1) and empties it; an
    // unknown type throws exceptions::ErreurDeserialisation "Type de
    // compression inconnu".
    void _VideBlocCourant();

private:
    _typPositionEncodageBloc Place(uint64_t place);

    FluxSortie *sortie;
    uint32_t tailleBloc;
    TamponMemoire blocCourant{256};
    TamponMemoire scratch{256};
    TamponMemoire element{64};
    uint8_t type;
    uint64_t debut;
};

// Finds the items of an encoder's output in a stream whose bytes are in memory
// (a mapped file or a buffer), the output starting at a base offset. Every call
// restores the item's block afresh; nothing is cached, so one decoder may serve
// several threads.
//
// Damaged data never reads outside the stream or the block: a stored length
// past the stream, a block that does not inflate or is larger than the block
// size, or an item past its block's end raise exceptions::TableNonValide; an
// unknown compression type raises exceptions::ErreurDeserialisation "Type de
// compression inconnu" at each decoding call.
class DecodageParBlocCompresse {
public:
    // Reads the header; the stream stays the caller's and must outlive the decoder.
    DecodageParBlocCompresse(FluxEntreeMemoire &flux, uint64_t base);
    DecodageParBlocCompresse(DecodageParBlocCompresse const &) = default;
    DecodageParBlocCompresse &operator=(DecodageParBlocCompresse const &) = default;
    virtual ~DecodageParBlocCompresse();

    // Replaces cible with the string at the position.
    void DecodeChaine(_typPositionEncodageBloc const &position, ChaineN &cible, ChaineN::Codage codage) const;
    void DecodeOctets(_typPositionEncodageBloc const &position, uint64_t n, unsigned char *destination) const;

    uint64_t DonneTailleBloc() const { return tailleBloc; }
    uint8_t DonneTypeCompression() const { return type; }

protected:
    // The restored block, its size and position at the block's length.
    TamponMemoire _PlaceTamponSelonPosition(_typPositionEncodageBloc const &position) const;

private:
    FluxEntreeMemoire *flux;
    uint64_t base;
    uint64_t tailleBloc = 0;
    uint8_t type = 0;
};

} // namespace nbk
