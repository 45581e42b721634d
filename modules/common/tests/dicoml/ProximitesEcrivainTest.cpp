/*
 * Checks that scores given to a writer for pairs of word numbers come back from the reader, in
 * whichever order the two words are named. The first test draws random pairs, writes them to a
 * buffer, wraps it in a FichierEssai and looks up each distinct pair. The second reads the
 * prepared proximites.psi and compares chosen pairs with exact scores.
 */
#include "modules/common/dicoml/EcrivainProximites.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "libcorekit/foundation/TamponMemoire.h"
#include "modules/common/tests/dicoml/FichierEssai.h"

namespace {

// Answers the reader's request for a mutex with null; both tests read from a single thread.
class Proximites : public DonneesProximites {
public:
    using DonneesProximites::DonneesProximites;
    nbk::DMutex *DonneMutex() const override { return nullptr; }
};

} // namespace

TEST(EcrivainProximitesAllerRetour, EveryPairReadsBackInEitherOrder)
{
    EcrivainProximites ecrivain(0.0, 1.0, 65535);
    // The fixed seed gives the same pairs and scores on each run, so a failure can be repeated.
    std::mt19937 alea(7);
    std::vector<std::tuple<uint32_t, uint32_t, double>> paires;
    for (int i = 0; i < 2000; ++i) {
        // Word numbers of every VarElias width the key table may need.
        uint32_t const a = alea() >> (alea() % 32);
        uint32_t const b = alea() >> (alea() % 32);
        // The score is k / 65535 with k from 0 to 65535, so both ends of the 0 to 1 range given to
        // the writer can be drawn.
        double const score = (alea() % 65536) / 65535.0;
        ecrivain.Ajoute(a, b, score);
        paires.emplace_back(a, b, score);
    }
    nbk::TamponMemoire tampon;
    ecrivain.Ecris(tampon);
    FichierEssai const fichier(tampon);
    Proximites const donnees(fichier.Chemin());
    SerialiseurProximite const &s = donnees.Serialiseur();
    // The last score given for a pair wins: replay them into a map first.
    std::map<std::pair<uint32_t, uint32_t>, double> derniers;
    for (auto const &[a, b, score] : paires)
        derniers[{std::min(a, b), std::max(a, b)}] = score;
    for (auto const &[paire, score] : derniers) {
        // The map holds the smaller word first and the look-up names the larger first, while
        // Ajoute saw them in random order.
        auto const lu = donnees.DonneProximiteEntreMots(paire.second, paire.first);
        ASSERT_TRUE(lu) << paire.first << " " << paire.second;
        // Stored scores are quantized, so the expected one takes the same two steps and can be
        // compared without a tolerance.
        EXPECT_EQ(*lu, s.Dequantize(s.Quantize(score)));
    }
    EXPECT_EQ(ecrivain.NbPaires(), derniers.size());
}

TEST(EcrivainProximitesAllerRetour, TheToolMakesTheTestFile)
{
    Proximites const donnees(UniChemin(UniChaine(DICOML_ESSAIS "/proximites.psi", UniChaine::kCodageUTF8)));
    struct Cas {
        char const *nom;
        uint32_t a, b;
        std::optional<double> attendu;
    } const cas[] = {
        {"last score of a pair given twice", 10, 20, 49151.0 / 65535.0},
        {"max is stored as niveaux", 30, 10, 1.0},
        {"smaller word first", 7, 10, 16383.0 / 65535.0},
        {"min", 40, 30, 0.0},
        {"word with itself", 40, 40, 8191.0 / 65535.0},
        {"largest word number", 5, 4294967295u, 58981.0 / 65535.0},
        {"absent pair", 20, 30, std::nullopt},
        {"absent key", 1, 2, std::nullopt},
    };
    for (auto const &c : cas) {
        SCOPED_TRACE(c.nom);
        // Optionals are compared whole, so an absent pair (nullopt) stays distinct from a stored
        // score of 0.0.
        EXPECT_EQ(donnees.DonneProximiteEntreMots(c.a, c.b), c.attendu);
    }
}
