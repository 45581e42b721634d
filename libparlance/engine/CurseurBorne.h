#pragma once

// A read cursor over a lent range of bytes (a mapped data file, or a part of one)
// that never reads outside that range. Every read that the range cannot satisfy,
// every move past its end, a fixed width outside 1 to 8 and a count larger than
// the bytes left could hold throws nbk::exceptions::ErreurDeserialisation, so a
// reader of a damaged or truncated file fails cleanly instead of reading foreign
// memory or allocating by a garbage count.
//
// It is an nbk::FluxEntree, so the library's serialisers and the records' Lis
// read through it unchanged; its own operations add the checks those lack. The
// cursor does not own the bytes: they must outlive it. Copies are independent
// cursors over the same bytes (each with its own position), so threads that
// share a mapping each take their own.

#include <cstdint>

#include "libcorekit/foundation/Flux.h"
#include "libparlance/ExportParlance.h"

class LIBPARLANCE_EXPORT CurseurBorne final : public nbk::FluxEntree {
public:
    CurseurBorne() = default;
    // The range [octets, octets + taille), read from its start.
    CurseurBorne(unsigned char const *octets, uint64_t taille);
    // The whole of what a stream held in memory holds (a mapping or a buffer),
    // from its start whatever the stream's position; ErreurDeserialisation for a
    // stream whose bytes cannot be reached directly.
    explicit CurseurBorne(nbk::FluxEntree const &memoire);
    CurseurBorne(CurseurBorne const &autre);
    CurseurBorne &operator=(CurseurBorne const &autre);
    ~CurseurBorne() override;

    // A new cursor over taille bytes of this range starting at debut (positions
    // of the new cursor count from debut); ErreurDeserialisation when that part
    // does not lie inside the range.
    CurseurBorne Region(uint64_t debut, uint64_t taille) const;

    uint64_t Restants() const { return taille - position; }

    // Reads n bytes and returns their address in the range.
    unsigned char const *LisOctets(uint64_t n);
    uint8_t LisOctet();
    // An unsigned little-endian number of 1 to 8 bytes.
    uint64_t LisNombre(unsigned largeur);
    // A number in the library's variable-length code (nbk::SerialiseurVarElias).
    uint64_t LisElias();
    // The same, refused when above the largest value of 32 bits.
    uint32_t LisElias32();
    // A VarElias count of elements that take at least octetsParElement bytes each
    // (0 counts as 1): refused when the bytes left cannot hold that many.
    uint64_t LisCompte(uint64_t octetsParElement = 1);

    // Checks a width of 1 to 8 bytes; ErreurDeserialisation otherwise.
    static void VerifieLargeur(unsigned largeur);
    // The count check of LisCompte for any stream: a count of elements of at least
    // octetsParElement bytes that the bytes left in the stream cannot hold throws.
    static void VerifieCompte(nbk::FluxEntree &flux, uint64_t compte, uint64_t octetsParElement = 1);
    // Throws ErreurDeserialisation with that explanation (UTF-8).
    [[noreturn]] static void Refuse(char const *explication);

    // nbk::FluxEntree. Donne(nb, destination) copies what is left when fewer than
    // nb bytes remain (the stream contract), the one-byte Donne throws at the end;
    // Positionne and Avance refuse a position past the end.
    bool EstALaFin() override { return position >= taille; }
    uint64_t DonnePosition() override { return position; }
    void PositionneAuDebut() override { position = 0; }
    void Positionne(uint64_t p) override;
    void PositionneALaFin() override { position = taille; }
    uint64_t Donne(uint64_t nb, unsigned char *destination) override;
    unsigned char Donne() override;
    uint64_t Taille() const override { return taille; }
    unsigned char const *DonneAdresse() const override { return octets != nullptr ? octets + position : nullptr; }
    void Avance(uint64_t nb) override;

private:
    unsigned char const *octets = nullptr;
    uint64_t taille = 0;
    uint64_t position = 0;
};
