#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

class UniChaine;
namespace nbk {
class ChaineN;
}

// The debug trace stream. It is inert: it never keeps its output stream and
// writes nothing, whatever level it is built with.
class DVermine {
public:
    using Flux = std::basic_ostream<char16_t>;

    DVermine();
    DVermine(short niveau, Flux *flux);
    DVermine(DVermine const &) = default;
    DVermine &operator=(DVermine const &) = default;
    virtual ~DVermine();

    DVermine &Serialise(nbk::ChaineN const &s);
    DVermine &Serialise(UniChaine const &s);

    bool EstActif() const { return actif; }
    Flux *DonneFlux() const { return flux; }

private:
    void init(short niveau);

    bool actif = false;
    Flux *flux = nullptr;
};

// Bit fields of 32-bit words. A word's fields are given by their widths in
// declaration order; the big-endian layout puts the first field in the most
// significant bits of a big-endian word, the native one in the least significant
// bits of a little-endian word. Widths and shifts are taken modulo 32; a width of
// 0 or 32 has an empty mask.

// The field of that width at that position, moved to the new position.
unsigned int DonneBitEtPos(unsigned int valeur, unsigned int position, unsigned int largeur,
                           unsigned int nouvellePosition);
// The four bytes in reverse order.
unsigned int InverseOctet(unsigned int valeur);

void _InverseChampDeBitBEANatif(unsigned int *mot, unsigned int l1, unsigned int l2);
void _InverseChampDeBitBEANatif(unsigned int *mot, unsigned int l1, unsigned int l2, unsigned int l3);
void _InverseChampDeBitBEANatif(unsigned int *mot, unsigned int l1, unsigned int l2, unsigned int l3,
                                unsigned int l4);
void _InverseChampDeBitBEANatif(unsigned int *mot, unsigned int l1, unsigned int l2, unsigned int l3,
                                unsigned int l4, unsigned int l5);
void _InverseChampDeBitBEANatif(unsigned int *mot, unsigned int l1, unsigned int l2, unsigned int l3,
                                unsigned int l4, unsigned int l5, unsigned int l6, unsigned int l7,
                                unsigned int l8);

void _InverseChampDeBitNatifABE(unsigned int *mot, unsigned int l1, unsigned int l2);
void _InverseChampDeBitNatifABE(unsigned int *mot, unsigned int l1, unsigned int l2, unsigned int l3);
void _InverseChampDeBitNatifABE(unsigned int *mot, unsigned int l1, unsigned int l2, unsigned int l3,
                                unsigned int l4);
void _InverseChampDeBitNatifABE(unsigned int *mot, unsigned int l1, unsigned int l2, unsigned int l3,
                                unsigned int l4, unsigned int l5);
void _InverseChampDeBitNatifABE(unsigned int *mot, unsigned int l1, unsigned int l2, unsigned int l3,
                                unsigned int l4, unsigned int l5, unsigned int l6, unsigned int l7,
                                unsigned int l8);
