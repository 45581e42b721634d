// The gzip reader: hand-made bytes, data written by zlib's own gzip writer, several
// members, the size limit, truncated and damaged data, and the files Debian
// installs.

#include <gtest/gtest.h>

#include <zlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/Gzip.h"

namespace {

// gzip -n of "abc", byte by byte.
std::string const kAbc = {'\x1f', '\x8b', '\x08', '\x00', '\x00', '\x00', '\x00', '\x00', '\x00', '\x03', '\x4b', '\x4c',
                          '\x4a', '\x06', '\x00', '\xc2', '\x41', '\x24', '\x35', '\x03', '\x00', '\x00', '\x00'};

// texte compressed by zlib's gzip writer.
std::string Compresse(std::string const &texte)
{
    z_stream z{};
    EXPECT_EQ(deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY), Z_OK);
    std::string sortie(deflateBound(&z, texte.size()) + 64, '\0');
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(texte.data()));
    z.avail_in = static_cast<uInt>(texte.size());
    z.next_out = reinterpret_cast<Bytef *>(sortie.data());
    z.avail_out = static_cast<uInt>(sortie.size());
    EXPECT_EQ(deflate(&z, Z_FINISH), Z_STREAM_END);
    sortie.resize(z.total_out);
    deflateEnd(&z);
    return sortie;
}

std::string Texte(std::size_t n)
{
    std::string r;
    for (std::size_t i = 0; i < n; ++i)
        r.push_back(static_cast<char>('a' + (i * 7 + i / 13) % 26));
    return r;
}

} // namespace

TEST(Gzip, ReadsHandMadeAndWrittenData)
{
    EXPECT_EQ(nbk::DecompresseGzip(kAbc), "abc");
    for (std::size_t n : {0u, 1u, 1000u, 300000u}) {
        SCOPED_TRACE(n);
        std::string const texte = Texte(n);
        EXPECT_EQ(nbk::DecompresseGzip(Compresse(texte)), texte);
    }
    // Concatenated members, as "cat a.gz b.gz" gives.
    EXPECT_EQ(nbk::DecompresseGzip(kAbc + Compresse("def") + kAbc), "abcdefabc");
}

TEST(Gzip, RefusesDamagedTruncatedAndOversizedData)
{
    using nbk::exceptions::ErreurDeserialisation;
    EXPECT_THROW(nbk::DecompresseGzip(""), ErreurDeserialisation);
    EXPECT_THROW(nbk::DecompresseGzip("abc"), ErreurDeserialisation);
    EXPECT_THROW(nbk::DecompresseGzip(kAbc + "x"), ErreurDeserialisation) << "bytes after the last member";
    std::string const long_ = Compresse(Texte(5000));
    for (std::size_t n = 0; n < long_.size(); ++n) {
        SCOPED_TRACE(n);
        EXPECT_THROW(nbk::DecompresseGzip(long_.substr(0, n)), ErreurDeserialisation);
    }
    // A damaged byte anywhere: refused (the check sum or the length catches what
    // the stream does not), never a crash.
    for (std::size_t i = 0; i < kAbc.size(); ++i) {
        for (char const x : {'\x00', '\xff', '\x5a'}) {
            if (kAbc[i] == x)
                continue;
            std::string abime = kAbc;
            abime[i] = x;
            SCOPED_TRACE(i);
            try {
                std::string const r = nbk::DecompresseGzip(abime);
                // Header bytes zlib does not check (time, extra flags, system).
                EXPECT_EQ(r, "abc");
                EXPECT_TRUE(i >= 4 && i < 10) << "byte " << i << " changed and accepted";
            } catch (ErreurDeserialisation const &) {
            }
        }
    }
    EXPECT_EQ(nbk::DecompresseGzip(Compresse(Texte(1000)), 1000), Texte(1000));
    EXPECT_THROW(nbk::DecompresseGzip(Compresse(Texte(1001)), 1000), ErreurDeserialisation);
}

TEST(Gzip, ReadsFilesCompressedOrNot)
{
    std::filesystem::path const dossier = std::filesystem::temp_directory_path() / "quorvel_gzip_test";
    std::filesystem::create_directories(dossier);
    auto ecris = [&](char const *nom, std::string const &octets) {
        std::ofstream(dossier / nom, std::ios::binary) << octets;
        return (dossier / nom).string();
    };
    EXPECT_EQ(nbk::LisFichierPeutEtreGzip(ecris("a.gz", kAbc)), "abc");
    EXPECT_EQ(nbk::LisFichierPeutEtreGzip(ecris("a.txt", "plain")), "plain");
    EXPECT_EQ(nbk::LisFichierPeutEtreGzip(ecris("vide", "")), "");
    EXPECT_THROW(nbk::LisFichierPeutEtreGzip(ecris("coupe.gz", kAbc.substr(0, 12))),
                 nbk::exceptions::ErreurDeserialisation);
    EXPECT_THROW(nbk::LisFichierPeutEtreGzip((dossier / "absent").string()), nbk::exceptions::OuvertureEchouee);
    std::filesystem::remove_all(dossier);

    // The manuals Debian installs compressed, when they are there.
    std::string const manuel = "/usr/share/debian-reference/debian-reference.fr.txt.gz";
    if (std::filesystem::exists(manuel)) {
        std::string const texte = nbk::LisFichierPeutEtreGzip(manuel);
        EXPECT_GT(texte.size(), 500000u);
        EXPECT_NE(texte.find("Debian"), std::string::npos);
    }
}
