/*
 * Filters one widget's events and turns each pinch step into a signal that carries its factor.
 */
#include "libguikit/desktop/DZoomTactile.h"

#include <QGestureEvent>
#include <QPinchGesture>
#include <QWidget>

DZoomTactile::DZoomTactile(QWidget *surveille) : QObject(surveille)
{
    // Without a widget the object stays inert.
    if (surveille == nullptr)
        return;
    surveille->setAttribute(Qt::WA_AcceptTouchEvents);
    surveille->grabGesture(Qt::PinchGesture);
    surveille->installEventFilter(this);
}

bool DZoomTactile::eventFilter(QObject *, QEvent *event)
{
    if (event->type() != QEvent::Gesture)
        return false;
    auto *geste = static_cast<QGestureEvent *>(event);
    auto *pincement = static_cast<QPinchGesture *>(geste->gesture(Qt::PinchGesture));
    // The event may carry other gestures only; those go on to the widget.
    if (pincement == nullptr)
        return false;
    if (pincement->scaleFactor() != 1.0)
        emit SignalZoomTactile(pincement->scaleFactor());
    return true;
}
