#pragma once

// The toolkit's touch and pen handlers: small objects attached to a widget that
// make touch screens and pen tablets work with widgets written for the mouse.
// DGestionnaireGestureAbs recognises the mouse events that the system or Qt
// synthesises from touch (so that a handler can drop them instead of handling a
// touch twice) and turns pen events into mouse events; DGestionnaireTapGesture
// turns finished tap gestures into clicks and double clicks. The decisions are
// the pure functions of namespace gestes, which the handlers call.
//
// GUI thread only. A handler is a child of its widget and dies with it.

#include <QElapsedTimer>
#include <QEvent>
#include <QObject>
#include <QPointingDevice>

#include "libguikit/ExportGuikit.h"

class QMouseEvent;
class QTabletEvent;
class QWidget;

namespace gestes {

// A tap is a double tap when a single tap is pending and came less than the
// double-click interval ago.
LIBGUIKIT_EXPORT bool EstDoubleTap(bool tapEnAttente, qint64 ecouleMs, int intervalleDoubleClicMs);

// The mouse event type that a tablet event of that type becomes for that kind of
// pointer: move, press and release for a pen; QEvent::None for anything else (an
// eraser, a finger, a cursor, another event type, no device).
LIBGUIKIT_EXPORT QEvent::Type TypeSourisPourTablette(QEvent::Type typeTablette, bool appareilConnu,
                                                     QPointingDevice::PointerType pointeur);

// Whether a mouse event of that type and source was synthesised from touch by the
// system or by Qt and must be dropped: presses, releases and moves only, never
// double clicks; events that an application synthesised itself are kept.
LIBGUIKIT_EXPORT bool EstSourisSynthetiseeAIgnorer(QEvent::Type type, Qt::MouseEventSource source);

} // namespace gestes

class LIBGUIKIT_EXPORT DGestionnaireGestureAbs : public QObject {
    Q_OBJECT

public:
    // The widget becomes the handler's parent.
    explicit DGestionnaireGestureAbs(QWidget *widget);
    ~DGestionnaireGestureAbs() override;

protected:
    // True for a mouse press, release or move that the system or Qt synthesised.
    bool DoitIgnorerEvenement(QEvent const *evenement) const;
    // True for tablet move, press and release events.
    bool EstEvenementTablet(QEvent const *evenement) const;
    // Sends the mouse event that a pen's tablet event stands for to the widget.
    void TraiteEvenementTablet(QTabletEvent const *evenement, QWidget *widget) const;

private:
    // A new mouse event for a pen's event, or null; the caller owns it.
    static QMouseEvent *DonneEvenementSouris(QTabletEvent const *evenement);
};

class LIBGUIKIT_EXPORT DGestionnaireTapGesture : public DGestionnaireGestureAbs {
    Q_OBJECT

public:
    // Makes the widget accept touch events and grab the tap gesture, and watches it.
    explicit DGestionnaireTapGesture(QWidget *widget);
    ~DGestionnaireTapGesture() override;

    bool eventFilter(QObject *objet, QEvent *evenement) override;

private:
    // Sends a mouse event of that type, then a release, at the point.
    void EnvoieClic(QEvent::Type premier, QPointF const &position) const;

    QWidget *widget;
    QElapsedTimer chrono;
    bool tapEnAttente = false;
};
