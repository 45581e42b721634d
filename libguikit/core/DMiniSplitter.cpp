/*
 * Collapses and restores splitter panes by rewriting the list of sizes, and keeps the handle's
 * width in step with the collapsed state. A drag arrives through splitterMoved and has the state
 * worked out again from the sizes, while BasculeCollapseWidget sets the state itself, because
 * setSizes does not emit splitterMoved. The splitter also filters its own events and those of its
 * handles to notice mouse releases.
 */
#include "libguikit/core/DMiniSplitter.h"

#include <cmath>

#include <QEvent>
#include <QPainter>
#include <QRegion>

namespace separateur_detail {

QList<int> TaillesRestaurees(QList<int> tailles, int index, int largeur)
{
    qsizetype const n = tailles.size();
    if (n < 2 || index < 0 || index >= n)
        return tailles;
    // Integer division leaves a remainder for the last giver: sizes 0, 200, 200, 200 with index 0
    // and width 100 give a share of 33, then 100, 167, 167, 166. The total stays 600.
    int const part = largeur / static_cast<int>(n - 1);
    qsizetype const dernierDonneur = index == n - 1 ? n - 2 : n - 1;
    int pris = 0;
    for (qsizetype i = 0; i < n; ++i) {
        if (i == index) {
            tailles[i] = largeur;
        } else if (i != dernierDonneur) {
            tailles[i] -= part;
            pris += part;
        }
    }
    tailles[dernierDonneur] -= largeur - pris;
    return tailles;
}

} // namespace separateur_detail

DMiniSplitter::DMiniSplitter(QWidget *parent) : QSplitter(parent)
{
    Initialise();
}

DMiniSplitter::DMiniSplitter(Qt::Orientation orientation) : QSplitter(orientation)
{
    setContentsMargins(0, 0, 0, 0);
    Initialise();
}

void DMiniSplitter::Initialise()
{
    setHandleWidth(1);
    setChildrenCollapsible(false);
    setMouseTracking(true);
    installEventFilter(this);
    // Initialise is public and may run again; the unique connection keeps a second call from
    // doubling the slot.
    connect(this, &QSplitter::splitterMoved, this, &DMiniSplitter::PriseHandleDeplacay, Qt::UniqueConnection);
}

void DMiniSplitter::RafraichisAffichagePoignee()
{
    if (!affichePoignee) {
        setHandleWidth(1);
        return;
    }
    QList<int> const tailles = sizes();
    bool const etat = tailles.size() == 2 && (tailles[0] == 0 || tailles[1] == 0);
    // The width changes and the signal goes out on a change of state, not on each step of a drag.
    if (etat != reduit) {
        reduit = etat;
        setHandleWidth(reduit ? 7 : 1);
        emit SignalBasculeCollapse(reduit);
    }
}

void DMiniSplitter::BasculeCollapseWidget(int index)
{
    QList<int> tailles = sizes();
    if (tailles.size() < 2 || index < 0 || index >= tailles.size())
        return;
    if (tailles[index] != 0) {
        // The size must be saved before it is zeroed, as restoring reads it from this map.
        taillesSauvees[index] = tailles[index];
        tailles[index] = 0;
        if (affichePoignee)
            setHandleWidth(7);
        reduit = true;
        // Receivers run before setSizes: EstReduit already gives the new state, but sizes() still
        // gives the old layout.
        emit SignalBasculeCollapse(true);
        setSizes(tailles);
        return;
    }
    QWidget *volet = widget(index);
    volet->adjustSize();
    // A pane found at zero without a saved size falls back on the width adjustSize has just given
    // it.
    int const largeur = taillesSauvees.contains(index) ? taillesSauvees.value(index) : volet->width();
    tailles = separateur_detail::TaillesRestaurees(tailles, index, largeur);
    if (affichePoignee)
        setHandleWidth(1);
    reduit = false;
    taillesSauvees.remove(index);
    emit SignalBasculeCollapse(false);
    emit SignalBasculeCollapse(false);
    setSizes(tailles);
}

void DMiniSplitter::PriseHandleDeplacay(int /*position*/, int /*index*/)
{
    RafraichisAffichagePoignee();
}

QSplitterHandle *DMiniSplitter::createHandle()
{
    auto *poignee = new DMiniSplitterHandle(orientation(), this);
    // The mask limits what is painted to the contents rectangle, while WA_MouseNoMask keeps the
    // whole handle sensitive to the mouse.
    poignee->setMask(QRegion(poignee->contentsRect()));
    poignee->setAttribute(Qt::WA_MouseNoMask, true);
    poignee->installEventFilter(this);
    return poignee;
}

bool DMiniSplitter::eventFilter(QObject *objet, QEvent *evenement)
{
    if (evenement->type() == QEvent::MouseButtonRelease &&
        (objet == this || qobject_cast<QSplitterHandle *>(objet) != nullptr))
        emit SignalSplitterMoveTerminay();
    // False lets the event go on to its receiver, so the signal precedes the handle's own
    // treatment of the release.
    return false;
}

DMiniSplitterHandle::DMiniSplitterHandle(Qt::Orientation orientation, QSplitter *parent)
    : QSplitterHandle(orientation, parent)
{
}

QSize DMiniSplitterHandle::sizeHint() const
{
    int const largeur = splitter()->handleWidth();
    return QSize(largeur, largeur);
}

void DMiniSplitterHandle::paintEvent(QPaintEvent *evenement)
{
    QSplitterHandle::paintEvent(evenement);
    if (splitter()->handleWidth() <= 1 || orientation() != Qt::Horizontal || height() <= 50)
        return;
    QPainter painter(this);
    painter.setPen(QColor(110, 110, 110));
    // At 7 pixels wide the dots stand at x = 3; with a height of 150 they run from y = 50 to 95,
    // five pixels apart.
    int const x = static_cast<int>(std::floor(sizeHint().width() * 0.5));
    int const haut = static_cast<int>(std::floor((height() - 50) * 0.5));
    for (int k = 0; k < 10; ++k)
        painter.drawPoint(x, haut + 5 * k);
}

void DMiniSplitterHandle::resizeEvent(QResizeEvent *evenement)
{
    QSplitterHandle::resizeEvent(evenement);
}
