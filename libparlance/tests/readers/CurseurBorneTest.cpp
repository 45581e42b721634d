// The bounded read cursor: reads inside the range, and every way of leaving it
// refused with ErreurDeserialisation.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/Serialiseur.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "libparlance/engine/IndexParCle.h"
#include "libparlance/engine/CurseurBorne.h"

namespace {

using nbk::exceptions::ErreurDeserialisation;
using Octets = std::vector<uint8_t>;

// The first byte is the lowest: width 3 gives 0x01 + 0x0200 + 0x030000 = 0x030201. The last byte
// has its top bit set, so the widest read fills all 64 bits. The position must advance by the
// width and no more.
TEST(CurseurBorne, ReadsLittleEndianNumbersOfEveryWidth)
{
    Octets const octets = {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x88};
    struct Cas {
        char const *nom;
        unsigned largeur;
        uint64_t attendu;
    } const kCas[] = {
        {"un", 1, 0x01},
        {"deux", 2, 0x0201},
        {"trois", 3, 0x030201},
        {"cinq", 5, 0x0504030201},
        {"huit", 8, 0x8807060504030201},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        CurseurBorne curseur(octets.data(), octets.size());
        EXPECT_EQ(curseur.LisNombre(c.largeur), c.attendu);
        EXPECT_EQ(curseur.DonnePosition(), c.largeur);
    }
}

// Widths run from 1 to 8, and position 3, just after the last byte, can be reached but not read. A
// region may not start past the end even when it is empty. For Region(1, UINT64_MAX) the sum of
// start and length wraps to 0, so a bound check on that sum would let it through.
TEST(CurseurBorne, RefusesEveryReadOutsideItsRange)
{
    // 0x43 starts a VarElias number of two bytes: the second is missing.
    Octets const octets = {0x10, 0x20, 0x43};
    struct Cas {
        char const *nom;
        std::function<void(CurseurBorne &)> lecture;
    } const kCas[] = {
        {"largeurZero", [](CurseurBorne &c) { c.LisNombre(0); }},
        {"largeurNeuf", [](CurseurBorne &c) { c.LisNombre(9); }},
        {"nombreTronque", [](CurseurBorne &c) { c.LisNombre(4); }},
        {"octetsTronques", [](CurseurBorne &c) { c.LisOctets(4); }},
        {"positionAuDela", [](CurseurBorne &c) { c.Positionne(4); }},
        {"avanceAuDela", [](CurseurBorne &c) { c.Avance(4); }},
        {"octetApresLaFin", [](CurseurBorne &c) { c.Avance(3); c.Donne(); }},
        {"eliasTronque", [](CurseurBorne &c) { c.Avance(2); c.LisElias(); }},
        {"serialiseurTronque", [](CurseurBorne &c) { uint32_t n = 0; nbk::Serialiseur<unsigned int>::Lis(c, &n); }},
        {"regionAuDela", [](CurseurBorne &c) { c.Region(2, 2); }},
        {"regionDebutAuDela", [](CurseurBorne &c) { c.Region(4, 0); }},
        {"regionDebordante", [](CurseurBorne &c) { c.Region(1, UINT64_MAX); }},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        // Several cases move the position before the read that fails, so each one gets a cursor of
        // its own.
        CurseurBorne curseur(octets.data(), octets.size());
        EXPECT_THROW(c.lecture(curseur), ErreurDeserialisation);
    }
}

// The count is accepted only if that many elements can fit in the bytes after it. Three elements
// of 2 bytes use exactly the 6 that remain; three of 3 bytes would need 9. A size of 0 counts as
// 1, so it does not lift the limit.
TEST(CurseurBorne, CapsCountsByTheBytesLeft)
{
    // VarElias 3, then 6 bytes.
    Octets const octets = {0x83, 1, 2, 3, 4, 5, 6};
    struct Cas {
        char const *nom;
        uint64_t octetsParElement;
        bool accepte;
    } const kCas[] = {
        {"unOctet", 1, true}, {"deuxOctets", 2, true}, {"zeroCommeUn", 0, true},
        {"troisOctets", 3, false}, {"tresGrand", UINT64_MAX, false},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        CurseurBorne curseur(octets.data(), octets.size());
        if (c.accepte)
            EXPECT_EQ(curseur.LisCompte(c.octetsParElement), 3u);
        else
            EXPECT_THROW(curseur.LisCompte(c.octetsParElement), ErreurDeserialisation);
    }
    // A count near 2^56 over a few bytes: refused before anything is allocated.
    nbk::TamponMemoire grand;
    nbk::SerialiseurVarElias::Ecris(grand, nbk::SerialiseurVarElias::kValeurMax);
    CurseurBorne curseur(grand.PreteDonneesBrutes(), grand.Taille());
    EXPECT_THROW(curseur.LisCompte(), ErreurDeserialisation);
}

TEST(CurseurBorne, RegionsAndCopiesKeepTheirOwnPositions)
{
    Octets const octets = {0, 1, 2, 3, 4, 5};
    CurseurBorne tout(octets.data(), octets.size());
    // The region covers the bytes 2, 3 and 4 and counts its positions from its own start.
    CurseurBorne region = tout.Region(2, 3);
    EXPECT_EQ(region.Taille(), 3u);
    EXPECT_EQ(region.LisOctet(), 2);
    // The copy starts where the region stands, after one byte. From then on the two move apart:
    // both read 3, each from its own position.
    CurseurBorne copie = region;
    EXPECT_EQ(copie.LisOctet(), 3);
    EXPECT_EQ(region.LisOctet(), 3);
    EXPECT_EQ(region.LisOctet(), 4);
    EXPECT_TRUE(region.EstALaFin());
    // Byte 5 exists in the parent range, but the region ends before it and must not reach it.
    EXPECT_THROW(region.LisOctet(), ErreurDeserialisation);
    // Reading through the region has not moved the cursor it came from.
    EXPECT_EQ(tout.DonnePosition(), 0u);
    // The stream contract: a short Donne copies what is left.
    unsigned char tampon[8] = {};
    CurseurBorne fin = tout.Region(4, 2);
    // Unlike LisOctets, which throws when bytes are missing, this call returns how many it copied:
    // 2 of the 8 asked for.
    EXPECT_EQ(fin.Donne(8, tampon), 2u);
    EXPECT_EQ(tampon[1], 5);
    // A cursor built without a range acts as an empty one: it can be asked what is left, and a
    // read throws.
    EXPECT_EQ(CurseurBorne().Restants(), 0u);
    EXPECT_THROW(CurseurBorne().LisOctet(), ErreurDeserialisation);
}

TEST(CurseurBorne, TakesTheWholeOfAStreamHeldInMemory)
{
    nbk::TamponMemoire tampon;
    nbk::Serialiseur<unsigned int>::Ecris(tampon, 0xA1B2C3D4u);
    // The stream stands in the middle of its four bytes; the cursor must still cover them all and
    // start at the first.
    tampon.Positionne(2);
    CurseurBorne curseur(tampon);
    EXPECT_EQ(curseur.Taille(), 4u);
    EXPECT_EQ(curseur.DonnePosition(), 0u);
    EXPECT_EQ(curseur.LisNombre(4), 0xA1B2C3D4u);
}

TEST(CurseurBorne, RefusesNumbersAbove32BitsWhereTheyAreAsked)
{
    nbk::TamponMemoire tampon;
    // The largest value that fits, then the smallest that does not, so that a limit off by one
    // shows on either side.
    nbk::SerialiseurVarElias::Ecris(tampon, UINT32_MAX);
    nbk::SerialiseurVarElias::Ecris(tampon, uint64_t(UINT32_MAX) + 1);
    CurseurBorne curseur(tampon);
    EXPECT_EQ(curseur.LisElias32(), UINT32_MAX);
    EXPECT_THROW(curseur.LisElias32(), ErreurDeserialisation);
}

// The keyed index with addresses of their own beside records.
TEST(CurseurBorneIndexParCle, AddressesGivenAsTheyAreBesideRecords)
{
    EcrivainIndexParCle ecrivain;
    nbk::TamponMemoire enregistrement;
    enregistrement.Mets(static_cast<unsigned char>(0x2A));
    ecrivain.Ajoute(7, enregistrement);
    // This address needs 33 bits, hence five bytes. The width is common to the whole index, so one
    // large address widens the entries of the small ones too.
    ecrivain.AjouteAdresse(3, 0x100000001ull);
    ecrivain.AjouteAdresse(9, 5);
    ecrivain.Ajoute(9, enregistrement); // a later record replaces the address
    nbk::TamponMemoire fichier;
    ecrivain.Ecris(fichier);
    // Header: 3 entries, key width 1, address width 5, 2 bytes of data.
    unsigned char const *p = fichier.PreteDonneesBrutes();
    EXPECT_EQ(p[0], 0x83);
    EXPECT_EQ(p[1], 1);
    EXPECT_EQ(p[2], 5);
    EXPECT_EQ(p[3], 0x82);
    IndexParCle index;
    // The index is read back from the written bytes, so the checks below cover the writer and the
    // reader together.
    index.LisEntete(fichier, 0);
    uint64_t adresse = 0;
    ASSERT_TRUE(index.ChercheAdresse(3, adresse));
    EXPECT_EQ(adresse, 0x100000001ull);
    ASSERT_TRUE(index.ChercheAdresse(9, adresse));
    // The record of key 7 takes offset 0 of the data and is one byte long, so the record of key 9
    // starts at 1. The address 5 given earlier for key 9 is gone.
    EXPECT_EQ(adresse, 1u);
    // Key 8 falls between two stored keys, so the search must report a miss and not settle on a
    // neighbour.
    EXPECT_FALSE(index.ChercheAdresse(8, adresse));
    nbk::TamponMemoire lu;
    ASSERT_TRUE(index.Cherche(7, lu));
    EXPECT_EQ(lu.Donne(), 0x2A);
}

} // namespace
