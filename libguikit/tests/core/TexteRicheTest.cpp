/*
 * Tests the rich text drawing by looking at pixels instead of comparing with stored images. Dessin
 * runs a drawing routine on a white image, BoiteEncre finds the ink, and the tests compare its
 * edges with the metrics of the same font to tell how many lines were drawn and where they were
 * cut. The remaining tests measure text widths and check the tool tip's span, which depends on the
 * application font, a state shared by the whole process.
 */
#include "libguikit/core/TexteRiche.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>

#include <gtest/gtest.h>

#include "SoutienGui.h"

namespace {

using namespace RoutinesGeneralesQt;
using soutien_gui::BoiteEncre;
using soutien_gui::ImageBlanche;

// The drawing calls and the QFontMetrics in the tests must both use this font, since line limits
// are computed from its ascent and line spacing.
QFont Base()
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(13);
    return f;
}

// Contains no tag and no punctuation; it also serves as the oversized source in the test of the
// source line.
UniChaine const kLong(u"Une phrase assez longue pour ne jamais tenir dans la largeur donnée au dessin du texte");

// What a drawing routine paints at (0, 0) of a white image, in black.
template <typename F>
QImage Dessin(int largeur, int hauteur, F &&dessine, QColor stylo = Qt::black)
{
    // The image is 40 pixels wider than the rectangle given to the routine, so text running past
    // the right edge leaves ink that the tests can see instead of being clipped by the image.
    QImage image = ImageBlanche(largeur + 40, hauteur);
    QPainter p(&image);
    p.setPen(stylo);
    p.setFont(Base());
    dessine(p, QRect(0, 0, largeur, hauteur));
    p.end();
    return image;
}

// The ink of the columns [x0, x1) of the image.
QRect EncreColonnes(QImage const &image, int x0, int x1)
{
    // The copied strip has its own origin, so the box is moved back by x0 into the image's
    // coordinates. A strip without ink gives a box that is still invalid after the move.
    return BoiteEncre(image.copy(x0, 0, x1 - x0, image.height())).translated(x0, 0);
}

// Whether the last few ink columns hold only low dots on the baseline, as "…" does.
bool FinitParEllipse(QImage const &image, QRect const &encre, int ascent)
{
    // Takes four columns: ink ending at 147 is examined from 144 to 147. With no ink at all
    // right() is -1, the strip is zero columns wide and the answer is false.
    QRect const fin = EncreColonnes(image, std::max(0, encre.right() - 3), encre.right() + 1);
    // A letter is normally taller than 3 pixels, which is what tells it from the dots. A final
    // full stop would pass as well, so strings used with this check should end in a letter.
    return fin.isValid() && fin.height() <= 3 && fin.bottom() <= ascent + 1 && fin.bottom() >= ascent - 3;
}

TEST(TexteRiche, OneLineFitsOrIsCutWithAnEllipsis)
{
    QFontMetrics const m(Base());
    QImage const court = Dessin(300, 40, [](QPainter &p, QRect r) { DessineTexteRiche(p, r, Base(), UniChaine(u"court")); });
    QRect const e1 = BoiteEncre(court);
    ASSERT_TRUE(e1.isValid());
    EXPECT_FALSE(FinitParEllipse(court, e1, m.ascent()));
    // Drawing starts at y = 0, so ink above one line spacing means a single line.
    EXPECT_LT(e1.bottom(), m.lineSpacing());

    QImage const long_ = Dessin(150, 40, [](QPainter &p, QRect r) { DessineTexteRiche(p, r, Base(), kLong); });
    QRect const e2 = BoiteEncre(long_);
    ASSERT_TRUE(e2.isValid());
    EXPECT_LE(e2.right(), 150) << "the text stays inside the rectangle";
    EXPECT_GT(e2.right(), 150 - 3 * m.averageCharWidth()) << "cut at a character, not at a word";
    EXPECT_TRUE(FinitParEllipse(long_, e2, m.ascent()));
    EXPECT_LT(e2.bottom(), m.lineSpacing()) << "one line only";
}

TEST(TexteRiche, TwoLinesBreakAtAWordAndCutTheSecond)
{
    QFontMetrics const m(Base());
    QImage const deux =
        Dessin(200, 60, [](QPainter &p, QRect r) { DessineTexteRicheSurDeuxLignes(p, r, Base(), kLong); });
    QRect const e = BoiteEncre(deux);
    EXPECT_GE(e.bottom(), m.lineSpacing()) << "a second line";
    EXPECT_LT(e.bottom(), 2 * m.lineSpacing()) << "no third line";
    EXPECT_LE(e.right(), 200);
    // Cutting the second line out into its own image puts its top at 0, so the ascent is valid for
    // it without an offset.
    QImage const seconde = deux.copy(0, m.lineSpacing(), deux.width(), m.lineSpacing());
    QRect const e2 = BoiteEncre(seconde);
    EXPECT_TRUE(FinitParEllipse(seconde, e2, m.ascent()));
    // The first line ends at a word: its ink stops before a space's width of the edge.
    QImage const premiere = deux.copy(0, 0, deux.width(), m.lineSpacing());
    EXPECT_FALSE(FinitParEllipse(premiere, BoiteEncre(premiere), m.ascent()));

    // Narrower than five average characters: one line.
    int const etroit = 4 * m.averageCharWidth();
    // The height of 60 is the same as above, so it is the width alone that brings the drawing down
    // to one line.
    QImage const une =
        Dessin(etroit, 60, [](QPainter &p, QRect r) { DessineTexteRicheSurDeuxLignes(p, r, Base(), kLong); });
    EXPECT_LT(BoiteEncre(une).bottom(), m.lineSpacing());
}

TEST(TexteRiche, SourceSitsRightAlignedOnTheSecondLine)
{
    QFontMetrics const m(Base());
    int const W = 300;
    QImage const image = Dessin(W, 60, [](QPainter &p, QRect r) {
        DessineTexteRicheAvecSource(p, r, Base(), kLong, UniChaine(u"Auteur"), true);
    });
    QImage const seconde = image.copy(0, m.lineSpacing(), image.width(), m.lineSpacing());
    QRect const e = BoiteEncre(seconde);
    // A few pixels are allowed on the right for the blank margin that a glyph may carry inside its
    // advance.
    EXPECT_GE(e.right(), W - 3);
    EXPECT_LE(e.right(), W);
    // The short source, set against the right edge, lies wholly in the right half, so ink left of
    // 150 can only come from the text.
    EXPECT_LT(e.left(), W / 2) << "the text's second line is drawn too, before the source";

    // A source wider than the rectangle: one line of text, the source on the
    // second line cut with an ellipsis.
    QImage const large = Dessin(120, 60, [](QPainter &p, QRect r) {
        // The roles are swapped here: the text is short and the long sentence is the source.
        DessineTexteRicheAvecSource(p, r, Base(), UniChaine(u"texte"), kLong, true);
    });
    QImage const ligne2 = large.copy(0, m.lineSpacing(), large.width(), m.lineSpacing());
    QRect const e2 = BoiteEncre(ligne2);
    ASSERT_TRUE(e2.isValid());
    EXPECT_LE(e2.right(), 120);
    EXPECT_TRUE(FinitParEllipse(ligne2, e2, m.ascent()));
    QImage const ligne1 = large.copy(0, 0, large.width(), m.lineSpacing());
    EXPECT_TRUE(BoiteEncre(ligne1).isValid());
}

TEST(TexteRiche, PenColourAndFormatsReachThePixels)
{
    QImage const rouge = Dessin(
        300, 40, [](QPainter &p, QRect r) { DessineTexteRiche(p, r, Base(), UniChaine(u"texte rouge")); }, Qt::red);
    // The tolerance is on the sum of the three channel differences, so pixels blended with white
    // at the glyph edges mostly drop out and the count rests on nearly solid ones.
    EXPECT_GT(soutien_gui::PixelsDeCouleur(rouge, Qt::red), 10);
    // Dessin's default pen is black, so green can only come from the tag. The space before the
    // equals sign is needed for the tag to be recognised.
    QImage const vert = Dessin(300, 40, [](QPainter &p, QRect r) {
        DessineTexteRiche(p, r, Base(), UniChaine(u"<font color =\"#00ff00\">vert</font>"));
    });
    EXPECT_GT(soutien_gui::PixelsDeCouleur(vert, Qt::green), 5);
    EXPECT_GT(DonneLongueurTexteRiche(UniChaine(u"<b>mot gras</b>"), Base()),
              DonneLongueurTexteRiche(UniChaine(u"mot gras"), Base()));
    // Italic splits the string into two pieces of different shape, so the sum may differ a little
    // from the plain width; 3 pixels are allowed.
    EXPECT_NEAR(DonneLongueurTexteRiche(UniChaine(u"<i>a</i>bc"), Base()),
                DonneLongueurTexteRiche(UniChaine(u"abc"), Base()), 3.0);
    EXPECT_EQ(DonneLongueurTexteRiche(UniChaine(), Base()), 0.0);
}

TEST(TexteRiche, FormattedStringDrawingLeavesThePainterAsItWas)
{
    QImage image = ImageBlanche(50, 20);
    QPainter p(&image);
    p.setPen(Qt::blue);
    // A default-constructed piece has nothing to draw, so the test sees both that the blue pen
    // survives the call and that the image stays white.
    UniChaineFormatee morceau;
    DessineUniChaineFormatee(morceau, p, QRect(0, 0, 50, 20), Qt::AlignLeft, Qt::ElideRight);
    EXPECT_EQ(p.pen().color(), QColor(Qt::blue));
    p.end();
    EXPECT_FALSE(BoiteEncre(image).isValid());
}

// The tool tip's span carries the application font's pixel size, or its point
// size for a font in points (never "-1px"), and its family; plain text is escaped.
TEST(TexteRiche, ToolTipSpanCarriesTheApplicationFont)
{
    // The application font outlives this test, so it is put back at the end. The checks in between
    // are EXPECT ones: an ASSERT that failed would return before the font is restored.
    QFont const avant = QApplication::font();
    struct Cas {
        char const *nom;
        QFont police;
        char16_t const *texte;
        bool garderVide;
        eContenuInfobulle contenu;
        char16_t const *attendu;
    };
    QFont pixels(QStringLiteral("DejaVu Sans"));
    pixels.setPixelSize(13);
    QFont points(QStringLiteral("DejaVu Sans"));
    points.setPointSizeF(10.5);
    // The two empty rows differ only in garderVide: true returns an empty string, false a span
    // with nothing in it. The last two show that TexteBrut escapes the tags and TexteRiche passes
    // them through.
    Cas const kCas[] = {
        {"pixels", pixels, u"Aide", false, eContenuInfobulle::TexteBrut,
         u"<span style=\"font: 13px DejaVu Sans;\">Aide</span>"},
        {"points", points, u"Aide", false, eContenuInfobulle::TexteBrut,
         u"<span style=\"font: 10.5pt DejaVu Sans;\">Aide</span>"},
        {"vide garde", pixels, u"", true, eContenuInfobulle::TexteBrut, u""},
        {"vide en span", pixels, u"", false, eContenuInfobulle::TexteBrut,
         u"<span style=\"font: 13px DejaVu Sans;\"></span>"},
        {"texte brut echappe", pixels, u"a < b & <b>c</b>", false, eContenuInfobulle::TexteBrut,
         u"<span style=\"font: 13px DejaVu Sans;\">a &lt; b &amp; &lt;b&gt;c&lt;/b&gt;</span>"},
        {"texte riche garde", pixels, u"<b>c</b>", false, eContenuInfobulle::TexteRiche,
         u"<span style=\"font: 13px DejaVu Sans;\"><b>c</b></span>"},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        // The font has to be set before the call, because the span is built from the application
        // font in force at that moment.
        QApplication::setFont(c.police);
        EXPECT_EQ(DonneTexteRichePourInfobulle(UniChaine(c.texte), c.garderVide, c.contenu), UniChaine(c.attendu));
    }
    QApplication::setFont(pixels);
    UniChaine const bulle = DonneTexteRichePourInfobulle(UniChaine(u"x"), false);
    EXPECT_TRUE(InfobulleContientTexteRiche(bulle));
    EXPECT_FALSE(InfobulleContientTexteRiche(UniChaine(u"x")));
    // The tip is recognised by the span of the current font: built at 13 pixels, it no longer
    // matches once the application font is at 17.
    QFont autre = pixels;
    autre.setPixelSize(17);
    QApplication::setFont(autre);
    EXPECT_FALSE(InfobulleContientTexteRiche(bulle)) << "the font changed";
    QApplication::setFont(avant);
}

} // namespace
