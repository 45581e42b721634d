/*
 * Converts ChaineN texts to bytes in several codes while filling a MapPos, then checks the map.
 * The external side of the map counts UTF-16 units and the internal side counts bytes, without the
 * terminator. Blocks are listed only when some character does not take one byte per unit; an empty
 * list means that positions are the same on both sides. Further tests cover position lookups, a
 * buffer that is too small and the reuse of one map.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "libcorekit/lexicon/MapPos.h"
#include "libcorekit/strings/ChaineN.h"

using nbk::ChaineN;
using nbk::MapPos;
using Bloc = MapPos::Bloc;

namespace {

// Attributes expected on blocks where each unit gives one byte; kRien goes with the other blocks.
constexpr MapPos::Attributs kUn{true, true};
constexpr MapPos::Attributs kRien{false, false};

} // namespace

TEST(ConversionMapPos, BytesOfEachCharacterRecorded)
{
    struct Cas {
        char const *nom;
        ChaineN::Codage codage;
        std::u16string texte;
        std::vector<Bloc> blocs;
    };
    // A block reads first unit, end unit, first byte, end byte, the ends excluded. In the second
    // row the pair U+1F600 fills units 2 to 4 and bytes 5 to 9, after é (2 bytes) and € (3 bytes),
    // and stays one block because its units cannot be split.
    std::vector<Cas> const cas = {
        {"utf-8, one accent", ChaineN::kCodageUTF8, u"a\u00E9", {{0, 1, 0, 1, kUn}, {1, 2, 1, 3, kRien}}},
        {"utf-8, two, three and four bytes",
         ChaineN::kCodageUTF8,
         u"\u00E9\u20AC\U0001F600x",
         {{0, 1, 0, 2, kRien}, {1, 2, 2, 5, kRien}, {2, 4, 5, 9, kRien}, {4, 5, 9, 10, kUn}}},
        {"utf-8, ascii keeps the identity", ChaineN::kCodageUTF8, u"abc", {}},
        {"mac roman, one byte each", ChaineN::kCodageMacRoman, u"caf\u00E9 \u2026", {}},
        // One-byte codes write a byte for every unit, a pair included ("??").
        {"mac roman, a pair is two units", ChaineN::kCodageMacRoman, u"a\U0001F600b", {}},
        {"windows-1252, unknown characters", ChaineN::kCodageWinLatin1, u"\u0153\u4E2D", {}},
        {"utf-16, two bytes a unit",
         ChaineN::kCodageUTF16LE,
         u"ab",
         {{0, 1, 0, 2, kRien}, {1, 2, 2, 4, kRien}}},
    };
    for (Cas const &c : cas) {
        ChaineN const s{std::u16string_view(c.texte)};
        MapPos map;
        std::size_t convertis = 0;
        auto octets = s.PreteCString(c.codage, 0, nullptr, &convertis, &map);
        ASSERT_NE(octets, nullptr) << c.nom;
        EXPECT_EQ(map.PreteBlocs(), c.blocs) << c.nom;
        EXPECT_EQ(map.LongueurExterne(), static_cast<int32_t>(s.Longueur())) << c.nom;
        EXPECT_EQ(map.LongueurInterne(), static_cast<int32_t>(convertis)) << c.nom;
        EXPECT_TRUE(map.VerifieIntegrite()) << c.nom;
    }
}

TEST(ConversionMapPos, UnitPositionsMapToByteOffsets)
{
    ChaineN const s{std::u16string_view(u"d\u00E9j\u00E0 vu")};
    MapPos map;
    std::size_t convertis = 0;
    auto octets = s.PreteUTF8(0, nullptr, &convertis, &map);
    ASSERT_EQ(convertis, 9u);
    // "vu" starts at unit 5 and byte 7.
    EXPECT_EQ(map.PosExterneAInterne(5, MapPos::PosDebut), 7);
    // é is unit 1 and takes bytes 1 and 2; à is unit 3 and takes bytes 4 and 5.
    EXPECT_EQ(map.IntervalleExterneAInterne({1, 2}), (MapPos::Intervalle{1, 3}));
    EXPECT_EQ(map.IntervalleInterneAExterne({4, 6}), (MapPos::Intervalle{3, 4}));
    EXPECT_EQ(std::string(octets.get(), 7).substr(4, 2), "\xC3\xA0");
    EXPECT_FALSE(map.PosInterneValide(2)) << "inside the two bytes of é";
}

TEST(ConversionMapPos, UnitsLeftOutForWantOfRoomHaveNoBytes)
{
    ChaineN const s{std::u16string_view(u"ab\u00E9\u20AC")};
    char tampon[4];
    std::size_t convertis = 0;
    MapPos map;
    // Room for three bytes and the terminator: "ab", then é (two bytes) no longer fits.
    s.PreteUTF8(sizeof tampon, tampon, &convertis, &map);
    ASSERT_EQ(convertis, 2u);
    // The two units left out share the empty byte range at 2, so the map still covers all 4 units
    // of the text.
    EXPECT_EQ(map.PreteBlocs(), (std::vector<Bloc>{{0, 2, 0, 2, kUn}, {2, 4, 2, 2, kRien}}));
    EXPECT_EQ(map.PosExterneAInterne(3, MapPos::PosDebut), 2) << "never past the bytes written";

    // Not even room for the terminator of UTF-16: nothing is written.
    char petit[1];
    MapPos vide(7);
    s.PreteCString(ChaineN::kCodageUTF16LE, sizeof petit, petit, &convertis, &vide);
    EXPECT_EQ(convertis, 0u);
    EXPECT_EQ(vide.PreteBlocs(), (std::vector<Bloc>{{0, 4, 0, 0, kRien}}));
}

TEST(ConversionMapPos, MapResetForEachTextAndUntouchedForAnEmptyOne)
{
    MapPos map;
    ChaineN const accent{std::u16string_view(u"\u00E9")};
    accent.PreteUTF8(0, nullptr, nullptr, &map);
    EXPECT_EQ(map.PreteBlocs(), (std::vector<Bloc>{{0, 1, 0, 2, kRien}}));
    // A second conversion starts from a fresh map.
    ChaineN const ascii{std::u16string_view(u"xyz")};
    ascii.PreteUTF8(0, nullptr, nullptr, &map);
    EXPECT_TRUE(map.PreteBlocs().empty());
    EXPECT_EQ(map.LongueurExterne(), 3);
    // An empty string leaves the map as it was.
    accent.PreteUTF8(0, nullptr, nullptr, &map);
    // The map was just refilled with the block of é, so that a reset by the empty string would
    // show.
    ChaineN().PreteUTF8(0, nullptr, nullptr, &map);
    EXPECT_EQ(map.PreteBlocs(), (std::vector<Bloc>{{0, 1, 0, 2, kRien}}));
    // No map: nothing to fill, the bytes are the same.
    std::size_t avec = 0, sans = 0;
    accent.PreteUTF8(0, nullptr, &avec, &map);
    accent.PreteUTF8(0, nullptr, &sans, nullptr);
    EXPECT_EQ(avec, sans);
}
