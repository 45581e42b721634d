// The HTML converter on hand-written documents: the internal text, its styles,
// corrections carried back, the reverse conversion and damaged input.

#include <gtest/gtest.h>

#include "SoutienFiltres.h"
#include "libtextfilters/converters/ConvertisseurHTML.h"

using namespace soutien;

namespace {

// The attendu field is the internal text in replacement mode. Masking mode is checked only through
// its length and the correction check.
struct CasHTML {
    char const *nom;
    std::u16string source;
    std::u16string attendu;
    Segments styles; // on the internal text; not checked when {{-1}}
};

// One converter serves three conversions of the same source in a row, so a case also fails if
// something left over from one run changes the next.
void VerifieCas(std::vector<CasHTML> const &cas)
{
    for (CasHTML const &c : cas) {
        SCOPED_TRACE(c.nom);
        ConvertisseurHTML html;
        RapportsDe(html, c.source); // bound checks of the raw reports
        Conversion const conv = Convertis(html, c.source, kRemplacement);
        EXPECT_EQ(Lisible(U(conv.interne)), Lisible(c.attendu));
        // An empty list means that no style is expected, and that is checked. The empty test must
        // come first, since styles[0] does not exist in an empty list.
        if (c.styles.empty() || c.styles[0].debut != -1) {
            EXPECT_EQ(attributs::SegmentsDe(conv.interne), c.styles);
        }
        VerifieCorrectionPremierMot(conv);
        Conversion const masque = Convertis(html, c.source, kMasquage);
        EXPECT_EQ(masque.interne.Longueur(), c.source.size());
        // The check is repeated because positions differ between modes: in <p>Un the word starts
        // at 1 once the tag is replaced, and at 3 when it is masked.
        VerifieCorrectionPremierMot(masque);
    }
}

Segments const kSansVerif = {{-1, -1, 0}};

} // namespace

TEST(ConvertisseurHTML, BlockElementsBecomeLineBreaksAndSeparators)
{
    // A p gives a line feed where it opens and where it ends, even when the end is implied:
    // <p>a<p>b gives one before a, two between, and none after b, whose p never closes. Each li
    // and tr gives U+000E, each td a tab. The space before the second word keeps apart words that
    // only tags separate. An expected string must be split after \x0E when a hexadecimal digit
    // follows, as in "\x0E" u"a b", or the escape would take in the a.
    VerifieCas({
        {"paragraphs", u"<p>Un</p><p>deux</p>", u"\nUn\n\n deux\n", {}},
        {"implicit end of li, closing ul peels li off", u"<ul><li>un<li>deux</ul>", u"\x0Eun\x0E deux", {}},
        {"table cells", u"<table><tr><td>a<td>b</table>", u"\x0E\ta\t b", {}},
        {"th gives nothing and is ended by th", u"<tr><th>a<th>b</tr>", u"\x0E" u"a b", {}},
        {"dt and dd", u"<dl><dt>a<dd>b</dl>", u"\na\n b", {}},
        {"p ended by div gets its line break", u"<p>a<div>b</div>", u"\na\n\n b\n", {}},
        {"p ended by p", u"<p>a<p>b", u"\na\n\n b", {}},
        {"colgroup ended by anything but col", u"<table><colgroup><col><col><tr><td>x</table>", u"\x0E\tx", {}},
        {"head ended by body", u"<head><title>T</title><body>x", u"T x", {}},
        {"stray closing div", u"</div>x", u"x", {}},
        {"stray closing span takes the p's line break", u"<p>a</span>b</p>", u"\na\n b\n", {}},
        {"closing pre matches p but has no > after the name", u"<p>a</pre>b", u"\na</p re>b", {}},
    });
}

TEST(ConvertisseurHTML, InlineElementsGiveStyles)
{
    // Style segments are start, end and value, with the end excluded. Values of nested elements
    // add up: in the heading inside em, the line feeds carry 1 and the T carries 1 + 2 = 3. For a
    // heading alone, {1, 6, 2} covers Titre and leaves its two line feeds without style.
    VerifieCas({
        {"no space after an apostrophe", u"l'<em>autre</em>", u"l'autre", {{2, 7, 1}}},
        {"b has no style", u"<b>gras</b>", u"gras", {}},
        {"strong is bold", u"<strong>gras</strong>", u"gras", {{0, 4, 2}}},
        {"heading bold between line feeds", u"<h2>Titre</h2>", u"\nTitre\n", {{1, 6, 2}}},
        {"heading inside em", u"<em><h2>T</h2></em>", u"\nT\n", {{0, 1, 1}, {1, 2, 3}, {2, 3, 1}}},
        {"sup, sub and del", u"x<sup>2</sup> H<sub>2</sub>O <del>non</del>", u"x 2 H 2 O non",
         {{2, 3, 4}, {6, 7, 8}, {10, 13, 32}}},
        {"tag between words leaves a space", u"mot<br>suite", u"mot suite", {}},
        {"br/ stays open to the end", u"a<br/>b", u"a b", {}},
        {"br with a space is void", u"a<br />b", u"a b", {}},
        {"inline tags inside a word", u"<i>mo</i>t", u"mo t", {{0, 2, 1}}},
    });
}

TEST(ConvertisseurHTML, WhiteSpaceCollapses)
{
    // A line feed of the source is only a blank here; those in the expected texts come from block
    // elements. Blanks after a closing p vanish instead of leaving one space, because the line
    // break already separates the words.
    VerifieCas({
        {"run of blanks and a line feed", u"a  \n  b", u"a b", {}},
        {"one space stays", u"a b", u"a b", {}},
        {"one line feed becomes a space", u"a\nb", u"a b", {}},
        {"blanks after a closing p go", u"<p>a</p>  b", u"\na\nb", {}},
        {"leading blanks stay without a declaration", u"  a", u"  a", {}},
        {"a lone carriage return stays", u"a\rb", u"a\rb", {}},
        // Outside a style sheet or a script, a slash and a star are prose.
        {"slash-star in prose is text", u"x /* note */ y", u"x /* note */ y", {}},
        {"file patterns keep the prose between them", u"colors/*.vim et syntax/*.vim", u"colors/*.vim et syntax/*.vim",
         {}},
        {"an unclosed slash-star is text and the markup after it is read", u"a /* <b>x</b> <p>y", u"a /* x \ny", {}},
        {"slash-star across tags stays with the prose", u"a /* <b>x</b> */ y", u"a /* x */ y", {}},
    });
}

TEST(ConvertisseurHTML, CharacterReferences)
{
    // A reference that cannot be decoded becomes the placeholder [HTML] with style 16, so the
    // eight characters of &hellip; become six, at 2 to 8. Two placeholders side by side share one
    // segment, {0, 12}. The limits are tested at their edges: 0x110000 is one past the last code
    // point, 57343 is 0xDFFF, the last surrogate, and the longest name has 31 letters. In the last
    // case, the low 32 bits of 0x100000041 are 0x41, the letter A.
    VerifieCas({
        {"named", u"caf&eacute; noir", u"caf\u00E9 noir", {}},
        {"no space after a reference", u"caf&eacute;s", u"caf\u00E9s", {}},
        {"capital", u"&Eacute;", u"\u00C9", {}},
        {"names are case for case", u"&EACUTE;", u"[HTML]", {{0, 6, 16}}},
        // A name stops at its first character that no name has, and at the
        // longest length a name has: the prose after it stays prose.
        {"a blank ends a name", u"AT&T rocks; ok", u"AT&T rocks; ok", {}},
        {"without a semicolon the markup after is read", u"AT&T <b>x</b>", u"AT&T x", {}},
        {"unknown name of legal length", u"a &hellip; b", u"a [HTML] b", {{2, 8, 16}}},
        {"a name of the longest length", u"&CounterClockwiseContourIntegral;", u"[HTML]", {{0, 6, 16}}},
        {"a name longer than any", u"&CounterClockwiseContourIntegralX;", u"&CounterClockwiseContourIntegralX;", {}},
        {"decimal", u"&#233;", u"\u00E9", {}},
        {"hexadecimal", u"&#xE9;&#XE9;", u"\u00E9\u00E9", {}},
        {"above the basic plane", u"&#x1F600;", u"\U0001F600", {}},
        {"past Unicode", u"&#x110000; &#99999999999;", u"[HTML] [HTML]", {{0, 6, 16}, {7, 13, 16}}},
        {"no digit", u"&#;", u"[HTML]", {{0, 6, 16}}},
        {"zero", u"&#0;", u"[HTML]", {{0, 6, 16}}},
        {"lone surrogates", u"&#xD800;&#57343;", u"[HTML][HTML]", {{0, 12, 16}}},
        {"a letter in a decimal reference", u"&#12a;", u"&#12 a;", {}},
        {"minus sign, a word character of the table", u"&#-5;", u"&# -5;", {}},
        {"lone ampersand", u"a & b", u"a & b", {}},
        {"amp", u"a &amp; b", u"a & b", {}},
        {"quot and frasl", u"&quot;1&frasl;2&quot;", u"\"1/2\"", {}},
        {"nbsp is the narrow no-break space", u"a&nbsp;b", u"a\u202Fb", {}},
        {"reference at the very end", u"a&", u"a&", {}},
        {"hexadecimal wraps past 32 bits", u"&#x100000041;", u"A", {}},
    });
}

TEST(ConvertisseurHTML, RawContentCommentsAndDeclarations)
{
    // Raw content runs to the exact closing tag, so </b inside a script is not markup and </script
    // > does not end it. Script, style and svg leave no text, while code leaves a placeholder so
    // that the sentence around it keeps a word there. In "a < b et c > d", the part from < to > is
    // read as a tag and goes.
    VerifieCas({
        {"script disappears", u"<script>if (a</b) x;</script>suite", u" suite", {}},
        {"code becomes the placeholder", u"<code>x</code>", u"[HTML]", {{0, 6, 16}}},
        {"code inside a sentence", u"un <code>x</code> ici", u"un [HTML] ici", {{3, 9, 16}}},
        {"style and svg", u"<style>p{}</style>a<svg><p>x</p></svg>", u" a", {}},
        {"closing tag of raw content needs its >", u"<script>a</script >b</script>c", u" c", {}},
        {"comment", u"<!-- c -->texte", u"texte", {}},
        {"unclosed comment loses its opening only", u"x <!-- c", u"x c", {}},
        {"declaration with leading blanks", u"  <!DOCTYPE html>\n<p>a</p>", u"\na\n", {}},
        {"declaration later is an element", u"a <!DOCTYPE html>b", u"a b", {}},
        {"declaration without end", u"<!doctype html", u"", {}},
        {"a < b et c > d", u"a < b et c > d", u"a d", {}},
        {"attributes with quoted >", u"<a title=\"x>y\" href='z'>lien</a>", u"lien", {}},
        {"unquoted attribute", u"<p class=x>a</p>", u"\na\n", {}},
    });
}

TEST(ConvertisseurHTML, OpeningTagsThatNeverEndAreMaskedForwards)
{
    // Without a final >, the opening tag is masked to the end of the text, and a div still gives
    // its line feed. When the > is there but the closing tag is not, only the opening tag goes and
    // the content is read as text.
    VerifieCas({
        {"to the end of the text", u"mot <a href=\"x", u"mot ", {}},
        {"to the end, as its line break", u"mot <div", u"mot \n", {}},
        {"unclosed script: its opening tag up to its >", u"a <script src=x>var b;", u"a var b;", {}},
        {"unclosed code", u"a <code>x", u"a x", {}},
        {"unclosed style inside a paragraph", u"<p>a<style>b", u"\nab", {}},
    });
}

TEST(ConvertisseurHTML, CorrectionsGoBackAtTheirPlace)
{
    struct Cas {
        char const *nom;
        std::u16string source;
        std::u16string mot, par;
        std::u16string attendu;
    };
    // Each case gives the source, the word to find in the internal text, its correction and the
    // source expected afterwards. The last two differ only in how the document writes its accents:
    // the corrected word must come back as cr&egrave;mes in one and with a plain letter in the
    // other.
    std::vector<Cas> const cas = {
        {"plain", u"<p>Un mot fotif</p>", u"fotif", u"fautif", u"<p>Un mot fautif</p>"},
        {"styled", u"<p>Un <em>mot</em> fotif.</p>", u"fotif", u"fautif", u"<p>Un <em>mot</em> fautif.</p>"},
        {"escaped on the way back", u"<p>A et B</p>", u"et", u"&", u"<p>A &amp; B</p>"},
        {"document of references", u"<p>caf&eacute; cr&egrave;me</p>", u"cr\u00E8me", u"cr\u00E8mes",
         u"<p>caf&eacute; cr&egrave;mes</p>"},
        {"document of plain letters", u"<p>caf\u00E9 cr\u00E8me</p>", u"cr\u00E8me", u"cr\u00E8mes",
         u"<p>caf\u00E9 cr\u00E8mes</p>"},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        ConvertisseurHTML html;
        Conversion const remplacement = Convertis(html, c.source, kRemplacement);
        EXPECT_EQ(CorrigeMot(remplacement, c.mot, c.par), c.attendu);
    }
    // Masking keeps every position: a correction lands where the word stands.
    ConvertisseurHTML html;
    Conversion const masquage = Convertis(html, u"<p>Un mot fotif</p>", kMasquage);
    // Where a tag also gives a line feed, that character takes the last place of the masked span:
    // <p> becomes \a\a\n and </p> becomes \a\a\a\n. The word after it therefore keeps its source
    // position, 3.
    EXPECT_EQ(U(masquage.interne), u"\a\a\nUn mot fotif\a\a\a\n");
    EXPECT_EQ(CorrigeMot(masquage, u"fotif", u"fautif"), u"<p>Un mot fautif</p>");
}

TEST(ConvertisseurHTML, ReverseConversionFollowsTheLastDocument)
{
    // One character for each way back: a letter with a name, one written by number, the narrow
    // space that stands for &nbsp;, the true no-break space that must stay distinct from it, the
    // markup characters, the quotation mark left as it is, and a character made of two surrogates.
    std::u16string const correction = u"\u00E9\u0153\u202F\u00A0<>&\"\U0001F600";
    // Rebuilds the converted text from the raw reports: c is the position up to which the
    // correction has been copied. The reports must be in order and must not overlap, since the
    // subtraction is unsigned and would wrap around if one began before c.
    auto inverse = [&](ConvertisseurHTML &html) {
        std::u16string r;
        Rapports const rapports = RapportsDe(html, ChaineNAvecAttributs(N(correction)), true);
        std::size_t c = 0;
        for (RapportBrut const &b : rapports.remplacements) {
            EXPECT_EQ(b.attributs, (nbk::MapPos::Attributs{false, true}));
            r += correction.substr(c, static_cast<std::size_t>(b.intervalle.debut) - c) + b.texte;
            c = static_cast<std::size_t>(b.intervalle.fin);
        }
        return r + correction.substr(c);
    };
    // The same object goes through the steps below, and their order matters: each document read
    // replaces the choice made by the one before.
    ConvertisseurHTML html;
    EXPECT_TRUE(html.EntitesPourNonAscii()) << "before any document";
    std::u16string const echappee = u"&eacute;&#x153;&nbsp;&#xA0;&lt;&gt;&amp;\"&#xD83D;&#xDE00;";
    EXPECT_EQ(inverse(html), echappee);

    // Run only for its effect on the converter: three references against one plain letter keep the
    // references.
    RapportsDe(html, u"<p>caf&eacute; &eacute;t&eacute; \u00E0</p>");
    EXPECT_TRUE(html.EntitesPourNonAscii());
    EXPECT_EQ(inverse(html), echappee);

    // Three plain letters against one reference to a letter turn the choice round. The characters
    // <, > and & are still escaped after this, since they would otherwise be read as markup.
    RapportsDe(html, u"<p>caf\u00E9 \u00E9t\u00E9 &eacute; &amp; &lt;</p>");
    EXPECT_FALSE(html.EntitesPourNonAscii()) << "more plain letters than references";
    EXPECT_EQ(inverse(html), u"\u00E9\u0153\u202F\u00A0&lt;&gt;&amp;\"\U0001F600");

    ConvertisseurHTML copie(html);
    EXPECT_FALSE(copie.EntitesPourNonAscii()) << "a copy keeps the state";
}

TEST(ConvertisseurHTML, SurvivesDamagedInput)
{
    // The large inputs are built here: 2,000 elements open at once, five megabytes without a line
    // break, and numbers far too long for an integer. Each has ordinary text after or inside the
    // difficult part, so the case shows that reading went on.
    std::u16string imbriques, longueLigne, chiffres = u"&#", hexa = u"&#x";
    for (int i = 0; i < 1000; ++i)
        imbriques += u"<div><em>";
    imbriques += u"profond";
    for (int i = 0; i < 1000; ++i)
        imbriques += u"</em></div>";
    while (longueLigne.size() < 5 * 1024 * 1024)
        longueLigne += u"un mot <b>gras</b> &eacute; ";
    chiffres += std::u16string(10000, u'9') + u"; apres";
    hexa += std::u16string(10000, u'F') + u"; apres";
    struct Cas {
        char const *nom;
        std::u16string source;
        std::u16string temoin; // a word of text that must reach the internal text
    };
    // The last two cases have an empty witness, which find() locates at 0 in any text. They check
    // only that the conversions finish and that masking keeps the length.
    std::vector<Cas> const cas = {
        {"unbalanced tags", u"<b><i>x</b></i>apres</p></div>", u"apres"},
        {"lone less-than", u"a < ", u"a <"},
        {"less-than at the end", u"apres<", u"apres<"},
        {"lone ampersand at the end", u"apres &", u"apres &"},
        {"unterminated comment", u"<!-- apres", u"apres"},
        {"ten thousand decimal digits", chiffres, u"apres"},
        {"ten thousand hexadecimal digits", hexa, u"apres"},
        {"a thousand nested elements", imbriques, u"profond"},
        {"five megabytes on one line", longueLigne, u"un mot gras"},
        {"text ending inside a tag", u"apres <a href=\"x", u"apres"},
        {"text ending inside a closing tag", u"<p>apres</p", u"apres"},
        {"text ending inside a reference", u"apres &#x1F6", u"apres"},
        {"control characters", u"\x01\x02<b>\x07</b>apres\x1F", u"apres"},
        {"lone surrogates", u"\xD800 apres \xDC00<i>\xDBFF</i>", u"apres"},
        {"carriage returns alone", u"a\rb\r<p>apres</p>\r", u"apres"},
        {"only markup", u"<<<>>></></ >", u""},
        {"empty", u"", u""},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        ConvertisseurHTML html;
        RapportsDe(html, c.source);
        Conversion const conv = Convertis(html, c.source, kRemplacement);
        // The message is cut to 200 characters so that a failure on the five-megabyte case stays
        // readable.
        EXPECT_NE(U(conv.interne).find(c.temoin), std::u16string::npos) << Lisible(U(conv.interne).substr(0, 200));
        // Masking must keep the length on damaged markup too, because positions in the masked text
        // are used as positions in the source.
        EXPECT_EQ(Interne(html, c.source, kMasquage).size(), c.source.size());
    }
}
