/*
 * Checks the writer of the blocks with a 13-byte header byte by byte, then by reading its output
 * back with DonneesIndexeesParNo. Records come in whole, with their start noted by the writer, or
 * as bytes put straight into Zone() with the start given through AjouteDebut. Nothing reaches an
 * output buffer before Ecris, which lays out header, index and data, with an index width that
 * follows the largest start. The writer is const there and can be written more than once.
 */
#include <gtest/gtest.h>

#include <vector>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/Serialiseur.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "libcorekit/lexicon/DonneesIndexeesParNo.h"
#include "libcorekit/lexicon/EcrivainDonneesIndexeesParNo.h"

using nbk::DonneesIndexeesParNo;
using nbk::EcrivainDonneesIndexeesParNo;
using Octets = std::vector<unsigned char>;

namespace {

Octets Octets_(nbk::TamponMemoire const &t)
{
    unsigned char const *p = t.PreteDonneesBrutes();
    return p ? Octets(p, p + t.Taille()) : Octets();
}

// Writes to a fresh buffer, so the returned position must be 0 and the size the announced one.
// Tests that come through here get both checks along with the bytes.
Octets Ecris(EcrivainDonneesIndexeesParNo const &e)
{
    nbk::TamponMemoire sortie(16);
    EXPECT_EQ(e.Ecris(sortie), 0u);
    EXPECT_EQ(sortie.Taille(), e.TailleTotale());
    return Octets_(sortie);
}

std::vector<uint32_t> Infos(DonneesIndexeesParNo const &d, int no)
{
    uint32_t n = 0;
    auto t = d.PositionnePourNo(no, n);
    std::vector<uint32_t> v(n);
    for (uint32_t &x : v)
        DonneesIndexeesParNo::ProchainInfo(*t, x);
    return v;
}

} // namespace

TEST(EcrivainDonneesIndexeesParNo, ThreeRecordsOfItemsByteByByte)
{
    EcrivainDonneesIndexeesParNo e;
    EXPECT_EQ(e.AjouteInfos(std::vector<uint32_t>{5}), 0u);
    EXPECT_EQ(e.AjouteInfos(std::vector<uint32_t>{200}), 1u);
    EXPECT_EQ(e.AjouteInfos({}), 2u);
    e.Zone().Mets(static_cast<unsigned char>(0xEE)); // bytes of no record stay in the area
    Octets const attendu = {
        1, 0, 0, 0,       // version
        1,                // W
        3, 0, 0, 0,       // N
        7, 0, 0, 0,       // D
        0, 2, 5,          // index
        0x81, 0x85,       // {5}
        0x81, 0x40, 0x48, // {200}: two VarElias bytes
        0x80, 0xEE,       // {} and the spare byte
    };
    EXPECT_EQ(e.Largeur(), 1);
    EXPECT_EQ(e.TailleTotale(), 23u);
    EXPECT_EQ(Ecris(e), attendu);
}

TEST(EcrivainDonneesIndexeesParNo, EmptyWriterIsAHeaderWithWidthZero)
{
    EcrivainDonneesIndexeesParNo e;
    // With no start to store, W is 0 and the index is empty, which leaves the 13 header bytes.
    EXPECT_EQ(Ecris(e), (Octets{1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EcrivainDonneesIndexeesParNo autreVersion({2, 1, 0, 7});
    EXPECT_EQ(Ecris(autreVersion), (Octets{2, 1, 0, 7, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST(EcrivainDonneesIndexeesParNo, WidthFollowsTheLargestStartLittleEndian)
{
    struct Cas {
        char const *nom;
        uint64_t debut;
        Octets index;
    };
    Cas const cas[] = {
        {"zero", 0, {0}},
        {"un octet", 0xFF, {0xFF}},
        {"deux octets", 0x1234, {0x34, 0x12}},
        {"trois octets", 0x10000, {0, 0, 1}},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        EcrivainDonneesIndexeesParNo e;
        // One byte more than the start keeps it inside the data area. For 0x10000 that is 65,537
        // bytes, D is written 01 00 01 00 and the index takes three bytes.
        Octets zone(c.debut + 1, 0x80);
        e.Zone().Mets(zone.data(), zone.size());
        e.AjouteDebut(c.debut);
        Octets const octets = Ecris(e);
        ASSERT_EQ(octets.size(), 13 + c.index.size() + zone.size());
        EXPECT_EQ(octets[4], c.index.size());
        EXPECT_EQ(Octets(octets.begin() + 13, octets.begin() + 13 + c.index.size()), c.index);
        // The cast on the top byte keeps the shift by 24 out of signed int.
        uint32_t const d = octets[9] | octets[10] << 8 | octets[11] << 16 | uint32_t(octets[12]) << 24;
        EXPECT_EQ(d, zone.size());
    }
}

TEST(EcrivainDonneesIndexeesParNo, RecordsLaidOutByTheCallerMayShareAStart)
{
    EcrivainDonneesIndexeesParNo e;
    // A record of the caller's layout: two items, then a text of its own.
    uint64_t const debut = EcrivainDonneesIndexeesParNo::EcrisInfos(e.Zone(), std::vector<uint32_t>{3, 4});
    nbk::Serialiseur<std::string>::Ecris(e.Zone(), std::string("ok"));
    EXPECT_EQ(debut, 0u);
    e.AjouteDebut(debut);
    // Both numbers lead to the same six bytes: 0x82 0x83 0x84 for the two items, then 0x82 and
    // "ok". The next record therefore starts at 6, and Infos, which reads only the counted items,
    // does not see the text.
    e.AjouteDebut(debut);
    unsigned char const brut[] = {0x81, 0x87};
    EXPECT_EQ(e.Ajoute(brut, sizeof brut), 2u);
    EXPECT_EQ(Ecris(e), (Octets{1, 0, 0, 0, 1, 3, 0, 0, 0, 8, 0, 0, 0, 0, 0, 6, //
                                0x82, 0x83, 0x84, 0x82, 'o', 'k', 0x81, 0x87}));

    Octets octets = Ecris(e);
    nbk::TamponMemoire flux(reinterpret_cast<char *>(octets.data()), octets.size(), false);
    DonneesIndexeesParNo d(&flux, 0);
    EXPECT_EQ(Infos(d, 0), (std::vector<uint32_t>{3, 4}));
    EXPECT_EQ(Infos(d, 1), (std::vector<uint32_t>{3, 4}));
    EXPECT_EQ(Infos(d, 2), (std::vector<uint32_t>{7}));
}

TEST(EcrivainDonneesIndexeesParNo, AStartPastTheDataAreaIsRefusedBeforeAnyByte)
{
    EcrivainDonneesIndexeesParNo e;
    e.AjouteInfos(std::vector<uint32_t>{1});
    e.AjouteDebut(2); // the end of the area: an empty last record is allowed
    nbk::TamponMemoire sortie(16);
    EXPECT_NO_THROW(e.Ecris(sortie));
    // The area holds two bytes, 0x81 0x81, so 3 is past its end. AjouteDebut takes the start
    // without complaint; Ecris refuses it before the header goes out.
    e.AjouteDebut(3);
    nbk::TamponMemoire vide(16);
    EXPECT_THROW(e.Ecris(vide), nbk::exceptions::Exception);
    EXPECT_EQ(vide.Taille(), 0u);
}

TEST(EcrivainDonneesIndexeesParNo, BlocksBackToBackReadByTheReader)
{
    // Many records of growing length, after other bytes, then a second block.
    EcrivainDonneesIndexeesParNo a, b({9, 9, 9, 9});
    std::vector<std::vector<uint32_t>> enregistrements;
    // k % 7 items give an empty record at each multiple of 7, and the factor 1000003 brings in
    // items of several VarElias bytes.
    for (uint32_t k = 0; k < 300; ++k) {
        std::vector<uint32_t> infos;
        for (uint32_t i = 0; i < k % 7; ++i)
            infos.push_back(k * 1000003u + i);
        enregistrements.push_back(infos);
        a.AjouteInfos(infos);
    }
    b.AjouteInfos(std::vector<uint32_t>{0xFFFFFFFFu});

    nbk::TamponMemoire fichier(16);
    unsigned char const avant[] = {0xAA, 0xBB, 0xCC};
    fichier.Mets(avant, sizeof avant);
    EXPECT_EQ(a.Ecris(fichier), 3u);
    uint64_t const positionB = b.Ecris(fichier);
    // The first block starts behind three other bytes, and the second follows it with no padding.
    EXPECT_EQ(positionB, 3 + a.TailleTotale());
    EXPECT_EQ(a.Largeur(), 2);

    DonneesIndexeesParNo da(&fichier, 3);
    ASSERT_EQ(da.DonneNombreInfo(), 300u);
    EXPECT_EQ(da.DonneTailleTotal(), a.TailleTotale());
    for (int k = 0; k < 300; ++k)
        EXPECT_EQ(Infos(da, k), enregistrements[k]) << k;
    DonneesIndexeesParNo db(&fichier, positionB);
    EXPECT_EQ(Infos(db, 0), (std::vector<uint32_t>{0xFFFFFFFFu}));
}
