/*
 * Paints a two-state switch whose round thumb slides along a track. Calcule derives margins, size
 * and the thumb's two end positions from the two radii, and the constructor stores them by checked
 * state. decalage, the x of the thumb's centre, is what painting reads; setChecked and a resize
 * move it at once, while a mouse release animates it.
 */
#include "libguikit/core/DToggleButton.h"

#include <algorithm>

#include <QMouseEvent>
#include <QPainter>
#include <QPropertyAnimation>

namespace interrupteur_detail {

Geometrie Geometrie::Calcule(int rayonPiste, int rayonPouce)
{
    Geometrie g;
    // A thumb larger than its track needs a margin to stick out. Radii 7 and 10 give margin 3,
    // base 10, ends 10 and 24 and a size of 34 by 20: at 24 the thumb touches the right edge, 24 +
    // 10 = 34.
    g.marge = std::max(0, rayonPouce - rayonPiste);
    g.decalageBase = std::max(rayonPiste, rayonPouce);
    g.finCoche = 4 * rayonPiste + 2 * g.marge - g.decalageBase;
    g.finDecoche = g.decalageBase;
    g.taille = QSize(4 * rayonPiste + 2 * g.marge, 2 * rayonPiste + 2 * g.marge);
    g.opacite = rayonPouce > rayonPiste ? 0.5 : 1.0;
    return g;
}

} // namespace interrupteur_detail

DToggleButton::DToggleButton(int piste, int pouce, QWidget *parent)
    : QAbstractButton(parent), rayonPiste(piste), rayonPouce(pouce)
{
    setCheckable(true);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    animation = new QPropertyAnimation(this, "mOffset", this);
    interrupteur_detail::Geometrie const g = interrupteur_detail::Geometrie::Calcule(piste, pouce);
    marge = g.marge;
    decalageBase = g.decalageBase;
    fins.insert(true, g.finCoche);
    fins.insert(false, g.finDecoche);
    decalage = decalageBase;
    opacitePiste = g.opacite;
    QPalette const p = palette();
    // These brushes are copied from the palette now, whereas the disabled colours are read at each
    // paint.
    brossesPiste.insert(true, p.highlight());
    brossesPiste.insert(false, p.dark());
    brossesPouce.insert(true, pouce > piste ? p.highlight() : p.highlightedText());
    brossesPouce.insert(false, p.light());
}

DToggleButton::~DToggleButton() = default;

QSize DToggleButton::sizeHint() const
{
    return QSize(4 * rayonPiste + 2 * marge, 2 * rayonPiste + 2 * marge);
}

void DToggleButton::setChecked(bool coche)
{
    // QAbstractButton::setChecked is not virtual, so a call through a base pointer does not place
    // the thumb.
    QAbstractButton::setChecked(coche);
    decalage = fins.value(coche);
    update();
}

void DToggleButton::setOffset(int valeur)
{
    decalage = valeur;
    update();
}

void DToggleButton::paintEvent(QPaintEvent * /*evenement*/)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    painter.setPen(Qt::NoPen);
    bool const coche = isChecked();
    QBrush piste = brossesPiste.value(coche);
    QBrush pouce = brossesPouce.value(coche);
    double opacite = opacitePiste;
    if (!isEnabled()) {
        piste = palette().shadow();
        pouce = palette().mid();
        // The factor applies to the track alone: 0.5 becomes 0.4, and the thumb is painted at full
        // opacity.
        opacite *= 0.8;
    }
    painter.setBrush(piste);
    painter.setOpacity(opacite);
    painter.drawRoundedRect(QRectF(marge, marge, width() - 2 * marge, height() - 2 * marge), rayonPiste, rayonPiste);
    painter.setBrush(pouce);
    painter.setOpacity(1.0);
    painter.drawEllipse(QPointF(decalage, decalageBase), rayonPouce, rayonPouce);
}

void DToggleButton::mouseReleaseEvent(QMouseEvent *evenement)
{
    // The base class toggles the state on release, so it must run first for isChecked to give the
    // new end.
    QAbstractButton::mouseReleaseEvent(evenement);
    if (evenement->button() != Qt::LeftButton)
        return;
    animation->setDuration(100);
    // Qt refuses to change the property name of a running animation.
    if (animation->state() != QAbstractAnimation::Running)
        animation->setPropertyName("mOffset");
    // Starting from the present offset avoids a jump back to the opposite end.
    animation->setStartValue(decalage);
    animation->setEndValue(fins.value(isChecked()));
    animation->start();
}

void DToggleButton::resizeEvent(QResizeEvent *evenement)
{
    QAbstractButton::resizeEvent(evenement);
    decalage = fins.value(isChecked());
}

void DToggleButton::enterEvent(QEnterEvent *evenement)
{
    // The margin and ends were fixed at construction, so hovering enlarges the thumb without
    // altering sizeHint; leaveEvent takes the pixel back.
    ++rayonPouce;
    QAbstractButton::enterEvent(evenement);
}

void DToggleButton::leaveEvent(QEvent *evenement)
{
    --rayonPouce;
    QAbstractButton::leaveEvent(evenement);
}
