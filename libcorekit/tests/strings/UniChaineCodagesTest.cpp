/*
 * Exercises UniChaine's conversions between its UTF-16 units and bytes in UTF-8, Mac Roman,
 * Latin-9, Windows-1252 and DOS, after first checking the tables behind the 8-bit codes. Small
 * helpers build byte strings, print them in hex and encode through DonneCString, so most tests are
 * a list of cases fed through one loop. The lending tests follow the three ways PreteCString and
 * PreteUniCString can answer: memory kept by the string, a buffer supplied by the caller, or a new
 * array when the last argument is true. Further tests share strings between threads, release them
 * together through an atomic flag and read the failure count only after joining. No state passes
 * from one test to another.
 */
#include <gtest/gtest.h>

#include <QString>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <random>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "libcorekit/strings/TablesCodePages.h"
#include "libcorekit/strings/UniChaine.h"

namespace {

using Codage = UniChaine::Codage;

// Takes ints because byte values above 0x7F written in braces would be a narrowing error where
// char is signed. Zero bytes are kept, since the string grows by one char for each value.
std::string Octets(std::initializer_list<int> v)
{
    std::string s;
    for (int b : v)
        s += static_cast<char>(b);
    return s;
}

// Used on both sides of a comparison so that a failure prints readable bytes, including zeros and
// bytes that are not valid text.
std::string Hex(std::string_view s)
{
    std::string r;
    // Two digits, a space and the terminator fill the four bytes exactly.
    char t[4];
    // Reading as unsigned char matters: a signed 0xE9 would be promoted to a negative int and its
    // hex form would no longer fit in two digits.
    for (unsigned char c : s) {
        std::snprintf(t, sizeof t, "%02X ", c);
        r += t;
    }
    return r;
}

// Builds the result from the reported length and not from the terminator, so zero bytes inside the
// UTF-8 form stay visible to the caller. The array is released when octets goes out of scope,
// after the copy is made.
std::string Encode(UniChaine const &s, Codage c)
{
    unsigned int n = 0;
    auto octets = s.DonneCString(c, &n);
    return std::string(octets.get(), n);
}

// Every unit of t, zero units included.
UniChaine De(std::u16string const &t)
{
    return UniChaine(std::u16string_view(t));
}

// True when each high surrogate is directly followed by a low one and no low one stands alone. For
// D83D DE00 the pair is accepted as a whole; for D83D 0061, or D83D at the very end, the answer is
// false.
bool BienForme(std::u16string const &u)
{
    for (std::size_t i = 0; i < u.size(); ++i) {
        if (u[i] >= 0xD800 && u[i] <= 0xDBFF) {
            if (i + 1 >= u.size() || u[i + 1] < 0xDC00 || u[i + 1] > 0xDFFF)
                return false;
            // Steps over the low half just checked; otherwise the next turn would take it for a
            // stray one and reject a valid pair.
            ++i;
        } else if (u[i] >= 0xDC00 && u[i] <= 0xDFFF) {
            return false;
        }
    }
    return true;
}

constexpr auto kMac = UniChaine::kCodageMacRoman;
constexpr auto kLatin9 = UniChaine::kCodageLatin9;
constexpr auto kWin = UniChaine::kCodageWinLatin1;
constexpr auto kUTF8 = UniChaine::kCodageUTF8;
constexpr auto kDOS = UniChaine::kCodageDOS;
// A value that names no code. The tests expect it to decode as UTF-8 but to encode as
// Windows-1252, so the two directions do not mirror each other.
auto const kHorsEnum = static_cast<Codage>(9);

} // namespace

// The values written here by hand come from the published mappings, so that the
// generated tables and these expectations cannot share a mistake.
TEST(TablesCodePages, PinnedBytesOfThePublishedMappings)
{
    struct Cas {
        char const *nom;
        char16_t const *table;
        int octet;
        char16_t unite;
    } cas[] = {
        {"Mac", nbk::kTableMacRoman, 0xDB, 0x20AC}, {"Mac", nbk::kTableMacRoman, 0xF0, 0xF8FF},
        {"Mac", nbk::kTableMacRoman, 0xBD, 0x03A9}, {"Mac", nbk::kTableMacRoman, 0xC6, 0x2206},
        {"Mac", nbk::kTableMacRoman, 0x80, 0x00C4}, {"Mac", nbk::kTableMacRoman, 0x8E, 0x00E9},
        {"Mac", nbk::kTableMacRoman, 0xCA, 0x00A0}, {"Mac", nbk::kTableMacRoman, 0xFF, 0x02C7},
        {"850", nbk::kTableDOS, 0x82, 0x00E9},      {"850", nbk::kTableDOS, 0x80, 0x00C7},
        {"850", nbk::kTableDOS, 0x1A, 0x001A},      {"850", nbk::kTableDOS, 0x7F, 0x007F},
        {"850", nbk::kTableDOS, 0xD5, 0x0131},      {"850", nbk::kTableDOS, 0xFF, 0x00A0},
        {"8859-15", nbk::kTableLatin9, 0xA4, 0x20AC}, {"8859-15", nbk::kTableLatin9, 0xBC, 0x0152},
        {"8859-15", nbk::kTableLatin9, 0xA6, 0x0160}, {"8859-15", nbk::kTableLatin9, 0x80, 0x0080},
        {"1252", nbk::kTableWinLatin1, 0x80, 0x20AC}, {"1252", nbk::kTableWinLatin1, 0x9F, 0x0178},
        {"1252", nbk::kTableWinLatin1, 0x85, 0x2026}, {"1252", nbk::kTableWinLatin1, 0x81, 0x003F},
        {"1252", nbk::kTableWinLatin1, 0x8D, 0x003F}, {"1252", nbk::kTableWinLatin1, 0x8F, 0x003F},
        {"1252", nbk::kTableWinLatin1, 0x90, 0x003F}, {"1252", nbk::kTableWinLatin1, 0x9D, 0x003F},
    };
    // Five Windows-1252 entries are expected to hold 0x003F, the same unit as byte 0x3F itself.
    // The table value alone therefore cannot tell an unassigned byte from a real question mark.
    for (auto const &c : cas)
        EXPECT_EQ(c.table[c.octet], c.unite) << c.nom << " byte " << std::hex << c.octet;
}

TEST(TablesCodePages, AsciiHalfIsIdentityAndOnlyWindowsRepeatsTheQuestionMark)
{
    struct Cas {
        char const *nom;
        char16_t const *table;
        // Number of different units among the 256 entries. For Windows-1252 the five unassigned
        // bytes repeat the question mark already present at 0x3F, hence 256 - 5 = 251; the other
        // tables must be one-to-one.
        std::size_t distincts;
    } cas[] = {{"Mac", nbk::kTableMacRoman, 256},
               {"8859-15", nbk::kTableLatin9, 256},
               {"1252", nbk::kTableWinLatin1, 251},
               {"850", nbk::kTableDOS, 256}};
    for (auto const &c : cas) {
        for (int b = 0; b < 0x80; ++b)
            EXPECT_EQ(c.table[b], b) << c.nom << " byte " << b;
        EXPECT_EQ(std::set<char16_t>(c.table, c.table + 256).size(), c.distincts) << c.nom;
    }
    // From 0xA0 up Windows-1252 gives each byte its own value as a unit, so its special entries
    // all lie between 0x80 and 0x9F.
    for (int b = 0xA0; b < 0x100; ++b)
        EXPECT_EQ(nbk::kTableWinLatin1[b], b);
}

TEST(UniChaineDecodage, BytesOfEachCode)
{
    struct Cas {
        Codage codage;
        std::string octets;
        std::u16string attendu;
    } cas[] = {
        {kUTF8, Octets({0xC5, 0x93}), u"\u0153"},
        {kUTF8, Octets({0x61, 0xFF, 0x62}), u"ab"},
        {kUTF8, Octets({0xF0, 0x9F, 0x98, 0x80}), u"\U0001F600"},
        {kUTF8, Octets({0x61, 0x00, 0x62}), std::u16string(u"a\0b", 3)},
        // Damaged UTF-8: overlong forms, encoded surrogates, values past U+10FFFF,
        // stray continuation bytes and a truncated sequence are all dropped.
        {kUTF8, Octets({0xC0, 0x80, 0x41}), u"A"},
        {kUTF8, Octets({0xED, 0xA0, 0x80, 0x41}), u"A"},
        {kUTF8, Octets({0xF4, 0x90, 0x80, 0x80, 0x41}), u"A"},
        {kUTF8, Octets({0x80, 0xBF, 0x41}), u"A"},
        {kUTF8, Octets({0x41, 0xE2, 0x82}), u"A"},
        {kUTF8, Octets({0xC3, 0x28}), u"("},
        {kMac, Octets({0xDB, 0xF0, 0x00, 0x8E}), std::u16string(u"\u20AC\uF8FF\0\u00E9", 4)},
        {kDOS, Octets({0x82, 0x1A, 0x7F, 0xD5}), u"\u00E9\u001A\u007F\u0131"},
        {kLatin9, Octets({0xA4, 0xBC, 0x80, 0x00, 0x61}), std::u16string(u"\u20AC\u0152\u0080\0a", 5)},
        {kWin, Octets({0x80, 0x9F, 0x85}), u"\u20AC\u0178\u2026"},
        // Bytes Windows-1252 leaves unassigned cannot be decoded and are dropped.
        {kWin, Octets({0x61, 0x81, 0x8D, 0x8F, 0x90, 0x9D, 0x62}), u"ab"},
        // Values outside the enum read the bytes as UTF-8.
        {kHorsEnum, Octets({0xC3, 0xA9, 0xFF}), u"\u00E9"},
        {static_cast<Codage>(-3), Octets({0xE2, 0x82, 0xAC}), u"\u20AC"},
    };
    // Each case goes through both constructors, the one taking a string and the one taking a
    // pointer with a length, which must agree. Comparing Texte() keeps zero units in the
    // comparison.
    for (auto const &c : cas) {
        EXPECT_EQ(UniChaine(c.octets, c.codage).Texte(), c.attendu) << c.codage << ": " << Hex(c.octets);
        EXPECT_EQ(UniChaine(c.octets.data(), c.codage, static_cast<int>(c.octets.size())).Texte(), c.attendu)
            << c.codage << ": " << Hex(c.octets);
    }
}

TEST(UniChaineDecodage, NegativeLengthStopsAtTheFirstZeroByte)
{
    // Five characters with a zero in third place, plus the literal's own terminator. Length -1
    // must stop at "ab", while an explicit 5, or a std::string of 5, must read past the zero and
    // give 5 units.
    char const octets[] = "ab\0cd";
    // Plain numbers are cast to the code type so that the rule is checked for 9 as well, which
    // names no code.
    for (int c : {0, 1, 2, 3, 4, 9}) {
        EXPECT_EQ(UniChaine(octets, static_cast<Codage>(c), -1).Texte(), u"ab") << c;
        EXPECT_EQ(UniChaine(octets, static_cast<Codage>(c), 5).Longueur(), 5) << c;
        EXPECT_EQ(UniChaine(std::string(octets, 5), static_cast<Codage>(c)).Longueur(), 5) << c;
    }
}

TEST(UniChaineDecodage, EveryTruncationOfAValidTextDecodesToAPrefix)
{
    UniChaine const source(u"\u00e9t\u00e9 \u20ac \U0001F600 \u0153", -1);
    std::string const u8 = Encode(source, kUTF8);
    // The 17 bytes are cut at every length, both ends included. With n = 1 the first e acute is
    // half present and must vanish, giving an empty text; with n = 2 it appears whole.
    for (std::size_t n = 0; n <= u8.size(); ++n) {
        std::u16string const u = UniChaine(u8.data(), kUTF8, static_cast<int>(n)).Texte();
        EXPECT_TRUE(BienForme(u)) << n;
        // Checks that u is a prefix of the source: a dropped partial character may shorten the
        // result but must not alter or replace anything before the cut.
        EXPECT_EQ(source.Texte().compare(0, u.size(), u), 0) << n;
    }
    // Table codes decode every byte, so a truncation is always the same prefix.
    std::string octets;
    for (int b = 0; b < 256; ++b)
        octets += static_cast<char>(b);
    for (Codage c : {kMac, kDOS}) {
        std::u16string const tout = UniChaine(octets, c).Texte();
        ASSERT_EQ(tout.size(), 256u);
        // Steps of 17 sample the lengths 0, 17, 34 and so on up to 255. Each byte gives exactly
        // one unit, so n bytes must give the first n units.
        for (std::size_t n = 0; n <= 256; n += 17)
            EXPECT_EQ(UniChaine(octets.data(), c, static_cast<int>(n)).Texte(), tout.substr(0, n));
    }
}

TEST(UniChaineDecodage, RandomDamageNeverThrowsAndLeavesWellFormedText)
{
    // The fixed seed makes the same damage come back on each run, so a failing case can be
    // reproduced.
    std::mt19937 alea(20240611);
    std::string const base = Encode(UniChaine(u"Caf\u00e9 \u2014 na\u00efve \U0001F44D\U0001F3FD fin", -1), kUTF8);
    for (int essai = 0; essai < 2000; ++essai) {
        std::string octets = base;
        // Between one and four changes are made. The base text has 29 bytes, so even four erasures
        // leave 25 and the modulo by octets.size() never divides by zero.
        int const degats = 1 + static_cast<int>(alea() % 4);
        for (int d = 0; d < degats; ++d) {
            std::size_t const pos = alea() % octets.size();
            switch (alea() % 3) {
            case 0:
                octets[pos] = static_cast<char>(alea() & 0xFF);
                break;
            case 1:
                octets.erase(pos, 1);
                break;
            default:
                // The inserted byte always has its high bit set, so it falls in 0x80 to 0xFF and
                // is never plain ASCII: it lands as a stray continuation byte, a lead byte or an
                // invalid one.
                octets.insert(pos, 1, static_cast<char>(0x80 | (alea() & 0x7F)));
                break;
            }
        }
        // The damaged bytes are also read as Latin-9 and Windows-1252, where they are not a
        // multi-byte sequence at all; the result must still contain no broken pair.
        for (Codage c : {kUTF8, kHorsEnum, kLatin9, kWin}) {
            std::u16string u;
            ASSERT_NO_THROW(u = UniChaine(octets, c).Texte()) << Hex(octets);
            ASSERT_TRUE(BienForme(u)) << Hex(octets);
            if (c == kUTF8) {
                // Decoding drops what is damaged: the rest survives a round trip.
                EXPECT_EQ(UniChaine(Encode(De(u), kUTF8), kUTF8).Texte(), u);
            }
        }
    }
}

TEST(UniChaineDecodage, QtStringsKeepZerosAndPairsButLoseUnpairedSurrogates)
{
    QString q;
    // Seven units: a, a zero, a valid pair, a lone low surrogate, b and a lone high surrogate at
    // the end.
    for (char16_t u : {u'a', char16_t(0), char16_t(0xD83D), char16_t(0xDE00), char16_t(0xDC00), u'b', char16_t(0xD800)})
        q.append(QChar(u));
    // Construction drops the two lone surrogates, so 7 units become 5; the zero and the pair
    // remain.
    EXPECT_EQ(UniChaine(q).Texte(), std::u16string(u"a\0\U0001F600b", 5));
    UniChaine affecte;
    affecte = q;
    // Assignment behaves differently from construction here: all 7 units are kept, lone surrogates
    // included, and converting back gives the same QString.
    EXPECT_EQ(affecte.Longueur(), 7);
    EXPECT_EQ(static_cast<QString>(affecte), q);
}

// The first case holds e followed by U+0301 and must give 65 CC 81. Composing the two would give
// C3 A9, which would change the text of the caller.
TEST(UniChaineUTF8, EncodingMakesNoCompositionAndKeepsZeros)
{
    struct Cas {
        std::u16string texte;
        std::string attendu;
    } cas[] = {
        {u"e\u0301", Octets({0x65, 0xCC, 0x81})},
        {std::u16string(u"a\0b", 3), Octets({0x61, 0x00, 0x62})},
        {u"\U0001F600", Octets({0xF0, 0x9F, 0x98, 0x80})},
        {u"\u20AC\u00E9\u007F\u0080\u07FF\u0800\uFFFF", "\xE2\x82\xAC\xC3\xA9\x7F\xC2\x80\xDF\xBF\xE0\xA0\x80\xEF\xBF\xBF"},
        // An unpaired surrogate has no UTF-8 form: it goes out as U+FFFD.
        {u"a\xD83D", Octets({0x61, 0xEF, 0xBF, 0xBD})},
        {u"\xDE00z", Octets({0xEF, 0xBF, 0xBD, 0x7A})},
        {u"", ""},
    };
    for (auto const &c : cas) {
        UniChaine const s = De(c.texte);
        EXPECT_EQ(Hex(Encode(s, kUTF8)), Hex(c.attendu));
        // Starts at a value that no case expects, so a call that leaves the length unwritten is
        // caught.
        unsigned int n = 99;
        char const *p = s.PreteCString(kUTF8, 0, nullptr, &n, false);
        EXPECT_EQ(n, c.attendu.size());
        // Reads one byte past the reported length to check the terminator, which the length does
        // not count.
        EXPECT_EQ(Hex(std::string(p, n + 1)), Hex(c.attendu + '\0'));
        // DonneUTF8 is called without a length, so both sides are read up to the first zero: for
        // a, zero, b only the a is compared.
        EXPECT_EQ(Hex(s.DonneUTF8().get()), Hex(c.attendu.c_str()));
    }
}

TEST(UniChaineUTF8, ThreadConverterIsPerThreadAndStrictOnItsOwn)
{
    auto &ici = UniChaine::ConvertisseurUTF8DuFil();
    EXPECT_EQ(&ici, &UniChaine::ConvertisseurUTF8DuFil());
    UniChaine::ConvertisseurUTF8 *ailleurs = nullptr;
    // The join comes before ailleurs is read, so the write made by the other thread is visible.
    // Only the address is compared afterwards; the pointer must not be followed, as that thread
    // has ended.
    std::thread([&] { ailleurs = &UniChaine::ConvertisseurUTF8DuFil(); }).join();
    EXPECT_NE(ailleurs, &ici);

    EXPECT_EQ(ici.from_bytes("\xC3\xA9\xF0\x9F\x98\x80"), u"\u00e9\U0001F600");
    // Used directly, the converter throws on an invalid byte, an encoded surrogate or a truncated
    // sequence, whereas the UniChaine constructor drops such bytes without throwing.
    for (std::string mauvais : {std::string("a\xFF"), std::string("\xED\xA0\x80"), std::string("\xC3")}) {
        try {
            ici.from_bytes(mauvais);
            ADD_FAILURE() << Hex(mauvais);
        } catch (std::range_error const &e) {
            EXPECT_STREQ(e.what(), "bad conversion");
        }
    }
    EXPECT_EQ(ici.to_bytes(u"\u00e9"), "\xC3\xA9");
}

TEST(UniChaineUTF8, ConversionsOnManyThreadsAtOnce)
{
    std::vector<std::thread> fils;
    // One slot per thread, sized before the threads start: no two threads write the same int and
    // the vector never moves, so no lock is needed.
    std::vector<int> echecs(4, 0);
    for (int f = 0; f < 4; ++f) {
        fils.emplace_back([f, &echecs] {
            for (int i = 0; i < 500; ++i) {
                UniChaine s(u"\u00e9l\u00e8ve \U0001F600 ", -1);
                // The number makes the text differ between threads and turns, for example 3007 for
                // thread 3 at turn 7, so bytes mixed up between threads would show in the
                // comparison.
                s.AjouteFin(UniChaine::DepuisNombre(f * 1000 + i, 10, 0, false, false));
                UniChaine retour(std::string(s.PreteUTF8()), kUTF8);
                UniChaine latin(std::string(s.PreteCString(kLatin9, 0, nullptr, nullptr, false)), kLatin9);
                // Latin-9 has the accented letters but not the emoji, whose two units are dropped;
                // the text read back must therefore be exactly 2 units shorter.
                if (!(retour == s) || latin.Longueur() != s.Longueur() - 2)
                    ++echecs[static_cast<std::size_t>(f)];
            }
        });
    }
    for (auto &t : fils)
        t.join();
    EXPECT_EQ(echecs, std::vector<int>(4, 0));
}

// The codes treat a missing character in two ways. Mac and DOS write one question mark per UTF-16
// unit, so an emoji, being a pair, gives two; Windows-1252 and Latin-9 drop it. U+00A4 is dropped
// in Latin-9 because byte A4 stands for the euro sign there.
TEST(UniChaineEncodage, EightBitCodes)
{
    struct Cas {
        std::u16string texte;
        Codage codage;
        std::string attendu;
    } cas[] = {
        {u"\u00e9", kDOS, Octets({0x82})},
        {u"\u4E00", kDOS, "?"},
        {u"\u4E00", kMac, "?"},
        {u"a\u4E00b", kWin, "ab"},
        {u"\u20AC\uF8FF\u2206", kMac, Octets({0xDB, 0xF0, 0xC6})},
        {u"\U0001F600", kMac, "??"},
        {u"\u20AC", kLatin9, Octets({0xA4})},
        {u"\u00A4x", kLatin9, "x"},
        {u"\u20AC\u0153", kWin, Octets({0x80, 0x9C})},
        // A zero unit becomes the byte 07 so the terminated result keeps its length.
        {std::u16string(u"a\0b", 3), kWin, "a\ab"},
        {std::u16string(u"a\0b", 3), kLatin9, "a\ab"},
        {std::u16string(u"a\0b", 3), kMac, "a\ab"},
        {std::u16string(u"a\0b", 3), kDOS, "a\ab"},
        // Values outside the enum give Windows-1252, cut at the first zero.
        {std::u16string(u"\u20ACa\0b", 4), kHorsEnum, Octets({0x80, 0x61})},
    };
    for (auto const &c : cas) {
        UniChaine const s = De(c.texte);
        EXPECT_EQ(Hex(Encode(s, c.codage)), Hex(c.attendu)) << c.codage;
        unsigned int n = 99;
        char const *p = s.PreteCString(c.codage, 0, nullptr, &n, false);
        EXPECT_EQ(Hex(std::string(p, n + 1)), Hex(c.attendu + '\0')) << c.codage;
    }
}

TEST(UniChaineEncodage, TableCodesRoundTripEveryByte)
{
    for (Codage c : {kMac, kDOS}) {
        for (int b = 0; b < 256; ++b) {
            char const octet = static_cast<char>(b);
            // Byte 0 is the one exception to the round trip: it decodes to a zero unit, which is
            // encoded as 07.
            std::string const attendu(1, b == 0 ? '\a' : octet);
            EXPECT_EQ(Hex(Encode(UniChaine(&octet, c, 1), c)), Hex(attendu)) << c << " byte " << b;
        }
    }
}

// A caller's buffer that is too small keeps what fits with its terminator, cut
// between characters, and the length reports the bytes kept.
TEST(UniChaineLending, CallerBufferKeepsWholeCharactersAndReportsBytesKept)
{
    // a, e acute, euro sign, grinning face: 1 + 2 + 3 + 4 bytes.
    UniChaine const s(u"a\u00e9\u20ac\U0001F600", -1);
    std::string const tout = Encode(s, kUTF8);
    ASSERT_EQ(tout.size(), 10u);
    struct Cas {
        unsigned int taille;
        std::size_t gardes;
    } cas[] = {{1, 0}, {2, 1}, {3, 1}, {4, 3}, {5, 3}, {6, 3}, {7, 6}, {8, 6}, {10, 6}, {11, 10}, {64, 10}};
    // The terminator takes one byte of the size given. A buffer of 7 leaves 6, which is exactly a,
    // e acute and the euro sign; a buffer of 10 leaves 9, but the emoji needs 4 more bytes, so the
    // result stays at 6 until the size reaches 11.
    for (auto const &c : cas) {
        char tampon[80];
        std::memset(tampon, '#', sizeof tampon);
        unsigned int n = 99;
        char const *p = s.PreteCString(kUTF8, c.taille, tampon, &n, false);
        EXPECT_EQ(p, tampon);
        EXPECT_EQ(n, c.gardes) << "buffer of " << c.taille;
        EXPECT_EQ(Hex(std::string(tampon, c.gardes + 1)), Hex(tout.substr(0, c.gardes) + '\0')) << c.taille;
        // The filler just after the terminator must survive, which shows that the call does not
        // pad or clear the rest of the buffer.
        EXPECT_EQ(tampon[c.gardes + 1], '#') << c.taille;
        // Without a length pointer the bytes are the same.
        char autre[80];
        s.PreteCString(kUTF8, c.taille, autre, nullptr, false);
        EXPECT_EQ(std::memcmp(autre, tampon, c.gardes + 1), 0);
    }
}

TEST(UniChaineLending, BufferOfNoBytesReceivesNothing)
{
    UniChaine const s(u"abc", -1);
    char tampon[4] = {'#', '#', '#', '#'};
    unsigned int n = 99;
    // Size 0 with a buffer differs from size 0 with a null pointer: here there is no room even for
    // a terminator, so nothing is written, the length is 0 and the caller's pointer still comes
    // back. The result must not be read as a C string.
    EXPECT_EQ(s.PreteCString(kUTF8, 0, tampon, &n, false), tampon);
    EXPECT_EQ(n, 0u);
    EXPECT_EQ(s.PreteCString(kWin, 0, tampon, &n, false), tampon);
    EXPECT_EQ(n, 0u);
    EXPECT_EQ(std::string(tampon, 4), "####");

    char16_t unites[2] = {u'#', u'#'};
    // The size counts bytes, not units, so a size of 1 cannot hold the two-byte terminator and is
    // treated like 0.
    for (unsigned int taille : {0u, 1u}) {
        n = 99;
        EXPECT_EQ(s.PreteUniCString(taille, unites, &n, false), unites);
        EXPECT_EQ(n, 0u);
        EXPECT_EQ(unites[0], u'#');
    }
}

TEST(UniChaineLending, EightBitCodesIntoCallerBuffer)
{
    UniChaine const s(u"\u00e9t\u00e9", -1);
    char tampon[8];
    std::memset(tampon, '#', sizeof tampon);
    unsigned int n = 99;
    // Three bytes hold two characters and the terminator; the fourth byte keeps its filler.
    s.PreteCString(kDOS, 3, tampon, &n, false);
    EXPECT_EQ(n, 2u);
    EXPECT_EQ(Hex(std::string(tampon, 4)), Hex(Octets({0x82, 't', 0, '#'})));
    s.PreteCString(kWin, 8, tampon, &n, false);
    EXPECT_EQ(n, 3u);
    EXPECT_EQ(Hex(std::string(tampon, 4)), Hex(Octets({0xE9, 't', 0xE9, 0})));
}

TEST(UniChaineLending, Utf16IntoCallerBufferNeverSplitsAPair)
{
    // a, then a surrogate pair, then b: 4 units, 8 bytes.
    UniChaine const s(u"a\U0001F600b", -1);
    struct Cas {
        unsigned int taille;
        std::size_t gardes;
    } cas[] = {{2, 0}, {3, 0}, {4, 1}, {5, 1}, {6, 1}, {7, 1}, {8, 3}, {9, 3}, {10, 4}, {40, 4}};
    // Sizes are in bytes: halve, round down, then take one unit for the terminator. Size 7 gives 3
    // units, so 2 are usable, but a and half a pair would be a broken text and only a is kept.
    // Size 8 leaves 3 usable units, enough for a and the whole pair.
    for (auto const &c : cas) {
        char16_t tampon[24];
        std::fill(std::begin(tampon), std::end(tampon), u'#');
        unsigned int n = 99;
        EXPECT_EQ(s.PreteUniCString(c.taille, tampon, &n, false), tampon);
        // The length is reported in bytes, so it is twice the number of units kept and excludes
        // the terminator.
        EXPECT_EQ(n, 2 * c.gardes) << "buffer of " << c.taille;
        EXPECT_EQ(std::u16string(tampon, c.gardes), s.Texte().substr(0, c.gardes)) << c.taille;
        EXPECT_EQ(tampon[c.gardes], 0) << c.taille;
        EXPECT_EQ(tampon[c.gardes + 1], u'#') << c.taille;
    }
}

TEST(UniChaineLending, Utf16LendingStopsAtAZeroUnit)
{
    UniChaine const s(u"abc", -1);
    char16_t const *p = s.PreteUniCString(0, nullptr, nullptr, false);
    EXPECT_EQ(std::u16string(p, 4), std::u16string(u"abc\0", 4));
    unsigned int n = 0;
    s.PreteUniCString(0, nullptr, &n, false);
    // Three units make 6 bytes; the caller must halve this value before using it as a count of
    // units.
    EXPECT_EQ(n, 6u);

    char16_t const avecZero[] = {u'x', 0, u'y'};
    // Holds x, a zero and y. Lending, the DonneUniCString copy, the file system forms and the
    // std::u16string conversion all stop after x, while the QString conversion keeps the 3 units.
    // Code that needs the zeros must use Texte() or QString.
    UniChaine const z(avecZero, 3);
    z.PreteUniCString(0, nullptr, &n, false);
    EXPECT_EQ(n, 2u);
    auto donne = z.DonneUniCString(&n);
    EXPECT_EQ(n, 2u);
    EXPECT_EQ(donne[0], u'x');
    EXPECT_EQ(donne[1], 0);
    EXPECT_EQ(std::u16string(z.PreteChaineCodageSystemeFichier()), u"x");
    EXPECT_EQ(std::u16string(z.DonneChaineCodageSystemeFichier().get()), u"x");
    EXPECT_EQ(static_cast<std::u16string>(z), u"x");
    EXPECT_EQ(static_cast<QString>(z).size(), 3);
}

TEST(UniChaineLending, NewArraysBelongToTheCallerAndLeaveTheLendingBufferAlone)
{
    // Derives from UniChaine only to reach DernierPret(), and inherits the constructors so that it
    // can be built like the base class.
    struct Sonde : UniChaine {
        using UniChaine::UniChaine;
        char const *Tampon() const { return DernierPret(); }
    };
    Sonde s(u"\u00e9t\u00e9", -1);
    unsigned int n = 0;
    char const *p = s.PreteCString(kUTF8, 0, nullptr, &n, true);
    EXPECT_EQ(n, 5u);
    EXPECT_STREQ(p, "\xC3\xA9t\xC3\xA9");
    // With the last argument true the array belongs to the caller and must be released with
    // delete[], since it was allocated as an array.
    delete[] p;
    char const *q = s.PreteCString(kLatin9, 0, nullptr, &n, true);
    EXPECT_EQ(n, 3u);
    EXPECT_STREQ(q, "\xE9t\xE9");
    delete[] q;
    char16_t const *u = s.PreteUniCString(0, nullptr, &n, true);
    EXPECT_EQ(std::u16string(u), u"\u00e9t\u00e9");
    delete[] u;
    s.DonneCString(kUTF8, nullptr);
    s.DonneCString(kMac, nullptr);
    s.DonneUniCString(nullptr);
    // Still null after all these calls: neither new arrays nor the Donne forms leave anything in
    // the string's own lending buffer.
    EXPECT_EQ(s.Tampon(), nullptr);
}

TEST(UniChaineLending, ALentFormKeepsItsBytesThroughLaterLendings)
{
    UniChaine const s(u"abc", -1);
    char16_t const *u = s.PreteUniCString(0, nullptr, nullptr, false);
    char const *a = s.PreteUTF8();
    // A second request for the same form returns the same address, and the Latin-9 and UTF-16
    // lendings around it must neither move nor overwrite those bytes. Callers can thus hold
    // several forms of one unchanged string together.
    EXPECT_EQ(s.PreteUTF8(), a);
    char const *l = s.PreteCString(kLatin9, 0, nullptr, nullptr, false);
    EXPECT_STREQ(a, "abc");
    EXPECT_STREQ(l, "abc");
    EXPECT_EQ(std::u16string(u), u"abc");
    EXPECT_EQ(s.PreteUniCString(0, nullptr, nullptr, false), u);
}

// Threads lending one shared string, each in its own form and all in the same
// one: every lending reads its own bytes, and nothing lent is written again (the
// ThreadSanitizer build reports any shared write).
TEST(UniChaineLending, ThreadsLendingOneStringShareNoWrite)
{
    UniChaine const partagee(std::u16string(u"d\u00e9j\u00e0 vu ") + std::u16string(200, u'\u00e9'));
    std::string const utf8 = to_string(partagee);
    std::string const latin9 = std::string("d\xE9j\xE0 vu ") + std::string(200, '\xE9');
    std::u16string const utf16 = partagee.Texte();
    std::atomic<int> fautes{0};
    std::atomic<bool> depart{false};
    auto lance = [&](int forme) {
        // The form is captured by value because the parameter ends when lance returns, while the
        // thread may not have started yet. The other captures are locals of the test and outlive
        // the threads, which are joined below.
        return std::thread([&, forme] {
            // Threads wait here until all have been created, so that their first lendings, when
            // the forms are not yet prepared, are likely to overlap.
            while (!depart.load())
                std::this_thread::yield();
            for (int i = 0; i < 2000; ++i) {
                bool juste = true;
                if (forme == 0)
                    juste = std::string(partagee.PreteUTF8()) == utf8;
                else if (forme == 1)
                    juste = std::string(partagee.PreteCString(kLatin9, 0, nullptr, nullptr, false)) == latin9;
                else
                    juste = std::u16string(partagee.PreteUniCString(0, nullptr, nullptr, false)) == utf16;
                if (!juste)
                    ++fautes;
            }
        });
    };
    std::vector<std::thread> fils;
    // Form 0 appears twice so that two threads compete for the same UTF-8 form, while the other
    // two ask for Latin-9 and UTF-16.
    for (int forme : {0, 0, 1, 2})
        fils.push_back(lance(forme));
    depart = true;
    for (auto &f : fils)
        f.join();
    EXPECT_EQ(fautes.load(), 0);
}

// The accent answer is kept in the string by const code, so threads sharing one
// string, or deriving copies from it, all fill the same cache at once (the
// ThreadSanitizer build reports a plain byte there).
TEST(UniChaineAccents, ThreadsAskingOneStringForItsAccentsAgree)
{
    std::u16string const decompose = u"cafe\u0301 ";
    UniChaine const avec(decompose + std::u16string(300, u'a'));
    UniChaine const sans(std::u16string(300, u'a'));
    std::atomic<int> fautes{0};
    std::atomic<bool> depart{false};
    std::vector<std::thread> fils;
    for (int f = 0; f < 4; ++f)
        fils.emplace_back([&, f] {
            while (!depart.load())
                std::this_thread::yield();
            for (int i = 0; i < 500; ++i) {
                // Even threads only question the two shared strings; odd threads work on private
                // copies that draw on them, so both ways of reaching the kept answer run together.
                if (f % 2 == 0) {
                    if (!avec.ContientUnCaractereAccentuayNonBaseUniCode() ||
                        sans.ContientUnCaractereAccentuayNonBaseUniCode())
                        ++fautes;
                } else {
                    // A copy known to hold none, given the shared string's text,
                    // reads and fills the shared string's cache.
                    UniChaine copie(u"x");
                    // Asking first makes the copy keep the answer "none". The text brought in by
                    // Remplace contains a combining accent, so that kept answer must not survive
                    // the change, or the next question would wrongly give false.
                    if (copie.ContientUnCaractereAccentuayNonBaseUniCode())
                        ++fautes;
                    copie.Remplace(1, 0, avec);
                    if (!copie.ContientUnCaractereAccentuayNonBaseUniCode() || UniChaine(sans).ContientUnCaractereAccentuayNonBaseUniCode())
                        ++fautes;
                }
            }
        });
    depart = true;
    for (auto &f : fils)
        f.join();
    EXPECT_EQ(fautes.load(), 0);
}

TEST(UniChaineFlux, OutputWritesTheUtf8BytesZerosIncluded)
{
    std::ostringstream o;
    // The zero in the middle must come out as a byte and not end the output, and the empty string
    // adds nothing after the bar.
    o << UniChaine(std::u16string_view(u"\u00e9\0z", 3)) << '|' << UniChaine();
    EXPECT_EQ(Hex(o.str()), Hex(Octets({0xC3, 0xA9, 0x00, 'z', '|'})));
}
