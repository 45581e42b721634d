#pragma once

// What the readers of the combinations data share: private padded copies of
// file bytes and a bounded bit cursor.

#include <cstdint>
#include <cstring>
#include <vector>

#include "libcorekit/foundation/RoutinesAssociation.h"
#include "libparlance/combinations/CodesHuffmanCombi.h"

namespace ctrlcombi {

// A private copy of bytes of a file, zero-padded so that bit reads near its end
// stay inside: (n rounded down to a multiple of 4) + 4 bytes.
inline bool CopieBornee(unsigned char const *source, int64_t taille, int64_t debut, int64_t n,
                 std::vector<unsigned char> &copie)
{
    if (source == nullptr || debut < 0 || n < 0 || debut > taille || n > taille - debut)
        return false;
    copie.assign(size_t((n & ~int64_t(3)) + 4), 0);
    if (n > 0)
        std::memcpy(copie.data(), source + debut, size_t(n));
    return true;
}

// A bit cursor over a private copy that refuses to read past limite bits.
struct Curseur {
    unsigned char const *octets = nullptr;
    uint64_t position = 0;
    uint64_t limite = 0;
    bool echec = false;

    uint32_t Lis(unsigned int n)
    {
        if (echec || n == 0)
            return 0;
        if (position + n > limite) {
            echec = true;
            return 0;
        }
        return DonneBitsDansMots(octets, &position, n, true);
    }
    uint64_t Lis64(unsigned int n)
    {
        if (n <= 32)
            return Lis(n);
        uint64_t const haut = Lis(n - 32);
        return (haut << 32) | Lis(32);
    }
    void AlligneOctet() { position = (position + 7) & ~uint64_t(7); }
    int64_t Valeur(TableHuffman const &table)
    {
        if (echec)
            return 0;
        int32_t suivante = 0;
        int32_t const k = table.BitsAIndexBorne(octets, int32_t(position), int32_t(limite), &suivante);
        if (k == -2) {
            echec = true;
            return 0;
        }
        position = uint64_t(suivante);
        return table.ValeurFeuille(k);
    }
};

} // namespace ctrlcombi
