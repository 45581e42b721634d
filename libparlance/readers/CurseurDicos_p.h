#pragma once

// Private to the dictionary readers: a read cursor over a mapped file that checks
// every position, width and count against the mapped bytes. Whatever points
// outside them, and any text the string code refuses, raises
// nbk::exceptions::ErreurDeserialisation, so a damaged file never makes a reader
// read out of bounds.

#include <cstdint>

#include "libcorekit/foundation/TamponMemoire.h"
#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChaine.h"

namespace nbk {
class CodeHuffmanUniChaine;
}

class CurseurDicos {
public:
    // Lends the bytes; they must outlive the cursor.
    explicit CurseurDicos(nbk::TamponMemoire &&tampon);

    uint64_t Position() { return tampon.DonnePosition(); }
    uint64_t Taille() const { return taille; }
    uint64_t Reste() { return Position() < taille ? taille - Position() : 0; }
    // Moves to p, which must not pass the end.
    void Va(uint64_t p);

    uint8_t Octet();
    uint16_t U16();
    uint32_t U32();
    int32_t I32();
    // An unsigned little-endian number on largeur bytes (0 to 8).
    uint64_t Nombre(uint32_t largeur);
    uint64_t Elias();
    // The low bits of an Elias number, as the 32- and 16-bit readers keep them.
    uint32_t Elias32() { return uint32_t(Elias()); }
    uint16_t Elias16() { return uint16_t(Elias()); }
    // A count of elements that each take at least octetsMin bytes: refused when
    // the rest of the data cannot hold them.
    uint64_t Compte(uint64_t octetsMin = 1);
    void VerifieCompte(uint64_t nb, uint64_t octetsMin);
    // A coded text with its length; the ChaineN is replaced, not appended to.
    void Chaine(nbk::CodeHuffmanUniChaine const &code, nbk::ChaineN &cible);
    void Chaine(nbk::CodeHuffmanUniChaine const &code, UniChaine &cible);

    nbk::TamponMemoire &Flux() { return tampon; }

    [[noreturn]] static void Refuse(char const *raison);

private:
    nbk::TamponMemoire tampon;
    uint64_t taille;
};
