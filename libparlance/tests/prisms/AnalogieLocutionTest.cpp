/*
 * Pins down the stored bytes, the ordering and the display rules of the two analogy records.
 * Values are written to a memory buffer and compared with bytes worked out by hand, and those
 * bytes are read back through a stream into a second record. Damaged input must throw and leave
 * the target record unchanged. The remaining tests need no stream: they compare records with each
 * other, ask whether a record is shown under given preferences, and classify relation codes.
 */
#include "libparlance/prisms/AnalogieLocution.h"

#include <gtest/gtest.h>

#include <vector>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "libparlance/tests/fixture/ContextePersoFixture.h"
#include "libparlance/tests/types/FluxOctets.h"

namespace {

using indexdefloc::AnalogieMot;
using indexdefloc::InfoLocutionAnalogie;

// Leaves the reserved field at its default, so tests that need a value there set it themselves.
AnalogieMot Analogie(uint32_t noMot, uint8_t type, uint8_t position, uint8_t indicateurs, uint16_t noSecondaire)
{
    AnalogieMot a;
    a.noMot = noMot;
    a.typeRelation = type;
    a.position = position;
    a.indicateurs = indicateurs;
    a.noSecondaire = noSecondaire;
    return a;
}

// Works for both record types, since it needs only an Ecris that takes the buffer and returns the
// position where the record starts. The buffer is new on each call, so that position is 0 here.
template <typename T>
std::vector<unsigned char> Ecrit(T const &valeur, uint64_t *debut = nullptr)
{
    nbk::TamponMemoire tampon;
    uint64_t const d = valeur.Ecris(tampon);
    if (debut != nullptr)
        *debut = d;
    return test::Octets(tampon);
}

// Elias forms: one byte "1" + 7 bits below 128, two bytes "01" + 14 bits of
// v - 128 up to 16,511, three bytes "001" + 21 bits of v - 16,512.
TEST(AnalogieMot, StoredFormAgainstHandMadeBytes)
{
    struct Cas {
        char const *nom;
        AnalogieMot analogie;
        // Field order is word number, relation, position, indicators, secondary number. The first
        // and last are Elias numbers, the three between are plain bytes. For 300 the stored value
        // is 300 - 128 = 172, so the bytes are 0x40 0xAC; for 65,535 it is 49,023, or 0xBF7F,
        // after the 0x20 prefix.
        std::vector<unsigned char> octets;
    } const kCas[] = {
        {"zero", AnalogieMot(), {0x80, 0x00, 0x00, 0x00, 0x80}},
        {"petits", Analogie(5, 3, 2, 8, 1), {0x85, 0x03, 0x02, 0x08, 0x81}},
        {"deux octets", Analogie(300, 255, 7, 0x0C, 128), {0x40, 0xAC, 0xFF, 0x07, 0x0C, 0x40, 0x00}},
        {"trois octets", Analogie(16512, 1, 0, 0, 65535), {0x20, 0x00, 0x00, 0x01, 0x00, 0x00, 0x20, 0xBF, 0x7F}},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        // Starts at a value other than 0, so that the check below proves the position was really
        // returned.
        uint64_t debut = 99;
        EXPECT_EQ(Ecrit(c.analogie, &debut), c.octets);
        EXPECT_EQ(debut, 0u);
        test::FluxLecture flux(c.octets);
        AnalogieMot lu;
        lu.Lis(*flux);
        EXPECT_EQ(lu.noMot, c.analogie.noMot);
        EXPECT_EQ(lu.typeRelation, c.analogie.typeRelation);
        EXPECT_EQ(lu.position, c.analogie.position);
        EXPECT_EQ(lu.indicateurs, c.analogie.indicateurs);
        EXPECT_EQ(lu.noSecondaire, c.analogie.noSecondaire);
        // Reading must use up exactly the bytes of one record, otherwise a record stored right
        // after it would be read from the wrong place.
        EXPECT_TRUE((*flux).EstALaFin());
    }
}

// The reserved field is not stored: a record that carries one writes the same
// bytes, and reading does not touch the reader's own.
TEST(AnalogieMot, ReservedFieldNeitherWrittenNorRead)
{
    AnalogieMot a = Analogie(5, 3, 2, 8, 1);
    AnalogieMot avecReserve = a;
    avecReserve.reserve = 0xDEADBEEF;
    EXPECT_EQ(Ecrit(avecReserve), Ecrit(a));
    test::FluxLecture flux(Ecrit(a));
    AnalogieMot lu;
    // A value other than the default, so that a reader which reset the field would be noticed.
    lu.reserve = 42;
    lu.Lis(*flux);
    EXPECT_EQ(lu.reserve, 42u);
}

TEST(AnalogieMot, WritesAtTheStreamPositionAndReturnsIt)
{
    nbk::TamponMemoire tampon;
    Analogie(1, 1, 1, 1, 1).Ecris(tampon);
    // The first record takes five bytes, one for each small Elias number and three plain ones, so
    // the second starts at 5 and the third at 10.
    EXPECT_EQ(Analogie(2, 2, 2, 2, 2).Ecris(tampon), 5u);
    EXPECT_EQ(InfoLocutionAnalogie().Ecris(tampon), 10u);
}

TEST(InfoLocutionAnalogie, StoredFormAgainstHandMadeBytes)
{
    InfoLocutionAnalogie info;
    info.noPremier = 127;
    info.noSecond = 128;
    info.noTroisieme = 65535;
    // The indicator is a plain byte, not an Elias number: 0x81 is stored as it is, whereas 129 in
    // Elias form would take the two bytes 0x40 0x01.
    info.indicateur = 0x81;
    std::vector<unsigned char> const octets = {0xFF, 0x40, 0x00, 0x20, 0xBF, 0x7F, 0x81};
    EXPECT_EQ(Ecrit(info), octets);
    test::FluxLecture flux(octets);
    InfoLocutionAnalogie lu;
    lu.Lis(*flux);
    EXPECT_EQ(lu, info);
    EXPECT_EQ(Ecrit(InfoLocutionAnalogie()), (std::vector<unsigned char>{0x80, 0x80, 0x80, 0x00}));
}

// Every cut of a record, and numbers too large for their fields, throw and leave
// the record read into as it was.
TEST(AnalogieLocutionLecture, TruncatedAndDamagedInput)
{
    std::vector<unsigned char> const analogie = Ecrit(Analogie(16512, 1, 0, 0, 65535));
    std::vector<unsigned char> const info = {0xFF, 0x40, 0x00, 0x20, 0xBF, 0x7F, 0x81};
    // Holds values found in none of the inputs, so a field overwritten before the exception would
    // show.
    AnalogieMot const temoin = Analogie(9, 9, 9, 9, 9);
    InfoLocutionAnalogie temoinInfo;
    temoinInfo.noPremier = 9;
    // Stops one byte short of the full record, which is valid. The record has nine bytes, so the
    // cuts run from 0 to 8 and also fall inside both three-byte numbers.
    for (std::size_t n = 0; n < analogie.size(); ++n) {
        SCOPED_TRACE(n);
        test::FluxLecture flux(std::vector<unsigned char>(analogie.begin(), analogie.begin() + n));
        AnalogieMot lu = temoin;
        EXPECT_THROW(lu.Lis(*flux), nbk::exceptions::ErreurDeserialisation);
        EXPECT_EQ(lu, temoin);
        // Checked separately because equality between two AnalogieMot ignores the indicators.
        EXPECT_EQ(lu.indicateurs, temoin.indicateurs);
    }
    for (std::size_t n = 0; n < info.size(); ++n) {
        SCOPED_TRACE(n);
        test::FluxLecture flux(std::vector<unsigned char>(info.begin(), info.begin() + n));
        InfoLocutionAnalogie lu = temoinInfo;
        EXPECT_THROW(lu.Lis(*flux), nbk::exceptions::ErreurDeserialisation);
        EXPECT_EQ(lu, temoinInfo);
    }

    struct Cas {
        char const *nom;
        std::vector<unsigned char> octets;
        // Selects the record type that reads the bytes.
        bool analogieMot;
    } const kEndommages[] = {
        // A first byte 0 never starts an Elias number.
        {"octet nul", {0x00, 0x01, 0x01, 0x01, 0x80}, true},
        // 65,536 as secondary number (three bytes: 16,512 + 49,024).
        {"secondaire sur 17 bits", {0x81, 0x01, 0x01, 0x01, 0x20, 0xBF, 0x80}, true},
        // 2^32 as word number: five bytes, "00001" and 35 bits of 2^32 - 270,549,120.
        {"mot sur 33 bits", {0x08, 0xEF, 0xDF, 0xBF, 0x80, 0x00, 0x00, 0x00, 0x80}, true},
        {"troisieme sur 17 bits", {0x80, 0x80, 0x20, 0xBF, 0x80, 0x00}, false},
    };
    for (Cas const &c : kEndommages) {
        SCOPED_TRACE(c.nom);
        test::FluxLecture flux(c.octets);
        if (c.analogieMot) {
            AnalogieMot lu = temoin;
            EXPECT_THROW(lu.Lis(*flux), nbk::exceptions::ErreurDeserialisation);
            // Fields that were read correctly before the bad one must not reach the record either.
            // In the 17-bit secondary case the word number 1 is valid, yet noMot has to stay 9.
            EXPECT_EQ(lu, temoin);
        } else {
            InfoLocutionAnalogie lu = temoinInfo;
            EXPECT_THROW(lu.Lis(*flux), nbk::exceptions::ErreurDeserialisation);
            EXPECT_EQ(lu, temoinInfo);
        }
    }
}

TEST(AnalogieMot, OrderEqualityAndSameWordElsewhere)
{
    // The cases show the order of weight for the less-than operator: word, relation, indicators,
    // secondary number, then position. With base (10, 2, 3, 0, 5), a record at position 1 with
    // indicators 8 still comes after it, because 8 against 0 is decided before the position is
    // looked at.
    AnalogieMot const base = Analogie(10, 2, 3, 0, 5);
    struct Cas {
        char const *nom;
        AnalogieMot autre;
        // Equality leaves the indicators out but the ordering does not. Two records can therefore
        // be equal and still sort one before the other, and a sorted container would keep both.
        bool egal;
        bool avant;       // base < autre
        bool apres;       // autre < base
        // True when word, relation and secondary number agree and the position differs. Indicators
        // do not matter, and a record is not equivalent to an identical one.
        bool equivalent;  // base.EquivalentSaufPos(autre)
    } const kCas[] = {
        {"identique", base, true, false, false, false},
        {"indicateurs seuls", Analogie(10, 2, 3, 4, 5), true, true, false, false},
        {"position plus loin", Analogie(10, 2, 4, 0, 5), false, true, false, true},
        {"position avant", Analogie(10, 2, 1, 0, 5), false, false, true, true},
        {"position et indicateurs", Analogie(10, 2, 1, 8, 5), false, true, false, true},
        {"mot suivant", Analogie(11, 0, 0, 0, 0), false, true, false, false},
        {"mot au-dela de 31 bits", Analogie(0x80000000u, 0, 0, 0, 0), false, true, false, false},
        {"relation avant", Analogie(10, 1, 9, 9, 9), false, false, true, false},
        {"secondaire suivant", Analogie(10, 2, 0, 0, 6), false, true, false, false},
        {"secondaire ailleurs", Analogie(10, 2, 4, 0, 6), false, true, false, false},
        // The indicators weigh before the secondary number and the position.
        {"indicateurs avant secondaire", Analogie(10, 2, 0, 1, 0), false, true, false, false},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(base == c.autre, c.egal);
        EXPECT_EQ(c.autre == base, c.egal);
        EXPECT_EQ(base < c.autre, c.avant);
        EXPECT_EQ(c.autre < base, c.apres);
        EXPECT_EQ(base.EquivalentSaufPos(c.autre), c.equivalent);
        EXPECT_EQ(c.autre.EquivalentSaufPos(base), c.equivalent);
    }
}

TEST(AnalogieMot, ShownForDictionaryUnderPreferences)
{
    ::testing::NiceMock<fixture::ContextePersoFake> contexte;
    PrefsLing &prefs = contexte.prefs;
    struct Cas {
        char const *nom;
        uint8_t type;
        uint8_t indicateurs;
        int niveauFiltrage;
        bool patrimoines;
        // This dictionary type accepts relations 1, 2 and 3 in these cases, the other one only
        // relation 1; relation 0 is shown in neither.
        bool dico0;
        bool dico1;
    } const kCas[] = {
        {"sans relation", 0, 0, 0, true, false, false},
        {"relation 1", 1, 0, 0, true, true, true},
        {"relation 2", 2, 0, 0, true, true, false},
        {"filtrable, niveau 0", 1, 4, 0, true, true, true},
        {"filtrable, niveau 1", 1, 4, 1, true, false, false},
        {"filtrable, niveau 2", 1, 4, 2, true, true, true},
        {"non filtrable, niveau 1", 1, 0, 1, true, true, true},
        {"patrimoine cache", 1, 8, 0, false, false, false},
        {"patrimoine montre", 1, 8, 0, true, true, true},
        {"non patrimoine, patrimoines caches", 3, 0, 0, false, true, false},
        {"autres bits", 1, 0xF3, 1, false, true, true},
    };
    // Bit 4 hides a record at filter level 1 but not at levels 0 or 2, and bit 8 hides it when the
    // heritage preference is off. The value 0xF3 has all the other bits set and stays visible with
    // both restrictions active.
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        // Set again for each case; the newest default replaces the one from the case before.
        ON_CALL(contexte.prefs, DonneNiveauFiltrage()).WillByDefault(::testing::Return(typNiveauFiltrage{c.niveauFiltrage}));
        prefs.MetsAffichePatrimoinesMondiaux(c.patrimoines);
        AnalogieMot const a = Analogie(1, c.type, 0, c.indicateurs, 0);
        EXPECT_EQ(indexdefloc::AnalogieMotEstOKPourDico(prefs, a, indexdefloc::kTypeDicoRelies), c.dico0);
        EXPECT_EQ(indexdefloc::AnalogieMotEstOKPourDico(prefs, a, indexdefloc::kTypeDicoRelationUn), c.dico1);
        for (int autre : {2, 3, -1})
            EXPECT_FALSE(indexdefloc::AnalogieMotEstOKPourDico(prefs, a, static_cast<indexdefloc::eTypeDico>(autre)));
    }
}

TEST(AnalogieLocution, LexicalRelationCodes)
{
    // Runs past 255 so that codes whose low byte falls in 2 to 7 are covered too. 258 is 0x102 and
    // would pass as 2 if the argument were cut to eight bits.
    for (unsigned int type = 0; type < 300; ++type) {
        SCOPED_TRACE(type);
        EXPECT_EQ(indexdefloc::EstTypeRelationLexicale(type), type >= 2 && type <= 7);
    }
    EXPECT_FALSE(indexdefloc::EstTypeRelationLexicale(0xFFFFFFFFu));
    EXPECT_FALSE(indexdefloc::EstTypeRelationLexicale(258));
}

} // namespace
