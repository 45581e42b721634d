/*
 * Turns finished taps and pen events into mouse events sent straight to the widget, and tells
 * which incoming mouse events were synthesised. The free functions decide from plain values, the
 * base class feeds them from Qt events, and the tap handler's filter uses both. A tap becomes two
 * events, a press or double click and then a release, chosen from the pending flag and the timer
 * left by the previous tap. These events pass through the widget's filters again, this one
 * included, which lets them through because their source is not marked as synthesised.
 */
#include "libguikit/views/DGestionnaireGesture.h"

#include <memory>

#include <QCoreApplication>
#include <QGestureEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QStyleHints>
#include <QTabletEvent>
#include <QTapGesture>
#include <QWidget>

namespace gestes {

// The bound is strict: with an interval of 400 ms, a second tap after 399 ms makes a double, one
// after 400 ms does not.
bool EstDoubleTap(bool tapEnAttente, qint64 ecouleMs, int intervalleDoubleClicMs)
{
    return tapEnAttente && ecouleMs < intervalleDoubleClicMs;
}

QEvent::Type TypeSourisPourTablette(QEvent::Type typeTablette, bool appareilConnu, QPointingDevice::PointerType pointeur)
{
    if (!appareilConnu || pointeur != QPointingDevice::PointerType::Pen)
        return QEvent::None;
    switch (typeTablette) {
    case QEvent::TabletMove:
        return QEvent::MouseMove;
    case QEvent::TabletPress:
        return QEvent::MouseButtonPress;
    case QEvent::TabletRelease:
        return QEvent::MouseButtonRelease;
    default:
        return QEvent::None;
    }
}

bool EstSourisSynthetiseeAIgnorer(QEvent::Type type, Qt::MouseEventSource source)
{
    bool const typeConcerne =
        type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease || type == QEvent::MouseMove;
    return typeConcerne &&
           (source == Qt::MouseEventSynthesizedBySystem || source == Qt::MouseEventSynthesizedByQt);
}

} // namespace gestes

DGestionnaireGestureAbs::DGestionnaireGestureAbs(QWidget *widget) : QObject(widget) {}

DGestionnaireGestureAbs::~DGestionnaireGestureAbs() = default;

bool DGestionnaireGestureAbs::DoitIgnorerEvenement(QEvent const *evenement) const
{
    if (evenement == nullptr)
        return false;
    QEvent::Type const type = evenement->type();
    // The type is checked before the cast, since only a mouse event may be read as a QMouseEvent.
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease && type != QEvent::MouseMove)
        return false;
    return gestes::EstSourisSynthetiseeAIgnorer(type, static_cast<QMouseEvent const *>(evenement)->source());
}

bool DGestionnaireGestureAbs::EstEvenementTablet(QEvent const *evenement) const
{
    if (evenement == nullptr)
        return false;
    QEvent::Type const type = evenement->type();
    return type == QEvent::TabletMove || type == QEvent::TabletPress || type == QEvent::TabletRelease;
}

QMouseEvent *DGestionnaireGestureAbs::DonneEvenementSouris(QTabletEvent const *evenement)
{
    QPointingDevice const *appareil = evenement->pointingDevice();
    QEvent::Type const type = gestes::TypeSourisPourTablette(
        evenement->type(), appareil != nullptr,
        appareil != nullptr ? appareil->pointerType() : QPointingDevice::PointerType::Unknown);
    if (type == QEvent::None)
        return nullptr;
    // The local position is copied unchanged, so the event suits only the widget that the tablet
    // event was addressed to.
    return new QMouseEvent(type, evenement->position(), evenement->scenePosition(), evenement->globalPosition(),
                           evenement->button(), evenement->buttons(), Qt::NoModifier,
                           QPointingDevice::primaryPointingDevice());
}

void DGestionnaireGestureAbs::TraiteEvenementTablet(QTabletEvent const *evenement, QWidget *widget) const
{
    if (evenement == nullptr || widget == nullptr)
        return;
    // sendEvent does not take ownership and returns after delivery, so the event is freed here.
    // For an eraser the pointer is null and nothing is sent.
    std::unique_ptr<QMouseEvent> const souris(DonneEvenementSouris(evenement));
    if (souris)
        QCoreApplication::sendEvent(widget, souris.get());
}

DGestionnaireTapGesture::DGestionnaireTapGesture(QWidget *widget) : DGestionnaireGestureAbs(widget), widget(widget)
{
    widget->setAttribute(Qt::WA_AcceptTouchEvents);
    widget->grabGesture(Qt::TapGesture, Qt::GestureFlags());
    widget->installEventFilter(this);
}

DGestionnaireTapGesture::~DGestionnaireTapGesture() = default;

// Delivery is synchronous, so both events can live on the stack. Over two calls, a double tap
// reaches the widget as press, release, double click, release, the usual mouse order.
void DGestionnaireTapGesture::EnvoieClic(QEvent::Type premier, QPointF const &position) const
{
    QPointF const global = widget->mapToGlobal(position);
    QMouseEvent appui(premier, position, position, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier,
                      QPointingDevice::primaryPointingDevice());
    QCoreApplication::sendEvent(widget, &appui);
    QMouseEvent relache(QEvent::MouseButtonRelease, position, position, global, Qt::LeftButton, Qt::LeftButton,
                        Qt::NoModifier, QPointingDevice::primaryPointingDevice());
    QCoreApplication::sendEvent(widget, &relache);
}

bool DGestionnaireTapGesture::eventFilter(QObject *objet, QEvent *evenement)
{
    if (evenement->type() == QEvent::Gesture) {
        auto *geste = static_cast<QGestureEvent *>(evenement);
        if (auto *tap = static_cast<QTapGesture *>(geste->gesture(Qt::TapGesture));
            tap != nullptr && tap->state() == Qt::GestureFinished) {
            // While the timer has never been started no tap is pending either, so the 0 cannot
            // make a double.
            bool const double_ = gestes::EstDoubleTap(tapEnAttente, chrono.isValid() ? chrono.elapsed() : 0,
                                                      QGuiApplication::styleHints()->mouseDoubleClickInterval());
            QEvent::Type premier;
            if (double_) {
                // Clearing the flag keeps a third tap from pairing with the second: with an
                // interval of 400 ms, taps at 0, 300 and 500 ms give a press, a double click and a
                // press.
                tapEnAttente = false;
                premier = QEvent::MouseButtonDblClick;
            } else {
                tapEnAttente = true;
                chrono.restart();
                premier = QEvent::MouseButtonPress;
            }
            // The gesture's position is in screen coordinates.
            EnvoieClic(premier, widget->mapFromGlobal(tap->position()));
            return true;
        }
    } else if (EstEvenementTablet(evenement)) {
        TraiteEvenementTablet(static_cast<QTabletEvent const *>(evenement), widget);
    }
    (void)objet;
    // A tablet event is not consumed here: the result is true only for synthesised presses,
    // releases and moves.
    return DoitIgnorerEvenement(evenement);
}
