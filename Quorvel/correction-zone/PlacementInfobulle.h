#pragma once

// The arithmetic of the correction bubble's size and place, as pure functions
// of rectangles, the pointer, the device pixel ratio and the page's answer, so
// that every rule can be checked on tables of screens and ratios.

#include <optional>

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QSizeF>
#include <QVariant>

#include "Quorvel/correction-zone/SegmentTexte.h"

namespace PlacementInfobulle {

// The first of taille + 1 … taille + 20 whose product by the ratio is whole
// (within 0.00001); taille itself for a ratio of exactly 1, or when none is.
int AligneSurPixelsPhysiques(int taille, double ratio);

// Where the bubble hangs from its detection.
struct Ancrage {
    // The box the bubble belongs to (view coordinates); empty: hide it.
    QRect boite;
    // The bubble's top-left corner in view coordinates, gap and shift included.
    QPoint point;
    int ecartVertical = 0;
    int decalageHorizontal = 0;
};

struct EntreeAncrage {
    SegmentsTexte segments;
    // The view's own rectangle (its viewport in view coordinates).
    QRect vue;
    // The pointer in view coordinates, when it is to be followed.
    std::optional<QPoint> curseur;
    bool reformulation = false;
    // The corrector window shows its rephrasing mode.
    bool modeReformulation = false;
};

// The anchor box, the point and the gaps: the pointer's line when it is over
// the detection (its box's left edge on the first line, 10 pixels right of the
// pointer on the others), else the last line that is in view; a rephrasing
// bubble uses whole line rectangles, a larger gap and an 18-pixel shift.
Ancrage CalculeAncrage(EntreeAncrage const &entree);

// The detection's rectangle to keep clear: the anchor box, raised for a
// rephrasing bubble to the top of the highest line.
QRect RectangleDetection(Ancrage const &ancrage, SegmentsTexte const &segments, bool reformulation);

// The content size that the page's size script answered, in CSS pixels: a map
// with finite, non-negative numbers "hauteur" and "largeur". Nothing for any
// other answer (the bubble then keeps its size).
std::optional<QSizeF> LisTailleContenu(QVariant const &reponse);

struct TailleVue {
    QSize taille;
    bool defilable = false;
};
// The explanation view's size for a content size: scaled by the zoom, its
// height cut to half the zone's height (which adds a scroll bar's width) and
// the whole kept within the screen's available size.
TailleVue CalculeTailleVue(QSizeF contenu, double zoom, int hauteurZone, int largeurBarreDefilement,
                           QSize disponible);

} // namespace PlacementInfobulle
