// Printf-like formatting of both string classes: the conversions each class
// knows, formats cut short, arguments that do not match their placeholders, and
// the C library's formatting of UniChaine.

#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "libcorekit/tests/strings/DeuxClasses.h"

using namespace deux_classes;
using nbk::ChaineN;

namespace {

std::u16string Fmt(std::u16string_view format, auto const &...arguments)
{
    UniChaine s;
    s.Format(UniChaine(format), arguments...);
    return s.Texte();
}

std::u16string FmtN(std::u16string_view format, auto const &...arguments)
{
    ChaineN s;
    s.Format(ChaineN(format), arguments...);
    return Texte(s);
}

// The va_list forms, read with the types of the conversions.
UniChaine ParListe(UniChaine const &format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    UniChaine s;
    s.vFormat(format, arguments);
    va_end(arguments);
    return s;
}

ChaineN ParListeN(ChaineN const &format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    ChaineN s;
    s.vFormat(format, arguments);
    va_end(arguments);
    return s;
}

TEST(Format, ConversionsOfUniChaine)
{
    UniChaine const abc(U(u"abc"));
    UniChaine const *nul = nullptr;
    EXPECT_EQ(Fmt(u"a%%b"), u"a%b");
    EXPECT_EQ(Fmt(u"%d/%d", 3, 14), u"3/14");
    EXPECT_EQ(Fmt(u"%05d", 42), u"00042");
    EXPECT_EQ(Fmt(u"%-5d|", 42), u"42   |");
    EXPECT_EQ(Fmt(u"%2d", 12345), u"12345");
    EXPECT_EQ(Fmt(u"%s", &abc), u"abc");
    EXPECT_EQ(Fmt(u"[%s]", nul), u"[]");
    EXPECT_EQ(Fmt(u"%10s", &abc), u"abc");
    EXPECT_EQ(Fmt(u"%f", 1.5), u"1.5000000000");
    EXPECT_EQ(Fmt(u"%2f", 1.5), u"1.50");
    EXPECT_EQ(Fmt(u"%0f", 1.5), u"2");
    EXPECT_EQ(Fmt(u"%.2f", 1.5), u"2f");
    EXPECT_EQ(Fmt(u"%x %X", 255, 255), u"ff ff");
    EXPECT_EQ(Fmt(u"%x", -1), u"-1");
    EXPECT_EQ(Fmt(u"%u", -1), u"4294967295");
    EXPECT_EQ(Fmt(u"%u", 4000000000u), u"4000000000");
    EXPECT_EQ(Fmt(u"%c%c", u'\u00E9', static_cast<int>(0x10041)), u"\u00E9A");
    EXPECT_EQ(Fmt(u"%ld", 7), u"d");
    EXPECT_EQ(Fmt(u"%ld %d", 7), u"d 7");
    EXPECT_EQ(Fmt(u"%q%d", 5), u"5");
    EXPECT_EQ(Fmt(std::u16string_view(u"x%\0y", 4)), u"x");
    EXPECT_EQ(FmtN(std::u16string_view(u"x%\0y", 4)), u"x");
    // 64-bit values are written whole.
    EXPECT_EQ(Fmt(u"%d", int64_t(1) << 40), u"1099511627776");
    // The format may be the string itself.
    UniChaine s(U(u"<%d>"));
    s.Format(s, 9);
    EXPECT_EQ(s.Texte(), u"<9>");
}

TEST(Format, PointerOfUniChaineIsEightDigitsOfTheLow32Bits)
{
    auto const *p = reinterpret_cast<void const *>(uintptr_t(0x12345678ABCDEF01ull));
    EXPECT_EQ(Fmt(u"%p", p), u"0xabcdef01");
    EXPECT_EQ(Fmt(u"%p", reinterpret_cast<void const *>(uintptr_t(0x1F))), u"0x0000001f");
    EXPECT_EQ(Fmt(u"%4p", reinterpret_cast<void const *>(uintptr_t(0x1F))), u"0x001f");
}

TEST(Format, PlaceholderCutByTheEndThrowsAndKeepsThePartFormatted)
{
    for (std::u16string_view format : {u"50%", u"a%-", u"a%0", u"a%12", u"a%-01"}) {
        UniChaine s(U(u"old"));
        EXPECT_THROW(s.Format(UniChaine(format), 1), nbk::exceptions::IndexHorsBorne) << Montre(format);
        EXPECT_EQ(s.Texte().substr(0, 1), format.substr(0, 1)) << Montre(format);
    }
    // nbk::ChaineN reads the end as a terminator and stops.
    EXPECT_EQ(FmtN(u"50%", 1), u"50");
    EXPECT_EQ(FmtN(u"a%12", 1), u"a");
}

TEST(Format, ConversionsOfChaineN)
{
    ChaineN const abc(std::u16string_view(u"abc"));
    ChaineN const *nul = nullptr;
    EXPECT_EQ(FmtN(u"%.2f then %f", 1.5, 2.5), u"1.50 then 2.5000000000");
    EXPECT_EQ(FmtN(u"%*d|", -5, 42), u"42   |");
    EXPECT_EQ(FmtN(u"%*d|", 5, 42), u"   42|");
    EXPECT_EQ(FmtN(u"%-0*d|", 5, 42), u"   42|"); // flags before "*" are dropped
    EXPECT_EQ(FmtN(u"%lld", int64_t(1) << 40), u"1099511627776");
    EXPECT_EQ(FmtN(u"%x %X", 255, 255), u"FF FF");
    EXPECT_EQ(FmtN(u"%-6s|", &abc), u"abc   |");
    EXPECT_EQ(FmtN(u"%6s|", &abc), u"   abc|");
    EXPECT_EQ(FmtN(u"%4s|", nul), u"    |");
    EXPECT_EQ(FmtN(u"%05f", 2.5), u"00003");
    EXPECT_EQ(FmtN(u"%8.3f", -1.5), u"-   1.500");
    EXPECT_EQ(FmtN(u"%p", reinterpret_cast<void const *>(uintptr_t(0xABCDEF0123ull))), u"0xABCDEF0123");
    EXPECT_EQ(FmtN(u"%d%%", 50), u"50%");
    EXPECT_EQ(FmtN(u"%c", u'z'), u"z");
    EXPECT_EQ(FmtN(u"%lu", uint64_t(-1)), u"18446744073709551615");
    EXPECT_EQ(Texte(ChaineN(ChaineN::kCodageUTF8, "\xC3\xA9t\xC3\xA9 %d", 7)), u"\u00E9t\u00E9 7");
    EXPECT_EQ(UniChaine(UniChaine::kCodageUTF8, "\xC3\xA9t\xC3\xA9 %d", 7).Texte(), u"\u00E9t\u00E9 7");
    EXPECT_EQ(UniChaine(UniChaine::kCodageUTF8, nullptr).Texte(), u"");
}

// A translated message may name placeholders its arguments do not match:
// nothing is read that was not passed, and the text stays sensible.
TEST(Format, MismatchedArgumentsAreConvertedOrSkippedInBothClasses)
{
    UniChaine const u(U(u"txt"));
    ChaineN const n(std::u16string_view(u"txt"));
    struct Cas {
        std::u16string format;
        std::u16string attendu;
    };
    // One argument, a number 7, for every placeholder listed.
    std::vector<Cas> const avecSept = {
        {u"%s|%d", u"|"},       // the number goes to "%s", which writes nothing; "%d" has none left
        {u"%d %d %d", u"7  "},  // missing arguments write nothing
        {u"%f", u"7.0000000000"},
        {u"%c", u"\u0007"},
    };
    for (auto const &c : avecSept) {
        EXPECT_EQ(Fmt(c.format, 7), c.attendu) << Montre(c.format);
        EXPECT_EQ(FmtN(c.format, 7), c.attendu) << Montre(c.format);
    }
    // A string where a number is expected writes nothing; a double is truncated.
    EXPECT_EQ(Fmt(u"[%d]", &u), u"[]");
    EXPECT_EQ(FmtN(u"[%d]", &n), u"[]");
    EXPECT_EQ(Fmt(u"%d", 2.9), u"2");
    EXPECT_EQ(FmtN(u"%d", -2.9), u"-2");
    // Either class's string is a string for "%s".
    EXPECT_EQ(Fmt(u"%s", &n), u"txt");
    EXPECT_EQ(FmtN(u"%s", &u), u"txt");
}

TEST(Format, ArgumentListForms)
{
    UniChaine const abc(U(u"abc"));
    ChaineN const n(std::u16string_view(u"abc"));
    EXPECT_EQ(ParListe(U(u"%s-%d-%u-%x-%f-%c"), &abc, -3, 4000000000u, 255, 0.5, int(u'Z')).Texte(),
              u"abc--3-4000000000-ff-0.5000000000-Z");
    EXPECT_EQ(Texte(ParListeN(ChaineN(std::u16string_view(u"%s %lld %lx %.1f %*d")), &n, int64_t(-1) << 40,
                              uint64_t(0xABCDEF0123ull), 0.25, 3, 7)),
              u"abc -1099511627776 ABCDEF0123 0.3   7");
}

TEST(Format, CLibraryFormattingOfUniChaine)
{
    UniChaine s;
    char const ete[] = "\xC3\xA9t\xC3\xA9";
    s.sprintf("%d %s", 7, ete);
    EXPECT_EQ(s.Texte(), u"7 \u00E9t\u00E9");
    s.sprintf("%5.2f|%-3s|", 3.14159, "a");
    EXPECT_EQ(s.Texte(), u" 3.14|a  |");
    // Bytes that are not UTF-8 throw and keep the text.
    char const latin[] = "\xE9t\xE9";
    EXPECT_THROW(s.sprintf("%s", latin), std::range_error);
    EXPECT_EQ(s.Texte(), u" 3.14|a  |");
    // With a code, the bytes are decoded from it.
    s.sprintf(UniChaine::kCodageWinLatin1, "%s %d", latin, 2);
    EXPECT_EQ(s.Texte(), u"\u00E9t\u00E9 2");
    s.sprintf(UniChaine::kCodageUTF8, "%s", ete);
    EXPECT_EQ(s.Texte(), u"\u00E9t\u00E9");
    s.sprintf("%s", "");
    EXPECT_EQ(s.Texte(), u"");
}

} // namespace
