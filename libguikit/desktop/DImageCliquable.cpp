/*
 * Turns mouse presses on a pixmap label into signals.
 */
#include "libguikit/desktop/DImageCliquable.h"

#include <QMouseEvent>

DImageCliquable::DImageCliquable(QPixmap const &image, QWidget *parent) : QLabel(parent) { setPixmap(image); }

void DImageCliquable::ChangeImage(QPixmap const &image) { setPixmap(image); }

void DImageCliquable::mousePressEvent(QMouseEvent *event)
{
    // An accepted press stops here instead of going on to the parent widget.
    event->accept();
    emit SignalImageCliquee();
}

void DImageCliquable::mouseDoubleClickEvent(QMouseEvent *event)
{
    event->accept();
    // Qt delivers the first press of the pair as an ordinary press, so SignalImageCliquee has
    // already been emitted.
    emit SignalImageDoubleCliquee();
}
