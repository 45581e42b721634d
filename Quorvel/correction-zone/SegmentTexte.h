#pragma once

// One line's piece of a text range as the corrected-text view lays it out, in
// viewport coordinates: the box of the range's text on that line, then the
// rectangle of the whole line.

#include <QRect>
#include <QVector>

struct SegmentTexte {
    int x = 0;
    int y = 0;
    int largeur = 0;
    int hauteur = 0;
    QRect ligne;
    bool operator==(SegmentTexte const &) const = default;
};

using SegmentsTexte = QVector<SegmentTexte>;
