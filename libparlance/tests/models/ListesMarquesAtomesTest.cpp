// The stored marks and atom lists: hand-made bytes, round trips, damaged counts.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "libparlance/models/ListesMarquesAtomes.h"

namespace {

using nbk::exceptions::ErreurDeserialisation;

// Writing moves the position past the last byte, so the buffer is rewound before it is handed over
// for reading.
nbk::TamponMemoire Tampon(std::vector<uint8_t> const &octets)
{
    nbk::TamponMemoire t;
    t.Mets(octets.data(), octets.size());
    t.PositionneAuDebut();
    return t;
}

TEST(ListesMarquesAtomes, HandMadeBytesAppendToTheList)
{
    // 3 marks: 5 (one byte 0x85), 0x1FFFF kept to 16 bits (0x1FFFF - 0x4080 =
    // 0x1BF7F on three bytes 0x21 0xBF 0x7F), 200 (200 - 128 = 72 on two bytes
    // 0x40 0x48).
    nbk::TamponMemoire t = Tampon({0x83, 0x85, 0x21, 0xBF, 0x7F, 0x40, 0x48});
    nbk::ListeC<uint16_t> marques{9};
    LisListeMarques(t, marques);
    EXPECT_EQ(marques, (nbk::ListeC<uint16_t>{9, 5, 0xFFFF, 200}));
    EXPECT_TRUE(t.EstALaFin());
}

TEST(ListesMarquesAtomes, RoundTripAndDamage)
{
    // One value for each length seen above: 1 fits one byte, 300 - 128 = 172 takes two, and 65535
    // - 0x4080 = 0xBF7F takes three.
    nbk::ListeC<uint16_t> const marques{1, 300, 65535};
    nbk::TamponMemoire t;
    EXPECT_EQ(EcrisListeMarques(t, marques), 0u);
    t.PositionneAuDebut();
    nbk::ListeC<uint16_t> lues;
    LisListeMarques(t, lues);
    EXPECT_EQ(lues, marques);

    // The same bytes are read again as 32-bit atoms: both lists share one stored layout.
    t.PositionneAuDebut();
    nbk::ListeC<uint32_t> atomes;
    LisListeNosAtomes(t, atomes);
    EXPECT_EQ(atomes, (nbk::ListeC<uint32_t>{1, 300, 65535}));

    struct Cas {
        char const *nom;
        // In turn: no count at all; a count of 5 with two values behind it; a two-byte value
        // missing its second byte; an eight-byte count far beyond the single value that follows; a
        // first byte with no bit set to give a length.
        std::vector<uint8_t> octets;
    } const kCas[] = {
        {"vide", {}},
        {"compteTropGrand", {0x85, 0x81, 0x82}},
        {"valeurTronquee", {0x81, 0x40}},
        {"compteGeant", {0x01, 0xFF, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x81}},
        {"zeroEnTete", {0x00}},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        nbk::TamponMemoire d = Tampon(c.octets);
        nbk::ListeC<uint16_t> m;
        EXPECT_THROW(LisListeMarques(d, m), ErreurDeserialisation);
        // The failed read may have moved the position, so the second reader is put back on the
        // same damage.
        d.PositionneAuDebut();
        nbk::ListeC<uint32_t> a;
        EXPECT_THROW(LisListeNosAtomes(d, a), ErreurDeserialisation);
    }
}

} // namespace
