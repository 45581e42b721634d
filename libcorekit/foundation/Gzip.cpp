/*
 * Inflates gzip data held in memory, and reads files that may or may not be compressed by testing
 * their first two bytes. LisFichierPeutEtreGzip loads the whole file and hands it to
 * DecompresseGzip only when the signature is there. DecompresseGzip feeds zlib slice by slice,
 * collects the output through a fixed buffer and starts again at each further member. Refusals
 * leave by exception, and the destructor of FluxInflate then releases the zlib state.
 */
#include "libcorekit/foundation/Gzip.h"

#include <QString>
#include <zlib.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "libcorekit/foundation/Exceptions.h"

namespace nbk {

namespace {

bool CommenceParSignatureGzip(std::string_view donnees)
{
    // The length comes first so that empty or one-byte data is not indexed. The casts matter where
    // char is signed: the byte 0x8B would compare as -117.
    return donnees.size() >= 2 && static_cast<unsigned char>(donnees[0]) == 0x1F &&
           static_cast<unsigned char>(donnees[1]) == 0x8B;
}

[[noreturn]] void Refuse(char16_t const *explication)
{
    throw exceptions::ErreurDeserialisation(UniChaine(std::u16string_view(explication)));
}

// Ends the inflate stream on every way out.
struct FluxInflate {
    z_stream z{};
    FluxInflate()
    {
        // 16 + the window bits: a gzip wrapper, not a zlib one.
        if (inflateInit2(&z, 16 + MAX_WBITS) != Z_OK)
            Refuse(u"Gzip : initialisation de zlib impossible");
    }
    FluxInflate(FluxInflate const &) = delete;
    FluxInflate &operator=(FluxInflate const &) = delete;
    ~FluxInflate() { inflateEnd(&z); }
};

} // namespace

std::string DecompresseGzip(std::string_view donnees, std::size_t limite)
{
    if (!CommenceParSignatureGzip(donnees))
        Refuse(u"Gzip : signature absente");
    std::string sortie;
    FluxInflate flux;
    z_stream &z = flux.z;
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(donnees.data()));
    std::size_t restant = donnees.size();
    char tampon[64 * 1024];
    for (;;) {
        // zlib counts in 32 bits: the input goes in by slices.
        if (z.avail_in == 0 && restant > 0) {
            // Only avail_in is refilled: inflate itself moves next_in forward, and the input is
            // one contiguous block, so the next slice starts where the last one ended.
            uInt const tranche = static_cast<uInt>(std::min<std::size_t>(restant, 1u << 30));
            z.avail_in = tranche;
            restant -= tranche;
        }
        z.next_out = reinterpret_cast<Bytef *>(tampon);
        z.avail_out = sizeof tampon;
        int const r = inflate(&z, Z_NO_FLUSH);
        std::size_t const produit = sizeof tampon - z.avail_out;
        // sortie never exceeds limite, so the subtraction cannot wrap. With limite 10 and 8 bytes
        // held, 3 more are refused and 2 accepted.
        if (produit > limite - sortie.size())
            Refuse(u"Gzip : contenu trop long");
        sortie.append(tampon, produit);
        if (r == Z_STREAM_END) {
            if (z.avail_in == 0 && restant == 0)
                return sortie;
            // Another member follows: it must be gzip too.
            std::string_view const suite(reinterpret_cast<char const *>(z.next_in), z.avail_in);
            if (!CommenceParSignatureGzip(suite))
                Refuse(u"Gzip : octets après le dernier membre");
            // The reset keeps next_in and avail_in, so decoding goes on at the next member's
            // header.
            if (inflateReset(&z) != Z_OK)
                Refuse(u"Gzip : membre suivant illisible");
            continue;
        }
        if (r == Z_BUF_ERROR && z.avail_in == 0 && restant == 0)
            Refuse(u"Gzip : données tronquées");
        if (r != Z_OK && r != Z_BUF_ERROR)
            Refuse(u"Gzip : données endommagées");
    }
}

std::string LisFichierPeutEtreGzip(std::string const &chemin, std::size_t limite)
{
    std::ifstream f(chemin, std::ios::binary);
    if (!f)
        throw exceptions::OuvertureEchouee(UniChaine(QString::fromStdString(chemin)));
    std::string octets((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    if (f.bad())
        throw exceptions::OuvertureEchouee(UniChaine(QString::fromStdString(chemin)));
    if (!CommenceParSignatureGzip(octets))
        return octets;
    return DecompresseGzip(octets, limite);
}

} // namespace nbk
