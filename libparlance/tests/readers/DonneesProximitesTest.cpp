/*
 * Checks how scores are quantised, how a word's list of pairs is laid out in bytes, and how
 * DonneesProximites answers from a file on disk. FichierFait builds one small image,
 * FichierTemporaire puts it on disk and Proximites opens it, with or without a mutex. The
 * truncation and damage tests cut or alter that same image, so their byte positions depend on its
 * layout. A bad file may raise while it is opened or at the look-up; both are accepted.
 */
#include "libparlance/readers/DonneesProximites.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <limits>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/Fil.h"
#include "libcorekit/foundation/TamponMemoire.h"

namespace {

using Octets = std::vector<unsigned char>;

class FichierTemporaire {
public:
    explicit FichierTemporaire(Octets const &octets)
    {
        static std::atomic<int> compteur{0};
        // The process id and the shared atomic counter keep names apart between test processes
        // running together and between files of one run.
        chemin = std::filesystem::temp_directory_path() /
                 ("proximites_" + std::to_string(::getpid()) + "_" + std::to_string(compteur++) + ".psi");
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before a reader can open the path.
        std::ofstream(chemin, std::ios::binary).write(reinterpret_cast<char const *>(octets.data()),
                                                      static_cast<std::streamsize>(octets.size()));
    }
    ~FichierTemporaire() { std::filesystem::remove(chemin); }
    UniChemin Chemin() const { return UniChemin(UniChaine(chemin.string().c_str(), UniChaine::kCodageUTF8)); }

private:
    std::filesystem::path chemin;
};

class Proximites : public DonneesProximites {
public:
    explicit Proximites(UniChemin const &chemin, bool avecVerrou = false)
        : DonneesProximites(chemin), avecVerrou(avecVerrou)
    {
    }
    // The base constructor runs before avecVerrou and mutex are initialised, so this override
    // takes effect only after it. The mutex is mutable because a const reader must hand out a
    // pointer that can be locked.
    nbk::DMutex *DonneMutex() const override { return avecVerrou ? &mutex : nullptr; }

private:
    bool avecVerrou;
    mutable nbk::DMutex mutex;
};

// min 0, max 1, 65535 steps; word 10 lists (20, 32767) then (20, 0), word 30
// lists (40, 65535). Written byte by byte, so that the writer cannot share a
// mistake with the reader.
Octets FichierFait()
{
    // Multi-byte numbers are little-endian: 0xFF, 0x7F is 32767. Numbers below 128 carry the tag
    // 0x80, so 0x94 is 20 and 0xA8 is 40. Counting from 0, the steps start at 16, the entry count
    // is at 20, the index starts at 24 and the data area at 28; moving anything here means
    // updating the positions in DamagedFilesRaiseInsteadOfReadingPast.
    return {
        0, 0, 0, 0, 0, 0, 0, 0,          // min 0.0
        0, 0, 0, 0, 0, 0, 0xF0, 0x3F,    // max 1.0
        0xFF, 0xFF, 0, 0,                // niveaux 65535
        0x82, 1, 1, 0x8B,                // 2 entries, key and address on 1 byte, 11 bytes of data
        10, 0, 30, 7,                    // key 10 at 0, key 30 at 7
        0x82, 0x94, 0xFF, 0x7F, 0x94, 0, 0, // word 10: 2 pairs
        0x81, 0xA8, 0xFF, 0xFF,          // word 30: 1 pair
    };
}

} // namespace

TEST(SerialiseurProximiteQuantisation, ScoresRoundAndClamp)
{
    SerialiseurProximite const s(0.0, 1.0, 65535);
    // 0.5 * 65535 is 32767.5 and gives 32767, so the value read back lies slightly below 0.5.
    EXPECT_EQ(s.Quantize(0.5), 32767);
    EXPECT_DOUBLE_EQ(s.Dequantize(32767), 32767.0 / 65535.0);
    EXPECT_EQ(s.Quantize(1.0), 65535);
    EXPECT_EQ(s.Quantize(0.0), 0);
    // Out of range: clamped, never wrapped round 16 bits.
    EXPECT_EQ(s.Quantize(1.5), 65535);
    EXPECT_EQ(s.Quantize(-0.25), 0);
    // Plain range comparisons with NaN are all false, and converting NaN to an integer is
    // undefined in C++, so it needs its own expectation.
    EXPECT_EQ(s.Quantize(std::numeric_limits<double>::quiet_NaN()), 0);

    // One step is 4 / 100 = 0.04, so 25 steps up from -2 give -1.
    SerialiseurProximite const decale(-2.0, 2.0, 100);
    EXPECT_EQ(decale.Quantize(2.0), 100);
    EXPECT_EQ(decale.Quantize(0.0), 50);
    EXPECT_DOUBLE_EQ(decale.Dequantize(25), -1.0);
}

TEST(SerialiseurProximiteQuantisation, RefusesUnusableSteps)
{
    // A NaN bound makes max <= min false, so a constructor testing only that would let the last
    // case through.
    struct Cas {
        char const *nom;
        double min, max;
        int32_t niveaux;
    } const cas[] = {
        {"zero steps", 0, 1, 0},
        {"negative steps", 0, 1, -5},
        {"beyond 16 bits", 0, 1, 65536},
        {"max equal to min", 1, 1, 10},
        {"max below min", 1, 0, 10},
        {"not a number", std::numeric_limits<double>::quiet_NaN(), 1, 10},
    };
    for (auto const &c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_THROW(SerialiseurProximite(c.min, c.max, c.niveaux), nbk::exceptions::OperationInvalide);
    }
    // Both ends of the accepted range, 1 and 65535, are themselves valid.
    EXPECT_NO_THROW(SerialiseurProximite(0, 1, 1));
    EXPECT_NO_THROW(SerialiseurProximite(0, 1, 65535));
}

TEST(SerialiseurProximiteListe, WritesAndReadsTheListFormat)
{
    SerialiseurProximite const s(0.0, 1.0, 4);
    StructureProximite structure;
    // With 4 steps both scores are exact multiples of 0.25, so they come back unchanged. The list
    // keeps its order: 300 stays before 2.
    structure.paires = {{300, 0.5}, {2, 1.0}};
    nbk::TamponMemoire tampon;
    EXPECT_EQ(s.Ecris(tampon, structure), 0u);
    // Count 2; word 300 on two VarElias bytes (300 - 128 = 172 = 0x00AC, tagged 0x40);
    // score 2; word 2; score 4.
    Octets const attendu{0x82, 0x40, 0xAC, 2, 0, 0x82, 4, 0};
    ASSERT_EQ(tampon.Taille(), attendu.size());
    EXPECT_TRUE(std::equal(attendu.begin(), attendu.end(), tampon.PreteDonneesBrutes()));

    // Writing leaves the position after the last byte; without this the read would start there.
    tampon.PositionneAuDebut();
    StructureProximite lue;
    s.Lis(tampon, lue);
    ASSERT_EQ(lue.paires.size(), 2u);
    EXPECT_EQ(lue.paires[0], std::make_pair(300u, 0.5));
    EXPECT_EQ(lue.paires[1], std::make_pair(2u, 1.0));

    // A count larger than the bytes could hold is refused before anything is
    // reserved.
    unsigned char compteFaux[] = {0xBF, 0x81, 0, 0};
    // 0xBF announces 63 pairs, while the three bytes that follow have room for a single one: a
    // one-byte word and a two-byte score.
    nbk::TamponMemoire faux(reinterpret_cast<char *>(compteFaux), sizeof compteFaux, false);
    StructureProximite rien;
    EXPECT_THROW(s.Lis(faux, rien), nbk::exceptions::ErreurDeserialisation);
}

TEST(DonneesProximitesLecture, HandMadeFile)
{
    // Declared before the reader, so the file is removed only after the reader is destroyed.
    FichierTemporaire const fichier(FichierFait());
    for (bool verrou : {false, true}) {
        Proximites const donnees(fichier.Chemin(), verrou);
        EXPECT_EQ(donnees.DonneProximiteEntreMots(10, 20), 32767.0 / 65535.0);
        // Only 10 and 30 are keys in the file, so the pair must be found whichever word comes
        // first.
        EXPECT_EQ(donnees.DonneProximiteEntreMots(20, 10), 32767.0 / 65535.0) << "the same look-up";
        EXPECT_EQ(donnees.DonneProximiteEntreMots(40, 30), 1.0);
        EXPECT_FALSE(donnees.DonneProximiteEntreMots(10, 30)) << "the other word is not in the list";
        EXPECT_FALSE(donnees.DonneProximiteEntreMots(5, 6)) << "no such key";
        EXPECT_FALSE(donnees.DonneProximiteEntreMots(0, 0));
        // These words do not fit the one-byte keys of the file; cut to a byte they would be 255.
        EXPECT_FALSE(donnees.DonneProximiteEntreMots(UINT32_MAX, UINT32_MAX));
    }
}

TEST(DonneesProximitesLecture, ThreadsLookUpAtOnce)
{
    FichierTemporaire const fichier(FichierFait());
    Proximites const donnees(fichier.Chemin(), true);
    // The threads only count; the expectation is checked once, after the joins. An empty answer
    // for (30, 40) counts as an error, as does any answer for (1, 2).
    std::atomic<int> erreurs{0};
    std::vector<std::thread> fils;
    for (int f = 0; f < 4; ++f)
        fils.emplace_back([&] {
            for (int i = 0; i < 500; ++i)
                if (donnees.DonneProximiteEntreMots(30, 40) != 1.0 || donnees.DonneProximiteEntreMots(1, 2))
                    ++erreurs;
        });
    for (auto &fil : fils)
        fil.join();
    EXPECT_EQ(erreurs, 0);
}

TEST(DonneesProximitesLecture, TruncatedFilesAreRefused)
{
    Octets const entier = FichierFait();
    // The longest cut keeps 38 of the 39 bytes and loses only half of the last score.
    for (size_t n = 0; n < entier.size(); ++n) {
        SCOPED_TRACE(n);
        FichierTemporaire const fichier(Octets(entier.begin(), entier.begin() + long(n)));
        try {
            Proximites const donnees(fichier.Chemin());
            // What opens must still answer without reading past the file.
            (void)donnees.DonneProximiteEntreMots(10, 20);
            (void)donnees.DonneProximiteEntreMots(30, 40);
            // Reached only if opening and both look-ups raised nothing. An exception of another
            // type is not caught here and fails the test too.
            ADD_FAILURE() << "a truncated file was accepted";
        } catch (nbk::exceptions::Exception const &) {
        }
    }
}

TEST(DonneesProximitesLecture, DamagedFilesRaiseInsteadOfReadingPast)
{
    struct Cas {
        // Each case changes one byte. For example 1 at position 18 makes the steps 0x0001FFFF, and
        // 0xBF at 15 turns max into -1.0. With 0x40 at 36 the word takes two bytes, which leaves
        // one byte for a two-byte score.
        char const *nom;
        size_t position;
        unsigned char octet;
    } const cas[] = {
        {"negative steps", 19, 0x80},
        {"steps beyond 16 bits", 18, 1},
        {"max below min", 15, 0xBF},
        {"key width 0", 21, 0},
        {"address width 9", 22, 9},
        {"entry count past the file", 20, 0xBF},
        {"address past the data area", 27, 200},
        {"list count past its area", 35, 0xBF},
        {"list word cut by the end", 36, 0x40},
    };
    for (auto const &c : cas) {
        SCOPED_TRACE(c.nom);
        Octets octets = FichierFait();
        octets[c.position] = c.octet;
        FichierTemporaire const fichier(octets);
        EXPECT_ANY_THROW({
            try {
                // The look-up uses word 30 because the last three cases damage its address or its
                // list; a look-up of word 10 need not touch them.
                Proximites const donnees(fichier.Chemin());
                (void)donnees.DonneProximiteEntreMots(30, 40);
            } catch (nbk::exceptions::Exception const &) {
                throw 1;
            }
        });
    }
}

TEST(DonneesProximitesLecture, MissingFileFailsToOpen)
{
    EXPECT_THROW(Proximites(UniChemin(UniChaine(u"/nonexistent/proximites.psi"))), nbk::exceptions::OuvertureEchouee);
}
