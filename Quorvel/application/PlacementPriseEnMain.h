#pragma once

// Where the getting-started window opens: at its remembered position, or,
// without one, centred on the active screen and lifted by 30 pixels; always
// fitted into the screen. The position is remembered when the window closes.

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace PlacementPriseEnMain {

// The rectangle of a window of that size for the remembered x and y (x -1: none)
// on a screen whose available area is given.
QRect Calcule(QSize taille, int x, int y, QRect const &ecran);
// Reads "fenetres_DPI/PriseEnMain/X" (default -1) and ".../Y" (default 0) and
// moves the window on the screen under the mouse (the primary one otherwise).
void Place(QWidget &fenetre);
// Stores the window's position under the same keys.
void Memorise(QPoint const &position);

} // namespace PlacementPriseEnMain
