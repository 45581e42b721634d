/*
 * Provides a trace object that discards what is serialised to it, and routines that rearrange the
 * bit fields of a 32-bit word in place. The public overloads only gather their widths into a list
 * for BEANatif or NatifABE, which combine a byte swap with Deplace. With widths below 32 that add
 * up to 32, the two directions undo each other, provided both get the same widths in the same
 * order.
 */
#include "libcorekit/foundation/DVermine.h"

#include <initializer_list>

DVermine::DVermine()
{
    init(0);
}

DVermine::DVermine(short niveau, Flux *f)
{
    // init must run first, since it sets the flag tested next; it clears that flag for every
    // level.
    init(niveau);
    if (actif)
        flux = f;
}

DVermine::~DVermine() = default;

void DVermine::init(short)
{
    actif = false;
    flux = nullptr;
}

DVermine &DVermine::Serialise(nbk::ChaineN const &)
{
    // Returning the object lets calls be chained even though the text is ignored.
    return *this;
}

DVermine &DVermine::Serialise(UniChaine const &)
{
    return *this;
}

namespace {

// Reducing the width first avoids a shift by 32, which is undefined for a 32-bit value. A width of
// 4 gives 0xF.
unsigned int Masque(unsigned int largeur)
{
    largeur %= 32;
    return largeur == 0 ? 0u : ((1u << largeur) - 1u);
}

unsigned int Decale(unsigned int valeur, unsigned int n, bool aGauche)
{
    // The modulo keeps the shift defined when a position reaches 32, as for a zero-width field
    // placed after 32 bits.
    n %= 32;
    return aGauche ? (valeur << n) : (valeur >> n);
}

// Moves every field from its place in one layout to its place in the other: the
// field i sits after(i) bits up in the big-endian word and before(i) bits up in
// the native one.
unsigned int Deplace(unsigned int mot, std::initializer_list<unsigned int> largeurs, bool versNatif)
{
    unsigned int total = 0;
    for (unsigned int l : largeurs)
        total += l;
    unsigned int avant = 0;
    unsigned int resultat = 0;
    for (unsigned int l : largeurs) {
        // Widths {4, 28} towards native: the first field moves from bit 28 to bit 0 and the second
        // from bit 0 to bit 4, so 0xA1234567 becomes 0x1234567A. Bits that no field covers come
        // out as zero.
        unsigned int const apres = total - avant - l;
        unsigned int const depuis = versNatif ? apres : avant;
        unsigned int const vers = versNatif ? avant : apres;
        unsigned int const champ = Decale(mot, depuis, false) & Masque(l);
        resultat |= Decale(champ, vers, true);
        avant += l;
    }
    return resultat;
}

// The swap comes first, because Deplace expects the big-endian word as a numeric value with its
// first byte on top.
void BEANatif(unsigned int *mot, std::initializer_list<unsigned int> largeurs)
{
    *mot = Deplace(InverseOctet(*mot), largeurs, true);
}

// Mirrors BEANatif with the steps reversed: the fields are placed first, then the bytes are
// swapped.
void NatifABE(unsigned int *mot, std::initializer_list<unsigned int> largeurs)
{
    *mot = InverseOctet(Deplace(*mot, largeurs, false));
}

} // namespace

unsigned int DonneBitEtPos(unsigned int valeur, unsigned int position, unsigned int largeur,
                           unsigned int nouvellePosition)
{
    // Value 0xABCD, position 4, width 8 and new position 16 select 0xBC and give 0x00BC0000.
    return Decale(Decale(valeur, position, false) & Masque(largeur), nouvellePosition, true);
}

unsigned int InverseOctet(unsigned int v)
{
    // 0x12345678 becomes 0x78563412; applying it twice restores the word, so both directions share
    // it.
    return (v >> 24) | ((v >> 8) & 0x0000FF00u) | ((v << 8) & 0x00FF0000u) | (v << 24);
}

void _InverseChampDeBitBEANatif(unsigned int *m, unsigned int l1, unsigned int l2)
{
    BEANatif(m, {l1, l2});
}

void _InverseChampDeBitBEANatif(unsigned int *m, unsigned int l1, unsigned int l2, unsigned int l3)
{
    BEANatif(m, {l1, l2, l3});
}

void _InverseChampDeBitBEANatif(unsigned int *m, unsigned int l1, unsigned int l2, unsigned int l3, unsigned int l4)
{
    BEANatif(m, {l1, l2, l3, l4});
}

void _InverseChampDeBitBEANatif(unsigned int *m, unsigned int l1, unsigned int l2, unsigned int l3, unsigned int l4,
                                unsigned int l5)
{
    BEANatif(m, {l1, l2, l3, l4, l5});
}

void _InverseChampDeBitBEANatif(unsigned int *m, unsigned int l1, unsigned int l2, unsigned int l3, unsigned int l4,
                                unsigned int l5, unsigned int l6, unsigned int l7, unsigned int l8)
{
    BEANatif(m, {l1, l2, l3, l4, l5, l6, l7, l8});
}

void _InverseChampDeBitNatifABE(unsigned int *m, unsigned int l1, unsigned int l2)
{
    NatifABE(m, {l1, l2});
}

void _InverseChampDeBitNatifABE(unsigned int *m, unsigned int l1, unsigned int l2, unsigned int l3)
{
    NatifABE(m, {l1, l2, l3});
}

void _InverseChampDeBitNatifABE(unsigned int *m, unsigned int l1, unsigned int l2, unsigned int l3, unsigned int l4)
{
    NatifABE(m, {l1, l2, l3, l4});
}

void _InverseChampDeBitNatifABE(unsigned int *m, unsigned int l1, unsigned int l2, unsigned int l3, unsigned int l4,
                                unsigned int l5)
{
    NatifABE(m, {l1, l2, l3, l4, l5});
}

void _InverseChampDeBitNatifABE(unsigned int *m, unsigned int l1, unsigned int l2, unsigned int l3, unsigned int l4,
                                unsigned int l5, unsigned int l6, unsigned int l7, unsigned int l8)
{
    // With eight widths of 4, 0x12345678 is rearranged to 0x87654321 and then swapped to
    // 0x21436587.
    NatifABE(m, {l1, l2, l3, l4, l5, l6, l7, l8});
}
