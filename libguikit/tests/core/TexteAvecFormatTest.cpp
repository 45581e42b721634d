/*
 * Checks how a tagged string is turned into plain text and a list of format ranges. Sources go
 * through DonneTexteAvecFormat with a 13 pixel base font, and the result is read at three levels:
 * the text with the positions of the ranges, the character format a range carries, and the bits
 * ConvertisQTextCharFormatEnTypBitStyle packs from such a format. The last test gives up exact
 * tables for large inputs and checks mainly that the ranges stay within bounds.
 */
#include "libguikit/core/TexteAvecFormat.h"

#include <QFontInfo>

#include <gtest/gtest.h>

#include "libguikit/core/ModulateurFont.h"

namespace {

using RoutinesGeneralesQt::DonneTexteAvecFormat;

// The expected size for the s tag further down is worked out by hand from these 13 pixels (0.8 of
// them, taken as 10), so the two numbers must change together.
QFont Base()
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(13);
    return f;
}

struct Plage {
    int debut, longueur;
};

// Ranges are start and length in the stripped text, not in the source: in the first row the bold
// word starts at 2, its place once the opening tag is gone, and runs for 4 characters.
struct CasFormat {
    char const *nom;
    char16_t const *source;
    char16_t const *texte;
    std::vector<std::pair<int, int>> plages; // in closing order
};

TEST(TexteAvecFormat, TextAndRanges)
{
    // An inner tag closes first, so "imbrique" lists y at {1, 1} before the whole at {0, 3}. A tag
    // still open at the end yields no range, while an empty pair yields one of length 0. In "puce"
    // the closing tag appends two spaces and the bullet, which form a second range {3, 3} after
    // the one for the letter. In "chevron dans une balise" the second chevron turns the unfinished
    // tag before it into plain text, so the italic starts at 2.
    static CasFormat const kCas[] = {
        {"gras", u"a <b>gras</b> mot", u"a gras mot", {{2, 4}}},
        {"imbrique", u"<i>x<b>y</b>z</i>", u"xyz", {{1, 1}, {0, 3}}},
        {"petites capitales", u"<s>abc</s>", u"ABC", {{0, 3}}},
        {"seul le premier morceau en majuscules", u"<s>ab<i>c</i>d</s>", u"ABcd", {{2, 1}, {0, 4}}},
        {"puce", u"1.<pn>a</pn>", u"1.a  \u25C6", {{2, 1}, {3, 3}}},
        {"chevron seul", u"a < b", u"a < b", {}},
        {"balise non terminee", u"x <b", u"x <b", {}},
        {"superieur seul", u"a > b", u"a > b", {}},
        {"fermante sans ouvrante", u"x</b>", u"x", {}},
        {"saut de ligne", u"<b>x<br/>y</b>", u"x\ny", {{1, 1}}},
        {"balise espace", u"a< >b", u"a< >b", {}},
        {"chevron dans une balise", u"<b<i>x</i>", u"<bx", {{2, 1}}},
        {"balise vide", u"<>x</>", u"x", {{0, 1}}},
        {"balises inconnues", u"<au>x</au><html>y</html>", u"xy", {{0, 1}, {1, 1}}},
        {"ouvertes a la fin", u"<b><i>x", u"x", {}},
        {"coupee en fin de texte", u"x<b", u"x<b", {}},
        {"vide", u"", u"", {}},
        {"seulement des balises", u"<b></b>", u"", {{0, 0}}},
    };
    for (CasFormat const &c : kCas) {
        SCOPED_TRACE(c.nom);
        auto const r = DonneTexteAvecFormat(UniChaine(c.source), Base());
        EXPECT_EQ(r.texteSource, UniChaine(c.source));
        EXPECT_EQ(r.texte, UniChaine(c.texte));
        // The loop below indexes the formats by the expected count, so a difference in size has to
        // end the test here.
        ASSERT_EQ(r.formats.size(), static_cast<qsizetype>(c.plages.size()));
        for (std::size_t i = 0; i < c.plages.size(); ++i) {
            EXPECT_EQ(r.formats[i].start, c.plages[i].first) << i;
            EXPECT_EQ(r.formats[i].length, c.plages[i].second) << i;
        }
    }
}

TEST(TexteAvecFormat, AttributesOfEachTag)
{
    QFont const base = Base();
    // Picks a range by closing order, 0 being the first tag closed; for an em inside a pn that is
    // the em. When the index is past the end, value() gives a default format, so the failure is
    // recorded and the remaining checks still run.
    auto format = [&](char16_t const *source, int indice = 0) {
        auto const r = DonneTexteAvecFormat(UniChaine(source), base);
        EXPECT_GT(r.formats.size(), indice);
        return r.formats.value(indice).format;
    };
    EXPECT_TRUE(format(u"<i>x</i>").fontItalic());
    EXPECT_EQ(format(u"<b>x</b>").fontWeight(), 700);
    EXPECT_EQ(format(u"<sub>x</sub>").verticalAlignment(), QTextCharFormat::AlignSubScript);
    EXPECT_EQ(format(u"<sup>x</sup>").verticalAlignment(), QTextCharFormat::AlignSuperScript);
    EXPECT_TRUE(format(u"<em>x</em>").fontItalic());
    EXPECT_FALSE(format(u"<pn><em>x</em></pn>").fontItalic()) << "<em> inside <pn> is not italic";
    EXPECT_TRUE(format(u"<m>x</m>").fontItalic());
    EXPECT_EQ(format(u"<span class=\"surlignement\">x</span>").background().color(), QColor(250, 250, 0, 255));
    EXPECT_EQ(format(u"<font color =\"#ff0000\">x</font>").foreground().color(), QColor(255, 0, 0));
    EXPECT_EQ(format(u"<font color=\"#ff0000\">x</font>").foreground().style(), Qt::NoBrush)
        << "without the space the tag is not recognised";
    // An unreadable colour, or an empty one on the next line, leaves the foreground unset, which
    // reads back as a brush with no style.
    EXPECT_EQ(format(u"<font color =\"#zzzzzz\">x</font>").foreground().style(), Qt::NoBrush);
    EXPECT_EQ(format(u"<font color =>x</font>").foreground().style(), Qt::NoBrush);

    // Sizes: "<em>" one point larger, "<sub>" two smaller, "<s>" and "<m>" from
    // 0.8 and 0.7 of the base's pixel size, then one point larger.
    auto pixels = [](QTextCharFormat const &f) { return f.font().pixelSize(); };
    auto const *m = RoutinesGeneralesQt::ModulateurFont::Instance();
    // Expected sizes are built in points and brought back to pixels by the same helper, since the
    // pixel size of a point depends on the resolution.
    double const points = m->DonnePointSizeFDeFont(base, true);
    EXPECT_EQ(pixels(format(u"<em>x</em>")), m->DonneFontPointVersPixels(points + 1, base).pixelSize());
    EXPECT_EQ(pixels(format(u"<sub>x</sub>")), m->DonneFontPointVersPixels(points - 2, base).pixelSize());
    EXPECT_EQ(pixels(format(u"<sup>x</sup>")), m->DonneFontPointVersPixels(points, base).pixelSize());
    QFont petite = base;
    petite.setPixelSize(10);
    EXPECT_EQ(pixels(format(u"<s>x</s>")),
              m->DonneFontPointVersPixels(m->DonnePointSizeFDeFont(petite, true) + 1, petite).pixelSize());
    // For the m tag only the order is checked: it starts from 0.7 of the base and em from the full
    // size, and both then gain one point.
    EXPECT_LT(pixels(format(u"<m>x</m>")), pixels(format(u"<em>x</em>")));
    // The bullet is set at 7 points.
    auto const puce = DonneTexteAvecFormat(UniChaine(u"<pn>a</pn>"), base);
    ASSERT_EQ(puce.formats.size(), 2);
    EXPECT_EQ(puce.formats[1].format.font().pixelSize(), m->DonneFontPointVersPixels(7, base).pixelSize());
}

TEST(TexteAvecFormat, BitStyle)
{
    struct Cas {
        char const *nom;
        bool italique;
        int poids;
        QTextCharFormat::VerticalAlignment alignement;
        // Italic counts 1, a weight of 700 counts 2, superscript 4 and subscript 8; the last row
        // adds 1 + 2 + 8 = 11.
        unsigned attendu;
    };
    static Cas const kCas[] = {
        {"rien", false, 400, QTextCharFormat::AlignNormal, 0},
        {"italique", true, 400, QTextCharFormat::AlignNormal, 1},
        {"gras 700", false, 700, QTextCharFormat::AlignNormal, 2},
        {"gras 600 ne compte pas", false, 600, QTextCharFormat::AlignNormal, 0},
        {"exposant", false, 400, QTextCharFormat::AlignSuperScript, 4},
        {"indice", true, 700, QTextCharFormat::AlignSubScript, 11},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        QTextCharFormat f;
        f.setFontItalic(c.italique);
        f.setFontWeight(c.poids);
        f.setVerticalAlignment(c.alignement);
        EXPECT_EQ(RoutinesGeneralesQt::ConvertisQTextCharFormatEnTypBitStyle(f), c.attendu);
    }
}

// Deep, unbalanced and large inputs: the text comes through and every range lies
// inside it.
TEST(TexteAvecFormat, DamagedAndLargeInputsKeepRangesInsideTheText)
{
    // 100000 bold tags opened and never closed, with one letter after each; the closing check
    // expects exactly that many characters.
    std::u16string profond;
    for (int i = 0; i < 100000; ++i)
        profond += u"<b>x";
    std::u16string melange;
    // Cycles through a closing tag that was never opened, a small capitals tag left open after a
    // line break, and a complete bullet followed by a stray chevron.
    for (int i = 0; i < 50000; ++i)
        melange += (i % 3 == 0) ? u"</i>ab" : (i % 3 == 1 ? u"<br/><s>c" : u"<pn>d</pn><");
    std::u16string mega(1 << 20, u'a');
    // The step of 7 shares no factor with 5, so the replacements run through the whole set:
    // indices 0, 7, 14, 21 and 28 pick entries 0, 2, 4, 1 and 3.
    for (std::size_t i = 0; i < mega.size(); i += 7)
        mega[i] = u"<>/b "[i % 5];
    for (std::u16string const *t : {&profond, &melange, &mega}) {
        auto const r = DonneTexteAvecFormat(UniChaine(*t), Base());
        int const n = r.texte.Longueur();
        for (auto const &f : r.formats) {
            ASSERT_GE(f.start, 0);
            ASSERT_GE(f.length, 0);
            ASSERT_LE(f.start + f.length, n);
        }
    }
    EXPECT_EQ(DonneTexteAvecFormat(UniChaine(profond), Base()).texte.Longueur(), 100000);
}

} // namespace
