/*
 * Keeps a pop-up clear of its anchor by correcting its position from within its own move events.
 */
#include "libguikit/desktop/DPopUpMenu.h"

#include <QCloseEvent>
#include <QMoveEvent>

#include "libguikit/desktop/RoutinesFenetre.h"

DPopUpMenu::DPopUpMenu(QWidget *parent)
    : QFrame(parent, Qt::Popup | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus)
{
}

void DPopUpMenu::AfficheToi(QPoint const &position, QSize const &taille)
{
    // Stored before show(), because a move event sent while the pop-up appears already reads the
    // anchor.
    positionAncre = position;
    tailleAncre = taille;
    show();
}

void DPopUpMenu::closeEvent(QCloseEvent *event)
{
    // Listeners run before the base class handles the close.
    emit SignalPopupEnFermeture();
    QFrame::closeEvent(event);
}

void DPopUpMenu::moveEvent(QMoveEvent *event)
{
    QFrame::moveEvent(event);
    // The move this makes sends a second move event, which finds the pop-up in
    // place.
    RoutinesFenetre::DeplaceFenetreSiSorsDeLecranOuSurRect(this, rect().translated(pos()), QRect(), QRect(),
                                                           QRect(positionAncre, tailleAncre), 10,
                                                           RoutinesFenetre::DirectionLibre);
}
