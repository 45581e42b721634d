/*
 * Lays out short marked-up texts with QTextLayout to draw or measure them, and wraps tool tip
 * texts in a styled span. DonneTexteAvecFormat first splits a text into plain characters and
 * format ranges, which PrepareLayout hands to the layout. DessineTexteRiche and
 * DessineTexteRicheSurDeuxLignes both go through DessineTexteRicheAvecSource, which draws the
 * source first because its width decides how many lines the text gets and how wide the second one
 * is. Lines are created and fitted between beginLayout and endLayout.
 */
#include "libguikit/core/TexteRiche.h"

#include <climits>

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QTextLayout>

#include "libguikit/core/TexteAvecFormat.h"

namespace RoutinesGeneralesQt {

namespace {

QString const kEllipse = QStringLiteral("\u2026");

// Sets the line's width to w, or to w less the ellipsis when the text does not
// fit in w; answers whether it did not fit.
bool AjusteAvecEllipse(QTextLine &ligne, double w, QFont const &police)
{
    QFontMetrics const mesures(police);
    // The line is first given room for about 1024 more characters than w, then w itself. A smaller
    // natural width the second time means that w pushed some text out: a text 130 wide in w = 100
    // measures 130, then at most 100.
    ligne.setLineWidth(w + 1024.0 * mesures.averageCharWidth());
    double const naturelle = ligne.naturalTextWidth();
    ligne.setLineWidth(w);
    if (naturelle > ligne.naturalTextWidth()) {
        // After a cut the line keeps this shorter width, so the caller can read naturalTextWidth
        // as the place where the ellipsis starts.
        ligne.setLineWidth(w - mesures.boundingRect(kEllipse).width());
        return true;
    }
    return false;
}

void PrepareLayout(QTextLayout &layout, TexteAvecFormat const &f, QFont const &police)
{
    layout.setText(f.texte);
    layout.setFont(police);
    layout.setFormats(f.formats);
}

void MetsRetour(QTextLayout &layout, QTextOption::WrapMode mode)
{
    QTextOption option = layout.textOption();
    option.setWrapMode(mode);
    layout.setTextOption(option);
}

// Draws the source on the second line, right-aligned; its width.
int DessineSource(QPainter &painter, int W, QFont const &police, UniChaine const &source)
{
    UniChaine prefixee(u" \u2014  ");
    prefixee.AjouteFin(source);
    TexteAvecFormat f = DonneTexteAvecFormat(prefixee, police);
    QTextCharFormat italique;
    italique.setFontItalic(true);
    // The range is measured on the plain text, after the tags are gone, and covers the dash as
    // well as the source.
    f.formats.append({0, f.texte.Longueur(), italique});
    QTextLayout layout;
    PrepareLayout(layout, f, police);
    MetsRetour(layout, QTextOption::WrapAnywhere);
    layout.beginLayout();
    QTextLine ligne = layout.createLine();
    bool coupee = false;
    int s = 0;
    if (ligne.isValid()) {
        coupee = AjusteAvecEllipse(ligne, W, police);
        s = static_cast<int>(ligne.naturalTextWidth());
        ligne.setPosition(QPointF(0, 0));
    }
    layout.endLayout();
    QFontMetrics const mesures(police);
    int const interligne = mesures.lineSpacing();
    if (coupee) {
        int const e = mesures.boundingRect(kEllipse).width();
        // The text ends where the ellipsis begins: with W = 200, s = 180 and e = 12, the text
        // starts at 8 and the ellipsis at 188.
        layout.draw(&painter, QPointF(W - s - e, interligne));
        painter.drawText(QPoint(W - e, mesures.ascent() + interligne), kEllipse);
    } else {
        layout.draw(&painter, QPointF(W - s, interligne));
    }
    return s;
}

} // namespace

void DessineTexteRicheAvecSource(QPainter &painter, QRect const &rectangle, QFont police, UniChaine texte,
                                 UniChaine source, bool surDeuxLignes)
{
    painter.save();
    int const W = rectangle.width();
    QFontMetrics const mesures(police);
    int const interligne = mesures.lineSpacing();
    TexteAvecFormat const f = DonneTexteAvecFormat(std::move(texte), police);
    QTextLayout layout;
    PrepareLayout(layout, f, police);

    int const s = source.EstVide() ? 0 : DessineSource(painter, W, police, source);
    // A source that leaves five average characters or fewer forces a single line: with W = 200 and
    // characters 7 wide, the limit is 165. Without a source s is 0, so only the rectangle's own
    // width counts.
    bool const etroit = s >= W - 5 * mesures.averageCharWidth();
    bool partout = etroit || !surDeuxLignes;
    if (partout)
        MetsRetour(layout, QTextOption::WrapAnywhere);

    layout.beginLayout();
    int y = 0;
    for (int i = 0;; ++i) {
        QTextLine ligne = layout.createLine();
        if (!ligne.isValid())
            break;
        // Only the second line shares its row with the source.
        int const largeur = W - (i >= 1 ? s : 0);
        if (partout) {
            if (AjusteAvecEllipse(ligne, largeur, police))
                painter.drawText(QPointF(ligne.naturalTextWidth(), y + mesures.ascent()), kEllipse);
        } else {
            ligne.setLineWidth(largeur);
        }
        ligne.setPosition(QPointF(0, y));
        y += interligne;
        if (!partout) {
            // The first of two lines breaks at a word and has no ellipsis. The switch must come
            // before the next createLine, so that the second line is filled to its last character
            // and goes through AjusteAvecEllipse.
            MetsRetour(layout, QTextOption::WrapAnywhere);
            partout = true;
        }
        // After the first line y equals interligne, which allows one more; after the second it is
        // twice that and the loop ends.
        if (!(surDeuxLignes && !etroit && y <= interligne))
            break;
    }
    layout.endLayout();
    layout.draw(&painter, QPointF(0, 0));
    painter.restore();
}

void DessineTexteRiche(QPainter &painter, QRect const &rectangle, QFont police, UniChaine texte)
{
    DessineTexteRicheAvecSource(painter, rectangle, std::move(police), std::move(texte), UniChaine(), false);
}

void DessineTexteRicheSurDeuxLignes(QPainter &painter, QRect const &rectangle, QFont police, UniChaine texte)
{
    DessineTexteRicheAvecSource(painter, rectangle, std::move(police), std::move(texte), UniChaine(), true);
}

double DonneLongueurTexteRiche(UniChaine const &texte, QFont const &police)
{
    TexteAvecFormat const f = DonneTexteAvecFormat(texte, police);
    QTextLayout layout;
    PrepareLayout(layout, f, police);
    layout.beginLayout();
    double largeur = 0;
    QTextLine ligne = layout.createLine();
    if (ligne.isValid()) {
        // So wide that nothing wraps: the natural width is then that of the whole line.
        ligne.setLineWidth(INT_MAX);
        largeur = ligne.naturalTextWidth();
    }
    layout.endLayout();
    return largeur;
}

void DessineUniChaineFormatee(UniChaineFormatee const &, QPainter &painter, QRect const &, Qt::AlignmentFlag,
                              Qt::TextElideMode)
{
    painter.save();
    painter.restore();
}

UniChaine DonneTexteRichePourInfobulle(UniChaine const &texte, bool garderVide, eContenuInfobulle contenu)
{
    if (texte.EstVide() && garderVide)
        return texte;
    QFont const police = qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr
                             ? QGuiApplication::font()
                             : QFont();
    // A font set in points has no pixel size: its size is then written in points.
    QString const taille = police.pixelSize() > 0 ? QStringLiteral("%1px").arg(police.pixelSize())
                                                  : QStringLiteral("%1pt").arg(police.pointSizeF());
    QString const style = QStringLiteral("font: %1 %2;").arg(taille, police.family().toHtmlEscaped());
    QString const corps = contenu == eContenuInfobulle::TexteRiche ? QString(texte) : QString(texte).toHtmlEscaped();
    // The three values go into one arg call, which replaces all markers in a single pass: a "%1"
    // inside the tip's own text stays as it is.
    return UniChaine(QStringLiteral("<span style=\"%1\">%2%3").arg(style, corps, QStringLiteral("</span>")));
}

bool InfobulleContientTexteRiche(UniChaine const &texte)
{
    QString ouverture = DonneTexteRichePourInfobulle(UniChaine(), false);
    // An empty text gives the bare span; removing the 7 characters of "</span>" leaves the opening
    // tag to compare with.
    ouverture.chop(7);
    return !ouverture.isEmpty() && QString(texte).startsWith(ouverture);
}

} // namespace RoutinesGeneralesQt
