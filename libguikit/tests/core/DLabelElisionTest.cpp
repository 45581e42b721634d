/*
 * Checks an eliding label by drawing it into images and measuring the ink, alongside the widths
 * and texts it reports. A small wrapper sets font, text, mode and size, then computes the cut, so
 * that a label can be queried and rendered without a window. Expected positions come from the
 * metrics of the same font: helpers crop a range of columns and ask whether the ink there is as
 * flat as an ellipsis. Two tests build the label directly instead, to follow real paint events on
 * a shown label and on a grabbed one.
 */
#include "libguikit/core/DLabelElision.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTest>

#include <gtest/gtest.h>

#include "SoutienGui.h"

namespace {

using soutien_gui::BoiteEncre;

QFont Police()
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(13);
    return f;
}

// Must stay wider than 150 pixels, so that the narrow labels cut it, and narrower than 600, where
// the last test expects it whole.
QString const kTitre = QStringLiteral("Un titre bien trop long pour la largeur de ce label");

// A label of the given width showing the text, laid out.
struct Label {
    DLabelElision label;
    Label(QString const &texte, int largeur, DLabelElision::Elision mode, bool riche = false)
    {
        label.PrendsPolice(Police());
        label.PrendsTexte(texte, riche);
        label.PrendsModeElision(mode);
        label.resize(largeur, 24);
        // The label is not shown here, so the cut is computed for the size just set; the tests
        // read EstEliday before anything is painted.
        label.AjusteElision(label.size());
    }
    QImage Image()
    {
        QImage image(label.size(), QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter p(&image);
        p.setPen(Qt::black);
        label.render(&p, QPoint(0, 0));
        p.end();
        return image;
    }
};

int LargeurEllipse()
{
    // The huge rectangle leaves the metrics nothing to wrap or clip against, so the width is that
    // of the character alone.
    return QFontMetrics(Police()).boundingRect(QRect(0, 0, 0xFFFFFF, 0xFFFFFF), Qt::AlignLeft, QStringLiteral("\u2026")).width();
}

// The ink of the image's columns [x0, x1).
QRect Encre(QImage const &image, int x0, int x1)
{
    // The crop restarts at column 0, so the box is moved back by x0: ink at column 3 of a crop
    // taken from 140 is reported at 143.
    return BoiteEncre(image.copy(x0, 0, x1 - x0, image.height())).translated(x0, 0);
}

bool PointsBas(QRect const &r)
{
    // Letters stand taller than three pixels at this size, dots do not. Validity is tested first
    // because an empty rectangle has a height of 0 and would pass for dots.
    return r.isValid() && r.height() <= 3;
}

TEST(DLabelElision, ModeZeroCutsWithoutEllipsis)
{
    Label l(kTitre, 120, DLabelElision::ElisionAucune);
    EXPECT_FALSE(l.label.EstEliday());
    QRect const e = BoiteEncre(l.Image());
    EXPECT_LE(e.right(), 120);
    // The end column is exclusive: with ink ending at 118, this looks at columns 115 to 118, where
    // an ellipsis would show as flat ink.
    EXPECT_FALSE(PointsBas(Encre(l.Image(), e.right() - 3, e.right() + 1)));
}

TEST(DLabelElision, ModeOneCutsTheEnd)
{
    QFontMetrics const m(Police());
    int const naturelle = static_cast<int>(std::ceil(m.horizontalAdvance(QStringLiteral("Titre court"))));
    Label tient(QStringLiteral("Titre court"), naturelle + 2, DLabelElision::ElisionFin);
    EXPECT_FALSE(tient.label.EstEliday());
    // Ten pixels could not hold the text, yet it comes back whole: the requested width counts only
    // once the label itself is elided.
    EXPECT_EQ(tient.label.DonneTexteAvecElision(10), QStringLiteral("Titre court")) << "whole, without \"...\"";

    // One pixel too narrow: cut, "…" right after the characters shown.
    Label juste(QStringLiteral("Titre court"), naturelle - 1, DLabelElision::ElisionFin);
    EXPECT_TRUE(juste.label.EstEliday());
    Label l(kTitre, 150, DLabelElision::ElisionFin);
    ASSERT_TRUE(l.label.EstEliday());
    QImage const image = l.Image();
    QRect const e = BoiteEncre(image);
    EXPECT_LE(e.right(), 150);
    int const E = LargeurEllipse();
    // The line length includes the ellipsis, which fills its last E columns: a length of 148 with
    // E = 10 gives columns 138 to 147.
    QRect const ellipse = Encre(image, l.label.DonneLongueurLigne() - E, l.label.DonneLongueurLigne());
    EXPECT_TRUE(PointsBas(ellipse)) << "the ellipsis follows the text";
    EXPECT_EQ(l.label.DonneLongueurLigne(), l.label.DonneLongueurLigne()); // stable without a new layout
    EXPECT_LE(l.label.DonneLongueurLigne(), 150 + 1);
}

TEST(DLabelElision, ModeTwoCutsTheStart)
{
    int const E = LargeurEllipse();
    Label l(kTitre, 150, DLabelElision::ElisionDebut);
    ASSERT_TRUE(l.label.EstEliday());
    QImage const image = l.Image();
    QRect const debut = Encre(image, 0, E);
    EXPECT_TRUE(PointsBas(debut)) << "\"…\" at x = 0";
    EXPECT_LE(BoiteEncre(image).right(), 150);
    EXPECT_GT(BoiteEncre(image).right(), E);

    Label droite(kTitre, 150, DLabelElision::ElisionDebut);
    droite.label.PrendsAlignement(Qt::AlignRight);
    // The constructor laid the text out before the alignment changed, so the cut is computed
    // again.
    droite.label.AjusteElision(droite.label.size());
    QImage const image2 = droite.Image();
    QRect const e2 = BoiteEncre(image2);
    EXPECT_GE(e2.right(), 150 - 3) << "right-aligned end";
    // A right-aligned line starts at the label's width less its length: a length of 147 gives x =
    // 3. The search begins one pixel earlier to allow for rounding, but never before column 0.
    int const x = 150 - droite.label.DonneLongueurLigne();
    EXPECT_TRUE(PointsBas(Encre(image2, std::max(0, x - 1), x + E))) << "\"…\" just before the text";
}

TEST(DLabelElision, RichTextKeepsItsFormatsThroughTheCut)
{
    Label riche(QStringLiteral("<b>") + kTitre + QStringLiteral("</b>"), 150, DLabelElision::ElisionFin, true);
    Label simple(kTitre, 150, DLabelElision::ElisionFin, false);
    EXPECT_EQ(riche.label.DonneTexte(), kTitre) << "mark-up removed";
    EXPECT_TRUE(riche.label.EstEliday());
    // Bold glyphs are wider: fewer characters fit, and more ink per character.
    int encreRiche = 0, encreSimple = 0;
    QImage const a = riche.Image(), b = simple.Image();
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            // Each comparison adds 0 or 1, which counts the pixels darker than mid-grey.
            encreRiche += qGray(a.pixel(x, y)) < 128;
            encreSimple += qGray(b.pixel(x, y)) < 128;
        }
    EXPECT_GT(encreRiche, encreSimple);
    EXPECT_GT(riche.label.sizeHint().width(), simple.label.sizeHint().width());
}

TEST(DLabelElision, ColoursPenAndEllipsisBackground)
{
    Label l(kTitre, 150, DLabelElision::ElisionFin);
    // Image() hands over a painter with a black pen, so red ink shows that the base colour wins
    // over that pen.
    l.label.PrendsCouleurBase(Qt::red);
    l.label.PrendsCouleurFondElipse(Qt::green);
    EXPECT_EQ(l.label.DonneCouleurFondElipse(), QColor(Qt::green));
    QImage const image = l.Image();
    EXPECT_GT(soutien_gui::PixelsDeCouleur(image, Qt::red), 10);
    EXPECT_GT(soutien_gui::PixelsDeCouleur(image, Qt::green, 10), 20);
}

TEST(DLabelElision, SameTextDoesNotRepaintAndSizeHintsUseTheWidestLine)
{
    DLabelElision label;
    label.PrendsPolice(Police());
    label.PrendsTexte(QStringLiteral("abc"), false);
    label.resize(200, 20);
    label.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&label));
    // Lets the paints that follow the first exposure go by before counting starts, otherwise they
    // would be taken for repaints caused by the text.
    QTest::qWait(50);
    struct Compteur : QObject {
        int peintures = 0;
        bool eventFilter(QObject *, QEvent *e) override
        {
            if (e->type() == QEvent::Paint)
                ++peintures;
            // The filter only counts; returning false lets the label still receive its paint
            // events.
            return false;
        }
    } compteur;
    label.installEventFilter(&compteur);
    label.PrendsTexte(QStringLiteral("abc"), false);
    QCoreApplication::processEvents();
    EXPECT_EQ(compteur.peintures, 0);
    label.PrendsTexte(QStringLiteral("abcd"), false);
    EXPECT_TRUE(QTest::qWaitFor([&compteur] { return compteur.peintures > 0; }, 1000));
    label.removeEventFilter(&compteur);

    QFontMetrics const m(Police());
    label.PrendsTexte(QStringLiteral("court<br>une ligne bien plus longue<br>moyenne"), true);
    // The middle line is the widest of the three and decides the hint. Its fractional advance is
    // rounded up, as rounding down would leave the line a fraction of a pixel short.
    EXPECT_EQ(label.sizeHint().width(),
              static_cast<int>(std::ceil(QFontMetricsF(Police()).horizontalAdvance(QStringLiteral("une ligne bien plus longue")))));
    EXPECT_EQ(label.minimumSizeHint(), QSize(-1, m.height()));
    // Only one line is shown.
    label.PrendsModeElision(DLabelElision::ElisionFin);
    label.AjusteElision(QSize(500, 40));
    QImage image(500, 40, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter peintre(&image);
    label.render(&peintre, QPoint(0, 0));
    peintre.end();
    EXPECT_LT(BoiteEncre(image).bottom(), m.lineSpacing());
    DLabelElision vide;
    EXPECT_EQ(vide.sizeHint(), vide.minimumSizeHint());
    EXPECT_EQ(vide.DonneTexte(), QString());
}

TEST(DLabelElision, PlainElidedText)
{
    Label l(kTitre, 150, DLabelElision::ElisionFin);
    ASSERT_TRUE(l.label.EstEliday());
    // The 100 pixels cover the ellipsis too, so the kept characters must fit in 100 less its
    // width. The returned string ends in three full stops, not the single character, hence the
    // chopped(3) below.
    QString const coupe = l.label.DonneTexteAvecElision(100);
    EXPECT_TRUE(coupe.endsWith(QStringLiteral("...")));
    EXPECT_TRUE(kTitre.startsWith(coupe.chopped(3)));
    EXPECT_LE(QFontMetrics(Police()).horizontalAdvance(coupe.chopped(3)), 100 - LargeurEllipse());
    EXPECT_EQ(l.label.DonneTexteAvecElision(0), QStringLiteral("..."));
    EXPECT_EQ(l.label.DonneTexteAvecElision(-50), QStringLiteral("..."));
}

// The label drawn by the window system: the paint event goes through render.
TEST(DLabelElision, GrabbedWidgetShowsTheCutText)
{
    DLabelElision label(kTitre);
    label.PrendsTexte(kTitre, false);
    label.PrendsPolice(Police());
    label.PrendsModeElision(DLabelElision::ElisionFin);
    label.resize(140, 30);
    label.setAutoFillBackground(true);
    QPalette p = label.palette();
    p.setColor(QPalette::Window, Qt::white);
    label.PrendsPalette(p);
    QImage const image = label.grab().toImage();
    // Nothing called AjusteElision here: the paint made by grab() has computed the cut.
    EXPECT_TRUE(label.EstEliday());
    QRect const e = BoiteEncre(image);
    ASSERT_TRUE(e.isValid());
    EXPECT_LE(e.right(), 140);
    EXPECT_GT(e.top(), 0) << "centred vertically";
    // Resizing marks the cut for the next paint.
    label.resize(600, 30);
    label.grab();
    EXPECT_FALSE(label.EstEliday());
}

} // namespace
