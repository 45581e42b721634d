#pragma once

// Where a point of a frameless module window falls: a resize edge or corner,
// the title area (which moves the window), the maximise button or the client
// area. A pure function of the window's geometry and of a description of its
// title-zone widgets, so that the frame asks it on every mouse move and the
// tests ask it without a window. The codes are the window system's classic
// hit-test codes, kept so that the frame and its callers speak one language.

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

namespace ZonesCadreFenetre {

enum eZone : int {
    kClient = 1,
    kTitre = 2,
    kBoutonMax = 9,
    kGauche = 10,
    kDroite = 11,
    kHaut = 12,
    kHautGauche = 13,
    kHautDroite = 14,
    kBas = 15,
    kBasGauche = 16,
    kBasDroite = 17,
};

// A visible child of a title-zone widget, its rectangle in window coordinates.
struct Enfant {
    QRect rect;
    // A label, an icon or an SVG picture that is not one of the client labels:
    // dragging it moves the window.
    bool passif = false;
    bool boutonMax = false;
};

// A title-zone widget, its rectangle in window coordinates, with its visible
// children in their order.
struct ZoneTitre {
    QRect rect;
    QList<Enfant> enfants;
};

struct Geometrie {
    // The window in device pixels (its top-left and size).
    QRect fenetre;
    double ratio = 1.0;
    QSize minimum;
    QSize maximum;
    bool maximisee = false;
    // The title strip's answer: the mouse is over its menu bar or a hovered button.
    bool barreOccupee = false;
    QList<ZoneTitre> zones;
};

// The zone of the cursor, given in device pixels.
int DonneZone(Geometrie const &g, QPoint curseur);

} // namespace ZonesCadreFenetre
