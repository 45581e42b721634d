/*
 * Searches string tables linearly and moves bit fields that need not start on byte boundaries. The
 * look-ups return the lowest matching index. The bit routines take absolute bit positions and
 * derive the byte and mask from them, without checking any buffer's size.
 */
#include "libcorekit/foundation/RoutinesAssociation.h"

#include "libcorekit/strings/ChaineN.h"

nbk::ChaineN const &ChnAssoc(nbk::ChaineN const *tableau, int index)
{
    return tableau[index];
}

int ValAssoc(nbk::ChaineN const *tableau, int n, nbk::ChaineN const &cle)
{
    for (int i = 0; i < n; ++i)
        if (tableau[i].Prete() == cle.Prete())
            return i;
    return -1;
}

// With texte "kgm" and longueur 2, "kg" matches but "k" and "kgm" do not. An element starting with
// a zero character also ends the table.
int ValAssocLg(nbk::ChaineN const *tableau, nbk::ChaineN const &texte, std::size_t longueur)
{
    std::u16string_view const t = texte.Prete();
    if (longueur > t.size())
        return -1;
    std::u16string_view const debut = t.substr(0, longueur);
    for (int i = 0; !tableau[i].EstVide() && tableau[i][0] != 0; ++i)
        if (tableau[i].Longueur() == longueur && tableau[i].Prete() == debut)
            return i;
    return -1;
}

void CopieBitsDansMots(unsigned char const *source, int64_t debutSource, unsigned char *destination,
                       int64_t debutDestination, int64_t count)
{
    // Bits go one by one in rising order, so in a shared buffer a destination overlapping the
    // source from further on would read bits already overwritten. Bit 10, for instance, is mask
    // 0x20 of byte 1.
    for (int64_t k = 0; k < count; ++k) {
        uint64_t const s = static_cast<uint64_t>(debutSource + k);
        uint64_t const d = static_cast<uint64_t>(debutDestination + k);
        unsigned char const masqueS = static_cast<unsigned char>(0x80u >> (s % 8));
        unsigned char const masqueD = static_cast<unsigned char>(0x80u >> (d % 8));
        if (source[s / 8] & masqueS)
            destination[d / 8] |= masqueD;
        else
            destination[d / 8] &= static_cast<unsigned char>(~masqueD);
    }
}

uint32_t DonneBitsDansMots(unsigned char const *octets, uint64_t *position, unsigned int n, bool grandBoutiste)
{
    // An invalid width leaves the position unmoved.
    if (n == 0 || n > 32)
        return 0;
    uint64_t const p = *position;
    uint64_t resultat = 0;
    if (grandBoutiste) {
        uint64_t const premier = p / 8;
        uint64_t const dernier = (p + n - 1) / 8;
        // At most five bytes are gathered, which fits in 64 bits. For p = 5 and n = 6, bytes 0 and
        // 1 are read and shifted right by 16 - 5 - 6 = 5; the final mask drops the bits before the
        // field.
        for (uint64_t i = premier; i <= dernier; ++i)
            resultat = (resultat << 8) | octets[i];
        unsigned const bitsLus = static_cast<unsigned>(8 * (dernier - premier + 1));
        resultat >>= bitsLus - static_cast<unsigned>(p % 8) - n;
    } else {
        // Bit q is bit 31 - (q mod 32) of the little-endian word q / 32.
        for (uint64_t q = p; q < p + n; ++q) {
            // Bit 0 is the top bit of byte 3, bit 8 that of byte 2, and bit 32 that of byte 7.
            uint64_t const octet = 4 * (q / 32) + 3 - (q % 32) / 8;
            resultat = (resultat << 1) | ((octets[octet] >> (7 - q % 8)) & 1u);
        }
    }
    *position = p + n;
    return static_cast<uint32_t>(resultat & ((n == 32) ? 0xFFFFFFFFull : ((1ull << n) - 1)));
}
