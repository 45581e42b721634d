#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChaine.h"
#include "libcorekit/strings/UniChaineTypographie.h"

namespace {

using Codage = UniChaine::Codage;
constexpr auto kMac = UniChaine::kCodageMacRoman;
constexpr auto kLatin9 = UniChaine::kCodageLatin9;
constexpr auto kWin = UniChaine::kCodageWinLatin1;
constexpr auto kUTF8 = UniChaine::kCodageUTF8;
constexpr auto kDOS = UniChaine::kCodageDOS;
auto const kHorsEnum = static_cast<Codage>(9);
auto const kNegatif = static_cast<Codage>(-1);

UniChaine U(std::u16string_view v)
{
    return UniChaine(v);
}

std::string Hex(std::u16string_view s)
{
    std::string r;
    char t[8];
    for (char16_t c : s) {
        std::snprintf(t, sizeof t, "%04X ", static_cast<unsigned>(c));
        r += t;
    }
    return r;
}

std::string Hex(std::string_view s)
{
    std::string r;
    char t[4];
    for (unsigned char c : s) {
        std::snprintf(t, sizeof t, "%02X ", c);
        r += t;
    }
    return r;
}

std::string Octets(std::initializer_list<int> v)
{
    std::string s;
    for (int b : v)
        s += static_cast<char>(b);
    return s;
}

std::string Encode(UniChaine const &s, Codage c)
{
    unsigned int n = 0;
    auto octets = s.DonneCString(c, &n);
    return std::string(octets.get(), n);
}

} // namespace

// ---- French typography without thin spaces ----

TEST(Typographie, ThinSpacesOfFrenchPunctuation)
{
    // N: narrow no-break space, T: thin space.
    struct Cas {
        std::u16string_view texte;
        std::u16string_view attendu;
    } const cas[] = {
        {u"\u00AB\u202Fmot\u202F\u00BB", u"\u00AB mot \u00BB"},
        {u"\u00AB\u2009mot\u2009\u00BB", u"\u00AB mot \u00BB"},
        {u"Quoi\u2009?", u"Quoi?"},
        {u"Oui\u202F! Non\u202F? Bon\u202F;", u"Oui! Non? Bon;"},
        {u"Oui\u2009! Non\u2009? Bon\u2009;", u"Oui! Non? Bon;"},
        // Before a colon, and anywhere else, they stay.
        {u"Note\u2009: x", u"Note\u2009: x"},
        {u"Note\u202F: 10\u202F000", u"Note\u202F: 10\u202F000"},
        // Ordinary and no-break spaces are not this operation's business.
        {u"Quoi ? Oui\u00A0!", u"Quoi ? Oui\u00A0!"},
        {u"", u""},
        // The guillemet rules insert an ordinary space: it is never searched again.
        {u"\u00AB\u202F\u00BB", u"\u00AB \u00BB"},
    };
    for (auto const &c : cas) {
        UniChaine const source = U(c.texte);
        UniChaine const copie = source.AjusteTypographieSansEspaceFine();
        EXPECT_EQ(Hex(copie.Texte()), Hex(c.attendu)) << Hex(c.texte);
        EXPECT_EQ(source.Texte(), c.texte) << "the const form leaves the source alone";
        UniChaine s = U(c.texte);
        EXPECT_EQ(&s.AjusteTypographieSansEspaceFine(), &s);
        EXPECT_EQ(Hex(s.Texte()), Hex(c.attendu));
    }
}

TEST(Typographie, AdjustingKeepsTheAccentCacheRight)
{
    // A decomposed accent next to the replaced spaces is still known after the change.
    UniChaine s = U(u"E\u0301te\u0301\u202F!");
    ASSERT_TRUE(s.ContientUnCaractereAccentuayNonBaseUniCode());
    s.AjusteTypographieSansEspaceFine();
    EXPECT_EQ(s.Texte(), u"E\u0301te\u0301!");
    EXPECT_TRUE(s.ContientUnCaractereAccentuayNonBaseUniCode());
}

// ---- Typographic characters before an 8-bit code ----

// Every character of each group, written out by hand, with the character it must become.
TEST(Typographie, EveryTypographicCharacterBecomesItsCanonicalOne)
{
    struct Groupe {
        std::u16string_view cars;
        char16_t canonique;
    } const groupes[] = {
        {u"\u0085\u2028\u2029", u'\n'},
        {u"\u1680\u180E\u2000\u2001\u2002\u2003\u2004\u2005\u2006\u2008\u200A\u205F\u3000", u' '},
        {u"\u2007\u2009\u202F", 0x00A0},
        {u"\u2010\u2011\u058A\u05BE\u1806\u2E17\u30FB\uFE63\uFF0D\uFF65", u'-'},
        {u"\u2014\u2015\u2053\u301C\u3030\u30A0\uFE31\uFE58", 0x2014},
        {u"\u2012\u2013\u2212\uFE32", 0x2013},
    };
    for (Codage codage : {kMac, kLatin9, kWin, kDOS, kHorsEnum}) {
        for (auto const &g : groupes) {
            for (char16_t c : g.cars) {
                std::u16string const texte = {u'a', c, u'b'};
                std::u16string const attendu = {u'a', g.canonique, u'b'};
                UniChaine s = U(texte);
                s.ConvertisCarsTypographiques(codage);
                EXPECT_EQ(Hex(s.Texte()), Hex(attendu)) << "code " << codage;
            }
        }
    }
}

TEST(Typographie, ReductionInContextAndItsLimits)
{
    struct Cas {
        std::u16string_view texte;
        Codage codage;
        std::u16string_view attendu;
    } const cas[] = {
        {u"1\u20092\u22123\u20154\u20115\u30006\u20287", kWin, u"1\u00A02\u20133\u20144-5 6\n7"},
        // UTF-8 carries every character.
        {u"1\u20092\u22123\u20154\u20115\u30006\u20287", kUTF8, u"1\u20092\u22123\u20154\u20115\u30006\u20287"},
        // Letters, accents, other symbols and characters beyond the BMP are kept.
        {u"\u00C9t\u00E9 \u201Cok\u201D \u2019\u2026 \U0001F600\u2009x", kMac,
         u"\u00C9t\u00E9 \u201Cok\u201D \u2019\u2026 \U0001F600\u00A0x"},
        {u"e\u0301\u2009", kLatin9, u"e\u0301\u00A0"},
        {u"", kWin, u""},
        {u"rien \u00E0 faire", kDOS, u"rien \u00E0 faire"},
    };
    for (auto const &c : cas) {
        UniChaine s = U(c.texte);
        s.ConvertisCarsTypographiques(c.codage);
        EXPECT_EQ(Hex(s.Texte()), Hex(c.attendu)) << "code " << c.codage;
    }
}

TEST(Typographie, DamagedUtf16IsReducedWithoutThrowing)
{
    // An unpaired surrogate travels through UTF-8 as U+FFFD; the rest is reduced.
    std::u16string texte = u"a\u2009b";
    texte.insert(texte.begin() + 1, char16_t(0xD800));
    texte += char16_t(0xDC00);
    UniChaine s = U(texte);
    EXPECT_NO_THROW(s.ConvertisCarsTypographiques(kWin));
    EXPECT_EQ(Hex(s.Texte()), Hex(u"a\uFFFD\u00A0b\uFFFD"));
}

TEST(Typographie, AccentCacheSurvivesTheReduction)
{
    UniChaine s = U(u"e\u0301\u2212");
    ASSERT_TRUE(s.ContientUnCaractereAccentuayNonBaseUniCode());
    s.ConvertisCarsTypographiques(kWin);
    EXPECT_EQ(s.Texte(), u"e\u0301\u2013");
    EXPECT_TRUE(s.ContientUnCaractereAccentuayNonBaseUniCode());
}

TEST(Typographie, TableHasSixRowsInOrderAndEachCallerGetsItsOwnList)
{
    UniChaine const s;
    UniChaine::TableCarTypographiques table = s.DonneTableCarTypographiques();
    ASSERT_EQ(table.size(), 6u);
    std::vector<std::string> const remplacements = {"\n", " ", "\xC2\xA0", "-", "\xE2\x80\x94", "\xE2\x80\x93"};
    // One character of each row, in UTF-8, that the row's expression must match whole.
    std::vector<std::string> const exemples = {"\xE2\x80\xA8", "\xE3\x80\x80", "\xE2\x80\x89",
                                               "\xEF\xBC\x8D", "\xE2\x80\x95", "\xE2\x88\x92"};
    std::size_t i = 0;
    for (auto const &[expression, remplacement] : table) {
        EXPECT_EQ(Hex(remplacement), Hex(remplacements[i])) << "row " << i;
        EXPECT_TRUE(boost::regex_match(exemples[i], expression)) << "row " << i;
        // A character of another row is not this row's business.
        EXPECT_FALSE(boost::regex_search(exemples[(i + 1) % 6], expression)) << "row " << i;
        ++i;
    }
    table.clear();
    EXPECT_EQ(s.DonneTableCarTypographiques().size(), 6u);
}

// ---- Line breaks ----

TEST(Typographie, LineBreaksFollowTheCodeConvention)
{
    std::u16string_view const melange = u"a\r\nb\rc\nd";
    struct Cas {
        std::u16string_view texte;
        Codage codage;
        std::u16string_view attendu;
    } const cas[] = {
        {melange, kMac, u"a\rb\rc\rd"},
        {melange, kLatin9, u"a\nb\nc\nd"},
        {melange, kWin, u"a\r\nb\r\nc\r\nd"},
        {melange, kUTF8, melange},
        {melange, kDOS, melange},
        {melange, kHorsEnum, melange},
        {melange, kNegatif, melange},
        {u"x\r\ny\r\n", kWin, u"x\r\ny\r\n"},
        // A CR LF is one break, a LF CR two.
        {u"\n\r", kWin, u"\r\n\r\n"},
        {u"\r\r\n\n", kMac, u"\r\r\r"},
        {u"\r\n\r\n", kLatin9, u"\n\n"},
        {u"", kWin, u""},
        // Replacement characters are text, not line breaks.
        {u"a\uFFFD\uFFFDb\n", kMac, u"a\uFFFD\uFFFDb\r"},
        {u"\uFFFD\uFFFD", kWin, u"\uFFFD\uFFFD"},
    };
    for (auto const &c : cas) {
        UniChaine s = U(c.texte);
        s.ConvertisRetoursDeCharriot(c.codage);
        EXPECT_EQ(Hex(s.Texte()), Hex(c.attendu)) << "code " << c.codage << " of " << Hex(c.texte);
    }
}

// The engine's string declares both operations and keeps its text as it is.
TEST(Typographie, EngineStringKeepsItsText)
{
    std::u16string_view const textes[] = {u"a\r\nb\rc\nd", u"1\u20092\u22123\u2028", u"\u00AB\u202Fx\u202F\u00BB",
                                          u""};
    for (auto texte : textes) {
        for (int code = 0; code <= 6; ++code) {
            nbk::ChaineN n(texte);
            n.ConvertisCarsTypographiques(static_cast<nbk::ChaineN::Codage>(code));
            n.ConvertisRetoursDeCharriot(static_cast<nbk::ChaineN::Codage>(code));
            EXPECT_EQ(std::u16string(n.Prete()), std::u16string(texte));
        }
    }
}

// ---- Encoding into 8-bit codes: the prepared copy ----

TEST(Encodage8Bits, ComposedAndReducedBeforeEncoding)
{
    struct Cas {
        std::u16string_view texte;
        Codage codage;
        std::string attendu;
    } const cas[] = {
        // Decomposed accents are composed first.
        {u"e\u0301", kWin, Octets({0xE9})},
        {u"e\u0301", kLatin9, Octets({0xE9})},
        {u"e\u0301", kMac, Octets({0x8E})},
        {u"e\u0301", kDOS, Octets({0x82})},
        {u"A\u030A", kMac, Octets({0x81})},
        {u"A\u030A", kDOS, Octets({0x8F})},
        {u"e\u0301", kHorsEnum, Octets({0xE9})},
        // A combination with no composed form keeps its accent, which the code lacks.
        {u"q\u0301", kWin, "q"},
        {u"q\u0301", kMac, "q?"},
        // Typographic characters reach the file as their nearest ordinary one.
        {u"\u2009", kWin, Octets({0xA0})},
        {u"\u2009", kMac, Octets({0xCA})},
        {u"\u2009", kDOS, Octets({0xFF})},
        {u"\u2009", kLatin9, Octets({0xA0})},
        {u"\u2212", kWin, Octets({0x96})},
        {u"\u2212", kMac, Octets({0xD0})},
        {u"\u2212", kDOS, "?"},
        {u"\u2212", kLatin9, ""},
        {u"\u2015", kWin, Octets({0x97})},
        {u"\u2015", kMac, Octets({0xD1})},
        {u"a\u2011b\u3000c\u2028d", kWin, "a-b c\nd"},
        {u"a\u2011b\u3000c\u2028d", kDOS, "a-b c\nd"},
        {u"\u2212", kHorsEnum, Octets({0x96})},
        // Damaged UTF-16 never throws: the unpaired surrogate is lost or "?".
        {u"a\xD800" u"b", kWin, "ab"},
        {u"a\xD800" u"b", kMac, "a?b"},
    };
    for (auto const &c : cas) {
        UniChaine const s = U(c.texte);
        EXPECT_EQ(Hex(Encode(s, c.codage)), Hex(c.attendu)) << "code " << c.codage << " of " << Hex(c.texte);
        // The same bytes through the lending forms: the string's buffer and a caller's.
        unsigned int n = 99;
        char const *p = s.PreteCString(c.codage, 0, nullptr, &n, false);
        EXPECT_EQ(Hex(std::string(p, n)), Hex(c.attendu));
        char tampon[16];
        s.PreteCString(c.codage, sizeof tampon, tampon, &n, false);
        EXPECT_EQ(Hex(std::string(tampon, n)), Hex(c.attendu));
        // The text itself is not changed.
        EXPECT_EQ(s.Texte(), c.texte);
    }
}

TEST(Encodage8Bits, Utf8IsNeitherComposedNorReduced)
{
    UniChaine const s = U(u"e\u0301\u2009");
    EXPECT_EQ(Hex(Encode(s, kUTF8)), Hex(Octets({0x65, 0xCC, 0x81, 0xE2, 0x80, 0x89})));
}

TEST(Encodage8Bits, ZeroUnitsBecomeBellAfterPreparation)
{
    UniChaine const s = U(std::u16string_view(u"e\u0301\0\u2009", 4));
    EXPECT_EQ(Hex(Encode(s, kWin)), Hex(Octets({0xE9, 0x07, 0xA0})));
    EXPECT_EQ(Hex(Encode(s, kDOS)), Hex(Octets({0x82, 0x07, 0xFF})));
    // Outside the enum: Windows-1252 cut at the zero.
    EXPECT_EQ(Hex(Encode(s, kHorsEnum)), Hex(Octets({0xE9})));
}

TEST(Encodage8Bits, PreparedCopyLeavesTheSourceAndItsAccentCache)
{
    UniChaine const s = U(u"e\u0301\u2009");
    UniChaine const prete = s.DonneCopiePreparee8Bits(kMac);
    EXPECT_EQ(prete.Texte(), u"\u00E9\u00A0");
    EXPECT_EQ(s.Texte(), u"e\u0301\u2009");
    EXPECT_TRUE(s.ContientUnCaractereAccentuayNonBaseUniCode());
    EXPECT_FALSE(prete.ContientUnCaractereAccentuayNonBaseUniCode());
    // Without a decomposed accent the text is not normalised: a compatibility
    // character stays what it is.
    EXPECT_EQ(U(u"\uFB01").DonneCopiePreparee8Bits(kWin).Texte(), u"\uFB01");
}

// ---- Diagnostic printer ----

TEST(Encodage8Bits, PrintToQuotesAndEscapesLineBreaks)
{
    struct Cas {
        std::u16string_view texte;
        std::string attendu;
    } const cas[] = {
        {u"a\"b\n", "\"a\\\"b\\n\""},
        {u"x\r\ny", "\"x\\r\\ny\""},
        // Backslashes already there are written as they are.
        {u"c:\\n", "\"c:\\n\""},
        {u"", "\"\""},
        {u"\u00E9", "\"\xC3\xA9\""},
    };
    for (auto const &c : cas) {
        std::ostringstream o;
        PrintTo(U(c.texte), &o);
        EXPECT_EQ(o.str(), c.attendu);
        EXPECT_EQ(::testing::PrintToString(U(c.texte)), c.attendu);
    }
}
