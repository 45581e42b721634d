#pragma once

// The row under the pointer in a list whose delegate paints the hovered row
// itself (the style's hover reaches one cell, the look wants the whole row),
// followed from the events of the list's viewport, which tracks the mouse.

#include <QAbstractItemView>
#include <QCursor>
#include <QEvent>
#include <QMouseEvent>

// Follows `ligne` (-1 for none) from an event of `vue`'s viewport and
// repaints the viewport when it changes. True when the event was one it
// follows (a move, the pointer entering or leaving).
inline bool SuisLigneSurvolee(QAbstractItemView *vue, QEvent *evenement, int &ligne)
{
    switch (evenement->type()) {
    case QEvent::MouseMove:
    case QEvent::Enter: {
        QPoint const p = evenement->type() == QEvent::MouseMove
                             ? static_cast<QMouseEvent *>(evenement)->position().toPoint()
                             : vue->viewport()->mapFromGlobal(QCursor::pos());
        QModelIndex const i = vue->indexAt(p);
        int const avant = ligne;
        ligne = i.isValid() ? i.row() : -1;
        if (avant != ligne)
            vue->viewport()->update();
        return true;
    }
    case QEvent::Leave:
        ligne = -1;
        vue->viewport()->update();
        return true;
    default:
        return false;
    }
}
