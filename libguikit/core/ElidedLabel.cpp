/*
 * Lays out and draws the text line by line at each paint, which also settles the elided state.
 */
#include "libguikit/core/ElidedLabel.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTextLayout>

ElidedLabel::ElidedLabel(QString const &texte, QWidget *parent) : QFrame(parent), contenu(texte) {}

void ElidedLabel::setText(QString const &texte)
{
    contenu = texte;
    update();
}

void ElidedLabel::paintEvent(QPaintEvent *evenement)
{
    QFrame::paintEvent(evenement);
    QPainter painter(this);
    QFontMetrics const metriques = painter.fontMetrics();
    int const interligne = metriques.lineSpacing();
    bool resultat = false;
    QTextLayout disposition(contenu, painter.font());
    disposition.beginLayout();
    int y = 0;
    for (;;) {
        QTextLine ligne = disposition.createLine();
        if (!ligne.isValid())
            break;
        ligne.setLineWidth(width());
        // Draws a whole line only if another fits below. With a spacing of 16 and a height of 40,
        // the first line passes (32) and the second (48) becomes the last.
        if (height() >= y + 2 * interligne) {
            ligne.draw(&painter, QPointF(0, y));
            y += interligne;
            continue;
        }
        // Takes all the remaining text, not just this line's, so that the ellipsis appears when
        // more follows.
        QString const reste = contenu.mid(ligne.textStart());
        QString const coupe = metriques.elidedText(reste, Qt::ElideRight, width());
        painter.drawText(QPoint(0, y + metriques.ascent()), coupe);
        // A further line means the text did not fit.
        resultat = disposition.createLine().isValid();
        break;
    }
    disposition.endLayout();
    if (resultat != elide) {
        elide = resultat;
        emit elisionChanged(elide);
    }
}
