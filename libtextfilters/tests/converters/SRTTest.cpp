// The SubRip converter on hand-written blocks: headers and blank lines hidden,
// tags masked, bold and italic tags reported as styles.

#include <gtest/gtest.h>

#include "SoutienFiltres.h"
#include "libtextfilters/converters/ConvertisseurSRT.h"

using namespace soutien;

namespace {

// The two time codes differ, so a header left visible in the internal text shows which block it
// came from.
constexpr char16_t kTC1[] = u"00:00:01,000 --> 00:00:02,000";
constexpr char16_t kTC2[] = u"00:00:03,500 --> 00:00:05,250";

// Builds one block: number, time code and text, each on its own line. The number is a single
// digit, so n runs from 0 to 9. Nothing follows the text, so callers add the line breaks between
// blocks: Bloc(1, kTC1, u"Hi", u"\n") ends with "Hi".
std::u16string Bloc(int n, std::u16string_view tc, std::u16string_view texte, std::u16string_view saut)
{
    return std::u16string(1, char16_t(u'0' + n)) + std::u16string(saut) + std::u16string(tc) + std::u16string(saut) +
           std::u16string(texte);
}

} // namespace

TEST(ConvertisseurSRT, TablesHoldTheirRows)
{
    auto const &delimiteurs = ConvertisseurSRT::DelimiteursBalisesSRT();
    // A wrong size must stop the test here, before the rows are indexed.
    ASSERT_EQ(delimiteurs.size(), 2u);
    EXPECT_EQ(U(delimiteurs[1].ouvrante), u"{");
    EXPECT_EQ(U(delimiteurs[1].fermante), u"}");
    auto const &styles = ConvertisseurSRT::BalisesStyleSRT();
    ASSERT_EQ(styles.size(), 8u);
    EXPECT_EQ(U(styles[0].ouvrante), u"<b>");
    // Style 2 marks bold and 1 italic, the same numbers as in the segments expected further down.
    EXPECT_EQ(styles[0].style, 2u);
    EXPECT_EQ(U(styles[3].fermante), u"</italic>");
    EXPECT_EQ(styles[3].style, 1u);
    EXPECT_EQ(U(styles[7].ouvrante), u"{italic}");
}

TEST(ConvertisseurSRT, HidesEverythingButTheSubtitleTexts)
{
    std::u16string const n = u"\n", rn = u"\r\n";
    struct Cas {
        char const *nom;
        std::u16string source;
        std::u16string attendu;
    };
    // Whatever lies between two texts shrinks to one line break: "Hello", a blank line, the second
    // header and "World" give "Hello\nWorld". An empty text still leaves its break, hence the
    // expected texts that begin with "\n". In the mixed case the second header is written with
    // "\n" alone and stays visible.
    std::vector<Cas> const cas = {
        {"two blocks", Bloc(1, kTC1, u"Hello", n) + n + n + Bloc(2, kTC2, u"World", n), u"Hello\nWorld"},
        {"Windows line breaks", Bloc(1, kTC1, u"Hello", rn) + rn + rn + Bloc(2, kTC2, u"World", rn),
         u"Hello\r\nWorld"},
        {"three blank lines", Bloc(1, kTC1, u"Hello", n) + n + n + n + n + Bloc(2, kTC2, u"World", n),
         u"Hello\nWorld"},
        {"two lines of text", Bloc(1, kTC1, u"Un\ndeux", n) + n + n + Bloc(2, kTC2, u"trois", n) + n,
         u"Un\ndeux\ntrois\n"},
        {"last block runs to the end", Bloc(1, kTC1, u"Hello", n) + n + n + Bloc(2, kTC2, u"World\nmore", n),
         u"Hello\nWorld\nmore"},
        {"a line after the last block stays", Bloc(1, kTC1, u"Hello", n) + n + n + Bloc(2, kTC2, u"World\n\ntail", n),
         u"Hello\nWorld\ntail"},
        {"whatever precedes the first block goes with its header", u"\xFEFF" + Bloc(1, kTC1, u"Hi", n), u"Hi"},
        {"an empty subtitle text keeps the next header out",
         u"1\n" + std::u16string(kTC1) + u"\n\n2\n" + std::u16string(kTC2) + u"\nWorld", u"\nWorld"},
        {"an empty subtitle text and extra blank lines", Bloc(1, kTC1, u"", n) + n + n + Bloc(2, kTC2, u"World", n),
         u"\nWorld"},
        {"empty text between two texts",
         Bloc(1, kTC1, u"Un", n) + n + n + Bloc(2, kTC2, u"", n) + n + n + Bloc(3, kTC1, u"deux", n),
         u"Un\n\ndeux"},
        {"a mixed file reads \\r\\n blocks only", Bloc(1, kTC1, u"Hello", rn) + rn + rn + Bloc(2, kTC2, u"World", n),
         u"Hello\r\n2\n" + std::u16string(kTC2) + u"\nWorld"},
        {"fewer than two line breaks", u"1\nHello", u"1\nHello"},
        {"a number line alone", u"1\n", u"1\n"},
        {"a header without text", u"1\n" + std::u16string(kTC1) + u"\n", u""},
        {"empty", u"", u""},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        // A new converter for each case, so no state passes from one source to the next.
        ConvertisseurSRT srt;
        EXPECT_EQ(Lisible(Interne(srt, c.source, kRemplacement)), Lisible(c.attendu));
        // Masking turns hidden characters into U+0007 in place, so the length must not change. The
        // sources contain no U+0007 of their own, so dropping the bells must leave the text that
        // replacement mode gives.
        std::u16string const masque = Interne(srt, c.source, kMasquage);
        ASSERT_EQ(masque.size(), c.source.size());
        std::u16string visible;
        for (char16_t ch : masque)
            if (ch != u'\a')
                visible.push_back(ch);
        EXPECT_EQ(Lisible(visible), Lisible(c.attendu)) << "masking hides the same characters";
        // The helper returns early when the internal text has no ASCII letter, so the empty cases
        // pass through without a correction.
        VerifieCorrectionPremierMot(Convertis(srt, c.source, kRemplacement));
        VerifieCorrectionPremierMot(Convertis(srt, c.source, kMasquage));
    }
}

TEST(ConvertisseurSRT, MasksTagsAndReportsTheirStyles)
{
    struct Cas {
        char const *nom;
        std::u16string texte; // the subtitle text of one block
        std::u16string attendu;
        // Start, end (exclusive) and style: {3, 6, 1} covers "mot" in "un mot ici".
        Segments styles; // on the internal text
    };
    // Bold without its closing tag covers 2 to 12, the end of "a gras\nsuite". An upper-case tag
    // is hidden but gives no style, and an unclosed "<" hides the rest of the text.
    std::vector<Cas> const cas = {
        {"italic word", u"un <i>mot</i> ici", u"un mot ici", {{3, 6, 1}}},
        {"bold without its end runs to the end of the text", u"a <b>gras\nsuite", u"a gras\nsuite", {{2, 12, 2}}},
        {"brace tags", u"{b}fort{/b} et {italic}pench\u00E9{/italic}", u"fort et pench\u00E9", {{0, 4, 2}, {8, 14, 1}}},
        {"upper-case tag masked without style", u"<B>mot</B>", u"mot", {}},
        {"position code masked", u"{\\an8}En haut", u"En haut", {}},
        {"font tag masked", u"<font color=\"red\">rouge</font>", u"rouge", {}},
        {"lone less-than masks the rest", u"a < b et c", u"a ", {}},
        {"a closing brace alone stays", u"a } b", u"a } b", {}},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        ConvertisseurSRT srt;
        std::u16string const source = Bloc(1, kTC1, c.texte, u"\n");
        Conversion const conv = Convertis(srt, source, kRemplacement);
        EXPECT_EQ(U(conv.interne), c.attendu);
        EXPECT_EQ(attributs::SegmentsDe(conv.interne), c.styles);
        VerifieCorrectionPremierMot(conv);
    }
}

TEST(ConvertisseurSRT, StyleClosedInALaterBlockIsMaskedThere)
{
    ConvertisseurSRT srt;
    // The tag opens in one block and closes in the next. The style must cover "un" alone, while
    // the late closing tag is still hidden.
    std::u16string const source =
        Bloc(1, kTC1, u"<i>un", u"\n") + u"\n\n" + Bloc(2, kTC2, u"deux</i> trois", u"\n");
    Conversion const c = Convertis(srt, source, kRemplacement);
    EXPECT_EQ(U(c.interne), u"un\ndeux trois");
    EXPECT_EQ(attributs::SegmentsDe(c.interne), (Segments{{0, 2, 1}})) << "the style stops at its own text";
}

TEST(ConvertisseurSRT, CorrectionsGoBackAtTheirPlace)
{
    ConvertisseurSRT srt;
    // The correction must land between the tags and leave them and the "\r\n" breaks as they were.
    // "Wrold" stands in both strings because the text that was not corrected must not move or
    // change.
    std::u16string const source = Bloc(1, kTC1, u"<i>Helo</i>", u"\r\n") + u"\r\n\r\n" +
                                  Bloc(2, kTC2, u"Wrold", u"\r\n") + u"\r\n";
    std::u16string const attendu = Bloc(1, kTC1, u"<i>Hello</i>", u"\r\n") + u"\r\n\r\n" +
                                   Bloc(2, kTC2, u"Wrold", u"\r\n") + u"\r\n";
    // Internal positions equal source positions in masking mode and are shifted by the hidden
    // characters in the other, so both ways back are tried.
    for (MapFiltres::Mode mode : {kRemplacement, kMasquage}) {
        Conversion const c = Convertis(srt, source, mode);
        EXPECT_EQ(CorrigeMot(c, u"Helo", u"Hello"), attendu);
    }
}

TEST(ConvertisseurSRT, SurvivesDamagedInput)
{
    // 600,000 opening delimiters and no closing one: searching to the end for each would cost time
    // that grows with the square of the length.
    std::u16string lourd = u"1\n" + std::u16string(kTC1) + u"\n";
    for (int i = 0; i < 300000; ++i)
        lourd += u"<{";
    std::u16string const lignes = std::u16string(200000, u'\n');
    std::u16string const retours = u"1\r" + std::u16string(kTC1) + u"\rtexte\r\r2\r";
    std::vector<std::pair<char const *, std::u16string>> const cas = {
        {"unclosed delimiters everywhere", lourd},
        {"line breaks only", lignes},
        {"carriage returns alone", retours},
        {"truncated inside a tag", Bloc(1, kTC1, u"un <i", u"\n")},
        {"truncated inside a time code", u"1\n00:00:0"},
        {"control characters and lone surrogates", Bloc(1, kTC1, u"\x01\xD800<i>\xDC00</i>\x1F", u"\n")},
    };
    for (auto const &[nom, source] : cas) {
        SCOPED_TRACE(nom);
        ConvertisseurSRT srt;
        // The intervals are checked inside RapportsDe, so the reports themselves are not needed.
        Rapports const r = RapportsDe(srt, source);
        (void)r;
        // The masked length must hold for damaged text too; the replacement call that follows
        // merely has to return.
        EXPECT_EQ(Interne(srt, source, kMasquage).size(), source.size());
        Interne(srt, source, kRemplacement);
    }
    // This text has no "\n" at all, so even its number and time code lines must come out
    // unchanged.
    ConvertisseurSRT srt;
    EXPECT_EQ(Interne(srt, retours, kRemplacement), retours) << "a bare \\r is no SubRip line break";
}
