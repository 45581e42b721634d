#pragma once

// Finger scrolling of a scroll area (a list, a tree, a text view, a panel) through
// QScroller: kinetic, without vertical overshoot, locked to one axis. It settles
// what touch scrolling brings:
// - nested areas: while an inner touch-scrollable area has the keyboard focus, the
//   finger scrolling of the enclosing areas is suspended, and it comes back when
//   the inner area loses the focus;
// - item views: while a finger is on the view, its dynamic property "tactile" is
//   true, so that hover highlights are not left behind; it turns false again when
//   the scrolling stops;
// - taps become clicks, pen events become mouse events, and mouse events
//   synthesised from touch are dropped (DGestionnaireGesture.h).
//
// The handler is a child of its area and dies with it. GUI thread only.

#include <QList>
#include <QPointer>
#include <QScroller>
#include <QSet>

#include "libguikit/ExportGuikit.h"
#include "libguikit/views/DGestionnaireGesture.h"

class QAbstractScrollArea;

class LIBGUIKIT_EXPORT DDefileurTactile : public DGestionnaireGestureAbs {
    Q_OBJECT

public:
    explicit DDefileurTactile(QAbstractScrollArea *zone);
    ~DDefileurTactile() override;

    bool eventFilter(QObject *objet, QEvent *evenement) override;

    // The enclosing widgets whose finger scrolling this handler suspended while its
    // area has the focus.
    QList<QWidget *> DonneParentsSuspendus() const;

    // Every widget that a handler gave a scroller (the areas' viewports).
    static QSet<QWidget *> const &DonneWidgetsAvecDefileursTactile() { return mesWidgetsAvecDefileursTactile; }

signals:
    // The state change of every scroller that this handler set up.
    void SignalChangementEtat(QScroller::State etat);

protected slots:
    void PriseChangementEtatQScroller(QScroller::State state);

private:
    void AjouteQScroller(QWidget *widget);
    void DesactiveSurlignement();
    void ActiveSurlignement();
    QSet<QObject *> DonneParents() const;

    QAbstractScrollArea *zone;
    // Held as guarded pointers: an ancestor may go before the focus comes back.
    QList<QPointer<QWidget>> parentsSuspendus;
    bool estVueItems = false;
    // The viewport registered by this handler, removed from the set when it goes;
    // never dereferenced.
    QWidget *viewportInscrit = nullptr;

    static QSet<QWidget *> mesWidgetsAvecDefileursTactile;
};
