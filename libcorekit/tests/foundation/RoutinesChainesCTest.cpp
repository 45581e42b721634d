/*
 * Checks the C-style string routines, the byte map with its stored form, and the checksum and
 * integer helpers against fixed values. The number readers stop at the first character they cannot
 * use. Tokenising and character removal change the text in place, so their tests work on local
 * arrays. The map tests write an Associations through Serialiseur into a TamponMemoire, then
 * reposition it before reading back. The checksum tests pass each result into the next call and
 * compare the chain with one pass over the whole content.
 */
#include "libcorekit/foundation/Associations.h"
#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/RoutinesChainesC.h"
#include "libcorekit/foundation/SommeControle.h"
#include "libcorekit/foundation/TamponMemoire.h"

#include <climits>
#include <cstring>
#include <sstream>
#include <string>

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct CasAtoi {
    // Becomes the last part of the test's name in gtest, which accepts only letters, digits and
    // underscores there and needs each name to be different.
    char const *nom;
    char const *texte;
    int64_t attendu;
};

// Only a leading '-' counts as a sign: "+5" and " 7" stop at their first character and give 0, the
// same result as an empty text. Past 32 bits the value wraps: 4294967297 is 2^32 + 1, which leaves
// 1.
CasAtoi const kCasAtoi[] = {
    {"positif", "123", 123},
    {"negatifPuisLettres", "-12ab", -12},
    {"plus", "+5", 0},
    {"blancEnTete", " 7", 0},
    {"vide", "", 0},
    {"moinsSeul", "-", 0},
    {"minimum", "-2147483648", INT32_MIN},
    {"debordeEtBoucle", "4294967297", 1},
};

class Atoi : public ::testing::TestWithParam<CasAtoi> {};

TEST_P(Atoi, ReadsDecimal)
{
    EXPECT_EQ(mon_atoi(GetParam().texte), static_cast<int32_t>(GetParam().attendu));
}

INSTANTIATE_TEST_SUITE_P(Cas, Atoi, ::testing::ValuesIn(kCasAtoi), [](auto const &i) { return std::string(i.param.nom); });

TEST(RoutinesChainesC, OtherReaders)
{
    EXPECT_EQ(mon_atoi_ent8("-9223372036854775808"), INT64_MIN);
    EXPECT_EQ(mon_atoi_ent8("12x"), 12);
    EXPECT_EQ(mon_atoi_ent4ss("-3"), 0u);
    EXPECT_EQ(mon_atoi_ent4ss("4294967295"), 4294967295u);
    EXPECT_EQ(mon_atoi_ent8ss("18446744073709551615"), UINT64_MAX);
    // 1 * 16 + 15 = 31, and 'z' ends the number. A lower-case 'f' ends it too, so "1f" gives just
    // 1.
    EXPECT_EQ(mon_atoi_ent4ss_hexa("1Fz"), 31u);
    EXPECT_EQ(mon_atoi_ent4ss_hexa("1f"), 1u);
    EXPECT_EQ(mon_atoi_ent8ss_hexa("FFFFFFFFFFFFFFFF"), UINT64_MAX);
}

TEST(RoutinesChainesC, WritersReturnTheTerminator)
{
    char tampon[24];
    char *fin = mon_itoa(tampon, 0);
    EXPECT_STREQ(tampon, "0");
    // The returned pointer designates the terminator, so a caller can append there or get the
    // length by subtraction: 11 for INT32_MIN, a sign and ten digits.
    EXPECT_EQ(fin, tampon + 1);
    fin = mon_itoa(tampon, INT32_MIN);
    EXPECT_STREQ(tampon, "-2147483648");
    EXPECT_EQ(fin, tampon + 11);
    mon_itoa_ent8(tampon, INT64_MIN);
    EXPECT_STREQ(tampon, "-9223372036854775808");
    mon_itoa_ent4ss(tampon, UINT32_MAX);
    EXPECT_STREQ(tampon, "4294967295");
    fin = mon_itoa_ent8ss(tampon, UINT64_MAX);
    EXPECT_STREQ(tampon, "18446744073709551615");
    EXPECT_EQ(fin, tampon + 20);
    char large[40];
    // Returns the start of the text, unlike mon_itoa. Its hexadecimal digits are lower case, which
    // mon_atoi_ent4ss_hexa does not read.
    EXPECT_STREQ(LongAChaine(255, large, 16), "ff");
    EXPECT_STREQ(LongAChaine(-42, large, 10), "-42");
    EXPECT_STREQ(LongAChaine(5, large, 2), "101");
}

TEST(RoutinesChainesC, NumbersWithFractionsIgnoreTheLocale)
{
    EXPECT_DOUBLE_EQ(mon_strtod("2.5e3"), 2500.0);
    EXPECT_FLOAT_EQ(mon_strtof("0.25"), 0.25f);
}

TEST(RoutinesChainesC, StrchrStopsAtTheTerminator)
{
    char const *texte = "abcabc";
    EXPECT_EQ(mon_strchr(texte, 'c'), texte + 2);
    EXPECT_EQ(mon_strchr(texte, 'z'), nullptr);
    // std::strchr would return the address of the terminator here; mon_strchr gives null, so it
    // cannot serve to find the end of a text.
    EXPECT_EQ(mon_strchr(texte, '\0'), nullptr);
}

TEST(RoutinesChainesC, TokenisingKeepsEmptyTokensAndStopsWhenTheSlotsAreFull)
{
    char texte[] = "a,,b";
    char *jetons[5] = {};
    int nb = -1;
    mon_jetonise(texte, ",", jetons, 5, nb);
    EXPECT_EQ(nb, 3);
    EXPECT_STREQ(jetons[0], "a");
    EXPECT_STREQ(jetons[1], "");
    EXPECT_STREQ(jetons[2], "b");
    EXPECT_EQ(jetons[3], nullptr);

    char texte2[] = "x;y z;w";
    char *deux[2] = {};
    // Each character of "; " separates by itself: 'x' ends at ';' and 'y' at the space. With both
    // slots filled, cutting ends just after "y".
    mon_jetonise(texte2, "; ", deux, 2, nb);
    EXPECT_EQ(nb, 2);
    EXPECT_STREQ(deux[0], "x");
    EXPECT_STREQ(deux[1], "y");
    EXPECT_STREQ(texte2 + 4, "z;w") << "the rest stays uncut once the slots are full";
}

TEST(RoutinesChainesC, NextTokenMovesPastTheSeparatorButStopsOnTheEnd)
{
    char const *curseur = "ab,cd;ef";
    char jeton[16];
    EXPECT_TRUE(DonneProchainJeton(curseur, ',', ';', jeton));
    EXPECT_STREQ(jeton, "ab");
    EXPECT_TRUE(DonneProchainJeton(curseur, ',', ';', jeton));
    EXPECT_STREQ(jeton, "cd");
    // The two separators behave differently: ',' is stepped over, while ';' ends the list and the
    // cursor stays on it. The next call therefore finds an empty token and returns false.
    EXPECT_EQ(*curseur, ';');
    EXPECT_FALSE(DonneProchainJeton(curseur, ',', ';', jeton));
    EXPECT_STREQ(jeton, "");
}

TEST(RoutinesChainesC, Comparisons)
{
    EXPECT_TRUE(EgalChCh_nul("abc", "abc"));
    EXPECT_FALSE(EgalChCh_nul("abc", "abcd"));
    // Two null pointers are equal, but null and a non-null empty text are not, even with both
    // lengths 0.
    EXPECT_TRUE(EgalChLgChLg(nullptr, 0, nullptr, 0));
    EXPECT_FALSE(EgalChLgChLg(nullptr, 0, "", 0));
    EXPECT_FALSE(EgalChLgChLg("ab", 2, "abc", 3));
    EXPECT_TRUE(EgalChLgChLg("abX", 2, "abY", 2));
    EXPECT_TRUE(EgalUniChUniChLg(u"abc", u"abd", 2));
    EXPECT_FALSE(EgalUniChUniChLg(u"abc", u"abd", 3));
    EXPECT_TRUE(EgalUniChUniChLg(u"a", u"b", 0));
    EXPECT_TRUE(ChaineEstVide(nbk::ChaineN()));
    EXPECT_TRUE(ChaineEstNonVide(nbk::ChaineN(std::string("x"), nbk::ChaineN::kCodageUTF8)));
}

TEST(RoutinesChainesC, CharacterRemoval)
{
    char texte[] = "xaxbx-";
    uint64_t longueur = 5;
    EnleveCarDeChaine('x', true, texte, longueur);
    EXPECT_EQ(longueur, 2u);
    EXPECT_STREQ(texte, "ab");

    char gauche[] = "xxab";
    longueur = 4;
    EnleveCarAGaucheDeChaine('x', true, gauche, longueur);
    EXPECT_EQ(longueur, 2u);
    EXPECT_STREQ(gauche, "ab");

    char sansTerminer[] = "xaxb";
    longueur = 4;
    EnleveCarDeChaine('x', false, sansTerminer, longueur);
    EXPECT_EQ(longueur, 2u);
    // Kept characters slide to the front and the tail stays as it was: 'a' and 'b' take places 0
    // and 1, and "xb" remains from the old text. Without a terminator, longueur alone tells where
    // the result ends.
    EXPECT_EQ(std::string(sansTerminer, 4), "abxb");
}

// ---- Byte maps ----

TEST(Associations, GrowsToTheKeyAndPrints)
{
    nbk::Associations a;
    // 255 stands for "no association", so Donne returns it for a key beyond the map, and asking
    // does not enlarge the map.
    EXPECT_EQ(a.Donne(7), 255);
    EXPECT_FALSE(a.Possede(0));
    a.Associe(3, 7);
    EXPECT_EQ(a.Taille(), 4);
    EXPECT_FALSE(a.Possede(0));
    EXPECT_TRUE(a.Possede(3));
    EXPECT_EQ(a.Donne(3), 7);
    EXPECT_EQ(a.Donne(200), 255);
    a.Associe(255, 1);
    EXPECT_EQ(a.Taille(), 4) << "key 255 lies outside the map";

    nbk::Associations b;
    b.Associe(0, 5);
    b.Associe(2, 7);
    std::ostringstream texte;
    texte << b;
    EXPECT_EQ(texte.str(), "Associations([0,5],Vide,[2,7])");

    nbk::Associations copie(b);
    b.Associe(1, 9);
    EXPECT_EQ(copie.Donne(1), 255);
    copie = b;
    EXPECT_EQ(copie.Donne(1), 9);
    EXPECT_EQ(copie, b);
}

TEST(Associations, ByteFormRoundTripAndDamagedInput)
{
    nbk::Associations a;
    a.Associe(0, 5);
    a.Associe(2, 7);
    nbk::TamponMemoire tampon(256);
    tampon.Mets('z');
    EXPECT_EQ(nbk::Serialiseur<nbk::Associations>::Ecris(tampon, a), 1u);
    // One plain count byte, then one byte per key from 0 upwards: 3 slots, 5, 0xFF for the empty
    // key 1, and 7.
    EXPECT_EQ(tampon.ConvertisEnString(), std::string("z\x03\x05\xFF\x07", 5));

    tampon.Positionne(1);
    nbk::Associations lue;
    // Reading must replace the old content as a whole: if key 9 survived, the map would hold ten
    // slots instead of three.
    lue.Associe(9, 9);
    nbk::Serialiseur<nbk::Associations>::Lis(tampon, &lue);
    EXPECT_EQ(lue, a);

    // Truncated: the count promises three slots, two follow.
    nbk::TamponMemoire court(256);
    court.Mets(reinterpret_cast<unsigned char const *>("\x03\x05\xFF"), 3);
    court.Positionne(0);
    nbk::Associations intacte(a);
    EXPECT_THROW(nbk::Serialiseur<nbk::Associations>::Lis(court, &intacte), nbk::exceptions::ErreurDeserialisation);
    EXPECT_EQ(intacte, a);
    nbk::TamponMemoire vide(256);
    EXPECT_THROW(nbk::Serialiseur<nbk::Associations>::Lis(vide, &intacte), nbk::exceptions::ErreurDeserialisation);
}

// ---- Checksums and integer routines ----

TEST(SommeControle, Crc32OfBuffersChains)
{
    unsigned char const *texte = reinterpret_cast<unsigned char const *>("123456789");
    EXPECT_EQ(nbk::crc32(0, texte, 9), 0xCBF43926u);
    EXPECT_EQ(nbk::crc32(nbk::crc32(0, texte, 4), texte + 4, 5), 0xCBF43926u);
    EXPECT_EQ(nbk::crc32(0, nullptr, 3), 0u);
    EXPECT_EQ(nbk::crc32(0, texte, 0), 0u);
}

TEST(SommeControle, SegmentsOfAFileChainToTheWholeFile)
{
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    QString const chemin = dossier.filePath("donnees.bin");
    std::string contenu;
    for (int i = 0; i < 10000; ++i)
        contenu += static_cast<char>((i * 7919) & 0xFF);
    {
        // The inner block closes the file, and so flushes it, before the checksum opens it by its
        // path.
        QFile f(chemin);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(contenu.data(), static_cast<qint64>(contenu.size()));
    }
    UniChaine const u(chemin);
    uint32_t const entier = nbk::crc32(0, u);
    EXPECT_EQ(entier, nbk::crc32(0, reinterpret_cast<unsigned char const *>(contenu.data()), 10000));

    uint32_t courant = 0;
    bool fin = false;
    uint64_t debut = 0;
    int segments = 0;
    while (!fin) {
        // The call that reaches the end sets fin: starts 0, 3000, 6000 and 9000 make four
        // segments, the last with only 1000 bytes.
        courant = nbk::crc32(courant, debut, 3000, fin, u);
        debut += 3000;
        ++segments;
    }
    EXPECT_EQ(segments, 4);
    EXPECT_EQ(courant, entier);

    // Exactly up to the end sets the flag; past the end changes nothing.
    fin = false;
    nbk::crc32(0, 9000, 1000, fin, u);
    EXPECT_TRUE(fin);
    fin = false;
    EXPECT_EQ(nbk::crc32(1234, 20000, 10, fin, u), 1234u);
    EXPECT_TRUE(fin);

    fin = false;
    // A missing file gives 0 rather than the starting value 77, and sets fin so that a segment
    // loop ends.
    EXPECT_EQ(nbk::crc32(77, 0, 10, fin, UniChaine(dossier.filePath("absent"))), 0u);
    EXPECT_TRUE(fin);
    EXPECT_EQ(nbk::crc32(77, UniChaine(dossier.filePath("absent"))), 0u);
    QString const vide = dossier.filePath("vide");
    QFile(vide).open(QIODevice::WriteOnly);
    EXPECT_EQ(nbk::crc32(77, UniChaine(vide)), 0u);
}

TEST(SommeControle, IntegerRoutines)
{
    EXPECT_EQ(nbk::PlafondModulo(10, 4), 12);
    EXPECT_EQ(nbk::PlafondModulo(12, 4), 12);
    EXPECT_EQ(nbk::PlafondModulo(-3, 4), 4);
    EXPECT_EQ(nbk::PlafondModulo(int64_t(5000000001), int64_t(1000000000)), int64_t(6000000000));
    EXPECT_EQ(nbk::Puissance(2, 10), 1024);
    EXPECT_EQ(nbk::Puissance(5, 0), 1);
    EXPECT_EQ(nbk::Puissance(5, -1), 1);
    EXPECT_EQ(nbk::Puissance(-3, 3), -27);
    EXPECT_EQ(nbk::Puissance(2, 64), 0) << "wraps around";
    // 3^39 is the largest power of 3 that fits in a signed 64-bit integer, so this result is
    // exact, without wrapping.
    EXPECT_EQ(nbk::Puissance(3, 39), INT64_C(4052555153018976267));
}

} // namespace
