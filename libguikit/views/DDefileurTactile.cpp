/*
 * Puts a kinetic scroller on a scroll area's viewport and filters the area's events to keep nested
 * scrollers and hover drawing in order. A static set, shared by the handlers, records the widgets
 * given a scroller: on FocusIn the filter walks up from the area and ungrabs the ancestors found
 * there, and on FocusOut it grabs them again. In item views, TouchBegin turns the property on and
 * the scroller's return to Inactive turns it off. Tablet and synthesised mouse events go through
 * the base class helpers.
 */
#include "libguikit/views/DDefileurTactile.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QEvent>
#include <QHoverEvent>
#include <QScrollerProperties>
#include <QStyle>
#include <QTabletEvent>

QSet<QWidget *> DDefileurTactile::mesWidgetsAvecDefileursTactile;

DDefileurTactile::DDefileurTactile(QAbstractScrollArea *zone) : DGestionnaireGestureAbs(zone), zone(zone)
{
    zone->setAttribute(Qt::WA_AcceptTouchEvents);
    AjouteQScroller(zone->viewport());
    viewportInscrit = zone->viewport();
    zone->installEventFilter(this);
    new DGestionnaireTapGesture(zone->viewport());
    if (auto *vue = qobject_cast<QAbstractItemView *>(zone)) {
        estVueItems = true;
        connect(QScroller::scroller(zone->viewport()), &QScroller::stateChanged, this,
                &DDefileurTactile::PriseChangementEtatQScroller, Qt::UniqueConnection);
        vue->setProperty("tactile", false);
        // In per-item mode the scroll bar counts rows, so a finger's movement would make the view
        // jump row by row.
        vue->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    }
}

DDefileurTactile::~DDefileurTactile()
{
    // By its address: the viewport may already be gone when the area destroys
    // its children, and a later widget may be built at the same place.
    mesWidgetsAvecDefileursTactile.remove(viewportInscrit);
}

// Also called at FocusOut for ancestors, so it must bear repetition: the set ignores duplicates
// and the unique connection is made once. From then on this handler's signal relays the ancestor's
// states too.
void DDefileurTactile::AjouteQScroller(QWidget *widget)
{
    widget->setAttribute(Qt::WA_AcceptTouchEvents);
    widget->grabGesture(Qt::TapGesture, Qt::GestureFlags());
    QScroller::grabGesture(widget, QScroller::TouchGesture);
    QScroller *scroller = QScroller::scroller(widget);
    QScrollerProperties proprietes = scroller->scrollerProperties();
    proprietes.setScrollMetric(QScrollerProperties::VerticalOvershootPolicy,
                               QVariant::fromValue(QScrollerProperties::OvershootAlwaysOff));
    proprietes.setScrollMetric(QScrollerProperties::AxisLockThreshold, QVariant(1));
    // scrollerProperties() returned a copy, which has no effect until it is set back.
    scroller->setScrollerProperties(proprietes);
    mesWidgetsAvecDefileursTactile.insert(widget);
    connect(scroller, &QScroller::stateChanged, this, &DDefileurTactile::SignalChangementEtat, Qt::UniqueConnection);
}

void DDefileurTactile::PriseChangementEtatQScroller(QScroller::State state)
{
    if (state == QScroller::Inactive)
        ActiveSurlignement();
}

void DDefileurTactile::DesactiveSurlignement()
{
    zone->setProperty("tactile", true);
    // Style sheet selectors on a dynamic property are evaluated again only on a repolish.
    zone->style()->unpolish(zone);
    zone->style()->polish(zone);
}

void DDefileurTactile::ActiveSurlignement()
{
    zone->setProperty("tactile", false);
    // Posted, so Qt owns the event, and the view clears its hovered item once control is back in
    // the event loop, after the repolish below.
    QCoreApplication::postEvent(zone->viewport(), new QHoverEvent(QEvent::HoverLeave, QPointF(0, 0), QPointF(0, 0),
                                                                  QPointF(0, 0), Qt::NoModifier,
                                                                  QPointingDevice::primaryPointingDevice()));
    zone->style()->unpolish(zone);
    zone->style()->polish(zone);
}

QSet<QObject *> DDefileurTactile::DonneParents() const
{
    QSet<QObject *> parents;
    for (QObject *p = zone->parent(); p != nullptr; p = p->parent())
        parents.insert(p);
    return parents;
}

bool DDefileurTactile::eventFilter(QObject *objet, QEvent *evenement)
{
    if (objet == zone) {
        switch (evenement->type()) {
        case QEvent::TouchBegin:
            // Only item views are connected to the slot that sets the property back to false.
            if (estVueItems)
                DesactiveSurlignement();
            break;
        case QEvent::FocusIn:
            for (QObject *p = zone->parent(); p != nullptr; p = p->parent()) {
                auto *w = qobject_cast<QWidget *>(p);
                // For a list inside a panel, the panel's viewport matches, not the panel itself.
                // It stays in the set while suspended.
                if (w != nullptr && mesWidgetsAvecDefileursTactile.contains(w)) {
                    parentsSuspendus.append(w);
                    QScroller::ungrabGesture(w);
                }
            }
            break;
        case QEvent::FocusOut:
            if (!parentsSuspendus.isEmpty()) {
                QSet<QObject *> const parents = DonneParents();
                for (QPointer<QWidget> const &w : std::as_const(parentsSuspendus))
                    if (!w.isNull() && parents.contains(w.data()))
                        AjouteQScroller(w.data());
                parentsSuspendus.clear();
            }
            break;
        default:
            break;
        }
    }
    if (EstEvenementTablet(evenement))
        TraiteEvenementTablet(static_cast<QTabletEvent const *>(evenement), zone);
    return DoitIgnorerEvenement(evenement);
}

// Ancestors destroyed since FocusIn are left out, so the result can be shorter than the stored
// list.
QList<QWidget *> DDefileurTactile::DonneParentsSuspendus() const
{
    QList<QWidget *> parents;
    for (QPointer<QWidget> const &w : parentsSuspendus)
        if (!w.isNull())
            parents.append(w.data());
    return parents;
}
