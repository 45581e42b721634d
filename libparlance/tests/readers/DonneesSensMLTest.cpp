/*
 * Checks StructureSensML against a record written by hand: reading it, writing it back, reading
 * two in a row, and refusing cut or damaged bytes. SensAB supplies the small Huffman code the
 * texts are packed with, and Tampon wraps the bytes for reading. The tests edit copies of
 * kSensFait by position, so a change to its layout must be carried into them.
 */
#include "libparlance/readers/DonneesSensML.h"

#include <gtest/gtest.h>

#include <vector>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "libcorekit/lexicon/CodeHuffman.h"
#include "libparlance/tests/readers/CodeEssai.h"

namespace {

class SensAB : public StructureSensML {
public:
    nbk::CodeHuffmanUniChaine &DonneCode() const override { return CodeAB(); }
};

using Octets = OctetsEssai;

// Texts "ab", "", "b", ""; marks 5 and 70000; translation 300; no second
// number; indicator 7.
Octets const kSensFait = {
    0x82, 0x40,       // "ab": 2 units, bits 0 10
    0x80,             // ""
    0x81, 0x80,       // "b": 1 unit, bits 10
    0x80,             // ""
    0x82, 0x85, 0x20, 0xD0, 0xF0, // marks 5, 70000 (three VarElias bytes)
    0x81, 0x40, 0xAC, // translation 300
    0x80,             // no second number
    0x07,             // indicator
};

nbk::TamponMemoire Tampon(Octets const &octets)
{
    return TamponEssai(octets);
}

} // namespace

TEST(StructureSensMLEnregistrement, HandMadeBytesAndWriterAgree)
{
    nbk::TamponMemoire entree = Tampon(kSensFait);
    SensAB lu;
    lu.Lis(entree);
    // The reader must consume the record exactly, since records can follow one another in a
    // buffer.
    EXPECT_TRUE(entree.EstALaFin());
    EXPECT_EQ(lu.textes[0], nbk::ChaineN(u"ab"));
    EXPECT_TRUE(lu.textes[1].EstVide());
    EXPECT_EQ(lu.textes[2], nbk::ChaineN(u"b"));
    ASSERT_EQ(lu.marques.Taille(), 2u);
    EXPECT_EQ(lu.marques[0], 5);
    EXPECT_EQ(lu.marques[1], 70000 & 0xFFFF) << "marks keep their low 16 bits";
    ASSERT_EQ(lu.traductions.Taille(), 1u);
    EXPECT_EQ(lu.traductions[0], 300u);
    EXPECT_EQ(lu.nombres.Taille(), 0u);
    EXPECT_EQ(lu.indicateur, 7);

    SensAB ecrit;
    ecrit.textes = {nbk::ChaineN(u"ab"), nbk::ChaineN(), nbk::ChaineN(u"b"), nbk::ChaineN()};
    ecrit.marques.Ajoute(5);
    // 70000 & 0xFFFF is 4464, the value the reader kept.
    ecrit.marques.Ajoute(uint16_t(70000 & 0xFFFF));
    ecrit.traductions.Ajoute(300);
    ecrit.indicateur = 7;
    nbk::TamponMemoire sortie;
    EXPECT_EQ(ecrit.Ecris(sortie), 0u);
    // The truncated mark is written as its 16-bit value.
    Octets attendu = kSensFait;
    // Positions 8 to 10 hold the three bytes of 70000. The replacement is one byte shorter: 0x50,
    // 0xF0 is 4336 + 128 = 4464.
    attendu.erase(attendu.begin() + 8, attendu.begin() + 11);
    attendu.insert(attendu.begin() + 8, {0x50, 0xF0}); // 4464 on two VarElias bytes
    ASSERT_EQ(sortie.Taille(), attendu.size());
    EXPECT_TRUE(std::equal(attendu.begin(), attendu.end(), sortie.PreteDonneesBrutes()));
}

TEST(StructureSensMLEnregistrement, ReadingTwiceDoublesTheLists)
{
    Octets deux = kSensFait;
    deux.insert(deux.end(), kSensFait.begin(), kSensFait.end());
    nbk::TamponMemoire entree = Tampon(deux);
    SensAB s;
    s.Lis(entree);
    // The second read goes on from where the first stopped, into the same structure, so the lists
    // grow from 2 marks to 4 and from 1 translation to 2.
    s.Lis(entree);
    EXPECT_EQ(s.marques.Taille(), 4u);
    EXPECT_EQ(s.traductions.Taille(), 2u);
    EXPECT_EQ(s.textes[0], nbk::ChaineN(u"ab")) << "texts are replaced, not appended";
}

TEST(StructureSensMLEnregistrement, TruncatedAndDamagedRecordsRaise)
{
    // The indicator is the last byte, so even the longest cut, 15 bytes of 16, lacks a field.
    for (size_t n = 0; n < kSensFait.size(); ++n) {
        SCOPED_TRACE(n);
        nbk::TamponMemoire entree = Tampon(Octets(kSensFait.begin(), kSensFait.begin() + long(n)));
        SensAB s;
        EXPECT_ANY_THROW({
            try {
                s.Lis(entree);
            } catch (nbk::exceptions::Exception const &) {
                throw 1;
            }
        });
    }
    Octets compteFaux = kSensFait;
    // Position 11 is the count of translations; the texts and marks before it stay readable, so
    // the refusal comes from this count.
    compteFaux[11] = 0xBF; // 63 translations in 4 bytes
    nbk::TamponMemoire entree = Tampon(compteFaux);
    SensAB s;
    EXPECT_THROW(s.Lis(entree), nbk::exceptions::ErreurDeserialisation);
    EXPECT_EQ(s.traductions.Taille(), 0u) << "nothing appended for a refused count";
}
