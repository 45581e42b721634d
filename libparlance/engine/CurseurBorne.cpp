/*
 * Implements a bounded reader on three fields: the start address, the size and the position. Every
 * move keeps the position at or below the size, so the subtraction in Restants cannot wrap and
 * each check can rely on it. Fixed-width reads go through LisOctets, variable-length ones through
 * LisElias, and failures end in Refuse, which throws.
 */
#include "libparlance/engine/CurseurBorne.h"

#include <cstring>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/Serialiseur.h"
#include "libcorekit/strings/UniChaine.h"

// A null address forces the size to 0, so the bounds checks refuse any non-empty read before the
// pointer is used.
CurseurBorne::CurseurBorne(unsigned char const *octets, uint64_t taille)
    : octets(octets), taille(octets != nullptr ? taille : 0)
{
}

CurseurBorne::CurseurBorne(nbk::FluxEntree const &memoire)
{
    // DonneAdresse gives the byte at the stream's position: go back to the start.
    auto &flux = const_cast<nbk::FluxEntree &>(memoire);
    uint64_t const ici = flux.DonnePosition();
    unsigned char const *adresse = flux.DonneAdresse();
    // A null address is accepted only from an empty stream, which gives an empty cursor.
    if (adresse == nullptr && flux.Taille() != 0)
        Refuse("Curseur borné : données hors mémoire");
    octets = adresse != nullptr ? adresse - ici : nullptr;
    taille = octets != nullptr ? flux.Taille() : 0;
}

// Unlike the constructor from a stream, a copy keeps the current position.
CurseurBorne::CurseurBorne(CurseurBorne const &autre)
    : nbk::Flux(), nbk::FluxEntree(), octets(autre.octets), taille(autre.taille), position(autre.position)
{
}

CurseurBorne &CurseurBorne::operator=(CurseurBorne const &autre)
{
    octets = autre.octets;
    taille = autre.taille;
    position = autre.position;
    return *this;
}

CurseurBorne::~CurseurBorne() = default;

void CurseurBorne::Refuse(char const *explication)
{
    throw nbk::exceptions::ErreurDeserialisation(UniChaine(explication, UniChaine::kCodageUTF8));
}

void CurseurBorne::VerifieLargeur(unsigned largeur)
{
    // Beyond 8 bytes, the shift in LisNombre would reach 64 bits, which is undefined.
    if (largeur < 1 || largeur > 8)
        Refuse("Curseur borné : largeur hors de 1 à 8 octets");
}

void CurseurBorne::VerifieCompte(nbk::FluxEntree &flux, uint64_t compte, uint64_t octetsParElement)
{
    if (octetsParElement == 0)
        octetsParElement = 1;
    // Dividing avoids a product that could overflow. With 10 bytes left and 4 per element, 10 / 4
    // = 2, so a count of 3 is refused.
    if (compte > flux.DonneNbOctetsRestants() / octetsParElement)
        Refuse("Curseur borné : compte plus grand que les données");
}

CurseurBorne CurseurBorne::Region(uint64_t debut, uint64_t longueur) const
{
    // Testing debut first keeps the subtraction from wrapping. In a range of 100 bytes, debut 90
    // allows a length of 10 at most.
    if (debut > taille || longueur > taille - debut)
        Refuse("Curseur borné : région hors des données");
    return CurseurBorne(octets != nullptr ? octets + debut : nullptr, longueur);
}

void CurseurBorne::Positionne(uint64_t p)
{
    if (p > taille)
        Refuse("Curseur borné : position hors des données");
    position = p;
}

void CurseurBorne::Avance(uint64_t nb)
{
    if (nb > Restants())
        Refuse("Curseur borné : fin des données dépassée");
    position += nb;
}

unsigned char const *CurseurBorne::LisOctets(uint64_t n)
{
    // The check precedes the move, so a refused read leaves the position unchanged.
    if (n > Restants())
        Refuse("Curseur borné : fin des données dépassée");
    unsigned char const *debut = octets + position;
    position += n;
    return debut;
}

uint64_t CurseurBorne::Donne(uint64_t nb, unsigned char *destination)
{
    uint64_t const n = nb < Restants() ? nb : Restants();
    // An empty cursor may hold a null address, which memcpy must not receive even for zero bytes.
    if (n != 0)
        std::memcpy(destination, octets + position, n);
    position += n;
    return n;
}

unsigned char CurseurBorne::Donne()
{
    return *LisOctets(1);
}

uint8_t CurseurBorne::LisOctet()
{
    return *LisOctets(1);
}

uint64_t CurseurBorne::LisNombre(unsigned largeur)
{
    VerifieLargeur(largeur);
    unsigned char const *p = LisOctets(largeur);
    uint64_t valeur = 0;
    // The lowest byte comes first: 34 12 in hexadecimal gives 0x34 | 0x12 << 8 = 0x1234.
    for (unsigned i = 0; i < largeur; ++i)
        valeur |= static_cast<uint64_t>(p[i]) << (8 * i);
    return valeur;
}

uint64_t CurseurBorne::LisElias()
{
    uint64_t valeur = 0;
    unsigned const n = nbk::SerialiseurVarElias::DecodeEnPlace(octets + position, Restants(), &valeur);
    // Zero bytes consumed means that decoding failed. Restants is tested first so that the byte
    // examined for the message is never past the end.
    if (n == 0)
        Refuse(Restants() == 0 || octets[position] != 0 ? "Curseur borné : nombre tronqué"
                                                        : "Curseur borné : nombre de forme nulle");
    position += n;
    return valeur;
}

uint32_t CurseurBorne::LisElias32()
{
    uint64_t const valeur = LisElias();
    // The position has already passed the number when this refuses it.
    if (valeur > UINT32_MAX)
        Refuse("Curseur borné : nombre au-delà de 32 bits");
    return static_cast<uint32_t>(valeur);
}

uint64_t CurseurBorne::LisCompte(uint64_t octetsParElement)
{
    uint64_t const compte = LisElias();
    // Checked after the count is read, so only the bytes that follow it are weighed against it.
    VerifieCompte(*this, compte, octetsParElement);
    return compte;
}
