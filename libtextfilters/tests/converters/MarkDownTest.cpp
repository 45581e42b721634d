// The Markdown converter on hand-written sources: each pass, each block, the inline
// analysis, through the real string map in both modes, with a correction carried
// back into the source; the detection test and its weights; and inputs that must
// not break it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SoutienFiltres.h"
#include "libtextfilters/converters/ConvertisseurMarkDown.h"

using namespace soutien;

namespace {

// A word of the internal text and the style bits each of its characters carries.
struct StyleMot {
    // Looked up by its first occurrence in the converted text, so a word that appears twice has
    // only its first instance checked: in "H2O et x2" the word "2" tests the subscript, not the
    // superscript.
    std::u16string mot;
    // Compared for equality with the whole attribute value, not as a mask, so an unexpected extra
    // bit fails too. The table uses 1 for italic, 2 for bold, 8 for subscript, 16 for a word
    // between double backquotes, 32 for struck text, and 0 to require that no style is set.
    uint32_t style;
};

// One row of the table. The expected text and the styles are those of replacement mode; masking
// mode needs no text of its own, because the test derives its rule from the source. The empty
// default of the styles lets a row leave them out, and then no style is checked.
struct CasMd {
    char const *nom;
    std::u16string source;
    std::u16string attendu;
    std::vector<StyleMot> styles = {};
};

// Gives the attribute value of the single character at an internal position, which the caller must
// keep inside the text.
uint32_t StyleDe(ChaineNAvecAttributs const &t, std::size_t i)
{
    return t.AttributsAPosition(static_cast<ChaineNAvecAttributs::P>(i), nullptr, nullptr);
}

// The characters the converter writes in place of markup, besides the bell.
bool EstCarDeRemplacement(char16_t c)
{
    // The bullet stands for a list marker, U+000E for a table bar or a line-break tag, U+0011 for
    // the quotes of a link title or the ends of an HTML comment, U+0007 for a footnote reference,
    // and the last four for decoded entities. A converter that writes a new substitute needs it
    // added here, or the masking check of each row that uses it fails.
    return c == u' ' || c == u'\u2022' || c == u'\u000E' || c == u'\u0011' || c == u'\u0007' || c == u'\u00A9' ||
           c == u'&' || c == u'<' || c == u'>';
}

// Line breaks are part of what each row fixes. In "Un.\n\n```cpp\nint x;\n```\n\nDeux." the fence
// goes but the two breaks before it and the two after it stay, which gives four in a row. In a
// paragraph a break becomes one space, even when it is a \r\n followed by indentation. Row names
// become test names, so two names must not become equal once their punctuation is replaced.
std::vector<CasMd> const kCas = {
    // Code.
    {"fenced code disappears", u"Avant :\n```\ncode *x* [a](b)\n```\nApr\u00E8s.\n", u"Avant :\n\nApr\u00E8s.\n"},
    {"fenced code after a blank line", u"Un.\n\n```cpp\nint x;\n```\n\nDeux.", u"Un.\n\n\n\nDeux."},
    {"an escaped fence is no fence", u"a \\``` b ``` c", u"a \\``` b ``` c"},
    {"double backquotes keep the word, masked", u"Un ``mot`` ici", u"Un mot ici", {{u"mot", 16}}},
    {"single backquotes stay", u"Un `mot` ici", u"Un `mot` ici"},
    {"front matter", u"---\ntitle: x\n---\nTexte.\n", u"Texte.\n"},
    {"no front matter without its end", u"---\ntitre\n", u"\ntitre\n"},
    {"indented code", u"Texte.\n\n    code();\n\tplus();\n\nSuite.\n", u"Texte.\n\n\n\nSuite.\n"},
    // Emphasis and left-over characters.
    {"bold, italic", u"Un **gras** et *it* et _aussi_.", u"Un gras et it et aussi.",
     {{u"gras", 2}, {u"it", 1}, {u"aussi", 1}}},
    {"bold with underscores, struck", u"__gras__ ~~non~~", u"gras non", {{u"gras", 2}, {u"non", 32}}},
    {"subscript and superscript", u"H~2~O et x^2^", u"H2O et x2", {{u"2", 8}, {u"H", 0}}},
    {"an escaped star stays", u"a\\*b", u"a*b"},
    {"an unpaired star between letters stays", u"a*b", u"a*b"},
    {"underscores inside an identifier stay, without style", u"un_nom_compos\u00E9", u"un_nom_compos\u00E9",
     {{u"un_nom", 0}}},
    {"three stars in a row go", u"***mot***", u"mot", {{u"mot", 0}}},
    // What markup leaves of the four characters in prose is the writer's.
    {"a sharp after a letter stays", u"Il code en C# et en F#, pas en C.", u"Il code en C# et en F#, pas en C."},
    {"a number sign in prose stays", u"Voir le ticket #42 et le mot-di\u00E8se #motcl\u00E9.",
     u"Voir le ticket #42 et le mot-di\u00E8se #motcl\u00E9."},
    {"a star between blanks stays", u"5 * 3 = 15", u"5 * 3 = 15"},
    {"an unpaired star at a word's edge goes", u"Un *mot sans fin et un mot** de trop.",
     u"Un mot sans fin et un mot de trop."},
    {"a bar in a list item stays", u"- les options a|b\n", u"\u2022 les options a|b\n"},
    {"a bar in a quote stays", u"> ls | grep x\n", u" ls | grep x\n"},
    {"a header's hashes at a line start go", u"Texte.\n\n## \n", u"Texte.\n\n \n"},
    {"emphasis across joined lines", u"Un *mot\nsuivi* ici", u"Un mot suivi ici", {{u"mot suivi", 1}}},
    {"escapes", u"\\[pas un lien\\](x) \\# \\- \\\\", u"[pas un lien](x) # - \\"},
    {"entities", u"&copy; &amp; &lt;b&gt; \\&amp;", u"\u00A9 & <b> \\&amp;"},
    // Blocks.
    {"header with attributes", u"# Titre {#id}\n", u" Titre \n"},
    {"header with closing hashes", u"## Titre ##\nTexte.", u" Titre \nTexte."},
    {"header with a bracketed text", u"# Titre [option]\n", u" Titre \n"},
    {"an empty header is a paragraph", u"#\nTexte.", u" Texte."},
    {"a header line joins a one-line paragraph", u"Para.\n# Titre\n", u"Para.  Titre\n"},
    {"a header line after two lines", u"Un.\nDeux.\n# Titre\n", u"Un.\nDeux.  Titre\n"},
    {"setext underline", u"Titre\n=====\n\nTexte.", u"Titre\n\n\nTexte."},
    {"setext underline of dashes", u"Titre\n---\nTexte.", u"Titre\n\nTexte."},
    {"horizontal rule", u"Un.\n\n* * *\n\nDeux.", u"Un.\n\n\n\nDeux."},
    {"rule after a one-line paragraph", u"Un.\n***\nDeux.", u"Un.\n\nDeux."},
    {"abbreviation definition", u"*[HTML]: Hyper Text\n", u" Hyper Text\n"},
    {"block quote", u"> Une *citation*\n> suite.\n", u" Une citation\n suite.\n", {{u"citation", 1}}},
    {"nested quote markers", u">> Deux niveaux.\n", u" Deux niveaux.\n"},
    {"lazy quote line", u"> Un.\nDeux.\n\nTrois.", u" Un.\nDeux.\n\nTrois."},
    {"paragraph lines joined", u"Un\ndeux\n\nTrois", u"Un deux\n\nTrois"},
    {"Windows line breaks joined once", u"Un\r\n  deux\r\n\r\nTrois", u"Un deux\r\n\r\nTrois"},
    {"exclamation marks at line starts", u"!! Attention\n! encore", u" Attention encore"},
    // Lists.
    {"unordered and ordered items", u"- un\n12. deux\n", u"\u2022 un\n\u2022 deux\n"},
    {"items of stars and pluses", u"* un\n+ deux\n", u"\u2022 un\n\u2022 deux\n"},
    {"nested list", u"- un\n  - sous\n- deux\n", u"\u2022 un\n\u2022 sous\n\u2022 deux\n"},
    {"continuation line", u"- un\n  suite\n- deux", u"\u2022 un suite\n\u2022 deux"},
    {"a blank line and a paragraph end the list", u"- un\n\nTexte *it*.", u"\u2022 un\n\nTexte it.",
     {{u"it", 1}}},
    {"a paragraph ends before a list", u"Texte :\n- un\n", u"Texte :\n\u2022 un\n"},
    // Tables.
    {"table with delimiter row", u"| a | b |\n|---|:-:|\n| c | d |\n",
     u"\u000E a \u000E b \u000E\n\n\u000E c \u000E d \u000E\n"},
    {"table without outer bars", u"a | b\n--|--\nc | d", u"a \u000E b\n\nc \u000E d"},
    {"a lone bar is no row", u"|\ntexte", u" texte"},
    // Links, footnotes, HTML.
    {"link", u"Voir [le site](http://x.org/a_b) ici.", u"Voir le site ici."},
    {"a link label holding brackets", u"Voir [le [beau] site](http://x.org) ici.", u"Voir le [beau] site ici."},
    {"a link label holding a pair and a lone bracket", u"[a [b] c [d](e) f", u"[a [b] c d f"},
    {"link with a title", u"[lien](http://x.org \"titre\")", u"lien\u0011\u0011titre"},
    {"image", u"![alt](img.png)", u"alt"},
    {"reference link and definition", u"[texte][ref]\n\n[ref]: http://x.org\n",
     u"texte\n\n[ref]: http://x.org\n"},
    {"link with attributes", u"[a](b){.classe} c", u"a c"},
    {"link destination on the next line", u"[a]\n(b) c", u"a c"},
    {"an apostrophe in a destination is no title", u"[a](http://x.org/it's) c", u"a c"},
    {"footnote reference and definition", u"Texte[^1] suite.\n\n[^1]: La note.\n",
     u"Texte\u0007 suite.\n\n\u000E La note.\n"},
    {"footnote at the very start", u"[^n]: note", u"\u0007 note"},
    {"html comment alone on its line", u"<!-- commentaire -->\n", u"\u0011commentaire\u0011\n"},
    {"html comment with text after it", u"<!-- a --> b\n", u"<!-- a --> b\n"},
    {"automatic links", u"Voir <http://x.org> et <moi@x.org>.", u"Voir http://x.org et moi@x.org."},
    {"line-break tags and other tags", u"Un<br/>deux <b>trois</b>", u"Un\u000Edeux trois"},
    {"html block", u"<div>Texte</div>\nSuite.", u"Texte\nSuite."},
    {"a lone less-than sign", u"a < b", u"a < b"},
};

// Holds no state: each row gets a fresh fixture, and the converter is created inside the test
// body.
class CasMarkDown : public ::testing::TestWithParam<CasMd> {};

// One converter object serves the report run, the replacement run and the masking run in turn, so
// state left behind by one run can show up as a failure in the next. The correction check at the
// end works on the replacement conversion.
TEST_P(CasMarkDown, GivesTheProseAndCarriesCorrectionsBack)
{
    CasMd const &c = GetParam();
    ConvertisseurMarkDown md;
    // The reports are not compared with anything here; the call only makes each source pass
    // through this path as well.
    Rapports const rapports = RapportsDe(md, c.source);
    (void)rapports;
    Conversion const conv = Convertis(md, c.source, kRemplacement);
    EXPECT_EQ(Lisible(U(conv.interne)), Lisible(c.attendu));
    for (StyleMot const &s : c.styles) {
        std::size_t const p = U(conv.interne).find(s.mot);
        // Must stop the test rather than only record a failure. With p equal to npos, the bound p
        // + 4 for a four-letter word wraps round to 3, the loop below runs zero times, and the
        // style check would pass without looking at a character.
        ASSERT_NE(p, std::u16string::npos) << Lisible(s.mot);
        for (std::size_t i = p; i < p + s.mot.size(); ++i)
            EXPECT_EQ(StyleDe(conv.interne, i), s.style) << Lisible(s.mot) << " at " << i;
    }
    // Masking keeps every position: each character is the source's, or one the
    // converter writes for markup.
    std::u16string const masque = U(Convertis(md, c.source, kMasquage).interne);
    // Has to be an assertion that stops the test, since the loop below uses an index into the
    // masked text to read the source.
    ASSERT_EQ(masque.size(), c.source.size());
    // The check goes position by position and does not say which substitute belongs where: a space
    // in place of a letter would pass here. The exact text is fixed only by the replacement
    // comparison above.
    for (std::size_t i = 0; i < masque.size(); ++i)
        EXPECT_TRUE(masque[i] == c.source[i] || EstCarDeRemplacement(masque[i])) << "position " << i;
    VerifieCorrectionPremierMot(conv);
}

// GoogleTest accepts only letters, digits and underscores in a parameter name and requires the
// names to be unique. "bold, italic" becomes "bold__italic". The cast to unsigned char is needed
// because isalnum is undefined for negative values.
INSTANTIATE_TEST_SUITE_P(Lignes, CasMarkDown, ::testing::ValuesIn(kCas), [](auto const &i) {
    std::string n = i.param.nom;
    for (char &x : n)
        if (!std::isalnum(static_cast<unsigned char>(x)))
            x = '_';
    return n;
});

TEST(ConvertisseurMarkDown, CorrectionsGoBackUnchangedAndAWordIsReplacedInPlace)
{
    ConvertisseurMarkDown md;
    Conversion const conv = Convertis(md, u"Un **mot** dans [le lien](http://x.org).\n", kRemplacement);
    EXPECT_EQ(CorrigeMot(conv, u"mot", u"terme"), u"Un **terme** dans [le lien](http://x.org).\n");
    // Starts again from the same conversion, so the earlier correction is not in the result: the
    // expected source still has "mot", not "terme". The stars and the link destination around the
    // corrected words must come back untouched.
    EXPECT_EQ(CorrigeMot(conv, u"lien", u"site"), u"Un **mot** dans [le site](http://x.org).\n");
    // Text written with markup characters goes back as it is.
    Rapports const r = RapportsDe(md, ChaineNAvecAttributs(N(u"*a* & <b>")), true);
    // No replacement means that the stars, the ampersand and the angle brackets are not escaped;
    // no style means that the stars are not read as emphasis either.
    EXPECT_TRUE(r.remplacements.empty());
    EXPECT_TRUE(r.styles.empty());
}

// ---- Detection ----

TEST(EstProbablementMarkdown, TableHoldsItsRows)
{
    // Stops the test when the size is wrong, because the lines below read up to index 20. The rows
    // are checked by index, so moving a row in the table breaks this test even if the weights stay
    // the same.
    ASSERT_EQ(gMarqueursMarkdown.size(), 21u);
    EXPECT_EQ(gMarqueursMarkdown[0].marqueur, u"![");
    EXPECT_EQ(gMarqueursMarkdown[0].poids, 20.0f);
    EXPECT_EQ(gMarqueursMarkdown[4].marqueur, u"===");
    EXPECT_TRUE(gMarqueursMarkdown[4].debutLigneSeulement);
    EXPECT_EQ(gMarqueursMarkdown[7].marqueur, u"##");
    EXPECT_EQ(gMarqueursMarkdown[7].poids, 9.0f);
    EXPECT_EQ(gMarqueursMarkdown[8].marqueur, u"|");
    EXPECT_EQ(gMarqueursMarkdown[8].poids, 5.0f);
    // Index 11 is the last row before the numbered markers. They run from "1." at 12 to "9." at
    // 20, nine rows, and the sequence flag must begin exactly at 12.
    EXPECT_FALSE(gMarqueursMarkdown[11].enSequence);
    EXPECT_EQ(gMarqueursMarkdown[12].marqueur, u"1.");
    EXPECT_TRUE(gMarqueursMarkdown[12].enSequence);
    EXPECT_EQ(gMarqueursMarkdown[20].marqueur, u"9.");
    EXPECT_EQ(gMarqueursMarkdown[20].poids, 1.0f);
}

TEST(EstProbablementMarkdown, WeighsItsMarkers)
{
    // Each copy ends with its own line break, so n copies add exactly n breaks to the text being
    // weighed.
    auto lignes = [](int n, std::u16string_view ligne) {
        std::u16string r;
        for (int i = 0; i < n; ++i)
            r += std::u16string(ligne) + u"\n";
        return r;
    };
    struct Cas {
        char const *nom;
        std::u16string texte;
        bool attendu;
    };
    // Several rows work in pairs. One image is enough over ten line breaks and not over thirty, so
    // the weight is relative to length. The two header rows both have ten breaks and one "##";
    // only the one where a break precedes the header is accepted. The first row has strong markers
    // and no break at all, and must still be refused.
    std::vector<Cas> const cas = {
        {"no line break", u"![a](b) ![c](d) ## e | f", false},
        {"ten lines and one image", u"![a](b)" + lignes(10, u"texte"), true},
        {"thirty lines of dashes only", lignes(20, u"- item") + lignes(10, u"texte"), false},
        {"a marker on the first line counts only without the line start", u"## Titre\n" + lignes(9, u"x"), false},
        {"a line-start header", u"x\n## Titre\n" + lignes(8, u"x"), true},
        {"carriage returns as separators", u"x\r## Un\r## Deux\r", true},
        {"a table", u"x\n| a | b |\n| c | d |\n", true},
        {"too few markers for the lines", u"![a](b)" + lignes(30, u"texte"), false},
        {"empty", u"", false},
        {"plain prose", lignes(20, u"Une phrase ordinaire, sans balisage."), false},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(EstProbablementMarkdown(N(c.texte)), c.attendu);
    }
}

TEST(EstProbablementMarkdown, CountsNumberedItemsInSequence)
{
    // One strong marker over 25 lines (20 / 25 = 0.8 exactly with every other
    // line counted): the numbered items tip the balance only in sequence.
    std::u16string base = u"[^1]\n";
    // With the footnote line this makes 20 line breaks. Each text below adds six numbered lines
    // and six plain ones, 32 breaks in all, so the numbering is the only difference between the
    // refused text and the accepted one.
    for (int i = 0; i < 19; ++i)
        base += u"x\n";
    // "2." alone does not count.
    std::u16string const sans = base + u"2. a\n2. b\n2. c\n2. d\n2. e\n2. f\n";
    EXPECT_FALSE(EstProbablementMarkdown(N(sans + u"x\nx\nx\nx\nx\nx\n")));
    // "1." then "2." count.
    std::u16string const avec = base + u"1. a\n2. b\n1. c\n2. d\n1. e\n2. f\n";
    EXPECT_TRUE(EstProbablementMarkdown(N(avec + u"x\nx\nx\nx\nx\nx\n")));
}

TEST(EstProbablementMarkdown, ReadsOnlyTheFirstTenThousandCharacters)
{
    std::u16string debut(9990, u'x');
    // The added piece is ten characters long, so the text is exactly 10,000 and the header is the
    // last thing inside the limit. In the second text the line break falls at index 10,000 and the
    // header after it, beyond what is read.
    debut += u"\n## Titre\n";
    EXPECT_TRUE(EstProbablementMarkdown(N(debut)));
    std::u16string loin(10000, u'x');
    loin += u"\n## Titre\n";
    EXPECT_FALSE(EstProbablementMarkdown(N(loin)));
}

// ---- Bad input ----

std::u16string Repete(std::u16string_view motif, std::size_t n)
{
    std::u16string r;
    // Reserving the full size first keeps the larger inputs, up to 5,000,000 characters, from
    // being reallocated and copied as they grow.
    r.reserve(motif.size() * n);
    for (std::size_t i = 0; i < n; ++i)
        r += motif;
    return r;
}

TEST(ConvertisseurMarkDown, SurvivesBadInput)
{
    struct Cas {
        char const *nom;
        std::u16string texte;
    };
    // A high surrogate and a low surrogate separated by other characters, so neither forms a pair.
    // The last row using it places the same string in a paragraph, a list item and a table row.
    std::u16string surrogats = u"PROSE \xD800 x \xDC00 y \x01\x02\x1F\x7F ";
    std::vector<Cas> const cas = {
        {"unclosed fence", u"PROSE\n```\ncode sans fin\n" + Repete(u"ligne\n", 1000)},
        {"unclosed double backquotes", u"PROSE `` sans fin" + Repete(u" mot", 1000)},
        {"unmatched emphasis", u"PROSE " + Repete(u"*a _b ~c ^d **e __f ~~g ", 2000)},
        {"a table of 100,000 lines", u"PROSE\n\n| a | b |\n|---|---|\n" + Repete(u"| c | d |\n", 100000)},
        {"deeply nested lists", [] {
             std::u16string r = u"PROSE\n\n";
             // The indentation climbs from 0 to 299 spaces and drops back to 0, 33 times over, so
             // the lists are closed from a great depth as well as opened.
             for (int i = 0; i < 10000; ++i)
                 r += std::u16string(static_cast<std::size_t>(i % 300), u' ') + u"- item\n";
             return r;
         }()},
        {"deeply nested quotes", u"PROSE\n\n" + std::u16string(100000, u'>') + u" quote\n"},
        {"links that never close", u"PROSE " + Repete(u"[a](", 50000)},
        {"brackets without links", u"PROSE " + Repete(u"[", 100000) + u"]" + std::u16string(100000, u' ')},
        {"comments that never close", u"PROSE " + Repete(u"<!--", 50000)},
        {"tags that never close", u"PROSE " + Repete(u"<a ", 50000)},
        {"5 MB on one line", u"PROSE " + Repete(u"mot *a* [b](c) <d> e_f | ", 200000)},
        {"control characters and lone surrogates", surrogats + u"\n- " + surrogats + u"\n| " + surrogats},
        {"only markup characters", Repete(u"*_#|[]()<>!`~^-=+\\:{}\r\n\t ", 2000)},
        {"a backslash at the end", u"PROSE \\"},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        // A new converter for each input, so that one bad text cannot influence the result of the
        // next.
        ConvertisseurMarkDown md;
        RapportsDe(md, c.texte);
        Conversion const conv = Convertis(md, c.texte, kRemplacement);
        // The input made only of markup characters has no such prefix and is only required to
        // convert. For the others the first word must still stand at the start; if the converter
        // returned an empty text, substr would give an empty string and the comparison would fail
        // without throwing.
        if (c.texte.starts_with(u"PROSE")) {
            EXPECT_EQ(U(conv.interne).substr(0, 5), u"PROSE");
        }
        // Skips the masking run for three inputs: the long table, the nested lists (about
        // 1,555,000 characters) and the single 5 MB line. No assertion measures time, so a pass
        // that rescans the text for each opening mark shows only as a slow run.
        if (c.texte.size() < 1000000) {
            EXPECT_EQ(Convertis(md, c.texte, kMasquage).interne.Longueur(), c.texte.size());
        }
    }
}

} // namespace
