/*
 * Draws two chevrons over a spin box without native buttons and turns left presses on them into
 * steps. One event filter serves both the box and its editing field: moves update
 * dernierePosition, from which the highlight, the cursor and the target of a press are all worked
 * out. Painting happens twice, in the box's paintEvent and again after the field has painted.
 */
#include "libguikit/core/DSpinBox.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionSpinBox>
#include <QSvgRenderer>

DSpinBox::DSpinBox(QWidget *parent) : QSpinBox(parent), dernierePosition(0, 0)
{
    setButtonSymbols(QAbstractSpinBox::NoButtons);
    setMinimumWidth(80);
    // Moves must arrive with no button held, because a press is judged by the last recorded move
    // and not by its own position.
    setMouseTracking(true);
    installEventFilter(this);
    lineEdit()->installEventFilter(this);
    // Presses reach the value through this signal; stepUp and stepDown keep it within the range.
    connect(this, &DSpinBox::SignalChangeValeurAvecBouton, this, [this](eTypeBouton type) {
        if (type == eBas)
            stepDown();
        else
            stepUp();
    });
}

DSpinBox::~DSpinBox()
{
    RetireCurseur();
}

QRect DSpinBox::DonneRectBouton(eTypeBouton type) const
{
    QStyleOptionSpinBox option;
    initStyleOption(&option);
    int const w = option.rect.width();
    int const h = option.rect.height();
    // In a box of 100 by 24, up starts at (62, 6) and down at (81, 6), so 7 pixels separate them
    // and a point is never in both.
    return QRect(type == eHaut ? w - 38 : w - 19, (h - 12) / 2, 12, 12);
}

QRect DSpinBox::DonneRectIcone(eTypeBouton type) const
{
    QRect const bouton = DonneRectBouton(type);
    return QRect(bouton.topLeft() + QPoint(1, 1), QSize(10, 10));
}

bool DSpinBox::PosEstDansRectIcone(eTypeBouton type) const
{
    QPoint const point(dernierePosition.x() + 12, dernierePosition.y());
    return DonneRectBouton(type).contains(point);
}

bool DSpinBox::SurUnChevron() const
{
    return PosEstDansRectIcone(eHaut) || PosEstDansRectIcone(eBas);
}

void DSpinBox::RetireCurseur()
{
    // Override cursors form an application-wide stack, so the flag makes sure that this box pops
    // just the one it pushed.
    if (curseurPousse) {
        QGuiApplication::restoreOverrideCursor();
        curseurPousse = false;
    }
}

void DSpinBox::DessineBoutonIncrement(QPainter &painter, eTypeBouton type) const
{
    // Saving and restoring keeps the pen and brush of the highlight from leaking into the caller's
    // painter.
    painter.save();
    QSvgRenderer rendu(type == eHaut ? QStringLiteral(":/Images/ChevronHaut.svg")
                                     : QStringLiteral(":/Images/ChevronBasPanneauRecurrence.svg"));
    rendu.setAspectRatioMode(Qt::KeepAspectRatio);
    if (PosEstDansRectIcone(type)) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0, 0, 0, 20));
        painter.drawRoundedRect(DonneRectBouton(type), 3, 3, Qt::AbsoluteSize);
    }
    rendu.render(&painter, DonneRectIcone(type));
    painter.restore();
}

void DSpinBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QStyleOptionSpinBox option;
    initStyleOption(&option);
    // This replaces QSpinBox::paintEvent; the chevrons come after the frame, which would otherwise
    // cover them.
    style()->drawComplexControl(QStyle::CC_SpinBox, &option, &painter, this);
    DessineBoutonIncrement(painter, eBas);
    DessineBoutonIncrement(painter, eHaut);
}

bool DSpinBox::eventFilter(QObject *objet, QEvent *evenement)
{
    // The field lies over the chevrons and paints its background there: once it
    // has painted, the chevrons are drawn again over it, in its coordinates.
    if (evenement->type() == QEvent::Paint && objet == lineEdit() && !peintureDuChamp) {
        peintureDuChamp = true;
        // sendEvent comes back through this filter; the raised flag lets the nested event pass to
        // the field instead of recursing.
        QApplication::sendEvent(objet, evenement);
        peintureDuChamp = false;
        QPainter painter(lineEdit());
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.translate(-lineEdit()->pos());
        DessineBoutonIncrement(painter, eBas);
        DessineBoutonIncrement(painter, eHaut);
        // The field has already painted, so the event stops here; letting it go on would paint the
        // field over the chevrons again.
        return true;
    }
    if (evenement->type() == QEvent::MouseMove) {
        // The former state must be read before dernierePosition is overwritten, since the cursor
        // changes on the crossing alone.
        bool const avant = SurUnChevron();
        dernierePosition = static_cast<QMouseEvent *>(evenement)->position().toPoint();
        bool const apres = SurUnChevron();
        if (!avant && apres && !curseurPousse) {
            QGuiApplication::setOverrideCursor(QCursor(Qt::ArrowCursor));
            curseurPousse = true;
        } else if (avant && !apres) {
            RetireCurseur();
        }
        update();
    } else if (evenement->type() == QEvent::MouseButtonPress &&
               static_cast<QMouseEvent *>(evenement)->button() == Qt::LeftButton) {
        if (PosEstDansRectIcone(eBas))
            emit SignalChangeValeurAvecBouton(eBas);
        else if (PosEstDansRectIcone(eHaut))
            emit SignalChangeValeurAvecBouton(eHaut);
    }
    return QSpinBox::eventFilter(objet, evenement);
}

void DSpinBox::mouseReleaseEvent(QMouseEvent *evenement)
{
    // The press has stepped already: a release that reaches the box itself after
    // a press on a chevron must not step a second time.
    if (evenement->button() != Qt::LeftButton)
        return;
    QSpinBox::mouseReleaseEvent(evenement);
}

void DSpinBox::leaveEvent(QEvent *evenement)
{
    RetireCurseur();
    // Shifted by 12, this gives x = 11, left of both buttons at the minimum width of 80, where the
    // first starts at 42; the highlight therefore goes out.
    dernierePosition = QPoint(-1, -1);
    update();
    QSpinBox::leaveEvent(evenement);
}
