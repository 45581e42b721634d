#include "libcorekit/foundation/SommeControle.h"

#include <algorithm>
#include <vector>

#include <QFile>
#include <QString>

#include <zlib.h>

namespace nbk {

namespace {
constexpr uint64_t kTailleSegmentFichier = 2097152;
}

uint32_t crc32(uint32_t courant, unsigned char const *octets, uint32_t n)
{
    if (!octets)
        return 0;
    return static_cast<uint32_t>(::crc32(courant, octets, n));
}

uint32_t crc32(uint32_t courant, uint64_t debut, uint64_t longueur, bool &fin, UniChaine const &chemin)
{
    QFile fichier(static_cast<QString>(chemin));
    if (!fichier.exists()) {
        fin = true;
        return 0;
    }
    if (!fichier.open(QIODevice::ReadOnly)) {
        fin = true;
        return 0;
    }
    uint64_t const taille = static_cast<uint64_t>(fichier.size());
    fin = debut >= taille || longueur >= taille - debut;
    if (taille == 0)
        return 0;
    if (debut >= taille)
        return courant;
    uint64_t const n = std::min(longueur, taille - debut);
    if (!fichier.seek(static_cast<qint64>(debut)))
        return courant;
    std::vector<unsigned char> octets(kTailleSegmentFichier);
    uint64_t reste = n;
    while (reste > 0) {
        qint64 const lus = fichier.read(reinterpret_cast<char *>(octets.data()),
                                        static_cast<qint64>(std::min<uint64_t>(reste, octets.size())));
        if (lus <= 0)
            break;
        courant = static_cast<uint32_t>(::crc32(courant, octets.data(), static_cast<uInt>(lus)));
        reste -= static_cast<uint64_t>(lus);
    }
    return courant;
}

uint32_t crc32(uint32_t courant, UniChaine const &chemin)
{
    QFile fichier(static_cast<QString>(chemin));
    if (!fichier.open(QIODevice::ReadOnly) || fichier.size() == 0)
        return 0;
    std::vector<unsigned char> octets(kTailleSegmentFichier);
    for (;;) {
        qint64 const lus = fichier.read(reinterpret_cast<char *>(octets.data()), static_cast<qint64>(octets.size()));
        if (lus <= 0)
            break;
        courant = static_cast<uint32_t>(::crc32(courant, octets.data(), static_cast<uInt>(lus)));
    }
    return courant;
}

int32_t PlafondModulo(int32_t a, int32_t b)
{
    int32_t const reste = a % b;
    return reste == 0 ? a : a - reste + b;
}

int64_t PlafondModulo(int64_t a, int64_t b)
{
    int64_t const reste = a % b;
    return reste == 0 ? a : a - reste + b;
}

int64_t Puissance(int64_t a, int64_t n)
{
    // Square and multiply: the same wrapped product as n multiplications.
    uint64_t r = 1;
    uint64_t base = static_cast<uint64_t>(a);
    for (uint64_t e = n > 0 ? static_cast<uint64_t>(n) : 0; e != 0; e >>= 1) {
        if (e & 1)
            r *= base;
        base *= base;
    }
    return static_cast<int64_t>(r);
}

} // namespace nbk
