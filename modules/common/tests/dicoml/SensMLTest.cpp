/*
 * Checks that senses written by EcrivainSensML are read back unchanged by DonneesSensMLFichier.
 * Ecrit turns a filled writer into a buffer, FichierEssai makes it available under a path, and the
 * reader looks senses up by number. One test goes through the whole circle, one reads the prepared
 * sens.psi, and one opens each shortened copy of a small file and expects an exception.
 */
#include "modules/common/dicoml/SensML.h"

#include <gtest/gtest.h>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "modules/common/tests/dicoml/FichierEssai.h"

namespace {

// A sense filled by hand, with no file behind it. Asking it for its Huffman code throws, so a test
// that came to depend on that code would fail at once.
class SensVide : public StructureSensML {
public:
    nbk::CodeHuffmanUniChaine &DonneCode() const override { throw std::logic_error("unused"); }
};

nbk::TamponMemoire Ecrit(EcrivainSensML const &ecrivain)
{
    nbk::TamponMemoire t;
    ecrivain.Ecris(t);
    return t;
}

} // namespace

TEST(SensMLFichier, WriterToReaderRoundTrip)
{
    EcrivainSensML ecrivain;
    SensVide a;
    // The texts cover an accent, a character outside the basic plane (𝄞 takes two UTF-16 units),
    // an empty string between filled ones, and a single letter.
    a.textes = {nbk::ChaineN(u"première"), nbk::ChaineN(u"€ et 𝄞"), nbk::ChaineN(), nbk::ChaineN(u"x")};
    a.marques.Ajoute(65535);
    // 4000000000 is above 2147483647, so passing through a signed 32-bit value would change it;
    // 65535 above is likewise the largest uint16_t.
    a.traductions.Ajoute(4000000000u);
    a.nombres.Ajoute(0);
    a.indicateur = 255;
    ecrivain.Ajoute(7, a);
    SensVide sansTraduction;
    // A sense with nothing filled in must still be found, unlike number 8 below, which was never
    // added.
    ecrivain.Ajoute(4000000000u, sansTraduction);
    FichierEssai const fichier(Ecrit(ecrivain));
    DonneesSensMLFichier const donnees(fichier.Chemin());
    auto const lu = donnees.DonneSens(7);
    ASSERT_TRUE(lu);
    EXPECT_EQ(lu->textes, a.textes);
    EXPECT_EQ(lu->marques, a.marques);
    EXPECT_EQ(lu->traductions, a.traductions);
    EXPECT_EQ(lu->nombres, a.nombres);
    EXPECT_EQ(lu->indicateur, 255);
    auto const vide = donnees.DonneSens(4000000000u);
    ASSERT_TRUE(vide);
    EXPECT_EQ(vide->traductions.Taille(), 0u) << "a sense without translations";
    EXPECT_FALSE(donnees.DonneSens(8));
    // The reader was opened without a translations reader, so it has none to give.
    EXPECT_EQ(donnees.DonneDonneesTraductions(), nullptr);
}

TEST(SensMLFichier, TheToolMakesTheTestFile)
{
    DonneesSensMLFichier const donnees(UniChemin(UniChaine(DICOML_ESSAIS "/sens.psi", UniChaine::kCodageUTF8)));
    auto const banque = donnees.DonneSens(1);
    ASSERT_TRUE(banque);
    EXPECT_EQ(banque->textes[1], nbk::ChaineN(u"établissement financier"));
    EXPECT_EQ(banque->marques, (nbk::ListeC<uint16_t>{3, 7000}));
    EXPECT_EQ(banque->traductions, (nbk::ListeC<uint32_t>{100, 101}));
    auto const banc = donnees.DonneSens(2);
    ASSERT_TRUE(banc);
    EXPECT_EQ(banc->textes[3], nbk::ChaineN(u"long"));
    EXPECT_EQ(banc->nombres, (nbk::ListeC<uint32_t>{5}));
    EXPECT_EQ(banc->indicateur, 2);
    EXPECT_EQ(donnees.DonneSens(3)->indicateur, 255);
    EXPECT_FALSE(donnees.DonneSens(4));
}

TEST(SensMLFichier, TruncatedFilesAreRefusedOrRaise)
{
    EcrivainSensML ecrivain;
    SensVide a;
    a.textes = {nbk::ChaineN(u"abc"), nbk::ChaineN(u"déf"), nbk::ChaineN(), nbk::ChaineN()};
    a.traductions.Ajoute(12);
    ecrivain.Ajoute(1, a);
    ecrivain.Ajoute(2, a);
    nbk::TamponMemoire const entier = Ecrit(ecrivain);
    // n runs from 0, an empty file, to one byte short of the whole, so the complete file is never
    // tried here.
    for (uint64_t n = 0; n < entier.Taille(); ++n) {
        SCOPED_TRACE(n);
        FichierEssai const fichier(reinterpret_cast<char const *>(entier.PreteDonneesBrutes()), n);
        try {
            DonneesSensMLFichier const donnees(fichier.Chemin());
            (void)donnees.DonneSens(1);
            (void)donnees.DonneSens(2);
            // Reached only if opening and both look-ups succeed. The failure is not fatal, so the
            // remaining lengths are still tried, and the trace names the length.
            ADD_FAILURE() << "a truncated file was accepted";
        } catch (nbk::exceptions::Exception const &) {
        }
    }
}
